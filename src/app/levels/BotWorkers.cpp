#include "app/levels/BotWorkers.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <new>
#include <thread>

#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tamo {
namespace {

using Counter = std::atomic<std::size_t>;
static_assert(Counter::is_always_lock_free, "the shared game counter must work between processes");

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string pending;  // text read but not yet a whole line
};

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A worker takes the next game nobody has taken until none is left, and writes each result as
// "<game number> <run>\n".
[[noreturn]] void WorkerMain(Counter& next, int fd, const std::string& dataDir, const std::vector<BotGame>& games,
                             double maxSeconds) {
    for (std::size_t i = next.fetch_add(1); i < games.size(); i = next.fetch_add(1)) {
        const BotRun run = PlayLevelWithBot(dataDir, games[i].level, games[i].seed, maxSeconds);
        if (!WriteAll(fd, std::to_string(i) + " " + EncodeRun(run) + "\n")) break;
    }
    ::close(fd);
    ::_exit(0);  // leave the caller's buffers and exit handlers to the caller
}

std::vector<BotRun> PlayHere(const std::string& dataDir, const std::vector<BotGame>& games, double maxSeconds,
                             const std::function<void(std::size_t, const BotRun&)>& finished) {
    std::vector<BotRun> runs(games.size());
    for (std::size_t i = 0; i < games.size(); ++i) {
        runs[i] = PlayLevelWithBot(dataDir, games[i].level, games[i].seed, maxSeconds);
        if (finished) finished(i, runs[i]);
    }
    return runs;
}

std::vector<Worker> StartWorkers(int count, Counter& next, const std::string& dataDir,
                                 const std::vector<BotGame>& games, double maxSeconds) {
    std::vector<Worker> pool;
    for (int w = 0; w < count; ++w) {
        int fds[2];
        if (::pipe(fds) != 0) break;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            for (const Worker& other : pool) ::close(other.fd);
            WorkerMain(next, fds[1], dataDir, games, maxSeconds);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            break;
        }
        pool.push_back({pid, fds[0], {}});
    }
    return pool;
}

// Takes the whole lines of a worker's text as results.
void TakeLines(Worker& worker, std::vector<BotRun>& runs, std::vector<bool>& got,
               const std::function<void(std::size_t, const BotRun&)>& finished) {
    for (auto end = worker.pending.find('\n'); end != std::string::npos; end = worker.pending.find('\n')) {
        const std::string line = worker.pending.substr(0, end);
        worker.pending.erase(0, end + 1);
        const auto space = line.find(' ');
        if (space == std::string::npos) continue;
        const std::size_t i = std::stoul(line.substr(0, space));
        if (i >= runs.size() || got[i]) continue;
        runs[i] = DecodeRun(line.substr(space + 1));
        got[i] = true;
        if (finished) finished(i, runs[i]);
    }
}

void Collect(std::vector<Worker>& pool, std::vector<BotRun>& runs, std::vector<bool>& got,
             const std::function<void(std::size_t, const BotRun&)>& finished) {
    std::vector<Worker*> open;
    for (Worker& worker : pool) open.push_back(&worker);
    char buffer[1 << 16];
    while (!open.empty()) {
        std::vector<pollfd> fds;
        for (const Worker* worker : open) fds.push_back({worker->fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        std::vector<Worker*> still;
        for (std::size_t k = 0; k < fds.size(); ++k) {
            Worker& worker = *open[k];
            if (fds[k].revents == 0) {
                still.push_back(&worker);
                continue;
            }
            const ssize_t n = ::read(worker.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) {
                still.push_back(&worker);
                continue;
            }
            if (n <= 0) {
                ::close(worker.fd);
                worker.fd = -1;
                continue;
            }
            worker.pending.append(buffer, static_cast<std::size_t>(n));
            TakeLines(worker, runs, got, finished);
            still.push_back(&worker);
        }
        open = std::move(still);
    }
    for (Worker& worker : pool) {
        if (worker.fd >= 0) ::close(worker.fd);
        int status = 0;
        while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

}  // namespace

int WorkerCount(int jobs, std::size_t games) {
    const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const int wanted = jobs > 0 ? jobs : cores;
    return std::max(1, std::min(wanted, static_cast<int>(std::min<std::size_t>(games, 1024))));
}

std::vector<BotRun> PlayBotGames(const std::string& dataDir, const std::vector<BotGame>& games, double maxSeconds,
                                 int workers, const std::function<void(std::size_t, const BotRun&)>& finished) {
    if (workers <= 1 || games.size() <= 1) return PlayHere(dataDir, games, maxSeconds, finished);
    void* shared = ::mmap(nullptr, sizeof(Counter), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) return PlayHere(dataDir, games, maxSeconds, finished);
    Counter* next = new (shared) Counter(0);
    std::vector<Worker> pool = StartWorkers(workers, *next, dataDir, games, maxSeconds);
    std::vector<BotRun> runs(games.size());
    std::vector<bool> got(games.size(), false);
    Collect(pool, runs, got, finished);
    next->~Counter();
    ::munmap(shared, sizeof(Counter));
    if (pool.empty()) return PlayHere(dataDir, games, maxSeconds, finished);
    // A game whose worker died under it (a crash in the game) has no result; say so rather than
    // play it again here and take the caller down with it.
    for (std::size_t i = 0; i < games.size(); ++i) {
        if (got[i]) continue;
        runs[i].failure = "the game ended its process before it finished (a crash?); play it alone with "
                          "tamo --headless --bot to see why";
        if (finished) finished(i, runs[i]);
    }
    return runs;
}

std::string EncodeRun(const BotRun& run) {
    return nlohmann::json{{"result", run.result}, {"movesLeft", run.movesLeft}, {"shuffles", run.shuffles},
                          {"time", run.time},     {"report", run.report},       {"failure", run.failure}}
        .dump();
}

BotRun DecodeRun(const std::string& line) {
    BotRun run;
    try {
        const auto doc = nlohmann::json::parse(line);
        run.result = doc.at("result").get<std::string>();
        run.movesLeft = doc.at("movesLeft").get<int>();
        run.shuffles = doc.at("shuffles").get<int>();
        run.time = doc.at("time").get<double>();
        run.report = doc.at("report").get<std::string>();
        run.failure = doc.at("failure").get<std::string>();
    } catch (const nlohmann::json::exception& e) {
        run.failure = std::string("a worker's result could not be read: ") + e.what();
    }
    return run;
}

}  // namespace tamo
