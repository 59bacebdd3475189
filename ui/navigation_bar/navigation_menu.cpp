/*
 * Moves the highlight colour from one button image to another, with a lookup deciding which image
 * a button value stands for.
 */
#include "ui/navigation_bar/navigation_menu.h"

namespace Common::NavigationMenu {

void NavigationMenu::SetSelectedButton(NavigationMenuButtonEnum button) {
  // None resolves to the home image in the lookup, so without this check the first selection would
  // grey an image that was never highlighted.
  if (currentSelectedButton != NavigationMenuButtonEnum::None) {
    if (auto* image = GetButtonImage(currentSelectedButton)) image->SetColor(DefaultButtonColor);
  }
  currentSelectedButton = button;
  // Colouring follows greying, so selecting the same button again leaves it highlighted.
  if (auto* image = GetButtonImage(button)) image->SetColor(SelectedButtonColor);
}

engine::scene::Image* NavigationMenu::GetButtonImage(NavigationMenuButtonEnum button) const {
  switch (button) {
    case NavigationMenuButtonEnum::Settings: return SettingsImage.Get();
    case NavigationMenuButtonEnum::Achievements: return AchievementsImage.Get();
    case NavigationMenuButtonEnum::Premium: return PremiumImage.Get();
    case NavigationMenuButtonEnum::Shop: return ShopImage.Get();
    case NavigationMenuButtonEnum::Theme:
      if (ThemeImage.Get()) return ThemeImage.Get();
      return HomeImage.Get();
    default: return HomeImage.Get();
  }
}

}  // namespace Common::NavigationMenu
