// The end-of-level tips on the real tip box: the zone each names, the window
// over the pointed button seen through the end-of-level camera, and the two
// ways out of a tip.

#include "game/levels/end/end_game_tutorials.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/test_kit.h"
#include "engine/tasks/waits.h"
#include "game/foreground/foreground_test_kit.h"

namespace Lettora::Scripts::Runtime::EndGame {
namespace {
namespace end_game_tutorials_test {

using engine::core::Vector2;
using engine::scene::RectTransform;
using engine::scene::testkit::ScreenCenterOf;
using engine::tasks::CancellationToken;
using engine::tasks::Task;

Vector2 ScreenSizeOf(const RectTransform& rect) {
  const auto* canvas = rect.GetGameObject().GetComponentInParent<engine::scene::Canvas>();
  const auto corners = rect.GetWorldCorners();
  const auto* camera = canvas ? canvas->EventCamera() : nullptr;
  const Vector2 low = engine::scene::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
  const Vector2 high = engine::scene::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
  return {high.x - low.x, high.y - low.y};
}

void ExpectSameOnScreen(Vector2 a, Vector2 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 0.5f) << what;
  EXPECT_NEAR(a.y, b.y, 0.5f) << what;
}

// A plain function, so that the flag it reads lives in its own frame.
Task<> UntilPressed(std::shared_ptr<bool> pressed, CancellationToken token) {
  auto isPressed = [pressed] { return *pressed; };
  co_await engine::tasks::WaitUntil(isPressed, token);
}

/// A menu button on a canvas of its own, seen through the end-of-level camera
/// (another size and place than the foreground's and the kit's menu camera).
struct EndGameTipBed {
  EndGameTipBed()
      : fg(0.05,
           [this](engine::scene::SceneBuilder& b) {
             auto& camera = b.AddCamera("EndGameMenu/Camera", {.orthographicSize = 9, .depth = 1, .position = {-60, 30, -10}});
             b.Bind("EndGameMenu/Camera", camera);
             auto& menu = b.AddCanvas("EndGameMenu", {.camera = &camera});
             pointed = b.Ui("MissionsRoot", menu.GetGameObject(), engine::scene::UiRect::At({-200, 300}, {240, 160}))
                           .GetRectTransform();
           },
           [](engine::di::Container& c) { c.BindInterfacesAndSelfTo<EndGameTutorials>().AsSingle(); }) {
    tips = fg.container->Resolve<EndGameTutorials>();
  }
  /// The tip of either form; the plain one counts as ended by its lifetime.
  Task<bool> Show(bool withGotIt, TutorialMessageZone zone) {
    TutorialLifetime lifetime = [pressed = pressed](CancellationToken token) { return UntilPressed(pressed, token); };
    if (withGotIt) co_return co_await tips->ShowTutorialWithGotItButton("tip", zone, lifetime, pointed, true, {});
    co_await tips->ShowTutorial("tip", zone, lifetime, pointed, true, {});
    co_return true;
  }

  RectTransform* pointed = nullptr;
  Foreground::testkit::ForegroundBed fg;
  std::shared_ptr<EndGameTutorials> tips;
  std::shared_ptr<bool> pressed = std::make_shared<bool>(false);
};

TEST(EndGameTutorials, ATipOpensInItsZoneAroundThePointedButtonAndEndsByThePressOrGotIt) {
  const struct {
    const char* name;
    bool withGotIt;
    TutorialMessageZone zone;
    bool buttonPressed;  ///< else got it
  } cases[] = {
      {"got it, bottom", true, TutorialMessageZone::Bottom, false},
      {"button, bottom", true, TutorialMessageZone::Bottom, true},
      {"got it, middle", true, TutorialMessageZone::Middle, false},
      {"no got-it, middle", false, TutorialMessageZone::Middle, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EndGameTipBed t;
    Task<bool> tip = t.Show(c.withGotIt, c.zone);
    t.fg.RunTimeline();
    ASSERT_TRUE(t.fg.BoxShown());
    EXPECT_EQ(t.fg.GotItShown(), c.withGotIt);
    EXPECT_TRUE(t.fg.HighlightShown());
    EXPECT_FALSE(t.fg.GreyShown()) << "the window's grey layer, not the full one";
    EXPECT_TRUE(t.fg.border->Enabled());
    ExpectSameOnScreen(ScreenCenterOf(*t.fg.zone), ScreenCenterOf(*t.pointed), "window centre");
    ExpectSameOnScreen(ScreenSizeOf(*t.fg.zone), ScreenSizeOf(*t.pointed), "window size");
    const auto& zone = c.zone == TutorialMessageZone::Middle ? t.fg.service->MiddleContext() : t.fg.service->BottomContext();
    ExpectSameOnScreen(ScreenCenterOf(*t.fg.box->Root), ScreenCenterOf(*zone.targetTransform), "box centre");

    if (c.buttonPressed) {
      *t.pressed = true;
    } else {
      t.fg.Press(*t.fg.gotIt);
    }
    t.fg.bed.RunUntil([&] { return tip.IsCompleted(); });
    ASSERT_TRUE(tip.IsCompletedSuccessfully());
    EXPECT_EQ(tip.Result(), c.buttonPressed) << "true when the button ended the tip, false for got it";
    EXPECT_TRUE(t.fg.NothingShown());
  }
}

}  // namespace end_game_tutorials_test
}  // namespace
}  // namespace Lettora::Scripts::Runtime::EndGame
