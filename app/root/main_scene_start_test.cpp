// The shipped game's first start without a window, on the real composition:
// scene 0, then the main scene, whose container must start; the start-up chain
// stops at the consent popup until the player answers it through the pointer,
// then answers every step and takes the first launch into level 1.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/root/game_boot.h"
#include "app/root/main_scene_installer.h"
#include "app/root/start_bed.h"
#include "engine/sdk/ad_mediation.h"
#include "shared/ads/ad_contracts.h"
#include "shared/currencies/currencies_contracts.h"
#include "app/scene_description/main_scene.h"
#include "board/bonus_buttons/in_game_button_bonus.h"
#include "game/foreground/controllable_message_box.h"
#include "game/foreground/tutorial_service.h"
#include "board/bonus_popup/bonus_words_popup_installer.h"
#include "board/dictionary/words_dictionary_contracts.h"
#include "board/state/data_oriented_letter_solver_script.h"
#include "game/levels/end/game_completed_controller.h"
#include "board/testing/scripted_player.h"
#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "engine/sdk/performance_monitoring.h"
#include "ui/widgets/safearea/safe_area_test_kit.h"
#include "engine/scene/game_object.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "engine/scene/test_kit.h"
#include "engine/scene/transform.h"
#include "engine/testing/test_bed.h"
#include "shared/currencies/currency_type.h"
#include "shared/popups/popup_type.h"
#include "meta/popups/streams/popup_streams.h"
#include "services/testing/game_service_server.h"
#include "services/leaderboards/leaderboard_score_signals.h"
#include "telemetry/analytics/analytics_client.h"
#include "telemetry/ab_testing/ab_testing_controller.h"
#include "ui/flow/popups/popup_controller.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/buttons/button_wrapper.h"

namespace Lettora::Scripts::Runtime::Root {
namespace {

struct Language {
  engine::sdk::SystemLanguage device;
  const char* code;
};

class FirstLaunch : public ::testing::TestWithParam<Language> {};

TEST_P(FirstLaunch, WaitsForConsentThenAnswersEveryStepAndPlaysTheFirstLevelsInTheDeviceLanguage) {
  const Language language = GetParam();
  StartBed s(language.device);
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.boot->MainSceneContainer() != nullptr; }, 600));
  const BootReport started = s.Report();
  EXPECT_TRUE(started.gaps.empty()) << started.gaps.front();
  EXPECT_EQ(started.sceneIndex, 1);

  // The composition rows ran once each, in their order.
  std::vector<int> rows(kMainSceneStepCount);
  std::iota(rows.begin(), rows.end(), 1);
  EXPECT_EQ(s.boot->InstalledRows(), rows);

  // Step 7 is the consent popup's: the chain waits for the player, however long.
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.Report().stepsAnswered == 6; }, 600));
  s.bed.RunFrames(300);
  EXPECT_EQ(s.Report().stepsAnswered, 6);

  s.AcceptConsent();
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.Report().stepsAnswered == 23; }, 3000)) << s.Report().stepsAnswered;

  // The first launch goes from the loading menu straight to the level.
  ASSERT_TRUE(s.ReachesMenu("InGameMenu")) << s.Report().menu;

  // Level 1, the tutorial grid, played by the pointer to its end-of-level menu,
  // whose countdown leads into level 2.
  ASSERT_TRUE(s.LevelReady(1));
  auto& board = s.Board();
  EXPECT_TRUE(board.Play().tutorialGamePlayEnabled);
  EXPECT_FALSE(s.HintButtonsShown());
  Proto::testing::ScriptedPlayer player = s.Player();
  ASSERT_TRUE(player.PlayAllWords());
  ASSERT_TRUE(s.ReachesMenu("EndGameMenu")) << s.Report().menu;
  ASSERT_TRUE(s.ReachesMenu("InGameMenu")) << s.Report().menu;
  ASSERT_TRUE(s.LevelReady(2));
  EXPECT_TRUE(s.HintButtonsShown());
  EXPECT_EQ(player.MakeValidMoves(2), 2);
  s.bed.RunFrames(30);
  for (const char* file : {"userSaveData-", "dailyGameSaveData-", "userCurrentLevelSaveData-"}) {
    EXPECT_TRUE(std::filesystem::exists(s.bed.DataFolder() / (std::string(file) + language.code + ".json"))) << file;
  }
  // The balances: the starting coins and level 1's three stars; one loading completed; the consent given.
  const auto& preferences = *s.bed.Preferences();
  EXPECT_EQ(preferences.GetInt("currency_1", -1), 200);
  EXPECT_EQ(preferences.GetInt("currency_5", -1), 3);
  // Level 2's gifts: one reveal-word, one reveal-letter and one shuffle, each remembered.
  for (const char* currency : {"currency_2", "currency_3", "currency_4"}) {
    EXPECT_EQ(preferences.GetInt(currency, -1), 1) << currency;
  }
  for (const char* gift : {"Tutorial_Gameplay_RevealWord_Key", "Tutorial_Gameplay_RevealLetter_Key", "Tutorial_Gameplay_Shuffle_Key"}) {
    EXPECT_TRUE(preferences.HasKey(gift)) << gift;
  }
  EXPECT_EQ(preferences.GetInt("total_loading_completed", -1), 1);
  EXPECT_EQ(preferences.GetInt("gdpr_consent_type", -1), 2);
  EXPECT_FALSE(preferences.GetString("uid", "").empty());
  // No experiment runs: the player is in the default group, kept before the chain started.
  EXPECT_EQ(preferences.GetString(::ABTesting::kABTestNameKey, ""), "default");
  EXPECT_EQ(preferences.GetString(::ABTesting::kABTestIdKey, ""), "default");
  const std::vector<std::string> menus = s.MenuBreadcrumbs();
  // Each change twice, as it starts and as it is done; none that did not happen.
  const std::vector<std::string> expected{
      "Menu Transition: LoadingMenu -> LoadingMenu, From LoadingMenu To LoadingMenu, state Done, interstitial False, inter : False",
      "Menu Transition: LoadingMenu -> InGameMenu, From LoadingMenu To InGameMenu, state Closing, Opening, interstitial False, inter : False",
      "Menu Transition: LoadingMenu -> InGameMenu, From LoadingMenu To InGameMenu, state Done, interstitial False, inter : False",
      "Menu Transition: InGameMenu -> EndGameMenu, From InGameMenu To EndGameMenu, state Closing, Opening, interstitial False, inter : False",
      "Menu Transition: InGameMenu -> EndGameMenu, From InGameMenu To EndGameMenu, state Done, interstitial False, inter : False",
      "Menu Transition: EndGameMenu -> InGameMenu, From EndGameMenu To InGameMenu, state Closing, Opening, interstitial False, inter : False",
      "Menu Transition: EndGameMenu -> InGameMenu, From EndGameMenu To InGameMenu, state Done, interstitial False, inter : False"};
  EXPECT_EQ(menus, expected) << ::testing::PrintToString(menus);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, FirstLaunch,
                         ::testing::Values(Language{engine::sdk::SystemLanguage::English, "en_US"},
                                           Language{engine::sdk::SystemLanguage::French, "fr_FR"},
                                           Language{engine::sdk::SystemLanguage::German, "de_DE"},
                                           Language{engine::sdk::SystemLanguage::Italian, "it_IT"}),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.code); });

// The end of the first level whatever the leaderboard does: no game-service
// server answers, or one that never answers in time; the player presses Next
// during the countdown or lets it run out; every way leads into level 2.
struct EndOfLevelCase {
  const char* name;
  bool serverStalls;  ///< else no server listens
  bool pressNext;
  Leaderboard::LeaderaboardScoreIncreasedError posting;
};

class EndOfFirstLevel : public ::testing::TestWithParam<EndOfLevelCase> {};

TEST_P(EndOfFirstLevel, LeadsIntoTheSecondLevel) {
  const EndOfLevelCase row = GetParam();
  velmora::services::testing::GameServiceServer server;
  if (row.serverStalls) {
    server.Fail(velmora::services::testing::Failure::Stall);
    PointGameServicesAt(server.Base());
  }
  StartBed s;
  ASSERT_TRUE(s.FirstLevelReady()) << s.Report().menu;
  // Past level 30 the star multiplier offer's tip is due and would hold the menu: this player has seen it.
  s.bed.Preferences()->SetInt("EndGame_adFreeStarMultiplier_tutorial_shown", 1);
  // Past the leaderboard's unlock level, so the score post reaches the server.
  const auto posted = s.WinFirstLevelPastTheUnlock();
  auto menu = s.Scene()->Resolve<EndGame::GameCompletedController>();
  ASSERT_TRUE(s.bed.RunUntil([&] { return menu->Value() == EndGame::GameCompletedMenuState::WaitingWithTimer; }, 3000));
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].Reason, Leaderboard::LeaderboardScoreIncreaseReason::EndGameStars);
  EXPECT_EQ(posted[0].IncreaseAmount.Amount, 3);
  ASSERT_TRUE(posted[0].Result.IsErr());
  EXPECT_EQ(posted[0].Result.UnsafeGetErr(), row.posting);
  if (row.pressNext) {
    s.bed.RunFrames(60);  // Next fades in first; the countdown has 5 s
    s.Tap("EndGameMenu/NextLevelButton");
  }
  ASSERT_TRUE(s.ReachesMenu("InGameMenu")) << s.Report().menu;
  ASSERT_TRUE(s.LevelReady(2));
  PointGameServicesAt(kNoGameServices);
}

INSTANTIATE_TEST_SUITE_P(
    FacadeAndPlayer, EndOfFirstLevel,
    ::testing::Values(
        EndOfLevelCase{"UnreachableNext", false, true, Leaderboard::LeaderaboardScoreIncreasedError::UnwrapFailed},
        EndOfLevelCase{"UnreachableCountdown", false, false, Leaderboard::LeaderaboardScoreIncreasedError::UnwrapFailed},
        EndOfLevelCase{"StallingNext", true, true, Leaderboard::LeaderaboardScoreIncreasedError::Timeout},
        EndOfLevelCase{"StallingCountdown", true, false, Leaderboard::LeaderaboardScoreIncreasedError::Timeout}),
    [](const ::testing::TestParamInfo<EndOfLevelCase>& info) { return std::string(info.param.name); });

/// A launch played through level 3 to its end-of-level menu, waiting with its
/// countdown (or, an ad ready, on the x2's tip) and the multiplier block faded
/// in; `testAds` is the test-ad network's file ("" for its defaults: every ad
/// fills).
struct ThirdLevelEndMenu {
  using State = EndGame::GameCompletedMenuState;
  static std::filesystem::path WithTestAds(engine::testing::TestBed& bed, const std::string& testAds) {
    if (!testAds.empty()) std::ofstream(bed.DataFolder() / std::string(engine::sdk::kTestAdSettingsFile)) << testAds;
    return bed.DataFolder();
  }
  explicit ThirdLevelEndMenu(const std::string& testAds)
      : s(engine::sdk::SystemLanguage::English, WithTestAds(folder, testAds)) {}
  ~ThirdLevelEndMenu() { watch.Dispose(); }
  int32_t Stars() {
    return s.Scene()->Resolve<Currencies::ICurrenciesCurrentValueController>()
        ->CurrencyCurrentValue(Currencies::CurrencyType::Stars).Value();
  }
  bool Reach() {
    if (!s.SecondLevelReady() || !s.Player().PlayAllWords() || !s.ReachesMenu("EndGameMenu") ||
        !s.ReachesMenu("InGameMenu") || !s.LevelReady(3)) {
      return false;
    }
    beforeLevel = Stars();
    if (!s.Player().PlayAllWords() || !s.ReachesMenu("EndGameMenu")) return false;
    menu = s.Scene()->Resolve<EndGame::GameCompletedController>();
    watch = static_cast<EndGame::IGameCompletedMenuStateProperty&>(*menu).Subscribe([this](State state) { states.push_back(state); });
    // With an ad ready the menu first tells of the x2, pointing at it, and waits on that tip.
    auto tip = s.Scene()->Resolve<Foreground::ControllableMessageZoneExposer>("Foreground/Controllable/MessageZone");
    const auto waits = [&] {
      tipShown = menu->Value() == State::WaitingForTutorials && tip->Root->GetGameObject().ActiveInHierarchy();
      return menu->Value() == State::WaitingWithTimer || tipShown;
    };
    if (!s.bed.RunUntil(waits, 3000)) return false;
    s.bed.RunFrames(60);  // the multiplier block fades in with Next
    states.clear();
    return true;
  }

  engine::testing::TestBed folder;
  StartBed s;
  std::shared_ptr<EndGame::GameCompletedController> menu;
  std::vector<State> states;
  engine::rx::Disposable watch;
  int32_t beforeLevel = 0;
  bool tipShown = false;
};

// The x2 button of an end-of-level menu from level 3 on, with no rewarded ad
// ready (the test-ad network fills none): the menu asks for the ad, is
// answered that there is none and goes back to its countdown, which leads
// into the next level.
TEST(MainSceneStart, TheThirdLevelsX2WithNoAdReadyGoesBackToTheCountdownAndIntoTheFourthLevel) {
  using State = ThirdLevelEndMenu::State;
  ThirdLevelEndMenu m("rewarded = nofill\n");
  ASSERT_TRUE(m.Reach()) << m.s.Report().menu;
  m.s.Tap("EndGameMenu/StarMultiplier/AdsX2Button");
  ASSERT_TRUE(m.s.bed.RunUntil([&] { return !m.states.empty() && m.states.back() == State::WaitingWithTimer; }, 600));
  EXPECT_EQ(m.states, (std::vector<State>{State::WaitingForRewarded, State::WaitingWithTimer}));
  ASSERT_TRUE(m.s.ReachesMenu("InGameMenu")) << m.s.Report().menu;
  EXPECT_TRUE(m.s.LevelReady(4));
}

// The same x2 with the test ad filled: the test ad plays to its end, the
// multiplier runs and more stars are credited than the level's own.
TEST(MainSceneStart, TheThirdLevelsX2PlaysTheTestAdAndMultipliesTheStars) {
  ThirdLevelEndMenu m("");
  ASSERT_TRUE(m.Reach()) << m.s.Report().menu;
  const int32_t levelStars = m.Stars() - m.beforeLevel;
  ASSERT_GT(levelStars, 0);
  auto& network = dynamic_cast<engine::sdk::TestAdNetwork&>(*m.s.Scene()->Resolve<engine::sdk::IAdMediation>());
  // Rewarded ads are asked for from the third level won on: the first one loads while this menu shows.
  auto ready = m.s.Scene()->Resolve<AdsPackageToTemplateWrapper::IAdIsRewardedVideoReadyController>();
  ASSERT_TRUE(m.s.bed.RunUntil([&] { return ready->IsRewardedVideoReady().Value(); }, 600)) << "a rewarded ad loads";
  EXPECT_TRUE(m.tipShown) << "the first end of a level with an ad ready tells of the x2";
  m.s.Tap("EndGameMenu/StarMultiplier/AdsX2Button");
  ASSERT_TRUE(m.s.bed.RunUntil([&] { return network.Card().has_value(); }, 60)) << "the test ad is on screen";
  ASSERT_TRUE(m.s.bed.RunUntil([&] { return m.Stars() > m.beforeLevel + levelStars; }, 60 * 12))
      << "the watched ad multiplies";
  EXPECT_EQ(m.states.front(), ThirdLevelEndMenu::State::WaitingForRewarded);
  EXPECT_EQ(network.Shows(engine::sdk::AdFormat::Rewarded).size(), 1u);
}

// A second launch on the same data: no consent popup, the home screen, and
// Play resumes level 2 from its checkpoint; won, Next leads to level 3 (the
// first launch waited for the countdown).
TEST(MainSceneStart, EveryMenuCarriesTheSafeAreaComponents) {
  StartBed s;
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.Scene() != nullptr; }, 600));
  for (const SceneDescription::MenuDescription& menu : SceneDescription::Menus()) {
    const std::string prefix(menu.prefix);
    EXPECT_TRUE(Common::Component::testkit::CarriesMenuSafeZone(*s.Scene()->Resolve<engine::scene::Canvas>(prefix + "/Canvas")));
  }
}

TEST(MainSceneStart, ASecondLaunchOpensTheHomeScreenAndPlayResumesTheLevelInProgress) {
  StartBed first;
  ASSERT_TRUE(first.FirstLevelReady());
  ASSERT_TRUE(Proto::testing::ScriptedPlayer(first.bed, first.Board()).PlayAllWords());
  ASSERT_TRUE(first.ReachesMenu("EndGameMenu"));
  ASSERT_TRUE(first.ReachesMenu("InGameMenu"));
  ASSERT_TRUE(first.LevelReady(2));
  // Two words before the second launch; a move may wait longer than one patience for the board to settle.
  int moved = 0;
  for (int tries = 0; tries < 5 && moved < 2; ++tries) moved += first.Player().MakeValidMoves(2 - moved);
  EXPECT_EQ(moved, 2);
  first.bed.RunFrames(30);
  const std::vector<std::string> wordsLeft = first.Board().Level().currentGridWords;
  for (const char* file : {"userSaveData-en_US.json", "dailyGameSaveData-en_US.json", "userCurrentLevelSaveData-en_US.json"}) {
    EXPECT_TRUE(std::filesystem::exists(first.bed.DataFolder() / file)) << file;
  }

  StartBed second(engine::sdk::SystemLanguage::English, first.bed.DataFolder(), first.bed.Preferences());
  ASSERT_TRUE(second.ReachesMenu("SplashMenu")) << second.Report().menu;
  EXPECT_EQ(second.Report().stepsAnswered, 23);
  second.bed.RunFrames(180);  // the home screen's appear animation, before its buttons listen
  second.Tap("SplashMenu/PlayButton");
  ASSERT_TRUE(second.ReachesMenu("InGameMenu"));
  ASSERT_TRUE(second.LevelReady(2));
  EXPECT_EQ(second.Board().Level().currentGridWords, wordsLeft);
  // The resumed level keeps its header.
  EXPECT_EQ(second.Board().Refs().levelNumberAndTheme.Get()->GetText(), "Level 2");
  EXPECT_TRUE(second.Board().Refs().levelNumberAndTheme.Get()->Enabled());
  ASSERT_TRUE(second.Player().PlayAllWords());
  ASSERT_TRUE(second.ReachesMenu("EndGameMenu"));
  // This time Next, pressed while the countdown runs, goes on at once.
  auto menu = second.Scene()->Resolve<EndGame::GameCompletedController>();
  ASSERT_TRUE(second.bed.RunUntil([&] { return menu->Value() == EndGame::GameCompletedMenuState::WaitingWithTimer; }, 3000));
  second.bed.RunFrames(60);  // Next fades in first; the countdown has 5 s
  second.Tap("EndGameMenu/NextLevelButton");
  EXPECT_NE(menu->Value(), EndGame::GameCompletedMenuState::WaitingWithTimer);  // the countdown did not run out
  ASSERT_TRUE(second.ReachesMenu("InGameMenu"));
  ASSERT_TRUE(second.LevelReady(3));
}

// A checkpoint that cannot be written is reported as the disk being full:
// the analytics client's event, as well as the free-space property.
TEST(MainSceneStart, ACheckpointThatCannotBeWrittenReportsTheDiskFull) {
  StartBed s;
  ASSERT_TRUE(s.SecondLevelReady());
  const auto checkpoint = s.bed.DataFolder() / "userCurrentLevelSaveData-en_US.json";
  std::filesystem::remove(checkpoint);
  // A folder where the file goes: the write cannot replace it.
  std::filesystem::create_directories(checkpoint / "blocked");
  auto events = std::dynamic_pointer_cast<Brovik::Analytics::EventLogger>(s.Scene()->Resolve<Analytics::IEventLogger>());
  ASSERT_NE(events, nullptr) << "the shipped game logs to the analytics client";
  ASSERT_FALSE(events->Batches().DiskErrorReported);
  ASSERT_EQ(s.Player().MakeValidMoves(1), 1);
  EXPECT_TRUE(s.bed.RunUntil([&] { return events->Batches().DiskErrorReported.load(); }, 240));
}

/// The cells of a dictionary word on the grid that is none of the level's
/// words (a bonus word), in a straight line of visible letters; empty when none.
std::vector<Proto::LetterExposer*> FindBonusWord(StartBed& s) {
  auto& board = s.Board();
  auto dictionary = s.Scene()->Resolve<Board::ISwitchingWordsDictionaryService>();
  Proto::testing::ScriptedPlayer player(s.bed, board);
  std::set<std::string> known(board.Level().wordsFound.begin(), board.Level().wordsFound.end());
  for (const std::string& word : board.Level().currentGridWords) {
    std::string upper;
    for (char c : word) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    known.insert(upper);
  }
  auto letter = [&](int32_t x, int32_t y) -> std::string {
    if (x < 0 || y < 0 || x >= board.Grid().actualWidth || y >= board.Grid().actualHeight) return {};
    auto* cell = board.Grid().chars[static_cast<size_t>(x + y * board.Grid().actualWidth)].Get();
    auto* text = cell && cell->GetGameObject().ActiveInHierarchy() ? cell->text.Get() : nullptr;
    return text ? text->GetText() : std::string();
  };
  for (int32_t y = 0; y < board.Grid().actualHeight; ++y) {
    for (int32_t x = 0; x < board.Grid().actualWidth; ++x) {
      for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
        std::string word;
        for (int32_t k = 0; k < board.Refs().maxSelectedLetterCount; ++k) {
          const std::string next = letter(x + k * dx, y + k * dy);
          if (next.empty()) break;
          word += next;
          if (static_cast<int32_t>(word.size()) < board.Refs().minWordLength || known.count(word)) continue;
          if (!dictionary->HasWordWithCurrentLocale(word, board.Refs().minWordLength,
                                                    board.Refs().maxSelectedLetterCount)) {
            continue;
          }
          auto cells = player.FindWord(word);
          if (!cells.empty()) return cells;
        }
      }
    }
  }
  return {};
}

/// Plays level 2's words until a bonus word lies in a line (the embedded-word
/// tutorial takes only its word), then swipes it.
bool SwipesABonusWord(StartBed& s, Proto::testing::ScriptedPlayer& player) {
  auto& board = s.Board();
  std::vector<Proto::LetterExposer*> bonus;
  while ((board.Play().mustShowEmbeddedTutorial || (bonus = FindBonusWord(s)).empty()) &&
         board.Level().currentGridWords.size() > 1 && player.MakeValidMoves(1) == 1) {
  }
  return !bonus.empty() && player.SwipeCells(bonus);
}

// Level 2's first bonus word opens the got-it tip: the swipes wait while it
// shows, got it closes it and play goes on; it is remembered so it never
// shows again.
TEST(MainSceneStart, TheFirstBonusWordOfLevelTwoOpensTheTipThatGotItCloses) {
  StartBed s;
  ASSERT_TRUE(s.SecondLevelReady());
  auto& board = s.Board();
  using Prompt = Proto::DataOrientedLetterSolverScript::BottomBoniiTutorialDisplayState;
  auto box = s.Scene()->Resolve<Foreground::ControllableMessageZoneExposer>("Foreground/Controllable/MessageZone");
  auto& root = box->Root.Get()->GetGameObject();
  // No tip at the level's start but one a slow run carries over from the first level, which the player
  // answers with got it, and the embedded-word tutorial when the grid holds a word inside another (the
  // swipes below play its word first).
  s.CloseTipIfShown(60);
  EXPECT_TRUE(s.bed.RunUntil([&] { return !root.ActiveSelf() || board.Play().mustShowEmbeddedTutorial; }, 300))
      << (box->Text.Get() ? box->Text.Get()->GetText() : std::string());

  Proto::testing::ScriptedPlayer player(s.bed, board);  // swipes whether the prompt shows or not
  ASSERT_TRUE(SwipesABonusWord(s, player)) << "no bonus word in a line on level 2";
  ASSERT_TRUE(s.bed.RunUntil([&] { return board.Play().bottomBoniiTutorialDisplayState == Prompt::Opened; }, 120));
  EXPECT_EQ(board.Level().bonusWordsFound.size(), 1u);
  // It counts toward the next star: the carried-over count rises, and once its dots land the dial shows 1 of 5.
  EXPECT_EQ(s.bed.Preferences()->GetInt("currentBonusWordsCount_en_US", -1), 1);
  auto* dial = board.Refs().bonusWordCountToNextStarImage.Get();
  ASSERT_NE(dial, nullptr);
  EXPECT_TRUE(s.bed.RunUntil([&] { return std::abs(dial->FillAmount() - 0.2f) < 1e-4f; }, 240)) << dial->FillAmount();
  EXPECT_TRUE(root.ActiveSelf());
  EXPECT_EQ(box->Text.Get()->GetText(), "Earn 1 extra star\nfor 5 bonus words");
  EXPECT_TRUE(s.bed.Preferences()->HasKey("Tutorial_Gameplay_Bonus_Word_Found_Key"));

  const size_t left = board.Level().currentGridWords.size();
  ASSERT_EQ(player.MakeValidMoves(1), 1);  // a level's word, swiped
  s.bed.RunFrames(30);
  EXPECT_EQ(board.Level().currentGridWords.size(), left) << "a swipe went through the prompt";

  s.ClosePrompt();
  ASSERT_TRUE(
      s.bed.RunUntil([&] { return board.Play().bottomBoniiTutorialDisplayState == Prompt::PendingClosing; }, 60));
  EXPECT_TRUE(board.IsBusyForAsyncOperation()) << "the swipes wait for the box's closing";
  ASSERT_TRUE(s.bed.RunUntil([&] { return board.Play().bottomBoniiTutorialDisplayState == Prompt::Closed; }, 240));
  EXPECT_FALSE(root.ActiveSelf());
  EXPECT_EQ(player.MakeValidMoves(1), 1);
  EXPECT_EQ(board.Level().currentGridWords.size(), left - 1);
}

// Another tip that takes the box down ends the bonus-word tip too: the board
// must not stay busy behind a tip that is gone.
TEST(MainSceneStart, ABonusWordTipTakenDownByAnotherTipFreesTheBoard) {
  StartBed s;
  ASSERT_TRUE(s.SecondLevelReady());
  auto& board = s.Board();
  using Prompt = Proto::DataOrientedLetterSolverScript::BottomBoniiTutorialDisplayState;
  Proto::testing::ScriptedPlayer player(s.bed, board);
  ASSERT_TRUE(SwipesABonusWord(s, player)) << "no bonus word in a line on level 2";
  ASSERT_TRUE(s.bed.RunUntil([&] { return board.Play().bottomBoniiTutorialDisplayState == Prompt::Opened; }, 120));

  auto tips = s.Scene()->Resolve<Foreground::ITutorialService>();
  engine::tasks::CancellationTokenSource other;
  auto next = tips->ShowTutorialWithGotItButton("another tip", tips->MiddleContext(), other.Token());
  EXPECT_TRUE(s.bed.RunUntil([&] { return board.Play().bottomBoniiTutorialDisplayState == Prompt::Closed; }, 60));
  EXPECT_TRUE(s.bed.RunUntil([&] { return board.IsActionAllowed(); }, 120));
  other.Cancel();
  s.bed.RunFrames(2);
}

/// Where each letter of the grid stands, once the board is at rest.
std::map<std::pair<int, int>, std::string> GridLayout(Proto::DataOrientedLetterSolverScript& board) {
  std::map<std::pair<int, int>, std::string> layout;
  for (const auto& ref : board.Grid().chars) {
    auto* cell = ref.Get();
    if (!cell || !cell->GetGameObject().ActiveInHierarchy() || !cell->text.Get()) continue;
    const auto position = cell->GetGameObject().GetTransform().LocalPosition();
    layout[{static_cast<int>(std::lround(position.x * 100)), static_cast<int>(std::lround(position.y * 100))}] =
        cell->text.Get()->GetText();
  }
  return layout;
}

// What still keeps the board from rest, for a wait that ran out.
std::string BusyFlags(const Proto::BoardActivity& a) {
  const std::pair<const char*, bool> flags[] = {
      {"menu not settled", !Proto::IsInGameMenuSettled(a.menu)},
      {"popup", a.popup.TransitionState != ::Popups::PopupTransitionState::Closed},
      {"waitingForConsumption", a.waitingForConsumption != 0},
      {"waitingForCoinConsumption", a.waitingForCoinConsumption != 0},
      {"waitingForStarBonusFullConsumption", a.waitingForStarBonusFullConsumption},
      {"waitingForShuffleConsumption", a.waitingForShuffleConsumption},
      {"loadingNextLevel", a.loadingNextLevel},
      {"noSolvableWord", a.noSolvableWord},
      {"tutorialGamePlayEnabled", a.tutorialGamePlayEnabled},
      {"mustShowEmbeddedTutorial", a.mustShowEmbeddedTutorial},
      {"bottomTutorialNotClosed", a.bottomTutorialNotClosed},
      {"automaticGamePlayEnabled", a.automaticGamePlayEnabled},
      {"someCellMoving", a.someCellMoving},
      {"rewardAnimationOngoing", a.rewardAnimationOngoing},
  };
  std::string busy = "busy:";
  for (const auto& [name, set] : flags)
    if (set) busy += std::string(" ") + name;
  return busy;
}

// Level 2's shuffle button: its gift is spent first, then each press pays its
// price in coins through the real balances and re-lays the grid; its badge
// turns into the price once the gift is gone; a press the coins cannot pay
// is refused with the bankruptcy signal and leaves the grid alone.
TEST(MainSceneStart, TheShuffleButtonOfLevelTwoSpendsTheGiftThenCoinsAndIsRefusedWhenShort) {
  using Currencies::CurrencyType;
  StartBed s;
  ASSERT_TRUE(s.SecondLevelReady());
  auto& board = s.Board();
  auto balances = s.Scene()->Resolve<Currencies::ICurrenciesCurrentValueController>();
  auto balance = [&](CurrencyType type) { return balances->CurrencyCurrentValue(type).Value(); };
  auto atRest = [&] { return board.IsActionAllowed(); };
  // A new grid may start the one-time hidden-word tip, which holds the board until a player swipes its
  // word: the shuffle itself is over when nothing else holds it.
  auto shuffleOver = [&] {
    auto activity = board.Activity();
    activity.mustShowEmbeddedTutorial = false;
    return !Proto::IsBusyForAsyncOperation(activity);
  };
  // A shuffle lays the grid out again on a worker thread: on a loaded machine that takes more than
  // a few thousand quick frames, so the waits allow about ten seconds.
  constexpr int kSettleFrames = 20000;
  // Level 2 may open on its embedded tutorial (it depends on the grid drawn); the gifts come once a move ends it.
  Proto::testing::ScriptedPlayer player = s.Player();
  while (board.Play().mustShowEmbeddedTutorial && board.Level().currentGridWords.size() > 1 &&
         player.MakeValidMoves(1) == 1) {
  }
  ASSERT_TRUE(s.bed.RunUntil([&] { return balance(CurrencyType::BonusShuffle) == 1 && atRest(); }, kSettleFrames))
      << BusyFlags(board.Activity());
  std::vector<CurrencyType> refused;
  int shuffledGrids = 0, automaticShuffles = 0;
  // Ended however the test ends: the scene outlives it otherwise.
  struct Listening {
    std::vector<engine::rx::Disposable> subscriptions;
    ~Listening() {
      for (auto& subscription : subscriptions) subscription.Dispose();
    }
  } listening;
  listening.subscriptions.push_back(s.Scene()->Resolve<Currencies::IBankruptcyNotification>()->Subscribe(
      [&](const Currencies::CurrencyBankruptcySignal& signal) { refused.push_back(signal.CurrencyType); }));
  listening.subscriptions.push_back(board.Streams().GridGeneratedInfoSubject.AsObservable().Subscribe(
      [&](const Proto::GridGeneratedInfo& info) { shuffledGrids += info.Shuffled ? 1 : 0; }));
  listening.subscriptions.push_back(board.Streams().AutoShuffleOccurredSubject.AsObservable().Subscribe(
      [&](const Proto::AutoShuffleOccurredInfo&) { ++automaticShuffles; }));
  auto& badge = *dynamic_cast<engine::scene::Component&>(*board.Refs().hintShuffleLeftLetters)
                     .GetGameObject()
                     .GetComponent<Proto::InGameButtonBonus>();
  auto shown = [](const engine::scene::Ref<engine::scene::GameObject>& part) {
    return part.Get()->GetTransform().LocalScale().x > 0.5f;
  };
  EXPECT_TRUE(shown(badge.redBubble));
  EXPECT_FALSE(shown(badge.amountAndIcon));
  EXPECT_EQ(badge.redBubbleValue.Get()->GetText(), "1");

  struct Press {
    const char* what;
    int32_t coinsBefore, shuffles, coins;
    bool relaid;
  };
  const int32_t start = balance(CurrencyType::Coins);
  const Press presses[] = {
      {"the gift", start, 0, start, true},
      {"the price in coins", start, 0, start - 80, true},
      {"short of coins", 50, 0, 50, false},
  };
  for (const Press& press : presses) {
    SCOPED_TRACE(press.what);
    if (balance(CurrencyType::Coins) != press.coinsBefore) {
      s.Scene()->Resolve<Currencies::ICurrenciesBalanceController>()->TryTransaction(
          CurrencyType::Coins, Currencies::CurrencyUpdateReason::EarnFromPurchase,
          press.coinsBefore - balance(CurrencyType::Coins));
    }
    const auto before = GridLayout(board);
    const int32_t shufflesBefore = balance(CurrencyType::BonusShuffle);
    refused.clear();
    shuffledGrids = automaticShuffles = 0;
    // A few words in a small grid can come out laid as before, every letter in its place: that shuffle
    // is free, and a player presses again.
    int taps = 0;
    for (bool same = true; same && taps < 5; ++taps) {
      if (taps > 0 && board.Play().mustShowEmbeddedTutorial) {
        ASSERT_EQ(player.MakeValidMoves(1), 1);
      }
      ASSERT_TRUE(s.bed.RunUntil(atRest, kSettleFrames)) << BusyFlags(board.Activity());
      s.Tap("InGame/Bonus/Shuffle");
      s.bed.RunFrames(2);
      if (!press.relaid) {
        // Refused for want of coins: the shop opens, and the player comes back from it to the level.
        ASSERT_TRUE(s.ReachesMenu("ShopMenu", 600)) << s.Report().menu;
        s.bed.RunFrames(30);
        s.Back();
        ASSERT_TRUE(s.ReachesMenu("InGameMenu", 600)) << s.Report().menu;
      }
      ASSERT_TRUE(s.bed.RunUntil(shuffleOver, kSettleFrames)) << BusyFlags(board.Activity());
      s.bed.RunFrames(3);  // the playable words are worked out on the next frames at rest
      same = press.relaid && GridLayout(board) == before && balance(CurrencyType::Coins) == press.coinsBefore &&
             balance(CurrencyType::BonusShuffle) == shufflesBefore;
    }
    EXPECT_EQ(balance(CurrencyType::BonusShuffle), press.shuffles);
    EXPECT_EQ(balance(CurrencyType::Coins), press.coins);
    // The player sees the balance the coins are spent from, beside the price.
    EXPECT_EQ(s.Scene()->Resolve<engine::scene::Text>("InGame/CoinBalance/Text")->GetText(),
              std::to_string(press.coins));
    // The same grid may also come out with equal letters traded (paid: they moved): the re-laying is told
    // by the grids the shuffles report; a refused press must leave every letter where it was.
    EXPECT_EQ(shuffledGrids - automaticShuffles, press.relaid ? taps : 0);
    if (!press.relaid) {
      EXPECT_EQ(GridLayout(board), before);
    }
    EXPECT_EQ(refused, press.relaid ? std::vector<CurrencyType>{} : std::vector<CurrencyType>{CurrencyType::Coins});
    EXPECT_FALSE(shown(badge.redBubble));
    EXPECT_TRUE(shown(badge.amountAndIcon));
    EXPECT_EQ(badge.amount.Get()->GetText(), "80");
    if (board.Play().mustShowEmbeddedTutorial) {
      ASSERT_EQ(player.MakeValidMoves(1), 1);
    }
    ASSERT_TRUE(s.bed.RunUntil(atRest, kSettleFrames)) << BusyFlags(board.Activity());
  }
}

// The level reset from the pause menu: its button asks in a popup; declined,
// nothing changes; accepted, the level starts again on a fresh grid with no
// found words and no checkpoint, the confirmation shows, and the next move
// after the pause writes the checkpoint again.
TEST(MainSceneStart, ThePauseMenusResetAsksFirstAndAcceptedStartsTheLevelAgain) {
  using Popups::PopupType;
  using ::Popups::PopupTransitionState;
  StartBed s;
  ASSERT_TRUE(s.SecondLevelReady());
  auto& board = s.Board();
  // One word found; level 2 may open on its embedded tutorial (it depends on the grid drawn), which a move ends.
  Proto::testing::ScriptedPlayer player = s.Player();
  ASSERT_EQ(player.MakeValidMoves(1), 1);
  while (board.Play().mustShowEmbeddedTutorial && board.Level().currentGridWords.size() > 1 &&
         player.MakeValidMoves(1) == 1) {
  }
  s.bed.RunFrames(30);
  const auto checkpoint = s.bed.DataFolder() / "userCurrentLevelSaveData-en_US.json";
  ASSERT_TRUE(std::filesystem::exists(checkpoint));
  const size_t wordsLeft = board.Level().currentGridWords.size();
  const size_t levelWords = wordsLeft + board.Level().wordsFound.size();
  auto popups = s.Scene()->Resolve<::Popups::IPopupController<PopupType>>();
  auto popupIs = [&](PopupType kind, PopupTransitionState state) {
    const auto& popup = popups->CurrentPopupState().Value();
    return popup.CustomInfo == kind && popup.TransitionState == state;
  };
  auto view = [&](const char* id) { return s.Scene()->Resolve<engine::scene::GameObject>(id); };
  auto ask = [&] {
    s.Tap("Options/ReinitLevel");
    ASSERT_TRUE(s.bed.RunUntil([&] { return popupIs(PopupType::ReinitSaveAskConfirm, PopupTransitionState::Opened); }, 300));
    EXPECT_TRUE(view("Popup/ReinitSaveAskConfirm/Root")->ActiveInHierarchy());
    s.bed.RunFrames(30);
  };
  s.Tap("InGameMenu/PauseButton");
  ASSERT_TRUE(s.ReachesMenu("PauseMenu"));
  s.bed.RunFrames(60);

  ask();
  s.Tap("Popup/ReinitSaveAskConfirm/DeclineButton");
  ASSERT_TRUE(s.bed.RunUntil([&] { return popupIs(PopupType::ReinitSaveAskConfirm, PopupTransitionState::Closed); }, 300));
  s.bed.RunFrames(30);
  EXPECT_FALSE(view("Popup/ReinitSaveAskConfirm/Root")->ActiveSelf());
  EXPECT_NE(popups->CurrentPopupState().Value().CustomInfo, PopupType::ReinitSaveConfirm) << "declined: no confirmation";
  EXPECT_TRUE(std::filesystem::exists(checkpoint));
  EXPECT_EQ(board.Level().currentGridWords.size(), wordsLeft);

  ask();
  s.Tap("Popup/ReinitSaveAskConfirm/AcceptButton");
  ASSERT_TRUE(s.bed.RunUntil([&] { return popupIs(PopupType::ReinitSaveConfirm, PopupTransitionState::Opened); }, 300));
  EXPECT_TRUE(view("Popup/ReinitSaveConfirm/Root")->ActiveInHierarchy());
  EXPECT_FALSE(view("Popup/ReinitSaveAskConfirm/Root")->ActiveSelf());
  EXPECT_FALSE(std::filesystem::exists(checkpoint));
  s.bed.RunFrames(30);
  s.Tap("Popup/ReinitSaveConfirm/OkButton");
  ASSERT_TRUE(s.bed.RunUntil([&] { return popupIs(PopupType::ReinitSaveConfirm, PopupTransitionState::Closed); }, 300));

  // The fresh grid is laid out once the pause menu's Resume takes play back.
  s.Tap("PauseMenu/ResumeButton");
  ASSERT_TRUE(s.ReachesMenu("InGameMenu")) << s.Report().menu;
  ASSERT_TRUE(s.LevelReady(2));
  EXPECT_TRUE(board.Level().wordsFound.empty());
  EXPECT_EQ(board.Level().currentGridWords.size(), levelWords);
  s.bed.RunFrames(30);
  EXPECT_FALSE(std::filesystem::exists(checkpoint)) << "nothing is written until the next move";
  ASSERT_EQ(s.Player().MakeValidMoves(1), 1);
  s.bed.RunFrames(30);
  EXPECT_TRUE(std::filesystem::exists(checkpoint));
}

// The bonus words button opens the popup of the level's bonus words: it
// lists the one found, shows the progress towards the next star, holds the
// swipes while it shows, and its button closes it.
TEST(MainSceneStart, TheBonusWordsButtonOpensThePopupOfTheBonusWordsFound) {
  using Popups::PopupType;
  using ::Popups::PopupTransitionState;
  StartBed s;
  ASSERT_TRUE(s.SecondLevelReady());
  auto& board = s.Board();
  Proto::testing::ScriptedPlayer player = s.Player();
  std::vector<Proto::LetterExposer*> bonus;
  while ((board.Play().mustShowEmbeddedTutorial || (bonus = FindBonusWord(s)).empty()) &&
         board.Level().currentGridWords.size() > 1 && player.MakeValidMoves(1) == 1) {
  }
  ASSERT_FALSE(bonus.empty()) << "no bonus word in a line on level 2";
  std::string word;
  for (auto* cell : bonus) word += cell->text.Get()->GetText();
  ASSERT_TRUE(player.SwipeCells(bonus));
  using Prompt = Proto::DataOrientedLetterSolverScript::BottomBoniiTutorialDisplayState;
  ASSERT_TRUE(s.bed.RunUntil([&] { return board.Play().bottomBoniiTutorialDisplayState == Prompt::Opened; }, 120));
  s.ClosePrompt();
  ASSERT_TRUE(s.bed.RunUntil(
      [&] { return board.Play().bottomBoniiTutorialDisplayState == Prompt::Closed && board.IsActionAllowed(); }, 240));

  auto popups = s.Scene()->Resolve<::Popups::IPopupController<PopupType>>();
  auto popupIs = [&](PopupTransitionState state) {
    const auto& popup = popups->CurrentPopupState().Value();
    return popup.CustomInfo == PopupType::BonusWords && popup.TransitionState == state;
  };
  s.Tap("InGame/BonusWordsButton");
  ASSERT_TRUE(s.bed.RunUntil([&] { return popupIs(PopupTransitionState::Opened); }, 300));
  auto& view = *s.Scene()->Resolve<Proto::BonusWordsPopupScript>("Popup/BonusWords");
  EXPECT_TRUE(s.Scene()->Resolve<engine::scene::GameObject>("Popup/BonusWords/Root")->ActiveInHierarchy());
  std::string listed;
  for (const auto& column : view.exposer.textPanels) listed += column.Get()->GetText();
  EXPECT_EQ(listed, word);
  EXPECT_TRUE(view.exposer.progressBar.Get()->ActiveSelf()) << "a classic level shows the progress";
  EXPECT_NE(view.exposer.progressBarTimelineText.Get()->GetText().find('/'), std::string::npos);

  const size_t left = board.Level().currentGridWords.size();
  ASSERT_EQ(player.MakeValidMoves(1), 1);
  s.bed.RunFrames(30);
  EXPECT_EQ(board.Level().currentGridWords.size(), left) << "a swipe went through the popup";
  s.bed.RunFrames(30);
  s.Tap("Popup/BonusWords/CloseButton");
  ASSERT_TRUE(s.bed.RunUntil([&] { return popupIs(PopupTransitionState::Closed); }, 300));
  EXPECT_FALSE(s.Scene()->Resolve<engine::scene::GameObject>("Popup/BonusWords/Root")->ActiveSelf());
  s.bed.RunFrames(30);
  EXPECT_EQ(player.MakeValidMoves(1), 1);
  EXPECT_EQ(board.Level().currentGridWords.size(), left - 1);
}

namespace broken_levels {

/// The packaged assets, with the level configuration of `key` read from `replacement`
/// (a manifest of that key) instead; none: the key is unknown.
class ReplacedAsset final : public engine::io::IAssetLoader {
 public:
  ReplacedAsset(std::shared_ptr<engine::io::IAssetLoader> packaged, std::shared_ptr<engine::io::IAssetLoader> replacement,
                std::string key)
      : packaged(std::move(packaged)), replacement(std::move(replacement)), key(std::move(key)) {}
  std::shared_ptr<engine::io::AssetHandle> LoadAsync(std::string_view asked) override {
    if (asked != key) return packaged->LoadAsync(asked);
    return replacement ? replacement->LoadAsync(asked) : packaged->LoadAsync("Levels/NoSuchAsset");
  }
  bool Has(std::string_view asked) const override {
    return asked == key ? replacement && replacement->Has(asked) : packaged->Has(asked);
  }

 private:
  std::shared_ptr<engine::io::IAssetLoader> packaged, replacement;
  std::string key;
};

struct BrokenLevelsCase {
  const char* name;
  const char* text;  ///< the configuration's text; none: the asset is missing
};

// A missing or corrupt level configuration: the home screen says so when Play
// has no level to start and stays usable, and the player's progress is kept
// for a launch whose levels load again.
TEST(MainSceneStart, ALevelConfigurationThatDoesNotLoadKeepsTheHomeScreenAndTheProgress) {
  StartBed first;
  ASSERT_TRUE(first.SecondLevelReady());
  const std::filesystem::path saveFile = first.bed.DataFolder() / "userSaveData-en_US.json";
  const auto readSave = [&] {
    std::ifstream in(saveFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  const std::string progress = readSave();
  ASSERT_FALSE(progress.empty());

  const BrokenLevelsCase cases[] = {{"missing", nullptr}, {"not JSON", "{\"Version\": "}, {"no levels", "{}"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::TestBed bed;
    const std::string key = Common::LevelConfig::ConfigurationAssetPaths::GameScriptableObjectPath("en_US");
    std::shared_ptr<engine::io::IAssetLoader> replacement;
    if (c.text) {
      std::ofstream(bed.DataFolder() / "levels.json") << c.text;
      std::ofstream(bed.DataFolder() / "manifest.json") << "{\"" << key << "\": {\"file\": \"levels.json\", \"kind\": \"json\"}}";
      replacement = engine::io::AssetLoader::FromManifestFiles({bed.DataFolder() / "manifest.json"}, bed.Loop()).Value();
    }
    auto packaged = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), bed.Loop()).Value();
    GameBoot boot(bed.GetHost(), BootOptions{first.bed.DataFolder(), first.bed.Preferences(),
                                             std::make_shared<ReplacedAsset>(packaged, replacement, key),
                                             {"abcdefgh12345678", "12345678abcdefgh"}, {}, engine::sdk::SystemLanguage::English});
    bed.Log();
    boot.Start();
    const auto at = [&](const std::string& menu) { return boot.Report().menu.find("To " + menu + ", state Done") != std::string::npos; };
    ASSERT_TRUE(bed.RunUntil([&] { return at("SplashMenu"); }, 8000)) << boot.Report().menu;
    bed.RunFrames(180);
    auto scene = boot.MainSceneContainer();
    auto* play = dynamic_cast<Common::Component::Runtime::ButtonWrapper*>(
        scene->Resolve<Common::Component::Runtime::IButton>("SplashMenu/PlayButton").get());
    ASSERT_NE(play, nullptr);
    engine::scene::testkit::InputSimulator(bed).TapOn(*play->Button.Get());
    bed.RunFrames(120);
    EXPECT_TRUE(at("SplashMenu")) << "Play opened " << boot.Report().menu;
    const auto* label = play->Button.Get()->GetGameObject().GetComponentInChildren<engine::scene::Text>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->GetText().find("No level to play"), std::string::npos) << label->GetText();
    EXPECT_NE(label->GetText().find(key), std::string::npos) << label->GetText();
    EXPECT_TRUE(bed.Log().Contains("[Startup] game configuration: " + key));
    // The home screen still listens: Play again, and again nothing opens.
    engine::scene::testkit::InputSimulator(bed).TapOn(*play->Button.Get());
    bed.RunFrames(120);
    EXPECT_TRUE(at("SplashMenu")) << boot.Report().menu;
    EXPECT_EQ(readSave(), progress) << "the player's progress changed";
  }

  StartBed healed(engine::sdk::SystemLanguage::English, first.bed.DataFolder(), first.bed.Preferences());
  ASSERT_TRUE(healed.AtHome());
  healed.Tap("SplashMenu/PlayButton");
  ASSERT_TRUE(healed.ReachesMenu("InGameMenu"));
  EXPECT_TRUE(healed.bed.RunUntil(
      [&] { return healed.Board().Level().currentLevelConfiguration &&
                   healed.Board().Level().currentLevelConfiguration->LevelIndex() == 2; },
      3000))
      << "the progress of the player was lost";
}

}  // namespace broken_levels

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Root
