/*
 * Declares two controllers that meet only at the scene id "ForegroundMenu/ShopButton": one
 * resolves it as a button to listen to, the other as the exposer whose group and button it drives.
 * Both read the same menu and popup controllers, yet neither calls the other. A tap therefore
 * flows outward through the first one's subject, while state changes flow inward through the
 * second one's Update. The visibility and tap rules are static functions of their arguments, so
 * they can be evaluated without building a controller.
 */
#pragma once
/// The shop icon above every menu: its taps, published with the menu and
/// popup states of the moment (the navigation opens the shop from them), its
/// visibility (hidden on the loading screen and under the popups that cover
/// the whole screen) and where it may be tapped.

#include <memory>

#include "board/state/in_game_async_action_allowed_service.h"
#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "game/daily/daily_puzzle_popup_controller.h"
#include "game/daily/hourglass_popups.h"
#include "game/foreground/foreground_shop_icon_exposer.h"
#include "game/ingame/ingame_menu_signals.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/buttons/button.h"

namespace Lettora::Scripts::Runtime::Root {

using ShopIconPopups = ::Popups::IPopupController<Popups::PopupType>;

// Source of shop taps for the rest of the game. It is bound through IObservable, so subscribers
// depend on the tap's data and not on the button. It publishes every click it receives and does
// not check whether the shop may open; the states sent along let the subscriber decide.
class ForegroundShopIconClickedStream final : public Common::AbstractController,
                                              public Common::IObservable<InGame::ForegroundShopIconClickedInfo> {
 public:
  using IButton = Common::Component::Runtime::IButton;
  using Inject = engine::di::Deps<engine::di::Id<"ForegroundMenu/ShopButton", IButton>,
                                  ::Transitions::ICurrentMenuStateController, ShopIconPopups>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<InGame::ForegroundShopIconClickedInfo>>;
  // The parameters follow the order of the Inject list; change the two together.
  ForegroundShopIconClickedStream(std::shared_ptr<IButton> button, std::shared_ptr<::Transitions::ICurrentMenuStateController> menus,
                                  std::shared_ptr<ShopIconPopups> popups)
      : button(std::move(button)), menus(std::move(menus)), popups(std::move(popups)) {}
  // Hands the observer straight to the subject, so subscribing is possible before
  // InitializeController has connected the button; nothing is published until then.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<InGame::ForegroundShopIconClickedInfo> observer) override {
    return taps.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<IButton> button;
  std::shared_ptr<::Transitions::ICurrentMenuStateController> menus;
  std::shared_ptr<ShopIconPopups> popups;
  // Keeps no past taps: an observer that subscribes after a click does not receive it.
  engine::rx::Subject<InGame::ForegroundShopIconClickedInfo> taps;
};

using Foreground::ForegroundShopIconExposer;

// Decides when the icon shows and when it takes taps, as two separate answers: on a menu outside
// the tap rule's list the icon can be visible yet not interactable.
class ForegroundShopIconController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<::Transitions::ICurrentMenuStateController, ShopIconPopups,
                                  engine::di::Optional<Proto::IInGameAsyncActionAllowedService>,
                                  engine::di::Id<"ForegroundMenu/ShopButton", ForegroundShopIconExposer>,
                                  engine::di::Optional<DailyPuzzle::IDailyPuzzlePopupController>,
                                  engine::di::Optional<DailyPuzzle::IFirstDailyChoiceTimedTutorial>>;
  // `board`, `calendar` and `firstHourglassTip` may be null, matching the Optional entries of
  // Inject, and are tested before use. `menus`, `popups` and `icon` are used without a test and
  // must be set.
  ForegroundShopIconController(std::shared_ptr<::Transitions::ICurrentMenuStateController> menus,
                               std::shared_ptr<ShopIconPopups> popups,
                               std::shared_ptr<Proto::IInGameAsyncActionAllowedService> board,
                               std::shared_ptr<ForegroundShopIconExposer> icon,
                               std::shared_ptr<DailyPuzzle::IDailyPuzzlePopupController> calendar = nullptr,
                               std::shared_ptr<DailyPuzzle::IFirstDailyChoiceTimedTutorial> firstHourglassTip = nullptr)
      : menus(std::move(menus)), popups(std::move(popups)), board(std::move(board)), icon(std::move(icon)),
        calendar(std::move(calendar)), firstHourglassTip(std::move(firstHourglassTip)) {}

  /// Hidden while the loading menu shows, and under a full-screen popup until it is closed.
  static bool Visible(const ::Transitions::MenuState& menu, const ::Popups::PopupState<Popups::PopupType>& popup);
  /// Where opening the shop is allowed; `boardAllowed` counts only in a level, `calendarAllows` only on the calendar.
  static bool Interactable(const ::Transitions::MenuState& menu, const ::Popups::PopupState<Popups::PopupType>& popup,
                           bool boardAllowed, bool calendarAllows = false);
  // The last visibility decided, which is recorded even when the icon has no group to apply it to.
  bool IsOpen() const { return isOpen; }

 protected:
  void InitializeController() override;

 private:
  // Recomputes both answers from current values, so it may be called at any time and repeated
  // calls are harmless.
  void Update();
  // Applies visibility to the whole group: its object's active state, alpha, interactability and
  // raycast blocking change together.
  void Open(bool value);

  std::shared_ptr<::Transitions::ICurrentMenuStateController> menus;
  std::shared_ptr<ShopIconPopups> popups;
  std::shared_ptr<Proto::IInGameAsyncActionAllowedService> board;
  std::shared_ptr<ForegroundShopIconExposer> icon;
  std::shared_ptr<DailyPuzzle::IDailyPuzzlePopupController> calendar;
  std::shared_ptr<DailyPuzzle::IFirstDailyChoiceTimedTutorial> firstHourglassTip;
  // Must change only in Open, which compares against it to skip repeated values.
  bool isOpen = false;
};

}  // namespace Lettora::Scripts::Runtime::Root
