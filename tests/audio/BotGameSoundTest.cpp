// A headless bot game that writes its sound: the file lasts the game's time, is not silent, and
// each seed traced is heard as its pop, at the moment it was traced.
#include <gtest/gtest.h>

#include <cstring>

#include "app/HeadlessRunner.h"
#include "app/RoundDriver.h"
#include "app/bot/Bot.h"
#include "audio/SoundController.h"
#include "audio/SoundSettings.h"
#include "audio/SoundSystem.h"
#include "platform/audio/Synthesizer.h"
#include "support/AudioSignals.h"
#include "support/Files.h"
#include "support/ScratchSaves.h"
#include "support/TestEngine.h"

namespace {

// When each pop was asked for (game seconds) and which of the five it was.
struct PopAsked {
    double time;
    int pop;
};
class PopTimes final : public platform::RequestSink<audio::SoundRequest> {
public:
    PopTimes(const platform::World& world, std::vector<PopAsked>& pops) : world_(world), pops_(pops) {}
    void Receive(const audio::SoundRequest& request) override {
        if (request.op == audio::SoundOp::Pop) pops_.push_back({world_.clock().time, request.id});
    }

private:
    const platform::World& world_;
    std::vector<PopAsked>& pops_;
};

audiotest::Signal ReadWav(const std::filesystem::path& path) {
    const std::string bytes = test_support::ReadBytes(path);
    audiotest::Signal signal;
    for (std::size_t at = 44; at + 4 <= bytes.size(); at += 4) {
        std::int16_t frame[2];
        std::memcpy(frame, bytes.data() + at, 4);
        signal.left.push_back(frame[0] / 32768.0f);
        signal.right.push_back(frame[1] / 32768.0f);
    }
    return signal;
}

TEST(BotGameSound, TheSoundLastsTheGameAndHoldsAPopForEachTracedSeed) {
    test_support::ScratchSaves saves("bot-sound");
    const std::filesystem::path wav = saves.folder() / "game.wav";
    std::vector<PopAsked> pops;
    double gameSeconds = 0;
    float popVolume = 0;
    {
        auto engine = test_support::MakeSceneTestEngine(7);
        const platform::CurrentWorldScope scope(engine->world());
        // Without the music, whose notes share the pops' scale, each pop stands clear.
        engine->world().Get<audio::SoundSettings>().SetMusicOn(false);
        saves.Use();
        std::filesystem::create_directories(saves.folder());
        tamo::RunOptions options;
        options.seed = 7;
        options.audioOut = wav.string();
        ASSERT_FALSE(tamo::StartSound(engine->world(), options, /*device=*/false).has_value());
        engine->world().Get<audio::SoundController>().sinks().Attach<PopTimes>(engine->world(), pops);
        tamo::RoundDriver driver(*engine, 300, -1);
        ASSERT_EQ(driver.StartFromMap(0, 5), std::nullopt);
        tamo::Bot bot;
        tamo::PlayWithBot(driver, bot);
        driver.FinishEndSequence();
        gameSeconds = engine->world().clock().unscaledTime;
        popVolume = engine->world().Get<audio::SoundSystem>().triggers().splatSource().volume();
    }
    const audiotest::Signal heard = ReadWav(wav);
    EXPECT_NEAR(double(heard.size()), gameSeconds * 48000, 2.0);
    EXPECT_GT(audiotest::Rms(heard.left), 0.02);
    EXPECT_GT(audiotest::Rms(heard.right), 0.02);

    ASSERT_GT(pops.size(), 10u);
    const nlohmann::json recipes = audiotest::RecipeFile("effects");
    const std::vector<double> pitch = {523.25, 587.33, 659.26, 783.99, 880.0};
    constexpr std::size_t kWindow = 2400;  // 50 ms
    constexpr std::size_t kGlide = 960;    // a pop glides up to its note over its first 20 ms or so
    std::vector<double> expected;
    for (int p = 0; p < 5; ++p) {
        // A pop as the board plays it: on its own player, at that player's volume, in the mix.
        const auto clip = platform::Synthesize(recipes.at("pop" + std::to_string(p)), "pop");
        expected.push_back(popVolume * audio::SoundSystem::kMasterVolume *
                           audiotest::Strength(audiotest::Channel(*clip, 0), pitch[p], kGlide, kGlide + kWindow));
    }
    std::size_t clearOnsets = 0;
    for (std::size_t i = 0; i < pops.size(); ++i) {
        // A frame's sound is mixed at its end: what was asked for during it starts one frame back.
        const std::size_t onset = static_cast<std::size_t>(std::lround(pops[i].time * 48000)) - 800 + kGlide;
        const int p = pops[i].pop;
        const double after = audiotest::Strength(heard.left, pitch[p], onset, onset + kWindow);
        EXPECT_GT(after, 0.5 * expected[p]) << "pop " << i << " (" << p << ") at " << pops[i].time << " s";
        // Where the mix was quiet at the pop's note just before (no earlier pop or chime on it),
        // the pop is heard rising out of it at its own moment.
        const double before = audiotest::Strength(heard.left, pitch[p], onset - kWindow, onset);
        if (before < 0.25 * expected[p]) {
            ++clearOnsets;
            EXPECT_GT(after, 3 * before) << "pop " << i << " at " << pops[i].time << " s";
        }
    }
    EXPECT_GT(clearOnsets, pops.size() / 2);
}

}  // namespace
