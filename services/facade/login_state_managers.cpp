#include "services/facade/login_state_managers.h"

#include "engine/io/files.h"

namespace ClientBundle {

void LastLoginTypeManager::Initialize() {
  const int32_t stored = preferences->GetInt(kLastLoginTypeKey, static_cast<int32_t>(LoginType::Guest));
  if (stored < static_cast<int32_t>(LoginType::Guest) || stored > static_cast<int32_t>(LoginType::Apple)) {
    Set(LoginType::Guest);
    return;
  }
  lastLoginType = static_cast<LoginType>(stored);
}

void LastLoginTypeManager::Set(LoginType value) {
  lastLoginType = value;
  preferences->SetInt(kLastLoginTypeKey, static_cast<int32_t>(value));
  preferences->Save();
}

void LastLinkTypesManager::Initialize() {
  types = static_cast<LinkTypes>(preferences->GetInt(kLastLinkTypesKey, 0));
}

void LastLinkTypesManager::Set(LinkTypes value) {
  types = value;
  preferences->SetInt(kLastLinkTypesKey, static_cast<int32_t>(value));
  preferences->Save();
}

AppleQuickTokenManager::AppleQuickTokenManager(std::shared_ptr<::Common::IO::IIoService> ioService,
                                               std::shared_ptr<engine::io::DataPaths> paths)
    : ioService(std::move(ioService)), path(paths->persistentDataPath / "brovik-cache" / kAppleQuickTokenKey) {}

void AppleQuickTokenManager::Initialize() {
  std::string stored;
  if (ioService->SafeReadText(path, true).TryUnwrap(stored)) appleQuickToken = std::move(stored);
}

void AppleQuickTokenManager::Set(std::string value) {
  appleQuickToken = std::move(value);
  engine::io::CreateFolders(path.parent_path());
  ioService->SafeWriteText(path, appleQuickToken, true);
}

}  // namespace ClientBundle
