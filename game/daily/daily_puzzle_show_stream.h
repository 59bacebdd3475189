#pragma once
/// The requests to show the daily puzzle calendar: the home screen's Daily
/// button, the end of a daily level, leaving a daily level, and leaving the
/// shop back towards the calendar. A request made while a menu transition
/// runs is dropped, as the menu state machine would drop its menu change.

#include <memory>
#include <utility>

#include "engine/di/inject.h"
#include "engine/rx/rx.h"
#include "foundations/streams/hot_streams.h"
#include "game/home/splash_menu_signals.h"
#include "game/ingame/ingame_menu_signals.h"
#include "meta/daily/daily_puzzle_popup_signals.h"
#include "shared/levels/level_config_data.h"
#include "shared/levels/level_flow_models.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {

class WantToShowDailyPuzzlePopupStream final
    : public Common::AbstractHotStream<WantToShowDailyPuzzlePopup<Levels::LevelConfigData>> {
 public:
  using Show = WantToShowDailyPuzzlePopup<Levels::LevelConfigData>;
  using Level = ::Transitions::LevelConfigurationPtr<Levels::LevelConfigData>;
  using HomeButton = Menus::Splash::WantToDisplayDailyPuzzleListMenuFromSplashMenu;
  using LevelLeft = InGame::WantToBackFromInGameMenu<Levels::LevelConfigData>;
  struct Dependencies {
    std::shared_ptr<Common::IObservable<HomeButton>> homeButton;
    std::shared_ptr<::Transitions::IEndGameTriggerStream<Levels::LevelConfigData>> levelEnded;
    std::shared_ptr<Common::IObservable<LevelLeft>> levelLeft;
    std::shared_ptr<Common::IObservable<InGame::WantToBackFromShopMenu>> shopLeft;
    std::shared_ptr<::Transitions::ICurrentMenuStateController> menuState;
  };
  using Interfaces = engine::di::Interfaces<Common::IObservable<Show>>;

  explicit WantToShowDailyPuzzlePopupStream(Dependencies dependencies) : deps(std::move(dependencies)) {}

 protected:
  engine::rx::Observable<Show> Describe() override {
    using engine::rx::Select;
    using engine::rx::Where;
    const auto isDaily = [](const Level& level) {
      return level && level->LevelType() == Common::LevelConfig::LevelType::DailyPuzzle;
    };
    const auto withLevel = [](DailyPuzzleOpenSource source, const Level& level) {
      return Show{source, Common::Optionals::Of(level)};
    };
    // Held weakly: the menu state hears the level flow this stream follows, and an owning capture kept
    // both alive through each other after the scene ended.
    std::weak_ptr<::Transitions::ICurrentMenuStateController> menu = deps.menuState;
    return engine::rx::Merge(
               deps.homeButton->AsObservable() | Select([](const HomeButton&) { return Show{DailyPuzzleOpenSource::SplashButton, {}}; }),
               deps.levelEnded->AsObservable() | Where(isDaily) |
                   Select([withLevel](const Level& level) { return withLevel(DailyPuzzleOpenSource::GameCompleted, level); }),
               deps.levelLeft->AsObservable() | Where([isDaily](const LevelLeft& left) { return isDaily(left.LevelConfiguration); }) |
                   Select([withLevel](const LevelLeft& left) {
                     return withLevel(DailyPuzzleOpenSource::BackFromGame, left.LevelConfiguration);
                   }),
               deps.shopLeft->AsObservable() | Where([](const InGame::WantToBackFromShopMenu& left) {
                 return left.NextMenu == ::Transitions::MenuType::DailyPuzzleMenu;
               }) | Select([](const InGame::WantToBackFromShopMenu&) { return Show{DailyPuzzleOpenSource::BackFromShop, {}}; })) |
           Where([menu](const Show&) {
             const auto live = menu.lock();
             return live && live->CurrentMenuState().Value().TransitionState == ::Transitions::TransitionState::Done;
           });
  }

 private:
  Dependencies deps;
};

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
