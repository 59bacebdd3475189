#pragma once
/// The letter-cell template: tile, invalid-word overlay, crescent moon and
/// coin bubble, the letter, a collider, the consume timeline and the hint
/// particles, wired into one LetterExposer.

#include <memory>

#include "board/cell/letter_exposer.h"
#include "engine/scene/prefab.h"

namespace Lettora::Scripts::Runtime::Proto {

/// The cell's authored sizes (world units) and the length of its consume timeline.
struct LetterTemplateLayout {
  static constexpr float kCellSize = 1.0f;
  static constexpr float kCoinSize = 0.6f;
  static constexpr float kLetterFontSize = 0.7f;
  static constexpr double kConsumeSeconds = 0.25;
};

std::shared_ptr<const engine::scene::Prefab> MakeLetterTemplate();

}  // namespace Lettora::Scripts::Runtime::Proto
