/*
 * Keeps the state of a traced line: two end points, the cells passed and a mark per step.
 * StartLine begins a trace, AddSegment and AddAnimation extend it, RemoveSegment steps back, and
 * MUpdate moves the free end until the press ends. numberOfI counts the steps and also picks the
 * mark that AddAnimation sets and RemoveSegment clears.
 */
#include "round/XLine.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "round/LineColours.h"
#include "round/RoundPointer.h"

namespace {
platform::Vec3 Raised(platform::Vec3 p) { return {p.x, p.y + XLine::kRaise, p.z}; }
}  // namespace

void XLine::Awake() {
    if (_LineCols == nullptr) _LineCols = gameObject()->GetComponent<LineColours>();
    marks.resize(5);
}

// Both points start on the first cell, so the line has no length yet. oldSegments is not emptied
// here, so ResetLine must have run since the last trace.
void XLine::StartLine(platform::Vec3 xPosition, int col) {
    if (clicked) return;
    if (_LineCols != nullptr) _LineCols->ChangeCol(col);
    numberOfI = 0;
    colour = col;
    fingerEffectPlaying = true;
    startingPos = Raised(xPosition);
    active = true;
    lineVisible = true;
    linePoints[0] = startingPos;
    linePoints[1] = startingPos;
}

void XLine::AddSegment(platform::Vec3 pos) {
    linePoints[0] = Raised(pos);
    oldSegments.push_back(Raised(pos));
    ++numberOfI;
}

void XLine::AddAnimation(int dir, platform::Vec3 pos) {
    if (numberOfI < 0) return;
    if (static_cast<int>(marks.size()) <= numberOfI) marks.resize(static_cast<std::size_t>(numberOfI) + 1);
    SegmentMark& mark = marks[static_cast<std::size_t>(numberOfI)];
    mark.position = Raised(pos);
    switch (dir) {
        case 0: mark.angle = -90; break;  // down
        case 1: mark.angle = 90; break;   // up
        case 2: mark.angle = 180; break;  // left
        default: mark.angle = 0; break;   // right
    }
    mark.playing = true;
}

// After steps to A and B, numberOfI is 2; stepping back pops B, stops mark 2, puts point 0 on A
// and leaves 1. A further step back returns to startingPos.
void XLine::RemoveSegment() {
    if (!oldSegments.empty()) oldSegments.pop_back();
    if (numberOfI >= 0 && numberOfI < static_cast<int>(marks.size()))
        marks[static_cast<std::size_t>(numberOfI)].playing = false;
    linePoints[0] = oldSegments.empty() ? startingPos : oldSegments.back();
    if (numberOfI > 0) --numberOfI;
}

void XLine::MUpdate() {
    if (!active) return;
    if (RoundPointer::Pressed(world())) {
        const platform::Vec3 finger = RoundPointer::WorldPosition(world(), 0);
        const platform::Vec3 atDepth{finger.x, finger.y, 10};
        if (fingerParent != nullptr) fingerParent->transform().SetPosition(atDepth);
        linePoints[1] = atDepth;
    } else if (follow != nullptr) {
        const platform::Vec3 at = follow->position();
        linePoints[1] = {at.x, at.y, 10};
    } else {
        // With no press and nothing to follow, the trace is over.
        ResetLine();
    }
}

void XLine::ResetLine() {
    oldSegments.clear();
    lineVisible = false;
    fingerEffectPlaying = false;
    for (SegmentMark& mark : marks) mark.playing = false;
    active = false;
    numberOfI = 0;
    follow = nullptr;
}
