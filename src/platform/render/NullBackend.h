#pragma once
// The backend of headless runs: no device, no triangles; it only counts what reached it.
#include "platform/render/RenderBackend.h"

namespace platform {

class NullBackend : public RenderBackend {
public:
    explicit NullBackend(Vec2 screenSize = {1920, 1080}) : screenSize_(screenSize) {}

    Vec2 ScreenSize() const override { return screenSize_; }
    void SetScreenSize(Vec2 size) { screenSize_ = size; }
    bool DrawsPixels() const override { return false; }

    void BeginFrame(Color) override { ++frames_; }
    void DrawGeometry(std::span<const Vertex>, std::span<const int>) override {}
    void DrawText(const TextDraw&) override {}
    void EndFrame() override {}

    long frames() const { return frames_; }

private:
    Vec2 screenSize_;
    long frames_ = 0;
};

}  // namespace platform
