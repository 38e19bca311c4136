#pragma once
// The game services (achievements, the flowers leaderboard) kept on this machine until the
// platform's own services come: everything reported is written to "services.json" in the save
// directory, so a run can be checked after it ends. With no directory set the record is kept in
// memory only. Main thread only.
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

    // Keeps the last and the best score of each board and how often one was sent.
    static void SubmitScore(std::string_view leaderboard, std::int64_t score);
    static std::optional<std::int64_t> LastScore(std::string_view leaderboard);
    static std::optional<std::int64_t> BestScore(std::string_view leaderboard);
    static int Submissions(std::string_view leaderboard);

    // Forgets what is held in memory (the file is read again on the next use).
    static void Forget();
};
