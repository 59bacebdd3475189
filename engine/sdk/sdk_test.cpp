#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdk/application_focus.h"
#include "engine/sdk/audio_mixer.h"
#include "engine/sdk/haptics.h"
#include "engine/sdk/performance_monitoring.h"
#include "engine/sdk/system_language.h"

namespace engine::sdk {
namespace {

TEST(SystemLanguage, ReadsTheLanguageOfALocaleName) {
  // The rows cover cuts at '_', upper case, a second Norwegian code ("nn") and names that must
  // fall through to Unknown.
  const struct {
    const char* locale;
    SystemLanguage expected;
  } cases[] = {
      {"fr_FR.UTF-8", SystemLanguage::French},    {"de", SystemLanguage::German},
      {"pt_BR@euro", SystemLanguage::Portuguese}, {"EN_us", SystemLanguage::English},
      {"ja_JP.eucJP", SystemLanguage::Japanese},  {"C", SystemLanguage::Unknown},
      {"POSIX", SystemLanguage::Unknown},         {"", SystemLanguage::Unknown},
      {"xx_YY", SystemLanguage::Unknown},         {"nn_NO", SystemLanguage::Norwegian},
  };
  // Streaming the locale tells which row failed, since all rows share this one check.
  for (const auto& c : cases) EXPECT_EQ(SystemLanguageFromLocaleName(c.locale), c.expected) << c.locale;
}

TEST(AudioMixer, WritesOnlyExposedParameters) {
  AudioMixer mixer({{"MusicGroup_Volume", -3.0f}});
  EXPECT_EQ(mixer.GetFloat("MusicGroup_Volume"), -3.0f);
  EXPECT_TRUE(mixer.SetFloat("MusicGroup_Volume", -80.0f));
  EXPECT_EQ(mixer.GetFloat("MusicGroup_Volume"), -80.0f);
  // The value given to the constructor isn't counted as a write.
  EXPECT_EQ(mixer.WriteCount("MusicGroup_Volume"), 1u);
  // A refused write must not create the parameter either: the read after it still finds nothing.
  EXPECT_FALSE(mixer.SetFloat("Other", 0.0f));
  EXPECT_FALSE(mixer.GetFloat("Other").has_value());
}

TEST(RecordingHaptics, KeepsEveryRequestInOrder) {
  RecordingHaptics haptics;
  haptics.Play({HapticKind::Success});
  haptics.Play({HapticKind::HeavyImpact, true, false});
  haptics.Play({HapticKind::Success});
  ASSERT_EQ(haptics.Calls().size(), 3u);
  // Index 1 is the middle call, so this checks the order as well as both flags.
  EXPECT_EQ(haptics.Calls()[1], (HapticRequest{HapticKind::HeavyImpact, true, false}));
  EXPECT_EQ(haptics.Count(HapticKind::Success), 2u);
}

TEST(RecordingPerformanceMonitoring, KeepsTheLatestValueOfAProperty) {
  RecordingPerformanceMonitoring monitoring;
  monitoring.SetSessionProperty("game_lang", "fr_FR", true);
  monitoring.SetSessionProperty("game_lang", "de_DE", false);
  ASSERT_TRUE(monitoring.SessionProperty("game_lang").has_value());
  EXPECT_EQ(monitoring.SessionProperty("game_lang")->value, "de_DE");
  EXPECT_FALSE(monitoring.SessionProperty("game_lang")->permanent);
  // The replaced value stays in the call list: two calls, one current value.
  EXPECT_EQ(monitoring.PropertyCalls().size(), 2u);
  EXPECT_FALSE(monitoring.SessionProperty("other").has_value());
}

TEST(ApplicationFocusEvents, TellsSubscribersOfEachChange) {
  ApplicationFocusEvents focus;
  std::vector<bool> seen;
  auto subscription = focus.FocusChanged().Subscribe([&](bool value) { seen.push_back(value); });
  focus.SetFocus(false);
  focus.SetFocus(true);
  subscription.Dispose();
  // Sent after Dispose, so it must not add a third entry to `seen`.
  focus.SetFocus(false);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace engine::sdk
