/*
 * Turns the bot's CSV table into a PNG chart, drawn in software into an RGBA buffer. RunLevelsPlot
 * reads the file, ReadPlotCsv checks the rows and turns them into levels, DrawDifficultyCurve
 * paints them through Picture, and the finished image goes to the PNG writer. Shapes and words all
 * end in Picture::Blend, which mixes a colour into one pixel and relies on its callers to stay
 * inside the image. Later drawing covers earlier drawing, so the order of the steps in
 * DrawDifficultyCurve decides what stays visible.
 */
#include "app/levels/DifficultyPlot.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <sstream>

#include "app/levels/BotWorkers.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/PngWriter.h"
#include "platform/resources/ResourceFile.h"

namespace tamo {
namespace {

using Colour = std::array<int, 3>;

constexpr int kWidth = 1280;
constexpr int kHeight = 560;
// The margins leave a plot of 1176 x 440 pixels: 1280 - 80 - 24 across and 560 - 56 - 64 down.
constexpr int kLeft = 80, kRight = 24, kTop = 56, kBottom = 64;

const Colour kPaper{250, 248, 243};
const Colour kBand{236, 231, 220};
const Colour kGrid{205, 200, 190};
const Colour kInk{60, 56, 52};
const Colour kLimit{214, 120, 110};
const Colour kCurve{196, 84, 52};
const Colour kMedian{70, 110, 190};

class Picture {
public:
    Picture() {
        image_.width = kWidth;
        image_.height = kHeight;
        // Filling with 255 makes the alpha bytes opaque, and they stay so because Blend changes
        // just the first three bytes of a pixel.
        image_.rgba.assign(static_cast<std::size_t>(kWidth * kHeight) * 4, 255);
        Rect(0, 0, kWidth, kHeight, kPaper);
    }

    void Rect(double x0, double y0, double x1, double y1, Colour c) {
        // The far edges are exclusive and are cut to whole pixels like the near ones, so two bands
        // sharing an edge neither overlap nor leave a gap.
        for (int y = std::max(0, static_cast<int>(y0)); y < std::min(kHeight, static_cast<int>(y1)); ++y)
            for (int x = std::max(0, static_cast<int>(x0)); x < std::min(kWidth, static_cast<int>(x1)); ++x)
                Blend(x, y, c, 1);
    }

    // A line of `width` pixels with soft edges: each pixel is covered by its distance to the segment.
    void Line(double x0, double y0, double x1, double y1, double width, Colour c) {
        const double half = width / 2;
        // The box reaches one pixel beyond half the width, enough to hold the soft edge, which
        // ends half a pixel beyond it.
        const int minX = static_cast<int>(std::floor(std::min(x0, x1) - half - 1));
        const int maxX = static_cast<int>(std::ceil(std::max(x0, x1) + half + 1));
        const int minY = static_cast<int>(std::floor(std::min(y0, y1) - half - 1));
        const int maxY = static_cast<int>(std::ceil(std::max(y0, y1) + half + 1));
        const double dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
        for (int y = std::max(0, minY); y <= std::min(kHeight - 1, maxY); ++y) {
            for (int x = std::max(0, minX); x <= std::min(kWidth - 1, maxX); ++x) {
                const double px = x + 0.5 - x0, py = y + 0.5 - y0;
                // t is the place on the segment nearest to the pixel's centre, from 0 at the start
                // to 1 at the end; the clamp gives the line round ends. A segment without length
                // keeps t at 0 and so becomes a disc, which is how Dot works.
                const double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
                const double distance = std::hypot(px - t * dx, py - t * dy);
                // With a width of 4, a pixel is fully covered up to 1.5 from the segment and fades
                // to nothing at 2.5.
                Blend(x, y, c, std::clamp(half + 0.5 - distance, 0.0, 1.0));
            }
        }
    }

    void DashedLine(double x0, double x1, double y, Colour c) {
        // Dashes start every 12 pixels and run for 6; the last one is cut off at x1.
        for (double x = x0; x < x1; x += 12) Line(x, y, std::min(x + 6, x1), y, 1.5, c);
    }

    void Dot(double x, double y, double radius, Colour c) { Line(x, y, x, y, radius * 2, c); }

    // Text whose anchor (0 left, 0.5 centre, 1 right) sits at x, its middle at y. Without a font
    // the picture is drawn without its words.
    void Text(const std::string& text, double x, double y, int pixels, Colour c, double anchor) {
        TTF_Font* font = platform::FontLibrary::Shared().Get(platform::Font::Latin, pixels);
        if (font == nullptr) return;
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (rendered == nullptr) return;
        // In RGBA32 the alpha is the fourth byte of a pixel on any byte order, which the read at
        // offset 3 below depends on.
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (surface == nullptr) return;
        // A text 40 pixels wide with anchor 1 at x = 70 starts at 30 and ends at its anchor.
        const int left = static_cast<int>(std::lround(x - anchor * surface->w));
        const int top = static_cast<int>(std::lround(y - surface->h / 2.0));
        const auto* pixelsIn = static_cast<const std::uint8_t*>(surface->pixels);
        for (int row = 0; row < surface->h; ++row) {
            for (int column = 0; column < surface->w; ++column) {
                // The words are rendered in white and just their alpha is used, as the cover for
                // colour `c`. Rows are stepped by pitch because a surface may pad them.
                const std::uint8_t alpha = pixelsIn[row * surface->pitch + column * 4 + 3];
                const int px = left + column, py = top + row;
                if (alpha && px >= 0 && py >= 0 && px < kWidth && py < kHeight) Blend(px, py, c, alpha / 255.0);
            }
        }
        SDL_FreeSurface(surface);
    }

    // Moves the pixels out, so nothing may be drawn on this Picture afterwards.
    platform::Image Take() { return std::move(image_); }

private:
    void Blend(int x, int y, Colour c, double cover) {
        std::uint8_t* p = image_.rgba.data() + (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
        // A cover between 0 and 1 keeps the result between the old value and the new one: 250
        // blended half-way to 60 gives 155.
        for (std::size_t i = 0; i < 3; ++i) p[i] = static_cast<std::uint8_t>(std::lround(p[i] + (c[i] - p[i]) * cover));
    }

    platform::Image image_;
};

}  // namespace

std::optional<std::vector<PlotLevel>> ReadPlotCsv(const std::string& text, std::string& fault) {
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    // Only the start of the header is compared, and the fields after the third are ignored in the
    // rows, so further columns may follow.
    if (line.rfind("level,world,win_rate", 0) != 0) {
        fault = "the first line is not the header of levels bot --csv (level,world,win_rate,...)";
        return std::nullopt;
    }
    std::vector<PlotLevel> levels;
    for (int number = 2; std::getline(lines, line); ++number) {
        if (line.empty()) continue;
        std::istringstream fields(line);
        PlotLevel level;
        std::string world, rate;
        std::getline(fields, level.level, ',');
        std::getline(fields, world, ',');
        std::getline(fields, rate, ',');
        try {
            std::size_t used = 0;
            level.world = std::stoi(world);
            level.winRate = std::stod(rate, &used);
            // std::stod stops quietly at the first character it cannot use, so "50%" would pass as
            // 50 without the check of `used`. Throwing here shares the handler with the
            // conversions' own exceptions.
            if (used != rate.size() || level.winRate < 0 || level.winRate > 100) throw std::invalid_argument(rate);
        } catch (const std::exception&) {
            fault = "line " + std::to_string(number) + " has no world and win rate (0 to 100): " + line;
            return std::nullopt;
        }
        levels.push_back(level);
    }
    if (levels.empty()) {
        fault = "there is no level in it";
        return std::nullopt;
    }
    return levels;
}

platform::Image DrawDifficultyCurve(const std::vector<PlotLevel>& levels) {
    Picture picture;
    const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    const double step = plotW / static_cast<double>(levels.size());
    const auto xOf = [&](std::size_t i) { return kLeft + (static_cast<double>(i) + 0.5) * step; };
    // The vertical axis points down in the image: 100 % lies at y = 56, 25 % at 386 and 0 % at
    // 496.
    const auto yOf = [&](double rate) { return kTop + (1 - rate / 100) * plotH; };

    // Keeps row positions, not levels, since these give the x places. A band spans from a world's
    // first row to its last, so the rows of one world are expected to stand together in the table.
    std::map<int, std::vector<std::size_t>> worlds;
    for (std::size_t i = 0; i < levels.size(); ++i) worlds[levels[i].world].push_back(i);
    bool shaded = false;
    for (const auto& [world, members] : worlds) {
        // With 64 levels a step is 18.375 pixels, so a world holding rows 8 to 15 gets the band
        // from x = 227 to 374.
        const double x0 = kLeft + static_cast<double>(members.front()) * step;
        const double x1 = kLeft + static_cast<double>(members.back() + 1) * step;
        if (shaded) picture.Rect(x0, kTop, x1, kTop + plotH, kBand);
        shaded = !shaded;
        picture.Text("World " + std::to_string(world), (x0 + x1) / 2, kHeight - kBottom / 2.0 + 8, 15, kInk, 0.5);
    }
    for (int rate = 0; rate <= 100; rate += 25) {
        picture.Line(kLeft, yOf(rate), kLeft + plotW, yOf(rate), 1, kGrid);
        picture.Text(std::to_string(rate) + " %", kLeft - 10, yOf(rate), 13, kInk, 1);
    }
    picture.DashedLine(kLeft, kLeft + plotW, yOf(25), kLimit);
    picture.DashedLine(kLeft, kLeft + plotW, yOf(95), kLimit);
    for (const auto& [world, members] : worlds) {
        std::vector<double> rates;
        for (std::size_t i : members) rates.push_back(levels[i].winRate);
        const double y = yOf(Median(rates));
        // The bar reaches a third of a step past the outer points, so a world with a single level
        // still gets a visible bar and neighbouring worlds' bars stay apart.
        picture.Line(xOf(members.front()) - step / 3, y, xOf(members.back()) + step / 3, y, 4, kMedian);
    }
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
        picture.Line(xOf(i), yOf(levels[i].winRate), xOf(i + 1), yOf(levels[i + 1].winRate), 2.5, kCurve);
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        picture.Dot(xOf(i), yOf(levels[i].winRate), 4.5, kCurve);
        const std::string& name = levels[i].level;
        // "2_5" is labelled "5". A name without an underscore is shown whole, because npos + 1
        // wraps round to 0.
        picture.Text(name.substr(name.find('_') + 1), xOf(i), kTop + plotH + 12, 11, kInk, 0.5);
    }
    picture.Text("Bot win rate level by level (red); each world's median (blue); dashed: 25 % and 95 %", kLeft,
                 kTop / 2.0, 17, kInk, 0);
    return picture.Take();
}

int RunLevelsPlot(const std::string& csvPath, const std::string& pngPath, std::ostream& err) {
    const platform::ResourceRead read = platform::ResourceFile::ReadOne(csvPath, false);
    if (read.outcome != platform::ResourceRead::Outcome::Found) {
        err << "tamo: cannot read " << csvPath << "\n";
        return 1;
    }
    std::string fault;
    const auto levels = ReadPlotCsv(read.content, fault);
    if (!levels) {
        err << "tamo: " << csvPath << ": " << fault << "\n";
        return 1;
    }
    // Drawing starts after the whole table was accepted, so a faulty row leaves no picture behind.
    if (!platform::PngWriter::Write(pngPath, DrawDifficultyCurve(*levels))) {
        err << "tamo: cannot write " << pngPath << "\n";
        return 1;
    }
    return 0;
}

}  // namespace tamo
