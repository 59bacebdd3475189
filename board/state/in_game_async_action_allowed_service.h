#pragma once
/// Whether a feature may open anything now, while a level is being played.

#include "engine/rx/reactive_property.h"

namespace Lettora::Scripts::Runtime::Proto {

class IInGameAsyncActionAllowedService {
 public:
  virtual ~IInGameAsyncActionAllowedService() = default;
  /// The board is not busy now.
  virtual bool IsActionAllowed() const = 0;
  /// Follows the board's busy test on every frame in which the in-game menu is
  /// settled; keeps its last value otherwise.
  virtual const engine::rx::IReadOnlyReactiveProperty<bool>& ActionAllowed() const = 0;
};

}  // namespace Lettora::Scripts::Runtime::Proto
