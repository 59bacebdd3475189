// The popup bases over a queue whose states the test sets: the back controls
// that come only once the popup is open and the delay has passed, the close
// asked once, and the presentation popup's loop of close and more-info.

#include "meta/popups/popup_with_back_button.h"
#include "meta/popups/presentation_popup.h"

#include <gtest/gtest.h>

#include "meta/popups/popup_test_kit.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/test_kit.h"
#include "engine/scene/timeline.h"
#include "engine/testing/test_bed.h"
#include "foundations/streams/subject_stream.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/net/open_url_service.h"

namespace Lettora::Scripts::Runtime::Popups {
namespace {

using ::Popups::PopupTransitionState;

using Queue = testkit::StatesQueue;

// Runs the two popup base controllers against real scene buttons and timelines, with the queue,
// back key and address opener replaced by objects the test controls. A test sets a popup state on
// the queue, advances the bed's time or frames, then acts through the back key or a simulated tap.
// A close request travels from the controller through its relay into the bed's `asked` list, which
// shows both whether a close was requested and how often. Each bed needs its scene loaded before
// the popup is made, because the controller gets a handle to the exposer found there, and it
// disposes the popup before its members go.
class BackKey final : public Common::SubjectStream<engine::rx::Unit>, public ::Transitions::IWantToBackStream {};

class Urls final : public Common::Web::IOpenUrlService {
 public:
  void OpenUrl(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

// The clip's behaviour does nothing; the clip is there to give the timeline a length, so that a
// director playing it stays busy for that many seconds.
std::shared_ptr<engine::scene::TimelineAsset> Lasting(double seconds) {
  auto asset = std::make_shared<engine::scene::TimelineAsset>("Appear");
  asset->AddTrack("Clips").AddClip(0, seconds, std::make_shared<engine::scene::LambdaPlayableAsset>([](engine::scene::Playable&) {
    return std::make_unique<engine::scene::PlayableBehaviour>();
  }));
  return asset;
}

template <class T>
std::shared_ptr<T> Handle(T* object) {
  // The aliasing constructor with an empty owner gives a non-null pointer that owns nothing and
  // deletes nothing. The scene keeps the component, so a handle must not be used after the bed is
  // gone.
  return std::shared_ptr<T>(std::shared_ptr<void>{}, object);
}

constexpr PopupType kKind = PopupType::QuizList;

/// A back-button popup whose controls are chosen by the test.
class QuizPopup final : public PopupWithBackButtonAbstractController {
 public:
  QuizPopup(Dependencies deps, std::shared_ptr<PopupWithBackButtonExposer> exposer, bool backButton, bool tap)
      : PopupWithBackButtonAbstractController(std::move(deps)), backButton(backButton), tap(tap) {
    myPopupType = kKind;
    popupWithBackButtonExposer = std::move(exposer);
  }

 protected:
  // The hook takes no arguments, so the constructor keeps the test's two choices in members and
  // they are copied to the base's flags here.
  void SetUpBackOptions() override {
    useBackButton = backButton;
    useTapToContinue = tap;
  }

 private:
  bool backButton, tap;
};

struct BackButtonBed {
  BackButtonBed(bool backButton, bool tap) {
    bed.Load([&](engine::scene::SceneBuilder& b) {
      auto& canvas = b.AddCanvas("Popup");
      auto& root = b.Ui("Quiz", canvas.GetGameObject(), engine::scene::UiRect::Stretch());
      exposer = &root.AddComponent<PopupWithBackButtonExposer>();
      // The two buttons are 200 wide and their positions 600 apart, so they cannot overlap and a
      // tap on one does not land on the other.
      exposer->BackButton = &testkit::AddPopupButton(b, root, "Back", engine::scene::UiRect::At({-300, 0}, {200, 200}));
      exposer->TapToContinueButton = &b.AddButton(root, "Tap", engine::scene::UiRect::At({300, 0}, {200, 200}));
      for (auto* timeline : {&exposer->BackButtonAppearTimeline, &exposer->BackButtonDisappearTimeline,
                             &exposer->TapToContinueAppearTimeline, &exposer->TapToContinueDisappearTimeline}) {
        auto& director = b.Object("Timeline").AddComponent<engine::scene::PlayableDirector>();
        director.SetPlayableAsset(Lasting(0.3));
        director.SetExtrapolationMode(engine::scene::DirectorWrapMode::None);
        // Left to play on awake, the timelines would start with the scene, before any opening, and
        // the checks on when the controls appear would mean nothing.
        director.SetPlayOnAwake(false);
        *timeline = &director;
      }
    });
    // Subscribed before the popup is initialised because the relay replays nothing: a close sent
    // earlier would be missed. The callback keeps `this`, so a bed must stay where it was
    // constructed.
    closes = relay->AsObservable().Subscribe([this](const WantToClosePopupWithBackButton& signal) { asked.push_back(signal.Popup); });
    popup = std::make_shared<QuizPopup>(QuizPopup::Dependencies{backKey, relay, queue, bed.SharedRx()}, Handle(exposer),
                                        backButton, tap);
    popup->Initialize();
  }
  // Disposed while the queue, relay and scene still exist. The members then go in reverse order,
  // `closes` before the `asked` list its callback writes to, and `bed` last.
  ~BackButtonBed() { popup->Dispose(); }
  // Both states are set back to back with no frame between them, so a test's waits count from this
  // call.
  void Opened() {
    queue->Set(kKind, PopupTransitionState::Opening);
    queue->Set(kKind, PopupTransitionState::Opened);
  }
  void Wait(double seconds) { bed.Advance(engine::core::Seconds(seconds)); }

  engine::testing::TestBed bed;
  engine::scene::testkit::InputSimulator input{bed};
  std::shared_ptr<Queue> queue = std::make_shared<Queue>();
  std::shared_ptr<BackKey> backKey = std::make_shared<BackKey>();
  std::shared_ptr<BackButtonPopupController> relay = std::make_shared<BackButtonPopupController>();
  PopupWithBackButtonExposer* exposer = nullptr;
  std::shared_ptr<QuizPopup> popup;
  std::vector<PopupType> asked;
  engine::rx::Disposable closes;
};

// The back key, the back button or a tap does nothing until the controls in
// use have appeared (the delay, then their appear timeline); after that the
// first one asks for the close once.
TEST(PopupWithBackButton, BackActionsCloseOnlyOnceTheControlsHaveAppearedAndOnlyOnce) {
  struct Case {
    const char* name;
    bool backButton, tap;
    std::function<void(BackButtonBed&)> act;
  };
  const Case cases[] = {
      {"back key, back button", true, false, [](BackButtonBed& s) { s.backKey->OnNext({}); }},
      {"back button", true, false, [](BackButtonBed& s) { s.input.TapOn(*s.exposer->BackButton->Button); }},
      {"tap to continue", false, true, [](BackButtonBed& s) { s.input.TapOn(*s.exposer->TapToContinueButton); }},
      {"back key, tap to continue", false, true, [](BackButtonBed& s) { s.backKey->OnNext({}); }},
  };
  // A fresh bed for each case, since a popup that has asked for its close no longer accepts a back
  // action.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BackButtonBed s(c.backButton, c.tap);
    s.Opened();
    s.Wait(0.5);
    c.act(s);
    s.Wait(0.1);
    EXPECT_TRUE(s.asked.empty()) << "before the delay";
    // The waits now add up to 0.5 + 0.1 + 0.6 = 1.2 s: past the exposer's default delay of 1000
    // ms, but inside the 0.3 s appear timeline, which ends at about 1.3 s. The early action must
    // also not be remembered and fire later.
    s.Wait(0.6);
    EXPECT_TRUE(s.asked.empty()) << "while the appear timeline plays";
    s.Wait(0.1);
    EXPECT_TRUE(s.popup->CanBack());
    c.act(s);
    s.Wait(0.1);
    // The second action comes after the first has been handled; a popup that still listened would
    // put kKind in the list twice.
    c.act(s);
    s.Wait(0.1);
    EXPECT_EQ(s.asked, std::vector<PopupType>{kKind});
    EXPECT_FALSE(s.popup->CanBack());
  }
}

TEST(PopupWithBackButton, APopupWithoutControlsNeverClosesThroughTheBase) {
  BackButtonBed s(false, false);
  s.Opened();
  // Two seconds outlast the 1 s delay and the 0.3 s timeline together, so a control that was going
  // to appear would have done so.
  s.Wait(2);
  s.backKey->OnNext({});
  s.Wait(0.1);
  EXPECT_FALSE(s.popup->CanBack());
  EXPECT_TRUE(s.asked.empty());
}

// An opening again while the previous appearance is pending cuts it: the
// controls come once, a full delay after the last opening; the closing's stop
// of the appear timeline is no appearance.
TEST(PopupWithBackButton, ReopeningCutsThePendingAppearance) {
  BackButtonBed s(true, false);
  engine::scene::PlayableDirector& appear = *s.exposer->BackButtonAppearTimeline;
  int plays = 0;
  double lastPlay = -1, now = 0;
  // Steps in 0.05 s slices to catch the timeline while it plays. Adding 0.5 rounds the step count,
  // so 0.6 s gives 12 steps even if the product falls just under 12. `lastPlay` stays at -1 while
  // the timeline is idle, so a run seen over several slices counts as one play.
  auto wait = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 20 + 0.5); ++i) {
      s.Wait(0.05);
      now += 0.05;
      if (appear.State() == engine::scene::PlayState::Playing && lastPlay < 0) {
        ++plays;
        lastPlay = now;
      }
      if (appear.State() != engine::scene::PlayState::Playing) lastPlay = -1;
    }
  };
  s.Opened();
  wait(0.6);
  s.queue->Set(kKind, PopupTransitionState::Closing);
  EXPECT_FALSE(s.popup->CanBack()) << "stopping the appear timeline is no appearance";
  s.Opened();
  // 0.6 + 0.8 = 1.4 s after the first opening, whose delay would have ended at 1.0 s, but 0.8 s
  // after the second. The next wait reaches 1.3 s after the second opening, so its timeline has
  // started by then.
  wait(0.8);
  EXPECT_EQ(plays, 0) << "past the first opening's delay, not yet the second's";
  wait(0.5);
  EXPECT_EQ(plays, 1);
  wait(2);
  EXPECT_EQ(plays, 1);
  EXPECT_TRUE(s.popup->CanBack());
}

TEST(PopupWithBackButton, ClosingHidesTheControls) {
  BackButtonBed s(true, true);
  s.Opened();
  s.Wait(1.5);
  ASSERT_TRUE(s.popup->CanBack());
  EXPECT_TRUE(s.exposer->TapToContinueButton->IsInteractable());
  s.queue->Set(kKind, PopupTransitionState::Closing);
  // Checked with no wait after Closing: the controls must be off as soon as the state changes, not
  // when the disappear timelines end.
  EXPECT_FALSE(s.popup->CanBack());
  EXPECT_FALSE(s.exposer->TapToContinueButton->IsInteractable());
  s.backKey->OnNext({});
  EXPECT_TRUE(s.asked.empty());
}

constexpr PopupType kPresentation = PopupType::ProfilePresentation;

class ProfilePresentation final : public AbstractPresentationPopupController {
 public:
  ProfilePresentation(Dependencies deps, std::shared_ptr<PresentationPopupExposer> exposer)
      : AbstractPresentationPopupController(std::move(deps)), exposer(std::move(exposer)) {}

 protected:
  // Hands the base its kind and exposer through the hook; the exposer is held in a member until
  // then.
  void Setup() override {
    myPopupType = kPresentation;
    presentationPopupExposer = exposer;
  }

 private:
  std::shared_ptr<PresentationPopupExposer> exposer;
};

struct PresentationBed {
  explicit PresentationBed(const std::string& address) {
    // Builds a two-column table with one row, so the key set on the exposer resolves to the
    // address under test. The address must not contain a comma, which separates the columns.
    localisation->LoadFromString("en_US", "Key,en_US\nProfile_MoreInfo," + address + "\n");
    bed.Load([&](engine::scene::SceneBuilder& b) {
      auto& canvas = b.AddCanvas("Popup");
      auto& root = b.Ui("Profile", canvas.GetGameObject(), engine::scene::UiRect::Stretch());
      exposer = &root.AddComponent<PresentationPopupExposer>();
      exposer->MoreInfoUrlLocalizationKey = "Profile_MoreInfo";
      exposer->CloseButton = &testkit::AddPopupButton(b, root, "Close", engine::scene::UiRect::At({-300, 0}, {200, 200}));
      exposer->MoreInfoButton = &testkit::AddPopupButton(b, root, "MoreInfo", engine::scene::UiRect::At({300, 0}, {200, 200}));
    });
    closes = relay->AsObservable().Subscribe([this](const WantToClosePresentationPopup& signal) { asked.push_back(signal.Popup); });
    popup = std::make_shared<ProfilePresentation>(
        ProfilePresentation::Dependencies{relay, backKey, queue, urls, localisation}, Handle(exposer));
    popup->Initialize();
  }
  ~PresentationBed() { popup->Dispose(); }
  bool Interactable(engine::scene::Ref<PopupButton>& button) const { return button->Button->IsInteractable(); }

  engine::testing::TestBed bed;
  engine::scene::testkit::InputSimulator input{bed};
  std::shared_ptr<::Localization::LocalizationManager> localisation = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(),
      std::make_shared<engine::core::Clocks>(std::make_shared<engine::core::FakeSystemClock>()));
  std::shared_ptr<Queue> queue = std::make_shared<Queue>();
  std::shared_ptr<BackKey> backKey = std::make_shared<BackKey>();
  std::shared_ptr<Urls> urls = std::make_shared<Urls>();
  std::shared_ptr<PresentationPopupCloseController> relay = std::make_shared<PresentationPopupCloseController>();
  PresentationPopupExposer* exposer = nullptr;
  std::shared_ptr<ProfilePresentation> popup;
  std::vector<PopupType> asked;
  engine::rx::Disposable closes;
};

// While open, the more-info button opens the localised address and leaves the
// popup waiting; the close button or the back key then asks for the close.
TEST(PresentationPopup, MoreInfoOpensItsAddressAndTheCloseButtonOrBackKeyCloses) {
  // Closing ends the popup's loop, so the two ways to close each get their own bed.
  for (const bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey);
    PresentationBed s("www.example.org/profile");
    s.bed.RunFrames(2);
    EXPECT_FALSE(s.Interactable(s.exposer->MoreInfoButton)) << "idle until open";
    s.queue->Set(kPresentation, PopupTransitionState::Opened);
    // No frame has run since Opened was set, so the more-info button reacts within the state
    // change itself, while the close button needs frames to pass.
    EXPECT_TRUE(s.Interactable(s.exposer->MoreInfoButton)) << "at once";
    EXPECT_FALSE(s.Interactable(s.exposer->CloseButton)) << "a frame later";
    s.bed.RunFrames(2);
    EXPECT_TRUE(s.Interactable(s.exposer->CloseButton));
    s.input.TapOn(*s.exposer->MoreInfoButton->Button);
    s.bed.RunFrames(3);
    EXPECT_EQ(s.urls->opened, std::vector<std::string>{"www.example.org/profile"});
    EXPECT_TRUE(s.asked.empty());
    if (byBackKey) {
      s.backKey->OnNext({});
    } else {
      s.input.TapOn(*s.exposer->CloseButton->Button);
    }
    s.bed.RunFrames(3);
    EXPECT_EQ(s.asked, std::vector<PopupType>{kPresentation});
    EXPECT_FALSE(s.Interactable(s.exposer->CloseButton));
    EXPECT_FALSE(s.Interactable(s.exposer->MoreInfoButton));
  }
}

TEST(PresentationPopup, AnAddressThatIsNotOneOpensNothingAndLogsAWarning) {
  // Declared before the bed so that it is already capturing when the popup is built and is still
  // there when the popup is disposed.
  engine::core::ScopedLogCapture log;
  PresentationBed s("see the help page");
  s.queue->Set(kPresentation, PopupTransitionState::Opened);
  s.bed.RunFrames(2);
  s.input.TapOn(*s.exposer->MoreInfoButton->Button);
  s.bed.RunFrames(3);
  EXPECT_TRUE(s.urls->opened.empty());
  // The warning carries the localised text, not its key, and the refused address does not end the
  // loop: the button is usable again afterwards.
  EXPECT_TRUE(log->Contains("More info url see the help page is not valid"));
  EXPECT_TRUE(s.Interactable(s.exposer->MoreInfoButton)) << "waiting again";
}

TEST(PresentationPopup, TheMoreInfoAddressTest) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"https://www.example.org/help?id=3", true}, {"http://example.org", true}, {"WWW.Example.ORG/a", true},
      {"example.org", true},  {"localhost", false}, {"www.example .org", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsMoreInfoUrl(c.text), c.valid) << c.text;
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Popups
