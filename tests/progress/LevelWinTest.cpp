// A level's outcome as the round reports it: the order of a win, replays, the last level of a
// world, losses and quits, and starting a level through its world's keeper.
#include "ProgressTestSupport.h"

namespace progress_test {
namespace {

using nlohmann::json;

class LevelWinTest : public ProgressTest {
protected:
    // Each helper dumps the save folder afresh, so a check sees what is on disk at that moment,
    // not what the keepers hold in memory.
    json LegacyLevel(int w, int l) {
        return Dump()["legacy"]["Levels/" + std::to_string(w) + "_" + std::to_string(l) + ".es"];
    }
    json StoreLevel(int w, int l) {
        return Dump()["store"]["Levels/" + std::to_string(w) + "_" + std::to_string(l) + ".es3"];
    }
    // The JSON value is converted to bool, which throws on null, so even an EXPECT_FALSE on this
    // needs the file to exist with a false in it.
    bool WorldComplete(int w) {
        return Dump()["legacy"]["Levels/Worlds/World" + std::to_string(w) + "allLevelsComplete.es"]
                     ["allLevelsComplete"];
    }
};

TEST_F(LevelWinTest, AWinUnlocksTheNextLevelThenRecordsFlowersThenReportsTheWin) {
    Start({8});
    std::vector<std::string> calls;
    // The callbacks log their order: ShowLevel fires the play one, and CompleteAction fires either
    // the won or the finished one.
    Keeper(0).MStart(
        0, [&] { calls.emplace_back("won"); }, [&] { calls.emplace_back("play"); },
        [&](bool, bool) { calls.emplace_back("finished"); });
    ASSERT_TRUE(Keeper(0).ShowLevel(2));
    EXPECT_EQ(mode_->chosenLevel, &Level(0, 2));
    EXPECT_EQ(Keeper(0).LastPlayedLevel, 2);
    EXPECT_EQ(calls, std::vector<std::string>{"play"});

    // The round's end makes the three calls in this order.
    mode_->LevelStateSave(2);
    // 1 stands for a win; the test of losses and quits below gets 2 for a loss and 0 for leaving
    // through the menu.
    EXPECT_EQ(Keeper(0).colourNumber, 1);
    EXPECT_EQ(LegacyLevel(0, 3)["levelUnlocked"], true) << "the next level is saved before the flowers";
    EXPECT_EQ(LegacyLevel(0, 2)["levelAcheived"], false);

    // This call, not LevelStateSave, marks the level as won. Two flowers fill two of the three
    // entries and -1 marks the empty one, since 0 is a flower's colour too.
    Progress(0, 2).SaveCompletedLevel({1, 3});
    EXPECT_EQ(LegacyLevel(0, 2)["levelAcheived"], true);
    EXPECT_EQ(LegacyLevel(0, 2)["starValue"], json::array({1, 3, -1}));
    EXPECT_EQ(StoreLevel(0, 2), LegacyLevel(0, 2));
    EXPECT_EQ(calls, std::vector<std::string>{"play"});

    // The arguments are whether the level was won, its index and whether the player left through
    // the menu.
    mode_->CompleteAction(true, 2, false);
    EXPECT_EQ(calls, (std::vector<std::string>{"play", "won"}));
    EXPECT_EQ(Keeper(0).colourNumber, 1);
}

TEST_F(LevelWinTest, ReplaysKeepTheBestRating) {
    struct Replay {
        const char* name;
        std::vector<int> stars;
        std::vector<int> expected;
    };
    // Ratings compare by the number of flowers, not by colour, against a saved {0, 1}: one flower
    // loses to two, two against two takes the new colours, and none changes nothing.
    const std::vector<Replay> replays = {
        {"fewer flowers keep the old colours", {3}, {0, 1, -1}},
        {"as many flowers replace the colours", {2, 3}, {2, 3, -1}},
        {"more flowers replace and extend", {3, 2, 1}, {3, 2, 1}},
        {"no flowers at all keep the rating", {}, {0, 1, -1}},
    };
    for (const Replay& replay : replays) {
        SCOPED_TRACE(replay.name);
        Start({5});
        Progress(0, 4).SaveCompletedLevel({0, 1});
        Progress(0, 4).SaveCompletedLevel(replay.stars);
        EXPECT_EQ(Level(0, 4).starValue, replay.expected);
        EXPECT_TRUE(Level(0, 4).levelAcheived);
        Start({5});
        EXPECT_EQ(Level(0, 4).starValue, replay.expected) << "read back from the saves";
        EXPECT_EQ(StoreLevel(0, 4)["starValue"], json(replay.expected));
        // Without this the next case would start from the last rating: after {3, 2, 1} the two
        // flowers of {0, 1} would not replace it and the fourth case would fail.
        fs::remove_all(dir_ / "SaveGame");
    }
}

TEST_F(LevelWinTest, WinningTheLastLevelOfAWorldCompletesIt) {
    Start({0, 0, 0, 0, 0, 0, 0, 8});
    // Wins levels 0 to 6 without flowers, so the stars counted below come from 7_7 alone.
    WinLeading(7, 7);
    ASSERT_EQ(Keeper(7).currentWorldProgress(), 7);

    Keeper(7).LevelStateSave(7);  // the progress still counts 7: the last index completes the world
    EXPECT_TRUE(Keeper(7).allLevelsComplete);
    EXPECT_TRUE(WorldComplete(7));
    Progress(7, 7).SaveCompletedLevel({0, 0, 0});
    EXPECT_EQ(Keeper(7).currentWorldProgress(), 8);
    EXPECT_EQ(Keeper(7).worldStarsAchieved(), 3);
}

TEST_F(LevelWinTest, ReplayingAWorldAlreadyWonKeepsItComplete) {
    Start({0, 0, 8});
    WinLeading(2, 8);
    Keeper(2).LevelStateSave(3);  // progress is already 8: nothing to unlock, the world is complete
    EXPECT_TRUE(Keeper(2).allLevelsComplete);
    EXPECT_TRUE(WorldComplete(2));
}

TEST_F(LevelWinTest, WinningLevelThreeWithLevelFourOpenChangesNothingElse) {
    Start({0, 8});
    // Levels 0 to 3 are won, so progress is 4. Repeated wins of 2 and 3 may open 1_4 but must not
    // move one level further with each call.
    WinLeading(1, 4);
    Keeper(1).LevelStateSave(2);
    Keeper(1).LevelStateSave(3);
    Keeper(1).LevelStateSave(3);
    EXPECT_TRUE(Level(1, 4).levelUnlocked);
    EXPECT_FALSE(Level(1, 4).levelAcheived);
    EXPECT_FALSE(Level(1, 5).levelUnlocked);
    EXPECT_FALSE(Keeper(1).allLevelsComplete);
}

TEST_F(LevelWinTest, AllLevelsCompleteHoldsWithoutItsFlag) {
    Start({0, 0, 0, 0, 8, 1, 1});
    // Saves eight wins without calling LevelStateSave, which sets the flag, so AllLevelsComplete()
    // has to judge by the levels themselves.
    WinLeading(4, 8);
    EXPECT_FALSE(Keeper(4).allLevelsComplete);
    EXPECT_TRUE(Keeper(4).AllLevelsComplete());
    EXPECT_FALSE(WorldComplete(4));

    // At the next start a complete world opens the one after it (and that world's first level).
    Start({0, 0, 0, 0, 8, 1, 1});
    EXPECT_TRUE(Keeper(4).AllLevelsComplete());
    EXPECT_TRUE(Keeper(5).worldUnlocked);
    EXPECT_TRUE(Level(5, 0).levelUnlocked);
    // Opening does not cascade: world 5 is open now, but its one level is not won.
    EXPECT_FALSE(Keeper(6).worldUnlocked);
}

TEST_F(LevelWinTest, AWorldWithoutLevelsIsNeverComplete) {
    Start({3});
    EXPECT_EQ(Keeper(1).LevelCount(), 0);
    // With zero levels no level is left unwon, so a plain count would call the world complete and
    // open world 2.
    EXPECT_FALSE(Keeper(1).AllLevelsComplete());
    EXPECT_FALSE(Keeper(2).worldUnlocked);
}

TEST_F(LevelWinTest, LossesAndQuitsSayHowTheLevelEnded) {
    struct Ending {
        bool menu;
        int colour;
    };
    for (const Ending ending : {Ending{false, 2}, Ending{true, 0}}) {
        Start({2});
        std::vector<std::pair<bool, bool>> finished;
        bool won = false;
        Keeper(0).MStart(
            0, [&] { won = true; }, {}, [&](bool menu, bool back) { finished.emplace_back(menu, back); });
        ASSERT_TRUE(Keeper(0).ShowLevel(0));
        mode_->CompleteAction(false, 0, ending.menu);
        EXPECT_EQ(Keeper(0).colourNumber, ending.colour);
        EXPECT_EQ(finished, (std::vector<std::pair<bool, bool>>{{ending.menu, true}}));
        EXPECT_FALSE(won);
        EXPECT_FALSE(Level(0, 0).levelAcheived);
        EXPECT_FALSE(Level(0, 1).levelUnlocked);
    }
}

TEST_F(LevelWinTest, ShowLevelRefusesALevelTheWorldDoesNotHave) {
    Start({3});
    platform::LogCapture log;
    EXPECT_FALSE(Keeper(0).ShowLevel(3));
    EXPECT_FALSE(Keeper(0).ShowLevel(-1));
    EXPECT_EQ(mode_->chosenLevel, nullptr);
    EXPECT_EQ(Keeper(0).LastPlayedLevel, -1);
    EXPECT_TRUE(log.Contains("world 0 has no level 3"));
    EXPECT_FALSE(LevelWorlds::StartLevel(5, 0)) << "world 5 has no levels";
    EXPECT_TRUE(LevelWorlds::StartLevel(0, 2));
    EXPECT_EQ(mode_->chosenLevel, &Level(0, 2));
}

TEST_F(LevelWinTest, OutcomesAfterTheWorldIsGoneAreDropped) {
    Start({3});
    ASSERT_TRUE(Keeper(0).ShowLevel(1));
    auto complete = mode_->CompleteAction;
    auto stateSave = mode_->LevelStateSave;
    // Destroyed objects go at the end of a frame, so the Step is needed before the keeper is
    // really gone.
    world_->Destroy(Keeper(0).gameObject());
    world_->Step(1.0f / 60.0f);
    stateSave(1);  // the game mode outlives the scene; its callbacks must not reach a gone world
    complete(true, 1, false);
    // Winning 0_1 would open 0_2, so a closed 0_2 in the file shows that the late calls did
    // nothing.
    EXPECT_FALSE(Dump()["legacy"]["Levels/0_2.es"]["levelUnlocked"]);
}

TEST_F(LevelWinTest, DeletingTheSaveResetsWorldsAndLevelsButKeepsWorldCompleteFiles) {
    Start({8, 2});
    WinLeading(0, 8);
    // Writes the world-complete file as true, so that both its survival of the reset and the false
    // after the next start can be seen.
    Keeper(0).LevelStateSave(7);
    Keeper(1).ActivateWorld();
    WinLeading(1, 2);
    StatsBase::IncreaseLevelCount();

    for (auto* keeper : keepers_) keeper->IResetSave();
    const json dump = Dump();
    EXPECT_FALSE(dump["legacy"].contains("Levels/0_0.es"));
    EXPECT_FALSE(dump["store"].contains("Levels/0_0.es3"));
    EXPECT_FALSE(dump["legacy"].contains("Levels/Worlds/World1worldUnlocked.es"));
    EXPECT_FALSE(dump["store"].contains("Levels/Worlds/World1worldUnlocked.es3"));
    EXPECT_TRUE(dump["legacy"].contains("Levels/Worlds/World0allLevelsComplete.es"));
    EXPECT_TRUE(dump["legacy"].contains("StatManager.es")) << "the statistics are not part of the reset";

    Start({8, 2});  // the scene comes back: defaults, which rewrite the world-complete files too
    EXPECT_FALSE(Level(0, 0).levelAcheived);
    EXPECT_FALSE(Keeper(1).worldUnlocked);
    EXPECT_FALSE(Keeper(0).allLevelsComplete);
    EXPECT_FALSE(WorldComplete(0));
    StatsBase::LoadStats();
    EXPECT_EQ(StatsBase::levelsPlayed, 1);
}

}  // namespace
}  // namespace progress_test

namespace progress_test {
namespace {

TEST(LevelProgressTest, ARecordNotOnAnObjectHasNoProgressKeeper) {
    // A record on the stack belongs to no game object, so For has nowhere to look and answers
    // null. Code that dereferences the result at once, as the fixture's Progress does, needs a
    // record built into a world.
    LevelStat loose;
    EXPECT_EQ(LevelProgress::For(loose), nullptr);
}

}  // namespace
}  // namespace progress_test
