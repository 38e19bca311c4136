#pragma once
// Draws through an SDL renderer: triangles with SDL_RenderGeometry, texts as cached textures.
// It draws into a window's renderer, or off screen into a surface of its own, which needs no
// display at all.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/AtlasAllocator.h"
#include "platform/render/Image.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/TextCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Vertex;
struct SDL_Texture;

namespace platform {

class FontLibrary;
class PartialPresent;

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
    void BeginKeptFrame(Color clear) override;
    void DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices) override;
    void DrawOpaqueGeometry(std::span<const Vertex> vertices, std::span<const int> indices) override;
    void DrawText(const TextDraw& text) override;
    void EndFrame() override;

    // Keeping the frame from one frame to the next (see RenderBackend::KeepsFrame), where the
    // display's back buffer can be shown in parts (see PartialPresent); off at first.
    void SetKeepingFrame(bool keeping);
    void ShowChanged(std::span<const PixelRect> rects) override;
    // Shows the frame drawn: swaps the buffers, or copies only the changed parts where the back
    // buffer is kept.
    void Present();
    // The window was uncovered: the next showing copies the whole frame.
    void ShowWholeNext() { showWhole_ = true; }
    // Frames are shown by copying parts of the back buffer: nothing waits for the display.
    bool presentsInParts() const { return partial_ != nullptr; }
    bool KeepsFrame() const override { return keepingFrame_; }
    bool DrawIntoKeptFrame() override;
    void ClipTo(const PixelRect* rect) override;
    void FillClip(Color colour) override;
    bool TextBounds(const TextDraw& text, Vec2& min, Vec2& max) override;

    bool KeepsPictures() const override { return true; }
    bool HasPicture(std::uint64_t key) override;
    RenderBackend* BeginPicture(int width, int height) override;
    void EndPicture(std::uint64_t key) override;
    void DrawPicture(const PictureDraw& picture) override;
    std::size_t pictureCount() const { return pictures_.size(); }
    // Draw calls the last finished frame handed to the device (batches, texts, own pictures).
    int deviceCalls() const { return lastDeviceCalls_; }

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
    // When the pages are full, pictures not drawn for this many frames give their place first.
    static constexpr long kPictureEvictFrames = 30;
    // Pages the kept pictures take now.
    int pageCount() const;

private:
    SdlBackend(SDL_Renderer* renderer, SDL_Surface* ownSurface, FontLibrary& fonts);

    // Pictures share large textures (pages), so copies of several, and triangles between them
    // (coloured by a white corner of the page), go to the device as one batch.
    // A page left without pictures is given back to the device, but for the first, whose white
    // corner plain triangles use.
    struct Page {
        SDL_Texture* texture = nullptr;  // none: a free slot
        int size = kPageSize;
        AtlasAllocator atlas{kPageSize};
        int pictures = 0;        // kept pictures on it
        long drawnInFrame = -1;  // the last frame that sent the device triangles sampling it
    };
    struct Picture {
        SDL_Texture* texture = nullptr;  // its own (opaque or too large for a page), or its page's
        int page = -1;
        AtlasRect place;  // on its page, with its transparent rim
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        long lastUsed = 0;
        // Made while its page was being drawn from in the same frame: writing to the page then
        // would make the device finish everything queued first, so the picture is drawn from a
        // texture of its own until the next frame begins and puts it on its page.
        SDL_Texture* staging = nullptr;
        std::uint64_t stagingTicket = 0;
    };
    struct StagedPixels {
        std::uint64_t key = 0;
        std::uint64_t ticket = 0;
        std::vector<unsigned char> rgba;  // the picture with its rim, as its place on the page takes it
    };
    // Untextured triangles in their own device call.
    void DrawPlain(std::span<const Vertex> vertices, std::span<const int> indices);
    void FreePictures(long unusedFor);
    // A place for a picture of that size on a page: freed room first, then room given by
    // pictures not drawn lately, then a new page; false if none.
    bool PlaceOnPage(int width, int height, Picture& picture);
    bool PlaceOnPages(int width, int height, Picture& picture);
    // The first page is a small starter: the first frame's few small pictures go there, and a
    // full page replaces it as the second frame begins, or sooner should they outgrow it.
    Page* NewPage();
    // The first page, made if there is none yet; null when none can be made.
    SDL_Texture* FirstPage();
    bool HasStarterPage() const;
    // Gives back the starter page and its pictures, which are made again when next drawn.
    void RetireStarterPage();
    // The texture coordinate of the middle of a page's white corner.
    float WhiteCorner(SDL_Texture* page) const;
    void Release(const Picture& picture);
    // Draws from the page this frame from now on (the device holds on to it until shown).
    void MarkDrawn(SDL_Texture* texture);
    // A picture for a page already drawn from this frame, drawn from its own texture meanwhile.
    void Stage(std::uint64_t key, Picture& picture, std::vector<unsigned char> rgba);
    // At a frame's start, before anything samples the pages: the staged pictures go to them.
    void PutStagedOnPages();
    // The picture just made, with `rim` transparent pixels on every side.
    std::vector<unsigned char> MadePixels(int rim) const;
    // Queues triangles with the texture they sample; a change of texture sends what was queued.
    void Batch(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices);
    void FlushBatch() const;
    bool batching() const { return premultiplied_ == 1; }
    // Whether this renderer blends premultiplied colours (SDL's software one does not).
    bool BlendsPremultiplied();

    // Where a text is drawn: its box on the screen and the point it turns about.
    struct TextPlace {
        SDL_Texture* texture = nullptr;
        float x = 0, y = 0, width = 0, height = 0, pivotX = 0, pivotY = 0;
    };
    TextPlace PlaceText(const TextDraw& text);

    SDL_Renderer* renderer_;
    SDL_Surface* ownSurface_ = nullptr;
    bool keepingFrame_ = false;
    bool framePixelsKept_ = false;  // what it draws into holds the last frame drawn
    std::unique_ptr<PartialPresent> partial_;
    std::vector<PixelRect> changed_;
    bool showWhole_ = false;  // off screen: the surface drawn into, owned with the renderer
    TextCache texts_;
    std::vector<SDL_Vertex> sdlVertices_;
    long frame_ = 0;
    std::unordered_map<std::uint64_t, Picture> pictures_;
    std::unique_ptr<SdlBackend> pictureMaker_;  // software, off screen: new pictures are drawn there
    int pictureWidth_ = 0, pictureHeight_ = 0;
    int premultiplied_ = -1;  // unknown until the first picture
    std::vector<Page> pages_;
    bool retiredStarter_ = false;  // a starter page is made once only
    std::vector<StagedPixels> staged_;
    std::uint64_t nextStagingTicket_ = 1;
    mutable SDL_Texture* batchTexture_ = nullptr;
    mutable int deviceCalls_ = 0;
    int lastDeviceCalls_ = 0;
    mutable std::vector<SDL_Vertex> batchVertices_;
    mutable std::vector<int> batchIndices_;
    static constexpr int kPageSize = 2048;
    // A full page is 16 MiB that the device clears when it is made, some 10 ms of a start on a
    // software rasteriser; the first frame's pictures need less than a hundredth of it.
    static constexpr int kStarterPageSize = 512;
    // Plain triangles whose box spans more screen pixels than this are drawn untextured.
    static constexpr float kWideGeometryPixels = 96.0f * 96.0f;
    static constexpr int kWhiteCorner = 4;  // opaque white pixels at each page's top left
    static constexpr int kPageGap = 2;      // transparent pixels between pictures (half on each side)
};

}  // namespace platform
