/*
 * Checks the toggle against a real localisation manager and the test bed's tweens, by moving time
 * forward and reading the scene parts. The fixture builds a complete switch and runs one frame, so
 * each test starts from a settled off state. ExpectShows covers the knob and backgrounds while
 * ExpectLabel covers the text, which lets the cases without a label check the two apart. The tests
 * go from immediate changes to animated, interrupted and hidden ones, and end with the clicks.
 */
#include "ui/widgets/buttons/toggle_button_script.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/clocks.h"
#include "engine/di/container.h"
#include "engine/scene/test_kit.h"
#include "engine/testing/test_bed.h"
#include "platform/localisation/localisation_test_kit.h"

namespace Common::UI {
namespace {

using engine::core::Color;
using engine::scene::HorizontalAlignment;
using engine::scene::SceneBuilder;
using engine::scene::UiRect;

/// A 200-wide track with a 50-wide knob: on at x = 75, off at x = -75; the
/// on label is "Toggle_On" ("ON"), the off label "Toggle_Off" ("OFF") unless a
/// case empties it. Switches are built on, then shown off when enabled.
class ToggleButtonScriptTest : public ::testing::Test {
 protected:
  ToggleButtonScriptTest() {
    localization->LoadFromString("en_US", "Key,en_US\nToggle_On,ON\nToggle_Off,OFF\n");
    bed.Load(
        [this](SceneBuilder& b) {
          auto& canvas = b.AddCanvas("Menu");
          auto& object = b.Ui("Toggle", canvas.GetGameObject(), UiRect::At({}, {200, 80}));
          auto& track = b.AddButton(object, "Track", UiRect::Stretch());
          // The height of 7 is there to be kept: a change that wrote the whole position instead of
          // X alone would lose it.
          auto& knob = b.AddImage(track.GetGameObject(), "Knob", UiRect::At({0, 7}, {50, 50}));
          knob.SetRaycastTarget(false);
          auto& label = b.AddText(object, "Label", UiRect::Stretch(), "");
          // The label stretches over the whole switch, so as a raycast target it could take taps
          // meant for the track.
          label.SetRaycastTarget(false);
          toggle = &object.AddComponent<ToggleButtonScript>();
          toggle->backgroundOn = &b.AddCanvasGroup(b.Ui("On", object));
          toggle->backgroundOff = &b.AddCanvasGroup(b.Ui("Off", object));
          toggle->buttonImage = &knob;
          toggle->buttonTransform = knob.GetRectTransform();
          toggle->text = &label;
          toggle->MainButton = &track;
          toggle->onButtonColor = {1, 0, 0, 1};
          toggle->offButtonColor = {0, 0, 1, 1};
          toggle->onTextColor = {0, 1, 0, 1};
          toggle->offTextColor = {1, 1, 0, 1};
          toggle->onText = "Toggle_On";
          toggle->offText = "Toggle_Off";
          toggle->buttonSize = 50;
          toggle->mainSize = 200;
          button = &track;
        },
        [this](engine::di::Container& c) {
          c.Bind<::Localization::ILocalizationManager>().FromInstance(localization);
          // The bed's own manager is bound so that advancing the bed moves the tweens; with none
          // bound, each change would be shown at once.
          c.Bind<engine::tween::TweenManager>().FromInstance(
              bed.SharedTweens());
        });
    // The first look is applied only at the end of the enabling frame, so a frame has to pass
    // before a test reads anything.
    bed.RunFrames(1);
  }
  float KnobX() const { return toggle->buttonTransform.Get()->AnchoredPosition().x; }
  engine::scene::Text& Label() const { return *toggle->text.Get(); }
  void ExpectShows(bool on) const {
    // Half the track less half the knob: 200 / 2 - 50 / 2 = 75, with the sign giving the side.
    EXPECT_FLOAT_EQ(KnobX(), on ? 75.f : -75.f);
    EXPECT_FLOAT_EQ(toggle->buttonTransform.Get()->AnchoredPosition().y, 7.f) << "the knob keeps its height";
    EXPECT_FLOAT_EQ(toggle->backgroundOn.Get()->Alpha(), on ? 1.f : 0.f);
    EXPECT_FLOAT_EQ(toggle->backgroundOff.Get()->Alpha(), on ? 0.f : 1.f);
    EXPECT_EQ(toggle->buttonImage.Get()->GetColor(), on ? toggle->onButtonColor : toggle->offButtonColor);
  }
  void ExpectLabel(const char* shown, Color color, HorizontalAlignment alignment) const {
    EXPECT_EQ(Label().GetText(), shown);
    EXPECT_EQ(Label().GetColor(), color);
    EXPECT_EQ(Label().Alignment().horizontal, alignment);
    EXPECT_EQ(Label().Alignment().vertical, engine::scene::VerticalAlignment::Middle);
  }

  // Declared before the bed because members are destroyed in reverse order: the scene goes first,
  // and the manager it was given outlives it. The simulator is built from the bed and so comes
  // after it.
  std::shared_ptr<::Localization::LocalizationManager> localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(),
      std::make_shared<engine::core::Clocks>(std::make_shared<engine::core::FakeSystemClock>()));
  engine::testing::TestBed bed;
  engine::scene::testkit::InputSimulator input{bed};
  ToggleButtonScript* toggle = nullptr;
  engine::scene::Button* button = nullptr;
};

TEST_F(ToggleButtonScriptTest, ShowsEachStateAtOnceWithItsLocalisedLabel) {
  ExpectShows(false);
  ExpectLabel("OFF", {1, 1, 0, 1}, HorizontalAlignment::Right);
  toggle->SetOn();
  ExpectShows(true);
  ExpectLabel("ON", {0, 1, 0, 1}, HorizontalAlignment::Left);
  EXPECT_TRUE(toggle->CurrentState());
  // The switch keeps a pointer to its own label string only while applying a look, so emptying the
  // field takes effect on the next change.
  toggle->offText.clear();
  toggle->SetOff();
  ExpectShows(false);
  EXPECT_FLOAT_EQ(Label().Alpha(), 0.f) << "a state without a label hides it";
  EXPECT_EQ(Label().GetText(), "ON") << "and keeps the old text under it";
}

TEST_F(ToggleButtonScriptTest, AnimatesAChangeAndSwapsTheLabelAtHalfTime) {
  toggle->SetNewStatus(true);
  EXPECT_TRUE(toggle->CurrentState()) << "the state is taken at once";
  EXPECT_FLOAT_EQ(KnobX(), -75.f) << "nothing moves in the frame of the call";
  // A quarter of the default 0.5 seconds: the knob is under way and the label is midway through
  // its fade-out, which ends at 0.25.
  bed.Advance(0.125);
  EXPECT_GT(KnobX(), -75.f);
  EXPECT_LT(KnobX(), 75.f);
  EXPECT_GT(Label().Alpha(), 0.f);
  EXPECT_LT(Label().Alpha(), 1.f);
  EXPECT_EQ(Label().GetText(), "OFF") << "the old label fades out first";
  // About 0.275 seconds in total, just past the swap at 0.25, so the new text is there but has
  // barely begun to fade in.
  bed.Advance(0.15);
  EXPECT_EQ(Label().GetText(), "ON");
  EXPECT_EQ(Label().Alignment().horizontal, HorizontalAlignment::Left);
  EXPECT_LT(Label().Alpha(), 1.f);
  EXPECT_TRUE(toggle->HasSequence());
  // Goes past 0.5 seconds, where the last callback sets the label's alpha to 1 and drops the
  // sequence.
  bed.Advance(0.25);
  ExpectShows(true);
  EXPECT_FLOAT_EQ(Label().Alpha(), 1.f);
  EXPECT_FALSE(toggle->HasSequence()) << "the finished change forgets itself";
}

TEST_F(ToggleButtonScriptTest, ASecondChangeStartsWhereTheFirstStands) {
  toggle->SetNewStatus(true);
  // Stops before the label swap at 0.25, so the kill also cancels the callback that would have
  // written the on text.
  bed.Advance(0.2);
  const float stoppedAt = KnobX();
  ASSERT_GT(stoppedAt, -75.f);
  toggle->SetNewStatus(false);
  EXPECT_FALSE(toggle->CurrentState());
  EXPECT_FLOAT_EQ(KnobX(), stoppedAt) << "killed, not completed";
  bed.RunFrames(1);
  EXPECT_LT(KnobX(), stoppedAt) << "heading back from where it stood";
  // The way back takes the whole duration again, however short the distance left to the knob.
  bed.Advance(0.5);
  ExpectShows(false);
  ExpectLabel("OFF", {1, 1, 0, 1}, HorizontalAlignment::Right);
}

TEST_F(ToggleButtonScriptTest, AChangeToAStateWithoutLabelOnlyFadesTheLabelOut) {
  toggle->onText.clear();
  toggle->SetNewStatus(true);
  // Longer than the whole change. With an empty label neither callback is inserted, so the text is
  // not swapped and nothing resets the sequence.
  bed.Advance(0.6);
  ExpectShows(true);
  EXPECT_FLOAT_EQ(Label().Alpha(), 0.f);
  EXPECT_EQ(Label().GetText(), "OFF");
  EXPECT_TRUE(toggle->HasSequence()) << "kept until the next change";
}

TEST_F(ToggleButtonScriptTest, AStateSetWhileHiddenIsShownWithoutAnimationOnceEnabled) {
  toggle->GetGameObject().SetActive(false);
  // The inactive component takes the storing branch, and enabling it later shows the stored state
  // without creating a sequence.
  toggle->SetNewStatus(true);
  EXPECT_FLOAT_EQ(KnobX(), -75.f) << "stored only while hidden";
  toggle->GetGameObject().SetActive(true);
  EXPECT_FLOAT_EQ(KnobX(), -75.f) << "applied at the end of the frame";
  bed.RunFrames(1);
  ExpectShows(true);
  EXPECT_FLOAT_EQ(Label().Alpha(), 1.f);
  EXPECT_FALSE(toggle->HasSequence());
}

TEST_F(ToggleButtonScriptTest, AClickChangesNothingByItselfAndADisabledSwitchTakesNone) {
  int clicks = 0;
  auto subscription = toggle->OnClickAsObservable().Subscribe([&](auto&) { ++clicks; });
  input.TapOn(*button);
  EXPECT_EQ(clicks, 1) << "reported at once";
  EXPECT_FALSE(toggle->CurrentState()) << "the owner decides the state";
  // This disables the track's button and not the toggle itself, so the subscription stays and
  // counts again once the button is enabled.
  toggle->SetInteractable(false);
  input.TapOn(*button);
  EXPECT_EQ(clicks, 1);
  toggle->SetInteractable(true);
  input.TapOn(*button);
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace Common::UI
