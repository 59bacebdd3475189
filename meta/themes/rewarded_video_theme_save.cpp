/*
 * Keeps the count of unlock actions per theme and turns it into JSON text and back. Parse checks
 * the whole text and throws on the first fault, so a caller gets a complete save or none. ToText
 * writes the layout that Parse reads, while ToString is a readable line that Parse does not
 * accept.
 */
#include "meta/themes/rewarded_video_theme_save.h"

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/io/json_parse.h"

namespace Lettora::Scripts::Runtime::Themes {

// Looks up with find, so asking about an unknown theme adds no entry; a missing theme and a stored
// 0 give the same answer.
int32_t RewardedVideoThemeSave::GetWatchedVideoCount(int32_t themeId) const {
  const auto found = rewardedThemeList.find(themeId);
  return found == rewardedThemeList.end() ? 0 : found->second;
}

void RewardedVideoThemeSave::IncrementUnlockedValue(int32_t themeId) {
  // operator[] creates a missing entry at 0, so the first unlock of a theme leaves 1.
  int32_t& count = rewardedThemeList[themeId];
  if (count < std::numeric_limits<int32_t>::max()) ++count;
}

namespace {

int32_t ThemeIdOf(const std::string& key) {
  int32_t id = 0;
  const char* end = key.data() + key.size();
  const auto [at, error] = std::from_chars(key.data(), end, id);
  // from_chars stops at the first character that does not fit, so `at != end` refuses "7x", and a
  // value such as "2147483648" sets the error. The message quotes at most 24 characters of the
  // key.
  if (key.empty() || error != std::errc() || at != end) {
    throw std::invalid_argument("a theme id is a decimal 32-bit integer, not \"" + key.substr(0, 24) + "\"");
  }
  return id;
}

}  // namespace

RewardedVideoThemeSave RewardedVideoThemeSave::Parse(std::string_view text) {
  const nlohmann::json json = engine::io::ParseJson(text);
  if (!json.is_object()) throw std::invalid_argument("the save is a JSON object");
  const auto list = json.find("RewardedThemeList");
  if (list == json.end() || !list->is_object()) throw std::invalid_argument("\"RewardedThemeList\" is an object");
  RewardedVideoThemeSave save;
  for (const auto& [key, count] : list->items()) {
    const int32_t id = ThemeIdOf(key);
    if (!count.is_number_integer()) throw std::invalid_argument("a theme's count is an integer");
    constexpr auto kMax = std::numeric_limits<int32_t>::max();
    // The range is tested in the number's own signedness before narrowing: 18446744073709551615
    // read as int64_t would turn negative, but compared unsigned it is plainly above the limit.
    const bool inRange = count.is_number_unsigned() ? count.get<uint64_t>() <= uint64_t{kMax}
                                                    : count.get<int64_t>() >= 0 && count.get<int64_t>() <= kMax;
    if (!inRange) throw std::invalid_argument("a theme's count is within 0 and 2^31-1");
    const auto value = count.get<int64_t>();
    // Two keys naming one id ("7" and "07") would silently drop one count.
    if (!save.rewardedThemeList.emplace(id, static_cast<int32_t>(value)).second) {
      throw std::invalid_argument("theme id " + std::to_string(id) + " is listed twice");
    }
  }
  return save;
}

std::string RewardedVideoThemeSave::ToText() const {
  nlohmann::ordered_json list = nlohmann::ordered_json::object();
  // The map goes by number and ordered_json keeps insertion order, so theme 3 is written before
  // theme 12; sorted as text, "12" would come first.
  for (const auto& [id, count] : rewardedThemeList) list[std::to_string(id)] = count;
  return nlohmann::ordered_json{{"RewardedThemeList", std::move(list)}}.dump();
}

std::string RewardedVideoThemeSave::ToString() const {
  if (rewardedThemeList.empty()) return "RewardedVideoThemeSave : save is empty";
  std::string text = "RewardedVideoThemeSave : ";
  bool first = true;
  for (const auto& [id, count] : rewardedThemeList) {
    if (!first) text += ",";
    first = false;
    text += "Theme id : " + std::to_string(id) + " => " + std::to_string(count) + " watched video(s)";
  }
  return text;
}

}  // namespace Lettora::Scripts::Runtime::Themes
