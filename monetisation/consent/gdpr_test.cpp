// The consent step, the stored consent's rules and the consent text's links,
// on a small scene of the consent popup's objects with the queue, the
// tracking result and the player's account as doubles.

#include "monetisation/consent/gdpr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shared/startup/startup_test_kit.h"
#include "engine/core/log.h"
#include "engine/scene/test_kit.h"
#include "engine/testing/test_bed.h"
#include "foundations/result/argument_errors.h"
#include "foundations/streams/subject_stream.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_manager.h"

namespace Gdpr {
namespace {

using engine::scene::SceneBuilder;
using engine::scene::UiRect;
using Lettora::Scripts::Runtime::Popups::PopupType;
using Lettora::Scripts::Runtime::Popups::PrivacyPolicyPopupExposer;
using ::Popups::PopupClosingReason;
using ::Popups::PopupState;
using ::Popups::PopupTransitionState;

// Stands for the start-up chain's request; a test calls OnNext where the chain would reach the
// consent step.
class Requests final : public Common::SubjectStream<WantToInitializeGdprInfo> {};

// Lets a test set any tracking result, even numbers outside the enum, and change it after the
// controllers have started.
class FakeTracking final : public TrackingResultProperty {
 public:
  const engine::rx::IReadOnlyReactiveProperty<TrackingResult>& Result() const override { return result; }
  engine::rx::ReactiveProperty<TrackingResult> result{TrackingResult::NotInitialized};
};

// Replaces the queue by a bare state property. Nothing opens or closes by itself; a test moves the
// state and the consent code reacts to the change.
class FakePopups final : public GamePopupController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<PopupState<PopupType>>& CurrentPopupState() const override { return state; }
  Common::Optional<::Popups::WantToShowPopup<PopupType>> NextPopup() const override {
    return Common::Optionals::Empty<::Popups::WantToShowPopup<PopupType>>();
  }
  // Publishes one state. The default reason suits stages in which nobody has closed the popup yet;
  // closing stages pass their own.
  void Move(PopupType kind, PopupTransitionState transition, PopupClosingReason reason = PopupClosingReason::NotClosedByUser) {
    state.SetValue({reason, transition, Transitions::MenuType::LoadingMenu, kind});
  }
  engine::rx::ReactiveProperty<PopupState<PopupType>> state{PopupState<PopupType>{}};
};

// Keeps each address in the order opened, so a test can check both what was opened and that
// nothing more was.
class RecordingOpener final : public Common::Web::IOpenUrlService {
 public:
  void OpenUrl(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

// The address differs per language, so reading the wrong column would show up as another address.
// Gdpr_Link_Missing is left out on purpose: the second link in the consent text uses it to test a
// key with no entry.
constexpr const char* kTexts =
    "Key,en_US,fr_FR,de_DE,it_IT\n"
    "Gdpr_Link_Privacy,https://example.org/privacy,https://example.org/fr,https://example.org/de,https://example.org/it\n";

// Loads a scene with just the objects the consent bindings look up, and runs the real
// GdprInstaller against doubles. The tracking result and stored consent are constructor arguments
// because the controllers read them as they start. Setting them later, through Store or the
// tracking double, tests a change instead of a starting value.
struct GdprBed {
  explicit GdprBed(TrackingResult trackingAtStart = TrackingResult::NotInitialized,
                   ConsentType stored = ConsentType::None) {
    // Set before the scene loads, so the controllers meet it as the current value. The test of a
    // result present at the start depends on this order.
    tracking->result.SetValue(trackingAtStart);
    user->consent.SetValue({stored});
    localization->LoadFromString("en_US", kTexts);
    bed.Log();
    bed.Load(
        [this](SceneBuilder& b) {
          auto& canvas = b.AddCanvas("Popup");
          // The two switches sit on opposite sides, at x 300 and x -300 with a width of 200, so a
          // tap in the middle of one cannot reach the other.
          auto& toggleObject = b.Ui("Toggle", canvas.GetGameObject(), UiRect::At({300, 600}, {200, 80}));
          toggleButton = &b.AddButton(toggleObject, "Track", UiRect::Stretch());
          toggle = &toggleObject.AddComponent<Common::UI::ToggleButtonScript>();
          toggle->MainButton = toggleButton;
          toggle->backgroundOn = &b.AddCanvasGroup(b.Ui("On", toggleObject));
          // The ids must match those of the game's scene, since the installed bindings find their
          // objects by them.
          b.Bind("Popup/Gdpr/ToggleConsent", *toggle);

          auto& privacy = b.Ui("Privacy", canvas.GetGameObject(), UiRect::At({-300, 600}, {200, 80}));
          auto& exposer = privacy.AddComponent<PrivacyPolicyPopupExposer>();
          privacyToggle = &b.AddButton(privacy, "ToggleButton", UiRect::Stretch());
          exposer.ToggleButton = privacyToggle;
          b.Bind("Popup/PrivacyPolicy", exposer);

          // The button's image takes the tap; the text above it holds the links.
          topButton = &b.AddButton(canvas.GetGameObject(), "TopText", UiRect::At({0, -200}, {1000, 100}));
          topText = &b.AddText(topButton->GetGameObject(), "Text", UiRect::Stretch(),
                               "<link=\"Gdpr_Link_Privacy\">Privacy</link> and <link=\"Gdpr_Link_Missing\">more</link>",
                               50, {engine::scene::HorizontalAlignment::Left, engine::scene::VerticalAlignment::Middle});
          topText->SetRaycastTarget(false);
          // Text and button share one id. They are told apart by type, the text giving the links
          // and the button the taps.
          b.Bind("Popup/Gdpr/Content/TopText", *topText);
          b.Bind("Popup/Gdpr/Content/TopText", *topButton);
        },
        [this](engine::di::Container& c) {
          c.Bind<engine::rx::MainThreadScheduler>().FromInstance(
              bed.SharedRx());
          c.Bind<Common::IObservable<WantToInitializeGdprInfo>>().FromInstance(requests);
          c.Bind<User::IUserAccountAndPreferencesController>().FromInstance(user);
          c.Bind<TrackingResultProperty>().FromInstance(tracking);
          c.Bind<GamePopupController>().FromInstance(popups);
          c.Bind<::Localization::ILocalizationManager>().FromInstance(localization);
          c.Bind<Common::Web::IOpenUrlService>().FromInstance(opener);
          c.Install<GdprInstaller>();
          // Kept as a plain pointer: the container belongs to the bed, which outlives each use in
          // this struct.
          container = &c;
        });
    signals = container->Resolve<GdprInitialisationSignals>();
    // The signals object carries two observable interfaces, so the call names the base to pick
    // one. Subscribing before any request means the counters miss nothing.
    answers = signals->Common::IObservable<GdprInitializedInfo>::Subscribe([this](const GdprInitializedInfo&) { ++answered; });
    asks = signals->Common::IObservable<WantToShowGdprPopup>::Subscribe([this](const WantToShowGdprPopup&) { ++popupsAsked; });
    // Delivers whatever start-up has queued, so a test that expects no answer before the request
    // would notice a signal sent too early.
    bed.RunFrames(1);
  }

  ConsentType Stored() const { return user->consent.Value().ConsentType; }
  void Store(ConsentType consent) { user->consent.SetValue({consent}); }
  // The extra frame is needed because signals arrive on a later dispatch, not inside OnNext. A
  // test that checks this delay calls OnNext directly.
  void Request() {
    requests->OnNext({});
    bed.RunFrames(1);
  }
  void ClickToggle() { input.TapOn(*toggleButton); }
  void ClickPrivacyToggle() { input.TapOn(*privacyToggle); }
  // Walks the popup through its four stages in the queue's order. The reason goes with Closing and
  // Closed only; the opening stages keep the default.
  void CloseGdprPopup(PopupClosingReason reason = PopupClosingReason::Close) {
    popups->Move(PopupType::GDPR, PopupTransitionState::Opening);
    popups->Move(PopupType::GDPR, PopupTransitionState::Opened);
    popups->Move(PopupType::GDPR, PopupTransitionState::Closing, reason);
    popups->Move(PopupType::GDPR, PopupTransitionState::Closed, reason);
  }
  bool Logged(const std::string& text) { return bed.Log().Contains(text); }

  // First member, so destroyed last: the input simulator holds a reference to it, and the
  // subscriptions below are released while the scene still exists.
  engine::testing::TestBed bed;
  engine::scene::testkit::InputSimulator input{bed};
  std::shared_ptr<Requests> requests = std::make_shared<Requests>();
  std::shared_ptr<Startup::testkit::FakeUser> user = std::make_shared<Startup::testkit::FakeUser>();
  std::shared_ptr<FakeTracking> tracking = std::make_shared<FakeTracking>();
  std::shared_ptr<FakePopups> popups = std::make_shared<FakePopups>();
  std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
  std::shared_ptr<::Localization::LocalizationManager> localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(),
      std::make_shared<engine::core::Clocks>(std::make_shared<engine::core::FakeSystemClock>()));
  engine::di::Container* container = nullptr;
  std::shared_ptr<GdprInitialisationSignals> signals;
  // Holding these keeps the counters subscribed for the bed's life. They are declared after the
  // signals and so are released before them.
  engine::rx::Disposable answers, asks;
  int answered = 0;
  int popupsAsked = 0;
  Common::UI::ToggleButtonScript* toggle = nullptr;
  engine::scene::Button* toggleButton = nullptr;
  engine::scene::Button* privacyToggle = nullptr;
  engine::scene::Text* topText = nullptr;
  engine::scene::Button* topButton = nullptr;
};

// Each row starts a new bed, sends one request and expects exactly one of two outcomes: an
// immediate answer or a request for the popup. With no usable tracking result the stored consent
// decides, and None or a damaged value leads to the popup. Authorized, Denied and Restricted
// answer without asking even when None was stored.
TEST(GdprInitialisationController, AnswersOrAsksByTrackingResultAndStoredConsent) {
  struct Row {
    TrackingResult tracking;
    ConsentType stored;
    bool asks;
    const char* error;  ///< a line the step logs, or null
  };
  const Row rows[] = {
      {TrackingResult::Unavailable, ConsentType::None, true, nullptr},
      {TrackingResult::Unavailable, ConsentType::No, false, nullptr},
      {TrackingResult::Unavailable, ConsentType::Yes, false, nullptr},
      {TrackingResult::Unavailable, ConsentType::Close, false, nullptr},
      // A damaged preference is asked again rather than holding the loading screen for good.
      {TrackingResult::Unavailable, static_cast<ConsentType>(7), true,
       "[Startup] GDPR consent: gdpr_consent_type: Gdpr Consent Type is not initialized correctly : 7; asking for the "
       "consent again"},
      {TrackingResult::NotInitialized, ConsentType::Yes, false,
       "iOSATTResult is not in a correct status : NotInitialized, this should not happen"},
      {TrackingResult::NotInitialized, ConsentType::None, true, "iOSATTResult is not in a correct status : NotInitialized"},
      {TrackingResult::NotDetermined, ConsentType::None, true, "iOSATTResult is not in a correct status : NotDetermined"},
      {TrackingResult::Authorized, ConsentType::None, false, nullptr},
      {TrackingResult::Denied, ConsentType::None, false, nullptr},
      {TrackingResult::Restricted, ConsentType::None, false, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(TrackingResultName(row.tracking) + " / " + ConsentTypeName(row.stored));
    GdprBed s(row.tracking, row.stored);
    EXPECT_EQ(s.answered, 0) << "nothing before the request";
    s.Request();
    EXPECT_EQ(s.popupsAsked, row.asks ? 1 : 0);
    EXPECT_EQ(s.answered, row.asks ? 0 : 1);
    // Rows without an error text make no claim about the log; only an expected line is checked.
    if (row.error) {
      EXPECT_TRUE(s.Logged(row.error));
    }
    // Goes on to the end of an asked row: the step stays open through Close, answers on No, and
    // ignores the later Yes. The count therefore goes 0, 1, 1.
    if (row.asks) {
      s.Store(ConsentType::Close);
      s.bed.RunFrames(1);
      EXPECT_EQ(s.answered, 0) << "Close is no answer";
      s.Store(ConsentType::No);
      s.bed.RunFrames(1);
      EXPECT_EQ(s.answered, 1);
      s.Store(ConsentType::Yes);
      s.bed.RunFrames(1);
      EXPECT_EQ(s.answered, 1) << "answered once";
    }
  }
}

// Fixes two timing rules. Signals are delivered a frame after their cause, both for the popup
// request and for the answer. A subscriber that comes after the fact still gets the answer but not
// the popup request, which would otherwise open the popup a second time.
TEST(GdprInitialisationController, SignalsComeOnALaterDispatchAndOnlyTheAnswerIsReplayed) {
  GdprBed s(TrackingResult::Unavailable, ConsentType::None);
  s.requests->OnNext({});
  EXPECT_EQ(s.popupsAsked, 0) << "not inside the request's call";
  s.bed.RunFrames(1);
  EXPECT_EQ(s.popupsAsked, 1);
  s.Store(ConsentType::Yes);
  EXPECT_EQ(s.answered, 0);
  s.bed.RunFrames(1);
  EXPECT_EQ(s.answered, 1);
  int lateAnswers = 0, latePopups = 0;
  auto a = s.signals->Common::IObservable<GdprInitializedInfo>::Subscribe([&](const GdprInitializedInfo&) { ++lateAnswers; });
  auto p = s.signals->Common::IObservable<WantToShowGdprPopup>::Subscribe([&](const WantToShowGdprPopup&) { ++latePopups; });
  s.bed.RunFrames(1);
  EXPECT_EQ(lateAnswers, 1);
  EXPECT_EQ(latePopups, 0);
}

// Closing stores what the toggle shows, and the reason makes no difference: Back with the toggle
// off gives No, and a close not made by the user with the toggle on gives Yes.
TEST(GdprValueController, TheConsentPopupStoresTheToggleStateWhateverTheClosingReason) {
  struct Row {
    int clicks;
    PopupClosingReason reason;
    ConsentType stored;
  };
  const Row rows[] = {
      {0, PopupClosingReason::Close, ConsentType::Yes},
      {1, PopupClosingReason::Close, ConsentType::No},
      {2, PopupClosingReason::Close, ConsentType::Yes},
      {0, PopupClosingReason::NotClosedByUser, ConsentType::Yes},
      {1, PopupClosingReason::Back, ConsentType::No},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.clicks);
    GdprBed s(TrackingResult::Unavailable);
    EXPECT_TRUE(s.toggle->CurrentState()) << "the toggle starts on and shows it";
    for (int i = 0; i < row.clicks; ++i) s.ClickToggle();
    // The toggle starts on, so an even number of clicks leaves it on: 0 and 2 give on, 1 gives
    // off.
    EXPECT_EQ(s.toggle->CurrentState(), row.clicks % 2 == 0);
    EXPECT_EQ(s.Stored(), ConsentType::None) << "nothing stored before the popup closes";
    s.CloseGdprPopup(row.reason);
    EXPECT_EQ(s.Stored(), row.stored);
  }
}

// Storing needs both the GDPR kind and a closing stage. The first two moves each meet only one of
// these, so the consent stays None.
TEST(GdprValueController, OnlyTheGdprPopupClosingStoresAndASecondShowingStartsFromTheLastState) {
  GdprBed s(TrackingResult::Unavailable);
  s.popups->Move(PopupType::PrivacyPolicy, PopupTransitionState::Closing, PopupClosingReason::Close);
  s.popups->Move(PopupType::GDPR, PopupTransitionState::Opened);
  EXPECT_EQ(s.Stored(), ConsentType::None);
  s.ClickToggle();
  s.CloseGdprPopup();
  EXPECT_EQ(s.Stored(), ConsentType::No);
  // No click between the two showings. If the toggle went back to on for the second one, this
  // close would store Yes.
  s.CloseGdprPopup();
  EXPECT_EQ(s.Stored(), ConsentType::No) << "the toggle stayed off";
}

// No becomes Yes, while Yes and Close both become No, so Close is flipped as if consent had been
// given. None has nothing to flip: it is left as it is and an error is logged.
TEST(GdprValueController, ThePrivacyToggleFlipsAStoredConsent) {
  const std::pair<ConsentType, ConsentType> rows[] = {
      {ConsentType::No, ConsentType::Yes},
      {ConsentType::Yes, ConsentType::No},
      {ConsentType::Close, ConsentType::No},
  };
  for (const auto& [before, after] : rows) {
    GdprBed s(TrackingResult::Unavailable, before);
    s.ClickPrivacyToggle();
    EXPECT_EQ(s.Stored(), after) << ConsentTypeName(before);
  }
  GdprBed none(TrackingResult::Unavailable, ConsentType::None);
  none.ClickPrivacyToggle();
  EXPECT_EQ(none.Stored(), ConsentType::None);
  EXPECT_TRUE(none.Logged("GDPR Consent Type was not set correctly : None"));
}

// Authorized stores Yes; Denied and Restricted store No. The other results leave the consent
// alone, which the rows show by starting from Close and still finding Close. The number 5 stands
// for a result the enum does not know.
TEST(GdprValueController, TheTrackingResultSetsTheConsent) {
  const std::pair<TrackingResult, ConsentType> rows[] = {
      {TrackingResult::Restricted, ConsentType::No},     {TrackingResult::Denied, ConsentType::No},
      {TrackingResult::Authorized, ConsentType::Yes},    {TrackingResult::Unavailable, ConsentType::Close},
      {TrackingResult::NotDetermined, ConsentType::Close}, {static_cast<TrackingResult>(5), ConsentType::Close},
  };
  for (const auto& [result, stored] : rows) {
    SCOPED_TRACE(TrackingResultName(result));
    GdprBed s(TrackingResult::NotInitialized, ConsentType::Close);
    s.tracking->result.SetValue(result);
    EXPECT_EQ(s.Stored(), stored);
  }
  // Here the result was set before the controllers existed, so no change follows their start. Yes
  // is stored only because subscribing also delivers the current value.
  GdprBed atStart(TrackingResult::Authorized, ConsentType::None);
  EXPECT_EQ(atStart.Stored(), ConsentType::Yes) << "the current value counts";
  GdprBed unknown(TrackingResult::NotInitialized, ConsentType::Close);
  unknown.tracking->result.SetValue(static_cast<TrackingResult>(5));
  EXPECT_TRUE(unknown.Logged("Unsupported iOSATTResult 5"));
}

TEST(GdprOpenLinkOnlineController, OpensTheAddressOfTheLinkUnderThePointer) {
  GdprBed s;
  const auto& layout = s.topText->Layout();
  // Finds a point to tap from the real text layout: the centre of the link's first glyph, taken
  // from the text's local space to the screen. Links are numbered in text order, so 0 is Privacy
  // and 1 is the link with the missing key.
  auto screenOfGlyph = [&](int link) {
    for (const auto& glyph : layout.glyphs) {
      if (glyph.link == link) {
        const auto local = engine::core::Center(glyph.rect);
        return engine::scene::RectTransformUtility::WorldToScreenPoint(
            nullptr, s.topText->GetRectTransform()->TransformPoint({local.x, local.y, 0}));
      }
    }
    // Records the failure without leaving, since the lambda returns a value and gtest's fatal
    // assertions need a void function.
    ADD_FAILURE() << "no glyph of link " << link;
    return engine::core::Vector2{};
  };
  s.input.Tap(screenOfGlyph(0));
  EXPECT_EQ(s.opener->opened, std::vector<std::string>{"https://example.org/privacy"});
  s.input.Tap(screenOfGlyph(1));
  // Fatal on purpose: calling back() on an empty list would be undefined.
  ASSERT_EQ(s.opener->opened.size(), 2u);
  EXPECT_EQ(s.opener->opened.back(), "Gdpr_Link_Missing") << "a key missing from the table is the address";
  const size_t before = s.opener->opened.size();
  // The text is left-aligned in a box 1000 wide. At a scale of one, 480 right of the centre is 20
  // short of the right edge: still on the button, but beyond the last word.
  const auto right = engine::scene::testkit::ScreenCenterOf(*s.topText) + engine::core::Vector2{480, 0};
  s.input.Tap(right);
  EXPECT_EQ(s.opener->opened.size(), before) << "no link there";
}

// None is a named enumerator and yet refused like the unknown 9, because only an answered consent
// has a text.
TEST(ConsentTypeExtensions, TextOfEachAnsweredConsent) {
  EXPECT_EQ(GetStringValue(ConsentType::No), "No");
  EXPECT_EQ(GetStringValue(ConsentType::Yes), "Yes");
  EXPECT_EQ(GetStringValue(ConsentType::Close), "Close");
  for (ConsentType refused : {ConsentType::None, static_cast<ConsentType>(9)}) {
    try {
      (void)GetStringValue(refused);
      // Reached only when the call returns normally; without it a missing exception would pass
      // unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const Brovik::Common::ArgumentOutOfRangeException& e) {
      // The parameter name is checked alone and again inside the message, where the exception
      // appends it in brackets.
      EXPECT_EQ(e.ParamName(), "source");
      EXPECT_STREQ(e.what(), "Unsupported consent type (Parameter 'source')");
    }
  }
}

}  // namespace
}  // namespace Gdpr
