/*
 * Decides when start-up may go past the consent step, and keeps the player's stored consent up to
 * date. A request is answered at once if the tracking result or a stored consent settles it;
 * otherwise the popup is asked for and the answer waits. GdprValueController stores the choice
 * when that popup starts closing, and this ends the wait, so the two controllers cooperate through
 * the account's consent property without calling each other. The tracking result and the privacy
 * toggle write the same property. A separate controller opens the links in the consent text.
 */
#include "monetisation/consent/gdpr.h"

#include <exception>
#include <utility>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/rx/first.h"
#include "engine/rx/observe_on_main_thread.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/where.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "foundations/controllers/binding_extensions.h"
#include "foundations/result/argument_errors.h"
#include "platform/localisation/localization_manager.h"

namespace Gdpr {

namespace {

constexpr std::string_view kTag = "GdprConsent";

/// A rule's refusal ends only the reaction it happens in.
template <class F>
void Guarded(std::string_view what, F&& reaction) {
  // Catching inside the subscriber keeps the exception out of the stream that raised the event.
  // For example, a privacy toggle click with None stored makes ToggledConsent throw before Store
  // runs, so the consent stays as it was and only a log line results.
  try {
    reaction();
  } catch (const std::exception& e) {
    engine::core::Log::Error(std::string(what) + ": " + e.what(), kTag);
  }
}

}  // namespace

std::string_view GetStringValue(ConsentType source) {
  switch (source) {
    case ConsentType::No: return "No";
    case ConsentType::Yes: return "Yes";
    case ConsentType::Close: return "Close";
    // None leaves the switch and meets the same throw as a number outside the enum. With no
    // default label, a compiler can warn when a new kind is not handled.
    case ConsentType::None: break;
  }
  throw Brovik::Common::ArgumentOutOfRangeException("source", "Unsupported consent type");
}

std::string ConsentTypeName(ConsentType value) {
  switch (value) {
    case ConsentType::None: return "None";
    case ConsentType::No: return "No";
    case ConsentType::Yes: return "Yes";
    case ConsentType::Close: return "Close";
  }
  // Reached by a number outside the enum: a stored 7 gives "7", so an error line still shows what
  // was found.
  return std::to_string(static_cast<int32_t>(value));
}

std::string TrackingResultName(TrackingResult value) {
  switch (value) {
    case TrackingResult::NotDetermined: return "NotDetermined";
    case TrackingResult::Restricted: return "Restricted";
    case TrackingResult::Denied: return "Denied";
    case TrackingResult::Authorized: return "Authorized";
    case TrackingResult::Unavailable: return "Unavailable";
    case TrackingResult::NotInitialized: return "NotInitialized";
  }
  return std::to_string(static_cast<int32_t>(value));
}

// ---- start-up step ----

GdprInitialisationSignals::GdprInitialisationSignals(std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
    : scheduler_(std::move(scheduler)) {}

engine::rx::Disposable GdprInitialisationSignals::SubscribeObserver(engine::rx::ObserverPtr<GdprInitializedInfo> observer) {
  return (initialized_.AsObservable() | engine::rx::ObserveOnMainThread(*scheduler_)).SubscribeObserver(std::move(observer));
}

// This stream has no replay, so whoever opens the popup must subscribe before the first start-up
// request is handled; otherwise the request is lost and the wait in AskAndWait has no popup to end
// it.
engine::rx::Disposable GdprInitialisationSignals::SubscribeObserver(engine::rx::ObserverPtr<WantToShowGdprPopup> observer) {
  return (showPopup_.AsObservable() | engine::rx::ObserveOnMainThread(*scheduler_)).SubscribeObserver(std::move(observer));
}

GdprInitialisationController::GdprInitialisationController(
    std::shared_ptr<Common::IObservable<WantToInitializeGdprInfo>> requests,
    std::shared_ptr<User::IUserAccountAndPreferencesController> user, std::shared_ptr<TrackingResultProperty> tracking,
    std::shared_ptr<GdprInitialisationSignals> signals)
    : requests_(std::move(requests)), user_(std::move(user)), tracking_(std::move(tracking)), signals_(std::move(signals)) {}

void GdprInitialisationController::InitializeController() {
  Disposable.Add(requests_->Subscribe([this](const WantToInitializeGdprInfo&) { OnRequest(); }));
}

void GdprInitialisationController::OnRequest() {
  // Read once per request. A result that arrives later does not rerun this decision, but if it
  // makes GdprValueController store No or Yes, it also ends a wait already begun.
  TrackingResult result = tracking_->Result().Value();
  if (result == TrackingResult::NotDetermined || result == TrackingResult::NotInitialized) {
    engine::core::Log::Error("iOSATTResult is not in a correct status : " + TrackingResultName(result) +
                                 ", this should not happen",
                             kTag);
    // Changes the local copy only; the shared tracking property keeps its value.
    result = TrackingResult::Unavailable;
  }
  // Restricted, Denied and Authorized leave here: ConsentOfTrackingResult turns each into a
  // consent, so the player need not be asked again.
  if (result != TrackingResult::Unavailable) {
    signals_->Answer();
    return;
  }
  const ConsentType stored = user_->GdprConsentType().Value().ConsentType;
  switch (stored) {
    case ConsentType::No:
    case ConsentType::Yes:
    // A Close stored earlier lets start-up go on, although a Close that arrives during the wait in
    // AskAndWait does not end it.
    case ConsentType::Close:
      signals_->Answer();
      return;
    case ConsentType::None:
      AskAndWait();
      return;
  }
  // A value no consent kind has (a damaged preference) would hold the game at
  // its loading screen for good: ask again, as if nothing were stored.
  engine::core::Log::Error("[Startup] GDPR consent: gdpr_consent_type: Gdpr Consent Type is not initialized "
                           "correctly : " + ConsentTypeName(stored) + "; asking for the consent again");
  AskAndWait();
}

void GdprInitialisationController::AskAndWait() {
  signals_->AskForPopup();
  // Close does not end the wait: only an answer does.
  auto answered = user_->GdprConsentType().AsObservable() | engine::rx::Where([](const GdprConsentType& consent) {
                    // The value that led here is None or a damaged number, so this filter also
                    // keeps it from passing as an answer.
                    return consent.ConsentType == ConsentType::No || consent.ConsentType == ConsentType::Yes;
                  }) |
                  engine::rx::First();
  // First ends the subscription after one match, so later flips of the privacy toggle do not
  // answer again for this request.
  Disposable.Add(answered.Subscribe([this](const GdprConsentType&) { signals_->Answer(); }));
}

// ---- stored consent ----

GdprValueController::GdprValueController(
    std::shared_ptr<Lettora::Scripts::Runtime::Popups::PrivacyPolicyPopupExposer> privacyPopup,
    std::shared_ptr<Common::UI::ToggleButtonScript> toggle, std::shared_ptr<GamePopupController> popups,
    std::shared_ptr<User::IUserAccountAndPreferencesController> user, std::shared_ptr<TrackingResultProperty> tracking)
    : privacyPopup_(std::move(privacyPopup)),
      toggle_(std::move(toggle)),
      popups_(std::move(popups)),
      user_(std::move(user)),
      tracking_(std::move(tracking)) {}

// Connects the things that change the consent: the tracking result, the popup's toggle together
// with its closing, and the privacy button. Clicks on the popup's toggle change only toggleState_;
// nothing is stored until the popup closes.
void GdprValueController::InitializeController() {
  using Lettora::Scripts::Runtime::Popups::PopupType;
  Disposable.Add(tracking_->Result().Subscribe([this](TrackingResult result) {
    Guarded("tracking result", [&] { OnTrackingResult(result); });
  }));
  // Gives the widget the starting state before any click, so that what it draws and what would be
  // stored agree.
  toggle_->SetNewStatus(toggleState_);
  Disposable.Add(toggle_->OnClickAsObservable().Subscribe([this](engine::rx::Unit) {
    // toggleState_ is the value that counts, and the widget is told to follow it. It is not reset
    // when the popup closes, so a popup opened again keeps the last choice.
    toggleState_ = !toggleState_;
    toggle_->SetNewStatus(toggleState_);
  }));
  Disposable.Add(popups_->CurrentPopupState().Subscribe([this](const Popups::PopupState<PopupType>& state) {
    // Other popups and the other transitions of this one are passed over. An untouched toggle
    // stores Yes here, and one click before closing makes it No.
    if (state.CustomInfo != PopupType::GDPR || state.TransitionState != Popups::PopupTransitionState::Closing) return;
    Store(toggleState_ ? ConsentType::Yes : ConsentType::No);
  }));
  if (auto* button = privacyPopup_->ToggleButton.Get()) {
    Disposable.Add(button->OnClick().Subscribe([this](engine::rx::Unit) {
      Guarded("privacy toggle", [&] { OnPrivacyToggle(); });
    }));
  } else {
    // Only the privacy flip is lost in this case; the subscriptions made above keep working.
    engine::core::Log::Error("The privacy popup has no consent toggle button", kTag);
  }
}

// Every consent this class writes goes through here, and observers of the property, such as the
// wait in AskAndWait, react to it.
void GdprValueController::Store(ConsentType consent) { user_->GdprConsentType().SetValue(GdprConsentType{consent}); }

void GdprValueController::OnTrackingResult(TrackingResult result) {
  // An empty result means the tracking answer decides nothing, so a consent stored earlier is kept
  // rather than overwritten.
  if (const auto consent = ConsentOfTrackingResult(result)) Store(*consent);
}

void GdprValueController::OnPrivacyToggle() { Store(ToggledConsent(user_->GdprConsentType().Value().ConsentType)); }

std::optional<ConsentType> ConsentOfTrackingResult(TrackingResult result) {
  switch (result) {
    case TrackingResult::Restricted:
    case TrackingResult::Denied:
      return ConsentType::No;
    case TrackingResult::Authorized:
      return ConsentType::Yes;
    case TrackingResult::NotDetermined:
    case TrackingResult::Unavailable:
    case TrackingResult::NotInitialized:
      return std::nullopt;
  }
  throw Brovik::Common::ArgumentOutOfRangeException("result", "Unsupported iOSATTResult " + TrackingResultName(result));
}

// Flipping never leads back to Close: from Close the first flip gives No, the next Yes, and from
// then on the two alternate.
ConsentType ToggledConsent(ConsentType stored) {
  switch (stored) {
    case ConsentType::No:
      return ConsentType::Yes;
    case ConsentType::Yes:
    case ConsentType::Close:
      return ConsentType::No;
    case ConsentType::None:
      break;
  }
  throw std::runtime_error("GDPR Consent Type was not set correctly : " + ConsentTypeName(stored));
}

// ---- links ----

GdprOpenLinkOnlineController::GdprOpenLinkOnlineController(
    std::shared_ptr<::Localization::ILocalizationManager> localizationManager, std::shared_ptr<engine::scene::Button> topButton,
    std::shared_ptr<engine::scene::Text> topText, std::shared_ptr<engine::scene::Camera> popupCamera,
    std::shared_ptr<Common::Web::IOpenUrlService> openUrlService)
    : localizationManager_(std::move(localizationManager)),
      topButton_(std::move(topButton)),
      topText_(std::move(topText)),
      popupCamera_(std::move(popupCamera)),
      openUrlService_(std::move(openUrlService)) {}

void GdprOpenLinkOnlineController::InitializeController() {
  Disposable.Add(topButton_->OnClick().Subscribe([this](engine::rx::Unit) {
    Guarded("consent link", [&] { OpenLinkUnderPointer(); });
  }));
}

void GdprOpenLinkOnlineController::OpenLinkUnderPointer() {
  // The click event carries no position, so the pointer is read from the scene's input while the
  // click is being handled.
  const engine::core::Vector2 pointer = topText_->GetScene().Manager().GetInput().MousePosition();
  const int link = topText_->FindIntersectingLink(pointer, popupCamera_.get());
  // The pointer is over plain text and not a link, so the tap does nothing.
  if (link == -1) return;
  // The text holds a key instead of an address, which lets the text table give each language its
  // own page.
  const std::string address = localizationManager_->Get(topText_->LinkId(link));
  openUrlService_->OpenUrl(address);
}

void GdprInstaller::InstallBindings(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  B::BindController<GdprValueController>(container);
  // A single instance is essential: the step pushes into the same subjects that observers reach
  // through the two interfaces. With separate instances, Answer would go to a subject nobody
  // listens to and loading would not go on.
  container.BindInterfacesAndSelfTo<GdprInitialisationSignals>().AsSingle().NonLazy();
  B::BindController<GdprInitialisationController>(container);
  B::BindController<GdprOpenLinkOnlineController>(container);
}

}  // namespace Gdpr
