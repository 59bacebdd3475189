#pragma once
// Test code: one launch of the sample on a fresh bed, brought to its home
// screen past the consent and a first level, with the look-ups the composed
// feature tests share.
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define VELMORA_LAUNCH_TEST_ASAN 1
#endif
#endif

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
#include "sample/features/currencies/sample_currencies.h"
#include "sample/features/missions/missions_popup.h"
#include "sample/features/rewardables/sample_rewardables.h"
#include "sample/features/shop/sample_shop.h"
#include "sample/features/shop/shop_list.h"
#include "sample/menus/choice_popup.h"
#include "sample/menus/popup_rules.h"
#include "ui/widgets/buttons/button_wrapper.h"

namespace SampleGame::Scripts::Root::LaunchTesting {

using Popups::Entities::PopupType;
using ::Popups::PopupTransitionState;
using Currencies::CurrencyType;

/// The home screen asks for the missions popup by itself when it opens on a mission the player has news of (the
/// first arrival, and after levels that moved a mission): a player watches it play out and closes it by OK.
/// Called by each launch's wait for the home screen, right after its arrival.
template <class TLaunch>
void CloseMissionsPopupIfAsked(TLaunch& launch) {
  auto scene = launch.Scene();
  auto missions = scene->template Resolve<Missions::MissionsEngine>();
  const auto news = [&] {
    const auto& running = missions->RunningMissions().Value();
    return running.HasValue() && running.Value() &&
           Missions::MissionsPopupVisibilityController::HasNewsToShow(*running.Value());
  };
  if (!news()) return;
  auto popups = scene->template Resolve<::Popups::IPopupController<PopupType>>();
  const auto popup = [&] { return popups->CurrentPopupState().Value(); };
  const auto opened = [&] { return popup().CustomInfo == PopupType::Missions && popup().TransitionState == PopupTransitionState::Opened; };
  ASSERT_TRUE(launch.bed.RunUntil(opened, 600))
      << "the home screen asked for the missions popup; the popup is " << static_cast<int64_t>(popup().CustomInfo);
  ASSERT_TRUE(launch.bed.RunUntil([&] { return !news(); }, 900)) << "the rows play what is new and collect what is due";
  launch.bed.RunFrames(90);  // the coins land
  auto ok = scene->template Resolve<engine::scene::Button>("MissionPopup/OKButton");
  engine::scene::testkit::InputSimulator(launch.bed).TapOn(*ok);
  ASSERT_TRUE(launch.bed.RunUntil([&] { return popup().TransitionState == PopupTransitionState::Closed; }, 600));
  launch.bed.RunFrames(60);  // the grey layer fades out and stops taking the taps
}

struct SampleLaunch {
#if defined(__SANITIZE_ADDRESS__) || defined(VELMORA_LAUNCH_TEST_ASAN)
  // The started scene's objects outlive its teardown, as in the other launch tests.
  __lsan::ScopedDisabler disabler;
#endif
  engine::testing::TestBed bed;
  std::unique_ptr<GameBoot> boot;

  SampleLaunch() {
    auto packaged = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), bed.Loop());
    EXPECT_TRUE(packaged);
    auto settings = Common::GameSettingsReader::Read(SettingsFile(engine::io::SourceAssetsFolder()));
    EXPECT_FALSE(settings.IsErr());
    boot = std::make_unique<GameBoot>(bed.GetHost(), BootOptions{bed.DataFolder(), bed.Preferences(),
                                                                 std::make_shared<SampleAssets>(packaged.Value()), settings.UnsafeUnwrap(),
                                                                 {}, engine::sdk::SystemLanguage::English});
    boot->Start();
  }
  std::shared_ptr<engine::di::Container> Scene() const { return boot->MainSceneContainer(); }
  /// Until the menu has opened; on the home screen, the missions popup it may ask for answered, unless `asIs`.
  bool Reaches(const std::string& menu, int frames = 4000, bool asIs = false) {
    const bool reached = bed.RunUntil([&] { return boot->Report().menu.find("To " + menu + ", state Done") != std::string::npos; }, frames);
    if (reached && menu == "SplashMenu" && !asIs) CloseMissionsPopupIfAsked(*this);
    return reached;
  }
  template <class T>
  T& Object(const std::string& id) {
    return *Scene()->Resolve<T>(id);
  }
  const ::Popups::PopupState<PopupType>& Popup() {
    return Scene()->Resolve<::Popups::IPopupController<PopupType>>()->CurrentPopupState().Value();
  }
  bool PopupIs(PopupType kind, PopupTransitionState state, int frames = 600) {
    return bed.RunUntil([&] { return Popup().CustomInfo == kind && Popup().TransitionState == state; }, frames);
  }
  void Tap(engine::scene::Button& button) { engine::scene::testkit::InputSimulator(bed).TapOn(button); }
  void Tap(const std::string& id) { Tap(Object<engine::scene::Button>(id)); }
  /// Past the consent popup into the first level.
  void Consent() {
    ASSERT_TRUE(bed.RunUntil([&] { return Scene() && Popup().CustomInfo == PopupType::GDPR && Popup().TransitionState == PopupTransitionState::Opened; },
                             4000));
    auto accept = Scene()->Resolve<Popups::Streams::GdprAcceptButtonDispatcher>("Popup/Gdpr/AcceptButton");
    Tap(*accept->GetComponent<engine::scene::Button>());
    ASSERT_TRUE(Reaches("InGameMenu"));
  }
  /// The served button's own engine button tapped.
  void TapServed(const std::string& id) {
    auto* wrapper = dynamic_cast<Common::Component::Runtime::ButtonWrapper*>(Scene()->Resolve<Common::Component::Runtime::IButton>(id).get());
    ASSERT_NE(wrapper, nullptr) << id;
    Tap(*wrapper->Button.Get());
  }
  /// Past the consent and a first level, on the home screen ready for taps.
  void Home() {
    Consent();
    Tap("Game/EndGame");
    ASSERT_TRUE(Reaches("EndGameMenu"));
    Tap("EndGameMenu/HomeButton");
    ASSERT_TRUE(Reaches("SplashMenu"));
    bed.RunFrames(120);
  }
  int32_t Diamonds() { return Scene()->Resolve<Currencies::ICurrentValues>()->CurrencyCurrentValue(CurrencyType::Diamonds).Value(); }
  SampleShop::SandboxPurchaseDialogExposer& Sheet() { return Object<SampleShop::SandboxPurchaseDialogExposer>("SandboxStore/Dialog"); }
};

/// The ad-removal offer opens after each interstitial (the sample's defaults): when the count of
/// interstitials has risen since `interstitialsSeen`, a player closes the offer by its corner X.
template <class TLaunch>
void CloseAdRemovalOfferAfterAnInterstitial(TLaunch& launch, int32_t& interstitialsSeen) {
  const int32_t count = launch.bed.Preferences()->GetInt("ad_interstitial_display_count", 0);
  if (count == interstitialsSeen) return;
  interstitialsSeen = count;
  ASSERT_TRUE(launch.bed.RunUntil([&] { return launch.Popup().CustomInfo == PopupType::StopAds && launch.Popup().TransitionState == PopupTransitionState::Opened; },
                                  600))
      << "the ad-removal offer; the popup is " << static_cast<int64_t>(launch.Popup().CustomInfo) << " in state "
      << static_cast<int>(launch.Popup().TransitionState);
  auto& choice = launch.template Object<Popups::ChoicePopup>("ChoicePopup");
  ASSERT_TRUE(choice.CloseButton->GetGameObject().ActiveInHierarchy()) << "the offer closes by its corner X";
  launch.Tap(*choice.CloseButton.Get());
  ASSERT_TRUE(launch.bed.RunUntil([&] { return launch.Popup().TransitionState == PopupTransitionState::Closed; }, 600));
  launch.bed.RunFrames(60);  // the grey layer fades out and stops taking the taps
}

/// What the daily reward's boxes can grant, as one number: the Diamonds and skip-ads balances, and one for each
/// running bonus discount and free product.
inline int32_t DailyRewardsHeld(engine::di::Container& scene) {
  auto balances = scene.Resolve<Currencies::ICurrentValues>();
  auto timed = scene.Resolve<Rewardables::IRewardablesCurrentValueController>();
  return balances->CurrencyCurrentValue(CurrencyType::Diamonds).Value() + balances->CurrencyCurrentValue(CurrencyType::SkipAd).Value() +
         (timed->CurrentBonusDiscount().Value() ? 1 : 0) + (timed->CurrentFreeProduct().Value() ? 1 : 0);
}

/// From the first level's start to the end menu of the fifth: each level won with three points, the
/// quiz skipped after every second one, the ad-removal offer closed after each interstitial.
template <class TLaunch>
void WinFiveLevels(TLaunch& launch) {
  int32_t interstitialsSeen = 0;
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE(level);
    ASSERT_TRUE(launch.bed.RunUntil([&] { return launch.bed.Preferences()->GetInt("adjust_total_game_started_count", 0) >= level; }, 4000));
    CloseAdRemovalOfferAfterAnInterstitial(launch, interstitialsSeen);
    for (int i = 0; i < 3; ++i) launch.TapServed("Game/IncreaseScoreWithoutAdButton");
    launch.Tap("Game/EndGame");
    ASSERT_TRUE(launch.Reaches("EndGameMenu"));
    if (level == 5) break;
    launch.Tap("EndGameMenu/NextLevelButton");
    if (level % 2 == 0) {
      ASSERT_TRUE(launch.Reaches("QuizMenu"));
      launch.TapServed("QuizMenu/SkipButon");
    }
    ASSERT_TRUE(launch.Reaches("InGameMenu"));
  }
}

}  // namespace SampleGame::Scripts::Root::LaunchTesting
