// The sample's features on its real composition, without a window: the
// balances kept across two launches with the welcome pack given once, the
// home screen's counter and spend button, and popups that open with their
// view and close by their own buttons, the grey layer behind the quit
// question.

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <filesystem>
#include <memory>
#include <string>

#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "engine/scene/game_object.h"
#include "engine/scene/selectable.h"
#include "engine/scene/test_kit.h"
#include "engine/scene/text.h"
#include "engine/testing/test_bed.h"
#include "sample/app/sample_game_boot.h"
#include "sample/app/sample_launch_test_kit.h"
#include "sample/features/currencies/sample_currencies.h"
#include "sample/features/daily_reward/sample_daily_reward.h"
#include "sample/menus/choice_popup.h"
#include "sample/menus/popup_presenter.h"
#include "sample/menus/popup_rules.h"
#include "ui/widgets/buttons/button_wrapper.h"

namespace SampleGame::Scripts::Root {
namespace {

using Popups::Entities::PopupType;
using ::Popups::PopupTransitionState;
using Currencies::CurrencyType;

// The started scene's objects outlive its teardown, as in the other launch tests.
struct FeatureLaunchLeaks {
#if defined(__SANITIZE_ADDRESS__)
  __lsan::ScopedDisabler disabler;
#endif
};

/// One launch of the sample on a data folder and preferences (a fresh bed's own when empty).
struct FeatureLaunch {
  FeatureLaunchLeaks ignoreLeaks;
  engine::testing::TestBed bed;
  std::unique_ptr<GameBoot> boot;

  explicit FeatureLaunch(std::filesystem::path dataFolder = {}, std::shared_ptr<engine::io::IPreferences> preferences = nullptr) {
    auto packaged = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), bed.Loop());
    EXPECT_TRUE(packaged);
    auto settings = Common::GameSettingsReader::Read(SettingsFile(engine::io::SourceAssetsFolder()));
    EXPECT_FALSE(settings.IsErr());
    boot = std::make_unique<GameBoot>(bed.GetHost(),
                                      BootOptions{dataFolder.empty() ? bed.DataFolder() : dataFolder,
                                                  preferences ? preferences : bed.Preferences(),
                                                  std::make_shared<SampleAssets>(packaged.Value()), settings.UnsafeUnwrap(), {},
                                                  engine::sdk::SystemLanguage::English});
    boot->Start();
  }
  std::shared_ptr<engine::di::Container> Scene() const { return boot->MainSceneContainer(); }
  bool Reaches(const std::string& menu, int frames = 4000) {
    const bool reached = bed.RunUntil([&] { return boot->Report().menu.find("To " + menu + ", state Done") != std::string::npos; }, frames);
    if (reached && menu == "SplashMenu") LaunchTesting::CloseMissionsPopupIfAsked(*this);
    return reached;
  }
  template <class T>
  T& Object(const std::string& id) {
    return *Scene()->Resolve<T>(id);
  }
  const ::Popups::PopupState<PopupType>& Popup() {
    return Scene()->Resolve<::Popups::IPopupController<PopupType>>()->CurrentPopupState().Value();
  }
  bool PopupIs(PopupTransitionState state, int frames = 600) {
    return bed.RunUntil([&] { return Popup().TransitionState == state; }, frames);
  }
  void Tap(engine::scene::Button& button) { engine::scene::testkit::InputSimulator(bed).TapOn(button); }
  void Tap(const std::string& id) { Tap(Object<engine::scene::Button>(id)); }
  void AcceptConsent() {
    ASSERT_TRUE(bed.RunUntil([&] { return Scene() && Popup().CustomInfo == PopupType::GDPR && Popup().TransitionState == PopupTransitionState::Opened; },
                             4000));
    auto accept = Scene()->Resolve<Popups::Streams::GdprAcceptButtonDispatcher>("Popup/Gdpr/AcceptButton");
    Tap(*accept->GetComponent<engine::scene::Button>());
  }
  /// From a level's end to the home screen, ready for taps.
  void GoHome() {
    Tap("Game/EndGame");
    ASSERT_TRUE(Reaches("EndGameMenu"));
    Tap("EndGameMenu/HomeButton");
    ASSERT_TRUE(Reaches("SplashMenu"));
    bed.RunFrames(120);  // the home screen's appear animation, before its buttons listen
  }
  void TapServed(const std::string& id) {
    auto* wrapper = dynamic_cast<Common::Component::Runtime::ButtonWrapper*>(Scene()->Resolve<Common::Component::Runtime::IButton>(id).get());
    ASSERT_NE(wrapper, nullptr) << id;
    Tap(*wrapper->Button.Get());
  }
  int32_t Balance(CurrencyType type) {
    return Scene()->Resolve<Currencies::ICurrentValues>()->CurrencyCurrentValue(type).Value();
  }
  std::string Counter() { return Object<engine::scene::Text>("GameMenuSoftCurrencyText").GetText(); }
};

TEST(SampleBalances, AreKeptAcrossLaunchesWithTheWelcomePackOnceAndTheSpendButtonTakesFifty) {
  FeatureLaunch first;
  first.AcceptConsent();
  ASSERT_TRUE(first.Reaches("InGameMenu"));
  EXPECT_EQ(first.Balance(CurrencyType::Diamonds), 10);
  EXPECT_EQ(first.Balance(CurrencyType::SkipAd), 1);
  EXPECT_EQ(first.Balance(CurrencyType::PrestigePoints), 0);
  first.GoHome();
  // With the reward of the mission of coming into the game, collected in the popup home opens with.
  EXPECT_EQ(first.Counter(), "20");
  auto& spend = first.Object<engine::scene::Button>("SplashMenu/SpendDiamondsButton");
  first.Tap(spend);
  first.bed.RunFrames(10);
  EXPECT_EQ(first.Balance(CurrencyType::Diamonds), 20) << "fewer than fifty: refused";
  first.Scene()->Resolve<Currencies::IBalances>()->TryTransaction(CurrencyType::Diamonds, Currencies::CurrencyUpdateReason::DebugPanel, 80);
  first.Tap(spend);
  EXPECT_EQ(first.Balance(CurrencyType::Diamonds), 50);
  EXPECT_TRUE(first.bed.RunUntil([&] { return first.Counter() == "50"; }, 600)) << "the counter counts down to the balance";
  EXPECT_EQ(first.bed.Preferences()->GetInt("currency_1", -1), 50);

  FeatureLaunch second(first.bed.DataFolder(), first.bed.Preferences());
  ASSERT_TRUE(second.Reaches("SplashMenu")) << second.boot->Report().menu;
  ASSERT_TRUE(second.bed.RunUntil([&] { return second.Counter() == "50"; }, 600));
  EXPECT_EQ(second.Balance(CurrencyType::Diamonds), 50) << "no second welcome pack";
  EXPECT_EQ(second.Balance(CurrencyType::SkipAd), 1);
}

// The quit question is the choice popup over the grey layer and closes by its
// decline button; the privacy panel (the tracking prompt is unavailable here)
// shows the corner close button, which closes it.
TEST(SamplePopups, OpenWithTheirViewAndCloseByTheirOwnButtons) {
  FeatureLaunch start;
  start.AcceptConsent();
  ASSERT_TRUE(start.Reaches("InGameMenu"));
  start.GoHome();
  auto& choice = start.Object<Popups::ChoicePopup>("ChoicePopup");
  auto& grey = start.Object<Popups::BackgroundPopupExposer>("Popup/Background");

  start.Tap("SplashMenu/QuitApplicationButton");
  ASSERT_TRUE(start.PopupIs(PopupTransitionState::Opened));
  EXPECT_EQ(start.Popup().CustomInfo, PopupType::ApplicationQuit);
  EXPECT_TRUE(choice.GetGameObject().ActiveInHierarchy());
  EXPECT_TRUE(choice.DeclineButton->GetGameObject().ActiveSelf());
  EXPECT_FALSE(start.Object<engine::scene::GameObject>("Popup/Notification/Root").ActiveSelf());
  EXPECT_TRUE(start.bed.RunUntil([&] { return grey.Root->ActiveSelf() && grey.CanvasGroup->Alpha() == 1.0f; }, 120));
  start.Tap(*choice.DeclineButton.Get());
  ASSERT_TRUE(start.PopupIs(PopupTransitionState::Closed));
  EXPECT_EQ(start.Popup().ClosingReason, ::Popups::PopupClosingReason::Decline);
  EXPECT_TRUE(start.bed.RunUntil([&] { return !grey.Root->ActiveSelf(); }, 120)) << "the grey layer fades out and goes";
  EXPECT_FALSE(start.Object<engine::scene::Canvas>("Popup/Canvas").Enabled()) << "no popup: its canvas is off";

  start.Tap("SplashMenu/OptionMenuButton");
  ASSERT_TRUE(start.Reaches("OptionMenu"));
  start.bed.RunFrames(120);
  start.Tap("OptionsMenu/OpenPrivacyPolicyPopupButton");
  ASSERT_TRUE(start.PopupIs(PopupTransitionState::Opened));
  EXPECT_EQ(start.Popup().CustomInfo, PopupType::PrivacyPolicy);
  EXPECT_TRUE(start.Object<engine::scene::GameObject>("Popup/PrivacyPolicy/Root").ActiveSelf());
  EXPECT_FALSE(choice.GetGameObject().ActiveSelf());
  auto& close = start.Object<engine::scene::Button>("Popup/CloseButton");
  ASSERT_TRUE(close.GetGameObject().ActiveInHierarchy());
  start.Tap(close);
  ASSERT_TRUE(start.PopupIs(PopupTransitionState::Closed));
  EXPECT_EQ(start.Popup().ClosingReason, ::Popups::PopupClosingReason::Close);
}

// Past the fifth level the home screen offers the day's box by itself; its
// reward is granted as it shows, the box opens at a tap and OK ends the visit,
// counted once; the box is not offered again that day, in this launch or the
// next, and the home button counts down to the next one.
TEST(SampleDailyReward, IsTakenOnceADayFromTheBoxTheHomeScreenOffers) {
  FeatureLaunch start;
  start.AcceptConsent();
  ASSERT_TRUE(start.Reaches("InGameMenu"));
  LaunchTesting::WinFiveLevels(start);
  if (::testing::Test::HasFatalFailure()) return;
  const int32_t before = LaunchTesting::DailyRewardsHeld(*start.Scene());
  start.Tap("EndGameMenu/HomeButton");
  ASSERT_TRUE(start.Reaches("SplashMenu"));
  ASSERT_TRUE(start.bed.RunUntil([&] { return start.Popup().CustomInfo == PopupType::DailyReward &&
                                              start.Popup().TransitionState == PopupTransitionState::Opened; }, 600))
      << "the box is offered by itself";
  EXPECT_TRUE(start.Object<engine::scene::GameObject>("Popup/DailyReward/Root").ActiveInHierarchy());
  EXPECT_GT(LaunchTesting::DailyRewardsHeld(*start.Scene()), before) << "granted as it shows";
  auto& view = start.Object<DailyReward::DailyRewardPopupExposer>("Popup/DailyReward");
  EXPECT_FALSE(view.OkButton->GetGameObject().ActiveSelf()) << "OK waits for the box to open";
  start.Tap(*view.BoxButton.Get());
  EXPECT_TRUE(view.RewardDescriptionText->GetGameObject().ActiveSelf());
  EXPECT_FALSE(view.RewardDescriptionText->GetText().empty());
  start.Tap(*view.OkButton.Get());
  ASSERT_TRUE(start.PopupIs(PopupTransitionState::Closed));
  EXPECT_EQ(start.Popup().ClosingReason, ::Popups::PopupClosingReason::Close);
  EXPECT_EQ(start.bed.Preferences()->GetInt("DailyReward_ConsumedCount", -1), 1);
  const int32_t after = LaunchTesting::DailyRewardsHeld(*start.Scene());

  start.bed.RunFrames(120);
  start.Tap("SplashMenu/OptionMenuButton");
  ASSERT_TRUE(start.Reaches("OptionMenu"));
  start.bed.RunFrames(60);
  start.Tap("OptionsMenu/HomeButton");
  ASSERT_TRUE(start.Reaches("SplashMenu"));
  start.bed.RunFrames(120);
  EXPECT_EQ(start.Popup().TransitionState, PopupTransitionState::Closed) << "not offered again today";
  EXPECT_FALSE(start.Object<engine::scene::Button>("SplashMenu/OpenDailyRewardButton").Interactable());
  EXPECT_EQ(start.Object<engine::scene::Text>("SplashMenu/OpenDailyRewardButton/RemainingTimeText").GetText().substr(0, 3), "23h");

  FeatureLaunch second(start.bed.DataFolder(), start.bed.Preferences());
  ASSERT_TRUE(second.Reaches("SplashMenu"));
  second.bed.RunFrames(300);
  EXPECT_NE(second.Popup().CustomInfo, PopupType::DailyReward) << "nor at the next launch";
  // The box may give a timed reward rather than currency: it too must outlast the launch.
  EXPECT_EQ(LaunchTesting::DailyRewardsHeld(*second.Scene()), after);
  EXPECT_EQ(start.bed.Preferences()->GetInt("DailyReward_ConsumedCount", -1), 1) << "the second launch shares the first's preferences";
}

// Each switch of the options flips its stored flag and shows its "disabled"
// icon while it is off; a second click puts both back.
TEST(SampleSwitches, MusicAndVibrationsFlipTheirStoredFlagAndTheirIcon) {
  FeatureLaunch start;
  start.AcceptConsent();
  ASSERT_TRUE(start.Reaches("InGameMenu"));
  start.GoHome();
  start.Tap("SplashMenu/OptionMenuButton");
  ASSERT_TRUE(start.Reaches("OptionMenu"));
  start.bed.RunFrames(120);
  struct Case {
    const char* button;
    const char* icon;
    const char* stored;
  };
  for (const Case& c : {Case{"OptionsMenu/ToggleMusicButton", "OptionsMenu/MusicDisabledIcon", "music_enabled"},
                        Case{"OptionsMenu/ToggleVibrationsButton", "OptionsMenu/VibrationsDisabledIcon", "vibrations_enabled"}}) {
    SCOPED_TRACE(c.button);
    auto& icon = start.Object<engine::scene::GameObject>(c.icon);
    EXPECT_FALSE(icon.ActiveSelf()) << "on by default";
    start.Tap(c.button);
    start.bed.RunFrames(5);
    EXPECT_TRUE(icon.ActiveSelf());
    EXPECT_EQ(start.bed.Preferences()->GetInt(c.stored, -1), 0);
    start.Tap(c.button);
    start.bed.RunFrames(5);
    EXPECT_FALSE(icon.ActiveSelf());
    EXPECT_EQ(start.bed.Preferences()->GetInt(c.stored, -1), 1);
  }
}

}  // namespace
}  // namespace SampleGame::Scripts::Root
