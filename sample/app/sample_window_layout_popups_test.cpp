// The rest of the sample's screens and popups walked at each layout size and
// held to the layout rules, in two groups that run side by side:
// - after a first level: the missions popup the home screen opens by itself
//   (its coins in flight a picture only), the sandbox store's confirm sheet and
//   the notice of a cancelled purchase, the quiz list, the options'
//   languages panel (a picture only), the shop menu and the collection menu;
// - the choice popup as the home screen's Quit and the languages panel's
//   confirmation fill it, the post-shop card after a visit to the shop, and
//   the notice of a purchase confirmed in the sandbox store;
// - four levels on, against the loopback game-service server this test
//   starts: the daily reward popup closed and opened, its rewarded test ad (a
//   picture only), the ad-removal offer in the choice popup, the leaderboard
//   menu with the player's group, the profile,
//   and at the next start the week's result popup.
// A screenshot of each in the build folder (layout-sample-<screen>-<size>.png),
// and the default size's in the gallery when asked (docs/screens/README.md).

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

// Before the window kit: X11's macros (None) would rename the server's enumerators.
#include "services/testing/game_service_server.h"
// clang-format off
#include "sample/app/sample_window_test_kit.h"
// clang-format on

namespace SampleLayoutWalkPopups {

using namespace WindowTesting;
using namespace SampleWindowTesting;
using namespace std::chrono_literals;
using velmora::services::testing::GameServiceServer;
using velmora::services::testing::StoredSeason;

/// The program inherits this process's environment: its game services at `base`.
void PointGameServicesAt(const std::string& base) {
  ::setenv("VELMORA_GAME_SERVICES_ENVIRONMENT", "local", 1);
  ::setenv("VELMORA_LOCAL_USER_SERVICE_URL", base.c_str(), 1);
  ::setenv("VELMORA_LOCAL_LEADERBOARD_SERVICE_URL", base.c_str(), 1);
}

class SampleLayoutWalkPopups : public SampleLayoutRoad {
 protected:
  void SetUp() override {
    SampleLayoutRoad::SetUp();
    // No walk reaches the production game service: the one that needs a server names its own.
    PointGameServicesAt("http://127.0.0.1:9");
  }
  /// The consent accepted, until the first level.
  void PastConsent() {
    LaunchAtSize();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitFor([&] { return Shows("AcceptButton", "Gdpr"); }, 60s)) << LayoutText() << Log();
    Step("AcceptButton", "Gdpr", Arrived("InGameMenu"));
  }
  /// The screen shot as `name` without the rules (see each caller for why), into the gallery too when asked.
  void ShotOnly(const std::string& name) {
    std::this_thread::sleep_for(1s);
    const WindowPicture picture = Shot("layout-sample-" + name + "-" + std::string(GetParam().name));
    if (const char* gallery = std::getenv("VELMORA_GALLERY_DIR"); gallery && std::string(GetParam().name) == "default") {
      picture.Save(fs::path(gallery) / ("sample-" + name + ".png"));
    }
  }
  /// The post-shop card closed by its corner X, as a player declines the video.
  void LeaveThePostShopCard() {
    if (!WaitFor(Showing("RewardedButton", "PostShop"), 5s)) return;  // no test video ready: no card
    Step("CloseButton", "Popup", Gone("RewardedButton", "PostShop"));
  }
  /// The level shown now raised to three stars and ended: its `level`th end menu.
  size_t Occurrences(const std::string& line) const {
    const std::string log = Log();
    size_t count = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
    return count;
  }
  void WinLevel(size_t level) {
    for (int i = 0; i < 3; ++i) {
      ClickNamed("IncreaseScoreWithoutAdButton", "Game");
      std::this_thread::sleep_for(300ms);
    }
    Step("EndGame", "Game", Arrived("EndGameMenu", level));
  }
};

TEST_P(SampleLayoutWalkPopups, HomesPopupsAndMenusAfterTheFirstLevel) {
  PastConsent();
  if (HasFatalFailure()) return;
  WinLevel(1);
  // Home opens the missions popup by itself: the mission of coming into the game is complete from the start.
  missionsShot_ = "missions";
  Step("HomeButton", "EndGameMenu", Arrived("SplashMenu"));
  // The middle of the counter opens it again: the whole counter is its button.
  Step("SoftCurrency", "SplashMenu", Showing("OKButton", "Missions"));
  Step("OKButton", "Missions", Gone("OKButton", "Missions"));
  Step("BuyDiamondsButton", "SplashMenu", Showing("ConfirmButton", "Dialog"), "sandbox-sheet");
  Step("CancelButton", "Dialog", Showing("OkButton", "Notification"), "purchase-notice");
  Step("OkButton", "Notification", Gone("OkButton", "Notification"));
  Step("QuizListButton", "SplashMenu", Showing("Title", "QuizList"), "quiz-list");
  Step("CloseButton", "Popup", Gone("Title", "QuizList"));
  Step("OptionMenuButton", "SplashMenu", Arrived("OptionMenu"));
  // Shot only: the unfolded panel lies over the menu's lower buttons on purpose, over the catcher of the taps
  // outside it, and the rules hold no panel drawn over its own canvas for a cover.
  Step("LanguagesButton", "OptionsMenu", Showing("Button", "LanguagePanel"));
  ShotOnly("languages");
  // A tap outside the panel (on the catcher, over the version line) folds it.
  ASSERT_TRUE(ClickNamed("ApplicationVersionText", "OptionsMenu")) << LayoutText();
  std::this_thread::sleep_for(1500ms);
  Step("HomeButton", "OptionsMenu", Arrived("SplashMenu", 2));
  Step("ShopButton", "NavigationMenu", Arrived("ShopMenu"), "shop");
  Step("HomeButton", "NavigationMenu", Arrived("SplashMenu", 3));
  LeaveThePostShopCard();
  Step("OpenCollectionButton", "SplashMenu", Arrived("CollectionMenu"), "collection");
  CloseProgram();
}

TEST_P(SampleLayoutWalkPopups, TheChoicePopupAndThePostShopCard) {
  PastConsent();
  if (HasFatalFailure()) return;
  WinLevel(1);
  Step("HomeButton", "EndGameMenu", Arrived("SplashMenu"));
  Step("QuitApplicationButton", "SplashMenu", Showing("DeclineButton", "ChoicePopup"), "choice-quit");
  Step("DeclineButton", "ChoicePopup", Gone("DeclineButton", "ChoicePopup"));
  // Leaving the shop without a purchase while a test video is ready offers one for Diamonds.
  Step("ShopButton", "NavigationMenu", Arrived("ShopMenu"));
  Step("HomeButton", "NavigationMenu", Showing("RewardedButton", "PostShop"), "post-shop");
  LeaveThePostShopCard();
  Step("OptionMenuButton", "SplashMenu", Arrived("OptionMenu"));
  Step("LanguagesButton", "OptionsMenu", Showing("Button", "LanguagePanel"));
  // Shot only: the confirmation stands over the unfolded panel, which lies over the options' lower buttons on
  // purpose (see the languages panel above); the choice popup itself is held to the rules as the quit question.
  Step("Button", "LanguagePanel", Showing("DeclineButton", "ChoicePopup"));
  ShotOnly("choice-language");
  Step("DeclineButton", "ChoicePopup", Gone("DeclineButton", "ChoicePopup"));
  ASSERT_TRUE(ClickNamed("ApplicationVersionText", "OptionsMenu")) << LayoutText();
  std::this_thread::sleep_for(1500ms);
  Step("HomeButton", "OptionsMenu", Arrived("SplashMenu", 3));
  Step("BuyDiamondsButton", "SplashMenu", Showing("ConfirmButton", "Dialog"));
  Step("ConfirmButton", "Dialog", Showing("OkButton", "Notification"), "purchase-success");
  Step("OkButton", "Notification", Gone("OkButton", "Notification"));
  Step("ManageSubscriptionButton", "SplashMenu", Showing("BuyHebdoSubscriptionButton", "ManageSubscription"), "subscription");
  Step("CloseButton", "Popup", Gone("BuyHebdoSubscriptionButton", "ManageSubscription"));
  CloseProgram();
}

TEST_P(SampleLayoutWalkPopups, TheDailyRewardTheRankingAndTheWeeksResult) {
  GameServiceServer server;
  server.SetVersion("2.0.0");
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  server.Store().AddSeason(StoredSeason{21, "velmora", 1, "", now - 3600, now + 30 * 86400, 1, "Leaderboard_Menu_Title",
                                        {{1, now - 7200, now - 3600, 0, "ended"}, {2, now - 3600, now + 86400, 0, "running"}}});
  server.Store().AddScore("velmora", 21, 2, "ana", 40, now);
  server.Store().AddScore("velmora", 21, 2, "bo", 12, now);
  PointGameServicesAt(server.Base());
  PastConsent();
  if (HasFatalFailure()) return;
  // Past the leaderboard's unlock and the daily reward's first box; a quiz after every second level.
  for (size_t level = 1; level <= 4; ++level) {
    WinLevel(level);
    if (HasFatalFailure()) return;
    if (level == 4) break;
    if (level % 2 == 0) {
      Step("NextLevelButton", "EndGameMenu", Arrived("QuizMenu", level / 2));
      Step("SkipButon", "QuizMenu", Arrived("InGameMenu", level + 1));
    } else {
      Step("NextLevelButton", "EndGameMenu", Arrived("InGameMenu", level + 1));
    }
    if (HasFatalFailure()) return;
  }
  // Home comes after a test interstitial, which the ad-removal offer follows: a player closes the offer by its X,
  // then meets the daily reward.
  const size_t interstitials = Occurrences("Test ad card shown: Test ad\n");
  Step("HomeButton", "EndGameMenu", Arrived("SplashMenu"));
  bool offerSeen = false;
  ASSERT_TRUE(WaitFor(
      [&] {
        if (Shows("BoxButton", "DailyReward")) return true;
        if (Occurrences("Test ad card shown: Test ad\n") > interstitials && !Shows("Countdown", "TestAds") &&
            !Shows("Background", "DailyReward")) {
          if (!offerSeen && Shows("StopAdImage", "ChoicePopup")) {
            offerSeen = true;
            CheckScreen("sample-choice-stop-ads", GetParam());
          }
          ClickNamed("CloseButton", "Popup");
        }
        std::this_thread::sleep_for(1s);
        return false;
      },
      60s))
      << LayoutText() << Log();
  std::this_thread::sleep_for(700ms);
  CheckScreen("sample-daily-reward", GetParam());
  Step("BoxButton", "DailyReward", Showing("OKButton", "DailyReward"), "daily-reward-opened");
  if (Shows("AdButton", "DailyReward")) {
    ASSERT_TRUE(ClickNamedUntil("AdButton", Showing("Countdown", "TestAds"), 30s, "DailyReward")) << LayoutText() << Log();
    // Shot only: the test network's card is one full-screen button over the screen it interrupts, with no
    // picture between them, which the rules take for an overlap.
    ShotOnly("rewarded-ad");
    ASSERT_TRUE(WaitFor([&] { return Has("Test ad card closed"); }, 60s)) << Log();
  }
  // The video's reward may bring another box: each opened, until the popup closes.
  ASSERT_TRUE(WaitFor(
      [&] {
        if (!Shows("Background", "DailyReward")) return true;
        ClickNamed(Shows("OKButton", "DailyReward") ? "OKButton" : "BoxButton", "DailyReward");
        std::this_thread::sleep_for(1500ms);
        return false;
      },
      60s))
      << LayoutText() << Log();
  // The fourth level's stars are the player's score of the week.
  ASSERT_TRUE(WaitFor(
      [&] {
        const auto player = server.LastPlayer();
        if (!player) return false;
        for (const auto& score : server.Store().Scores(21, 2))
          if (score.userId == *player) return true;
        return false;
      },
      20s))
      << Log();
  Step("OpenLeaderboardButton", "SplashMenu", Arrived("LeaderboardMenu"), "leaderboard");
  Step("QuitButton", "LeaderboardMenu", Arrived("SplashMenu", 2));
  Step("OpenProfileButton", "SplashMenu", Arrived("ProfileMenu"), "profile");
  Step("CloseButton", "ProfileMenu", Arrived("SplashMenu", 3));
  CloseProgram();
  if (HasFatalFailure()) return;

  // The player first of last week; the next start shows the result.
  const auto player = server.LastPlayer();
  ASSERT_TRUE(player);
  server.Store().AddScore("velmora", 21, 1, *player, 70, now - 5000);
  server.Store().AddScore("velmora", 21, 1, "ana", 50, now - 5000);
  LaunchAtSize();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitFor(Showing("CollectButton", "LeaderboardResult"), 60s)) << LayoutText() << Log();
  CheckScreen("sample-leaderboard-result", GetParam());
  Step("CollectButton", "LeaderboardResult", Gone("CollectButton", "LeaderboardResult"));
  CloseProgram();
}

INSTANTIATE_TEST_SUITE_P(Sizes, SampleLayoutWalkPopups, ::testing::ValuesIn(LayoutSizes()),
                         [](const ::testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

}  // namespace SampleLayoutWalkPopups
