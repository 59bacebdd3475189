// The colour themes on the composed game, from the home screen: stars that
// reach the first star theme's threshold unlock it; its unlock popup previews
// it and its valid button chooses it; the board and the background follow, and
// the next launch starts on it. A tap in the themes menu chooses an owned theme.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "app/root/start_bed.h"
#include "board/state/board_neighbours.h"
#include "engine/scene/test_kit.h"
#include "meta/themes/theme_controller.h"
#include "meta/themes/theme_unlock_popup.h"
#include "meta/themes/themes_menu.h"
#include "shared/currencies/currency_type.h"

namespace Lettora::Scripts::Runtime::Root {
namespace {

bool ThemePopupIs(StartBed& s, ::Popups::PopupTransitionState state) {
  auto popups = s.Scene()->Resolve<::Popups::IPopupController<Popups::PopupType>>();
  return s.bed.RunUntil(
      [&] {
        const auto& now = popups->CurrentPopupState().Value();
        return now.TransitionState == state && now.CustomInfo == Popups::PopupType::ThemeUnlock;
      },
      600);
}

TEST(ComposedThemes, StarsAtTheThresholdEarnAThemeThatItsPopupChoosesForTheBoardAndTheBackground) {
  StartBed s;
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.Report().stepsAnswered == 6; }, 1200));
  s.AcceptConsent();
  ASSERT_TRUE(s.ReachesMenu("InGameMenu"));
  auto unlocks = s.Scene()->Resolve<Themes::ThemeUnlockedController>();
  auto themes = s.Scene()->Resolve<Themes::ThemeController>();
  const auto green = themes->GetThemeById(1).Value();
  const int32_t needed = unlocks->GetRequiredStarsToUnlock(green).Value();
  EXPECT_FALSE(themes->ThemeUnlocked(green).Unlocked);
  s.Scene()->Resolve<Currencies::ICurrenciesBalanceController>()->TryTransaction(
      Currencies::CurrencyType::Stars, Currencies::CurrencyUpdateReason::EarnFromMission, needed);
  const auto& unlocked = unlocks->UnlockedThemes().Value();
  ASSERT_TRUE(std::any_of(unlocked.begin(), unlocked.end(), [](const auto& t) { return t.Id == 1; }));

  auto popup = s.Scene()->Resolve<Themes::ThemeUnlockPopupController>();
  popup->Show(green, true);
  ASSERT_TRUE(ThemePopupIs(s, ::Popups::PopupTransitionState::Opened));
  s.bed.Advance(1.0);
  auto view = s.Scene()->Resolve<Themes::ThemeUnlockPopupExposer>(engine::di::BindingId("Popup/ThemeUnlock"));
  EXPECT_EQ(themes->CurrentThemeId(), 0) << "a preview chooses nothing";
  engine::scene::testkit::InputSimulator(s.bed).TapOn(*view->ButtonValid);
  ASSERT_TRUE(ThemePopupIs(s, ::Popups::PopupTransitionState::Closed));
  s.bed.Advance(1.0);
  EXPECT_EQ(themes->CurrentThemeId(), 1);
  EXPECT_EQ(s.bed.Preferences()->GetInt("CurrentBackground", -1), 1);
  const auto board = s.Scene()->Resolve<Themes::ICurrentThemeProperty>()->Theme().Value();
  EXPECT_EQ(board.Index, 1);
  EXPECT_EQ(board.HighLightColor, green.HighLightColor);
  auto background = s.Scene()->Resolve<engine::scene::Image>(engine::di::BindingId("Background/BackgroundImage"));
  ASSERT_TRUE(background->GetSprite());
  EXPECT_EQ(background->GetSprite()->key, green.BackgroundName);

  // The free theme again, then the won one, from the menu: each tap previews it in the popup, whose confirmation chooses it.
  auto menu = s.Scene()->Resolve<Themes::ThemesMenuController>();
  const auto blue = themes->GetThemeById(0).Value();
  for (const auto& [tapped, previous] : {std::pair{blue, 1}, std::pair{green, 0}}) {
    menu->ThemeClicked(tapped, themes->ThemeUnlocked(tapped));
    ASSERT_TRUE(ThemePopupIs(s, ::Popups::PopupTransitionState::Opened)) << tapped.Id;
    s.bed.Advance(1.0);
    EXPECT_EQ(themes->CurrentThemeId(), previous) << "a preview chooses nothing";
    engine::scene::testkit::InputSimulator(s.bed).TapOn(*view->ButtonValid);
    ASSERT_TRUE(ThemePopupIs(s, ::Popups::PopupTransitionState::Closed)) << tapped.Id;
    s.bed.Advance(1.0);
    EXPECT_EQ(themes->CurrentThemeId(), tapped.Id);
  }

  StartBed next(engine::sdk::SystemLanguage::English, s.bed.DataFolder(), s.bed.Preferences());
  ASSERT_TRUE(next.AtHome()) << next.Report().menu;
  EXPECT_EQ(next.Scene()->Resolve<Themes::ThemeController>()->CurrentThemeId(), 1) << "kept: the stars still reach it";
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Root
