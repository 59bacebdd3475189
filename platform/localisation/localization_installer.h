#pragma once
/// Binds the localisation: the ready stream, the start-up controller, the
/// language-change controller, the table, the language service, and the
/// default language-change action when the game has bound none before.
///
/// The default action saves the new id as "CurrentLang" (at once) and loads
/// scene 0, the loading scene, so the whole game starts again in the new
/// language. It needs the preferences and the scene manager in the container.

#include "engine/di/installer.h"

namespace Localization {

class LocalizationInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

/// The installer asset through which a scene includes those bindings.
class LocalizationInstallerFromFile final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Localization
