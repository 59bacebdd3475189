// The new-theme picto: on for a theme just unlocked and not applied, off once
// the themes menu is open, kept across launches by its preference.
#include "meta/themes/theme_picto.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/io/memory_preferences.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/borrow.h"
#include "engine/testing/test_bed.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"

namespace Lettora::Scripts::Runtime::Themes {
namespace theme_picto_test {

using ::Transitions::MenuState;
using ::Transitions::MenuType;
using ::Transitions::TransitionState;
using Transitions::testkit::PushStream;

// Joins the real stream and controller to inputs the test can push by hand, with preferences kept
// in memory and two scene objects as pictos.
struct PictoBed {
  explicit PictoBed(std::optional<int> stored) {
    // Must be stored before Initialize, since the stream takes its first value from here. Without
    // a value the key stays absent, which is a different case from a stored 0.
    if (stored) preferences->SetInt("ThemesPictoVisible", *stored);
    bed.Load([this](engine::scene::SceneBuilder& b) {
      home = &b.Object("HomePicto");
      burger = &b.Object("BurgerPicto");
    });
    stream = std::make_shared<ThemePictoVisibleStream>(hides, menus, preferences);
    controller = std::make_shared<MenuThemesButtonController>(stream, preferences, engine::testing::Borrow(*home),
                                                              engine::testing::Borrow(*burger));
    // Comes last because the stored value is applied on subscribing, so the pictos and the
    // preference are already settled when a test first calls Shown.
    controller->Initialize();
  }
  // Runs before any member is destroyed, so the subscription ends while the pictos still exist.
  ~PictoBed() { controller->Dispose(); }
  // Also checks that both pictos agree and that the preference matches them. The fallback of -1
  // equals neither 1 nor 0, so a preference that was never written fails the check.
  bool Shown() const {
    EXPECT_EQ(home->ActiveSelf(), burger->ActiveSelf());
    EXPECT_EQ(preferences->GetInt("ThemesPictoVisible", -1), home->ActiveSelf() ? 1 : 0);
    return home->ActiveSelf();
  }

  // The inputs are made by member initializers, which run before the constructor body that passes
  // them to the stream.
  std::shared_ptr<PushStream<Common::IObservable<WantToHideThemePopup>>> hides =
      std::make_shared<PushStream<Common::IObservable<WantToHideThemePopup>>>();
  std::shared_ptr<PushStream<::Transitions::ICurrentMenuStateStream>> menus =
      std::make_shared<PushStream<::Transitions::ICurrentMenuStateStream>>();
  std::shared_ptr<engine::io::MemoryPreferences> preferences = std::make_shared<engine::io::MemoryPreferences>();
  engine::testing::TestBed bed;
  engine::scene::GameObject* home = nullptr;
  engine::scene::GameObject* burger = nullptr;
  std::shared_ptr<ThemePictoVisibleStream> stream;
  std::shared_ptr<MenuThemesButtonController> controller;
};

TEST(ThemePicto, StartsFromItsPreference) {
  const struct {
    std::optional<int> stored;
    // A stored 2 is expected to be hidden because only 1 means shown; Shown then also expects the
    // preference to have been rewritten to 0.
    bool shown;
  } cases[] = {{std::nullopt, false}, {0, false}, {1, true}, {2, false}};
  for (const auto& c : cases) {
    PictoBed bed(c.stored);
    EXPECT_EQ(bed.Shown(), c.shown) << c.stored.value_or(-1);
  }
}

TEST(ThemePicto, AJustUnlockedThemeLeftUnappliedTurnsItOnAndTheOpenThemesMenuOff) {
  const struct {
    bool justUnlocked, applied, shown;
  } hides[] = {{true, false, true}, {true, true, false}, {false, false, false}};
  for (const auto& h : hides) {
    // A new bed for each row, so a picto turned on by one case cannot carry over into the next.
    PictoBed bed(std::nullopt);
    bed.hides->Push({h.justUnlocked, h.applied});
    EXPECT_EQ(bed.Shown(), h.shown) << h.justUnlocked << h.applied;
  }
  // Starts from a stored 1, as only a picto that is on can show that the menu turns it off.
  PictoBed bed(1);
  // The target is already the themes menu, but the stream waits for Done, so Opening changes
  // nothing.
  bed.menus->Push(MenuState{MenuType::SplashMenu, MenuType::ThemeMenu, TransitionState::Opening, false});
  EXPECT_TRUE(bed.Shown()) << "still opening";
  bed.menus->Push(MenuState{MenuType::SplashMenu, MenuType::ThemeMenu, TransitionState::Done, false});
  EXPECT_FALSE(bed.Shown());
  // The current menu is now the splash menu, so the stream's filter lets nothing through and the
  // last value, hidden, stays.
  bed.menus->Push(MenuState{MenuType::ThemeMenu, MenuType::SplashMenu, TransitionState::Done, false});
  EXPECT_FALSE(bed.Shown()) << "leaving does not bring it back";
}

}  // namespace theme_picto_test
}  // namespace Lettora::Scripts::Runtime::Themes
