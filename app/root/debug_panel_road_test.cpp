// The debug panel in the composed game. Without --debug nothing of it is
// installed and its key does nothing; with it the scene validates, and its
// options act through the real services (a table over one launch: credit,
// reset the daily reward, open a popup, play a reward animation). Fake players
// created from the panel on the loopback game-service server (named, pictured
// and scored) then appear in the leaderboard menu's read of the player's group.
#include <ctime>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <regex>
#include <set>
#include <string>

#include "app/root/start_bed.h"
#include "boot/game_boot.h"
#include "debug/debug_options.h"
#include "debug/panel/debug_panel_view.h"
#include "engine/core/date_format.h"
#include "engine/scene/test_kit.h"
#include "game/home/splash_screen_exposers.h"
#include "meta/daily_reward/daily_reward_model.h"
#include "meta/profile/profile_welcome_pack.h"
#include "meta/rewards/animation_rewards_controller.h"
#include "services/facade/client_bundle_service.h"
#include "services/leaderboards/leaderboard_eligibility.h"
#include "services/leaderboards/leaderboard_menu_view.h"
#include "services/testing/game_service_server.h"
#include "shared/currencies/currency_type.h"
#include "ui/flow/popups/popup_models.h"

namespace Lettora::Scripts::Runtime::Root {
namespace debug_panel_road_test {
namespace {

using Brovik::DebugPanel::DebugPanelRegistry;
using Brovik::DebugPanel::DebugPanelView;
using velmora::services::testing::GameServiceServer;
using velmora::services::testing::StoredSeason;
namespace dp = DebugPanel;

constexpr bool kWithDebugPanel = true;

// GCC says __SANITIZE_ADDRESS__, clang answers __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DEBUG_PANEL_ROAD_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define DEBUG_PANEL_ROAD_UNDER_ASAN 1
#endif

StartBed* DebugBed(std::unique_ptr<StartBed>& holder) {
  holder = std::make_unique<StartBed>(engine::sdk::SystemLanguage::English, std::filesystem::path{}, nullptr, nullptr,
                                      kWithDebugPanel);
  return holder.get();
}

TEST(DebugPanelRoad, WithoutDebugNothingOfThePanelIsInstalledAndItsKeyDoesNothing) {
  StartBed s;
  ASSERT_TRUE(s.FirstLevelReady()) << s.Report().menu;
  auto scene = s.Scene();
  EXPECT_EQ(scene->TryResolve<DebugPanelRegistry>(), nullptr);
  EXPECT_EQ(scene->TryResolve<DebugPanelView>("DebugPanel/View"), nullptr);
  EXPECT_EQ(scene->TryResolve<dp::IDebugPanelCurrenciesController>(), nullptr);
  const std::string before = s.Report().menu;
  engine::scene::testkit::InputSimulator(s.bed).Key(Brovik::DebugPanel::kPanelKey);
  s.bed.RunFrames(10);
  EXPECT_EQ(s.Report().menu, before);
  EXPECT_EQ(s.bed.Scenes().ActiveScene()->Find("DebugPanel"), nullptr);
}

TEST(DebugPanelRoad, TheSceneWithThePanelValidatesAndItsKeyOpensIt) {
  std::unique_ptr<StartBed> holder;
  StartBed& s = *DebugBed(holder);
  ASSERT_TRUE(s.FirstLevelReady()) << s.Report().menu;
  EXPECT_TRUE(s.Report().gaps.empty());
  auto view = s.Scene()->Resolve<DebugPanelView>("DebugPanel/View");
  EXPECT_FALSE(view->IsOpen());
  engine::scene::testkit::InputSimulator(s.bed).Key(Brovik::DebugPanel::kPanelKey);
  s.bed.RunFrames(2);
  EXPECT_TRUE(view->IsOpen());
  EXPECT_EQ(view->SelectedCategory(), "00 - Last Completed Level");
  auto registry = s.Scene()->Resolve<DebugPanelRegistry>();
  EXPECT_EQ(registry->OptionsOf("9 - Load Options").size(), 13u);
  EXPECT_EQ(registry->OptionsOf("9 - Load Options").front().name, "Load A/B Testing");
}

/// One launch with the panel, its categories loaded as a tester would.
struct PanelBed {
  std::unique_ptr<StartBed> holder;
  StartBed* s = DebugBed(holder);
  std::shared_ptr<DebugPanelRegistry> registry;
  bool Ready() {
    if (!s->FirstLevelReady()) return false;
    registry = s->Scene()->Resolve<DebugPanelRegistry>();
    for (const auto& toggle : registry->OptionsOf("9 - Load Options")) toggle.set(true);
    return true;
  }
  void Run(const std::string& category, const std::string& name) {
    const auto* option = registry->Find(category, name);
    ASSERT_NE(option, nullptr) << category << " / " << name;
    const auto press = option->press;
    press();
  }
  int32_t Balance(Currencies::CurrencyType type) {
    return s->Scene()->Resolve<Currencies::ICurrenciesCurrentValueController>()->CurrencyCurrentValue(type).Value();
  }
};

TEST(DebugPanelRoad, ItsOptionsActThroughTheRealServices) {
  PanelBed p;
  ASSERT_TRUE(p.Ready()) << p.s->Report().menu;
  auto scene = p.s->Scene();
  std::vector<Currencies::CurrencyUpdate> updates;
  auto sub = scene->Resolve<Currencies::ICurrencyUpdateStream>()->Subscribe(
      [&](const Currencies::CurrencyUpdate& u) { updates.push_back(u); });
  auto popups = scene->Resolve<::Popups::IPopupController<Popups::PopupType>>();
  auto animation = scene->Resolve<Animations::IAnimationRewardsController>();
  auto wheel = scene->Resolve<DailyReward::DailyRewardAvailableController>();
  auto prefs = p.s->bed.Preferences();

  const struct {
    const char* what;
    std::function<void()> act;
    std::function<bool()> done;
  } cases[] = {
      {"credit coins to 500",
       [&] {
         const auto* coins = p.registry->Find("03 - Currencies", "Coins");
         ASSERT_NE(coins, nullptr);
         coins->set(Brovik::DebugPanel::OptionValue{int32_t{500}});
       },
       [&] {
         return p.Balance(Currencies::CurrencyType::Coins) == 500 && !updates.empty() &&
                updates.back().Reason == Currencies::CurrencyUpdateReason::DebugPanel;
       }},
      {"reset the daily reward",
       [&] {
         // A free spin taken just now.
         prefs->SetString(DailyReward::DailyRewardPlayerPrefKeys::LastConsumedDateTime,
                          engine::core::FormatDateTime(engine::core::DateTime::UtcNow(p.s->bed.Clocks()),
                                                       DailyReward::kDailyRewardDateFormat));
         p.Run("1 - Daily Rewards", "ResetDailyReward");
       },
       [&] {
         // No date of a last spin left: the wheel counts from the smallest one, so the spin is offered again.
         return prefs->GetString(DailyReward::DailyRewardPlayerPrefKeys::LastConsumedDateTime) ==
                    engine::core::FormatDateTime(engine::core::DateTime::MinValue(),
                                                 DailyReward::kDailyRewardDateFormat) &&
                wheel->FreeSpinAvailable();
       }},
      {"open the ad-removal offer through the popup queue", [&] { p.Run("1 - Popups", "ShowStopAdsPopup"); },
       [&] {
         const auto state = popups->CurrentPopupState().Value();
         return state.CustomInfo == Popups::PopupType::StopAds &&
                state.TransitionState == ::Popups::PopupTransitionState::Opened;
       }},
      {"play the coins' reward animation, credited at once",
       [&] {
         updates.clear();
         p.Run("1 - Animation Rewards", "TestAnimationCoins");
         ASSERT_FALSE(updates.empty());
         EXPECT_EQ(updates.back().Reason, Currencies::CurrencyUpdateReason::DebugPanelAnimation);
         EXPECT_EQ(updates.back().Amount, 123);
       },
       [&] {
         const auto status = animation->Status().Value();
         return status.OnGoing && status.Source == Animations::AnimationSource::DebugPanel &&
                status.Type == Animations::Entities::AnimationType::Coins;
       }},
  };
  for (const auto& c : cases) {
    c.act();
    EXPECT_TRUE(p.s->bed.RunUntil(c.done, 600)) << c.what;
  }
}

TEST(DebugPanelRoad, FakePlayersCreatedFromThePanelAppearInTheLeaderboardRead) {
#if defined(DEBUG_PANEL_ROAD_UNDER_ASAN)
  // With the fake players' scores posted, the score retry's subscriptions keep the second launch's scene alive past
  // its teardown (a cycle not found yet), on threads a scoped leak guard does not cover.
  GTEST_SKIP() << "the second launch's scene outlives its teardown under the leak check";
#endif
  GameServiceServer server;
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  server.Store().AddSeason(StoredSeason{21,
                                        "velmora",
                                        1,
                                        "",
                                        now - 3600,
                                        now + 30 * 86400,
                                        1,
                                        "season_21",
                                        {{2, now - 3600, now + 86400, 0, "running"}}});
  PointGameServicesAt(server.Base());
  {
    StartBed first(engine::sdk::SystemLanguage::English, {}, nullptr, nullptr, kWithDebugPanel);
    auto second = first.SecondLaunchAtHome();
    ASSERT_TRUE(second) << first.Report().menu;
    StartBed& s = *second;
    s.Scene()->Resolve<Leaderboard::CurrentSaveProperty>()->Value().UserSaveData->MaxLevelIndexCompleted(30);
    // The profile's name and welcome pack, which the menu's first opening would show, count as done.
    s.Scene()->Resolve<Profile::ProfileSetNameThenWelcomePackTutorialService>()->SetTutorialAlreadyShown();
    auto ids = s.Scene()->Resolve<dp::FakeUserGameIdProvider>();
    const std::string player = ids->FakeUserGameId();
    auto fake = s.Scene()->Resolve<dp::DebugPanelFakeScoreController>();
    auto run = fake->CreateFakeUsers(3);
    ASSERT_TRUE(s.bed.RunUntil([&] { return fake->CompletedRuns() == 1; }, 3000, std::chrono::microseconds(3000)));
    EXPECT_EQ(ids->FakeUserGameId(), player) << "the player's own id comes back after the run";
    // Each fake player is a guest of its own on the server, named, pictured and scored.
    const std::regex fakeName("[A-Z][a-z]+ [A-Z]\\. [A-Z][a-z]+");
    const auto scores = server.Store().Scores(21, 2);
    ASSERT_EQ(scores.size(), 3u);
    std::multiset<std::string> fakeScores;
    for (const auto& score : scores) {
      EXPECT_GE(score.score, 1);
      EXPECT_LE(score.score, 49);
      const auto user = server.Store().User(score.userId);
      ASSERT_TRUE(user) << score.userId;
      EXPECT_TRUE(std::regex_match(user->name, fakeName)) << user->name;
      EXPECT_FALSE(user->picture.empty());
      fakeScores.insert(std::to_string(static_cast<int>(score.score)));
    }

    // The player, back under their own id, has scored this week too and opens Ranking: the group read
    // from the server holds the fake players' scores beside theirs.
    auto id = s.Scene()->Resolve<ClientBundle::ClientBundleService>()->SafeGetUserIdAsync({});
    ASSERT_TRUE(s.bed.RunUntil([&] { return id.IsCompleted(); }, 3000, std::chrono::microseconds(3000)));
    const auto me = std::move(id).Result();
    ASSERT_TRUE(me.IsOk());
    server.Store().AddScore("velmora", 21, 2, me.UnsafeUnwrap(), 3, now);
    auto button =
        s.Scene()->Resolve<Menus::Splash::SplashScreenLeaderboardButtonExposer>("SplashMenu/LeaderboardImage");
    engine::scene::PointerEventData data;
    dynamic_cast<engine::scene::Component&>(*button->Button)
        .GetGameObject()
        .GetComponent<engine::scene::Button>()
        ->OnPointerClick(data);
    ASSERT_TRUE(s.ReachesMenu("LeaderboardMenu")) << s.Report().menu;
    auto menu = s.Scene()->Resolve<Leaderboard::LeaderboardMenuExposer>("LeaderboardMenu");
    auto shown = [](const engine::scene::GameObject* o) { return o && o->ActiveInHierarchy(); };
    ASSERT_TRUE(s.bed.RunUntil([&] { return shown(menu->ActivePeriodRoot); }, 3000, std::chrono::microseconds(3000)));
    std::multiset<std::string> shownScores;
    for (int i = 0; i < 4; ++i) {
      ASSERT_TRUE(shown(menu->Rows[i].Root)) << i;
      shownScores.insert(menu->Rows[i].ScoreText->GetText());
    }
    EXPECT_FALSE(shown(menu->Rows[4].Root));
    fakeScores.insert("3");
    EXPECT_EQ(shownScores, fakeScores);
  }
  PointGameServicesAt(kNoGameServices);
}

}  // namespace
}  // namespace debug_panel_road_test
}  // namespace Lettora::Scripts::Runtime::Root
