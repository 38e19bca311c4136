#pragma once
// Reading back what a renderer has drawn, and saving it as a PNG file.
#include <optional>
#include <string>

#include "platform/render/Image.h"

struct SDL_Renderer;

namespace platform {

class Screenshot {
public:
    // The renderer's whole output as drawn so far; empty (logged) when it cannot be read.
    static std::optional<Image> Capture(SDL_Renderer* renderer);
    static bool Save(SDL_Renderer* renderer, const std::string& path);
};

}  // namespace platform
