// The tracking pre-popup's view and its two "pre_att" events.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/startup/startup_test_kit.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "foundations/result/argument_errors.h"
#include "monetisation/consent/tracking_prepopup.h"
#include "telemetry/analytics/recording_event_logger.h"

namespace Common::iOSATTPopup::Runtime {
namespace {

using Lettora::Scripts::Runtime::Popups::PopupType;
using ::Popups::PopupTransitionState;

struct PopupStates final : GamePopupController {
  const engine::rx::IReadOnlyReactiveProperty<::Popups::PopupState<PopupType>>& CurrentPopupState() const override {
    return state;
  }
  Common::Optional<::Popups::WantToShowPopup<PopupType>> NextPopup() const override { return {}; }
  void Set(PopupType popup, PopupTransitionState transition) {
    auto now = state.Value();
    now.CustomInfo = popup;
    now.TransitionState = transition;
    state.SetValue(now);
  }
  engine::rx::ReactiveProperty<::Popups::PopupState<PopupType>> state;
};

struct PrePopupBed {
  PrePopupBed() {
    bed.Load(
        [this](engine::scene::SceneBuilder& b) {
          root = &b.Ui("iOSATTPrePopup", b.AddCanvas("Popup").GetGameObject());
          root->SetActive(false);
          b.Bind("Popup/iOSATTPrePopup/Root", *root);
        },
        [this](engine::di::Container& c) {
          c.Bind<engine::rx::MainThreadScheduler>().FromInstance(
              std::shared_ptr<engine::rx::MainThreadScheduler>(std::shared_ptr<void>(), &bed.Rx()));
          c.Bind<GamePopupController>().FromInstance(popups);
          c.Bind<User::IUserAccountAndPreferencesController>().FromInstance(user);
          c.Install<Analytics::AnalyticsStandInInstaller>();
          c.BindInterfacesAndSelfTo<iOSATTPopupSignals>().AsSingle();
          c.Install<iOSATTPrePopupInstaller>();
          container = &c;
        });
    signals = container->Resolve<iOSATTPopupSignals>();
    events = container->Resolve<Analytics::RecordingEventLogger>();
    ends = container->Resolve<Common::IObservable<iOSATTPrepopupEndDisplay>>()->Subscribe(
        [this](const iOSATTPrepopupEndDisplay&) { rootActiveAtEnd.push_back(root->ActiveSelf()); });
  }
  /// The "pre_att" events so far as (action, content).
  std::vector<std::pair<std::string, std::string>> PreAtt() const {
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& e : events->Of("CustomEvent")) {
      EXPECT_EQ(e.arguments, (std::vector<std::string>{"pre_att", "false"}));
      EXPECT_EQ(e.parameters.size(), 2u);
      found.emplace_back(*e.parameters[0].StringValue, *e.parameters[1].StringValue);
    }
    return found;
  }
  void Consent(User::ConsentType consent) { user->consent.SetValue({consent}); }

  engine::testing::TestBed bed;
  std::shared_ptr<PopupStates> popups = std::make_shared<PopupStates>();
  std::shared_ptr<Startup::testkit::FakeUser> user = std::make_shared<Startup::testkit::FakeUser>();
  engine::di::Container* container = nullptr;
  engine::scene::GameObject* root = nullptr;
  std::shared_ptr<iOSATTPopupSignals> signals;
  std::shared_ptr<Analytics::RecordingEventLogger> events;
  engine::rx::Disposable ends;
  std::vector<bool> rootActiveAtEnd;
};

TEST(iOSATTPrePopupController, ShowsItsRootFromOpeningToClosedAndReportsTheEndBeforeHidingIt) {
  PrePopupBed p;
  const auto should = p.container->Resolve<IiOSATTPopupShouldShowPrePopupProperty>();
  EXPECT_EQ(should->ShouldShowPrePopup().Value(), iOSATTPopupShouldShowPrePopup::DontShow);

  p.popups->Set(PopupType::GDPR, PopupTransitionState::Opening);
  EXPECT_FALSE(p.root->ActiveSelf()) << "another popup kind";
  const std::pair<PopupTransitionState, bool> steps[] = {{PopupTransitionState::Opening, true},
                                                         {PopupTransitionState::Opened, true},
                                                         {PopupTransitionState::Closing, true},
                                                         {PopupTransitionState::Closed, false}};
  for (auto [transition, active] : steps) {
    p.popups->Set(PopupType::iOSATTPrePopup, transition);
    EXPECT_EQ(p.root->ActiveSelf(), active) << static_cast<int>(transition);
  }
  EXPECT_EQ(p.rootActiveAtEnd, std::vector<bool>{true}) << "the end comes before the root goes";
  EXPECT_EQ(p.PreAtt(), (std::vector<std::pair<std::string, std::string>>{{"next", "classic"}}));
  EXPECT_EQ(should->ShouldShowPrePopup().Value(), iOSATTPopupShouldShowPrePopup::DontShow);

  EXPECT_THROW(p.popups->Set(PopupType::iOSATTPrePopup, static_cast<PopupTransitionState>(3)),
               Brovik::Common::ArgumentOutOfRangeException);
}

TEST(iOSATTPrePopupTagController, AGdprOpeningWaitsForAPromptWithConsentYesAndANewerOpeningReplacesTheWait) {
  PrePopupBed p;
  p.signals->WillShowPopup();
  p.Consent(User::ConsentType::Yes);
  p.signals->WillShowPopup();
  p.bed.RunFrames(1);
  EXPECT_TRUE(p.PreAtt().empty()) << "no GDPR popup has opened";

  p.Consent(User::ConsentType::None);
  p.popups->Set(PopupType::GDPR, PopupTransitionState::Opening);
  p.popups->Set(PopupType::GDPR, PopupTransitionState::Opened);
  p.signals->WillShowPopup();
  p.bed.RunFrames(1);
  EXPECT_TRUE(p.PreAtt().empty()) << "consent not Yes at that prompt";

  p.popups->Set(PopupType::GDPR, PopupTransitionState::Closed);
  p.popups->Set(PopupType::GDPR, PopupTransitionState::Opening);  // replaces the first wait
  p.Consent(User::ConsentType::Yes);
  p.signals->WillShowPopup();
  p.signals->WillShowPopup();
  p.bed.RunFrames(1);
  EXPECT_EQ(p.PreAtt(), (std::vector<std::pair<std::string, std::string>>{{"yes", "gdpr"}})) << "once, not per wait";
  auto pool = p.container->Resolve<Analytics::IParameterListPool>();
  EXPECT_EQ(std::dynamic_pointer_cast<Analytics::ParameterListPool>(pool)->Pooled(), 1u) << "the list went back";
}

}  // namespace
}  // namespace Common::iOSATTPopup::Runtime
