/*
 * Wires the localisation into a container and supplies the fallback action for a language change.
 * That action connects two runs of the game: it writes the new id to the preferences, then loads
 * the first scene, whose start-up can read the id back. LocalizationInstallerFromFile only
 * forwards to LocalizationInstaller.
 */
#include "platform/localisation/localization_installer.h"

#include <memory>

#include "engine/di/container.h"
#include "engine/io/assets.h"
#include "engine/io/preferences.h"
#include "engine/rx/scheduler.h"
#include "engine/scene/scene_manager.h"
#include "engine/sdk/performance_monitoring.h"
#include "engine/sdk/system_language.h"
#include "foundations/controllers/binding_extensions.h"
#include "platform/localisation/available_game_languages.h"
#include "platform/localisation/localization_helper_service.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/localization_saved_lang_helper.h"
#include "platform/localisation/localization_startup.h"

namespace Localization {

namespace {

OnChangeLanguage DefaultChangeLanguage(const engine::di::InjectContext& context) {
  auto preferences = context.Resolve<engine::io::IPreferences>();
  // Weak: the scene manager owns the scene whose container holds this action.
  std::weak_ptr<engine::scene::SceneManager> scenes = context.Resolve<engine::scene::SceneManager>();
  // The preferences are captured by shared pointer, so they stay alive as long as the action does.
  return OnChangeLanguage{[preferences, scenes](const std::string& newLang) {
    // Saving comes before the load, so that the restarted game finds the new id. If the scene
    // manager is already gone, the id is still saved and no scene is loaded.
    LocalizationSavedLangHelper::SetSavedLang(*preferences, newLang);
    if (auto manager = scenes.lock()) manager->LoadSceneAsync(0).Forget();
  }};
}

}  // namespace

void LocalizationInstaller::InstallBindings(engine::di::Container& container) {
  using Common::BindingExtensions;
  BindingExtensions::BindStream<LocalizationManagerReadyStream>(container);
  BindingExtensions::BindController<LocalizationManagerInitializeController>(container);
  BindingExtensions::BindStream<LocalizationChangeLanguageController>(container);
  container.BindInterfacesTo<LocalizationManager>().AsSingle().NonLazy();
  container.BindInterfacesTo<LocalizationHelperService>().AsSingle().NonLazy();
  // Looks only at bindings made up to this point, so a game's own action has to be bound before
  // this installer runs.
  if (!container.HasBinding<OnChangeLanguage>()) {
    container.Bind<OnChangeLanguage>().FromMethod(DefaultChangeLanguage).AsCached().NonLazy();
  }
}

void LocalizationInstallerFromFile::InstallBindings(engine::di::Container& container) {
  container.Install<LocalizationInstaller>();
}

}  // namespace Localization
