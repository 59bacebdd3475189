// The banner over the test-ad network: the menus that show it, its fetch gate and the ad removal.

#include "monetisation/ads/banner_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/sdk/ad_mediation.h"
#include "engine/testing/test_bed.h"
#include "platform/config/config_values.h"
#include "shared/config_values/built_in_values.h"

namespace AdsPackageToTemplateWrapper {
namespace banner_controller_test {
namespace {

using Transitions::MenuType;
using Transitions::TransitionState;

class BannerConfig final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  BannerConfig() {
    for (const auto& row : ::Lettora::Scripts::Runtime::DefaultConfig::BuiltInConfigValues()) {
      if (const auto* i = std::get_if<int32_t>(&row.value)) ints[std::string(row.key)] = *i;
      if (const auto* b = std::get_if<bool>(&row.value)) bools[std::string(row.key)] = *b;
    }
  }
  std::string GetStringValue(std::string_view) const override { return {}; }
  int64_t GetLongValue(std::string_view) const override { return 0; }
  bool HasStringValue(std::string_view) const override { return false; }
  bool HasIntValue(std::string_view key) const override { return ints.contains(std::string(key)); }
  int32_t GetIntValue(std::string_view key) const override { return ints.at(std::string(key)); }
  double GetDoubleValue(std::string_view) const override { return 0; }
  double GetFloatValue(std::string_view) const override { return 0; }
  bool GetBoolValue(std::string_view key) const override { return bools.at(std::string(key)); }
  std::map<std::string, int32_t> ints;
  std::map<std::string, bool> bools;
};

class Menus final : public Transitions::ICurrentMenuStateController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<Transitions::MenuState>& CurrentMenuState() const override { return state; }
  void TransitionToMenu(MenuType) override {}
  engine::rx::ReactiveProperty<Transitions::MenuState> state;
};

class Facts final : public Lettora::Scripts::Runtime::Ads::IInterstitialPacingFacts {
 public:
  bool AdsRemoved() const override { return removed; }
  int32_t LastLevelIndex() const override { return lastLevelIndex; }
  bool removed = false;
  int32_t lastLevelIndex = 1;
};

TEST(BannerController, FollowsFinishedMenuChangesLoadsOnlyPastItsLevelAndNeverAfterTheAdRemoval) {
  engine::testing::TestBed bed;
  engine::sdk::TestAdSettings instant;
  instant.loadDelaySeconds = 0;
  auto network = std::make_shared<engine::sdk::TestAdNetwork>(bed.Loop(), instant);
  auto menus = std::make_shared<Menus>();
  auto config = std::make_shared<BannerConfig>();
  config->bools["ad_banner_levels_enabled"] = false;
  auto facts = std::make_shared<Facts>();
  BannerController banner(network, menus, config, facts);
  banner.Initialize();
  network->Initialize({});
  bed.RunFrames(1);

  const std::string unit = AdUnitIds{}.banner;
  auto onScreen = [&] {
    const auto state = network->Banner(unit);
    return state && state->visible && !network->VisibleBanners().empty();
  };
  auto go = [&](MenuType from, MenuType to, TransitionState state) {
    menus->state.SetValue({from, to, state, false});
    bed.RunFrames(1);
  };

  std::vector<bool> room;
  auto keepsRoom = static_cast<Common::Component::IBannerVisibilityStream&>(banner).Subscribe(
      [&](bool visible) { room.push_back(visible); });
  go(MenuType::LoadingMenu, MenuType::SplashMenu, TransitionState::Done);
  EXPECT_TRUE(banner.BannerVisible().Value());
  EXPECT_FALSE(network->Banner(unit).has_value()) << "one level completed: nothing loads yet";

  facts->lastLevelIndex = 2;
  go(MenuType::SplashMenu, MenuType::InGameMenu, TransitionState::Done);
  EXPECT_TRUE(onScreen());
  EXPECT_EQ(network->Banner(unit)->creations, 1);

  const struct {
    MenuType from, to;
    TransitionState state;
    bool visible;
  } steps[] = {
      {MenuType::InGameMenu, MenuType::LevelMenu, TransitionState::Opening, true},  // keeps the menu being left's
      {MenuType::InGameMenu, MenuType::LevelMenu, TransitionState::Done, false},   // its switch is off
      {MenuType::LevelMenu, MenuType::ShopMenu, TransitionState::Done, true},
      {MenuType::ShopMenu, MenuType::AchievementsMenu, TransitionState::Done, false},
      {MenuType::AchievementsMenu, MenuType::SplashMenu, TransitionState::Done, true},
  };
  for (const auto& s : steps) {
    go(s.from, s.to, s.state);
    EXPECT_EQ(onScreen(), s.visible) << static_cast<int>(s.to) << " state " << static_cast<int>(s.state);
  }
  facts->lastLevelIndex = 0;
  go(MenuType::SplashMenu, MenuType::EndGameMenu, TransitionState::Done);
  EXPECT_TRUE(onScreen()) << "once loaded in a run, a lower progress keeps it";

  facts->removed = true;
  go(MenuType::EndGameMenu, MenuType::SplashMenu, TransitionState::Done);
  EXPECT_FALSE(onScreen());
  EXPECT_FALSE(banner.BannerVisible().Value());
  EXPECT_EQ(network->Banner(unit)->creations, 1);
  EXPECT_EQ(room, (std::vector<bool>{false, true, false, true, false, true, false}))
      << "the safe area keeps the room only while the banner is on screen";
  banner.Dispose();
}

}  // namespace
}  // namespace banner_controller_test
}  // namespace AdsPackageToTemplateWrapper
