// The shipped game's first start without a window, on the real composition:
// scene 0, then the main scene, whose container must start; the start-up chain
// stops at the consent popup until the player answers it through the pointer,
// then answers every step and takes the first launch into level 1.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/root/game_boot.h"
#include "board/state/data_oriented_letter_solver_script.h"
#include "board/testing/scripted_player.h"
#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "engine/scene/selectable.h"
#include "engine/scene/test_kit.h"
#include "engine/testing/test_bed.h"
#include "meta/popups/streams/popup_streams.h"

namespace Lettora::Scripts::Runtime::Root {
namespace {

struct StartBed {
  engine::testing::TestBed bed;
  std::unique_ptr<GameBoot> boot;

  StartBed() {
    auto assets = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), bed.Loop());
    EXPECT_TRUE(assets);
    boot = std::make_unique<GameBoot>(
        bed.GetHost(), BootOptions{bed.DataFolder(), bed.Preferences(), assets.Value(),
                                   {"abcdefgh12345678", "12345678abcdefgh"}, {}, engine::sdk::SystemLanguage::English});
    boot->Start();
  }
  BootReport Report() const { return boot->Report(); }
};

TEST(MainSceneStart, AFirstLaunchWaitsForConsentThenAnswersEveryStepAndOpensTheFirstLevel) {
  StartBed s;
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.boot->MainSceneContainer() != nullptr; }, 600));
  const BootReport started = s.Report();
  EXPECT_TRUE(started.gaps.empty()) << started.gaps.front();
  EXPECT_EQ(started.sceneIndex, 1);

  // Step 7 is the consent popup's: the chain waits for the player, however long.
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.Report().stepsAnswered == 6; }, 600));
  s.bed.RunFrames(300);
  EXPECT_EQ(s.Report().stepsAnswered, 6);

  auto accept = s.boot->MainSceneContainer()->Resolve<Popups::Streams::GdprAcceptButtonDispatcher>(
      "Popup/Gdpr/AcceptButton");
  engine::scene::testkit::InputSimulator input(s.bed);
  input.TapOn(*accept->GetComponent<engine::scene::Button>());
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.Report().stepsAnswered == 23; }, 3000)) << s.Report().stepsAnswered;
  EXPECT_EQ(s.bed.Preferences()->GetInt("gdpr_consent_type", -1), 2);

  // The first launch goes from the loading menu straight to the level.
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.Report().menu.find("To InGameMenu, state Done") != std::string::npos; },
                             3000))
      << s.Report().menu;

  // Level 1, the tutorial grid, played by the pointer to its end-of-level menu,
  // whose countdown leads into level 2.
  auto board = s.boot->MainSceneContainer()->Resolve<Proto::DataOrientedLetterSolverScript>(Proto::kBoardId);
  ASSERT_TRUE(s.bed.RunUntil([&] { return !board->chars.empty() && !board->loadingNextLevel; }, 3000));
  EXPECT_EQ(board->currentLevel, 1);
  EXPECT_TRUE(board->tutorialGamePlayEnabled);
  Proto::testing::ScriptedPlayer player(s.bed, *board);
  ASSERT_TRUE(player.PlayAllWords());
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.Report().menu.find("To EndGameMenu, state Done") != std::string::npos; },
                             3000))
      << s.Report().menu;
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.Report().menu.find("To InGameMenu, state Done") != std::string::npos; },
                             6000))
      << s.Report().menu;
  ASSERT_TRUE(s.bed.RunUntil([&] { return board->currentLevel == 2 && !board->loadingNextLevel; }, 3000));
  EXPECT_EQ(player.MakeValidMoves(2), 2);
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Root
