#pragma once
/// The avatar collection: its category groups and filters, the fragment
/// grants (complete whole avatars first, then random parts) and the
/// "new avatar unlocked" flag.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundations/result/result.h"
#include "meta/collections/collection_analytics.h"
#include "meta/collections/collection_draw.h"
#include "meta/collections/collection_service.h"

namespace engine::io {
class IPreferences;
}

namespace Brovik::Multi::Collections {

/// The look of an avatar category's row; the order of the row templates.
enum class CatergoryType : int32_t { Default = 0, Special = 1, Events = 2, Trophy = 3 };

struct AvatarCategoryTypeHelper {
  static const std::vector<std::string>& DefaultIdentifiers();
  static const std::vector<std::string>& EventIdentifiers();
  static const std::vector<std::string>& SpecialIdentifiers();
  static const std::vector<std::string>& TrophyIdentifiers();
  // Each also asks the category to be unlocked, visible and not completed.
  static bool TrophyCategoryFilter(const CollectionCategoryInfo& category);
  static bool CommonCategoryFilter(const CollectionCategoryInfo& category);
  static bool DefaultCategoryFiler(const CollectionCategoryInfo& category);
  /// Throws std::invalid_argument "Not a valid categroy Type <identifier>" outside the four lists.
  static CatergoryType CollectionGetCategoryType(const std::string& identifier);
};

/// The preference "NewAvatarUnlocked", flushed at every write.
struct AvatarSetNewAvatarUnlockService {
  static constexpr const char* kKey = "NewAvatarUnlocked";
  static bool GetNewAvatarUnlocked(const engine::io::IPreferences& preferences);
  static void SetNewAvatarUnlocked(engine::io::IPreferences& preferences, bool value);
};

/// A drawn fragment: the category's index and the avatar's position in it.
using AvatarFragment = std::pair<int32_t, int32_t>;
using AvatarFragmentResult = Brovik::Common::Result<AvatarFragment, std::exception_ptr>;
using AvatarFragmentsResult = Brovik::Common::Result<std::vector<AvatarFragment>, std::exception_ptr>;

class AvatarFragmentDrawService {
 public:
  AvatarFragmentDrawService(std::shared_ptr<CollectionService> collection,
                            std::shared_ptr<engine::io::IPreferences> preferences, CollectionUnitTagSink tags,
                            RandomUpTo random);

  /// Some category passes the filter and is not completed.
  bool CanDraw(const CollectionDrawHelper::CategoryFilter& categoryFilter) const;
  AvatarFragmentResult DrawFragment(const CollectionDrawHelper::CategoryFilter& categoryFilter,
                                    const CollectionDrawHelper::ItemFilter& itemFilter =
                                        &CollectionDrawHelper::NotCompletedItemFilter) const;
  /// One fragment for the avatar, tagged, raising the new-avatar flag when it completes it.
  CollectionItemResult IncrementItem(int32_t categoryIndex, int32_t itemIndex, int32_t fragmentToGet,
                                     CollectionIncrementReason incrementReason);
  AvatarFragmentResult GetFragmentAndIncrement(const CollectionDrawHelper::CategoryFilter& categoryFilter,
                                               int32_t fragmentToGet, CollectionIncrementReason incrementReason);
  /// `fragmentToGet` independent draws; an error names the shortfall (what was granted stays).
  AvatarFragmentsResult SafeGetFragmentsAndIncrement(int32_t fragmentToGet,
                                                     const CollectionDrawHelper::CategoryFilter& categoryFilter,
                                                     CollectionIncrementReason incrementReason);
  /// Completes `itemToComplete` of the least advanced avatars, then spreads the rest at random.
  AvatarFragmentsResult SafeGetFragmentsAndIncrement(int32_t itemToComplete, int32_t fragmentToGet,
                                                     const CollectionDrawHelper::CategoryFilter& categoryFilter,
                                                     CollectionIncrementReason incrementReason);
  AvatarFragmentResult SafeGetItemToComplete(const CollectionDrawHelper::CategoryFilter& categoryFilter,
                                             const CollectionDrawHelper::ItemFilter& itemFilter);
  AvatarFragmentsResult SafeGetCommonFragmentsAndIncrement(int32_t fragmentToGet,
                                                           CollectionIncrementReason incrementReason);
  AvatarFragmentsResult SafeGetTrophyFragmentsAndIncrement(int32_t fragmentToGet,
                                                           CollectionIncrementReason incrementReason);

  const std::shared_ptr<CollectionService>& Collection() const { return collection; }

 private:
  std::shared_ptr<CollectionService> collection;
  std::shared_ptr<engine::io::IPreferences> preferences;
  CollectionUnitTagSink tags;
  RandomUpTo random;
};

}  // namespace Brovik::Multi::Collections
