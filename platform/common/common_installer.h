#pragma once
/// The installer through which the composition root brings the common
/// services into the main scene: the file service with its key and vector,
/// the two bound observable web-request services, the address opener and the
/// internet-availability controller.
///
/// The key and vector are required injections under "IOEncryptionKey" and
/// "IOVector": the composition root binds both (from the game settings) for
/// this installer only, before installing it (BindFileServiceSecrets).

#include <memory>
#include <string>

#include "engine/di/inject.h"
#include "engine/di/installer.h"

namespace Common {

struct GameSettings;

class CommonInstaller final : public engine::di::Installer {
 public:
  using Inject =
      engine::di::Deps<engine::di::Id<"IOEncryptionKey", std::string>, engine::di::Id<"IOVector", std::string>>;

  CommonInstaller(std::shared_ptr<std::string> iOEncryptionKey, std::shared_ptr<std::string> iOVector)
      : iOEncryptionKey(std::move(iOEncryptionKey)), iOVector(std::move(iOVector)) {}

  void InstallBindings(engine::di::Container& container) override;

  /// Binds the settings' key and vector under their ids, for injection into this installer only.
  static void BindFileServiceSecrets(engine::di::Container& container, const GameSettings& settings);

 private:
  std::shared_ptr<std::string> iOEncryptionKey;
  std::shared_ptr<std::string> iOVector;
};

}  // namespace Common
