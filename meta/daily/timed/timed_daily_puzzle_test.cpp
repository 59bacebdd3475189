// The timed daily puzzle over a small scene of its own, in virtual time: the
// countdown of a daily level with the mode on, what pauses and stops it, the
// time-over message's ways out and the back confirmation's texts.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/date_format.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "meta/daily/daily_test_kit.h"
#include "meta/daily/timed/daily_puzzle_timer_controller.h"
#include "meta/daily/timed/daily_puzzle_timer_popups.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_manager.h"
#include "platform/testing/platform_test_kit.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle::timed_daily_puzzle_test {
namespace {

using engine::core::DateTime;
using ::Transitions::MenuState;
using ::Transitions::MenuType;
using ::Transitions::TransitionState;
using PlatformTestKit::SignalSource;
using Popup = ::Popups::PopupState<Popups::PopupType>;
using PTS = ::Popups::PopupTransitionState;
using Kind = Popups::PopupType;
using Reason = ::Popups::PopupClosingReason;
using L = Levels::LevelConfigData;

::Transitions::LevelConfigurationPtr<L> MakeLevel(Common::LevelConfig::LevelType type) {
  // The fixed date is the one the block signal later carries, written as "block 2027-03-14".
  return std::make_shared<Common::LevelConfig::LevelConfiguration<L>>(0, "level", "daily", type, DateTime(2027, 3, 14), 0,
                                                                        false, std::shared_ptr<const L>(), false, 0, false);
}

// Plays the menu state machine: the tests write the state that the controllers read. A transition
// asked for through the interface is ignored, so only Go changes the menu.
class Menus final : public ::Transitions::ICurrentMenuStateController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<MenuState>& CurrentMenuState() const override { return state; }
  void TransitionToMenu(MenuType) override {}
  /// The menu state machine's two steps from one menu to another.
  void Go(MenuType from, MenuType to) {
    // Both steps carry the same pair of menus, so even the finished state still tells where the
    // move came from, as with a return from the shop.
    state.SetValue(MenuState{from, to, TransitionState::Closing | TransitionState::Opening});
    state.SetValue(MenuState{from, to, TransitionState::Done});
  }
  engine::rx::ReactiveProperty<MenuState> state{MenuState{MenuType::SplashMenu, MenuType::SplashMenu, TransitionState::Done}};
};

// Plays the popup queue: it holds one state that the tests set by hand and never announces a next
// popup. Nothing opens or closes by itself, so a test must write each step it wants the
// controllers to see.
class Queue final : public ::Popups::IPopupController<Kind> {
 public:
  const engine::rx::IReadOnlyReactiveProperty<Popup>& CurrentPopupState() const override { return state; }
  Common::Optional<::Popups::WantToShowPopup<Kind>> NextPopup() const override { return {}; }
  void Set(Kind kind, PTS transition, Reason reason = Reason::NotClosedByUser) {
    Popup popup;
    popup.CustomInfo = kind;
    popup.TransitionState = transition;
    popup.ClosingReason = reason;
    state.SetValue(popup);
  }
  /// A popup's whole life.
  void OpenAndClose(Kind kind, Reason reason) {
    Set(kind, PTS::Opening);
    Set(kind, PTS::Opened);
    Set(kind, PTS::Closing, reason);
    Set(kind, PTS::Closed, reason);
  }
  engine::rx::ReactiveProperty<Popup> state{Popup{}};
};

/// The countdown's duration (60 unless a test changes it) and the switch's value.
class Values final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  // The getters that throw turn a read of a value these tests do not supply into a failure instead
  // of a quiet default.
  std::string GetStringValue(std::string_view) const override { throw std::logic_error("not read"); }
  int64_t GetLongValue(std::string_view key) const override { return GetIntValue(key); }
  bool HasStringValue(std::string_view) const override { return false; }
  bool HasIntValue(std::string_view key) const override { return key == kTimerDurationKey; }
  int32_t GetIntValue(std::string_view key) const override {
    if (key != kTimerDurationKey) throw std::logic_error("not read");
    return seconds;
  }
  double GetDoubleValue(std::string_view) const override { throw std::logic_error("not read"); }
  double GetFloatValue(std::string_view) const override { throw std::logic_error("not read"); }
  bool GetBoolValue(std::string_view key) const override {
    // An empty `timed` behaves like a key missing from the configuration and throws; the test of
    // the switch expects that to count as off.
    if (key != UsingTimedDailyPuzzleController::kEnabledKey || !timed) throw std::out_of_range("no such key");
    return *timed;
  }
  // Can be changed in the middle of a test: a countdown started afterwards takes the new value.
  int32_t seconds = 60;
  // Three states: no such key, off and on.
  std::optional<bool> timed;
};

// Each sentence is worded differently, so the text on screen shows which key was chosen. The first
// entry is the unit put after the seconds, as in "60s", and {0} takes the configured duration.
constexpr std::string_view kTexts =
    "Key,en_US\nDailyPuzzle_time_Second_identifier,s\n"
    "DailyPuzzle_Time_Over_tooltip,Time is up: go on for {0} more seconds?\n"
    "DailyPuzzleBack_quit_confirmation_popup_tooltip_with_infinite_hourglass,Leave? Your hourglass is infinite.\n"
    "DailyPuzzleOver_quit_confirmation_popup_tooltop,Leave? This day will cost an hourglass.\n"
    "DailyPuzzleBack_quit_confirmation_popup_tooltip,Leave? The clock will stop.\n";

// Joins the real countdown, time-over, hourglass and back controllers to a small scene, with
// hand-driven doubles for the menus, the popup queue, the purse, the level loads and the
// configuration. Tests push input into the doubles, let virtual time pass, then read the scene,
// the controllers and `heard`.
struct TimedBed {
  explicit TimedBed(bool on = true) {
    bed.Log();
    // Set before any controller exists, so none of them can read the switch while it has no value.
    values->timed = on;
    // The texts are loaded before the controllers are built and initialized, so a text asked for
    // early is already there.
    localization->SetLanguage("en_US");
    localization->LoadFromString("en_US", kTexts);
    bed.Load([&](engine::scene::SceneBuilder& b) {
      engine::scene::GameObject& root = b.AddCanvas("Game", {}).GetGameObject();
      // Holds both the countdown and the hourglass badge; with the mode off or on a classic level
      // the tests expect the whole of it to be inactive.
      container = &b.Ui("HourglassesAndTimerContainer", root);
      timerView = &b.Ui("Timer", *container).AddComponent<TimerExposer>();
      timerView->generalCanvasGroup = &b.AddCanvasGroup(timerView->GetGameObject());
      timerView->timerText = &b.AddText(timerView->GetGameObject(), "Text", {}, "");
      timerView->highlightRed = &b.Ui("Red", timerView->GetGameObject());
      badge = &b.Ui("Badge", *container).AddComponent<DailyPuzzleHourglassExposer>();
      badge->CanvasGroup = &b.AddCanvasGroup(badge->GetGameObject());
      zone = &b.Ui("TimeOver", root).AddComponent<TutorialMessageZoneWithTwoButtonsExposer>();
      zone->Root = &zone->GetGameObject();
      zone->Text = &b.AddText(*zone->Root, "Text", {}, "");
      zone->Button = &b.AddButton(*zone->Root, "Continue", {});
      zone->SecondButton = &b.AddButton(*zone->Root, "Quit", {});
      zone->HourglassAmount = &b.AddText(*zone->Root, "Count", {}, "");
      // The message starts hidden, so finding it on screen later means that a controller showed
      // it.
      zone->Root->SetActive(false);
      back = &b.Ui("Back", root).AddComponent<DailyBackPopupExposer>();
      back->text = &b.AddText(back->GetGameObject(), "Text", {}, "");
      back->QuitButton = &b.AddButton(back->GetGameObject(), "Quit", {});
      back->StayButton = &b.AddButton(back->GetGameObject(), "Stay", {});
    });
    auto loop = engine::testing::Borrow(bed.Loop());
    // Built in the order of their dependencies: each controller receives some made before it, so
    // moving one up would hand over a null pointer.
    timedSwitch = std::make_shared<UsingTimedDailyPuzzleController>(values);
    hourglasses = std::make_shared<HourglassValueController>(purse, purse, timedSwitch);
    timer = std::make_shared<DailyPuzzleTimerController>(DailyPuzzleTimerController::Dependencies{
        localization, values, Borrowed(timerView), timedSwitch, loop});
    // The countdown and the hourglass controller are each passed twice, because one object fills
    // two of the dependencies.
    timeOver = std::make_shared<DailyPuzzleTimerPopupController>(DailyPuzzleTimerPopupController::Dependencies{
        localization, menus, queue, purse, timer, timedSwitch, timer, hourglasses, hourglasses, Borrowed(timerView),
        Borrowed(zone)});
    joint = std::make_shared<DailyPuzzleHourglassAndTimerController>(DailyPuzzleHourglassAndTimerController::Dependencies{
        hourglasses, timer, Borrowed(badge), Borrowed(container), loads, timedSwitch, menus, queue, timeOver, begins,
        bed.Preferences(), loop});
    backPopup = std::make_shared<DailyPuzzleTimerBackPopupController>(DailyPuzzleTimerBackPopupController::Dependencies{
        Borrowed(back), localization, loads, timedSwitch, hourglasses});
    // Initialization waits until the whole graph exists, then follows the order of Controllers().
    for (Common::AbstractController* c : Controllers()) c->Initialize();
    // This controller offers several streams, each with its own Subscribe, so the base has to be
    // named to choose one.
    listening.Add(timeOver->Common::IObservable<DailyPuzzleEndedFromTimeOut>::Subscribe(
        [this](const DailyPuzzleEndedFromTimeOut&) { heard.push_back("ended from time-out"); }));
    listening.Add(timeOver->Common::IObservable<WantToShowHourglassBuyPopupFromTimeOverContinue>::Subscribe(
        [this](const WantToShowHourglassBuyPopupFromTimeOverContinue&) { heard.push_back("buy popup"); }));
    listening.Add(joint->Subscribe([this](const WantToBlockDailyPuzzleLevel& b) { heard.push_back("block " + engine::core::FormatDateTime(b.dateToBlock, "yyyy-MM-dd")); }));
    listening.Add(backPopup->Common::IObservable<WantToHideDailyBackTimerPopup>::Subscribe(
        [this](const WantToHideDailyBackTimerPopup& h) { heard.push_back(h.QuitConfirmed ? "quit" : "stay"); }));
  }
  // Listening ends first, so nothing raised during disposal is written to `heard`. The controllers
  // are disposed here, while the scene and the doubles they point to still exist.
  ~TimedBed() {
    listening.Dispose();
    for (Common::AbstractController* c : Controllers()) c->Dispose();
  }
  template <class T>
  static std::shared_ptr<T> Borrowed(T* component) {
    // The aliasing constructor with an empty owner gives a pointer that works but owns nothing.
    // The component stays the scene's and is not deleted when the last copy goes, so the scene has
    // to outlive the controllers.
    return std::shared_ptr<T>(std::shared_ptr<void>(), component);
  }
  // One list for setting up and taking down, so a controller added to the bed needs a place here
  // to be initialized and disposed.
  std::vector<Common::AbstractController*> Controllers() {
    return {timedSwitch.get(), hourglasses.get(), timer.get(), timeOver.get(), joint.get(), backPopup.get()};
  }

  /// A daily level loads, its menu opens and play begins (the board's entry done).
  void PlayDailyLevel() {
    // The level comes first, so its type and date are known by the time the menu opens and play
    // begins.
    loads->Push({MakeLevel(Common::LevelConfig::LevelType::DailyPuzzle), {}});
    menus->Go(MenuType::SplashMenu, MenuType::InGameMenu);
    begins->Push();
  }
  // With frames of 0.02 s, a wait of 10 s is 500 frames of 20 ms, each an exact number of
  // milliseconds.
  void Wait(double seconds) { bed.Advance(seconds, engine::core::TimeKind::Scaled); }
  std::string Shown() const { return timerView->timerText->GetText(); }
  // Cut down, not rounded: 59.05 s and 59.98 s both read 59.
  int Remaining() const { return static_cast<int>(timer->GetRemainingTimeInSecond()); }
  // Goes through the button's own pointer handler, so the listeners run as they would for a
  // player's click.
  void Click(engine::scene::Button* button) {
    engine::scene::PointerEventData click;
    button->OnPointerClick(click);
  }
  // Writes the balance straight into the purse, without going through the hourglass controller.
  void SetHourglasses(int32_t n) { purse->values[Currencies::CurrencyType::Hourglass].SetValue(n); }

  // Frames of a whole number of milliseconds, so that the countdown's rounding does not show.
  engine::testing::TestBed bed{0.02};
  // These point into the scene that the constructor loads and own nothing; they are valid for as
  // long as the bed is.
  engine::scene::GameObject* container = nullptr;
  TimerExposer* timerView = nullptr;
  DailyPuzzleHourglassExposer* badge = nullptr;
  TutorialMessageZoneWithTwoButtonsExposer* zone = nullptr;
  DailyBackPopupExposer* back = nullptr;
  // Uses the bed's clocks, so the bed must stay declared above it: members are initialized in the
  // order of their declaration.
  std::shared_ptr<::Localization::LocalizationManager> localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(), bed.SharedClocks());
  std::shared_ptr<Values> values = std::make_shared<Values>();
  std::shared_ptr<Menus> menus = std::make_shared<Menus>();
  std::shared_ptr<Queue> queue = std::make_shared<Queue>();
  std::shared_ptr<test_kit::Purse> purse = std::make_shared<test_kit::Purse>();
  std::shared_ptr<test_kit::LoadSource> loads = std::make_shared<test_kit::LoadSource>();
  // Joins the stream interface that the joint controller asks for to a source the tests can push.
  class Begins final : public ITimedDailyLevelPlayBeginsStream, public SignalSource<TimedDailyLevelPlayBegins> {
   public:
    Begins() : SignalSource<TimedDailyLevelPlayBegins>(false) {}
    using SignalSource<TimedDailyLevelPlayBegins>::SubscribeObserver;
  };
  std::shared_ptr<Begins> begins = std::make_shared<Begins>();
  // Left empty here and filled in by the constructor, once the scene they are given exists.
  std::shared_ptr<UsingTimedDailyPuzzleController> timedSwitch;
  std::shared_ptr<HourglassValueController> hourglasses;
  std::shared_ptr<DailyPuzzleTimerController> timer;
  std::shared_ptr<DailyPuzzleTimerPopupController> timeOver;
  std::shared_ptr<DailyPuzzleHourglassAndTimerController> joint;
  std::shared_ptr<DailyPuzzleTimerBackPopupController> backPopup;
  engine::rx::CompositeDisposable listening;
  // All the streams write into this one list, so it also keeps the order between signals of
  // different controllers.
  std::vector<std::string> heard;
};

TEST(TimedDailyPuzzle, TheSwitchFollowsItsConfigurationValueAndIsOffWithoutIt) {
  // The three values stand for a missing key, off and on; only the last turns the mode on.
  for (const auto& [value, expected] : std::vector<std::pair<std::optional<bool>, bool>>{{std::nullopt, false}, {false, false}, {true, true}}) {
    auto values = std::make_shared<Values>();
    values->timed = value;
    EXPECT_EQ(UsingTimedDailyPuzzleController(values).IsUsingTimedDailyPuzzle(), expected);
  }
}

// The script starts with play already begun and 60 s on the clock. `remaining` is in whole
// seconds, and `timeOverActive` is compared with both the active and the visible state of the
// message.
struct CountdownCase {
  std::string name;
  std::function<void(TimedBed&)> script;
  int remaining;
  std::string shown;
  bool timeOverActive;
};

TEST(TimedDailyPuzzle, TheCountdownOfADailyLevelInVirtualTime) {
  const std::vector<CountdownCase> cases = {
      {"it starts at 60 s when play begins and the bar empties", [](TimedBed& b) { b.Wait(10); }, 50, "50s", false},
      {"the bonus words popup does not pause it",
       [](TimedBed& b) {
         b.queue->Set(Kind::BonusWords, PTS::Opened);
         b.Wait(10);
       },
       50, "50s", false},
      {"another popup pauses it until the queue is idle",
       [](TimedBed& b) {
         // The 10 s under the popup do not count; only the 5 s after it closes do, so 55 remain.
         b.queue->Set(Kind::InGameRewards, PTS::Opened);
         b.Wait(10);
         b.queue->Set(Kind::InGameRewards, PTS::Closed, Reason::Close);
         b.Wait(5);
       },
       55, "55s", false},
      {"the shop opened from the level pauses it; coming back resumes it",
       [](TimedBed& b) {
         // The 20 s in the shop are not counted and the countdown is kept, not restarted: one
         // second after the return leaves 59.
         b.menus->Go(MenuType::InGameMenu, MenuType::ShopMenu);
         b.Wait(20);
         b.menus->Go(MenuType::ShopMenu, MenuType::InGameMenu);
         b.Wait(1);
       },
       59, "59s", false},
      {"leaving for another menu stops it",
       [](TimedBed& b) {
         b.menus->Go(MenuType::InGameMenu, MenuType::DailyPuzzleMenu);
         // Longer than the 60 s countdown, so one still running would have ended and shown the
         // message. Once stopped, the remaining time reads 0 while the text shows the full
         // duration again.
         b.Wait(70);
       },
       0, "60s", false},
      {"at zero the time-over message shows with the duration in its text",
       [](TimedBed& b) {
         // One second past the end, so the case does not depend on the exact frame that reaches
         // zero.
         b.Wait(61);
         EXPECT_EQ(b.zone->Text->GetText(), "Time is up: go on for 60 more seconds?");
         EXPECT_TRUE(b.timerView->highlightRed->ActiveSelf());
       },
       0, "0s", true},
      {"a shorter configured duration is what it counts",
       [](TimedBed& b) {
         b.values->seconds = 20;
         // The new duration counts only from a new start: this second level replaces the countdown
         // of 60 s with one of 20 s, and 5 s later 15 remain.
         b.PlayDailyLevel();
         b.Wait(5);
       },
       15, "15s", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TimedBed b;
    b.PlayDailyLevel();
    // Checked before the script runs: every case starts from a full countdown and a date blocked
    // exactly once.
    EXPECT_EQ(b.Shown(), "60s");
    EXPECT_EQ(b.heard, std::vector<std::string>{"block 2027-03-14"});
    c.script(b);
    EXPECT_EQ(b.Remaining(), c.remaining);
    EXPECT_EQ(b.Shown(), c.shown);
    EXPECT_EQ(b.timeOver->IsActive(), c.timeOverActive);
    // Active and visible agree in these cases because no script opens a popup over the message;
    // the buy popup's test has them differ.
    EXPECT_EQ(b.timeOver->IsVisible(), c.timeOverActive);
  }
}

TEST(TimedDailyPuzzle, OffOrOnAClassicLevelNothingCountsAndNothingIsBlocked) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on ? "mode on, classic level" : "mode off, daily level");
    TimedBed b(on);
    // `on` chooses both the mode and the level, so each pass fails just one of the two conditions:
    // a daily level with the mode off, then a classic level with it on.
    b.loads->Push({MakeLevel(on ? Common::LevelConfig::LevelType::Classic : Common::LevelConfig::LevelType::DailyPuzzle), {}});
    b.menus->Go(MenuType::SplashMenu, MenuType::InGameMenu);
    b.begins->Push();
    // Well past 60 s, so a countdown started by mistake would have run out and raised the message.
    b.Wait(100);
    EXPECT_TRUE(b.heard.empty());
    EXPECT_FALSE(b.container->ActiveSelf());
    EXPECT_EQ(b.timerView->Alpha(), 0.0f);
    EXPECT_FALSE(b.timeOver->IsActive());
    EXPECT_FALSE(b.backPopup->ShouldShowBackPopup());
    // The first field follows the switch alone, even on a classic level; both times stay zero.
    EXPECT_EQ(b.joint->GetSave(), (TimerSave{on, {}, {}})) << "a classic level's countdown never ran";
  }
}

TEST(TimedDailyPuzzle, WithTheInfiniteHourglassTheBadgeShowsAndNothingCounts) {
  TimedBed b;
  b.hourglasses->SetInfiniteHourglassActive();
  bool tutorialAsked = false;
  // Subscribed before play begins, so a request raised while the level starts is caught.
  b.listening.Add(b.joint->InfiniteTutorialRequests().Subscribe([&](engine::rx::Unit) { tutorialAsked = true; }));
  b.PlayDailyLevel();
  b.Wait(100);
  // The badge takes the countdown's place: one is fully shown and the other fully transparent.
  EXPECT_EQ(b.badge->Alpha(), 1.0f);
  EXPECT_EQ(b.timerView->Alpha(), 0.0f);
  EXPECT_FALSE(b.timeOver->IsActive());
  EXPECT_TRUE(tutorialAsked);
}

TEST(TimedDailyPuzzle, ContinueSpendsOneHourglassAndRefuelsTheFullCountdown) {
  TimedBed b;
  b.SetHourglasses(3);
  b.PlayDailyLevel();
  b.Wait(61);
  ASSERT_TRUE(b.timeOver->IsActive());
  // The message shows the balance before the spending, which happens only on the click.
  EXPECT_EQ(b.zone->HourglassAmount->GetText(), "3");
  b.Click(b.zone->Button);
  // The hourglass is taken at once, before the new countdown starts to run.
  EXPECT_EQ(b.purse->values[Currencies::CurrencyType::Hourglass].Value(), 2);
  EXPECT_FALSE(b.timeOver->IsActive());
  EXPECT_FALSE(b.zone->Root->ActiveSelf());
  b.Wait(0.5);
  EXPECT_EQ(b.Remaining(), 0) << "the refill shows, the countdown waits";
  // 0.95 s after the click less than a second of the new countdown has gone, so about 59 and a
  // fraction remain, which reads as 59. A countdown started by the click itself would not have
  // read 0 at half a second.
  b.Wait(0.45);
  EXPECT_EQ(b.Remaining(), 59);
  EXPECT_EQ(b.Shown(), "59s");
}

TEST(TimedDailyPuzzle, ContinueWithoutHourglassAsksForTheBuyPopupAndStaysPending) {
  TimedBed b;
  b.SetHourglasses(0);
  b.PlayDailyLevel();
  b.Wait(61);
  b.Click(b.zone->Button);
  EXPECT_EQ(b.heard.back(), "buy popup");
  // The request is only a signal and nothing in the bed answers it, so the test opens the popup
  // itself.
  b.queue->Set(Kind::HourglassBuyPopup, PTS::Opening);
  EXPECT_FALSE(b.timeOver->IsVisible()) << "the message steps aside";
  EXPECT_TRUE(b.timeOver->IsActive());
  b.SetHourglasses(1);  // the free first hourglass
  b.queue->Set(Kind::HourglassBuyPopup, PTS::Closed, Reason::Close);
  // Once the popup has closed the message returns without a new time-over and shows the balance as
  // it is now.
  EXPECT_TRUE(b.timeOver->IsVisible());
  EXPECT_EQ(b.zone->HourglassAmount->GetText(), "1");
  // The second click finds one hourglass and settles the message, taking the balance from 1 to 0.
  b.Click(b.zone->Button);
  EXPECT_EQ(b.purse->values[Currencies::CurrencyType::Hourglass].Value(), 0);
  EXPECT_FALSE(b.timeOver->IsActive());
}

// The rows differ only in the reason with which the confirmation closes; the two flags tell what
// is left of the time-over message.
struct QuitCase {
  std::string name;
  Reason closedWith;
  bool activeAfter;
  bool visibleAfter;
};

TEST(TimedDailyPuzzle, QuitAtTimeOverAsksTheBackConfirmation) {
  const std::vector<QuitCase> cases = {
      {"Quit confirmed leaves the time-over settled", Reason::Accept, false, false},
      {"Stay brings the time-over message back", Reason::Decline, true, true},
      {"a close by the back key is no answer: the message comes back once the queue is idle", Reason::Back, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TimedBed b;
    b.PlayDailyLevel();
    b.Wait(61);
    b.Click(b.zone->SecondButton);
    // Quitting hides the message and raises a signal, but does not settle the time-over: that
    // depends on the answer to the confirmation.
    EXPECT_EQ(b.heard.back(), "ended from time-out");
    EXPECT_FALSE(b.timeOver->IsVisible());
    // Nothing in the bed leads from the quit signal to the confirmation, so the test asks for it.
    // `true` marks a request that follows a time-over, which selects the text about the cost.
    b.backPopup->AskToLeave(true);
    EXPECT_EQ(b.back->text->GetText(), "Leave? This day will cost an hourglass.");
    b.queue->Set(Kind::DailyPuzzleTimedBack, PTS::Opening);
    b.queue->Set(Kind::DailyPuzzleTimedBack, PTS::Opened);
    // The reason is given only with the closed state; the earlier steps carry the default one,
    // which is no answer from the player.
    b.queue->Set(Kind::DailyPuzzleTimedBack, PTS::Closed, c.closedWith);
    EXPECT_EQ(b.timeOver->IsActive(), c.activeAfter);
    EXPECT_EQ(b.timeOver->IsVisible(), c.visibleAfter);
  }
}

TEST(TimedDailyPuzzle, BuyingTheInfiniteHourglassSettlesThePendingTimeOver) {
  TimedBed b;
  b.PlayDailyLevel();
  b.Wait(61);
  // Granted while the message is on screen, with no click on either of its buttons: the change
  // alone has to settle it.
  b.hourglasses->SetInfiniteHourglassActive();
  EXPECT_FALSE(b.timeOver->IsActive());
  EXPECT_FALSE(b.zone->Root->ActiveSelf());
  EXPECT_EQ(b.badge->Alpha(), 1.0f) << "the badge shows once the queue is idle";
}

TEST(TimedDailyPuzzle, TheBackConfirmationSaysWhatLeavingCosts) {
  struct Case {
    std::string name;
    bool infinite;
    bool backFromTimer;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"a back press", false, false, "Leave? The clock will stop."},
      {"after a quit at time-over", false, true, "Leave? This day will cost an hourglass."},
      {"with the infinite hourglass, whatever the way", true, true, "Leave? Your hourglass is infinite."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TimedBed b;
    // Set before play begins, so the level runs without a countdown; leaving it still asks first.
    if (c.infinite) b.hourglasses->SetInfiniteHourglassActive();
    b.PlayDailyLevel();
    EXPECT_TRUE(b.backPopup->ShouldShowBackPopup());
    b.backPopup->AskToLeave(c.backFromTimer);
    EXPECT_EQ(b.back->text->GetText(), c.text);
    // Nothing closes the popup between the clicks, so one popup tests both answers, Stay first.
    b.Click(b.back->StayButton);
    b.Click(b.back->QuitButton);
    // Only the last two entries are compared, as signals from the start of play may stand before
    // them.
    EXPECT_EQ(std::vector<std::string>(b.heard.end() - 2, b.heard.end()), (std::vector<std::string>{"stay", "quit"}));
  }
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::DailyPuzzle::timed_daily_puzzle_test
