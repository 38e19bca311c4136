#pragma once
// Showing only the parts of a frame that changed, where the display's OpenGL is a software
// rasteriser (every pixel then costs processor time) that can copy part of its back buffer to
// the window (GLX_MESA_copy_sub_buffer). The back buffer is then never swapped, so it still
// holds the last frame when the next one begins: a frame need only paint what changed.
// A graphics card fills a whole frame at no cost worth saving, and presents as usual.
#include <memory>
#include <span>

#include "platform/render/RenderBackend.h"

struct SDL_Renderer;

namespace platform {

class PartialPresent {
public:
    // Null where the renderer is not OpenGL on a software rasteriser or cannot copy part of
    // its back buffer. The renderer's context must be current (as it is once it has drawn).
    static std::unique_ptr<PartialPresent> Find(SDL_Renderer* renderer);

    // Copies these rectangles (screen pixels, origin top left) of the back buffer to the window.
    void Show(SDL_Renderer* renderer, std::span<const PixelRect> rects, int screenHeight) const;

private:
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);
    PartialPresent(void* display, unsigned long drawable, CopySubBuffer copy)
        : display_(display), drawable_(drawable), copy_(copy) {}
    void* display_;
    unsigned long drawable_;
    CopySubBuffer copy_;
};

}  // namespace platform
