/*
 * Turns the quiz signals into one list of entries held in currentSave and mirrors it to the
 * language's file. Starts, ends and payments pass through Replace, which changes a copy of the
 * list, publishes it and then writes it. The announcement of the questions goes the other way,
 * from file to memory through Load. Save and Load share SavePath, so both follow the configuration
 * set at the time of the call.
 */
#include "sample/quiz/quiz_save_controller.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/core/log.h"
#include "engine/io/json_parse.h"
#include "foundations/result/argument_errors.h"
#include "platform/io/io_exceptions.h"

namespace SampleGame::Scripts::Runtime::Quiz {

using ::Quiz::Runtime::QuizEntrySave;
using ::Quiz::Runtime::QuizEntryState;
using ::Quiz::Runtime::QuizSave;

QuizSaveController::QuizSaveController(
    std::shared_ptr<Common::IObservable<::Quiz::Runtime::QuizPaid>> quizPaidStream,
    std::shared_ptr<Common::IObservable<::Quiz::Runtime::QuizStarted>> quizStartedStream,
    std::shared_ptr<Common::IObservable<QuizEnded>> quizEndedStream,
    std::shared_ptr<Common::IObservable<::Quiz::Runtime::QuizInitializedInfo>> quizInitializedStream,
    std::shared_ptr<Common::IO::IIoService> ioService, std::shared_ptr<GameConfiguration> gameConfiguration,
    std::shared_ptr<::User::ConfigPaths> configPaths)
    : quizPaidStream(std::move(quizPaidStream)),
      quizStartedStream(std::move(quizStartedStream)),
      quizEndedStream(std::move(quizEndedStream)),
      quizInitializedStream(std::move(quizInitializedStream)),
      ioService(std::move(ioService)),
      gameConfiguration(std::move(gameConfiguration)),
      configPaths(std::move(configPaths)) {}

std::string QuizSaveController::FileName(const std::string& language) { return "quizSaveData-" + language + ".json"; }

std::filesystem::path QuizSaveController::SavePath() const {
  const auto& configuration = gameConfiguration->Value();
  // A configuration that is still null gives an empty language instead of being dereferenced.
  const std::string language = configuration ? configuration->Language() : std::string();
  // The language reaches a file name only in its checked form.
  if (!::User::ConfigPaths::IsLanguageCode(language)) {
    engine::core::Log::Error("Quiz save: no language code to name the save file (\"" + language + "\")");
    return {};
  }
  return configPaths->PersistentDataPath() / FileName(language);
}

void QuizSaveController::Save(const QuizSave& save) {
  const auto path = SavePath();
  if (path.empty()) return;
  std::exception_ptr error;
  // The result carries the failure instead of throwing it, so a failed write leaves the entries in
  // memory as they are.
  if (ioService->SafeSerializeToStringAndWriteDataToFile(save, &QuizSaveJson::ToJson, path, false).TryGetErr(error)) {
    engine::core::Log::Exception(error);
  }
}

QuizSave QuizSaveController::Load() {
  const auto path = SavePath();
  if (path.empty()) return {};
  std::string text;
  const auto read = ioService->SafeReadText(path, false);
  if (!read.TryUnwrap(text)) {
    std::exception_ptr error;
    read.TryGetErr(error);
    // A missing file is normal until the first write for a language, so it alone is not logged.
    if (!Common::IO::IsFileNotFound(error)) engine::core::Log::Exception(error);
    return {};
  }
  // FromJson reports bad content by throwing, so nothing partly read is returned.
  try {
    return QuizSaveJson::FromJson(text);
  } catch (const std::exception& e) {
    engine::core::Log::Error(std::string("Quiz save is corrupted and got exception : ") + e.what());
    return {};
  }
}

// A quiz without an entry counts as unpaid. Starts and ends must ask this before Replace drops the
// old entry, or the flag would be lost.
bool QuizSaveController::PaidFlag(int32_t quizIndex) const {
  for (const QuizEntrySave& entry : currentSave.Value().Entries) {
    if (entry.QuizIndex == quizIndex) return entry.Paid;
  }
  return false;
}

void QuizSaveController::Replace(QuizEntrySave entry) {
  QuizSave save = currentSave.Value();
  auto& entries = save.Entries;
  const auto same = std::find_if(entries.begin(), entries.end(),
                                 [&](const QuizEntrySave& kept) { return kept.QuizIndex == entry.QuizIndex; });
  // With quizzes 1 and 3 held, a new 3 takes the old one's place and a new 2 lands between them.
  // GetLastQuizSaved reads the last entry as the highest, so it depends on this sort.
  if (same != entries.end()) entries.erase(same);
  entries.push_back(entry);
  std::stable_sort(entries.begin(), entries.end(),
                   [](const QuizEntrySave& a, const QuizEntrySave& b) { return a.QuizIndex < b.QuizIndex; });
  // Subscribers see the new entries before the file has them.
  currentSave.SetValueAndForceNotify(save);
  Save(save);
}

void QuizSaveController::InitializeController() {
  using ::Quiz::Runtime::QuizPaid;
  using ::Quiz::Runtime::QuizStarted;
  Disposable.Add(quizInitializedStream->Subscribe(
      [this](const ::Quiz::Runtime::QuizInitializedInfo&) { currentSave.SetValueAndForceNotify(Load()); }));
  // The start itself is saved as not finished, so a quiz left midway is on record. A Rewarded quiz
  // started again returns to this state until its end.
  Disposable.Add(quizStartedStream->Subscribe([this](const QuizStarted& started) {
    Replace({started.QuizIndex, QuizEntryState::SkippedOrNotFinished, PaidFlag(started.QuizIndex)});
  }));
  Disposable.Add(quizEndedStream->Subscribe([this](const QuizEnded& ended) {
    if (ended.QuizIndex < 0) {
      engine::core::Log::Warning("Quiz save: the end of no running quiz (" + std::to_string(ended.QuizIndex) + ") is not saved");
      return;
    }
    QuizEntryState state;
    switch (ended.Status) {
      case QuizEndStatus::Rewarded: state = QuizEntryState::Rewarded; break;
      case QuizEndStatus::Skipped: state = QuizEntryState::SkippedOrNotFinished; break;
      case QuizEndStatus::Unreached: state = QuizEntryState::NotPlayed; break;
      // Thrown before Replace, so an unknown status changes neither the memory nor the file.
      default: throw Brovik::Common::ArgumentOutOfRangeException("Status", "Unknown quiz end status");
    }
    Replace({ended.QuizIndex, state, PaidFlag(ended.QuizIndex)});
  }));
  // A payment sets this state whatever the entry held before.
  Disposable.Add(quizPaidStream->Subscribe(
      [this](const QuizPaid& paid) { Replace({paid.QuizIndex, QuizEntryState::SkippedOrNotFinished, true}); }));
}

}  // namespace SampleGame::Scripts::Runtime::Quiz
