// The sample's popup views by kind and the grey layer behind a chain of
// popups, over a hand-driven queue state.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/rx/reactive_property.h"
#include "foundations/optional/optional.h"
#include "sample/menus/popup_presenter.h"

namespace SampleGame::Scripts::Popups {
namespace {

using Entities::PopupType;
using ::Popups::PopupTransitionState;

// Calls the two free functions directly, so no presenter, scene object or container is built. View
// and close button are separate columns because one does not follow from the other: GDPR and
// PrivacyPolicy each have a panel of their own, yet only the second expects the button.
TEST(SamplePopupViews, EveryKindHasItsViewAndOnlyFourPanelsTheirCloseButton) {
  struct Case {
    PopupType kind;
    PopupView view;
    bool close;
  };
  // None is an expected answer too: Premium, SaveLevelImageSuccess and iOSATTPrePopup must switch
  // on no view of this presenter.
  const Case cases[] = {
      {PopupType::InGameRewarded, PopupView::Choice, false},
      {PopupType::ApplicationQuit, PopupView::Choice, false},
      {PopupType::GDPR, PopupView::Gdpr, false},
      {PopupType::PrivacyPolicy, PopupView::PrivacyPolicy, true},
      {PopupType::InGameRewardedUnavailable, PopupView::Notification, false},
      {PopupType::RateApplicationAfterEndGameNext, PopupView::Choice, false},
      {PopupType::PurchaseProductSuccess, PopupView::Notification, false},
      {PopupType::RestoreProductsFail, PopupView::Notification, false},
      {PopupType::Premium, PopupView::None, false},
      {PopupType::SaveLevelImageSuccess, PopupView::None, false},
      {PopupType::UnlockLevelRewardedAd, PopupView::Choice, false},
      {PopupType::UnlockLevelRewardedAdUnavailable, PopupView::Notification, false},
      {PopupType::MustCompleteMoreLevels, PopupView::Notification, false},
      {PopupType::StopAds, PopupView::Choice, false},
      {PopupType::Missions, PopupView::Missions, true},
      {PopupType::PostShopRewarded, PopupView::PostShop, true},
      {PopupType::LeaderboardResult, PopupView::LeaderboardResult, false},
      {PopupType::ConfirmChangeLanguage, PopupView::Choice, false},
      {PopupType::DailyReward, PopupView::DailyReward, false},
      {PopupType::DailyRewardAskNotifications, PopupView::Choice, false},
      {PopupType::IOSApplicationSettingNotificationsAreDisabled, PopupView::Notification, false},
      {PopupType::ManageSubscription, PopupView::ManageSubscription, true},
      {PopupType::iOSATTPrePopup, PopupView::None, false},
      {PopupType::QuizList, PopupView::QuizList, true},
      {PopupType::ProfileError, PopupView::Notification, false},
  };
  for (const Case& c : cases) {
    // The rows share the same two expectations, so the trace names the kind that failed; EXPECT
    // rather than ASSERT lets the remaining rows run.
    SCOPED_TRACE(ToString(c.kind));
    EXPECT_EQ(ViewOf(c.kind), c.view);
    EXPECT_EQ(ShowsCloseButton(c.kind), c.close);
  }
}

/// A queue whose state and waiting head a test sets by hand.
class HandQueue final : public Streams::SamplePopupController {
 public:
  // Hands out the member itself, so a subscriber sees each state that Set publishes later.
  const engine::rx::IReadOnlyReactiveProperty<Streams::SamplePopupState>& CurrentPopupState() const override { return state; }
  Common::Optional<::Popups::WantToShowPopup<PopupType>> NextPopup() const override {
    return next ? Common::Optionals::Of(::Popups::WantToShowPopup<PopupType>{*next}) : Common::Optional<::Popups::WantToShowPopup<PopupType>>();
  }
  // The waiting head is stored before the state goes out, because subscribers run inside the
  // notification and may call NextPopup there; in the other order they would read the head of the
  // previous step. Leaving out the last argument empties the queue.
  void Set(PopupType kind, PopupTransitionState transition, std::optional<PopupType> waiting = std::nullopt) {
    next = waiting;
    state.SetValueAndForceNotify({.TransitionState = transition, .CustomInfo = kind});
  }
  engine::rx::ReactiveProperty<Streams::SamplePopupState> state;
  std::optional<PopupType> next;
};

// The choice falls at Closing, from the waiting head: after ApplicationQuit, Missions is an
// allowed kind and keeps the layer, while PurchaseProductSuccess or an empty queue takes it away.
TEST(SampleBackgroundPopup, StaysUpBetweenTwoAllowedPopupsAndGoesBeforeAnyOther) {
  struct Case {
    const char* name;
    std::optional<PopupType> waiting;
    bool shownWhileClosing;
  };
  for (const Case& c : {Case{"quit then missions", PopupType::Missions, true}, Case{"quit then a notice", PopupType::PurchaseProductSuccess, false},
                        Case{"quit alone", std::nullopt, false}}) {
    SCOPED_TRACE(c.name);
    // A fresh queue and controller for each row, so the displayed flag of one case cannot leak
    // into the next.
    auto queue = std::make_shared<HandQueue>();
    SampleGameBackgroundPopupController background(nullptr, queue);
    // The constructor only stores its pointers, so the queue is not followed before this call. The
    // view is null, an optional dependency, and Displayed reads a plain flag.
    background.Initialize();
    queue->Set(PopupType::ApplicationQuit, PopupTransitionState::Opening);
    // Without this check, a layer that never came up would pass the two rows that expect false.
    EXPECT_TRUE(background.Displayed());
    queue->Set(PopupType::ApplicationQuit, PopupTransitionState::Closing, c.waiting);
    EXPECT_EQ(background.Displayed(), c.shownWhileClosing);
    background.Dispose();
  }
}

TEST(SampleBackgroundPopup, ANoticeNeverBringsItUp) {
  auto queue = std::make_shared<HandQueue>();
  SampleGameBackgroundPopupController background(nullptr, queue);
  background.Initialize();
  // Vector equality also fixes the order of the kinds, not just which ones are in the list.
  EXPECT_EQ(background.AllowedPopups(),
            (std::vector<PopupType>{PopupType::ApplicationQuit, PopupType::Missions, PopupType::DailyReward, PopupType::StopAds}));
  // RewardedAdError is not in the list above, so its Opening must leave the flag at its initial
  // false.
  queue->Set(PopupType::RewardedAdError, PopupTransitionState::Opening);
  EXPECT_FALSE(background.Displayed());
  background.Dispose();
}

}  // namespace
}  // namespace SampleGame::Scripts::Popups
