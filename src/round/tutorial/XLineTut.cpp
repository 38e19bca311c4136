/*
 * Draws the demonstration line and keeps the hand on its tip. StartLine places the first point,
 * Add_Segment tweens on from previousPos, and canNextLine turns true once a segment is complete.
 */
#include "round/tutorial/XLineTut.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "round/tutorial/UITutorial.h"

namespace {
platform::Vec3 Raised(platform::Vec3 p) { return {p.x, p.y + XLineTut::kRaise, p.z}; }
}  // namespace

void XLineTut::MoveHand(platform::Vec3 to) {
    if (_UITut != nullptr && _UITut->hand != nullptr) _UITut->hand->transform().SetPosition(to);
}

void XLineTut::StartLine(platform::Vec3 Xposition, int) {
    if (line != nullptr) line->SetShowLine(true);
    const platform::Vec3 at = Raised(Xposition);
    MoveHand(at);
    targets.push_back(at);
    // The first point shows at once, without a tween.
    if (line != nullptr) line->lineRenderer = targets;
    previousPos = at;
}

void XLineTut::Add_Segment(platform::Vec3 pos) {
    ++numberOfI;
    const platform::Vec3 to = Raised(pos);
    targets.push_back(to);
    // The cancelled segment's end point is already in targets, so the next tween step draws it at
    // full length.
    platform::Tween::Cancel(tweenId_);
    const platform::Vec3 from = previousPos;
    canNextLine = false;
    tweenId_ = platform::Tween::Value(gameObject(), 0, 1, kSegmentSeconds,
                                      [this, from, to](float t) {
                                          const platform::Vec3 tip = from + (to - from) * t;
                                          if (line != nullptr) {
                                              line->lineRenderer = targets;
                                              // Only the drawn copy's last point moves; targets
                                              // keeps the true end. With OutQuad, t is 0.75 at
                                              // half time.
                                              line->lineRenderer.back() = tip;
                                          }
                                          MoveHand(tip);
                                      })
                   .SetEase(platform::Ease::OutQuad)
                   .OnComplete([this] { canNextLine = true; })
                   .Id();
    previousPos = to;
}

void XLineTut::ResetLine() {
    XLineBase::ResetLine();
    platform::Tween::Cancel(tweenId_);
    // A surviving tween would call back() on an emptied line.
    tweenId_ = 0;
}
