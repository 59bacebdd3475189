#pragma once
/// The themes menu: one item per classic theme, in category then level order,
/// with its icon, whether it is chosen, and, while locked, the stars owned
/// against the stars it needs and its coin price. A tap on an owned theme
/// fades the background to it and chooses it; on a locked theme that a video
/// unlocks it asks for the video; the coin button buys any locked theme.

#include <memory>
#include <vector>

#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/graphic.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/themes/theme_controller.h"
#include "platform/localisation/localization_manager.h"

namespace Lettora::Scripts::Runtime::Themes {

/// One theme's place in the menu (scene data).
class ThemeListItemExposer final : public engine::scene::Behaviour {
 public:
  engine::scene::Button* themeSelectButton = nullptr;
  engine::scene::Image* themeImage = nullptr;
  engine::scene::GameObject* selectedMark = nullptr;
  engine::scene::GameObject* lockRoot = nullptr;
  engine::scene::Text* progressionText = nullptr;
  engine::scene::Button* coinsUnlockButton = nullptr;
  engine::scene::Text* coinsPriceUnlockText = nullptr;

  ColorsAndBackGround currentTheme;
  ThemeProgression themeProgression;
};

/// The menu's items, as many as the largest theme list (scene data).
class ThemesMenuContentExposer final : public engine::scene::Behaviour {
 public:
  std::vector<ThemeListItemExposer*> items;
};

/// The themes in the menu's order: by category, then by level, list order among equals.
std::vector<ColorsAndBackGround> ThemesInMenuOrder(const std::vector<ColorsAndBackGround>& themes);

class ThemesMenuController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<ThemeController, ThemeUnlockedController, IThemeSaveServices,
                                  Currencies::ICurrenciesCurrentValueController, IThemeBackgroundsIconsServices,
                                  ::Localization::ILocalizationManager,
                                  engine::di::Optional<engine::di::Id<"Menu/Themes/Content", ThemesMenuContentExposer>>>;
  ThemesMenuController(std::shared_ptr<ThemeController> themes, std::shared_ptr<ThemeUnlockedController> unlocks,
                       std::shared_ptr<IThemeSaveServices> save,
                       std::shared_ptr<Currencies::ICurrenciesCurrentValueController> balances,
                       std::shared_ptr<IThemeBackgroundsIconsServices> icons,
                       std::shared_ptr<::Localization::ILocalizationManager> localization,
                       std::shared_ptr<ThemesMenuContentExposer> content);

  void ThemeClicked(const ColorsAndBackGround& theme, const ThemeProgression& progression);
  void UnlockThemeWithVideoClick(const ColorsAndBackGround& theme, const ThemeProgression& progression);
  void UnLockThemeWithCurrencyClick(const ColorsAndBackGround& theme, const ThemeProgression& progression);
  /// Fills every item from the current lists, balances and choice.
  void Refresh();

 protected:
  void InitializeController() override;

 private:
  void SetData(ThemeListItemExposer& item, const ColorsAndBackGround& theme);

  std::shared_ptr<ThemeController> themes;
  std::shared_ptr<ThemeUnlockedController> unlocks;
  std::shared_ptr<IThemeSaveServices> save;
  std::shared_ptr<Currencies::ICurrenciesCurrentValueController> balances;
  std::shared_ptr<IThemeBackgroundsIconsServices> icons;
  std::shared_ptr<::Localization::ILocalizationManager> localization;
  std::shared_ptr<ThemesMenuContentExposer> content;
};

}  // namespace Lettora::Scripts::Runtime::Themes
