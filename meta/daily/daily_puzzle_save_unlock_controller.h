#pragma once
/// Which older daily puzzles are free: today's always, an older date once paid
/// for, every date in the timed mode unless it was lost on time. The dates are
/// kept per language in "dailyPuzzleDateMetaData-<lang>.json" (compact JSON,
/// written atomically after every change), loaded when the localisation is
/// ready; the legacy "dailyPuzzleUnlock-<lang>.json" is migrated once and
/// deleted. A save file that exists but cannot be read is kept aside as
/// "<file>.bak" with one log line before the legacy file or an empty record
/// takes over.
///
/// The price is taken when a locked date's level loads, not when play is
/// pressed, so a level chosen before midnight and loaded after it pays as an
/// older date. "Today" is the device's local date, read at each question: a
/// clock moved back or forward only changes which date is today, and a date
/// paid for stays paid. Main thread only.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/clocks.h"
#include "engine/core/date_time.h"
#include "engine/core/frame_loop.h"
#include "engine/di/inject.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "meta/daily/daily_puzzle_timed_mode.h"
#include "meta/daily/daily_puzzle_unlock_save.h"
#include "meta/daily/hourglass_balance.h"
#include "platform/config/config_values.h"
#include "platform/config/level_configuration.h"
#include "platform/io/io_service.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/localization_startup.h"
#include "shared/currencies/currency_type.h"
#include "shared/levels/level_config_data.h"
#include "shared/levels/level_flow_models.h"
#include "shared/saves/config_paths.h"
#include "shared/user/user_contracts.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {

/// The calendar's questions; each takes a date of which only the day counts.
class IDailyPuzzleSaveUnlockService {
 public:
  virtual ~IDailyPuzzleSaveUnlockService() = default;
  /// Paid for, and not blocked.
  virtual bool IsUnlocked(const engine::core::DateTime& date) const = 0;
  /// Lost on time; never with the timed mode off.
  virtual bool IsBlocked(const engine::core::DateTime& date) const = 0;
  /// Playable without paying: today, any date in the timed mode, else a date paid for.
  virtual bool IsUnlock(const engine::core::DateTime& date) const = 0;
};

class DailyPuzzleSaveUnlockController final : public Common::AbstractController, public IDailyPuzzleSaveUnlockService {
 public:
  static constexpr std::string_view kPriceKey = "daily_puzzle_old_puzzle_price";
  using LoadStream = ::Transitions::ILoadGameLevelStream<Levels::LevelConfigData, float>;
  using Inject = engine::di::Deps<Common::IO::IIoService, ::Localization::ILocalizationManager,
                                  Common::IObservable<::Localization::LocalizationInitializedInfo>, LoadStream,
                                  Currencies::ICurrenciesBalanceController, ::DefaultConfig::Runtime::IConfigValuesService,
                                  ::User::IDebugPanelDailyGameSaveClearStream, IUsingTimedDailyPuzzle, ::User::ConfigPaths,
                                  engine::core::Clocks, engine::core::FrameLoop, IHourglassValueController>;
  using Interfaces = engine::di::Interfaces<IDailyPuzzleSaveUnlockService>;

  DailyPuzzleSaveUnlockController(
      std::shared_ptr<Common::IO::IIoService> ioService,
      std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
      std::shared_ptr<Common::IObservable<::Localization::LocalizationInitializedInfo>> localizationReady,
      std::shared_ptr<LoadStream> loadStream, std::shared_ptr<Currencies::ICurrenciesBalanceController> currencies,
      std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues,
      std::shared_ptr<::User::IDebugPanelDailyGameSaveClearStream> debugClear,
      std::shared_ptr<IUsingTimedDailyPuzzle> timedMode, std::shared_ptr<::User::ConfigPaths> paths,
      std::shared_ptr<engine::core::Clocks> clocks, std::shared_ptr<engine::core::FrameLoop> loop,
      std::shared_ptr<IHourglassValueController> hourglasses);

  bool IsUnlocked(const engine::core::DateTime& date) const override;
  bool IsBlocked(const engine::core::DateTime& date) const override;
  bool IsUnlock(const engine::core::DateTime& date) const override;

  void UnlockNewDate(const engine::core::DateTime& date);
  void BlockNewDate(const engine::core::DateTime& date);
  /// Writes the record to the current language's file; a failure is logged.
  void SaveMetaData();
  /// Reads the current language's file (or migrates the legacy one).
  void Load();

  const DailyPuzzleUnlocked& UnlockData() const { return saveMetaData.DateUnlocked(); }
  const DailyPuzzleBlocked& BlockData() const { return saveMetaData.DateBlocked(); }

  std::filesystem::path UserSaveDataPathForMetaData(const std::string& lang) const;
  std::filesystem::path UserSaveDataPathForUnlock(const std::string& lang) const;

 protected:
  void InitializeController() override;

 private:
  /// The level-load rules: a locked daily date pays its price, a blocked one an hourglass.
  void LevelLoading(const Common::LevelConfig::ILevelConfiguration<Levels::LevelConfigData>& level);

  std::shared_ptr<Common::IO::IIoService> ioService;
  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
  std::shared_ptr<Common::IObservable<::Localization::LocalizationInitializedInfo>> localizationReady;
  std::shared_ptr<LoadStream> loadStream;
  std::shared_ptr<Currencies::ICurrenciesBalanceController> currencies;
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues;
  std::shared_ptr<::User::IDebugPanelDailyGameSaveClearStream> debugClear;
  std::shared_ptr<IUsingTimedDailyPuzzle> timedMode;
  std::shared_ptr<::User::ConfigPaths> paths;
  std::shared_ptr<engine::core::Clocks> clocks;
  std::shared_ptr<engine::core::FrameLoop> loop;
  std::shared_ptr<IHourglassValueController> hourglasses;
  DailyPuzzleSaveMetaData saveMetaData;
};

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
