#pragma once
/// The sample game's tables for the boot every game shares (boot/game_boot.h):
/// its own data folder and settings file (assets/sample/settings.json), its
/// packaged configurations read in place of the shipped game's, the recording
/// haptics in the application container, its main scene (the sample's scene
/// description, MainSceneInstaller's 60 rows and the installers the scene
/// carries after them), the index of the level loaded last and its consent
/// popup's kinds.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "boot/game_boot.h"
#include "engine/host/host.h"
#include "engine/io/assets.h"

namespace SampleGame::Scripts::Root {

using Boot::BootOptions;
using Boot::BootReport;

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

/// The sample game as the boot, the run and the program read it.
const Boot::Game& Sample();

/// The boot of the sample game (its assets already the sample's, SampleAssets).
class GameBoot final : public Boot::GameBoot {
 public:
  GameBoot(engine::Host& host, BootOptions options) : Boot::GameBoot(host, Sample(), std::move(options)) {}
};

/// The settings file of the sample (its own key and vector).
std::filesystem::path SettingsFile(const std::filesystem::path& assetFolder);

}  // namespace SampleGame::Scripts::Root
