#pragma once
// The game services (achievements, the flowers leaderboard) kept on this machine until the
// platform's own services come: everything reported is written to "services.json" in the save
// directory, so a run can be checked after it ends. With no directory set the record is kept in
// memory only. Each achievement keeps the day it was earned, and each board the run of new best
// scores with their days. Main thread only.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameServicesRecord {
public:
    static constexpr std::string_view kFileName = "services.json";

    static void SetDirectory(std::filesystem::path directory);  // empty: memory only
    static const std::filesystem::path& Directory();

    // Local services need no log-in.
    static bool IsLoggedIn() { return true; }

    // An achievement may be reported many times; it is recorded once.
    static void UnlockAchievement(std::string_view name);
    static bool HasAchievement(std::string_view name);
    static std::vector<std::string> Achievements();
    static void ResetAchievements();
    // The day ("YYYY-MM-DD", local time) an achievement was earned; none while it is not.
    static std::optional<std::string> EarnedOn(std::string_view name);

    struct ScoreDay {
        std::int64_t score = 0;
        std::string day;
        bool operator==(const ScoreDay&) const = default;
    };

    // Keeps the last and the best score of each board and how often one was sent.
    static void SubmitScore(std::string_view leaderboard, std::int64_t score);
    static std::optional<std::int64_t> LastScore(std::string_view leaderboard);
    static std::optional<std::int64_t> BestScore(std::string_view leaderboard);
    static int Submissions(std::string_view leaderboard);
    // Every score that beat the best before it, oldest first (the latest is the best).
    static std::vector<ScoreDay> BestScores(std::string_view leaderboard);

    // Today's date as the record writes it; tests may set a fixed day.
    static std::string Today();
    static void SetToday(std::string day);  // empty: the clock's

    // Forgets what is held in memory (the file is read again on the next use).
    static void Forget();
};
