#include "app/scene_description/tile_look.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "app/scene_description/look.h"
#include "board/cell/letter_template.h"
#include "engine/di/container.h"
#include "engine/scene/game_object.h"
#include "engine/scene/prefab.h"
#include "engine/testing/test_bed.h"
#include "engine/tween/tween_manager.h"

namespace Lettora::Scripts::Runtime::Look {
namespace {

using engine::core::Color;
using Proto::LetterExposer;
using Proto::LetterState;

/// A tile look over cells made after it (as the board makes a level's cells
/// long after the scene woke), each cell drawing itself for its state too.
struct TileBed {
  engine::testing::TestBed bed;
  engine::scene::Scene* scene = nullptr;
  std::shared_ptr<const engine::scene::Prefab> letter = Proto::MakeLetterTemplate();
  std::vector<std::pair<LetterExposer*, bool>> cells;

  TileBed() {
    scene = &bed.Load(
        [this](engine::scene::SceneBuilder& b) {
          b.Object("Board").AddComponent<TileLook>().cells = [this](const TileLook::CellVisitor& paint) {
            for (auto& [cell, found] : cells) paint(*cell, found);
          };
        },
        [this](engine::di::Container& c) {
          c.Bind<engine::tween::TweenManager>().FromInstance(
              std::shared_ptr<engine::tween::TweenManager>(std::shared_ptr<void>{}, &bed.Tweens()));
        });
  }
  LetterExposer& NewCell(bool foundDisplay) {
    auto& cell = *engine::scene::Instantiate(*scene, *letter).GetComponent<LetterExposer>();
    cell.text.Get()->SetText("A");
    cells.emplace_back(&cell, foundDisplay);
    return cell;
  }
};

void ExpectColour(Color actual, Color expected, float alpha, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
  EXPECT_NEAR(actual.a, alpha, 1e-4f) << what;
}

struct StateCase {
  const char* name;
  bool foundDisplay;
  LetterState state;
  Color tile, letter;
  float letterAlpha;  ///< the cell's own choice, kept
};

TEST(TileLook, PaintsEachStateAfterTheCellHasDrawnItselfThatFrame) {
  const StateCase cases[] = {
      {"grid at rest", false, LetterState::Normal, Palette::kTile, Palette::kInk, 1},
      {"grid selected", false, LetterState::Selected, Palette::kPrimary, Palette::kInk, 1},
      {"grid falling", false, LetterState::Falling, Palette::kTileMoving, Palette::kInk, 1},
      {"found-words display, found", true, LetterState::Revealed, Palette::kSuccess, Palette::kPaper, 1},
      {"found-words display, not found yet", true, LetterState::Uncovered, Palette::kHidden, Palette::kPaper, 0},
  };
  for (const StateCase& c : cases) {
    TileBed t;
    t.bed.RunFrames(1);
    LetterExposer& cell = t.NewCell(c.foundDisplay);
    t.bed.RunFrames(1);
    // A state change redraws the cell in white at once and again at the end of the frame.
    cell.SetState(c.state);
    t.bed.RunFrames(1);
    ExpectColour(cell.spriteRenderer.Get()->GetColor(), c.tile, 1, c.name);
    ExpectColour(cell.text.Get()->GetColor(), c.letter, c.letterAlpha, c.name);
    EXPECT_FALSE(cell.spriteRendererInvalid.Get()->Enabled()) << c.name;
  }
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Look
