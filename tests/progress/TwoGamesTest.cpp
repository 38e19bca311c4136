// Two games in one process, each in its own world on its own save folder, keep their saves,
// statistics and published instances apart.
#include "ProgressTestSupport.h"

#include "round/RoundManager.h"

namespace progress_test {
namespace {

// One game: a world with the game-control object on `folder` and one world of two levels.
struct Game {
    explicit Game(const fs::path& folder) {
        GameControl::SetSaveDirectorySetting(folder);  // the new world is current
        platform::GameObject* control = world.Create("GameControl");
        control->AddComponent<GameControl>();
        control->AddComponent<GameMode>();
        keepers = LevelWorlds::Build(world, LevelRecords::Parse(RecordsJson({2})));
    }
    LevelStat& Level(int l) { return *keepers.at(0)->Level(l); }

    platform::World world;
    std::vector<LevelStatManagerBase*> keepers;
};

class TwoGamesTest : public ProgressTest {
protected:
    fs::path Folder(const char* name) const { return dir_ / name; }
};

TEST_F(TwoGamesTest, ALevelWonInOneGameIsSavedInItsFolderOnly) {
    Game a(Folder("a"));
    Game b(Folder("b"));
    {
        const platform::CurrentWorldScope scope(a.world);
        LevelProgress::For(a.Level(1))->SaveCompletedLevel({0});
        EXPECT_EQ(SaveStores::Directory(), Folder("a"));
    }
    EXPECT_EQ(SaveStores::Directory(), Folder("b"));
    EXPECT_FALSE(b.Level(1).levelAcheived);
    // Started again on each folder, only a's knows the win.
    EXPECT_FALSE(Game(Folder("b")).Level(1).levelAcheived);
    EXPECT_TRUE(Game(Folder("a")).Level(1).levelAcheived);
}

TEST_F(TwoGamesTest, StatisticsCountForTheirOwnGame) {
    Game a(Folder("a"));
    Game b(Folder("b"));
    StatsBase::IncreaseLevelCount();
    StatsBase::IncreaseFlowersCollected();
    {
        const platform::CurrentWorldScope scope(a.world);
        StatsBase::IncreaseLevelCount();
        StatsBase::IncreaseLevelCount();
        EXPECT_EQ(StatsBase::levelsPlayed, 2);
        EXPECT_EQ(StatsBase::flowersCollected, 0);
    }
    EXPECT_EQ(StatsBase::levelsPlayed, 1);
    EXPECT_EQ(StatsBase::flowersCollectedThisLevel, 1);
}

TEST_F(TwoGamesTest, EachGamePublishesItsOwnRoundManager) {
    Game a(Folder("a"));
    RoundManager* inA = a.world.Create("round")->AddComponent<RoundManager>();
    Game b(Folder("b"));
    EXPECT_EQ(RoundManager::instance, nullptr);
    RoundManager* inB = b.world.Create("round")->AddComponent<RoundManager>();
    EXPECT_EQ(RoundManager::instance, inB);
    const platform::CurrentWorldScope scope(a.world);
    EXPECT_EQ(RoundManager::instance, inA);
}

}  // namespace
}  // namespace progress_test
