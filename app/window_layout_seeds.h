#pragma once
// What a layout walk writes into the preferences of a data folder a first launch made, before the launch it walks:
// one-time tips counted as seen and today's free spin of the daily wheel taken, so that home offers neither.
// Included before the window kit, whose X11 macros would rename the preferences' names.

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <utility>

#include "engine/io/sqlite_preferences.h"

namespace LayoutSeeds {

/// The profile button's tip on the home screen, which ends only by a visit to the profile.
inline constexpr const char* kProfileTipSeen = "splashmenu_profile_tutorial_shown_en_US";

/// Each of `flags` set to 1 and the daily wheel's free spin taken now, saved.
inline ::testing::AssertionResult SpinTakenWith(const std::filesystem::path& data, std::initializer_list<const char*> flags) {
  auto preferences = engine::io::SqlitePreferences::Open(data / engine::io::SqlitePreferences::kFileName);
  if (!preferences) return ::testing::AssertionFailure() << "the first launch wrote no preferences";
  const std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%m/%d/%Y %H:%M:%S", std::gmtime(&now));
  bool written = true;
  for (const char* flag : flags) written = preferences.Value()->SetInt(flag, 1) && written;
  written = preferences.Value()->SetString("DailyReward_LastConsumedDateTime", stamp) && written;
  written = preferences.Value()->SetString("DailyReward_ConsumeBoxInfo",
                                           R"({"BoxList":[],"PossibleRewards":[],"SeenAds":false})") &&
            written;
  if (!written || !preferences.Value()->Save()) return ::testing::AssertionFailure() << "the preferences were not written";
  return ::testing::AssertionSuccess();
}

}  // namespace LayoutSeeds
