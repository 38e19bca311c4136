/*
 * Copies a renderer's output into an image in memory and, for Save, hands that image on to the PNG
 * writer.
 */
#include "platform/render/Screenshot.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/render/PngWriter.h"

namespace platform {

std::optional<Image> Screenshot::Capture(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    if (renderer == nullptr || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        Log::Error("There is no drawn frame to read back");
        return std::nullopt;
    }
    Image image;
    image.width = w;
    image.height = h;
    // Widened before multiplying, so a large output does not overflow int; 1920 by 1080 takes
    // 8294400 bytes.
    image.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // The row length of w * 4 leaves no padding, matching the buffer's size exactly.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4) != 0) {
        Log::Error(std::string("The drawn frame cannot be read back (") + SDL_GetError() + ")");
        return std::nullopt;
    }
    return image;
}

bool Screenshot::Save(SDL_Renderer* renderer, const std::string& path) {
    const std::optional<Image> image = Capture(renderer);
    return image && PngWriter::Write(path, *image);
}

}  // namespace platform
