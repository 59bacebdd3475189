/*
 * Turns the injected services and scene objects into the callbacks and streams of one
 * AdsButtonController, and carries the ends of timelines and reward animations back to it. The
 * controller calls out through those callbacks; the answers return as AppearStopped,
 * DisappearStopped and RewardAnimationEnded. The constructor only wires, Initialize starts the
 * listening, and Dispose cancels running reward animations before it ends the controller.
 */
#include "board/ads_button/ads_button_binding.h"

#include <utility>

#include "board/bonus_buttons/in_game_button_bonus.h"
#include "engine/rx/select.h"
#include "engine/tasks/task.h"
#include "meta/economy/currencies/currency_rewardable.h"

namespace Lettora::Scripts::Runtime::Proto {

namespace {

using engine::rx::Unit;
using engine::scene::Ref;

// Runs detached from its caller, so the arguments are taken by value and live in the coroutine.
// The controller is a raw pointer that the coroutine does not keep alive: a cancelled wait leaves
// through the catch without touching it, and only a wait that finishes reports the end.
engine::tasks::Task<> PlayReward(std::shared_ptr<Animations::IAnimationRewardsController> animations,
                                 Animations::AnimationRewardConfig config, engine::tasks::CancellationToken token,
                                 AdsButtonController* controller) {
  try {
    co_await animations->WaitForRewardAnimation(std::move(config), token);
  } catch (const engine::tasks::OperationCanceledException&) {
    co_return;
  }
  controller->RewardAnimationEnded();
}

}  // namespace

struct AdsButtonBinding::Timelines {
  Ref<Director> bump, disappear, appear;
  Ref<InGameButtonBonus> look;
  bool stopping = false;  ///< a stop asked here, to make way for another timeline: its end is not reported
  engine::tasks::CancellationTokenSource rewardAnimations;

  // The flag is up only during the director's Stop call, so the handlers set in Initialize can
  // tell this stop from a timeline that ran out. That relies on Stopped being raised inside the
  // call. With no director the flag is not touched.
  void Stop(const Ref<Director>& director) {
    auto* d = director.Get();
    if (!d) return;
    stopping = true;
    d->Stop();
    stopping = false;
  }
  static void Play(const Ref<Director>& director) {
    if (auto* d = director.Get()) d->Play();
  }
};

AdsButtonBinding::AdsButtonBinding(
    std::shared_ptr<Common::IObservable<::DefaultConfig::Runtime::ConfigValuesInitializedInfo>> configReady,
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config,
    std::shared_ptr<Common::Application::IAdRewardedResultStream<Ads::RewardedAdSourceType>> results,
    std::shared_ptr<Currencies::ICurrenciesBalanceController> balances,
    std::shared_ptr<AdsPackageToTemplateWrapper::IAdIsRewardedVideoReadyController> ready,
    std::shared_ptr<::Transitions::ICurrentMenuStateController> menus, std::shared_ptr<LastPlayed> lastPlayed,
    std::shared_ptr<::Transitions::IGameCompletedStream<LevelConfigData, float>> gameCompleted,
    const std::shared_ptr<Common::Component::Runtime::IButton>& button, const std::shared_ptr<Director>& bump,
    const std::shared_ptr<Director>& disappear, const std::shared_ptr<Director>& appear,
    std::shared_ptr<IInGameAsyncActionAllowedService> actionAllowed,
    std::shared_ptr<Animations::IAnimationRewardsController> animations)
    : timelines(std::make_shared<Timelines>()), animations(std::move(animations)) {
  // The container's handles on scene objects do not own them: the references are made from the objects.
  timelines->bump = bump.get();
  timelines->disappear = disappear.get();
  timelines->appear = appear.get();
  // A button that is not a scene component leaves the look reference empty, and showLook then does
  // nothing.
  if (auto* component = dynamic_cast<engine::scene::Component*>(button.get())) {
    timelines->look = component->GetGameObject().GetComponent<InGameButtonBonus>();
  }

  AdsButtonController::Dependencies d;
  // The configuration signal is optional. Without it the stream stays empty and the controller
  // skips that subscription.
  if (configReady) {
    d.configReady = configReady->AsObservable() |
                    engine::rx::Select([](const ::DefaultConfig::Runtime::ConfigValuesInitializedInfo&) { return Unit{}; });
  }
  d.config = std::move(config);
  d.rewardedVideoResultStream = std::move(results);
  d.currenciesBalanceController = std::move(balances);
  // Asked anew at each re-check, while readyChanges only says when to ask. This service has no
  // null check here, unlike configReady.
  d.ready = [ready] { return ready->IsRewardedVideoReady().Value(); };
  d.readyChanges = ready->IsRewardedVideoReady().AsObservable();
  d.currentMenuStateController = std::move(menus);
  d.lastLevelIndex = [lastPlayed]() -> std::optional<int32_t> {
    const auto& level = lastPlayed->Value().Level;
    if (!level) return std::nullopt;
    return level->LevelIndex();
  };
  d.lastLevelChanges =
      lastPlayed->AsObservable() | engine::rx::Select([](const LastPlayedLevel<LevelConfigData>&) { return Unit{}; });
  d.gameCompleted = gameCompleted->AsObservable() |
                    engine::rx::Select([](const ::Transitions::EndGameResult<LevelConfigData, float>&) { return Unit{}; });
  d.buttonAds = button;
  d.inGameAsyncActionAllowedService = std::move(actionAllowed);
  // The callbacks hold a plain pointer to the timelines, so the timelines must outlive the
  // controller that stores these callbacks.
  d.showLook = [t = timelines.get()](const BonusButtonCount& look) {
    if (auto* badge = t->look.Get()) badge->count = look;
  };
  // The opposite timeline is stopped first, under the flag. Otherwise its Stopped signal would
  // reach DisappearStopped and start a re-check in the middle of showing the button.
  d.playAppear = [t = timelines.get()] {
    t->Stop(t->disappear);
    Timelines::Play(t->appear);
  };
  d.playDisappear = [t = timelines.get()] {
    t->Stop(t->appear);
    Timelines::Play(t->disappear);
  };
  d.playBump = [t = timelines.get()](bool loop) {
    auto* director = t->bump.Get();
    if (!director) return;
    // The wrap mode is set before Play so that the bump loops from its start. The other branch
    // does not call Play: it lets a bump that is already running finish its current round.
    if (loop) {
      director->SetExtrapolationMode(engine::scene::DirectorWrapMode::Loop);
      director->Play();
    } else {
      // Ends the running bump at its end instead of looping.
      director->SetExtrapolationMode(engine::scene::DirectorWrapMode::None);
    }
  };
  d.stopBump = [t = timelines.get()] { t->Stop(t->bump); };
  // The animation only shows the reward; the controller has credited it.
  d.playRewardAnimation = [this](int32_t coins) {
    Animations::AnimationRewardConfig config(Animations::AnimationSource::InGameAd, Animations::Entities::AnimationType::Coins,
                                             std::make_shared<Currencies::Currency>(Currencies::CurrencyType::Coins, coins),
                                             false);
    // The controller is read when the reward is played, not when this callback is made, since the
    // member is still null at that point. Nobody awaits the task; its end comes back through
    // RewardAnimationEnded.
    PlayReward(this->animations, std::move(config), timelines->rewardAnimations.Token(), controller.get()).Forget();
  };
  controller = std::make_shared<AdsButtonController>(std::move(d));
}

// The handlers are added before the controller starts, because its start already plays the
// disappear timeline and the end of that must be heard.
void AdsButtonBinding::Initialize() {
  AdsButtonController* c = controller.get();
  Timelines* t = timelines.get();
  if (auto* appear = t->appear.Get()) {
    listening.Add(appear->Stopped().Subscribe([c, t](Director*) {
      if (!t->stopping) c->AppearStopped();
    }));
  }
  if (auto* disappear = t->disappear.Get()) {
    listening.Add(disappear->Stopped().Subscribe([c, t](Director*) {
      if (!t->stopping) c->DisappearStopped();
    }));
  }
  controller->Initialize();
}

// Cancelling comes first, so that a reward animation still waiting ends in the catch of PlayReward
// instead of reporting to a controller that is being disposed.
void AdsButtonBinding::Dispose() {
  timelines->rewardAnimations.Cancel();
  listening.Dispose();
  controller->Dispose();
}

engine::rx::Disposable AdsButtonBinding::SubscribeObserver(engine::rx::ObserverPtr<WantToShowInGameAd> observer) {
  return controller->WantToShowInGameAdStream().SubscribeObserver(std::move(observer));
}

engine::rx::Disposable AdsButtonBinding::SubscribeObserver(engine::rx::ObserverPtr<InGameRewardedAdDisplayStatus> observer) {
  return controller->DisplayStatus().SubscribeObserver(std::move(observer));
}

}  // namespace Lettora::Scripts::Runtime::Proto
