/*
 * Keeps one record of paid and blocked dates in memory and mirrors it to a file chosen by the
 * current language. Three streams drive it once it is initialised: localisation ready loads the
 * record, a loaded level may charge for its date, and the debug signal empties the record. Dates
 * are compared as the text keys of DailyPuzzleDateKey, so the time of day plays no part. The
 * unlocking and blocking calls change the record first and then write it whole.
 */
#include "meta/daily/daily_puzzle_save_unlock_controller.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/log.h"
#include "foundations/result/result_exception_extensions.h"
#include "shared/saves/save_files.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {

namespace {
constexpr std::string_view kUnlockSaveStep = "daily puzzle unlock save";

// Compares whole strings, so a date is found only in the exact form DailyPuzzleDateKey gives it.
bool Holds(const std::vector<std::string>& keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}
}  // namespace

// Nothing is subscribed or read here; the record stays empty until InitializeController has run
// and the localisation signal arrives.
DailyPuzzleSaveUnlockController::DailyPuzzleSaveUnlockController(
    std::shared_ptr<Common::IO::IIoService> ioService, std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
    std::shared_ptr<Common::IObservable<::Localization::LocalizationInitializedInfo>> localizationReady,
    std::shared_ptr<LoadStream> loadStream, std::shared_ptr<Currencies::ICurrenciesBalanceController> currencies,
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues,
    std::shared_ptr<::User::IDebugPanelDailyGameSaveClearStream> debugClear, std::shared_ptr<IUsingTimedDailyPuzzle> timedMode,
    std::shared_ptr<::User::ConfigPaths> paths, std::shared_ptr<engine::core::Clocks> clocks,
    std::shared_ptr<engine::core::FrameLoop> loop, std::shared_ptr<IHourglassValueController> hourglasses)
    : ioService(std::move(ioService)),
      localizationManager(std::move(localizationManager)),
      localizationReady(std::move(localizationReady)),
      loadStream(std::move(loadStream)),
      currencies(std::move(currencies)),
      configValues(std::move(configValues)),
      debugClear(std::move(debugClear)),
      timedMode(std::move(timedMode)),
      paths(std::move(paths)),
      clocks(std::move(clocks)),
      loop(std::move(loop)),
      hourglasses(std::move(hourglasses)) {}

bool DailyPuzzleSaveUnlockController::IsUnlocked(const engine::core::DateTime& date) const {
  // A block outweighs a payment: a date in both lists counts as locked here while the timed mode
  // is on.
  return Holds(saveMetaData.DateUnlocked().Unlocked(), DailyPuzzleDateKey(date)) && !IsBlocked(date);
}

bool DailyPuzzleSaveUnlockController::IsBlocked(const engine::core::DateTime& date) const {
  // Stored blocks are ignored while the mode is off, not erased, so they count again once it is
  // on.
  if (!timedMode->IsUsingTimedDailyPuzzle()) return false;
  return Holds(saveMetaData.DateBlocked().Blocked(), DailyPuzzleDateKey(date));
}

bool DailyPuzzleSaveUnlockController::IsUnlock(const engine::core::DateTime& date) const {
  const auto today = engine::core::DateTime::Today(*clocks);
  // In the timed mode this is true even for a blocked date, so a caller that cares about blocks
  // has to ask IsBlocked as well.
  if (DailyPuzzleDateKey(today) == DailyPuzzleDateKey(date) || timedMode->IsUsingTimedDailyPuzzle()) return true;
  return IsUnlocked(date);
}

void DailyPuzzleSaveUnlockController::UnlockNewDate(const engine::core::DateTime& date) {
  const std::string key = DailyPuzzleDateKey(date);
  // Only the adding depends on the key being new; the block is lifted and the file written on each
  // call.
  if (!Holds(saveMetaData.DateUnlocked().Unlocked(), key)) saveMetaData.DateUnlocked().AddUnlock(key);
  saveMetaData.DateBlocked().RemoveBlockIfPresent(key);
  SaveMetaData();
}

void DailyPuzzleSaveUnlockController::BlockNewDate(const engine::core::DateTime& date) {
  // Adds without looking for an earlier entry. A date blocked twice is listed twice, and one
  // UnlockNewDate takes away one of the two.
  saveMetaData.DateBlocked().AddBlock(DailyPuzzleDateKey(date));
  SaveMetaData();
}

// The language goes into the file name as it is; SaveMetaData and Load check that it is a language
// code before they call this.
std::filesystem::path DailyPuzzleSaveUnlockController::UserSaveDataPathForMetaData(const std::string& lang) const {
  return paths->PersistentDataPath() / ("dailyPuzzleDateMetaData-" + lang + ".json");
}

std::filesystem::path DailyPuzzleSaveUnlockController::UserSaveDataPathForUnlock(const std::string& lang) const {
  return paths->PersistentDataPath() / ("dailyPuzzleUnlock-" + lang + ".json");
}

void DailyPuzzleSaveUnlockController::SaveMetaData() {
  const std::string& language = localizationManager->GetLanguage();
  // No file name is built from something that is not a language code.
  if (!::User::ConfigPaths::IsLanguageCode(language)) {
    engine::core::Log::Error("Daily puzzle unlock save: no language code to write under (\"" + language + "\")");
    // The change stays in memory even though it is not written.
    return;
  }
  const auto written = ioService->SafeSerializeToStringAndWriteDataToFile(
      saveMetaData, &DailyPuzzleUnlockSaveJson::ToJson, UserSaveDataPathForMetaData(language), false);
  Brovik::Common::ResultExceptionExtensions::LogIfExceptionAndCondition(written, true);
}

void DailyPuzzleSaveUnlockController::Load() {
  const std::string& language = localizationManager->GetLanguage();
  if (!::User::ConfigPaths::IsLanguageCode(language)) {
    engine::core::Log::Error("Daily puzzle unlock save: the language \"" + language + "\" is not a language code");
    return;
  }
  const auto path = UserSaveDataPathForMetaData(language);
  std::string text;
  // Collects the cause from either failure, the read or the parse, so that both go through the
  // same handling below.
  std::exception_ptr error;
  const auto read = ioService->SafeReadText(path, false);
  if (read.TryUnwrap(text)) {
    try {
      // FromJson throws before the assignment takes place, so a damaged file leaves the record in
      // memory as it was.
      saveMetaData = DailyPuzzleUnlockSaveJson::FromJson(text);
      return;
    } catch (const std::exception&) {
      error = std::current_exception();
    }
  } else {
    read.TryGetErr(error);
  }
  // A damaged file goes aside before the migration can write over it; a missing one is silent.
  ::User::KeepUnreadableSaveFile(*ioService, kUnlockSaveStep, path, error);
  // A copy, because the fallback hands it back as the new value of saveMetaData. With neither file
  // usable, the dates already in memory therefore survive a Load.
  const DailyPuzzleSaveMetaData current = saveMetaData;
  saveMetaData = ioService->SafeReadFileAndConvertIfPresentOrTryOldPathOrDefault(
      path, UserSaveDataPathForUnlock(language), &DailyPuzzleUnlockSaveJson::FromJson,
      &DailyPuzzleUnlockSaveJson::LegacyFromJson,
      [](const DailyPuzzleUnlocked& legacy) { return DailyPuzzleSaveMetaData(legacy); }, &DailyPuzzleUnlockSaveJson::ToJson,
      [&current] { return current; }, false, false, false, true, true, true);
}

void DailyPuzzleSaveUnlockController::LevelLoading(
    const Common::LevelConfig::ILevelConfiguration<Levels::LevelConfigData>& level) {
  // Other level types neither pay nor touch the record, whatever date they carry.
  if (level.LevelType() != Common::LevelConfig::LevelType::DailyPuzzle) return;
  const engine::core::DateTime date = level.Date();
  // The coin price and the hourglass exclude each other: IsUnlock is true throughout the timed
  // mode, and IsBlocked is false outside it.
  if (!IsUnlock(date)) {
    // Both run whatever the balance: a refusal reaches the player as a coin bankruptcy, and the date stays paid for.
    UnlockNewDate(date);
    const int32_t price = configValues->GetIntValue(kPriceKey);
    // The amount is a change to the balance, hence the minus: a price of 25 is asked as -25.
    currencies->TryTransaction(Currencies::CurrencyType::Coins, Currencies::CurrencyUpdateReason::SpendForOldDailyPuzzle,
                               -price);
  }
  if (IsBlocked(date)) {
    // The posted task holds no ownership, so if the hourglass controller is gone by the time it
    // runs, nothing is spent.
    std::weak_ptr<IHourglassValueController> weak = hourglasses;
    loop->Post([weak] {
      if (const auto spender = weak.lock()) spender->TrySpend1Hourglass();
    });
  }
}

void DailyPuzzleSaveUnlockController::InitializeController() {
  Disposable.Add(localizationReady->Subscribe([this](const ::Localization::LocalizationInitializedInfo&) { Load(); }));
  Disposable.Add(loadStream->Subscribe([this](const ::Transitions::LoadedLevelData<Levels::LevelConfigData, float>& loaded) {
    // A load can arrive without a level configuration; it is passed over.
    if (loaded.LevelConfiguration) LevelLoading(*loaded.LevelConfiguration);
  }));
  Disposable.Add(debugClear->Subscribe([this](const engine::rx::Unit&) {
    // Writes over the current language's file alone; the files of other languages keep their
    // dates.
    saveMetaData = DailyPuzzleSaveMetaData();
    SaveMetaData();
  }));
}

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
