#pragma once
/// The letter tiles' colours: one component beside the board that, after the
/// cells have drawn themselves for their state each frame, paints the grid's
/// tiles and the found-words display from the palette. The cells keep their
/// own rules (which state, visibility, the letter's alpha); this only says
/// which colour each state has.
///
/// | cell                  | state                         | tile           | letter |
/// |-----------------------|-------------------------------|----------------|--------|
/// | grid                  | Normal, Revealed              | kTile          | kInk   |
/// | grid                  | Selected                      | kPrimary       | kInk   |
/// | grid                  | falling or sliding            | kTileMoving    | kInk   |
/// | grid                  | Deactivated (being consumed)  | kSuccess       | kPaper |
/// | found-words display   | Revealed, Normal (found)      | kSuccess       | kPaper |
/// | found-words display   | Uncovered (not found yet)     | kHidden        | kPaper |
/// | any, holding a coin   | any                           | bubble kGold   |        |
///
/// A word's completion mark gets its face here too: a kSuccess background
/// covering the word's tiles in the found-words display and the word on it in
/// kPaper, at the letters' size, drawn with the tiles as the mark grows.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board/state/data_oriented_letter_solver_script.h"
#include "engine/core/frame_loop.h"
#include "engine/scene/component.h"
#include "engine/scene/sprite.h"

namespace Lettora::Scripts::Runtime::Look {

class TileLook final : public engine::scene::Behaviour {
 public:
  TileLook() { ReceiveUpdates(kLateUpdate); }
  engine::scene::Ref<Proto::DataOrientedLetterSolverScript> board;
  /// Calls its argument with every cell to paint and whether that cell is in
  /// the found-words display; empty: the board's grid and display.
  using CellVisitor = std::function<void(Proto::LetterExposer&, bool foundDisplay)>;
  std::function<void(const CellVisitor&)> cells;
  /// The tiles' drawn face, a picture in kTile's colour; empty or without its
  /// texture, each tile is a plain square of its colour.
  engine::scene::SpriteRef face;

  /// The colours of one cell for its place and state (public for tests).
  struct CellColours {
    engine::core::Color tile, letter;
  };
  static CellColours ColoursOf(Proto::LetterState state, bool foundDisplay);
  /// The tint that draws the face (kTile) in `colour`: each channel's ratio,
  /// at most 1, the alpha kept.
  static engine::core::Color FaceTint(engine::core::Color colour);
  /// The drawn face of a completion mark, made once under `parent` (the
  /// found-words display, drawn with the tiles).
  static engine::scene::GameObject& MakeCompletionMarkFace(engine::scene::Transform& parent);
  /// Puts `face` just in front of `mark` at the mark's scale and gives it a
  /// kSuccess background over tiles of 1 / `letterRatio` world units and
  /// `word` on it; the mark's own shape is hidden.
  static void DressCompletionMark(engine::scene::GameObject& face, engine::scene::GameObject& mark,
                                  const std::string& word, float letterRatio);
  /// How far in front of its mark a face is drawn, in world units.
  static constexpr float kFaceLead = 0.1f;
  /// Moves a mark over the middle of its word's first and last tiles in the
  /// found-words display, its depth kept.
  static void PlaceCompletionMark(engine::scene::GameObject& mark, const Proto::LetterExposer& first,
                                  const Proto::LetterExposer& last);
  /// Paints every cell of the board now.
  void Paint();

 protected:
  void LateUpdate() override;
  void OnDestroy() override { paint_.Reset(); }

 private:
  void PaintCompletionMarks(Proto::DataOrientedLetterSolverScript& solver);

  engine::core::FrameCallbackHandle paint_;
  // The face as drawn: its pixels per unit make its own size the tile's (a sliced one would keep its corners'
  // pixels and round a small tile more than its picture).
  engine::scene::SpriteRef faceSource_, faceDrawn_;
  // Each mark's face; the next frame's list is built in kept_, so their storage is reused.
  using Faces = std::vector<std::pair<const engine::scene::GameObject*, engine::scene::Ref<engine::scene::GameObject>>>;
  Faces faces_;
  Faces kept_;
};

}  // namespace Lettora::Scripts::Runtime::Look
