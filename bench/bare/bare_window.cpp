// The floor the game's window is measured against: a bare SDL2 program that opens a window as
// the game does (resizable, the display's accelerated renderer), then only clears and presents
// it, frame after frame, at the game's 60 frames a second.
//
//     bare_window WIDTHxHEIGHT FRAMES
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <thread>

int main(int argc, char** argv) {
    int width = 1280, height = 720, frames = 600;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "usage: bare_window WIDTHxHEIGHT FRAMES\n");
        return 2;
    }
    if (argc > 2) frames = std::atoi(argv[2]);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window != nullptr
                                 ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                                 : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    const auto frameTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    auto next = Clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {}
        SDL_SetRenderDrawColor(renderer, 20, 20, 26, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        // Start-up ends here; the game says the same at its first frame (with --log debug).
        if (frame == 0) std::fprintf(stderr, "first frame shown\n");
        next += frameTime;
        std::this_thread::sleep_until(next);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
