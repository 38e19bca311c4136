/*
 * Keeps achievements and leaderboard scores in one JSON document that is loaded on first use.
 * Readers and writers go through Record, which reads the file once and then serves the copy in
 * memory. Changes are made to that copy and then handed to Store, which passes the whole document
 * to the saves' writer. SetDirectory and Forget clear the loaded flag, so the next access builds
 * the record again.
 */
#include "progress/GameServicesRecord.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/WorldLocal.h"
#include "platform/save/AtomicFile.h"
#include "progress/SaveStores.h"

namespace {

using nlohmann::json;

// The loaded flag tells whether record may be used; while it is false the contents of record are
// stale or null, so access has to go through Record.
struct RecordState {
    std::filesystem::path directory;
    std::string fixedDay;
    json record;
    bool loaded = false;
};

const platform::WorldLocal<RecordState> gState;  // each game keeps its own record

RecordState& State() { return gState.get(); }

// The shape the rest of the code relies on: an array of names, a table from name to day, and a
// table from board name to its scores.
json EmptyRecord() {
    return {{"achievements", json::array()}, {"earned", json::object()}, {"leaderboards", json::object()}};
}

// Checks just what later code uses without checking. Achievements must be an array of strings,
// since Achievements converts it whole and would throw on a number. Single boards are not checked
// here, as Board and BoardValue test them at each read, and a missing "earned" table is repaired
// by the caller.
bool WellFormed(const json& record) {
    if (!record.is_object()) return false;
    const auto achievements = record.find("achievements");
    const auto boards = record.find("leaderboards");
    if (achievements == record.end() || !achievements->is_array() || boards == record.end() || !boards->is_object()) {
        return false;
    }
    return std::all_of(achievements->begin(), achievements->end(), [](const json& a) { return a.is_string(); });
}

std::filesystem::path FilePath() { return State().directory / GameServicesRecord::kFileName; }

// A damaged record must not stop the game: it is kept aside and the services start empty.
json& Record() {
    RecordState& state = State();
    if (state.loaded) return state.record;
    // Set before the file is read, so a missing or damaged file is dealt with once and not again
    // at every access.
    state.loaded = true;
    state.record = EmptyRecord();
    // Without a directory the empty record is the starting point, and Forget then loses everything
    // reported so far.
    if (state.directory.empty()) return state.record;
    const platform::FileReadResult read = SaveStores::ReadBeside(FilePath());
    if (read.status == platform::FileReadStatus::Missing) return state.record;
    // With exceptions switched off, bad JSON gives a discarded value; a failed read gives a null
    // one. Neither is an object, so both fail WellFormed and take the damaged path below. A
    // missing file has already returned, as that is the normal first run.
    json parsed = read.status == platform::FileReadStatus::Ok ? json::parse(read.bytes, nullptr, false) : json();
    if (WellFormed(parsed)) {
        state.record = std::move(parsed);
        // Records written before the days were kept have no "earned" table.
        if (!state.record.contains("earned") || !state.record["earned"].is_object()) {
            state.record["earned"] = json::object();
        }
        return state.record;
    }
    platform::Log::Warning("game services record " + FilePath().string() + " cannot be read; starting empty");
    // The damaged file is copied aside now because the next Store writes to the same path.
    platform::AtomicFile::KeepCorruptCopy(FilePath());
    return state.record;
}

// Through the saves' writer: a frame never waits for the disk.
void Store() {
    if (State().directory.empty()) return;
    SaveStores::WriteBeside(FilePath(), Record().dump(2) + "\n");
}

// Gives null for a board that is absent or is not an object, so callers can treat both as a board
// with no scores. The pointer leads into the shared record and must not be kept across a change to
// it.
json* Board(std::string_view leaderboard) {
    json& boards = Record()["leaderboards"];
    const auto it = boards.find(std::string(leaderboard));
    if (it == boards.end() || !it->is_object()) return nullptr;
    return &*it;
}

// A missing board, a missing field and a value that is not an integer all come back as no value,
// so a hand-edited file cannot cause a type error here.
std::optional<std::int64_t> BoardValue(std::string_view leaderboard, const char* field) {
    const json* board = Board(leaderboard);
    if (board == nullptr) return std::nullopt;
    const auto it = board->find(field);
    if (it == board->end() || !it->is_number_integer()) return std::nullopt;
    return it->get<std::int64_t>();
}

}  // namespace

void GameServicesRecord::SetDirectory(std::filesystem::path directory) {
    State().directory = std::move(directory);
    // The record in memory belongs to the old directory; clearing the flag makes the next access
    // read from the new one.
    State().loaded = false;
}

const std::filesystem::path& GameServicesRecord::Directory() { return State().directory; }

void GameServicesRecord::UnlockAchievement(std::string_view name) {
    // A repeated report stops here, which keeps the first day earned and saves a write.
    if (HasAchievement(name)) return;
    Record()["achievements"].push_back(std::string(name));
    Record()["earned"][std::string(name)] = Today();
    Store();
}

bool GameServicesRecord::HasAchievement(std::string_view name) {
    const json& achievements = Record()["achievements"];
    return std::any_of(achievements.begin(), achievements.end(), [&](const json& a) { return a == name; });
}

std::vector<std::string> GameServicesRecord::Achievements() {
    return Record()["achievements"].get<std::vector<std::string>>();
}

// Both tables are emptied together so that no day outlives its achievement; the leaderboards stay.
void GameServicesRecord::ResetAchievements() {
    Record()["achievements"] = json::array();
    Record()["earned"] = json::object();
    Store();
}

std::optional<std::string> GameServicesRecord::EarnedOn(std::string_view name) {
    // No value means not earned, while an empty string further down means earned on an unknown
    // day.
    if (!HasAchievement(name)) return std::nullopt;
    const json& earned = Record()["earned"];
    const auto it = earned.find(std::string(name));
    // An achievement from before the days were kept was earned on a day nobody noted.
    if (it == earned.end() || !it->is_string()) return std::string();
    return it->get<std::string>();
}

void GameServicesRecord::SubmitScore(std::string_view leaderboard, std::int64_t score) {
    // The old best, count and history are all read first, because the assignment below replaces
    // the whole board.
    const std::optional<std::int64_t> best = BestScore(leaderboard);
    const int submissions = Submissions(leaderboard);
    json history = json::array();
    for (const ScoreDay& entry : BestScores(leaderboard))
        history.push_back({{"score", entry.score}, {"day", entry.day}});
    // A score joins the history when the board has no best yet or when it beats the best; a tie
    // adds nothing. Sending 5, 3 and 9 leaves a history of 5 and 9, with last 9, best 9 and three
    // submissions.
    if (!best || score > *best) history.push_back({{"score", score}, {"day", Today()}});
    Record()["leaderboards"][std::string(leaderboard)] = {{"last", score},
                                                          {"best", best ? std::max(*best, score) : score},
                                                          {"submissions", submissions + 1},
                                                          {"history", history}};
    Store();
}

std::vector<GameServicesRecord::ScoreDay> GameServicesRecord::BestScores(std::string_view leaderboard) {
    std::vector<ScoreDay> scores;
    const json* board = Board(leaderboard);
    if (board == nullptr || !board->contains("history") || !(*board)["history"].is_array()) return scores;
    for (const json& entry : (*board)["history"]) {
        // A damaged entry is skipped and the others are kept; SubmitScore rebuilds the history
        // from this result, so the skipped entry is gone after the next score.
        if (!entry.is_object() || !entry.value("score", json()).is_number_integer()) continue;
        scores.push_back({entry["score"].get<std::int64_t>(), entry.value("day", std::string())});
    }
    return scores;
}

std::string GameServicesRecord::Today() {
    // A fixed day takes the place of the clock for every caller, so unlocks and scores get the
    // same date.
    if (!State().fixedDay.empty()) return State().fixedDay;
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // The date takes ten characters and a terminator, so sixteen bytes are enough for a four-digit
    // year.
    char day[16];
    std::strftime(day, sizeof day, "%Y-%m-%d", &local);
    return day;
}

void GameServicesRecord::SetToday(std::string day) { State().fixedDay = std::move(day); }

std::optional<std::int64_t> GameServicesRecord::LastScore(std::string_view leaderboard) {
    return BoardValue(leaderboard, "last");
}

std::optional<std::int64_t> GameServicesRecord::BestScore(std::string_view leaderboard) {
    return BoardValue(leaderboard, "best");
}

int GameServicesRecord::Submissions(std::string_view leaderboard) {
    // A board that was never used counts as zero submissions.
    return static_cast<int>(BoardValue(leaderboard, "submissions").value_or(0));
}

// Nothing is written here; the file on disk stays as the last Store left it.
void GameServicesRecord::Forget() {
    State().loaded = false;
    State().record = json();
}
