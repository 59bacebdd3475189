// The options menu on the real composition, from the home screen of a second
// launch. Its switches: each tap flips its stored preference and switches what
// it names (the music and the sound effects through the program's mixer), and
// the next launch starts from what was stored. Its help popup: it fades the
// options' content and the grey background out, and its close button, a tap
// on it and the back key each close it and bring both back. The vibrations
// switch stops every haptic while it is off.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/root/start_bed.h"
#include "engine/scene/audio.h"
#include "engine/scene/canvas.h"
#include "engine/sdk/audio_mixer.h"
#include "platform/device_services/desktop_haptics.h"
#include "platform/device_services/vibrations.h"
#include "shared/account/user_account_contracts.h"
#include "ui/flow/popups/popup_models.h"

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

/// A second launch at home (the first went through consent into level 1), and its options.
class OptionsMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    second = first.SecondLaunchAtHome();
    ASSERT_TRUE(second) << first.Report().menu;
  }
  void OpenOptions() {
    ASSERT_TRUE(second->OpensBurgerMenu());
    second->Tap("BurgerMenu/OptionsButton");
    ASSERT_TRUE(second->ReachesMenu("OptionMenu")) << second->boot->Report().menu;
  }

  StartBed first;
  std::unique_ptr<StartBed> second;
};

float Alpha(StartBed& launch, const char* id) {
  return launch.Scene()->Resolve<engine::scene::CanvasGroup>(engine::di::BindingId(id))->Alpha();
}

bool HelpIs(StartBed& launch, ::Popups::PopupTransitionState state) {
  auto popups = launch.Scene()->Resolve<::Popups::IPopupController<Popups::PopupType>>();
  return launch.bed.RunUntil(
      [&] {
        const auto& now = popups->CurrentPopupState().Value();
        return now.TransitionState == state &&
               (state == ::Popups::PopupTransitionState::Closed || now.CustomInfo == Popups::PopupType::HelpPopup);
      },
      600);
}

struct CloseCase {
  const char* name;
  std::function<void(StartBed&)> close;
};

TEST_F(OptionsMenu, EachSwitchTapFlipsItsStoredPreferenceAndTheNextLaunchKeepsIt) {
  const SwitchCase cases[] = {
      {"OptionsMenu/ToggleMusicButton", "music_enabled", 0, "MusicGroup_Volume"},
      {"OptionsMenu/ToggleSoundEffectsButton", "sfx_enabled", 0, "SoundEffectGroup_Volume"},
      {"OptionsMenu/ToggleVibrationsButton", "vibrations_enabled", 0, nullptr},
      {"OptionsMenu/ToggleDailyRewardNotificationsButton", "daily_reward_notifications_enabled", 1, nullptr},
  };
  OpenOptions();
  StartBed& second = *this->second;
  for (const SwitchCase& c : cases) {
    EXPECT_EQ(first.bed.Preferences()->GetInt(c.key, -1), 1 - c.stored) << c.key;
    if (c.mixerParameter) {
      EXPECT_FLOAT_EQ(Level(second, c.mixerParameter), kFullVolume) << c.key;
    }
    second.Tap(c.button);
    second.bed.RunFrames(150);  // the look's animation (no tap taken meanwhile), the music's two-second fade
    EXPECT_EQ(first.bed.Preferences()->GetInt(c.key, -1), c.stored) << c.key;
    if (c.mixerParameter) {
      EXPECT_FLOAT_EQ(Level(second, c.mixerParameter), kSilence) << c.key;
    }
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

TEST_F(OptionsMenu, TheVibrationsSwitchStopsTheHapticsAndASecondTapBringsThemBack) {
  OpenOptions();
  StartBed& second = *this->second;
  auto haptics = second.Scene()->Resolve<Common::Vibrations::Runtime::DesktopHaptics>();
  auto light = second.Scene()->Resolve<Common::Vibrations::Runtime::ISimpleLightVibrationStream>();
  auto warning = second.Scene()->Resolve<Common::Vibrations::Runtime::IHapticWarningVibrationStream>();
  auto felt = [&] {
    const size_t before = haptics->Total();
    light->Vibrate();
    warning->Vibrate();
    return haptics->Total() - before;
  };
  EXPECT_EQ(felt(), 2u);
  for (const size_t expected : {size_t{0}, size_t{2}}) {
    second.Tap("OptionsMenu/ToggleVibrationsButton");
    second.bed.RunFrames(150);
    EXPECT_EQ(felt(), expected);
  }
}

TEST_F(OptionsMenu, TheHelpPopupCoversTheOptionsAndEachOfItsWaysOutBringsThemBack) {
  StartBed& second = *this->second;
  EXPECT_FLOAT_EQ(Alpha(second, "MenusGrayBackground/Canvas"), 0) << "the home screen alone has no grey background";
  OpenOptions();
  second.bed.RunFrames(30);
  EXPECT_FLOAT_EQ(Alpha(second, "MenusGrayBackground/Canvas"), 1);

  const CloseCase cases[] = {
      {"its close button", [](StartBed& s) { s.Tap("Popup/Help/CloseButton"); }},
      {"a tap on it", [](StartBed& s) { s.Tap("Popup/Help/TapToContinue"); }},
      {"the back key", [](StartBed& s) { s.Back(); }},
  };
  for (const CloseCase& c : cases) {
    second.Tap("OptionsMenu/HelpButton");
    ASSERT_TRUE(HelpIs(second, ::Popups::PopupTransitionState::Opened)) << c.name;
    second.bed.RunFrames(30);
    EXPECT_FLOAT_EQ(Alpha(second, "OptionsMenu/SubContainer/CanvasGroup"), 0) << c.name;
    EXPECT_FLOAT_EQ(Alpha(second, "MenusGrayBackground/Canvas"), 0) << c.name;
    c.close(second);
    ASSERT_TRUE(HelpIs(second, ::Popups::PopupTransitionState::Closed)) << c.name;
    second.bed.RunFrames(30);
    EXPECT_FLOAT_EQ(Alpha(second, "OptionsMenu/SubContainer/CanvasGroup"), 1) << c.name;
    EXPECT_FLOAT_EQ(Alpha(second, "MenusGrayBackground/Canvas"), 1) << c.name;
    EXPECT_TRUE(second.ReachesMenu("OptionMenu", 10)) << c.name << ": the way out of the popup left the options";
  }
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Root
