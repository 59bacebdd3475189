#pragma once
/// A collection's live state: categories of items filled fragment by fragment
/// up to a target, with -1 as the completed marker; plain values, copied whole.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Brovik::Multi::Collections {

/// Under which identifier each of the game's collections is bound.
enum class CollectionType : int32_t { Avatar = 0, Image = 1 };
/// Why a fragment was granted.
enum class CollectionIncrementReason : int32_t { DebugPanel = 0, Leaderboard = 1, ProfileWelcomePack = 2 };

inline constexpr int32_t kCompletedProgress = -1;

struct CollectionItemInfo {
  int32_t Progress = 0;
  uint32_t Target = 0;
  bool IsCompleted() const { return Progress == kCompletedProgress; }
  /// "2/5"
  std::string ToString() const;
  bool operator==(const CollectionItemInfo&) const = default;
};

struct CollectionCategoryInfo {
  std::string Identifier;
  int32_t Index = 0;
  bool IsVisible = false;
  bool IsUnlocked = false;
  bool IsRewarded = false;
  std::vector<CollectionItemInfo> Items;
  /// Every item completed (so also for a category without items).
  bool IsCompleted() const;
  /// By position; throws std::out_of_range outside the list.
  const CollectionItemInfo& GetItem(int32_t index) const;
  bool operator==(const CollectionCategoryInfo&) const = default;
};

struct CollectionInfo {
  std::vector<CollectionCategoryInfo> Categories;
  /// By position; throws std::out_of_range outside the list.
  const CollectionCategoryInfo& GetCategory(int32_t index) const;
  bool operator==(const CollectionInfo&) const = default;
};

/// An item's position from 1 with at least two digits ("03").
std::string ItemNumber(int32_t index);
/// The key of an item's picture and its id: "Pets_03" for the third item of "Pets".
std::string GetAddressableKey(std::string_view identifier, int32_t index);
/// The reverse: the text before the last underscore and the position after it (from 0);
/// false for a key without an underscore or without a number of at least 1 after it.
bool GetCollectionItem(std::string_view key, std::string& identifier, int32_t& index);

}  // namespace Brovik::Multi::Collections
