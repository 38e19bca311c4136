#pragma once
// Draws through an SDL renderer: triangles with SDL_RenderGeometry, texts as cached textures.
// It draws into a window's renderer, or off screen into a surface of its own, which needs no
// display at all.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/TextCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Vertex;
struct SDL_Texture;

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

    bool KeepsPictures() const override { return true; }
    bool HasPicture(std::uint64_t key) override;
    RenderBackend* BeginPicture(int width, int height) override;
    void EndPicture(std::uint64_t key) override;
    void DrawPicture(const PictureDraw& picture) override;
    std::size_t pictureCount() const { return pictures_.size(); }

    // The frame drawn so far (before it is shown); empty when the device will not give it.
    std::optional<Image> ReadPixels() const;
    // Writes the frame drawn so far as a PNG file.
    bool SaveScreenshot(const std::string& path) const;

    SDL_Renderer* renderer() const { return renderer_; }
    const TextCache& textCache() const { return texts_; }
    // Frames a text texture may go unused before it is freed.
    static constexpr long kTextKeepFrames = 120;
    // Frames a kept picture may go unused before it is freed.
    static constexpr long kPictureKeepFrames = 240;

private:
    SdlBackend(SDL_Renderer* renderer, SDL_Surface* ownSurface, FontLibrary& fonts);

    struct Picture {
        SDL_Texture* texture = nullptr;
        long lastUsed = 0;
    };
    void FreePictures(long unusedFor);
    // Whether this renderer blends premultiplied colours (SDL's software one does not).
    bool BlendsPremultiplied();

    SDL_Renderer* renderer_;
    SDL_Surface* ownSurface_ = nullptr;  // off screen: the surface drawn into, owned with the renderer
    TextCache texts_;
    std::vector<SDL_Vertex> sdlVertices_;
    long frame_ = 0;
    std::unordered_map<std::uint64_t, Picture> pictures_;
    std::unique_ptr<SdlBackend> pictureMaker_;  // software, off screen: new pictures are drawn there
    int pictureWidth_ = 0, pictureHeight_ = 0;
    int premultiplied_ = -1;  // unknown until the first picture
};

}  // namespace platform
