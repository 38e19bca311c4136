/*
 * Reads an edit script into steps and runs them later against an editor session. Each line is
 * split into words, Command matches the first word and checks the arguments, and the result is a
 * closure holding the converted values. Mistakes in wording, argument counts or number format
 * therefore surface while parsing, before a step has run; faults that depend on the level, such as
 * a refused edit, surface only when the step runs. Both stages stop at the first fault and name
 * its script line.
 */
#include "app/editor/EditorScript.h"

#include <charconv>
#include <map>
#include <sstream>

#include "app/editor/EditorSave.h"

namespace tamo::editor {
namespace {

using Words = std::vector<std::string>;
using Run = std::function<EditFault(EditorSession&, std::ostream&)>;

// The whole word must be digits that fit an int: "12x", "+5", "-1" and "99999999999" all give
// none.
std::optional<int> WholeNumber(const std::string& word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value < 0) return std::nullopt;
    return value;
}

// The reading of one line's arguments: each getter records the first fault it meets.
class Arguments {
public:
    // Keeps a reference, so the words must outlive this object. The getters index without a bounds
    // check; Command checks the count before calling them. Index 0 is the command itself, so
    // arguments start at 1.
    explicit Arguments(const Words& words) : words_(words) {}
    int Number(std::size_t i) {
        const auto value = WholeNumber(words_[i]);
        if (!value) Fail("'" + words_[i] + "' is not a whole number");
        // After a fault the getters still return a usable value so that Command can finish
        // building its step; ParseEditorScript then drops that step because fault() is set.
        return value.value_or(0);
    }
    int State(std::size_t i) {
        const auto state = StateByName(words_[i]);
        if (!state)
            Fail("'" + words_[i] +
                 "' is no cell state (normal bubble empty block glass1 glass2 glass3 rotation "
                 "slideleft slideright)");
        return state.value_or(0);
    }
    int Colour(std::size_t i, bool noneToo) {
        const auto colour = ColourByName(words_[i]);
        // "none" reads as -1, which only a caller passing noneToo accepts; here that is the seed
        // command.
        if (!colour || (*colour < 0 && !noneToo))
            Fail("'" + words_[i] + "' is no colour (red blue purple turquoise" + (noneToo ? " none)" : ")"));
        return colour.value_or(0);
    }
    bool OnOff(std::size_t i) {
        if (words_[i] != "on" && words_[i] != "off") Fail("'" + words_[i] + "' is neither on nor off");
        return words_[i] == "on";
    }
    const std::optional<std::string>& fault() const { return fault_; }

private:
    void Fail(const std::string& why) {
        if (!fault_) fault_ = why;
    }
    const Words& words_;
    std::optional<std::string> fault_;
};

void PrintProblems(const EditorSession& session, std::ostream& out) {
    const auto& problems = session.problems();
    if (problems.empty()) out << "check: level " << session.level().name() << " is sound\n";
    for (const std::string& problem : problems) out << "check: " << problem << "\n";
}

EditFault PlayBot(EditorSession& session, int runs, std::uint64_t seed, std::ostream& out) {
    session.StartBot(runs, seed);
    BotTrial& trial = *session.bot();
    // Blocks until the games are over, so the result is complete when printed and the next step
    // does not start during the trial.
    trial.Wait();
    out << "bot: " << runs << " games of " << session.level().name() << " (seed " << seed
        << "): " << DescribeResult(trial.result()) << "\n";
    return std::nullopt;
}

// The command's argument counts and how it runs, from its checked arguments.
Run Command(const Words& w, Arguments& a, std::string& fault) {
    const std::string& name = w[0];
    const std::size_t n = w.size() - 1;
    // Runs only once the name has matched. On a wrong count it sets the usage fault and returns
    // false, so the remaining names fail too and control reaches the end with the fault kept:
    // "size 7" reports "takes ROWS COLUMNS".
    const auto wants = [&](std::size_t least, std::size_t most, const char* usage) {
        if (n >= least && n <= most) return true;
        fault = std::string("takes ") + usage;
        return false;
    };
    if (name == "size" && wants(2, 2, "ROWS COLUMNS")) {
        const int rows = a.Number(1), cols = a.Number(2);
        // Captures by value, since the words and the Arguments are gone by the time the step runs.
        return [=](EditorSession& s, std::ostream&) {
            return s.Apply([&](EditorLevel& l) { return l.Resize(rows, cols); });
        };
    }
    if (name == "clear" && wants(0, 0, "nothing")) {
        return [](EditorSession& s, std::ostream&) {
            return s.Apply([](EditorLevel& l) {
                l.Clear();
                return EditFault();
            });
        };
    }
    if (name == "cell" && wants(3, 3, "ROW COLUMN STATE")) {
        const int row = a.Number(1), col = a.Number(2), state = a.State(3);
        return [=](EditorSession& s, std::ostream&) {
            return s.Apply([&](EditorLevel& l) { return l.SetState(row, col, state); });
        };
    }
    if (name == "seed" && wants(3, 3, "ROW COLUMN COLOUR")) {
        const int row = a.Number(1), col = a.Number(2), colour = a.Colour(3, true);
        return [=](EditorSession& s, std::ostream&) {
            return s.Apply([&](EditorLevel& l) { return l.SetSeed(row, col, colour); });
        };
    }
    if (name == "segment" && wants(3, 3, "ROW COLUMN VALUE")) {
        // Only the number format is checked here; whether the value is a valid segment mark is
        // left to SetSegment.
        const int row = a.Number(1), col = a.Number(2), value = a.Number(3);
        return [=](EditorSession& s, std::ostream&) {
            return s.Apply([&](EditorLevel& l) { return l.SetSegment(row, col, value); });
        };
    }
    if (name == "moves" && wants(1, 1, "N")) {
        const int moves = a.Number(1);
        return
            [=](EditorSession& s, std::ostream&) { return s.Apply([&](EditorLevel& l) { return l.SetMoves(moves); }); };
    }
    if (name == "target" && wants(2, 2, "COLOUR N")) {
        const int colour = a.Colour(1, false), seeds = a.Number(2);
        return [=](EditorSession& s, std::ostream&) {
            return s.Apply([&](EditorLevel& l) { return l.SetTarget(colour, seeds); });
        };
    }
    if (name == "colour" && wants(2, 2, "COLOUR on|off")) {
        const int colour = a.Colour(1, false);
        const bool on = a.OnOff(2);
        return [=](EditorSession& s, std::ostream&) {
            return s.Apply([&](EditorLevel& l) { return l.SetColour(colour, on); });
        };
    }
    if (name == "exclude" && wants(2, 2, "SHAPE on|off")) {
        // The shape name is passed on unchecked, so SetExcluded judges it when the step runs.
        const std::string shape = w[1];
        const bool on = a.OnOff(2);
        return [=](EditorSession& s, std::ostream&) {
            return s.Apply([&](EditorLevel& l) { return l.SetExcluded(shape, on); });
        };
    }
    if (name == "difficulty" && wants(1, 1, "0, 1 or 2")) {
        const int difficulty = a.Number(1);
        return [=](EditorSession& s, std::ostream&) {
            return s.Apply([&](EditorLevel& l) { return l.SetDifficulty(difficulty); });
        };
    }
    if (name == "check" && wants(0, 0, "nothing")) {
        return [](EditorSession& s, std::ostream& out) {
            // Problems are printed but are not a fault, so the script carries on after them.
            PrintProblems(s, out);
            return EditFault();
        };
    }
    if (name == "bot" && wants(1, 2, "GAMES [SEED]")) {
        const int runs = a.Number(1);
        // Without a seed argument the trial uses seed 1, so the printed seed is always the one
        // used.
        const std::uint64_t seed = n == 2 ? static_cast<std::uint64_t>(a.Number(2)) : 1;
        // Also catches a word that is no number: "bot many" reads as 0 games and gets this
        // message, because a fault set here wins over the one in Arguments.
        if (runs < 1 || runs > 1000) fault = "plays 1 to 1000 games";
        return [=](EditorSession& s, std::ostream& out) { return PlayBot(s, runs, seed, out); };
    }
    if (name == "save" && wants(0, 1, "nothing or a folder")) {
        const std::string root = n == 1 ? w[1] : "";
        return [=](EditorSession& s, std::ostream& out) {
            if (auto failed = s.Save(root)) return failed;
            out << "saved level " << s.level().name() << " into " << (root.empty() ? s.dataDir() : root);
            // A level with problems is still saved; the message only adds their count.
            if (!s.problems().empty()) out << " with " << s.problems().size() << " problem(s) (see check)";
            out << "\n";
            return EditFault();
        };
    }
    if (name == "export" && wants(3, 3, "LEVEL-FILE SEGMENT-FILE RECORD-FILE")) {
        const std::string level = w[1], segment = w[2], record = w[3];
        return [=](EditorSession& s, std::ostream& out) {
            if (auto failed = ExportLevel(s.level(), level, segment, record)) return failed;
            out << "exported level " << s.level().name() << " to " << level << ", " << segment << ", " << record
                << "\n";
            return EditFault();
        };
    }
    // A wrong argument count also ends up here with its usage fault already set; only an unknown
    // name gets the list of commands.
    if (fault.empty())
        fault =
            "is no command (size clear cell seed segment moves target colour exclude difficulty check bot save export)";
    return {};
}

}  // namespace

std::optional<std::string> ParseEditorScript(std::istream& text, std::vector<ScriptStep>& steps) {
    std::string line;
    // Counts blank and comment lines too, so the reported number matches the line in the script.
    for (int number = 1; std::getline(text, line); ++number) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream split(line);
        Words words;
        // Splits on whitespace with no quoting, so a file name in save or export cannot contain a
        // space.
        for (std::string word; split >> word;) words.push_back(word);
        if (words.empty()) continue;
        Arguments arguments(words);
        std::string fault;
        Run run = Command(words, arguments, fault);
        if (fault.empty() && arguments.fault()) fault = *arguments.fault();
        // Steps parsed before the bad line stay in the vector, so the caller must check the
        // returned fault before running them.
        if (!fault.empty()) return "line " + std::to_string(number) + ": " + words[0] + " " + fault;
        steps.push_back({number, std::move(run)});
    }
    return std::nullopt;
}

int RunEditorScript(EditorSession& session, const std::vector<ScriptStep>& steps, std::ostream& out,
                    std::ostream& errors) {
    for (const ScriptStep& step : steps) {
        // Nothing here undoes the steps that ran before the failing one. The return value is 1 on
        // a fault and 0 when all steps succeed.
        if (auto fault = step.run(session, out)) {
            errors << "tamo: edit script line " << step.line << ": " << *fault << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace tamo::editor
