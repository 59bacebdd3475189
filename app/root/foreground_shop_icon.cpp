/*
 * Turns clicks on the shop button into a published pair of menu and popup states, and keeps the
 * icon's visibility and tappability in step with the screens. Changes of the menu, the popup and,
 * where they are bound, the board and the calendar all end in Update. It ignores the value
 * delivered, reads the current ones afresh, passes them to the rules Visible and Interactable, and
 * applies the answers to the icon's group and button.
 */
#include "app/root/foreground_shop_icon.h"

#include "engine/scene/game_object.h"
#include "engine/scene/selectable.h"

namespace Lettora::Scripts::Runtime::Root {

using ::Popups::PopupTransitionState;
using ::Transitions::MenuType;
using PopupType = Popups::PopupType;

void ForegroundShopIconClickedStream::InitializeController() {
  Disposable.Add(button->OnClickAsObservable().Subscribe([this](engine::rx::Unit) {
    // The states are read inside the handler; read outside it, at subscription, they would go out
    // unchanged with later taps.
    taps.OnNext({menus->CurrentMenuState().Value(), popups->CurrentPopupState().Value()});
  }));
}

bool ForegroundShopIconController::Visible(const ::Transitions::MenuState& menu,
                                           const ::Popups::PopupState<PopupType>& popup) {
  if (menu.IsVisible(MenuType::LoadingMenu)) return false;
  const bool covering = popup.CustomInfo == PopupType::PrivacyPolicy || popup.CustomInfo == PopupType::ThemeUnlock ||
                        popup.CustomInfo == PopupType::LexicalIQProfile;
  // The popup's kind alone does not hide the icon: with CustomInfo still ThemeUnlock but the
  // transition Closed, `covering` is true and the result is true as well.
  return !covering || popup.TransitionState == PopupTransitionState::Closed;
}

bool ForegroundShopIconController::Interactable(const ::Transitions::MenuState& menu,
                                                const ::Popups::PopupState<PopupType>& popup, bool boardAllowed,
                                                bool calendarAllows) {
  const bool popupClosed = popup.TransitionState == PopupTransitionState::Closed;
  // In a level the board's answer decides alone, so an open popup is not considered here.
  if (menu.IsOpen(MenuType::InGameMenu)) return boardAllowed;
  for (MenuType open : {MenuType::SplashMenu, MenuType::ThemeMenu, MenuType::LeaderboardMenu, MenuType::ProfileMenu}) {
    if (menu.IsOpen(open)) return popupClosed;
  }
  if (menu.IsOpen(MenuType::DailyPuzzleMenu)) return calendarAllows;
  // A menu not listed above may still show the icon, but its button takes no taps.
  return false;
}

void ForegroundShopIconController::InitializeController() {
  Disposable.Add(menus->CurrentMenuState().AsObservable().Subscribe([this](const ::Transitions::MenuState&) { Update(); }));
  Disposable.Add(popups->CurrentPopupState().AsObservable().Subscribe(
      [this](const ::Popups::PopupState<PopupType>&) { Update(); }));
  if (board) Disposable.Add(board->ActionAllowed().AsObservable().Subscribe([this](bool) { Update(); }));
  if (calendar) Disposable.Add(calendar->Subscribe([this](DailyPuzzle::DailyPuzzlePopupState) { Update(); }));
}

void ForegroundShopIconController::Update() {
  const auto& menu = menus->CurrentMenuState().Value();
  const auto& popup = popups->CurrentPopupState().Value();
  Open(Visible(menu, popup));
  // On the calendar: only while it waits for the player's choice, and not during its first hourglass tip.
  const bool calendarAllows = calendar && calendar->CanOpenShop() && !(firstHourglassTip && firstHourglassTip->IsShowingTutorial());
  if (auto* button = icon->Button.Get()) {
    // Without a board the level case gets false, and without a calendar the calendar case does.
    button->SetInteractable(Interactable(menu, popup, board && board->IsActionAllowed(), calendarAllows));
  }
}

void ForegroundShopIconController::Open(bool value) {
  // Only a change reaches the group. As isOpen starts false, a first answer of false leaves the
  // group as the scene set it up.
  if (value == isOpen) return;
  isOpen = value;
  auto* group = icon->Group.Get();
  if (!group) return;
  group->GetGameObject().SetActive(value);
  group->SetAlpha(value ? 1.0f : 0.0f);
  group->SetInteractable(value);
  group->SetBlocksRaycasts(value);
}

}  // namespace Lettora::Scripts::Runtime::Root
