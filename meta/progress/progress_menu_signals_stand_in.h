// Stand-in: leaves out the collection and profile menus; neither ever closes.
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

namespace Lettora::Scripts::Runtime::Profile {

class NoProfileMenuClosing final : public Common::SilentStream<WantToQuitProfileMenu> {
 public:
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToQuitProfileMenu>>;
};

}  // namespace Lettora::Scripts::Runtime::Profile
