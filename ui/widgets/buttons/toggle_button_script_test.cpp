#include "ui/widgets/buttons/toggle_button_script.h"

#include <gtest/gtest.h>

#include "engine/scene/test_kit.h"
#include "engine/testing/test_bed.h"

namespace Common::UI {
namespace {

using engine::scene::SceneBuilder;
using engine::scene::UiRect;

/// A 200-wide track with a 50-wide knob: on at x = 75, off at x = -75.
class ToggleButtonScriptTest : public ::testing::Test {
 protected:
  ToggleButtonScriptTest() {
    bed.Load([this](SceneBuilder& b) {
      auto& canvas = b.AddCanvas("Menu");
      auto& object = b.Ui("Toggle", canvas.GetGameObject(), UiRect::At({}, {200, 80}));
      auto& track = b.AddButton(object, "Track", UiRect::Stretch());
      auto& knob = b.AddImage(track.GetGameObject(), "Knob", UiRect::At({0, 7}, {50, 50}));
      knob.SetRaycastTarget(false);
      toggle = &object.AddComponent<ToggleButtonScript>();
      toggle->backgroundOn = &b.AddCanvasGroup(b.Ui("On", object));
      toggle->backgroundOff = &b.AddCanvasGroup(b.Ui("Off", object));
      toggle->buttonImage = &knob;
      toggle->buttonTransform = knob.GetRectTransform();
      toggle->MainButton = &track;
      toggle->onButtonColor = {1, 0, 0, 1};
      toggle->offButtonColor = {0, 0, 1, 1};
      toggle->buttonSize = 50;
      toggle->mainSize = 200;
      button = &track;
    });
    bed.RunFrames(1);
  }
  float KnobX() const { return toggle->buttonTransform.Get()->AnchoredPosition().x; }
  void ExpectShows(bool on) const {
    EXPECT_FLOAT_EQ(KnobX(), on ? 75.f : -75.f);
    EXPECT_FLOAT_EQ(toggle->buttonTransform.Get()->AnchoredPosition().y, 7.f) << "the knob keeps its height";
    EXPECT_FLOAT_EQ(toggle->backgroundOn.Get()->Alpha(), on ? 1.f : 0.f);
    EXPECT_FLOAT_EQ(toggle->backgroundOff.Get()->Alpha(), on ? 0.f : 1.f);
    EXPECT_EQ(toggle->buttonImage.Get()->GetColor(), on ? toggle->onButtonColor : toggle->offButtonColor);
  }

  engine::testing::TestBed bed;
  engine::scene::testkit::InputSimulator input{bed};
  ToggleButtonScript* toggle = nullptr;
  engine::scene::Button* button = nullptr;
};

TEST_F(ToggleButtonScriptTest, ShowsEachStateAndAClickChangesNothingByItself) {
  int clicks = 0;
  auto subscription = toggle->OnClickAsObservable().Subscribe([&](auto&) { ++clicks; });
  toggle->SetNewStatus(true);
  ExpectShows(true);
  input.TapOn(*button);
  EXPECT_EQ(clicks, 1) << "reported at once";
  EXPECT_TRUE(toggle->CurrentState()) << "the owner decides the state";
  toggle->SetNewStatus(false);
  ExpectShows(false);
}

TEST_F(ToggleButtonScriptTest, AStateSetWhileHiddenIsShownWhenEnabledAgain) {
  toggle->SetNewStatus(true);
  toggle->GetGameObject().SetActive(false);
  toggle->SetNewStatus(false);
  EXPECT_FLOAT_EQ(KnobX(), 75.f) << "stored only while hidden";
  toggle->GetGameObject().SetActive(true);
  ExpectShows(false);
}

TEST_F(ToggleButtonScriptTest, ADisabledSwitchTakesNoClicks) {
  int clicks = 0;
  auto subscription = toggle->OnClickAsObservable().Subscribe([&](auto&) { ++clicks; });
  toggle->SetInteractable(false);
  input.TapOn(*button);
  EXPECT_EQ(clicks, 0);
  toggle->SetInteractable(true);
  input.TapOn(*button);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Common::UI
