/*
 * Reads and changes the player's id, name and picture in two layers. ProfileLocalUserService puts
 * stored preferences in front of an optional remote service, with one Read and one Write shared by
 * name and picture through a Field description. Write marks a change pending when the service
 * could not take it, and Read sends pending changes again before it asks for the service's value.
 * ProfileUserInfoService sits above a user service and adds the length limits, the test for a
 * default name and the fallback picture.
 */
#include "meta/profile/profile_user_info.h"

#include <utility>

#include "engine/core/text.h"
#include "engine/io/preferences.h"
#include "meta/profile/profile_default_user_info.h"
#include "platform/config/config_values.h"
#include "shared/config_values/default_config_keys.h"

namespace Lettora::Scripts::Runtime::Profile {

using ClientBundle::BundleResult;
using ClientBundle::BundleVoidResult;
using ClientBundle::GenericError;
using ClientBundle::SetUserInfoError;
using Keys = ::Lettora::Scripts::Runtime::DefaultConfig::DefaultConfigKeys;

// Whole codes are compared for equality because their bits overlap the flags: 998 as bits contains
// 2 and 4, so a flag test would report flags that were not set. The check covers both arguments,
// as either may be a whole code.
bool ProfileErrorCarries(SetUserInfoError error, SetUserInfoError flag) {
  const auto whole = [](SetUserInfoError e) {
    return e == SetUserInfoError::ServiceUnavailable || e == SetUserInfoError::InnerException;
  };
  if (whole(flag) || whole(error)) return error == flag;
  return ClientBundle::HasFlags(error, flag);
}

namespace {

// These two codes count as no answer from the service, so Write keeps the change for later. Any
// other error counts as a refusal.
bool Unreachable(SetUserInfoError error) {
  return error == SetUserInfoError::ServiceUnavailable || error == SetUserInfoError::InnerException;
}

}  // namespace

// Describes one stored value: its two preference keys and the service methods that read and write
// it. The member pointers let Read and Write handle name and picture with the same code.
struct ProfileLocalUserService::Field {
  const char* valueKey;
  const char* pendingKey;
  // The facade's read and write of this field.
  engine::tasks::Task<BundleResult<std::string, GenericError>> (ClientBundle::IClientBundleUserService::*read)(
      engine::tasks::CancellationToken);
  engine::tasks::Task<BundleVoidResult<SetUserInfoError>> (ClientBundle::IClientBundleUserService::*write)(
      std::string, engine::tasks::CancellationToken);
  // True when a missing value is answered with a name derived from the user id; otherwise the
  // answer is an empty string.
  bool nameField;
};

ProfileLocalUserService::ProfileLocalUserService(std::shared_ptr<ClientBundle::IClientBundleUserService> facade,
                                                 std::shared_ptr<engine::io::IPreferences> preferences,
                                                 std::function<std::string()> newUserId,
                                                 std::function<std::string(const std::string&)> defaultName)
    : facade(std::move(facade)),
      preferences(std::move(preferences)),
      newUserId(std::move(newUserId)),
      defaultName(std::move(defaultName)) {}

// The id is made once and saved at once, so later calls and later runs give the same one. The
// default name is derived from it and would change with it.
std::string ProfileLocalUserService::LocalUserId() {
  if (!preferences->HasKey(kUserIdKey)) {
    preferences->SetString(kUserIdKey, newUserId());
    preferences->Save();
  }
  return preferences->GetString(kUserIdKey);
}

// A failed remote call is not passed on: the answer is then Ok with the local id, which is created
// if there is none yet.
engine::tasks::Task<BundleResult<std::string, GenericError>> ProfileLocalUserService::SafeGetUserIdAsync(
    engine::tasks::CancellationToken token) {
  if (facade) {
    auto remote = co_await facade->SafeGetUserIdAsync(token);
    std::string id;
    if (remote.TryUnwrap(id)) {
      // The service's id wins: the defaults follow the id every other player sees.
      if (preferences->GetString(kUserIdKey) != id) {
        preferences->SetString(kUserIdKey, id);
        preferences->Save();
      }
      co_return remote;
    }
  }
  co_return BundleResult<std::string, GenericError>::Ok(LocalUserId());
}

engine::tasks::Task<BundleResult<std::string, GenericError>> ProfileLocalUserService::Read(
    const Field& field, engine::tasks::CancellationToken token) {
  if (facade) {
    // The result of this Write is ignored because the pending mark tells the outcome: 0 when the
    // service took or refused the value, 1 when it could not be reached.
    if (preferences->GetInt(field.pendingKey, 0) != 0) {
      // A change made offline: send it again before the service's copy can replace it.
      (void)co_await Write(field, preferences->GetString(field.valueKey), token);
    }
    // Read again, since the Write above may have cleared it. While it is still 1 the remote read
    // is skipped; the service's older value would overwrite the player's unsent change.
    if (preferences->GetInt(field.pendingKey, 0) == 0) {
      auto remote = co_await ((*facade).*field.read)(token);
      std::string value;
      if (remote.TryUnwrap(value)) {
        preferences->SetString(field.valueKey, value);
        preferences->Save();
        co_return remote;
      }
    }
  }
  // Tests for the key, not for text, so a stored empty value is returned as it is.
  if (preferences->HasKey(field.valueKey)) co_return BundleResult<std::string, GenericError>::Ok(
      preferences->GetString(field.valueKey));
  // An empty picture id means none was chosen; SafeGetUserPictureIdOrDefaultAsync replaces it with
  // the default picture.
  if (!field.nameField) co_return BundleResult<std::string, GenericError>::Ok(std::string());
  // As the service answers for a player who never chose a name.
  const auto id = co_await SafeGetUserIdAsync(token);
  std::string userId;
  if (!id.TryUnwrap(userId)) co_return id;
  // The derived name is not stored, so it follows the id if that changes later.
  // SafeGetUserNameNotSetAsync compares with the name from ProfileDefaultUserInfoService;
  // defaultName must give the same text for the same id, or an unnamed player would count as
  // named.
  co_return BundleResult<std::string, GenericError>::Ok(defaultName(userId));
}

// Has three outcomes. Taken by the service: stored, pending 0, Ok. Refused: not stored, pending 0,
// the error returned. Not reached, or no facade: stored, pending 1, and still Ok. An Ok therefore
// means the value was kept, not that the service has it.
engine::tasks::Task<BundleVoidResult<SetUserInfoError>> ProfileLocalUserService::Write(
    const Field& field, std::string value, engine::tasks::CancellationToken token) {
  if (facade) {
    // The value is copied into the call, not moved, because it is stored locally afterwards.
    auto sent = co_await ((*facade).*field.write)(value, token);
    ClientBundle::ClientBundleError<SetUserInfoError> error;
    if (sent.TryGetErr(error) && !Unreachable(error.Error)) {
      // Refused: the service's copy stays the player's.
      preferences->SetInt(field.pendingKey, 0);
      preferences->Save();
      co_return sent;
    }
    preferences->SetInt(field.pendingKey, sent.IsOk() ? 0 : 1);
  } else {
    // Marked pending even without a facade, so that a later run that has one sends the change.
    preferences->SetInt(field.pendingKey, 1);
  }
  preferences->SetString(field.valueKey, value);
  preferences->Save();
  co_return BundleVoidResult<SetUserInfoError>::Ok();
}

// Read and Write are coroutines that hold the Field by reference across their waits, so it has
// static storage and outlives them.
const ProfileLocalUserService::Field& ProfileLocalUserService::NameField() {
  static const Field kName{kUserNameKey, kNamePendingKey, &ClientBundle::IClientBundleUserService::SafeGetUserNameAsync,
                           &ClientBundle::IClientBundleUserService::SafeSetUserNameAsync, true};
  return kName;
}

const ProfileLocalUserService::Field& ProfileLocalUserService::PictureField() {
  static const Field kPicture{kPictureIdKey, kPicturePendingKey,
                              &ClientBundle::IClientBundleUserService::SafeGetProfilePictureIdAsync,
                              &ClientBundle::IClientBundleUserService::SafeSetUserPictureIdAsync, false};
  return kPicture;
}

engine::tasks::Task<BundleResult<std::string, GenericError>> ProfileLocalUserService::SafeGetUserNameAsync(
    engine::tasks::CancellationToken token) {
  return Read(NameField(), token);
}

engine::tasks::Task<BundleResult<std::string, GenericError>> ProfileLocalUserService::SafeGetProfilePictureIdAsync(
    engine::tasks::CancellationToken token) {
  return Read(PictureField(), token);
}

engine::tasks::Task<BundleVoidResult<SetUserInfoError>> ProfileLocalUserService::SafeSetUserNameAsync(
    std::string userName, engine::tasks::CancellationToken token) {
  return Write(NameField(), std::move(userName), token);
}

engine::tasks::Task<BundleVoidResult<SetUserInfoError>> ProfileLocalUserService::SafeSetUserPictureIdAsync(
    std::string userPictureId, engine::tasks::CancellationToken token) {
  return Write(PictureField(), std::move(userPictureId), token);
}

ProfileUserInfoService::ProfileUserInfoService(std::shared_ptr<ClientBundle::IClientBundleUserService> userService,
                                               std::shared_ptr<ProfileDefaultUserInfoService> defaultUserInfo,
                                               std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues)
    : userService(std::move(userService)),
      defaultUserInfo(std::move(defaultUserInfo)),
      configValues(std::move(configValues)) {}

int32_t ProfileUserInfoService::minUserNameLength() const { return configValues->GetIntValue(Keys::ProfileMinCharacter); }
int32_t ProfileUserInfoService::maxUserNameLength() const { return configValues->GetIntValue(Keys::ProfileMaxCharacter); }

// Both reads finish before either is judged, and an id error is reported ahead of a name error. A
// player who typed exactly their default name also counts as not having set one.
engine::tasks::Task<Brovik::Common::Result<bool, GenericUserError>> ProfileUserInfoService::SafeGetUserNameNotSetAsync(
    engine::tasks::CancellationToken token) {
  using Out = Brovik::Common::Result<bool, GenericUserError>;
  const auto name = co_await userService->SafeGetUserNameAsync(token);
  const auto id = co_await userService->SafeGetUserIdAsync(token);
  GenericUserError error;
  std::string userId;
  if (!id.TryUnwrap(userId)) {
    id.TryGetErr(error);
    co_return Out::Err(error);
  }
  const std::string defaultName = defaultUserInfo->GetDefaultProfileName(userId);
  std::string userName;
  if (!name.TryUnwrap(userName)) {
    name.TryGetErr(error);
    co_return Out::Err(error);
  }
  co_return Out::Ok(userName == defaultName);
}

engine::tasks::Task<Brovik::Common::VoidResult<SetUserError>> ProfileUserInfoService::SafeSetValidUserNameAsync(
    std::string userName, engine::tasks::CancellationToken token) {
  using Out = Brovik::Common::VoidResult<SetUserError>;
  // A character outside the basic plane, such as most emoji, counts as 2. The cast keeps the
  // comparison with the int32_t limits signed.
  const auto length = static_cast<int64_t>(engine::core::Utf16Length(userName));
  // Both limits are inclusive: with 3 and 12, names of 3 and 12 units are sent, 2 is too short and
  // 13 too long.
  if (length < minUserNameLength()) co_return Out::Err(SetUserError::Create(SetUserInfoError::ShortnameIsTooShort));
  if (length > maxUserNameLength()) co_return Out::Err(SetUserError::Create(SetUserInfoError::ShortnameIsTooLong));
  co_return co_await userService->SafeSetUserNameAsync(std::move(userName), token);
}

engine::tasks::Task<Brovik::Common::Result<std::string, GenericUserError>>
ProfileUserInfoService::SafeGetUserPictureIdOrDefaultAsync(engine::tasks::CancellationToken token) {
  using Out = Brovik::Common::Result<std::string, GenericUserError>;
  const auto picture = co_await userService->SafeGetProfilePictureIdAsync(token);
  GenericUserError error;
  // A failed read is returned as an error and not covered by the default picture; only a
  // successful but empty answer leads on to the default, which is chosen by user id.
  if (picture.TryGetErr(error)) co_return Out::Err(error);
  std::string pictureId;
  if (picture.TryUnwrap(pictureId) && !pictureId.empty()) co_return Out::Ok(pictureId);
  const auto id = co_await userService->SafeGetUserIdAsync(token);
  std::string userId;
  if (!id.TryUnwrap(userId)) {
    id.TryGetErr(error);
    co_return Out::Err(error);
  }
  co_return Out::Ok(defaultUserInfo->GetDefaultProfilePictureId(userId));
}

}  // namespace Lettora::Scripts::Runtime::Profile
