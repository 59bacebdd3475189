#pragma once
/// For tests of the tracking pre-popup over a game's popup kinds: a popup
/// queue whose state the test sets, and a scene with the pre-popup's root,
/// the prompt's signals, a recording analytics logger and the pre-popup's
/// installer over `TPopupType`.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shared/startup/startup_test_kit.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "monetisation/consent/tracking_prepopup.h"
#include "telemetry/analytics/recording_event_logger.h"

namespace Common::iOSATTPopup::Runtime::testkit {

/// The popup queue whose state the test sets.
using ::Startup::testkit::PopupStates;

/// "pre_att" events as (action, content).
using PreAttEvents = std::vector<std::pair<std::string, std::string>>;

template <class TPopupType>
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
              bed.SharedRx());
          c.Bind<::Popups::IPopupController<TPopupType>>().FromInstance(popups);
          c.Bind<User::IUserAccountAndPreferencesController>().FromInstance(user);
          c.Install<Analytics::AnalyticsStandInInstaller>();
          c.BindInterfacesAndSelfTo<iOSATTPopupSignals>().AsSingle();
          c.Install<iOSATTPrePopupInstallerFor<TPopupType>>();
          container = &c;
        });
    signals = container->Resolve<iOSATTPopupSignals>();
    events = container->Resolve<Analytics::RecordingEventLogger>();
    should = container->Resolve<IiOSATTPopupShouldShowPrePopupProperty>();
    ends = container->Resolve<Common::IObservable<iOSATTPrepopupEndDisplay>>()->Subscribe(
        [this](const iOSATTPrepopupEndDisplay&) { rootActiveAtEnd.push_back(root->ActiveSelf()); });
  }
  /// The "pre_att" events so far; each must be a non-user event with two parameters.
  PreAttEvents PreAtt() const {
    PreAttEvents found;
    for (const auto& e : events->Of("CustomEvent")) {
      EXPECT_EQ(e.arguments, (std::vector<std::string>{"pre_att", "false"}));
      EXPECT_EQ(e.parameters.size(), 2u);
      if (e.parameters.size() == 2) found.emplace_back(*e.parameters[0].StringValue, *e.parameters[1].StringValue);
    }
    return found;
  }
  void Consent(User::ConsentType consent) { user->consent.SetValue({consent}); }

  engine::testing::TestBed bed;
  std::shared_ptr<PopupStates<TPopupType>> popups = std::make_shared<PopupStates<TPopupType>>();
  std::shared_ptr<Startup::testkit::FakeUser> user = std::make_shared<Startup::testkit::FakeUser>();
  engine::di::Container* container = nullptr;
  engine::scene::GameObject* root = nullptr;
  std::shared_ptr<iOSATTPopupSignals> signals;
  std::shared_ptr<Analytics::RecordingEventLogger> events;
  std::shared_ptr<IiOSATTPopupShouldShowPrePopupProperty> should;
  engine::rx::Disposable ends;
  /// One entry per end signal: whether the root was still active when it came.
  std::vector<bool> rootActiveAtEnd;
};

}  // namespace Common::iOSATTPopup::Runtime::testkit
