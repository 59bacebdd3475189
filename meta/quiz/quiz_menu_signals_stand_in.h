// Stand-in: leaves out the quiz screen; it never closes.
#pragma once

#include "engine/di/inject.h"
#include "foundations/streams/silent_stream.h"
#include "meta/quiz/quiz_flow.h"

namespace Lettora::Scripts::Runtime::Quiz {

template <class TLevelConfigData>
class NoQuizMenuClosing final : public Common::SilentStream<WantToHideQuizMenu<TLevelConfigData>> {
 public:
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToHideQuizMenu<TLevelConfigData>>>;
};

}  // namespace Lettora::Scripts::Runtime::Quiz
