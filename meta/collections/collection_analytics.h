#pragma once
/// The analytics tag of one granted fragment: its fields and their texts.

#include <cstdint>
#include <functional>
#include <string>

#include "meta/collections/collection_model.h"

namespace Brovik::Multi::Collections {

/// The fields of the event logger's CollectionUnit, in its order.
struct CollectionUnitTag {
  std::string type;
  int32_t amount = 0;
  std::string reason;
  int32_t reasonAmount = 0;
  std::string rarity;
  std::string theme;
  std::string objectId;
  int32_t themeCount = 0;
  int32_t totalItems = 0;
  int32_t unlockedItems = 0;
  bool operator==(const CollectionUnitTag&) const = default;
};
/// Where the tags go (the event logger in the game).
using CollectionUnitTagSink = std::function<void(const CollectionUnitTag&)>;

struct CollectionAnalyticService {
  /// "Pets.05" for the fifth item of "Pets".
  static std::string GetTagKey(const std::string& categoryIdentifier, int32_t itemIndex);
  static std::string GetIncrementReasonString(CollectionIncrementReason reason);
  /// Avatar "avatar", Image "collection", any other "unknown".
  static std::string ToTagString(CollectionType type);
  /// Sends one tag unless the reason is the debug panel's.
  static void SendCollectionUnitTag(const CollectionUnitTagSink& sink, CollectionType collectionType,
                                    CollectionIncrementReason incrementReason, const std::string& itemId,
                                    int32_t itemIndex, const std::string& categoryName, int32_t categoryTotalItems,
                                    int32_t amount, int32_t totalCollectionItems, int32_t totalUnlockableItems,
                                    int32_t simultaneousDraw);
};

}  // namespace Brovik::Multi::Collections
