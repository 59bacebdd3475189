// The game's foreground and reward layer as the window draws them, for the
// screens no player can reach yet: the busy overlay (its callers, the profile
// and leaderboard menus, are not built), a tip that asks to confirm or decline,
// and a bundle whose bonuses fly to their buttons (the premium wheel that gives
// one is not built). The game's own objects and services run here, in the
// test's process, on a window of the test's X server, and the test drives them
// as a feature would.

#include <gtest/gtest.h>
#include <sanitizer/lsan_interface.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/scene_description/foreground.h"
#include "app/scene_description/reward_animation_layer.h"
#include "engine/io/asset_loader.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/borrow.h"
#include "meta/economy/currencies/currency_rewardable.h"
#include "meta/rewards/animation/animation_rewards.h"
#include "meta/rewards/animation/animation_rewards_installer.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_manager.h"
#include "engine/core/clocks.h"
#include "engine/di/container.h"
#include "engine/io/data_paths.h"
#include "engine/render/desktop_front_end.h"
#include "engine/tasks/cancellation.h"
#include "engine/testing/test_bed.h"
#include "engine/tween/tween_manager.h"
#include "game/foreground/foreground_busy_controller.h"
#include "game/foreground/foreground_installer.h"
#include "game/foreground/tutorial_service.h"
// Last: the kit brings Xlib, whose macros (None, Status) clash with names of the headers above.
#include "boot/program/window_test_kit.h"

namespace window_rewards_test {

using namespace WindowTesting;
namespace fg = Lettora::Scripts::Runtime::Foreground;
namespace anim = Lettora::Scripts::Runtime::Animations;
namespace cur = Lettora::Scripts::Runtime::Currencies;

/// The balances' names, which the layer writes on its texts.
struct GalleryCurrencyNames final : cur::ICurrenciesCurrentValueController {
  void Init() override {}
  const engine::rx::IReadOnlyReactiveProperty<int32_t>& CurrencyCurrentValue(cur::CurrencyType) const override { return value; }
  const std::vector<cur::CurrencyType>& CurrencyTypes() const override { return cur::AllCurrencyTypes(); }
  std::string GetBalancePrefKey(cur::CurrencyType) const override { return {}; }
  std::string GetCurrencyName(cur::CurrencyType) const override { return {}; }
  engine::rx::ReactiveProperty<int32_t> value;
};

/// The layer's view of the game's currency rewards.
struct GalleryRewardReader final : anim::IAnimationRewardReader {
  ::Common::Optional<anim::ShownCurrency> AsCurrency(const ::Rewardables::IRewardable& reward) const override {
    if (const auto* currency = dynamic_cast<const cur::Currency*>(&reward)) {
      return ::Common::Optionals::Of(anim::ShownCurrency{currency->GetCurrencyType(), currency->Amount()});
    }
    return ::Common::Optionals::Empty<anim::ShownCurrency>();
  }
  ::Common::Optional<int32_t> TimedDiscountMinutes(const ::Rewardables::IRewardable&) const override {
    return ::Common::Optionals::Empty<int32_t>();
  }
};

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WINDOW_REWARDS_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define WINDOW_REWARDS_UNDER_ASAN 1
#endif

class ForegroundGalleryRoad : public WindowRoad {
#if defined(WINDOW_REWARDS_UNDER_ASAN)
  // This road draws in the test's own process: SDL's start-up on X11 leaves allocations in the session bus's
  // library that no suppression can name, so the leak checker skips what this test allocates.
  __lsan::ScopedDisabler sdlAllocations_;
#endif

 protected:
  /// The game's foreground on a test bed whose frames the window draws.
  void Open() {
    setenv("DISPLAY", display_.c_str(), 1);
    auto assets = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), bed_->Loop());
    ASSERT_TRUE(assets.Ok());
    auto localization = std::make_shared<::Localization::LocalizationManager>(
        std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
        std::make_shared<::Localization::test_kit::GameLanguages>(),
        std::make_shared<engine::core::Clocks>(std::make_shared<engine::core::FakeSystemClock>()));
    localization->LoadFromString("en_US", ::Localization::test_kit::ReadGameTable());
    bed_->Load(
        [](engine::scene::SceneBuilder& b) {
          namespace sd = Lettora::Scripts::Runtime::SceneDescription;
          sd::BuildForeground(b, 10);
          // Found first: building the layer adds roots, which the loop over them must not see.
          engine::scene::Camera* camera = nullptr;
          for (const auto& root : b.GetScene().RootObjects()) {
            if (root->Name() == "Foreground/Camera") camera = root->GetComponent<engine::scene::Camera>();
          }
          if (camera) sd::BuildRewardAnimationLayer(b, *camera);
        },
        [&](engine::di::Container& c) {
          c.Bind<engine::tween::TweenManager>().FromInstance(bed_->SharedTweens());
          c.Bind<engine::scene::SceneManager>().FromInstance(engine::testing::Borrow(bed_->Scenes()));
          c.Bind<engine::io::IAssetLoader>().FromInstance(assets.Value());
          c.Bind<::Localization::ILocalizationManager>().FromInstance(localization);
          c.Bind<::Localization::ILocalizationManagerReadyStream>().FromInstance(
              std::make_shared<::Localization::test_kit::ReadyTable>());
          c.Bind<cur::ICurrenciesCurrentValueController>().FromInstance(std::make_shared<GalleryCurrencyNames>());
          c.Bind<anim::IAnimationRewardReader>().FromInstance(std::make_shared<GalleryRewardReader>());
          c.Install<fg::ForegroundInstaller>();
          c.Install<anim::AnimationRewardsInstaller>();
          container_ = &c;
        });
    engine::render::WindowOptions window;
    window.assetFolder = engine::io::SourceAssetsFolder();
    window.vsync = false;
    auto frontEnd = std::make_unique<engine::render::DesktopFrontEnd>(window);
    frontEnd_ = frontEnd.get();
    bed_->GetHost().AttachFrontEnd(std::move(frontEnd));
    bed_->RunFrames(2);
  }
  /// The next frame drawn, saved in the gallery.
  void Capture(const std::string& name) {
    frontEnd_->CaptureNextFrame(screens_ / (name + ".png"));
    bed_->RunFrames(2);
    EXPECT_TRUE(frontEnd_->CaptureDone()) << name << ": " << frontEnd_->CaptureError();
  }

  // Gone before the X server the fixture stops.
  void TearDown() override {
    bed_.reset();
    WindowRoad::TearDown();
  }

  std::unique_ptr<engine::testing::TestBed> bed_ = std::make_unique<engine::testing::TestBed>(1.0 / 60);
  engine::di::Container* container_ = nullptr;
  engine::render::DesktopFrontEnd* frontEnd_ = nullptr;
};

TEST_F(ForegroundGalleryRoad, TheBusyOverlayAndATipThatAsksToConfirmOrDecline) {
  if (IsSkipped()) return;
  ASSERT_NO_FATAL_FAILURE(Open());
  auto busy = container_->Resolve<fg::ForegroundBusyController>();
  busy->SetBusy(true);
  bed_->RunFrames(2);
  Capture("foreground-1-busy-overlay");
  busy->SetBusy(false);

  auto tips = container_->Resolve<fg::ITutorialService>();
  engine::tasks::CancellationTokenSource life;
  auto answer = tips->ShowTutorialWithConfirmOrDecline("Change the game's language to English?", tips->MiddleContext(),
                                                       life.Token());
  bed_->Advance(engine::core::Seconds(1.0));  // the box's opening timeline
  ASSERT_FALSE(answer.IsCompleted());
  Capture("foreground-2-tip-confirm-or-decline");
  life.Cancel();
  bed_->RunFrames(2);
  EXPECT_TRUE(answer.IsCompleted());
}

TEST_F(ForegroundGalleryRoad, ABundlesBonusesFlyOutOfTheBoxOntoTheirButtons) {
  if (IsSkipped()) return;
  ASSERT_NO_FATAL_FAILURE(Open());
  auto rewards = container_->Resolve<anim::IAnimationRewardsController>();
  auto layer = container_->Resolve<anim::AnimationRewardsExposer>("AnimationRewards/Exposer");
  engine::scene::PlayableDirector* flights = layer->RewardsBundleTimelines[2];
  engine::tasks::CancellationTokenSource life;  // never cancelled: the kit's X headers take the name of "no token"
  auto done = rewards->WaitForRewardAnimation(
      {anim::AnimationSource::PremiumDailyReward, anim::Entities::AnimationType::Bundle,
       anim::AnimationRewardConfig::Rewardables{std::make_shared<cur::Currency>(cur::CurrencyType::BonusHint, 2),
                                                std::make_shared<cur::Currency>(cur::CurrencyType::BonusShuffle, 1),
                                                std::make_shared<cur::Currency>(cur::CurrencyType::BonusRevealWord, 3)},
       anim::AnimationRewardBundleType::Gold},
      life.Token());
  ASSERT_TRUE(bed_->RunUntil([&] { return flights->State() == engine::scene::PlayState::Playing; }, 900));
  Capture("reward-bundle-1-open");
  ASSERT_TRUE(bed_->RunUntil([&] { return flights->Time() > 0.6 * flights->Duration(); }, 300));
  Capture("reward-bundle-2-bonuses-in-flight");
  ASSERT_TRUE(bed_->RunUntil([&] { return done.IsCompleted(); }, 900));
  EXPECT_TRUE(done.IsCompletedSuccessfully());
}

}  // namespace window_rewards_test
