#pragma once
/// The language tutorial's state as the menu flow reads it.

#include "engine/rx/reactive_property.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"

namespace Lettora::Scripts::Runtime::Popups {

struct ShouldShowGameLanguageSplashTutorialProperty {
  bool HasBeenPlayed = false;
  /// The tutorial must be shown on the home screen at launch.
  bool ShouldPlayAtLaunch = false;
  bool OptionsPicto = false;
  bool operator==(const ShouldShowGameLanguageSplashTutorialProperty&) const = default;
};

class IGameLanguageTutorialController {
 public:
  virtual ~IGameLanguageTutorialController() = default;
  virtual const engine::rx::IReadOnlyReactiveProperty<ShouldShowGameLanguageSplashTutorialProperty>& ShouldShowTutorial()
      const = 0;
  /// Shows the tutorial when it is due: true when the player left it by the
  /// options button, false when dismissed or not due.
  virtual engine::tasks::Task<bool> ShowTutorialIfNeededTask(engine::tasks::CancellationToken token) = 0;
};

}  // namespace Lettora::Scripts::Runtime::Popups
