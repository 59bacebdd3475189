/*
 * Copies the player's chosen theme, field by field, into the property that the board reads. An
 * empty choice is skipped, so the last theme copied stays in place.
 */
#include "app/root/board_theme.h"

namespace Lettora::Scripts::Runtime::Root {

BoardThemeFromThemes::BoardThemeFromThemes(std::shared_ptr<Themes::ThemeController> themes) : themes(std::move(themes)) {
  // The member is named through this-> because the plain name is the constructor's parameter,
  // which is already moved from and null here.
  following = this->themes->CurrentTheme().Subscribe([this](const std::optional<Themes::ColorsAndBackGround>& chosen) {
    if (!chosen) return;
    Themes::CurrentTheme current;
    current.Index = chosen->Id;
    current.HighLightColor = chosen->HighLightColor;
    current.SuperHighLightColor = chosen->SuperHighLightColor;
    current.NormalSprite = chosen->NormalSprite;
    current.HighLightSprite = chosen->HighLightSprite;
    theme.SetValue(current);
  });
}

}  // namespace Lettora::Scripts::Runtime::Root
