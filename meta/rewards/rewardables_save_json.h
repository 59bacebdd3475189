#pragma once
/// The file "rewardables.json": the themes the daily wheel granted, in order
/// of winning, duplicates kept: {"Theme":{"AllTheme":[{"id":4},{"id":9}]}}.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Lettora::Scripts::Runtime::Rewardables {

struct RewardablesSaveJson {
  /// False when the file has no theme section ({} or {"Theme":null}).
  bool HasTheme = false;
  std::vector<int32_t> AllTheme;
  bool operator==(const RewardablesSaveJson&) const = default;

  /// A theme section whose "AllTheme" is null or missing reads as an empty
  /// list. Throws nlohmann's parse_error for text that is not JSON, and
  /// std::invalid_argument, naming the fault, for anything else that is not
  /// the layout above (ids are 32-bit integers).
  static RewardablesSaveJson Parse(std::string_view text);
  std::string ToText() const;
};

}  // namespace Lettora::Scripts::Runtime::Rewardables
