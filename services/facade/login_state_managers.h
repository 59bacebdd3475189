#pragma once
/// The login state that lasts from one run to the next: the last login type
/// and link types as plain preferences, and the quick-login token in an
/// encrypted file of its own (never a plain preference, never a log line).
/// Each Set writes and saves at once, so a value set survives a crash.

#include <memory>
#include <string>

#include "engine/di/inject.h"
#include "engine/di/lifecycle.h"
#include "engine/io/data_paths.h"
#include "engine/io/preferences.h"
#include "platform/io/io_service.h"
#include "services/facade/client_bundle_contracts.h"

namespace ClientBundle {

inline constexpr const char* kLastLoginTypeKey = "_BROVIK_LEADERBOARD_CLIENT_BUNDLE_LAST_LOGIN_TYPE";
inline constexpr const char* kLastLinkTypesKey = "_BROVIK_LEADERBOARD_CLIENT_BUNDLE_LAST_LINK_TYPES";
inline constexpr const char* kAppleQuickTokenKey = "_BROVIK_LEADERBOARD_CLIENT_BUNDLE_APPLE_QUICK_TOKEN";

class ILastLoginTypeManager {
 public:
  virtual ~ILastLoginTypeManager() = default;
  virtual LoginType Get() const = 0;
  virtual void Set(LoginType value) = 0;
};

class ILastLinkTypesManager {
 public:
  virtual ~ILastLinkTypesManager() = default;
  virtual LinkTypes Get() const = 0;
  virtual void Set(LinkTypes value) = 0;
};

class IAppleQuickTokenManager {
 public:
  virtual ~IAppleQuickTokenManager() = default;
  virtual std::string Get() const = 0;
  virtual void Set(std::string value) = 0;
};

/// Guest when nothing is stored; a stored value outside 1 to 3 is rewritten as Guest.
class LastLoginTypeManager final : public ILastLoginTypeManager, public engine::di::IInitializable {
 public:
  using Inject = engine::di::Deps<engine::io::IPreferences>;
  using Interfaces = engine::di::Interfaces<ILastLoginTypeManager>;
  explicit LastLoginTypeManager(std::shared_ptr<engine::io::IPreferences> preferences)
      : preferences(std::move(preferences)) {}
  void Initialize() override;
  LoginType Get() const override { return lastLoginType; }
  void Set(LoginType value) override;

 private:
  std::shared_ptr<engine::io::IPreferences> preferences;
  LoginType lastLoginType = LoginType::Guest;
};

class LastLinkTypesManager final : public ILastLinkTypesManager, public engine::di::IInitializable {
 public:
  using Inject = engine::di::Deps<engine::io::IPreferences>;
  using Interfaces = engine::di::Interfaces<ILastLinkTypesManager>;
  explicit LastLinkTypesManager(std::shared_ptr<engine::io::IPreferences> preferences)
      : preferences(std::move(preferences)) {}
  void Initialize() override;
  LinkTypes Get() const override { return types; }
  void Set(LinkTypes value) override;

 private:
  std::shared_ptr<engine::io::IPreferences> preferences;
  LinkTypes types = LinkTypes::None;
};

/// The token lives in "brovik-cache/<key>" of the persistent data folder, encrypted.
class AppleQuickTokenManager final : public IAppleQuickTokenManager, public engine::di::IInitializable {
 public:
  using Inject = engine::di::Deps<::Common::IO::IIoService, engine::io::DataPaths>;
  using Interfaces = engine::di::Interfaces<IAppleQuickTokenManager>;
  AppleQuickTokenManager(std::shared_ptr<::Common::IO::IIoService> ioService,
                         std::shared_ptr<engine::io::DataPaths> paths);
  void Initialize() override;
  std::string Get() const override { return appleQuickToken; }
  void Set(std::string value) override;

 private:
  std::shared_ptr<::Common::IO::IIoService> ioService;
  std::filesystem::path path;
  std::string appleQuickToken;
};

}  // namespace ClientBundle
