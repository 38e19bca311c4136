/*
 * Walks the game from scene to scene until the ending has been seen and the map scene is active
 * again. Each turn of Run waits for the game to be idle, takes one step for the active scene and
 * then checks that the game is getting somewhere. On the map a step is a single button press, so
 * reaching a level takes several turns, and the level is played on the turn that finds the map in
 * its InGame mode. A step that returns text ends the journey with that text as the reason; one
 * that returns nothing lets the loop go on.
 */
#include "app/bot/Journey.h"

#include <string>

#include "app/RoundDriver.h"
#include "app/bot/Bot.h"
#include "board/LevelStat.h"
#include "platform/scene/World.h"
#include "platform/scenes/SceneManager.h"
#include "progress/LevelProgress.h"
#include "progress/LevelStatManagerBase.h"
#include "progress/NarrativeTimer.h"
#include "progress/World.h"
#include "progress/WorldManager.h"
#include "round/RoundManager.h"
#include "scenes/RoundSnapshot.h"
#include "ui/GenericUIPanel.h"

namespace tamo {
namespace {

// Name gives "3_5" for world 3, level 5; PlayLevel compares these names to count tries at the same
// level.
struct Place {
    int world = 0;
    int level = 0;
    std::string Name() const { return std::to_string(world) + "_" + std::to_string(level); }
};

// The first unlocked level not yet won, in world order: where a player goes next.
std::optional<Place> NextLevel() {
    for (LevelStatManagerBase* keeper : LevelStatManagerBase::Worlds()) {
        // A locked world is passed over even if it has levels left, and a negative answer from
        // FindNextLevel sends the search on to the next world.
        if (!keeper->worldUnlocked) continue;
        if (const int level = keeper->FindNextLevel(); level >= 0) return Place{keeper->world_num, level};
    }
    return std::nullopt;
}

std::string ModeName(WorldBtnMode mode) {
    switch (mode) {
        case WorldBtnMode::World: return "the worlds";
        case WorldBtnMode::Level: return "a world's levels";
        default: return "a level";
    }
}

// Holds the driver and the stream by reference, so both must outlive it, and hands its own address
// to the scene callback.
class Journey {
public:
    Journey(RoundDriver& driver, std::ostream& progress) : driver_(driver), progress_(progress) {
        // The ending may come and go within one wait for the game to be idle.
        endingSeen_ = platform::SceneManager::Current().activeSceneChanged.Connect(
            [this](const std::string&, const std::string& scene) {
                // Once set the flag stays set, although later scene changes report other names.
                sawEnding_ = sawEnding_ || scene == "End-Narrative";
            });
    }

    std::optional<std::string> Run() {
        while (!driver_.OutOfTime()) {
            // The scene's name is read only after the wait, so the turn acts on where the game
            // came to rest.
            driver_.Idle();
            const std::string scene = platform::SceneManager::Current().ActiveSceneName();
            std::optional<std::string> stuck;
            if (scene == "Intro-Narrative") {
                stuck = PassIntro();
            } else if (scene == "End-Narrative") {
                sawEnding_ = true;
                stuck = driver_.WaitForScene("GameScene");
            } else if (scene == "GameScene") {
                // The same scene comes before and after the ending; only the flag tells whether
                // this is the map to play on or the end of the journey.
                if (sawEnding_) return std::nullopt;
                stuck = OnMap();
            } else {
                stuck = "the game is in a scene it cannot leave: \"" + scene + "\"";
            }
            if (stuck) return stuck;
            if (auto still = NoticeStandingStill(scene)) return still;
        }
        return "the game time ran out at " + Where();
    }

private:
    // A first start asks for the language; then the story is tapped away, as a player may.
    std::optional<std::string> PassIntro() {
        const NarrativeTimer* intro = driver_.world().FindObjectOfType<NarrativeTimer>();
        // Without an intro object or a language panel on show there is nothing to choose, and the
        // screen is simply tapped.
        if (intro != nullptr && intro->LangUIPanel != nullptr && intro->LangUIPanel->ShowPanel()) {
            if (auto failure = Press("LanguageToggle_en")) return failure;
            driver_.Idle();
            if (auto failure = Press("LanguageContinue")) return failure;
            driver_.Idle();
        }
        driver_.TapScreenCentre();
        return driver_.WaitForScene("GameScene");
    }

    std::optional<std::string> OnMap() {
        WorldManager* map = WorldManager::instance;
        if (map == nullptr) return "\"GameScene\" has no world map";
        // A level in play comes first: the presses below are for the map's own buttons.
        if (map->Mode() == WorldBtnMode::InGame) return PlayLevel();
        const std::optional<Place> next = NextLevel();
        if (!next) return "every level is won, yet the ending has not come";
        // The same button names serve both modes: "WorldButton2" is world 2 while the worlds are
        // shown and level 2 once a world is open. The mode must therefore be known before the
        // number is chosen.
        if (map->Mode() == WorldBtnMode::World) return Press("WorldButton" + std::to_string(next->world));
        const World* open = map->selectedWorld;
        // With another world open, this turn only goes back; a later turn opens the right one.
        if (open == nullptr || open->worldNum != next->world) return Press("WorldBackButton");
        // Set before the press, because the round is played on a later turn and PlayLevel takes
        // its name from here.
        playing_ = *next;
        return Press("WorldButton" + std::to_string(next->level));
    }

    std::optional<std::string> Press(const std::string& name) {
        lastPress_ = name;
        return driver_.Click(name);
    }

    std::optional<std::string> PlayLevel() {
        // A new bot for each try, so actions refused in an earlier round are not held against this
        // one.
        Bot bot;
        PlayWithBot(driver_, bot);
        // Checked before the result, since a round cut short by the clock also reads "playing" and
        // would be taken for one the bot gave up.
        if (driver_.OutOfTime()) return "the game time ran out playing level " + playing_.Name();
        const std::string result = RoundResult(driver_.world());
        if (result == "playing") {
            // The board has nothing left to offer the bot: back to the map, as a player would.
            if (auto failure = LeaveThroughMenu()) return failure;
        } else {
            driver_.FinishEndSequence();
        }
        const bool won = result == "won";
        // Two losses and then a win at 3_5 are reported as tries 1, 2 and 3. The win clears
        // triedLevel_, so the next level starts again at 1. A round that was left counts as a try
        // like a lost one.
        tries_ = playing_.Name() == triedLevel_ ? tries_ + 1 : 1;
        triedLevel_ = won ? std::string() : playing_.Name();
        progress_ << "journey: " << playing_.Name() << " "
                  << (won                ? "won"
                      : result == "lost" ? "lost"
                                         : "left")
                  << " (try " << tries_ << ")" << std::endl;
        if (!won && tries_ >= kJourneyTriesPerLevel) {
            return "level " + playing_.Name() + " was not won in " + std::to_string(tries_) + " tries";
        }
        return std::nullopt;
    }

    std::optional<std::string> LeaveThroughMenu() {
        // The round's own button opens the menu; "Quit to map" leaves the level.
        if (auto failure = driver_.Click("MenuButton")) return failure;
        // Lets the menu settle before its own button is pressed.
        driver_.Idle();
        if (auto failure = driver_.Click("QuitButton")) return failure;
        driver_.Idle();
        return std::nullopt;
    }

    // The same place of the game seen again and again, with no level won in between, is a loop
    // the bot cannot leave.
    std::optional<std::string> NoticeStandingStill(const std::string& scene) {
        const WorldManager* map = WorldManager::instance;
        // A win changes the count of levels won and another failed try changes tries_, so rounds
        // that end do not look like standing still. Presses that lead nowhere leave the whole text
        // the same.
        const std::string place = scene + "/" + (map != nullptr ? ModeName(map->Mode()) : "") + "/" +
                                  std::to_string(WonLevels()) + "/" + std::to_string(tries_);
        sameTurns_ = place == lastPlace_ ? sameTurns_ + 1 : 0;
        lastPlace_ = place;
        // The first sight of a place counts 0, so the journey stops on the 21st turn in a row at
        // the same place.
        if (sameTurns_ < kTurnsStandingStill) return std::nullopt;
        return "nothing changes at " + Where() + " when " + lastPress_ + " is pressed";
    }

    static int WonLevels() {
        int won = 0;
        // Counts over all worlds, locked or not, as only a change in the number matters.
        for (const LevelStatManagerBase* keeper : LevelStatManagerBase::Worlds()) {
            for (int i = 0; i < keeper->LevelCount(); ++i) won += keeper->Level(i)->levelAcheived ? 1 : 0;
        }
        return won;
    }

    // Outside the map scene there is no mode or next level to tell, so the scene's name alone is
    // given.
    std::string Where() const {
        const std::string scene = platform::SceneManager::Current().ActiveSceneName();
        const WorldManager* map = WorldManager::instance;
        if (scene != "GameScene" || map == nullptr) return "the scene \"" + scene + "\"";
        return "the map showing " + ModeName(map->Mode()) + " (next level " +
               (NextLevel() ? NextLevel()->Name() : std::string("none")) + ")";
    }

    static constexpr int kTurnsStandingStill = 20;

    RoundDriver& driver_;
    std::ostream& progress_;
    bool sawEnding_ = false;
    platform::Connection endingSeen_;
    Place playing_;
    std::string triedLevel_;
    int tries_ = 0;
    std::string lastPress_ = "nothing";
    std::string lastPlace_;
    int sameTurns_ = 0;
};

}  // namespace

// The journey's state lives for this one call: a second call has not seen the ending and counts
// its tries afresh.
std::optional<std::string> PlayJourney(RoundDriver& driver, std::ostream& progress) {
    return Journey(driver, progress).Run();
}

}  // namespace tamo
