#pragma once
/// Where the user service lives in each environment, and the settings of
/// its profile cache there. Local is the loopback server (its address the
/// "VELMORA_LOCAL_USER_SERVICE_URL" setting, else port 8082); Dev, Stage and
/// Prod addresses are settings of the build.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/date_time.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/io/data_paths.h"
#include "platform/io/cache_item.h"
#include "services/clients/user/user_models.h"

namespace Brovik::GameServices {

enum class ServiceEnvironment { Local, Dev, Stage, Prod };
/// "local", "dev", "stage", "prod": the environment's folder under "brovik-cache".
const char* CacheFolderName(ServiceEnvironment environment);

/// The leaderboard host's address, which serves the leaderboard, team and
/// team leaderboard paths (Local: the "VELMORA_LOCAL_LEADERBOARD_SERVICE_URL"
/// setting, else port 8081).
std::string LeaderboardHostBaseUrl(ServiceEnvironment environment);

/// An endpoint's text form: "EndpointBaseUrl: <url>, ResponseTimeout: 00:00:30".
std::string EndpointText(const std::string& url, engine::core::TimeSpan timeout);
/// Durations in the configurations' text forms: "03:00:00".
std::string DurationText(engine::core::TimeSpan span);

/// The settings of one persistent cache in one environment.
struct CacheSettings {
  int32_t size;
  engine::core::TimeSpan itemLifetime;
  const char* fileName;
  engine::core::TimeSpan saveInterval;
  bool encryption;
};

/// The settings of a score retry cache: 100 entries, 10 minutes in Local and
/// Dev and 30 in Stage and Prod, encrypted everywhere but Local.
CacheSettings ScoreRetryCacheSettings(ServiceEnvironment environment, const char* fileName);
/// Between two resends: 5 seconds in Local and Dev, 30 in Stage and Prod.
engine::core::TimeSpan ScoreRetryInterval(ServiceEnvironment environment);

/// ICacheConfig over fixed settings; the file lies in the environment's
/// folder under "brovik-cache" in the persistent data folder.
template <class T>
class EnvironmentCacheConfig : public Common::Cache::LocalCache::ICacheConfig<T> {
 public:
  EnvironmentCacheConfig(std::filesystem::path persistentDataPath, ServiceEnvironment environment,
                         CacheSettings settings)
      : root_(std::move(persistentDataPath)), environment_(environment), settings_(settings) {}
  int32_t Size() const override { return settings_.size; }
  engine::core::TimeSpan ItemLifetime() const override { return settings_.itemLifetime; }
  std::filesystem::path PersistentFilePath() const override {
    return root_ / "brovik-cache" / CacheFolderName(environment_) / settings_.fileName;
  }
  bool PersistenceEnabled() const override { return true; }
  engine::core::TimeSpan SaveInterval() const override { return settings_.saveInterval; }
  bool EncryptionEnabled() const override { return settings_.encryption; }
  std::string ToString() const {
    return "Size: " + std::to_string(Size()) + ", ItemLifetime: " + DurationText(ItemLifetime()) +
           ", PersistentFilePath: " + PersistentFilePath().string() + ", PersistenceEnabled: True, SaveInterval: " +
           DurationText(SaveInterval()) + ", EncryptionEnabled: " + (EncryptionEnabled() ? "True" : "False");
  }

 private:
  std::filesystem::path root_;
  ServiceEnvironment environment_;
  CacheSettings settings_;
};

namespace User {

class IUserServiceConfig {
 public:
  virtual ~IUserServiceConfig() = default;
  virtual std::string EndpointBaseUrl() const = 0;
  virtual engine::core::TimeSpan ResponseTimeout() const = 0;
};

/// The user service of one environment, 30 seconds to answer.
class UserServiceConfig final : public IUserServiceConfig {
 public:
  using Interfaces = engine::di::Interfaces<IUserServiceConfig>;
  explicit UserServiceConfig(ServiceEnvironment environment) : environment_(environment) {}
  std::string EndpointBaseUrl() const override;
  engine::core::TimeSpan ResponseTimeout() const override { return engine::core::TimeSpan::FromSecondsExact(30); }
  std::string ToString() const { return EndpointText(EndpointBaseUrl(), ResponseTimeout()); }

 private:
  ServiceEnvironment environment_;
};

/// The profile cache of each environment.
CacheSettings UserCacheSettings(ServiceEnvironment environment);

/// Binds IUserServiceConfig and ICacheConfig<UserInfo> for one environment.
/// Needs engine::io::DataPaths bound.
class UserServiceConfigInstaller final : public engine::di::Installer {
 public:
  explicit UserServiceConfigInstaller(ServiceEnvironment environment) : environment_(environment) {}
  void InstallBindings(engine::di::Container& container) override;

 private:
  ServiceEnvironment environment_;
};

}  // namespace User
}  // namespace Brovik::GameServices
