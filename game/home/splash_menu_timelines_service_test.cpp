/*
 * Drives the service in a home test bed and compares the tasks it returns with the scene objects
 * it changes: the root group's alpha, the timelines' play state and the mascot's renderers. The
 * fade and entry tests look at a task before advancing the bed, to tell a call that completes at
 * once from one that needs time. They then advance past the animation's length and read the final
 * state.
 */
#include "game/home/splash_menu_timelines_service.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/tasks/task.h"
#include "game/home/splash_menu_test_kit.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {
namespace {

using engine::tasks::CancellationToken;

class SplashMenuTimelinesServiceTest : public ::testing::Test {
 protected:
  engine::scene::PlayableDirector& Timeline(const char* id) {
    return *home.container->Resolve<engine::scene::PlayableDirector>(id);
  }
  engine::scene::GameObject& Brainy() { return *home.container->Resolve<engine::scene::GameObject>("SplashMenu/LexicalIQButton/Brainy"); }
  // Passes true to take in inactive renderers, so the alphas can be read while the mascot is
  // hidden.
  std::vector<float> BrainyAlphas() {
    std::vector<engine::scene::SpriteRenderer*> renderers;
    Brainy().GetComponentsInChildren(renderers, true);
    std::vector<float> alphas;
    for (auto* renderer : renderers) alphas.push_back(renderer->GetColor().a);
    return alphas;
  }

  // Declared before the service, whose initializer uses it; members are built in this order.
  testkit::HomeBed home;
  std::shared_ptr<SplashMenuTimelinesService> timelines = home.Get<SplashMenuTimelinesService>();
};

TEST_F(SplashMenuTimelinesServiceTest, FadeRunsOnlyWhenTheHiddenStateChanges) {
  auto& fadeOut = Timeline("SplashMenu/FadeOutTimeline");
  auto& group = *home.container->Resolve<engine::scene::CanvasGroup>("SplashMenu/RootCanvasGroup");
  auto shown = timelines->FadeTask(false, CancellationToken::None());
  EXPECT_TRUE(shown.IsCompleted());  // not hidden: nothing to do
  auto first = timelines->FadeTask(true, CancellationToken::None());
  // Completes with no time passed, while the first fade still runs, so the hidden state must
  // change when a fade starts and not when it ends.
  auto second = timelines->FadeTask(true, CancellationToken::None());
  EXPECT_TRUE(second.IsCompleted());  // the fade-out runs once
  EXPECT_EQ(fadeOut.State(), engine::scene::PlayState::Playing);
  home.bed.Advance(1.0);
  EXPECT_TRUE(first.IsCompleted());
  EXPECT_TRUE(timelines->HiddenBehindPopup());
  EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
  EXPECT_FALSE(Brainy().ActiveSelf());
  timelines->Reset();
  EXPECT_FALSE(timelines->HiddenBehindPopup());
  EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
}

TEST_F(SplashMenuTimelinesServiceTest, ALaterEntryJumpsTheAppearAnimationToItsEnd) {
  auto& appear = Timeline("SplashMenu/AppearTimeline");
  auto& group = *home.container->Resolve<engine::scene::CanvasGroup>("SplashMenu/RootCanvasGroup");
  engine::tasks::CancellationTokenSource leave;
  auto fromLoading = timelines->FirstEnterSplashMenu(true, leave.Token());
  // Two frames are enough to start the timeline but leave the group under half alpha, so the wait
  // is cancelled in mid-animation.
  home.bed.RunFrames(2);
  EXPECT_FALSE(fromLoading.IsCompleted());
  EXPECT_LT(group.Alpha(), 0.5f);
  leave.Cancel();  // the wait ends, the timeline keeps playing
  EXPECT_TRUE(fromLoading.IsCompleted());
  EXPECT_EQ(appear.State(), engine::scene::PlayState::Playing);
  home.bed.Advance(1.0);
  EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);

  // Clears the alpha left at 1 by the first entry, so the 1 read below can only come from the
  // second one.
  group.SetAlpha(0);
  auto later = timelines->FirstEnterSplashMenu(false, CancellationToken::None());
  EXPECT_TRUE(later.IsCompleted());
  EXPECT_EQ(appear.State(), engine::scene::PlayState::Paused);
  EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);  // shown at its end, not played
}

TEST_F(SplashMenuTimelinesServiceTest, ANewMascotFadeCutsThePreviousOneShortAtItsEndValue) {
  EXPECT_FALSE(Brainy().ActiveSelf());
  auto in = timelines->FadeBrainy(true, 0.5f, CancellationToken::None());
  // Runs past the 0.5 s fade, so the task has ended by itself.
  home.bed.Advance(0.6);
  ASSERT_TRUE(in.IsCompletedSuccessfully());
  EXPECT_EQ(BrainyAlphas(), (std::vector<float>{1, 1}));

  auto out = timelines->FadeBrainy(false, 0.5f, CancellationToken::None());
  home.bed.Advance(0.2);
  const float midway = BrainyAlphas()[0];
  EXPECT_GT(midway, 0.0f);
  EXPECT_LT(midway, 1.0f);
  // Starting this fade must end the previous task within the call, as it is checked before the bed
  // moves again.
  auto again = timelines->FadeBrainy(true, 0.5f, CancellationToken::None());
  EXPECT_TRUE(out.IsCompleted());
  EXPECT_FALSE(out.IsCompletedSuccessfully());  // ended cancelled, at alpha 0
  home.bed.RunFrames(1);
  EXPECT_LT(BrainyAlphas()[0], 0.2f);  // the new fade starts from 0
  home.bed.Advance(0.6);
  EXPECT_TRUE(again.IsCompletedSuccessfully());
  EXPECT_EQ(BrainyAlphas(), (std::vector<float>{1, 1}));
  // The cancelled fade-out must not deactivate the mascot; the completed one below does.
  EXPECT_TRUE(Brainy().ActiveSelf());

  auto hide = timelines->FadeBrainy(false, 0.5f, CancellationToken::None());
  home.bed.Advance(0.6);
  EXPECT_TRUE(hide.IsCompletedSuccessfully());
  EXPECT_FALSE(Brainy().ActiveSelf());
}

// No fade runs here: the alpha goes from 1 to 0.4 at once, and red, green and blue must come
// through unchanged.
TEST_F(SplashMenuTimelinesServiceTest, SetBrainyAlphaKeepsTheColour) {
  std::vector<engine::scene::SpriteRenderer*> renderers;
  Brainy().GetComponentsInChildren(renderers, true);
  renderers[0]->SetColor({0.25f, 0.5f, 0.75f, 1});
  timelines->SetBrainyAlpha(0.4f);
  EXPECT_EQ(renderers[0]->GetColor(), (engine::core::Color{0.25f, 0.5f, 0.75f, 0.4f}));
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Menus::Splash
