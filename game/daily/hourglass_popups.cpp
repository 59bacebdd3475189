/*
 * Runs the hourglass part of the timed daily puzzle calendar: the counter zone, the tutorial tips,
 * the buy popup, and the streams that ask for popups to show or hide. Controllers subscribe in
 * InitializeController and then react to menu state, popup state, the hourglass balance and
 * infinite hourglass activation. In the buy popup, the free and rewarded buttons do not close it
 * themselves: they add an hourglass, the balance change starts a short delay, and a hide request
 * follows. The stored tutorial flag is shared by the zone, the pointing tip and the popup's free
 * line, and decides which form each takes. HourglassPopupRequests and HourglassPopupHides merge
 * the separate sources into one stream each.
 */
#include "game/daily/hourglass_popups.h"

#include <utility>

#include "engine/core/composite_format.h"
#include "engine/core/log.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/skip.h"
#include "engine/rx/where.h"
#include "engine/rx/with_latest_from.h"
#include "meta/economy/currencies/currency_rewardable.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {

namespace {
using ::Transitions::MenuType;
using PTS = ::Popups::PopupTransitionState;
using Kind = Popups::PopupType;
using ::Rewardables::RewardableType;

// Both overloads accept null, so scene parts left unset in an exposer are skipped instead of each
// caller testing for them.
void SetActive(engine::scene::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}
// Switches the button's whole game object, so an inactive button disappears rather than staying
// visible but disabled.
void SetActive(engine::scene::Button* button, bool active) {
  if (button) button->GetGameObject().SetActive(active);
}
// Gives null both for content of another type and for an empty pointer, so callers need a single
// null test.
const Currencies::Currency* AsCurrency(const ::Rewardables::RewardablePtr& content) {
  return dynamic_cast<const Currencies::Currency*>(content.get());
}
// True as soon as one content is an hourglass currency, whatever its position; a product with no
// contents gives false.
bool HoldsHourglasses(const Shop::ShopProduct& product) {
  for (const auto& content : product.Contents) {
    const auto* currency = AsCurrency(content);
    if (currency && currency->GetCurrencyType() == Currencies::CurrencyType::Hourglass) return true;
  }
  return false;
}
// Integer division drops the fraction: a count of 90500 gives 90. Texts built from this therefore
// show whole seconds.
int32_t Seconds(const IDailyPuzzleTimerController& timer) {
  return static_cast<int32_t>(timer.TimerDurationAsSpan().count() / 1000);
}
}  // namespace

// Also hides the spinner, so a caller can start from an empty line and switch on just the control
// it needs.
void HourglassLineExposer::SetAllButtonInactive() {
  SetActive(BuyButton, false);
  SetActive(AdsButton, false);
  SetActive(FreeButton, false);
  SetActive(adsButtonSpinner, false);
}

void HourglassLineExposer::SetHourglassIcon(bool isClassicIcon) {
  SetActive(HourglassIcon, isClassicIcon);
  SetActive(InfiniteHourglassIcon, !isClassicIcon);
}

// Button and spinner are exclusive: the spinner takes the button's place until a video is ready.
void HourglassLineExposer::SetAdsVisualState(bool videoReady) {
  SetActive(AdsButton, videoReady);
  SetActive(adsButtonSpinner, !videoReady);
}

// Derives the visibility of each part from the one state. Classic shows the amount and the add
// button; Tutorial shows the add button without the amount; the two infinite states look the same
// here and show the infinite text instead. The state is stored as well, because the balance
// subscription reads it back before refreshing the amount.
void HourglassZoneDailyChoiceExposer::SetVisualState(VisualState visualState) {
  state = visualState;
  const bool infinite = visualState == VisualState::Infinite || visualState == VisualState::InfiniteBackgroundActive;
  SetActive(HourglassZoneContainer, visualState != VisualState::Invisible);
  if (HoutglassAmountText) HoutglassAmountText->GetGameObject().SetActive(visualState == VisualState::Classic);
  SetActive(AddHourglassButton, visualState == VisualState::Classic || visualState == VisualState::Tutorial);
  SetActive(infiniteTextContainer, infinite);
}

void DailyPuzzleChoiceFirstOpenWithTimerPopupController::SetTutorialShown() {
  deps.preferences->SetInt(kShownKey, 1);
  deps.preferences->Save();
}

// Shows the first-open tip when the calendar opens in timed mode. The first such opening uses up
// the chance for this run, even if the stored flag then keeps the tip hidden; openings outside
// timed mode do not use it up.
void DailyPuzzleChoiceFirstOpenWithTimerPopupController::InitializeController() {
  if (deps.zone) deps.zone->Hide();
  Disposable.Add(deps.menuState->CurrentMenuState().AsObservable().Subscribe([this](const ::Transitions::MenuState& menu) {
    if (taken || !deps.timedMode->IsUsingTimedDailyPuzzle() || !menu.IsOpening(MenuType::DailyPuzzleMenu)) return;
    taken = true;  // once per run of the game
    if (IsTutorialBuyHourglassAlreadyShown() || !deps.zone) return;
    // Kept as a double, unlike Seconds(), so the tip can show a fraction: a count of 90500 gives
    // 90.5 here.
    const double seconds = static_cast<double>(deps.timer->TimerDurationAsSpan().count()) / 1000.0;
    deps.zone->Show(engine::core::Format(deps.localization->Get(kTextKey), seconds));
  }));
  if (deps.zone && deps.zone->Button) {
    Disposable.Add(deps.zone->Button->OnClick().Subscribe([this](engine::rx::Unit) {
      // A click after the zone has been hidden must not announce a second close.
      if (!deps.zone->IsShown()) return;
      // Hidden before the close is announced, so listeners find the zone already out of the way.
      deps.zone->Hide();
      closes.OnNext({});
    }));
  }
}

// Sets the title and then the visibility. Infinite states use a fixed title, the others one with
// the timer's seconds; Invisible skips the text because the whole container gets hidden.
void DailyPuzzleHourglassController::SetVisualState(VisualState state) {
  auto* zone = deps.zone.get();
  if (!zone) return;
  if (state != VisualState::Invisible && zone->ClassicTitleText) {
    zone->ClassicTitleText->SetText(state == VisualState::Infinite || state == VisualState::InfiniteBackgroundActive
                                        ? deps.localization->Get(kInfiniteTitleKey)
                                        : engine::core::Format(deps.localization->Get(kClassicTitleKey), Seconds(*deps.timer)));
  }
  zone->SetVisualState(state);
}

void DailyPuzzleHourglassController::SetHourglassAmountTextToCurrentValue() {
  auto* zone = deps.zone.get();
  if (!zone || !zone->HoutglassAmountText) return;
  const int32_t n = deps.balances->CurrencyCurrentValue(Currencies::CurrencyType::Hourglass).Value();
  // Below one the amount turns red: 0 is red, 1 and above are grey.
  zone->HoutglassAmountText->SetColor(n < 1 ? engine::core::Color{0.9f, 0.28f, 0.3f, 1} : engine::core::Color{0.6f, 0.6f, 0.65f, 1});
  zone->HoutglassAmountText->SetText(engine::core::Format(deps.localization->Get(kAmountKey, "{0}"), n));
}

void DailyPuzzleHourglassController::FollowBalance() {
  // From the calendar's first opening in the timed mode: the balances are filled during the start-up chain.
  if (followingBalance) return;
  // Set before subscribing, so later openings of the calendar do not add a second subscription.
  followingBalance = true;
  Disposable.Add(deps.balances->CurrencyCurrentValue(Currencies::CurrencyType::Hourglass).AsObservable().Subscribe([this](int32_t) {
    // An infinite hourglass takes precedence over the number, so a balance change switches the
    // zone to Infinite. Otherwise the amount is refreshed in the Classic state alone, the one
    // state that displays it.
    if (deps.hourglasses->IsInfiniteHourglassCurrentlyAvailable()) {
      SetVisualState(VisualState::Infinite);
      return;
    }
    if (deps.zone && deps.zone->State() == VisualState::Classic) SetHourglassAmountTextToCurrentValue();
  }));
}

// Starts hidden and picks the state anew each time the calendar opens, so a change of timed mode
// or of the tutorial flag is picked up at the next opening.
void DailyPuzzleHourglassController::InitializeController() {
  SetVisualState(VisualState::Invisible);
  Disposable.Add(deps.menuState->CurrentMenuState().AsObservable().Subscribe([this](const ::Transitions::MenuState& menu) {
    if (!menu.IsOpening(MenuType::DailyPuzzleMenu)) return;
    if (!deps.timedMode->IsUsingTimedDailyPuzzle()) {
      SetVisualState(VisualState::Invisible);
      return;
    }
    // Comes before the state is chosen, so whatever the subscription sets on its first value is
    // replaced by the choice below.
    FollowBalance();
    const bool infinite = deps.hourglasses->IsInfiniteHourglassCurrentlyAvailable();
    // The tutorial wins over an infinite hourglass, which wins over the plain count. With the
    // tutorial not yet shown and an infinite hourglass running, the zone takes Tutorial.
    SetVisualState(!deps.tutorialFlag->IsTutorialBuyHourglassAlreadyShown() ? VisualState::Tutorial
                   : infinite                                              ? VisualState::Infinite
                                                                           : VisualState::Classic);
    if (!infinite) SetHourglassAmountTextToCurrentValue();
  }));
  if (deps.zone && deps.zone->AddHourglassButton) {
    Disposable.Add(deps.zone->AddHourglassButton->OnClick().Subscribe([this](engine::rx::Unit) {
      // No buy request leaves here while an infinite hourglass runs or outside timed mode, even if
      // the button can still be clicked.
      if (deps.timedMode->IsUsingTimedDailyPuzzle() && !deps.hourglasses->IsInfiniteHourglassCurrentlyAvailable()) requests.OnNext({});
    }));
  }
  Disposable.Add(deps.hourglasses->InfiniteHourglassActivatedProperty().AsObservable().Subscribe(
      [this](const InfiniteHourglassActivated& activated) {
        // Limited to an open calendar, so an activation elsewhere does not make the zone visible;
        // the next opening reads the infinite state for itself.
        if (activated.IsActivated && deps.menuState->CurrentMenuState().Value().IsOpen(MenuType::DailyPuzzleMenu)) {
          SetVisualState(VisualState::Infinite);
        }
      }));
}

// Walks through four steps: Idle, WaitingForFirstOpenTip once the calendar is open, Pointing once
// the first tip is closed, BuyPopupOpen once the buy popup starts opening, and back to Idle when
// it closes. Each handler checks the current step, so events arriving out of order are ignored.
void FirstDailyChoiceHourglassTutorialController::InitializeController() {
  if (deps.zone) deps.zone->Hide();
  Disposable.Add(deps.menuState->CurrentMenuState().AsObservable().Subscribe([this](const ::Transitions::MenuState& menu) {
    if (step != Step::Idle || !deps.timedMode->IsUsingTimedDailyPuzzle() || !menu.IsOpen(MenuType::DailyPuzzleMenu) ||
        deps.tutorialFlag->IsTutorialBuyHourglassAlreadyShown()) {
      return;
    }
    // Stays true until the buy popup has closed. HourglassPopupRequests reads it through
    // IsShowingTutorial() to force the buy popup open even when the store failed to initialise.
    isShowingTutorial = true;
    step = Step::WaitingForFirstOpenTip;
  }));
  Disposable.Add(deps.firstOpenClosed->Subscribe([this](const FirstDailyPuzzleChoiceTutorialPopupClose&) {
    if (step != Step::WaitingForFirstOpenTip) return;
    step = Step::Pointing;
    if (deps.zone) deps.zone->Show(engine::core::Format(deps.localization->Get(kTextKey), Seconds(*deps.timer)));
  }));
  Disposable.Add(deps.popups->CurrentPopupState().AsObservable().Subscribe([this](const ::Popups::PopupState<Kind>& popup) {
    // Other popups must not advance the tutorial, so their state changes are dropped here.
    if (popup.CustomInfo != Kind::HourglassBuyPopup) return;
    if (step == Step::Pointing && popup.TransitionState == PTS::Opening) {
      step = Step::BuyPopupOpen;
      if (deps.zone) deps.zone->Hide();
    } else if (step == Step::BuyPopupOpen && popup.TransitionState == PTS::Closed) {
      // The flag is stored only when the popup closes, so a run that ends earlier leaves the
      // tutorial to be shown again.
      step = Step::Idle;
      isShowingTutorial = false;
      deps.tutorialFlag->SetTutorialShown();
    }
  }));
}

// Builds "number name duration", for example "5 " plus the plural name plus the timer text.
// Amounts below 2, zero included, take the singular name. The infinite line has its own fixed text
// and ignores the amount.
std::string HourglassBuyPopupController::GETLineText(int32_t amount, bool isInfinite) const {
  if (isInfinite) return deps.localization->Get(kInfiniteNameKey);
  const std::string name = deps.localization->Get(amount < 2 ? kNameKey : kNamePluralKey);
  return engine::core::Format("{0} " + name, amount) + " " +
         engine::core::Format(deps.localization->Get(kDurationKey), Seconds(*deps.timer));
}

bool HourglassBuyPopupController::IsBuyPopupFullyInitialized() const {
  // The first line carries the free and video buttons and is not counted. With 4 lines, 3 must
  // have been set up for sale. The cast to signed comes before the subtraction, so an empty list
  // gives -1 rather than wrapping to a huge number.
  return deps.exposer && buyLineSetuped >= static_cast<int32_t>(deps.exposer->hourglassLineExposers.size()) - 1;
}

// Wires the popup once. Buy buttons look up their product id at click time, so a new catalogue can
// change what a line sells without subscribing again.
void HourglassBuyPopupController::InitializeController() {
  if (!deps.exposer) return;
  auto& lines = deps.exposer->hourglassLineExposers;
  // Sized before any click handler or SetUpLines can index it; an empty id means the line sells
  // nothing.
  lineProducts.assign(lines.size(), std::string());
  for (size_t i = 0; i < lines.size(); ++i) {
    lines[i]->Show(false);
    if (lines[i]->BuyButton) {
      Disposable.Add(lines[i]->BuyButton->OnClick().Subscribe([this, i](engine::rx::Unit) {
        if (lineProducts[i].empty()) {
          engine::core::Log::Error("Click on BuyButton When no Buy button click Action Set");
          return;
        }
        deps.shop->AddPurchaseIntent(lineProducts[i]);
      }));
    }
  }
  // Sale lines are rebuilt whenever the catalogue completes, independently of the popup being
  // open.
  Disposable.Add(deps.catalogueCompleted->Subscribe([this](const Shop::ShopRemoteConfigCompletedInfo&) { SetUpLines(); }));
  Disposable.Add(deps.popups->CurrentPopupState().AsObservable().Subscribe([this](const ::Popups::PopupState<Kind>& popup) {
    if (popup.CustomInfo != Kind::HourglassBuyPopup) return;
    if (popup.TransitionState == PTS::Opening) Opening();
    if (popup.TransitionState == PTS::Closed) {
      isOpen = false;
      // Drops a pending delayed hide, which could otherwise fire into the next showing. The back
      // refusal is lifted too, in case the popup closed with the free tutorial still on.
      closing.Reset();
      if (deps.backRefusals) deps.backRefusals->Refuse(Kind::HourglassBuyPopup, false);
    }
  }));
  if (!lines.empty()) {
    HourglassLineExposer& first = *lines.front();
    if (first.FreeButton) {
      Disposable.Add(first.FreeButton->OnClick().Subscribe([this](engine::rx::Unit) {
        // The flag is cleared before the hourglass is granted, so a second click gives nothing.
        // The grant comes last because the balance change it causes starts the closing delay.
        if (!isShowingFreeTutorial) return;
        ShowFreeTutorial(false);
        deps.tutorialFlag->SetTutorialShown();
        deps.hourglassValues->Add1Hourglass(Currencies::CurrencyUpdateReason::EarnFromTutorial);
      }));
    }
    if (first.AdsButton && deps.videoPlayer) {
      Disposable.Add(first.AdsButton->OnClick().Subscribe(
          [this](engine::rx::Unit) { deps.videoPlayer->Play(Ads::RewardedAdSourceType::HourglassBuyPopup); }));
    }
    if (deps.videoReady) {
      Disposable.Add(deps.videoReady->IsRewardedVideoReady().AsObservable().Subscribe([this](bool ready) {
        auto& line = *deps.exposer->hourglassLineExposers.front();
        // While the free button is offered, the video controls must stay hidden on the same line.
        // When the popup is closed nothing is done, as Opening() reads the current readiness.
        if (isOpen && !isShowingFreeTutorial) line.SetAdsVisualState(ready);
      }));
    }
  }
  if (deps.rewardedResults) {
    Disposable.Add(deps.rewardedResults->Subscribe([this](const Common::Application::AdRewardedResult<Ads::RewardedAdSourceType>& r) {
      // Results for other ad placements and videos not completed give nothing. Whether the popup
      // is still open is not checked, so a completed video is rewarded even after it closed.
      if (r.SourceInfo == Ads::RewardedAdSourceType::HourglassBuyPopup &&
          r.ResultType == Common::Application::AdRewardedResultType::Completed) {
        deps.hourglassValues->Add1Hourglass(Currencies::CurrencyUpdateReason::RewardedVideo);
      }
    }));
  }
  // The infinite hourglass bought while the popup shows closes it.
  Disposable.Add(deps.hourglasses->InfiniteHourglassActivatedProperty().AsObservable().Subscribe(
      [this](const InfiniteHourglassActivated& activated) {
        if (activated.IsActivated && isOpen) AskToHide();
      }));
  if (deps.exposer->BackButton) {
    Disposable.Add(deps.exposer->BackButton->OnClick().Subscribe([this](engine::rx::Unit) {
      // Leaves at once, without the delay AskToHide() adds after a grant.
      if (isOpen && CanBack()) hideRequests.OnNext({});
    }));
  }
}

// Fills one sale line and returns whether it can be sold. A missing price, or a pack whose first
// content is not a currency, hides the line and returns false; the caller then keeps its product
// id empty.
bool HourglassBuyPopupController::SetUpLine(HourglassLineExposer& line, const Shop::ShopProductPtr& product, bool infinite) {
  if (product->PriceString.empty() || product->Price == 0) {
    engine::core::Log::Warning("Trying to SetUpBuy Button with a Empty price on Hourglass Buy Popup!");
    line.Show(false);
    return false;
  }
  std::string text;
  if (infinite) {
    text = GETLineText(1, true);
  } else {
    const auto* currency = product->Contents.empty() ? nullptr : AsCurrency(product->Contents.front());
    if (!currency) {
      engine::core::Log::Error(engine::core::Format(
          "Try to setup buy line with a product:{0} witch did not contain a currency Should be hourglass product", product->Id));
      line.Show(false);
      return false;
    }
    text = GETLineText(currency->Amount(), false);
  }
  line.Show(true);
  // Clears whatever the line showed before, so the buy button is the one control left on it.
  line.SetAllButtonInactive();
  SetActive(line.BuyButton, true);
  if (line.BuyButtonText) line.BuyButtonText->SetText(product->PriceString);
  line.SetHourglassIcon(!infinite);
  if (line.AmountText) line.AmountText->SetText(text);
  // Counted on success alone; IsBuyPopupFullyInitialized() compares this with the number of sale
  // lines.
  ++buyLineSetuped;
  return true;
}

// Assigns products to lines by position: the first line is left to the free and video offers, the
// middle ones take hourglass packs in catalogue order, and the last takes the first product with
// an infinite hourglass. Fewer than two lines leave nothing to sell on.
void HourglassBuyPopupController::SetUpLines() {
  auto& lines = deps.exposer->hourglassLineExposers;
  if (lines.size() < 2) return;
  // Starts the count again, so a repeated catalogue completion does not add to the previous one.
  buyLineSetuped = 0;
  const auto& products = deps.catalogue->ShopRemoteConfig().Products;
  std::vector<Shop::ShopProductPtr> packs;
  Shop::ShopProductPtr infinite;
  for (const auto& product : products) {
    if (HoldsHourglasses(*product)) packs.push_back(product);
    if (!infinite && product->HasContent(RewardableType::InfiniteHourglass)) infinite = product;
  }
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    // Cleared first, so a line that fails this time cannot keep selling its previous product.
    lineProducts[i].clear();
    const size_t pack = i - 1;
    if (pack < packs.size() && packs[pack]->PriceInitialisedFromIAP && SetUpLine(*lines[i], packs[pack], false)) {
      lineProducts[i] = packs[pack]->Id;
    } else {
      lines[i]->Show(false);
    }
  }
  lineProducts.back().clear();
  if (infinite && SetUpLine(*lines.back(), infinite, true)) {
    lineProducts.back() = infinite->Id;
  } else {
    lines.back()->Show(false);
  }
}

// Prepares the popup for each showing. Sale lines keep what SetUpLines() gave them; only the first
// line is redone, since its offer depends on the tutorial flag and on video readiness at this
// moment.
void HourglassBuyPopupController::Opening() {
  engine::core::Log::Info("hourglass buy popup opened", "[DailyPuzzle]");
  if (!followingBalance) {
    // A hourglass granted while the popup shows (free, rewarded or bought) closes it. Read from the first opening
    // on: the balances are filled during the start-up chain.
    followingBalance = true;
    // Skip(1) passes over the balance as it stands on subscribing, so that closing is driven by
    // later changes.
    Disposable.Add((deps.balances->CurrencyCurrentValue(Currencies::CurrencyType::Hourglass).AsObservable() | engine::rx::Skip(1))
                       .Subscribe([this](int32_t) {
                         if (isOpen) AskToHide();
                       }));
  }
  isOpen = true;
  // Cancels a delayed hide left from before, so it cannot close the popup that is just opening.
  closing.Reset();
  if (deps.exposer->rootCanvas) deps.exposer->rootCanvas->SetAlpha(1);
  auto& lines = deps.exposer->hourglassLineExposers;
  if (lines.empty()) return;
  HourglassLineExposer& first = *lines.front();
  first.Show(true);
  first.SetAllButtonInactive();
  first.SetHourglassIcon(true);
  if (first.AmountText) first.AmountText->SetText(GETLineText(1, false));
  ShowFreeTutorial(!deps.tutorialFlag->IsTutorialBuyHourglassAlreadyShown());
  if (isShowingFreeTutorial) {
    SetActive(first.FreeButton, true);
  } else {
    // With no readiness source the line falls back to the spinner.
    first.SetAdsVisualState(deps.videoReady && deps.videoReady->IsRewardedVideoReady().Value());
  }
}

// Keeps the flag, the hint and the back refusal in step: while the free hourglass is offered,
// going back from this popup is refused.
void HourglassBuyPopupController::ShowFreeTutorial(bool shown) {
  isShowingFreeTutorial = shown;
  SetActive(deps.exposer->FreeHint, shown);
  if (deps.backRefusals) deps.backRefusals->Refuse(Kind::HourglassBuyPopup, shown);
}

// Asks for the hide after kCloseDelaySeconds, counted frame by frame on the loop's clock. Another
// call during the wait starts the count again from zero.
void HourglassBuyPopupController::AskToHide() {
  closingElapsed = 0;
  closing = deps.loop->Add(engine::core::Phase::Update, [this] {
    closingElapsed += deps.loop->GetClocks().DeltaTime();
    // The small tolerance absorbs rounding in the summed frame times: ten steps of 0.1 add up to
    // slightly less than 1 and would otherwise cost one more frame.
    if (closingElapsed + 1e-9 < kCloseDelaySeconds) return;
    // Ends the per-frame callback before the request goes out, so one wait produces one hide
    // request.
    closing.Reset();
    if (isOpen) hideRequests.OnNext({});
  });
}

// Shows the tip once no popup is on screen and none is queued. Until then the request stays in
// `wanted`, and each popup state change tries again.
void FirstDailyPuzzleWithInfiniteHourglassTutorialController::TryShow() {
  const auto& popups = *deps.popups;
  if (!wanted || popups.CurrentPopupState().Value().TransitionState != PTS::Closed || popups.NextPopup().HasValue()) return;
  // Used up even if the tip was already shown or there is no zone, so later popup changes do not
  // retry.
  wanted = false;
  if (IsTutorialAlreadyShown() || !deps.zone) return;
  if (deps.badge) deps.badge->HighlightGreen(true);
  deps.zone->Show(deps.localization->Get(kTextKey));
}

void FirstDailyPuzzleWithInfiniteHourglassTutorialController::InitializeController() {
  if (deps.zone) deps.zone->Hide();
  Disposable.Add(deps.joint->InfiniteTutorialRequests().Subscribe([this](engine::rx::Unit) {
    wanted = true;
    TryShow();
  }));
  Disposable.Add(deps.popups->CurrentPopupState().AsObservable().Subscribe([this](const ::Popups::PopupState<Kind>&) { TryShow(); }));
  if (deps.zone && deps.zone->Button) {
    Disposable.Add(deps.zone->Button->OnClick().Subscribe([this](engine::rx::Unit) {
      // Clicks on a hidden zone neither touch the badge nor write the preference. The tip counts
      // as shown when it is dismissed, not when it appears.
      if (!deps.zone->IsShown()) return;
      if (deps.badge) deps.badge->HighlightGreen(false);
      deps.zone->Hide();
      deps.preferences->SetInt(DailyPuzzleHourglassAndTimerController::kInfiniteTutorialShownKey, 1);
      deps.preferences->Save();
    }));
  }
}

// A forced request opens the buy popup whatever the store reports. Without force, a failed store
// leads to ShopUnavailable instead.
Popups::PopupType HourglassPopupRequests::KindFor(const WantToShowHourglassBuyPopup& request, const ::Shop::IAPInitializedInfo& store) {
  return request.forceOpen || store.Success ? Kind::HourglassBuyPopup : Kind::ShopUnavailable;
}

// Merges three sources of buy requests and the back confirmation into one stream. The Get() calls
// on the sources run at subscription, so those are not needed before an observer arrives.
engine::rx::Disposable HourglassPopupRequests::SubscribeObserver(engine::rx::ObserverPtr<ShowRequest> observer) {
  // Copied so the lambda does not depend on this object. Get() runs per request, which reads the
  // tutorial state at the click rather than at subscription.
  auto tutorial = deps.tutorial;
  std::vector<engine::rx::Observable<WantToShowHourglassBuyPopup>> buys{
      deps.fromZone.Get()->AsObservable() | engine::rx::Select([tutorial](const WantToShowHourglassBuyPopupFromDailyChoicePopup&) {
        return WantToShowHourglassBuyPopup{tutorial.Get()->IsShowingTutorial()};
      }),
      deps.fromTimeOver.Get()->AsObservable() |
          engine::rx::Select([](const WantToShowHourglassBuyPopupFromTimeOverContinue&) { return WantToShowHourglassBuyPopup{}; }),
      deps.fromCalendarPlay.Get()->AsObservable() |
          engine::rx::Select([](const WantToShowHourglassBuyPopupFromDailyChoicePlay&) { return WantToShowHourglassBuyPopup{}; })};
  // Buy requests are paired with the latest store result to choose the popup kind; the back
  // confirmation needs no store and bypasses that step.
  std::vector<engine::rx::Observable<ShowRequest>> shows{
      engine::rx::Merge(std::move(buys)) | engine::rx::WithLatestFrom(deps.store.Get()->AsObservable()) |
          engine::rx::Select([](const std::tuple<WantToShowHourglassBuyPopup, ::Shop::IAPInitializedInfo>& request) {
            return ShowRequest{KindFor(std::get<0>(request), std::get<1>(request))};
          }),
      deps.backConfirmations.Get()->AsObservable() |
          engine::rx::Select([](const WantToShowDailyBackTimerPopup&) { return ShowRequest{Kind::DailyPuzzleTimedBack}; })};
  return engine::rx::Merge(std::move(shows)).Subscribe(std::move(observer));
}

// Merges the hides of both popups and gives each its reason: the buy popup reports Close, while
// the back popup reports Accept when quitting was confirmed and Decline otherwise.
engine::rx::Disposable HourglassPopupHides::SubscribeObserver(engine::rx::ObserverPtr<HideRequest> observer) {
  using ::Popups::PopupClosingReason;
  std::vector<engine::rx::Observable<HideRequest>> hides{
      buyPopup.Get()->HideRequests() | engine::rx::Select([](engine::rx::Unit) { return HideRequest{PopupClosingReason::Close}; }),
      backAnswers.Get()->AsObservable() | engine::rx::Select([](const WantToHideDailyBackTimerPopup& answer) {
        return HideRequest{answer.QuitConfirmed ? PopupClosingReason::Accept : PopupClosingReason::Decline};
      })};
  return engine::rx::Merge(std::move(hides)).Subscribe(std::move(observer));
}

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
