/*
 * Drives the world map headless to check how a mood follows its world's progress, how level music
 * is loaded and toggled, when dreams play around a level, and how saved flower colours are shown.
 * Each test makes its own MapGame and holds a CurrentWorldScope on its world while it calls the
 * map's objects directly. Much of the map's work runs on over later frames, so a test starts
 * something, then idles or waits a measured time before looking at the result. Where the saves
 * must shape the map, they are written first and Restart builds the scene again from them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapGame.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "progress/DreamParent.h"
#include "progress/LevelMoodsManager.h"
#include "progress/MoodBase.h"
#include "progress/StarFlowerLevel.h"

namespace {

LevelMoodsManager& Moods(MapGame& game) { return *game.map()._LevelMoodsManager; }

// The progress is read as the position of the mood's progress animation on layer 0, from 0 at its
// start to 1 at its end.
float ShownProgress(MapGame& game, int w) { return Moods(game).Mood(w)->_WorldProgressAnim->CurrentNormalizedTime(0); }

TEST(Moods, AWorldsMoodShowsItsProgressFrozenAtAnEighthPerLevel) {
    // No level, some and all eight: 3 levels give 3 * 0.125 = 0.375, and 8 give 1.0, the end of
    // the animation.
    for (const int achieved : {0, 3, 8}) {
        MapGame game;
        platform::CurrentWorldScope scope(game.world());
        game.Achieve(0, achieved);
        // The map takes its progress from the saves as it starts, so the levels just won are shown
        // by a scene made afresh.
        game.Restart();
        game.Idle();
        game.Press(0);
        game.Idle();
        EXPECT_FLOAT_EQ(ShownProgress(game, 0), achieved * 0.125f) << achieved << " levels";
        // A running animation would have moved on in these two seconds; the same value afterwards
        // shows that it is held in place.
        ASSERT_EQ(game.Play("wait 2"), "");
        EXPECT_FLOAT_EQ(ShownProgress(game, 0), achieved * 0.125f) << "frozen, " << achieved << " levels";
        EXPECT_EQ(Moods(game).progress, achieved);
    }
}

TEST(Moods, LookingAtAnotherWorldHidesTheOldMoodAndBringsInTheNew) {
    MapGame game;
    platform::CurrentWorldScope scope(game.world());
    game.Idle();
    LevelMoodsManager& moods = Moods(game);
    MoodBase& first = *moods.Mood(0);
    MoodBase& second = *moods.Mood(1);
    EXPECT_EQ(moods.LastMood, 0);
    EXPECT_TRUE(first.pS->isPlaying());

    // The call itself sends the old mood's mushrooms away and stops its particles, but the change
    // goes on over later frames. WorldChanging is therefore checked before Idle, which would run
    // the change to its end.
    moods.OpenWorld(1, false, false);
    EXPECT_TRUE(moods.WorldChanging());
    EXPECT_EQ(MapGame::Triggers(first.Mushrooms().front(), "shroom-exit"), 1);
    EXPECT_FALSE(first.pS->isPlaying());
    game.Idle();
    EXPECT_FALSE(moods.WorldChanging());
    EXPECT_EQ(moods.LastMood, 1);
    EXPECT_TRUE(first._Anim->IsInState("world-state-hidden"));
    EXPECT_FALSE(second._Anim->IsInState("world-state-hidden"));
    // A locked world stays grey and, as this one asks, without its drifting lights.
    EXPECT_FALSE(second.pS->isPlaying());

    // The mood already shown: the click and its ambience, no change to wait for.
    moods.OpenWorld(1, false, false);
    // Checked without an Idle in between, so a change that started here would be seen.
    EXPECT_FALSE(moods.WorldChanging());
}

TEST(Moods, AMoodWhoseParticlesNeverComeDoesNotLockTheMap) {
    MapGame game;
    platform::CurrentWorldScope scope(game.world());
    game.Idle();
    LevelMoodsManager& moods = Moods(game);
    // Its particle object under a parent that is never shown: it can never become active.
    platform::GameObject* nowhere = game.world().Create("Nowhere");
    nowhere->SetActive(false);
    // An object under an inactive parent stays inactive in the scene whatever its own flag says,
    // so the wait for these particles can end only by giving up.
    moods.Mood(2)->pS->gameObject()->SetParent(nowhere);
    moods.OpenWorld(2, false, true);
    // The two waits bracket the limit: the change still holds the map after 0.6 s and has let go
    // by 1.6 s.
    ASSERT_EQ(game.Play("wait 0.6"), "");
    EXPECT_TRUE(moods.WorldChanging());
    ASSERT_EQ(game.Play("wait 1"), "");
    EXPECT_FALSE(moods.WorldChanging());
    EXPECT_EQ(moods.LastMood, 2);

    // A mood without particles does not wait for any.
    moods.Mood(3)->pS = nullptr;
    // 0.35 s is less than the 0.6 s at which the mood above was still waiting, so passing here
    // means that the wait was skipped, not that it ran out.
    moods.OpenWorld(3, false, true);
    ASSERT_EQ(game.Play("wait 0.35"), "");
    EXPECT_FALSE(moods.WorldChanging());
}

TEST(Moods, OneWorldsMusicIsLoadedAtATimeAndAMissingOneIsSkippedWithAMessage) {
    MapGame game;
    platform::CurrentWorldScope scope(game.world());
    game.Idle();
    LevelMoodsManager& moods = Moods(game);
    // The resource name is built on each call from the current table, so it follows a later change
    // to worldClipsURL.
    const auto sheet = [&](int w) { return moods.musicURL + moods.worldClipsURL[static_cast<std::size_t>(w)]; };
    moods.SetWorldLevelProgress(0, 1);
    moods.LevelBegin();
    game.Idle();
    EXPECT_EQ(moods.previousClip, 1);
    EXPECT_TRUE(platform::Resources::IsLoaded(sheet(1)));
    moods.LevelEnd();

    // The second number picks the music: going from 1 to 4 must load the new sheet and release the
    // old one, so that only one is held.
    moods.SetWorldLevelProgress(0, 4);
    moods.LevelBegin();
    game.Idle();
    EXPECT_EQ(moods.previousClip, 4);
    EXPECT_TRUE(platform::Resources::IsLoaded(sheet(4)));
    EXPECT_FALSE(platform::Resources::IsLoaded(sheet(1)));
    moods.LevelEnd();

    platform::LogCapture log;
    // The name is replaced before LevelBegin, whose routine looks it up. The level must go on
    // without its music, with playingLevel still true.
    moods.worldClipsURL[5] = "NoSuchWorld";
    moods.SetWorldLevelProgress(0, 5);
    moods.LevelBegin();
    game.Idle();
    EXPECT_TRUE(log.Contains("the level music \"Music/NoSuchWorld\" is missing"));
    EXPECT_EQ(moods.previousClip, 4);  // what was loaded stays until another world's music comes
    EXPECT_TRUE(moods.playingLevel);
}

TEST(Moods, TheMusicToggleStopsAndRestartsTheLevelMusicOnlyDuringALevel) {
    MapGame game;
    platform::CurrentWorldScope scope(game.world());
    game.Idle();
    LevelMoodsManager& moods = Moods(game);
    moods.worldClipsURL[0] = "NeverThere";  // the routine waits on a load no one answers at once
    moods.MusicToggle(true);
    EXPECT_FALSE(moods.MusicRunning());  // on the map: nothing to restart
    // Begun with the music on, so the routine runs at once; from here the toggle has something to
    // stop and to start again.
    moods.LevelBegin();
    EXPECT_TRUE(moods.MusicRunning());
    moods.MusicToggle(false);
    EXPECT_FALSE(moods.MusicRunning());
    moods.MusicToggle(true);
    EXPECT_TRUE(moods.MusicRunning());
}

TEST(Dreams, ADreamPlaysBeforeOrAfterItsLevelAsItIsMarked) {
    MapGame game;
    platform::CurrentWorldScope scope(game.world());
    const DreamParent& dreams = *Moods(game)._Dream;
    struct Case {
        int world, level;
        bool atStart, plays;
    };
    // A dream belongs to one side of its level: level 2 of world 0 has it after and level 4 of
    // world 1 before, so the opposite question gets false. World 9 lies past the map's eight
    // worlds and must get false too.
    for (const Case c : std::vector<Case>{{0, 2, false, true},
                                          {0, 2, true, false},
                                          {1, 4, true, true},
                                          {1, 4, false, false},
                                          {0, 3, false, false},
                                          {9, 2, false, false}}) {
        EXPECT_EQ(dreams.GetShouldPlayDream(c.world, c.level, c.atStart), c.plays)
            << "world " << c.world << " level " << c.level << (c.atStart ? " before" : " after");
    }
    for (int w = 0; w < DreamParent::kWorldCount; ++w) EXPECT_FALSE(dreams.dreams[w]->_LevelDreams.empty()) << w;
}

TEST(Dreams, AWinPlaysTheDreamMarkedForAfterItsLevelAndNoOther) {
    struct Case {
        int level;
        int bubbles;  // dreams shown after the win
    };
    // Level 2 of world 0 is marked for a dream after it and level 1 is not, so the same win shows
    // one bubble or none.
    for (const Case c : {Case{2, 1}, Case{1, 0}}) {
        MapGame game;
        platform::CurrentWorldScope scope(game.world());
        // Wins the levels before this one, 0 to level - 1, so that the level won below is the next
        // to play.
        game.Achieve(0, c.level);
        game.Restart();
        game.Idle();
        game.Win(0, c.level);
        game.Idle();
        const DreamParent& dreams = *Moods(game)._Dream;
        EXPECT_EQ(MapGame::Triggers(dreams.dreamBubbleAnim, "show"), c.bubbles) << "level " << c.level;
        EXPECT_TRUE(dreams.dreamBubbleAnim->IsInState("Hidden"));
        EXPECT_TRUE(game.map().allowInput);
    }
}

TEST(Dreams, ALevelMarkedForADreamAtItsStartShowsItBeforeTheBoard) {
    MapGame game;
    platform::CurrentWorldScope scope(game.world());
    // A fresh game has only the first world open, so world 1 is unlocked and its levels 0 to 3 are
    // won before the map is made again and level 4 is pressed.
    game.SetWorldUnlocked(1, true);
    game.Achieve(1, 4);
    game.Restart();
    game.OpenLevelFromTheMap(1, 4);
    // A fixed wait instead of Idle, which would run on until the dream is over and its bubble
    // hidden.
    ASSERT_EQ(game.Play("wait 2"), "");
    const DreamParent& dreams = *Moods(game)._Dream;
    EXPECT_EQ(MapGame::Triggers(dreams.dreamBubbleAnim, "show"), 1);
    EXPECT_EQ(dreams.worldShowing, 1);
    game.Idle();
    EXPECT_TRUE(dreams.dreamBubbleAnim->IsInState("Hidden"));
}

TEST(Dreams, AMissingDreamOrDreamTableIsToldAndTheMapGoesOn) {
    MapGame game;
    platform::CurrentWorldScope scope(game.world());
    game.Idle();
    DreamParent& dreams = *Moods(game)._Dream;
    platform::LogCapture log;
    dreams.ShowDream(3, 0);
    EXPECT_TRUE(log.Contains("no dream to show for world 3 level 0"));
    game.Idle();
    EXPECT_TRUE(dreams.dreamBubbleAnim->IsInState("Hidden"));

    // Valid JSON of the wrong shape: "dreams" is a number here, and the table is refused with a
    // message.
    EXPECT_FALSE(dreams.LoadTable("{\"dreams\": 3}"));
    EXPECT_TRUE(log.Contains("the dream table cannot be read"));

    // A map without dreams skips the one a level asks for.
    game.Press(0);
    game.Idle();
    // Fetched while the map still has its dreams, so that DreamSelected is given a real dream and
    // only the means to show it is gone. Input must come back and dreamPlaying must end, or the
    // map would stay locked.
    const MapDream* dream = dreams.DreamOf(0, 2);
    Moods(game)._Dream = nullptr;
    game.map().DreamSelected(nullptr, dream);
    game.Idle();
    EXPECT_TRUE(log.Contains("the map has no dreams to show"));
    EXPECT_TRUE(game.map().allowInput);
    EXPECT_FALSE(game.map().dreamPlaying);
}

TEST(LevelFlowers, ASavedColourWithoutAPictureCountsAsNotAchieved) {
    MapGame game;
    platform::CurrentWorldScope scope(game.world());
    StarFlowerLevel& flowers = *game.Button(0)._StarFlowerLevel;
    const std::vector<int> pictures{10, 11, 12, 13};
    struct Case {
        std::vector<int> saved;
        std::vector<bool> achieved;
        std::vector<int> shown;
    };
    // A saved colour is an index into the pictures, and -1 means no flower: 0 shows 10 and 3 shows
    // 13. With four pictures, 4 is the first index past the end; it, 99 and -7 all end as -1,
    // without disturbing the valid colours beside them.
    for (const Case& c : std::vector<Case>{{{0, 3, -1}, {true, true, false}, {10, 13, -1}},
                                           {{4, 1, 99}, {false, true, false}, {-1, 11, -1}},
                                           {{-7, 2, 0}, {false, true, true}, {-1, 12, 10}}}) {
        flowers.LevelOpen(c.saved, pictures);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(flowers._Flowers[i].achieved, c.achieved[i]) << "flower " << i << " of " << c.saved[0];
            EXPECT_EQ(flowers.colours[i], c.shown[i]) << "flower " << i << " of " << c.saved[0];
        }
    }
    // A shorter list leaves the flowers past its end as they were.
    flowers.LevelOpen({1, 0, 2}, pictures);
    // The first call shows 11, 10 and 12. This one has a single entry, so only flower 0 is cleared
    // and flower 2 keeps picture 12.
    flowers.LevelOpen({-1}, pictures);
    EXPECT_FALSE(flowers._Flowers[0].achieved);
    EXPECT_TRUE(flowers._Flowers[1].achieved);
    EXPECT_EQ(flowers.colours[2], 12);
}

}  // namespace
