#pragma once
// The composed game's bed for tests: the shipped composition booted headless
// on a test bed, with the steps a player takes to reach each screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/root/game_boot.h"
#include "board/state/data_oriented_letter_solver_script.h"
#include "board/testing/scripted_player.h"
#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "engine/scene/game_object.h"
#include "engine/scene/selectable.h"
#include "engine/scene/test_kit.h"
#include "engine/scene/text.h"
#include "engine/sdk/performance_monitoring.h"
#include "engine/testing/test_bed.h"
#include "meta/popups/streams/popup_streams.h"
#include "services/facade/offline_client_bundle.h"
#include "ui/widgets/buttons/button_wrapper.h"

namespace Lettora::Scripts::Runtime::Root {

struct StartBed {
  engine::testing::TestBed bed;
  std::unique_ptr<GameBoot> boot;

  /// A launch on `dataFolder` and `preferences` (a fresh bed's own when empty).
  explicit StartBed(engine::sdk::SystemLanguage language = engine::sdk::SystemLanguage::English,
                    std::filesystem::path dataFolder = {},
                    std::shared_ptr<engine::io::IPreferences> preferences = nullptr) {
    auto assets = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), bed.Loop());
    EXPECT_TRUE(assets);
    if (dataFolder.empty()) dataFolder = bed.DataFolder();
    if (!preferences) preferences = bed.Preferences();
    boot = std::make_unique<GameBoot>(
        bed.GetHost(), BootOptions{dataFolder, preferences, assets.Value(), {"abcdefgh12345678", "12345678abcdefgh"}, {},
                                   language});
    boot->Start();
  }
  BootReport Report() const { return boot->Report(); }
  std::shared_ptr<engine::di::Container> Scene() const { return boot->MainSceneContainer(); }
  bool ReachesMenu(const std::string& menu, int frames = 8000) {
    return bed.RunUntil([&] { return Report().menu.find("To " + menu + ", state Done") != std::string::npos; }, frames);
  }
  Proto::DataOrientedLetterSolverScript& Board() {
    return *Scene()->Resolve<Proto::DataOrientedLetterSolverScript>(Proto::kBoardId);
  }
  /// Runs until level `index` is laid out and playable.
  bool LevelReady(int32_t index) {
    return bed.RunUntil([&] { return Board().currentLevel == index && !Board().chars.empty() && !Board().loadingNextLevel; },
                        3000);
  }
  engine::scene::Button& Button(const std::string& id) {
    auto* wrapper = dynamic_cast<Common::Component::Runtime::ButtonWrapper*>(
        Scene()->Resolve<Common::Component::Runtime::IButton>(id).get());
    EXPECT_NE(wrapper, nullptr) << id;
    return *wrapper->Button.Get();
  }
  void Tap(const std::string& buttonId) { engine::scene::testkit::InputSimulator(bed).TapOn(Button(buttonId)); }
  /// The label a player reads on the button.
  std::string Label(const std::string& id) {
    const auto* text = Button(id).GetGameObject().GetComponentInChildren<engine::scene::Text>(true);
    return text ? text->GetText() : std::string();
  }
  /// The home screen after its appear animation, when its buttons listen.
  bool AtHome() {
    if (!ReachesMenu("SplashMenu")) return false;
    bed.RunFrames(180);
    return true;
  }
  /// Taps the bonus-word prompt's OK, as a player who reads it would.
  void ClosePrompt() { Tap("InGame/BottomPrompt/Button"); }
  /// The scripted player of the road, who closes the prompt when it shows.
  Proto::testing::ScriptedPlayer Player() {
    Proto::testing::ScriptedPlayer player(bed, Board());
    player.closeBottomPrompt = [this] { ClosePrompt(); };
    return player;
  }
  bool HintButtonsShown() {
    auto& b = Board();
    bool all = true;
    for (const auto& button : {b.hintShowAvailableWord, b.hintShowStartLetter, b.hintShuffleLeftLetters}) {
      all = all && dynamic_cast<engine::scene::Component&>(*button).GetGameObject().ActiveSelf();
    }
    return all;
  }
  void AcceptConsent() {
    bed.RunFrames(120);  // the popup's opening animation: a tap before it ends is not the button's
    auto accept = Scene()->Resolve<Popups::Streams::GdprAcceptButtonDispatcher>("Popup/Gdpr/AcceptButton");
    engine::scene::testkit::InputSimulator(bed).TapOn(*accept->GetComponent<engine::scene::Button>());
  }
  /// The first launch up to its first level, laid out and playable.
  bool FirstLevelReady() {
    if (!bed.RunUntil([&] { return Report().stepsAnswered == 6; }, 1200)) return false;
    AcceptConsent();
    return ReachesMenu("InGameMenu") && LevelReady(1);
  }
  /// The first launch through level 1 and its end-of-level menu to level 2, laid out and playable.
  bool SecondLevelReady() {
    return FirstLevelReady() && Player().PlayAllWords() && ReachesMenu("EndGameMenu") && ReachesMenu("InGameMenu") &&
           LevelReady(2);
  }
  /// The menu changes so far, in order, as crash reports would show them.
  std::vector<std::string> MenuBreadcrumbs() const {
    auto recorder = std::dynamic_pointer_cast<engine::sdk::RecordingPerformanceMonitoring>(
        Scene()->Resolve<engine::sdk::IPerformanceMonitoring>());
    std::vector<std::string> menus;
    for (const std::string& crumb : recorder->Breadcrumbs())
      if (crumb.rfind("Menu Transition: ", 0) == 0) menus.push_back(crumb);
    return menus;
  }
  /// The offline leaderboard facade the scene posts the level's stars to.
  ClientBundle::OfflineIndividualLeaderboardService& Facade() {
    return dynamic_cast<ClientBundle::OfflineIndividualLeaderboardService&>(
        *Scene()->Resolve<ClientBundle::IClientBundleIndividualLeaderboardService>());
  }
};

}  // namespace Lettora::Scripts::Runtime::Root
