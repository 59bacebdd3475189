#pragma once
/// What the end-of-level menu asks of the themes: the next theme the stars
/// will unlock, and the popup icon of a theme by name.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/sprite.h"
#include "foundations/optional/optional.h"
#include "meta/themes/colors_and_backgrounds.h"

namespace Lettora::Scripts::Runtime::Themes {

class IThemeUnlockedController {
 public:
  virtual ~IThemeUnlockedController() = default;
  /// The first star-unlockable theme whose required stars exceed `stars`.
  virtual Common::Optional<ColorsAndBackGround> GetNextThemeToUnlockWithStars(int32_t stars) const = 0;
};

class IThemeBackgroundsIconsServices {
 public:
  virtual ~IThemeBackgroundsIconsServices() = default;
  /// Loads the named icon and hands it to `callback` on a later frame.
  virtual void GetBackgroundIcon(const std::string& iconName, std::function<void(engine::scene::SpriteRef)> callback) = 0;
};

}  // namespace Lettora::Scripts::Runtime::Themes
