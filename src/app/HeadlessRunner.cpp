#include "app/HeadlessRunner.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <variant>

#include "app/DataFolder.h"
#include "app/Replay.h"
#include "app/RoundDriver.h"
#include "app/Script.h"
#include "app/bot/Bot.h"
#include "app/bot/Journey.h"
#include "audio/SoundSystem.h"
#include "board/LevelStat.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/PointerSystem.h"
#include "platform/resources/ResourceFile.h"
#include "platform/resources/Resources.h"
#include "platform/save/SavePaths.h"
#include "progress/GameControl.h"
#include "progress/LevelRecords.h"
#include "progress/LevelWorlds.h"
#include "progress/SaveStores.h"
#include "round/Analytics.h"
#include "ui/LocalisationManager.h"

namespace tamo {

std::optional<RunFailure> ApplyReplay(RunOptions& options) {
    if (!options.replay) return std::nullopt;
    if (options.script || options.level || options.levelFile || options.levelRecord || options.seed || options.bot)
        return RunFailure{2,
                          "--replay names its own level, seed and input; leave out --script, --level, --seed, --bot"};
    std::ifstream in(*options.replay, std::ios::binary);
    if (!in) return RunFailure{2, "the replay " + *options.replay + " cannot be read"};
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto start = ReadReplayStart(text);
    if (auto* fault = std::get_if<std::string>(&start)) return RunFailure{2, *options.replay + ": " + *fault};
    const ReplayStart& s = std::get<ReplayStart>(start);
    if (s.level != kWholeGameReplay) options.level = s.level;
    options.seed = s.seed;
    options.script = options.replay;
    options.screenWidth = s.width;
    options.screenHeight = s.height;
    return std::nullopt;
}

namespace {

using Failure = RunFailure;

// The text of a file named on the command line, or why it cannot be used, naming it:
// "level file F is not a regular file".
std::variant<std::string, Failure> Accept(platform::ResourceRead read, const std::string& subject, int status) {
    if (read.outcome == platform::ResourceRead::Outcome::Found) return std::move(read.content);
    return Failure{status, subject + " " + platform::ResourceFile::Problem(read.outcome)};
}

std::variant<std::string, Failure> ReadNamedFile(const std::string& what, const std::string& path, int status) {
    return Accept(platform::ResourceFile::ReadOne(path, false), what + " " + path, status);
}

// A level record file (one entry of levels.json).
std::variant<std::unique_ptr<LevelStat>, Failure> ReadLevelRecord(const std::string& file) {
    auto record = std::make_unique<LevelStat>();  // a record only: it joins no object
    std::string error;
    auto text = ReadNamedFile("level record", file, 1);
    if (auto* failure = std::get_if<Failure>(&text)) return *failure;
    if (!LevelStat::ReadRecord(std::get<std::string>(text), *record, error))
        return Failure{1, "level record " + file + ": " + error};
    // The record's place names the level's save file: one outside the game would be written and
    // never read again.
    if (record->worldID < 0 || record->worldID >= LevelRecords::kWorldCount || record->levelID < 0 ||
        record->levelID >= LevelRecords::kLevelsPerWorld) {
        return Failure{1, "level record " + file + ": level " + std::to_string(record->worldID) + "_" +
                              std::to_string(record->levelID) +
                              " lies outside the eight worlds of eight levels (0_0 to 7_7)"};
    }
    return record;
}

}  // namespace

std::variant<Script, RunFailure> LoadScript(const RunOptions& options) {
    if (!options.script) return Script{};
    auto text = *options.script == "-"
                    ? Accept(platform::ResourceFile::ReadStandardInput(), "the script on standard input", 2)
                    : ReadNamedFile("script", *options.script, 2);
    if (auto* failure = std::get_if<Failure>(&text)) return *failure;
    Script script = ParseScript(std::get<std::string>(text));
    if (script.error) return Failure{2, script.error->message};
    return script;
}

namespace {

// The texts of --level-file and --segment-file.
std::optional<Failure> ReadLevelTexts(const RunOptions& options, HeadlessLevelOptions& into) {
    for (auto [what, path, text, name] :
         {std::tuple{"level file", &options.levelFile, &into.levelText, &into.levelName},
          std::tuple{"segment file", &options.segmentFile, &into.segmentText, &into.segmentName}}) {
        if (!*path) continue;
        auto read = ReadNamedFile(what, **path, 1);
        if (auto* failure = std::get_if<Failure>(&read)) return *failure;
        *text = std::move(std::get<std::string>(read));
        *name = **path;
    }
    return std::nullopt;
}

}  // namespace

std::optional<RunFailure> StartLevel(RoundDriver& driver, const RunOptions& options) {
    HeadlessLevelOptions texts;
    if (auto failure = ReadLevelTexts(options, texts)) return failure;
    if (options.levelRecord && !options.level) {
        auto record = ReadLevelRecord(*options.levelRecord);
        if (auto* failure = std::get_if<Failure>(&record)) return *failure;
        if (auto reason = driver.Start(*std::get<std::unique_ptr<LevelStat>>(record), texts))
            return Failure{1, *reason};
        return std::nullopt;
    }
    const auto place = LevelWorlds::ParseLevelArgument(*options.level);
    if (!place || place->first >= LevelRecords::kWorldCount || place->second >= LevelRecords::kLevelsPerWorld) {
        return Failure{2, "--level needs W_L with world and level from 0 to 7, not '" + *options.level + "'"};
    }
    // Files named on the command line stand in for the level's own.
    const std::string suffix = "World" + std::to_string(place->first) + "/Level_" + std::to_string(place->first) + "_" +
                               std::to_string(place->second);
    if (texts.levelText) platform::Resources::Provide("GridLevels/" + suffix, *texts.levelText);
    if (texts.segmentText) platform::Resources::Provide("Segments/" + suffix, *texts.segmentText);
    // So does a record: the map's level plays with its moves and targets, and goes on to the next.
    std::unique_ptr<LevelStat> standIn;
    if (options.levelRecord) {
        auto record = ReadLevelRecord(*options.levelRecord);
        if (auto* failure = std::get_if<Failure>(&record)) return *failure;
        standIn = std::move(std::get<std::unique_ptr<LevelStat>>(record));
    }
    if (auto reason = driver.StartFromMap(place->first, place->second, standIn.get())) return Failure{1, *reason};
    return std::nullopt;
}

std::optional<RunFailure> PlayScriptAndBot(RoundDriver& driver, const RunOptions& options, const Script& script) {
    for (const ScriptCommand& command : script.commands) {
        if (auto failure = driver.Perform(command)) return Failure{2, *failure};
        if (driver.OutOfTime()) break;
    }
    if (options.bot) {
        Bot bot;
        PlayWithBot(driver, bot);
    }
    return std::nullopt;
}

std::optional<RunFailure> PlayScriptAndJourney(RoundDriver& driver, const RunOptions& options, const Script& script) {
    for (const ScriptCommand& command : script.commands) {
        if (auto failure = driver.Perform(command)) return Failure{2, *failure};
        if (driver.OutOfTime()) break;
    }
    if (!options.bot) return std::nullopt;
    // Frames given with --frames end the journey where they run out (a screenshot of a chosen
    // moment), which is no sign of a bot that is stuck.
    if (auto stuck = PlayJourney(driver, std::cerr); stuck && !driver.PlayedItsFrames())
        return Failure{1, "the bot is stuck: " + *stuck};
    return std::nullopt;
}

namespace {

int Fail(const Failure& failure) {
    std::cerr << "tamo: " << failure.message << std::endl;
    return failure.status;
}

void PrintRun(const RunOptions& options, nlohmann::ordered_json out, long frames,
              std::chrono::steady_clock::time_point started) {
    if (!options.dump && !options.report) return;
    if (options.report) {
        out["frames"] = frames;
        out["wallMs"] =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    }
    std::cout << out.dump() << std::endl;
}

// A run without a level plays the game from its first scene: the script's lines, then the bot
// through the whole game (--bot), or a player who does nothing for --frames frames.
int PlayWholeGame(RoundDriver& driver, const RunOptions& options, const Script& script,
                  std::chrono::steady_clock::time_point started) {
    if (auto failure = PlayScriptAndJourney(driver, options, script)) return Fail(*failure);
    if (!options.script && !options.bot) driver.PlayWhile([&driver] { return !driver.OutOfTime(); });
    const auto& clock = driver.world().clock();
    if (!options.dump && !options.report) {
        std::cout << nlohmann::json{{"frames", clock.frameCount}, {"time", RoundedSeconds(clock.time)}}.dump()
                  << std::endl;
    }
    PrintRun(options, driver.Snapshot(), clock.frameCount, started);
    return 0;
}

}  // namespace

std::string DataDirectory(const std::optional<std::string>& option) { return FindDataFolder(option); }

void ChooseLanguage(platform::World& world, const RunOptions& options) {
    if (options.language)
        world.Get<LocalisationManager>().chosenForRun = LocalisationManager::IndexOf(*options.language);
}

std::optional<RunFailure> StartSound(platform::World& world, const RunOptions& options, bool device) {
    const platform::CurrentWorldScope scope(world);
    audio::SoundOutput output;
    output.device = device;
    output.wavFile = options.audioOut;
    output.seed = options.seed;
    // A headless run that writes its sound hears each track when the game asks for it.
    output.waitForClips = !device && options.audioOut.has_value();
    if (auto fault = world.Get<audio::SoundSystem>().Start(std::move(output))) return Failure{1, *fault};
    return std::nullopt;
}

std::filesystem::path SaveDirectoryOf(const RunOptions& options) {
    return platform::SavePaths::ResolveSaveDirectory(
        options.saveDir ? std::optional<std::filesystem::path>(*options.saveDir) : std::nullopt);
}

int RunHeadless(const RunOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    const std::string dataDir = DataDirectory(options.dataDir);
    // The sound files take a while to parse and the saves' key to derive: both are done on other
    // threads while the game sets itself up.
    const audio::SoundFilesAhead soundFiles(dataDir);
    SaveStores::DeriveKeyAhead(SaveDirectoryOf(options));
    auto script = LoadScript(options);
    if (auto* failure = std::get_if<Failure>(&script)) return Fail(*failure);
    if (auto fault = DataFolderFault(dataDir)) return Fail({1, *fault});

    platform::EngineOptions engineOptions;
    engineOptions.seed = options.seed;
    engineOptions.headless = true;
    engineOptions.dataDir = dataDir;
    platform::Engine engine(engineOptions);
    if (options.screenWidth > 0)
        engine.world().Get<platform::PointerSystem>().SetScreenSize(options.screenWidth, options.screenHeight);
    if (auto failure = StartSound(engine.world(), options, /*device=*/false)) return Fail(*failure);
    ChooseLanguage(engine.world(), options);
    // A headless game has nobody to ask for a language on its first start: without --language it
    // goes on in the one it has (English on a fresh save folder). A replay answers as the player
    // did in the window.
    engine.world().Get<LocalisationManager>().nobodyToAsk = !options.language && !options.replay;
    const bool playsALevel = options.level || options.levelRecord || options.levelFile;
    if (options.levelFile && !options.levelRecord && !options.level) {
        return Fail({2, "--level-file needs --level-record (or --level) for the level's moves and targets"});
    }

    const auto saveDir = SaveDirectoryOf(options);
    GameControl::SetSaveDirectorySetting(saveDir);
    Analytics::SetDirectory(Analytics::StateDirectory());
    Analytics::AdoptOldFile(saveDir.string());

    // A game left alone runs for ten seconds unless told otherwise.
    const bool leftAlone = !playsALevel && !options.script && !options.bot;
    RoundDriver driver(engine, options.maxSeconds, leftAlone && options.frames < 0 ? 600 : options.frames);
    if (playsALevel) {
        if (auto failure = StartLevel(driver, options)) return Fail(*failure);
    } else if (auto failure = driver.StartGame()) {
        return Fail({1, *failure});
    }
    if (!playsALevel) return PlayWholeGame(driver, options, std::get<Script>(script), started);
    if (auto failure = PlayScriptAndBot(driver, options, std::get<Script>(script))) return Fail(*failure);
    if (!options.script && !options.bot) driver.Settle();
    if (auto failure = driver.LoadFailure()) return Fail({1, *failure});

    // The board as the round was decided; then the round plays its end sequence, which saves
    // the flowers its spirits bring home.
    auto out = driver.Snapshot();
    const long framesPlayed = engine.world().clock().frameCount;
    driver.FinishEndSequence();
    PrintRun(options, std::move(out), framesPlayed, started);
    return 0;
}

}  // namespace tamo
