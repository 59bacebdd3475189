/*
 * Runs the privacy popup's controllers against a small built scene, with a settable tracking
 * result and recording doubles for the popup queue and the URL opener. Each test builds a
 * PrivacyBed, drives it by clicks, consent writes, queue states or advanced time, then compares
 * what was recorded or how the toggle looks. The popup's own buttons are checked against the
 * queue's transition state, and the toggle against the consent stored in the account.
 */
#include "meta/settings/privacy_policy.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/scene_builder.h"
#include "engine/tween/tween_manager.h"
#include "meta/settings/settings_test_kit.h"

namespace Lettora::Scripts::Runtime::Settings {
namespace {

using namespace test_kit;
using ::Popups::PopupTransitionState;

// Stands in for the platform's tracking answer: result is public, so a bed can set it to the value
// a case needs.
class Tracking final : public TrackingResultProperty {
 public:
  const engine::rx::IReadOnlyReactiveProperty<TrackingResult>& Result() const override { return result; }
  engine::rx::ReactiveProperty<TrackingResult> result{TrackingResult::Unavailable};
};

/// The privacy popup (toggle, texts, knob, back and page buttons), the
/// options menu's privacy button and the three privacy controllers.
struct PrivacyBed {
  // The tracking result and the localization table are prepared before Load, because the binding
  // callback hands both to the container. The account is resolved and the recorders attached only
  // after Load, once container has been set.
  explicit PrivacyBed(TrackingResult result, const std::string& language = "en_US") {
    tracking->result.SetValue(result);
    localization = Table(bed, language, "Unused,x\n");
    bed.Load(
        [this](engine::scene::SceneBuilder& b) {
          auto& root = b.Object("PrivacyPolicy");
          exposer = &root.AddComponent<Popups::PrivacyPolicyPopupExposer>();
          exposer->ToggleButton = &b.AddButton(root, "Toggle", engine::scene::UiRect::At({}, {10, 10}));
          exposer->ToggleOffText = &b.AddText(root, "Off", engine::scene::UiRect::At({}, {10, 10}), "Off");
          exposer->ToggleOnText = &b.AddText(root, "On", engine::scene::UiRect::At({}, {10, 10}), "On");
          // One image fills both knob references, so the position read by KnobX and the colour
          // checked in the toggle test belong to the same object.
          auto& knob = b.AddImage(root, "Knob", engine::scene::UiRect::At({}, {10, 10}));
          exposer->ToggleKnobRoot = knob.GetRectTransform();
          exposer->ToggleGdrKnobImage = &knob;
          exposer->BackButton = &b.AddButton(root, "Back", engine::scene::UiRect::At({}, {10, 10}));
          exposer->OpenPageButton = &b.AddButton(root, "Page", engine::scene::UiRect::At({}, {10, 10}));
          b.Bind("Popup/PrivacyPolicy", *exposer);
          optionsButton = &AddMenuButton(b, root, "OptionsMenu/OpenPrivacyPolicyPopupButton");
        },
        [this](engine::di::Container& c) {
          BindAccount(c, bed.Preferences(), bed);
          c.Bind<TrackingResultProperty>().FromInstance(tracking);
          c.Bind<::Popups::IPopupController<Popups::PopupType>>().FromInstance(queue);
          c.Bind<::Localization::ILocalizationManager>().FromInstance(localization);
          c.Bind<Common::Web::IOpenUrlService>().FromInstance(opener);
          c.Bind<SettingsLinks>().FromInstance(std::make_shared<SettingsLinks>(Links()));
          // The controllers get the bed's own tween manager, which lets the tests move the knob
          // animation with bed.Advance instead of real time.
          c.Bind<engine::tween::TweenManager>().FromInstance(bed.SharedTweens());
          Common::BindingExtensions::BindController<PrivacyPolicyGdprToggleController>(c);
          Common::BindingExtensions::BindController<PrivacyPolicyPopupController>(c);
          Common::BindingExtensions::BindController<WebPrivacyPolicyController>(c);
          // The pointer is kept past the callback: the rest of the constructor and the toggle test
          // resolve from it.
          container = &c;
        });
    account = container->Resolve<User::IUserAccountAndPreferencesController>();
    // Requests and hides are only recorded. Nothing here feeds them back to the queue, so a popup
    // state changes only when a test calls queue->Set.
    subscriptions.Add(container->Resolve<Popups::Streams::IFeaturePopupRequests>()->Subscribe(
        [this](const ::Popups::WantToShowPopup<Popups::PopupType>& r) { requests.push_back(r.CustomInfo); }));
    subscriptions.Add(container->Resolve<Popups::Streams::IFeaturePopupHides>()->Subscribe(
        [this](const ::Popups::WantToHidePopup& h) { hides.push_back(h.Reason); }));
  }
  // Writes the consent straight to the account, as a stored value would arrive, without going
  // through the toggle button.
  void Consent(User::ConsentType consent) { account->GdprConsentType().SetValue({consent}); }
  float KnobX() const { return exposer->ToggleKnobRoot->AnchoredPosition().x; }

  // Members are destroyed in reverse order, so the bed, declared first, outlives the others.
  engine::testing::TestBed bed;
  std::shared_ptr<Tracking> tracking = std::make_shared<Tracking>();
  std::shared_ptr<Queue> queue = std::make_shared<Queue>();
  std::shared_ptr<Opener> opener = std::make_shared<Opener>();
  std::shared_ptr<::Localization::LocalizationManager> localization;
  engine::di::Container* container = nullptr;
  Popups::PrivacyPolicyPopupExposer* exposer = nullptr;
  engine::scene::Button* optionsButton = nullptr;
  std::shared_ptr<User::IUserAccountAndPreferencesController> account;
  std::vector<Popups::PopupType> requests;
  std::vector<::Popups::PopupClosingReason> hides;
  // Declared last and so destroyed first, before the vectors that the subscribed callbacks write
  // to.
  engine::rx::CompositeDisposable subscriptions;
};

// Only Unavailable leads to the popup. Denied and Restricted open the page with consent denied,
// Authorized with consent allowed, and the two undecided results open nothing and log one error.
// The language picks the folder in the address: fr_FR gives fr.
TEST(PrivacyButton, OpensThePopupWithoutATrackingPromptElseThePageWithTheConsentItImplies) {
  const struct {
    TrackingResult result;
    const char* language;
    bool popup;
    std::vector<std::string> opened;
    std::vector<std::string> errors;
  } cases[] = {
      {TrackingResult::Unavailable, "en_US", true, {}, {}},
      {TrackingResult::Denied, "fr_FR", false, {"https://privacy.example.test/privacy/fr/index.html?consent=denied"}, {}},
      {TrackingResult::Restricted, "it_IT", false, {"https://privacy.example.test/privacy/it/index.html?consent=denied"}, {}},
      {TrackingResult::Authorized, "de_DE", false, {"https://privacy.example.test/privacy/de/index.html?consent=allowed"}, {}},
      {TrackingResult::NotDetermined, "en_US", false, {}, {"iOSATTResult should not be NotDetermined"}},
      {TrackingResult::NotInitialized, "en_US", false, {}, {"iOSATTResult should not be NotInitialized"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    // A new bed for each case keeps the recorded requests and addresses from carrying over to the
    // next one.
    PrivacyBed s(c.result, c.language);
    // The capture starts after the bed is built, so messages logged during set-up don't count; the
    // exact comparison below also fails on an unexpected error.
    engine::core::ScopedLogCapture log;
    Click(*s.optionsButton);
    EXPECT_EQ(s.requests, c.popup ? std::vector<Popups::PopupType>{Popups::PopupType::PrivacyPolicy}
                                  : std::vector<Popups::PopupType>{});
    EXPECT_EQ(s.opener->opened, c.opened);
    EXPECT_EQ(log->Messages(engine::core::LogLevel::Error), c.errors);
  }
}

// Close counts as consent given, like Yes, and None as consent refused, like No. Each case sends
// the same clicks twice, first while the popup is opening and then once it is open.
TEST(PrivacyPopup, ItsButtonsActOnlyWhileItIsOpen) {
  const struct {
    User::ConsentType consent;
    const char* page;
  } cases[] = {
      {User::ConsentType::Yes, "https://privacy.example.test/privacy/en/index.html?consent=allowed"},
      {User::ConsentType::Close, "https://privacy.example.test/privacy/en/index.html?consent=allowed"},
      {User::ConsentType::No, "https://privacy.example.test/privacy/en/index.html?consent=denied"},
      {User::ConsentType::None, "https://privacy.example.test/privacy/en/index.html?consent=denied"},
  };
  for (const auto& c : cases) {
    PrivacyBed s(TrackingResult::Unavailable);
    s.Consent(c.consent);
    s.queue->Set(Popups::PopupType::PrivacyPolicy, PopupTransitionState::Opening);
    Click(*s.exposer->BackButton.Get());
    Click(*s.exposer->OpenPageButton.Get());
    EXPECT_TRUE(s.hides.empty());
    EXPECT_TRUE(s.opener->opened.empty());
    s.queue->Set(Popups::PopupType::PrivacyPolicy, PopupTransitionState::Opened);
    // The page button goes first to show that opening the page doesn't end the popup: the Back
    // click after it must still produce a hide.
    Click(*s.exposer->OpenPageButton.Get());
    Click(*s.exposer->BackButton.Get());
    // Both lists must hold exactly one entry, so the clicks made during Opening were dropped, not
    // kept and replayed at Opened.
    EXPECT_EQ(s.opener->opened, (std::vector<std::string>{c.page}));
    EXPECT_EQ(s.hides, (std::vector<::Popups::PopupClosingReason>{::Popups::PopupClosingReason::Back}));
  }
}

TEST(PrivacyToggle, FollowsTheStoredConsentAndACutAnimationGoesOnFromWhereItStood) {
  PrivacyBed s(TrackingResult::Unavailable);
  const float start = s.KnobX();
  s.bed.Advance(0.5);
  EXPECT_EQ(s.KnobX(), start) << "no consent yet: the toggle keeps its look";

  s.Consent(User::ConsentType::No);
  // The extra 0.05 seconds carry the time past the animation's end, so the resting values can be
  // compared: -23 is the knob's off position and 23 its on position.
  s.bed.Advance(PrivacyPolicyGdprToggleController::kSeconds + 0.05);
  EXPECT_FLOAT_EQ(s.KnobX(), -23);
  EXPECT_FLOAT_EQ(s.exposer->ToggleOffText->Alpha(), 1);
  EXPECT_FLOAT_EQ(s.exposer->ToggleOnText->Alpha(), 0);
  EXPECT_EQ(s.exposer->ToggleGdrKnobImage->GetColor(), PrivacyPolicyGdprToggleController::KnobColorDisable);

  s.Consent(User::ConsentType::Yes);
  // Stops partway, which needs kSeconds to be longer than this step; otherwise the knob would
  // already rest at 23.
  s.bed.Advance(0.1);
  const float cut = s.KnobX();
  EXPECT_GT(cut, -23);
  EXPECT_LT(cut, 23);
  // Yes and Close both mean on, so the target stays 23 and only the starting point is in question.
  // A restart from -23 would have just 0.05 seconds to pass a point first reached in 0.1, and the
  // check against cut would fail.
  s.Consent(User::ConsentType::Close);
  s.bed.Advance(0.05);
  EXPECT_GT(s.KnobX(), cut) << "the second animation starts where the first was cut";
  EXPECT_LT(s.KnobX(), 23);
  // The second animation has already run for 0.05 seconds, so one more full duration is enough to
  // finish it.
  s.bed.Advance(PrivacyPolicyGdprToggleController::kSeconds);
  EXPECT_FLOAT_EQ(s.KnobX(), 23);
  EXPECT_FLOAT_EQ(s.exposer->ToggleOffText->Alpha(), 0);
  EXPECT_FLOAT_EQ(s.exposer->ToggleOnText->Alpha(), 1);
  EXPECT_EQ(s.exposer->ToggleGdrKnobImage->GetColor(), PrivacyPolicyGdprToggleController::KnobColorEnable);
  // Being cut must not leave the controller marked as animating once the second run is over.
  EXPECT_FALSE(s.container->Resolve<PrivacyPolicyGdprToggleController>()->IsAnimating());
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Settings
