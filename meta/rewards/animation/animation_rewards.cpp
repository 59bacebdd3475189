/*
 * Plays reward animations one at a time on a single shared layer. PlayRewardAnimation starts one
 * without waiting, WaitForRewardAnimation queues behind the running one, and RunAnimation prepares
 * the setup, fades the layer in, plays the timeline beside the ribbon and button fades, then fades
 * out and cleans up. Signals arriving meanwhile trigger sounds, notifications and button
 * timelines, reading the running animation's currentConfig_ and currentButtons_.
 * ResetAllRewardsAnimations runs at initialization and after each animation, and removes what the
 * load helpers placed.
 */
#include "meta/rewards/animation/animation_rewards.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/tasks/waits.h"
#include "engine/tasks/when_all.h"
#include "meta/rewards/playables/reward_playables.h"
#include "platform/sound/sfx_controller.h"
#include "shared/utils/canvas_group_extensions.h"
#include "shared/utils/playable_director_extensions.h"

namespace Lettora::Scripts::Runtime::Animations {

using Currencies::CurrencyType;
using Entities::AnimationType;
using engine::tasks::CancellationToken;
using engine::tasks::Task;
using Utils::CanvasGroupExtensions;
using Utils::PlayableDirectorExtensions;
using Utils::TimelineTaskCancelBehavior;

namespace {

constexpr const char* kTag = "[AnimationRewardsController]";

// Accepts null, since a kind or a setup may come without a root object.
void SetActive(engine::scene::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void AnimationRewardsController::InitializeController() {
  ResetAllRewardsAnimations();
  AnimationRewardsExposer& e = *deps_.exposer;
  // Ties a reaction to a signal for as long as Disposable holds the subscription. A scene without
  // the signal or the receiver just goes without that reaction.
  auto react = [this, &e](const std::shared_ptr<const engine::scene::SignalAsset>& signal, std::function<void()> reaction) {
    if (!signal || !e.signalReceiver) return;
    Disposable.Add(e.signalReceiver->OnSignal(*signal).Subscribe([reaction](engine::rx::Unit) { reaction(); }));
  };
  react(e.coinsSignal, [this] { coinsIncrement_.OnNext({}); });
  react(e.flashSalesSignal, [this] { flashSalesIcon_.OnNext({}); });
  // Buttons and config are read when the signal fires, not when it is subscribed, so this one
  // subscription serves each later animation.
  react(e.bonusSignal, [this] {
    if (!currentButtons_) return;
    for (auto* button : *currentButtons_) {
      if (currentConfig_.Discount) {
        button->PlayDiscountTimeline();
      } else {
        button->PlayUpdateTimeline();
      }
    }
  });
  react(e.soundOpenBoxSignal, [this] {
    if (deps_.sounds) Audio::SFXController::PlayAudioSource(deps_.sounds->OpenGiftBox02);
  });
  react(e.soundRevealRewardSignal, [this] {
    if (deps_.sounds) Audio::SFXController::PlayAudioSource(deps_.sounds->Reveal02);
  });
  react(e.soundGainAvatarSignal, [this] {
    if (deps_.sounds && deps_.sounds->AvatarOrCollectionRewardSounds) deps_.sounds->AvatarOrCollectionRewardSounds->Play();
  });
  SetElemTranslateCameras();
}

void AnimationRewardsController::SetElemTranslateCameras() {
  engine::scene::Camera* camera = deps_.foregroundCamera.get();
  AnimationRewardBundleExposer& x = deps_.exposer->BundleExposer;
  auto set = [camera](Timeline::ElemTranslationAcrossScreenConfig* config) {
    if (!config) return;
    // Start, end and main camera are all the foreground camera, so a translation begins and ends
    // in the same view.
    config->StartCamera = config->EndCamera = config->MainCamera = camera;
  };
  set(x.CoinsElemTranslationAcrossScreenConfig);
  for (const AnimationRewardBundleRewardSingleConfigExposer& slot : x.SingleRewardConfigs) {
    set(slot.RewardElemTranslationAcrossScreenConfig);
  }
}

void AnimationRewardsController::PlayRewardAnimation(AnimationRewardConfig givenConfig, CancellationToken token) {
  // The lambda captures nothing on purpose: its parameters are copied into the coroutine's frame,
  // while captures would die with the temporary lambda at the first suspension. The controller is
  // held as a bare pointer and must outlive the animation.
  [](AnimationRewardsController* self, AnimationRewardConfig config, CancellationToken t) -> Task<> {
    try {
      // Nobody awaits this task, so errors end here: a cancellation is silent and anything else is
      // logged.
      co_await self->WaitForRewardAnimation(std::move(config), std::move(t));
    } catch (const engine::tasks::OperationCanceledException&) {
    } catch (...) {
      engine::core::Log::Exception(std::current_exception(), kTag);
    }
  }(this, std::move(givenConfig), std::move(token))
                                                  .Forget();
}

Task<> AnimationRewardsController::WaitForRewardAnimation(AnimationRewardConfig givenConfig, CancellationToken token) {
  // One layer, one set of buttons: a second request waits for the first to end.
  if (playing_) co_await engine::tasks::WaitWhile([this] { return playing_; }, token);
  // Raised only after the wait, so a request cancelled while queued leaves without touching the
  // flag of the animation that is running.
  playing_ = true;
  std::exception_ptr failure;
  try {
    co_await RunAnimation(std::move(givenConfig), token);
  } catch (...) {
    failure = std::current_exception();
  }
  // Lowered after a failure too, as otherwise each later request would wait for ever.
  playing_ = false;
  if (failure) std::rethrow_exception(failure);
}

// Runs one animation from setup to cleanup. An exception is kept until the layer is down and the
// status is settled, and only then passed on, so success and failure share the same ending.
Task<> AnimationRewardsController::RunAnimation(AnimationRewardConfig config, CancellationToken token) {
  AnimationRewardsExposer& e = *deps_.exposer;
  currentConfig_ = std::move(config);
  e.GetGameObject().SetActive(true);
  bool shown = false;
  std::exception_ptr failure;
  try {
    // The setup is awaited before the grey back fades in, so the fade does not start while it is
    // still being prepared.
    RewardAnimationSetup setup = co_await SetRewardAnimationConfig(currentConfig_, token);
    co_await Fade(*e.canvasAnimationGrayBack, true, GrayBackAnimationDuration, token);
    currentButtons_ = setup.buttons;
    SetActive(setup.root, true);
    shown = true;
    // Published only once the root is active; shown remembers that an end is now owed to the
    // observers.
    status_.SetValue({true, currentConfig_.Source, currentConfig_.Type});

    std::vector<Task<>> showing;
    // The ribbon and button delays count from about the timeline's start, not from its end. A
    // setup without a play function contributes a task that finishes at once, and hiding begins
    // when the last of these tasks is done.
    showing.push_back(setup.play ? setup.play(token) : PlayTimelineOf(nullptr, token));
    if (setup.showRibbon) showing.push_back(FadeAfter(*e.canvasRibbon, RibbonIntervalShow, RibbonAnimationDuration, token));
    if (setup.buttons) {
      for (auto* button : *setup.buttons) button->SetActive(true);
      showing.push_back(FadeAfter(*e.canvasButton, ButtonIntervalShow, ButtonAnimationDuration, token));
    }
    co_await engine::tasks::WhenAll(std::move(showing));

    std::vector<Task<>> hiding;
    hiding.push_back(Fade(*e.canvasAnimationGrayBack, false, GrayBackAnimationDuration, token));
    if (setup.showRibbon) hiding.push_back(Fade(*e.canvasRibbon, false, RibbonAnimationDuration, token));
    if (currentButtons_) hiding.push_back(Fade(*e.canvasButton, false, ButtonAnimationDuration, token));
    co_await engine::tasks::WhenAll(std::move(hiding));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // A cancelled or failed animation leaves no grey layer over the screen below.
    CanvasGroupExtensions::SetAlphaInteractableBlockRaycast(*e.canvasAnimationGrayBack, false);
    CanvasGroupExtensions::SetAlphaInteractableBlockRaycast(*e.canvasRibbon, false);
    CanvasGroupExtensions::SetAlphaInteractableBlockRaycast(*e.canvasButton, false);
  }
  // Cleanup comes before the end status, so observers find the layer already hidden. One that
  // requests the next animation from that notification still finds playing_ raised and queues
  // behind this one.
  FinishShowing();
  // A failure before the root appeared, for example in the setup, sends no end because no start
  // was sent.
  if (shown || !failure) status_.SetValue({false, currentConfig_.Source, currentConfig_.Type});
  if (failure) std::rethrow_exception(failure);
}

void AnimationRewardsController::FinishShowing() {
  ResetAllRewardsAnimations();
  deps_.exposer->GetGameObject().SetActive(false);
}

Task<> AnimationRewardsController::Fade(engine::scene::CanvasGroup& group, bool fadeIn, float seconds,
                                        CancellationToken token) {
  co_await CanvasGroupExtensions::FadeTweenTask(*deps_.tweens, group, fadeIn, seconds,
                                                engine::tween::TweenCancelBehaviour::CompleteAndCancelAwait,
                                                std::move(token));
}

Task<> AnimationRewardsController::FadeAfter(engine::scene::CanvasGroup& group, float wait, float seconds,
                                             CancellationToken token) {
  // The same token covers the wait and the fade, so a cancellation during the wait means the fade
  // never starts.
  co_await engine::tasks::Delay(engine::core::Seconds(wait), token);
  co_await Fade(group, true, seconds, std::move(token));
}

Task<> AnimationRewardsController::PlayTimelineOf(engine::scene::PlayableDirector* director, CancellationToken token) {
  // No director counts as a timeline that has already ended.
  if (!director) co_return;
  co_await PlayableDirectorExtensions::ToAwaitable(*director, std::move(token), TimelineTaskCancelBehavior::StopAndSetEnd,
                                                   static_cast<float>(TimelineSpeed));
}

// Nothing plays until the returned function is called. It keeps the bare pointer, so the director
// must still exist by then.
std::function<Task<>(CancellationToken)> AnimationRewardsController::PlayTimeline(engine::scene::PlayableDirector* director) {
  return [director](CancellationToken token) { return PlayTimelineOf(director, std::move(token)); };
}

// Can be called repeatedly: after the first call placed_ is empty and the roots and buttons are
// already off.
void AnimationRewardsController::ResetAllRewardsAnimations() {
  AnimationRewardsExposer& e = *deps_.exposer;
  // Kind order, the bundle aside: its root is not the sequence's to hide.
  for (int kind = 1; kind < static_cast<int>(AnimationType::Bundle); ++kind) {
    SetActive(e.kinds[static_cast<size_t>(kind)].root, false);
  }
  for (auto* button : {e.inGameHint, e.inGameShuffle, e.inGameReveal, e.tripleStars, e.bonusWords, e.splashProfileButton}) {
    if (button) button->SetActive(false);
  }
  for (const auto& object : placed_) {
    // A copy that is already gone gives null and is skipped. The rest are destroyed before the
    // loader below releases the prefabs they were made from.
    if (engine::scene::GameObject* copy = object.Get()) copy->GetScene().Destroy(*copy);
  }
  placed_.clear();
  if (deps_.spriteLoader) deps_.spriteLoader->Release();
  if (deps_.objectLoader) deps_.objectLoader->Release();
}

// This and the next two only forward to the shared tables, so an unsupported value raises
// std::out_of_range here as well.
AnimationType AnimationRewardsController::GetGiftTypeFromCurrencyType(CurrencyType type) const {
  return AnimationRewardKinds::GiftFromCurrency(type);
}
AnimationType AnimationRewardsController::GetNoGiftAnimationFromCurrencyType(CurrencyType type) const {
  return AnimationRewardKinds::NoGiftFromCurrency(type);
}
AnimationType AnimationRewardsController::GetGiftAnimationFromTimedDiscountType(TimedDiscountType type) const {
  return AnimationRewardKinds::GiftFromTimedDiscount(type);
}

// Shows the picture at the address, or the fallback avatar when loading fails; a failed load is
// logged and does not throw. The view is held by reference and must outlive the load.
Task<> AnimationRewardsController::LoadSpriteToRendererTask(std::string address, engine::scene::Image& view,
                                                            CancellationToken token) {
  if (!deps_.spriteLoader) co_return;
  auto result = co_await deps_.spriteLoader->LoadAddressable(address, token);
  // After a cancellation the view may already belong to the next animation, so neither a picture
  // nor an error is applied.
  if (token.IsCancellationRequested()) co_return;
  engine::scene::SpriteRef sprite;
  if (result.TryUnwrap(sprite)) {
    view.SetSprite(std::move(sprite));
    co_return;
  }
  std::exception_ptr error;
  result.TryGetErr(error);
  engine::core::Log::Exception(error, kTag);
  AnimationRewardsExposer& e = *deps_.exposer;
  // The fallback is loaded on the first failure and kept in the exposer, so a second failing
  // avatar reuses it. When the failed address is the fallback itself, trying it again is pointless
  // and is skipped.
  if (!e.avatarFallbackSprite && !e.avatarFallbackAddress.empty() && address != e.avatarFallbackAddress) {
    // The catalog keeps the picture once loaded, so the loader's release at the end does not take it away.
    auto fallback = co_await deps_.spriteLoader->LoadAddressable(e.avatarFallbackAddress, token);
    if (token.IsCancellationRequested()) co_return;
    if (!fallback.TryUnwrap(e.avatarFallbackSprite)) {
      fallback.TryGetErr(error);
      engine::core::Log::Exception(error, kTag);
    }
  }
  // Without any fallback this sets an empty sprite, so the picture of an earlier reward does not
  // stay on view.
  view.SetSprite(e.avatarFallbackSprite);
}

Task<> AnimationRewardsController::LoadAndPlaceObject(std::string address, engine::scene::GameObject& parent,
                                                      CancellationToken token) {
  if (!deps_.objectLoader) co_return;
  auto result = co_await deps_.objectLoader->LoadAddressable(std::move(address), token);
  // Placing an object after a cancellation could come after the cleanup, and the copy would then
  // stay until the next reset.
  if (token.IsCancellationRequested()) co_return;
  std::shared_ptr<const engine::scene::Prefab> object;
  if (!result.TryUnwrap(object)) {
    std::exception_ptr error;
    result.TryGetErr(error);
    engine::core::Log::Exception(error, kTag);
    // A failed load is only logged, and the animation goes on without the object.
    co_return;
  }
  // Recorded so that ResetAllRewardsAnimations can destroy the copy; an object placed without this
  // entry would stay under its parent.
  placed_.emplace_back(&engine::scene::Instantiate(*object, parent.GetTransform()));
}

}  // namespace Lettora::Scripts::Runtime::Animations
