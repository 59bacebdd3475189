/*
 * Tests the switches from click to intent, from flag to look and from flag to mixer volume, using
 * hand-driven fakes and small built scenes. The stream tests close the loop themselves: a
 * subscriber flips the fake player's flag on each intent, so the next event meets the updated
 * flag. The look and audio tests move time forward by hand, and a check made without advancing
 * shows that a change was immediate.
 */
#include "meta/preferences/user_preferences.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/di/container.h"
#include "engine/rx/subject.h"
#include "engine/scene/audio.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/director.h"
#include "engine/scene/selectable.h"
#include "engine/scene/timeline.h"
#include "engine/sdk/audio_mixer.h"
#include "engine/testing/borrow.h"
#include "engine/testing/test_bed.h"
#include "engine/tween/tween_manager.h"
#include "foundations/streams/subject_stream.h"
#include "platform/device_services/audio_exposer.h"
#include "shared/startup/startup_test_kit.h"

namespace User::Preferences {
namespace {

using engine::scene::SceneBuilder;

// A button without a scene. Both observables share one subject, and SetInteractable does nothing,
// so Click emits even where a real button would be locked.
class FakeButton final : public IButton {
 public:
  void Click() { clicks.OnNext({}); }
  engine::rx::Observable<engine::rx::Unit> OnClickAsObservable() override { return clicks.AsObservable(); }
  engine::rx::Observable<engine::rx::Unit> OnClickStartedAsObservable() override { return clicks.AsObservable(); }
  void SetInteractable(bool) override {}
  engine::tasks::Task<> OnClickAsync(engine::tasks::CancellationToken) override { co_return; }
  engine::rx::Subject<engine::rx::Unit> clicks;
};

// Builds the stream from a button alone, so it fits the three plain click streams but not the
// notifications one, which needs more dependencies. The subscription comes before the clicks,
// since a click made earlier would go uncounted.
template <class TStream, class TIntent>
int IntentsPerClick() {
  auto button = std::make_shared<FakeButton>();
  TStream stream(button);
  int intents = 0;
  auto subscription = stream.Subscribe([&](const TIntent&) { ++intents; });
  button->Click();
  button->Click();
  return intents;
}

// Two clicks tell apart the ways to fail: a stream that ends after its first intent gives 1, and
// one that emits twice per click gives 4.
TEST(UserPreferenceStreams, EachClickOfItsSwitchIsOneIntent) {
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // arguments.
  EXPECT_EQ((IntentsPerClick<WantToToggleMusicStream, WantToToggleMusic>()), 2);
  EXPECT_EQ((IntentsPerClick<WantToToggleSoundEffectsStream, WantToToggleSoundEffects>()), 2);
  EXPECT_EQ((IntentsPerClick<WantToToggleVibrationsStream, WantToToggleVibrations>()), 2);
}

/// The reasons to ask for the notification permission, as a test sends them.
class AskReasons final : public Common::SubjectStream<WantToToggleDailyRewardNotificationsStream::Reason>,
                         public WantToToggleDailyRewardNotificationsStream::Reasons {
 public:
  using Common::SubjectStream<WantToToggleDailyRewardNotificationsStream::Reason>::SubscribeObserver;
};

/// The notifications switch's stream over a player whose flag follows its intents.
struct NotificationsSwitch {
  // Sets the starting flag first, then plays the part of the preference holder: each intent flips
  // the flag within the same call. The stream's filters rely on this, as they compare the next
  // event with the flag.
  explicit NotificationsSwitch(bool on) {
    user->dailyNotifications.SetValue({on});
    subscription = stream.Subscribe([this](const WantToToggleDailyRewardNotifications&) {
      ++intents;
      user->dailyNotifications.SetValue({!user->dailyNotifications.Value().Toggled});
    });
  }
  bool On() const { return user->dailyNotifications.Value().Toggled; }
  // Jumps straight to the Closed state with the given answer. The menu type only fills the field;
  // the stream's filter doesn't read it.
  void CloseAskPopup(::Popups::PopupClosingReason reason) {
    popups->state.SetValue({reason, ::Popups::PopupTransitionState::Closed, Transitions::MenuType::SplashMenu,
                            Lettora::Scripts::Runtime::Popups::PopupType::DailyRewardAskNotifications});
  }

  std::shared_ptr<FakeButton> button = std::make_shared<FakeButton>();
  std::shared_ptr<Startup::testkit::PopupStates<Lettora::Scripts::Runtime::Popups::PopupType>> popups =
      std::make_shared<Startup::testkit::PopupStates<Lettora::Scripts::Runtime::Popups::PopupType>>();
  std::shared_ptr<Startup::testkit::FakeUser> user = std::make_shared<Startup::testkit::FakeUser>();
  std::shared_ptr<AskReasons> reasons = std::make_shared<AskReasons>();
  // Members are built in declaration order, so the button, popups, user and reasons must stay
  // above the stream that takes them.
  WantToToggleDailyRewardNotificationsStream stream{
      button, engine::di::Lazy<GamePopupController>(popups),
      engine::di::Lazy<::User::IUserAccountAndPreferencesController>(user),
      engine::di::Lazy<WantToToggleDailyRewardNotificationsStream::Reasons>(reasons)};
  int intents = 0;
  // Declared last, so it is destroyed first, while the stream and the counter its callback uses
  // still exist.
  engine::rx::Disposable subscription;
};

// Runs each popup answer against a fresh switch, then checks that plain clicks skip the comparison
// with the flag.
TEST(UserPreferenceStreams, TheNotificationsSwitchFollowsClicksAndTheAskPopupsAnswer) {
  using ::Popups::PopupClosingReason;
  struct Case {
    const char* name;
    bool on;
    PopupClosingReason answer;
    bool onAfter;
  };
  // The first three answers disagree with the flag and flip it; the last two agree with it and
  // must be dropped.
  const Case cases[] = {
      {"accepted while off", false, PopupClosingReason::Accept, true},
      {"declined while on", true, PopupClosingReason::Decline, false},
      {"closed while on", true, PopupClosingReason::Close, false},
      {"accepted while on", true, PopupClosingReason::Accept, true},
      {"declined while off", false, PopupClosingReason::Decline, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NotificationsSwitch s(c.on);
    s.CloseAskPopup(c.answer);
    EXPECT_EQ(s.On(), c.onAfter);
    // Counting matters when the flag should not move: two wrong flips would put it back where it
    // started and pass the check above.
    EXPECT_EQ(s.intents, c.on == c.onAfter ? 0 : 1);
  }

  // From off, the clicks go on and then off again, so the flag ends as it began and the count of 2
  // proves both arrived.
  NotificationsSwitch s(false);
  s.button->Click();
  s.button->Click();
  EXPECT_EQ(s.intents, 2);
  EXPECT_FALSE(s.On());
}

// Plays events in a given order on one switch, to show that two sources reporting the same
// decision flip the flag once.
TEST(UserPreferenceStreams, TheNotificationsSwitchTurnsOnOnceForEachReasonToAskWhileItIsOff) {
  using ::Popups::PopupClosingReason;
  using Reason = WantToToggleDailyRewardNotificationsStream::Reason;
  enum class Step { FirstRewardReason, ClickReason, Click, AcceptAskPopup };
  struct Case {
    const char* name;
    bool on;
    std::vector<Step> steps;
    bool onAfter;
    int intents;
  };
  // In the popup rows the first step turns the flag on. A reason that follows finds it no longer
  // off and is dropped; an Accept that follows compares false with true and is dropped too.
  const Case cases[] = {
      {"the first daily reward's reason while off", false, {Step::FirstRewardReason}, true, 1},
      {"the first daily reward's reason while on", true, {Step::FirstRewardReason}, true, 0},
      // The ask popup's own Accept and its reason, in either order, switch on once.
      {"the ask popup accepted, then its reason", false, {Step::AcceptAskPopup, Step::FirstRewardReason}, true, 1},
      {"the reason, then the ask popup accepted", false, {Step::FirstRewardReason, Step::AcceptAskPopup}, true, 1},
      // A click's reason may reach the switch before the click does; the click alone toggles.
      {"a click whose reason comes first", false, {Step::ClickReason, Step::Click}, true, 1},
      {"a click whose reason comes after it", false, {Step::Click, Step::ClickReason}, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new switch per row keeps the flag and the count of one case out of the next.
    NotificationsSwitch s(c.on);
    for (Step step : c.steps) {
      switch (step) {
        case Step::FirstRewardReason: s.reasons->OnNext(Reason::AfterFirstDailyReward); break;
        // Expected to emit nothing in either order, so the one intent in these rows comes from the
        // click step.
        case Step::ClickReason: s.reasons->OnNext(Reason::NotificationButtonClick); break;
        case Step::Click: s.button->Click(); break;
        case Step::AcceptAskPopup: s.CloseAskPopup(PopupClosingReason::Accept); break;
      }
    }
    EXPECT_EQ(s.On(), c.onAfter);
    EXPECT_EQ(s.intents, c.intents);
  }
}

/// A switch whose two looks each last 0.2 s.
class SwitchLook : public ::testing::Test {
 protected:
  // The references are set while the scene is being built, because Awake subscribes to whichever
  // timelines it finds when it runs.
  SwitchLook() {
    bed.Load([this](SceneBuilder& b) {
      auto& object = b.Object("Switch");
      button = &b.AddButton(object, "Button", engine::scene::UiRect::At({}, {100, 50}));
      look = &object.AddComponent<ButtonOptionUserPreference>();
      look->button = button;
      look->active = &Timeline(b, object, "On");
      look->desactive = &Timeline(b, object, "Off");
    });
  }
  // Makes a child director that plays only when told to. Play-on-awake is off so that neither look
  // starts by itself and locks the button before the test acts, and wrap mode None lets the
  // timeline stop at its end, which is what unlocks the button.
  static engine::scene::PlayableDirector& Timeline(SceneBuilder& b, engine::scene::GameObject& parent, const char* name) {
    auto asset = std::make_shared<engine::scene::TimelineAsset>(name);
    asset->SetFixedDuration(0.2);
    auto& director = b.Object(name, &parent).AddComponent<engine::scene::PlayableDirector>();
    director.SetPlayOnAwake(false);
    director.SetExtrapolationMode(engine::scene::DirectorWrapMode::None);
    director.SetPlayableAsset(asset);
    return director;
  }
  // Declared before the raw pointers below, which point into the scene it loads.
  engine::testing::TestBed bed;
  engine::scene::Button* button = nullptr;
  ButtonOptionUserPreference* look = nullptr;
};

// Follows one switch through on, off, hidden and shown again.
TEST_F(SwitchLook, TakesNoClickWhileItsLookPlaysAndShowsItsStateAgainWhenShownAgain) {
  look->SetEnableAnim(true);
  EXPECT_TRUE(look->State());
  EXPECT_EQ(look->active.Get()->State(), engine::scene::PlayState::Playing);
  EXPECT_FALSE(button->Interactable());
  // 0.3 s outlasts the 0.2 s timeline, so the look has ended by itself and its stop has unlocked
  // the button.
  bed.Advance(0.3);
  EXPECT_TRUE(button->Interactable());

  look->SetEnableAnim(false);
  EXPECT_NE(look->active.Get()->State(), engine::scene::PlayState::Playing);
  EXPECT_EQ(look->desactive.Get()->State(), engine::scene::PlayState::Playing);
  EXPECT_FALSE(button->Interactable());
  bed.Advance(0.3);

  // The off look has already finished by now, so finding it playing again after this pair of calls
  // shows that OnEnable replayed the stored state.
  look->GetGameObject().SetActive(false);
  look->GetGameObject().SetActive(true);
  EXPECT_EQ(look->desactive.Get()->State(), engine::scene::PlayState::Playing);
  EXPECT_FALSE(look->State());
}

/// A flag of the fake account as the stream the controllers read.
template <class T>
class Flag final : public Common::IObservable<T> {
 public:
  // Keeps a reference, not a copy, so the property must outlive this object and later SetValue
  // calls reach the subscribers.
  explicit Flag(engine::rx::ReactiveProperty<T>& property) : property(property) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<T> observer) override {
    return property.SubscribeObserver(std::move(observer));
  }
  engine::rx::ReactiveProperty<T>& property;
};

// Stands in for the running ad. It starts as false, the first value that the audio controllers
// skip.
class Ads final : public AdsPackageToTemplateWrapper::IRunningAdController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<bool>& IsPlayingAd() const override { return playing; }
  engine::rx::ReactiveProperty<bool> playing{false};
};

/// The music and sound-effect controllers on a scene with the music source and the exposer.
class AudioFollowsTheSwitches : public ::testing::Test {
 protected:
  // The flags are turned on before the controllers initialise, so each test begins with the
  // effects already on and the music's fade just started.
  AudioFollowsTheSwitches() {
    user->music.SetValue({true});
    user->effects.SetValue({true});
    bed.Load(
        [this](SceneBuilder& b) {
          source = &b.Object("Game").AddComponent<engine::scene::AudioSource>();
          source->SetClip(std::make_shared<engine::scene::AudioClip>(engine::scene::AudioClip{"music/theme", 600}));
          source->SetLoop(true);
          b.Bind("Game/MainMusicAudioSource", *source);
          exposer = &b.Object("Audio").AddComponent<Common::Audio::AudioExposer>();
          exposer->SetAudioMixer(mixer);
        },
        [this](engine::di::Container& c) {
          c.Bind<engine::tween::TweenManager>().FromInstance(engine::testing::Borrow(bed.Tweens()));
        });
    auto shared = engine::testing::Borrow(*exposer);
    music = std::make_unique<MusicAudioSourceController>(std::make_shared<Flag<MusicToggled>>(user->music), ads, shared);
    effects = std::make_unique<SoundEffectsAudioSourceController>(
        std::make_shared<Flag<SoundEffectsToggled>>(user->effects), ads, shared);
    // Comes after the scene has loaded and the mixer is set, since subscribing applies the current
    // flag to the exposer at once.
    music->Initialize();
    effects->Initialize();
  }
  // Ends the subscriptions first: their callbacks hold a bare pointer to each controller, while
  // the user and ads that feed them are destroyed later.
  ~AudioFollowsTheSwitches() override {
    music->Dispose();
    effects->Dispose();
  }
  // Dereferences the result without a check, so the name must be one of the groups listed in the
  // mixer below.
  float Volume(const char* group) const { return *mixer->GetFloat(group); }

  engine::testing::TestBed bed;
  // Both groups start at the silent level, so a reading of 0 can only come from a controller
  // having raised it.
  std::shared_ptr<engine::sdk::AudioMixer> mixer = std::make_shared<engine::sdk::AudioMixer>(
      std::vector<std::pair<std::string, float>>{{"MusicGroup_Volume", -80.0f}, {"SoundEffectGroup_Volume", -80.0f}});
  std::shared_ptr<::Startup::testkit::FakeUser> user =
      std::make_shared<::Startup::testkit::FakeUser>();
  std::shared_ptr<Ads> ads = std::make_shared<Ads>();
  engine::scene::AudioSource* source = nullptr;
  Common::Audio::AudioExposer* exposer = nullptr;
  std::unique_ptr<MusicAudioSourceController> music;
  std::unique_ptr<SoundEffectsAudioSourceController> effects;
};

// Tells a fade from a jump: effects are checked before time moves, music once during its two
// seconds and once after.
TEST_F(AudioFollowsTheSwitches, StartOnFadesTheMusicInAndSoundEffectsComeOnAtOnce) {
  EXPECT_EQ(Volume("SoundEffectGroup_Volume"), 0.0f);
  EXPECT_TRUE(source->IsPlaying());
  // Halfway through the fade the music must still be below full volume.
  bed.Advance(1.0);
  EXPECT_LT(Volume("MusicGroup_Volume"), 0.0f);
  // Brings the total to 2.5 s, past the end of the fade.
  bed.Advance(1.5);
  EXPECT_EQ(Volume("MusicGroup_Volume"), 0.0f);
}

TEST_F(AudioFollowsTheSwitches, AnAdSilencesBothAndItsEndRestoresTheFlagsAsTheyAreThen) {
  // Lets the opening fade finish, so that the ad silences music at full volume.
  bed.Advance(2.5);
  // No time passes before the two checks, so a two-second fade here would fail the music one.
  ads->playing.SetValue(true);
  EXPECT_EQ(Volume("MusicGroup_Volume"), -80.0f);
  EXPECT_EQ(Volume("SoundEffectGroup_Volume"), -80.0f);
  user->music.SetValue({false});  // switched off during the ad
  bed.Advance(2.5);
  // The end of the ad applies each flag as last stored: music is now false and stays silent,
  // effects are still true and return at once.
  ads->playing.SetValue(false);
  EXPECT_EQ(Volume("MusicGroup_Volume"), -80.0f);
  EXPECT_EQ(Volume("SoundEffectGroup_Volume"), 0.0f);
  user->effects.SetValue({false});
  EXPECT_EQ(Volume("SoundEffectGroup_Volume"), -80.0f);
  // With no ad running the music fades again, hence the 2.5 s before the check.
  user->music.SetValue({true});
  bed.Advance(2.5);
  EXPECT_EQ(Volume("MusicGroup_Volume"), 0.0f);
}

}  // namespace
}  // namespace User::Preferences
