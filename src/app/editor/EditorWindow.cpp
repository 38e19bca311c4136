/*
 * Shows the level in one window and turns mouse and keys into edits of the session. Pumping events
 * calls EditorView::Handle, which paints at once but keeps a left press for the next Draw, where
 * the widget under it answers while it is drawn. Edits go through session_.Apply, so the rules'
 * messages are fresh after an accepted one, and Report puts the outcome in the status line.
 * Everything is placed in layout units; toScreen maps them to pixels and toLayout maps the mouse
 * back.
 */
#include "app/editor/EditorWindow.h"

#include <SDL.h>

#include <algorithm>
#include <array>

#include "app/editor/EditorUi.h"
#include "art/ArtPaint.h"
#include "art/ArtStyle.h"
#include "art/EditorArt.h"
#include "board/XManager.h"
#include "platform/render/Window.h"
#include "platform/resources/Resources.h"
#include "round/ShapeManager.h"

namespace tamo::editor {
namespace {

using platform::TextAlign;

// Frames drawn before a screenshot: the kept pictures are made on the first.
constexpr int kScreenshotFrames = 3;
// One click on the games stepper moves by this much, and it is also the fewest games that can be
// set.
constexpr int kBotRunsStep = 10;

// One palette entry, with `value` read by kind: a cell state, a colour from 0 with -1 for no seed,
// or a segment mark. `hint` is the text shown for `key`, so the two change together.
struct Tool {
    enum class Kind { State, Seed, Segment };
    Kind kind;
    int value;
    const char* label;
    const char* hint;
    SDL_Keycode key;
};

// DrawPalette finds its sections by position: cells from 0, seeds from 10, segments from 15. An
// entry added in the middle moves those numbers. B already starts the bot in Handle, so a tool on
// B would do both.
const std::array<Tool, 18> kTools{{
    {Tool::Kind::State, XManager::Normal, "Normal", "1", SDLK_1},
    {Tool::Kind::State, XManager::Bubble, "Bubble", "2", SDLK_2},
    {Tool::Kind::State, XManager::Empty, "Hole", "3", SDLK_3},
    {Tool::Kind::State, XManager::Block, "Block", "4", SDLK_4},
    {Tool::Kind::State, XManager::Glass_01, "Glass 1", "5", SDLK_5},
    {Tool::Kind::State, XManager::Glass_02, "Glass 2", "6", SDLK_6},
    {Tool::Kind::State, XManager::Glass_03, "Glass 3", "7", SDLK_7},
    {Tool::Kind::State, XManager::Rotation_0, "Rotation", "8", SDLK_8},
    {Tool::Kind::State, XManager::Slide_Left, "Slide <", "9", SDLK_9},
    {Tool::Kind::State, XManager::Slide_Right, "Slide >", "0", SDLK_0},
    {Tool::Kind::Seed, 0, "Red", "Q", SDLK_q},
    {Tool::Kind::Seed, 1, "Blue", "W", SDLK_w},
    {Tool::Kind::Seed, 2, "Purple", "E", SDLK_e},
    {Tool::Kind::Seed, 3, "Turquoise", "R", SDLK_r},
    {Tool::Kind::Seed, -1, "None", "X", SDLK_x},
    {Tool::Kind::Segment, 1, "Segment", "S", SDLK_s},
    {Tool::Kind::Segment, 2, "Opener", "O", SDLK_o},
    {Tool::Kind::Segment, 0, "None", "D", SDLK_d},
}};
const std::array<const char*, 4> kColourLabels{"Red", "Blue", "Purple", "Turquoise"};
const std::array<const char*, 3> kDifficulties{"Easy", "Medium", "Hard"};

// A result the level could not be played for stands out.
Color BotColour(const LevelBotResult& result) {
    return result.failure.empty() ? ArtStyle::Get().text : ArtStyle::Get().movesLow;
}

class EditorView {
public:
    explicit EditorView(EditorSession& session) : session_(session) {}

    void Handle(const SDL_Event& event, Vec2 layoutPoint);
    void Draw(EditorUi& ui, float time);

private:
    struct BoardGeometry {
        Vec2 origin;  // the bottom left cell's corner
        float cell = 0;
        Box box;
    };
    BoardGeometry Geometry() const;
    std::optional<std::pair<int, int>> CellAt(Vec2 point) const;
    void Report(const EditFault& fault, const std::string& done = {});
    void Paint(int row, int col, bool erase);
    // Paints the cell under `point` with the held button, once per cell a drag passes.
    void PaintAt(Vec2 point);
    void Save();
    void StartBot();

    void DrawPalette(EditorUi& ui);
    void DrawBoard(EditorUi& ui, float time);
    void DrawRecord(EditorUi& ui);
    void DrawRules(EditorUi& ui);
    void DrawBot(EditorUi& ui);

    EditorSession& session_;
    std::size_t tool_ = 0;
    std::string status_ = "Click or drag on the board to paint; right button clears a cell.";
    bool statusBad_ = false;
    std::optional<Vec2> click_;
    int dragButton_ = 0;  // the mouse button held on the board, 0 for none
    // The cell this drag painted last, so motion inside it does not edit and check the level
    // again.
    std::optional<std::pair<int, int>> lastPainted_;
    int botRuns_ = 20;
};

// Fits square cells of at most 76 into a 464 × 572 area and centres the board there. With 8 rows
// and 8 columns the width decides: 464 / 8 = 58, so the board is 464 square with its corner at
// (320, 150). Worked out on each call, so a resize needs no update.
EditorView::BoardGeometry EditorView::Geometry() const {
    const Box area{{320, 96}, {784, 668}};
    const auto& board = session_.level().board();
    const float cell = std::min(
        {area.size().x / static_cast<float>(board.cols), area.size().y / static_cast<float>(board.rows), 76.0f});
    const Vec2 size{cell * static_cast<float>(board.cols), cell * static_cast<float>(board.rows)};
    const Vec2 origin = area.centre() - size * 0.5f;
    return {origin, cell, {origin, origin + size}};
}

std::optional<std::pair<int, int>> EditorView::CellAt(Vec2 point) const {
    const BoardGeometry g = Geometry();
    if (!g.box.Holds(point)) return std::nullopt;
    // In cells from the bottom left corner. Holds has ruled out negative values, so the casts
    // round down: on an 8 × 8 board the point (500, 210) gives 3.1 and 1.03, which is row 1,
    // column 3.
    const Vec2 local = (point - g.origin) * (1.0f / g.cell);
    return std::pair(static_cast<int>(local.y), static_cast<int>(local.x));
}

// A fault takes the status line and its warning colour. A success without `done` resets the colour
// and leaves the text, so painting does not write a message per cell.
void EditorView::Report(const EditFault& fault, const std::string& done) {
    statusBad_ = fault.has_value();
    if (fault)
        status_ = *fault;
    else if (!done.empty())
        status_ = done;
}

void EditorView::Paint(int row, int col, bool erase) {
    const Tool& tool = kTools[tool_];
    Report(session_.Apply([&](EditorLevel& level) -> EditFault {
        if (erase) {
            // Both edits share one Apply, so the rules are checked once, after the second, and the
            // fault passed on is SetSeed's.
            level.SetState(row, col, XManager::Normal);
            return level.SetSeed(row, col, -1);
        }
        switch (tool.kind) {
            case Tool::Kind::State: return level.SetState(row, col, tool.value);
            case Tool::Kind::Seed: return level.SetSeed(row, col, tool.value);
            case Tool::Kind::Segment: return level.SetSegment(row, col, tool.value);
        }
        return std::nullopt;
    }));
}

void EditorView::PaintAt(Vec2 point) {
    const auto cell = CellAt(point);
    // lastPainted_ is empty after a press on the board, so the first cell is painted even when the
    // last drag ended on it.
    if (!cell || cell == lastPainted_) return;
    Paint(cell->first, cell->second, dragButton_ == SDL_BUTTON_RIGHT);
    // Set even when the edit was refused, or each motion inside the cell would try it again.
    lastPainted_ = cell;
}

void EditorView::Save() {
    const auto& problems = session_.problems();
    // Problems do not stop a save; the message counts them. Save without a root writes to the data
    // folder, the one named here.
    Report(session_.Save(), "Saved level " + session_.level().name() + " into " + session_.dataDir() +
                                (problems.empty() ? "" : " (with " + std::to_string(problems.size()) + " problems)"));
}

void EditorView::StartBot() {
    // The text becomes the fault, so it shows in the warning colour. The seed is fixed at 1, so an
    // unchanged level is tried with the same seed again.
    if (!session_.StartBot(botRuns_, 1)) Report("The bot is still playing; wait for its games to end.");
}

void EditorView::Handle(const SDL_Event& event, Vec2 layoutPoint) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) click_ = layoutPoint;
            if (CellAt(layoutPoint)) {
                // The right button erases and the others paint. A press off the board leaves this
                // alone, so a drag begun on a panel does not paint when it crosses the board.
                dragButton_ = event.button.button;
                lastPainted_.reset();
                PaintAt(layoutPoint);
            }
            break;
        // Painted as the events come, so a click shorter than a frame and a quick drag both land.
        case SDL_MOUSEMOTION:
            if (dragButton_ != 0) PaintAt(layoutPoint);
            break;
        case SDL_MOUSEBUTTONUP: dragButton_ = 0; break;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = event.key.keysym.sym;
            // Tested before the tools, because plain S picks the Segment tool; the break keeps
            // Ctrl+S from doing so as well.
            if (key == SDLK_s && (event.key.keysym.mod & KMOD_CTRL) != 0) {
                Save();
                break;
            }
            if (key == SDLK_b) StartBot();
            for (std::size_t t = 0; t < kTools.size(); ++t) {
                if (kTools[t].key == key) tool_ = t;
            }
            break;
        }
        default: break;
    }
}

void EditorView::Draw(EditorUi& ui, float time) {
    const ArtStyle& style = ArtStyle::Get();
    art::DrawEditorSky(ui.canvas(), {0, 0}, {EditorUi::kWidth, EditorUi::kHeight});
    if (click_) {
        // A press on the board paints; elsewhere it reaches the widgets.
        ui.SetPointer(ui.pointer(), CellAt(*click_) ? std::nullopt : click_);
        // Gone after one frame whether or not a widget takes it, so a press on bare background
        // does nothing later.
        click_.reset();
    }
    ui.Text("Level editor  " + session_.level().name(), {16, 694}, 22, style.text);
    ui.Text(status_, {1270, 694}, 15, statusBad_ ? style.movesLow : art::Faded(style.text, 0.8f),
            TextAlign::MiddleRight);
    // Widgets edit as they are drawn, so the order shows: an edit in DrawBoard or DrawRecord
    // reaches the messages of DrawRules in this frame, while the status line above has it in the
    // next.
    DrawPalette(ui);
    DrawBoard(ui, time);
    DrawRecord(ui);
    DrawRules(ui);
    DrawBot(ui);
}

// Runs down the panel in two columns, with y as the top of what comes next. The ten cell tools
// take a heading of 22, five rows of 42 and a gap of 6, so Seeds begins at 660 - 238 = 422.
void EditorView::DrawPalette(EditorUi& ui) {
    const ArtStyle& style = ArtStyle::Get();
    ui.Panel({{8, 80}, {304, 676}});
    const std::array<std::pair<std::size_t, const char*>, 3> sections{{{0, "Cells"}, {10, "Seeds"}, {15, "Segments"}}};
    float y = 660;
    for (std::size_t s = 0; s < sections.size(); ++s) {
        ui.Text(sections[s].second, {20, y - 8}, 15, art::Faded(style.text, 0.7f));
        y -= 22;
        const std::size_t end = s + 1 < sections.size() ? sections[s + 1].first : kTools.size();
        for (std::size_t t = sections[s].first; t < end; ++t) {
            const std::size_t column = (t - sections[s].first) % 2;
            const Box box{{16 + static_cast<float>(column) * 144, y - 38}, {152 + static_cast<float>(column) * 144, y}};
            const Tool& tool = kTools[t];
            if (ui.Button(box, tool.label, t == tool_, tool.hint, 28)) tool_ = t;
            // Drawn after the button, which would cover it, in the space the indent of 28 leaves.
            const Vec2 icon{box.min.x + 22, box.centre().y};
            if (tool.kind == Tool::Kind::State)
                art::DrawEditorCell(ui.canvas(), icon, 28, {tool.value, -1, 0, false}, 0);
            if (tool.kind == Tool::Kind::Seed && tool.value >= 0)
                art::DrawSeedSwatch(ui.canvas(), icon, 30, tool.value);
            if (tool.kind == Tool::Kind::Seed && tool.value < 0) art::DrawEditorCell(ui.canvas(), icon, 26, {}, 0);
            if (tool.kind == Tool::Kind::Segment)
                art::DrawEditorCell(ui.canvas(), icon, 26, {0, -1, tool.value, false}, 0);
            // A row ends after the right column or at the section's last tool; Seeds has five, so
            // None stands alone and still moves y down.
            if (column == 1 || t + 1 == end) y -= 42;
        }
        y -= 6;
    }
    if (ui.Button({{16, 88}, {296, 128}}, "Save level", false, "Ctrl+S")) Save();
}

void EditorView::DrawBoard(EditorUi& ui, float time) {
    const BoardGeometry g = Geometry();
    const auto& board = session_.level().board();
    art::DrawBoardPlate(ui.canvas(), g.box.centre(), g.box.size() + Vec2{16, 16}, 16);
    const auto hover = CellAt(ui.pointer());
    for (int row = 0; row < board.rows; ++row) {
        for (int col = 0; col < board.cols; ++col) {
            const Vec2 centre =
                g.origin + Vec2{(static_cast<float>(col) + 0.5f) * g.cell, (static_cast<float>(row) + 0.5f) * g.cell};
            const EditorLevel& level = session_.level();
            art::DrawEditorCell(
                ui.canvas(), centre, g.cell,
                {level.State(row, col), level.Seed(row, col), level.Segment(row, col), hover == std::pair(row, col)},
                time);
        }
    }
    // Rows and columns numbered as scripts count them, from the bottom left.
    const Color label = art::Faded(ArtStyle::Get().text, 0.55f);
    for (int row = 0; row < board.rows; ++row)
        ui.Text(std::to_string(row), {g.origin.x - 16, g.origin.y + (static_cast<float>(row) + 0.5f) * g.cell}, 13,
                label, TextAlign::MiddleRight);
    for (int col = 0; col < board.cols; ++col)
        ui.Text(std::to_string(col), {g.origin.x + (static_cast<float>(col) + 0.5f) * g.cell, g.origin.y - 18}, 13,
                label, TextAlign::MiddleCenter);
    if (hover) {
        ui.Text("row " + std::to_string(hover->first) + ", column " + std::to_string(hover->second), {300, 694}, 15,
                art::Faded(ArtStyle::Get().text, 0.7f));
    }
    const EditorLevel& level = session_.level();
    // Resize takes both sides, so each stepper passes the other as it stands. The steppers follow
    // the cells, so the board is drawn in its new shape from the next frame.
    if (auto rows = ui.Stepper({{330, 24}, {540, 60}}, "Rows", board.rows))
        Report(session_.Apply([&](EditorLevel& l) { return l.Resize(*rows, board.cols); }));
    if (auto cols = ui.Stepper({{570, 24}, {780, 60}}, "Columns", level.board().cols))
        Report(session_.Apply([&](EditorLevel& l) { return l.Resize(l.board().rows, *cols); }));
}

void EditorView::DrawRecord(EditorUi& ui) {
    const ArtStyle& style = ArtStyle::Get();
    ui.Panel({{808, 366}, {1272, 676}});
    const EditorLevel& level = session_.level();
    const auto& record = level.record();
    ui.Text("Record", {824, 656}, 17, style.text);
    if (auto moves = ui.Stepper({{824, 606}, {1256, 640}}, "Moves per round", record.swipeCount))
        Report(session_.Apply([&](EditorLevel& l) { return l.SetMoves(*moves); }));
    for (int c = 0; c < 4; ++c) {
        // The bottom of the colour's row: 566 for Red, then 38 lower each time, down to 452 for
        // Turquoise, just above the text at 440.
        const float y = 566 - static_cast<float>(c) * 38;
        const bool dealt = record.hasColour[static_cast<std::size_t>(c)];
        if (ui.Button({{824, y}, {990, y + 34}}, kColourLabels[static_cast<std::size_t>(c)], dealt,
                      dealt ? "dealt" : "off", 30))
            Report(session_.Apply([&](EditorLevel& l) { return l.SetColour(c, !dealt); }));
        art::DrawSeedSwatch(ui.canvas(), {848, y + 17}, 30, c);
        if (auto target =
                ui.Stepper({{1010, y}, {1256, y + 34}}, "target", record.colourTargets[static_cast<std::size_t>(c)]))
            Report(session_.Apply([&](EditorLevel& l) { return l.SetTarget(c, *target); }));
    }
    ui.Text("Shapes drawn (click to leave one out)", {824, 440}, 14, art::Faded(style.text, 0.7f));
    const auto& shapes = ShapeManager::ShapeNames;
    for (std::size_t s = 0; s < shapes.size(); ++s) {
        // A button of 60 every 63 units: the seventh ends at 1262, and an eighth would pass the
        // panel's edge at 1272.
        const float x = 824 + static_cast<float>(s) * 63;
        const bool drawn = !level.Excluded(shapes[s]);
        // A lit shape is one in play, so `drawn` is also the new excluded value: clicking a lit
        // one leaves it out.
        if (ui.Button({{x, 406}, {x + 60, 430}}, shapes[s], drawn, {}, -4))
            Report(session_.Apply([&](EditorLevel& l) { return l.SetExcluded(shapes[s], drawn); }));
    }
    ui.Text("Difficulty", {824, 387}, 15, style.text);
    for (int d = 0; d < 3; ++d) {
        const float x = 930 + static_cast<float>(d) * 110;
        if (ui.Button({{x, 374}, {x + 104, 400}}, kDifficulties[static_cast<std::size_t>(d)], level.difficulty() == d))
            Report(session_.Apply([&](EditorLevel& l) { return l.SetDifficulty(d); }));
    }
}

void EditorView::DrawRules(EditorUi& ui) {
    const ArtStyle& style = ArtStyle::Get();
    ui.Panel({{808, 202}, {1272, 358}});
    const auto& problems = session_.problems();
    ui.Text("Level rules (as levels check)", {824, 340}, 17, style.text);
    if (problems.empty()) {
        ui.Wrapped("Sound: the board, its segments and its record keep every rule.", {824, 320}, 430, 15,
                   style.correct);
        return;
    }
    float y = 320;
    for (std::size_t i = 0; i < problems.size(); ++i) {
        // y is the top of the next message. One line of size 14 takes 18.2 and a gap of 4, so four
        // single lines go from 320 to 231.2 and the fifth gives way: with seven problems this says
        // 3 more.
        if (y < 232) {
            ui.Text("... and " + std::to_string(problems.size() - i) + " more", {824, 218}, 14, style.movesLow);
            break;
        }
        y = ui.Wrapped(problems[i], {824, y}, 430, 14, style.movesLow) - 4;
    }
}

void EditorView::DrawBot(EditorUi& ui) {
    const ArtStyle& style = ArtStyle::Get();
    ui.Panel({{808, 8}, {1272, 194}});
    ui.Text("Bot", {824, 176}, 17, style.text);
    const BotTrial* trial = session_.bot();
    const bool running = trial && !trial->finished();
    if (ui.Button({{824, 124}, {1000, 158}}, running ? "Playing..." : "Play games", running, "B")) StartBot();
    // The stepper's answer is used for its direction: at 20, plus answers 21 and gives 30, minus
    // answers 19 and gives 10. The clamp holds the ends, so 200 stays 200 on plus.
    if (auto runs = ui.Stepper({{1020, 124}, {1256, 158}}, "games", botRuns_))
        botRuns_ = std::clamp(*runs > botRuns_ ? botRuns_ + kBotRunsStep : botRuns_ - kBotRunsStep, kBotRunsStep, 200);
    if (!trial) {
        ui.Text("The bot plays the level as it is now, with the seeds of levels bot.", {824, 100}, 14,
                art::Faded(style.text, 0.7f));
        return;
    }
    const float share = static_cast<float>(trial->done()) / static_cast<float>(trial->runs());
    ui.canvas().FillRoundedRect({1040, 104}, {432, 10}, 5, art::Faded(style.text, 0.15f));
    // Rectangles are placed by their centre, which moves with the share to hold the left end at
    // 824: at half, 216 wide around 932, from 824 to 1040.
    ui.canvas().FillRoundedRect({824 + 216 * share, 104}, {432 * share, 10}, 5, style.gold);
    const std::string text = running ? std::to_string(trial->done()) + " of " + std::to_string(trial->runs()) +
                                           " games played, " + std::to_string(trial->won()) + " won"
                                     : DescribeResult(trial->result());
    ui.Wrapped(text, {824, 88}, 430, 14, running ? style.text : BotColour(trial->result()));
}

}  // namespace

int RunEditorWindow(EditorSession& session, const EditorWindowOptions& options) {
    platform::WindowOptions windowOptions;
    windowOptions.title = "Tamo level editor: " + session.level().name();
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.hidden = options.screenshot.has_value();
    // The art's colours and sizes come from the data folder.
    platform::Resources::SetRoot(session.dataDir());
    std::unique_ptr<platform::Window> window = platform::Window::Open(windowOptions);
    if (!window) return 1;
    EditorView view(session);
    platform::Canvas canvas(window->backend());
    EditorUi ui(canvas);
    // Layout units to pixels: the 1280 × 720 layout fits the window, centred, y up.
    platform::Matrix2D toScreen;
    // Window units to pixels, which differ on high-density screens, then back through toScreen.
    // Events come before a frame sets toScreen anew, so a press is read against the picture last
    // drawn. With 2560 × 1440 pixels in a 1280 × 720 window, (100, 100) becomes pixel (200, 200),
    // then layout (100, 620).
    const auto toLayout = [&](float windowX, float windowY) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window->sdlWindow(), &w, &h);
        const Vec2 pixels = window->pixelSize();
        const Vec2 p{windowX * pixels.x / static_cast<float>(std::max(w, 1)),
                     windowY * pixels.y / static_cast<float>(std::max(h, 1))};
        return Vec2{(p.x - toScreen.tx) / toScreen.a, (p.y - toScreen.ty) / toScreen.d};
    };
    // Outside the layout, so nothing is hovered before the mouse moves.
    Vec2 pointer{-1, -1};
    const int handler = window->events.Add([&](const SDL_Event& event) {
        if (event.type == SDL_MOUSEMOTION)
            pointer = toLayout(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        const bool button = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP;
        // Taken from the event before Handle sees it, so several events in one frame each land at
        // their own place.
        if (button) pointer = toLayout(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        view.Handle(event, pointer);
    });
    const Uint64 start = SDL_GetPerformanceCounter();
    int code = 0;
    // PumpEvents runs the handler above, so the level has the new painting before it is drawn.
    for (int frame = 1; window->PumpEvents(); ++frame) {
        const Vec2 pixels = window->pixelSize();
        // The smaller ratio fits the whole layout and the margin centres it: 1600 × 720 pixels
        // give scale 1 and 160 free on the left and right.
        const float scale = std::min(pixels.x / EditorUi::kWidth, pixels.y / EditorUi::kHeight);
        const Vec2 margin = (pixels - Vec2{EditorUi::kWidth, EditorUi::kHeight} * scale) * 0.5f;
        // The minus turns y up: layout y 0 lands at pixels.y - margin.y, the bottom.
        toScreen = {scale, 0, margin.x, 0, -scale, pixels.y - margin.y};
        ui.SetPointer(pointer, std::nullopt);
        canvas.BeginFrame(ArtStyle::Get().skyTop);
        canvas.BeginDrawable(toScreen, {}, 1);
        const float time =
            static_cast<float>(SDL_GetPerformanceCounter() - start) / static_cast<float>(SDL_GetPerformanceFrequency());
        view.Draw(ui, time);
        canvas.EndFrame();
        if (options.screenshot && frame >= kScreenshotFrames) {
            if (!window->SaveScreenshot(*options.screenshot)) code = 1;
            break;
        }
        window->Present();
    }
    // The handler refers to locals that are destroyed before the window is, so it must come off
    // the list first.
    window->events.Remove(handler);
    return code;
}

}  // namespace tamo::editor
