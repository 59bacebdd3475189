/*
 * Checks the three switchers against a scene with three canvas groups and one image. The tests
 * replace the default rows with small tables, switch states, and read back both the look of the
 * scene objects and the recorded state. Between them they cover duplicate rows, states without a
 * row, the default tables and switchers that have no target. Two enumerations supply the values,
 * one in plain ascending order and one that makes the unsigned ordering visible.
 */
#include "ui/widgets/visualstate/visual_state.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/game_object.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"

enum class DailyButton : int32_t { Normal = 0, Locked = 1, Free = 2 };
/// Listed out of order, with a negative value that sorts last as unsigned.
enum class Signed : int32_t { Two = 2, Minus = -1, Zero = 0 };

// The switchers accept an enumeration only if this specialisation exists, so it has to stand
// before their first use with that type.
template <>
struct VisualStateHelpers::VisualStateValues<DailyButton> {
  static constexpr std::array values{DailyButton::Normal, DailyButton::Locked, DailyButton::Free};
};
template <>
struct VisualStateHelpers::VisualStateValues<Signed> {
  // As uint32_t, -1 becomes 4294967295, so the sorted order is Zero, Two, Minus.
  static constexpr std::array values{Signed::Two, Signed::Minus, Signed::Zero};
};

namespace VisualStateHelpers {
namespace {

using engine::scene::CanvasGroup;
using engine::scene::SceneBuilder;

struct GroupsBed {
  engine::testing::TestBed bed;
  CanvasGroup *g1 = nullptr, *g2 = nullptr, *g3 = nullptr;
  engine::scene::Image* image = nullptr;
  GroupsBed() {
    bed.Load([this](SceneBuilder& b) {
      auto& canvas = b.AddCanvas("Menu");
      // An alpha of 0.5 is neither the shown value 1 nor the hidden value 0, so a group the
      // switcher failed to write would be noticed.
      g1 = &b.AddCanvasGroup(b.Ui("G1", canvas.GetGameObject()), 0.5f);
      g2 = &b.AddCanvasGroup(b.Ui("G2", canvas.GetGameObject()), 0.5f);
      g3 = &b.AddCanvasGroup(b.Ui("G3", canvas.GetGameObject()), 0.5f);
      image = &b.AddImage(canvas.GetGameObject(), "Image", engine::scene::UiRect::Stretch());
    });
  }
};

// A switch sets alpha, interactability and raycast blocking together, so all three must agree.
void ExpectVisible(const CanvasGroup& group, bool visible) {
  EXPECT_FLOAT_EQ(group.Alpha(), visible ? 1.f : 0.f) << group.Name();
  EXPECT_EQ(group.Interactable(), visible) << group.Name();
  EXPECT_EQ(group.BlocksRaycasts(), visible) << group.Name();
}

TEST(VisualStateCanvasGroup, HidesTheOtherRowsBeforeShowingTheChosenOnes) {
  GroupsBed s;
  VisualStateCanvasGroup<DailyButton> switcher;
  using Row = VisualStateCanvasGroup<DailyButton>::Descriptor;
  // Assigning the list drops the default rows, which leaves Free without one.
  switcher.internalList = {Row(DailyButton::Normal), Row(DailyButton::Locked), Row(DailyButton::Normal)};
  switcher.internalList[0].canvasGroups = {s.g1, s.g2};
  switcher.internalList[1].canvasGroups = {s.g2, s.g3};
  switcher.internalList[2].canvasGroups = {s.g3};  // a second row of Normal
  struct Case {
    DailyButton state;
    bool g1, g2, g3;
  };
  const Case cases[] = {
      {DailyButton::Normal, true, true, true},   // both Normal rows shown; g2, g3 also under Locked
      {DailyButton::Locked, false, true, true},  // g3 hidden by the second Normal row, then shown
      {DailyButton::Free, false, false, false},  // no row: everything hidden
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(int(row.state));
    // The same switcher runs through all the cases, so each starts from the look the previous one
    // left. For Locked, the two Normal rows first hide g1, g2 and g3, then the Locked row shows g2
    // and g3 again. In the opposite order both would end up hidden.
    switcher.SetVisualState(row.state);
    ExpectVisible(*s.g1, row.g1);
    ExpectVisible(*s.g2, row.g2);
    ExpectVisible(*s.g3, row.g3);
    // Free is recorded as the state although it has no row; the canvas group switcher does not
    // throw in that case.
    EXPECT_EQ(switcher.CurrentVisualState(), row.state);
  }
}

TEST(VisualStateSwitchers, StartWithOneRowPerValueAndTheLowestState) {
  VisualStateCanvasGroup<Signed> groups;
  VisualStateColorChange<Signed> colours;
  VisualStateSpriteChange<DailyButton> sprites;
  ASSERT_EQ(groups.internalList.size(), 3u);
  EXPECT_EQ(groups.internalList[0].itemType, Signed::Zero);
  EXPECT_EQ(groups.internalList[1].itemType, Signed::Two);
  EXPECT_EQ(groups.internalList[2].itemType, Signed::Minus) << "compared as unsigned";
  EXPECT_TRUE(groups.internalList[0].canvasGroups.empty());
  EXPECT_EQ(groups.CurrentVisualState(), Signed::Zero);
  EXPECT_EQ(colours.internalList[1].color, (engine::core::Color{0, 0, 0, 0}));
  EXPECT_EQ(colours.CurrentVisualState(), Signed::Zero);
  EXPECT_EQ(sprites.internalList.size(), 3u);
  EXPECT_EQ(sprites.internalList[2].sprite, nullptr);
  EXPECT_EQ(sprites.CurrentVisualState(), DailyButton::Normal);
  // Only the recorded state changes here, with no look applied: Free has the value 2, which is Two
  // in the other enumeration.
  groups.SetCurrentVisualState(DailyButton::Free);
  EXPECT_EQ(groups.CurrentVisualState(), Signed::Two) << "stored by value from another enumeration";
}

TEST(VisualStateColorChange, TakesTheFirstRowOfTheStateAndRefusesAStateWithoutRow) {
  GroupsBed s;
  VisualStateColorChange<DailyButton> switcher;
  switcher.graphic = s.image;
  // Locked has two rows with different colours, so the result shows which one was used, and Normal
  // has none.
  switcher.internalList = {{DailyButton::Locked, {1, 0, 0, 0.5f}}, {DailyButton::Locked, {0, 1, 0, 1}},
                           {DailyButton::Free, {0, 0, 1, 1}}};
  switcher.SetVisualState(DailyButton::Locked);
  EXPECT_EQ(s.image->GetColor(), (engine::core::Color{1, 0, 0, 0.5f})) << "all four channels of the first row";
  // The row lookup throws before the colour or the state is written, which is why both still
  // belong to Locked below.
  EXPECT_THROW(switcher.SetVisualState(DailyButton::Normal), Common::InvalidOperationException);
  EXPECT_EQ(s.image->GetColor(), (engine::core::Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(switcher.CurrentVisualState(), DailyButton::Locked);
}

TEST(VisualStateSpriteChange, ARowWithoutSpriteSwitchesTheImageOff) {
  GroupsBed s;
  auto star = std::make_shared<engine::scene::Sprite>();
  star->key = "Star";
  VisualStateSpriteChange<DailyButton> switcher;
  switcher.image = s.image;
  // Normal has a sprite, Locked has a row with an empty one, and Free has no row. The last two
  // differ: an empty sprite disables the image, a missing row throws.
  switcher.internalList = {{DailyButton::Normal, star}, {DailyButton::Locked, nullptr}};
  switcher.SetVisualState(DailyButton::Locked);
  EXPECT_FALSE(s.image->Enabled());
  EXPECT_EQ(s.image->GetSprite(), nullptr) << "the sprite is left as it was";
  // Coming back from the disabled image, the switcher has to enable it again as well as set the
  // sprite.
  switcher.SetVisualState(DailyButton::Normal);
  EXPECT_TRUE(s.image->Enabled());
  EXPECT_EQ(s.image->GetSprite(), star);
  EXPECT_THROW(switcher.SetVisualState(DailyButton::Free), Common::InvalidOperationException);
  EXPECT_TRUE(s.image->Enabled());
  EXPECT_EQ(switcher.CurrentVisualState(), DailyButton::Normal);
}

TEST(VisualStateSwitchers, WithoutTheirTargetLogAndKeepTheRecordedState) {
  engine::testing::TestBed bed;
  auto& log = bed.Log();
  VisualStateColorChange<DailyButton> colours;
  VisualStateSpriteChange<DailyButton> sprites;
  EXPECT_FALSE(colours.IsInitialized());
  // Free differs from the initial Normal, so a state recorded in spite of the missing target would
  // be seen. The default table does have a row for Free, so the error comes from the target check
  // and not from the lookup.
  colours.SetVisualState(DailyButton::Free);
  sprites.SetVisualState(DailyButton::Free);
  // The whole list is compared, so each call must log exactly one error, in call order.
  EXPECT_EQ(log.Messages(engine::core::LogLevel::Error),
            (std::vector<std::string>{"VisualStateColorChange is not initialized : graphic field null",
                                      "VisualStateSpriteChange is not initialized : image field null"}));
  EXPECT_EQ(colours.CurrentVisualState(), DailyButton::Normal);
  EXPECT_EQ(sprites.CurrentVisualState(), DailyButton::Normal);
}

}  // namespace
}  // namespace VisualStateHelpers
