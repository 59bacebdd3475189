#pragma once
/// The daily puzzle calendar (menu DailyPuzzleMenu): opened from the home
/// screen, the end or the leaving of a daily level and the way back from the
/// shop, it draws the month over the daily save, lets the player pick a date
/// and closes to play it (an older date still to pay closes to the shop when
/// coins are short), to play the next classic level, to the shop or home.
/// After a finished daily level it validates the date, raises the month's
/// progress and takes the gift that the new count reaches, then opens for
/// play again. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/clocks.h"
#include "engine/core/date_time.h"
#include "engine/di/inject.h"
#include "engine/rx/disposable.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/optional/optional.h"
#include "foundations/streams/observable_contract.h"
#include "game/daily/daily_puzzle_popup_view.h"
#include "game/ingame/ingame_menu_signals.h"
#include "meta/daily/daily_puzzle_month_grid.h"
#include "meta/daily/daily_puzzle_popup_signals.h"
#include "meta/daily/daily_puzzle_reward_controller.h"
#include "meta/daily/daily_puzzle_save_unlock_controller.h"
#include "meta/daily/daily_puzzle_state_machine.h"
#include "meta/daily/hourglass_balance.h"
#include "platform/config/config_values.h"
#include "platform/config/game_configuration_streams.h"
#include "platform/localisation/localization_manager.h"
#include "shared/currencies/currency_type.h"
#include "shared/levels/level_config_data.h"
#include "shared/popups/popup_type.h"
#include "shared/saves/daily_game_save_data_controller.h"
#include "shared/user/user_contracts.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {

/// The calendar's state as the foreground's shop icon reads it.
class IDailyPuzzlePopupController : public virtual Common::IObservable<DailyPuzzlePopupState> {
 public:
  /// No popup shown, and the calendar open for the player's choice.
  virtual bool CanOpenShop() const = 0;
};

class DailyPuzzlePopupController final : public Common::AbstractController,
                                         public IDailyPuzzlePopupController,
                                         public virtual Common::IObservable<WantToShowHourglassBuyPopupFromDailyChoicePlay>,
                                         public virtual Common::IObservable<WantToHideDailyPuzzlePopup<Levels::LevelConfigData>> {
 public:
  using L = Levels::LevelConfigData;
  using Hide = WantToHideDailyPuzzlePopup<L>;
  using Show = WantToShowDailyPuzzlePopup<L>;
  using Level = std::shared_ptr<Common::LevelConfig::ILevelConfiguration<L>>;
  using PopupStates = Common::IObservable<::Popups::PopupState<Popups::PopupType>>;
  /// How long the validated date and the gift are shown before the calendar opens for play again.
  static constexpr double kValidationSeconds = 0.6;
  static constexpr double kRewardSeconds = 0.6;

  struct Dependencies {
    engine::di::Id<"DailyPuzzleMenu", DailyPuzzlePopupExposer> exposer;
    std::shared_ptr<::Transitions::ICurrentMenuStateController> menuState;
    std::shared_ptr<PopupStates> popupStates;
    std::shared_ptr<::Localization::ILocalizationManager> localization;
    std::shared_ptr<Common::IObservable<::Localization::LocalizationInitializedInfo>> localizationReady;
    std::shared_ptr<Common::LevelConfig::IDailyLevelReactiveProperty<L>> dailyConfiguration;
    std::shared_ptr<Common::LevelConfig::IGameConfigurationReactiveProperty<L, Levels::CategoryConfigurationData>>
        gameConfiguration;
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues;
    std::shared_ptr<::User::IDailyGameSaveDataReactiveProperty<float>> dailySave;
    std::shared_ptr<::User::IUserLastCompletedLevelStream<L>> lastCompletedLevel;
    std::shared_ptr<Currencies::ICurrenciesBalanceController> balances;
    std::shared_ptr<Currencies::ICurrenciesCurrentValueController> currentValues;
    std::shared_ptr<IDailyPuzzleRewardController> rewards;
    // Lazy: both hear the level flow, which plays the level that this calendar's closing carries.
    engine::di::Lazy<Common::IObservable<Show>> showRequests;
    engine::di::Lazy<IDailyPuzzleSaveUnlockService> unlocks;
    std::shared_ptr<IHourglassStateProvider> hourglasses;
    std::shared_ptr<IUsingTimedDailyPuzzle> timedMode;
    std::shared_ptr<Common::IObservable<InGame::ForegroundShopIconClickedInfo>> shopIcon;
    std::shared_ptr<::Transitions::IWantToBackStream> backKey;
    std::shared_ptr<engine::core::Clocks> clocks;
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  };
  using Interfaces = engine::di::Interfaces<Common::IObservable<Hide>, IDailyPuzzlePopupController,
                                            Common::IObservable<DailyPuzzlePopupState>,
                                            Common::IObservable<WantToShowHourglassBuyPopupFromDailyChoicePlay>>;

  explicit DailyPuzzlePopupController(Dependencies deps);

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Hide> o) override { return hides.SubscribeObserver(std::move(o)); }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<DailyPuzzlePopupState> o) override {
    return machine.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToShowHourglassBuyPopupFromDailyChoicePlay> o) override {
    return hourglassRequests.SubscribeObserver(std::move(o));
  }
  bool CanOpenShop() const override;

  DailyPuzzlePopupState State() const { return machine.CurrentState(); }
  /// The month on display as last drawn, and the selected date if any.
  const MonthGrid& Grid() const { return grid; }
  std::optional<engine::core::DateTime> SelectedDate() const;

 protected:
  void InitializeController() override;

 private:
  using E = DailyPuzzlePopupEvent;
  void Raise(E event) { machine.HandleTransitionEvent(event); }
  void After(double seconds, E event);
  void OnState(DailyPuzzlePopupState state);
  void OnMenuState(const ::Transitions::MenuState& menu);
  void Opening();
  void DrawMonth(bool validating);
  void DrawCell(int week, int day);
  void Select(std::optional<std::pair<int, int>> cell, bool bump);
  void UpdatePlayButton();
  void TryToPlaySelectedDay();
  void PlayClassic(const Common::Optional<Level>& lastCompleted);
  void ClosePopup(DailyPopupPuzzleClosingReason reason);
  void PlayValidDailyPuzzle();
  void ConsumeReward();
  void SetProgress(int32_t nbComplete);
  /// The finished daily levels of the month of `month`.
  int32_t CompletedInMonth(const engine::core::DateTime& month) const;
  int32_t Price() const;
  void SetHeaders();

  Dependencies own;
  DailyPuzzleStateMachine machine;
  engine::rx::SerialDisposable pending;
  Common::Optional<Level> levelToShow;
  engine::core::DateTime currentShow;
  MonthGrid grid;
  DailyPopupPuzzleClosingReason closingReason = DailyPopupPuzzleClosingReason::None;
  Common::Optional<Level> selectedLevel;
  PlayButtonState playButtonState = PlayButtonState::None;
  Common::Optional<Level> lastCompleted;
  engine::rx::Subject<Hide> hides;
  engine::rx::Subject<WantToShowHourglassBuyPopupFromDailyChoicePlay> hourglassRequests;
  ::Popups::PopupTransitionState popupTransition = ::Popups::PopupTransitionState::Closed;
};

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
