#pragma once
/// The themes menu's items and what their taps do: each item shows its
/// theme's icon, whether it is chosen, and, while locked, the stars owned
/// against the stars it needs and its coin price (the list that places the
/// items is theme_list.h). A tap on an owned theme asks for the theme unlock
/// popup, which previews it and chooses it on confirmation; on a locked theme
/// that a video unlocks it asks for the video; the coin button buys any
/// locked theme.

#include <memory>
#include <set>
#include <vector>

#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/graphic.h"
#include "engine/scene/selectable.h"
#include "engine/rx/subject.h"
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

/// The themes in the menu's order: by category, then by level, list order among equals.
std::vector<ColorsAndBackGround> ThemesInMenuOrder(const std::vector<ColorsAndBackGround>& themes);

/// A tap on an owned theme that is not the chosen one.
struct WantToShowThemePopupFromThemeMenu {
  ColorsAndBackGround Theme;
};

class ThemesMenuController final : public Common::AbstractController,
                                   public virtual Common::IObservable<WantToShowThemePopupFromThemeMenu> {
 public:
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToShowThemePopupFromThemeMenu>>;
  using Inject = engine::di::Deps<ThemeController, ThemeUnlockedController, IThemeSaveServices,
                                  Currencies::ICurrenciesCurrentValueController, IThemeBackgroundsIconsServices,
                                  ::Localization::ILocalizationManager>;
  ThemesMenuController(std::shared_ptr<ThemeController> themes, std::shared_ptr<ThemeUnlockedController> unlocks,
                       std::shared_ptr<IThemeSaveServices> save,
                       std::shared_ptr<Currencies::ICurrenciesCurrentValueController> balances,
                       std::shared_ptr<IThemeBackgroundsIconsServices> icons,
                       std::shared_ptr<::Localization::ILocalizationManager> localization);

  void ThemeClicked(const ColorsAndBackGround& theme, const ThemeProgression& progression);
  void UnlockThemeWithVideoClick(const ColorsAndBackGround& theme, const ThemeProgression& progression);
  void UnLockThemeWithCurrencyClick(const ColorsAndBackGround& theme, const ThemeProgression& progression);
  /// Shows `theme` on `item`: icon, choice, lock, progression and price.
  void SetData(ThemeListItemExposer& item, const ColorsAndBackGround& theme);
  /// The item's taps reach the handlers above, for whatever theme it shows; once per item.
  void ListenTo(ThemeListItemExposer& item);
  /// Every theme of the active list, by id.
  std::vector<ColorsAndBackGround> ActiveThemes() const;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToShowThemePopupFromThemeMenu> observer) override {
    return popupRequests.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override {}

 private:
  std::set<ThemeListItemExposer*> listened;
  engine::rx::Subject<WantToShowThemePopupFromThemeMenu> popupRequests;

  std::shared_ptr<ThemeController> themes;
  std::shared_ptr<ThemeUnlockedController> unlocks;
  std::shared_ptr<IThemeSaveServices> save;
  std::shared_ptr<Currencies::ICurrenciesCurrentValueController> balances;
  std::shared_ptr<IThemeBackgroundsIconsServices> icons;
  std::shared_ptr<::Localization::ILocalizationManager> localization;
};

}  // namespace Lettora::Scripts::Runtime::Themes
