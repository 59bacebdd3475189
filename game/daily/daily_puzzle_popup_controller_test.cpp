/*
 * Drives the real calendar controller over a small built scene and checks what the player would
 * see and what the game would receive. A test fills the save, the paid dates and the coins, pushes
 * a request (home button, level ended, level left or way back from the shop), then moves the menu
 * state by hand, which completes the opening. The request passes through the real show stream
 * before it reaches the calendar. Clicks go to the view's buttons, and results are read from the
 * controller's state and grid, the view, and the closings and gifts that the bed records. Saves
 * and coins are set before the opening, since that is when the month is drawn.
 */
#include "game/daily/daily_puzzle_popup_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/event_system.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "game/daily/daily_puzzle_show_stream.h"
#include "meta/daily/daily_puzzle_unlock_save.h"
#include "meta/daily/daily_test_kit.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_manager.h"
#include "platform/testing/platform_test_kit.h"
#include "shared/saves/daily_game_save_data.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle::daily_puzzle_popup_controller_test {
namespace {

using engine::core::DateTime;
using ::Transitions::MenuState;
using ::Transitions::MenuType;
using ::Transitions::TransitionState;
using PlatformTestKit::SignalSource;
using S = DailyPuzzlePopupState;
using Reason = DailyPopupPuzzleClosingReason;
using L = Levels::LevelConfigData;
using Level = std::shared_ptr<Common::LevelConfig::ILevelConfiguration<L>>;

// The date goes into the level twice, as the text of its id and as its date. Finish builds the id
// of a save record in the same form, so a level and its record agree on both.
Level DailyLevel(const DateTime& date) {
  return std::make_shared<Common::LevelConfig::LevelConfiguration<L>>(
      0, "daily-" + DailyPuzzleDateKey(date), "daily", Common::LevelConfig::LevelType::DailyPuzzle, date, 0, false,
      std::shared_ptr<const L>(), false, 0, false);
}

// Without an hour the moment is 10:00 UTC, well inside the date. The cases that pass 0 or 23 put
// the clock in the first or last hour of the day.
int64_t UtcMs(int year, int month, int day, int hour = 10) { return DateTime(year, month, day, hour, 0, 0).ToUnixMs(); }

class MenuStatesFake final : public ::Transitions::ICurrentMenuStateController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<MenuState>& CurrentMenuState() const override { return state; }
  // A request made by code under test moves nothing here. Only Set changes the menu, so the test
  // decides when an opening or a closing is complete.
  void TransitionToMenu(MenuType) override {}
  void Set(MenuType previous, MenuType current, TransitionState transition) { state.SetValue(MenuState{previous, current, transition}); }
  // Begins at rest on the home menu, so the first home press of a test does not fall into a
  // running transition.
  engine::rx::ReactiveProperty<MenuState> state{MenuState{MenuType::SplashMenu, MenuType::SplashMenu, TransitionState::Done}};
};

/// The daily levels of 2027 and 2028 only: any other year has no level, as the shipped content.
class DailyLevels final : public Common::LevelConfig::IDailyGameConfiguration<L> {
 public:
  const std::string& Language() const override { return language; }
  const std::string& Version() const override { return language; }
  const LevelTable& LevelsById() const override { return table; }
  Level GetDailyPuzzleForDate(const DateTime& date, int32_t) const override {
    // Throws instead of returning a null level, and the test of 31 December 2026 depends on that.
    // The second argument plays no part in the choice.
    if (date.Year() != 2027 && date.Year() != 2028) throw std::out_of_range("no daily level");
    return DailyLevel(date);
  }
  std::string language = "en_US";
  LevelTable table;
};

// The value is there from the start and nothing is pushed on the subject, so a subscriber hears
// nothing: code that needs the levels has to read Value().
class DailyLevelsProperty final : public Common::LevelConfig::IDailyLevelReactiveProperty<L> {
 public:
  using Ptr = Common::LevelConfig::DailyGameConfigurationPtr<L>;
  const Ptr& Value() const override { return value; }
  bool HasValue() const override { return true; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Ptr> o) override { return subject.SubscribeObserver(std::move(o)); }
  Ptr value = std::make_shared<DailyLevels>();
  engine::rx::Subject<Ptr> subject;
};

// No test presses the classic button, and the value keeps its default-constructed state
// throughout.
class GameConfigurationProperty final
    : public Common::LevelConfig::IGameConfigurationReactiveProperty<L, Levels::CategoryConfigurationData> {
 public:
  using Ptr = Common::LevelConfig::GameConfigurationPtr<L, Levels::CategoryConfigurationData>;
  const Ptr& Value() const override { return value; }
  bool HasValue() const override { return true; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Ptr> o) override { return subject.SubscribeObserver(std::move(o)); }
  Ptr value;
  engine::rx::Subject<Ptr> subject;
};

/// The daily save: one record per finished date, as the game's save rules keep it.
class DailySaveProperty final : public ::User::IDailyGameSaveDataReactiveProperty<float> {
 public:
  using Ptr = ::User::DailyGameSaveDataPtr<float>;
  const Ptr& Value() const override { return value; }
  bool HasValue() const override { return true; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Ptr> o) override { return subject.SubscribeObserver(std::move(o)); }
  // Writes into the save that Value() already hands out and pushes nothing on the subject. The
  // calendar therefore meets the record when it next reads the save, which is why tests finish
  // their dates before they open it.
  void Finish(const DateTime& date) {
    value->SaveLevel(std::make_shared<::User::DailyLevelSaveData<float>>(::User::UserLevelStatus::Win3Stars,
                                                                         "daily-" + DailyPuzzleDateKey(date), date, 1.0f));
  }
  Ptr value = std::make_shared<::User::DailyGameSaveData<float>>();
  engine::rx::Subject<Ptr> subject;
};

// Inherits the interface that the calendar asks for and the source that a test could push to. No
// test here pushes a last completed level.
class LastCompleted final : public ::User::IUserLastCompletedLevelStream<L>, public SignalSource<Common::Optional<Level>> {
 public:
  using SignalSource<Common::Optional<Level>>::SubscribeObserver;
};

/// Today is free; an older date once paid for.
class Unlocks final : public IDailyPuzzleSaveUnlockService {
 public:
  explicit Unlocks(std::shared_ptr<engine::core::Clocks> clocks) : clocks(std::move(clocks)) {}
  bool IsUnlocked(const DateTime& date) const override { return paid.contains(DailyPuzzleDateKey(date)); }
  bool IsBlocked(const DateTime&) const override { return false; }
  // Today is read from the clock at each call, so moving the clock changes which date is free
  // without rebuilding anything. Date() drops the time of day before the comparison.
  bool IsUnlock(const DateTime& date) const override { return date.Date() == DateTime::Today(*clocks) || IsUnlocked(date); }
  std::shared_ptr<engine::core::Clocks> clocks;
  // Keyed by the text of DailyPuzzleDateKey, so a test has to insert a date in that form for the
  // lookup to find it.
  std::set<std::string> paid;
};

class BackKey final : public ::Transitions::IWantToBackStream, public SignalSource<engine::rx::Unit> {
 public:
  BackKey() : SignalSource<engine::rx::Unit>(false) {}
  using SignalSource<engine::rx::Unit>::SubscribeObserver;
};

// Heard by the show stream and not by the calendar itself. Pushing a level here stands for the end
// of that level, and the stream turns it into a request to show the calendar.
class EndGameTrigger final : public ::Transitions::IEndGameTriggerStream<L>, public SignalSource<Level> {
 public:
  EndGameTrigger() : SignalSource<Level>(false) {}
  using SignalSource<Level>::SubscribeObserver;
};

// Comma-separated rows under a header that names the language column. Only February and March have
// a name, so a test set in another month should not check the title. The weekday names supply the
// column headers, where Monday is expected as "M" and Sunday as "S".
constexpr std::string_view kTexts =
    "Key,en_US\nMonth_February,February\nMonth_March,March\nDayOfWeek_Monday,Monday\nDayOfWeek_Tuesday,Tuesday\n"
    "DayOfWeek_Wednesday,Wednesday\nDayOfWeek_Thursday,Thursday\nDayOfWeek_Friday,Friday\nDayOfWeek_Saturday,Saturday\n"
    "DayOfWeek_Sunday,Sunday\n";

/// The calendar over a small scene of its own, the real show requests, gifts and hourglass balance, and its other
/// neighbours scripted. The menu state is moved by hand, as the menu state machine would.
struct CalendarBed {
  // The default table has two entries. The one with nbG 1 holds the 50 that the first finished
  // date of the month is expected to grant.
  explicit CalendarBed(int64_t nowMs, std::string giftsTable = R"({"rd":[{"nbG":1,"dprw":[{"rw":{"rt":1,"rc":{"ct":1,"ca":50}},"pc":1}]},)"
                                                          R"({"nbG":-1,"dprw":[{"rw":{"rt":1,"rc":{"ct":1,"ca":300}},"pc":1}]}]})")
      : bed(engine::testing::TestBedOptions{.utcNowMs = nowMs}) {
    bed.Log();
    // The texts are in place before the calendar is built, because no test pushes
    // localizationReady to announce them later.
    localization->SetLanguage("en_US");
    localization->LoadFromString("en_US", kTexts);
    // Must run before the calendar is built: view is null until this callback sets it. The scene
    // owns the component and its widgets, and the bed only borrows them.
    bed.Load([&](engine::scene::SceneBuilder& b) {
      engine::scene::Camera& camera = b.AddCamera("DailyPuzzleMenu/Camera");
      engine::scene::GameObject& root = b.AddCanvas("DailyPuzzleMenu", {.camera = &camera}).GetGameObject();
      view = &b.Ui("Calendar", root).AddComponent<DailyPuzzlePopupExposer>();
      view->Title = &b.AddText(root, "Title", {}, "");
      view->BackButton = &b.AddButton(root, "Back", {});
      view->PlayButton = &b.AddButton(root, "Play", {});
      view->PlayDayText = &b.AddText(root, "PlayDay", {}, "");
      view->PriceMarker = &b.Ui("Price", root);
      view->PriceText = &b.AddText(root, "PriceText", {}, "");
      view->PlayClassicButton = &b.AddButton(root, "Classic", {});
      view->PlayButtonGroup = &b.AddCanvasGroup(b.Ui("PlayGroup", root));
      view->ClassicButtonGroup = &b.AddCanvasGroup(b.Ui("ClassicGroup", root));
      view->ProgressText = &b.AddText(root, "Progress", {}, "");
      for (int c = 0; c < 7; ++c) view->ColumnHeaders[static_cast<size_t>(c)] = &b.AddText(root, "H" + std::to_string(c), {}, "");
      // All the rows that the view can hold are built, even though a month may fill fewer, because
      // the calendar is expected to hide the rest.
      for (int w = 0; w < DailyPuzzlePopupExposer::kWeeks; ++w) {
        view->WeekRows[static_cast<size_t>(w)] = &b.Ui("Week" + std::to_string(w), root);
        for (int d = 0; d < 7; ++d) {
          DayCellView& cell = view->Days[static_cast<size_t>(w)][static_cast<size_t>(d)];
          cell.Button = &b.AddButton(*view->WeekRows[static_cast<size_t>(w)], "Day" + std::to_string(d), {});
          // The cell's root is the button's own object, with the label and the selection mark
          // beneath it, so hiding the root hides the whole cell.
          cell.Root = &cell.Button->GetGameObject();
          cell.Label = &b.AddText(*cell.Root, "Label", {}, "");
          cell.Selection = &b.Ui("Selected", *cell.Root);
        }
      }
    });
    // Starts with no coins. A test that needs some overwrites this value before it opens the
    // calendar.
    purse->values[Currencies::CurrencyType::Coins].SetValue(0);
    // The same purse is passed for both currency roles, here and in the calendar, so the balance
    // that a test sets is the one that both work on.
    hourglasses = std::make_shared<HourglassValueController>(purse, purse, timed);
    rewards = std::make_shared<DailyPuzzleRewardController>(registry, dailyReady,
                                                            std::make_shared<DailyPuzzleRewardConfigurationText>(
                                                                DailyPuzzleRewardConfigurationText{std::move(giftsTable)}),
                                                            bed.Preferences(), localization);
    // Takes the same sources that the tests push to and the same menu state that they move, so a
    // request is judged against the transition set at that moment.
    shows = std::make_shared<WantToShowDailyPuzzlePopupStream>(WantToShowDailyPuzzlePopupStream::Dependencies{
        homeButton, levelEnded, levelLeft, shopLeft, menus});
    // The exposer is an aliasing shared_ptr with an empty owner: it points to the view without
    // owning it, so releasing the calendar never deletes a component that belongs to the scene.
    calendar = std::make_shared<DailyPuzzlePopupController>(DailyPuzzlePopupController::Dependencies{
        .exposer = std::shared_ptr<DailyPuzzlePopupExposer>(std::shared_ptr<void>(), view),
        .menuState = menus,
        .popupStates = popups,
        .localization = localization,
        .localizationReady = localizationReady,
        .dailyConfiguration = dailyLevels,
        .gameConfiguration = gameConfiguration,
        .configValues = prices,
        .dailySave = save,
        .lastCompletedLevel = lastCompleted,
        .balances = purse,
        .currentValues = purse,
        .rewards = rewards,
        .showRequests = shows,
        .unlocks = unlocks,
        .hourglasses = hourglasses,
        .timedMode = timed,
        .shopIcon = shopIcon,
        .backKey = backKey,
        .clocks = bed.SharedClocks(),
        .scheduler = bed.SharedRx(),
    });
    // The calendar is initialised last because it takes the other three as dependencies. The
    // destructor disposes them in the reverse order.
    rewards->Initialize();
    hourglasses->Initialize();
    shows->Initialize();
    calendar->Initialize();
    // The gift table is loaded by hand, since no test pushes dailyReady. Without a table there
    // would be no gift to check.
    rewards->LoadTable();
    // The calendar inherits several observables, each with its own Subscribe, so a plain call
    // would be ambiguous. The qualified name picks the stream of closings, which are kept in the
    // order they arrive.
    hidden = calendar->Common::IObservable<DailyPuzzlePopupController::Hide>::Subscribe([this](const DailyPuzzlePopupController::Hide& hide) { hides.push_back(hide); });
    granted = rewards->Subscribe([this](const DailyPuzzleEndGameReward& gift) {
      // The cast is unchecked and needs the reward to be a test_kit::Built, which holds as long as
      // the reward controller uses the kit's registry. The configuration text is copied, so it
      // outlives the gift.
      gifts.push_back(static_cast<const test_kit::Built&>(*gift.Reward).config);
    });
  }
  // This body runs before any member is destroyed, so the controllers are disposed while the scene
  // and the signal sources they use still exist.
  ~CalendarBed() {
    calendar->Dispose();
    shows->Dispose();
    hourglasses->Dispose();
    rewards->Dispose();
  }

  /// The menu state machine's answer to a show request: the calendar's menu opens over `from`.
  void MenuOpens(MenuType from) {
    // The first step sets the closing and opening flags together, the second ends the transition.
    // The request has to be pushed beforehand, because the menu state names only menus and carries
    // neither a level nor a reason to open.
    menus->Set(from, MenuType::DailyPuzzleMenu, TransitionState::Closing | TransitionState::Opening);
    menus->Set(from, MenuType::DailyPuzzleMenu, TransitionState::Done);
  }
  void OpenFromHome() {
    homeButton->Push();
    MenuOpens(MenuType::SplashMenu);
  }
  /// The menu the closing leads to opens.
  void MenuCloses(MenuType to) {
    // A way out takes the calendar only as far as Closing. The menu transition then takes it to
    // Closed, so tests call this before they open the calendar again.
    menus->Set(MenuType::DailyPuzzleMenu, to, TransitionState::Closing | TransitionState::Opening);
    menus->Set(MenuType::DailyPuzzleMenu, to, TransitionState::Done);
  }
  // Relies on the grid and the view sharing their week and day indexes. March 2027 begins on a
  // Monday, so 20 March is found at week 2, day 5. Invisible cells are skipped, so their dates can
  // never match.
  DayCellView& CellOf(const DateTime& date) {
    const MonthGrid& grid = calendar->Grid();
    for (size_t w = 0; w < grid.Weeks.size(); ++w) {
      for (size_t d = 0; d < 7; ++d) {
        if (grid.Weeks[w][d].State != DayState::Invisible && grid.Weeks[w][d].Date == date) return view->Days[w][d];
      }
    }
    // Only the month on display can be searched. A date outside it ends the test with this error
    // instead of handing back a wrong cell.
    throw std::logic_error("no cell for " + DailyPuzzleDateKey(date));
  }
  // Unlike CellOf, a date that is not on display gives Invisible and no exception, so a failed
  // expectation reports the state it found.
  DayState StateOf(const DateTime& date) {
    const MonthGrid& grid = calendar->Grid();
    for (const auto& week : grid.Weeks) {
      for (const DayCell& cell : week) {
        if (cell.State != DayState::Invisible && cell.Date == date) return cell.State;
      }
    }
    return DayState::Invisible;
  }
  /// A click that the button takes only while interactable, as the event system would deliver it.
  void Click(engine::scene::Button* button) {
    engine::scene::PointerEventData click;
    button->OnPointerClick(click);
  }

  // Declared first because later initialisers take its clocks, and members are built in
  // declaration order. It is also destroyed last, after everything that points into its scene.
  engine::testing::TestBed bed;
  DailyPuzzlePopupExposer* view = nullptr;
  std::shared_ptr<::Localization::LocalizationManager> localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(), bed.SharedClocks());
  std::shared_ptr<SignalSource<::Localization::LocalizationInitializedInfo>> localizationReady =
      std::make_shared<SignalSource<::Localization::LocalizationInitializedInfo>>();
  std::shared_ptr<SignalSource<Common::LevelConfig::DailyGameConfigurationInitializedInfo>> dailyReady =
      std::make_shared<SignalSource<Common::LevelConfig::DailyGameConfigurationInitializedInfo>>();
  std::shared_ptr<MenuStatesFake> menus = std::make_shared<MenuStatesFake>();
  std::shared_ptr<SignalSource<::Popups::PopupState<Popups::PopupType>>> popups =
      std::make_shared<SignalSource<::Popups::PopupState<Popups::PopupType>>>();
  std::shared_ptr<DailyLevelsProperty> dailyLevels = std::make_shared<DailyLevelsProperty>();
  std::shared_ptr<GameConfigurationProperty> gameConfiguration = std::make_shared<GameConfigurationProperty>();
  // No test changes a price. The play cases count on the kit's own price of 25 for an older date.
  std::shared_ptr<test_kit::PriceTable> prices = std::make_shared<test_kit::PriceTable>();
  std::shared_ptr<DailySaveProperty> save = std::make_shared<DailySaveProperty>();
  std::shared_ptr<LastCompleted> lastCompleted = std::make_shared<LastCompleted>();
  std::shared_ptr<test_kit::Purse> purse = std::make_shared<test_kit::Purse>();
  std::shared_ptr<test_kit::Registry> registry = std::make_shared<test_kit::Registry>();
  std::shared_ptr<test_kit::TimedSwitch> timed = std::make_shared<test_kit::TimedSwitch>();
  std::shared_ptr<Unlocks> unlocks = std::make_shared<Unlocks>(bed.SharedClocks());
  std::shared_ptr<SignalSource<InGame::ForegroundShopIconClickedInfo>> shopIcon =
      std::make_shared<SignalSource<InGame::ForegroundShopIconClickedInfo>>(false);
  std::shared_ptr<BackKey> backKey = std::make_shared<BackKey>();
  std::shared_ptr<SignalSource<WantToShowDailyPuzzlePopupStream::HomeButton>> homeButton =
      std::make_shared<SignalSource<WantToShowDailyPuzzlePopupStream::HomeButton>>(false);
  std::shared_ptr<EndGameTrigger> levelEnded = std::make_shared<EndGameTrigger>();
  std::shared_ptr<SignalSource<WantToShowDailyPuzzlePopupStream::LevelLeft>> levelLeft =
      std::make_shared<SignalSource<WantToShowDailyPuzzlePopupStream::LevelLeft>>(false);
  std::shared_ptr<SignalSource<InGame::WantToBackFromShopMenu>> shopLeft =
      std::make_shared<SignalSource<InGame::WantToBackFromShopMenu>>(false);
  std::shared_ptr<HourglassValueController> hourglasses;
  std::shared_ptr<DailyPuzzleRewardController> rewards;
  std::shared_ptr<WantToShowDailyPuzzlePopupStream> shows;
  std::shared_ptr<DailyPuzzlePopupController> calendar;
  std::vector<DailyPuzzlePopupController::Hide> hides;
  std::vector<std::string> gifts;
  // Declared after hides and gifts, so both subscriptions are destroyed before the vectors that
  // their callbacks write to.
  engine::rx::Disposable hidden;
  engine::rx::Disposable granted;
};

/// What the calendar shows when it opens from the home screen, over the device's date and the saves.
struct DaysCase {
  std::string name;
  int64_t nowMs;
  std::vector<DateTime> done;
  std::vector<DateTime> paid;
  std::string title;
  // The empty columns before the 1st plus the days of the month, divided by 7 and rounded up.
  // February 2027 gives 0 + 28, so 4 rows; February 2028 gives 1 + 29 = 30, so 5.
  size_t weeks;
  /// The first visible cell's column (Monday 0).
  int firstColumn;
  std::vector<std::pair<DateTime, DayState>> states;
  // Today comes first while it is not done: on 15 March the 14th is open too, yet the 15th is
  // expected. No value means that nothing is left to play and the play button must be disabled.
  std::optional<DateTime> selected;
};

class CalendarDaysTest : public ::testing::TestWithParam<DaysCase> {};

TEST_P(CalendarDaysTest, DrawsEachDateOfTheMonthInItsState) {
  const DaysCase& c = GetParam();
  CalendarBed bed(c.nowMs);
  // Both loops come before the opening, which reads the save and the paid dates to give each cell
  // its state.
  for (const DateTime& date : c.done) bed.save->Finish(date);
  for (const DateTime& date : c.paid) bed.unlocks->paid.insert(DailyPuzzleDateKey(date));
  bed.OpenFromHome();

  ASSERT_EQ(bed.calendar->State(), S::OpenSplash);
  EXPECT_EQ(bed.view->Title->GetText(), c.title);
  const MonthGrid& grid = bed.calendar->Grid();
  ASSERT_EQ(grid.Weeks.size(), c.weeks);
  // Rows past the end of the month must be inactive. With 4 weeks, rows 0 to 3 are shown and the
  // others hidden.
  for (size_t w = 0; w < DailyPuzzlePopupExposer::kWeeks; ++w) {
    EXPECT_EQ(bed.view->WeekRows[w]->ActiveSelf(), w < c.weeks) << "week " << w;
  }
  // Only the first row can have empty columns before the 1st. For February 2028 the Monday cell is
  // hidden and the Tuesday cell reads "1".
  for (int d = 0; d < 7; ++d) {
    EXPECT_EQ(bed.view->Days[0][static_cast<size_t>(d)].Root->ActiveSelf(), d >= c.firstColumn) << "column " << d;
  }
  EXPECT_EQ(bed.view->Days[0][static_cast<size_t>(c.firstColumn)].Label->GetText(), "1");
  for (const auto& [date, state] : c.states) {
    EXPECT_EQ(bed.StateOf(date), state) << DailyPuzzleDateKey(date);
    EXPECT_EQ(bed.CellOf(date).Label->GetText(), std::to_string(date.Day()));
  }
  EXPECT_EQ(bed.calendar->SelectedDate(), c.selected);
  if (c.selected) {
    EXPECT_TRUE(bed.CellOf(*c.selected).Selection->ActiveSelf());
    EXPECT_EQ(bed.view->PlayDayText->GetText(), std::to_string(c.selected->Day()));
    EXPECT_TRUE(bed.view->PlayButton->IsInteractable());
  } else {
    EXPECT_FALSE(bed.view->PlayButton->IsInteractable());
  }
  EXPECT_EQ(bed.view->ColumnHeaders[0]->GetText(), "M");
  EXPECT_EQ(bed.view->ColumnHeaders[6]->GetText(), "S");
}

// The case names become part of the test names, so each must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(
    Dates, CalendarDaysTest,
    ::testing::Values(
        // March 2027 begins on a Monday: five rows, nothing before the 1st.
        DaysCase{"MidMonth", UtcMs(2027, 3, 15), {DateTime(2027, 3, 10)}, {DateTime(2027, 3, 13)}, "March 2027", 5, 0,
                 {{DateTime(2027, 3, 10), DayState::Complete},
                  {DateTime(2027, 3, 13), DayState::PastUnlocked},
                  {DateTime(2027, 3, 14), DayState::PastLocked},
                  {DateTime(2027, 3, 15), DayState::Current},
                  {DateTime(2027, 3, 16), DayState::Future}},
                 DateTime(2027, 3, 15)},
        // The first of the month: every other date is still to come.
        DaysCase{"FirstOfMonth", UtcMs(2027, 3, 1, 0), {}, {}, "March 2027", 5, 0,
                 {{DateTime(2027, 3, 1), DayState::Current}, {DateTime(2027, 3, 31), DayState::Future}}, DateTime(2027, 3, 1)},
        // The last hour of February, today done: the earliest date still open is chosen.
        DaysCase{"LastOfMonthDone", UtcMs(2027, 2, 28, 23), {DateTime(2027, 2, 28), DateTime(2027, 2, 1)}, {}, "February 2027", 4, 0,
                 {{DateTime(2027, 2, 28), DayState::Complete}, {DateTime(2027, 2, 1), DayState::Complete},
                  {DateTime(2027, 2, 2), DayState::PastLocked}},
                 DateTime(2027, 2, 2)},
        // A leap day: February 2028 has 29 dates, from a Tuesday.
        DaysCase{"LeapDay", UtcMs(2028, 2, 29), {}, {}, "February 2028", 5, 1,
                 {{DateTime(2028, 2, 28), DayState::PastLocked}, {DateTime(2028, 2, 29), DayState::Current}},
                 DateTime(2028, 2, 29)},
        // Every date up to today done: nothing to play.
        DaysCase{"AllDone", UtcMs(2027, 3, 2), {DateTime(2027, 3, 1), DateTime(2027, 3, 2)}, {}, "March 2027", 5, 0,
                 {{DateTime(2027, 3, 2), DayState::Complete}, {DateTime(2027, 3, 3), DayState::Future}}, std::nullopt}),
    [](const ::testing::TestParamInfo<DaysCase>& info) { return info.param.name; });

/// The clock moved back after a later date was played: that date is in the future again and can be neither
/// selected nor pressed; moving the clock forward again makes it a past date to play.
TEST(DailyPuzzleCalendarTest, AClockMovedBackNeverOpensAFutureDate) {
  CalendarBed bed(UtcMs(2027, 3, 20));
  bed.OpenFromHome();
  // The 20th is today at this point, so it is free and closes the calendar for play at once.
  bed.Click(bed.view->PlayButton);
  ASSERT_EQ(bed.hides.size(), 1u);
  bed.MenuCloses(MenuType::InGameMenu);
  bed.bed.SystemClock().SetUtcNowMs(UtcMs(2027, 3, 12));
  // The level just left carries a date that now lies eight days ahead of the clock. The calendar
  // must open by the clock and not select the level's date.
  bed.levelLeft->Push({DailyLevel(DateTime(2027, 3, 20))});
  bed.MenuOpens(MenuType::InGameMenu);

  ASSERT_EQ(bed.calendar->State(), S::OpenSplash);
  EXPECT_EQ(bed.StateOf(DateTime(2027, 3, 20)), DayState::Future);
  // Also holds when nothing is selected. The rule is only that a future date is never the
  // selection, before the click or after it.
  EXPECT_NE(bed.calendar->SelectedDate(), DateTime(2027, 3, 20));
  bed.Click(bed.CellOf(DateTime(2027, 3, 20)).Button);
  EXPECT_NE(bed.calendar->SelectedDate(), DateTime(2027, 3, 20));

  bed.Click(bed.view->BackButton);
  bed.MenuCloses(MenuType::SplashMenu);
  bed.bed.SystemClock().SetUtcNowMs(UtcMs(2027, 3, 25));
  bed.OpenFromHome();
  // The date was free while it was today, but it was neither finished in the save nor paid for, so
  // as a past date it has to be paid.
  EXPECT_EQ(bed.StateOf(DateTime(2027, 3, 20)), DayState::PastLocked);
}

/// The play rule over the balance and the chosen date: what the closing carries, and that no coin moves before
/// the level loads, except the refused charge of a bankruptcy.
struct PlayCase {
  std::string name;
  int32_t coins;
  DateTime pick;
  bool paid;
  Reason reason;
  // The balance changes asked of the purse, in order and negative for a charge. Empty means that
  // the calendar asked for none.
  std::vector<int32_t> asked;
};

class CalendarPlayTest : public ::testing::TestWithParam<PlayCase> {};

TEST_P(CalendarPlayTest, ClosesForTheLevelOrTheShop) {
  const PlayCase& c = GetParam();
  CalendarBed bed(UtcMs(2027, 3, 15));
  bed.purse->values[Currencies::CurrencyType::Coins].SetValue(c.coins);
  if (c.paid) bed.unlocks->paid.insert(DailyPuzzleDateKey(c.pick));
  bed.OpenFromHome();
  bed.Click(bed.CellOf(c.pick).Button);
  ASSERT_EQ(bed.calendar->SelectedDate(), c.pick);
  // The price shows only for a date that is neither today nor already paid for.
  EXPECT_EQ(bed.view->PriceMarker->ActiveSelf(), c.pick != DateTime(2027, 3, 15) && !c.paid);
  bed.Click(bed.view->PlayButton);

  ASSERT_EQ(bed.hides.size(), 1u);
  EXPECT_EQ(bed.hides[0].Reason, c.reason);
  if (c.reason == Reason::PlayDaily) {
    ASSERT_TRUE(bed.hides[0].LevelConfiguration.HasValue());
    EXPECT_EQ(bed.hides[0].LevelConfiguration.Value()->Date(), c.pick);
  } else {
    EXPECT_FALSE(bed.hides[0].LevelConfiguration.HasValue());
  }
  // Amounts holds what was asked and the balance shows what was applied. With 24 coins the charge
  // of 25 is asked and refused, so the list holds -25 while the balance stays at 24.
  EXPECT_EQ(bed.purse->Amounts(), c.asked);
  EXPECT_EQ(bed.purse->values[Currencies::CurrencyType::Coins].Value(), c.coins);
  EXPECT_EQ(bed.calendar->State(), S::Closing);
  // One target menu serves all the cases, the bankruptcy included, because only the end of the
  // closing is checked here.
  bed.MenuCloses(MenuType::InGameMenu);
  EXPECT_EQ(bed.calendar->State(), S::Closed);
}

// The two older dates stand on either side of the price of 25. Exactly 25 coins are enough, and
// the closing carries the level with no charge asked yet; 24 coins lead to the bankruptcy closing.
INSTANTIATE_TEST_SUITE_P(
    Balances, CalendarPlayTest,
    ::testing::Values(PlayCase{"TodayWithNoCoins", 0, DateTime(2027, 3, 15), false, Reason::PlayDaily, {}},
                      PlayCase{"PaidDateWithNoCoins", 0, DateTime(2027, 3, 3), true, Reason::PlayDaily, {}},
                      PlayCase{"OlderDateJustAffordable", 25, DateTime(2027, 3, 3), false, Reason::PlayDaily, {}},
                      PlayCase{"OlderDateOneCoinShort", 24, DateTime(2027, 3, 3), false, Reason::Bankruptcy, {-25}}),
    [](const ::testing::TestParamInfo<PlayCase>& info) { return info.param.name; });

/// A date the daily levels lack stays in the calendar with one error line; the player can pick again.
TEST(DailyPuzzleCalendarTest, ADateWithoutALevelKeepsTheCalendarOpen) {
  // The date is today, so it is selected and needs no coins. Its year has no levels, so the lookup
  // throws when play is pressed.
  CalendarBed bed(UtcMs(2026, 12, 31));
  bed.OpenFromHome();
  bed.Click(bed.view->PlayButton);
  EXPECT_TRUE(bed.hides.empty());
  // The failed lookup must not leave the calendar in Closing, where no menu transition would
  // follow to end it.
  EXPECT_EQ(bed.calendar->State(), S::OpenSplash);
  EXPECT_EQ(bed.calendar->SelectedDate(), DateTime(2026, 12, 31));
  EXPECT_TRUE(bed.bed.Log().Contains("#DailyPuzzle# Unknown daily puzzle \"31-12-2026\""));
}

/// A finished daily level reopens the calendar on its month: the date is validated, the bar counts it and the gift
/// of that count is granted, then only the play button comes back. The same date won again marks nothing more.
TEST(DailyPuzzleCalendarTest, ADayWonMarksItAndItsGiftOnce) {
  CalendarBed bed(UtcMs(2027, 3, 15));
  const Level today = DailyLevel(DateTime(2027, 3, 15));
  for (int round = 0; round < 2; ++round) {
    // The record comes before the end of the level, because the opening counts the finished dates.
    // In the second round the date is already recorded, so the count must stay at 1 of 31.
    bed.save->Finish(DateTime(2027, 3, 15));
    bed.levelEnded->Push(today);
    bed.MenuOpens(MenuType::InGameMenu);
    EXPECT_EQ(bed.calendar->State(), S::AnimationValidDailyPuzzle) << round;
    // Both button groups are hidden during the sequence, so neither play choice is offered until
    // it ends.
    EXPECT_EQ(bed.view->PlayButtonGroup->Alpha(), 0.0f);
    EXPECT_EQ(bed.view->ClassicButtonGroup->Alpha(), 0.0f);
    EXPECT_EQ(bed.StateOf(DateTime(2027, 3, 15)), DayState::Complete);
    EXPECT_EQ(bed.view->ProgressText->GetText(), "1/31");
    // Each wait lasts 0.6 seconds and is overrun by 0.05, so the checks do not fall on the exact
    // moment a timer fires.
    bed.bed.Advance(engine::core::Seconds(DailyPuzzlePopupController::kValidationSeconds + 0.05));
    bed.bed.Advance(engine::core::Seconds(DailyPuzzlePopupController::kRewardSeconds + 0.05));
    EXPECT_EQ(bed.calendar->State(), S::OpenEndGame) << round;
    EXPECT_EQ(bed.view->PlayButtonGroup->Alpha(), 1.0f);
    EXPECT_EQ(bed.view->ClassicButtonGroup->Alpha(), 0.0f);
    bed.Click(bed.view->BackButton);
    ASSERT_EQ(bed.hides.size(), static_cast<size_t>(round + 1));
    EXPECT_EQ(bed.hides.back().Reason, Reason::ClassicClose);
    bed.MenuCloses(MenuType::SplashMenu);
  }
  // Two rounds, one gift: the second win leaves the count at 1, which has already been granted.
  // The text has its keys in alphabetical order, unlike the table, where ct comes before ca.
  EXPECT_EQ(bed.gifts, std::vector<std::string>{R"({"ca":50,"ct":1})"});
}

/// The device back key leaves only an open calendar; during the end-of-level sequence it does nothing. The shop
/// icon leaves for the shop, carrying no level; a request during a menu transition is dropped.
TEST(DailyPuzzleCalendarTest, WaysOutAnswerOnlyAnOpenCalendar) {
  CalendarBed bed(UtcMs(2027, 3, 15));
  // The save has no record of the 14th. The level that ended is enough to start the sequence.
  bed.levelEnded->Push(DailyLevel(DateTime(2027, 3, 14)));
  bed.MenuOpens(MenuType::InGameMenu);
  bed.backKey->Push();
  bed.shopIcon->Push();
  EXPECT_TRUE(bed.hides.empty());
  // Two seconds cover both waits of 0.6 seconds, 1.2 in all, in one advance.
  bed.bed.Advance(engine::core::Seconds(2));
  ASSERT_EQ(bed.calendar->State(), S::OpenEndGame);
  bed.shopIcon->Push();
  ASSERT_EQ(bed.hides.size(), 1u);
  EXPECT_EQ(bed.hides[0].Reason, Reason::Shop);
  EXPECT_FALSE(bed.hides[0].LevelConfiguration.HasValue());
  bed.MenuCloses(MenuType::ShopMenu);

  // The transition is left half done on purpose for the next press. The same press opens the
  // calendar in OpenFromHome, where the menu is at rest.
  bed.menus->Set(MenuType::ShopMenu, MenuType::SplashMenu, TransitionState::Closing | TransitionState::Opening);
  bed.homeButton->Push();
  EXPECT_EQ(bed.calendar->State(), S::Closed);
  bed.menus->Set(MenuType::ShopMenu, MenuType::SplashMenu, TransitionState::Done);

  // The calendar was left in OpenEndGame, but the way back from the shop opens it in OpenSplash,
  // as from the home screen.
  bed.shopLeft->Push({MenuType::DailyPuzzleMenu});
  bed.MenuOpens(MenuType::ShopMenu);
  ASSERT_EQ(bed.calendar->State(), S::OpenSplash);
  EXPECT_EQ(bed.view->Title->GetText(), "March 2027");
  bed.backKey->Push();
  ASSERT_EQ(bed.hides.size(), 2u);
  EXPECT_EQ(bed.hides[1].Reason, Reason::ClassicClose);
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::DailyPuzzle::daily_puzzle_popup_controller_test
