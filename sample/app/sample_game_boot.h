#pragma once
/// The sample game's program on a host: the application's services in a
/// parent container, scene 0 (the loading scene) then scene 1 (the sample's
/// main scene, composed by its MainSceneInstaller), and one run of it in a
/// window or headless, with the sample's own data folder, settings file and
/// packaged configurations. Built like the shipped game's boot: a probe
/// container is validated before the scene's container is built, so a
/// missing binding is reported instead of failing at the scene's start.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/host/host.h"
#include "engine/io/assets.h"
#include "engine/io/preferences.h"
#include "engine/sdk/system_language.h"
#include "platform/common/game_settings.h"

namespace SampleGame::Scripts::Root {

struct BootOptions {
  std::filesystem::path persistentDataPath;
  std::shared_ptr<engine::io::IPreferences> preferences;
  /// The packaged assets as the sample reads them (SampleAssets).
  std::shared_ptr<engine::io::IAssetLoader> assets;
  Common::GameSettings settings;
  std::function<void()> quit;
  engine::sdk::SystemLanguage deviceLanguage = engine::sdk::SystemLanguage::English;
};

struct BootReport {
  int sceneIndex = -1;
  std::string menu;         ///< the menu state reached ("" before the main scene)
  int stepsAnswered = 0;    ///< start-up steps answered so far
  int level = 0;            ///< the index of the level loaded last (0 before any)
  std::vector<std::string> gaps;
};

/// The packaged assets with the sample's level and daily configurations in
/// place of the shipped game's: a configuration key "gameConfiguration-en_US"
/// is read from "sample/gameConfiguration-en_US"; every other key as it is.
class SampleAssets final : public engine::io::IAssetLoader {
 public:
  explicit SampleAssets(std::shared_ptr<engine::io::IAssetLoader> packaged) : packaged_(std::move(packaged)) {}
  static std::string KeyOf(std::string_view key);
  std::shared_ptr<engine::io::AssetHandle> LoadAsync(std::string_view key) override { return packaged_->LoadAsync(KeyOf(key)); }
  bool Has(std::string_view key) const override { return packaged_->Has(KeyOf(key)); }

 private:
  std::shared_ptr<engine::io::IAssetLoader> packaged_;
};

class GameBoot {
 public:
  GameBoot(engine::Host& host, BootOptions options);
  ~GameBoot();
  GameBoot(const GameBoot&) = delete;
  GameBoot& operator=(const GameBoot&) = delete;

  void Start();
  BootReport Report() const;
  std::shared_ptr<engine::di::Container> MainSceneContainer() const;
  std::vector<int> InstalledRows() const;

 private:
  engine::Host* host_;
  BootOptions options_;
  std::shared_ptr<engine::di::Container> application_;
  std::vector<std::string> gaps_;
  std::shared_ptr<std::vector<int>> installedRows_ = std::make_shared<std::vector<int>>();
};

/// The application's services every scene resolves what it lacks from (the
/// same platform bindings as the shipped game's).
std::shared_ptr<engine::di::Container> MakeApplicationContainer(engine::Host& host, const BootOptions& options);

struct RunOptions {
  std::filesystem::path persistentDataPath;
  std::filesystem::path assetFolder;  ///< holds sample/settings.json
  engine::sdk::SystemLanguage deviceLanguage = engine::sdk::SystemLanguage::English;
  bool answerConsent = false;  ///< press the consent popup's accept button (no player headless)
};
struct RunReport {
  long frames = 0;
  bool consentAnswered = false;
  BootReport boot;
};
using HostPreparer = std::function<bool(engine::Host& host)>;
using FrameDriver = std::function<long(engine::Host& host, const std::function<bool()>& quit)>;

/// The program's exit code: 0, or 1 with the reason on stderr. The
/// preferences are saved after the host is gone.
int RunGame(const RunOptions& options, const HostPreparer& prepare, const FrameDriver& drive, RunReport& report);
/// The settings file of the sample (its own key and vector).
std::filesystem::path SettingsFile(const std::filesystem::path& assetFolder);
/// "scene 1; menu …; level 1; start-up steps answered 17".
std::string DescribeReached(const BootReport& report);

}  // namespace SampleGame::Scripts::Root
