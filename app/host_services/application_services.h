#pragma once
/// The services of a program's application container, which every scene
/// resolves what it lacks from: the host's layers, the program's files and
/// preferences, the recorders that stand in for the crash-reporting, analytics
/// and performance SDKs, the scene loader and the Escape key as the game sees
/// them, the network and the orderly quit.
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/di/container.h"
#include "engine/host/host.h"
#include "engine/io/assets.h"
#include "engine/io/preferences.h"
#include "engine/sdk/system_language.h"

namespace Lettora::Scripts::Runtime::Root {

struct ApplicationServices {
  std::filesystem::path persistentDataPath;
  std::shared_ptr<engine::io::IPreferences> preferences;
  std::shared_ptr<engine::io::IAssetLoader> assets;
  /// Called for an orderly quit (the platform's quitter).
  std::function<void()> quit;
  engine::sdk::SystemLanguage deviceLanguage = engine::sdk::SystemLanguage::English;
};

/// Binds them into `container`, which the caller starts. The host outlives
/// every container: its layers are bound without being owned.
void BindApplicationServices(engine::di::Container& container, engine::Host& host, const ApplicationServices& services);

}  // namespace Lettora::Scripts::Runtime::Root
