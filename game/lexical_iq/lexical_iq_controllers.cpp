/*
 * Measures finished games, keeps their totals in the preferences, and derives the player's Lexical
 * IQ statistics, bests and next threshold from them. The localization signal starts the loading of
 * the records and of the curves for the game language. A game end updates the history and then the
 * cumulative sums; the statistics controller joins the two with the curves into one result, which
 * the best and threshold controllers follow. Eligibility stands apart and depends on the
 * configuration values and the player's save.
 */
#include "game/lexical_iq/lexical_iq_controllers.h"

#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/tasks/asset_await.h"

namespace Lettora::Scripts::Runtime::LexicalIQ {

namespace {
constexpr const char* kTag = "#LexicalIQ# ";

/// Keeps a text that cannot be read beside its key, so nothing is lost when it is overwritten.
void KeepAside(engine::io::IPreferences& preferences, const std::string& key, const std::string& text) {
  // One backup is kept per key, so a second unreadable text replaces the first.
  preferences.SetString(key + ".bak", text);
}
}  // namespace

// A language the game has no content for falls back to the default game language, so the result
// can differ from the language shown by the localization.
std::string GameLanguage(const Localisation& localization, const Languages& languages) {
  const std::string& language = localization.GetLanguage();
  return languages.IsGameLanguageAvailable(language) ? language : languages.DefaultGameLanguage();
}

// ---------------------------------------------------------------- recorded values

LexicalIQCurrentUserRecordedValuesHistoryController::LexicalIQCurrentUserRecordedValuesHistoryController(
    std::shared_ptr<LocalizationReady> localizationReady, std::shared_ptr<Localisation> localization,
    std::shared_ptr<Languages> languages, std::shared_ptr<Loads> loads, std::shared_ptr<Ends> ends, std::shared_ptr<Moves> moves,
    std::shared_ptr<engine::io::IPreferences> preferences, std::shared_ptr<engine::core::Clocks> clocks)
    : localizationReady(std::move(localizationReady)),
      localization(std::move(localization)),
      languages(std::move(languages)),
      loads(std::move(loads)),
      ends(std::move(ends)),
      moves(std::move(moves)),
      preferences(std::move(preferences)),
      clocks(std::move(clocks)) {}

// Local time, not UTC, so that a day in the records turns over at the player's midnight. Durations
// and record dates both come from here and can be compared directly.
int64_t LexicalIQCurrentUserRecordedValuesHistoryController::NowTicks() const {
  return engine::core::DateTime::FromUnixMs(clocks->LocalNowMs(), engine::core::DateTimeKind::Local).Ticks();
}

// The history is loaded before the cumulative, because LoadLexicalIQCumulative falls back on the
// sums of the history when nothing is stored. Both wait for the localization signal; until then
// they hold no loaded value and a finished game is not recorded.
void LexicalIQCurrentUserRecordedValuesHistoryController::InitializeController() {
  Disposable.Add(localizationReady->Subscribe([this](const ::Localization::LocalizationInitializedInfo&) {
    history.SetValueAndForceNotify(LoadAndCleanLexicalIQHistory());
    SaveLexicalIQHistory();
    LoadLexicalIQCumulative();
  }));
  Disposable.Add(loads->Subscribe([this](const ::Transitions::LoadedLevelData<Levels::LevelConfigData, float>& loaded) {
    if (!loaded.LevelConfiguration) return;
    // Type and index together identify the level, so two level types that share an index are
    // measured separately.
    const auto pair = std::make_pair(loaded.LevelConfiguration->LevelType(), loaded.LevelConfiguration->LevelIndex());
    // The same level loaded again goes on with the measurement begun at its first load.
    if (lastLoaded == pair) return;
    lastLoaded = pair;
    // Loading a different level drops a measurement that had not ended, and its moves are not
    // recorded.
    measure = Measure{0, 0, NowTicks()};
  }));
  Disposable.Add(moves->Subscribe([this](const Proto::UserPlayOccurredInfo& move) {
    // Moves that arrive while no measurement runs are ignored.
    if (!measure) return;
    if (move.MoveStatus == Proto::MoveStatusType::ValidPlay) ++measure->validPlays;
    if (move.MoveStatus == Proto::MoveStatusType::BonusWord) ++measure->bonusWords;
  }));
  Disposable.Add(ends->Subscribe([this](const ::Transitions::EndGameResult<Levels::LevelConfigData, float>&) {
    if (!measure) return;
    // Copied and cleared before the update, so a second end signal for the same game finds no
    // measurement and adds nothing.
    const Measure done = *measure;
    measure.reset();
    UpdateHistoryOnGameEnded(done.validPlays, done.bonusWords, done.startTicks);
  }));
}

LexicalIQCurrentUserRecordedValuesHistoryController::HistoryPtr
LexicalIQCurrentUserRecordedValuesHistoryController::LoadAndCleanLexicalIQHistory() {
  auto loaded = std::make_shared<History>();
  const std::string key = HistoryKey();
  // A missing key is the normal first start and leaves an empty history. An unreadable text is
  // logged, kept aside and also replaced by an empty one, so a damaged entry does not stop the
  // loading.
  if (preferences->HasKey(key)) {
    const std::string text = preferences->GetString(key);
    try {
      *loaded = ReadHistory(text);
    } catch (const std::exception& error) {
      engine::core::Log::Error(std::string(kTag) + "Error loading Lexical IQ Current User History : " + error.what());
      KeepAside(*preferences, key, text);
      *loaded = History{};
    }
  }
  // Set after the read, which replaces the whole object and would overwrite the flag. The
  // statistics controller skips a history without it.
  loaded->initialized = true;
  const int64_t now = NowTicks();
  // Records with a positive day distance are dropped. One at distance 0 stays, and
  // UpdateHistoryOnGameEnded goes on adding to it.
  std::erase_if(loaded->recordedValues, [now](const LexicalIQCurrentUserRecordedValues& record) {
    return Formulas::DaysBefore(record.rd, now) > 0;
  });
  return loaded;
}

void LexicalIQCurrentUserRecordedValuesHistoryController::LoadLexicalIQCumulative() {
  auto loaded = std::make_shared<Cumulative>();
  const std::string key = CumulativeKey();
  if (preferences->HasKey(key)) {
    const std::string text = preferences->GetString(key);
    try {
      *loaded = ReadCumulative(text);
    } catch (const std::exception& error) {
      engine::core::Log::Error(std::string(kTag) + "Error loading Lexical IQ Current User Cumulative : " + error.what());
      KeepAside(*preferences, key, text);
      *loaded = Cumulative{};
    }
  } else {
    // No cumulative yet: the sums of the history, just loaded and cleaned, stand for it.
    if (const auto& cleaned = history.Value()) {
      for (const auto& record : cleaned->recordedValues) {
        auto& sum = loaded->recordedValue;
        sum = {sum.d + record.d, sum.vp + record.vp, sum.bw + record.bw, sum.ge + record.ge, sum.rd + record.rd};
      }
    }
  }
  // Set on all three paths, whether read, reset or summed; the first cumulative statistics wait
  // for this flag.
  loaded->initialized = true;
  // Published before saving, because SaveLexicalIQCumulative writes what the property holds. The
  // save also creates the key, so the next start reads the stored sums instead of adding up the
  // history again.
  cumulative.SetValueAndForceNotify(std::move(loaded));
  SaveLexicalIQCumulative();
}

void LexicalIQCurrentUserRecordedValuesHistoryController::SaveLexicalIQHistory() {
  // Nothing loaded means nothing to write; the stored text stays as it is.
  if (!history.Value()) return;
  preferences->SetString(HistoryKey(), WriteHistory(*history.Value()));
  preferences->Save();
}

void LexicalIQCurrentUserRecordedValuesHistoryController::SaveLexicalIQCumulative() {
  if (!cumulative.Value()) return;
  preferences->SetString(CumulativeKey(), WriteCumulative(*cumulative.Value()));
  preferences->Save();
}

void LexicalIQCurrentUserRecordedValuesHistoryController::UpdateHistoryOnGameEnded(int32_t validPlays, int32_t bonusWords,
                                                                                   int64_t startTicks) {
  // Both values must be loaded, otherwise a game would count in one and not in the other.
  if (!history.Value() || !cumulative.Value()) return;
  const int64_t now = NowTicks();
  // The ticks are subtracted as integers and divided as double, so float's lower precision does
  // not touch the large timestamps. A difference of 90 * kTicksPerSecond gives 90 seconds.
  const float duration = static_cast<float>(static_cast<double>(now - startTicks) / engine::core::kTicksPerSecond);
  const auto vp = static_cast<float>(validPlays);
  const auto bw = static_cast<float>(bonusWords);
  auto& records = history.Value()->recordedValues;
  auto today = std::find_if(records.begin(), records.end(),
                            [now](const LexicalIQCurrentUserRecordedValues& r) { return Formulas::DaysBefore(r.rd, now) == 0; });
  // Games of one day share a record. A record of 60 seconds, 4 valid plays, 1 bonus word and 1
  // game, followed by a game of 30 seconds with 3 valid plays, becomes 90, 7, 1 and 2, dated now.
  if (today == records.end()) {
    records.emplace_back(duration, vp, bw, 1.0f, now);
  } else {
    *today = {today->d + duration, today->vp + vp, today->bw + bw, today->ge + 1.0f, now};
  }
  // The records were changed in place and the pointer is the same, so the notification has to be
  // forced. Today's values are sent here and the cumulative ones below; the statistics controller
  // waits for both.
  history.SetValueAndForceNotify(history.Value());
  SaveLexicalIQHistory();
  auto& sum = cumulative.Value()->recordedValue;
  sum = {sum.d + duration, sum.vp + vp, sum.bw + bw, sum.ge + 1.0f, now};
  cumulative.SetValueAndForceNotify(cumulative.Value());
  SaveLexicalIQCumulative();
}

// Moves the dates back one day and leaves the cumulative untouched. A record of today becomes one
// of yesterday, so the next finished game starts a new record.
void LexicalIQCurrentUserRecordedValuesHistoryController::PushHistoryOneDayToThePast() {
  if (!history.Value()) return;
  for (auto& record : history.Value()->recordedValues) record.rd -= engine::core::kTicksPerDay;
  history.SetValueAndForceNotify(history.Value());
  SaveLexicalIQHistory();
}

// ---------------------------------------------------------------- curves

LexicalIQCurveValueController::LexicalIQCurveValueController(std::shared_ptr<Localisation> localization,
                                                             std::shared_ptr<LocalizationReady> localizationReady,
                                                             std::shared_ptr<engine::io::IAssetLoader> assets,
                                                             std::shared_ptr<Languages> languages)
    : localization(std::move(localization)),
      localizationReady(std::move(localizationReady)),
      assets(std::move(assets)),
      languages(std::move(languages)) {}

// For en_US this gives PlayerProfileCurveReferenceValues/en_US/en_US: the language names both the
// folder and the asset.
std::string LexicalIQCurveValueController::CurveAssetKey(const std::string& language) {
  return "PlayerProfileCurveReferenceValues/" + language + "/" + language;
}

void LexicalIQCurveValueController::InitializeController() {
  Disposable.Add(localizationReady->Subscribe([this](const ::Localization::LocalizationInitializedInfo&) {
    // A newer signal replaces a read still running.
    Read(CurveAssetKey(GameLanguage(*localization, *languages)), ++generation, Token()).Forget();
  }));
}

// The key and token are taken by value, since the coroutine goes on after the caller's temporaries
// are gone. The generation is the number this read was started with.
engine::tasks::Task<> LexicalIQCurveValueController::Read(std::string key, int64_t readGeneration,
                                                          engine::tasks::CancellationToken token) {
  // Declared outside the try so that the handle can be released on success, on failure and on
  // cancellation.
  std::shared_ptr<engine::io::AssetHandle> handle;
  std::optional<LexicalIQCurveValues> read;
  std::string failure;
  try {
    handle = assets->LoadAsync(key);
    if (!handle) throw std::runtime_error("the asset loader gave no handle for " + key);
    co_await engine::tasks::WaitForAsset(handle, token);
    read = ReadCurveValues(handle->Text());
  } catch (const engine::tasks::OperationCanceledException&) {
    // Cancellation is no error: the handle is released and the read ends without a log entry.
    if (handle) handle->Release();
    co_return;
  } catch (const std::exception& error) {
    failure = error.what();
  }
  // The curve values are parsed by now, so the asset is no longer needed. Releasing before the
  // checks below covers the early returns too.
  if (handle) handle->Release();
  // With two signals in a row, the first read carries 1 while generation is already 2. It ends
  // here, so late curves of the earlier language cannot replace the newer ones, and its failure is
  // not logged either.
  if (readGeneration != generation) co_return;
  if (!read) {
    engine::core::Log::Error(std::string(kTag) + "LOCAL EXCEPTION : " + failure);
    co_return;
  }
  read->initialized = true;
  curves.SetValue(*read);
}

// ---------------------------------------------------------------- statistics

void LexicalIQCurrentIQStatisticsValuesController::InitializeController() {
  // Computes the first cumulative statistics as soon as both the sums and the curves are
  // initialized, whichever comes last. It is called from both subscriptions, and cumulativeStarted
  // makes it take effect once. The copies held by the subscriptions share their state through
  // this.
  auto startCumulative = [this] {
    const auto& sums = records->CumulativeValue().Value();
    if (cumulativeStarted || !sums || !sums->Initialized() || !curves->Curves().Value().Initialized()) return;
    cumulativeStarted = true;
    pendingCumulative = Formulas::ComputeCumulativeLexicalIQ(*sums, curves->Curves().Value());
    Pair();
  };
  Disposable.Add(records->HistoryValue().Subscribe([this](const LexicalIQCurrentUserRecordedValuesHistoryController::HistoryPtr& h) {
    if (!h || !h->Initialized()) return;
    pendingToday = Formulas::ComputeTodayValues(*h, engine::core::DateTime::FromUnixMs(clocks->LocalNowMs(),
                                                                                        engine::core::DateTimeKind::Local)
                                                        .Ticks());
    Pair();
  }));
  Disposable.Add(records->CumulativeValue().Subscribe(
      [this, startCumulative](const LexicalIQCurrentUserRecordedValuesHistoryController::CumulativePtr& sums) {
        // After the first computation, each new cumulative is computed directly with the curves
        // held at that time. New curves alone recompute nothing; they count from the next
        // cumulative on.
        if (!cumulativeStarted) {
          startCumulative();
          return;
        }
        if (!sums) return;
        pendingCumulative = Formulas::ComputeCumulativeLexicalIQ(*sums, curves->Curves().Value());
        Pair();
      }));
  Disposable.Add(curves->Curves().Subscribe([startCumulative](const LexicalIQCurveValues&) { startCumulative(); }));
}

// Joins one cumulative result with one result of today and publishes them as a whole. A game end
// notifies the history first, so the call after it returns here, and the one after the cumulative
// publishes. Two histories in a row leave just the later one pending.
void LexicalIQCurrentIQStatisticsValuesController::Pair() {
  if (!pendingCumulative || !pendingToday) return;
  LexicalIQStatisticsValues result = *pendingCumulative;
  result.TodayBrainActivity = pendingToday->TodayBrainActivity;
  result.TodayLexicalAgility = pendingToday->TodayLexicalAgility;
  result.TodayVisualization = pendingToday->TodayVisualization;
  result.TodayVocabulary = pendingToday->TodayVocabulary;
  result.Initialized = true;
  // Cleared before publishing, so neither half is used twice and an observer that triggers new
  // values starts a fresh pair.
  pendingCumulative.reset();
  pendingToday.reset();
  statistics.SetValueAndForceNotify(result);
}

// ---------------------------------------------------------------- eligibility

bool LexicalIQEligibiltyService::IsEligible() const {
  // Guards the read below, as the minimum level is not available before the configuration values
  // are filled.
  if (!valuesReady) return false;
  const auto& save = currentSave->Value().UserSaveData;
  // The minimum itself is enough: with a minimum of 10, a highest completed level of 10 is
  // eligible and 9 is not. Without a save the answer is no.
  return save && save->MaxLevelIndexCompleted() >= values->GetIntValue("lexical_iq_availability_min_level");
}

void LexicalIQEligibiltyService::InitializeController() {
  Disposable.Add(configReady->Subscribe([this](const ::DefaultConfig::Runtime::ConfigValuesInitializedInfo&) {
    // A repeated signal must not subscribe to the saves again.
    if (valuesReady) return;
    valuesReady = true;
    listening = saves->Subscribe([this](const std::shared_ptr<::User::IUserSaveData<float>>&) { eligible.SetValue(IsEligible()); });
  }));
  // The saves subscription does not exist yet at this point, so its disposal is registered as an
  // action that reads listening when it runs.
  Disposable.Add(engine::rx::Disposable::Create([this] { listening.Dispose(); }));
}

// ---------------------------------------------------------------- bests and threshold

void LexicalIQAllTimeBestBaseController::InitializeController() {
  Disposable.Add(localizationReady->Subscribe([this](const ::Localization::LocalizationInitializedInfo&) {
    // Ends the subscription of the previous localization signal, so a repeated signal leaves one
    // and a value is not considered twice.
    following.Dispose();
    const std::string key = PreferenceKey();
    // The stored best is taken in before the statistics are followed, so a first lower value
    // cannot appear as the best.
    if (preferences->HasKey(key)) Consider(preferences->GetFloat(key));
    following = statistics->Statistics().Subscribe([this](const LexicalIQStatisticsValues& values) {
      if (const auto value = Take(values)) Consider(*value);
    });
  }));
  Disposable.Add(engine::rx::Disposable::Create([this] { following.Dispose(); }));
}

void LexicalIQAllTimeBestBaseController::Consider(float value) {
  // NaN or infinity would stay as a best that no later value could beat, so neither is stored.
  if (!std::isfinite(value)) return;
  const std::string key = PreferenceKey();
  // The first finite value is stored whatever its size; after that a value must be strictly
  // greater. With 120 stored, 110 writes nothing and 125 replaces it. The stored best passed in at
  // the start equals itself and causes no write.
  if (!preferences->HasKey(key) || value > preferences->GetFloat(key)) {
    preferences->SetFloat(key, value);
    preferences->Save();
  }
  // Written as a negation so that a held NaN also gives way: comparisons with NaN are false, and
  // value > NaN would block the update.
  if (!(value <= best.Value().Value)) best.SetValue(AllTimeBestValue{value, true});
}

LexicalIQNextThresholdController::LexicalIQNextThresholdController(std::shared_ptr<LexicalIQCurrentIQStatisticsValuesController> statistics)
    : statistics(std::move(statistics)) {}

LexicalIQNextThreshold LexicalIQNextThresholdController::NextThresholdFor(float lexicalIQ) {
  static const std::vector<LexicalIQNextThreshold> thresholds = [] {
    std::vector<LexicalIQNextThreshold> marks;
    // The marks must stay in ascending order, because the search below returns the first one above
    // the score.
    for (int mark : {85, 115, 130, 145, 200}) marks.push_back({"LexicalIQ_Threshold_" + std::to_string(mark), static_cast<float>(mark), true});
    return marks;
  }();
  // Strictly above: 84.5 gives 85, while exactly 115 gives 130. A score of 200 or more passes all
  // the marks and gets the last one, 200, so there is always a threshold to show.
  for (const auto& threshold : thresholds)
    if (threshold.Value > lexicalIQ) return threshold;
  return thresholds.back();
}

void LexicalIQNextThresholdController::InitializeController() {
  Disposable.Add(statistics->Statistics().Subscribe([this](const LexicalIQStatisticsValues& values) {
    // Statistics not yet computed are skipped, so no threshold is derived from a default score.
    if (values.Initialized) UpdateNextLexicalThreshold();
  }));
}

void LexicalIQNextThresholdController::UpdateNextLexicalThreshold() {
  // Reads the score back from the property instead of taking it as an argument, so the property
  // must already hold the new value when its observers run.
  next.SetValue(NextThresholdFor(statistics->Statistics().Value().LexicalIQ));
}

}  // namespace Lettora::Scripts::Runtime::LexicalIQ
