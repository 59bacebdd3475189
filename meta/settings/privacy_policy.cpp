/*
 * Routes the two privacy buttons by tracking result, runs the in-game privacy popup and animates
 * its consent toggle. The popup controller turns clicks into show requests while the result is
 * Unavailable, and the web controller opens the page for other results; both read the result at
 * click time, so a change counts from the next click. Once the popup is fully open, its buttons
 * either send a hide request through hides_ or open the page with the stored consent. The toggle
 * controller works independently, redrawing whenever that consent changes.
 */
#include "meta/settings/privacy_policy.h"

#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/where.h"
#include "engine/tween/helpers.h"
#include "engine/tween/tween_manager.h"
#include "foundations/result/argument_errors.h"

namespace Lettora::Scripts::Runtime::Settings {

namespace {

constexpr const char* kPrivacyTag = "PrivacyPolicy";
using Popups::PopupType;
using ::Popups::PopupTransitionState;

/// The clicks of the buttons that are in the scene.
engine::rx::Observable<engine::rx::Unit> ClicksOf(const std::vector<std::shared_ptr<Common::Component::Runtime::IButton>>& buttons) {
  std::vector<engine::rx::Observable<engine::rx::Unit>> clicks;
  for (const auto& button : buttons) {
    // Buttons are optional dependencies, so a menu that lacks one leaves null here. After the
    // merge it is no longer known which button was clicked, as both menus act alike.
    if (button) clicks.push_back(button->OnClickAsObservable());
  }
  return engine::rx::Merge(std::move(clicks));
}

// There is no default case, so compilers that check switches can warn when an enumerator is added
// without a name.
std::string TrackingResultName(TrackingResult result) {
  switch (result) {
    case TrackingResult::NotDetermined:
      return "NotDetermined";
    case TrackingResult::Restricted:
      return "Restricted";
    case TrackingResult::Denied:
      return "Denied";
    case TrackingResult::Authorized:
      return "Authorized";
    case TrackingResult::Unavailable:
      return "Unavailable";
    case TrackingResult::NotInitialized:
      return "NotInitialized";
  }
  // Reached for a value outside the enumeration; the number still lets a log line identify it.
  return std::to_string(static_cast<int>(result));
}

}  // namespace

// The language is cut to two letters and lower-cased, so "pt_BR" gives "/privacy/pt/index.html". A
// shorter code is used whole, and an empty one leaves the path segment empty. Nothing is escaped,
// so host and consent must already be fit for an address.
std::string PrivacyPageAddress(std::string_view host, std::string_view gameLanguage, std::string_view consent) {
  const std::string language = engine::core::AsciiToLower(std::string(gameLanguage.substr(0, 2)));
  return "https://" + std::string(host) + "/privacy/" + language + "/index.html?consent=" + std::string(consent);
}

// The lazy popup reference is only stored. Resolving it here would ask for the popup queue while
// the queue's own dependencies, this controller among them, are still being built.
PrivacyPolicyPopupController::PrivacyPolicyPopupController(
    std::shared_ptr<Popups::PrivacyPolicyPopupExposer> popupExposer, std::shared_ptr<TrackingResultProperty> tracking,
    engine::di::LazyRef<::Popups::IPopupController<PopupType>> popups,
    std::shared_ptr<User::IUserAccountAndPreferencesController> user,
    std::shared_ptr<::Localization::ILocalizationManager> localization, std::shared_ptr<Common::Web::IOpenUrlService> opener,
    std::shared_ptr<SettingsLinks> links, std::shared_ptr<IButton> optionsButton, std::shared_ptr<IButton> burgerButton)
    : popupExposer_(std::move(popupExposer)),
      tracking_(std::move(tracking)),
      popups_(std::move(popups)),
      user_(std::move(user)),
      localization_(std::move(localization)),
      opener_(std::move(opener)),
      links_(std::move(links)),
      optionsButton_(std::move(optionsButton)),
      burgerButton_(std::move(burgerButton)) {}

// Each observer gets its own chain on the clicks. The filter holds the tracking property by shared
// pointer instead of capturing this, so it does not depend on the controller's lifetime.
engine::rx::Disposable PrivacyPolicyPopupController::SubscribeObserver(
    engine::rx::ObserverPtr<::Popups::WantToShowPopup<PopupType>> o) {
  auto tracking = tracking_;
  return (ClicksOf({optionsButton_, burgerButton_}) | engine::rx::Where([tracking](engine::rx::Unit) {
            return tracking->Result().Value() == TrackingResult::Unavailable;
          }) |
          engine::rx::Select([](engine::rx::Unit) { return ::Popups::WantToShowPopup<PopupType>{PopupType::PrivacyPolicy}; }))
      .SubscribeObserver(std::move(o));
}

bool PrivacyPolicyPopupController::IsOpened() const {
  const auto queue = popups_.Get();
  // Without a queue nothing counts as open, so the popup's buttons do nothing.
  if (!queue) return false;
  const auto& state = queue->CurrentPopupState().Value();
  // Both tests are needed: another popup may be the open one, or this one may still be moving.
  return state.CustomInfo == PopupType::PrivacyPolicy && state.TransitionState == PopupTransitionState::Opened;
}

void PrivacyPolicyPopupController::InitializeController() {
  // Only while it is fully open: a tap during its opening or closing would hide another popup.
  if (auto* back = popupExposer_->BackButton.Get()) {
    Disposable.Add(back->OnClick().Subscribe([this](engine::rx::Unit) {
      // The request carries a reason but names no popup, so the check has to come before it is
      // sent.
      if (IsOpened()) hides_.OnNext(::Popups::WantToHidePopup{::Popups::PopupClosingReason::Back});
    }));
  }
  if (auto* page = popupExposer_->OpenPageButton.Get()) {
    Disposable.Add(page->OnClick().Subscribe([this](engine::rx::Unit) {
      if (!IsOpened()) return;
      // No tracking prompt here: the page reflects the consent given in the game, refused unless given.
      const User::ConsentType consent = user_->GdprConsentType().Value().ConsentType;
      // Close counts as consent, just as the toggle shows it as on. No and None both lead to
      // "denied".
      const bool given = consent == User::ConsentType::Yes || consent == User::ConsentType::Close;
      opener_->OpenUrl(
          PrivacyPageAddress(links_->privacySiteHost, localization_->GetLanguage(), given ? "allowed" : "denied"));
    }));
  }
}

// A null look means the defaults of PrivacyToggleLook. The look is copied, so later changes to the
// bound object have no effect.
PrivacyPolicyGdprToggleController::PrivacyPolicyGdprToggleController(
    std::shared_ptr<Popups::PrivacyPolicyPopupExposer> exposer,
    std::shared_ptr<User::IUserAccountAndPreferencesController> user, std::shared_ptr<engine::tween::TweenManager> tweens,
    std::shared_ptr<PrivacyToggleLook> look)
    : exposer_(std::move(exposer)), user_(std::move(user)), tweens_(std::move(tweens)), look_(look ? *look : PrivacyToggleLook{}) {}

void PrivacyPolicyGdprToggleController::InitializeController() {
  // The handler ignores its argument and reads the property again, so Show works from the value
  // current at that moment.
  Disposable.Add(user_->GdprConsentType().Subscribe(
      [this](const User::GdprConsentType&) { Show(user_->GdprConsentType().Value().ConsentType); }));
  // The tween manager may outlive this controller, and the sequence's kill callback captures this.
  // Killing the sequence on disposal stops it from running on.
  Disposable.Add(engine::rx::Disposable::Create([this] {
    if (currentSequence_) currentSequence_->Kill();
  }));
}

void PrivacyPolicyGdprToggleController::Show(User::ConsentType consent) {
  // The old sequence must stop first, or two would write to the same four targets. The new one
  // then starts from wherever the old one left them.
  if (currentSequence_) currentSequence_->Kill();
  currentSequence_.reset();
  // With no choice stored there is no side to show, so the toggle stays where it stands, even if
  // an animation was just cut halfway.
  if (consent == User::ConsentType::None) return;
  const bool on = consent != User::ConsentType::No;
  auto* offText = exposer_->ToggleOffText.Get();
  auto* onText = exposer_->ToggleOnText.Get();
  auto* knob = exposer_->ToggleKnobRoot.Get();
  auto* knobImage = exposer_->ToggleGdrKnobImage.Get();
  // All four parts or none: a partly wired popup does not get a half-animated toggle.
  if (!offText || !onText || !knob || !knobImage) return;
  engine::tween::TweenManager& m = *tweens_;
  engine::tween::Sequence sequence = m.CreateSequence();
  // Joined tweens run side by side, so the whole change takes kSeconds, not four times that. With
  // the default look, switching on fades the off text to 0 and the on text to 1 and moves the knob
  // to x = 23; switching off moves it to x = -23.
  sequence.Join(engine::tween::Fade(m, *offText, on ? 0.0f : 1.0f, kSeconds))
      .Join(engine::tween::Fade(m, *onText, on ? 1.0f : 0.0f, kSeconds))
      .Join(engine::tween::AnchorPos(m, *knob, {on ? look_.knobX : -look_.knobX, 0}, kSeconds))
      .Join(engine::tween::ColorTo(m, *knobImage, on ? look_.on : look_.off, kSeconds))
      .SetAutoKill(true)
      .OnKill([this] { currentSequence_.reset(); });
  sequence.Play();
  // IsAnimating is true from here until the kill callback empties the optional. Auto-kill makes a
  // sequence that simply finishes reach that callback too.
  currentSequence_ = sequence;
}

WebPrivacyPolicyController::WebPrivacyPolicyController(std::shared_ptr<TrackingResultProperty> tracking,
                                                       std::shared_ptr<::Localization::ILocalizationManager> localization,
                                                       std::shared_ptr<Common::Web::IOpenUrlService> opener,
                                                       std::shared_ptr<SettingsLinks> links,
                                                       std::shared_ptr<IButton> optionsButton,
                                                       std::shared_ptr<IButton> burgerButton)
    : tracking_(std::move(tracking)),
      localization_(std::move(localization)),
      opener_(std::move(opener)),
      links_(std::move(links)),
      optionsButton_(std::move(optionsButton)),
      burgerButton_(std::move(burgerButton)) {}

void WebPrivacyPolicyController::InitializeController() {
  auto tracking = tracking_;
  // This condition is the exact opposite of the popup controller's. If only one of them changed, a
  // click could open both the popup and the page, or neither.
  Disposable.Add((ClicksOf({optionsButton_, burgerButton_}) | engine::rx::Where([tracking](engine::rx::Unit) {
                    return tracking->Result().Value() != TrackingResult::Unavailable;
                  }))
                     .Subscribe([this](engine::rx::Unit) { OnClick(); }));
}

void WebPrivacyPolicyController::OnClick() {
  const TrackingResult result = tracking_->Result().Value();
  std::string consent;
  switch (result) {
    case TrackingResult::Restricted:
    case TrackingResult::Denied:
      consent = "denied";
      break;
    case TrackingResult::Authorized:
      consent = "allowed";
      break;
    // Unavailable is normally stopped by the click filter, but it is listed so that it would be
    // logged here and not reach the throwing default. For these three no consent value can be
    // given, so no page is opened.
    case TrackingResult::NotDetermined:
    case TrackingResult::NotInitialized:
    case TrackingResult::Unavailable:
      engine::core::Log::Error("iOSATTResult should not be " + TrackingResultName(result), kPrivacyTag);
      return;
    // Takes only values outside the enumeration; the exception leaves through the click handler.
    default:
      throw Brovik::Common::ArgumentOutOfRangeException("result", "Unsupported iOSATTResult");
  }
  opener_->OpenUrl(PrivacyPageAddress(links_->privacySiteHost, localization_->GetLanguage(), consent));
}

}  // namespace Lettora::Scripts::Runtime::Settings
