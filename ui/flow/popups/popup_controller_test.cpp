/*
 * Runs the popup queue against a loaded scene: requests go in through the kit's subjects, frames
 * let the dispatches and the animator move the popup on, and the tests compare published states,
 * breadcrumbs and animator states. Requests take effect inside the call, so some checks come
 * before a frame is run, while the triggers and the opening of a queued popup need a later
 * dispatch.
 */
#include "ui/flow/popups/popup_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/flow/popups/popup_test_kit.h"

namespace Popups {
namespace {

using Transitions::MenuType;
using testkit::TestPopup;
using PS = PopupTransitionState;
using PR = PopupClosingReason;

class PopupQueueTest : public ::testing::Test, public testkit::PopupBed {
 protected:
  // The menu is settled on SplashMenu first because a popup takes its origin from the current
  // menu. The frames run here also let the controller handle its initial Closed state; until then
  // a show request would be queued instead of opening at once.
  void SetUp() override {
    LoadPopups();
    ASSERT_TRUE(RunUntilDone());
    requests.Request(MenuType::SplashMenu);
    ASSERT_TRUE(RunUntilDone());
    recording = popups->CurrentPopupState().Subscribe([this](const PopupState<TestPopup>& s) { seen.push_back(s); });
    // Drops whatever arrived on subscribing, so that the first entry belongs to the test's own
    // request.
    seen.clear();
    crumbs = monitoring->Breadcrumbs().size();
  }
  std::vector<std::string> NewBreadcrumbs() const {
    auto all = monitoring->Breadcrumbs();
    return {all.begin() + static_cast<std::ptrdiff_t>(crumbs), all.end()};
  }
  /// The popups that began to open, in order.
  std::vector<TestPopup> Opened() const {
    std::vector<TestPopup> out;
    for (const auto& s : seen) {
      if (s.TransitionState == PS::Opening) out.push_back(s.CustomInfo);
    }
    return out;
  }
  // Stops once Closed is published, which is before the next queued popup opens, so callers with
  // more in the queue then wait for Opening.
  void OpenAndClose(TestPopup popup) {
    ASSERT_TRUE(RunUntil(PS::Opened));
    ASSERT_EQ(Popup().CustomInfo, popup);
    Hide(PR::Accept);
    ASSERT_TRUE(RunUntil(PS::Closed));
  }

  engine::rx::Disposable recording;
  std::vector<PopupState<TestPopup>> seen;
  size_t crumbs = 0;
};

TEST_F(PopupQueueTest, OneCycleOpensAtOnceAnimatesOneDispatchLaterAndClosesWithTheReason) {
  Show(TestPopup::Rate);
  ASSERT_EQ(seen.size(), 1u) << "published at once";
  EXPECT_EQ(seen[0], (PopupState<TestPopup>{PR::NotClosedByUser, PS::Opening, MenuType::SplashMenu, TestPopup::Rate}));
  EXPECT_EQ(scene.popup.StateName(), "HiddenStart") << "the trigger waits for the next dispatch";
  bed.RunFrames(1);
  EXPECT_EQ(scene.popup.StateName(), "Show");
  ASSERT_TRUE(RunUntil(PS::Opened));

  Hide(PR::Decline);
  EXPECT_EQ(Popup(), (PopupState<TestPopup>{PR::Decline, PS::Closing, MenuType::SplashMenu, TestPopup::Rate}));
  ASSERT_TRUE(RunUntil(PS::Closed));
  EXPECT_EQ(Popup(), (PopupState<TestPopup>{PR::Decline, PS::Closed, MenuType::SplashMenu, TestPopup::Rate}));
  EXPECT_EQ(scene.popup.StateName(), "Hidden");
  // Opening and Opened carry the default reason; Decline appears from Closing on, because Closed
  // keeps the reason stored by the hide request.
  EXPECT_EQ(NewBreadcrumbs(), (std::vector<std::string>{"Popup : Rate in SplashMenu, Opening because NotClosedByUser",
                                                       "Popup : Rate in SplashMenu, Opened because NotClosedByUser",
                                                       "Popup : Rate in SplashMenu, Closing because Decline",
                                                       "Popup : Rate in SplashMenu, Closed because Decline"}));
  EXPECT_EQ(seen.back().ToString(), "From SplashMenu, custom info Rate, transition state Closed, closing reason Decline");
}

TEST_F(PopupQueueTest, RequestsWhileOneIsOpenOpenInTheirOrderEachAfterThePreviousCloses) {
  Show(TestPopup::Rate);
  Show(TestPopup::Shop);
  Show(TestPopup::Quit);
  Show(TestPopup::Gift);
  // Rate opened at once and never entered the queue, which now holds Shop, Quit and Gift.
  ASSERT_TRUE(popups->NextPopup().HasValue());
  EXPECT_EQ(popups->NextPopup().Value().CustomInfo, TestPopup::Shop) << "the head stays queued";
  EXPECT_EQ(popups->NextPopup().Value().CustomInfo, TestPopup::Shop);
  for (TestPopup popup : {TestPopup::Rate, TestPopup::Shop, TestPopup::Quit, TestPopup::Gift}) {
    SCOPED_TRACE(testkit::ToString(popup));
    OpenAndClose(popup);
    // Nothing follows Gift, so waiting for another Opening would run out of frames and fail.
    if (popup != TestPopup::Gift) {
      ASSERT_TRUE(RunUntil(PS::Opening));
    }
  }
  EXPECT_EQ(Opened(), (std::vector<TestPopup>{TestPopup::Rate, TestPopup::Shop, TestPopup::Quit, TestPopup::Gift}));
  EXPECT_FALSE(popups->NextPopup().HasValue());
}

TEST_F(PopupQueueTest, ARequestMadeAsAPopupClosesWaitsBehindTheQueue) {
  Show(TestPopup::Rate);
  Show(TestPopup::Shop);
  // This request is made inside the Closed notification, before the controller handles that state
  // on the next dispatch. With Shop waiting, it joins the back of the queue. The check for Rate
  // keeps the later closing of Shop from requesting Quit again.
  auto late = popups->CurrentPopupState().Subscribe([this](const PopupState<TestPopup>& s) {
    if (s.TransitionState == PS::Closed && s.CustomInfo == TestPopup::Rate) Show(TestPopup::Quit);
  });
  OpenAndClose(TestPopup::Rate);
  EXPECT_EQ(Popup().TransitionState, PS::Closed) << "not opened over the queue";
  ASSERT_TRUE(RunUntil(PS::Opening));
  OpenAndClose(TestPopup::Shop);
  ASSERT_TRUE(RunUntil(PS::Opening));
  EXPECT_EQ(Opened(), (std::vector<TestPopup>{TestPopup::Rate, TestPopup::Shop, TestPopup::Quit}));
}

TEST_F(PopupQueueTest, LeavingTheMenuClosesTheOpenPopupAndTheQueueGoesOnOverTheNewMenu) {
  Show(TestPopup::Rate);
  Show(TestPopup::Shop);
  ASSERT_TRUE(RunUntil(PS::Opened));
  // The menu changes before Shop is taken from the queue, so Shop gets InGameMenu as its origin
  // although it was requested over SplashMenu.
  requests.Request(MenuType::InGameMenu);
  hideWhenChangingMenu->OnNext({});
  EXPECT_EQ(Popup().TransitionState, PS::Closing);
  EXPECT_EQ(Popup().ClosingReason, PR::NotClosedByUser);
  ASSERT_TRUE(RunUntil(PS::Opening));
  EXPECT_EQ(Popup(), (PopupState<TestPopup>{PR::NotClosedByUser, PS::Opening, MenuType::InGameMenu, TestPopup::Shop}))
      << "the origin is the menu current when it starts to open";
}

TEST_F(PopupQueueTest, HideRequestsOutsideOpenedAreDroppedAndOneDuringTheOpeningIsLost) {
  Show(TestPopup::Rate);
  Hide(PR::Close);
  EXPECT_EQ(Popup().TransitionState, PS::Opening);
  ASSERT_TRUE(RunUntil(PS::Opened));
  bed.Advance(1);
  EXPECT_EQ(Popup().TransitionState, PS::Opened) << "the lost request does not come back";

  Hide(PR::Back);
  Hide(PR::Accept);
  EXPECT_EQ(Popup().ClosingReason, PR::Back) << "a request while closing changes nothing";
  ASSERT_TRUE(RunUntil(PS::Closed));
  Hide(PR::Accept);
  EXPECT_EQ(Popup().ClosingReason, PR::Back);
  // Animator enters out of turn change nothing either.
  scene.popup.dispatcher->BaseLayerShownEnterSubject.OnNext({});
  // The handler for Hidden acts only in Closing and the one for Shown only in Opening, so in
  // Closed both return before a breadcrumb or a state is written.
  scene.popup.dispatcher->BaseLayerHiddenEnterSubject.OnNext({});
  EXPECT_EQ(Popup().TransitionState, PS::Closed);
}

TEST_F(PopupQueueTest, EveryMenuStateGoesToTheLog) {
  bed.Log();  // captures from here on
  requests.Request(MenuType::LevelMenu);
  EXPECT_TRUE(bed.Log().Contains(
      "menu state : From SplashMenu To LevelMenu, state Closing, Opening, interstitial False"));
}

}  // namespace
}  // namespace Popups
