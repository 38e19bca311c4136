#include "platform/render/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Screenshot.h"

namespace platform {

namespace {

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

}  // namespace

SdlBackend::SdlBackend(SDL_Renderer* renderer, FontLibrary& fonts) : SdlBackend(renderer, nullptr, fonts) {}

SdlBackend::SdlBackend(SDL_Renderer* renderer, SDL_Surface* ownSurface, FontLibrary& fonts)
    : renderer_(renderer), ownSurface_(ownSurface), texts_(renderer, fonts) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

std::unique_ptr<SdlBackend> SdlBackend::CreateOffscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Error(std::string("The off-screen picture cannot be made (") + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        Log::Error(std::string("The off-screen renderer cannot be made (") + SDL_GetError() + ")");
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlBackend>(new SdlBackend(renderer, surface, FontLibrary::Shared()));
}

SdlBackend::~SdlBackend() {
    texts_.Clear();  // textures belong to the renderer: free them first
    if (ownSurface_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(ownSurface_);
    }
}

Vec2 SdlBackend::ScreenSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlBackend::BeginFrame(Color clear) {
    ++frame_;
    const SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlBackend::DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices) {
    sdlVertices_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        sdlVertices_[i] = SDL_Vertex{{v.position.x, v.position.y}, ToSdl(v.color), {0, 0}};
    }
    SDL_RenderGeometry(renderer_, nullptr, sdlVertices_.data(), static_cast<int>(sdlVertices_.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlBackend::DrawText(const TextDraw& text) {
    const int size = FontLibrary::QuantizedSize(text.pixelSize);
    const float lineAlign = HorizontalAnchor(text.align);
    const TextCache::Entry& entry = texts_.Get(text.utf8, text.font, size, lineAlign, frame_);
    if (entry.texture == nullptr) return;
    const float scale = text.pixelSize / static_cast<float>(size);
    const float w = static_cast<float>(entry.width) * scale * text.aspect;
    const float h = static_cast<float>(entry.height) * scale;
    // The aligned point of the box sits on the anchor, and the text turns about it.
    const SDL_FPoint pivot{w * lineAlign, h * VerticalAnchor(text.align)};
    const SDL_FRect box{text.anchor.x - pivot.x, text.anchor.y - pivot.y, w, h};
    const SDL_Color c = ToSdl(text.color);
    SDL_SetTextureColorMod(entry.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(entry.texture, c.a);
    SDL_RenderCopyExF(renderer_, entry.texture, nullptr, &box, text.angleDegrees, &pivot, SDL_FLIP_NONE);
}

void SdlBackend::EndFrame() {
    if (frame_ % 30 == 0) texts_.Evict(frame_, kTextKeepFrames);
}

std::optional<Image> SdlBackend::ReadPixels() const { return Screenshot::Capture(renderer_); }

bool SdlBackend::SaveScreenshot(const std::string& path) const { return Screenshot::Save(renderer_, path); }

}  // namespace platform
