#pragma once
/// What the end-of-level menu asks of the quiz progression and the lexical IQ
/// block: whether the quiz follows a level, and the preparation of the block.

#include <cstdint>

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"

namespace Lettora::Scripts::Runtime::Quiz {

class IQuizProgressionService {
 public:
  virtual ~IQuizProgressionService() = default;
  virtual bool ShouldShowQuizMenuAfterLevelIndex(int32_t levelIndex) const = 0;
};

}  // namespace Lettora::Scripts::Runtime::Quiz

namespace Lettora::Scripts::Runtime::LexicalIQ {

class ILexicalIQEndGameMenuContainerController {
 public:
  virtual ~ILexicalIQEndGameMenuContainerController() = default;
  /// Prepares the end-of-level menu's lexical IQ block for that level.
  virtual engine::tasks::Task<> PrepareLexicalIQ(int32_t levelIndex, engine::tasks::CancellationToken token) = 0;
};

}  // namespace Lettora::Scripts::Runtime::LexicalIQ
