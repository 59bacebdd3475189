#include "app/scene_description/tile_look.h"

#include "app/scene_description/look.h"
#include "board/cell/letter_template.h"
#include "board/found/found_words.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/sprite.h"
#include "engine/scene/text.h"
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

size_t CodePoints(const std::string& utf8) {
  size_t n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

const engine::scene::Prefab& MarkLabel() {
  static const engine::scene::Prefab label("MarkLabel", false, [](engine::scene::SceneBuilder& b, engine::scene::GameObject& root) {
    b.AddText(root, "Word", engine::scene::UiRect::At({0, 0}, {1, 1}), "", 1);
  });
  return label;
}

}  // namespace

void TileLook::DressCompletionMark(engine::scene::GameObject& mark, const std::string& word, float letterRatio) {
  const float ratio = letterRatio > 0 ? letterRatio : 1;
  // The mark grows from 0 to its own scale 1: sizes are in its parent's units.
  const engine::scene::Transform* parent = mark.GetTransform().Parent();
  const float unit = parent ? std::abs(parent->LossyScale().x) : 1;
  if (!(unit > 0)) return;
  const float height = Proto::LetterTemplateLayout::kCellSize / ratio / unit;
  const float width = static_cast<float>(CodePoints(word)) * height;
  auto* text = mark.GetComponentInChildren<engine::scene::Text>(true);
  if (!text) text = engine::scene::Instantiate(MarkLabel(), mark.GetTransform()).GetComponentInChildren<engine::scene::Text>(true);
  std::vector<engine::scene::SpriteRenderer*> backgrounds;
  mark.GetComponentsInChildren(backgrounds, true);
  for (auto* background : backgrounds) {
    background->SetSize({width, height});
    Tint(background, Palette::kSuccess);
  }
  if (!text) return;
  if (text->GetText() != word) text->SetText(word);
  const float size = Proto::LetterTemplateLayout::kLetterFontSize * height;
  if (text->FontSize() != size) text->SetFontSize(size);
  if (auto* rect = text->GetRectTransform(); rect && !(rect->SizeDelta() == engine::core::Vector2{width, height})) {
    rect->SetSizeDelta({width, height});
  }
  Tint(text, Palette::kPaper);
}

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
  if (auto* solver = board.Get()) {
    for (auto& ref : solver->wordFoundCompleteExposers) {
      auto* mark = ref.Get();
      const auto* exposer = mark ? mark->GetComponent<Proto::WordFoundCompleteExposer>() : nullptr;
      if (exposer && !exposer->word.empty()) DressCompletionMark(*mark, exposer->word, solver->letterRatio);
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
