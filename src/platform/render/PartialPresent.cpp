#include "platform/render/PartialPresent.h"

#include <SDL.h>

#include <cstring>
#include <string_view>

#include "platform/core/Log.h"

namespace platform {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

bool SoftwareRasteriser(std::string_view name) {
    for (std::string_view soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
        if (name.find(soft) != std::string_view::npos) return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<PartialPresent> PartialPresent::Find(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        std::string_view(info.name) != "opengl") {
        return nullptr;
    }
    // GLX stands behind the context only on X: elsewhere (Wayland, SDL's offscreen windows on
    // EGL) its functions answer about a display that is not there.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::string_view(driver) != "x11") return nullptr;
    using GetString = const unsigned char* (*)(unsigned);
    using GetDisplay = void* (*)();
    using GetDrawable = unsigned long (*)();
    using QueryExtensions = const char* (*)(void*, int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto getDisplay = reinterpret_cast<GetDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    const auto getDrawable = reinterpret_cast<GetDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    const auto queryExtensions = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    const auto copy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    if (getString == nullptr || getDisplay == nullptr || getDrawable == nullptr || queryExtensions == nullptr ||
        copy == nullptr) {
        return nullptr;
    }
    const auto* rendererName = reinterpret_cast<const char*>(getString(kGlRenderer));
    void* display = getDisplay();
    const unsigned long drawable = getDrawable();
    if (rendererName == nullptr || !SoftwareRasteriser(rendererName) || display == nullptr || drawable == 0) {
        return nullptr;
    }
    // Asked once a process: after SDL has closed the display and opened it again (a second
    // window after the first is gone), asking GLX for its extensions can return garbage.
    static const bool canCopyParts = [&] {
        const char* extensions = queryExtensions(display, 0);
        return extensions != nullptr && std::strstr(extensions, "GLX_MESA_copy_sub_buffer") != nullptr;
    }();
    if (!canCopyParts) return nullptr;
    Log::Info(std::string("Drawing on ") + rendererName + ": frames are painted and shown only where they change");
    return std::unique_ptr<PartialPresent>(new PartialPresent(display, drawable, copy));
}

void PartialPresent::Show(SDL_Renderer* renderer, std::span<const PixelRect> rects, int screenHeight) const {
    SDL_RenderFlush(renderer);
    // OpenGL counts rows from the bottom.
    for (const PixelRect& r : rects) copy_(display_, drawable_, r.x, screenHeight - r.y - r.height, r.width, r.height);
}

}  // namespace platform
