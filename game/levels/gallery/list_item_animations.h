#pragma once
/// What the level menu's lists read of the list-item animation requests, the
/// generated receivers and dispatchers through which the lists drive their
/// animators (a trigger or a state is a name the compiler checks), and the
/// playing of an item's sounds.
///
/// The controller that sends the requests is list_item_animations_controller.h;
/// the lists depend on this contract only.

#include <cstdint>
#include <string>

#include "engine/rx/observable.h"
#include "engine/scene/audio.h"
#include "engine/scene/component.h"
#include "meta/rewards/animation_type.h"
#include "ui/widgets/animator/generated_animators.h"

namespace Lettora::Scripts::Runtime::Animations::Entities {

/// One request: a level id for level kinds, a category id for category kinds,
/// empty for the list and carousel kinds.
struct ListItemAnimationRequest {
  AnimationType Type = AnimationType::LevelCompleted;
  std::string Id;
  bool operator==(const ListItemAnimationRequest&) const = default;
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

using LevelListItemReceiver = Kiv::GeneratedParameterManipulation::LevelListItemAC::LevelListItemACReceiver;
using LevelListItemDispatcher = Kiv::GeneratedEventDispatcher::LevelListItemAC::LevelListItemACDispatcher;
using ListLevelMenuReceiver = Kiv::GeneratedParameterManipulation::ListLevelMenuAC::ListLevelMenuACReceiver;
using ListLevelMenuDispatcher = Kiv::GeneratedEventDispatcher::ListLevelMenuAC::ListLevelMenuACDispatcher;
using ShowHideLeftRightReceiver = Kiv::GeneratedParameterManipulation::ShowHideLeftRightAC::ShowHideLeftRightACReceiver;
using ShowHideLeftRightDispatcher = Kiv::GeneratedEventDispatcher::ShowHideLeftRightAC::ShowHideLeftRightACDispatcher;
using CategoryListItemReceiver = Kiv::GeneratedParameterManipulation::CategoryListItemAC::CategoryListItemACReceiver;
using CategoryListItemDispatcher = Kiv::GeneratedEventDispatcher::CategoryListItemAC::CategoryListItemACDispatcher;

/// An item's sound: a missing or disabled source plays nothing.
inline void PlaySound(const engine::scene::Ref<engine::scene::AudioSource>& source) {
  if (source && source->IsActiveAndEnabled()) source->Play();
}

}  // namespace Lettora::Scripts::Runtime::Levels::Components
