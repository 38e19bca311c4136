/*
 * Collects the points of a line and clears them again; clicked makes StartLine ignore further
 * calls until ResetLine, while AddSegment adds points regardless.
 */
#include "round/tutorial/XLineBase.h"

void XLineBase::MStart() { ResetLine(); }

void XLineBase::StartLine(platform::Vec3 targ, int) {
    if (clicked) return;
    if (line != nullptr) line->SetShowLine(true);
    targets.push_back(targ);
    clicked = true;
}

void XLineBase::AddSegment(platform::Vec3 targ) { targets.push_back(targ); }

void XLineBase::RemoveSegment() {
    if (!targets.empty()) targets.pop_back();
}

void XLineBase::ResetLine() {
    numberOfI = 0;
    if (line != nullptr) {
        line->SetShowLine(false);
        line->lineRenderer.clear();
    }
    targets.clear();
    clicked = false;
}
