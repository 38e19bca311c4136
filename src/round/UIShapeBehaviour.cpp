/*
 * Fades an icon's seeds in and out by tweening one stored alpha per seed. Collect fills four
 * parallel lists, so one index names a seed's object, resting place, alpha and tween id in all of
 * them; the other methods rely on it having run.
 */
#include "round/UIShapeBehaviour.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

void UIShapeBehaviour::Collect() {
    _xImage.clear();
    _xImageLocs.clear();
    for (platform::GameObject* child : gameObject()->children()) {
        if (!child->CompareTag("UISmallX")) continue;
        _xImage.push_back(child);
        _xImageLocs.push_back(child->transform().localPosition);
    }
    _UIImages.assign(_xImage.size(), 0.0f);
    tweenIds.assign(_xImage.size(), 0);
}

// Each fade starts from the alpha reached so far, so a change made at 0.4 goes on from 0.4 without
// a jump, again over half a second.
void UIShapeBehaviour::ApplyAlpha(float alphaVal) {
    for (std::size_t i = 0; i < _xImage.size(); ++i) {
        platform::Tween::Cancel(tweenIds[i]);
        tweenIds[i] =
            platform::Tween::Value(_xImage[i], _UIImages[i], alphaVal, 0.5f, [this, i](float v) { _UIImages[i] = v; })
                .SetEase(platform::Ease::InQuad)
                .Id();
    }
}

void UIShapeBehaviour::ApplyZeroAlpha() {
    for (std::size_t i = 0; i < _xImage.size(); ++i) {
        if (_UIImages[i] <= 0.1f) continue;
        platform::Tween::Cancel(tweenIds[i]);
        tweenIds[i] =
            platform::Tween::Value(_xImage[i], _UIImages[i], 0.0f, 0.5f, [this, i](float v) { _UIImages[i] = v; })
                .SetEase(platform::Ease::InQuad)
                .Id();
    }
}

// Tweens are cancelled before the alpha and place are set, or one still running could overwrite
// them.
void UIShapeBehaviour::AnimReset() {
    for (std::size_t i = 0; i < _xImage.size(); ++i) {
        platform::Tween::Cancel(tweenIds[i]);
        platform::Tween::Cancel(_xImage[i]);
        _UIImages[i] = 0;
        _xImage[i]->transform().localPosition = _xImageLocs[i];
    }
}

void UIShapeBehaviour::Remove() {
    gameObject()->SetActive(false);
    for (std::size_t i = 0; i < _xImage.size(); ++i) _xImage[i]->transform().localPosition = _xImageLocs[i];
}
