#pragma once
// A piece of interface shown and hidden as a whole. Its panel elements (fade, move, scale) on the
// same object animate the change; the panels in `activations` are shown and hidden with it. A
// panel reached twice in one cascade (activations that lead back to it) is shown once.
#include <optional>
#include <vector>

#include "platform/scene/Activity.h"
#include "platform/scene/Component.h"

namespace GenericUI {

class PanelElementBase;

class GenericUIBase : public platform::Component {
public:
    bool defaultActiveState = true;  // the object stays active while hidden
    std::vector<GenericUIBase*> activations;

    bool ShowPanel() const { return showPanel_; }
    void SetShowPanel(bool show);
    // On screen or held back (by controller conditions) while logically shown.
    bool IsVisuallyShowingPanel() const { return isVisuallyShowingPanel_; }
    void SetIsVisuallyShowingPanel(bool showing);
    // A show or hide animation is still running.
    bool Animating() const { return busy_.Holds(); }

protected:
    // Before the first frame (the builder has set the fields by then), or at the first show or hide.
    void Start() override { Initiate(); }
    virtual void Initiate();
    virtual void Activate();
    virtual void DeActivate();

private:
    void Cascade(bool show);
    void ElementsDone(int generation);

    std::vector<PanelElementBase*> panelElements_;
    bool showPanel_ = false;
    bool isVisuallyShowingPanel_ = false;
    bool instantiated_ = false;
    bool inCascade_ = false;
    int generation_ = 0;  // a new show or hide makes the callbacks of the old one stale
    int pendingElements_ = 0;
    platform::ActivityToken busy_;
};

class GenericUIPanel : public GenericUIBase {};

}  // namespace GenericUI
