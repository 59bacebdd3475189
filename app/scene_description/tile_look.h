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
/// kPaper, at the letters' size.

#include <functional>
#include <string>

#include "board/state/data_oriented_letter_solver_script.h"
#include "engine/core/frame_loop.h"
#include "engine/scene/component.h"

namespace Lettora::Scripts::Runtime::Look {

class TileLook final : public engine::scene::Behaviour {
 public:
  TileLook() { ReceiveUpdates(kLateUpdate); }
  engine::scene::Ref<Proto::DataOrientedLetterSolverScript> board;
  /// Calls its argument with every cell to paint and whether that cell is in
  /// the found-words display; empty: the board's grid and display.
  using CellVisitor = std::function<void(Proto::LetterExposer&, bool foundDisplay)>;
  std::function<void(const CellVisitor&)> cells;

  /// The colours of one cell for its place and state (public for tests).
  struct CellColours {
    engine::core::Color tile, letter;
  };
  static CellColours ColoursOf(Proto::LetterState state, bool foundDisplay);
  /// Sizes and paints one completion mark for `word` over tiles of
  /// 1 / `letterRatio` world units, whatever its parent's scale; the word's
  /// label is added the first time.
  static void DressCompletionMark(engine::scene::GameObject& mark, const std::string& word, float letterRatio);
  /// Paints every cell of the board now.
  void Paint();

 protected:
  void LateUpdate() override;
  void OnDestroy() override { paint_.Reset(); }

 private:
  engine::core::FrameCallbackHandle paint_;
};

}  // namespace Lettora::Scripts::Runtime::Look
