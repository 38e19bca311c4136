#include "round/Flower.h"

#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"

void Flower::MStart() {
    if (_Anim == nullptr) _Anim = gameObject()->GetComponent<platform::Animator>();
    defaultPosition = transform().localPosition;
    blossomShown = false;
}
