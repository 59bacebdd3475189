// The ranking's season in the shipped game, against the loopback game-service
// server: a player first of the ended week collects its result, and the
// prestige points carry the bar past the season's first goals (each won once,
// its marker given), with the season's largest goal as the analytics' gauge
// while the menu is shown; with no season announced the no-season popup
// opens, and its tap to continue leads home.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

#include "app/root/leaderboard_menu_binding.h"
#include "app/root/leaderboard_road_kit.h"
#include "app/root/start_bed.h"
#include "game/home/splash_screen_exposers.h"
#include "meta/economy/currencies/soft_currency_max_gauge.h"
#include "meta/popups/popup_exposers.h"
#include "meta/profile/profile_welcome_pack.h"
#include "platform/testing/platform_test_kit.h"
#include "services/facade/client_bundle_service.h"
#include "services/leaderboards/leaderboard_eligibility.h"
#include "services/leaderboards/leaderboard_menu_view.h"
#include "services/testing/game_service_server.h"
#include "shared/currencies/currency_type.h"

namespace Lettora::Scripts::Runtime::Root {
namespace leaderboard_season_road_test {
namespace {

using leaderboard_road_kit::AtHomePastTheUnlock;
using leaderboard_road_kit::Click;
using leaderboard_road_kit::Now;
using leaderboard_road_kit::PlayerId;

using velmora::services::testing::GameServiceServer;
using velmora::services::testing::StoredSeason;
using VisualState = Leaderboard::LeaderboardSingleRewardExposer::VisualState;

// The exposer is resolved at each call, so a test can press again after a later return home.
void PressRanking(StartBed& s) {
  auto button = s.Scene()->Resolve<Menus::Splash::SplashScreenLeaderboardButtonExposer>("SplashMenu/LeaderboardImage");
  Click(*dynamic_cast<engine::scene::Component&>(*button->Button).GetGameObject().GetComponent<engine::scene::Button>());
}

bool Shown(const engine::scene::GameObject* object) { return object && object->ActiveInHierarchy(); }

/// Quits the menu, pressing again while the menu still plays what it shows after a result (a press then is not kept).
bool QuitHome(StartBed& s, engine::scene::Button& quit) {
  // The check comes before the click, so no further click is sent once the report shows SplashMenu
  // as done. Until then each pass clicks once and returns false to keep the bed running. If the
  // limit runs out first, AtHome is not called and the result is false.
  return s.bed.RunUntil(
             [&] {
               if (s.Report().menu.find("To SplashMenu, state Done") != std::string::npos) return true;
               Click(quit);
               return false;
             },
             8000) &&
         s.AtHome();
}

// Follows one player through two visits: the first collects an ended week and moves the bar, the
// second must leave balances and bar as they were.
TEST(LeaderboardSeasonRoad, AWonWeekWinsTheStepsItCrossesOnceAndTheGaugeFollowsTheMenu) {
  GameServiceServer server;
  const int64_t now = Now();
  // Period 1 ran from two hours ago to one hour ago, and period 2 runs from then until a day from
  // now, so there is one result to collect and one ranking still open.
  server.Store().AddSeason(StoredSeason{41, "velmora", 1, "", now - 7200, now + 30 * 86400, 1, "season_41",
                                        {{1, now - 7200, now - 3600, 0, "ended"}, {2, now - 3600, now + 86400, 0, "running"}}});
  PointGameServicesAt(server.Base());
  {
    StartBed first;
    auto second = AtHomePastTheUnlock(first);
    ASSERT_TRUE(second) << first.Report().menu;
    StartBed& s = *second;
    const std::string me = PlayerId(s);
    ASSERT_FALSE(me.empty());
    // First of the ended week: 50 prestige points and 400 coins.
    server.Store().AddScore("velmora", 41, 1, me, 70, now - 5000);
    // Ana's 50 stays below the player's 70, which makes the player first of period 1.
    server.Store().AddScore("velmora", 41, 1, "ana", 50, now - 5000);
    server.Store().AddScore("velmora", 41, 2, me, 3, now);
    auto balances = s.Scene()->Resolve<Currencies::ICurrenciesCurrentValueController>();
    auto gauge = s.Scene()->Resolve<Currencies::SoftCurrencyMaxGaugeService>();
    // The prestige balance is kept as a reference and read again after later steps, while coins is
    // a number copied before the menu opens.
    const auto& prestige = balances->CurrencyCurrentValue(Currencies::CurrencyType::PrestigePoints);
    const int32_t coins = balances->CurrencyCurrentValue(Currencies::CurrencyType::Coins).Value();
    EXPECT_EQ(gauge->GetMaxGauge(Currencies::CurrencyType::PrestigePoints), 0) << "before the menu";

    PressRanking(s);
    ASSERT_TRUE(s.ReachesMenu("LeaderboardMenu")) << s.Report().menu;
    auto menu = s.Scene()->Resolve<Leaderboard::LeaderboardMenuExposer>("LeaderboardMenu");
    auto* bar = menu->PrestigePointsProgressExposer;
    ASSERT_NE(bar, nullptr);
    // The checks below read the bar's values while the result is on screen, so the wait covers
    // both conditions.
    ASSERT_TRUE(s.bed.RunUntil([&] { return Shown(menu->ResultRoot) && bar->AlreadyInit; }, 3000,
                               std::chrono::microseconds(3000)));
    EXPECT_TRUE(Shown(bar->ObjectContainer));
    // Grant and display are apart: the balance already holds the 50 points while the bar still
    // stands at 0.
    EXPECT_EQ(prestige.Value(), 50) << "credited before anything shows";
    EXPECT_EQ(bar->CurrentPrestigePoints(), 0) << "the bar starts from the balance before the grant";
    const int32_t maxGauge = gauge->GetMaxGauge(Currencies::CurrencyType::PrestigePoints);
    EXPECT_TRUE(maxGauge == 350 || maxGauge == 425) << maxGauge << ": the season's largest goal";
    const auto& markers = bar->Markers();
    ASSERT_GE(markers.size(), 2u);
    EXPECT_EQ(markers[0]->CurrentVisualStat(), VisualState::Rewardable);
    // The first goal is 20 or 25, the second 50 or 60: one or two steps won, whatever the month.
    const size_t won = maxGauge == 350 ? 2 : 1;
    EXPECT_GT(balances->CurrencyCurrentValue(Currencies::CurrencyType::Coins).Value() +
                  balances->CurrencyCurrentValue(Currencies::CurrencyType::BonusHint).Value() +
                  balances->CurrencyCurrentValue(Currencies::CurrencyType::BonusShuffle).Value(),
              coins + 400)
        << "the period's coins and at least one step's reward";

    Click(*menu->ResultCloseButton);
    // The bar moves from 0 to 50 after the result is closed, so the test waits for the final
    // number before it reads the markers.
    ASSERT_TRUE(s.bed.RunUntil([&] { return bar->CurrentPrestigePoints() == 50; }, 6000, std::chrono::microseconds(3000)));
    // With won at 2, markers 0 and 1 must be Rewarded and those from 2 on Rewardable; with won at
    // 1, marker 0 alone has been given.
    for (size_t i = 0; i < markers.size(); ++i)
      EXPECT_EQ(markers[i]->CurrentVisualStat(), i < won ? VisualState::Rewarded : VisualState::Rewardable) << i;

    ASSERT_TRUE(QuitHome(s, *menu->LeaderboardMenuQuitButton)) << s.Report().menu;
    EXPECT_EQ(gauge->GetMaxGauge(Currencies::CurrencyType::PrestigePoints), 0) << "the menu has left the screen";
    // Taken after the first visit's grants, this is the balance the second visit must leave
    // untouched.
    const int32_t afterFirst = balances->CurrencyCurrentValue(Currencies::CurrencyType::Coins).Value();

    PressRanking(s);
    ASSERT_TRUE(s.ReachesMenu("LeaderboardMenu")) << s.Report().menu;
    // The result of period 1 was collected on the first visit, so this one is expected to show the
    // running week.
    ASSERT_TRUE(s.bed.RunUntil([&] { return bar->AlreadyInit && Shown(menu->ActivePeriodRoot); }, 3000,
                               std::chrono::microseconds(3000)));
    EXPECT_EQ(bar->CurrentPrestigePoints(), 50) << "the same season: no second reset";
    EXPECT_EQ(prestige.Value(), 50);
    EXPECT_EQ(balances->CurrencyCurrentValue(Currencies::CurrencyType::Coins).Value(), afterFirst) << "granted once";
    ASSERT_TRUE(QuitHome(s, *menu->LeaderboardMenuQuitButton)) << s.Report().menu;
  }
  PointGameServicesAt(kNoGameServices);
}

// The server answers but holds no season, which differs from an unreachable server, where the menu
// shows its own notice.
TEST(LeaderboardSeasonRoad, WithNoSeasonAnnouncedThePopupOpensAndItsTapLeadsHome) {
  GameServiceServer server;
  PointGameServicesAt(server.Base());
  {
    StartBed first;
    auto second = AtHomePastTheUnlock(first);
    ASSERT_TRUE(second) << first.Report().menu;
    StartBed& s = *second;
    PressRanking(s);
    ASSERT_TRUE(s.ReachesMenu("LeaderboardMenu")) << s.Report().menu;
    // Two handles on the popup: the root object tells whether it is visible, and the exposer gives
    // the button to tap.
    auto popup = s.Scene()->Resolve<engine::scene::GameObject>("Popup/LeaderboardNoSeason/Root");
    auto view = s.Scene()->Resolve<Popups::PopupWithBackButtonExposer>("LeaderboardNoSeasonPopUp");
    ASSERT_TRUE(s.bed.RunUntil([&] { return Shown(popup.get()); }, 3000, std::chrono::microseconds(3000)))
        << s.Report().menu;
    auto menu = s.Scene()->Resolve<Leaderboard::LeaderboardMenuExposer>("LeaderboardMenu");
    EXPECT_FALSE(Shown(menu->UnavailableRoot)) << "the popup says it, not the notice";
    ASSERT_TRUE(s.bed.RunUntil(
        [&] {
          // Tapped again on each pass until home is reached, so an early tap without effect does
          // not fail the test.
          Click(*view->TapToContinueButton.Get());
          return s.AtHome();
        },
        3000, std::chrono::microseconds(3000)))
        << s.Report().menu;
    // Reaching home is not enough; the popup has to be gone as well.
    EXPECT_FALSE(Shown(popup.get()));
  }
  PointGameServicesAt(kNoGameServices);
}

TEST(LeaderboardMenuRequests, TheHomeAndEndOfLevelButtonsEachAskForTheMenuWithoutAnInterstitial) {
  auto home = std::make_shared<PlatformTestKit::SignalSource<WantToDisplayLeaderboardMenuStream::RankingButton>>(false);
  auto endGame = std::make_shared<PlatformTestKit::SignalSource<WantToDisplayLeaderboardMenuStream::EndGameButton>>(false);
  // The in-game button's gate on the menu state has its own tests; it stays silent here.
  auto inGame = std::make_shared<PlatformTestKit::SignalSource<WantToDisplayLeaderboardMenuStream::InGameButton>>(false);
  for (const bool withEndGame : {true, false}) {
    // The second pass gives a null end-of-level source, as in a container without that signal. The
    // menu state can be null because it is read only inside the in-game filter, which does not run
    // while that button stays silent.
    WantToDisplayLeaderboardMenuStream requests(home, withEndGame ? endGame : nullptr, inGame, nullptr);
    requests.Initialize();
    std::vector<::Transitions::WantToDisplayMenuParameters> asked;
    auto watch = requests.Subscribe([&](const ::Transitions::WantToDisplayMenuParameters& p) { asked.push_back(p); });
    home->Push();
    // Pushed in both passes: with the source wired, the three presses give three requests; without
    // it this one goes nowhere and two remain.
    endGame->Push();
    home->Push();
    EXPECT_EQ(asked.size(), withEndGame ? 3u : 2u);
    for (const auto& request : asked) EXPECT_FALSE(request.WantToDisplayInterstitial);
    // The lambda writes to the local list, and the signal sources live on into the next pass, so
    // the subscription and the stream are disposed before this pass's locals go.
    watch.Dispose();
    requests.Dispose();
  }
}

}  // namespace
}  // namespace leaderboard_season_road_test
}  // namespace Lettora::Scripts::Runtime::Root
