/*
 * Turns the text of a script into a list of commands, or into one error with its line number.
 * ParseScript cuts the text into lines and words, ReadCommand fills a ScriptCommand from them, and
 * lines beginning with `input` go on to ReadInput. Names of keys, buttons and axes become SDL's
 * numbers here, so a bad name is found before anything is played. The commands share their fields:
 * `code` may hold a key, a button, an axis, a pad kind or a pointer's number, depending on `kind`.
 */
#include "app/Script.h"

#include <SDL.h>

#include <charconv>
#include <cmath>
#include <sstream>

namespace tamo {
namespace {

// Any run of white space separates words, and a carriage return counts as such, so files with
// Windows line ends read the same. A blank line gives no words.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The number must take up the whole word: "12a" stops at the "a" and is refused, as are an empty
// word, a leading plus and a value too large for T. `out` may have been written even so. For
// floating types "inf" and "nan" do pass, which is why the callers test std::isfinite.
template <class T>
bool ReadNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Read in both directions, by ReadPadKind and by PadKindName, so a new kind takes one row here.
constexpr std::pair<const char*, PadKind> kPadKinds[] = {
    {"xbox", PadKind::Xbox}, {"ps", PadKind::PlayStation}, {"switch", PadKind::Switch}, {"generic", PadKind::Generic}};

// "pad KIND" from the word at `at` on: the kind, or none when the words are not that.
std::optional<PadKind> ReadPadKind(const std::vector<std::string>& w, std::size_t at) {
    // The exact size is tested first, which keeps both indexes in range and refuses extra words.
    // `connect pad ps` is read with `at` 1 and three words, `input connect pad ps` with `at` 2 and
    // four.
    if (w.size() != at + 2 || w[at] != "pad") return std::nullopt;
    for (const auto& [name, kind] : kPadKinds) {
        if (w[at + 1] == name) return kind;
    }
    return std::nullopt;
}

// "left x" -> SDL's left stick x axis; SDL_CONTROLLER_AXIS_INVALID for anything else.
int ReadStickAxis(const std::string& stick, const std::string& axis) {
    const bool x = axis == "x";
    if (!x && axis != "y") return SDL_CONTROLLER_AXIS_INVALID;
    if (stick == "left") return x ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY;
    if (stick == "right") return x ? SDL_CONTROLLER_AXIS_RIGHTX : SDL_CONTROLLER_AXIS_RIGHTY;
    return SDL_CONTROLLER_AXIS_INVALID;
}

// "3,5" gives row 3 and column 5. A second comma fails, since "5,1" is not a whole number. The
// cell may be half filled when this answers false.
bool ReadCellPair(const std::string& text, CellRef& cell) {
    const auto comma = text.find(',');
    if (comma == std::string::npos) return false;
    return ReadNumber(text.substr(0, comma), cell.row) && ReadNumber(text.substr(comma + 1), cell.column) &&
           cell.row >= 0 && cell.column >= 0;
}

// An input line of a recorded game; the reason when the words do not make one.
std::optional<std::string> ReadInput(const std::vector<std::string>& w, ScriptCommand& cmd) {
    using Kind = ScriptCommand::Kind;
    // Counts the words after `input`, so `input key down Left Shift` has 4, with the state in w[2]
    // and the name from w[3] on.
    const std::size_t args = w.size() - 1;
    const bool downOrUp = args >= 2 && (w[2] == "down" || w[2] == "up");
    if (args >= 1 && w[1] == "pointer") {
        cmd.kind = Kind::InputPointer;
        const bool finger = args == 6 && w[6] == "touch";
        // The count is tested first, so a short line is refused before a word it lacks is read. A
        // full line is `input pointer 640 360 down 1 touch`.
        if (args != 6 || !ReadNumber(w[2], cmd.x) || !ReadNumber(w[3], cmd.y) || !std::isfinite(cmd.x) ||
            !std::isfinite(cmd.y) || (w[4] != "down" && w[4] != "up") || !ReadNumber(w[5], cmd.code) ||
            (!finger && w[6] != "mouse")) {
            return std::string("input pointer needs X Y, down or up, the pointer's number and touch or mouse");
        }
        cmd.down = w[4] == "down";
        cmd.touch = finger;
        return std::nullopt;
    }
    if (args >= 1 && w[1] == "key") {
        cmd.kind = Kind::InputKey;
        std::string name;
        // SDL's key names may hold spaces, so the remaining words are joined again with single
        // ones: "Left" and "Shift" become "Left Shift".
        for (std::size_t i = 3; i < w.size(); ++i) name += (i > 3 ? " " : "") + w[i];
        cmd.code = name.empty() ? SDLK_UNKNOWN : SDL_GetKeyFromName(name.c_str());
        if (!downOrUp || cmd.code == SDLK_UNKNOWN)
            return std::string("input key needs down or up and a key by SDL's name");
        cmd.down = w[2] == "down";
        cmd.name = name;
        return std::nullopt;
    }
    if (args >= 1 && w[1] == "pad") {
        cmd.kind = Kind::InputPad;
        // A wrong number of words is turned into the invalid button, so one test below covers both
        // a bad count and an unknown name.
        cmd.code = args == 3 ? SDL_GameControllerGetButtonFromString(w[3].c_str()) : SDL_CONTROLLER_BUTTON_INVALID;
        if (!downOrUp || cmd.code == SDL_CONTROLLER_BUTTON_INVALID)
            return std::string("input pad needs down or up and a button by SDL's name");
        cmd.down = w[2] == "down";
        return std::nullopt;
    }
    if (args >= 1 && w[1] == "stick") {
        cmd.kind = Kind::InputStick;
        cmd.code = args == 4 ? ReadStickAxis(w[2], w[3]) : SDL_CONTROLLER_AXIS_INVALID;
        // A line of the wrong length has the invalid axis by now, so this first test also guards
        // the reading of w[4].
        if (cmd.code == SDL_CONTROLLER_AXIS_INVALID || !ReadNumber(w[4], cmd.x) || !std::isfinite(cmd.x) ||
            cmd.x < -1 || cmd.x > 1) {
            return std::string("input stick needs left or right, x or y and a value from -1 to 1");
        }
        return std::nullopt;
    }
    if (args >= 1 && w[1] == "connect") {
        cmd.kind = Kind::InputConnectPad;
        const auto kind = ReadPadKind(w, 2);
        if (!kind) return std::string("input connect needs 'pad' and a kind: xbox, ps, switch or generic");
        // Kept as a plain number; the driver casts it back to PadKind when it connects the pad.
        cmd.code = static_cast<int>(*kind);
        return std::nullopt;
    }
    if (args >= 1 && w[1] == "disconnect") {
        cmd.kind = Kind::InputDisconnectPad;
        if (args != 2 || w[2] != "pad") return std::string("input disconnect takes 'pad' after it");
        return std::nullopt;
    }
    return std::string("input needs pointer, key, pad, stick, connect or disconnect");
}

// Reads one command; answers the reason when the words do not make one.
std::optional<std::string> ReadCommand(const std::vector<std::string>& w, ScriptCommand& cmd) {
    using Kind = ScriptCommand::Kind;
    // Relies on at least one word being there; ParseScript skips lines that have none.
    const std::string& verb = w[0];
    const std::size_t args = w.size() - 1;
    auto noArgs = [&](Kind kind) -> std::optional<std::string> {
        cmd.kind = kind;
        if (args != 0) return verb + " takes nothing after it";
        return std::nullopt;
    };
    // Takes the cell as two words, `tap 2 3`, where a trace writes its cells as 2,3. Whether the
    // board has such a cell is not known yet; that is checked when the command is performed.
    auto oneCell = [&](Kind kind) -> std::optional<std::string> {
        cmd.kind = kind;
        CellRef cell;
        if (args != 2 || !ReadNumber(w[1], cell.row) || !ReadNumber(w[2], cell.column) || cell.row < 0 ||
            cell.column < 0) {
            return verb + " needs a row and a column (whole numbers from 0)";
        }
        cmd.cells = {cell};
        return std::nullopt;
    };
    if (verb == "settle") return noArgs(Kind::Settle);
    if (verb == "idle") return noArgs(Kind::Idle);
    if (verb == "release") return noArgs(Kind::Release);
    if (verb == "dump") return noArgs(Kind::Dump);
    if (verb == "tap") return oneCell(Kind::Tap);
    if (verb == "press") return oneCell(Kind::Press);
    if (verb == "move") return oneCell(Kind::Move);
    if (verb == "trace") {
        cmd.kind = Kind::Trace;
        if (args == 0) return std::string("trace needs at least one cell written R,C");
        // One cell is enough, and a cell may come more than once. The first badly written one
        // refuses the whole line.
        for (std::size_t i = 1; i < w.size(); ++i) {
            CellRef cell;
            if (!ReadCellPair(w[i], cell))
                return "trace cells are written R,C (whole numbers from 0), not '" + w[i] + "'";
            cmd.cells.push_back(cell);
        }
        return std::nullopt;
    }
    if (verb == "click" || verb == "scene") {
        cmd.kind = verb == "click" ? Kind::Click : Kind::Scene;
        if (args != 1) return verb + " needs one name (names have no spaces)";
        cmd.name = w[1];
        return std::nullopt;
    }
    if (verb == "wait") {
        cmd.kind = Kind::Wait;
        // The test for a finite number is needed beside the one for the sign: infinity is not
        // below 0, and neither is NaN, since it compares false with everything.
        if (args != 1 || !ReadNumber(w[1], cmd.seconds) || !std::isfinite(cmd.seconds) || cmd.seconds < 0) {
            return std::string("wait needs a number of game seconds (0 or more)");
        }
        return std::nullopt;
    }
    if (verb == "key" || verb == "keydown" || verb == "keyup") {
        cmd.kind = verb == "key" ? Kind::Key : verb == "keydown" ? Kind::KeyDown : Kind::KeyUp;
        std::string name;
        for (std::size_t i = 1; i < w.size(); ++i) name += (i > 1 ? " " : "") + w[i];
        // An empty name is caught before SDL is asked, and ends in the same message as a name SDL
        // does not know.
        cmd.code = name.empty() ? SDLK_UNKNOWN : SDL_GetKeyFromName(name.c_str());
        if (cmd.code == SDLK_UNKNOWN)
            return verb + " needs a key by SDL's name (Escape, Return, Space, Left, Q), not '" + name + "'";
        return std::nullopt;
    }
    if (verb == "connect" || verb == "disconnect") {
        cmd.kind = verb == "connect" ? Kind::ConnectPad : Kind::DisconnectPad;
        if (verb == "disconnect") {
            if (args != 1 || w[1] != "pad") return std::string("disconnect takes 'pad' after it");
            return std::nullopt;
        }
        const auto kind = ReadPadKind(w, 1);
        if (!kind) return std::string("connect needs 'pad' and a kind: xbox, ps, switch or generic");
        cmd.code = static_cast<int>(*kind);
        return std::nullopt;
    }
    if (verb == "pad" || verb == "paddown" || verb == "padup") {
        cmd.kind = verb == "pad" ? Kind::Pad : verb == "paddown" ? Kind::PadDown : Kind::PadUp;
        // One word exactly; any other count is made the invalid button and answered with the list
        // of names.
        cmd.code = args == 1 ? SDL_GameControllerGetButtonFromString(w[1].c_str()) : SDL_CONTROLLER_BUTTON_INVALID;
        if (cmd.code == SDL_CONTROLLER_BUTTON_INVALID)
            return verb +
                   " needs a button by SDL's name (a b x y start back leftshoulder rightshoulder leftstick "
                   "rightstick dpup dpdown dpleft dpright)";
        return std::nullopt;
    }
    if (verb == "stick") {
        cmd.kind = Kind::Stick;
        const auto inRange = [](float v) { return std::isfinite(v) && v >= -1 && v <= 1; };
        // `stick 0.5 -1 2` holds the stick right by half and fully along negative y for 2 seconds.
        // A hold of 0 is allowed and is played as a single frame.
        if (args != 3 || !ReadNumber(w[1], cmd.x) || !ReadNumber(w[2], cmd.y) || !ReadNumber(w[3], cmd.seconds) ||
            !inRange(cmd.x) || !inRange(cmd.y) || !std::isfinite(cmd.seconds) || cmd.seconds < 0) {
            return std::string("stick needs X and Y from -1 to 1 and the game seconds to hold it (0 or more)");
        }
        return std::nullopt;
    }
    if (verb == "at") {
        cmd.kind = Kind::At;
        // Shares `frames` with the `frames` command, but means the frame number to reach and not
        // how many to step.
        if (args != 1 || !ReadNumber(w[1], cmd.frames) || cmd.frames < 0)
            return std::string("at needs a whole number of frames (0 or more)");
        return std::nullopt;
    }
    // Passes on all the words, `input` included, so the indexes in ReadInput lie one further than
    // those here.
    if (verb == "input") return ReadInput(w, cmd);
    if (verb == "frames") {
        cmd.kind = Kind::Frames;
        if (args != 1 || !ReadNumber(w[1], cmd.frames) || cmd.frames < 0) {
            return std::string("frames needs a whole number of frames (0 or more)");
        }
        return std::nullopt;
    }
    return "unknown command '" + verb + "'";
}

}  // namespace

// The names are string literals, so the pointer stays valid for the whole run. A value that is not
// in the table is called "generic".
const char* PadKindName(PadKind kind) {
    for (const auto& [name, k] : kPadKinds) {
        if (k == kind) return name;
    }
    return "generic";
}

// Stops at the first line that cannot be read. The result holds either the commands or an error,
// so a caller should look at `error` before playing.
Script ParseScript(std::string_view text) {
    Script script;
    int lineNumber = 0;
    std::size_t start = 0;
    // With <= an empty text still counts as one blank line. After a last line without a line end,
    // `start` becomes the size plus 1 and the loop ends; a text that ends in one gets a further
    // blank line, which is skipped.
    while (start <= text.size()) {
        // When no line end is left, find answers npos, the largest value, and std::min turns it
        // into the end of the text.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the line in the file.
        ++lineNumber;
        // A # starts a comment wherever it stands in the line, so the opening lines of a replay
        // leave no words and add no command.
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const auto words = Words(line);
        if (words.empty()) continue;
        ScriptCommand cmd;
        cmd.line = lineNumber;
        if (auto reason = ReadCommand(words, cmd)) {
            script.error = ScriptError{lineNumber, "script line " + std::to_string(lineNumber) + ": " + *reason};
            // The lines already read are dropped, so a script with an error is never played in
            // part.
            script.commands.clear();
            return script;
        }
        script.commands.push_back(std::move(cmd));
    }
    return script;
}

}  // namespace tamo
