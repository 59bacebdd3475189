#include "app/root/main_scene_installer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "app/root/game_boot.h"
#include "app/scene_description/main_scene.h"
#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_context.h"
#include "engine/testing/test_bed.h"
#include "ui/widgets/animator/animator_asset.h"
#include "platform/common/common_installer.h"

namespace Lettora::Scripts::Runtime::Root {
namespace {

MainSceneInstaller Shipped() {
  return MainSceneInstaller({"abcdefgh12345678", "12345678abcdefgh"}, Configuration::ShippedCategoryColors(),
                            Configuration::ShippedShopIcons());
}

/// Asks for the key and vector the way any other service would.
struct CuriousService {
  using Inject = engine::di::Deps<engine::di::Optional<engine::di::Id<"IOEncryptionKey", std::string>>,
                                  engine::di::Optional<engine::di::Id<"IOVector", std::string>>>;
  CuriousService(std::shared_ptr<std::string> key, std::shared_ptr<std::string> vector)
      : key(std::move(key)), vector(std::move(vector)) {}
  std::shared_ptr<std::string> key, vector;
};

TEST(MainSceneInstallerTest, KeyAndVectorReachOnlyTheCommonInstaller) {
  auto c = engine::di::Container::Create();
  MainSceneInstaller root = Shipped();
  MainSceneInstaller::Steps()[0].install(*c, root);
  MainSceneInstaller::Steps()[1].install(*c, root);
  c->Bind<CuriousService>().AsSingle();
  c->Start();
  auto curious = c->Resolve<CuriousService>();
  EXPECT_FALSE(curious->key);
  EXPECT_FALSE(curious->vector);
  EXPECT_FALSE(c->TryResolve<std::string>("IOEncryptionKey"));
  EXPECT_FALSE(c->TryResolve<std::string>("IOVector"));
  // The common installer itself is served both.
  EXPECT_NO_THROW((void)c->Instantiate<Common::CommonInstaller>());
}

TEST(MainSceneInstallerTest, RowsAreNumberedInOrderAndEveryRowInstallsSomething) {
  int expected = 1;
  for (const MainSceneStep& step : MainSceneInstaller::Steps()) {
    EXPECT_EQ(step.number, expected++) << step.step;
    EXPECT_NE(step.install, nullptr) << step.step;
  }
}

/// Bindings whose features are not in the tree yet, with what brings them.
/// A gap that matches none of these fails the test, named.
struct AwaitedGap {
  std::string_view text;
  std::string_view bringer;
};
constexpr AwaitedGap kAwaited[] = {
    {"ABTesting::", "the A/B test (row 61)"},
    {"Localization::", "language change and availability (row 62)"},
    {"Startup::AdInitializedInfo", "the ad package bridge (row 10)"},
    {"Startup::FirebaseCrashlyticsInitializedInfo", "crash reporting (row 17)"},
    {"Startup::iOSATTPopupInitializedInfo", "the tracking-authorization prompt (row 73)"},
    {"Transitions::IWantToDisplay", "navigation intents (row 18)"},
    {"Transitions::IWantToGoToInGame", "navigation intents (row 18)"},
    {"Transitions::IWantToPlay", "navigation intents (row 18)"},
    {"Transitions::IWantToRetry", "navigation intents (row 18)"},
    {"WantToQuitApplicationSignal", "navigation intents (row 18)"},
    {"Loading::ILoadingCompletedStream", "the loading screen (row 40)"},
    {"Popups::IPopupController<", "popup routing (row 32)"},
    {"Common::IObservable<Popups::PopupState<", "popup routing (row 32)"},
    {"Proto::ITimeScaleService", "the board (row 57)"},
    {"\"PauseMenu/ResumeButton\"", "the pause menu's objects"},
    {"Transitions::IEndGameTriggerStream", "the board (row 57)"},
    {"Transitions::IGameService", "the board (row 57)"},
    {"User::IDebugPanel", "the debug panel (row 50)"},
};

/// The main scene's container over the scene description and the application's services.
TEST(MainSceneInstallerTest, EveryInjectedIdAndTypeIsBoundOrAwaitsItsFeature) {
  engine::testing::TestBed bed;
  auto assets = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), bed.Loop());
  ASSERT_TRUE(assets);
  BootOptions options{bed.DataFolder(), bed.Preferences(), assets.Value(), {"abcdefgh12345678", "12345678abcdefgh"}, {}};
  auto showHide = Kiv::AnimatorTools::LoadAnimatorControllerNow(*assets.Value(), Kiv::AnimatorTools::ShowHideAsset).UnsafeUnwrap();
  // Validated, not started: the scene's objects bound as the scene manager binds them, then the rows.
  auto application = MakeApplicationContainer(bed.GetHost(), options);
  engine::scene::Scene scene(bed.Scenes(), "Main", 1);
  engine::scene::SceneBuilder builder(scene);
  SceneDescription::BuildMainScene(builder, showHide);
  auto c = application->CreateChild();
  for (const engine::scene::SceneBinding& binding : builder.Bindings()) binding.bind(*c);
  MainSceneInstaller root = Shipped();
  root.InstallBindings(*c);
  const engine::di::ValidationReport report = c->Validate();
  std::set<std::string_view> awaiting;
  for (const std::string& error : report.errors) {
    const std::string_view gap = std::string_view(error).substr(0, error.find(", required by"));
    bool awaited = false;
    for (const AwaitedGap& known : kAwaited) {
      if (gap.find(known.text) != std::string_view::npos) {
        awaited = true;
        awaiting.insert(known.bringer);
      }
    }
    EXPECT_TRUE(awaited) << error;
  }
  for (std::string_view bringer : awaiting) std::printf("main scene: awaiting %.*s\n", int(bringer.size()), bringer.data());
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Root
