#include "app/root/main_scene_installer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "app/root/game_boot.h"
#include "app/root/game_installer.h"
#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "engine/testing/test_bed.h"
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

/// The main scene's container over the scene description and the application's services, as the boot builds it.
TEST(MainSceneInstallerTest, EveryInjectedIdAndTypeIsBound) {
  engine::testing::TestBed bed;
  auto assets = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), bed.Loop());
  ASSERT_TRUE(assets);
  BootOptions options{bed.DataFolder(), bed.Preferences(), assets.Value(), {"abcdefgh12345678", "12345678abcdefgh"}, {}};
  // Validated, not started: the scene's objects bound as the scene manager binds them, then the rows.
  auto application = Boot::MakeApplicationContainer(bed.GetHost(), ShippedGame(), options);
  const engine::di::ValidationReport report =
      Boot::ValidateMainScene(bed.GetHost(), ShippedGame().mainScene(options), application);
  // Every injected id and type is bound: a feature not built yet has its stand-in row.
  EXPECT_TRUE(report.Ok()) << report.ToString();
}

TEST(GameInstallerTest, BindsTheLeaderboardButtonTheHintButtonsAndTheSaveRuleAsTheirOwnControllers) {
  auto c = engine::di::Container::Create();
  c->Install<GameInstaller<Levels::LevelConfigData, float, float>>();
  // Each bound to itself as well as its contracts, created at once: the container initialises and disposes it.
  EXPECT_TRUE(c->HasBinding<EndGame::GameCompletedLeaderboardButtonController>());
  EXPECT_TRUE(c->HasBinding<EndGame::IGameCompletedLeaderboardButtonController>());
  EXPECT_TRUE(c->HasBinding<Proto::BoardBonusButtons>());
  // The save rule through every contract it declares, and only through them.
  EXPECT_TRUE((c->HasBinding<::Transitions::ISaveService<float, float>>()));
  EXPECT_FALSE(c->HasBinding<Proto::SaveService>());
}

struct BrokenAssetCase {
  const char* name;
  const char* text;  ///< the asset file's text; none: the file is missing
  const char* reason;
};

// A start-up that cannot load an animator says which asset and why, rather
// than a bare unwrap.
TEST(MainSceneInstallerTest, AMissingOrBrokenAnimatorAssetNamesTheAssetAndTheReason) {
  const BrokenAssetCase cases[] = {
      {"missing", nullptr, "could not be read"},
      {"not JSON", "{\"layers\": [", "Animators/ShowHide"},
      {"no layers", "{}", "Animators/ShowHide"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::TestBed bed;
    const auto folder = bed.DataFolder();
    std::ofstream(folder / "manifest.json") << R"({"Animators/ShowHide": {"file": "ShowHide.json", "kind": "json"}})";
    if (c.text) std::ofstream(folder / "ShowHide.json") << c.text;
    auto assets = engine::io::AssetLoader::FromManifestFiles({folder / "manifest.json"}, bed.Loop());
    ASSERT_TRUE(assets);
    BootOptions options{bed.DataFolder(), bed.Preferences(), assets.Value(), {"abcdefgh12345678", "12345678abcdefgh"}, {}};
    try {
      (void)ShippedGame().mainScene(options);
      ADD_FAILURE() << "the main scene was described without its animator";
    } catch (const std::exception& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("Animators/ShowHide"), std::string::npos) << what;
      EXPECT_NE(what.find(c.reason), std::string::npos) << what;
      EXPECT_EQ(what.find("UnwrapException"), std::string::npos) << what;
    }
  }
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Root
