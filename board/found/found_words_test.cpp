// What follows a found word on the board's real scene objects, over hand-made
// grids: dots, the display, the grid closing up, coins and the level's end.
#include "board/found/found_words.h"

#include <gtest/gtest.h>

#include <set>

#include <string>
#include <vector>

#include "board/found/found_test_kit.h"
#include "board/testing/scripted_player.h"
#include "engine/scene/transform.h"

namespace Lettora::Scripts::Runtime::Proto {
namespace {

using foundkit::FoundBed;
using foundkit::MakeLevel;

// Places a word along a row; Down gives the same entry with the second value false, for a word
// read down a column, as AB stands in the grid AXY over BZW.
IdOrientationAndDirection Across(int32_t id) { return {id, true, false, id, false}; }
IdOrientationAndDirection Down(int32_t id) { return {id, false, false, id, false}; }

struct GravityCase {
  const char* name;
  bool topDown;
  std::vector<std::string> after;
};

// DOG is taken out of the second row of four. With the top row as anchor ABC stays, EFH and IJK
// rise by one row and the bottom row is left empty; with the bottom row as anchor only ABC moves,
// down into the gap.
TEST(FoundWordsGravity, LettersCloseUpTowardsTheAnchorRow) {
  const GravityCase cases[] = {
      {"top-down: the letters below move up", true, {"ABC", "EFH", "IJK", "..."}},
      {"bottom-up: the letters above move down", false, {"...", "ABC", "EFH", "IJK"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FoundBed t;
    t.debug->topDown.SetValue({c.topDown});
    ASSERT_TRUE(t.Start(MakeLevel(3, {"DOG", "ABC"}), {"ABC", "DOG", "EFH", "IJK"}, {Across(0), Across(1)}));
    testing::ScriptedPlayer player(t.bed, t.Board());
    ASSERT_TRUE(player.SwipeWord("DOG"));
    ASSERT_TRUE(t.Settle());
    EXPECT_EQ(t.Rows(), c.after);
    auto& board = t.Board();
    for (int32_t y = 0; y < board.Grid().actualHeight; ++y) {
      for (int32_t x = 0; x < board.Grid().actualWidth; ++x) {
        auto* cell = t.At(x, y);
        // A move has to change the row a cell stores along with its slot in the grid. This comes
        // before the skip, so emptied cells are held to it as well.
        EXPECT_EQ(cell->y, y);
        if (cell->State() == LetterState::Deactivated) continue;
        EXPECT_EQ(cell->State(), LetterState::Normal);
        // Rows are centred on zero: four of them sit at -1.5, -0.5, 0.5 and 1.5. A match also
        // shows that the move animation ran to its end.
        EXPECT_FLOAT_EQ(cell->GetGameObject().GetTransform().LocalPosition().y,
                        y - board.Grid().actualHeight * 0.5f + 0.5f);
      }
    }
  }
}

struct ColumnCase {
  const char* name;
  std::vector<std::string> words;
  const char* swiped;
  std::vector<std::string> after;
};

// In AXY over BZW the columns are AB, XZ and YW. Without AB the gap has no filled column on its
// left and stays, while without XZ the column YW moves from index 2 to 1 and leaves the last
// column empty.
TEST(FoundWordsGravity, AnEmptyColumnClosesOnlyBetweenFilledColumns) {
  const ColumnCase cases[] = {
      {"the leftmost column emptied stays", {"AB", "YW"}, "AB", {".XY", ".ZW"}},
      {"a middle column emptied: the right columns slide left", {"XZ", "YW"}, "XZ", {"AY.", "BW."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FoundBed t;
    ASSERT_TRUE(t.Start(MakeLevel(3, c.words), {"AXY", "BZW"}, {Down(0), Down(1)}));
    testing::ScriptedPlayer player(t.bed, t.Board());
    ASSERT_TRUE(player.SwipeWord(c.swiped));
    ASSERT_TRUE(t.Settle());
    EXPECT_EQ(t.Rows(), c.after);
    for (int32_t y = 0; y < 2; ++y) {
      for (int32_t x = 0; x < 3; ++x) {
        auto* cell = t.At(x, y);
        EXPECT_EQ(cell->x, x);
        if (cell->State() != LetterState::Deactivated) {
          // Three columns sit at -1, 0 and 1, so Y and W of the second case end at 0.
          EXPECT_FLOAT_EQ(cell->GetGameObject().GetTransform().LocalPosition().x, x - 1.5f + 0.5f);
        }
      }
    }
  }
}

TEST(FoundWordsDisplay, DotsRevealTheWordsLettersOneAfterAnotherThenTheMarkGrowsAndTheMoveIsSaved) {
  FoundBed t;
  ASSERT_TRUE(t.Start(MakeLevel(4, {"CAT", "DOG"}), {"CAT", "DOG"}));
  auto& board = t.Board();
  testing::ScriptedPlayer player(t.bed, board);
  // No settling frames after the swipe, so the times below count from the launch of the dots.
  player.settleFrames = 0;
  ASSERT_TRUE(player.SwipeWord("CAT"));
  EXPECT_EQ(board.Play().waitingForBlueDotsConsumption, 3);
  EXPECT_FALSE(std::filesystem::exists(t.CheckpointPath())) << "saved before the dots landed";
  auto& line = board.Grid().charsFound[static_cast<size_t>(board.Grid().lineDic.at("CAT"))];
  auto* mark = FoundWords::CompletionMark(board, "CAT");
  ASSERT_NE(mark, nullptr);

  // A dot flies 0.4 s; each starts 0.035 s after the one before.
  t.bed.Advance(0.45);
  // The dots land at 0.4, 0.435 and 0.47 s, so at 0.45 s two of them have arrived and the third
  // has not.
  EXPECT_EQ(line[0].Get()->State(), LetterState::Revealed);
  EXPECT_EQ(line[1].Get()->State(), LetterState::Revealed);
  EXPECT_EQ(line[2].Get()->State(), LetterState::Uncovered);
  EXPECT_FALSE(std::filesystem::exists(t.CheckpointPath()));
  t.bed.Advance(0.05);
  EXPECT_EQ(line[2].Get()->State(), LetterState::Revealed);
  EXPECT_EQ(board.Play().waitingForBlueDotsConsumption, 0);
  ASSERT_TRUE(std::filesystem::exists(t.CheckpointPath())) << "the last dot's landing writes the checkpoint";
  const auto saved = ParseProtoSaveData(t.io->SafeReadText(t.CheckpointPath(), false).UnsafeUnwrap());
  EXPECT_EQ(saved.WordsFound, std::vector<std::string>{"CAT"});
  EXPECT_EQ(saved.CurrentGridWords, std::vector<std::string>{"DOG"});
  // The third letter is already saved as revealed, which pins the order: the last dot reveals its
  // letter first and the checkpoint is written after that.
  EXPECT_EQ(saved.TopCellSaveData[0][2].LetterState, static_cast<int32_t>(LetterState::Revealed));

  // The mark grows 0.6 s after the last landing, over 0.3 s; the letters have shrunk away.
  EXPECT_EQ(mark->GetTransform().LocalScale().x, 0.f);
  t.bed.Advance(0.55);
  // The clock stands at 1.05 s here, just before the mark starts at 0.47 + 0.6 = 1.07 s; after the
  // next step it is 1.45 s, past the end of the growth at 1.37 s.
  EXPECT_EQ(mark->GetTransform().LocalScale().x, 0.f);
  t.bed.Advance(0.4);
  EXPECT_FLOAT_EQ(mark->GetTransform().LocalScale().x, 1.f);
  EXPECT_FLOAT_EQ(line[0].Get()->GetGameObject().GetTransform().LocalScale().x, 0.f);
  EXPECT_EQ(board.GetServices().congratulationsText->GetText(), "GridCompletedTitle_0");
}

TEST(FoundWordsDisplay, AWordWithCrescentMoonsReportsEachMoonAsItsLetterIsRevealed) {
  FoundBed t;
  ASSERT_TRUE(t.Start(MakeLevel(4, {"CAT", "DOG"}), {"CAT", "DOG"}));
  auto& board = t.Board();
  auto& line = board.Grid().charsFound[static_cast<size_t>(board.Grid().lineDic.at("DOG"))];
  // The moons go on the letters of DOG's display row, not on the grid cells that are swiped; CAT's
  // row gets none and serves as the counter-check.
  for (auto& ref : line) ref.Get()->SetAsCrescentMoon(true, 0);
  std::vector<GridWordFoundSignal> words;
  std::vector<LetterExposer*> moons;
  engine::rx::CompositeDisposable listening;
  listening.Add(board.Streams().gridWordFound.Subscribe([&](const GridWordFoundSignal& s) { words.push_back(s); }));
  listening.Add(board.Streams().crescentMoonsCollectedSubject.Subscribe(
      [&](const CrescentMoonCollected& c) { moons.push_back(c.Exposer); }));
  testing::ScriptedPlayer player(t.bed, board);
  ASSERT_TRUE(player.SwipeWord("CAT"));
  ASSERT_TRUE(t.Settle());
  ASSERT_TRUE(player.SwipeWord("DOG"));
  // Each moon is reported when its own letter is revealed, so the test waits for three reports
  // rather than reading them straight after the swipe.
  ASSERT_TRUE(t.bed.RunUntil([&] { return moons.size() == 3; }, 600));
  ASSERT_EQ(words.size(), 2u);
  EXPECT_FALSE(words[0].IsCrescentMooned);
  EXPECT_TRUE(words[1].IsCrescentMooned);
  EXPECT_EQ(moons, (std::vector<LetterExposer*>{line[0].Get(), line[1].Get(), line[2].Get()}));
}

TEST(FoundWordsDisplay, TheCongratulationKeyWrapsAfterTwentyFiveTexts) {
  FoundBed t;
  ASSERT_TRUE(t.Start(MakeLevel(4, {"CAT", "DOG"}), {"CAT", "DOG"}));
  auto& text = *t.Board().GetServices().congratulationsText;
  std::vector<std::string> shown;
  for (int i = 0; i < 26; ++i) {
    t.found->LaunchCongratulationsTextAndTimeline(t.Board());
    shown.push_back(text.GetText());
  }
  EXPECT_EQ(shown[0], "GridCompletedTitle_0");
  EXPECT_EQ(shown[24], "GridCompletedTitle_24");
  EXPECT_EQ(shown[25], "GridCompletedTitle_0");
  // Only the key wraps; the counter runs on. The 26th launch uses 25 % 25 = 0 for its text and
  // leaves the counter at 26.
  EXPECT_EQ(t.found->CurrentCongratulationsId(), 26);
}

TEST(FoundWordsCoins, TwoCoinsReachingTheAnchorRowTogetherGoToTheChestInOneHandOver) {
  FoundBed t;
  // Each $ is a coin cell. Once CAT is gone the middle row rises to the anchor row, so both coins
  // arrive in the same move.
  ASSERT_TRUE(t.Start(MakeLevel(5, {"CAT", "DOG"}), {"CAT", "$$E", "DOG"}));
  auto& board = t.Board();
  testing::ScriptedPlayer player(t.bed, board);
  ASSERT_TRUE(player.SwipeWord("CAT"));
  ASSERT_TRUE(t.bed.RunUntil([&] { return !t.chest->handOvers.empty(); }, 600));
  ASSERT_EQ(t.chest->handOvers.size(), 1u);
  const auto& coins = t.chest->handOvers.front();
  ASSERT_EQ(coins.size(), 2u) << "one coin for each cell that reached the anchor row";
  // A set of the coin places shows that two cells gave one coin each, and not one cell twice.
  std::set<const engine::scene::GameObject*> places;
  for (const auto& coin : coins) {
    ASSERT_NE(coin.CoinContainer.Get(), nullptr) << "each coin carries its cell's coin place";
    places.insert(coin.CoinContainer.Get());
    const auto anchored = coin.CoinContainer->GetTransform().LocalPosition();
    EXPECT_EQ(coin.Position, (engine::core::Vector3{anchored.x, anchored.y, 0}));
    EXPECT_EQ(coin.CoinAmount, 1);
    EXPECT_EQ(coin.CoinObjectTemplate, board.Refs().coinTemplate);
    EXPECT_EQ(coin.FreeCoinTimeline.Get(), nullptr);
    EXPECT_DOUBLE_EQ(coin.MovementDuration, 0.6);
    EXPECT_EQ(coin.MovementEasing, engine::tween::Ease::InSine);
  }
  EXPECT_EQ(places.size(), 2u) << "two different cells";
  EXPECT_EQ(board.Level().coinsFound, 2);
  // Two coins count as one here: the value follows the hand-over, not the coins in it.
  EXPECT_EQ(board.Play().waitingForCoinConsumption, 1);
  const auto saved = ParseProtoSaveData(t.io->SafeReadText(t.CheckpointPath(), false).UnsafeUnwrap());
  EXPECT_EQ(saved.CoinsFound, 2) << "the hand-over writes the checkpoint";
  ASSERT_TRUE(t.Settle());
  EXPECT_EQ(board.Play().waitingForCoinConsumption, 0);
  // With the coin cells gone D and O have risen two rows to the top, while G has risen only one
  // and stops under E.
  EXPECT_EQ(t.Rows(), (std::vector<std::string>{"DOE", "..G", "..."}));
  EXPECT_EQ(t.chest->handOvers.size(), 1u);
}

TEST(FoundWordsCoins, TheChestsBeforeCollectTipHoldsTheCoinsUntilItCloses) {
  FoundBed t;
  t.chest->tipBeforeCollect = true;
  ASSERT_TRUE(t.Start(MakeLevel(5, {"CAT", "DOG"}), {"CAT", "$$E", "DOG"}));
  auto& board = t.Board();
  testing::ScriptedPlayer player(t.bed, board);
  ASSERT_TRUE(player.SwipeWord("CAT"));
  ASSERT_TRUE(t.bed.RunUntil([&] { return t.chest->tipsShown == 1; }, 600));
  t.bed.RunFrames(30);
  EXPECT_TRUE(t.chest->handOvers.empty());
  // The count is already raised while the tip is open, although the chest has received nothing
  // yet, and it holds back the swipe below.
  EXPECT_EQ(board.Play().waitingForCoinConsumption, 1);
  // SwipeWord reports that the gesture was made, not that a word was found, hence true here
  // although DOG is not taken.
  ASSERT_TRUE(player.SwipeWord("DOG"));
  EXPECT_EQ(board.Level().wordsFound.count("DOG"), 0u) << "no swipe is judged while a coin waits";
  t.chest->CloseTip();
  ASSERT_TRUE(t.bed.RunUntil([&] { return !t.chest->handOvers.empty(); }, 600));
  ASSERT_EQ(t.chest->handOvers.size(), 1u);
  EXPECT_EQ(t.chest->handOvers.front().size(), 2u);
}

TEST(FoundWordsEnd, TheLastWordEndsTheLevelThroughTheExitTimelineWithEveryStarCounted) {
  FoundBed t;
  auto level = MakeLevel(6, {"CAT", "DOG"});
  ASSERT_TRUE(t.Start(level, {"CAT", "DOG"}));
  auto& board = t.Board();
  testing::ScriptedPlayer player(t.bed, board);
  ASSERT_TRUE(player.SwipeWord("CAT"));
  ASSERT_TRUE(player.SwipeWord("DOG"));
  ASSERT_TRUE(t.bed.RunUntil([&] { return board.Play().loadingNextLevel; }, 600)) << "the end never started";
  // The flag rises when the end begins and the level's result follows only after the exit
  // timeline, so nothing may have been reported yet.
  EXPECT_TRUE(t.ended.empty());
  ASSERT_TRUE(t.bed.RunUntil([&] { return !t.ended.empty(); }, 2000));
  EXPECT_EQ(t.ended.size(), 1u);
  EXPECT_EQ(board.ComputeGameResult(level).Score, 2) << "the star of the last word came too late";
  EXPECT_EQ(board.Level().currentLevel, 7);
  EXPECT_TRUE(std::filesystem::exists(t.CheckpointPath())) << "the next level's start finds it stale, not the end";
}

TEST(FoundWordsEnd, TheShippedStarTimelineUpdatesTheStarCountBeforeTheLevelCanEnd) {
  FoundBed t;
  auto* director = t.Board().Refs().addStartFromGridWordFoundDirector.Get();
  ASSERT_NE(director, nullptr);
  const auto& asset = director->GetPlayableAsset();
  ASSERT_NE(asset, nullptr);
  // Stays -1 if no marker carries the signal, which the check below turns into a failure. With
  // several such markers the last one visited counts.
  double at = -1;
  // Only the asset's root tracks are searched, so the marker has to sit on one of them.
  for (const auto& track : asset->RootTracks()) {
    for (const auto& marker : track->Markers()) {
      if (marker->Signal().Name() == "MustUpdateCurrentLevelStarCountSignal") at = marker->Time();
    }
  }
  ASSERT_GE(at, 0) << "the grid-word star timeline does not update the star count";
  EXPECT_LE(at, asset->Duration());
  // The exit timeline starts at the earliest 1.5 s after the last word's dots have landed.
  EXPECT_LT(at, 1.5);
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto
