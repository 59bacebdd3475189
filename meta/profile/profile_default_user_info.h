#pragma once
/// What a user id alone gives every device alike: the user number, the
/// default and bad-behaviour names in the current language, the default picture.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Localization {
class ILocalizationManager;
}
namespace Brovik::Multi::Collections {
class CollectionService;
}

namespace Lettora::Scripts::Runtime::Profile {

class ProfileDefaultUserInfoService {
 public:
  ProfileDefaultUserInfoService(std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
                                std::shared_ptr<Brovik::Multi::Collections::CollectionService> avatarCollection);

  /// The id's UTF-16 units hashed into two accumulators, combined, made positive
  /// (INT32_MIN stays as it is).
  static int32_t UserIdRandomInt(std::string_view userId);
  /// The user number modulo 10000 in decimal.
  static std::string UserIdSmallIdentifier(std::string_view userId);
  std::string GetDefaultProfileName(std::string_view userId) const;
  std::string GetBadBehaviourProfileName(std::string_view userId) const;
  /// An avatar of the "Default" category, the same for the id everywhere; only shown, never sent.
  std::string GetDefaultProfilePictureId(std::string_view userId) const;

 private:
  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
  std::shared_ptr<Brovik::Multi::Collections::CollectionService> avatarCollection;
};

}  // namespace Lettora::Scripts::Runtime::Profile
