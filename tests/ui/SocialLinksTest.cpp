// The studio's pages: a press asks for the network's app link at once and for the web page after
// 0.85 s of real time, unless the game paused or resumed in between; a run without a person at
// the window only traces the requests and opens nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "support/RunProgram.h"
#include "ui/LinkOpener.h"
#include "ui/OpenURL.h"
#include "ui/SocialButton.h"

using Kind = LinkRequest::Kind;
using Type = OpenURL::ButtonType;

namespace {

constexpr float kFrame = 1 / 60.f;

class SocialLinks : public testing::Test {
protected:
    SocialLinks() : scope(world) {
        // The options menu stops the game's clock: the fallback has to run on real time.
        world.clock().timeScale = 0;
        recording = &LinkOpener::Instance().sinks().Recording();
        openURL = world.Create("Links")->AddComponent<OpenURL>();
        world.Step(kFrame);
    }

    SocialButton* Button(Type type) {
        auto* button = world.Create("Link")->AddComponent<SocialButton>();
        button->openURL = openURL;
        button->type = type;
        button->webUrl = openURL->WebAddress(type);
        return button;
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) world.Step(kFrame);
    }
    const std::vector<LinkRequest>& Requests() const { return recording->Requests(); }

    platform::World world;
    platform::CurrentWorldScope scope;
    platform::RecordingSink<LinkRequest>* recording = nullptr;
    OpenURL* openURL = nullptr;
};

struct Network {
    Type type;
    std::string appLink;
    std::string webPage;
};

TEST_F(SocialLinks, APressOpensTheAppLinkThenTheWebPageAfterTheFallback) {
    const Network networks[] = {
        {Type::Facebook, "fb://page/tamo-game", "https://tamo-game.github.io/"},
        {Type::Twitter, "twitter://user?user_id=tamo-game", "https://tamo-game.github.io/news"},
        {Type::Instagram, "instagram://user?username=tamo_game", "https://tamo-game.github.io/community"},
    };
    for (const Network& network : networks) {
        SCOPED_TRACE(network.appLink);
        recording->Clear();
        Button(network.type)->ShowPage();
        EXPECT_EQ(openURL->selectedUrl, network.webPage);
        EXPECT_EQ(Requests(), (std::vector<LinkRequest>{{Kind::AppLink, network.appLink}}));
        Run(0.8f);
        EXPECT_EQ(Requests().size(), 1u) << "the web page waits the whole fallback";
        Run(0.1f);
        EXPECT_EQ(Requests(),
                  (std::vector<LinkRequest>{{Kind::AppLink, network.appLink}, {Kind::WebPage, network.webPage}}));
        Run(2);
        EXPECT_EQ(Requests().size(), 2u) << "the web page opens once";
    }
}

TEST_F(SocialLinks, APauseOrResumeWhileTheFallbackWaitsCancelsItButNotTheNextPress) {
    for (const bool paused : {true, false}) {
        SCOPED_TRACE(paused ? "paused" : "resumed");
        recording->Clear();
        SocialButton* button = Button(Type::Twitter);
        button->ShowPage();
        Run(0.5f);
        LinkOpener::Instance().ApplicationPaused(paused);
        Run(2);
        EXPECT_EQ(Requests(), (std::vector<LinkRequest>{{Kind::AppLink, "twitter://user?user_id=tamo-game"}}));

        button->ShowPage();
        Run(1);
        ASSERT_EQ(Requests().size(), 3u);
        EXPECT_EQ(Requests().back(), (LinkRequest{Kind::WebPage, "https://tamo-game.github.io/news"}));
    }
}

TEST_F(SocialLinks, AnotherPressRestartsTheFallbackForTheNewPage) {
    Button(Type::Facebook)->ShowPage();
    Run(0.5f);
    Button(Type::Instagram)->ShowPage();
    Run(0.5f);
    EXPECT_EQ(Requests().size(), 2u);
    Run(0.5f);
    ASSERT_EQ(Requests().size(), 3u);
    EXPECT_EQ(Requests().back(), (LinkRequest{Kind::WebPage, "https://tamo-game.github.io/community"}));
}

// The statistics panel's button through the program, headless and in a window driven by a script:
// both trace the two requests, even when the panel closes before the web page's turn, and neither
// hands them to the browser.
TEST(SocialLinksRun, TheStatisticsPanelsButtonTracesTheLinksAndOpensNothingWithoutAPerson) {
    const std::string saves = testing::TempDir() + "/tamo-links-saves";
    const std::string path = testing::TempDir() + "/links.script";
    std::ofstream(path) << "settle\nkey Escape\nidle\nclick OptionsButton\nidle\nclick StatisticsButton\nidle\n"
                           "click HomePageButton\nclick StatsBackButton\nframes 120\n";
    std::vector<std::string> modes = {"--headless"};
    if (std::getenv("DISPLAY") != nullptr) modes.push_back("--screenshot " + testing::TempDir() + "/links.png");
    for (const std::string& mode : modes) {
        SCOPED_TRACE(mode);
        const auto run =
            testsupport::RunTamo(mode + " --level 0_2 --log debug --save-dir " + saves + " --script " + path,
                                 /*mergeErrors=*/true);
        ASSERT_EQ(run.exitCode, 0) << run.out;
        EXPECT_NE(run.out.find("link: app fb://page/tamo-game"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("link: web https://tamo-game.github.io/"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("no app for"), std::string::npos) << "a browser was asked";
    }
    std::filesystem::remove_all(saves);
}

}  // namespace
