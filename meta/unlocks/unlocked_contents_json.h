#pragma once
/// The file of an unlocked content set, "unlocked-<name>.json": one JSON array
/// of {"Id": item id, "UnlockSource": number}, without indentation; [] when
/// empty. The order of the records carries no meaning.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace UnlockableContents {

/// How an item was unlocked; 1 to 3 belong to other sources and are kept as read.
enum class UnlockSource : int32_t {
  RewardedAd = 4,
  CompletedLevels = 5,
};

struct UnlockableContent {
  UnlockableContent() = default;
  UnlockableContent(std::string id, UnlockSource unlockSource) : Id(std::move(id)), Source(unlockSource) {}
  /// Empty in the empty record only: a set never holds an item without an id.
  std::string Id;
  UnlockSource Source{};
  bool operator==(const UnlockableContent&) const = default;
};

using UnlockedContents = std::map<std::string, UnlockableContent>;

/// Throws nlohmann's parse_error for text that is not JSON, and
/// std::invalid_argument, naming the fault, for one that is not an array of such records, a record without a non-empty string "Id" or with
/// a "UnlockSource" that is not a 32-bit integer, or an id given twice.
UnlockedContents ParseUnlockedContents(std::string_view text);
std::string SerializeUnlockedContents(const UnlockedContents& contents);

}  // namespace UnlockableContents
