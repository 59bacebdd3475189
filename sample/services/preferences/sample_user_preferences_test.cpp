// The notification question's answer flips the reminders switch only where it differs from it.

#include "sample/services/preferences/sample_user_preferences.h"

#include <gtest/gtest.h>

namespace SampleGame::Scripts::Preferences {
namespace {

using Popups::Entities::PopupType;
using ::Popups::PopupClosingReason;
using ::Popups::PopupTransitionState;

TEST(SampleRemindersSwitch, TheQuestionsAnswerFlipsItOnlyWhereItDiffers) {
  struct Case {
    PopupType kind;
    PopupTransitionState transition;
    PopupClosingReason reason;
    bool switchOn;
    bool flips;
  };
  // An answer flips the switch when "accepted" differs from its present state: Accept with the
  // switch off gives true != false, a flip, while Accept with it on gives none. Back counts as not
  // accepting, so with the switch off nothing changes. The last two rows each break one
  // precondition: a popup still closing, and another kind of popup.
  const Case cases[] = {
      {PopupType::DailyRewardAskNotifications, PopupTransitionState::Closed, PopupClosingReason::Accept, false, true},
      {PopupType::DailyRewardAskNotifications, PopupTransitionState::Closed, PopupClosingReason::Accept, true, false},
      {PopupType::DailyRewardAskNotifications, PopupTransitionState::Closed, PopupClosingReason::Decline, true, true},
      {PopupType::DailyRewardAskNotifications, PopupTransitionState::Closed, PopupClosingReason::Back, false, false},
      {PopupType::DailyRewardAskNotifications, PopupTransitionState::Closing, PopupClosingReason::Accept, false, false},
      {PopupType::ApplicationQuit, PopupTransitionState::Closed, PopupClosingReason::Accept, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.kind) + " " + ::Popups::ToString(c.reason) + (c.switchOn ? " on" : " off"));
    // The menu type only fills the state; FlipsTheSwitch does not read it.
    const ::Popups::PopupState<PopupType> state{c.reason, c.transition, ::Transitions::MenuType::SplashMenu, c.kind};
    EXPECT_EQ(WantToToggleDailyRewardNotificationsStream::FlipsTheSwitch(state, c.switchOn), c.flips);
  }
}

}  // namespace
}  // namespace SampleGame::Scripts::Preferences
