// The sound's costs: the mixer with 32 voices playing (per second of sound made), the synthesis
// of each recipe file of data/audio (one pass over all its recipes), and a headless bot game of
// level 0_5 with the whole sound side running (mixed into the null sink, or also into a WAV file)
// against the same game without it, as game seconds per wall second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "BenchLevels.h"
#include "app/HeadlessRunner.h"
#include "app/RoundDriver.h"
#include "app/bot/Bot.h"
#include "board/LevelStat.h"
#include "platform/Engine.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Synthesizer.h"
#include "platform/core/Log.h"
#include "progress/GameControl.h"
#include "progress/SaveStores.h"
#include "round/Analytics.h"

namespace {

nlohmann::json Recipes(const std::string& file) {
    std::ifstream in(std::string(TAMO_DATA_DIR) + "/audio/" + file + ".json");
    return nlohmann::json::parse(in);
}

void BM_MixerWith32Voices(benchmark::State& state) {
    platform::Mixer mixer;
    const nlohmann::json recipes = Recipes("music");
    const platform::ClipRef clip = platform::Synthesize(recipes.at("level_complete"), "voice");
    for (int i = 0; i < 32; ++i) {
        platform::AudioPlayer& player = mixer.AddPlayer();
        player.SetClip(clip);
        player.SetLoop(true);
        player.SetPitch(0.8f + 0.02f * static_cast<float>(i));
        player.SetVolume(0.03f);
        if (i % 4 == 0) player.lowPass().SetEnabled(true);
        player.Play();
    }
    std::vector<float> block(800 * 2);  // one frame at 60 frames a second
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) mixer.Mix(block.data(), 800);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetLabel("per second of sound");
}
BENCHMARK(BM_MixerWith32Voices)->Unit(benchmark::kMillisecond);

void SynthesizeFile(benchmark::State& state, const std::string& file) {
    const nlohmann::json recipes = Recipes(file);
    for (auto _ : state) {
        for (const auto& item : recipes.items())
            benchmark::DoNotOptimize(platform::Synthesize(item.value(), item.key()));
    }
    state.counters["recipes"] = static_cast<double>(recipes.size());
}
BENCHMARK_CAPTURE(SynthesizeFile, effects, std::string("effects"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SynthesizeFile, music, std::string("music"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SynthesizeFile, ambience, std::string("ambience"))->Unit(benchmark::kMillisecond);

// Argument: 0 without the sound side, 1 mixed into the null sink, 2 also written to a WAV file.
void BM_BotGameWithSound(benchmark::State& state) {
    platform::Log::SetEcho(false);
    const auto scratch = std::filesystem::path("/dev/shm") / ("tamo-sound-bench-" + std::to_string(::getpid()));
    LevelStat record;
    std::string error;
    LevelStat::ReadRecord(bench::LevelRecord(0, 5), record, error);
    std::uint64_t seed = 1;
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        {
            platform::EngineOptions engineOptions;
            engineOptions.dataDir = TAMO_DATA_DIR;
            engineOptions.seed = seed++;
            platform::Engine engine(engineOptions);
            // A fresh save folder of the game's own, as the bot tool gives each game.
            std::filesystem::remove_all(scratch);
            GameControl::SetSaveDirectorySetting(scratch);
            Analytics::SetDirectory(scratch.string());
            if (state.range(0) > 0) {
                tamo::RunOptions options;
                options.seed = engineOptions.seed;
                if (state.range(0) == 2) options.audioOut = (scratch.string() + ".wav");
                if (auto failure = tamo::StartSound(engine.world(), options, /*device=*/false)) {
                    state.SkipWithError(failure->message.c_str());
                }
            }
            tamo::RoundDriver driver(engine, 600, -1);
            if (auto failure = driver.Start(record, {})) state.SkipWithError(failure->c_str());
            tamo::Bot bot;
            tamo::PlayWithBot(driver, bot);
            gameSeconds += engine.world().clock().time;
        }
        SaveStores::Close();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    std::filesystem::remove(scratch.string() + ".wav");
    std::filesystem::remove_all(scratch);
    state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    platform::Log::SetEcho(true);
}
BENCHMARK(BM_BotGameWithSound)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
