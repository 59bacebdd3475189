#pragma once
/// What the end-of-level menu asks of the themes: the next theme the stars
/// will unlock, the themes a star gain unlocks, the popup icon of a theme by
/// name and a theme's background.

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

/// The themes unlocked by the star balance.
class IStarThemesUnlocks {
 public:
  virtual ~IStarThemesUnlocks() = default;
  /// The first star-unlocked theme whose required stars r satisfy current < r <= total.
  virtual Common::Optional<ColorsAndBackGround> GetUnlockedThemeWithStars(int32_t current, int32_t total) const = 0;
  /// The star-unlocked theme with the highest required stars.
  virtual Common::Optional<ColorsAndBackGround> LastUnlockedTheme() const = 0;
};

class IThemeBackgroundsIconsServices {
 public:
  virtual ~IThemeBackgroundsIconsServices() = default;
  /// Loads the named icon and hands it to `callback` on a later frame.
  virtual void GetBackgroundIcon(const std::string& iconName, std::function<void(engine::scene::SpriteRef)> callback) = 0;
};

class IThemesServices {
 public:
  virtual ~IThemesServices() = default;
  /// Loads a theme's background sprite, named by the theme's BackgroundName, and hands it to `callback` on a later frame.
  virtual void GetBackgroundSprite(const std::string& backgroundName,
                                   std::function<void(engine::scene::SpriteRef)> callback) = 0;
};

}  // namespace Lettora::Scripts::Runtime::Themes
