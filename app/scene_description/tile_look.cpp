#include "app/scene_description/tile_look.h"

#include "app/scene_description/look.h"
#include "board/cell/letter_template.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace Lettora::Scripts::Runtime::Look {

using engine::core::Color;
using Proto::LetterExposer;
using Proto::LetterState;

TileLook::CellColours TileLook::ColoursOf(LetterState state, bool foundDisplay) {
  if (foundDisplay) {
    return {state == LetterState::Uncovered ? Palette::kHidden : Palette::kSuccess, Palette::kPaper};
  }
  switch (state) {
    case LetterState::Selected:
      return {Palette::kPrimary, Palette::kInk};
    case LetterState::Deactivated:
      return {Palette::kSuccess, Palette::kPaper};
    case LetterState::Uncovered:
      return {Palette::kHidden, Palette::kPaper};
    case LetterState::StartFalling:
    case LetterState::StartSliding:
    case LetterState::Sliding:
    case LetterState::Falling:
      return {Palette::kTileMoving, Palette::kInk};
    case LetterState::Normal:
    case LetterState::Revealed:
      break;
  }
  return {Palette::kTile, Palette::kInk};
}

namespace {

constexpr float kTileFace = 0.9f * Proto::LetterTemplateLayout::kCellSize;

void PaintCell(LetterExposer* cell, bool foundDisplay) {
  if (!cell || !cell->GetGameObject().ActiveInHierarchy()) return;
  const TileLook::CellColours colours = TileLook::ColoursOf(cell->State(), foundDisplay);
  // The cell decides what shows: its alphas are kept, only the hue is the palette's.
  if (auto* tile = cell->spriteRenderer.Get()) {
    // A thin gap between neighbours; the collider keeps the whole cell.
    tile->SetSize({kTileFace, kTileFace});
    engine::core::Color c = colours.tile;
    c.a = tile->GetColor().a;
    tile->SetColor(c);
  }
  if (auto* letter = cell->text.Get()) {
    engine::core::Color c = colours.letter;
    c.a = letter->GetColor().a;
    letter->SetColor(c);
  }
  if (auto* bubble = cell->bubbleCoinSpriteRenderer.Get()) bubble->SetColor(Palette::kGold);
  // Nothing shows the invalid-word overlay yet; drawn, it would hide the tile.
  if (auto* invalid = cell->spriteRendererInvalid.Get()) invalid->SetEnabled(false);
}

/// The palette's hue with the alpha the board gave.
template <class T>
void Tint(T* graphic, Color color) {
  if (!graphic) return;
  color.a = graphic->GetColor().a;
  graphic->SetColor(color);
}

}  // namespace

void TileLook::Paint() {
  if (auto* solver = board.Get()) {
    // The board fades these in and out in white: its alphas, our hues.
    Tint(solver->cellsFadeBackgroundSprite.Get(), Palette::kNight);
    Tint(solver->previewTextBackground.Get(), Palette::kPrimary);
    Tint(solver->bonusWordCountToNextStarImage.Get(), Palette::kGold);
    for (auto& image : solver->activeColorImages) Tint(image.Get(), Palette::kPrimary);
    if (auto* message = solver->tutorialMessage.Get()) {
      if (auto* text = message->GetComponentInChildren<engine::scene::Text>(true)) Tint(text, Palette::kPaper);
    }
  }
  const CellVisitor paint = [](LetterExposer& cell, bool foundDisplay) { PaintCell(&cell, foundDisplay); };
  if (cells) {
    cells(paint);
  } else if (auto* solver = board.Get()) {
    for (auto& cell : solver->chars) PaintCell(cell.Get(), false);
    for (auto& line : solver->charsFound) {
      for (auto& cell : line) PaintCell(cell.Get(), true);
    }
  }
}

void TileLook::LateUpdate() {
  // Cells redraw themselves at the end of the frame; registering again each
  // frame keeps this pass after theirs, whenever they were made.
  paint_.Reset();
  paint_ = GetScene().Manager().Loop().Add(engine::core::Phase::EndOfFrame, [this] { Paint(); });
}

}  // namespace Lettora::Scripts::Runtime::Look
