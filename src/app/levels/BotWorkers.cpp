#include "app/levels/BotWorkers.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"

namespace tamo {

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

QuietLog::QuietLog() { platform::Log::SetEcho(false); }
QuietLog::~QuietLog() { platform::Log::SetEcho(true); }

int WorkerCount(int jobs, std::size_t games) {
    const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const int wanted = jobs > 0 ? jobs : cores;
    return std::max(1, std::min(wanted, static_cast<int>(std::min<std::size_t>(games, 1024))));
}

std::vector<BotRun> PlayBotGames(const std::string& dataDir, const std::vector<BotGame>& games, double maxSeconds,
                                 int workers, const std::function<void(std::size_t, const BotRun&)>& finished) {
    std::vector<BotRun> runs(games.size());
    std::atomic<std::size_t> next{0};
    std::mutex reporting;  // one result at a time reaches `finished`
    // A worker takes the next game nobody has taken until none is left.
    const auto work = [&] {
        for (std::size_t i = next.fetch_add(1); i < games.size(); i = next.fetch_add(1)) {
            try {
                runs[i] = PlayLevelWithBot(dataDir, games[i].level, games[i].seed, maxSeconds);
            } catch (const std::exception& e) {
                // One faulty game must not end the others; play it alone with --headless --bot.
                runs[i].failure = std::string("the game stopped with an error: ") + e.what();
            }
            const std::lock_guard lock(reporting);
            if (finished) finished(i, runs[i]);
        }
    };
    std::vector<std::jthread> pool;
    for (int w = 1; w < workers && static_cast<std::size_t>(w) < games.size(); ++w) pool.emplace_back(work);
    work();  // the calling thread plays too
    return runs;
}

}  // namespace tamo
