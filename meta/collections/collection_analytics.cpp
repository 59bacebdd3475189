/*
 * Turns a granted fragment into a tag of plain texts and counts and passes it to the sink supplied
 * by the caller. The functions keep no state, and enum values without a text of their own become
 * "unknown" instead of failing.
 */
#include "meta/collections/collection_analytics.h"


namespace Brovik::Multi::Collections {

std::string CollectionAnalyticService::GetTagKey(const std::string& categoryIdentifier, int32_t itemIndex) {
  return categoryIdentifier + "." + ItemNumber(itemIndex);
}

std::string CollectionAnalyticService::GetIncrementReasonString(CollectionIncrementReason reason) {
  switch (reason) {
    case CollectionIncrementReason::Leaderboard:
      return "Leaderboard";
    case CollectionIncrementReason::ProfileWelcomePack:
      return "ProfileWelcomePack";
    default:
      return "unknown";
  }
}

std::string CollectionAnalyticService::ToTagString(CollectionType type) {
  switch (type) {
    case CollectionType::Avatar:
      return "avatar";
    case CollectionType::Image:
      return "collection";
    default:
      return "unknown";
  }
}

void CollectionAnalyticService::SendCollectionUnitTag(const CollectionUnitTagSink& sink, CollectionType collectionType,
                                                      CollectionIncrementReason incrementReason,
                                                      const std::string& itemId, int32_t itemIndex,
                                                      const std::string& categoryName, int32_t categoryTotalItems,
                                                      int32_t amount, int32_t totalCollectionItems,
                                                      int32_t totalUnlockableItems, int32_t simultaneousDraw) {
  // An empty sink is a valid argument and drops the tag; calling an empty std::function would
  // throw std::bad_function_call.
  if (incrementReason == CollectionIncrementReason::DebugPanel || !sink) return;
  // The tag is filled by position, so this order must follow the fields of CollectionUnitTag;
  // swapping two neighbouring counts would still compile. For avatars the `rarity` text is fixed
  // and itemIndex goes unused.
  sink({ToTagString(collectionType), amount, GetIncrementReasonString(incrementReason), simultaneousDraw,
        collectionType == CollectionType::Avatar ? "999" : std::to_string(itemIndex), categoryName, itemId,
        categoryTotalItems, totalCollectionItems, totalUnlockableItems});
}

}  // namespace Brovik::Multi::Collections
