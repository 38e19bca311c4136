#pragma once
// The soft darkening at the screen's edges. It comes up from nothing to `maxVig` over the first
// three seconds, lifts when a level is won, deepens a little when one is lost, and is taken away
// when a story scene fades out. The intensity is drawn by the art over everything but the menus.
#include "platform/core/WorldLocal.h"
#include "platform/scene/Component.h"

class VignetteController : public platform::Component {
public:
    struct Vignette {
        float intensity = 0;  // 0 none, 1 the edges fully dark
    };

    static platform::WorldLocal<VignetteController*> instance;

    float maxVig = 0.4f;
    Vignette vignette;

    // Fades the published vignette from where it is to nothing over 1.8 s.
    static void RemoveVig();
    // Fades the published vignette to `times` × `maxVig` over `seconds` (eased); with a `hold`,
    // it stays there that long and then eases back to `maxVig`.
    static void FadeToShare(float times, float seconds, float hold = -1);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FadeTo(float to, float seconds, bool eased, float hold = -1);
    int tween_ = 0;
};
