// The colour themes on the composed game: the first level's stars earn the
// first star theme, a tap in the themes menu chooses it, and the board and
// the background follow; the next launch starts on it.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/root/start_bed.h"
#include "board/state/board_neighbours.h"
#include "meta/themes/theme_controller.h"
#include "meta/themes/themes_menu.h"

namespace Lettora::Scripts::Runtime::Root {
namespace {

TEST(ComposedThemes, TheFirstLevelsStarsEarnAThemeThatTheMenuChoosesForTheBoardAndTheBackground) {
  StartBed s;
  ASSERT_TRUE(s.SecondLevelReady()) << s.Report().menu;
  auto unlocks = s.Scene()->Resolve<Themes::ThemeUnlockedController>();
  auto themes = s.Scene()->Resolve<Themes::ThemeController>();
  const auto& unlocked = unlocks->UnlockedThemes().Value();
  ASSERT_TRUE(std::any_of(unlocked.begin(), unlocked.end(), [](const auto& t) { return t.Id == 1; }))
      << "the first star theme needs the first level's three stars";
  const auto green = themes->GetThemeById(1).Value();
  ASSERT_TRUE(themes->ThemeUnlocked(green).Unlocked);

  s.Scene()->Resolve<Themes::ThemesMenuController>()->ThemeClicked(green, themes->ThemeUnlocked(green));
  s.bed.Advance(1.0);
  EXPECT_EQ(themes->CurrentThemeId(), 1);
  EXPECT_EQ(s.bed.Preferences()->GetInt("CurrentBackground", -1), 1);
  const auto board = s.Scene()->Resolve<Themes::ICurrentThemeProperty>()->Theme().Value();
  EXPECT_EQ(board.Index, 1);
  EXPECT_EQ(board.HighLightColor, green.HighLightColor);
  auto background = s.Scene()->Resolve<engine::scene::Image>(engine::di::BindingId("Background/BackgroundImage"));
  ASSERT_TRUE(background->GetSprite());
  EXPECT_EQ(background->GetSprite()->key, green.BackgroundName);

  StartBed next(engine::sdk::SystemLanguage::English, s.bed.DataFolder(), s.bed.Preferences());
  ASSERT_TRUE(next.AtHome()) << next.Report().menu;
  EXPECT_EQ(next.Scene()->Resolve<Themes::ThemeController>()->CurrentThemeId(), 1) << "kept, the stars still reach it";
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Root
