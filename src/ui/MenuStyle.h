#pragma once
// The look of the menus: soft violet panels with a pale rim over a dimmed dream sky, pale lilac
// buttons with dark ink, a pink button for the way on, turquoise for a switch that is on. Sizes
// in canvas units (720 across the window's shorter side).
#include "platform/core/Math.h"

namespace MenuStyle {
using platform::Color;
inline constexpr Color kDimmer{0.05f, 0.02f, 0.12f, 0.55f};
inline constexpr Color kPanel{0.20f, 0.13f, 0.38f, 1};
inline constexpr Color kPanelRim{1.0f, 0.86f, 0.95f, 0.55f};
inline constexpr Color kButton{0.97f, 0.92f, 1.0f, 1};
inline constexpr Color kButtonPressed{0.84f, 0.78f, 0.92f, 1};
inline constexpr Color kPrimary{1.0f, 0.66f, 0.76f, 1};
inline constexpr Color kInk{0.22f, 0.13f, 0.36f, 1};
inline constexpr Color kTitle{1, 0.97f, 1, 1};
inline constexpr Color kLabel{0.96f, 0.92f, 1, 1};
inline constexpr Color kSoftText{0.88f, 0.82f, 0.96f, 1};
inline constexpr Color kTrackOff{0.38f, 0.31f, 0.52f, 1};
inline constexpr Color kTrackOn{0.42f, 0.85f, 0.78f, 1};
inline constexpr Color kKnob{1, 1, 1, 1};
inline constexpr Color kHighlight{1.0f, 0.95f, 0.70f, 0.95f};
inline constexpr Color kRow{1, 1, 1, 0.07f};
inline constexpr float kTitleSize = 44;
inline constexpr float kButtonText = 30;
inline constexpr float kLabelText = 28;
inline constexpr float kButtonHeight = 72;
inline constexpr float kRowHeight = 58;
inline constexpr float kRadius = 28;
// With large text: rows tall enough for a label on two lines, buttons a little taller, and the
// one-column panels a little wider, so that the texts keep their size instead of shrinking to fit.
inline constexpr float kLargeRowHeight = 82;
inline constexpr float kLargeButtonHeight = 78;
inline constexpr float kLargeWidening = 1.1f;
}  // namespace MenuStyle
