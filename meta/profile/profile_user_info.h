#pragma once
/// The profile's name and picture as the menus read and change them: the
/// name rules before a send, the not-set test, the picture or its default;
/// and the local copy that keeps both for a game without its service.
///
/// Which side wins: a change the service could not be reached for is kept
/// locally, marked pending, and shown; every later read tries to send it
/// again, and it stays the local copy's until the service takes it (or
/// refuses it: a refusal drops it). Without a pending change the service's
/// answer wins and replaces the local copy; the local copy answers only
/// while the service cannot be reached.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "services/facade/client_bundle_contracts.h"

namespace engine::io {
class IPreferences;
}
namespace DefaultConfig::Runtime {
class IConfigValuesService;
}

namespace Lettora::Scripts::Runtime::Profile {

class ProfileDefaultUserInfoService;

using GenericUserError = ClientBundle::ClientBundleError<ClientBundle::GenericError>;
using SetUserError = ClientBundle::ClientBundleError<ClientBundle::SetUserInfoError>;

/// 998 and 999 are whole codes; any other error is a set of flags and carries
/// `flag` when every bit of it is set.
bool ProfileErrorCarries(ClientBundle::SetUserInfoError error, ClientBundle::SetUserInfoError flag);

/// The game's user service: the facade when one is bound, behind the local copy.
class ProfileLocalUserService final : public ClientBundle::IClientBundleUserService {
 public:
  static constexpr const char* kUserIdKey = "profile_local_user_id";
  static constexpr const char* kUserNameKey = "profile_local_user_name";
  static constexpr const char* kPictureIdKey = "profile_local_picture_id";
  static constexpr const char* kNamePendingKey = "profile_local_user_name_pending";
  static constexpr const char* kPicturePendingKey = "profile_local_picture_id_pending";

  /// `facade` may be null: the copy then answers alone. `newUserId` names a
  /// player who has never reached the service; `defaultName` is the name of a
  /// player without one.
  ProfileLocalUserService(std::shared_ptr<ClientBundle::IClientBundleUserService> facade,
                          std::shared_ptr<engine::io::IPreferences> preferences,
                          std::function<std::string()> newUserId,
                          std::function<std::string(const std::string&)> defaultName);

  engine::tasks::Task<ClientBundle::BundleResult<std::string, ClientBundle::GenericError>> SafeGetUserIdAsync(
      engine::tasks::CancellationToken token) override;
  engine::tasks::Task<ClientBundle::BundleResult<std::string, ClientBundle::GenericError>> SafeGetUserNameAsync(
      engine::tasks::CancellationToken token) override;
  engine::tasks::Task<ClientBundle::BundleResult<std::string, ClientBundle::GenericError>> SafeGetProfilePictureIdAsync(
      engine::tasks::CancellationToken token) override;
  engine::tasks::Task<ClientBundle::BundleVoidResult<ClientBundle::SetUserInfoError>> SafeSetUserNameAsync(
      std::string userName, engine::tasks::CancellationToken token) override;
  engine::tasks::Task<ClientBundle::BundleVoidResult<ClientBundle::SetUserInfoError>> SafeSetUserPictureIdAsync(
      std::string userPictureId, engine::tasks::CancellationToken token) override;

 private:
  struct Field;
  static const Field& NameField();
  static const Field& PictureField();
  engine::tasks::Task<ClientBundle::BundleResult<std::string, ClientBundle::GenericError>> Read(
      const Field& field, engine::tasks::CancellationToken token);
  engine::tasks::Task<ClientBundle::BundleVoidResult<ClientBundle::SetUserInfoError>> Write(
      const Field& field, std::string value, engine::tasks::CancellationToken token);
  std::string LocalUserId();

  std::shared_ptr<ClientBundle::IClientBundleUserService> facade;
  std::shared_ptr<engine::io::IPreferences> preferences;
  std::function<std::string()> newUserId;
  std::function<std::string(const std::string&)> defaultName;
};

class ProfileUserInfoService {
 public:
  ProfileUserInfoService(std::shared_ptr<ClientBundle::IClientBundleUserService> userService,
                         std::shared_ptr<ProfileDefaultUserInfoService> defaultUserInfo,
                         std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues);

  /// "profile_min_character" and "profile_max_character", read at every use.
  int32_t minUserNameLength() const;
  int32_t maxUserNameLength() const;
  /// True when the player's name is still the default name of their id.
  engine::tasks::Task<Brovik::Common::Result<bool, GenericUserError>> SafeGetUserNameNotSetAsync(
      engine::tasks::CancellationToken token);
  /// Refuses a name out of the bounds (counted in UTF-16 units) without sending it.
  engine::tasks::Task<Brovik::Common::VoidResult<SetUserError>> SafeSetValidUserNameAsync(
      std::string userName, engine::tasks::CancellationToken token);
  engine::tasks::Task<Brovik::Common::Result<std::string, GenericUserError>> SafeGetUserPictureIdOrDefaultAsync(
      engine::tasks::CancellationToken token);

  const std::shared_ptr<ProfileDefaultUserInfoService>& DefaultUserInfo() const { return defaultUserInfo; }

 private:
  std::shared_ptr<ClientBundle::IClientBundleUserService> userService;
  std::shared_ptr<ProfileDefaultUserInfoService> defaultUserInfo;
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues;
};

}  // namespace Lettora::Scripts::Runtime::Profile
