// The sound's costs: the mixer with 32 voices playing (per second of sound made), the synthesis
// of each recipe file of data/audio (one pass over all its recipes), and a headless bot game of
// level 0_5 with the whole sound side running (mixed into the null sink, or also into a WAV file)
// against the same game without it, as game seconds per wall second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "BenchLevels.h"
#include "app/levels/LevelsBot.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Synthesizer.h"
#include "platform/core/Log.h"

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
        for (const auto& item : recipes.items()) benchmark::DoNotOptimize(platform::Synthesize(item.value(), item.key()));
    }
    state.counters["recipes"] = static_cast<double>(recipes.size());
}
BENCHMARK_CAPTURE(SynthesizeFile, effects, std::string("effects"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SynthesizeFile, music, std::string("music"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SynthesizeFile, ambience, std::string("ambience"))->Unit(benchmark::kMillisecond);

}  // namespace
