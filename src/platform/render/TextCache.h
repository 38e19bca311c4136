#pragma once
// Rendered texts as device textures, kept by (face, size, text) while they are drawn. They are
// rendered white and tinted when drawn, so a text fading in or changing colour reuses its
// texture instead of making one per frame; a texture unused for a while is freed.
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/TextStyle.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class FontLibrary;

class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;  // null: the text could not be rendered (no font)
        int width = 0;
        int height = 0;
        long lastUsedFrame = 0;
    };

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Horizontal alignment of the lines inside a text of several lines.
    const Entry& Get(std::string_view utf8, Font font, int pixelSize, float lineAlign, long frame);
    // Frees textures not used in the last `keepFrames` frames.
    void Evict(long frame, long keepFrames);
    std::size_t size() const { return entries_.size(); }
    void Clear();

private:
    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::unordered_map<std::string, Entry> entries_;
    std::string key_;
};

}  // namespace platform
