/*
 * Drives the popup by turning outside signals (popup transitions, ad results, reward animation
 * status, button clicks) into machine events, and by doing each state's work in OnState once the
 * machine has entered it. Several handlers raise the next event themselves, so control runs in a
 * ring of event, transition, handler and event. A spin goes from ChooseReward, which sets
 * currentReward, through Spin to PlayRewardAnimation, which reads it. StartChoice then waits for
 * one answer, and Choose turns it into the event that spins again, opens the premium wheel or
 * quits.
 */
#include "meta/daily_reward/daily_wheel_popup.h"

#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/rx/combine_latest.h"
#include "engine/rx/first.h"
#include "engine/rx/merge.h"
#include "engine/rx/observe_on_main_thread.h"
#include "engine/rx/select.h"
#include "engine/rx/where.h"
#include "engine/tween/helpers.h"
#include "meta/economy/currencies/currency_rewardable.h"
#include "meta/rewards/rewardables.h"

namespace Lettora::Scripts::Runtime::DailyReward {

using ::Popups::PopupState;
using ::Popups::PopupTransitionState;
using Popups::PopupType;
using engine::rx::Unit;
using Animations::AnimationRewardConfig;
using Animations::AnimationSource;
using Animations::Entities::AnimationType;

namespace {
constexpr double kFirstSpinFadeSeconds = 0.5;
constexpr double kRewardedFadeSeconds = 1;

void Show(const engine::scene::Ref<engine::scene::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
void Show(const engine::scene::Ref<engine::scene::Button>& button, bool shown) {
  if (button) button->GetGameObject().SetActive(shown);
}
}  // namespace

// The base's four services are moved out before own takes the rest, so own's pointers to them are
// empty and the methods below reach them through the base's deps. exposer is read from own, which
// must stay declared before it.
DailyRewardWheelPopupController::DailyRewardWheelPopupController(Dependencies deps)
    : Base(Base::Dependencies{std::move(deps.wantToBackStream), std::move(deps.backButtonPopupController),
                              std::move(deps.popupCurrentStateStream), std::move(deps.scheduler)}),
      own(std::move(deps)),
      exposer(own.exposer.get()) {}

void DailyRewardWheelPopupController::InitializeController() {
  myPopupType = PopupType::DailyReward;
  // Aliasing an empty owner gives a pointer that counts no references and deletes nothing, so it
  // must not outlive the exposer. It still tests true for a non-null address, which the next check
  // relies on.
  popupWithBackButtonExposer =
      std::shared_ptr<Popups::PopupWithBackButtonExposer>(std::shared_ptr<void>(), exposer->PopupWithBackButtonExposer.Get());
  if (popupWithBackButtonExposer) Base::InitializeController();

  // Only the first configuration is taken, so the sectors and the amounts written on the wheel
  // stay the same for this controller's life.
  Disposable.Add((own.configuration->AsObservable() | engine::rx::First()).Subscribe([this](const DailyRewardInitializedInfo&) {
    const auto read = own.configuration->Current();
    if (!read) return;
    sectors = BuildSectorTable(read->rewardsAndWeights);
    if (WheelExposer* wheel = exposer->Wheel.Get()) WriteSectorAmounts(sectors, *wheel, *own.localization);
  }));
  Disposable.Add((machine.AsObservable() | engine::rx::ObserveOnMainThread(*deps.scheduler)).Subscribe([this](State state) {
    OnState(state);
  }));
  Disposable.Add(deps.popupCurrentStateStream->Subscribe([this](const PopupState<PopupType>& state) {
    // The stream carries the transitions of other popups too.
    if (state.CustomInfo != PopupType::DailyReward) return;
    switch (state.TransitionState) {
      // The same event serves a first opening and a return: from Closed it leads to Opening, from
      // TemporaryClosed to TemporaryOpening.
      case PopupTransitionState::Opening: Raise(Event::WantToOpen); break;
      case PopupTransitionState::Opened: Raise(Event::OpenComplete); break;
      case PopupTransitionState::Closed: Raise(Event::CloseComplete); break;
      case PopupTransitionState::Closing: break;
    }
  }));
  if (own.rewardedResults) {
    Disposable.Add(own.rewardedResults->Subscribe([this](const Common::Application::AdRewardedResult<Ads::RewardedAdSourceType>& result) {
      // Ads shown for other sources report on the same stream and must not start a spin here.
      if (result.SourceInfo != Ads::RewardedAdSourceType::DailyReward) return;
      using Result = Common::Application::AdRewardedResultType;
      switch (result.ResultType) {
        case Result::Completed: Raise(Event::RewardedVideoSuccess); break;
        case Result::Skipped: Raise(Event::RewardedVideoSkip); break;
        case Result::Error: Raise(Event::RewardedVideoFail); break;
      }
    }));
  }
  if (own.videoReady) {
    // Either a new state or a change in video readiness refreshes the area. The bool is dropped
    // because RefreshRewardedArea reads the readiness itself.
    Disposable.Add(engine::rx::CombineLatest(machine.AsObservable(), own.videoReady->IsRewardedVideoReady().AsObservable())
                       .Subscribe([this](const std::tuple<State, bool>& latest) { RefreshRewardedArea(std::get<0>(latest)); }));
  } else {
    Disposable.Add(machine.AsObservable().Subscribe([this](State state) { RefreshRewardedArea(state); }));
  }
  Disposable.Add(own.animations->Status().AsObservable().Subscribe([this](const Animations::AnimationRewardsStatus& status) {
    if (status.OnGoing || status.Source != AnimationSource::DailyReward) return;
    // An end outside RewardAnimation is logged, except in Closed. The event is raised in every
    // case, as the machine has a row for it in RewardAnimation alone and ignores it elsewhere.
    if (machine.CurrentState() != State::RewardAnimation && machine.CurrentState() != State::Closed) {
      engine::core::Log::Error("DailyReward animation playable end in state \"" + Utils::EnumName(machine.CurrentState()) +
                               "\" instead of \"RewardAnimation\"");
    }
    Raise(Event::RewardAnimationComplete);
  }));
  if (exposer->FirstSpinButton) {
    Disposable.Add(exposer->FirstSpinButton->OnClick().Subscribe([this](Unit) { Raise(Event::RequestFirstSpin); }));
  }
  // Ends the pending choice and the turning wheel together with the controller's other
  // subscriptions, since both call back into this object.
  Disposable.Add(engine::rx::Disposable::Create([this] {
    choice.Dispose();
    spinCancellation.Cancel();
  }));
}

// Does the work of a state just entered. States that need no outside answer, such as OpeningWheel
// and ClosingWheel, raise the event that leaves them at once.
void DailyRewardWheelPopupController::OnState(State state) {
  engine::core::Log::Info("[DailyReward] wheel " + Utils::EnumName(state));
  switch (state) {
    case State::Closed:
      if (auto* group = exposer->FirstSpinCanvasGroup.Get()) {
        // A fade still running would go on writing alpha after the reset.
        own.tweens->Kill(group);
        group->SetAlpha(0);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
      }
      // Setting an empty disposable drops the current wait but leaves the holder usable for the
      // next visit; Dispose would end it for good.
      choice.Set(engine::rx::Disposable::Empty());
      StopCountdown();
      // Spins are numbered from 0 within a visit. The temporary states do not come through here,
      // so the numbering goes on after the premium wheel.
      spinOrdinal = 0;
      currentReward = nullptr;
      useBackButton = false;
      break;
    case State::Opening:
    case State::TemporaryOpening: break;
    case State::OpeningWheel:
      if (auto* loop = exposer->LoopAnimation.Get()) {
        loop->SetExtrapolationMode(engine::scene::DirectorWrapMode::Loop);
        loop->Play();
      }
      // With a free spin the machine goes to WaitForFirstSpin, without one straight to
      // WaitForCloseOrRewarded.
      Raise(own.available->FreeSpinAvailable() ? Event::OpenWheelComplete : Event::Restart);
      break;
    case State::WaitForFirstSpin: FadeFirstSpin(1); break;
    case State::WheelSpinning: {
      // Must be read before ChooseReward, which publishes the opened box: a count of 0 means this
      // is the period's first spin, the one started by the first-spin button.
      if (own.available->OpenedBoxCount() == 0) FadeFirstSpin(0);
      ChooseReward();
      spinCancellation.Cancel();
      // A fresh source for each spin, linked to the controller's token, so the spin stops with
      // either of them.
      spinCancellation = engine::tasks::CancellationTokenSource::CreateLinkedTokenSource(Token());
      // Nothing awaits the task; Spin moves the machine on by raising SpinComplete.
      Spin(SectorOf(*currentReward, sectors), spinCancellation.Token()).Forget();
      break;
    }
    case State::RewardAnimation:
      PlayRewardAnimation();
      break;
    case State::WaitForCloseOrRewarded: StartChoice(); break;
    case State::WaitForRewardedResult: own.signals->ShowRewarded(); break;
    case State::WaitForPremiumClosed:
      own.signals->OpenPremium();
      // Leads to TemporaryClosing, not to the end of the visit, because the machine is in
      // WaitForPremiumClosed.
      Raise(Event::WantToClose);
      break;
    // The qualified call matters: this class's own ClosePopup only raises WantToClose and would
    // not close the popup.
    case State::TemporaryClosing: Base::ClosePopup(); break;
    case State::TemporaryClosed: useBackButton = false; break;
    case State::ClosingWheel: Raise(Event::CloseWheelComplete); break;
    case State::Closing:
      if (auto* loop = exposer->LoopAnimation.Get()) loop->Stop();
      own.signals->VisitEnded();
      Base::ClosePopup();
      break;
    default: throw std::out_of_range("currentState: " + Utils::EnumName(state));
  }
}

void DailyRewardWheelPopupController::FadeFirstSpin(float alpha) {
  auto* group = exposer->FirstSpinCanvasGroup.Get();
  if (!group) return;
  own.tweens->Kill(group);
  engine::tween::Fade(*own.tweens, *group, alpha, engine::core::Seconds(kFirstSpinFadeSeconds))
      .SetLink(std::weak_ptr<const void>(group->SharedObject()));
  // Input follows the target alpha at once, not the running fade, so a button fading out over half
  // a second takes no second click.
  group->SetInteractable(alpha > 0);
  group->SetBlocksRaycasts(alpha > 0);
}

void DailyRewardWheelPopupController::ChooseReward() {
  currentReward = own.available->GetRandomAvailableReward();
  engine::core::Log::Info("[DailyReward] spin " + std::to_string(spinOrdinal) + " grants " + DailyRewardableJson(*currentReward).ToText());
  // The ordinal is published before it is raised, so the first spin of a visit carries 0.
  own.signals->BoxOpened({spinOrdinal, currentReward});
  ++spinOrdinal;
  // The period is stamped with the reward it grants: a game stopped while the wheel turns must not find the free spin again.
  if (own.available->OpenedBoxCount() == 1) own.signals->FreeSpinConsumed();
}

// Turns the wheel to the sector, then reports the stop. For Coins1 (3) from a wheel at 0 the turn
// is 3 * -45 - 22.5 - 1800 = -1957.5 degrees. A cancelled wait leaves before the event, so an
// abandoned spin does not move the machine; with no wheel in the scene the event comes at once.
engine::tasks::Task<> DailyRewardWheelPopupController::Spin(WheelCamembertRewardIndex sector, engine::tasks::CancellationToken token) {
  if (WheelExposer* wheel = exposer->Wheel.Get(); wheel && wheel->turningCircle) {
    co_await DailyRewardWheelUtils::SpinWheel(*own.tweens, *wheel, static_cast<int>(sector), token);
  }
  Raise(Event::SpinComplete);
}

// Picks the animation from the reward's type number and starts it; its end comes back through the
// status subscription made in InitializeController. The casts are to references, so a reward whose
// class does not match its type number throws std::bad_cast.
void DailyRewardWheelPopupController::PlayRewardAnimation() {
  if (!currentReward) throw std::invalid_argument("currentReward: Current reward is null in DailyRewardWheelPopup");
  using ::Rewardables::RewardableType;
  AnimationType type = AnimationType::None;
  bool discount = false;
  switch (static_cast<RewardableType>(currentReward->GetRewardType())) {
    case RewardableType::Currency:
      type = DailyRewardWheelUtils::GetCurrencyAnimationType(dynamic_cast<const Currencies::Currency&>(*currentReward).GetCurrencyType());
      break;
    case RewardableType::TimedDiscount:
      type = DailyRewardWheelUtils::GetTimedDiscountAnimationType(
          static_cast<int32_t>(dynamic_cast<const Rewardables::TimedDiscount&>(*currentReward).Type));
      discount = true;
      break;
    case RewardableType::ShopFlashSales: type = AnimationType::GiftFlashSales; break;
    default: throw std::out_of_range("type: the daily wheel has no animation for reward type " + std::to_string(currentReward->GetRewardType()));
  }
  own.animations->PlayRewardAnimation(AnimationRewardConfig(AnimationSource::DailyReward, type, currentReward, discount), Token());
}

bool DailyRewardWheelPopupController::VideoIsReady() const { return own.videoReady && own.videoReady->IsRewardedVideoReady().Value(); }

// The active video button needs a ready video and a spin left, the disabled one appears only when
// no spin is left. With spins left and no video neither shows, and RefreshRewardedArea shows
// NoVideoRoot instead.
void DailyRewardWheelPopupController::RefreshButtons() {
  const bool left = own.available->IsDailyRewardLeft();
  Show(exposer->RewardedVideoButton, VideoIsReady() && left);
  if (exposer->RewardedSpinCountText) {
    exposer->RewardedSpinCountText->SetText(own.localization->GetNumberStringFormat(own.available->RewardedAdSpinAvailableCount()));
  }
  Show(exposer->RewardedVideoButtonDisabled, !left);
  const bool offered = own.premium && own.premium->PremiumOffered();
  Show(exposer->PremiumButton, offered);
  Show(exposer->PremiumButtonDisabled, !offered);
  WriteDescription(offered, left);
}

DailyWheelDescription DescriptionOf(bool premiumOffered, bool spinLeft) {
  if (premiumOffered) {
    return spinLeft ? DailyWheelDescription{"Daily_Reward_Popup_Premium_Button_Description", false}
                    : DailyWheelDescription{"Daily_Reward_Popup_Premium_Button_Description_2", true};
  }
  return spinLeft ? DailyWheelDescription{"Daily_Reward_Popup_Premium_Button_Description_4", false}
                  : DailyWheelDescription{"Daily_Reward_Popup_Premium_Button_Description_3", true};
}

// Can be called at any time, also with no countdown running.
void DailyRewardWheelPopupController::StopCountdown() {
  if (countdown && own.countdowns) own.countdowns->StopManagingText(*countdown);
  countdown.reset();
}

void DailyRewardWheelPopupController::WriteDescription(bool premiumOffered, bool spinLeft) {
  // The running countdown is handed back first; overwriting its entity would leave the old one
  // managing the label with no way to stop it.
  StopCountdown();
  const DailyWheelDescription description = DescriptionOf(premiumOffered, spinLeft);
  if (auto* text = exposer->DescriptionText.Get()) text->SetText(own.localization->Get(description.key));
  auto* label = exposer->DescriptionCountdownText.Get();
  if (!label) return;
  const bool counting = description.countdown && own.countdowns;
  label->GetGameObject().SetActive(counting);
  if (counting) {
    countdown = own.countdowns->ManageText(std::shared_ptr<engine::scene::Text>(std::shared_ptr<void>(), label),
                                           CountdownEnd(*own.clocks, own.available->NextAvailableDailyTime()), "",
                                           ::Localization::RemainingTimeTextFormat::Dynamic);
  }
}

// Runs on each state change and readiness change. Closed hides everything at once; any other state
// fades the container, towards 1 in WaitForCloseOrRewarded and towards 0 elsewhere.
void DailyRewardWheelPopupController::RefreshRewardedArea(State state) {
  auto* container = exposer->RewardedContainer.Get();
  if (state == State::Closed) {
    Show(exposer->RewardedButtonRoot, false);
    Show(exposer->NoVideoRoot, false);
    if (container) {
      own.tweens->Kill(container);
      container->SetAlpha(0);
    }
    return;
  }
  Show(exposer->RewardedButtonRoot, own.available->IsDailyRewardLeft() && VideoIsReady());
  Show(exposer->NoVideoRoot, !VideoIsReady());
  if (!container) return;
  own.tweens->Kill(container);
  engine::tween::Fade(*own.tweens, *container, state == State::WaitForCloseOrRewarded ? 1.0f : 0.0f, engine::core::Seconds(kRewardedFadeSeconds))
      .SetLink(std::weak_ptr<const void>(container->SharedObject()));
}

// Offers the ways on and merges them into one stream of actions. The back key is in it each time;
// the other sources join only when their button exists and, for premium and video, when there is
// something to offer.
void DailyRewardWheelPopupController::StartChoice() {
  RefreshButtons();
  useBackButton = true;
  std::vector<engine::rx::Observable<DailyRewardUserAction>> waits;
  auto quit = [](Unit) { return DailyRewardUserAction::Quit; };
  waits.push_back(deps.wantToBackStream->AsObservable() | engine::rx::Select(quit));
  auto* back = exposer->PopupWithBackButtonExposer ? exposer->PopupWithBackButtonExposer->BackButton.Get() : nullptr;
  if (back) {
    back->SetInteractable(true);
    waits.push_back(back->OnClickAsObservable() | engine::rx::Select(quit));
  }
  if (own.premium && own.premium->PremiumOffered() && exposer->PremiumButton) {
    exposer->PremiumButton->SetInteractable(true);
    waits.push_back(exposer->PremiumButton->OnClick() | engine::rx::Select([](Unit) { return DailyRewardUserAction::OpenPremium; }));
  }
  // Video readiness is not tested here: RefreshButtons has already hidden the button when no video
  // is ready.
  if (own.available->IsDailyRewardLeft() && exposer->RewardedVideoButton) {
    exposer->RewardedVideoButton->SetInteractable(true);
    waits.push_back(exposer->RewardedVideoButton->OnClick() | engine::rx::Select([](Unit) { return DailyRewardUserAction::ShowRewarded; }));
  }
  choice.Set(engine::rx::Merge(std::move(waits)).Subscribe([this](DailyRewardUserAction action) { Choose(action); }));
}

void DailyRewardWheelPopupController::Choose(DailyRewardUserAction action) {
  // Only the first answer counts: the others stop listening before the machine moves.
  choice.Set(engine::rx::Disposable::Empty());
  if (auto* back = exposer->PopupWithBackButtonExposer ? exposer->PopupWithBackButtonExposer->BackButton.Get() : nullptr) {
    back->SetInteractable(false);
  }
  if (exposer->PremiumButton) exposer->PremiumButton->SetInteractable(false);
  if (exposer->RewardedVideoButton) exposer->RewardedVideoButton->SetInteractable(false);
  switch (action) {
    case DailyRewardUserAction::Quit: Raise(Event::WantToClose); break;
    case DailyRewardUserAction::ShowRewarded: Raise(Event::RewardedVideoRequest); break;
    case DailyRewardUserAction::OpenPremium: Raise(Event::WantToOpenPremiumDailyRewardPopup); break;
    // FreeSpin would end here too, as no wait built in StartChoice yields it.
    default: throw std::out_of_range("action: Unknown action \"" + std::to_string(static_cast<int>(action)) + "\"");
  }
}

}  // namespace Lettora::Scripts::Runtime::DailyReward
