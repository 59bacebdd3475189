#pragma once
/// The file "rewardedVideoThemeSave.json": how many unlock actions (a
/// completed rewarded video or a coin purchase) each theme had, by theme id.
/// A theme with a count is bought for good: {"RewardedThemeList":{"3":1,"12":2}}.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Lettora::Scripts::Runtime::Themes {

struct RewardedVideoThemeSave {
  std::map<int32_t, int32_t> rewardedThemeList;
  bool operator==(const RewardedVideoThemeSave&) const = default;

  int32_t GetWatchedVideoCount(int32_t themeId) const;
  bool ThemeIsPurchased(int32_t themeId) const { return GetWatchedVideoCount(themeId) > 0; }
  /// Adds one; a count at the largest int stays there rather than wrapping to "not bought".
  void IncrementUnlockedValue(int32_t themeId);
  static RewardedVideoThemeSave CreateDefault() { return {}; }

  /// Throws nlohmann's parse_error for text that is not JSON, and
  /// std::invalid_argument, naming the fault, for anything else that is not
  /// the layout above (ids in decimal within 32 bits, counts from 0 to the largest int).
  static RewardedVideoThemeSave Parse(std::string_view text);
  std::string ToText() const;
  /// "RewardedVideoThemeSave : save is empty", or one "Theme id : <id> => <count> watched video(s)" per theme.
  std::string ToString() const;
};

}  // namespace Lettora::Scripts::Runtime::Themes
