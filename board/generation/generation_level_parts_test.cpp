// The grid building on the board's real scene objects. The search runs on the
// shared pool for real; the frames step until its result comes back.

#include "board/generation/generation_level_parts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/date_format.h"

#include "board/generation/generation_test_kit.h"
#include "engine/core/log.h"
#include "engine/core/thread_pool.h"

namespace Lettora::Scripts::Runtime::Proto {
namespace {

using testkit::GenerationBed;
using testkit::MakeLevel;

size_t Letters(const std::vector<std::string>& words) {
  size_t n = 0;
  for (const auto& w : words) n += w.size();
  return n;
}

TEST(GridGeneration, ALevelStartsWithAGeneratedGridBehindItsEntryAnimation) {
  GenerationBed t;
  t.SetWordsZoneRatio(2);
  const std::vector<std::string> words{"HORSE", "CAT", "DOG", "OWL", "EMU", "YAK"};
  auto level = MakeLevel(7, words, 0);
  t.loads->Push({level, {}});
  ASSERT_TRUE(t.bed.RunUntil([&] { return !t.Board().Grid().chars.empty(); }, 20000, std::chrono::microseconds(50)));
  auto& board = t.Board();
  EXPECT_NEAR(board.Grid().currentGameZoneRatio, 2.f, 0.01f);
  EXPECT_EQ(t.parts->FirstAttemptGridSize(), (GridSize{3, 6}));  // b = 6 rows, ceil(6 / 2) columns
  EXPECT_EQ(board.Grid().gridWidth - 3, t.parts->LastRetryCount());     // each retry one column and one row more
  EXPECT_TRUE(board.Play().loadingNextLevel);                            // the entry animation still runs
  t.bed.Tick(1.0);
  EXPECT_TRUE(board.Play().loadingNextLevel);
  EXPECT_TRUE(t.generated.empty());
  ASSERT_TRUE(t.bed.RunUntil([&] { return !board.Play().loadingNextLevel; }, 2000));

  ASSERT_EQ(board.Grid().chars.size(), static_cast<size_t>(board.Grid().actualWidth * board.Grid().actualHeight));
  std::string letters;
  for (auto& ref : board.Grid().chars) {
    auto* cell = ref.Get();
    const auto& text = cell->text.Get()->GetText();
    EXPECT_EQ(cell->State(), text == " " ? LetterState::Deactivated : LetterState::Normal) << text;
    if (text != " ") letters += text;
  }
  EXPECT_EQ(letters.size(), Letters(words));
  // Top-down play (the shipped debug value): the generator's ground row is the top row, full up to the width.
  for (int32_t j = 0; j < board.Grid().actualWidth; ++j) {
    EXPECT_EQ(board.Grid()
                  .chars[static_cast<size_t>((board.Grid().actualHeight - 1) * board.Grid().actualWidth + j)]
                  .Get()
                  ->State(),
              LetterState::Normal);
  }
  // Found-words display: every word has a line and a first tile of its letters, and a completion mark.
  ASSERT_EQ(board.Grid().lineDic.size(), words.size());
  for (const auto& w : words) {
    const auto& line = board.Grid().charsFound.at(static_cast<size_t>(board.Grid().lineDic.at(w)));
    std::string shown;
    for (size_t k = 0; k < w.size(); ++k) {
      shown += line.at(static_cast<size_t>(board.Grid().columnDic.at(w)) + k).Get()->text.Get()->GetText();
    }
    EXPECT_EQ(shown, w);
  }
  EXPECT_EQ(board.Grid().wordFoundCompleteExposers.size(), words.size());
  // The word order is the display's: shortest first, then by text.
  EXPECT_EQ(board.Level().currentGridWords, (std::vector<std::string>{"CAT", "DOG", "EMU", "OWL", "YAK", "HORSE"}));
  ASSERT_EQ(t.generated.size(), 1u);
  EXPECT_EQ(t.generated[0].LevelId, "L7");
  EXPECT_FALSE(t.generated[0].Shuffled);
  EXPECT_EQ(t.generated[0].GridWidth, board.Grid().actualWidth);
  EXPECT_EQ(t.generated[0].Seed, board.Level().currentSeed);
}

// The cells rise in swaying and tilting, and end upright, each in its own
// cell, also when the animation is cut short.
TEST(GridGeneration, TheEntryLeavesEveryTileUprightInItsCell) {
  GenerationBed t;
  t.loads->Push({MakeLevel(7, {"HORSE", "CAT", "DOG", "OWL"}, 0), {}});
  ASSERT_TRUE(t.bed.RunUntil([&] { return !t.Board().Grid().chars.empty(); }, 20000, std::chrono::microseconds(50)));
  auto& board = t.Board();
  const auto& grid = board.Grid();
  auto tilt = [](const LetterExposer* cell) {
    const float z = std::fmod(cell->GetGameObject().GetTransform().LocalEulerAngles().z + 540.f, 360.f) - 180.f;
    return std::abs(z);
  };
  float most = 0;
  ASSERT_TRUE(t.bed.RunUntil(
      [&] {
        for (auto& ref : grid.chars) most = std::max(most, tilt(ref.Get()));
        return !board.Play().loadingNextLevel;
      },
      2000));
  EXPECT_GT(most, 1.f) << "the cells tilt on their way up";
  auto atRest = [&] {
    for (int32_t i = 0; i < grid.actualHeight; ++i) {
      for (int32_t j = 0; j < grid.actualWidth; ++j) {
        const auto* cell = grid.chars[static_cast<size_t>(i * grid.actualWidth + j)].Get();
        const auto p = cell->GetGameObject().GetTransform().LocalPosition();
        EXPECT_NEAR(p.x, j - grid.actualWidth * 0.5f + 0.5f, 1e-4f) << i << "," << j;
        EXPECT_NEAR(p.y, i - grid.actualHeight * 0.5f + 0.5f, 1e-4f) << i << "," << j;
        EXPECT_LT(tilt(cell), 1e-3f) << i << "," << j;
      }
    }
  };
  atRest();

  // A second level, its rise cut short halfway: the completed tweens leave the cells at rest.
  t.loads->Push({MakeLevel(8, {"LION", "BEE", "ANT", "APE"}, 0), {}});
  auto mostTilted = [&] {
    float angle = 0;
    for (auto& ref : grid.chars) {
      if (const auto* cell = ref.Get()) angle = std::max(angle, tilt(cell));
    }
    return angle;
  };
  ASSERT_TRUE(t.bed.RunUntil([&] { return board.Level().currentLevel == 8 && mostTilted() > 1.f; }, 20000,
                             std::chrono::microseconds(50)));
  ASSERT_TRUE(board.Play().loadingNextLevel);
  for (auto& ref : grid.chars) t.bed.Tweens().Complete(&ref.Get()->GetGameObject().GetTransform());
  atRest();
}

TEST(GridGeneration, TheHeaderNamesAClassicLevelWithItsSubThemeAndADailyPuzzleByItsDay) {
  using Type = Common::LevelConfig::LevelType;
  struct Case {
    Type type;
    std::string header;
    bool dateShown;
    std::string subTheme;
    std::string day;
    std::string breadcrumb;
  };
  for (const auto& c : {Case{Type::Classic, "Level 7", false, "Pets", "stale day", "Gameplay EnterLevel grid: 7 - Level 7 - Pets - L7 - restart : True"},
                        Case{Type::DailyPuzzle, "", true, "stale", "day 2026-01-01",
                             "Gameplay EnterLevel daily puzzle grid: 20260101 - 01/01/2026 - L7 - restart : True"}}) {
    GenerationBed t;
    t.SetWordsZoneRatio(2);
    std::vector<std::vector<std::string>> asked;
    t.parts->SetLocalise([&asked](const std::string& key, const std::vector<std::string>& parameters) {
      asked.push_back(parameters);
      return key == "InGame_Header_Level_Text" && parameters.size() == 1 ? "Level " + parameters[0] : key;
    });
    t.parts->SetFormatDate(
        [](const engine::core::DateTime& day) { return "day " + engine::core::FormatDateTime(day, "yyyy-MM-dd"); });
    auto& board = t.Board();
    board.Refs().levelNumberAndTheme.Get()->SetText("stale");
    board.Refs().levelSubTheme.Get()->SetText("stale");
    board.Refs().dailyPuzzleDay.Get()->SetText("stale day");
    ASSERT_TRUE(t.Play(MakeLevel(7, {"CAT", "DOG", "OWL"}, 0, c.type)));
    EXPECT_EQ(board.Refs().levelNumberAndTheme.Get()->GetText(), c.header);
    EXPECT_EQ(board.Refs().levelSubTheme.Get()->GetText(), c.subTheme);
    EXPECT_EQ(board.Refs().dailyPuzzleDay.Get()->GetText(), c.day);
    EXPECT_EQ(t.performance->Breadcrumbs(), std::vector<std::string>{c.breadcrumb});
    EXPECT_EQ(board.Refs().dailyPuzzleDate.Get()->ActiveSelf(), c.dateShown);
    EXPECT_EQ(board.Refs().levelSubTheme.Get()->Enabled(), !c.dateShown);
    EXPECT_EQ(asked.size(), c.dateShown ? 0u : 1u);
  }
}

TEST(GridGeneration, TheAutomaticPlaysNextLetterWaitsItsStartDelayFromTheLevelsStart) {
  GenerationBed t;
  t.SetWordsZoneRatio(2);
  const double start = t.bed.Clocks().Time();
  ASSERT_TRUE(t.Play(MakeLevel(7, {"CAT", "DOG", "OWL"})));
  const float delay = t.Board().GetServices().debugValues->AutoplayConfig().Value().StartDelayInSeconds;
  ASSERT_GT(delay, 0);
  EXPECT_GE(t.Board().Play().automaticGamePlayModeLastSelectedLetterDate, static_cast<float>(start) + delay - 0.1f);
}

TEST(GridGeneration, FoundWordsLinesAreAtLeastATileApart) {
  GenerationBed t;
  t.SetWordsZoneRatio(2);
  ASSERT_TRUE(t.Play(MakeLevel(7, {"HORSE", "CAMEL", "TIGER", "ZEBRA", "SHEEP", "GOOSE", "LLAMA", "HYENA"})));
  auto& board = t.Board();
  std::vector<float> ys;
  float tile = 0;
  for (auto& line : board.Grid().charsFound) {
    if (line.empty()) continue;
    auto& transform = line.front().Get()->GetGameObject().GetTransform();
    ys.push_back(transform.LocalPosition().y);
    tile = std::max(tile, 1.f / board.Grid().letterRatio);
  }
  ASSERT_GE(ys.size(), 2u);
  for (size_t i = 1; i < ys.size(); ++i) EXPECT_GE(ys[i - 1] - ys[i], tile) << "line " << i;
}

TEST(GridGeneration, TheFirstClassicLevelIsTheSquareTutorialWithoutCoins) {
  GenerationBed t;
  t.SetWordsZoneRatio(2);
  ASSERT_TRUE(t.Play(MakeLevel(1, {"CAT", "DOG", "OWL"}, 3)));
  auto& board = t.Board();
  EXPECT_TRUE(board.Play().tutorialGamePlayEnabled);
  EXPECT_EQ(t.parts->FirstAttemptGridSize(), (GridSize{3, 3}));
  EXPECT_EQ(board.Level().coinsToFind, 0);
  EXPECT_EQ(t.GridText().find('$'), std::string::npos);
  // The tutorial words: every placed word once, each with its own id (a level
  // start numbers the words in the level's order). The display sorts the
  // placements afterwards, so their order is not compared here.
  const std::vector<std::string> words{"CAT", "DOG", "OWL"};
  ASSERT_EQ(board.Level().tutorialGridWordsOrderedIndexes.size(), 3u);
  ASSERT_EQ(board.Level().tutorialGridWordsOrdered.size(), 3u);
  std::vector<int32_t> ids = board.Level().tutorialGridWordsOrderedIndexes;
  for (size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(board.Level().tutorialGridWordsOrdered[i], words[static_cast<size_t>(ids[i])]);
  }
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int32_t>{0, 1, 2}));
}

TEST(GridGeneration, EachStretchOfASetUpIsAPerformanceMomentAndAReshufflesCarryItsSuffix) {
  GenerationBed t;
  ASSERT_TRUE(t.Play(MakeLevel(5, {"CAT", "DOG", "OWL", "EMU"}, 0)));
  using Moment = engine::sdk::RecordingPerformanceMonitoring::Moment;
  std::vector<Moment> expected;
  for (const char* name : {"GamePlay_Setup_01", "GamePlay_SetupCont_01", "GamePlay_SetupCont_02", "GamePlay_SetupCont_03",
                           "GamePlay_SetupCont_04", "GamePlay_SetupCont_05", "GamePlay_SetupCont_06"}) {
    expected.push_back({name, true});
  }
  EXPECT_EQ(t.performance->Moments(), expected);

  auto& board = t.Board();
  board.MutableLevel().currentGridWords = {"CAT", "EMU", "OWL"};
  t.parts->RegenerateWithoutRestart(board);
  ASSERT_TRUE(t.bed.RunUntil([&] { return board.Play().loadingNextLevel; }, 2000));
  ASSERT_TRUE(t.bed.RunUntil([&] { return !t.parts->IsGenerating(); }, 20000, std::chrono::microseconds(50)));
  // A reshuffle fades no cell in.
  for (const char* name : {"GamePlay_Setup_01", "GamePlay_SetupCont_01", "GamePlay_SetupCont_02", "GamePlay_SetupCont_03",
                           "GamePlay_SetupCont_04", "GamePlay_SetupCont_06"}) {
    expected.push_back({std::string(name) + "_no_restart", true});
  }
  EXPECT_EQ(t.performance->Moments(), expected);
}

TEST(GridGeneration, AReshuffleReLaysTheRemainingWordsWithoutARestart) {
  GenerationBed t;
  ASSERT_TRUE(t.Play(MakeLevel(5, {"CAT", "DOG", "OWL", "EMU"}, 0)));
  auto& board = t.Board();
  const auto width = board.Grid().actualWidth, height = board.Grid().actualHeight;
  const auto marks = board.Grid().wordFoundCompleteExposers.size();
  // "DOG" was found: its letters are gone from the grid's lists.
  board.MutableLevel().wordsFound.insert("DOG");
  board.MutableLevel().currentGridWords = {"CAT", "EMU", "OWL"};
  t.parts->RegenerateWithoutRestart(board);
  t.bed.RunFrames(1);
  EXPECT_TRUE(board.Play().loadingNextLevel);
  ASSERT_TRUE(t.bed.RunUntil([&] { return !t.parts->IsGenerating(); }, 20000, std::chrono::microseconds(50)));
  EXPECT_FALSE(board.Play().loadingNextLevel);
  EXPECT_EQ(board.Grid().actualWidth, width);
  EXPECT_EQ(board.Grid().actualHeight, height);
  std::vector<int32_t> sorted = board.Level().currentGridIds;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int32_t>{0, 1, 2}));
  size_t letters = 0;
  for (auto& ref : board.Grid().chars) {
    auto* cell = ref.Get();
    if (cell->State() == LetterState::Deactivated) continue;
    ++letters;
    EXPECT_GE(cell->wordId, 0);
    EXPECT_LT(cell->wordId, 3);
  }
  EXPECT_EQ(letters, 9u);
  EXPECT_EQ(board.Grid().wordFoundCompleteExposers.size(), marks);  // the display is not rebuilt
  ASSERT_EQ(t.generated.size(), 2u);
  EXPECT_TRUE(t.generated[1].Shuffled);
}

TEST(GridGeneration, AWordListTooLongForTheDisplayLogsTheGenerationError) {
  GenerationBed t;
  auto* found = t.Board().Refs().foundWordZone.Get();
  const auto rect = found->Rect();
  found->SetSizeDelta({-rect.width * 0.995f, -rect.height * 0.995f});  // a sliver: one short line at most
  engine::core::ScopedLogCapture log;
  ASSERT_TRUE(t.Play(MakeLevel(9, {"CAT", "DOG", "OWL", "EMU"}, 0)));
  EXPECT_LT(t.Board().Grid().lineDic.size(), 4u);
  bool logged = false;
  for (const auto& e : log->Entries()) {
    logged |= e.level == engine::core::LogLevel::Error &&
              e.message.find("Something went wrong with generation") != std::string::npos;
  }
  EXPECT_TRUE(logged);
  EXPECT_FALSE(t.Board().Play().loadingNextLevel);  // play goes on
}

TEST(GridGeneration, ANewLevelDuringTheSearchAbandonsTheOldOne) {
  GenerationBed t;
  t.loads->Push({MakeLevel(3, {"CAT", "DOG", "OWL"}, 0), {}});
  ASSERT_TRUE(t.bed.RunUntil([&] { return t.parts->IsGenerating(); }, 2000));
  ASSERT_TRUE(t.Play(MakeLevel(4, {"ANT", "BEE", "EMU", "YAK"}, 0)));
  ASSERT_EQ(t.generated.size(), 1u);
  EXPECT_EQ(t.generated[0].LevelId, "L4");
  EXPECT_EQ(t.Board().Grid().lineDic.count("ANT"), 1u);
}

/// Every worker of the shared pool held until release, so a job scheduled meanwhile
/// waits in the queue with what it holds.
class HeldPool {
 public:
  HeldPool() {
    auto& pool = engine::core::ThreadPool::Shared();
    for (size_t i = 0; i < pool.ThreadCount(); ++i) {
      jobs.push_back(pool.Schedule([this] {
        std::unique_lock lock(mutex);
        ++held;
        changed.notify_all();
        changed.wait(lock, [this] { return released; });
      }));
    }
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return held == jobs.size(); });
  }
  ~HeldPool() { Release(); }
  void Release() {
    {
      std::lock_guard lock(mutex);
      released = true;
    }
    changed.notify_all();
    for (auto& job : jobs) job.Complete();
    jobs.clear();
  }

 private:
  std::mutex mutex;
  std::condition_variable changed;
  size_t held = 0;
  bool released = false;
  std::vector<engine::core::JobHandle> jobs;
};

// A game closed while its grid search runs: the search, still queued, runs after
// the game's frame loop is gone, and must touch nothing of the game (a hand-back
// posted to the loop from the worker once wrote into the freed loop). Under the
// address sanitizer such a touch fails the test.
TEST(GridGeneration, ClosingTheGameDuringTheSearchLeavesTheWorkerNothingOfTheGameToTouch) {
  {
    HeldPool pool;
    auto t = std::make_unique<GenerationBed>();
    t->loads->Push({MakeLevel(3, {"CAT", "DOG", "OWL"}, 0), {}});
    ASSERT_TRUE(t->bed.RunUntil([&] { return t->parts->IsGenerating(); }, 2000));
    const std::weak_ptr<GenerationLevelParts> parts = t->parts;
    t.reset();
    EXPECT_TRUE(parts.expired());
  }  // the workers go on: the search runs now, the game gone
  const HeldPool drained;  // every worker took a job after it: the search is over
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto
