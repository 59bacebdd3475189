/*
 * Runs the premium wheel popup from opening to closing: it shows the buttons that fit the player's
 * status, waits for one action, handles it and waits again. The popup state stream drives it, with
 * Opening refreshing the view, Opened starting the wait and Closed resetting everything.
 * WaitForAction and Choose form the loop, and choice holds the one subscription that is listening
 * at the time. A spin leaves the loop until its reward animation is reported finished, which the
 * rewarding flag tracks. The lifetime token covers one opening, so closing the popup cancels a
 * spin that is still running.
 */
#include "meta/daily_reward/premium_wheel_popup.h"

#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/rx/first.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/where.h"
#include "meta/economy/currencies/currency_rewardable.h"
#include "meta/economy/shop/shop_catalogue.h"

namespace Lettora::Scripts::Runtime::DailyReward {

using ::Popups::PopupState;
using ::Popups::PopupTransitionState;
using Popups::PopupType;
using engine::rx::Unit;

namespace {

// Visibility is set here and by Refresh alone, while Arm controls whether a button reacts. Both
// skip a button that is not wired in the scene.
void ShowButton(const engine::scene::Ref<engine::scene::Button>& button, bool shown) {
  if (button) button->GetGameObject().SetActive(shown);
}
void Arm(const engine::scene::Ref<engine::scene::Button>& button, bool interactable) {
  if (button) button->SetInteractable(interactable);
}

// Slots 1 to 7 have a label. Slot 0 has none and throws, so the first entry must be a bundle,
// which the caller skips before it asks for a label.
engine::scene::Ref<engine::scene::Text> LabelOfSlot(WheelExposer& wheel, size_t slot) {
  switch (slot) {
    case 1: return wheel.textWheelCoins1;
    case 2: return wheel.textWheelHint;
    case 3: return wheel.textWheelCoins2;
    case 4: return wheel.textWheelRevealWord;
    case 5: return wheel.textWheelCoins3;
    case 6: return wheel.textWheelShuffle;
    case 7: return wheel.textWheelCoins4;
    default: throw std::out_of_range("Index out of range");
  }
}

}  // namespace

// Entries are matched to slots by position. With entry 0 holding two rewards and entry 1 holding
// one currency of 50, entry 0 is skipped and the formatted 50 goes to textWheelCoins1. A single
// reward at index 8 or above throws in LabelOfSlot.
void WritePremiumWheelLabels(const std::vector<RewardsAndWeight>& entries, WheelExposer& wheel,
                             ::Localization::ILocalizationManager& localization) {
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& rewards = entries[i].Rewards;
    if (rewards.size() > 1) continue;
    if (rewards.empty()) throw std::out_of_range("index: the premium wheel's entry " + std::to_string(i) + " has no reward");
    const auto* currency = dynamic_cast<const Currencies::Currency*>(rewards.front().get());
    if (!currency) throw std::invalid_argument("We only manage Currency rewardable type in the premium daily reward !");
    const auto label = LabelOfSlot(wheel, i);
    if (label) label->SetText(localization.GetNumberStringFormat(currency->Amount()));
  }
}

// The base is built first and takes four streams out of deps by move, so own receives those fields
// already moved from. Code in this class must read them through the base's deps, and the rest
// through own. As exposer is read from own, own must be initialised before it.
PremiumDailyRewardWheelPopupController::PremiumDailyRewardWheelPopupController(Dependencies deps)
    : Base(Base::Dependencies{std::move(deps.wantToBackStream), std::move(deps.backButtonPopupController),
                              std::move(deps.popupCurrentStateStream), std::move(deps.scheduler)}),
      own(std::move(deps)),
      exposer(own.exposer.get()) {}

void PremiumDailyRewardWheelPopupController::InitializeController() {
  myPopupType = PopupType::PremiumDailyReward;
  // Sharing an empty owner gives a pointer that neither keeps the scene object alive nor deletes
  // it. It still tests as true when the object exists, which the next check relies on.
  popupWithBackButtonExposer =
      std::shared_ptr<Popups::PopupWithBackButtonExposer>(std::shared_ptr<void>(), exposer->PopupWithBackButtonExposer.Get());
  if (popupWithBackButtonExposer) Base::InitializeController();
  // Linked to the controller's token, so ending the controller also cancels whatever the current
  // opening runs.
  lifetime = engine::tasks::CancellationTokenSource::CreateLinkedTokenSource(Token());

  // Only states that name this popup refresh or reset it. Each Opening replaces the previous wait
  // for Opened, so an opening that never completed cannot start the loop a second time.
  Disposable.Add(deps.popupCurrentStateStream->Subscribe([this](const PopupState<PopupType>& state) {
    if (state.CustomInfo != PopupType::PremiumDailyReward) return;
    if (state.TransitionState == PopupTransitionState::Opening) {
      Refresh();
      // The life starts once the queue reports the popup open, whatever kind it then names.
      waitOpened.Set((deps.popupCurrentStateStream->AsObservable() | engine::rx::Where([](const PopupState<PopupType>& next) {
                        return next.TransitionState == PopupTransitionState::Opened;
                      }) |
                      engine::rx::First())
                         .Subscribe([this](const PopupState<PopupType>&) { Opened(); }));
    } else if (state.TransitionState == PopupTransitionState::Closed) {
      Reset();
    }
  }));
  // Store readiness and the end of loading may come in either order. Each sets its flag and calls
  // WritePrice, which does nothing until both are set.
  if (own.storeReady) {
    Disposable.Add(own.storeReady->Subscribe([this](const ::Shop::IAPInitializedInfo&) {
      storeIsReady = true;
      WritePrice();
    }));
  }
  Disposable.Add((own.loadingCompleted->AsObservable() | engine::rx::First()).Subscribe([this](Unit) {
    loadingComplete = true;
    WritePrice();
    // Subscribed inside the loading callback, so status updates do not touch the view before
    // loading completes; First keeps this to one subscription. The view is refreshed before
    // spinBought fires, so the buttons already match the new status when the automatic spin
    // begins.
    Disposable.Add(own.status->StatusUpdate().AsObservable().Subscribe([this](const PremiumDailyRewardStatusUpdate& update) {
      Refresh();
      if (update.Status.SpinAvailable > 0) spinBought.OnNext({});
    }));
  }));
  Disposable.Add(own.configuration->Subscribe([this](const PremiumDailyRewardInitializedInfo&) {
    const auto read = own.configuration->Configuration().Value();
    if (!read) throw std::logic_error("Premium Daily Reward configuration has no value !");
    if (WheelExposer* wheel = exposer->Wheel.Get()) WritePremiumWheelLabels(read->RewardsAndWeights, *wheel, *own.localization);
  }));
  if (exposer->InformationMoreInfoButton && own.openUrl) {
    Disposable.Add(exposer->InformationMoreInfoButton->OnClick().Subscribe([this](Unit) {
      own.openUrl->OpenUrl(own.localization->Get("DailyReward_Presentation_Popup_More_Info_Url_V2"));
    }));
  }
  Disposable.Add(own.animations->Status().AsObservable().Subscribe([this](const Animations::AnimationRewardsStatus& status) {
    // Finished animations of other sources are ignored, and so is one that ends after Reset has
    // cleared rewarding. The flag is cleared before the wait restarts, so a repeated finished
    // status does not restart it again.
    if (status.OnGoing || status.Source != Animations::AnimationSource::PremiumDailyReward || !rewarding) return;
    rewarding = false;
    WaitForAction();
  }));
  Disposable.Add(engine::rx::Disposable::Create([this] {
    choice.Dispose();
    waitOpened.Dispose();
    lifetime.Cancel();
    StopCountdown();
  }));
}

void PremiumDailyRewardWheelPopupController::WritePrice() {
  if (!loadingComplete || !storeIsReady || !own.catalogue || !exposer->BuyButtonText) return;
  const auto product = own.catalogue->ShopRemoteConfig().Find(Shop::PremiumDailyRewardProductId());
  // A missing product or an empty price leaves the text already on the button.
  if (product && !product->PriceString.empty()) exposer->BuyButtonText->SetText(product->PriceString);
}

// Can be called with no countdown running. The handle is dropped even when there is no countdown
// service.
void PremiumDailyRewardWheelPopupController::StopCountdown() {
  if (countdown && own.countdowns) own.countdowns->StopManagingText(*countdown);
  countdown.reset();
}

// One of three button states results. With SpinAvailable 0 and BuyAvailable true the buy button
// shows; with 0 and false the disabled spin button shows; with 1 or more the spin button shows,
// whatever BuyAvailable says. The old countdown is stopped first, as it would otherwise keep
// managing a text that is about to be rewritten or hidden.
void PremiumDailyRewardWheelPopupController::Refresh() {
  StopCountdown();
  const PremiumDailyRewardStatus status = own.status->GetStatus();
  const bool noSpin = status.SpinAvailable < 1;
  ShowButton(exposer->BuyButton, noSpin && status.BuyAvailable);
  ShowButton(exposer->SpinButton, !noSpin);
  if (exposer->SpinButtonDisabled) exposer->SpinButtonDisabled->SetActive(noSpin && !status.BuyAvailable);
  if (auto* group = exposer->FakePopupCanvasGroup.Get()) {
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
  }
  auto* text = exposer->DescriptionText.Get();
  // Tested after the buttons are set, so a popup without a description still gets the right ones.
  if (!text) return;
  if (noSpin && status.BuyAvailable) {
    text->GetGameObject().SetActive(true);
    text->SetText(own.localization->Get("Premium_Wheel_Popup_Buy_Button_Description"));
  } else if (noSpin && status.NextAvailableBuySpinDate) {
    text->GetGameObject().SetActive(true);
    if (own.countdowns) {
      // The text is handed over without ownership, and the returned handle is kept so that
      // StopCountdown can release the text again.
      countdown = own.countdowns->ManageText(std::shared_ptr<engine::scene::Text>(std::shared_ptr<void>(), text),
                                             CountdownEnd(*own.clocks, *status.NextAvailableBuySpinDate),
                                             "Premium_Wheel_Popup_Next_Spin_Description", ::Localization::RemainingTimeTextFormat::Dynamic);
    }
  } else if (noSpin) {
    engine::core::Log::Warning("Next date is null !");
    text->GetGameObject().SetActive(false);
  } else {
    text->GetGameObject().SetActive(false);
  }
}

void PremiumDailyRewardWheelPopupController::Opened() {
  engine::core::Log::Info("[PremiumDailyReward] wheel opened");
  PlayLights(true);
  WaitForAction();
}

// Brings the popup back to its state before opening. A running SpinAndReward holds its own copy of
// the old token, which stays cancelled, while the replacement source gives the next opening a
// fresh one. If the controller's own token is cancelled, the new source is cancelled as well and
// WaitForAction returns at once.
void PremiumDailyRewardWheelPopupController::Reset() {
  PlayLights(false);
  choice.Set(engine::rx::Disposable::Empty());
  waitOpened.Set(engine::rx::Disposable::Empty());
  rewarding = false;
  ShowInformation(false);
  lifetime.Cancel();
  lifetime = engine::tasks::CancellationTokenSource::CreateLinkedTokenSource(Token());
}

void PremiumDailyRewardWheelPopupController::PlayLights(bool play) {
  auto* lights = exposer->LightsTimeline.Get();
  if (!lights) return;
  if (play) {
    lights->SetExtrapolationMode(engine::scene::DirectorWrapMode::Loop);
    lights->Play();
  } else {
    lights->Stop();
  }
}

// Arms the buttons and listens to all of them as one merged stream of actions. Hidden buttons are
// armed too, since Refresh alone decides what is visible. Storing the result in choice ends the
// previous wait, so calling this twice does not handle a click twice.
void PremiumDailyRewardWheelPopupController::WaitForAction() {
  if (lifetime.Token().IsCancellationRequested()) return;
  std::vector<engine::rx::Observable<PremiumPopupActions>> waits;
  auto as = [](PremiumPopupActions action) { return engine::rx::Select([action](Unit) { return action; }); };
  waits.push_back(deps.wantToBackStream->AsObservable() | as(PremiumPopupActions::Quit));
  if (auto* back = exposer->PopupWithBackButtonExposer ? exposer->PopupWithBackButtonExposer->BackButton.Get() : nullptr) {
    back->SetInteractable(true);
    waits.push_back(back->OnClickAsObservable() | as(PremiumPopupActions::Quit));
  }
  if (exposer->InformationButton) {
    Arm(exposer->InformationButton, true);
    waits.push_back(exposer->InformationButton->OnClick() | as(PremiumPopupActions::ClickOnInformation));
  }
  if (exposer->BuyButton) {
    Arm(exposer->BuyButton, true);
    waits.push_back(exposer->BuyButton->OnClick() | as(PremiumPopupActions::ClickOnBuy));
  }
  if (exposer->SpinButton) {
    Arm(exposer->SpinButton, true);
    waits.push_back(exposer->SpinButton->OnClick() | as(PremiumPopupActions::SpinTheWheel));
  }
  // A spin owned while the popup waits (a purchase just granted) spins by itself.
  waits.push_back(spinBought.AsObservable() | as(PremiumPopupActions::SpinTheWheel));
  choice.Set(engine::rx::Merge(std::move(waits)).Subscribe([this](PremiumPopupActions action) { Choose(action); }));
}

void PremiumDailyRewardWheelPopupController::DisarmButtons() {
  Arm(exposer->SpinButton, false);
  Arm(exposer->BuyButton, false);
  Arm(exposer->InformationButton, false);
  if (auto* back = exposer->PopupWithBackButtonExposer ? exposer->PopupWithBackButtonExposer->BackButton.Get() : nullptr) {
    back->SetInteractable(false);
  }
}

void PremiumDailyRewardWheelPopupController::Choose(PremiumPopupActions action) {
  // Only the first answer counts: the others stop listening before it is handled.
  choice.Set(engine::rx::Disposable::Empty());
  // The buttons stay disabled until WaitForAction runs again: at once after a buy, after the panel
  // closes for information, after the reward animation for a spin, and at the next opening after
  // quitting.
  DisarmButtons();
  switch (action) {
    case PremiumPopupActions::Quit: Base::ClosePopup(); break;
    case PremiumPopupActions::ClickOnInformation: ShowInformation(true); break;
    case PremiumPopupActions::ClickOnBuy:
      // Listening first: a store that answers at once still finds the popup waiting for the spin it grants.
      WaitForAction();
      if (own.shop) own.shop->AddPurchaseIntent(Shop::PremiumDailyRewardProductId());
      break;
    case PremiumPopupActions::SpinTheWheel:
      // A spin asked for by a status while none is owned (a buy refused) is no spin.
      if (own.status->GetStatus().SpinAvailable < 1) {
        WaitForAction();
        break;
      }
      // The task is not awaited here; the token is what ends it if the popup closes meanwhile.
      SpinAndReward(lifetime.Token()).Forget();
      break;
  }
}

// Hiding only changes the panel, which lets Reset use it without starting a new wait. Showing also
// stops the lights and puts its own wait into choice, so a back request made now hides the panel
// instead of reaching Choose as Quit.
void PremiumDailyRewardWheelPopupController::ShowInformation(bool shown) {
  auto* group = exposer->FakePopupCanvasGroup.Get();
  if (!shown) {
    if (group) {
      group->SetAlpha(0);
      group->SetInteractable(false);
      group->SetBlocksRaycasts(false);
    }
    return;
  }
  PlayLights(false);
  if (group) {
    group->SetAlpha(1);
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
  }
  std::vector<engine::rx::Observable<Unit>> closes{deps.wantToBackStream->AsObservable()};
  if (exposer->InformationGotItButton) closes.push_back(exposer->InformationGotItButton->OnClick());
  choice.Set((engine::rx::Merge(std::move(closes)) | engine::rx::First()).Subscribe([this](Unit) {
    ShowInformation(false);
    PlayLights(true);
    WaitForAction();
  }));
}

// The reward is drawn before the wheel turns, so the animation only travels to a result already
// fixed. Without a wheel or its turning circle the animation is skipped and the reward follows
// directly.
engine::tasks::Task<> PremiumDailyRewardWheelPopupController::SpinAndReward(engine::tasks::CancellationToken token) {
  const RewardsAndIndex drawn = own.generator->GetRandomReward();
  engine::core::Log::Info("[PremiumDailyReward] spin lands on slot " + std::to_string(drawn.WheelIndex));
  if (WheelExposer* wheel = exposer->Wheel.Get(); wheel && wheel->turningCircle) {
    co_await DailyRewardWheelUtils::SpinWheel(*own.tweens, *wheel, drawn.WheelIndex, token);
  }
  // If the popup closed during the turn, neither SpinConsumed nor a reward animation follows.
  if (token.IsCancellationRequested()) co_return;
  own.signals->SpinConsumed({drawn.Rewards});
  if (drawn.Rewards.empty()) throw std::invalid_argument("Rewards are null or empty !");
  // Set before the animation is requested, so that a finished status arriving during that call is
  // still recognised and restarts the wait.
  rewarding = true;
  using Animations::AnimationRewardConfig;
  constexpr auto kSource = Animations::AnimationSource::PremiumDailyReward;
  // Several rewards play as one bundle animation; a single one must be a currency, whose type
  // picks the animation.
  if (drawn.Rewards.size() > 1) {
    own.animations->PlayRewardAnimation(
        AnimationRewardConfig(kSource, Animations::Entities::AnimationType::Bundle, drawn.Rewards, Animations::AnimationRewardBundleType::Bronze),
        token);
    co_return;
  }
  const auto* currency = dynamic_cast<const Currencies::Currency*>(drawn.Rewards.front().get());
  if (!currency) throw std::out_of_range("rewardable: the premium wheel grants currencies only");
  const auto type = DailyRewardWheelUtils::GetCurrencyAnimationType(currency->GetCurrencyType());
  own.animations->PlayRewardAnimation(AnimationRewardConfig(kSource, type, drawn.Rewards.front(), false), token);
}

}  // namespace Lettora::Scripts::Runtime::DailyReward
