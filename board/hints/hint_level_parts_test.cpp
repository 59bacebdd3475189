// The three hints on the board's real scene objects over a hand-made grid,
// paid through a wallet that refuses to go below zero as the balances do.
#include "board/hints/hint_level_parts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/found/found_test_kit.h"

namespace Lettora::Scripts::Runtime::Proto {
namespace {

using Currencies::CurrencyType;
using Currencies::CurrencyUpdate;
using Currencies::CurrencyUpdateReason;
using foundkit::FoundBed;
using foundkit::MakeLevel;
using State = DataOrientedLetterSolverScript::BottomBoniiTutorialDisplayState;

// Serves as both the balance reader and the transaction target, so a payment shows at once in the
// next balance read. Accepted bookings land in `done` and refused ones in `bankruptcies`, which
// lets a test tell a refusal from a press that never reached the wallet.
class Wallet final : public Currencies::ICurrenciesCurrentValueController, public Currencies::ICurrenciesBalanceController {
 public:
  Wallet() {
    // Each currency gets its property up front, starting at 0, so the `at` lookups find it and
    // references handed out stay valid.
    for (auto type : Currencies::AllCurrencyTypes()) balances[type] = std::make_unique<engine::rx::ReactiveProperty<int32_t>>(0);
  }
  void Init() override {}
  const engine::rx::IReadOnlyReactiveProperty<int32_t>& CurrencyCurrentValue(CurrencyType type) const override {
    return *balances.at(type);
  }
  const std::vector<CurrencyType>& CurrencyTypes() const override { return Currencies::AllCurrencyTypes(); }
  std::string GetBalancePrefKey(CurrencyType) const override { return {}; }
  std::string GetCurrencyName(CurrencyType) const override { return {}; }
  void TryTransaction(CurrencyType type, CurrencyUpdateReason reason, int32_t amount) override {
    auto& balance = *balances.at(type);
    // Exactly 0 is allowed: 80 - 80 is booked, while 79 - 80 gives -1, is recorded as a bankruptcy
    // and leaves the balance alone.
    if (balance.Value() + amount < 0) {
      bankruptcies.push_back(type);
      return;
    }
    balance.SetValue(balance.Value() + amount);
    // The last field is the balance after the booking, so the expected lists check amount and
    // result together.
    done.push_back(CurrencyUpdate{reason, type, amount, balance.Value()});
  }
  // Writes past TryTransaction, so setting up a balance leaves no entry in `done`.
  void Set(CurrencyType type, int32_t value) { balances.at(type)->SetValue(value); }
  int32_t Of(CurrencyType type) const { return balances.at(type)->Value(); }

  std::vector<CurrencyUpdate> done;
  std::vector<CurrencyType> bankruptcies;

 private:
  std::map<CurrencyType, std::unique_ptr<engine::rx::ReactiveProperty<int32_t>>> balances;
};

namespace td = TimedDiscounts;
// Each discount can be switched by the test through its public property. The hints read `shuffle`,
// `letter` and `word`; `star` is there to satisfy the interface.
class Discounts final : public td::ITimedDiscountStatusProperties {
 public:
  const engine::rx::IReadOnlyReactiveProperty<td::TimedDiscountStatus>& BonusWordStarBoost() const override { return star; }
  const engine::rx::IReadOnlyReactiveProperty<td::TimedDiscountStatus>& RevealWord() const override { return word; }
  const engine::rx::IReadOnlyReactiveProperty<td::TimedDiscountStatus>& RevealLetter() const override { return letter; }
  const engine::rx::IReadOnlyReactiveProperty<td::TimedDiscountStatus>& Shuffle() const override { return shuffle; }
  engine::rx::ReactiveProperty<td::TimedDiscountStatus> star, word, letter, shuffle;
};

/// The board with the hints plugged over the kit's swipes, on a two-word level.
struct HintBed {
  FoundBed t;
  std::shared_ptr<Wallet> wallet = std::make_shared<Wallet>();
  std::shared_ptr<Discounts> discounts = std::make_shared<Discounts>();
  std::shared_ptr<HintLevelParts> hints;
  int vibrations = 0;

  HintBed() {
    // The null configuration makes the built-in prices apply: 80, 70 and 120 coins, or half of
    // that when discounted. The wallet is passed twice, once for reading and once for paying. The
    // vibration callback holds `this`, so a bed has to stay where it was built.
    hints = std::make_shared<HintLevelParts>(
        t.parts, HintLevelParts::Dependencies{nullptr, wallet, wallet, discounts, t.found, [this] { ++vibrations; }});
    t.Board().SetLevelParts(hints);
  }
  bool Start() {
    // The leading numbers follow the word order, 0 for CAT and 1 for DOG; the letter test uses
    // that 1 to make DOG the playable word.
    return t.Start(MakeLevel(3, {"CAT", "DOG"}), {"CAT", "DOG"},
                   {IdOrientationAndDirection{0, true, false, 0, false}, IdOrientationAndDirection{1, true, false, 1, false}});
  }
  DataOrientedLetterSolverScript& Board() { return t.Board(); }
  /// The found-words display cells of `word`.
  std::vector<LetterExposer*> Display(const std::string& word) {
    std::vector<LetterExposer*> out;
    // Returns the whole display row, without looking at the start column, so an index equals a
    // letter's position only for a word that starts at column 0. An unknown word throws from `at`.
    for (auto& ref : Board().Grid().charsFound[static_cast<size_t>(Board().Grid().lineDic.at(word))])
      out.push_back(ref.Get());
    return out;
  }
};

// Runs without starting a level, since Price needs only the discounts and the built-in amounts
// here.
TEST(HintPrice, EachHintReadsItsNormalOrDiscountedPriceAndReason) {
  struct Case {
    HintKind kind;
    bool discounted;
    CurrencyType item;
    int32_t coins;
    CurrencyUpdateReason reason;
  };
  const Case cases[] = {
      {HintKind::Shuffle, false, CurrencyType::BonusShuffle, 80, CurrencyUpdateReason::SpendForBonusShuffle},
      {HintKind::Shuffle, true, CurrencyType::BonusShuffle, 40, CurrencyUpdateReason::SpendForBonusShuffleDiscounted},
      {HintKind::RevealLetter, false, CurrencyType::BonusHint, 70, CurrencyUpdateReason::SpendForBonusRevealFirstLetter},
      {HintKind::RevealLetter, true, CurrencyType::BonusHint, 35,
       CurrencyUpdateReason::SpendForBonusRevealFirstLetterDiscounted},
      {HintKind::RevealWord, false, CurrencyType::BonusRevealWord, 120, CurrencyUpdateReason::SpendForBonusRevealWord},
      {HintKind::RevealWord, true, CurrencyType::BonusRevealWord, 60, CurrencyUpdateReason::SpendForBonusRevealWordDiscounted},
  };
  HintBed h;
  for (const auto& c : cases) {
    // The trace number equals the row's index in the table: a discounted RevealLetter gives 1 * 2
    // + 1 = 3.
    SCOPED_TRACE(static_cast<int>(c.kind) * 2 + c.discounted);
    // All three discounts are switched together; that each hint reads its own one is not told
    // apart here.
    h.discounts->shuffle.SetValue({.Active = c.discounted});
    h.discounts->letter.SetValue({.Active = c.discounted});
    h.discounts->word.SetValue({.Active = c.discounted});
    const auto price = h.hints->Price(h.Board(), c.kind);
    EXPECT_EQ(price.item, c.item);
    EXPECT_EQ(price.coins, c.coins);
    EXPECT_EQ(price.reason, c.reason);
  }
}

// Drives press and settlement as two separate calls, to show that the press books nothing and that
// the second call decides the payment.
TEST(HintShuffle, TheRelaidGridPaysWithAnItemFirstThenCoinsAndNothingWhenNoLetterMoved) {
  struct Case {
    const char* name;
    int32_t items, coins;
    bool discounted, moved;
    std::vector<CurrencyUpdate> paid;
  };
  // In the discounted row 100 - 40 leaves 60. The last row owns both an item and enough coins, so
  // its empty list can only come from `moved` being false.
  const Case cases[] = {
      {"an item and no coins: the item", 1, 0, false, true,
       {{CurrencyUpdateReason::SpendForBonusShuffle, CurrencyType::BonusShuffle, -1, 0}}},
      {"no item, exactly the price: the balance becomes 0", 0, 80, false, true,
       {{CurrencyUpdateReason::SpendForBonusShuffle, CurrencyType::Coins, -80, 0}}},
      {"discounted", 0, 100, true, true,
       {{CurrencyUpdateReason::SpendForBonusShuffleDiscounted, CurrencyType::Coins, -40, 60}}},
      {"no letter moved: free", 1, 100, false, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HintBed h;
    ASSERT_TRUE(h.Start());
    h.wallet->Set(CurrencyType::BonusShuffle, c.items);
    h.wallet->Set(CurrencyType::Coins, c.coins);
    h.discounts->shuffle.SetValue({.Active = c.discounted});
    auto& board = h.Board();
    // Compared as a difference, because starting the level may already have laid the grid.
    const int relaidBefore = h.t.grid->relaid;
    h.hints->Shuffle(board);
    // The flag is still up because the kit's re-laying does not report back by itself; the test
    // calls ConsumeShuffle further down.
    EXPECT_TRUE(board.Play().waitingForShuffleConsumption);
    EXPECT_EQ(h.t.grid->relaid, relaidBefore + 1);
    EXPECT_TRUE(h.wallet->done.empty()) << "nothing is paid before the letters have moved";
    // Marks each cell first, so the check after ConsumeShuffle proves that both marks were
    // removed, even when no letter moved.
    for (auto& ref : board.Grid().chars) ref.Get()->hinted = ref.Get()->solvable = true;
    h.hints->ConsumeShuffle(board, c.moved);
    EXPECT_FALSE(board.Play().waitingForShuffleConsumption);
    EXPECT_EQ(h.wallet->done, c.paid);
    for (auto& ref : board.Grid().chars) EXPECT_FALSE(ref.Get()->hinted || ref.Get()->solvable);
    // The vibration comes from ConsumeShuffle, not from the press, and happens for a free shuffle
    // as well.
    EXPECT_EQ(h.vibrations, 1);
  }
}

TEST(HintShuffle, PressRefusedWhenShortIgnoredWhenBusyAndTakenUnderTheOpenPrompt) {
  HintBed h;
  ASSERT_TRUE(h.Start());
  auto& board = h.Board();
  const int relaid = h.t.grid->relaid;

  // One coin below the built-in 80 and no item: the press still sends the coin transaction, and
  // the wallet's refusal is what gets recorded.
  h.wallet->Set(CurrencyType::Coins, 79);
  h.hints->Shuffle(board);
  EXPECT_EQ(h.wallet->bankruptcies, std::vector<CurrencyType>{CurrencyType::Coins});
  EXPECT_FALSE(board.Play().waitingForShuffleConsumption);
  EXPECT_EQ(h.t.grid->relaid, relaid);

  // With plenty of coins the price is no obstacle, so the refusals that follow come from the busy
  // board alone.
  h.wallet->Set(CurrencyType::Coins, 500);
  board.MutablePlay().waitingForConsumption = 1;  // letters falling
  h.hints->Shuffle(board);
  EXPECT_EQ(h.t.grid->relaid, relaid);
  // The two states on either side of Opened must not let the press through.
  for (auto state : {State::PendingOpening, State::PendingClosing}) {
    board.MutablePlay().bottomBoniiTutorialDisplayState = state;
    h.hints->Shuffle(board);
    EXPECT_EQ(h.t.grid->relaid, relaid);
  }
  board.MutablePlay().bottomBoniiTutorialDisplayState = State::Opened;
  // The board is still busy here; only the prompt's state has changed since the ignored presses.
  h.hints->Shuffle(board);
  EXPECT_EQ(h.t.grid->relaid, relaid + 1);
  // Still the one from the 79 coins: ignored presses return before they reach the wallet.
  EXPECT_EQ(h.wallet->bankruptcies.size(), 1u);
}

// Reveals twice with funds for exactly two, so it covers the order of the words as well as item
// before coins.
TEST(HintRevealLetter, RevealsTheFirstUnhintedDisplayCellOfThePlayableWordsThenTheOthers) {
  HintBed h;
  ASSERT_TRUE(h.Start());
  auto& board = h.Board();
  h.wallet->Set(CurrencyType::BonusHint, 1);
  h.wallet->Set(CurrencyType::Coins, 70);
  // Removed first, so that finding the file afterwards proves the reveal wrote it.
  std::filesystem::remove(h.t.CheckpointPath());
  board.MutablePlay().nextSolvableWordsIds = {1};  // only DOG can be swiped now
  // With the first cell marked, the scan has to go on to index 1.
  h.Display("DOG")[0]->hinted = true;

  h.hints->RevealLetter(board);
  EXPECT_TRUE(h.Display("DOG")[1]->hinted);
  EXPECT_FALSE(h.Display("DOG")[2]->hinted);
  EXPECT_FALSE(h.Display("CAT")[0]->hinted);
  // The 70 coins stay untouched while an item is owned.
  EXPECT_EQ(h.wallet->done,
            (std::vector<CurrencyUpdate>{{CurrencyUpdateReason::SpendForBonusRevealFirstLetter, CurrencyType::BonusHint, -1, 0}}));
  EXPECT_TRUE(std::filesystem::exists(h.t.CheckpointPath())) << "the revealed letter is saved";

  // DOG now has no open cell, so the search has to leave the playable words and fall back on the
  // rest of the grid.
  h.Display("DOG")[2]->hinted = true;
  h.hints->RevealLetter(board);
  EXPECT_TRUE(h.Display("CAT")[0]->hinted) << "then the other remaining words, in grid order";
  // The item is gone, so this reveal took the full 70 coins. It succeeds with exactly the price
  // because RevealLetter reads the balance before paying.
  EXPECT_EQ(h.wallet->Of(CurrencyType::Coins), 0);
}

// Each case starts from a fresh bed without an item, so coins alone decide.
TEST(HintRevealLetter, DiscountShortBalanceAndNothingLeftToReveal) {
  struct Case {
    const char* name;
    int32_t coins;
    bool discounted, allHinted;
    std::vector<CurrencyUpdate> paid;
    size_t bankruptcies;
    bool revealed;
  };
  // 100 - 35 leaves 65. With 69 coins against 70 the transaction is tried and refused, hence one
  // bankruptcy; with no open cell the hint leaves before it asks for a price, hence none.
  const Case cases[] = {
      {"discounted: 35 coins, reason 30", 100, true, false,
       {{CurrencyUpdateReason::SpendForBonusRevealFirstLetterDiscounted, CurrencyType::Coins, -35, 65}}, 0, true},
      {"short of coins: refused, nothing revealed", 69, false, false, {}, 1, false},
      {"every display cell hinted: nothing, free", 100, false, true, {}, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HintBed h;
    ASSERT_TRUE(h.Start());
    auto& board = h.Board();
    h.wallet->Set(CurrencyType::Coins, c.coins);
    h.discounts->letter.SetValue({.Active = c.discounted});
    if (c.allHinted) {
      for (auto& line : board.Grid().charsFound)
        for (auto& ref : line) ref.Get()->hinted = true;
    }
    h.hints->RevealLetter(board);
    EXPECT_EQ(h.wallet->done, c.paid);
    EXPECT_EQ(h.wallet->bankruptcies.size(), c.bankruptcies);
    // The count is skipped where the setup itself marked each cell, as it would say nothing about
    // the hint.
    if (!c.allHinted) {
      int hinted = 0;
      for (auto& line : board.Grid().charsFound)
        for (auto& ref : line) hinted += ref.Get()->hinted;
      EXPECT_EQ(hinted, c.revealed ? 1 : 0);
    }
  }
}

// Follows one word from the press through the frames to its payment, once by item and once by
// coins.
TEST(HintRevealWord, ThePressPlaysTheWordOutAndPaysWhenItIsMatched) {
  struct Case {
    const char* name;
    int32_t items, coins;
    std::vector<CurrencyUpdate> paid;
  };
  const Case cases[] = {
      {"with an item", 1, 0, {{CurrencyUpdateReason::SpendForBonusRevealWord, CurrencyType::BonusRevealWord, -1, 0}}},
      {"with exactly the price", 0, 120, {{CurrencyUpdateReason::SpendForBonusRevealWord, CurrencyType::Coins, -120, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HintBed h;
    ASSERT_TRUE(h.Start());
    auto& board = h.Board();
    h.wallet->Set(CurrencyType::BonusRevealWord, c.items);
    h.wallet->Set(CurrencyType::Coins, c.coins);
    h.hints->RevealWord(board);
    // The press alone starts nothing; the frames run below pick the flag up through OnFrame.
    EXPECT_TRUE(board.Play().wantToTriggerRevealWord);
    ASSERT_TRUE(h.t.bed.RunUntil([&] { return board.Play().automaticGamePlayEnabled; }, 10));
    EXPECT_TRUE(h.wallet->done.empty()) << "paid only once the word is matched";
    EXPECT_FALSE(board.IsActionAllowed());
    // The run has to cover three letters and the judging, at least 3 * 0.07 = 0.21 s after the
    // first letter.
    ASSERT_TRUE(h.t.bed.RunUntil([&] { return !board.Play().automaticGamePlayEnabled; }, 200));
    EXPECT_EQ(board.Level().wordsFound.size(), 1u);
    EXPECT_EQ(h.wallet->done, c.paid);
    // Only the start of the word vibrates; neither the letters nor the payment add to it.
    EXPECT_EQ(h.vibrations, 1);
  }
}

// Covers both moments at which funds are checked: before the word starts, where a shortage stops
// it, and after the match, where it no longer can.
TEST(HintRevealWord, ShortAtThePressIsRefusedAndABalanceLostMeanwhileCostsNothingWithAWarning) {
  {
    HintBed h;
    ASSERT_TRUE(h.Start());
    h.wallet->Set(CurrencyType::Coins, 119);
    h.hints->RevealWord(h.Board());
    // Enough frames for the request to be served and refused. The single bankruptcy below also
    // shows that it is not repeated frame after frame.
    h.t.bed.RunFrames(30);
    EXPECT_FALSE(h.Board().Play().automaticGamePlayEnabled);
    EXPECT_TRUE(h.Board().Level().wordsFound.empty());
    EXPECT_EQ(h.wallet->bankruptcies, std::vector<CurrencyType>{CurrencyType::Coins});
  }
  {
    HintBed h;
    ASSERT_TRUE(h.Start());
    h.t.bed.Log();
    h.wallet->Set(CurrencyType::Coins, 120);
    h.hints->RevealWord(h.Board());
    ASSERT_TRUE(h.t.bed.RunUntil([&] { return h.Board().Play().automaticGamePlayEnabled; }, 10));
    // PayRevealWord then finds no item and 10 coins against 120.
    h.wallet->Set(CurrencyType::Coins, 10);  // spent elsewhere while the word plays out
    ASSERT_TRUE(h.t.bed.RunUntil([&] { return !h.Board().Play().automaticGamePlayEnabled; }, 200));
    EXPECT_EQ(h.Board().Level().wordsFound.size(), 1u);
    EXPECT_TRUE(h.wallet->done.empty());
    // No transaction is even tried on this path, so the wallet records no refusal and the warning
    // is the only trace.
    EXPECT_TRUE(h.wallet->bankruptcies.empty());
    EXPECT_TRUE(h.t.bed.Log().Contains(HintLevelParts::kUnpaidRevealWordWarning));
  }
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto
