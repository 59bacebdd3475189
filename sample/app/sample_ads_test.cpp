// The sample game's rewarded ads on its real composition and the test-ad
// network: after a first level, the level menu's ad-locked level 5 plays a
// test rewarded ad at a tap and, once the ad is watched to its end, is
// unlocked (the player is back on the home screen, as after every level
// unlock ad, and finds it open in the level menu) and plays; an ad closed before its end unlocks nothing; with no
// ad to fill, the tap says none is available and asks for none.

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "engine/scene/selectable.h"
#include "engine/scene/test_kit.h"
#include "sample/app/sample_launch_test_kit.h"
#include "engine/scene/text.h"
#include "engine/sdk/ad_mediation.h"
#include "engine/testing/test_bed.h"
#include "game/levels/gallery/level_list_test_kit.h"
#include "sample/app/sample_gallery_test_kit.h"
#include "sample/app/sample_game_boot.h"
#include "sample/app/sample_level_list.h"
#include "sample/menus/choice_popup.h"
#include "sample/menus/popup_rules.h"
#include "sample/root/configuration_assets.h"
#include "shared/ads/ad_contracts.h"
#include "ui/widgets/buttons/button_wrapper.h"

namespace SampleGame::Scripts::Root {
namespace {

using Game = Levels::SampleLevelListGame;
namespace kit = Lettora::Scripts::Runtime::Levels::testkit;
using Popups::Entities::PopupType;
using engine::sdk::AdFormat;

// As in the other launch tests: the started scene's objects outlive its teardown.
struct AdsLaunchLeaks {
#if defined(__SANITIZE_ADDRESS__)
  __lsan::ScopedDisabler disabler;
#endif
};

/// A launch whose test-ad network reads `testAds` (its defaults when empty), played to the second category's list.
struct SampleAdsLaunch {
  AdsLaunchLeaks ignoreLeaks;
  engine::testing::TestBed bed;
  std::unique_ptr<GameBoot> boot;

  explicit SampleAdsLaunch(const std::string& testAds = "") {
    if (!testAds.empty()) std::ofstream(bed.DataFolder() / std::string(engine::sdk::kTestAdSettingsFile)) << testAds;
    auto packaged = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), bed.Loop());
    EXPECT_TRUE(packaged);
    auto settings = Common::GameSettingsReader::Read(SettingsFile(engine::io::SourceAssetsFolder()));
    EXPECT_FALSE(settings.IsErr());
    boot = std::make_unique<GameBoot>(bed.GetHost(),
                                      BootOptions{bed.DataFolder(), bed.Preferences(), std::make_shared<SampleAssets>(packaged.Value()),
                                                  settings.UnsafeUnwrap(), {}, engine::sdk::SystemLanguage::English});
    boot->Start();
  }
  std::shared_ptr<engine::di::Container> Scene() const { return boot->MainSceneContainer(); }
  bool Reaches(const std::string& menu, int frames = 4000) {
    const bool reached = bed.RunUntil([&] { return boot->Report().menu.find("To " + menu + ", state Done") != std::string::npos; }, frames);
    if (reached && menu == "SplashMenu") LaunchTesting::CloseMissionsPopupIfAsked(*this);
    return reached;
  }
  void Tap(engine::scene::Button& button) { engine::scene::testkit::InputSimulator(bed).TapOn(button); }
  void Tap(const std::string& id) { Tap(*Scene()->Resolve<engine::scene::Button>(id)); }
  void TapServed(const std::string& id) {
    auto* wrapper = dynamic_cast<Common::Component::Runtime::ButtonWrapper*>(Scene()->Resolve<Common::Component::Runtime::IButton>(id).get());
    ASSERT_NE(wrapper, nullptr) << id;
    Tap(*wrapper->Button.Get());
  }
  const ::Popups::PopupState<PopupType>& Popup() {
    return Scene()->Resolve<::Popups::IPopupController<PopupType>>()->CurrentPopupState().Value();
  }
  engine::sdk::TestAdNetwork& Network() { return dynamic_cast<engine::sdk::TestAdNetwork&>(*Scene()->Resolve<engine::sdk::IAdMediation>()); }
  bool RewardedReady() {
    return Scene()->Resolve<AdsPackageToTemplateWrapper::IAdIsRewardedVideoReadyController>()->IsRewardedVideoReady().Value();
  }
  auto* Level(int32_t index) { return kit::ItemOf<Game>(*Scene(), index); }

  /// Consent, level 1 won, Home, Levels, and the gallery's tile of levels 4 to 6.
  void ToTheSecondCategory() {
    ASSERT_TRUE(bed.RunUntil([&] {
      return Scene() && Popup().CustomInfo == PopupType::GDPR && Popup().TransitionState == ::Popups::PopupTransitionState::Opened;
    }, 4000));
    auto accept = Scene()->Resolve<Popups::Streams::GdprAcceptButtonDispatcher>("Popup/Gdpr/AcceptButton");
    Tap(*accept->GetComponent<engine::scene::Button>());
    ASSERT_TRUE(Reaches("InGameMenu")) << boot->Report().menu;
    for (int i = 0; i < 4; ++i) TapServed("Game/IncreaseScoreWithoutAdButton");
    Tap("Game/EndGame");
    ASSERT_TRUE(Reaches("EndGameMenu"));
    Tap("EndGameMenu/HomeButton");
    ASSERT_TRUE(Reaches("SplashMenu"));
    TapServed("SplashMenu/LevelMenuButton");
    ASSERT_TRUE(Reaches("LevelMenu")) << boot->Report().menu;
    bed.RunFrames(30);
    ASSERT_TRUE(Levels::testkit::EnterCategoryTile(bed, *Scene(), "Shapes")) << "Levels opens the gallery";
    ASSERT_TRUE(Level(5));
    ASSERT_EQ(Level(5)->lock->GetText(), "FREE");
  }
};

TEST(SampleRewardedUnlock, ATestRewardedAdWatchedToItsEndUnlocksLevelFiveWhichThenPlays) {
  SampleAdsLaunch launch;
  launch.ToTheSecondCategory();
  ASSERT_TRUE(launch.bed.RunUntil([&] { return launch.RewardedReady(); }, 600)) << "a test rewarded ad is loaded";
  const size_t shownBefore = launch.Network().Shows(AdFormat::Rewarded).size();

  launch.Tap(*launch.Level(5)->button.Get());
  ASSERT_TRUE(launch.bed.RunUntil([&] { return launch.Network().Card().has_value(); }, 60)) << "the rewarded card is up";
  EXPECT_EQ(launch.Network().Shows(AdFormat::Rewarded).size(), shownBefore + 1);
  EXPECT_EQ(launch.Popup().TransitionState, ::Popups::PopupTransitionState::Closed) << "no refusal while a video is ready";
  auto running = launch.Scene()->Resolve<AdsPackageToTemplateWrapper::IRunningAdController>();
  EXPECT_TRUE(running->IsPlayingAd().Value());
  EXPECT_TRUE(launch.Scene()->Resolve<engine::scene::GameObject>("Foreground/AdClickInterceptorRoot")->ActiveSelf());
  EXPECT_EQ(launch.Level(5)->lock->GetText(), "FREE") << "not before the ad has paid its reward";

  // The card counts down by itself headless; the reward comes at its end, and the player is taken back to the home
  // screen, from which the level menu shows the level unlocked.
  ASSERT_TRUE(launch.bed.RunUntil([&] { return !running->IsPlayingAd().Value(); }, 900));
  EXPECT_FALSE(launch.Scene()->Resolve<engine::scene::GameObject>("Foreground/AdClickInterceptorRoot")->ActiveSelf());
  ASSERT_TRUE(launch.Reaches("SplashMenu", 600)) << launch.boot->Report().menu;
  EXPECT_EQ(launch.Popup().TransitionState, ::Popups::PopupTransitionState::Closed) << "no error popup";
  launch.TapServed("SplashMenu/LevelMenuButton");
  ASSERT_TRUE(launch.bed.RunUntil([&] { return launch.boot->Report().menu.find("To LevelMenu, state Done") != std::string::npos; }, 600));
  launch.bed.RunFrames(30);
  ASSERT_TRUE(launch.Level(5)) << "the menu opens on the category of the level clicked last";
  ASSERT_TRUE(launch.bed.RunUntil([&] { return launch.Level(5)->lock->GetText().empty(); }, 300))
      << "level 5 unlocked: '" << launch.Level(5)->lock->GetText() << "'";

  launch.Tap(*launch.Level(5)->button.Get());
  ASSERT_TRUE(launch.bed.RunUntil([&] { return launch.boot->Report().level == 5; }, 600)) << launch.boot->Report().menu;
}

TEST(SampleRewardedUnlock, AnAdClosedBeforeItsEndUnlocksNothingAndNoFillSaysNoneIsAvailable) {
  {
    SampleAdsLaunch launch;
    launch.ToTheSecondCategory();
    ASSERT_TRUE(launch.bed.RunUntil([&] { return launch.RewardedReady(); }, 600));
    launch.Network().SetPlayerCloses(true);
    launch.Tap(*launch.Level(5)->button.Get());
    ASSERT_TRUE(launch.bed.RunUntil([&] { return launch.Network().Card().has_value(); }, 60));
    launch.bed.RunFrames(60);
    launch.Network().CloseCard();
    auto running = launch.Scene()->Resolve<AdsPackageToTemplateWrapper::IRunningAdController>();
    ASSERT_TRUE(launch.bed.RunUntil([&] { return !running->IsPlayingAd().Value(); }, 600)) << "Skipped after its close";
    ASSERT_TRUE(launch.Reaches("SplashMenu", 600));
    launch.TapServed("SplashMenu/LevelMenuButton");
    launch.bed.RunFrames(60);
    ASSERT_TRUE(launch.Level(5));
    EXPECT_EQ(launch.Level(5)->lock->GetText(), "FREE") << "closed early: no reward, still locked";
  }
  {
    SampleAdsLaunch launch("rewarded = nofill\n");
    launch.ToTheSecondCategory();
    launch.bed.RunFrames(120);
    ASSERT_FALSE(launch.RewardedReady());
    launch.Tap(*launch.Level(5)->button.Get());
    ASSERT_TRUE(launch.bed.RunUntil([&] { return launch.Popup().TransitionState == ::Popups::PopupTransitionState::Opened; }, 300));
    EXPECT_EQ(launch.Popup().CustomInfo, PopupType::UnlockLevelRewardedAdUnavailable);
    launch.bed.RunFrames(30);
    EXPECT_FALSE(launch.Network().Card().has_value()) << "no ad asked for";
  }
}

}  // namespace
}  // namespace SampleGame::Scripts::Root
