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
#include "engine/core/frame_loop.h"
#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "engine/scene/game_object.h"
#include "engine/scene/selectable.h"
#include "engine/scene/test_kit.h"
#include "engine/scene/text.h"
#include "engine/sdk/performance_monitoring.h"
#include "engine/testing/test_bed.h"
#include "meta/economy/shop/sandbox_store.h"
#include "meta/popups/streams/popup_streams.h"
#include "services/leaderboards/leaderboard_score_signals.h"
#include "shared/user/storage_notices.h"
#include "ui/widgets/buttons/button_wrapper.h"

namespace Lettora::Scripts::Runtime::Root {

struct StartBed {
  engine::testing::TestBed bed;
  std::unique_ptr<GameBoot> boot;
  /// The launch carries the debug panel (velmora --debug), and so does its second launch.
  bool debugPanel = false;
  /// The orderly quits asked for (the program would leave at the first).
  int quits = 0;
  /// Each frame ends once the files the game asked its background writers for are on disk.
  engine::core::FrameCallbackHandle settleWrites;

  /// A launch on `dataFolder` and `preferences` (a fresh bed's own when empty),
  /// with the notices the boot raised before it (none when null).
  explicit StartBed(engine::sdk::SystemLanguage language = engine::sdk::SystemLanguage::English,
                    std::filesystem::path dataFolder = {},
                    std::shared_ptr<engine::io::IPreferences> preferences = nullptr,
                    std::shared_ptr<::User::StorageNotices> notices = nullptr, bool debugPanel = false);
  ~StartBed();
  BootReport Report() const;
  std::shared_ptr<engine::di::Container> Scene() const;
  bool ReachesMenu(const std::string& menu, int frames = 8000);
  Proto::DataOrientedLetterSolverScript& Board();
  /// Runs until level `index` is laid out and playable.
  bool LevelReady(int32_t index);
  engine::scene::Button& Button(const std::string& id);
  void Tap(const std::string& buttonId);
  /// The label a player reads on the button.
  std::string Label(const std::string& id);
  /// The home screen after its appear animation, when its buttons listen.
  bool AtHome();
  /// This launch through consent into level 1, then a second launch on its folder and
  /// preferences, at home; null when a step did not come (the report says where).
  std::unique_ptr<StartBed> SecondLaunchAtHome();
  /// Taps the home screen's burger button and runs until the menu has slid in.
  bool OpensBurgerMenu();
  /// Taps the bonus-word prompt's OK, as a player who reads it would.
  void ClosePrompt();
  /// Runs `frames` and taps got it on a tip that shows meanwhile (the header's first gift brings one).
  void CloseTipIfShown(int frames = 120);
  /// Closes a treasure chest tooltip on screen with its first button, as a player who read it would.
  void CloseChestTooltipIfShown();
  /// A launch past the daily wheel's unlock level offers its free spin first: the player spins and closes it.
  /// Nothing happens while the wheel is not open.
  void TakeTheOfferedWheel();
  /// A new timed discount's popup, collected as a player would.
  void CollectANewDiscount();
  /// Answers yes to the question whether to remind the player of the daily wheel, which follows the
  /// first visit of the wheel; true when it was open.
  bool AnswerReminderQuestionIfShown();
  /// Runs until the sandbox store's confirm sheet asks (at most `frames`), then taps the button of `answer`, as a
  /// tester does; false when no sheet came.
  bool AnswerSandbox(Shop::SandboxAnswer answer = Shop::SandboxAnswer::Confirm, int frames = 120);
  /// The back key (Escape), pressed and released in one frame.
  void Back();
  /// The scripted player of the road, who closes the prompt and the tips when they show.
  Proto::testing::ScriptedPlayer Player();
  bool HintButtonsShown();
  void AcceptConsent();
  /// The first launch up to its first level, laid out and playable.
  bool FirstLevelReady();
  /// The first launch through level 1 and its end-of-level menu to level 2, laid out and playable.
  bool SecondLevelReady();
  /// The menu changes so far, in order, as crash reports would show them.
  std::vector<std::string> MenuBreadcrumbs() const;
  /// From a laid-out first level, as a player past the leaderboard's unlock
  /// level: every word played up to the end-of-level menu; the score posts it
  /// reported by then (frames run until one came, or for long).
  std::vector<Leaderboard::LeaderboardScoreIncreased> WinFirstLevelPastTheUnlock();
};

/// Points the game services of every later launch of this process at `base`
/// (the Local environment); until a test does, they point at a port that
/// refuses, so a launch finds no server, as a player offline does.
void PointGameServicesAt(const std::string& base);
/// The port that refuses, as a base address.
inline constexpr const char* kNoGameServices = "http://127.0.0.1:9";

}  // namespace Lettora::Scripts::Runtime::Root
