#pragma once
/// The bottom navigation bar both games can install: its buttons, their
/// highlight, and the contracts of its streams. A bar without a theme button
/// (the shipped game's) never highlights or reports themes.

#include <cstdint>

#include "engine/core/math.h"
#include "engine/rx/types.h"
#include "engine/scene/component.h"
#include "engine/scene/graphic.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/selectable.h"
#include "foundations/streams/observable_contract.h"

namespace Common::NavigationMenu {

enum class NavigationMenuButtonEnum : int32_t { None = 0, Settings = 1, Home = 2, Achievements = 3, Premium = 4, Shop = 5, Theme = 6 };

class INavigationMenuButtonClickedStream : public virtual Common::IObservable<NavigationMenuButtonEnum> {};
class INavigationMenuVisibilityStream : public virtual Common::IObservable<bool> {};
class IWantToShowNavigationMenuStream : public virtual Common::IObservable<engine::rx::Unit> {};
class IWantToHideNavigationMenuStream : public virtual Common::IObservable<engine::rx::Unit> {};

/// The bar in the scene, bound "NavigationMenu"; the theme button and image may be left empty.
class NavigationMenu : public engine::scene::Behaviour {
 public:
  static constexpr engine::core::Color SelectedButtonColor{78 / 255.f, 106 / 255.f, 1.f, 1.f};
  static constexpr engine::core::Color DefaultButtonColor{128 / 255.f, 128 / 255.f, 128 / 255.f, 1.f};

  engine::scene::Ref<engine::scene::RectTransform> Root;
  engine::scene::Ref<engine::scene::Button> SettingsButton, HomeButton, AchievementsButton, ShopButton, PremiumButton, ThemeButton;
  engine::scene::Ref<engine::scene::Image> SettingsImage, HomeImage, AchievementsImage, PremiumImage, ShopImage, ThemeImage;

  NavigationMenuButtonEnum CurrentSelectedButton() const { return currentSelectedButton; }
  /// Greys the highlighted button's image, then colours the new one's.
  void SetSelectedButton(NavigationMenuButtonEnum button);
  /// The button's own image; Home and None (and Theme on a bar without one) the home image.
  engine::scene::Image* GetButtonImage(NavigationMenuButtonEnum button) const;

 private:
  NavigationMenuButtonEnum currentSelectedButton = NavigationMenuButtonEnum::None;
};

}  // namespace Common::NavigationMenu
