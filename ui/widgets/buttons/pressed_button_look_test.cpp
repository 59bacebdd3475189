/*
 * Drives the press look through simulated pointer input and reads the result off the buttons'
 * local scales. The fixture builds one scene with two buttons, so a test can check the pressed one
 * and its idle neighbour together. Between them the tests cover a release on and off the button,
 * scales other than 1 and a button hidden while held.
 */
#include "ui/widgets/buttons/pressed_button_look.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene_builder.h"
#include "engine/scene/selectable.h"
#include "engine/scene/test_kit.h"
#include "engine/testing/test_bed.h"

namespace Common::Component {
namespace {

using engine::core::Vector2;
using engine::scene::SceneBuilder;
using engine::scene::UiRect;

/// Two buttons side by side and the scene's press look.
class PressedButtonLookTest : public ::testing::Test {
 protected:
  PressedButtonLookTest() {
    bed.Load([this](SceneBuilder& b) {
      auto& canvas = b.AddCanvas("Menu");
      play = &b.AddButton(canvas.GetGameObject(), "Play", UiRect::At({-300, 0}, {400, 160}));
      quit = &b.AddButton(canvas.GetGameObject(), "Quit", UiRect::At({300, 0}, {400, 160}));
      // The look sits on the canvas object, not on a button, so hiding a button leaves it running
      // to undo that button's scale.
      look = &canvas.GetGameObject().AddComponent<PressedButtonLook>();
    });
    bed.RunFrames(1);
  }
  float ScaleOf(const engine::scene::Button& button) const { return button.GetGameObject().GetTransform().LocalScale().x; }

  engine::testing::TestBed bed;
  engine::scene::testkit::InputSimulator input{bed};
  engine::scene::Button* play = nullptr;
  engine::scene::Button* quit = nullptr;
  PressedButtonLook* look = nullptr;
};

TEST_F(PressedButtonLookTest, AButtonHeldDownIsDrawnSmallerUntilTheRelease) {
  struct Case {
    std::string name;
    bool interactable;
    bool releaseElsewhere;
    float heldScale;
  };
  for (const Case& c : {Case{"released over it", true, false, 0.92f}, Case{"dragged off and released", true, true, 0.92f},
                        Case{"not interactable", false, false, 1.f}}) {
    // Set on each pass, because the cases share one scene and its buttons.
    play->SetInteractable(c.interactable);
    const Vector2 at = engine::scene::testkit::ScreenCenterOf(*play);
    input.Press(at);
    EXPECT_NEAR(ScaleOf(*play), c.heldScale, 1e-5f) << c.name << ": drawn pressed on the press's own frame";
    EXPECT_NEAR(ScaleOf(*quit), 1.f, 1e-5f) << c.name;
    // Three more late updates find the scale equal to the applied one and write 0.92 again;
    // multiplying each time would reach about 0.72.
    bed.RunFrames(3);
    EXPECT_NEAR(ScaleOf(*play), c.heldScale, 1e-5f) << c.name << ": held, the scale does not shrink again each frame";
    input.Release(c.releaseElsewhere ? engine::scene::testkit::ScreenCenterOf(*quit) : at);
    EXPECT_NEAR(ScaleOf(*play), 1.f, 1e-5f) << c.name;
    EXPECT_NEAR(ScaleOf(*quit), 1.f, 1e-5f) << c.name;
    EXPECT_EQ(look->Held(), nullptr) << c.name;
  }
}

TEST_F(PressedButtonLookTest, ItsOwnScaleAScaleAnimatedWhileHeldAndHidingWhileHeldEachEndAtTheRightScale) {
  play->GetGameObject().GetTransform().SetLocalScale({1.5f, 1.5f, 1});
  const Vector2 at = engine::scene::testkit::ScreenCenterOf(*play);
  input.Press(at);
  EXPECT_NEAR(ScaleOf(*play), 1.5f * 0.92f, 1e-5f);
  input.Release(at);
  EXPECT_NEAR(ScaleOf(*play), 1.5f, 1e-5f);

  // An animation of its own that sets its scale while it is held: that scale is its rest from then on.
  input.Press(at);
  // The look last applied 1.5 × 0.92 = 1.38, so finding 2 makes 2 the new rest and 1.84 the drawn
  // scale.
  play->GetGameObject().GetTransform().SetLocalScale({2, 2, 1});
  bed.RunFrames(1);
  EXPECT_NEAR(ScaleOf(*play), 2 * 0.92f, 1e-5f);
  input.Release(at);
  EXPECT_NEAR(ScaleOf(*play), 2.f, 1e-5f);
  play->GetGameObject().GetTransform().SetLocalScale({1.5f, 1.5f, 1});

  input.Press(at);
  // An inactive button no longer counts as pressed, so the next late update puts 1.38 back to 1.5
  // before the pointer is up.
  play->GetGameObject().SetActive(false);
  bed.RunFrames(1);
  EXPECT_NEAR(ScaleOf(*play), 1.5f, 1e-5f);
  play->GetGameObject().SetActive(true);
  input.Release(at);
  EXPECT_NEAR(ScaleOf(*play), 1.5f, 1e-5f);
}

}  // namespace
}  // namespace Common::Component
