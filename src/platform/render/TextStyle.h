#pragma once
// How a text is set: which face, and which point of the text's box sits on the given position.
namespace platform {

// SDL_ttf has no fallback between faces: Chinese text asks for CJK.
enum class Font { Latin, CJK };

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 left, 0.5 centre, 1 right.
inline float HorizontalAnchor(TextAlign align) {
    switch (align) {
        case TextAlign::UpperLeft:
        case TextAlign::MiddleLeft:
        case TextAlign::LowerLeft: return 0.0f;
        case TextAlign::UpperRight:
        case TextAlign::MiddleRight:
        case TextAlign::LowerRight: return 1.0f;
        default: return 0.5f;
    }
}

// 0 top, 0.5 middle, 1 bottom (of the text box, screen-wise).
inline float VerticalAnchor(TextAlign align) {
    switch (align) {
        case TextAlign::UpperLeft:
        case TextAlign::UpperCenter:
        case TextAlign::UpperRight: return 0.0f;
        case TextAlign::LowerLeft:
        case TextAlign::LowerCenter:
        case TextAlign::LowerRight: return 1.0f;
        default: return 0.5f;
    }
}

}  // namespace platform
