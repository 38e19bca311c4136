#pragma once
// Draws through an SDL renderer: triangles with SDL_RenderGeometry, texts as cached textures.
// It draws into a window's renderer, or off screen into a surface of its own, which needs no
// display at all.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/TextCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Vertex;

namespace platform {

class FontLibrary;

class SdlBackend : public RenderBackend {
public:
    // Draws with a renderer someone else owns (a window's).
    explicit SdlBackend(SDL_Renderer* renderer, FontLibrary& fonts);
    // Draws with SDL's software renderer into a surface of its own; null (logged) on failure.
    static std::unique_ptr<SdlBackend> CreateOffscreen(int width, int height);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    Vec2 ScreenSize() const override;
    bool DrawsPixels() const override { return true; }
    void BeginFrame(Color clear) override;
    void DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices) override;
    void DrawText(const TextDraw& text) override;
    void EndFrame() override;

    // The frame drawn so far (before it is shown); empty when the device will not give it.
    std::optional<Image> ReadPixels() const;
    // Writes the frame drawn so far as a PNG file.
    bool SaveScreenshot(const std::string& path) const;

    SDL_Renderer* renderer() const { return renderer_; }
    const TextCache& textCache() const { return texts_; }
    // Frames a text texture may go unused before it is freed.
    static constexpr long kTextKeepFrames = 120;

private:
    SdlBackend(SDL_Renderer* renderer, SDL_Surface* ownSurface, FontLibrary& fonts);

    SDL_Renderer* renderer_;
    SDL_Surface* ownSurface_ = nullptr;  // off screen: the surface drawn into, owned with the renderer
    TextCache texts_;
    std::vector<SDL_Vertex> sdlVertices_;
    long frame_ = 0;
};

}  // namespace platform
