/*
 * Reads the state of a line or reward particle on the same game object at draw time and paints it,
 * changing nothing in the round itself. For the trace, the line's start, stored steps and current
 * end become one polyline, which is stroked in layers and topped with chevrons, a halo and
 * optional colour marks. For the reward, the object's recent positions are kept from draw to draw
 * and painted as a shrinking tail. Awake has to find the component first, since both Draw methods
 * return early without it.
 */
#include "art/TraceLineArt.h"

#include <algorithm>
#include <cmath>

#include "art/ArtLayers.h"
#include "art/ArtPaint.h"
#include "art/ArtStyle.h"
#include "art/ColourMarks.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "round/EndOfLevelParticle.h"
#include "round/LineColours.h"
#include "round/XLine.h"

namespace art {

using platform::Matrix2D;

namespace {
Vec2 Flat(platform::Vec3 p) { return {p.x, p.y}; }
}  // namespace

TraceLineArt::TraceLineArt() { sortingLayer = kLayerLine; }

void TraceLineArt::Awake() { line_ = gameObject()->GetComponent<XLine>(); }

// The result has at least two points, even before a step is stored, so callers may use front and
// back freely.
std::vector<Vec2> TraceLineArt::LinePoints(const XLine& line) {
    std::vector<Vec2> points{Flat(line.startingPos)};
    for (const platform::Vec3& p : line.oldSegments) points.push_back(Flat(p));
    points.push_back(Flat(line.linePoints[1]));
    return points;
}

void TraceLineArt::Draw(platform::Canvas& canvas) {
    if (line_ == nullptr || !line_->lineVisible) return;
    const ArtStyle& style = ArtStyle::Get();
    const ColourSight& sight = world().Get<ColourSight>();
    // This default runs from the seed's colour to the text colour. It stays when a palette is
    // chosen or the line has no colours of its own.
    LineColours::Gradient gradient{SeedColour(sight, line_->colour), style.text};
    // A chosen palette stands in for the round's own line colours.
    if (line_->_LineCols != nullptr && sight.palette == 0) gradient = line_->_LineCols->current;
    points_ = LinePoints(*line_);
    colours_.clear();
    // The floor of 1 keeps the division below from ever being by zero.
    const float last = static_cast<float>(std::max<std::size_t>(1, points_.size() - 1));
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const float t = static_cast<float>(i) / last;
        // One colour goes in per point, so both lists stay the same length. With five points the
        // middle one has t = 0.5 and is mixed 0.4 of the way; the finger end stops at 0.8, keeping
        // some of the seed's colour.
        colours_.push_back(Mix(gradient.from, gradient.to, t * 0.8f));
    }
    const float time = static_cast<float>(world().clock().time);
    canvas.PushWorldSpace();
    // A soft wide stroke under the line, then the line and its bright core.
    canvas.StrokePolyline(points_, style.lineWidth * 2.2f, Faded(Lighter(gradient.from, 0.3f), 0.25f));
    canvas.StrokePolyline(points_, style.lineWidth, colours_);
    canvas.StrokePolyline(points_, style.lineWidth * 0.35f, Faded({1, 1, 1, 1}, 0.7f));
    for (Vec2 p : points_) canvas.FillCircle(p, style.lineWidth * 0.75f, Lighter(gradient.from, 0.35f));
    for (const XLine::SegmentMark& mark : line_->marks) {
        if (!mark.playing) continue;
        // The chevron is built around the origin pointing along positive x, so it must be turned
        // first and then moved to its mark.
        canvas.PushTransform(Matrix2D::Translate(Flat(mark.position)) * Matrix2D::Rotate(mark.angle));
        const float s = 0.11f * (1 + 0.15f * std::sin(time * 8));
        const Vec2 chevron[3] = {{-s * 0.6f, s}, {s * 0.6f, 0}, {-s * 0.6f, -s}};
        canvas.StrokePolyline(chevron, 0.045f, {1, 1, 1, 0.95f});
        canvas.PopTransform();
    }
    const Vec2 finger = points_.back();
    DrawGlow(canvas, finger, 0.45f, Faded(Lighter(gradient.from, 0.4f), 0.6f));
    canvas.StrokeCircle(finger, 0.22f + 0.03f * std::sin(time * 6), 0.035f, Faded({1, 1, 1, 1}, 0.8f));
    // The mark rides at the line's start and just above the finger, where the finger does not hide it.
    if (sight.marks) {
        DrawColourMark(canvas, line_->colour, points_.front(), 0.17f);
        DrawColourMark(canvas, line_->colour, finger + Vec2{0, 0.5f}, 0.17f);
    }
    canvas.PopTransform();
}

RewardParticleArt::RewardParticleArt() { sortingLayer = kLayerEffects; }

void RewardParticleArt::Awake() { particle_ = gameObject()->GetComponent<EndOfLevelParticle>(); }

void RewardParticleArt::Draw(platform::Canvas& canvas) {
    if (particle_ == nullptr || !(particle_->trailPlaying || particle_->burstPlaying)) {
        // Dropping the old positions here stops the next flight from starting with a tail left
        // where the last one ended.
        trail_.clear();
        return;
    }
    const ArtStyle& style = ArtStyle::Get();
    const platform::Vec3 p = transform().position();
    const Vec2 at{p.x, p.y};
    // The newest position goes in front and the oldest falls off past ten, so the tail's length
    // counts draws, not seconds.
    trail_.insert(trail_.begin(), at);
    if (trail_.size() > 10) trail_.pop_back();
    canvas.PushWorldSpace();
    // Index 0 is the spark itself, drawn below. The tail's radius falls from 0.108 at index 1 to
    // 0.012 at index 9.
    for (std::size_t i = 1; i < trail_.size(); ++i) {
        const float k = 1 - static_cast<float>(i) / 10.0f;
        canvas.FillCircle(trail_[i], 0.12f * k, Faded(style.gold, 0.5f * k));
    }
    DrawGlow(canvas, at, 0.5f, Faded(style.gold, 0.6f));
    DrawSparkle(canvas, at, particle_->burstPlaying ? 0.35f : 0.2f, {1, 0.97f, 0.8f, 1});
    canvas.PopTransform();
}

}  // namespace art
