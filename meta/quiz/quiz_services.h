#pragma once
/// What the quiz library offers the rest of the quiz: the questions of the
/// current language, whether the quiz is offered, and the quiz save.

#include <cstdint>

#include "engine/rx/reactive_property.h"
#include "foundations/optional/optional.h"
#include "meta/quiz/quiz_data.h"

namespace Quiz::Runtime {

class IQuizService {
 public:
  virtual ~IQuizService() = default;
  /// The entries of the loaded asset; 0 while none is loaded.
  virtual int32_t NumberOfEntries() const = 0;
  /// The first entry, in asset order, whose Index is `id`; empty when none or nothing is loaded.
  virtual Common::Optional<QuizEntry> GetQuizEntry(int32_t id) const = 0;
};

/// Each answer is empty while it is not known yet; callers take empty as "not available".
class IQuizAvailableService {
 public:
  virtual ~IQuizAvailableService() = default;
  /// Both answers below are known and true.
  virtual Common::Optional<bool> QuizAvailable() const = 0;
  /// Known once a user save exists: the level delegate on its highest completed level index.
  virtual Common::Optional<bool> QuizAvailableForLevel() const = 0;
  /// Known once localisation has started: the language delegate on the current language.
  virtual Common::Optional<bool> QuizAvailableForLanguage() const = 0;
};

class IQuizSaveController {
 public:
  virtual ~IQuizSaveController() = default;
  virtual void Save(const QuizSave& save) = 0;
  virtual QuizSave Load() = 0;
};

class ICurrentQuizSaveController {
 public:
  virtual ~ICurrentQuizSaveController() = default;
  virtual const engine::rx::IReadOnlyReactiveProperty<QuizSave>& CurrentSave() const = 0;
};

}  // namespace Quiz::Runtime
