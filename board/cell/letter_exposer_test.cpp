/*
 * Runs cells made from the real letter template on a test bed. CellBed loads an empty scene with
 * the bed's tween manager bound, and NewCell adds a cell whose three sprites can be told apart by
 * key. What SetState draws can be checked straight away, the end-of-frame effects need
 * RunFrames(1) first, and punches, timelines and delays need Advance to move time on.
 */
#include "board/cell/letter_exposer.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "board/cell/letter_template.h"
#include "engine/di/container.h"
#include "engine/scene/game_object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/testing/test_bed.h"
#include "engine/tween/tween_manager.h"

namespace Lettora::Scripts::Runtime::Proto {
namespace {

using engine::scene::SpriteRef;

using engine::testing::Borrow;

SpriteRef MakeSprite(const char* key) {
  auto sprite = std::make_shared<engine::scene::Sprite>();
  sprite->key = key;
  return sprite;
}

struct CellBed {
  engine::testing::TestBed bed;
  engine::scene::Scene* scene = nullptr;
  std::shared_ptr<const engine::scene::Prefab> letter = MakeLetterTemplate();
  SpriteRef idle = MakeSprite("idle"), highlight = MakeSprite("highlight"), hidden = MakeSprite("hidden");

  CellBed() {
    scene = &bed.Load([](engine::scene::SceneBuilder&) {},
                      [this](engine::di::Container& c) {
                        // Cells receive the bed's own tween manager, so advancing the bed also
                        // moves their punches and fades.
                        c.Bind<engine::tween::TweenManager>().FromInstance(Borrow(bed.Tweens()));
                      });
  }
  // Gives the new cell its sprites by hand, since the template leaves them unset. The scene owns
  // the cell, so the reference ends with its object.
  LetterExposer& NewCell() {
    auto& object = engine::scene::Instantiate(*scene, *letter);
    auto& cell = *object.GetComponent<LetterExposer>();
    cell.idleSprite = idle;
    cell.highLightSprite = highlight;
    cell.hiddenSprite = hidden;
    cell.text.Get()->SetText("A");
    return cell;
  }
  static float LetterAlpha(LetterExposer& cell) { return cell.text.Get()->GetColor().a; }
  static SpriteRef Tile(LetterExposer& cell) { return cell.spriteRenderer.Get()->GetSprite(); }
  static bool Shown(LetterExposer& cell) { return cell.GetGameObject().ActiveSelf(); }
};

struct DrawCase {
  const char* name;
  LetterState state;
  bool hinted;
  bool solvable;
  const char* tile;  ///< expected sprite key
  float letterAlpha;
};

TEST(LetterExposer, RedrawsByStateAndFlags) {
  const DrawCase cases[] = {
      {"normal", LetterState::Normal, false, false, "idle", 1},
      {"normal, hinted only", LetterState::Normal, true, false, "idle", 1},
      {"normal, hinted and solvable", LetterState::Normal, true, true, "highlight", 1},
      {"falling", LetterState::Falling, false, false, "idle", 1},
      {"sliding, highlighted", LetterState::Sliding, true, true, "highlight", 1},
      {"hidden letter", LetterState::Uncovered, false, false, "hidden", 0},
      {"hidden letter revealed by a hint", LetterState::Uncovered, true, false, "hidden", 1},
      {"hinted letter of a playable word", LetterState::Uncovered, true, true, "highlight", 1},
      {"selected", LetterState::Selected, false, false, "highlight", 1},
      {"revealed", LetterState::Revealed, false, false, "highlight", 1},
  };
  CellBed t;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& cell = t.NewCell();
    cell.hinted = c.hinted;
    cell.solvable = c.solvable;
    // A new cell is already Normal and SetState ignores an equal state, so the Normal cases go
    // through Selected first. "normal, hinted only" is thus drawn as highlight and then as idle.
    // For the other states the second call does nothing.
    cell.SetState(c.state == LetterState::Normal ? LetterState::Selected : c.state);
    cell.SetState(c.state);
    EXPECT_EQ(CellBed::Tile(cell)->key, c.tile);
    EXPECT_FLOAT_EQ(CellBed::LetterAlpha(cell), c.letterAlpha);
    EXPECT_TRUE(CellBed::Shown(cell));
  }
}

// The sprite swapped in from outside acts as a marker: a second redraw for Selected would put the
// highlight sprite back.
TEST(LetterExposer, SettingTheSameStateAgainDoesNotRedraw) {
  CellBed t;
  auto& cell = t.NewCell();
  cell.SetState(LetterState::Selected);
  cell.spriteRenderer.Get()->SetSprite(t.idle);  // someone else's change, kept
  cell.SetState(LetterState::Selected);
  EXPECT_EQ(CellBed::Tile(cell), t.idle);
}

// Tries one value past Revealed and one below Normal. The last check shows that the exception left
// the stored state alone.
TEST(LetterExposer, AValueOutsideTheListIsRefused) {
  CellBed t;
  auto& cell = t.NewCell();
  EXPECT_THROW(cell.RefreshVisualState(static_cast<LetterState>(9)), std::out_of_range);
  EXPECT_THROW(cell.SetState(static_cast<LetterState>(-1)), std::out_of_range);
  EXPECT_EQ(cell.State(), LetterState::Normal);
}

TEST(LetterExposer, ACoinCellShowsOnlyItsBubbleInEveryState) {
  CellBed t;
  for (auto state : {LetterState::Normal, LetterState::Selected, LetterState::Revealed, LetterState::Falling}) {
    auto& cell = t.NewCell();
    // Set before the state calls, because changing the flag does not redraw by itself.
    cell.hasCoin = true;
    // An intermediate state, so that going to Normal counts as a change too.
    cell.SetState(LetterState::Uncovered);
    cell.SetState(state);
    t.bed.RunFrames(1);
    EXPECT_FALSE(cell.text.Get()->Enabled()) << ToString(state);
    EXPECT_FALSE(cell.spriteRenderer.Get()->Enabled()) << ToString(state);
    EXPECT_TRUE(cell.bubbleCoinSpriteRenderer.Get()->Enabled()) << ToString(state);
  }
}

TEST(LetterExposer, DeactivatedBeforeItsFirstEndOfFrameHidesAtOnceWithoutConsuming) {
  CellBed t;
  auto& cell = t.NewCell();
  int consumed = 0;
  auto sub = cell.ConsumedItemStream().Subscribe([&](const ConsumedItem&) { ++consumed; });
  // No frame has run, so the cell has no previous state and takes the path that hides it directly.
  cell.SetState(LetterState::Deactivated);
  EXPECT_FALSE(CellBed::Shown(cell));
  EXPECT_FLOAT_EQ(CellBed::LetterAlpha(cell), 0);
  // One second is four times the timeline's 0.25, so a timeline started by mistake would have
  // ended and been counted.
  t.bed.Advance(1.0);
  EXPECT_EQ(consumed, 0);
  EXPECT_NE(cell.consumeItemPlayableDirector.Get()->State(), engine::scene::PlayState::Playing);
}

TEST(LetterExposer, AShownCellPlaysItsConsumeTimelineThenHidesAndReportsOnce) {
  CellBed t;
  auto& cell = t.NewCell();
  std::vector<LetterExposer*> consumed;
  auto sub = cell.ConsumedItemStream().Subscribe([&](const ConsumedItem& item) { consumed.push_back(item.second); });
  t.bed.RunFrames(1);  // the cell has been drawn once
  cell.SetState(LetterState::Deactivated);
  EXPECT_TRUE(CellBed::Shown(cell)) << "keeps its look until the timeline ends";
  // SetState only stored the new state; this pass is what starts the timeline.
  t.bed.RunFrames(1);
  EXPECT_EQ(cell.consumeItemPlayableDirector.Get()->State(), engine::scene::PlayState::Playing);
  EXPECT_TRUE(CellBed::Shown(cell));
  t.bed.Advance(LetterTemplateLayout::kConsumeSeconds + 0.1);
  EXPECT_FALSE(CellBed::Shown(cell));
  // Comparing with a list of one checks both which cell reported and that it did so once.
  EXPECT_EQ(consumed, (std::vector<LetterExposer*>{&cell}));
  // The collider went off when the timeline started and has to be on again for later use of the
  // cell.
  EXPECT_TRUE(cell.col.Get()->Enabled());
}

TEST(LetterExposer, ASelectedCellIgnoresTouchesUntilItsPunchEnds) {
  CellBed t;
  auto& cell = t.NewCell();
  t.bed.RunFrames(1);
  cell.SetState(LetterState::Selected);
  // The punch starts, and the collider goes off, in the end-of-frame pass and not in SetState.
  t.bed.RunFrames(1);
  EXPECT_FALSE(cell.col.Get()->Enabled());
  // Goes just past the 0.3 second punch.
  t.bed.Advance(0.35);
  EXPECT_TRUE(cell.col.Get()->Enabled());
}

// The flags are plain fields and SetState is never called here, so the changes of particles and
// tile all come from the end-of-frame comparison.
TEST(LetterExposer, HintParticlesPlayOnlyWhileHintedAndSolvable) {
  CellBed t;
  auto& cell = t.NewCell();
  auto& particles = *cell.hintParticleSystem.Get();
  cell.hinted = true;
  t.bed.RunFrames(1);
  EXPECT_FALSE(particles.IsPlaying());
  cell.solvable = true;
  t.bed.RunFrames(1);
  EXPECT_TRUE(particles.IsPlaying());
  EXPECT_EQ(CellBed::Tile(cell), t.highlight);
  cell.solvable = false;
  t.bed.RunFrames(1);
  EXPECT_FALSE(particles.IsPlaying());
  EXPECT_EQ(CellBed::Tile(cell), t.idle);
}

TEST(LetterExposer, CrescentMoonShowsAfterItsDelayUnlessUnmarkedFirst) {
  CellBed t;
  auto& kept = t.NewCell();
  auto& dropped = t.NewCell();
  kept.SetAsCrescentMoon(true, 0.3f);
  dropped.SetAsCrescentMoon(true, 0.3f);
  t.bed.Advance(0.1);
  // Unmarked at 0.1 seconds, while its delay is still pending; when the delay ends at 0.3 the cell
  // finds its mark gone and shows nothing.
  dropped.SetAsCrescentMoon(false, 0);
  EXPECT_FALSE(kept.crescentMoonContainer.Get()->ActiveSelf());
  // The clock reaches 0.6 seconds, past the 0.3 delay and the 0.1 fade, so the kept moon is fully
  // opaque.
  t.bed.Advance(0.5);
  EXPECT_TRUE(kept.crescentMoonContainer.Get()->ActiveSelf());
  EXPECT_FLOAT_EQ(kept.crescentMoonSpriteRenderer.Get()->GetColor().a, 1);
  EXPECT_FALSE(dropped.crescentMoonContainer.Get()->ActiveSelf());

  kept.SetState(LetterState::Revealed);  // its letter is found: the moon goes
  t.bed.RunFrames(1);
  EXPECT_FALSE(kept.crescentMoonContainer.Get()->ActiveSelf());
}

TEST(LetterExposer, ACellDestroyedDuringTheMoonDelayEndsQuietly) {
  CellBed t;
  auto& cell = t.NewCell();
  bool completed = false;
  auto sub = cell.ConsumedItemStream().Subscribe([](const ConsumedItem&) {}, [](std::exception_ptr) {},
                                                 [&] { completed = true; });
  cell.SetAsCrescentMoon(true, 0.5f);
  // The cell must not be touched through its reference from here on.
  t.scene->Destroy(cell.GetGameObject());
  // Passes the moment at which the 0.5 second delay would have ended, when a task not cancelled
  // would use the destroyed cell.
  t.bed.Advance(1.0);
  EXPECT_TRUE(completed);
}

TEST(LetterExposer, WordColoursAreOnePerPlacementShuffledByFrame) {
  std::vector<IdOrientationAndDirection> placements;
  // GenerateColors reads just the id; the other fields are filler.
  for (int id : {4, 7, 9, 2}) placements.push_back({id, true, false, 0, false});
  LetterExposer::GenerateColors(placements, 41);
  // A copy, because Colors returns a reference to the map that the next call refills.
  const auto first = LetterExposer::Colors();
  ASSERT_EQ(first.size(), 4u);
  std::set<std::tuple<float, float, float>> distinct;
  for (const auto& [id, color] : first) {
    distinct.insert({color.r, color.g, color.b});
    EXPECT_FLOAT_EQ(std::max({color.r, color.g, color.b}), 1.0f);  // value 1
  }
  // Neighbouring hues lie 0.2 apart, so no two of the four colours can be equal.
  EXPECT_EQ(distinct.size(), 4u);
  LetterExposer::GenerateColors(placements, 41);
  EXPECT_EQ(LetterExposer::Colors(), first) << "same frame, same order";
  // An empty list still clears the colours of the previous grid.
  LetterExposer::GenerateColors({}, 3);
  EXPECT_TRUE(LetterExposer::Colors().empty());
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto
