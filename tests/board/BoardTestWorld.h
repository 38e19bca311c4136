/*
 * Turns text pictures into the level and segment JSON that the board loads, and draws the live
 * board back in the same notation, so a test can compare whole boards as strings. BoardTestWorld
 * builds the board in a headless engine and wires its parts together. A test then loads a picture
 * with LoadPicture or Play, acts on the board, and advances time through Step, on which RunSeconds
 * and Settle also rest. Pictures list the top row first, while Cell and SeedAt count rows from 0
 * at the bottom.
 */
#pragma once
// A small game world for the board's tests: the engine, the board built as the scene builds
// it, a level record, the shape catalogue and the moves counter. Boards are drawn as pictures,
// top row first, one token per cell:
//   .  Normal, empty          r b p t   Normal with a seed of colour 0 1 2 3
//   o  Bubble, empty          or ob ... Bubble with a seed
//   B  Block     E  Empty     R  Rotation_0     <  Slide_Left     >  Slide_Right
//   1r 2b 3p ...  glass of strength 1, 2, 3 around a seed of that colour
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/BoardBuilder.h"
#include "board/BoardTunables.h"
#include "board/GridCell.h"
#include "board/GridLevel.h"
#include "board/GridRestructure.h"
#include "board/LevelStat.h"
#include "board/ShuffleManager.h"
#include "board/X.h"
#include "board/XBackground.h"
#include "board/XManager.h"
#include "platform/Engine.h"
#include "platform/core/Random.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "round/RoundManagerChecks.h"
#include "round/ShapeManager.h"
#include "round/UISwipeCounter.h"

namespace boardtest {

// Must stay in step with the seeds array in Picture, which maps the same numbers back to letters.
// The -1 for other characters doubles as "no seed".
inline int ColourOf(char c) {
    switch (c) {
        case 'r': return 0;
        case 'b': return 1;
        case 'p': return 2;
        case 't': return 3;
        default: return -1;
    }
}

// One cell of a picture. The defaults describe an empty Normal cell, so ParseToken sets only what
// differs.
struct Token {
    int state = XManager::Normal;
    int seed = -1;
};

// Decides by the first character, and case matters: "b" is a seed of colour 1, "B" a block. For
// example "3p" gives Glass_01 + 2 with seed 2.
inline Token ParseToken(const std::string& token) {
    Token t;
    const char c = token[0];
    if (c == '.') return t;
    if (ColourOf(c) >= 0) {
        t.seed = ColourOf(c);
        return t;
    }
    if (c == 'o') {
        t.state = XManager::Bubble;
        if (token.size() > 1) t.seed = ColourOf(token[1]);
        return t;
    }
    if (c >= '1' && c <= '3') {
        // Relies on the three glass states having consecutive values from Glass_01 on.
        t.state = XManager::Glass_01 + (c - '1');
        t.seed = token.size() > 1 ? ColourOf(token[1]) : -1;
        return t;
    }
    switch (c) {
        case 'B': t.state = XManager::Block; break;
        case 'E': t.state = XManager::Empty; break;
        case 'R': t.state = XManager::Rotation_0; break;
        case '<': t.state = XManager::Slide_Left; break;
        case '>': t.state = XManager::Slide_Right; break;
        // ADD_FAILURE marks the test as failed but does not stop it; the cell then counts as
        // Normal and empty.
        default: ADD_FAILURE() << "unknown board token " << token;
    }
    return t;
}

// Splits each row at whitespace, so extra spaces do no harm on input. Row lengths are not
// compared; callers take the width from the first row and need a rectangular picture.
inline std::vector<std::vector<Token>> ParsePicture(const std::vector<std::string>& rows) {
    std::vector<std::vector<Token>> grid;
    for (const std::string& row : rows) {
        std::istringstream in(row);
        std::vector<Token> tokens;
        for (std::string token; in >> token;) tokens.push_back(ParseToken(token));
        grid.push_back(tokens);
    }
    return grid;
}

inline std::string JsonList(const std::vector<int>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
    return out + "]";
}

// A level file for a picture, with ten targets and ten hand colours.
inline std::string LevelFromPicture(const std::vector<std::string>& picture, std::vector<int> targets = {},
                                    std::vector<int> hand = {}) {
    // Both lists run row by row from the top. {". .", "3p r"} gives two rows, two columns and the
    // seeds [0,0,3,1].
    const auto grid = ParsePicture(picture);
    std::vector<int> states, seeds;
    for (const auto& row : grid) {
        for (const Token& t : row) {
            states.push_back(t.state);
            // The level text uses 0 for no seed, so colours move up by one: -1 becomes 0 and
            // colour 2 becomes 3.
            seeds.push_back(t.seed + 1);
        }
    }
    if (targets.empty()) targets.assign(10, ShapeManager::Dash);
    if (hand.empty()) hand = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1};
    // The column count comes from the first row, so the picture needs at least one row.
    return "{\"RowCount\":" + std::to_string(grid.size()) + ",\"ColCount\":" + std::to_string(grid.front().size()) +
           ",\"GridStateLevels\":[{\"RoundGridVals_0\":" + JsonList(states) +
           ",\"RoundGridVals_1\":" + JsonList(seeds) + ",\"RoundGridVals_2\":" + JsonList(targets) +
           ",\"RoundGridVals_3\":" + JsonList(hand) + "}]}";
}

// A segment file: every cell 0 unless `values` (file order) says otherwise.
inline std::string SegmentsFor(int cells, std::vector<int> values = {}) {
    // The cell count matters only for the default; given values go out unchanged, whatever their
    // number.
    if (values.empty()) values.assign(static_cast<std::size_t>(cells), 0);
    return "{\"Round1Segments\":" + JsonList(values) + "}";
}

// A file that cannot be opened yields an empty string, without a test failure here.
inline std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(TAMO_TEST_FIXTURES) + "/board/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class BoardTestWorld {
public:
    // The engine is built in the initialiser list because the body already needs its world for
    // BuildBoard.
    explicit BoardTestWorld(std::uint64_t seed = 7) : engine_(Options()) {
        // Seeding comes before the board is built, so random draws from there on repeat from run
        // to run. The generator is reached through a static call, so each new world seeds it
        // again.
        platform::Random::Seed(seed);
        board = BuildBoard(engine_.world());
        level = board.board->AddComponent<LevelStat>();
        level->rounds.resize(1);
        level->rounds[0].swipeCount = 20;
        platform::GameObject* round = engine_.world().Create("Round");
        counter = round->AddComponent<UISwipeCounter>();
        checks = round->AddComponent<RoundManagerChecks>();
        checks->_SwipeCounter = counter;
        checks->_XManager = board.xman;
        shapes = round->AddComponent<ShapeManager>();
        shapes->SetQueue(std::vector<int>(10, ShapeManager::Dash));
        // The board manager, gravity and shuffles must share one RoundManagerChecks, since tests
        // read its counters for the whole board. These links have to be in place before Load calls
        // MStart.
        board.xman->_ShapeManager = shapes;
        board.xman->_RMC = checks;
        board.gravity->_RMC = checks;
        board.shuffles->_RMC = checks;
        board.xman->chosenLevel = level;
    }

    platform::World& world() { return engine_.world(); }
    XManager& xman() { return *board.xman; }

    // Starts the level; false when it was refused.
    bool Load(const std::string& levelText, const std::string& segmentText) {
        // The texts are handed over before MStart, and only after MStart does LoadFailed tell
        // whether they were accepted.
        board.level->UseLevelTexts(levelText, segmentText, "test level", "test segments");
        board.xman->MStart();
        return !board.xman->LoadFailed();
    }
    bool LoadPicture(const std::vector<std::string>& picture, std::vector<int> segments = {}) {
        const int cells = static_cast<int>(picture.size() * ParsePicture(picture).front().size());
        return Load(LevelFromPicture(picture), SegmentsFor(cells, std::move(segments)));
    }
    // Loads and runs the set-up to its end.
    void Play(const std::vector<std::string>& picture, std::vector<int> segments = {}) {
        // A failed ASSERT leaves only this helper, skipping FinishSetUp; the calling test carries
        // on.
        ASSERT_TRUE(LoadPicture(picture, std::move(segments)));
        FinishSetUp();
    }
    void FinishSetUp() {
        // The cap of 5000 frames turns a set-up that never ends into a failure instead of a hang.
        for (int i = 0; i < 5000 && board.xman->IsSettingUp(); ++i) Step();
        ASSERT_FALSE(board.xman->IsSettingUp()) << "the set-up did not end";
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Step();
    }
    // Rounds to whole frames at 60 a second, so 0.1 s is 6 frames; truncating could lose one when
    // the float product falls just short.
    void RunSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds * 60.0f))); }
    // Runs until the board is idle (no capture, slide pass or shuffle).
    void Settle(float maxSeconds = 30) {
        // An idle board is not stepped at all. Reaching the limit, 1800 frames by default, raises
        // no failure, so tests must check the outcome themselves.
        for (int i = 0; i < static_cast<int>(maxSeconds * 60) && board.xman->IsBusy(); ++i) Step();
    }
    double Now() { return world().clock().time; }

    GridCell* Cell(int row, int col) { return board.xman->FindCell(row, col); }
    // Gives -1 for a missing cell, an unused one or one without a seed. The colour is read from
    // the cell, not from the seed.
    int SeedAt(int row, int col) {
        GridCell* cell = Cell(row, col);
        return cell && cell->inUse && cell->_X_ ? cell->colourX : -1;
    }
    // The board as a picture again (states and seeds), top row first.
    std::vector<std::string> Picture() {
        std::vector<std::string> rows;
        for (int row = board.xman->numberOfRows - 1; row >= 0; --row) {
            std::string line;
            for (int col = 0; col < board.xman->numberOfColums; ++col) {
                GridCell* cell = Cell(row, col);
                const char seeds[] = {'r', 'b', 'p', 't'};
                const int seed = SeedAt(row, col);
                std::string token;
                switch (cell->gridState) {
                    case XManager::Normal: token = seed < 0 ? "." : std::string(1, seeds[seed]); break;
                    case XManager::Bubble:
                        token = "o" + (seed < 0 ? std::string() : std::string(1, seeds[seed]));
                        break;
                    case XManager::Block: token = "B"; break;
                    case XManager::Empty: token = "E"; break;
                    case XManager::Rotation_0: token = "R"; break;
                    case XManager::Slide_Left: token = "<"; break;
                    case XManager::Slide_Right: token = ">"; break;
                    default:
                        // Inverts ParseToken: Glass_01 + 2 with seed 2 prints "3p". Glass without
                        // a seed prints a question mark, so it does not come back as the "3" it
                        // may have been written as.
                        token = std::to_string(cell->gridState - XManager::Glass_01 + 1) +
                                (seed < 0 ? std::string("?") : std::string(1, seeds[seed]));
                }
                // Exactly one space between tokens, which expected pictures must match because
                // rows are compared as strings.
                line += (col ? " " : "") + token;
            }
            rows.push_back(line);
        }
        return rows;
    }
    std::vector<int> NextDropCells() {
        std::vector<int> cells;
        for (GridCell* cell : board.xman->FirstCells) cells.push_back(cell->cellNum);
        return cells;
    }

    BoardObjects board;
    LevelStat* level = nullptr;
    ShapeManager* shapes = nullptr;
    RoundManagerChecks* checks = nullptr;
    UISwipeCounter* counter = nullptr;

private:
    // Static because it runs while the world is still being constructed.
    static platform::EngineOptions Options() {
        platform::EngineOptions options;
        options.headless = true;
        options.dataDir = TAMO_DATA_DIR;
        return options;
    }
    platform::Engine engine_;
};

}  // namespace boardtest
