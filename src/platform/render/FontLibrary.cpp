/*
 * Finds a font file for each kind of text, opens it at the pixel sizes asked for and keeps the
 * open fonts for reuse. HasGlyph and Measure go through Get, which starts the font engine, looks
 * for an open font of that size and otherwise has FontPath search the known places and then
 * fontconfig. The library owns the fonts, so a pointer from Get is good until SetFontPath replaces
 * that face or the library ends. Failures give null or zero results and are logged once per face.
 */
#include "platform/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>

#include "platform/core/Log.h"

namespace platform {

namespace {

// Tried in order, and the first file that exists wins, so the preferred fonts stand first.
constexpr std::array kLatinPaths = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
};

constexpr std::array kCjkPaths = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/google-noto-cjk/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJKsc-Regular.otf",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/arphic/uming.ttc",
};

// For log messages; it names the preferred family even when another file was found or set.
const char* FaceName(Font font) { return font == Font::CJK ? "Chinese (Noto Sans CJK)" : "Latin (DejaVu Sans)"; }

// The comparison is case-sensitive, so "a.ttf" passes and "a.TTF" does not.
bool IsFontFile(const std::string& path) {
    const std::string ext = std::filesystem::path(path).extension().string();
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

// The first font file fontconfig lists for a language. The command is fixed; only its output,
// a list of paths, is read.
std::optional<std::string> AskFontconfig(Font font) {
    const char* command = font == Font::CJK ? "fc-list -f '%{file}\\n' :lang=zh-cn 2>/dev/null"
                                            : "fc-list -f '%{file}\\n' ':lang=en:style=Book' 2>/dev/null";
    // The deleter closes the pipe on each way out, including the early return with a path. If
    // fc-list is not installed, its error text is discarded and the loop simply reads no lines.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command, "r"), pclose);
    if (!pipe) return std::nullopt;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
        std::string path(line);
        while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
        std::error_code ec;
        // The error-code form reports a path that cannot be read as false instead of throwing, and
        // the next line is tried.
        if (IsFontFile(path) && std::filesystem::is_regular_file(path, ec)) return path;
    }
    return std::nullopt;
}

// Noto's collection holds the Japanese, Korean and both Chinese cuts of the same glyphs; the
// simplified Chinese one draws Chinese text the way its readers expect.
long SimplifiedChineseIndex(const std::string& path) {
    for (long index = 0; index < 16; ++index) {
        TTF_Font* probe = TTF_OpenFontIndex(path.c_str(), 12, index);
        if (probe == nullptr) break;
        const char* family = TTF_FontFaceFamilyName(probe);
        // The space before SC matters: "Noto Sans CJK SC" matches and "Noto Sans CJK JP" does not.
        // The name belongs to the probe font, so it is examined before the font is closed.
        const bool simplified = family != nullptr && std::string_view(family).find(" SC") != std::string_view::npos;
        TTF_CloseFont(probe);
        if (simplified) return index;
    }
    // Without a match the first face is used, which every font file that opens has.
    return 0;
}

}  // namespace

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed while the engine still runs, so TTF_Quit comes last, and only if the
    // start succeeded.
    CloseAll(latin_);
    CloseAll(cjk_);
    if (ttfReady_) TTF_Quit();
}

void FontLibrary::CloseAll(Face& face) {
    for (auto& [size, font] : face.bySize) TTF_CloseFont(font);
    face.bySize.clear();
}

bool FontLibrary::EnsureTtf() {
    // One attempt per run: a failed start is remembered, logged once and not repeated for each
    // text.
    if (!ttfTried_) {
        ttfTried_ = true;
        ttfReady_ = TTF_Init() == 0;
        if (!ttfReady_)
            Log::Error(std::string("Text cannot be drawn: the font engine did not start (") + TTF_GetError() + ")");
    }
    return ttfReady_;
}

void FontLibrary::SetFontPath(Font font, std::string path) {
    Face& face = FaceOf(font);
    // The fonts are closed before the face is reset, since the reset drops the map holding their
    // pointers. It also clears the collection index and the reported flag, so a new file starts
    // afresh. An empty path leaves searched unset, which brings back the automatic search.
    CloseAll(face);
    face = Face{};
    if (!path.empty()) {
        face.path = std::move(path);
        face.searched = true;
    }
}

void FontLibrary::Search(Font font, Face& face) {
    // Set before the result is known, so a search that finds nothing is not repeated, and fc-list
    // is not started for every text.
    face.searched = true;
    std::error_code ec;
    for (const char* candidate :
         font == Font::CJK ? std::span<const char* const>(kCjkPaths) : std::span<const char* const>(kLatinPaths)) {
        if (std::filesystem::is_regular_file(candidate, ec)) {
            face.path = candidate;
            return;
        }
    }
    face.path = AskFontconfig(font);
}

std::optional<std::string> FontLibrary::FontPath(Font font) {
    Face& face = FaceOf(font);
    if (!face.searched) Search(font, face);
    return face.path;
}

int FontLibrary::QuantizedSize(float pixels) {
    if (!(pixels > 0)) return 1;
    if (pixels <= 24) return std::max(1, static_cast<int>(std::lround(pixels)));
    // Steps of about 6 % above 24 pixels: at most a few percent of scaling on the texture.
    const float step = std::round(std::log(pixels / 24.0f) / std::log(1.06f));
    // Rounding to steps limits how many sizes are opened. For 50 pixels the step is 13, and 24 *
    // 1.06^13 gives 51.
    return std::min(512, static_cast<int>(std::lround(24.0f * std::pow(1.06f, step))));
}

_TTF_Font* FontLibrary::Get(Font font, int pixelSize) {
    if (!EnsureTtf()) return nullptr;
    Face& face = FaceOf(font);
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (auto it = face.bySize.find(pixelSize); it != face.bySize.end()) return it->second;
    const std::optional<std::string> path = FontPath(font);
    if (!path) {
        if (!face.reportedMissing) {
            face.reportedMissing = true;
            Log::Error(std::string("No font found for ") + FaceName(font) + " text; that text is not drawn");
        }
        return nullptr;
    }
    // The index is worked out before the face's first size is opened, as probing opens several
    // fonts; later sizes reuse it.
    if (face.bySize.empty() && font == Font::CJK && std::filesystem::path(*path).extension() == ".ttc") {
        face.index = SimplifiedChineseIndex(*path);
    }
    TTF_Font* opened = TTF_OpenFontIndex(path->c_str(), pixelSize, face.index);
    if (opened == nullptr) {
        // Shares its flag with the missing-file message, so a face reports one problem until
        // SetFontPath resets it.
        if (!face.reportedMissing) {
            face.reportedMissing = true;
            Log::Error("The font '" + *path + "' for " + FaceName(font) + " text cannot be opened (" + TTF_GetError() +
                       "); that text is not drawn");
        }
        return nullptr;
    }
    face.bySize[pixelSize] = opened;
    return opened;
}

bool FontLibrary::HasGlyph(Font font, char32_t character) {
    // Any size would do, since the characters a font file covers do not depend on it; a missing
    // font answers false.
    TTF_Font* ttf = Get(font, 16);
    return ttf != nullptr && TTF_GlyphIsProvided32(ttf, character) != 0;
}

Vec2 FontLibrary::Measure(std::string_view utf8, Font font, int pixelSize) {
    TTF_Font* ttf = Get(font, pixelSize);
    if (ttf == nullptr || utf8.empty()) return {};
    int widest = 0, lines = 0;
    std::size_t start = 0;
    // The bound includes the end of the text, so a trailing line break counts as an empty line:
    // "a\n" measures as two lines.
    while (start <= utf8.size()) {
        const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
        // Copied because SDL_ttf needs a terminating zero, which a piece of a string_view does not
        // have.
        const std::string line(utf8.substr(start, end - start));
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(ttf, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
        ++lines;
        start = end + 1;
    }
    // One full font height plus a line skip for each further line: with a height of 19 and a skip
    // of 20, two lines take 39.
    const int height = TTF_FontHeight(ttf) + (lines - 1) * TTF_FontLineSkip(ttf);
    return {static_cast<float>(widest), static_cast<float>(height)};
}

}  // namespace platform
