/*
 * Decides when a rating request is due, runs the star popup from opened to its hide request, and
 * turns the closing reason into an accepted or refused event. The popup controller and the outcome
 * controller don't call each other: both watch the popup queue's state. The first takes input from
 * Opened on and resets at Closed; the second acts at Closing, when it reads the reason. The store
 * review is asynchronous, so its callbacks check a shared flag before they touch the controller.
 */
#include "meta/settings/rate_application.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/rx/where.h"
#include "shared/config_values/default_config_keys.h"

namespace Lettora::Scripts::Runtime::Settings {

namespace {

constexpr const char* kTag = "RateApplication";
using ::Popups::PopupClosingReason;
using ::Popups::PopupTransitionState;
using Lettora::Scripts::Runtime::DefaultConfig::DefaultConfigKeys;

const engine::core::Color kRateLit{0.29f, 0.45f, 0.87f, 1.0f};
const engine::core::Color kRateDim{0.29f, 0.45f, 0.87f, 0.35f};
const engine::core::Color kLabelLit{1, 1, 1, 1};
const engine::core::Color kLabelDim{1, 1, 1, 0.5f};

// Gives the error a readable name for the log. A value that matches no case falls out of the
// switch and is written as its number.
std::string ReviewErrorName(engine::sdk::ReviewError error) {
  switch (error) {
    case engine::sdk::ReviewError::None:
      return "None";
    case engine::sdk::ReviewError::StoreNotFound:
      return "StoreNotFound";
    case engine::sdk::ReviewError::InvalidRequest:
      return "InvalidRequest";
    case engine::sdk::ReviewError::InternalError:
      return "InternalError";
    case engine::sdk::ReviewError::Unknown:
      return "Unknown";
  }
  return std::to_string(static_cast<int>(error));
}

}  // namespace

void RateStarButtonExposer::SetVisualState(VisualState state) {
  if (auto* image = visualState.Get()) image->SetColor(state == VisualState::Active ? kStarLit : kStarUnlit);
}

// Changes the look only; whether the button takes clicks is set apart, in Reset and ShowScore. A
// missing image or label is skipped.
void RateButtonExposer::SetVisualState(VisualState state) {
  const bool active = state == VisualState::Active;
  if (auto* image = visualState.Get()) image->SetColor(active ? kRateLit : kRateDim);
  if (auto* label = visualStateColor.Get()) label->SetColor(active ? kLabelLit : kLabelDim);
}

// With a minimum of 5 and a frequency of 3, indexes 5, 8 and 11 are due while 4, 6 and 7 are not.
// Both values are read at each call, so changed config applies to the next level.
bool RateApplicationPopupShouldBeShownController::ShouldBeShown(int32_t levelIndex) {
  if (user_->RateApplicationClicked().Value().Toggled) return false;
  const int64_t min = config_->GetIntValue(DefaultConfigKeys::RateApplicationMinEndGameCount);
  const int64_t frequency = config_->GetIntValue(DefaultConfigKeys::RateApplicationReminderFrequency);
  // Needed before the modulo: with the values 5 and 3, index 2 gives a difference of -3, whose
  // remainder is 0, and would count as due.
  if (levelIndex < min) return false;
  // 64-bit: an index far past the first must not wrap the difference.
  if (frequency <= 0) return levelIndex == min;
  // The frequency is at least 1 here, so the modulo can't divide by zero.
  return (static_cast<int64_t>(levelIndex) - min) % frequency == 0;
}

RateTheGamePopupController::RateTheGamePopupController(
    std::shared_ptr<RatePopupScript> popup, std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config,
    engine::di::LazyRef<::Popups::IPopupController<PopupType>> popups,
    std::shared_ptr<::Transitions::IWantToBackStream> backKey)
    : popup_(std::move(popup)), config_(std::move(config)), popups_(std::move(popups)), backKey_(std::move(backKey)) {}

int32_t RateTheGamePopupController::MinScoreForNativeRating() const {
  return config_->GetIntValue(DefaultConfigKeys::RateApplicationMinScoreForNativeRating);
}

// Only sends the request. Input is taken later, when the queue reports the popup as Opened; a kind
// that isn't a rating popup is dropped with a warning.
void RateTheGamePopupController::Open(PopupType type) {
  if (!Popups::RateApplicationPopupHelper::IsRateApplicationPopup(type)) {
    engine::core::Log::Warning("The popup type doesn't match !", kTag);
    return;
  }
  requests_.OnNext(::Popups::WantToShowPopup<PopupType>{type});
}

// Reset runs before the subscription: if the queue delivered an already opened popup at once, a
// later Reset would drop the waits just started. The queue is first fetched here, not in the
// constructor, because of the dependency circle that makes it lazy.
void RateTheGamePopupController::InitializeController() {
  Reset();
  Disposable.Add(popups_.Get()->CurrentPopupState().Subscribe(
      [this](const ::Popups::PopupState<PopupType>& state) { OnState(state); }));
}

void RateTheGamePopupController::OnState(const ::Popups::PopupState<PopupType>& state) {
  // States of other popups must not touch this view or its score.
  if (!Popups::RateApplicationPopupHelper::IsRateApplicationPopup(state.CustomInfo)) return;
  switch (state.TransitionState) {
    case PopupTransitionState::Opening:
      // Its own view: the presenter switches one root per kind, and the three kinds share this one.
      popup_->GetGameObject().SetActive(true);
      return;
    // The view stays active here so that the disappear timeline can be seen; it is switched off at
    // Closed.
    case PopupTransitionState::Closing:
      return;
    case PopupTransitionState::Opened:
      StartLife();
      return;
    case PopupTransitionState::Closed:
      popup_->GetGameObject().SetActive(false);
      Reset();
      return;
  }
}

// Returns to no stars and a disabled rate button, so a score never carries over to the next
// opening.
void RateTheGamePopupController::Reset() {
  life_.Clear();
  score_ = 0;
  if (auto* button = popup_->RateButton.button.Get()) button->SetInteractable(false);
  popup_->RateButton.SetVisualState(VisualState::Inactive);
  for (RateStarButtonExposer& star : popup_->Stars) star.SetVisualState(VisualState::Inactive);
}

void RateTheGamePopupController::StartLife() {
  // Opened reported twice would otherwise subscribe twice, and one click would act twice.
  life_.Clear();
  if (auto* appear = popup_->AppearTimeline.Get()) appear->Play();
  if (auto* back = popup_->BackButton.Get())
    life_.Add(back->OnClick().Subscribe([this](engine::rx::Unit) { Act(PopupAction::Back); }));
  // The back key stream is optional and may be null.
  if (backKey_) life_.Add(backKey_->Subscribe([this](engine::rx::Unit) { Act(PopupAction::Back); }));
  for (size_t i = 0; i < popup_->Stars.size(); ++i) {
    // A star without a button is skipped but keeps its place in the row, so the scores of the
    // stars after it don't shift.
    if (auto* star = popup_->Stars[i].button.Get()) {
      const auto position = static_cast<int32_t>(i);
      life_.Add(star->OnClick().Subscribe([this, position](engine::rx::Unit) { Act(PopupAction::EditScore, position); }));
    }
  }
  if (auto* rate = popup_->RateButton.button.Get())
    life_.Add(rate->OnClick().Subscribe([this](engine::rx::Unit) { Act(PopupAction::Submit); }));
}

// EditScore keeps the popup open and may be repeated, while Submit and Back end it. With a
// threshold of 4, the star at position 2 gives score 3 and closes with Decline; position 3 gives 4
// and closes with Accept.
void RateTheGamePopupController::Act(PopupAction action, int32_t star) {
  PopupClosingReason reason = PopupClosingReason::Back;
  switch (action) {
    case PopupAction::EditScore:
      // Positions count from 0 and scores from 1, which leaves 0 free to mean that no star is
      // chosen.
      score_ = star + 1;
      ShowScore();
      return;
    case PopupAction::Submit:
      // The button is not interactable before a star, but a click sent by code must not rate 0 stars.
      if (score_ == 0) return;
      reason = score_ < MinScoreForNativeRating() ? PopupClosingReason::Decline : PopupClosingReason::Accept;
      break;
    case PopupAction::Back:
      break;
  }
  // One close per life: the waits end before the hide can reach them again.
  life_.Clear();
  if (auto* disappear = popup_->DisappearTimeline.Get()) disappear->Play();
  hides_.OnNext(::Popups::WantToHidePopup{reason});
}

// A score of 3 lights positions 0 to 2 and turns the rest off, so choosing a lower star after a
// higher one also works. Called only after a star is chosen, which is why it can enable the rate
// button.
void RateTheGamePopupController::ShowScore() {
  for (size_t i = 0; i < popup_->Stars.size(); ++i)
    popup_->Stars[i].SetVisualState(static_cast<int32_t>(i) < score_ ? VisualState::Active : VisualState::Inactive);
  if (auto* button = popup_->RateButton.button.Get()) button->SetInteractable(true);
  popup_->RateButton.SetVisualState(VisualState::Active);
}

RateApplicationController::RateApplicationController(
    std::shared_ptr<Common::IObservable<::Localization::LocalizationInitializedInfo>> loaded,
    engine::di::LazyRef<::Popups::IPopupController<PopupType>> popups, std::shared_ptr<engine::sdk::IStoreReview> review,
    std::shared_ptr<Common::Web::IOpenUrlService> opener, std::shared_ptr<SettingsLinks> links,
    std::shared_ptr<Common::IObservable<InGame::WantToRateApplicationFromBurgerMenu>> fromBurgerMenu)
    : loaded_(std::move(loaded)),
      popups_(std::move(popups)),
      review_(std::move(review)),
      opener_(std::move(opener)),
      links_(std::move(links)),
      fromBurgerMenu_(std::move(fromBurgerMenu)) {}

// Popup states are watched only once localization has loaded.
void RateApplicationController::InitializeController() {
  Disposable.Add(engine::rx::Disposable::Create([alive = alive_] { *alive = false; }));
  Disposable.Add(loaded_->Subscribe([this](const ::Localization::LocalizationInitializedInfo&) {
    // Each new load renews the subscription rather than adding a second one.
    popupStates_.Set(popups_.Get()->CurrentPopupState().Subscribe(
        [this](const ::Popups::PopupState<PopupType>& state) { OnState(state); }));
  }));
  // popupStates_ is replaced on each load and isn't itself in Disposable, so this entry ends
  // whichever subscription is current.
  Disposable.Add(engine::rx::Disposable::Create([this] { popupStates_.Dispose(); }));
  // The burger menu's rate entry goes straight to the store page.
  if (fromBurgerMenu_) {
    Disposable.Add(fromBurgerMenu_->Subscribe(
        [this](const InGame::WantToRateApplicationFromBurgerMenu&) { HandleAcceptToRateApplication(false); }));
  }
}

// Acts at Closing alone, so one popup gives one outcome even though the queue reports several
// states for it.
void RateApplicationController::OnState(const ::Popups::PopupState<PopupType>& state) {
  if (!Popups::RateApplicationPopupHelper::IsRateApplicationPopup(state.CustomInfo) ||
      state.TransitionState != PopupTransitionState::Closing)
    return;
  switch (state.ClosingReason) {
    // Decline means that a low score was submitted: the player did rate, so it counts as accepted
    // and the store is left out.
    case PopupClosingReason::Decline:
      accepted_.OnNext({});
      return;
    case PopupClosingReason::Accept:
      HandleAcceptToRateApplication(true);
      return;
    default:
      refused_.OnNext({});
      return;
  }
}

// With true, nothing is announced yet: the acceptance follows when the review flow ends. With
// false, it is announced before the store page opens.
void RateApplicationController::HandleAcceptToRateApplication(bool showNativeRatingPopup) {
  if (showNativeRatingPopup) {
    AskStoreReview();
    return;
  }
  accepted_.OnNext({});
  OpenStorePage();
}

// Runs two steps, since launching needs the info that the request returns. Success announces the
// acceptance at the end, and a failure of either step passes through
// HandleAcceptToRateApplication(false), so each path announces it once.
void RateApplicationController::AskStoreReview() {
  // The callback holds its own share of the flag, so the flag can be read even if the controller
  // is gone by then.
  review_->RequestReviewFlow([this, alive = alive_](const engine::sdk::ReviewFlowRequest& request) {
    if (!*alive) return;
    // An answer without info counts as a failure too, even when its error is None.
    if (request.error != engine::sdk::ReviewError::None || !request.info) {
      engine::core::Log::Error("The store's review request failed: " + ReviewErrorName(request.error), kTag);
      // Passing false leads to the store page and not back into the review, so a failing store
      // can't cause a loop.
      HandleAcceptToRateApplication(false);
      return;
    }
    review_->LaunchReviewFlow(*request.info, [this, alive](engine::sdk::ReviewError error) {
      // Checked again because the controller may be disposed between the two answers.
      if (!*alive) return;
      if (error == engine::sdk::ReviewError::None) {
        accepted_.OnNext({});
        return;
      }
      engine::core::Log::Error("The store's review launch failed: " + ReviewErrorName(error), kTag);
      HandleAcceptToRateApplication(false);
    });
  });
}

void RateApplicationController::OpenStorePage() { opener_->OpenUrl(links_->storePageUrl); }

}  // namespace Lettora::Scripts::Runtime::Settings
