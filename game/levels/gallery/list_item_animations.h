#pragma once
/// What the level menu's lists read of the list-item animation requests, and
/// the small port through which a list item drives its animator and sounds.
///
/// The controller that sends the requests belongs to the reward animations;
/// until it exists the lists depend on this contract only.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/rx/observable.h"
#include "meta/rewards/animation_type.h"

namespace Lettora::Scripts::Runtime::Animations::Entities {

/// One request: a level id for level kinds, a category id for category kinds,
/// empty for the list and carousel kinds.
struct ListItemAnimationRequest {
  AnimationType Type = AnimationType::LevelCompleted;
  std::string Id;
};

class IListItemAnimationsController {
 public:
  virtual ~IListItemAnimationsController() = default;
  /// Only the requests made after subscribing (the current one is not replayed).
  virtual engine::rx::Observable<ListItemAnimationRequest> AnimationRequests() const = 0;
  /// Asks the carousel to slide in.
  virtual void ShowCarousel() = 0;
};

}  // namespace Lettora::Scripts::Runtime::Animations::Entities

namespace Lettora::Scripts::Runtime::Levels::Components {

/// An animator of the scene with its sounds: triggers and parameters by name,
/// the names of the states it enters, and the item's audio sources by field
/// name (a missing or disabled source plays nothing).
class IAnimatorPort {
 public:
  virtual ~IAnimatorPort() = default;
  virtual void SetTrigger(std::string_view parameter) = 0;
  /// Each state the animator enters, by name, as it enters it.
  virtual engine::rx::Observable<std::string> StateEntered() const = 0;
  virtual void PlaySound(std::string_view source) = 0;
};

}  // namespace Lettora::Scripts::Runtime::Levels::Components
