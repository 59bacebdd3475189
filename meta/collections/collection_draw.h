#pragma once
/// The weighted random choice of an item to fill: filters on categories and
/// items, a weight per item position, and the draw over what passes.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "meta/collections/collection_model.h"

namespace Brovik::Multi::Collections {

/// A uniform float over the closed range [0, upTo].
using RandomUpTo = std::function<float(float upTo)>;

struct CollectionDrawHelper {
  using CategoryFilter = std::function<bool(const CollectionCategoryInfo&)>;
  using ItemFilter = std::function<bool(const CollectionItemInfo&)>;
  using GetCategoryItemWeights = std::function<std::vector<float>(const CollectionCategoryInfo&)>;

  static std::vector<float> EvenWeightsItems(const CollectionCategoryInfo& category);
  static bool VisibleUnlockedIncompleteCategoryFilter(const CollectionCategoryInfo& category);
  static bool NotCompletedItemFilter(const CollectionItemInfo& item);
  static bool EveryItem(const CollectionItemInfo&) { return true; }

  /// (category index, item position) of one entry chosen by weight among the
  /// items passing both filters; throws std::invalid_argument "weights
  /// shouldn't be null or empty " when none passes with a positive weight.
  static std::pair<int32_t, int32_t> DrawItem(const CollectionInfo& collection, const CategoryFilter& categoryFilter,
                                              const ItemFilter& itemFilter, const GetCategoryItemWeights& weights,
                                              const RandomUpTo& random);
  /// The first position whose running sum reaches a draw over [0, total]; -1 when none does.
  static int32_t GetRandomWeightedIndex(const std::vector<float>& weights, const RandomUpTo& random);
  /// A source over std::mt19937 seeded from the device.
  static RandomUpTo DeviceRandom();
};

}  // namespace Brovik::Multi::Collections
