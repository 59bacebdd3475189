// Stand-in: leaves out the quiz progression (the quiz never follows a level) and the lexical IQ block (prepared empty, a frame later).
#pragma once

#include "engine/di/inject.h"
#include "engine/tasks/waits.h"
#include "meta/quiz/quiz_progression.h"

namespace Lettora::Scripts::Runtime::Quiz {

class NoQuizAfterLevels final : public IQuizProgressionService {
 public:
  using Interfaces = engine::di::Interfaces<IQuizProgressionService>;
  bool ShouldShowQuizMenuAfterLevelIndex(int32_t) const override { return false; }
};

}  // namespace Lettora::Scripts::Runtime::Quiz

namespace Lettora::Scripts::Runtime::LexicalIQ {

class EmptyLexicalIQBlock final : public ILexicalIQEndGameMenuContainerController {
 public:
  using Interfaces = engine::di::Interfaces<ILexicalIQEndGameMenuContainerController>;
  engine::tasks::Task<> PrepareLexicalIQ([[maybe_unused]] int32_t levelIndex, engine::tasks::CancellationToken token) override {
    co_await engine::tasks::NextFrame(token);
  }
};

}  // namespace Lettora::Scripts::Runtime::LexicalIQ
