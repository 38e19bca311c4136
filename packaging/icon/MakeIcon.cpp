// Draws the game's icon, a seed creature on a tile of the dream's sky, with the game's own art
// into an off-screen picture of SIZE x SIZE pixels and writes it as PNG:
//     tamo-icon DATA_DIR SIZE FILE
// The build runs it for every icon size the desktop asks for.
#include <charconv>
#include <iostream>
#include <string>
#include <string_view>

#include "art/ArtPaint.h"
#include "art/ArtStyle.h"
#include "platform/render/PngWriter.h"
#include "platform/render/SdlBackend.h"
#include "platform/resources/Resources.h"

namespace {

// The tile and the creature in units of the tile's half side, y up, centre at the origin.
void DrawIcon(platform::Canvas& canvas) {
    const ArtStyle& style = ArtStyle::Get();
    canvas.FillRoundedRect({0, 0}, {1.92f, 1.92f}, 0.42f, style.skyTop);
    canvas.FillRoundedRect({0, -0.04f}, {1.84f, 1.8f}, 0.38f, style.skyMiddle);
    art::DrawGlow(canvas, {0, -0.1f}, 0.95f, style.skyBottom);
    art::CreatureLook look;
    look.body = style.seed[0];
    look.radius = 0.56f;
    look.smile = 0.8f;
    look.look = {0.15f, 0.2f};
    art::DrawCreature(canvas, {0, -0.12f}, look);
}

}  // namespace

int main(int argc, char** argv) {
    int size = 0;
    const std::string_view sizeText = argc == 4 ? argv[2] : "";
    const auto parsed = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (argc != 4 || parsed.ec != std::errc() || size < 16 || size > 4096) {
        std::cerr << "usage: tamo-icon DATA_DIR SIZE FILE (SIZE from 16 to 4096 pixels)" << std::endl;
        return 2;
    }
    platform::Resources::SetRoot(argv[1]);  // the art style, when the data folder has its own
    auto backend = platform::SdlBackend::CreateOffscreen(size, size);
    if (!backend) return 1;
    platform::Canvas canvas(*backend);
    const float half = static_cast<float>(size) / 2;
    canvas.BeginFrame({0, 0, 0, 0});
    canvas.BeginDrawable(platform::Matrix2D{half, 0, half, 0, -half, half}, {}, 1);
    DrawIcon(canvas);
    canvas.EndFrame();
    const auto image = backend->ReadPixels();
    return image && platform::PngWriter::Write(argv[3], *image) ? 0 : 1;
}
