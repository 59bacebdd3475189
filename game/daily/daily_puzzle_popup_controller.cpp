/*
 * Runs the daily puzzle calendar by turning clicks, menu changes and show requests into events for
 * a state machine, then doing each new state's work in OnState. An opening picks the month, lays
 * out the grid, draws the cells and ends in Select, which refreshes the play button. After a
 * finished daily level, a validation step and a gift step follow, each ending with a timed event.
 * Methods share the grid, the shown month, the level to show, the selected level and the closing
 * reason. The last two must be set before the event that closes the calendar is raised, because
 * the Closing state publishes them.
 */
#include "game/daily/daily_puzzle_popup_controller.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/date_format.h"
#include "engine/core/log.h"
#include "engine/rx/rx.h"
#include "meta/daily/daily_puzzle_unlock_save.h"
#include "shared/look/look.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {

namespace {

using S = DailyPuzzlePopupState;
using Reason = DailyPopupPuzzleClosingReason;
using ::Transitions::MenuType;

constexpr std::string_view kLogTag = "DailyPuzzle";

// These four helpers do nothing on a null widget, so callers need not check which parts of the
// view are set.
void SetShown(engine::scene::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
void Write(engine::scene::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}
void Fade(engine::scene::CanvasGroup* group, float alpha) {
  if (group) group->SetAlpha(alpha);
}
void Interactable(engine::scene::Button* button, bool value) {
  if (button) button->SetInteractable(value);
}

}  // namespace

// The switch has no default label, so a compiler can warn when a new state is left out. Future and
// Invisible share the colour returned after it.
engine::core::Color DayFaceColor(DayState state) {
  switch (state) {
    case DayState::Current: return Look::Palette::kPrimary;
    case DayState::Complete: return Look::Palette::kSuccess;
    case DayState::PastUnlocked: return Look::Palette::kSecondary;
    case DayState::PastLocked: return Look::Palette::kHidden;
    case DayState::Blocked: return Look::Palette::kAlert;
    case DayState::Future:
    case DayState::Invisible: break;
  }
  return Look::Palette::kDusk;
}

// An invisible day loses its root and its number. A future day keeps both but has a muted label.
// The selection mark is not touched here; SetSelected alone controls it.
void DayCellView::SetState(DayState state, int dayOfMonth) {
  SetShown(Root, state != DayState::Invisible);
  if (Face) Face->SetUniColor(DayFaceColor(state));
  Write(Label, state == DayState::Invisible ? std::string() : std::to_string(dayOfMonth));
  if (Label) Label->SetColor(state == DayState::Future ? Look::Palette::kHidden : Look::Palette::kPaper);
  Interactable(Button, IsPressable(state));
  SetShown(PriceMark, state == DayState::PastLocked);
}

void DayCellView::SetSelected(bool selected) { SetShown(Selection, selected); }

DailyPuzzlePopupController::DailyPuzzlePopupController(Dependencies deps) : own(std::move(deps)) {}

// Indexes the grid without a bounds check, so grid.Selected must be empty or point inside
// grid.Weeks. The day buttons check the week before they select.
std::optional<engine::core::DateTime> DailyPuzzlePopupController::SelectedDate() const {
  if (!grid.Selected) return std::nullopt;
  const auto [week, day] = *grid.Selected;
  return grid.Weeks[static_cast<size_t>(week)][static_cast<size_t>(day)].Date;
}

// Every subscription captures this and is held in Disposable, so none of them may outlive the
// controller.
void DailyPuzzlePopupController::InitializeController() {
  DailyPuzzlePopupExposer& view = *own.exposer;
  const auto menuOpen = [this] { return own.menuState->CurrentMenuState().Value().IsOpen(MenuType::DailyPuzzleMenu); };
  if (view.BackButton) {
    Disposable.Add(view.BackButton->OnClick().Subscribe([this](engine::rx::Unit) {
      if (IsOpenForInput(State())) ClosePopup(Reason::ClassicClose);
    }));
  }
  // The back key is not part of this view as the back button is, so its handler also asks that the
  // daily puzzle menu is the open one.
  Disposable.Add(own.backKey->Subscribe([this, menuOpen](engine::rx::Unit) {
    if (menuOpen() && IsOpenForInput(State())) ClosePopup(Reason::ClassicClose);
  }));
  // The calendar steps back while a popup covers it, and is whole again once the popup has closed.
  Disposable.Add(engine::rx::CombineLatest(own.menuState->CurrentMenuState().AsObservable(), own.popupStates->AsObservable())
                     .Subscribe([this](const std::tuple<::Transitions::MenuState, ::Popups::PopupState<Popups::PopupType>>& latest) {
                       const bool visible = std::get<0>(latest).IsVisible(MenuType::DailyPuzzleMenu);
                       const auto popup = std::get<1>(latest).TransitionState;
                       // Stored on each change, even while the calendar is hidden, because
                       // CanOpenShop reads it later.
                       popupTransition = popup;
                       const bool covered = popup == ::Popups::PopupTransitionState::Opening ||
                                            popup == ::Popups::PopupTransitionState::Opened;
                       // Alpha is 0 only while the menu is visible and a popup is opening or
                       // opened. Every other combination restores 1, so the calendar is not left
                       // transparent for its next showing.
                       Fade(own.exposer->MainGroup, visible && covered ? 0.0f : 1.0f);
                     }));
  Disposable.Add(own.localizationReady->Subscribe([this](const ::Localization::LocalizationInitializedInfo&) { SetHeaders(); }));
  // Skip(1) drops the first value emitted, so OnState does not run for it. This comes before the
  // show requests and the menu state are subscribed to, so a state change they cause at once is
  // not missed.
  Disposable.Add((machine.AsObservable() | engine::rx::Skip(1)).Subscribe([this](S state) { OnState(state); }));
  Disposable.Add(own.showRequests.Get()->Subscribe([this](const Show& request) {
    // Stored before the event is raised, because the raise can lead straight into Opening, which
    // reads it.
    levelToShow = request.LevelConfig;
    const Common::Optional<E> event = OpenEventFor(request.Source);
    if (event.HasValue()) Raise(event.Value());
  }));
  for (int w = 0; w < DailyPuzzlePopupExposer::kWeeks; ++w) {
    for (int d = 0; d < 7; ++d) {
      engine::scene::Button* button = view.Days[static_cast<size_t>(w)][static_cast<size_t>(d)].Button;
      if (!button) continue;
      Disposable.Add(button->OnClick().Subscribe([this, w, d](engine::rx::Unit) {
        // The view has a button for every possible week, but a month may fill fewer rows. The size
        // check must stay ahead of the grid access on the next line.
        if (!IsOpenForInput(State()) || static_cast<size_t>(w) >= grid.Weeks.size()) return;
        if (!IsPressable(grid.Weeks[static_cast<size_t>(w)][static_cast<size_t>(d)].State)) return;
        // Pressing the selected day again keeps it selected; it does not toggle.
        if (grid.Selected == std::make_pair(w, d)) return;
        Select(std::make_pair(w, d), true);
      }));
    }
  }
  if (view.PlayButton) Disposable.Add(view.PlayButton->OnClick().Subscribe([this](engine::rx::Unit) { Raise(E::ClickPlayDailyPuzzle); }));
  Disposable.Add(own.menuState->CurrentMenuState().AsObservable().Subscribe(
      [this](const ::Transitions::MenuState& menu) { OnMenuState(menu); }));
  Disposable.Add(own.lastCompletedLevel->Subscribe([this](const Common::Optional<Level>& level) { lastCompleted = level; }));
  if (view.PlayClassicButton) {
    Disposable.Add(view.PlayClassicButton->OnClick().Subscribe([this](engine::rx::Unit) {
      if (IsOpenForInput(State())) PlayClassic(lastCompleted);
    }));
  }
  Disposable.Add(own.shopIcon->Subscribe([this](const InGame::ForegroundShopIconClickedInfo&) {
    if (!IsOpenForInput(State())) return;
    // Leaving for the shop starts no level, so the Hide sent on closing must carry none.
    selectedLevel = {};
    ClosePopup(Reason::Shop);
  }));
  // Cancels a waiting timer along with the other subscriptions; otherwise it could raise an event
  // on a controller that is gone.
  Disposable.Add(engine::rx::Disposable::Create([this] { pending.Dispose(); }));
}

void DailyPuzzlePopupController::After(double seconds, E event) {
  // The subscription is kept in pending so that teardown can cancel it. A delay of 0, which
  // ConsumeReward uses when there is no gift, still goes through the scheduler's timer.
  pending.Set(engine::rx::Timer(engine::core::Seconds(seconds), *own.scheduler).Subscribe([this, event](int64_t) { Raise(event); }));
}

void DailyPuzzlePopupController::OnMenuState(const ::Transitions::MenuState& menu) {
  // Ignores changes that neither show this menu nor leave it, such as a move between two other
  // menus.
  if (menu.Previous != MenuType::DailyPuzzleMenu && !menu.IsVisible(MenuType::DailyPuzzleMenu)) return;
  if (!menu.IsVisible(MenuType::DailyPuzzleMenu)) Raise(E::ClosedComplete);
  if (menu.IsOpen(MenuType::DailyPuzzleMenu)) Raise(E::OpenComplete);
  // While the menu is visible but still in transition, the back button stays disabled. This also
  // re-enables it after ClosePopup has turned it off.
  Interactable(own.exposer->BackButton, menu.IsOpen(MenuType::DailyPuzzleMenu));
}

void DailyPuzzlePopupController::OnState(S state) {
  switch (state) {
    case S::Closing:
      // The hide is published before the charge below, so its subscribers hear of the closing
      // ahead of anything the transaction sets off.
      hides.OnNext(Hide{selectedLevel, closingReason});
      // The charge is refused for want of coins: the currencies' bankruptcy opens the shop.
      if (closingReason == Reason::Bankruptcy) {
        own.balances->TryTransaction(Currencies::CurrencyType::Coins, Currencies::CurrencyUpdateReason::SpendForOldDailyPuzzle,
                                     -Price());
      }
      return;
    case S::OpeningSplash:
    case S::OpeningEndGame:
      Opening();
      return;
    case S::WantToPlaySelectedLevelSplash:
    case S::WantToPlaySelectedLevelEndGame:
      TryToPlaySelectedDay();
      return;
    case S::WantToPlayClassicLevel:
      // PlayClassic has already stored the level and the reason, so this state only passes on to
      // closing.
      Raise(E::WantToClose);
      return;
    case S::AnimationValidDailyPuzzle:
      PlayValidDailyPuzzle();
      return;
    case S::AnimationDailyPuzzleReward:
      ConsumeReward();
      return;
    case S::OpenEndGame:
      // Only the play button returns here; the classic group keeps the alpha of 0 that Opening
      // gave it for the end game.
      Fade(own.exposer->PlayButtonGroup, 1.0f);
      return;
    default:
      return;
  }
}

// Clears what the last showing left behind, then draws the month. The shown month must be set
// before DrawMonth and CompletedInMonth, which both work from it.
void DailyPuzzlePopupController::Opening() {
  DailyPuzzlePopupExposer& view = *own.exposer;
  playButtonState = PlayButtonState::None;
  // Off only until DrawMonth reaches UpdatePlayButton, which decides from the selected day.
  Interactable(view.PlayButton, false);
  Fade(view.ProgressGroup, 1.0f);
  closingReason = Reason::None;
  selectedLevel = {};
  // The language may have changed since the headers were last written.
  SetHeaders();
  const bool endGame = State() == S::OpeningEndGame;
  const bool dailyLevel = levelToShow.HasValue() && levelToShow.Value() &&
                          levelToShow.Value()->LevelType() == Common::LevelConfig::LevelType::DailyPuzzle;
  // The calendar opens on the month of the daily level, not of today: a level dated 31 March and
  // finished on 1 April shows March. Without a daily level it shows the current month.
  currentShow = dailyLevel ? levelToShow.Value()->Date() : engine::core::DateTime::Today(*own.clocks);
  DrawMonth(endGame && dailyLevel);
  int32_t nbComplete = CompletedInMonth(currentShow);
  if (State() == S::OpeningSplash) {
    Fade(view.PlayButtonGroup, 1.0f);
    Fade(view.ClassicButtonGroup, 1.0f);
    Interactable(view.PlayClassicButton, true);
  } else if (endGame) {
    // Both groups stay hidden while the finished day and its gift are played; OpenEndGame brings
    // the play button back.
    Fade(view.PlayButtonGroup, 0.0f);
    Fade(view.ClassicButtonGroup, 0.0f);
    Interactable(view.PlayClassicButton, false);
    // The level just finished is counted again by the validation.
    if (dailyLevel) nbComplete = std::max(0, nbComplete - 1);
  } else {
    throw std::out_of_range("CurrentState: Opening Daily puzzle popup while in incorrect state !");
  }
  // If the save holds 12 days including the one just finished, the bar starts at 11 here and
  // PlayValidDailyPuzzle moves it to 12.
  SetProgress(nbComplete);
}

void DailyPuzzlePopupController::DrawMonth(bool validating) {
  MonthGridInput input;
  input.Month = currentShow;
  input.Today = engine::core::DateTime::Today(*own.clocks);
  input.TimedMode = own.timedMode->IsUsingTimedDailyPuzzle();
  input.Validating = validating;
  if (levelToShow.HasValue() && levelToShow.Value() &&
      levelToShow.Value()->LevelType() == Common::LevelConfig::LevelType::DailyPuzzle) {
    input.LevelToShow = levelToShow.Value()->Date();
  }
  // Every saved date goes in, whatever its month. With no save loaded, the set stays empty and no
  // day counts as done.
  if (const auto& save = own.dailySave->Value()) {
    for (const auto& record : save->FilterDailySaveData([](const auto&) { return true; })) {
      if (record) input.DoneDates.insert(DailyPuzzleDateKey(record->Date()));
    }
  }
  // Replaces the whole grid, including its selection, so it must run before the cells are drawn
  // and before Select is called below.
  grid = LayOutMonth(input, *own.unlocks.Get());
  DailyPuzzlePopupExposer& view = *own.exposer;
  try {
    Write(view.Title, MonthTitle(*own.localization, currentShow));
  } catch (const std::exception&) {
    // If the localized title cannot be built, the month is written in digits, such as 03/2025.
    Write(view.Title, engine::core::FormatDateTime(currentShow, "MM/yyyy"));
  }
  // Goes over all the view's rows, not just the month's, so that a row used by a longer month is
  // hidden again.
  for (int w = 0; w < DailyPuzzlePopupExposer::kWeeks; ++w) {
    const bool used = static_cast<size_t>(w) < grid.Weeks.size();
    SetShown(view.WeekRows[static_cast<size_t>(w)], used);
    for (int d = 0; d < 7; ++d) DrawCell(w, d);
  }
  Select(grid.Selected, false);
}

void DailyPuzzlePopupController::DrawCell(int week, int day) {
  DayCellView& cell = own.exposer->Days[static_cast<size_t>(week)][static_cast<size_t>(day)];
  // A row past the month's last week is blanked. The 0 is never seen, since SetState writes no
  // number for an invisible day.
  if (static_cast<size_t>(week) >= grid.Weeks.size()) {
    cell.SetState(DayState::Invisible, 0);
    return;
  }
  const DayCell& model = grid.Weeks[static_cast<size_t>(week)][static_cast<size_t>(day)];
  cell.SetState(model.State, model.Date.Day());
}

void DailyPuzzlePopupController::Select(std::optional<std::pair<int, int>> cell, bool bump) {
  (void)bump;
  grid.Selected = cell;
  for (int w = 0; w < DailyPuzzlePopupExposer::kWeeks; ++w) {
    for (int d = 0; d < 7; ++d) {
      // An empty selection equals no pair, so passing nullopt clears every mark.
      own.exposer->Days[static_cast<size_t>(w)][static_cast<size_t>(d)].SetSelected(cell == std::make_pair(w, d));
    }
  }
  UpdatePlayButton();
}

void DailyPuzzlePopupController::UpdatePlayButton() {
  DailyPuzzlePopupExposer& view = *own.exposer;
  const std::optional<engine::core::DateTime> date = SelectedDate();
  if (!date) {
    playButtonState = PlayButtonState::Inactive;
    SetShown(view.PriceMarker, false);
    Interactable(view.PlayButton, false);
    Write(view.PlayDayText, "");
    return;
  }
  Write(view.PlayDayText, own.localization->GetNumberStringFormat(date->Day()));
  // A locked day shows its price but keeps the button active. Whether the coins suffice is settled
  // on the press, in TryToPlaySelectedDay.
  const bool free = own.unlocks.Get()->IsUnlock(*date);
  SetShown(view.PriceMarker, !free);
  if (!free) Write(view.PriceText, own.localization->GetNumberStringFormat(Price()));
  playButtonState = PlayButtonState::Active;
  Interactable(view.PlayButton, true);
}

// Needs both no popup in any stage and the calendar at rest in one of its two open states, so the
// shop cannot cut into an opening, a closing or an animation.
bool DailyPuzzlePopupController::CanOpenShop() const {
  return popupTransition == ::Popups::PopupTransitionState::Closed &&
         (State() == DailyPuzzlePopupState::OpenSplash || State() == DailyPuzzlePopupState::OpenEndGame);
}

// Each outcome raises an event, so the machine is not left waiting in the state that called this.
void DailyPuzzlePopupController::TryToPlaySelectedDay() {
  const std::optional<engine::core::DateTime> date = SelectedDate();
  if (!date) {
    engine::core::Log::Error("#DailyPuzzle# No selected day in daily puzzle popup !", kLogTag);
    Raise(E::ImpossibleToFindPuzzle);
    return;
  }
  const int32_t coins = own.currentValues->CurrencyCurrentValue(Currencies::CurrencyType::Coins).Value();
  switch (DecidePlay(*date, *own.unlocks.Get(), *own.hourglasses, coins, Price())) {
    case DailyPuzzlePlayOutcome::PlayDaily: {
      Level level;
      const auto& configuration = own.dailyConfiguration->Value();
      try {
        // A configuration that throws, one that is not loaded and a date without a puzzle all end
        // the same way, with a null level reported below.
        if (configuration) level = configuration->GetDailyPuzzleForDate(*date, 0);
      } catch (const std::exception&) {
        level = nullptr;
      }
      if (!level) {
        engine::core::Log::Error("#DailyPuzzle# Unknown daily puzzle \"" + engine::core::FormatDateTime(*date, "dd-MM-yyyy") + "\"",
                                 kLogTag);
        Raise(E::ImpossibleToFindPuzzle);
        return;
      }
      closingReason = Reason::PlayDaily;
      selectedLevel = Common::Optionals::Of(level);
      Raise(E::WantToClose);
      return;
    }
    case DailyPuzzlePlayOutcome::BuyHourglass:
      // A date lost on time replays for an hourglass: the buy popup is offered and the calendar stays open.
      hourglassRequests.OnNext({});
      // The event for a missing puzzle is reused here, as both cases give up the play attempt
      // without closing.
      Raise(E::ImpossibleToFindPuzzle);
      return;
    case DailyPuzzlePlayOutcome::Bankruptcy:
      // Nothing is charged yet; the Closing state attempts the transaction when it sees this
      // reason.
      closingReason = Reason::Bankruptcy;
      selectedLevel = {};
      Raise(E::WantToClose);
      return;
  }
}

void DailyPuzzlePopupController::PlayClassic(const Common::Optional<Level>& completed) {
  // Stays empty when there is no configuration, no completed level or no next level. The calendar
  // still closes with PlayClassic, so whoever receives the Hide must accept that reason without a
  // level.
  selectedLevel = {};
  const auto& configuration = own.gameConfiguration->Value();
  if (configuration && completed.HasValue() && completed.Value()) {
    const auto next = configuration->TryGetNextLevel(completed.Value()->LevelIndex());
    if (next.HasValue()) selectedLevel = next;
  }
  closingReason = Reason::PlayClassic;
  Raise(E::ClickOnPlayClassicLevel);
}

void DailyPuzzlePopupController::ClosePopup(Reason reason) {
  // Disabled at once so that a second press cannot start another close; OnMenuState enables it
  // again when the menu is next open.
  Interactable(own.exposer->BackButton, false);
  closingReason = reason;
  Raise(E::WantToClose);
}

void DailyPuzzlePopupController::PlayValidDailyPuzzle() {
  // The date just finished takes its done look, and the bar counts it.
  if (levelToShow.HasValue() && levelToShow.Value()) {
    const std::string key = DailyPuzzleDateKey(levelToShow.Value()->Date());
    for (size_t w = 0; w < grid.Weeks.size(); ++w) {
      for (size_t d = 0; d < 7; ++d) {
        DayCell& cell = grid.Weeks[w][d];
        if (cell.State == DayState::Invisible || DailyPuzzleDateKey(cell.Date) != key) continue;
        // The grid is changed as well as the view, because the day buttons read the state from the
        // grid.
        cell.State = DayState::Complete;
        DrawCell(static_cast<int>(w), static_cast<int>(d));
        // The finished day gives up its selection, which leaves the play button inactive until
        // another day is chosen.
        if (grid.Selected == std::make_pair(static_cast<int>(w), static_cast<int>(d))) Select(std::nullopt, false);
      }
    }
  }
  SetProgress(CompletedInMonth(currentShow));
  After(kValidationSeconds, E::AnimationValidDailyPuzzleComplete);
}

void DailyPuzzlePopupController::ConsumeReward() {
  const int32_t count = CompletedInMonth(currentShow);
  const int32_t days = engine::core::DaysInMonth(currentShow.Year(), currentShow.Month());
  // Taken once per month and count: a level finished again or a moved clock never grants it twice.
  const auto gift = own.rewards->TakeGiftOnce(currentShow.Year(), currentShow.Month(), count, days);
  if (gift.HasValue()) engine::core::Log::Info("#DailyPuzzle# Gift of " + std::to_string(count) + " daily puzzles taken", kLogTag);
  // Without a gift there is nothing to show, so the next state follows with no added delay.
  After(gift.HasValue() ? kRewardSeconds : 0.0, E::AnimationRewardDailyPuzzleComplete);
}

void DailyPuzzlePopupController::SetProgress(int32_t nbComplete) {
  DailyPuzzlePopupExposer& view = *own.exposer;
  const int32_t days = engine::core::DaysInMonth(currentShow.Year(), currentShow.Month());
  // The floor of 1 keeps the division below valid when the gifts give no last position, as an
  // empty table might.
  const int32_t last = std::max(1, own.rewards->GetMaxGridForLastGifts(days));
  Write(view.ProgressText, std::to_string(nbComplete) + "/" + std::to_string(last));
  if (view.ProgressFill) {
    // With 14 of 28 days the bar is half full. A count above the last gift, such as 30, still
    // reads 30/28 in the text while the bar stops at full.
    view.ProgressFill->SetAnchorMax({std::clamp(static_cast<float>(nbComplete) / static_cast<float>(last), 0.0f, 1.0f), 1.0f});
  }
  // Finds the first intermediate gift above the count, which relies on the gifts being in
  // ascending order. With gifts at 7, 14 and 21 and a last one at 28, a count of 14 gives 21 and a
  // count of 21 gives 28.
  int32_t next = last;
  for (int32_t i = 0; i < own.rewards->GetNbIntermediateGifts(); ++i) {
    const int32_t at = own.rewards->GetIntermediateGiftByIndex(i);
    if (at > nbComplete) {
      next = at;
      break;
    }
  }
  // Once the last gift is reached there is no next one, so the text is cleared.
  Write(view.NextGiftText, nbComplete >= last ? std::string() : std::to_string(next));
}

int32_t DailyPuzzlePopupController::CompletedInMonth(const engine::core::DateTime& month) const {
  const auto& save = own.dailySave->Value();
  if (!save) return 0;
  const int year = month.Year();
  const int monthIndex = month.Month();
  return static_cast<int32_t>(save->FilterDailySaveData([year, monthIndex](const auto& record) {
                                     const engine::core::DateTime date = record.Date();
                                     // The year is compared too, so days done in the same month of
                                     // another year are not counted.
                                     return date.Year() == year && date.Month() == monthIndex;
                                   })
                                  .size());
}

int32_t DailyPuzzlePopupController::Price() const {
  return own.configValues->GetIntValue(DailyPuzzleSaveUnlockController::kPriceKey);
}

void DailyPuzzlePopupController::SetHeaders() {
  std::array<std::string, 7> headers;
  try {
    // All seven headers are built before any is written, so a failure keeps the old row whole. The
    // next opening or localization event tries again.
    headers = ColumnHeaders(*own.localization);
  } catch (const std::exception&) {
    return;
  }
  for (size_t i = 0; i < headers.size(); ++i) Write(own.exposer->ColumnHeaders[i], headers[i]);
}

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
