// Stand-in: leaves out the collection menu; it never closes.
#pragma once

#include "engine/di/inject.h"
#include "foundations/streams/silent_stream.h"
#include "meta/progress/progress_menu_signals.h"

namespace Lettora::Scripts::Runtime::Collection {

class NoCollectionMenuClosing final : public Common::SilentStream<WantToBackFromCollectionMenu> {
 public:
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToBackFromCollectionMenu>>;
};

}  // namespace Lettora::Scripts::Runtime::Collection
