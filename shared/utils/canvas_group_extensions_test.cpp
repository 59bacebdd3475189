/*
 * Plays fades on a test bed and checks opacity and input flags at their start, middle and end.
 * Each case builds its own FadeBed, where group a is hidden and group b is visible and takes
 * input, so a serves for fading in and b for fading out. Nothing moves until the bed's clock is
 * advanced, which lets a test look at a fade exactly half way.
 */
#include "shared/utils/canvas_group_extensions.h"

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_builder.h"
#include "engine/tasks/suppress.h"
#include "engine/testing/test_bed.h"
#include "engine/tween/tween_manager.h"

namespace Lettora::Scripts::Runtime::Utils {
namespace {

using engine::scene::CanvasGroup;
using engine::tween::TweenCancelBehaviour;

struct FadeBed {
  engine::testing::TestBed bed;
  CanvasGroup* a = nullptr;
  CanvasGroup* b = nullptr;
  FadeBed() {
    // The callback must have filled a and b by the time Load returns, because a is dereferenced
    // right after it.
    bed.Load([this](engine::scene::SceneBuilder& builder) {
      auto& canvas = builder.AddCanvas("Fades");
      a = &builder.AddCanvasGroup(builder.Ui("A", canvas.GetGameObject()), 0);
      b = &builder.AddCanvasGroup(builder.Ui("B", canvas.GetGameObject()), 1);
    });
    // Starting a at opacity 0 gives a fade in the whole way to go.
    CanvasGroupExtensions::SetAlphaInteractableBlockRaycast(*a, false);
  }
  static bool TakesInput(const CanvasGroup& g) { return g.Interactable() && g.BlocksRaycasts(); }
  // Not the negation of TakesInput: a group with just one of the two flags set satisfies neither.
  static bool Deaf(const CanvasGroup& g) { return !g.Interactable() && !g.BlocksRaycasts(); }
};

TEST(CanvasGroupExtensions, FadeOutSwitchesInputOffFirstAndFadeInOnlyAtTheEnd) {
  FadeBed f;
  CanvasGroupExtensions::Fade(f.bed.Tweens(), *f.b, false, 1.0f);
  f.bed.RunFrames(1);
  EXPECT_TRUE(FadeBed::Deaf(*f.b));
  EXPECT_GT(f.b->Alpha(), 0.9f);  // before any real change of opacity
  CanvasGroupExtensions::Fade(f.bed.Tweens(), *f.a, true, 1.0f);
  f.bed.Advance(0.5);
  EXPECT_TRUE(FadeBed::Deaf(*f.a));
  EXPECT_GT(f.a->Alpha(), 0.0f);
  // Group a has now had its full second, and b one frame more than that, so both fades are over.
  f.bed.Advance(0.5);
  EXPECT_EQ(f.a->Alpha(), 1.0f);
  EXPECT_TRUE(FadeBed::TakesInput(*f.a));
  EXPECT_EQ(f.b->Alpha(), 0.0f);
}

TEST(CanvasGroupExtensions, FadeFromToTheSameGroupIsEmptyAndOtherwiseCrossFades) {
  FadeBed f;
  auto same = CanvasGroupExtensions::FadeFromTo(f.bed.Tweens(), f.b, f.b, 1.0f);
  EXPECT_EQ(same.Duration(), 0.0);
  auto none = CanvasGroupExtensions::FadeFromTo(f.bed.Tweens(), nullptr, nullptr, 1.0f);
  EXPECT_EQ(none.Duration(), 0.0);
  // A full fade's time passes, so a tween created by either call above would show in b.
  f.bed.Advance(1.0);
  EXPECT_EQ(f.b->Alpha(), 1.0f);
  EXPECT_TRUE(FadeBed::TakesInput(*f.b));

  CanvasGroupExtensions::FadeFromTo(f.bed.Tweens(), f.b, f.a, 1.0f);
  f.bed.Advance(1.0);
  EXPECT_EQ(f.b->Alpha(), 0.0f);
  EXPECT_TRUE(FadeBed::Deaf(*f.b));
  EXPECT_EQ(f.a->Alpha(), 1.0f);
  EXPECT_TRUE(FadeBed::TakesInput(*f.a));
}

TEST(CanvasGroupExtensions, ACancelledFadeTaskSkipsItsFinalSwitching) {
  struct Case {
    // The behaviour decides where the opacity ends up; the input flags stay off in both cases.
    TweenCancelBehaviour behaviour;
    float alpha;  ///< after the cancel at mid-fade
  } cases[] = {{TweenCancelBehaviour::KillAndCancelAwait, 0.5f}, {TweenCancelBehaviour::CompleteAndCancelAwait, 1.0f}};
  for (const Case& c : cases) {
    FadeBed f;
    // With linear easing, 0.5 s of a 1 s fade gives opacity 0.5; another curve could give another
    // value there.
    f.bed.Tweens().SetDefaultEase(engine::tween::Ease::Linear);
    engine::tasks::CancellationTokenSource source;
    auto fade = CanvasGroupExtensions::FadeTweenTask(f.bed.Tweens(), *f.a, true, 1.0f, c.behaviour, source.Token());
    f.bed.Advance(0.5);
    source.Cancel();
    // No frame runs after Cancel, so the task must already have ended inside that call.
    EXPECT_TRUE(fade.IsCanceled());
    EXPECT_NEAR(f.a->Alpha(), c.alpha, 0.02f);
    EXPECT_TRUE(FadeBed::Deaf(*f.a));  // the fade in never switched input on
  }
  FadeBed f;
  // The counterpart without a cancellation: the same kind of fade runs its 0.5 s and does switch
  // input on.
  auto done = CanvasGroupExtensions::FadeTweenTask(f.bed.Tweens(), *f.a, true, 0.5f,
                                                   TweenCancelBehaviour::KillAndCancelAwait, {});
  f.bed.Advance(0.5);
  EXPECT_TRUE(done.IsCompletedSuccessfully());
  EXPECT_TRUE(FadeBed::TakesInput(*f.a));
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Utils
