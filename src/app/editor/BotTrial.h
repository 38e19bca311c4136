#pragma once
// The bot playing the level being edited, on background threads, so the editor's window goes on
// drawing while the games run. The games take the seeds `levels bot` gives the same level, so
// both find the same rate.
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "app/levels/LevelsBot.h"

namespace tamo::editor {

class BotTrial {
public:
    // Starts `runs` games of `level` (W_L named by `name`, numbered `actualLvlID` in the game).
    BotTrial(const std::string& dataDir, BotLevel level, const std::string& name, int actualLvlID, int runs,
             std::uint64_t seed);
    // Waits for the games still running.
    ~BotTrial() = default;
    BotTrial(const BotTrial&) = delete;
    BotTrial& operator=(const BotTrial&) = delete;

    int runs() const { return runs_; }
    std::uint64_t seed() const { return seed_; }
    int done() const { return done_.load(); }
    int won() const { return won_.load(); }
    bool finished() const { return finished_.load(std::memory_order_acquire); }
    // Once finished.
    const LevelBotResult& result() const { return result_; }
    void Wait() {
        if (thread_.joinable()) thread_.join();
    }

private:
    int runs_;
    std::uint64_t seed_;
    std::atomic<int> done_{0};
    std::atomic<int> won_{0};
    std::atomic<bool> finished_{false};
    LevelBotResult result_;
    std::jthread thread_;  // last: it starts once everything it uses is there
};

// "won 13 of 20 (65 %), lost 7, unfinished 0; moves left 3, shuffles 1 (medians)".
std::string DescribeResult(const LevelBotResult& result);

}  // namespace tamo::editor
