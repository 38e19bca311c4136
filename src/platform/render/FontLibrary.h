#pragma once
// The game's two faces (DejaVu Sans for Latin scripts, Noto Sans CJK for Chinese), found on the
// system, opened per pixel size and shared by measuring and drawing. A face whose file cannot
// be found is said once in the log; its texts are then skipped, never a crash.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Math.h"
#include "platform/render/TextStyle.h"

struct _TTF_Font;

namespace platform {

class FontLibrary {
public:
    static FontLibrary& Shared();
    FontLibrary() = default;
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The file a face comes from: a path set here, else the usual Debian places, else what
    // fontconfig lists for the script. Empty when there is none.
    std::optional<std::string> FontPath(Font font);
    // Overrides the search (packaging, tests); an empty path goes back to searching.
    void SetFontPath(Font font, std::string path);

    // Whether the face can draw this character; false without a font.
    bool HasGlyph(Font font, char32_t character);

    // Sizes are rounded to a few steps so a growing text reuses fonts and textures; the
    // drawing scales the last bit.
    static int QuantizedSize(float pixels);

    // The face at exactly this pixel size; null when the face has no font.
    _TTF_Font* Get(Font font, int pixelSize);
    // The box of the text in pixels at this size, lines split at '\n'; zero without a font.
    Vec2 Measure(std::string_view utf8, Font font, int pixelSize);

private:
    struct Face {
        std::optional<std::string> path;
        bool searched = false;
        bool reportedMissing = false;
        long index = 0;  // the face within a collection file
        std::map<int, _TTF_Font*> bySize;
    };

    Face& FaceOf(Font font) { return font == Font::CJK ? cjk_ : latin_; }
    bool EnsureTtf();
    void Search(Font font, Face& face);
    void CloseAll(Face& face);

    Face latin_;
    Face cjk_;
    bool ttfTried_ = false;
    bool ttfReady_ = false;
};

}  // namespace platform
