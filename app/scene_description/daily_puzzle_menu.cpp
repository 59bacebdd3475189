/*
 * Builds the daily puzzle calendar as a tree of scene objects and gives the view component a
 * pointer to each part that changes later. The month, column headers, dates, counts and prices
 * start as empty text, for whoever holds the view to fill in. Parts are made from the back
 * forward, so the backdrop comes first and the timed puzzle's additions last. The view is bound
 * only at the end, once the fields set here point at their objects.
 */
#include "app/scene_description/daily_puzzle_menu.h"
#include "app/scene_description/timed_daily_puzzle.h"

#include <string>

#include "engine/scene/game_object.h"
#include "game/daily/daily_puzzle_popup_view.h"
#include "shared/look/look.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

namespace {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;

// One step serves both columns and rows: a cell is 124 across, so neighbours stand 16 apart.
constexpr float kCellStep = 140;
constexpr float kFirstWeekY = 420;

// Column 3 is the middle of the week: column 0 gives -420 and column 6 gives 420. With half a
// cell, 62, the outer edges reach 482, inside the row's half width of 500.
float ColumnX(int column) { return (static_cast<float>(column) - 3.0f) * kCellStep; }

DailyPuzzle::DayCellView AddDay(SceneBuilder& b, GameObject& week, int column) {
  DailyPuzzle::DayCellView cell;
  cell.Button = &b.AddButton(week, "Day" + std::to_string(column), UiRect::At({ColumnX(column), 0}, {124, 124}));
  GameObject& face = cell.Button->GetGameObject();
  cell.Root = &face;
  // Reaches 8 past the button on each side and is made before the face, so only a gold border
  // shows around it. At 140 across it exactly fills the cell step; a wider one would run into the
  // next day.
  cell.Selection = &Look::AddPanel(b, face, "Selected", UiRect::Stretch(-8), Palette::kGold, Palette::kGold).GetGameObject();
  cell.Face = &Look::AddPanel(b, face, "Face", UiRect::Stretch(), Palette::kDusk, Palette::kDusk);
  cell.Label = &b.AddText(face, "Date", UiRect::Stretch(), "", TypeScale::kHeading);
  // The date stretches over the whole face, so it is kept out of the raycast and leaves taps to
  // the button.
  cell.Label->SetRaycastTarget(false);
  cell.PriceMark = &Look::AddPanel(b, face, "Coin", UiRect::At({44, 44}, {30, 30}), Palette::kGold, Palette::kPrimary).GetGameObject();
  return cell;
}

}  // namespace

void BuildDailyPuzzleMenu(SceneBuilder& b, GameObject& root) {
  GameObject& screen = b.Ui("DailyPuzzle", root, UiRect::Stretch());
  auto& view = screen.AddComponent<DailyPuzzle::DailyPuzzlePopupExposer>();
  view.MainGroup = &b.AddCanvasGroup(screen);
  Look::AddBackdrop(b, screen);
  Look::AddLocalisedText(b, screen, "Heading", UiRect::At({0, 840}, {700, 110}), "DailyPuzzle_Presentation_Popup_Title",
                         TypeScale::kTitle);
  view.BackButton = &b.AddButton(screen, "BackButton", UiRect::At({-430, 840}, {170, 120}));
  Look::StyleButton(b, *view.BackButton, Palette::kSecondary, "DailyPuzzle_Popup_Back", TypeScale::kBody);
  view.Title = &b.AddText(screen, "Month", UiRect::At({-120, 700}, {700, 100}), "", TypeScale::kHeading);
  view.Title->SetColor(Palette::kGold);

  // Below the foreground's balances, which stand at the top right over every menu; the progress, play and next
  // level rows under it keep clear of one another and of the banner's band under the menus.
  GameObject& calendar = b.Ui("Calendar", screen, UiRect::At({0, -100}, {1000, 1100}));
  Look::AddPanel(b, calendar, "Card", UiRect::At({0, 120}, {1010, 1000}), Palette::kNight, Palette::kDusk);
  for (int column = 0; column < 7; ++column) {
    view.ColumnHeaders[static_cast<size_t>(column)] =
        &b.AddText(calendar, "Header" + std::to_string(column), UiRect::At({ColumnX(column), 515}, {120, 70}), "", TypeScale::kBody);
  }
  // Row 0 stands at 420 and each later one 140 lower, so a sixth row would be at -280. The view's
  // arrays must hold kWeeks rows of seven days.
  for (int w = 0; w < DailyPuzzle::DailyPuzzlePopupExposer::kWeeks; ++w) {
    GameObject& week = b.Ui("Week" + std::to_string(w), calendar,
                            UiRect::At({0, kFirstWeekY - kCellStep * static_cast<float>(w)}, {1000, 130}));
    view.WeekRows[static_cast<size_t>(w)] = &week;
    for (int d = 0; d < 7; ++d) view.Days[static_cast<size_t>(w)][static_cast<size_t>(d)] = AddDay(b, week, d);
  }

  // The rows below the card leave 20 between them: the card ends at -480, progress spans -500 to
  // -620, play -640 to -790, and classic starts at -810. Making one taller means moving those
  // under it.
  GameObject& progress = b.Ui("Progress", screen, UiRect::At({0, -560}, {900, 120}));
  view.ProgressGroup = &b.AddCanvasGroup(progress);
  GameObject& track = b.Ui("Track", progress, UiRect::At({-80, 0}, {700, 56}));
  Look::AddPanel(b, track, "Back", UiRect::Stretch(), Palette::kDusk, Palette::kDusk);
  // Anchored to the track's left edge at full height and zero width, with its pivot on that edge,
  // so it grows to the right only. A width of 350 would fill half of the 700 track.
  GameObject& fill = b.Ui("Fill", track, UiRect{{0, 0}, {0, 1}, {0, 0.5f}, {}, {0, 0}});
  Look::AddPanel(b, fill, "Face", UiRect::Stretch(), Palette::kSuccess, Palette::kSuccess);
  view.ProgressFill = fill.GetRectTransform();
  view.ProgressText = &b.AddText(track, "Count", UiRect::Stretch(), "", TypeScale::kBody);
  GameObject& gift = b.Ui("Gift", progress, UiRect::At({360, 0}, {110, 110}));
  Look::AddPanel(b, gift, "Box", UiRect::Stretch(), Palette::kGold, Palette::kPrimary);
  view.NextGiftText = &b.AddText(gift, "At", UiRect::Stretch(), "", TypeScale::kBody);
  view.NextGiftText->SetColor(Palette::kInk);

  GameObject& play = b.Ui("PlayContainer", screen, UiRect::At({0, -715}, {600, 150}));
  view.PlayButtonGroup = &b.AddCanvasGroup(play);
  view.PlayButton = &b.AddButton(play, "PlayButton", UiRect::Stretch());
  Look::StyleButton(b, *view.PlayButton, Palette::kPrimary, "DailyPuzzle_Popup_Play");
  GameObject& face = view.PlayButton->GetGameObject();
  view.PlayDayText = &b.AddText(face, "Day", UiRect::At({-220, 0}, {120, 120}), "", TypeScale::kHeading);
  view.PlayDayText->SetRaycastTarget(false);
  view.PriceMarker = &Look::AddPanel(b, face, "Price", UiRect::At({230, 0}, {120, 90}), Palette::kGold, Palette::kGold).GetGameObject();
  // The price is a child of the marker, so hiding the marker hides both.
  view.PriceText = &b.AddText(*view.PriceMarker, "Coins", UiRect::Stretch(), "", TypeScale::kBody);
  view.PriceText->SetColor(Palette::kInk);
  view.PriceText->SetRaycastTarget(false);

  GameObject& classic = b.Ui("ClassicContainer", screen, UiRect::At({0, -860}, {600, 100}));
  view.ClassicButtonGroup = &b.AddCanvasGroup(classic);
  view.PlayClassicButton = &b.AddButton(classic, "PlayClassicButton", UiRect::Stretch());
  Look::StyleButton(b, *view.PlayClassicButton, Palette::kSecondary, "DailyPuzzle_Popup_Play_Classic", TypeScale::kBody);
  BuildTimedDailyPuzzleCalendar(b, screen);
  b.Bind("DailyPuzzleMenu", view);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
