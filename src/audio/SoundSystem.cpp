#include "audio/SoundSystem.h"

#include <future>
#include <map>
#include <mutex>
#include <random>

#include "audio/SoundController.h"
#include "audio/SoundSettings.h"
#include "board/LevelStat.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlAudioSink.h"
#include "platform/audio/WavFileSink.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "round/RoundManager.h"

namespace audio {
namespace {

// Hands the controller's requests to the sound system while it exists.
class PlaybackSink final : public platform::RequestSink<SoundRequest> {
public:
    explicit PlaybackSink(std::shared_ptr<SoundSystem*> system) : system_(std::move(system)) {}
    void Receive(const SoundRequest& request) override {
        if (*system_ != nullptr) (*system_)->Receive(request);
    }

private:
    std::shared_ptr<SoundSystem*> system_;
};

std::optional<nlohmann::json> ReadJson(const std::string& path, std::string& error) {
    const auto text = platform::Resources::LoadText(path);
    if (!text) {
        error = "the sound file " + path + " is missing";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        error = "the sound file " + path + ": " + e.what();
        return std::nullopt;
    }
}

// The catalogue file and every recipe of the recipe files in one object, by name.
struct SoundFiles {
    nlohmann::json catalogue;
    std::shared_ptr<const nlohmann::json> recipes;
};

std::optional<SoundFiles> ReadSoundFiles(std::string& error) {
    auto catalogue = ReadJson("audio/catalogue", error);
    if (!catalogue) return std::nullopt;
    auto all = std::make_shared<nlohmann::json>(nlohmann::json::object());
    for (const char* file : {"audio/effects", "audio/music", "audio/ambience"}) {
        auto recipes = ReadJson(file, error);
        if (!recipes) return std::nullopt;
        if (!recipes->is_object()) {
            error = "the sound file " + std::string(file) + " is not a table of recipes by name";
            return std::nullopt;
        }
        all->update(*recipes);
    }
    return SoundFiles{std::move(*catalogue), std::move(all)};
}

// The sound files of a data folder, read once for every game this process plays (the bot tool
// and the benchmarks play many, on several threads). Never changed once read, so each game
// reads them where they stand; they stay until the process ends (taking apart every recipe at
// exit only costs time).
std::mutex& SoundFilesGuard() {
    static std::mutex mutex;
    return mutex;
}

// The readings ahead not yet taken, by data folder.
std::map<std::string, std::future<std::optional<SoundFiles>>>& Ahead() {
    static auto& ahead = *new std::map<std::string, std::future<std::optional<SoundFiles>>>();
    return ahead;
}

const SoundFiles* CachedSoundFiles(std::string& error) {
    static auto& read = *new std::map<std::string, SoundFiles>();
    const std::lock_guard lock(SoundFilesGuard());
    const std::string& root = platform::Resources::Root();
    if (const auto it = read.find(root); it != read.end()) return &it->second;
    std::optional<SoundFiles> files;
    if (auto ahead = Ahead().find(root); ahead != Ahead().end()) {
        files = ahead->second.get();
        Ahead().erase(ahead);
    }
    if (!files) files = ReadSoundFiles(error);  // a reading ahead that failed says why again here
    if (!files) return nullptr;
    return &read.emplace(root, std::move(*files)).first->second;
}

}  // namespace

SoundFilesAhead::SoundFilesAhead(std::string dataDir) {
    const std::lock_guard lock(SoundFilesGuard());
    if (Ahead().count(dataDir) != 0) return;
    Ahead().emplace(dataDir, std::async(std::launch::async, [dataDir]() -> std::optional<SoundFiles> {
                        // This thread has no world: its own resource slot is given the folder.
                        platform::Resources::SetRoot(dataDir);
                        std::string error;
                        return ReadSoundFiles(error);
                    }));
}

SoundFilesAhead::~SoundFilesAhead() {
    // The thread reads through the process's shared texts, which go at exit: it is not left
    // running past the game that started it.
    const std::lock_guard lock(SoundFilesGuard());
    for (auto& [root, files] : Ahead()) files.wait();
    Ahead().clear();
}

SoundSystem::SoundSystem(platform::World& world) : world_(world), self_(std::make_shared<SoundSystem*>(this)) {
    world.Get<SoundController>().sinks().Attach<PlaybackSink>(self_);
}

SoundSystem::~SoundSystem() { *self_ = nullptr; }

std::optional<std::string> SoundSystem::Start(SoundOutput output) {
    std::string error;
    const SoundFiles* files = CachedSoundFiles(error);
    if (files == nullptr) return error;
    auto catalogue = SoundCatalogue::Parse(files->catalogue, error);
    if (!catalogue) return "the sound catalogue: " + error;
    const std::optional<bool> heard = OpenOutput(output, error);
    if (!heard) return error;

    const unsigned seed = output.seed ? static_cast<unsigned>(*output.seed) : std::random_device{}();
    library_ = std::make_unique<platform::ClipLibrary>(files->recipes);
    library_->SetWaitForRenders(output.waitForClips);
    library_->SetOutlinesOnly(!*heard);
    RequestShortSounds(*catalogue);
    auto& mixer = world_.Get<platform::AudioSystem>().mixer();
    // Headroom for the moments when a capture, its chimes and the music all sound at once.
    mixer.SetMasterVolume(kMasterVolume);
    playback_ = std::make_unique<SoundPlayback>(mixer, *library_, std::move(*catalogue), seed);
    triggers_ = std::make_unique<SoundTriggers>(*playback_, world_.Get<SoundSettings>(), seed + 1);
    startSoundAt_ = world_.clock().time + kStartSoundDelay;
    return std::nullopt;
}

std::optional<bool> SoundSystem::OpenOutput(SoundOutput& output, std::string& error) {
    auto& audioSystem = world_.Get<platform::AudioSystem>();
    bool heard = output.listener != nullptr;
    if (output.listener) audioSystem.AddSink(std::move(output.listener));
    if (output.wavFile) {
        auto wav = platform::WavFileSink::Create(*output.wavFile);
        if (!wav) {
            error = "the sound cannot be written to " + *output.wavFile;
            return std::nullopt;
        }
        audioSystem.AddSink(std::move(wav));
        heard = true;
    }
    std::unique_ptr<platform::AudioSink> device;
    if (output.device) {
        device = platform::SdlAudioSink::OpenQuietly();
        if (!device) platform::Log::Warning("no sound device: the game plays without sound");
    }
    heard = heard || device != nullptr;
    audioSystem.AddSink(device ? std::move(device) : std::make_unique<platform::NullSink>());
    return heard;
}

void SoundSystem::RequestShortSounds(const SoundCatalogue& catalogue) {
    // Made in the background from the start, so they are there when asked: the board's quick
    // sounds first, as a level asks for them first.
    for (const auto* list : {&catalogue.pops, &catalogue.splats, &catalogue.voices}) {
        for (const std::string& recipe : *list) library_->Request(recipe);
    }
    library_->Request(catalogue.splat);
    library_->Request(catalogue.startSound);
    for (const SfxEntry& entry : catalogue.effects) library_->Request(entry.recipe);
    for (const auto* tracks : {&catalogue.music, &catalogue.ambience}) {
        for (const TrackEntry& entry : *tracks) {
            if (entry.preload) library_->Request(entry.recipe);
        }
    }
}

void SoundSystem::Receive(const SoundRequest& request) {
    if (!started()) {
        platform::Log::Warning("SoundController has no instance set. Sound played too early.");
        return;
    }
    if (request.op == SoundOp::BinauralBeginGame && RoundManager::instance != nullptr &&
        RoundManager::instance->chosenLevel != nullptr) {
        triggers_->SetWorld(RoundManager::instance->chosenLevel->worldID);
    }
    triggers_->Receive(request);
}

void SoundSystem::OnPhase(platform::Phase phase, platform::World& world) {
    if (phase != platform::Phase::Tweens || !started()) return;
    const float delta = world.clock().deltaTime;
    playback_->Update(delta);
    triggers_->Update(delta);
    if (startSoundAt_ >= 0 && world.clock().time >= startSoundAt_ && triggers_->PlayStartSound()) startSoundAt_ = -1;
}

}  // namespace audio
