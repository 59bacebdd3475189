#pragma once
/// The current colour theme: the player's choice (the preference
/// "CurrentBackground"), applied to the scene's background and to the
/// highlight set, with a cross-fade for previews; how far any theme is from
/// being the player's; and the plain green-screen switch, which swaps in the
/// green-screen list. A choice that is no longer the player's (fewer stars
/// than it needs) falls back, at the end of the first loading, on the reached
/// theme with the highest threshold. Main thread only.

#include <functional>
#include <map>
#include <string>
#include <memory>
#include <optional>
#include <vector>

#include "engine/di/inject.h"
#include "engine/io/asset_loader.h"
#include "engine/io/preferences.h"
#include "engine/rx/reactive_property.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/graphic.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/themes/colors_and_backgrounds.h"
#include "meta/themes/theme_save_controller.h"
#include "meta/themes/theme_unlock.h"
#include "meta/themes/theme_unlocked_controller.h"
#include "platform/config/config_values.h"
#include "shared/currencies/currency_type.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"

namespace Lettora::Scripts::Runtime::Themes {

/// The plain green-screen mode (set from the debug panel); off at start, never stored.
class IGreenBackgroundService {
 public:
  virtual ~IGreenBackgroundService() = default;
  virtual engine::rx::ReactiveProperty<bool>& GreenBackground() = 0;
};

class GreenBackgroundController final : public IGreenBackgroundService {
 public:
  using Interfaces = engine::di::Interfaces<IGreenBackgroundService>;
  engine::rx::ReactiveProperty<bool>& GreenBackground() override { return value; }

 private:
  engine::rx::ReactiveProperty<bool> value{false};
};

/// The graphics that take the theme's highlight colour (scene data).
class ToHighlightGraphic final : public engine::scene::Behaviour {
 public:
  std::vector<engine::scene::Graphic*> Graphics;
};

class ThemeController final : public Common::AbstractController, public IThemesServices {
 public:
  static constexpr const char* kCurrentBackgroundKey = "CurrentBackground";
  static constexpr float kCrossFadeSeconds = 0.5f;
  struct Dependencies {
    engine::di::Id<"ColorsAndBackgrounds/Classic", ColorsAndBackgroundsConfig> classic;
    engine::di::Id<"ColorsAndBackgrounds/GreenScreen", ColorsAndBackgroundsConfig> greenScreen;
    std::shared_ptr<engine::io::IPreferences> preferences;
    std::shared_ptr<Loading::ILoadingCompletedStream> loadingCompleted;
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config;
    std::shared_ptr<Currencies::ICurrenciesCurrentValueController> balances;
    std::shared_ptr<ThemeUnlockedController> unlocks;
    std::shared_ptr<IThemeSaveServices> save;
    std::shared_ptr<IGreenBackgroundService> green;
    std::shared_ptr<engine::io::IAssetLoader> assets;
    std::shared_ptr<engine::scene::SceneManager> scenes;
    std::shared_ptr<engine::tween::TweenManager> tweens;
    engine::di::Optional<engine::di::Id<"Background/BackgroundImage", engine::scene::Image>> background;
    engine::di::Optional<engine::di::Id<"Background/NewBackgroundImage", engine::scene::Image>> newBackground;
    engine::di::Optional<engine::di::Id<"Background/NewBackgroundImage", engine::scene::CanvasGroup>> newBackgroundGroup;
    engine::di::Optional<engine::di::Id<"ToHighlightGraphic", ToHighlightGraphic>> highlights;
  };
  using Interfaces = engine::di::Interfaces<IThemesServices>;
  explicit ThemeController(Dependencies deps) : deps(std::move(deps)) {}

  /// The chosen theme; no value until the first applied choice.
  const engine::rx::IReadOnlyReactiveProperty<std::optional<ColorsAndBackGround>>& CurrentTheme() const { return current; }
  int32_t CurrentThemeId() const { return currentThemeId; }
  /// The active list's theme of that id.
  Common::Optional<ColorsAndBackGround> GetThemeById(int32_t id) const;
  void GetBackgroundSpriteFromId(int32_t id, std::function<void(engine::scene::SpriteRef)> callback);
  void GetBackgroundSprite(const std::string& backgroundName, std::function<void(engine::scene::SpriteRef)> callback) override;
  /// Chooses theme `id` (stored at once); with `apply`, shows it at once.
  void SetBackground(int32_t id, bool apply);
  /// Previews theme `id` with a cross-fade, choosing nothing.
  void SetTemporaryBackground(int32_t id);
  /// Ends the preview: chooses the previewed theme, or fades back to the chosen one.
  void EndTemporaryBackground(bool apply);
  /// Cross-fades to the chosen theme when another one shows.
  void AnimateToChosenTheme();
  ThemeProgression ThemeUnlocked(const ColorsAndBackGround& theme) const;
  int32_t UnlockCoinsCost(const ColorsAndBackGround&) const { return Themes::UnlockCoinsCost(*deps.config); }

 protected:
  void InitializeController() override;

 private:
  const std::vector<ColorsAndBackGround>& ActiveList() const;
  void CorrectLockedChoice();
  void Highlight(const ColorsAndBackGround& theme);
  void ApplyPicture(const ColorsAndBackGround& theme, engine::scene::Image& image, engine::scene::SpriteRef sprite);
  void LoadPicture(const std::string& key, std::function<void(engine::scene::SpriteRef, bool)> done);
  void AnimateChangeTheme(const ColorsAndBackGround& theme, bool temporary);

  Dependencies deps;
  int32_t currentThemeId = 0;
  int32_t temporaryId = -1;
  engine::rx::ReactiveProperty<std::optional<ColorsAndBackGround>> current;
  engine::tween::Tween crossFade;
  std::vector<std::shared_ptr<engine::scene::SpriteHandle>> loads;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

/// The theme icons of the themes menu, loaded once each and kept until the menu is left.
class ThemeBackgroundsIconsServices final : public IThemeBackgroundsIconsServices {
 public:
  using Inject = engine::di::Deps<engine::io::IAssetLoader, engine::scene::SceneManager>;
  using Interfaces = engine::di::Interfaces<IThemeBackgroundsIconsServices>;
  ThemeBackgroundsIconsServices(std::shared_ptr<engine::io::IAssetLoader> assets, std::shared_ptr<engine::scene::SceneManager> scenes)
      : assets(std::move(assets)), scenes(std::move(scenes)) {}
  void GetBackgroundIcon(const std::string& iconName, std::function<void(engine::scene::SpriteRef)> callback) override;
  void ReleaseLoadedIcons() { iconsSprites.clear(); }

 private:
  std::shared_ptr<engine::io::IAssetLoader> assets;
  std::shared_ptr<engine::scene::SceneManager> scenes;
  std::map<std::string, engine::scene::SpriteRef> iconsSprites;
  std::map<std::string, std::vector<std::function<void(engine::scene::SpriteRef)>>> workInProgress;
  std::vector<std::shared_ptr<engine::scene::SpriteHandle>> loads;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Lettora::Scripts::Runtime::Themes
