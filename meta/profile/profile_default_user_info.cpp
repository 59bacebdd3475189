/*
 * Derives a default name and picture from a user id alone, so the same id gives the same number
 * each time and nothing needs storing. One hash feeds both: its last digits go into the localized
 * names, and its remainder by the category's size picks the avatar.
 */
#include "meta/profile/profile_default_user_info.h"

#include <utility>
#include <vector>

#include "engine/core/text.h"
#include "meta/collections/avatar_collection.h"
#include "platform/localisation/localization_manager.h"

namespace Lettora::Scripts::Runtime::Profile {

namespace {

constexpr const char* kNameFallback = "*User{0}*";

}  // namespace

ProfileDefaultUserInfoService::ProfileDefaultUserInfoService(
    std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
    std::shared_ptr<Brovik::Multi::Collections::CollectionService> avatarCollection)
    : localizationManager(std::move(localizationManager)), avatarCollection(std::move(avatarCollection)) {}

// Even and odd positions feed separate hashes, joined at the end in wrapping unsigned arithmetic.
// For "a", h1 becomes (5381 * 33) ^ 97 = 177604, h2 stays 5381, and the result is 372029373.
int32_t ProfileDefaultUserInfoService::UserIdRandomInt(std::string_view userId) {
  uint32_t h1 = 5381;
  uint32_t h2 = 5381;
  // Hashes UTF-16 units, not bytes; for non-ASCII ids the two would give different numbers.
  const std::u16string units = engine::core::Utf8ToUtf16(userId);
  for (size_t i = 0; i < units.size() && units[i] != 0; ++i) {
    uint32_t& h = i % 2 == 0 ? h1 : h2;
    h = (h * 33u) ^ static_cast<uint32_t>(units[i]);
  }
  const auto hash = static_cast<int32_t>(h1 + h2 * 1566083941u);
  // The one value without a positive counterpart stays as it is.
  if (hash == INT32_MIN) return hash;
  return hash < 0 ? -hash : hash;
}

std::string ProfileDefaultUserInfoService::UserIdSmallIdentifier(std::string_view userId) {
  // Id "a" gives "9373". There is no zero padding, and different ids can share a number.
  return std::to_string(UserIdRandomInt(userId) % 10000);
}

std::string ProfileDefaultUserInfoService::GetDefaultProfileName(std::string_view userId) const {
  return localizationManager->Get("Leaderboard_User_Name_Default", kNameFallback, {UserIdSmallIdentifier(userId)});
}

std::string ProfileDefaultUserInfoService::GetBadBehaviourProfileName(std::string_view userId) const {
  return localizationManager->Get("Leaderboard_User_Name_Bad_Behaviour", kNameFallback, {UserIdSmallIdentifier(userId)});
}

std::string ProfileDefaultUserInfoService::GetDefaultProfilePictureId(std::string_view userId) const {
  using Brovik::Multi::Collections::AvatarCategoryTypeHelper;
  const std::string& category = AvatarCategoryTypeHelper::DefaultIdentifiers().front();
  // Stays 1 when the collection isn't loaded or lacks the category, which gives index 0. With 8
  // items, id "a" gets 372029373 % 8 = 5, so the picture can change once the collection loads.
  int32_t count = 1;
  if (avatarCollection && avatarCollection->IsLoaded()) {
    for (const auto& candidate : avatarCollection->GetCollection().Categories) {
      if (candidate.Identifier == category) {
        count = static_cast<int32_t>(candidate.Items.size());
        break;
      }
    }
  }
  const int32_t number = UserIdRandomInt(userId);
  // An empty "Default" keeps the number itself; the picture view then shows its fallback.
  const int32_t index = count == 0 ? number : number % count;
  return Brovik::Multi::Collections::GetAddressableKey(category, index);
}

}  // namespace Lettora::Scripts::Runtime::Profile
