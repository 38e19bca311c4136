// SDL2 and SDL_ttf load at the first call of one of their functions, and every call, the first
// one included, reaches the real function with its arguments as the caller made them.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace {

bool Loaded(const char* library) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) dlclose(handle);  // only drops the count NOLOAD added
    return handle != nullptr;
}

// A 2x1 texture, red then blue, copied onto a 2x1 surface turned by `angle` and mirrored as
// asked: the colour of the surface's left pixel tells whether the angle (a double, passed in a
// vector register) and the mirror flag (the sixth argument) arrived.
std::uint32_t LeftPixelAfterCopy(double angle, SDL_RendererFlip flip) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
    const std::array<std::uint8_t, 8> redThenBlue{255, 0, 0, 255, 0, 0, 255, 255};  // RGBA32 is R, G, B, A in memory
    std::memcpy(source->pixels, redThenBlue.data(), redThenBlue.size());
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, source);
    const SDL_FRect whole{0, 0, 2, 1};
    SDL_RenderCopyExF(renderer, texture, nullptr, &whole, angle, nullptr, flip);
    SDL_RenderFlush(renderer);
    const auto* left = static_cast<const std::uint8_t*>(target->pixels);
    const bool red = left[0] == 255 && left[2] == 0;
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(source);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    return red ? 0 : 1;  // 0: red on the left, as drawn; 1: turned or mirrored
}

}  // namespace

TEST(LateLibraries, LoadAtTheFirstCallWhichArrivesWholeAndLaterCallsGoStraightThrough) {
#ifdef TAMO_LATE_LIBRARIES_BUILD
    EXPECT_FALSE(Loaded("libSDL2-2.0.so.0")) << "a program that has called nothing yet has loaded SDL";
#endif
    // The first call goes through the loader: its five arguments must come out the other side.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    EXPECT_EQ(surface->w, 7);
    EXPECT_EQ(surface->h, 5);
    EXPECT_EQ(surface->format->format, static_cast<std::uint32_t>(SDL_PIXELFORMAT_RGBA32));
    SDL_FreeSurface(surface);
    EXPECT_TRUE(Loaded("libSDL2-2.0.so.0"));

    struct Case {
        double angle;
        SDL_RendererFlip flip;
        std::uint32_t moved;
    };
    for (const Case& c : std::array<Case, 4>{{{0, SDL_FLIP_NONE, 0},
                                              {180, SDL_FLIP_NONE, 1},
                                              {0, SDL_FLIP_HORIZONTAL, 1},
                                              {180, SDL_FLIP_HORIZONTAL, 0}}}) {
        EXPECT_EQ(LeftPixelAfterCopy(c.angle, c.flip), c.moved) << "angle " << c.angle << ", flip " << c.flip;
    }
}
