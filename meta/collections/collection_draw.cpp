/*
 * Picks a random item out of a collection by weight. DrawItem flattens the items that pass both
 * filters into one list, GetRandomWeightedIndex chooses a position in it, and that position is
 * mapped back to a category and item index. The random source is passed in, so a caller can
 * replace DeviceRandom with a predictable one.
 */
#include "meta/collections/collection_draw.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

namespace Brovik::Multi::Collections {

// Equal weights make each item equally likely, not each category: one with 6 open items is drawn
// three times as often as one with 2.
std::vector<float> CollectionDrawHelper::EvenWeightsItems(const CollectionCategoryInfo& category) {
  return std::vector<float>(category.Items.size(), 1.0f);
}

bool CollectionDrawHelper::VisibleUnlockedIncompleteCategoryFilter(const CollectionCategoryInfo& category) {
  return category.IsUnlocked && category.IsVisible && !category.IsCompleted();
}

bool CollectionDrawHelper::NotCompletedItemFilter(const CollectionItemInfo& item) { return !item.IsCompleted(); }

std::pair<int32_t, int32_t> CollectionDrawHelper::DrawItem(const CollectionInfo& collection,
                                                           const CategoryFilter& categoryFilter,
                                                           const ItemFilter& itemFilter,
                                                           const GetCategoryItemWeights& weights,
                                                           const RandomUpTo& random) {
  struct Entry {
    int32_t categoryIndex;
    int32_t itemIndex;
    float weight;
  };
  std::vector<Entry> entries;
  for (const CollectionCategoryInfo& category : collection.Categories) {
    if (!categoryFilter(category)) continue;
    const std::vector<float> categoryWeights = weights ? weights(category) : EvenWeightsItems(category);
    for (size_t i = 0; i < category.Items.size(); ++i) {
      if (!itemFilter(category.Items[i])) continue;
      // Items beyond the end of a short weight list count as weight 0 and cannot be drawn.
      const float weight = i < categoryWeights.size() ? categoryWeights[i] : 0.0f;
      // Stores the category's own Index, not its position in the loop, and the item's position
      // before filtering, so the result addresses the unfiltered collection.
      if (weight > 0) entries.push_back({category.Index, static_cast<int32_t>(i), weight});
    }
  }
  std::vector<float> entryWeights;
  entryWeights.reserve(entries.size());
  for (const Entry& entry : entries) entryWeights.push_back(entry.weight);
  // When nothing passes the filters the list is empty and this call throws std::invalid_argument.
  const int32_t chosen = GetRandomWeightedIndex(entryWeights, random);
  if (chosen < 0) throw std::out_of_range("no collection entry reaches the draw");
  return {entries[static_cast<size_t>(chosen)].categoryIndex, entries[static_cast<size_t>(chosen)].itemIndex};
}

// With weights 1, 2, 1 the total is 4; a draw of 2.5 passes the running sum 1, stops at 3 and
// gives index 1. A draw above the total gives -1.
int32_t CollectionDrawHelper::GetRandomWeightedIndex(const std::vector<float>& weights, const RandomUpTo& random) {
  if (weights.empty()) throw std::invalid_argument("weights shouldn't be null or empty ");
  float total = 0;
  for (const float weight : weights) total += weight;
  const float r = random(total);
  float running = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    running += weights[i];
    if (r <= running) return static_cast<int32_t>(i);
  }
  return -1;
}

RandomUpTo CollectionDrawHelper::DeviceRandom() {
  // Shared because std::function copies its target: copies of the returned function advance one
  // generator instead of repeating the same sequence.
  auto engine = std::make_shared<std::mt19937>(std::random_device{}());
  return [engine](float upTo) {
    // Closed at the top: the last weight owns the total itself.
    std::uniform_real_distribution<float> draw(0.0f, std::nextafter(upTo, std::numeric_limits<float>::max()));
    // The upper bound was moved just past upTo, so the result is capped to stay within the total.
    return std::min(draw(*engine), upTo);
  };
}

}  // namespace Brovik::Multi::Collections
