#include "platform/render/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/PartialPresent.h"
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
    FreePictures(-1);
    for (Page& page : pages_) {
        if (page.texture != nullptr) SDL_DestroyTexture(page.texture);
    }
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

void SdlBackend::BeginKeptFrame(Color /*clear*/) {
    ++frame_;
    FlushBatch();
    PutStagedOnPages();
    // The first frame is shown: a full page replaces the starter now, in a frame with little to
    // do, rather than in the busy one whose pictures would outgrow it.
    if (frame_ == 2 && HasStarterPage()) NewPage();
}

void SdlBackend::BeginFrame(Color clear) {
    BeginKeptFrame(clear);
    // Drawn over whole: what was kept is gone, and all of it must be shown.
    framePixelsKept_ = false;
    showWhole_ = true;
    const SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlBackend::SetKeepingFrame(bool keeping) {
    keepingFrame_ = false;
    framePixelsKept_ = false;
    partial_.reset();
    if (!keeping) return;
    // Only where the back buffer is shown in parts does it keep its pixels from frame to frame.
    // (SDL's software renderer keeps its surface, but a triangle it draws clipped comes out a
    // shade apart from the same triangle drawn whole, which would show at the seams.)
    partial_ = PartialPresent::Find(renderer_);
    keepingFrame_ = partial_ != nullptr;
}

bool SdlBackend::DrawIntoKeptFrame() {
    FlushBatch();
    const bool kept = keepingFrame_ && framePixelsKept_;
    framePixelsKept_ = keepingFrame_;
    return kept;
}

void SdlBackend::ShowChanged(std::span<const PixelRect> rects) { changed_.assign(rects.begin(), rects.end()); }

void SdlBackend::Present() {
    if (!partial_) {
        SDL_RenderPresent(renderer_);
        return;
    }
    const Vec2 screen = ScreenSize();
    const int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
    if (showWhole_) changed_.assign(1, PixelRect{0, 0, w, h});
    partial_->Show(renderer_, changed_, h);
    changed_.clear();
    showWhole_ = false;
}

void SdlBackend::ClipTo(const PixelRect* rect) {
    FlushBatch();
    if (rect == nullptr) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect clip{rect->x, rect->y, rect->width, rect->height};
    SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlBackend::FillClip(Color colour) {
    FlushBatch();
    const SDL_Color c = ToSdl(colour);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, nullptr);  // the clip limits it
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

namespace {

// Screen pixels the box around the triangles spans.
float BoxArea(std::span<const Vertex> vertices) {
    if (vertices.empty()) return 0;
    Vec2 lo = vertices.front().position, hi = lo;
    for (const Vertex& v : vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    return (hi.x - lo.x) * (hi.y - lo.y);
}

}  // namespace

void SdlBackend::DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices) {
    // Sampling the page's white corner costs a software rasteriser twice what a plain colour
    // does for every pixel: triangles that spread wide are worth a device call of their own.
    const bool wide = BoxArea(vertices) > kWideGeometryPixels;
    SDL_Texture* page = wide || !BlendsPremultiplied() ? nullptr
                        : batchTexture_ != nullptr     ? batchTexture_
                                                       : FirstPage();
    if (page != nullptr) {
        // Coloured by the page's white corner, premultiplied like the pictures, in one batch with them.
        const float white = WhiteCorner(page);
        sdlVertices_.resize(vertices.size());
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const Vertex& v = vertices[i];
            const Color c{v.color.r * v.color.a, v.color.g * v.color.a, v.color.b * v.color.a, v.color.a};
            sdlVertices_[i] = SDL_Vertex{{v.position.x, v.position.y}, ToSdl(c), {white, white}};
        }
        Batch(page, sdlVertices_, indices);
        return;
    }
    DrawPlain(vertices, indices);
}

void SdlBackend::DrawPlain(std::span<const Vertex> vertices, std::span<const int> indices) {
    FlushBatch();
    sdlVertices_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        sdlVertices_[i] = SDL_Vertex{{v.position.x, v.position.y}, ToSdl(v.color), {0, 0}};
    }
    ++deviceCalls_;
    SDL_RenderGeometry(renderer_, nullptr, sdlVertices_.data(), static_cast<int>(sdlVertices_.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlBackend::DrawOpaqueGeometry(std::span<const Vertex> vertices, std::span<const int> indices) {
    // Without blending a software rasteriser writes each pixel instead of reading it first.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    DrawPlain(vertices, indices);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlBackend::TextPlace SdlBackend::PlaceText(const TextDraw& text) {
    const int size = FontLibrary::QuantizedSize(text.pixelSize);
    const float lineAlign = HorizontalAnchor(text.align);
    const TextCache::Entry& entry = texts_.Get(text.utf8, text.font, size, lineAlign, frame_);
    if (entry.texture == nullptr) return {};
    const float scale = text.pixelSize / static_cast<float>(size);
    const float w = static_cast<float>(entry.width) * scale * text.aspect;
    const float h = static_cast<float>(entry.height) * scale;
    // The aligned point of the box sits on the anchor, and the text turns about it.
    const float pivotX = w * lineAlign, pivotY = h * VerticalAnchor(text.align);
    return {entry.texture, text.anchor.x - pivotX, text.anchor.y - pivotY, w, h, pivotX, pivotY};
}

void SdlBackend::DrawText(const TextDraw& text) {
    FlushBatch();
    const TextPlace place = PlaceText(text);
    if (place.texture == nullptr) return;
    const SDL_FPoint pivot{place.pivotX, place.pivotY};
    const SDL_FRect box{place.x, place.y, place.width, place.height};
    const SDL_Color c = ToSdl(text.color);
    SDL_SetTextureColorMod(place.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(place.texture, c.a);
    ++deviceCalls_;
    SDL_RenderCopyExF(renderer_, place.texture, nullptr, &box, text.angleDegrees, &pivot, SDL_FLIP_NONE);
}

bool SdlBackend::TextBounds(const TextDraw& text, Vec2& min, Vec2& max) {
    const TextPlace place = PlaceText(text);
    min = max = text.anchor;
    if (place.texture == nullptr) return true;  // nothing is drawn
    const float angle = text.angleDegrees * kDegToRad, c = std::cos(angle), s = std::sin(angle);
    const Vec2 pivot{place.x + place.pivotX, place.y + place.pivotY};
    for (const Vec2 corner :
         {Vec2{place.x, place.y}, Vec2{place.x + place.width, place.y},
          Vec2{place.x + place.width, place.y + place.height}, Vec2{place.x, place.y + place.height}}) {
        // Turned clockwise on the screen (y down) about the pivot.
        const Vec2 d = corner - pivot;
        const Vec2 p{pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return true;
}

void SdlBackend::EndFrame() {
    FlushBatch();
    lastDeviceCalls_ = deviceCalls_;
    deviceCalls_ = 0;
    if (frame_ % 30 == 0) {
        texts_.Evict(frame_, kTextKeepFrames);
        FreePictures(kPictureKeepFrames);
    }
}

void SdlBackend::FreePictures(long unusedFor) {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (unusedFor >= 0 && frame_ - it->second.lastUsed <= unusedFor) {
            ++it;
            continue;
        }
        Release(it->second);
        it = pictures_.erase(it);
    }
}

namespace {

SDL_BlendMode PremultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Drawing over transparent pixels leaves colours multiplied by their alpha; where the renderer
// cannot blend them so, they are divided back.
void Unpremultiply(std::vector<Uint8>& rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        if (a == 0 || a == 255) continue;
        for (std::size_t k = 0; k < 3; ++k)
            rgba[i + k] = static_cast<Uint8>(std::min(255u, (rgba[i + k] * 255u + a / 2) / a));
    }
}

}  // namespace

bool SdlBackend::BlendsPremultiplied() {
    if (premultiplied_ < 0) {
        SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
        premultiplied_ = probe != nullptr && SDL_SetTextureBlendMode(probe, PremultipliedBlend()) == 0 ? 1 : 0;
        if (probe != nullptr) SDL_DestroyTexture(probe);
    }
    return premultiplied_ == 1;
}

bool SdlBackend::HasPicture(std::uint64_t key) {
    // Asked for by what will draw it: a kept frame may not copy it again for a long while, and
    // it must not be freed meanwhile.
    const auto it = pictures_.find(key);
    if (it == pictures_.end()) return false;
    it->second.lastUsed = frame_;
    return true;
}

RenderBackend* SdlBackend::BeginPicture(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    if (!pictureMaker_ || pictureMaker_->ownSurface_->w < width || pictureMaker_->ownSurface_->h < height) {
        const int w = std::max(width, pictureMaker_ ? pictureMaker_->ownSurface_->w : 0);
        const int h = std::max(height, pictureMaker_ ? pictureMaker_->ownSurface_->h : 0);
        pictureMaker_ = CreateOffscreen(w, h);
        if (!pictureMaker_) return nullptr;
    }
    pictureWidth_ = width;
    pictureHeight_ = height;
    SDL_Renderer* maker = pictureMaker_->renderer_;
    const SDL_Rect area{0, 0, width, height};
    SDL_SetRenderDrawBlendMode(maker, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(maker, 0, 0, 0, 0);
    SDL_RenderFillRect(maker, &area);
    SDL_SetRenderDrawBlendMode(maker, SDL_BLENDMODE_BLEND);
    return pictureMaker_.get();
}

void SdlBackend::EndPicture(std::uint64_t key) {
    if (!pictureMaker_) return;
    SDL_RenderFlush(pictureMaker_->renderer_);
    if (auto old = pictures_.find(key); old != pictures_.end()) {
        Release(old->second);
        pictures_.erase(old);
    }
    Picture picture;
    picture.lastUsed = frame_;
    const bool premultiplied = BlendsPremultiplied();
    if (premultiplied && PlaceOnPage(pictureWidth_, pictureHeight_, picture)) {
        // The whole place goes up, its transparent rim too: the page under it holds whatever
        // was there before, and filtering at the picture's edge reads the rim.
        std::vector<Uint8> rgba = MadePixels(kPageGap / 2);
        if (pages_[static_cast<std::size_t>(picture.page)].drawnInFrame == frame_) {
            Stage(key, picture, std::move(rgba));
        } else {
            const SDL_Rect area{picture.place.x, picture.place.y, picture.place.width, picture.place.height};
            SDL_UpdateTexture(picture.texture, &area, rgba.data(), picture.place.width * 4);
        }
        pictures_[key] = picture;
        return;
    }
    std::vector<Uint8> rgba = MadePixels(0);
    if (!premultiplied) Unpremultiply(rgba);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pictureWidth_, pictureHeight_);
    if (texture == nullptr) return;
    SDL_UpdateTexture(texture, nullptr, rgba.data(), pictureWidth_ * 4);
    SDL_SetTextureBlendMode(texture, premultiplied ? PremultipliedBlend() : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    picture.texture = texture;
    pictures_[key] = picture;
}

std::vector<Uint8> SdlBackend::MadePixels(int rim) const {
    const SDL_Surface* surface = pictureMaker_->ownSurface_;
    const auto width = static_cast<std::size_t>(pictureWidth_ + 2 * rim);
    std::vector<Uint8> rgba(width * static_cast<std::size_t>(pictureHeight_ + 2 * rim) * 4, 0);
    const auto rowBytes = static_cast<std::size_t>(pictureWidth_) * 4;
    for (int y = 0; y < pictureHeight_; ++y) {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        const std::size_t at = (static_cast<std::size_t>(y + rim) * width + static_cast<std::size_t>(rim)) * 4;
        std::copy_n(row, rowBytes, rgba.data() + at);
    }
    return rgba;
}

SDL_Texture* SdlBackend::FirstPage() {
    if (!pages_.empty() && pages_.front().texture != nullptr) return pages_.front().texture;
    Page* page = NewPage();
    return page != nullptr ? page->texture : nullptr;
}

SdlBackend::Page* SdlBackend::NewPage() {
    if (HasStarterPage()) RetireStarterPage();
    const bool first = std::none_of(pages_.begin(), pages_.end(), [](const Page& p) { return p.texture; });
    const bool starter = first && !retiredStarter_;
    const int size = starter ? kStarterPageSize : kPageSize;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size, size);
    if (texture == nullptr) return nullptr;
    // Only the white corner plain triangles take their colour from goes up now: every picture
    // brings its own transparent rim, and nothing outside the pictures is ever read.
    const std::vector<Uint8> white(static_cast<std::size_t>(kWhiteCorner) * kWhiteCorner * 4, 255);
    const SDL_Rect corner{0, 0, kWhiteCorner, kWhiteCorner};
    SDL_UpdateTexture(texture, &corner, white.data(), kWhiteCorner * 4);
    SDL_SetTextureBlendMode(texture, PremultipliedBlend());
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    auto slot = std::find_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.texture == nullptr; });
    if (slot == pages_.end()) slot = pages_.emplace(pages_.end());
    *slot = Page{.texture = texture, .size = size, .atlas = AtlasAllocator(size)};
    slot->atlas.Allocate(kWhiteCorner + kPageGap, kWhiteCorner + kPageGap);  // the corner is never given out
    return &*slot;
}

bool SdlBackend::HasStarterPage() const {
    return !pages_.empty() && pages_.front().texture != nullptr && pages_.front().size < kPageSize;
}

void SdlBackend::RetireStarterPage() {
    // Made and drawn in a frame or two: dropped and made again costs less than keeping them
    // apart from the rest, every batch broken in two.
    FlushBatch();  // the batch may still sample it
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (it->second.page != 0) {
            ++it;
            continue;
        }
        if (it->second.staging != nullptr) SDL_DestroyTexture(it->second.staging);
        it = pictures_.erase(it);
    }
    SDL_DestroyTexture(pages_.front().texture);  // the device first draws what it has queued from it
    pages_.front() = Page{};
    retiredStarter_ = true;
}

float SdlBackend::WhiteCorner(SDL_Texture* page) const {
    const auto it = std::find_if(pages_.begin(), pages_.end(), [page](const Page& p) { return p.texture == page; });
    return 0.5f * kWhiteCorner / static_cast<float>(it != pages_.end() ? it->size : kPageSize);
}

int SdlBackend::pageCount() const {
    return static_cast<int>(std::count_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.texture; }));
}

void SdlBackend::Stage(std::uint64_t key, Picture& picture, std::vector<Uint8> rgba) {
    const int w = picture.place.width, h = picture.place.height;
    picture.staging = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (picture.staging == nullptr) {
        // Without a texture of its own it waits for the device and goes on its page at once.
        FlushBatch();
        const SDL_Rect area{picture.place.x, picture.place.y, w, h};
        SDL_UpdateTexture(picture.texture, &area, rgba.data(), w * 4);
        return;
    }
    SDL_UpdateTexture(picture.staging, nullptr, rgba.data(), w * 4);
    SDL_SetTextureBlendMode(picture.staging, PremultipliedBlend());
    SDL_SetTextureScaleMode(picture.staging, SDL_ScaleModeLinear);
    picture.stagingTicket = nextStagingTicket_++;
    staged_.push_back({key, picture.stagingTicket, std::move(rgba)});
}

void SdlBackend::PutStagedOnPages() {
    for (const StagedPixels& staged : staged_) {
        const auto it = pictures_.find(staged.key);
        // Freed or made again since: its place went with it.
        if (it == pictures_.end() || it->second.stagingTicket != staged.ticket) continue;
        Picture& picture = it->second;
        const SDL_Rect area{picture.place.x, picture.place.y, picture.place.width, picture.place.height};
        SDL_UpdateTexture(picture.texture, &area, staged.rgba.data(), picture.place.width * 4);
        SDL_DestroyTexture(picture.staging);
        picture.staging = nullptr;
        picture.stagingTicket = 0;
    }
    staged_.clear();
}

void SdlBackend::MarkDrawn(SDL_Texture* texture) {
    for (Page& page : pages_) {
        if (page.texture == texture) page.drawnInFrame = frame_;
    }
}

void SdlBackend::Release(const Picture& picture) {
    if (picture.staging != nullptr) SDL_DestroyTexture(picture.staging);
    if (picture.page < 0) {
        SDL_DestroyTexture(picture.texture);
        return;
    }
    Page& page = pages_[static_cast<std::size_t>(picture.page)];
    page.atlas.Free(picture.place);
    if (--page.pictures == 0 && picture.page > 0) {
        FlushBatch();  // the batch may still sample it
        SDL_DestroyTexture(page.texture);
        page = Page{};
    }
}

bool SdlBackend::PlaceOnPage(int width, int height, Picture& picture) {
    if (width > kPageSize / 2 || height > kPageSize / 2) return false;
    if (PlaceOnPages(width, height, picture)) return true;
    FreePictures(kPictureEvictFrames);
    if (PlaceOnPages(width, height, picture)) return true;
    return NewPage() != nullptr && PlaceOnPages(width, height, picture);
}

bool SdlBackend::PlaceOnPages(int width, int height, Picture& picture) {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        Page& page = pages_[i];
        if (page.texture == nullptr) continue;
        const std::optional<AtlasRect> place = page.atlas.Allocate(width + kPageGap, height + kPageGap);
        if (!place) continue;
        ++page.pictures;
        picture.texture = page.texture;
        picture.page = static_cast<int>(i);
        picture.place = *place;
        // Inside its rim.
        const auto size = static_cast<float>(page.size);
        const int x = place->x + kPageGap / 2, y = place->y + kPageGap / 2;
        picture.u0 = static_cast<float>(x) / size;
        picture.v0 = static_cast<float>(y) / size;
        picture.u1 = static_cast<float>(x + width) / size;
        picture.v1 = static_cast<float>(y + height) / size;
        return true;
    }
    return false;
}

void SdlBackend::Batch(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    if (texture != batchTexture_) {
        FlushBatch();
        MarkDrawn(texture);
    }
    batchTexture_ = texture;
    const int first = static_cast<int>(batchVertices_.size());
    batchVertices_.insert(batchVertices_.end(), vertices.begin(), vertices.end());
    for (int index : indices) batchIndices_.push_back(first + index);
}

void SdlBackend::FlushBatch() const {
    if (!batchIndices_.empty()) {
        ++deviceCalls_;
        SDL_RenderGeometry(renderer_, batchTexture_, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                           batchIndices_.data(), static_cast<int>(batchIndices_.size()));
    }
    batchVertices_.clear();
    batchIndices_.clear();
    batchTexture_ = nullptr;
}

namespace {

bool PixelForPixel(SDL_Texture* texture, const PictureDraw& picture) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const Vec2 wanted[4] = {
        {0, 0}, {static_cast<float>(w), 0}, {static_cast<float>(w), static_cast<float>(h)}, {0, static_cast<float>(h)}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 offset = picture.corners[i] - picture.corners[0] - wanted[i];
        if (std::fabs(offset.x) > 1e-3f || std::fabs(offset.y) > 1e-3f) return false;
    }
    // Whole pixels only: half a pixel off, every texel would fall between two.
    return std::fabs(picture.corners[0].x - std::round(picture.corners[0].x)) < 1e-3f &&
           std::fabs(picture.corners[0].y - std::round(picture.corners[0].y)) < 1e-3f;
}

}  // namespace

void SdlBackend::DrawPicture(const PictureDraw& picture) {
    const auto it = pictures_.find(picture.key);
    if (it == pictures_.end()) return;
    it->second.lastUsed = frame_;
    const Uint8 a = ToByte(picture.alpha);
    // Premultiplied pictures fade by scaling every channel, straight ones by their alpha.
    const SDL_Color tint = premultiplied_ == 1 ? SDL_Color{a, a, a, a} : SDL_Color{255, 255, 255, a};
    const Picture& kept = it->second;
    const SDL_FPoint corners[4] = {{kept.u0, kept.v0}, {kept.u1, kept.v0}, {kept.u1, kept.v1}, {kept.u0, kept.v1}};
    SDL_Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        quad[i] = SDL_Vertex{{picture.corners[i].x, picture.corners[i].y}, tint, corners[i]};
    }
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    if (kept.staging != nullptr) {
        // Its own texture holds its rim too.
        const float rimU = 0.5f * kPageGap / static_cast<float>(kept.place.width);
        const float rimV = 0.5f * kPageGap / static_cast<float>(kept.place.height);
        const SDL_FPoint inside[4] = {{rimU, rimV}, {1 - rimU, rimV}, {1 - rimU, 1 - rimV}, {rimU, 1 - rimV}};
        for (int i = 0; i < 4; ++i) quad[i].tex_coord = inside[i];
    } else if (kept.page >= 0 && !picture.opaque) {
        Batch(kept.texture, quad, kIndices);
        return;
    }
    FlushBatch();
    SDL_Texture* texture = kept.staging != nullptr ? kept.staging : kept.texture;
    if (kept.page >= 0) MarkDrawn(texture);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    if (picture.opaque) {
        // Nothing under it shows: the device need not read what it covers.
        SDL_GetTextureBlendMode(texture, &blend);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        // Copied pixel for pixel, each screen pixel is one texel: the nearest is the same
        // colour as the filtered one, and a software rasteriser fetches it far more cheaply.
        SDL_SetTextureScaleMode(texture, PixelForPixel(texture, picture) ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    ++deviceCalls_;
    SDL_RenderGeometry(renderer_, texture, quad, 4, kIndices, 6);
    if (picture.opaque) SDL_SetTextureBlendMode(texture, blend);
}

std::optional<Image> SdlBackend::ReadPixels() const {
    FlushBatch();
    return Screenshot::Capture(renderer_);
}

bool SdlBackend::SaveScreenshot(const std::string& path) const {
    FlushBatch();
    return Screenshot::Save(renderer_, path);
}

}  // namespace platform
