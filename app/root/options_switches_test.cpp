// The options menu's switches on the real composition: each tap flips its
// stored preference and switches what it names (the music and the sound
// effects through the program's mixer), and the next launch starts from what
// was stored.

#include <gtest/gtest.h>

#include <string>

#include "app/root/start_bed.h"
#include "engine/scene/audio.h"
#include "engine/sdk/audio_mixer.h"
#include "shared/account/user_account_contracts.h"

namespace Lettora::Scripts::Runtime::Root {
namespace {

struct SwitchCase {
  const char* button;
  const char* key;
  int stored;                 // after one tap, from the first launch's defaults
  const char* mixerParameter;  // the level it silences, if any
};

constexpr float kFullVolume = 0;
constexpr float kSilence = -80;

float Level(StartBed& launch, const char* parameter) {
  return launch.Scene()->Resolve<engine::sdk::AudioMixer>()->GetFloat(parameter).value_or(1);
}

TEST(OptionsSwitches, EachTapFlipsItsStoredPreferenceAndTheNextLaunchKeepsIt) {
  const SwitchCase cases[] = {
      {"OptionsMenu/ToggleMusicButton", "music_enabled", 0, "MusicGroup_Volume"},
      {"OptionsMenu/ToggleSoundEffectsButton", "sfx_enabled", 0, "SoundEffectGroup_Volume"},
      {"OptionsMenu/ToggleVibrationsButton", "vibrations_enabled", 0, nullptr},
      {"OptionsMenu/ToggleDailyRewardNotificationsButton", "daily_reward_notifications_enabled", 1, nullptr},
  };
  StartBed first;
  ASSERT_TRUE(first.bed.RunUntil([&] { return first.Report().stepsAnswered == 6; }, 1200));
  first.AcceptConsent();
  ASSERT_TRUE(first.ReachesMenu("InGameMenu"));

  StartBed second(engine::sdk::SystemLanguage::English, first.bed.DataFolder(), first.bed.Preferences());
  ASSERT_TRUE(second.AtHome()) << second.boot->Report().menu;
  second.Tap("SplashMenu/BurgerMenuButton");
  ASSERT_TRUE(second.ReachesMenu("OptionMenu")) << second.boot->Report().menu;
  for (const SwitchCase& c : cases) {
    EXPECT_EQ(first.bed.Preferences()->GetInt(c.key, -1), 1 - c.stored) << c.key;
    if (c.mixerParameter) EXPECT_FLOAT_EQ(Level(second, c.mixerParameter), kFullVolume) << c.key;
    second.Tap(c.button);
    second.bed.RunFrames(150);  // the look's animation (no tap taken meanwhile), the music's two-second fade
    EXPECT_EQ(first.bed.Preferences()->GetInt(c.key, -1), c.stored) << c.key;
    if (c.mixerParameter) EXPECT_FLOAT_EQ(Level(second, c.mixerParameter), kSilence) << c.key;
  }
  second.Tap("OptionsMenu/BackButton");
  ASSERT_TRUE(second.ReachesMenu("SplashMenu", 3000)) << second.boot->Report().menu;

  StartBed third(engine::sdk::SystemLanguage::English, first.bed.DataFolder(), first.bed.Preferences());
  ASSERT_TRUE(third.AtHome()) << third.boot->Report().menu;
  auto account = third.Scene()->Resolve<::User::IUserAccountAndPreferencesController>();
  EXPECT_FALSE(account->MusicToggled().Value().Toggled);
  EXPECT_FALSE(account->SoundEffectsToggled().Value().Toggled);
  EXPECT_FALSE(account->VibrationsToggled().Value().Toggled);
  EXPECT_TRUE(account->DailyRewardNotificationsToggled().Value().Toggled);
  // Music and effects start silent; the music's source does not play.
  third.bed.RunFrames(150);
  EXPECT_FLOAT_EQ(Level(third, "MusicGroup_Volume"), kSilence);
  EXPECT_FLOAT_EQ(Level(third, "SoundEffectGroup_Volume"), kSilence);
  EXPECT_FALSE(third.Scene()->Resolve<engine::scene::AudioSource>("Game/MainMusicAudioSource")->IsPlaying());
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Root
