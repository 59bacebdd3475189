#pragma once
/// Binds the file service (IIoService, one instance created at once) with its
/// key and vector. The common services installer receives both texts from the
/// composition root under "IOEncryptionKey" and "IOVector" (whose values come
/// from the game's settings) and hands them on here; nothing else sees them:
///
///     container.Install<Common::IO::IoServiceInstaller>(iOEncryptionKey, iOVector);

#include <string>

#include "engine/di/installer.h"

namespace Common::IO {

class IoServiceInstaller final : public engine::di::Installer {
 public:
  IoServiceInstaller(std::string encryptionKey, std::string vector)
      : encryptionKey_(std::move(encryptionKey)), vector_(std::move(vector)) {}
  void InstallBindings(engine::di::Container& container) override;

 private:
  std::string encryptionKey_;
  std::string vector_;
};

}  // namespace Common::IO
