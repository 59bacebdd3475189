/*
 * Keeps the quiz records of the current language as an observable value and mirrors each change to
 * a JSON file. InitializeController subscribes to the signals: an announcement of the questions
 * loads the file and merges in the old preference, and later starts, ends and payments replace
 * single records. Changes are made on a copy and go through Publish, which sorts, notifies and
 * writes, in that order. The path is worked out anew for each read and write, so a language change
 * needs a new announcement before further changes, or the old records would go to the new file.
 */
#include "meta/quiz/quiz_save_controller.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/core/composite_format.h"
#include "engine/core/log.h"
#include "meta/quiz/quiz_save_json.h"
#include "shared/saves/save_files.h"

namespace Quiz::Runtime {

namespace {

// No language has near this many quizzes; a larger legacy value is damage, not progress.
constexpr int32_t kLegacyRecordsAtMost = 10000;

// The sort is stable, so records with the same index, which a file might hold, keep their order,
// and the lookups that take the first match keep giving the same answer.
void SortByQuiz(std::vector<QuizEntrySave>& entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const QuizEntrySave& a, const QuizEntrySave& b) { return a.QuizIndex < b.QuizIndex; });
}

// Removes the first match and does nothing without one. Callers then append the new record, which
// keeps one record per quiz as long as the list started that way.
void RemoveRecordOf(std::vector<QuizEntrySave>& entries, int32_t quizIndex) {
  const auto same = std::find_if(entries.begin(), entries.end(),
                                 [quizIndex](const QuizEntrySave& kept) { return kept.QuizIndex == quizIndex; });
  if (same != entries.end()) entries.erase(same);
}

}  // namespace

QuizSaveStore::QuizSaveStore(std::shared_ptr<Common::IObservable<QuizPaid>> quizPaidStream,
                             std::shared_ptr<Common::IObservable<QuizStarted>> quizStartedStream,
                             std::shared_ptr<Common::IObservable<QuizInitializedInfo>> quizInitializedStream,
                             std::shared_ptr<Common::IO::IIoService> ioService, std::shared_ptr<::User::ConfigPaths> configPaths,
                             std::shared_ptr<engine::io::IPreferences> preferences,
                             std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
                             std::shared_ptr<const QuizTable> table, ConfigurationLanguage configurationLanguage)
    : quizPaidStream(std::move(quizPaidStream)),
      quizStartedStream(std::move(quizStartedStream)),
      quizInitializedStream(std::move(quizInitializedStream)),
      ioService(std::move(ioService)),
      configPaths(std::move(configPaths)),
      preferences(std::move(preferences)),
      localizationManager(std::move(localizationManager)),
      table(std::move(table)),
      configurationLanguage(std::move(configurationLanguage)) {}

std::string QuizSaveStore::FileName(const std::string& language) { return "quizSaveData-" + language + ".json"; }

// An empty path means that there is no file to use; Save and Load both check for it before they
// touch the disk.
std::filesystem::path QuizSaveStore::SavePath() const {
  const std::string language = configurationLanguage();
  // The language reaches a file name only in its checked form.
  if (!::User::ConfigPaths::IsLanguageCode(language)) {
    engine::core::Log::Error("Quiz save: no language code to name the save file (\"" + language + "\")");
    return {};
  }
  return configPaths->PersistentDataPath() / FileName(language);
}

// A failed write is logged and not reported to the caller, and the records in memory stay as they
// are.
void QuizSaveStore::Save(const QuizSave& save) {
  const auto path = SavePath();
  if (path.empty()) return;
  // The file service writes beside the file and renames, so a crash leaves the old save or the new one.
  std::exception_ptr error;
  if (ioService->SafeSerializeToStringAndWriteDataToFile(save, &QuizSaveJson::ToJson, path, false).TryGetErr(error)) {
    engine::core::Log::Exception(error);
  }
}

// Returns what the file holds and leaves currentSave alone; the caller decides whether to publish
// it.
QuizSave QuizSaveStore::Load() {
  const auto path = SavePath();
  if (path.empty()) return {};
  std::string text;
  const auto read = ioService->SafeReadText(path, false);
  std::exception_ptr error;
  if (read.TryUnwrap(text)) {
    try {
      return QuizSaveJson::FromJson(text);
    } catch (const std::exception&) {
      // The parse failure is kept as an exception pointer, so it takes the same way out as a
      // failed read below.
      error = std::current_exception();
    }
  } else {
    read.TryGetErr(error);
  }
  // Silent for a missing file; otherwise one line, and the damaged file is kept for a look before the next write.
  ::User::KeepUnreadableSaveFile(*ioService, "Quiz save", path, error);
  return {};
}

void QuizSaveStore::Publish(QuizSave save) {
  SortByQuiz(save.Entries);
  // Observers are told even when the new save equals the old one, as when a paid quiz is started.
  // They run before the file is written.
  currentSave.SetValueAndForceNotify(save);
  Save(save);
}

bool QuizSaveStore::PaidFlag(int32_t quizIndex) const {
  for (const QuizEntrySave& entry : currentSave.Value().Entries) {
    if (entry.QuizIndex == quizIndex) return entry.Paid;
  }
  return false;
}

bool QuizSaveStore::QuizIsAlreadyRewarded(int32_t quizIndex) const {
  for (const QuizEntrySave& entry : currentSave.Value().Entries) {
    if (entry.QuizIndex == quizIndex) return entry.State == QuizEntryState::Rewarded;
  }
  return false;
}

// The new record takes over the paid flag of the one it replaces. The flag is read from
// currentSave, which the removal from the copy does not affect.
void QuizSaveStore::UpdateEntrySave(int32_t quizIndex, QuizEntryState state) {
  if (table->RewardedIsFinal && QuizIsAlreadyRewarded(quizIndex)) return;
  QuizSave save = currentSave.Value();
  const bool paid = PaidFlag(quizIndex);
  RemoveRecordOf(save.Entries, quizIndex);
  save.Entries.emplace_back(quizIndex, state, paid);
  Publish(std::move(save));
}

void QuizSaveStore::SetQuizAsPaid(int32_t quizIndex) {
  if (table->RewardedIsFinal && QuizIsAlreadyRewarded(quizIndex)) return;
  QuizSave save = currentSave.Value();
  RemoveRecordOf(save.Entries, quizIndex);
  // The state is reset along with the payment: without final wins, a won quiz that is paid for
  // becomes SkippedOrNotFinished.
  save.Entries.emplace_back(quizIndex, QuizEntryState::SkippedOrNotFinished, true);
  Publish(std::move(save));
}

int32_t QuizSaveStore::GetNbQuizCompleted() const {
  const auto& entries = currentSave.Value().Entries;
  return static_cast<int32_t>(std::count_if(entries.begin(), entries.end(),
                                            [](const QuizEntrySave& e) { return e.State == QuizEntryState::Rewarded; }));
}

void QuizSaveStore::SetNbQuizCompleted(int32_t n) {
  QuizSave save;
  // A count of 3 gives quizzes 0, 1 and 2; zero or a negative count gives an empty save.
  for (int32_t k = 0; k < std::min(n, kLegacyRecordsAtMost); ++k) save.Entries.emplace_back(k, QuizEntryState::Rewarded, false);
  Publish(std::move(save));
}

// An empty result tells the callers that the table has no old preference to handle.
std::string QuizSaveStore::LegacyKey() const {
  if (table->LegacyProgressionKey.empty()) return {};
  return engine::core::Format(table->LegacyProgressionKey, localizationManager->GetLanguage());
}

void QuizSaveStore::ClearAllQuizSave() {
  const std::string key = LegacyKey();
  if (!key.empty() && preferences->HasKey(key)) preferences->DeleteKey(key);
  Publish(QuizSave{});
}

void QuizSaveStore::MigrateLegacyProgression() {
  const std::string key = LegacyKey();
  if (key.empty() || !preferences->HasKey(key)) return;
  // The value is the index of the last quiz, not a count, so the loop below includes it. The
  // default of -1 yields no records.
  const int32_t last = preferences->GetInt(key, -1);
  if (last >= kLegacyRecordsAtMost) {
    engine::core::Log::Error("Quiz save: the old progression " + std::to_string(last) + " is beyond any quiz; only " +
                             std::to_string(kLegacyRecordsAtMost) + " are kept");
  }
  // One write for the whole migration: the records are those of one UpdateEntrySave per quiz.
  QuizSave save = currentSave.Value();
  bool changed = false;
  for (int32_t k = 0; k <= std::min(last, kLegacyRecordsAtMost - 1); ++k) {
    // Wins and paid flags are looked up in currentSave, which stays unchanged during the loop;
    // just the copy is edited.
    if (table->RewardedIsFinal && QuizIsAlreadyRewarded(k)) continue;
    const bool paid = PaidFlag(k);
    RemoveRecordOf(save.Entries, k);
    save.Entries.emplace_back(k, QuizEntryState::SkippedOrNotFinished, paid);
    changed = true;
  }
  if (changed) Publish(std::move(save));
  // The key goes after the records are published. If the program stops in between, the next load
  // repeats the migration and arrives at the same records.
  preferences->DeleteKey(key);
  (void)preferences->Save();
}

// The status arrives as the number behind the game's own enum, so 0, 1 and 2 must keep their
// meaning there.
void QuizSaveStore::Ended(int32_t quizIndex, int32_t status) {
  if (quizIndex < 0) {
    engine::core::Log::Warning("Quiz save: the end of no running quiz (" + std::to_string(quizIndex) + ") is not saved");
    return;
  }
  switch (status) {
    case 0: UpdateEntrySave(quizIndex, QuizEntryState::NotPlayed); break;
    case 1: UpdateEntrySave(quizIndex, QuizEntryState::SkippedOrNotFinished); break;
    case 2: UpdateEntrySave(quizIndex, QuizEntryState::Rewarded); break;
    default: throw Brovik::Common::ArgumentOutOfRangeException("Status", "Unknown quiz end status");
  }
}

void QuizSaveStore::InitializeController() {
  Disposable.Add(quizInitializedStream->Subscribe([this](const QuizInitializedInfo&) {
    currentSave.SetValueAndForceNotify(Load());
    // The migration has to follow the load, since it merges into the records just read; before it,
    // the records of the previous language could still be in memory.
    MigrateLegacyProgression();
  }));
  Disposable.Add(quizStartedStream->Subscribe(
      [this](const QuizStarted& started) { UpdateEntrySave(started.QuizIndex, QuizEntryState::SkippedOrNotFinished); }));
  Disposable.Add(quizPaidStream->Subscribe([this](const QuizPaid& paid) { SetQuizAsPaid(paid.QuizIndex); }));
}

}  // namespace Quiz::Runtime
