#pragma once
/// Leaving a level: the back key, the in-game header's home button (and its
/// box and theme-unlock buttons, where the scene has them) and the board's
/// own way out of a timed daily level become one leave signal, with the level
/// being played; and the in-game menu's installer, which binds it.
///
/// A request counts only while the in-game menu is open and the board allows
/// an action (not while a word is taken away, a popup or a tip shows). In a
/// timed daily level the back confirmation is asked for first (the board's
/// own way out, after a quit at time-over, says so), and the level is left
/// only when that popup closes with Accept; elsewhere the signal follows each
/// kept request at once.

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "board/state/board_neighbours.h"
#include "board/state/board_signals.h"
#include "board/state/in_game_async_action_allowed_service.h"
#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/where.h"
#include "engine/rx/with_latest_from.h"
#include "foundations/controllers/binding_extensions.h"
#include "foundations/streams/hot_streams.h"
#include "game/ingame/ingame_menu_signals.h"
#include "meta/daily/timed/daily_puzzle_timer_popups.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"
#include "shared/levels/level_config_data.h"
#include "shared/levels/level_flow_models.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/buttons/button.h"

namespace Lettora::Scripts::Runtime::InGame {

class WantToBackFromInGameMenuStream final
    : public Common::AbstractHotStream<WantToBackFromInGameMenu<Levels::LevelConfigData>>,
      public IWantToBackFromInGameMenuStream {
 public:
  using Left = WantToBackFromInGameMenu<Levels::LevelConfigData>;
  using Button = Common::Component::Runtime::IButton;
  template <engine::di::FixedString Name>
  using OptionalButton = engine::di::Optional<engine::di::Id<Name, Button>>;
  struct Dependencies {
    std::shared_ptr<::Transitions::IWantToBackStream> backKey;
    engine::di::Id<"InGameMenu/HomeButton", Button> homeButton;
    OptionalButton<"InGame/Header/Box"> headerBox;
    std::shared_ptr<Common::IObservable<Proto::WantToBackFromDailyPuzzleSignal>> backFromDailyPuzzle;
    OptionalButton<"InGame/Header/SplashUnlockThemeAvailableInGameButton"> themeUnlockButton;
    std::shared_ptr<::Transitions::ICurrentMenuStateController> menuState;
    std::shared_ptr<Proto::IInGameAsyncActionAllowedService> actionAllowed;
    std::shared_ptr<::Transitions::ICurrentLevelStream<Levels::LevelConfigData>> currentLevel;
    engine::di::Optional<DailyPuzzle::DailyPuzzleTimerBackPopupController> backConfirmation;
    engine::di::Optional<::Popups::IPopupController<Popups::PopupType>> popups;
  };
  using Interfaces = engine::di::Interfaces<IWantToBackFromInGameMenuStream, Common::IObservable<Left>>;

  explicit WantToBackFromInGameMenuStream(Dependencies dependencies) : deps(std::move(dependencies)) {}

 protected:
  engine::rx::Observable<Left> Describe() override {
    using engine::rx::Unit;
    auto fromPlayer = [](const auto&) { return false; };
    std::vector<engine::rx::Observable<bool>> requests{
        deps.backKey->AsObservable() | engine::rx::Select(fromPlayer),
        deps.backFromDailyPuzzle->AsObservable() |
            engine::rx::Select([](const Proto::WantToBackFromDailyPuzzleSignal&) { return true; }),
        deps.homeButton->OnClickAsObservable() | engine::rx::Select(fromPlayer)};
    for (const std::shared_ptr<Button>& button : {std::shared_ptr<Button>(deps.headerBox), std::shared_ptr<Button>(deps.themeUnlockButton)}) {
      if (button) requests.push_back(button->OnClickAsObservable() | engine::rx::Select(fromPlayer));
    }
    auto menu = deps.menuState;
    auto board = deps.actionAllowed;
    std::shared_ptr<DailyPuzzle::DailyPuzzleTimerBackPopupController> confirmation = deps.backConfirmation;
    std::vector<engine::rx::Observable<Unit>> leaves{
        engine::rx::Merge(std::move(requests)) | engine::rx::Where([menu, board](bool) {
          return menu->CurrentMenuState().Value().IsOpen(::Transitions::MenuType::InGameMenu) && board->IsActionAllowed();
        }) |
        engine::rx::Where([confirmation](bool backFromTimer) {
          if (!confirmation || !confirmation->ShouldShowBackPopup()) return true;
          confirmation->AskToLeave(backFromTimer);
          return false;
        }) |
        engine::rx::Select([](bool) { return Unit{}; })};
    if (confirmation && deps.popups) {
      leaves.push_back(deps.popups->CurrentPopupState().AsObservable() |
                       engine::rx::Where([](const ::Popups::PopupState<Popups::PopupType>& state) {
                         return state.CustomInfo == Popups::PopupType::DailyPuzzleTimedBack &&
                                state.TransitionState == ::Popups::PopupTransitionState::Closed &&
                                state.ClosingReason == ::Popups::PopupClosingReason::Accept;
                       }) |
                       engine::rx::Select([](const ::Popups::PopupState<Popups::PopupType>&) { return Unit{}; }));
    }
    return engine::rx::Merge(std::move(leaves)) | engine::rx::WithLatestFrom(deps.currentLevel->AsObservable()) |
           engine::rx::Select([](const std::tuple<Unit, ::Transitions::LevelConfigurationPtr<Levels::LevelConfigData>>& left) {
             return Left{std::get<1>(left)};
           });
  }

 private:
  Dependencies deps;
};

/// The in-game menu's bindings: its leave signal. The header's rewards icon
/// and the rewarded-ad tip are not built yet.
template <class TLevelConfigData>
class InGameMenuInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    Common::BindingExtensions::BindStream<WantToBackFromInGameMenuStream>(container);
  }
};

}  // namespace Lettora::Scripts::Runtime::InGame
