/*
 * Checks what TileLook does to letter tiles and completion marks by reading back renderers, texts
 * and transforms in a small test scene. The state tests share a fixture whose board asks for cells
 * through a callback; they add a cell, change its state, run a frame and compare colours. The mark
 * tests call TileLook's static functions directly and need no frame. Expected colours are read
 * from Palette rather than written as numbers.
 */
#include "app/scene_description/tile_look.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "shared/look/look.h"
#include "board/cell/letter_template.h"
#include "engine/di/container.h"
#include "engine/scene/game_object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/sprite.h"
#include "engine/scene/text.h"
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

  // The stored callback captures `this`, so a TileBed has to stay where it was built. It walks
  // `cells` anew on each call, which lets the look find cells that NewCell adds after loading.
  TileBed() {
    scene = &bed.Load(
        [this](engine::scene::SceneBuilder& b) {
          b.Object("Board").AddComponent<TileLook>().cells = [this](const TileLook::CellVisitor& paint) {
            for (auto& [cell, found] : cells) paint(*cell, found);
          };
        },
        [this](engine::di::Container& c) {
          // With an empty shared_ptr as its owner, this pointer shares no ownership: the container
          // can hand out the bed's tween manager, and releasing the binding deletes nothing.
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

// Alpha has its own parameter and expected.a is ignored, so one palette colour can be checked at
// different opacities. EXPECT rather than ASSERT lets every differing channel be reported.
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
    // This frame runs while `cells` is still empty, so the look has to accept an empty list and
    // pick up the later cell.
    t.bed.RunFrames(1);
    LetterExposer& cell = t.NewCell(c.foundDisplay);
    t.bed.RunFrames(1);
    // A state change redraws the cell in white at once and again at the end of the frame.
    cell.SetState(c.state);
    // The look must paint after the cell's own redraw at the end of the frame; painting earlier
    // would leave the coloured states white.
    t.bed.RunFrames(1);
    ExpectColour(cell.spriteRenderer.Get()->GetColor(), c.tile, 1, c.name);
    // For a word not found yet the letter takes its colour but keeps alpha 0, so painting must not
    // reveal the answer.
    ExpectColour(cell.text.Get()->GetColor(), c.letter, c.letterAlpha, c.name);
    EXPECT_FALSE(cell.spriteRendererInvalid.Get()->Enabled()) << c.name;
  }
}

TEST(TileLook, WithAFaceEachTileWearsItTintedToItsStatesColour) {
  const StateCase cases[] = {
      {"grid at rest", false, LetterState::Normal, Palette::kTile, Palette::kInk, 1},
      {"grid selected", false, LetterState::Selected, Palette::kPrimary, Palette::kInk, 1},
      {"found-words display, found", true, LetterState::Revealed, Palette::kSuccess, Palette::kPaper, 1},
  };
  for (const StateCase& c : cases) {
    TileBed t;
    engine::scene::Sprite face;
    face.key = "tiles/face";
    face.texture = "textures/tiles/face.svg";
    // Far larger than a tile, so the width check below fails if the sprite's own size decides how
    // big it is drawn.
    face.size = {128, 128};
    auto* look = t.scene->FindObjectOfType<TileLook>();
    look->face = std::make_shared<const engine::scene::Sprite>(face);
    LetterExposer& cell = t.NewCell(c.foundDisplay);
    cell.SetState(c.state);
    t.bed.RunFrames(1);
    const auto* tile = cell.spriteRenderer.Get();
    ASSERT_NE(tile->GetSprite(), nullptr) << c.name;
    EXPECT_EQ(tile->GetSprite()->texture, face.texture) << c.name;
    EXPECT_NEAR(tile->LocalBounds().width, 0.9f * Proto::LetterTemplateLayout::kCellSize, 1e-4f)
        << c.name << ": drawn at the tile's size, not the picture's own";
    // The face is drawn in kTile: tinted, its colour is the state's wherever the state is no lighter.
    const Color tint = tile->GetColor();
    // Tint times the face's own colour is what appears on screen. Suppose a kTile channel of 0.8:
    // a state of 0.4 is reached with a tint of 0.5, but 0.9 would need 1.125. With the tint capped
    // at 1 the result is 0.8, which is the minimum used for `want`.
    const Color drawn{tint.r * Palette::kTile.r, tint.g * Palette::kTile.g, tint.b * Palette::kTile.b, tint.a};
    const Color want{std::min(c.tile.r, Palette::kTile.r), std::min(c.tile.g, Palette::kTile.g),
                     std::min(c.tile.b, Palette::kTile.b), 1};
    ExpectColour(drawn, want, 1, c.name);
  }
}

// The expected width is the letter count divided by letterRatio, and the height is one divided by
// it: "WORD" at 2 gives 4 / 2 = 2 by 0.5. The last word has five bytes but three letters, so it
// expects 3 / 4 = 0.75; counting bytes would give 1.25.
struct MarkCase {
  const char* name;
  float parentScale;  ///< the found-words display's scale in world units
  float letterRatio;
  const char* word;
  float worldWidth, worldHeight;  ///< the word's tiles in the found-words display
};

TEST(TileLook, ACompletionMarkFaceCoversItsWordsTilesWithTheWordOnItAsTheMarkGrows) {
  const MarkCase cases[] = {
      {"unscaled display", 1, 1, "CAT", 3, 1},
      {"scaled display, small tiles", 0.01f, 2, "WORD", 2, 0.5f},
      {"letters beyond one byte", 0.5f, 4, "\xC3\x89T\xC3\x89", 0.75f, 0.25f},
  };
  for (const MarkCase& c : cases) {
    engine::testing::TestBed bed;
    engine::scene::GameObject* mark = nullptr;
    engine::scene::GameObject* display = nullptr;
    bed.Load([&](engine::scene::SceneBuilder& b) {
      display = &b.Object("Display");
      display->GetTransform().SetLocalScale({c.parentScale, c.parentScale, 1});
      mark = &b.Object("Mark");
      b.Object("Shape", mark).AddComponent<engine::scene::SpriteRenderer>();
    });
    mark->GetTransform().SetPosition({2, 3, 1});
    mark->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});  // halfway through its growth
    auto& face = TileLook::MakeCompletionMarkFace(display->GetTransform());
    // Dressing a second time must reuse what the first made; another label would break the count
    // of one checked below.
    for (int again = 0; again < 2; ++again) TileLook::DressCompletionMark(face, *mark, c.word, c.letterRatio);

    const auto at = face.GetTransform().Position();
    EXPECT_NEAR(at.x, 2, 1e-4f) << c.name;
    EXPECT_NEAR(at.y, 3, 1e-4f) << c.name;
    EXPECT_LT(at.z, 1) << c.name << ": in front of the mark and its tiles";
    EXPECT_NEAR(face.GetTransform().LocalScale().x, 0.5f, 1e-4f) << c.name;
    std::vector<engine::scene::Text*> labels;
    face.GetComponentsInChildren(labels, true);
    ASSERT_EQ(labels.size(), 1u) << c.name;
    EXPECT_EQ(labels[0]->GetText(), c.word) << c.name;
    ExpectColour(labels[0]->GetColor(), Palette::kPaper, 1, c.name);
    const auto* background = face.GetComponentInChildren<engine::scene::SpriteRenderer>(true);
    ExpectColour(background->GetColor(), Palette::kSuccess, 1, c.name);
    // Size is in the display's units, and parentScale turns it into world units: at 0.01, a world
    // width of 2 needs a background 200 wide.
    EXPECT_NEAR(background->Size().x * c.parentScale, c.worldWidth, 1e-4f) << c.name;
    EXPECT_NEAR(background->Size().y * c.parentScale, c.worldHeight, 1e-4f) << c.name;
    EXPECT_NEAR(labels[0]->GetRectTransform()->SizeDelta().x, background->Size().x, 1e-4f) << c.name;
    EXPECT_NEAR(labels[0]->FontSize(), Proto::LetterTemplateLayout::kLetterFontSize * background->Size().y, 1e-4f)
        << c.name << ": the tiles' letter size";
    EXPECT_FALSE(mark->GetComponentInChildren<engine::scene::SpriteRenderer>(true)->Enabled())
        << c.name << ": the mark's own shape is hidden";
  }
}

// The found-words display is laid out, then moved into place after its marks
// were made: a mark follows the middle of its word's tiles, at its own depth.
TEST(TileLook, ACompletionMarkFollowsItsWordWhenTheDisplayMoves) {
  TileBed t;
  LetterExposer& first = t.NewCell(true);
  LetterExposer& last = t.NewCell(true);
  auto& display = engine::scene::Instantiate(*t.scene, *t.letter);
  first.GetGameObject().GetTransform().SetParent(&display.GetTransform(), false);
  last.GetGameObject().GetTransform().SetParent(&display.GetTransform(), false);
  first.GetGameObject().GetTransform().SetLocalPosition({0, 0, 0});
  last.GetGameObject().GetTransform().SetLocalPosition({2, 0, 0});
  auto& mark = engine::scene::Instantiate(*t.scene, *t.letter);
  mark.GetTransform().SetPosition({1, 0, -0.5f});
  // Moving the display carries both cells along but not the mark, which is no child of it and
  // stays at x 1.
  display.GetTransform().SetPosition({5, -3, 0});

  TileLook::PlaceCompletionMark(mark, first, last);
  const auto at = mark.GetTransform().Position();
  // The cells now stand at x 5 and 7, so their middle is 6.
  EXPECT_NEAR(at.x, 6, 1e-4f);
  EXPECT_NEAR(at.y, -3, 1e-4f);
  EXPECT_NEAR(at.z, -0.5f, 1e-4f) << "the mark keeps its depth in front of the tiles";
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Look
