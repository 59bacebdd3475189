/*
 * Checks how a swipe over a letter grid selects cells, how the chosen word is judged, and what
 * follows: feedback, reshuffles and tutorial messages. Grid builds a scene of letter cells from
 * strings, fills in the board state and makes a SwipePlay with stub dependencies. A Driver in the
 * scene then calls SwipePlay's Frame on updates, while tests also call Touch and Judge directly or
 * swipe through a ScriptedPlayer. The board is the shared state: tests write its level and play
 * fields, run frames, and read back the selection, found words and recorded events. Grid's
 * constructor already runs frames, so a test body starts on a board that has been stepped.
 */
#include "board/swipe/swipe_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/cell/letter_template.h"
#include "board/testing/scripted_player.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/game_object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/transform.h"
#include "engine/testing/test_bed.h"
#include "game/foreground/tutorial_service_test_kit.h"

namespace Lettora::Scripts::Runtime::Proto {
namespace {

using engine::testing::Borrow;

// Stands in for the word service with a plain set that a test fills. It is empty by default, so a
// swipe finds no bonus word in it unless the test adds some.
class Dictionary final : public Board::ISwitchingWordsDictionaryService {
 public:
  std::set<std::string> words;
  bool TrySetCurrentLocale(const std::string&) override { return true; }
  bool HasWordWithCurrentLocale(std::string_view word, int32_t minLength, int32_t maxLength) override {
    const auto n = static_cast<int32_t>(word.size());
    // Both length bounds are inclusive, and the length is checked before the lookup. With a
    // minimum of 2, AT passes and a single letter is refused even if it is in the set.
    return n >= minLength && n <= maxLength && words.count(std::string(word));
  }
};

/// Runs the swipe step each frame, as the board's per-frame seam does.
class Driver final : public engine::scene::Behaviour {
 public:
  Driver() { ReceiveUpdates(kUpdate); }
  std::function<void()> onUpdate;
  int updates = 0;

 protected:
  void Update() override {
    ++updates;
    // The handler is set late in Grid's constructor, after the scene is loaded. The check covers
    // an update that comes earlier, since calling an empty std::function throws.
    if (onUpdate) onUpdate();
  }
};

/// A grid of letters written top row first ('.' an empty place, '$' a coin), a board without its services.
struct Grid {
  // Declared first and so destroyed last: the play, the board and the subscriptions below go
  // before the bed whose scene and tweens they use.
  engine::testing::TestBed bed;
  engine::scene::Scene* scene = nullptr;
  std::shared_ptr<DataOrientedLetterSolverScript> board = std::make_shared<DataOrientedLetterSolverScript>();
  std::shared_ptr<Dictionary> dictionary = std::make_shared<Dictionary>();
  SwipePlay::Dependencies deps;
  std::unique_ptr<SwipePlay> play;
  std::vector<AutoShuffleOccurredInfo> shuffles;
  std::vector<UserPlayOccurredInfo> plays;
  std::vector<engine::rx::Disposable> subs;
  int regenerations = 0;
  std::function<void()> onRegenerate;

  // Needs at least one row, and rows no shorter than the first, because the width is taken from
  // that one. A word's position in words is its id, which the placements refer to.
  explicit Grid(const std::vector<std::string>& rows, std::vector<std::string> words,
                std::vector<IdOrientationAndDirection> placements, int32_t maxSelected = 6) {
    engine::scene::Camera* camera = nullptr;
    Driver* driver = nullptr;
    scene = &bed.Load([&](engine::scene::SceneBuilder& b) {
                        camera = &b.AddCamera("Board", {.orthographicSize = 5});
                        driver = &b.Object("Driver").AddComponent<Driver>();
                      },
                      [this](engine::di::Container& c) {
                        c.Bind<engine::tween::TweenManager>().FromInstance(Borrow(bed.Tweens()));
                      });
    auto& b = *board;
    b.MutableRefs().targetCamera = camera;
    b.MutableGrid().actualHeight = static_cast<int32_t>(rows.size());
    b.MutableGrid().actualWidth = static_cast<int32_t>(rows.front().size());
    b.MutableRefs().maxSelectedLetterCount = maxSelected;
    // Two letters are enough for a word, which lets the tests use AT as a bonus word inside CAT.
    b.MutableRefs().minWordLength = 2;
    b.MutableLevel().managedWords = words;
    b.MutableLevel().currentGridWords = words;
    // Runs parallel to currentGridWords: the id at a position belongs to the word at that
    // position. A test that replaces one list replaces the other too, as with CAT and id 1.
    for (int32_t i = 0; i < static_cast<int32_t>(words.size()); ++i) b.MutableLevel().currentGridIds.push_back(i);
    b.MutableGrid().wordsUsedIndices = std::move(placements);
    auto letter = MakeLetterTemplate();
    b.MutableGrid().chars.resize(static_cast<size_t>(b.Grid().actualWidth * b.Grid().actualHeight));
    for (int32_t y = 0; y < b.Grid().actualHeight; ++y) {
      // Rows are written top first but y grows upwards, so the order is turned round. With four
      // rows, y = 0 reads rows[3], the last string, and y = 3 reads rows[0].
      const auto& row = rows[static_cast<size_t>(b.Grid().actualHeight - 1 - y)];
      for (int32_t x = 0; x < b.Grid().actualWidth; ++x) {
        auto& object = engine::scene::Instantiate(*scene, *letter);
        auto& cell = *object.GetComponent<LetterExposer>();
        // Centres the grid on the origin with cells one unit apart. At width 4 the columns stand
        // at -1.5, -0.5, 0.5 and 1.5; at height 2 the rows stand at -0.5 and 0.5.
        object.GetTransform().SetPosition(
            {x - b.Grid().actualWidth / 2.0f + 0.5f, y - b.Grid().actualHeight / 2.0f + 0.5f, 0});
        cell.x = x;
        cell.y = y;
        const char ch = row[static_cast<size_t>(x)];
        cell.hasCoin = ch == '$';
        cell.text.Get()->SetText(std::string(1, ch));
        if (ch == '.') cell.SetState(LetterState::Deactivated);
        // As a laid-out grid does: a found letter's consume animation ends its wait.
        subs.push_back(cell.ConsumedItemStream().Subscribe(
            [&b](const ConsumedItem&) { --b.MutablePlay().waitingForConsumption; }));
        // Cells are stored row by row from the bottom left. At width 5, cell (2, 1) has index 7;
        // At uses the same formula.
        b.MutableGrid().chars[static_cast<size_t>(x + y * b.Grid().actualWidth)] = &cell;
      }
    }
    // The members are filled by position, so the order here must follow the struct's declaration.
    // Entries left empty or null are services the plain grid does without; a test supplies them
    // through Rebuild.
    deps = SwipePlay::Dependencies{dictionary,
                                   bed.Preferences(),
                                   {},
                                   [this](DataOrientedLetterSolverScript&) {
                                     ++regenerations;
                                     // Lets a test change the grid at the moment of regeneration,
                                     // for instance to make a stuck word readable.
                                     if (onRegenerate) onRegenerate();
                                   },
                                   {},
                                   [](const DataOrientedLetterSolverScript& board) {
                                     // True while the next level is loading or when no word is
                                     // playable. Putting an id into nextSolvableWordsIds, as
                                     // several tests do, makes it false as long as nothing is
                                     // loading.
                                     return board.Play().loadingNextLevel || board.Play().nextSolvableWordsIds.empty();
                                   },
                                   nullptr,
                                   {},
                                   {},
                                   nullptr,
                                   nullptr};
    play = std::make_unique<SwipePlay>(deps);
    // Reads the play member on each call instead of capturing the object, so after Rebuild the
    // frames step the new SwipePlay and not the destroyed one.
    driver->onUpdate = [this] { play->Frame(*board, bed.GetInput()); };
    // Subscribed before the first frames run, because a grid that starts without a playable word
    // announces its reshuffle during them.
    subs.push_back(b.Streams().AutoShuffleOccurredSubject.AsObservable().Subscribe([this](auto v) { shuffles.push_back(v); }));
    subs.push_back(b.Streams().userPlayOccurredSubject.AsObservable().Subscribe([this](auto v) { plays.push_back(v); }));
    // Steps the board before the test body starts, so playable words have been searched for by
    // then. State that a test sets afterwards takes effect on a direct call or on the next frame
    // it runs.
    bed.RunFrames(2);
  }
  // Counts from the bottom left: x to the right, y upwards. The coordinates must lie inside the
  // grid.
  LetterExposer* At(int32_t x, int32_t y) {
    return board->Grid().chars[static_cast<size_t>(x + y * board->Grid().actualWidth)].Get();
  }
  /// The found-words display: each level word on a line of its own, from column 0; its tiles by line.
  std::vector<std::vector<LetterExposer*>> LayFoundDisplay() {
    auto letter = MakeLetterTemplate();
    auto& grid = board->MutableGrid();
    std::vector<std::vector<LetterExposer*>> tiles;
    for (const auto& word : board->Level().managedWords) {
      grid.lineDic[word] = static_cast<int32_t>(grid.charsFound.size());
      grid.columnDic[word] = 0;
      auto& row = grid.charsFound.emplace_back();
      auto& line = tiles.emplace_back();
      for (size_t i = 0; i < word.size(); ++i) {
        auto* tile = engine::scene::Instantiate(*scene, *letter).GetComponent<LetterExposer>();
        row.emplace_back(tile);
        line.push_back(tile);
      }
    }
    return tiles;
  }
  /// The swipes again, with changed dependencies.
  void Rebuild(const std::function<void(SwipePlay::Dependencies&)>& change) {
    // Edits the stored dependencies, so changes from several calls add up. The new SwipePlay
    // starts without the old one's internal state, while the board keeps its own.
    change(deps);
    play = std::make_unique<SwipePlay>(deps);
  }
  /// Gives the board the bed's tweens, as the scene's container does.
  void WithTweens() {
    DataOrientedLetterSolverScript::Dependencies services;
    services.tweens = Borrow(bed.Tweens());
    board->Construct(services);
  }
  /// Swipes from one cell to another and judges the word.
  MoveStatusType Swipe(std::pair<int32_t, int32_t> from, std::pair<int32_t, int32_t> to) {
    // Touches just the two ends; SwipePlay works out the cells between them. No frame runs in
    // between, so the result comes straight from these calls and not from pointer input.
    play->Touch(*board, At(from.first, from.second));
    play->Touch(*board, At(to.first, to.second));
    return play->Judge(*board);
  }
  std::string Selected() const {
    std::string s;
    // Joins the letters in selection order, so the string also shows the direction: the same four
    // cells give QRST rightwards and TSRQ leftwards.
    for (auto& r : board->Play().exposersSelected) s += r.Get()->text.Get()->GetText();
    return s;
  }
};

// The second field tells the axis: true here, false in Down. A reversed placement is read from its
// far end, so CAT placed across and reversed stands in the row as TAC.
IdOrientationAndDirection Across(int32_t id, int32_t order, bool reversed = false) { return {id, true, reversed, order, false}; }
// Read from the top downwards unless reversed, so the word's first letter is in the cell with the
// highest y.
IdOrientationAndDirection Down(int32_t id, int32_t order, bool reversed = false) { return {id, false, reversed, order, false}; }

// A drag from (sx, sy) to (tx, ty) and the letters it should select, in order. Since y = 0 is the
// last string, (0, 0) is P in the grid below.
struct LineCase {
  const char* name;
  int32_t sx, sy, tx, ty;
  const char* expected;
};

// The larger distance picks the axis. From (0, 0) to (3, 1) the drag covers 3 across and 1 up, so
// it stays on the bottom row and gives PQRS; at 1 and 1 the column wins and gives PK. With a
// maximum of 3, four letters can be selected, so a drag over all five of PQRST also ends at S.
TEST(SwipeSelection, FollowsTheDominantAxisFromTheStartCell) {
  Grid g({"ABCDE",
          "FG.IJ",
          "KL$NO",
          "PQRST"},
         {"PQR"}, {Across(0, 0)}, 3);
  const LineCase cases[] = {
      {"row rightwards", 0, 0, 3, 0, "PQRS"},
      {"diagonal, x dominant", 0, 0, 3, 1, "PQRS"},
      {"equal distances give a column", 0, 0, 1, 1, "PK"},
      {"the start cell alone", 1, 0, 1, 0, "Q"},
      {"at most max + 1 letters", 0, 0, 4, 0, "PQRS"},
      {"stops before a coin", 2, 0, 2, 3, "R"},
      {"stops before an empty place", 2, 3, 2, 0, "C"},
      {"leftwards", 4, 0, 1, 0, "TSRQ"},
      {"downwards", 0, 3, 0, 0, "AFKP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g.play->Touch(*g.board, g.At(c.sx, c.sy));
    g.play->Touch(*g.board, g.At(c.tx, c.ty));
    EXPECT_EQ(g.Selected(), c.expected);
    for (auto& r : g.board->Play().exposersSelected) EXPECT_EQ(r.Get()->State(), LetterState::Selected);
    // Both calls are needed between cases. Clearing returns the selected cells to play, and the
    // judge drops the start cell; otherwise the next case would be measured from the previous
    // start.
    SwipePlay::ClearSelection(*g.board);
    g.play->Judge(*g.board);  // resets the start cell
  }
  // Dragging back shortens the selection and unselects the rest.
  g.play->Touch(*g.board, g.At(0, 0));
  g.play->Touch(*g.board, g.At(3, 0));
  // The start cell is still (0, 0), so the line is worked out again from there: four letters
  // shrink to P and Q, and R and S must return to Normal.
  g.play->Touch(*g.board, g.At(1, 0));
  EXPECT_EQ(g.Selected(), "PQ");
  EXPECT_EQ(g.At(3, 0)->State(), LetterState::Normal);
}

// One swipe and what its judgement should report. In the cases below, embedded is true where live
// letters stand on both sides of the word, and false where the swipe reaches the grid's border.
struct JudgeCase {
  const char* name;
  std::vector<std::pair<int32_t, int32_t>> path;  ///< start, end
  MoveStatusType status;
  MoveDirectionType direction;
  bool embedded;
};

// The cases share one board and depend on their order. The first swipe of CAT moves it to the
// found words, which makes the second AlreadyPlayed; likewise the first AT is a bonus word and the
// second a repeat. CAT is also in the dictionary, so its ValidPlay shows that level words are
// looked at before bonus words.
TEST(SwipeJudge, DecidesInItsOrder) {
  // CAT is a level word and a dictionary word; TAC and AT are dictionary words; DOG was found already.
  Grid g({"XCATX",
          "CATQQ",
          "QQQQQ"},
         {"CAT", "TAC"}, {Across(0, 0), Across(1, 1)});
  g.dictionary->words = {"CAT", "AT", "XCAT"};
  g.board->MutableLevel().wordsFound = {"DOG"};
  g.board->MutablePlay().nextSolvableWordsIds = {0};
  const JudgeCase cases[] = {
      {"grid word beats the dictionary, embedded in a live line", {{1, 2}, {3, 2}}, MoveStatusType::ValidPlay,
       MoveDirectionType::Rightward, true},
      {"found word again", {{1, 2}, {3, 2}}, MoveStatusType::AlreadyPlayed, MoveDirectionType::Rightward, true},
      {"bonus word", {{2, 2}, {3, 2}}, MoveStatusType::BonusWord, MoveDirectionType::Rightward, true},
      {"bonus word again", {{2, 2}, {3, 2}}, MoveStatusType::BonusWordAlreadyPlayed, MoveDirectionType::Rightward, true},
      {"leftwards spells another grid word", {{2, 1}, {0, 1}}, MoveStatusType::ValidPlay, MoveDirectionType::Leftward,
       false},
      {"a single letter", {{0, 0}, {0, 0}}, MoveStatusType::WrongWord, MoveDirectionType::SingleLetter, false},
      {"upwards, not a word", {{0, 0}, {0, 2}}, MoveStatusType::WrongWord, MoveDirectionType::Upward, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case so that the size check below proves one report for one judgement.
    g.plays.clear();
    g.play->Touch(*g.board, g.At(c.path[0].first, c.path[0].second));
    g.play->Touch(*g.board, g.At(c.path[1].first, c.path[1].second));
    EXPECT_EQ(g.play->Judge(*g.board), c.status);
    ASSERT_EQ(g.plays.size(), 1u);
    EXPECT_EQ(g.plays[0].MoveDirection, c.direction);
    EXPECT_EQ(g.plays[0].Embedded, c.embedded);
    EXPECT_TRUE(g.board->Play().exposersSelected.empty());
    if (c.status == MoveStatusType::ValidPlay) {
      // The found cells are gone from play; restore them so the next row can swipe the same letters.
      g.bed.RunFrames(120);
      // Walks the swiped cells in swipe direction, with the end cell included. Rightwards from 1
      // to 3 the loop stops at 4 and visits 1, 2, 3; leftwards from 2 to 0 it stops at -1 and
      // visits 2, 1, 0.
      for (int32_t x = c.path[0].first; x != c.path[1].first + (c.path[1].first > c.path[0].first ? 1 : -1);
           x += c.path[1].first > c.path[0].first ? 1 : -1) {
        g.At(x, c.path[0].second)->SetState(LetterState::Normal);
      }
    }
  }
  EXPECT_EQ(g.board->Level().wordsFound, (std::set<std::string>{"DOG", "CAT", "TAC"}));
  // AT is recorded here although this grid supplies no addBonusWord, so the judgement itself must
  // store the word in that case.
  EXPECT_EQ(g.board->Level().bonusWordsFound, (std::set<std::string>{"AT"}));
  EXPECT_TRUE(g.board->Level().currentGridWords.empty());
}

// The report takes its level id from the configuration, its index from currentLevel and its
// lattice type from a dependency. A bonus word and a wrong word are both swiped, because the
// fields must be filled whatever the verdict.
TEST(SwipeJudge, ReportsTheLevelsIdAndLatticeType) {
  Grid g({"CATQ"}, {"CAT"}, {Across(0, 0)});
  g.dictionary->words = {"AT"};
  g.board->MutablePlay().nextSolvableWordsIds = {0};
  auto payload = std::make_shared<const LevelConfigData>("b1", 1, 1, 0, "Animals", "Animals",
                                                         std::vector<std::string>{"CAT"}, 0);
  g.board->MutableLevel().currentLevelConfiguration =
      std::make_shared<Common::LevelConfig::LevelConfiguration<LevelConfigData>>(
          1, "animals_1", "animals", Common::LevelConfig::LevelType::Classic, engine::core::DateTime(2026, 1, 1), 0,
          false, payload, false, 0, false);
  g.board->MutableLevel().currentLevel = 1;
  g.Rebuild([](SwipePlay::Dependencies& d) {
    // Answers for a null level too, since the board has no configuration until a test gives it
    // one.
    d.latticeType = [](const LevelConfiguration& level) { return level ? std::string("normal") : std::string(); };
  });
  EXPECT_EQ(g.Swipe({1, 0}, {2, 0}), MoveStatusType::BonusWord);
  EXPECT_EQ(g.Swipe({3, 0}, {3, 0}), MoveStatusType::WrongWord);
  ASSERT_EQ(g.plays.size(), 2u);
  for (const auto& play : g.plays) {
    EXPECT_EQ(play.LevelId, "animals_1") << play.Word;
    EXPECT_EQ(play.LevelIndex, 1) << play.Word;
    EXPECT_EQ(play.LatticeType, "normal") << play.Word;
  }
}

TEST(SwipeJudge, ANewBonusWordIsRecordedByTheBonusStars) {
  Grid g({"CATQ"}, {"CAT"}, {Across(0, 0)});
  g.dictionary->words = {"AT"};
  g.board->MutablePlay().nextSolvableWordsIds = {0};
  std::vector<std::string> recorded;
  g.Rebuild([&recorded](SwipePlay::Dependencies& d) {
    d.addBonusWord = [&recorded](DataOrientedLetterSolverScript& board, const std::string& word) {
      recorded.push_back(word);
      // With addBonusWord supplied, storing the word is the callback's job. This insert is what
      // turns the second swipe of AT into BonusWordAlreadyPlayed, and recorded staying at one
      // entry shows that a repeat does not reach the callback.
      board.MutableLevel().bonusWordsFound.insert(word);
    };
  });
  std::vector<SingleBonusWordFoundSignal> single;
  auto sub = g.board->Streams().singleBonusWordFoundSubject.AsObservable().Subscribe(
      [&single](const SingleBonusWordFoundSignal& s) { single.push_back(s); });
  EXPECT_EQ(g.Swipe({1, 0}, {2, 0}), MoveStatusType::BonusWord);
  EXPECT_EQ(recorded, std::vector<std::string>{"AT"});
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(g.Swipe({1, 0}, {2, 0}), MoveStatusType::BonusWordAlreadyPlayed);
  EXPECT_EQ(recorded.size(), 1u);
}

engine::core::Vector3 PositionOf(LetterExposer* cell) { return cell->GetGameObject().GetTransform().LocalPosition(); }
float OverlayAlpha(LetterExposer* cell) { return cell->spriteRendererInvalid.Get()->GetColor().a; }

// Follows one wrong word through time: at 0.25 s the overlay is partly faded in, at 0.55 s it is
// fading out during a second shake, and at 1.15 s the tweens are over. Alpha and position are then
// compared exactly, so the effects must end on their starting values and not just close to them.
TEST(SwipeFeedback, AWrongWordShakesItsCellsAndFlashesTheirOverlayThenLeavesThemAtRest) {
  Grid g({"QQQQ", "CATQ"}, {"CAT"}, {Across(0, 0)});
  // Shakes and fades run on the board's tweens, which the plain grid leaves out, so the feedback
  // tests have to add them.
  g.WithTweens();
  g.board->MutablePlay().nextSolvableWordsIds = {0};
  g.bed.RunFrames(30);  // the laid-out cells' first ends of frame
  // Taken after the frames above, so that it is the settled position the shake has to return to.
  const auto rest = PositionOf(g.At(0, 1));
  EXPECT_EQ(OverlayAlpha(g.At(0, 1)), 0.f) << "a cell's overlay is clear until a wrong word";
  ASSERT_EQ(g.Swipe({0, 1}, {3, 1}), MoveStatusType::WrongWord);
  for (int32_t x = 0; x < 4; ++x) {
    EXPECT_TRUE(g.bed.Tweens().IsTweening(&g.At(x, 1)->GetGameObject().GetTransform())) << x;
    EXPECT_FALSE(g.bed.Tweens().IsTweening(&g.At(x, 0)->GetGameObject().GetTransform())) << "not selected, " << x;
  }
  g.bed.Advance(engine::core::Seconds{0.25});
  EXPECT_GT(OverlayAlpha(g.At(0, 1)), 0.2f);
  EXPECT_LT(OverlayAlpha(g.At(0, 1)), 0.8f);
  EXPECT_NE(PositionOf(g.At(0, 1)), rest) << "shaking";
  g.bed.Advance(engine::core::Seconds{0.3});  // faded in: it fades out and the cell shakes again
  EXPECT_TRUE(g.bed.Tweens().IsTweening(&g.At(0, 1)->GetGameObject().GetTransform()));
  g.bed.Advance(engine::core::Seconds{0.6});
  for (int32_t x = 0; x < 4; ++x) {
    EXPECT_EQ(OverlayAlpha(g.At(x, 1)), 0.f) << x;
    EXPECT_FALSE(g.bed.Tweens().IsTweening(&g.At(x, 1)->GetGameObject().GetTransform())) << x;
    EXPECT_EQ(g.At(x, 1)->State(), LetterState::Normal) << x;
  }
  EXPECT_EQ(PositionOf(g.At(0, 1)), rest) << "back in its cell";
}

TEST(SwipeFeedback, AWordPlayedAgainShakesWhereItIsShown) {
  engine::scene::Transform* counter = nullptr;
  engine::scene::Transform* icon = nullptr;
  Grid g({"DOGQ", "CATQ"}, {"CAT"}, {Across(0, 0)});
  g.WithTweens();
  // The bonus-word counter and its icon, as the scene has them.
  using engine::scene::GameObject, engine::scene::SceneBuilder;
  // The builder function fills counter and icon as well as the board's references, so the checks
  // read these pointers only after the prefab is instantiated.
  const engine::scene::Prefab counters("UI", false, [&](SceneBuilder& b, GameObject& root) {
    auto& text = b.AddText(root, "BonusWordsFound", engine::scene::UiRect::At({0, 0}, {100, 50}), "1", 30);
    auto& image = b.AddImage(root, "BonusWords", engine::scene::UiRect::At({0, 0}, {100, 100}));
    g.board->MutableRefs().bonusWordsFoundText = &text;
    g.board->MutableRefs().bonusWordsImage = &image;
    counter = &text.GetGameObject().GetTransform();
    icon = &image.GetGameObject().GetTransform();
  });
  engine::scene::Instantiate(*g.scene, counters);
  // DOG was found: its three letters in the found-words display, line 0 from column 0.
  auto letter = MakeLetterTemplate();
  std::vector<engine::scene::Ref<LetterExposer>> line;
  for (int32_t k = 0; k < 3; ++k) {
    auto& object = engine::scene::Instantiate(*g.scene, *letter);
    line.emplace_back(object.GetComponent<LetterExposer>());
  }
  g.board->MutableGrid().charsFound = {line};
  g.board->MutableGrid().lineDic["DOG"] = 0;
  g.board->MutableGrid().columnDic["DOG"] = 0;
  g.board->MutableLevel().wordsFound = {"DOG"};
  // The dictionary is empty in this test, so the repeat of AT is recognised from this set alone.
  g.board->MutableLevel().bonusWordsFound = {"AT"};
  g.board->MutablePlay().nextSolvableWordsIds = {0};
  g.bed.RunFrames(30);

  ASSERT_EQ(g.Swipe({0, 1}, {2, 1}), MoveStatusType::AlreadyPlayed);
  for (auto& ref : line) EXPECT_TRUE(g.bed.Tweens().IsTweening(&ref.Get()->GetGameObject().GetTransform()));
  for (int32_t x = 0; x < 3; ++x) EXPECT_TRUE(g.bed.Tweens().IsTweening(&g.At(x, 1)->GetGameObject().GetTransform()));
  EXPECT_FALSE(g.bed.Tweens().IsTweening(counter));
  EXPECT_EQ(OverlayAlpha(g.At(0, 1)), 0.f) << "only a wrong word flashes";
  // Gives the first shakes time to end, so that the second swipe is checked without tweens left
  // over from DOG.
  g.bed.Advance(engine::core::Seconds{0.6});

  ASSERT_EQ(g.Swipe({1, 0}, {2, 0}), MoveStatusType::BonusWordAlreadyPlayed);
  EXPECT_TRUE(g.bed.Tweens().IsTweening(counter));
  EXPECT_TRUE(g.bed.Tweens().IsTweening(icon));
  for (int32_t x = 1; x < 3; ++x) EXPECT_TRUE(g.bed.Tweens().IsTweening(&g.At(x, 0)->GetGameObject().GetTransform()));
  g.bed.Advance(engine::core::Seconds{0.6});
  EXPECT_EQ(counter->LocalScale(), (engine::core::Vector3{1, 1, 1})) << "the shake ends where it began";
}

TEST(SwipeJudge, AFoundGridWordIsAlreadyPlayedAndTheTutorialRefusesBonusWords) {
  Grid g({"DOGQ", "CATQ"}, {"DOG", "CAT"}, {Across(0, 0), Across(1, 1)});
  // DOG is both a dictionary word and an already found level word. Its AlreadyPlayed verdict shows
  // that the found words are checked before it could count as a bonus.
  g.dictionary->words = {"AT", "DOG"};
  g.board->MutablePlay().nextSolvableWordsIds = {0};
  g.board->MutableLevel().currentGridWords = {"CAT"};
  g.board->MutableLevel().currentGridIds = {1};
  g.board->MutableLevel().wordsFound = {"DOG"};
  g.play->Touch(*g.board, g.At(0, 1));
  g.play->Touch(*g.board, g.At(2, 1));
  EXPECT_EQ(g.play->Judge(*g.board), MoveStatusType::AlreadyPlayed);

  // From here the same board is in the tutorial, where AT is still in the dictionary but must be
  // judged WrongWord.
  g.board->MutablePlay().tutorialGamePlayEnabled = true;
  g.board->MutableLevel().tutorialGridWordsOrdered = {"CAT"};
  g.board->MutableLevel().tutorialGridWordsOrderedIndexes = {1};
  // Marks the bottom row as belonging to word 1, CAT. During the tutorial a touch is taken by this
  // id, so without it the swipe below would select nothing.
  for (int32_t x = 0; x < 3; ++x) g.At(x, 0)->wordId = 1;
  g.play->Touch(*g.board, g.At(1, 0));  // A, of the tutorial word
  g.play->Touch(*g.board, g.At(2, 0));
  EXPECT_EQ(g.Selected(), "AT");
  EXPECT_EQ(g.play->Judge(*g.board), MoveStatusType::WrongWord);
  g.play->Touch(*g.board, g.At(0, 1));  // outside the tutorial word: ignored
  EXPECT_TRUE(g.board->Play().exposersSelected.empty());
}

TEST(PlayableWords, SearchedOnlyAlongTheirPlacement) {
  // CAT stands in the first column, read downwards, but was placed across.
  Grid g({"CQQ", "AQQ", "TQQ"}, {"CAT"}, {Across(0, 0)});
  EXPECT_FALSE(g.play->RefreshSolvableWords(*g.board));
  // The letters stay as they are and only the placement changes, so the different result comes
  // from the search axis alone. The word then starts at (0, 2), the top cell of the column.
  g.board->MutableGrid().wordsUsedIndices = {Down(0, 0)};
  EXPECT_TRUE(g.play->RefreshSolvableWords(*g.board));
  ASSERT_EQ(g.board->Play().nextSolvableWordsIds, std::vector<int32_t>{0});
  EXPECT_EQ(g.board->Play().nextSolvableWordsExposer[0].front().Get(), g.At(0, 2));
}

TEST(PlayableWords, ThroughACoinOrAGapIsNotPlayableAndTheFirstOccurrenceWins) {
  Grid g({"C$T", "CAT", "CAT"}, {"CAT"}, {Across(0, 0)});
  ASSERT_TRUE(g.play->RefreshSolvableWords(*g.board));
  EXPECT_EQ(g.board->Play().nextSolvableWordsExposer[0].front().Get(), g.At(0, 0));  // lowest row first
  // Removes the A from both complete rows. The top row still has its C and T, but the coin between
  // them breaks the word, so nothing is left to play.
  g.At(1, 0)->SetState(LetterState::Deactivated);
  g.At(1, 1)->SetState(LetterState::Deactivated);
  EXPECT_FALSE(g.play->RefreshSolvableWords(*g.board));
}

TEST(PlayableWords, TheFoundDisplaysTilesOfAPlayableWordAreSolvableUntilTheGridIsStuck) {
  // CAT can be read along its placement; DOG is placed but cannot.
  Grid g({"QQQ", "QQQ", "CAT"}, {"CAT", "DOG"}, {Across(0, 0), Across(1, 1)});
  const auto tiles = g.LayFoundDisplay();
  const auto solvable = [](const std::vector<LetterExposer*>& line) {
    return std::count_if(line.begin(), line.end(), [](const LetterExposer* t) { return t->solvable; });
  };
  // The display was laid after the constructor's frames, so one more frame is needed to mark its
  // tiles.
  g.bed.RunFrames(1);
  EXPECT_EQ(solvable(tiles[0]), 3);
  EXPECT_EQ(solvable(tiles[1]), 0);
  // Without its A nothing is playable: the display's tiles and the playable cells are reset before the reshuffle.
  g.At(1, 0)->SetState(LetterState::Deactivated);
  g.bed.RunFrames(1);
  // CAT was playable from the start, so the single announcement comes from the frame after its A
  // was removed.
  ASSERT_EQ(g.shuffles.size(), 1u);
  EXPECT_EQ(solvable(tiles[0]), 0);
  EXPECT_TRUE(g.board->Play().nextSolvableWordsExposer[0].empty());
}

TEST(StuckGrid, ReshufflesOnceAfterOneSecond) {
  Grid g({"CQQ", "AQQ", "TQQ"}, {"CAT"}, {Across(0, 0)});
  // The constructor's frames already met the stuck grid. Running two more shows that it is not
  // announced again while loadingNextLevel is set.
  g.bed.RunFrames(2);
  ASSERT_EQ(g.shuffles.size(), 1u);
  EXPECT_TRUE(g.board->Play().loadingNextLevel);
  // The new grid lets the word be read along its placement.
  g.onRegenerate = [&g] { g.board->MutableGrid().wordsUsedIndices = {Down(0, 0)}; };
  // The two steps lie on either side of the one-second delay: nothing has happened after 0.9 s,
  // and 1.1 s is past it.
  g.bed.Advance(engine::core::Seconds{0.9});
  EXPECT_EQ(g.regenerations, 0);
  g.bed.Advance(engine::core::Seconds{0.2});
  EXPECT_EQ(g.regenerations, 1);
  // A frame must run after the regeneration to search the new grid. It finds CAT down the first
  // column, so loading ends without a second announcement.
  g.bed.RunFrames(1);
  EXPECT_FALSE(g.board->Play().loadingNextLevel);
  EXPECT_EQ(g.shuffles.size(), 1u);
}

TEST(Tutorial, LevelOneMessagesFollowTheWordsFound) {
  Grid g({"DOGQ", "CATQ"}, {"CAT", "DOG"}, {Across(0, 0), Across(1, 1)});
  g.board->MutableLevel().currentLevel = 1;
  g.board->MutablePlay().tutorialGamePlayEnabled = true;
  g.board->MutableLevel().tutorialGridWordsOrdered = {"CAT", "DOG"};
  g.board->MutableLevel().tutorialGridWordsOrderedIndexes = {0, 1};
  // The bottom row, CAT, gets id 0 and the row above, DOG, gets id 1, matching the tutorial's
  // order. These ids decide which cells the tutorial lets the player touch.
  for (int32_t x = 0; x < 3; ++x) g.At(x, 0)->wordId = 0, g.At(x, 1)->wordId = 1;
  g.bed.RunFrames(1);
  EXPECT_EQ(g.play->TutorialText(), "Swipe the word\n<color=#519EFB>CAT</color>");
  EXPECT_TRUE(g.play->TutorialHandShown());
  testing::ScriptedPlayer player(g.bed, *g.board);
  ASSERT_TRUE(player.SwipeWord("CAT"));
  // Leaves time for the found letters to be consumed before the next message is read.
  g.bed.RunFrames(120);
  EXPECT_EQ(g.play->TutorialText(), "Great ! Now swipe the word\n<color=#519EFB>DOG</color>");
  ASSERT_TRUE(player.SwipeWord("DOG"));
  g.bed.RunFrames(120);
  EXPECT_FALSE(g.board->Play().tutorialGamePlayEnabled);
}

TEST(Tutorial, EachLevelOneMessageIsATipOfTheServiceThatItsWordTakesDown) {
  Grid g({"DOGQ", "CATQ"}, {"CAT", "DOG"}, {Across(0, 0), Across(1, 1)});
  auto tips = std::make_shared<Foreground::testkit::RecordingTutorialService>();
  // Done before the tutorial is switched on, so the first message already goes to the recording
  // service.
  g.Rebuild([&](SwipePlay::Dependencies& deps) { deps.tips = tips; });
  g.board->MutableLevel().currentLevel = 1;
  g.board->MutablePlay().tutorialGamePlayEnabled = true;
  g.board->MutableLevel().tutorialGridWordsOrdered = {"CAT", "DOG"};
  g.board->MutableLevel().tutorialGridWordsOrderedIndexes = {0, 1};
  for (int32_t x = 0; x < 3; ++x) g.At(x, 0)->wordId = 0, g.At(x, 1)->wordId = 1;
  g.bed.RunFrames(3);
  ASSERT_EQ(tips->tips.size(), 1u) << "one tip, not one a frame";
  // Used only until the next tip arrives. The later checks index the list again, because adding to
  // it may move its elements.
  const auto& first = tips->tips[0];
  EXPECT_EQ(first.text, "Swipe the word\n<color=#519EFB>CAT</color>");
  EXPECT_TRUE(first.highlight);
  EXPECT_FALSE(first.withBorder);
  EXPECT_EQ(first.highlightContext.targetTransform.Get(), g.board->Refs().fullScreenZone.Get())
      << "the whole screen stays in view and takes the swipe";
  EXPECT_FALSE(first.token.IsCancellationRequested());
  testing::ScriptedPlayer player(g.bed, *g.board);
  ASSERT_TRUE(player.SwipeWord("CAT"));
  g.bed.RunFrames(120);
  // A tip is taken down by cancelling the token it was shown with, so finding CAT must cancel the
  // first tip before DOG's is checked.
  EXPECT_TRUE(tips->tips[0].token.IsCancellationRequested());
  ASSERT_EQ(tips->tips.size(), 2u);
  EXPECT_EQ(tips->tips[1].text, "Great ! Now swipe the word\n<color=#519EFB>DOG</color>");
  ASSERT_TRUE(player.SwipeWord("DOG"));
  g.bed.RunFrames(120);
  EXPECT_TRUE(tips->tips[1].token.IsCancellationRequested());
}

// Covers three ways a word can lie: CAT is reversed in TACQU and swiped leftwards, DOG runs
// rightwards, and SUN runs down the last column. The swipes go through the pointer and the frame
// step, unlike tests that call Touch and Judge.
TEST(ScriptedPlayer, SwipesEveryWordThroughThePointer) {
  Grid g({"QDOGQ",
          "QQQQS",
          "TACQU",
          "QQQQN"},
         {"CAT", "DOG", "SUN"}, {Across(0, 0, true), Across(1, 1), Down(2, 2)});
  testing::ScriptedPlayer player(g.bed, *g.board);
  player.settleFrames = 60;
  EXPECT_TRUE(player.PlayAllWords());
  EXPECT_EQ(g.board->Level().wordsFound, (std::set<std::string>{"CAT", "DOG", "SUN"}));
  for (const auto& p : g.plays) EXPECT_EQ(p.MoveStatus, MoveStatusType::ValidPlay) << p.Word;
}

// The longest word, HOUSES, has six letters, and a swipe can take one more than the maximum. So 5
// is just enough, while 4 allows five letters and must fail with a log entry.
TEST(SwipeLevelParts, LogsWhenTheLongestWordCannotBeSelected) {
  engine::testing::TestBed bed;
  auto& log = bed.Log();
  DataOrientedLetterSolverScript board;
  board.MutableLevel().managedWords = {"CAT", "HOUSES"};
  board.MutableRefs().maxSelectedLetterCount = 5;
  EXPECT_TRUE(CheckMaxSelectedLetterCount(board));
  board.MutableRefs().maxSelectedLetterCount = 4;
  EXPECT_FALSE(CheckMaxSelectedLetterCount(board));
  EXPECT_TRUE(log.Contains("maxSelectedLetterCount"));
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto
