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
#include "monetisation/ads/ads_test_kit.h"

namespace AdsPackageToTemplateWrapper {
namespace banner_controller_test {
namespace Ads = ::Lettora::Scripts::Runtime::Ads;
namespace {

using Transitions::MenuType;
using Transitions::TransitionState;


// The test writes the menu state directly. TransitionToMenu can stay empty because the controller
// only reads the state.
class Menus final : public Transitions::ICurrentMenuStateController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<Transitions::MenuState>& CurrentMenuState() const override { return state; }
  void TransitionToMenu(MenuType) override {}
  engine::rx::ReactiveProperty<Transitions::MenuState> state;
};


TEST(BannerController, FollowsFinishedMenuChangesLoadsOnlyPastItsLevelAndNeverAfterTheAdRemoval) {
  engine::testing::TestBed bed;
  engine::sdk::TestAdSettings instant;
  instant.loadDelaySeconds = 0;
  auto network = std::make_shared<engine::sdk::TestAdNetwork>(bed.Loop(), instant);
  auto menus = std::make_shared<Menus>();
  auto config = std::make_shared<Ads::testkit::BuiltInAdConfig>();
  config->bools["ad_banner_levels_enabled"] = false;
  auto facts = std::make_shared<Ads::testkit::PacingFacts>();
  BannerController banner(network, menus, config, facts);
  banner.Initialize();
  // Initialised after the controller, so its subscription to the network's signal is already in
  // place.
  network->Initialize({});
  bed.RunFrames(1);

  const std::string unit = AdUnitIds{}.banner;
  // Reads the network's own record rather than the controller's flags. There is no record before
  // the banner is created, hence the check before visible is read.
  auto onScreen = [&] {
    const auto state = network->Banner(unit);
    return state && state->visible && !network->VisibleBanners().empty();
  };
  auto go = [&](MenuType from, MenuType to, TransitionState state) {
    menus->state.SetValue({from, to, state, false});
    bed.RunFrames(1);
  };

  // Subscribing delivers the current value at once, which is the first false in the list checked
  // at the end.
  std::vector<bool> room;
  auto keepsRoom = static_cast<Common::Component::IBannerVisibilityStream&>(banner).Subscribe(
      [&](bool visible) { room.push_back(visible); });
  go(MenuType::LoadingMenu, MenuType::SplashMenu, TransitionState::Done);
  // The wish and the load are separate: the splash switch is on, so the banner is wanted although
  // the progress does not yet allow creating it.
  EXPECT_TRUE(banner.BannerVisible().Value());
  EXPECT_FALSE(network->Banner(unit).has_value()) << "one level completed: nothing loads yet";

  facts->lastLevelIndex = 2;
  go(MenuType::SplashMenu, MenuType::InGameMenu, TransitionState::Done);
  EXPECT_TRUE(onScreen());
  EXPECT_EQ(network->Banner(unit)->creations, 1);

  // The steps run in sequence on one controller, so each depends on the menu before it. The
  // Opening row must change nothing, and the Done row for the same pair hides the banner.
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

  // Setting the fact alone triggers nothing, so the menu change after it is what makes the
  // controller read it.
  facts->removed = true;
  go(MenuType::EndGameMenu, MenuType::SplashMenu, TransitionState::Done);
  EXPECT_FALSE(onScreen());
  EXPECT_FALSE(banner.BannerVisible().Value());
  // Still one creation after all the hiding and showing, since the same banner is reused.
  EXPECT_EQ(network->Banner(unit)->creations, 1);
  // After the initial false, the changes come from the in-game, level, shop, achievements and
  // splash menus, then the removal. The Opening step and the end-game menu add no entry, because
  // the value stays true.
  EXPECT_EQ(room, (std::vector<bool>{false, true, false, true, false, true, false}))
      << "the safe area keeps the room only while the banner is on screen";
  banner.Dispose();
}

}  // namespace
}  // namespace banner_controller_test
}  // namespace AdsPackageToTemplateWrapper
