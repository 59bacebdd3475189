#include "board/surroundings/board_surroundings.h"

#include <gtest/gtest.h>

namespace Lettora::Scripts::Runtime::Proto {
namespace {

using ::Popups::PopupClosingReason;
using ::Popups::PopupTransitionState;
using ::Transitions::MenuState;
using ::Transitions::MenuType;
using ::Transitions::TransitionState;
using Popup = ::Popups::PopupState<GamePopup>;

TEST(FooterReset, PlaysOnlyWhenALevelIsLeftForTheHomeScreenOrTheLeaderboard) {
  struct Case {
    MenuType previous, current;
    TransitionState state;
    bool wanted;
  };
  const Case cases[] = {
      {MenuType::InGameMenu, MenuType::SplashMenu, TransitionState::Done, true},
      {MenuType::InGameMenu, MenuType::LeaderboardMenu, TransitionState::Done, true},
      {MenuType::InGameMenu, MenuType::SplashMenu, TransitionState::Opening, false},
      {MenuType::InGameMenu, MenuType::EndGameMenu, TransitionState::Done, false},
      {MenuType::EndGameMenu, MenuType::SplashMenu, TransitionState::Done, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.current) * 10 + static_cast<int>(c.previous));
    EXPECT_EQ(FooterResetWanted(MenuState{c.previous, c.current, c.state, false}), c.wanted);
  }
}

TEST(BonusRackCamera, OnWithTheInGameEndAndDailyMenusAndOnTheHomeScreenOnlyUnderTheDailyReward) {
  const Popup none{};
  const Popup dailyReward{PopupClosingReason::NotClosedByUser, PopupTransitionState::Opened, MenuType::SplashMenu,
                          GamePopup::DailyReward};
  const Popup other{PopupClosingReason::NotClosedByUser, PopupTransitionState::Opening, MenuType::SplashMenu,
                    GamePopup::BonusWords};
  struct Case {
    const char* name;
    MenuState menu;
    Popup popup;
    bool wanted;
  };
  const Case cases[] = {
      {"in game", {MenuType::SplashMenu, MenuType::InGameMenu, TransitionState::Done, false}, none, true},
      {"end of level", {MenuType::InGameMenu, MenuType::EndGameMenu, TransitionState::Done, false}, none, true},
      {"home, no popup", {MenuType::InGameMenu, MenuType::SplashMenu, TransitionState::Done, false}, none, false},
      {"home, daily reward", {MenuType::InGameMenu, MenuType::SplashMenu, TransitionState::Done, false}, dailyReward, true},
      {"home, other popup", {MenuType::InGameMenu, MenuType::SplashMenu, TransitionState::Done, false}, other, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BonusRackCameraWanted(c.menu, c.popup), c.wanted);
  }
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto
