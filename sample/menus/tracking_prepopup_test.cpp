// The sample's tracking pre-popup over the sample's own popup kinds: its view
// follows kind 28 only, the answer stays DontShow, and the two "pre_att"
// events come from the sample's GDPR popup and the pre-popup's end.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/startup/startup_test_kit.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "foundations/result/argument_errors.h"
#include "sample/menus/tracking_prepopup.h"
#include "telemetry/analytics/recording_event_logger.h"

namespace SampleGame::Scripts::iOSATTPopup {
namespace {

using namespace Common::iOSATTPopup::Runtime;
using ::Popups::PopupTransitionState;
using PreAtt = std::vector<std::pair<std::string, std::string>>;

struct PopupStates final : ::Popups::IPopupController<SamplePopupType> {
  const engine::rx::IReadOnlyReactiveProperty<::Popups::PopupState<SamplePopupType>>& CurrentPopupState() const override {
    return state;
  }
  Common::Optional<::Popups::WantToShowPopup<SamplePopupType>> NextPopup() const override { return {}; }
  void Set(SamplePopupType popup, PopupTransitionState transition) {
    auto now = state.Value();
    now.CustomInfo = popup;
    now.TransitionState = transition;
    state.SetValue(now);
  }
  engine::rx::ReactiveProperty<::Popups::PopupState<SamplePopupType>> state;
};

struct SamplePrePopupBed {
  SamplePrePopupBed() {
    bed.Load(
        [this](engine::scene::SceneBuilder& b) {
          root = &b.Ui("iOSATTPrePopup", b.AddCanvas("Popup").GetGameObject());
          root->SetActive(false);
          b.Bind("Popup/iOSATTPrePopup/Root", *root);
        },
        [this](engine::di::Container& c) {
          c.Bind<engine::rx::MainThreadScheduler>().FromInstance(
              std::shared_ptr<engine::rx::MainThreadScheduler>(std::shared_ptr<void>(), &bed.Rx()));
          c.Bind<::Popups::IPopupController<SamplePopupType>>().FromInstance(popups);
          c.Bind<User::IUserAccountAndPreferencesController>().FromInstance(user);
          c.Install<Analytics::AnalyticsStandInInstaller>();
          c.BindInterfacesAndSelfTo<iOSATTPopupSignals>().AsSingle();
          c.Install<iOSATTPrePopupInstaller>();
          container = &c;
        });
    signals = container->Resolve<iOSATTPopupSignals>();
    events = container->Resolve<Analytics::RecordingEventLogger>();
    should = container->Resolve<IiOSATTPopupShouldShowPrePopupProperty>();
    ends = container->Resolve<Common::IObservable<iOSATTPrepopupEndDisplay>>()->Subscribe(
        [this](const iOSATTPrepopupEndDisplay&) { ++endSignals; });
  }
  PreAtt Events() const {
    PreAtt found;
    for (const auto& e : events->Of("CustomEvent")) {
      EXPECT_EQ(e.arguments, (std::vector<std::string>{"pre_att", "false"}));
      if (e.parameters.size() == 2) found.emplace_back(*e.parameters[0].StringValue, *e.parameters[1].StringValue);
    }
    return found;
  }

  engine::testing::TestBed bed;
  std::shared_ptr<PopupStates> popups = std::make_shared<PopupStates>();
  std::shared_ptr<Startup::testkit::FakeUser> user = std::make_shared<Startup::testkit::FakeUser>();
  engine::di::Container* container = nullptr;
  engine::scene::GameObject* root = nullptr;
  std::shared_ptr<iOSATTPopupSignals> signals;
  std::shared_ptr<Analytics::RecordingEventLogger> events;
  std::shared_ptr<IiOSATTPopupShouldShowPrePopupProperty> should;
  engine::rx::Disposable ends;
  int endSignals = 0;
};

TEST(SampleTrackingPrePopup, TheViewFollowsTheSampleKindOnlyAndTheAnswerStaysDontShow) {
  SamplePrePopupBed p;
  EXPECT_EQ(p.should->ShouldShowPrePopup().Value(), iOSATTPopupShouldShowPrePopup::DontShow) << "before any popup state";
  std::vector<iOSATTPopupShouldShowPrePopup> received;
  p.should->ShouldShowPrePopup().Subscribe([&](iOSATTPopupShouldShowPrePopup value) { received.push_back(value); }).Dispose();
  EXPECT_EQ(received, std::vector<iOSATTPopupShouldShowPrePopup>{iOSATTPopupShouldShowPrePopup::DontShow}) << "a new subscriber";

  // The shipped game numbers its pre-popup 41; in the sample that number is no kind at all.
  const auto shippedNumber = static_cast<SamplePopupType>(41);
  struct Step {
    SamplePopupType kind;
    PopupTransitionState transition;
    bool rootActive;
    int endSignals;
  };
  const Step steps[] = {
      {SamplePopupType::GDPR, PopupTransitionState::Opening, false, 0},
      {shippedNumber, PopupTransitionState::Opening, false, 0},
      {SamplePopupType::iOSATTPrePopup, PopupTransitionState::Opening, true, 0},
      {SamplePopupType::iOSATTPrePopup, PopupTransitionState::Opened, true, 0},
      {SamplePopupType::QuizList, PopupTransitionState::Closed, true, 0},
      {shippedNumber, PopupTransitionState::Closed, true, 0},
      {SamplePopupType::iOSATTPrePopup, PopupTransitionState::Closing, true, 0},
      {SamplePopupType::iOSATTPrePopup, PopupTransitionState::Closed, false, 1},
      {SamplePopupType::iOSATTPrePopup, PopupTransitionState::Opening, true, 1},
      {SamplePopupType::iOSATTPrePopup, PopupTransitionState::Closed, false, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(ToString(s.kind) + " " + std::to_string(static_cast<int>(s.transition)));
    p.popups->Set(s.kind, s.transition);
    EXPECT_EQ(p.root->ActiveSelf(), s.rootActive);
    EXPECT_EQ(p.endSignals, s.endSignals);
    EXPECT_EQ(p.should->ShouldShowPrePopup().Value(), iOSATTPopupShouldShowPrePopup::DontShow);
  }
  EXPECT_EQ(p.Events(), (PreAtt{{"next", "classic"}, {"next", "classic"}})) << "one event per end";

  EXPECT_THROW(p.popups->Set(SamplePopupType::iOSATTPrePopup, static_cast<PopupTransitionState>(3)),
               Brovik::Common::ArgumentOutOfRangeException);
}

TEST(SampleTrackingPrePopup, TheSampleGdprOpeningTagsTheFirstPromptWhileTheConsentIsYes) {
  struct Case {
    const char* name;
    SamplePopupType opened;
    std::vector<User::ConsentType> consentAtEachPrompt;
    PreAtt events;
  };
  const Case cases[] = {
      {"no GDPR popup opened", SamplePopupType::PrivacyPolicy, {User::ConsentType::Yes}, {}},
      {"consent No, then Yes", SamplePopupType::GDPR, {User::ConsentType::No, User::ConsentType::Yes}, {{"yes", "gdpr"}}},
      {"Yes twice gives one event", SamplePopupType::GDPR, {User::ConsentType::Yes, User::ConsentType::Yes}, {{"yes", "gdpr"}}},
      {"consent None or Close", SamplePopupType::GDPR, {User::ConsentType::None, User::ConsentType::Close}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SamplePrePopupBed p;
    p.popups->Set(c.opened, PopupTransitionState::Opening);
    for (User::ConsentType consent : c.consentAtEachPrompt) {
      p.user->consent.SetValue({consent});
      p.signals->WillShowPopup();
      p.bed.RunFrames(1);
    }
    EXPECT_EQ(p.Events(), c.events);
  }
}

}  // namespace
}  // namespace SampleGame::Scripts::iOSATTPopup
