/*
 * Drives the world map through a running game and checks which worlds and levels are open, what a
 * win, a loss or a restart changes, and how dreams, touch and the stick are taken. Apart from the
 * plain stick lookup, each test builds its own MapGame and makes that game's world the current one
 * before anything else. The usual path is to let the game idle, press a button or play a level,
 * idle again so the map settles, and then read the WorldManager and its buttons. Animations are
 * checked by counting the triggers an animator was given, so playing twice shows up as well as not
 * playing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MapGame.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/scenes/SceneManager.h"
#include "progress/DreamParent.h"
#include "progress/EnvironmentObj.h"
#include "progress/GameLoad.h"
#include "progress/LevelMoodsManager.h"
#include "progress/MapArrow.h"
#include "progress/MapDream.h"
#include "progress/SaveKeys.h"
#include "progress/SaveStores.h"
#include "progress/TamoInWorld.h"
#include "progress/UIGuideProgress.h"
#include "progress/WorldBackButton.h"
#include "progress/WorldControllerSelection.h"
#include "progress/WorldSelectionBTN.h"
#include "progress/WorldTouch.h"

namespace {

// Looks for a part of the message and only at warning level, so the same words logged as an error
// do not count. The capture has to exist before the call that is expected to warn.
bool LoggedWarning(const platform::LogCapture& log, const std::string& part) {
    return std::any_of(log.Entries().begin(), log.Entries().end(), [&](const platform::LogEntry& e) {
        return e.level == platform::LogLevel::Warning && e.message.find(part) != std::string::npos;
    });
}

TEST(WorldMap, AFreshSaveOpensOnWorldZeroWithOnlyItsFirstLevel) {
    MapGame game;
    platform::CurrentWorldScope scope(game.world());
    game.Idle();
    WorldManager& map = game.map();
    EXPECT_EQ(map.Mode(), WorldBtnMode::World);
    EXPECT_EQ(map.currentWorldSelected, 0);
    EXPECT_FALSE(game.Button(0)._WorldBTN->CheckLocked());
    // The same eight buttons stand for the worlds and, once a world is open, for its levels.
    // CheckLocked therefore answers for worlds here and for the levels of world 0 in the loop
    // further down.
    for (int n = 1; n < 8; ++n) EXPECT_TRUE(game.Button(n)._WorldBTN->CheckLocked()) << "world " << n;

    game.Press(0);
    game.Idle();
    EXPECT_EQ(map.Mode(), WorldBtnMode::Level);
    EXPECT_EQ(map.selectedWorld, &game.Button(0));
    EXPECT_TRUE(map.allowInput);
    EXPECT_TRUE(map.backButton->showing);
    EXPECT_EQ(map.backButton->mode, WorldBtnMode::Level);
    EXPECT_FALSE(game.Button(0)._WorldBTN->CheckLocked());
    for (int n = 1; n < 8; ++n) EXPECT_TRUE(game.Button(n)._WorldBTN->CheckLocked()) << "level " << n;

    // Back to the worlds.
    map.backButton->ButtonClicked();
    game.Idle();
    EXPECT_EQ(map.Mode(), WorldBtnMode::World);
    EXPECT_EQ(map.selectedWorld, nullptr);
    // Button 3 was never pressed, so this shows that going back returns the other buttons to
    // worlds too, not just the one that was opened.
    EXPECT_EQ(game.Button(3).levelMode, WorldBtnMode::World);
}

TEST(WorldMap, ALockedWorldBouncesBackToTheWorlds) {
    MapGame game;
    platform::CurrentWorldScope scope(game.world());
    game.Idle();
    // World 3 is locked in a fresh save. The press may start a selection, but it must end with
    // input allowed, no world selected and all buttons interactable, or the player would be stuck
    // on the map.
    game.Press(3);
    game.Idle();
    WorldManager& map = game.map();
    EXPECT_EQ(map.Mode(), WorldBtnMode::World);
    EXPECT_TRUE(map.allowInput);
    EXPECT_EQ(map.selectedWorld, nullptr);
    for (int n = 0; n < 8; ++n) EXPECT_TRUE(game.Button(n).openWorldButton->interactable) << "button " << n;
    EXPECT_EQ(game.Button(0).levelMode, WorldBtnMode::World);
}

TEST(WorldMap, WinningALevelChosenOnTheMapUnlocksTheNextAndPlaysItsUnlockOnce) {
    MapGame game;
    platform::CurrentWorldScope scope(game.world());
    // On this board the single trace below wins the level. The loss tests use the "short" record,
    // where the same trace loses.
    game.UseFixture(0, 2, "red", "ui/one-move.record.json");
    game.OpenLevelFromTheMap(0, 2);
    ASSERT_EQ(game.Play("idle\nsettle\ntrace 0,0 0,1\nidle"), "");
    ASSERT_EQ(game.driver().Snapshot()["result"], "won");
    WorldManager& map = game.map();
    EXPECT_EQ(map.Mode(), WorldBtnMode::Level);
    EXPECT_TRUE(map.allowInput);
    // Levels count from 0 within a world, so winning level 2 opens level 3, and button 2 shows the
    // completion while button 3 shows the unlock.
    EXPECT_TRUE(game.Level(0, 3).levelUnlocked);
    EXPECT_TRUE(game.Button(2)._WorldBTN->_LevelCompleted->activeSelf());
    EXPECT_FALSE(game.Button(3)._WorldBTN->CheckLocked());
    EXPECT_EQ(MapGame::Triggers(game.Button(3)._WorldBTN->_Anim, "JustUnlocked"), 1);
    EXPECT_EQ(MapGame::Triggers(game.Button(2)._WorldBTN->_Anim, "JustCompleted"), 1);
    // Arrows share the index of the level they belong to. Colour 1 is the one after a win; the
    // loss test expects 2.
    EXPECT_TRUE(map.Arrows[2]->shown);
    EXPECT_EQ(map.Arrows[2]->colourIndex, 1);
}

TEST(WorldMap, ALossComesBackToTheLevelsWithTheArrowInTheFailureColour) {
    MapGame game;
    platform::CurrentWorldScope scope(game.world());
    game.UseFixture(0, 2, "red", "ui/one-move-short.record.json");
    game.OpenLevelFromTheMap(0, 2);
    ASSERT_EQ(game.Play("idle\nsettle\ntrace 0,0 0,1\nidle\nwait 1"), "");
    ASSERT_EQ(game.driver().Snapshot()["result"], "lost");
    WorldManager& map = game.map();
    EXPECT_EQ(map.Mode(), WorldBtnMode::Level);
    EXPECT_EQ(game.Button(2).levelMode, WorldBtnMode::Level);
    EXPECT_TRUE(map.backButton->showing);
    // Just the arrow of the level that was played is shown; an arrow left on for another level
    // would fail here.
    for (int n = 0; n < 8; ++n) EXPECT_EQ(map.Arrows[n]->shown, n == 2) << "arrow " << n;
    EXPECT_EQ(map.Arrows[2]->colourIndex, 2);
    EXPECT_FALSE(game.Level(0, 3).levelUnlocked);
}

TEST(WorldMap, AStraightStartPlaysTheLevelAsTheMapWouldAndItsEndComesBack) {
    MapGame game;
    platform::CurrentWorldScope scope(game.world());
    game.UseFixture(0, 2, "red", "ui/one-move-short.record.json");
    // A false result is the good one here: the answer carries something only when the start
    // failed. The checks that follow need the level to be running.
    ASSERT_FALSE(game.driver().StartMapLevel(0, 2));
    WorldManager& map = game.map();
    EXPECT_EQ(map.Mode(), WorldBtnMode::InGame);
    // Nothing was pressed, yet the map must hold the same selection a press would have left, world
    // 0 and level 2, so that the end of the level finds its way back to that world's levels.
    EXPECT_EQ(map.selectedWorld, &game.Button(0));
    EXPECT_EQ(map.selectedLevelNum, 2);
    ASSERT_EQ(game.Play("settle\ntrace 0,0 0,1\nidle"), "");
    EXPECT_EQ(map.Mode(), WorldBtnMode::Level);
    EXPECT_EQ(game.Keeper(0).colourNumber, 2);
}

TEST(WorldMap, FinishingAWorldUnlocksTheNextWhoseFirstOpeningPlaysOnce) {
    MapGame game;
    platform::CurrentWorldScope scope(game.world());
    // The second number is a count here and an index in Win: seven levels, 0 to 6, are already
    // won, and winning level 7 makes all eight. That last win is what finishes the world.
    game.Achieve(0, 7);
    game.Win(0, 7);
    game.Idle();
    WorldManager& map = game.map();
    auto* girl = game.map()._TAMO->_Anim;
    EXPECT_TRUE(game.Button(1).Unlocked());
    // Holds the number of the freshly unlocked world until that world is first opened, then goes
    // back to -1. The girl's "enterNewWorld" depends on this first opening.
    EXPECT_EQ(map.worldJustUnlocked, 1);
    EXPECT_EQ(map.Mode(), WorldBtnMode::World);
    EXPECT_EQ(map.backButton->mode, WorldBtnMode::World);
    EXPECT_EQ(MapGame::Triggers(girl, "worldUnlock"), 1);
    EXPECT_EQ(MapGame::Triggers(game.Button(1)._WorldBTN->_Anim, "JustUnlocked"), 1);

    game.Press(1);
    game.Idle();
    EXPECT_EQ(map.Mode(), WorldBtnMode::Level);
    EXPECT_EQ(map.worldJustUnlocked, -1);
    EXPECT_EQ(MapGame::Triggers(girl, "enterNewWorld"), 1);
    // Leaves the world and opens it again. The count must stay at 1, since the first opening used
    // up the unlock.
    map.WorldUnselected();
    game.Idle();
    game.Press(1);
    game.Idle();
    EXPECT_EQ(MapGame::Triggers(girl, "enterNewWorld"), 1);
}

// Winning the last level of a world runs the world's unlock only when that win finishes it.
TEST(WorldMap, TheLastLevelWonWithoutFinishingItsWorldUnlocksNothing) {
    struct Case {
        const char* name;
        int achievedBefore;  // leading levels of world 0 won before
        bool worldOneOpen;   // world 1 unlocked before
    };
    // Both cases win level 7 last. In the first all eight levels were won already, so nothing is
    // newly finished; in the second levels 0 to 2 and then 7 make four of eight. Either way the
    // map stays on the levels instead of going out to the worlds.
    for (const Case c : {Case{"a replay of a finished world", 8, true}, Case{"levels still to win", 3, false}}) {
        SCOPED_TRACE(c.name);
        MapGame game;
        platform::CurrentWorldScope scope(game.world());
        game.Achieve(0, c.achievedBefore);
        game.SetWorldUnlocked(1, c.worldOneOpen);
        game.Win(0, 7);
        game.Idle();
        WorldManager& map = game.map();
        EXPECT_EQ(map.worldJustUnlocked, -1);
        EXPECT_EQ(game.Button(1).Unlocked(), c.worldOneOpen);
        EXPECT_EQ(MapGame::Triggers(map._TAMO->_Anim, "worldUnlock"), 0);
        EXPECT_EQ(map.Mode(), WorldBtnMode::Level);
        EXPECT_TRUE(map.allowInput);
    }
}

TEST(WorldMap, WinningTheGamesLastLevelAsksForTheEnding) {
    MapGame game;
    platform::CurrentWorldScope scope(game.world());
    bool endingLoaded = false;
    game.world().Get<platform::SceneManager>().Register("End-Narrative",
                                                        [&](platform::World&) { endingLoaded = true; });
    // Leaves exactly one level of the game unwon: worlds 0 to 6 have all eight, world 7 has levels
    // 0 to 6. The restart lets the map start from that progress, which must open world 7 before
    // its last level can be won.
    for (int w = 0; w < 7; ++w) game.Achieve(w, 8);
    game.Achieve(7, 7);
    game.Restart();
    ASSERT_TRUE(game.Button(7).Unlocked());
    game.Win(7, 7);
    // Brackets the pause before the ending: the game already counts as complete and the girl has
    // her trigger, but the scene must not load yet. The further wait of 2 and a few frames must
    // bring it.
    ASSERT_EQ(game.Play("wait 5"), "");
    EXPECT_TRUE(game.map().completedGame);
    EXPECT_FALSE(endingLoaded);
    EXPECT_EQ(MapGame::Triggers(game.map()._TAMO->_Anim, "GameComplete"), 1);
    ASSERT_EQ(game.Play("wait 2\nframes 3"), "");
    EXPECT_TRUE(endingLoaded);
}

TEST(WorldMap, ASaveWithWorldsZeroToFourCompleteStartsWithWorldsOneToFiveOpen) {
    MapGame game;
    platform::CurrentWorldScope scope(game.world());
    for (int w = 0; w < 5; ++w) game.Achieve(w, 8);
    // Makes the save contradict itself: worlds 1 to 4 are complete but marked locked. Starting
    // must open them from the completed levels, and world 5 as well because world 4 is complete,
    // while 6 and 7 stay closed.
    for (int w = 1; w < 5; ++w) game.SetWorldUnlocked(w, false);
    game.Restart();
    for (int w = 0; w < 8; ++w) EXPECT_EQ(game.Button(w).Unlocked(), w <= 5) << "world " << w;
    EXPECT_EQ(game.map().worldsComplete(), 5);
}

TEST(WorldMap, ASavedWorldOffTheMapIsBroughtOnItWithAWarning) {
    MapGame game;
    platform::CurrentWorldScope scope(game.world());
    // Worlds run from 0 to 7, so 12 is past the end and must come back as 7, the nearest world on
    // the map. The capture begins before the restart because the warning is logged as the map
    // starts.
    SaveStores::LegacySave(SaveKeys::File("Worlds/currentWorldSelected.es"), std::int32_t{12});
    platform::LogCapture log;
    game.Restart();
    EXPECT_EQ(game.map().currentWorldSelected, 7);
    EXPECT_TRUE(LoggedWarning(log, "saved world 12"));
}

TEST(WorldMap, TheSelectedWorldAndTheFinishedGameComeBackAtTheNextStart) {
    MapGame game;
    platform::CurrentWorldScope scope(game.world());
    // World 1 has to be open before it can be pressed, and completing world 0 opens it at the
    // restart.
    game.Achieve(0, 8);
    game.Restart();
    game.Press(1);
    game.Idle();
    {
        // Sets the finished state by hand and saves it, which spares the test from winning all the
        // levels.
        game.map().completedGame = true;
        game.map().ISaveMethod();
    }
    game.Restart();
    EXPECT_EQ(game.map().currentWorldSelected, 1);
    EXPECT_TRUE(game.map().completedGame);
}

TEST(WorldMap, ADreamWaitsForTheMapThenPlaysInItsBubbleAndHoldsItsInputWhilePlaying) {
    MapGame game;
    platform::CurrentWorldScope scope(game.world());
    game.Idle();
    game.Press(0);
    game.Idle();
    WorldManager& map = game.map();
    DreamParent& dreams = *map._LevelMoodsManager->_Dream;
    const MapDream* dream = dreams.DreamOf(0, 2);
    ASSERT_NE(dream, nullptr);
    // With input held the request must be refused outright: no change of mode and no dream
    // started. The same call with input allowed is then taken, so the flag alone makes the
    // difference.
    map.allowInput = false;
    map.DreamSelected(nullptr, dream);
    EXPECT_EQ(map.Mode(), WorldBtnMode::Level);
    EXPECT_FALSE(map.dreamPlaying);

    map.allowInput = true;
    map.DreamSelected(nullptr, dream);
    EXPECT_EQ(map.Mode(), WorldBtnMode::InGame);
    EXPECT_FALSE(map.allowInput);
    game.Press(1);  // ignored while the dream plays
    EXPECT_EQ(map.selectedLevelNum, 0);
    // Into the bubble: the world's dream object moves under the showing parent and plays its
    // vignette, then goes back under the hidden one as the bubble closes.
    ASSERT_EQ(game.Play("wait 1.5"), "");
    EXPECT_TRUE(map.dreamPlaying);
    TheDream& shown = *dreams.dreams[0];
    EXPECT_EQ(shown.gameObject()->parent(), dreams.dreamShowParent);
    EXPECT_TRUE(dreams.dreamBubbleAnim->IsInState("Shown"));
    // The animator's "dream" number picks the vignette, so it must match the dream that was asked
    // for, not just the world's object.
    EXPECT_EQ(shown._Anim->GetInteger("dream"), dream->dreamNumber);
    EXPECT_TRUE(shown._Anim->IsInState("Dreaming"));
    // A second press, now during the vignette itself: input must stay held after the bubble has
    // opened as well as while it opens.
    game.Press(1);
    EXPECT_EQ(map.selectedLevelNum, 0);
    game.Idle();
    EXPECT_EQ(shown.gameObject()->parent(), dreams.dreamHiddentParent);
    EXPECT_TRUE(dreams.dreamBubbleAnim->IsInState("Hidden"));
    EXPECT_EQ(map.Mode(), WorldBtnMode::Level);
    EXPECT_TRUE(map.allowInput);
    EXPECT_FALSE(map.dreamPlaying);
}

// A dream's button lies beside its level's: while a level plays it takes none of the board's
// presses, and a dream asked for then does not open and hand the map back mid-level.
TEST(WorldMap, NoDreamOpensWhileALevelIsPlayed) {
    MapGame game;
    platform::CurrentWorldScope scope(game.world());
    game.UseFixture(0, 2, "red", "ui/one-move.record.json");
    ASSERT_FALSE(game.driver().StartMapLevel(0, 2));
    WorldManager& map = game.map();
    const MapDream* dream = map._LevelMoodsManager->_Dream->DreamOf(0, 2);
    ASSERT_NE(dream, nullptr);
    const platform::ui::UiButton* dreamButton = game.Button(2)._WorldBTN->dreamButton;
    ASSERT_NE(dreamButton, nullptr);
    for (const auto* collider : dreamButton->gameObject()->GetComponents<platform::Collider2D>())
        EXPECT_FALSE(collider->enabled()) << "the dream's button takes the board's presses";
    // Asks the map directly, past the button whose colliders are off, so the map's own refusal is
    // tested too.
    map.DreamSelected(nullptr, dream);
    // Long enough for a dream to show itself: in the test above one is already playing after 1.5.
    ASSERT_EQ(game.Play("wait 3"), "");
    EXPECT_FALSE(map.dreamPlaying);
    EXPECT_EQ(map.Mode(), WorldBtnMode::InGame);
    EXPECT_EQ(game.driver().Snapshot()["result"], "playing");
}

TEST(WorldMap, TheSaveIsNotDeletedWhileASceneLoads) {
    MapGame game;
    platform::CurrentWorldScope scope(game.world());
    game.Idle();
    const std::string levelFile = SaveKeys::File(SaveKeys::LevelFile(0, 0));
    // The file must be there to begin with, or finding it kept or deleted later would prove
    // nothing.
    ASSERT_TRUE(SaveStores::LegacyExists(levelFile));
    GameLoad::LoadingINProgress = true;
    platform::LogCapture log;
    game.map().ResetGame();
    EXPECT_TRUE(SaveStores::LegacyExists(levelFile));
    EXPECT_TRUE(LoggedWarning(log, "not deleted"));
    // The second reset differs from the first only in this flag, so the loading state is what held
    // the deletion back.
    GameLoad::LoadingINProgress = false;
    game.map().ResetGame();
    EXPECT_FALSE(SaveStores::LegacyExists(levelFile));
}

TEST(WorldMap, ALevelButtonShowsOnlyThePetalSetItsFlowersAllow) {
    MapGame game;
    platform::CurrentWorldScope scope(game.world());
    game.Idle();
    WorldSelectionBTN& button = *game.Button(0)._WorldBTN;
    // One digit for each petal set in order, 1 for a set that is on: "001" means only the third is
    // shown.
    const auto shownSets = [&] {
        std::string shown;
        for (auto* set : button.completedPetals) shown += set->activeSelf() ? '1' : '0';
        return shown;
    };
    struct Case {
        int stars;
        const char* shown;
    };
    // A world button counts the world's flowers, up to 24.
    for (const Case c : {Case{1, "100"}, Case{3, "001"}, Case{23, "001"}}) {
        button.savedStarCount = c.stars;
        button.TurnOnLevelState();
        EXPECT_EQ(shownSets(), c.shown) << c.stars << " flowers";
    }
    // With no flowers the sets are left as they were. The first was switched on by hand just now
    // and the third is still on from the case of 23, which gives "101".
    button.completedPetals[0]->SetActive(true);
    button.savedStarCount = 0;
    button.TurnOnLevelState();
    EXPECT_EQ(shownSets(), "101");
}

TEST(WorldMap, AButtonShowsItsFlowersRingAndLockForWhatItStandsFor) {
    MapGame game;
    platform::CurrentWorldScope scope(game.world());
    game.Idle();
    WorldSelectionBTN& button = *game.Button(0)._WorldBTN;
    const platform::Color gold{1, 0.8f, 0.2f, 1};
    // A level with three flowers shows the third petal set and takes the button's own level ring
    // colour, not the gold passed in. With none, below, the default petals and the white ring
    // appear, and the level still counts as open.
    button.LevelOpen(true, true, WorldBtnMode::Level, nullptr, 3, false, gold, gold);
    EXPECT_EQ(button.ringColour, button.levelRingColour);
    EXPECT_TRUE(button.completedPetals[2]->activeSelf());
    EXPECT_FALSE(button.completedPetalsDefault->activeSelf());
    button.LevelOpen(false, true, WorldBtnMode::Level, nullptr, 0, false, gold, gold);
    EXPECT_EQ(button.ringColour, button.defaultRingWhite);
    EXPECT_TRUE(button.completedPetalsDefault->activeSelf());
    EXPECT_FALSE(button.CheckLocked());
    // A finished world held back while the world before it plays its unlock.
    button.unlockedButWaiting = true;
    button.LevelOpen(true, true, WorldBtnMode::World, nullptr, 24, true, gold, gold);
    EXPECT_TRUE(button.CheckLocked());
    EXPECT_FALSE(button.wordldWithFullFlowers->activeSelf());
    EXPECT_FALSE(button.worldFlowerless->activeSelf());
    button.unlockedButWaiting = false;
    button.LevelOpen(true, true, WorldBtnMode::World, nullptr, 24, true, gold, gold);
    EXPECT_FALSE(button.CheckLocked());
    EXPECT_TRUE(button.wordldWithFullFlowers->activeSelf());
    EXPECT_EQ(button.ringColour, gold);
}

TEST(WorldMap, AHiddenGuideOnlyKeepsTheNumberItIsGiven) {
    MapGame game;
    platform::CurrentWorldScope scope(game.world());
    game.Idle();
    UIGuideProgress& guide = *game.map()._uiGuideProgress;
    guide.gameObject()->SetActive(false);
    // Counted before the change, because the guide may already have played while the game started.
    const int shows = MapGame::Triggers(guide._Anim, "g0");
    guide.SetProgressAnim(5);
    EXPECT_EQ(guide.Progress, 5);
    guide.gameObject()->SetActive(true);
    // Gives a late animation time to appear. Showing the guide again must not catch up on the
    // number it was given while hidden.
    ASSERT_EQ(game.Play("wait 2"), "");
    EXPECT_EQ(MapGame::Triggers(guide._Anim, "g0"), shows);
    EXPECT_EQ(MapGame::Triggers(guide._Anim, "s5"), 0);
    guide.SetProgressAnim(4);
    ASSERT_EQ(game.Play("wait 2"), "");
    EXPECT_EQ(MapGame::Triggers(guide._Anim, "s4"), 1);
}

TEST(WorldMap, TheStickPicksTheButtonItPointsAt) {
    struct Case {
        platform::Vec2 stick;
        int button;
    };
    // Buttons go clockwise from the top in eighths of a turn, so right is 2, down is 4 and left is
    // 6. Left is tried with a negative zero too, because an angle from atan2 jumps there from pi
    // to minus pi, and both must give button 6.
    for (const Case c : {Case{{0, 1}, 0}, Case{{0.6f, 0.6f}, 1}, Case{{1, 0}, 2}, Case{{0, -1}, 4}, Case{{-1, 0}, 6},
                         Case{{-1, -0.0f}, 6}, Case{{-0.7071f, 0.7071f}, 7}}) {
        const auto choice = WorldControllerSelection::ChoiceForStick(c.stick);
        ASSERT_TRUE(choice) << c.stick.x << ", " << c.stick.y;
        EXPECT_EQ(choice->button, c.button) << c.stick.x << ", " << c.stick.y;
    }
    // Pushes this short choose nothing: their lengths are 0.75 and about 0.58. The {0.6, 0.6}
    // above is about 0.85 long and does choose, although neither of its axes reaches 0.75.
    EXPECT_FALSE(WorldControllerSelection::ChoiceForStick({0.75f, 0}));
    EXPECT_FALSE(WorldControllerSelection::ChoiceForStick({0.3f, -0.5f}));
}

TEST(WorldMap, TheRingMovesOnlyForAStickPastItsDeadZoneAndPressesTheButtonItIsOn) {
    MapGame game;
    platform::CurrentWorldScope scope(game.world());
    game.Idle();
    WorldControllerSelection& ring = *game.map()._WorldControllerSelection;
    // About 0.71 long, so inside the dead zone; the ring stays on button 0.
    ring.Stick({0.5f, -0.5f});
    EXPECT_EQ(ring.currentWorldNum, 0);
    ring.Stick({-1, 0});
    EXPECT_EQ(ring.currentWorldNum, 6);
    // Button 6 is on the left, a quarter turn counter-clockwise from button 0 at the top.
    EXPECT_FLOAT_EQ(ring.angle, 90);
    ring.MainTap();  // world 6 is locked
    EXPECT_TRUE(ring.selectionLocked);
    EXPECT_EQ(game.map().Mode(), WorldBtnMode::World);
    // A tap on an open world must also clear the locked mark left by the tap before it.
    ring.Stick({0, 1});
    ring.MainTap();
    EXPECT_FALSE(ring.selectionLocked);
    EXPECT_EQ(game.map().selectedWorld, &game.Button(0));
}

TEST(WorldMap, TheTouchCycleStaysInsideTheSceneryOfTheCurrentWorld) {
    MapGame game;
    platform::CurrentWorldScope scope(game.world());
    game.Achieve(0, 5);  // the progress reaches past the one piece of scenery
    game.Idle();
    WorldTouch& touch = *WorldTouch::Instance;
    auto* mushroom = game.world().Create("Mushroom")->AddComponent<EnvironmentObj>();
    // World 0 gets a single piece of scenery, so a position taken from five won levels would run
    // past the end of this list. The cycle then goes scenery 0, statues 1, girl 2 and back to 0.
    touch.worldMushroomItems[0] = {mushroom};
    auto* girl = game.map()._TAMO->_Anim;
    // The girl may have been tapped before, so only the increase is checked.
    const int tapsBefore = MapGame::Triggers(girl, "Tapped");
    touch.Touch();
    EXPECT_TRUE(EnvironmentObj::EnvironmentObjTapped);
    EXPECT_EQ(touch.currentWorldType, 1);
    touch.Touch();  // no statues on the map: on to the girl
    EXPECT_EQ(touch.currentWorldType, 2);
    touch.Touch();
    EXPECT_EQ(MapGame::Triggers(girl, "Tapped"), tapsBefore + 1);
    EXPECT_EQ(touch.currentWorldType, 0);
}

}  // namespace
