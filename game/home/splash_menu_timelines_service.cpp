/*
 * Plays the home menu's appear and fade timelines and fades the mascot's sprites alongside them
 * when the menu goes behind a popup or returns. Init must run first, because it collects the
 * sprites that the fades change. One flag remembers whether the menu is hidden, so a repeated
 * request does nothing. One cancellation source belongs to the latest mascot fade; a newer fade,
 * the service's disposal or its destructor cancels it.
 */
#include "game/home/splash_menu_timelines_service.h"

#include <utility>

#include "shared/utils/playable_director_extensions.h"
#include "engine/scene/canvas.h"
#include "engine/scene/graphic.h"
#include "engine/tasks/when_all.h"
#include "engine/tween/tween_await.h"
#include "engine/tween/tween_manager.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {

using engine::tasks::CancellationToken;
using engine::tasks::CancellationTokenSource;
using engine::tasks::Task;
using Utils::PlayableDirectorExtensions;
using Utils::TimelineTaskCancelBehavior;

SplashMenuTimelinesService::SplashMenuTimelinesService(std::shared_ptr<engine::scene::PlayableDirector> appearTimeline,
                                                       std::shared_ptr<engine::scene::PlayableDirector> fadeInTimeline,
                                                       std::shared_ptr<engine::scene::PlayableDirector> fadeOutTimeline,
                                                       std::shared_ptr<engine::scene::CanvasGroup> rootCanvasGroup,
                                                       std::shared_ptr<engine::scene::GameObject> brainyRoot,
                                                       std::shared_ptr<engine::tween::TweenManager> tweens)
    : appearTimeline(std::move(appearTimeline)),
      fadeInTimeline(std::move(fadeInTimeline)),
      fadeOutTimeline(std::move(fadeOutTimeline)),
      rootCanvasGroup(std::move(rootCanvasGroup)),
      brainyRoot(std::move(brainyRoot)),
      tweens(std::move(tweens)) {}

SplashMenuTimelinesService::~SplashMenuTimelinesService() {
  // A mascot fade still running jumps to its end while the members live.
  if (brainyToken) brainyToken->Cancel();
}

void SplashMenuTimelinesService::Init() {
  std::vector<engine::scene::SpriteRenderer*> found;
  // Passing true also takes in inactive children, so sprites that start switched off are faded as
  // well.
  brainyRoot->GetComponentsInChildren(found, true);
  // Replaces the list, so a second Init does not add the same sprites twice.
  brainyRenderers.assign(found.begin(), found.end());
  brainyRoot->SetActive(false);
  // Ends a mascot fade with the service, before its owner's waits resume.
  Disposable.Add(engine::rx::Disposable::Create([this] {
    if (brainyToken) brainyToken->Cancel();
  }));
}

void SplashMenuTimelinesService::Reset() {
  hiddenBehindPopup = false;
  // Jumps to the end of the fade-in, which is the fully shown look, without playing it. This
  // matches the cleared flag: a following FadeTask(false) returns at once, while FadeTask(true)
  // plays. The mascot stays off until a later fade-in.
  PlayableDirectorExtensions::EvaluateTime(*fadeInTimeline, fadeInTimeline->Duration());
  brainyRoot->SetActive(false);
}

Task<> SplashMenuTimelinesService::FirstEnterSplashMenu(bool fromLoadingMenu, CancellationToken token) {
  if (fromLoadingMenu) {
    co_await PlayableDirectorExtensions::ToAwaitable(*appearTimeline, token, TimelineTaskCancelBehavior::Continue, 1);
    co_return;
  }
  // Coming from any other menu, the final pose is set directly and there is nothing to wait for.
  PlayableDirectorExtensions::EvaluateTime(*appearTimeline, appearTimeline->Duration());
}

Task<> SplashMenuTimelinesService::FadeTask(bool hide, CancellationToken token) {
  if (hide == hiddenBehindPopup) co_return;
  // Set before the first wait, so a call made during the fade compares with the new target. A
  // second FadeTask(true) returns at once, even if the first is still running, while
  // FadeTask(false) starts the way back.
  hiddenBehindPopup = hide;
  std::vector<Task<>> both;
  both.push_back(PlayableDirectorExtensions::ToAwaitable(hide ? *fadeOutTimeline : *fadeInTimeline, token,
                                                         TimelineTaskCancelBehavior::StopAndSetEnd, 1));
  // The mascot moves opposite to the flag: hide true means fadeIn false. Both tasks are created
  // before the wait, so the timeline and the half-second sprite fade run side by side.
  both.push_back(FadeBrainy(!hide, 0.5f, token));
  co_await engine::tasks::WhenAll(std::move(both));
}

Task<> SplashMenuTimelinesService::FadeBrainy(bool fadeIn, float duration, CancellationToken token) {
  // The previous fade jumps to its end value and its wait ends cancelled.
  if (brainyToken) brainyToken->Cancel();
  // Linked to the caller's token, so the fade ends when either the caller or the next fade
  // cancels.
  brainyToken = std::make_unique<CancellationTokenSource>(CancellationTokenSource::CreateLinkedTokenSource(token));
  const CancellationToken mine = brainyToken->Token();
  // A fade-in runs from 0 to 1 and a fade-out from 1 to 0, whatever the sprites' present alpha is.
  const float end = fadeIn ? 1.0f : 0.0f;
  const float start = 1.0f - end;
  // Switched on before the tween starts, otherwise the fade-in would run unseen.
  if (fadeIn) brainyRoot->SetActive(true);
  engine::tween::Tween tween = tweens->Value(start, end, engine::core::Seconds(duration), [this](float value) {
    SetBrainyAlpha(value);
  });
  co_await engine::tween::AwaitForComplete(tween, engine::tween::TweenCancelBehaviour::CompleteAndCancelAwait, mine);
  // Reached when the fade-out completes on its own. If a fade-in interrupts it, alpha jumps to 0
  // and the wait ends cancelled, so this line is skipped and cannot switch off the mascot that is
  // now appearing.
  if (!fadeIn) brainyRoot->SetActive(false);
}

void SplashMenuTimelinesService::SetBrainyAlpha(float alpha) {
  for (const auto& renderer : brainyRenderers) {
    // Skips a sprite that no longer exists; for the others just alpha changes and the tint stays.
    if (auto* live = renderer.Get()) {
      engine::core::Color color = live->GetColor();
      color.a = alpha;
      live->SetColor(color);
    }
  }
}

}  // namespace Lettora::Scripts::Runtime::Menus::Splash
