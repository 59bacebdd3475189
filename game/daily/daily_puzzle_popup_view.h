#pragma once
/// The daily puzzle calendar's scene parts: six weeks of seven day cells, the
/// column headers, the month title, the play and classic buttons, the gift
/// progress bar and the back button, as the scene description sets them.

#include <array>

#include "engine/core/math.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "meta/daily/daily_puzzle_month_grid.h"
#include "ui/widgets/shapes/rounded_polygons.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {

/// One date of the grid: its face takes the colour of its state.
struct DayCellView {
  engine::scene::GameObject* Root = nullptr;
  engine::scene::Button* Button = nullptr;
  Common::UI::PolygonRoundCorner* Face = nullptr;
  engine::scene::Text* Label = nullptr;
  /// The ring around the selected date.
  engine::scene::GameObject* Selection = nullptr;
  /// The coin shown on an older date still to pay.
  engine::scene::GameObject* PriceMark = nullptr;

  /// Shows the cell for `state`; an invisible cell is hidden and takes no touch.
  void SetState(DayState state, int dayOfMonth);
  void SetSelected(bool selected);
};

/// The face colour of each cell state.
engine::core::Color DayFaceColor(DayState state);

class DailyPuzzlePopupExposer final : public engine::scene::Behaviour {
 public:
  static constexpr int kWeeks = 6;

  /// The whole calendar, faded out while a popup covers it.
  engine::scene::CanvasGroup* MainGroup = nullptr;
  engine::scene::Button* BackButton = nullptr;
  engine::scene::Text* Title = nullptr;
  std::array<engine::scene::Text*, 7> ColumnHeaders{};
  std::array<engine::scene::GameObject*, kWeeks> WeekRows{};
  std::array<std::array<DayCellView, 7>, kWeeks> Days{};

  engine::scene::CanvasGroup* PlayButtonGroup = nullptr;
  engine::scene::Button* PlayButton = nullptr;
  /// The selected date's day of the month, on the play button.
  engine::scene::Text* PlayDayText = nullptr;
  engine::scene::GameObject* PriceMarker = nullptr;
  engine::scene::Text* PriceText = nullptr;
  engine::scene::CanvasGroup* ClassicButtonGroup = nullptr;
  engine::scene::Button* PlayClassicButton = nullptr;

  engine::scene::CanvasGroup* ProgressGroup = nullptr;
  /// Its right anchor follows the month's share of finished dates.
  engine::scene::RectTransform* ProgressFill = nullptr;
  engine::scene::Text* ProgressText = nullptr;
  /// The count at which the next gift of the month waits.
  engine::scene::Text* NextGiftText = nullptr;
};

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
