// Stand-in: leaves out the list of quizzes on the home screen; no quiz is ever chosen there.
#pragma once

#include "engine/di/inject.h"
#include "foundations/streams/silent_stream.h"
#include "sample/quiz/quiz_signals.h"

namespace SampleGame::Scripts::Runtime::Quiz {

class NoQuizChosenFromList final : public Common::SilentStream<WantToShowQuizFromListPopup> {
 public:
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToShowQuizFromListPopup>>;
};

}  // namespace SampleGame::Scripts::Runtime::Quiz
