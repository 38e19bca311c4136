// SDL2 and SDL_ttf are loaded at the first call of one of their functions, not when the program
// starts: a headless game never opens a window, a font or an audio device, and loading the sixty
// shared libraries they stand on (X11, Wayland, PulseAudio, ALSA, FreeType, HarfBuzz, GLib...)
// was a tenth of a headless game's whole process.
//
// The build makes one small stub for each function named in LateSymbols.txt (the generated
// LateStubs.cpp): it jumps through a slot that first leads to LateLibrariesBind(), which loads
// the libraries, fills every slot with the real function and returns the one asked for; from
// then on the stub jumps straight there. The stubs are hidden, so the libraries themselves never
// see them.
#include <dlfcn.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

extern "C" {
extern void* tamo_late_slots[];
void* LateLibrariesBind(std::size_t index);
}

namespace {

constexpr const char* kLibraries[] = {TAMO_LATE_SONAMES};
constexpr const char* kFunctions[] = {
#include "LateSymbolNames.inc"
};

// Without them the window cannot open at all: say which and stop, rather than crash later.
[[noreturn]] void Fail(const char* what, const char* name, const char* detail) {
    std::fprintf(stderr, "tamo: cannot %s %s: %s\n", what, name, detail != nullptr ? detail : "unknown error");
    std::fflush(stderr);
    std::_Exit(1);
}

void BindAll() {
    std::vector<void*> handles;
    for (const char* library : kLibraries) {
        // Kept loaded for the whole run, and bound lazily, like a library linked at start.
        void* handle = dlopen(library, RTLD_LAZY | RTLD_GLOBAL);
        if (handle == nullptr) Fail("load", library, dlerror());
        handles.push_back(handle);
    }
    for (std::size_t i = 0; i < std::size(kFunctions); ++i) {
        void* function = nullptr;
        for (void* handle : handles) {
            if ((function = dlsym(handle, kFunctions[i])) != nullptr) break;
        }
        if (function == nullptr) Fail("find", kFunctions[i], "not in the window's libraries");
        tamo_late_slots[i] = function;
    }
}

}  // namespace

// Called by a stub whose slot is not filled yet, with the arguments of its call saved aside.
extern "C" void* LateLibrariesBind(std::size_t index) {
    static std::once_flag bound;
    std::call_once(bound, BindAll);
    return tamo_late_slots[index];
}
