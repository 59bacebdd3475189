#include "app/scene_description/tile_look.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "shared/look/look.h"
#include "board/cell/letter_template.h"
#include "board/found/found_words.h"
#include "engine/scene/graphic.h"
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

Color TileLook::FaceTint(Color colour) {
  const auto ratio = [](float want, float has) { return has > 0 ? std::min(1.0f, want / has) : 1.0f; };
  return {ratio(colour.r, Palette::kTile.r), ratio(colour.g, Palette::kTile.g), ratio(colour.b, Palette::kTile.b), colour.a};
}

namespace {

constexpr float kTileFace = 0.9f * Proto::LetterTemplateLayout::kCellSize;

void PaintCell(LetterExposer* cell, bool foundDisplay, const engine::scene::SpriteRef& face) {
  if (!cell || !cell->GetGameObject().ActiveInHierarchy()) return;
  const TileLook::CellColours colours = TileLook::ColoursOf(cell->State(), foundDisplay);
  // The cell decides what shows: its alphas are kept, only the hue is the palette's.
  if (auto* tile = cell->spriteRenderer.Get()) {
    // A thin gap between neighbours; the collider keeps the whole cell.
    tile->SetSize({kTileFace, kTileFace});
    engine::core::Color c = colours.tile;
    if (face && !face->texture.empty()) {
      if (tile->GetSprite() != face) tile->SetSprite(face);
      c = TileLook::FaceTint(c);
    }
    c.a = tile->GetColor().a;
    tile->SetColor(c);
  }
  if (auto* letter = cell->text.Get()) {
    engine::core::Color c = colours.letter;
    c.a = letter->GetColor().a;
    letter->SetColor(c);
  }
  if (auto* bubble = cell->bubbleCoinSpriteRenderer.Get()) bubble->SetColor(Palette::kGold);
  // The invalid-word overlay shows only while the board fades it in and out, on the tile's face.
  if (auto* invalid = cell->spriteRendererInvalid.Get()) {
    engine::core::Color c = Palette::kAlert;
    if (face && !face->texture.empty()) {
      if (invalid->GetSprite() != face) invalid->SetSprite(face);
      c = TileLook::FaceTint(c);
    }
    c.a = invalid->GetColor().a;
    invalid->SetColor(c);
    invalid->SetSize({kTileFace, kTileFace});
    invalid->SetEnabled(c.a > 0);
  }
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

const engine::scene::Prefab& MarkFace() {
  static const engine::scene::Prefab face("CompletionMarkFace", false, [](engine::scene::SceneBuilder& b, engine::scene::GameObject& root) {
    b.Object("Background", &root).AddComponent<engine::scene::SpriteRenderer>();
    b.AddText(root, "Word", engine::scene::UiRect::At({0, 0}, {1, 1}), "", 1);
  });
  return face;
}

}  // namespace

void TileLook::PlaceCompletionMark(engine::scene::GameObject& mark, const LetterExposer& first,
                                   const LetterExposer& last) {
  // The display settles after the marks are made: each frame the mark follows its word.
  const auto pa = first.GetGameObject().GetTransform().Position();
  const auto pb = last.GetGameObject().GetTransform().Position();
  auto& transform = mark.GetTransform();
  const auto now = transform.Position();
  const engine::core::Vector3 middle{(pa.x + pb.x) * 0.5f, (pa.y + pb.y) * 0.5f, now.z};
  if (!(middle == now)) transform.SetPosition(middle);
}

namespace {

/// The first and last tiles of `word` in the found-words display, or nulls.
std::pair<const LetterExposer*, const LetterExposer*> WordEnds(const Proto::DataOrientedLetterSolverScript& board,
                                                               const std::string& word) {
  const auto line = board.Grid().lineDic.find(word);
  const auto column = board.Grid().columnDic.find(word);
  if (line == board.Grid().lineDic.end() || column == board.Grid().columnDic.end() || line->second < 0 ||
      column->second < 0) {
    return {};
  }
  const auto row = static_cast<size_t>(line->second);
  const auto first = static_cast<size_t>(column->second);
  const size_t length = CodePoints(word);
  if (length == 0 || row >= board.Grid().charsFound.size() || first + length > board.Grid().charsFound[row].size()) {
    return {};
  }
  return {board.Grid().charsFound[row][first].Get(), board.Grid().charsFound[row][first + length - 1].Get()};
}

}  // namespace

engine::scene::GameObject& TileLook::MakeCompletionMarkFace(engine::scene::Transform& parent) {
  return engine::scene::Instantiate(MarkFace(), parent);
}

void TileLook::DressCompletionMark(engine::scene::GameObject& face, engine::scene::GameObject& mark, const std::string& word,
                                   float letterRatio) {
  const float ratio = letterRatio > 0 ? letterRatio : 1;
  // The face is drawn with the tiles, a little in front of them, and grows with the mark.
  auto& transform = face.GetTransform();
  const auto at = mark.GetTransform().Position();
  const engine::core::Vector3 place{at.x, at.y, at.z - kFaceLead};
  if (!(transform.Position() == place)) transform.SetPosition(place);
  const auto scale = mark.GetTransform().LocalScale();
  if (!(transform.LocalScale() == scale)) transform.SetLocalScale(scale);
  const engine::scene::Transform* parent = transform.Parent();
  const float unit = parent ? std::abs(parent->LossyScale().x) : 1;
  if (!(unit > 0)) return;
  const float height = Proto::LetterTemplateLayout::kCellSize / ratio / unit;
  const float width = static_cast<float>(CodePoints(word)) * height;
  if (auto* background = face.GetComponentInChildren<engine::scene::SpriteRenderer>(true)) {
    background->SetSize({width, height});
    background->SetColor(Palette::kSuccess);
  }
  if (auto* text = face.GetComponentInChildren<engine::scene::Text>(true)) {
    if (text->GetText() != word) text->SetText(word);
    const float size = Proto::LetterTemplateLayout::kLetterFontSize * height;
    if (text->FontSize() != size) text->SetFontSize(size);
    if (auto* rect = text->GetRectTransform(); rect && !(rect->SizeDelta() == engine::core::Vector2{width, height})) {
      rect->SetSizeDelta({width, height});
    }
    text->SetColor(Palette::kPaper);
  }
  // The mark's own shape lies in the interface, under the display's fade: the face stands for it.
  // Kept between calls: this runs every frame, and an idle frame allocates nothing.
  static thread_local std::vector<engine::scene::SpriteRenderer*> own;
  own.clear();
  mark.GetComponentsInChildren(own, true);
  for (auto* sprite : own) sprite->SetEnabled(false);
}

void TileLook::Paint() {
  if (auto* solver = board.Get()) {
    // The board fades these in and out in white: its alphas, our hues.
    Tint(solver->Refs().cellsFadeBackgroundSprite.Get(), Palette::kNight);
    Tint(solver->Refs().previewTextBackground.Get(), Palette::kPrimary);
    Tint(solver->Refs().bonusWordCountToNextStarImage.Get(), Palette::kGold);
    // The dial's track: dark under the gold sector that fills toward the next star.
    for (auto& image : solver->Refs().activeColorImages) Tint(image.Get(), Palette::kNight);
  }
  if (face != faceSource_) {
    faceSource_ = face;
    faceDrawn_ = nullptr;
    if (face && !face->texture.empty() && face->size.x > 0) {
      auto drawn = std::make_shared<engine::scene::Sprite>(*face);
      drawn->pixelsPerUnit = face->size.x / kTileFace;
      faceDrawn_ = std::move(drawn);
    }
  }
  const CellVisitor paint = [this](LetterExposer& cell, bool foundDisplay) { PaintCell(&cell, foundDisplay, faceDrawn_); };
  if (cells) {
    cells(paint);
  } else if (auto* solver = board.Get()) {
    for (auto& cell : solver->Grid().chars) PaintCell(cell.Get(), false, faceDrawn_);
    for (auto& line : solver->Grid().charsFound) {
      for (auto& cell : line) PaintCell(cell.Get(), true, faceDrawn_);
    }
  }
  if (auto* solver = board.Get()) PaintCompletionMarks(*solver);
}

void TileLook::PaintCompletionMarks(Proto::DataOrientedLetterSolverScript& solver) {
  auto* container = solver.Refs().charsFoundContainer.Get();
  kept_.clear();
  for (auto& ref : solver.Grid().wordFoundCompleteExposers) {
    auto* mark = ref.Get();
    const auto* exposer = mark ? mark->GetComponent<Proto::WordFoundCompleteExposer>() : nullptr;
    if (!exposer || exposer->word.empty() || !container) continue;
    if (const auto [first, last] = WordEnds(solver, exposer->word); first && last) {
      PlaceCompletionMark(*mark, *first, *last);
    }
    engine::scene::Ref<engine::scene::GameObject> face;
    for (auto& [known, made] : faces_)
      if (known == mark && made.Get()) face = made;
    if (!face.Get()) face = &MakeCompletionMarkFace(container->GetTransform());
    DressCompletionMark(*face.Get(), *mark, exposer->word, solver.Grid().letterRatio);
    kept_.emplace_back(mark, face);
  }
  // A level's marks go with the level: their faces too.
  for (auto& [mark, face] : faces_) {
    const bool stays = std::any_of(kept_.begin(), kept_.end(), [mark = mark](const auto& k) { return k.first == mark; });
    if (auto* object = face.Get(); object && !stays) object->GetScene().Destroy(*object);
  }
  std::swap(faces_, kept_);
}

void TileLook::LateUpdate() {
  // Cells redraw themselves at the end of the frame; registering again when
  // one was made since keeps this pass after theirs.
  engine::core::FrameLoop& loop = GetScene().Manager().Loop();
  if (loop.RunsLast(engine::core::Phase::EndOfFrame, paint_)) return;
  paint_.Reset();
  paint_ = loop.Add(engine::core::Phase::EndOfFrame, [this] { Paint(); });
}

}  // namespace Lettora::Scripts::Runtime::Look
