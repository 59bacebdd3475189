// The options menu's switches on the real composition: each tap flips its
// stored preference, and the next launch starts from what was stored.

#include <gtest/gtest.h>

#include <string>

#include "app/root/start_bed.h"
#include "shared/account/user_account_contracts.h"

namespace Lettora::Scripts::Runtime::Root {
namespace {

struct SwitchCase {
  const char* button;
  const char* key;
  int stored;  // after one tap, from the first launch's defaults
};

TEST(OptionsSwitches, EachTapFlipsItsStoredPreferenceAndTheNextLaunchKeepsIt) {
  const SwitchCase cases[] = {
      {"OptionsMenu/ToggleMusicButton", "music_enabled", 0},
      {"OptionsMenu/ToggleSoundEffectsButton", "sfx_enabled", 0},
      {"OptionsMenu/ToggleVibrationsButton", "vibrations_enabled", 0},
      {"OptionsMenu/ToggleDailyRewardNotificationsButton", "daily_reward_notifications_enabled", 1},
  };
  StartBed first;
  ASSERT_TRUE(first.bed.RunUntil([&] { return first.Report().stepsAnswered == 6; }, 1200));
  first.AcceptConsent();
  ASSERT_TRUE(first.ReachesMenu("InGameMenu"));

  StartBed second(engine::sdk::SystemLanguage::English, first.bed.DataFolder(), first.bed.Preferences());
  ASSERT_TRUE(second.AtHome()) << second.boot->Report().menu;
  ASSERT_TRUE(second.OpensBurgerMenu());
  second.Tap("BurgerMenu/OptionsButton");
  ASSERT_TRUE(second.ReachesMenu("OptionMenu")) << second.boot->Report().menu;
  for (const SwitchCase& c : cases) {
    EXPECT_EQ(first.bed.Preferences()->GetInt(c.key, -1), 1 - c.stored) << c.key;
    second.Tap(c.button);
    second.bed.RunFrames(30);  // the look's animation, during which the switch takes no tap
    EXPECT_EQ(first.bed.Preferences()->GetInt(c.key, -1), c.stored) << c.key;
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
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Root
