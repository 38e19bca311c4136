/*
 * Turns a text into a texture on the first request and hands back the same entry on later ones.
 * Get stamps the entry with the caller's frame number, and Evict measures age against that stamp.
 * The cache owns the textures, so none may be used after an Evict or Clear that freed it.
 */
#include "platform/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/Log.h"
#include "platform/render/FontLibrary.h"

namespace platform {

TextCache::~TextCache() { Clear(); }

void TextCache::Clear() {
    for (auto& [key, entry] : entries_) {
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    }
    entries_.clear();
}

const TextCache::Entry& TextCache::Get(std::string_view utf8, Font font, int pixelSize, float lineAlign, long frame) {
    const int wrapAlign = lineAlign < 0.25f   ? TTF_WRAPPED_ALIGN_LEFT
                          : lineAlign > 0.75f ? TTF_WRAPPED_ALIGN_RIGHT
                                              : TTF_WRAPPED_ALIGN_CENTER;
    // The text goes last, behind a colon, so its own digits cannot run into the size: size 1 with
    // "23" ends in 1:23, size 12 with "3" in 12:3.
    key_.clear();
    key_ += static_cast<char>('0' + static_cast<int>(font));
    key_ += static_cast<char>('0' + wrapAlign);
    key_ += std::to_string(pixelSize);
    key_ += ':';
    key_ += utf8;
    auto [it, fresh] = entries_.try_emplace(key_);
    Entry& entry = it->second;
    entry.lastUsedFrame = frame;
    // An entry whose rendering failed also returns here, so the failure is not tried again until
    // the entry is evicted or cleared.
    if (!fresh) return entry;

    TTF_Font* ttf = fonts_.Get(font, pixelSize);
    if (ttf == nullptr) return entry;
    TTF_SetFontWrappedAlign(ttf, wrapAlign);
    const std::string text(utf8);
    // Wrapping width 0: lines break only at the text's own line breaks.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(ttf, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (surface == nullptr) {
        Log::Warning(std::string("A text could not be rendered (") + TTF_GetError() + ")");
        return entry;
    }
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.width = surface->w;
    entry.height = surface->h;
    SDL_FreeSurface(surface);
    if (entry.texture != nullptr) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    return entry;
}

void TextCache::Evict(long frame, long keepFrames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With keepFrames 60, an entry last used in frame 100 survives frame 160 and goes in frame
        // 161.
        if (frame - it->second.lastUsedFrame > keepFrames) {
            if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
