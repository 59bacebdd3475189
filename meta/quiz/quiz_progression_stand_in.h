// Stand-in: leaves out the quiz progression (the quiz never follows a level) until the quiz screen exists.
#pragma once

#include "engine/di/inject.h"
#include "meta/quiz/quiz_progression.h"

namespace Lettora::Scripts::Runtime::Quiz {

class NoQuizAfterLevels final : public IQuizProgressionService {
 public:
  using Interfaces = engine::di::Interfaces<IQuizProgressionService>;
  bool ShouldShowQuizMenuAfterLevelIndex(int32_t) const override { return false; }
};

}  // namespace Lettora::Scripts::Runtime::Quiz
