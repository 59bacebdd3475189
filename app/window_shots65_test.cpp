// The daily mission's popups in a window under Xvfb: a player past the level
// that unlocks the missions meets the new mission's presentation at the first
// grid, sees it in the in-game rewards popup beside the achievements reached,
// asks for its state from the end-of-level menu, and on a later launch, a step
// reached, watches the reward collection popup collect it. Screenshots of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

// Before the window kit, whose X11 macros (Success, Status) would rename their names.
#include <nlohmann/json.hpp>

#include "engine/io/data_paths.h"
#include "engine/io/sqlite_preferences.h"
#include "boot/program/window_test_kit.h"

namespace window_shots65_test {
namespace {

using namespace WindowTesting;
using namespace std::chrono_literals;

constexpr const char* kSavedMissionKey = "user_missionsV2_en_US";
constexpr const char* kPresentationShownKey = "user_missionsV2_shown";
/// The mission popups' cards (960 wide, centred) by height: the presentation's, then the other two.
constexpr double kPresentationHeight = 900, kStateHeight = 700;
/// The end-of-level menu's mission button, below the stars' bars.
constexpr double kMissionButtonX = 540, kMissionButtonY = 960 - 100;

class MissionPopupsRoad : public WindowRoad {
 protected:
  /// A mission card of `height` is drawn: its top left corner, clear of its title, and the grey layer above it
  /// (the end-of-level menu's own panel is as light as the card).
  bool MissionCardShown(double height) const {
    const uint32_t above = At(540 - 400, 960 + height / 2 + 90);
    const bool grey = ((above >> 16) & 0xFF) < 0x90 && ((above >> 8) & 0xFF) < 0x90 && (above & 0xFF) < 0x90;
    return grey && Near(At(540 - 440, 960 + height / 2 - 30), kPanel, 20);
  }
  /// Clicks below a tap-to-continue card until it has gone, where neither the board nor the end-of-level
  /// menu has a button, as a late retry would land on what the card covered.
  bool TapAway(double height) {
    std::this_thread::sleep_for(700ms);  // the tap answers once its hint has begun to show
    return ClickUntil(540 + 400, 960 - 500, [&] { return !MissionCardShown(height); }, 30s);
  }
  /// Waits for a mission card, getting each tip that comes first; `step` runs between looks (a click), each
  /// look as long as `look`, so that a click slow to register is not repeated onto the card's tap.
  bool CardAfterTips(double height, const std::function<void()>& step, std::chrono::milliseconds wait,
                     std::chrono::milliseconds look = 1500ms) {
    return WaitFor(
        [&] {
          if (MissionCardShown(height)) return true;
          if (!AnswerTipIfShown()) {
            // A tip with no got-it waits on a swipe: a word swiped, as a player would.
            if (!Lines(Board(), "message").empty() && Lines(Board(), "gotit").empty()) {
              SwipeFirstWord();
            } else if (step) {
              step();
            }
          }
          return WaitFor([&] { return MissionCardShown(height); }, look);
        },
        wait);
  }
  /// Moves the played folder aside and starts a fresh one with its levels won and its mission, the count
  /// moved to where the next step is reached: a first launch goes on into the next level, not home.
  void FreshFolderWithTheNextStepReached() {
    const fs::path played = folder_ / "played", data = folder_ / "data";
    fs::rename(data, played);
    fs::create_directories(data);
    fs::copy_file(played / "userSaveData-en_US.json", data / "userSaveData-en_US.json");
    std::string text;
    {
      auto preferences = engine::io::SqlitePreferences::Open(played / engine::io::SqlitePreferences::kFileName);
      ASSERT_TRUE(preferences) << "the launch wrote its preferences";
      text = preferences.Value()->GetString(kSavedMissionKey);
    }
    nlohmann::json saved = nlohmann::json::parse(text, nullptr, false);
    ASSERT_TRUE(saved.is_object()) << "the launch saved its mission: " << text;
    const nlohmann::json config =
        nlohmann::json::parse(Read(engine::io::SourceAssetsFolder() / "config" / "MissionsConfigV2.json"), nullptr, false);
    ASSERT_TRUE(config.is_object());
    int reached = -1;
    for (const auto& mission : config["m"]) {
      if (mission["mt"] != saved["MissionType"]) continue;
      const int next = saved["LastCollectedStepIndex"].get<int>() + 1;
      ASSERT_LT(next, static_cast<int>(mission["s"].size())) << "a step is left to reach";
      reached = 0;
      for (int i = 0; i <= next; ++i) reached += mission["s"][static_cast<size_t>(i)]["sc"].get<int>();
    }
    ASSERT_GT(reached, 0) << text;
    saved["CompletedStepsCount"] = std::max(reached, saved["CompletedStepsCount"].get<int>());
    auto preferences = engine::io::SqlitePreferences::Open(data / engine::io::SqlitePreferences::kFileName);
    ASSERT_TRUE(preferences);
    ASSERT_TRUE(preferences.Value()->SetString(kSavedMissionKey, saved.dump()));
    ASSERT_TRUE(preferences.Value()->SetInt(kPresentationShownKey, 1));  // presented in the played folder
    ASSERT_TRUE(preferences.Value()->Save());
  }
};

TEST_F(MissionPopupsRoad, TheMissionIsPresentedShownInTheRewardsPopupAndAtTheEndOfLevelAndItsStepCollected) {
  // Ten levels won: the launch goes on into level 11, the first with missions, and starts today's mission there.
  WinLevelsUpTo(10);
  ASSERT_TRUE(LaunchIntoALevel()) << Log();
  ASSERT_TRUE(WaitFor([&] { return Board().rfind("level 11\n", 0) == 0 && Settled(Board()); }, 60s)) << Board() << Log();
  ASSERT_TRUE(CardAfterTips(kPresentationHeight, {}, 40s)) << Hex(At(540 - 440, 960 + 420)) << Board() << Log();
  std::this_thread::sleep_for(1s);  // the popup's bump and the tap hint
  Shot("shots65-1-mission-presentation");
  ASSERT_TRUE(TapAway(kPresentationHeight)) << Log();

  // The header's icon, past the tips the levels won bring, opens the rewards popup with the mission's section.
  ASSERT_TRUE(AnswerTipsUntilQuiet(4s)) << Board();
  ASSERT_TRUE(ClickUntil(540 - 140, 960 + 860, [&] { return PopupCardShown(); }, 30s)) << Log();
  std::this_thread::sleep_for(1s);
  Shot("shots65-2-rewards-popup-sections");
  ASSERT_TRUE(ClickUntil(540, 960 - 660, [&] { return !PopupCardShown(); }, 30s)) << Log();
  std::this_thread::sleep_for(700ms);

  // The level won, the end-of-level menu's mission button asks for the mission's current state.
  SwipeEveryWord();
  ASSERT_EQ(WordsLeft(Board()), 0) << Board();
  // The last word's coins may bring the treasure chest's tooltip, which holds the board: got it, as a player would.
  ASSERT_TRUE(WaitFor(
      [&] {
        if (Has("To EndGameMenu, state Done")) return true;
        AnswerTipIfShown();
        return false;
      },
      60s))
      << Log();
  std::this_thread::sleep_for(1500ms);  // the menu's fade in, before its buttons listen
  ASSERT_TRUE(CardAfterTips(kStateHeight, [&] { Click(ToWindow(kMissionButtonX, kMissionButtonY)); }, 40s, 4s))
      << Hex(At(540 - 440, 960 + 320)) << Log();
  std::this_thread::sleep_for(1s);
  Shot("shots65-3-mission-current-state");
  ASSERT_TRUE(TapAway(kStateHeight)) << Log();
  // On into the next level, whose start the mission's save keeps.
  const size_t ended = Log().rfind("To EndGameMenu, state Done");
  ASSERT_TRUE(ClickUntil(540, 960 - 700, [&] { return Log().find("To InGameMenu, state Done", ended) != std::string::npos; }, 30s))
      << Log();
  ASSERT_TRUE(WaitFor([&] { return Board().rfind("level 12\n", 0) == 0 && Settled(Board()); }, 60s)) << Board();

  // A launch on those levels won and that mission, a step reached, opens the reward collection popup in play; it collects and closes itself.
  ASSERT_TRUE(CloseWindow(display_, std::stoul(window_)));
  ASSERT_EQ(WaitExit(app_, 60s), 0) << Log();
  app_ = -1;
  FreshFolderWithTheNextStepReached();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(LaunchIntoALevel()) << Log();
  ASSERT_TRUE(CardAfterTips(kStateHeight, {}, 60s)) << Hex(At(540 - 440, 960 + 320)) << Board() << Log();
  std::this_thread::sleep_for(300ms);  // its bump; it collects a second after opening
  Shot("shots65-4-mission-reward-collection");
  ASSERT_TRUE(WaitFor([&] { return !MissionCardShown(kStateHeight); }, 30s)) << "it closes with the reward animation";
  std::this_thread::sleep_for(2s);
  Shot("shots65-5-mission-step-collected");
}

}  // namespace
}  // namespace window_shots65_test
