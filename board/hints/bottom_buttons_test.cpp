// The bottom row on the board's real scene objects: hint buttons by level,
// the level-2 gifts and the bonus-word prompt's states.
#include "board/hints/bottom_buttons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/found/found_test_kit.h"
#include "board/testing/scripted_player.h"
#include "engine/scene/game_object.h"
#include "game/foreground/tutorial_service_test_kit.h"

namespace Lettora::Scripts::Runtime::Proto {
namespace {

using Common::LevelConfig::LevelType;
using Currencies::CurrencyType;
using Currencies::CurrencyUpdateReason;
using foundkit::FoundBed;
using foundkit::MakeLevel;
using State = DataOrientedLetterSolverScript::BottomBoniiTutorialDisplayState;

// The defaulted equality lets whole lists of grants be compared, so a wrong order fails as well as
// a wrong amount.
struct Grant {
  CurrencyType type;
  CurrencyUpdateReason reason;
  int32_t amount;
  bool operator==(const Grant&) const = default;
};

// Records each transaction in call order and changes no balance.
class Grants final : public Currencies::ICurrenciesBalanceController {
 public:
  void TryTransaction(CurrencyType type, CurrencyUpdateReason reason, int32_t amount) override {
    done.push_back({type, reason, amount});
  }
  std::vector<Grant> done;
};

// The bottom-row parts wrapped around the found-word bed's own parts, with recorders for grants,
// tips and sounds.
struct BottomBed {
  FoundBed t;
  std::shared_ptr<Grants> grants = std::make_shared<Grants>();
  std::shared_ptr<Foreground::testkit::RecordingTutorialService> tips =
      std::make_shared<Foreground::testkit::RecordingTutorialService>();
  /// The bonus-words button.
  std::shared_ptr<foundkit::TapButton> actionButton = std::make_shared<foundkit::TapButton>();
  std::shared_ptr<BottomButtonsLevelParts> bottom;
  int sounds = 0;

  // The parts are installed before any level starts, because a level's start is what activates the
  // bottom row. No localize function is set, so the prompt shows its fallback text. The sound
  // callback captures this, so a bed has to stay where it was built.
  BottomBed() {
    BottomButtonsLevelParts::Dependencies deps;
    deps.transactions = grants;
    deps.tips = tips;
    deps.actionButton = actionButton;
    deps.giftSound = [this] { ++sounds; };
    bottom = std::make_shared<BottomButtonsLevelParts>(t.parts, deps);
    t.Board().SetLevelParts(bottom);
  }
  bool Start(int32_t index, LevelType type = LevelType::Classic) {
    return t.Start(MakeLevel(index, {"CAT", "DOG"}, type), {"CAT", "DOG"});
  }
  // Reads the scene objects' own active flags, not the rule that set them.
  bool HintsShown() {
    auto& b = t.Board();
    bool all = true, any = false;
    // The two flags start at opposite values, so one pass tells all, some and none apart. With one
    // of three buttons active, all is false and any is true, and the check below fails.
    for (auto* button : {b.Refs().hintShowAvailableWord.get(), b.Refs().hintShowStartLetter.get(),
                         b.Refs().hintShuffleLeftLetters.get()}) {
      // The cast result is used directly, so the bed's hint buttons have to be scene components.
      const bool active = dynamic_cast<engine::scene::Component*>(button)->GetGameObject().ActiveSelf();
      all = all && active;
      any = any || active;
    }
    EXPECT_EQ(all, any) << "the three hint buttons show together";
    return all;
  }
};

TEST(BottomButtons, HintButtonsByLevelAndTheOneTimeGiftsOfLevelTwo) {
  // Listed in the order of the production gift table, since the vectors are compared element by
  // element.
  const std::vector<Grant> gifts{{CurrencyType::BonusRevealWord, CurrencyUpdateReason::EarnFromTutorial, 1},
                                 {CurrencyType::BonusHint, CurrencyUpdateReason::EarnFromTutorial, 1},
                                 {CurrencyType::BonusShuffle, CurrencyUpdateReason::EarnFromTutorial, 1}};
  struct Case {
    const char* name;
    int32_t index;
    LevelType type;
    bool shown;
    std::vector<Grant> granted;
  };
  // Index 2 appears both as a classic level and as a daily puzzle, which shows that the gifts
  // depend on the type as well as the number. Levels 1 and 3 bracket the gift level.
  const Case cases[] = {
      {"classic level 1: hidden, nothing", 1, LevelType::Classic, false, {}},
      {"classic level 2: shown, one of each", 2, LevelType::Classic, true, gifts},
      {"classic level 3: shown, nothing", 3, LevelType::Classic, true, {}},
      {"daily puzzle index 0: shown, nothing", 0, LevelType::DailyPuzzle, true, {}},
      {"daily puzzle index 2: shown, nothing", 2, LevelType::DailyPuzzle, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new bed for each case, so that flags and grants of one case cannot affect the next.
    BottomBed b;
    ASSERT_TRUE(b.Start(c.index, c.type));
    // The gifts wait for an idle board, so frames have to pass before they are counted. The cases
    // that expect none run the same frames, giving a wrong gift time to appear.
    b.t.bed.RunFrames(3);
    EXPECT_EQ(b.HintsShown(), c.shown);
    EXPECT_EQ(b.grants->done, c.granted);
    // One sound for each gift: three on classic level 2, none in the other cases.
    EXPECT_EQ(b.sounds, static_cast<int>(c.granted.size()));
  }

  // Once per installation: the flags stay in the preferences.
  BottomBed b;
  ASSERT_TRUE(b.Start(2));
  b.t.bed.RunFrames(3);
  ASSERT_EQ(b.grants->done, gifts);
  // The same bed starts level 2 again and keeps its preferences and its recorder. A repeated gift
  // would make the list six long instead of three.
  ASSERT_TRUE(b.Start(2));
  b.t.bed.RunFrames(3);
  EXPECT_EQ(b.grants->done, gifts);
  for (const char* key : {kRevealWordGiftKey, kRevealLetterGiftKey, kShuffleGiftKey}) {
    EXPECT_TRUE(b.t.bed.Preferences()->HasKey(key)) << key;
  }
}

// The got-it answer and the box's opening and closing states are seen on the real box, in the app's start tests.
TEST(BottomButtons, TheFirstBonusWordOfAClassicLevelOpensThePromptOnceAndTheBonusWordsButtonClosesIt) {
  // Classic level 3 is past the gift level, so no gift is mixed into the prompt's run.
  BottomBed b;
  ASSERT_TRUE(b.Start(3));
  auto& board = b.t.Board();
  // Stands in for a found bonus word without a swipe. The word goes into the set first, because
  // the signal is built from that set and has to include it.
  auto bonusWord = [&](const std::string& word) {
    board.MutableLevel().bonusWordsFound.insert(word);
    board.Streams().bonusWordFoundSubject.OnNext(BonusWordFoundSignal{board.Level().bonusWordsFound});
  };
  bonusWord("ACT");
  // An assertion rather than an expectation, because the next line indexes the first tip.
  ASSERT_EQ(b.tips->tips.size(), 1u);
  const auto& tip = b.tips->tips[0];
  EXPECT_EQ(tip.text, "Earn 1 extra <sprite name=\"star\">\nfor 5 bonus words");
  EXPECT_EQ(tip.zone.targetTransform.Get(), b.tips->BottomContext().targetTransform.Get());
  EXPECT_TRUE(tip.highlight);
  EXPECT_EQ(tip.highlightContext.targetTransform.Get(), board.Refs().fullScreenZone.Get())
      << "the whole screen is the window: the bottom row stays usable";
  EXPECT_FALSE(tip.withBorder);
  EXPECT_TRUE(b.t.bed.Preferences()->HasKey(kBonusWordPromptKey));
  // Reached without running a frame: the signal alone takes the prompt as far as Opened.
  EXPECT_EQ(board.Play().bottomBoniiTutorialDisplayState, State::Opened);
  EXPECT_TRUE(board.IsBusyForAsyncOperation()) << "the swipes wait while the prompt shows";

  // Time alone must not close the prompt; only an answer does.
  b.t.bed.Advance(5);
  EXPECT_EQ(board.Play().bottomBoniiTutorialDisplayState, State::Opened) << "it waits for an answer";
  // Answers through the bonus-words button, not the tip's own got-it. The click only sets a flag,
  // and the frames that follow let the waiting task see it and finish.
  b.actionButton->clicks.OnNext({});
  b.t.bed.RunFrames(2);
  EXPECT_EQ(board.Play().bottomBoniiTutorialDisplayState, State::Closed);
  EXPECT_FALSE(board.IsBusyForAsyncOperation());

  // The set now holds two words, so this is no longer the level's first bonus word.
  bonusWord("GOD");
  EXPECT_EQ(board.Play().bottomBoniiTutorialDisplayState, State::Closed) << "a second bonus word shows nothing";
  // Emptied so that ACT is again the first bonus word on level 4. What still holds the prompt back
  // is then the saved flag, not the number of words found.
  board.MutableLevel().bonusWordsFound.clear();
  ASSERT_TRUE(b.Start(4));
  bonusWord("ACT");
  EXPECT_EQ(board.Play().bottomBoniiTutorialDisplayState, State::Closed) << "once per installation";
  EXPECT_EQ(b.tips->tips.size(), 1u);
}

// Covers the whole path from a swipe to the prompt, where the test above sends the signal by hand.
TEST(BottomButtons, TheScriptedPlayerClosesThePromptOfARealBonusWordAndPlaysOn) {
  BottomBed b;
  // GOD is in the dictionary but not among the level's words, which is what makes it a bonus word.
  b.t.dictionary->words = {"CAT", "DOG", "GOD"};
  ASSERT_TRUE(b.t.Start(MakeLevel(3, {"CAT", "DOG"}), {"CAT", "DOG"}));
  testing::ScriptedPlayer player(b.t.bed, b.t.Board());
  // Gives the player a way to answer the prompt; it presses the same button a person would.
  player.closeBottomPrompt = [&] { b.actionButton->clicks.OnNext({}); };
  // The cells of DOG taken backwards spell GOD, so no extra letters are needed on the board.
  auto reversed = player.FindWord("DOG");
  std::reverse(reversed.begin(), reversed.end());
  ASSERT_TRUE(player.SwipeCells(reversed));  // GOD: a bonus word
  EXPECT_EQ(b.t.Board().Level().bonusWordsFound.size(), 1u);
  // Any state but Closed will do here, as the point is that the prompt is still up after the
  // swipe.
  EXPECT_NE(b.t.Board().Play().bottomBoniiTutorialDisplayState, State::Closed);
  // CAT and DOG are both still to be found, and the prompt keeps the board busy, so finishing the
  // level depends on the player closing it first.
  EXPECT_TRUE(player.PlayAllWords());
  EXPECT_EQ(b.t.Board().Play().bottomBoniiTutorialDisplayState, State::Closed);
}

// Uses the same index and the same signal as the classic test, so the level type is the only
// difference that can hold the prompt back.
TEST(BottomButtons, ADailyPuzzlesFirstBonusWordShowsNoPrompt) {
  BottomBed b;
  ASSERT_TRUE(b.Start(3, LevelType::DailyPuzzle));
  auto& board = b.t.Board();
  board.MutableLevel().bonusWordsFound.insert("ACT");
  board.Streams().bonusWordFoundSubject.OnNext(BonusWordFoundSignal{board.Level().bonusWordsFound});
  EXPECT_EQ(board.Play().bottomBoniiTutorialDisplayState, State::Closed);
  // The flag must stay unset too, or a daily puzzle would use up the one prompt meant for a
  // classic level.
  EXPECT_FALSE(b.t.bed.Preferences()->HasKey(kBonusWordPromptKey));
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto
