#pragma once
// What animates a panel as it shows and hides: its alpha (with its input switched at once), its
// offset or its scale. Each cancels its running tween first, so a new state takes over from
// wherever the last one had got to. Tweens run on real time: they play while the game is paused.
#include <functional>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"

namespace platform::ui {
class UiCanvasGroup;
class RectTransform;
}  // namespace platform::ui

namespace GenericUI {

class PanelElementBase : public platform::Component {
public:
    float tweenDelay = 0;
    float tweenSeconds = 1;
    platform::Ease tweenCurve = platform::Ease::OutCubic;

    virtual void Initiate() = 0;
    virtual void Activate(std::function<void()> done) = 0;
    virtual void DeActivate(std::function<void()> done) = 0;

protected:
    // Runs `update` with 0 → 1 over the element's seconds, then `done`.
    void Run(float delay, std::function<void(float)> update, std::function<void()> done);
    int tweenIndex = 0;
};

class PanelElementAlpha : public PanelElementBase {
public:
    float tweenDefaultAlpha = 0;
    float tweenToAlpha = 1;

    void Initiate() override;
    void Activate(std::function<void()> done) override;
    void DeActivate(std::function<void()> done) override;

private:
    platform::ui::UiCanvasGroup* Group();
    void FadeTo(float delay, float to, std::function<void()> done);
    platform::ui::UiCanvasGroup* cg_ = nullptr;
};

class PanelElementPosition : public PanelElementBase {
public:
    platform::Vec2 tweenDefaultLocalPosition{};
    platform::Vec2 tweenToLocalPosition{};

    void Initiate() override;
    void Activate(std::function<void()> done) override;
    void DeActivate(std::function<void()> done) override;

private:
    void MoveTo(float delay, platform::Vec2 to, std::function<void()> done);
    platform::ui::RectTransform* Rect();
};

class PanelElementScale : public PanelElementBase {
public:
    platform::Vec3 tweenDefaultScale{1, 1, 1};
    platform::Vec3 tweenToScale{1, 1, 1};

    void Initiate() override;
    void Activate(std::function<void()> done) override;
    void DeActivate(std::function<void()> done) override;

private:
    void ScaleTo(float delay, platform::Vec3 to, std::function<void()> done);
};

}  // namespace GenericUI
