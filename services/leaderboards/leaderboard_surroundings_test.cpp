// The leaderboard's surroundings against a scripted server in virtual time:
// the home screen's rankings marker, the two reminders, the in-game
// header's button with its tip and the new period's presentation.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/memory_preferences.h"
#include "engine/rx/subject.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/selectable.h"
#include "engine/tasks/completion_source.h"
#include "engine/testing/test_bed.h"
#include "platform/localisation/localisation_test_kit.h"
#include "services/leaderboards/ingame_leaderboard_button_controller.h"
#include "services/leaderboards/leaderboard_notifications_controller.h"
#include "services/leaderboards/new_period_presentation.h"
#include "services/leaderboards/status_marker_controller.h"

namespace leaderboard_surroundings_test {
namespace {

using namespace Lettora::Scripts::Runtime::Leaderboard;
using engine::core::DateTime;
using engine::core::TimeSpan;
using engine::tasks::Task;
using ClientBundle::ClientBundleError;
using ClientBundle::GetCurrentSeasonInfoError;
using ::Transitions::MenuState;
using ::Transitions::MenuType;
using ::Transitions::TransitionState;

/// One season; the running period's end and the next period's start in seconds from now (none when absent).
class ScriptedServer final : public ILeaderboardMenuServer {
 public:
  // Turned off, the status, current season, remaining time and next season answers become errors.
  // The user id still answers, and season by id, group, last result and the displayed mark fail
  // either way.
  bool online = true;
  bool season = true;
  std::optional<double> periodEndsIn;
  std::optional<double> nextPeriodIn;
  // Independent of `season`: with both set, the server reports a running season as well as a next
  // one.
  std::optional<double> nextSeasonIn;
  // The season ids the status reports as waiting. The running season is 7, so a 3 in this list
  // plays a result left over from an older one.
  std::vector<int32_t> pending;
  bool scoredThisPeriod = false;
  int64_t periodId = 1;
  int statusRequests = 0;
  // Counts the status, current season and next season calls together. The user id is not counted,
  // so a zero here does not prove that the id was never asked for.
  int requests = 0;
  // Borrowed from the test bed, which Fixture's constructor hands over. NextSeason dereferences it
  // once a next season is scripted, so a server used without Fixture needs it set first.
  engine::core::Clocks* clocks = nullptr;

  Task<BundleResult<std::string, GenericError>> UserId(Token) override {
    co_return BundleResult<std::string, GenericError>::Ok("me");
  }
  Task<BundleResult<ClientBundle::GetUserStatusResponse, GenericError>> UserStatus(Token) override {
    using R = BundleResult<ClientBundle::GetUserStatusResponse, GenericError>;
    // Counted before the offline test, so a request that fails is seen by the counters as well.
    ++statusRequests;
    ++requests;
    if (!online) co_return R::Err(ClientBundleError<GenericError>::Create(GenericError::ServiceUnavailable));
    ClientBundle::GetUserStatusResponse status;
    // The tests know two values: 2 for a player who scored in the running period, 0 for one who
    // did not.
    status.us = scoredThisPeriod ? 2 : 0;
    status.prs = pending;
    co_return R::Ok(status);
  }
  Task<BundleResult<LeaderboardSeasonDates, GenericError>> Season(int32_t, Token) override {
    co_return BundleResult<LeaderboardSeasonDates, GenericError>::Err(
        ClientBundleError<GenericError>::Create(GenericError::InnerException));
  }
  Task<BundleResult<ClientBundle::GetCurrentSeasonInfoResult, GetCurrentSeasonInfoError>> CurrentSeason(Token) override {
    using R = BundleResult<ClientBundle::GetCurrentSeasonInfoResult, GetCurrentSeasonInfoError>;
    ++requests;
    if (!online) co_return R::Err(ClientBundleError<GetCurrentSeasonInfoError>::Create(GetCurrentSeasonInfoError::ServiceUnavailable));
    if (!season) co_return R::Err(ClientBundleError<GetCurrentSeasonInfoError>::Create(GetCurrentSeasonInfoError::NoActiveSeason));
    ClientBundle::GetCurrentSeasonInfoResult info;
    info.Season.Id = 7;
    // An unset end leaves the period out of an otherwise good answer, which is how a season
    // without a running period is played. The span is the scripted number itself and does not
    // shrink as time passes: with 1800 set, a request made 1000 seconds later still reports 1800
    // seconds left.
    if (periodEndsIn) info.CurrentPeriod = ClientBundle::CurrentPeriodInfo{periodId, "", TimeSpan::FromSeconds(*periodEndsIn), {}, {}, std::nullopt};
    if (nextPeriodIn) info.NextPeriod = ClientBundle::NextPeriodInfo{2, "", TimeSpan::FromSeconds(*nextPeriodIn), {}, std::nullopt};
    co_return R::Ok(info);
  }
  Task<BundleResult<TimeSpan, GetCurrentSeasonInfoError>> PeriodRemainingTime(Token token) override {
    // Goes through CurrentSeason, so it passes on the same errors and raises `requests` by one as
    // well.
    const auto info = co_await CurrentSeason(token);
    if (info.IsErr()) co_return BundleResult<TimeSpan, GetCurrentSeasonInfoError>::Err(info.UnsafeGetErr());
    if (!info.UnsafeUnwrap().CurrentPeriod)
      co_return BundleResult<TimeSpan, GetCurrentSeasonInfoError>::Err(
          ClientBundleError<GetCurrentSeasonInfoError>::Create(GetCurrentSeasonInfoError::NoActivePeriod));
    co_return BundleResult<TimeSpan, GetCurrentSeasonInfoError>::Ok(info.UnsafeUnwrap().CurrentPeriod->RemainingTime);
  }
  Task<BundleResult<LeaderboardSeasonDates, ClientBundle::GetNextSeasonInfoError>> NextSeason(Token) override {
    using E = ClientBundle::GetNextSeasonInfoError;
    using R = BundleResult<LeaderboardSeasonDates, E>;
    ++requests;
    // Being offline and having no next season give the same error, so a caller cannot tell the two
    // apart here.
    if (!online || !nextSeasonIn) co_return R::Err(ClientBundleError<E>::Create(E::NoNextSeason));
    LeaderboardSeasonDates dates;
    dates.Id = 8;
    // A date rather than a span, worked out from the clock at the moment of the request: asking
    // again a minute later gives a start one minute later.
    dates.StartDate = DateTime::UtcNow(*clocks) + TimeSpan::FromSeconds(*nextSeasonIn);
    co_return R::Ok(dates);
  }
  Task<BundleResult<std::vector<LeaderboardGroupScore>, ClientBundle::GetCurrentGroupUserInfoError>> CurrentGroup(
      Token) override {
    co_return BundleResult<std::vector<LeaderboardGroupScore>, ClientBundle::GetCurrentGroupUserInfoError>::Err(
        ClientBundleError<ClientBundle::GetCurrentGroupUserInfoError>::Create(
            ClientBundle::GetCurrentGroupUserInfoError::ServiceUnavailable));
  }
  Task<BundleResult<ClientBundle::GetLastPeriodResultResponse, GenericError>> LastPeriodResult(int32_t, Token) override {
    co_return BundleResult<ClientBundle::GetLastPeriodResultResponse, GenericError>::Err(
        ClientBundleError<GenericError>::Create(GenericError::ServiceUnavailable));
  }
  Task<ClientBundle::BundleVoidResult<ClientBundle::SetResultDisplayedError>> SetResultDisplayed(int32_t, Token) override {
    co_return ClientBundle::BundleVoidResult<ClientBundle::SetResultDisplayedError>::Err(
        ClientBundleError<ClientBundle::SetResultDisplayedError>::Create(
            ClientBundle::SetResultDisplayedError::ServiceUnavailable));
  }
};

class Menus final : public ::Transitions::ICurrentMenuStateController {
 public:
  engine::rx::ReactiveProperty<MenuState> state;
  const engine::rx::IReadOnlyReactiveProperty<MenuState>& CurrentMenuState() const override { return state; }
  void TransitionToMenu(MenuType) override {}
  void Go(MenuType from, MenuType to, TransitionState transition) { state.SetValue(MenuState{from, to, transition, false}); }
  /// Opening, then open.
  void Open(MenuType from, MenuType to) {
    // No frame runs between the two states. The callers run frames afterwards to let the work
    // these changes started come to its end.
    Go(from, to, TransitionState::Opening);
    Go(from, to, TransitionState::Done);
  }
};

/// A text table with the given rows ("Key,english,french") in `language`.
std::shared_ptr<::Localization::ILocalizationManager> Texts(engine::testing::TestBed& bed, const std::string& rows,
                                                           const std::string& language = "en_US") {
  auto manager = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(), bed.SharedClocks());
  // The rows must keep this header's column order, English before French, and end each with a
  // newline. An empty `rows` gives a table without texts, which is enough where just the language
  // matters.
  manager->LoadFromString(language, "Key,en_US,fr_FR\n" + rows);
  return manager;
}

// The base of the beds below. It is complete before a derived bed builds its controller, so the
// scene and the server's clock are ready by then. The test bed is declared first and therefore
// destroyed last, after the server and the menus.
struct Fixture {
  Fixture() {
    bed.Log();
    server->clocks = &bed.Clocks();
    scene = &bed.Load([](engine::scene::SceneBuilder&) {});
  }
  engine::testing::TestBed bed;
  std::shared_ptr<ScriptedServer> server = std::make_shared<ScriptedServer>();
  std::shared_ptr<Menus> menus = std::make_shared<Menus>();
  engine::scene::Scene* scene = nullptr;
};

// ---- the rankings marker

struct StatusBed : Fixture {
  StatusBed() {
    marker = &scene->CreateObject("RankingsPicto");
    // The dependencies are given by position, so this list has to follow the order of the struct's
    // fields. The controller receives a shared pointer to the marker, while the bed keeps a plain
    // one for its checks.
    controller = std::make_shared<UpdateLeaderboardStatusController>(
        UpdateLeaderboardStatusController::Dependencies{menus, server, marker->shared_from_this()});
    controller->Initialize();
  }
  // Runs before the members and the base are destroyed, so the controller lets go while the menus,
  // the server and the scene still exist.
  ~StatusBed() { controller->Dispose(); }
  engine::scene::GameObject* marker = nullptr;
  std::shared_ptr<UpdateLeaderboardStatusController> controller;
};

// The waiting ids decide on the marker, with or without a season: {3} shows it though no season
// runs. The timer needs an empty list and a known period end, so 3600 starts it and an absent end
// does not. Offline, neither appears, although 7 is waiting on the server.
TEST(RankingsMarkerTest, LeavingTheLoadingMenuShowsTheMarkerExactlyWhileAResultWaits) {
  struct Case {
    const char* name;
    bool online, season;
    std::optional<double> periodEndsIn;
    std::vector<int32_t> pending;
    bool marker, timer;
  };
  const Case cases[] = {
      {"a result waits", true, true, 3600.0, {7}, true, false},
      {"a result of an older season waits", true, false, std::nullopt, {3}, true, false},
      {"nothing waits, a period runs", true, true, 3600.0, {}, false, true},
      {"nothing waits, no active season", true, false, std::nullopt, {}, false, false},
      {"offline", false, true, 3600.0, {7}, false, false},
  };
  for (const Case& c : cases) {
    StatusBed s;
    s.server->online = c.online;
    s.server->season = c.season;
    s.server->periodEndsIn = c.periodEndsIn;
    s.server->pending = c.pending;
    // Comes after the scripting, because the request this change leads to has to meet the answers
    // of the current case.
    s.menus->Go(MenuType::LoadingMenu, MenuType::SplashMenu, TransitionState::Opening);
    // The scripted answers do not wait on time, so a couple of frames is enough for them to
    // arrive.
    s.bed.RunFrames(2);
    EXPECT_EQ(s.marker->ActiveSelf(), c.marker) << c.name;
    EXPECT_EQ(s.controller->TimerIsRunning(), c.timer) << c.name;
  }
}

// The wait is 1800 + 10 = 1810 seconds. After 1809 seconds the count must be unchanged, and after
// 1810.5 it must have grown, which pins the moment down to within a second and a half.
TEST(RankingsMarkerTest, WithNothingWaitingTheStatusIsAskedAgainTenSecondsAfterThePeriodEnds) {
  StatusBed s;
  s.server->periodEndsIn = 1800;
  s.menus->Go(MenuType::LoadingMenu, MenuType::SplashMenu, TransitionState::Opening);
  s.bed.RunFrames(2);
  // The start-up state and its change each started a run.
  const int asked = s.server->statusRequests;
  EXPECT_FALSE(s.marker->ActiveSelf());
  // The result turns up on the server during the wait, so the marker can appear through a repeated
  // request and in no other way.
  s.server->pending = {7};
  s.bed.Advance(1800 + 9);
  EXPECT_EQ(s.server->statusRequests, asked) << "not before the end plus ten seconds";
  s.bed.Advance(1.5);
  EXPECT_GT(s.server->statusRequests, asked);
  EXPECT_TRUE(s.marker->ActiveSelf());
  // Once a result is found the waiting ends. The scripted period end is still set, so a timer
  // started regardless of the result would show here.
  EXPECT_FALSE(s.controller->TimerIsRunning());
}

TEST(RankingsMarkerTest, ComingHomeFromTheLeaderboardAsksAgainUnlessARunWaitsForThePeriodEnd) {
  StatusBed s;
  s.server->pending = {7};
  s.menus->Go(MenuType::LoadingMenu, MenuType::SplashMenu, TransitionState::Opening);
  s.bed.RunFrames(2);
  ASSERT_TRUE(s.marker->ActiveSelf());
  // The result was collected in the menu: home again, the marker goes.
  s.server->pending = {};
  s.server->periodEndsIn = 600;
  s.menus->Open(MenuType::LeaderboardMenu, MenuType::SplashMenu);
  s.bed.RunFrames(2);
  EXPECT_FALSE(s.marker->ActiveSelf());
  const int asked = s.server->statusRequests;
  // Asserted, because the rest of the test has a meaning only while a run is waiting for the
  // period's end, 600 seconds ahead.
  ASSERT_TRUE(s.controller->TimerIsRunning());
  s.menus->Open(MenuType::SplashMenu, MenuType::LeaderboardMenu);
  // The same way home that led to a new request above must lead to none now. No time was advanced
  // in between, so the wait is still on.
  s.menus->Open(MenuType::LeaderboardMenu, MenuType::SplashMenu);
  s.bed.RunFrames(2);
  EXPECT_EQ(s.server->statusRequests, asked) << "the waiting run is the only one";
}

// ---- the reminders

class Notifications final : public ::Common::Notifications::ILocalNotificationsService {
 public:
  // The parts of a reminder the tests check, copied when it is sent. The delay is kept as a plain
  // count of milliseconds.
  struct Sent {
    int id;
    int64_t delayMs;
    std::string title;
  };
  std::vector<Sent> sent;
  std::vector<int> cancelled;
  void SetNotificationsOffTimeSlot(int, int) override {}
  int SendNotification(const ::Common::Notifications::LocalNotification& n) override {
    sent.push_back({n.Id, n.Delay.count(), n.Title});
    return n.Id;
  }
  // Leaves no trace in `sent`, so the checks below see reminders that went through
  // SendNotification and no others.
  int SendNotification2(int id, int64_t, const std::string&, const std::string&) override { return id; }
  void AskForNotification(engine::tasks::CancellationToken) override {}
  // Keeps the order of the calls and does not ask whether the id was sent before, so withdrawing a
  // reminder that was not scheduled is recorded too.
  void CancelNotification(int id) override { cancelled.push_back(id); }
  void ClearNotifications() override {}
  void CleariOSBadge() override {}
  bool MustAskNotification() override { return false; }
};

class NotificationSwitch final : public ::Common::Notifications::INotificationsController {
 public:
  // The second flag is the one the tests switch to allow or forbid reminders. The first stays true
  // throughout.
  engine::rx::ReactiveProperty<::Common::Notifications::NotificationsStatus> status{{true, true}};
  const engine::rx::IReadOnlyReactiveProperty<::Common::Notifications::NotificationsStatus>& NotificationsStatus()
      const override {
    return status;
  }
};

class LoadingCompleted final : public ::Loading::ILoadingCompletedStream {
 public:
  engine::rx::Subject<engine::rx::Unit> subject;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) override {
    return subject.SubscribeObserver(std::move(observer));
  }
};

class Scores final : public ILeaderboardScoreIncreasedStream {
 public:
  engine::rx::Subject<LeaderboardScoreIncreased> subject;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<LeaderboardScoreIncreased> observer) override {
    return subject.SubscribeObserver(std::move(observer));
  }
};

struct ReminderBed : Fixture {
  ReminderBed() {
    // Given by position, in the order of the Dependencies fields. The members used here are
    // declared further down, but their initialisers have all run before this body starts.
    controller = std::make_shared<LeaderboardNotificationController>(LeaderboardNotificationController::Dependencies{
        menus, scores, server, notifications, status, loading, focus, localization, bed.Preferences(), bed.SharedClocks()});
    controller->Initialize();
    // Sent after Initialize, because a subject does not replay a past signal to someone who
    // subscribes later. As loading withdraws both reminders, `cancelled` may hold entries before a
    // test has done anything.
    loading->subject.OnNext({});
  }
  ~ReminderBed() { controller->Dispose(); }
  // The arrival after loading, which leads the controller to look up the next start. It can be
  // repeated within one test to make it look again with other answers.
  void Home() {
    menus->Open(MenuType::LoadingMenu, MenuType::SplashMenu);
    bed.RunFrames(2);
  }
  // Reports a posting that went in, with an empty amount and no rank. The frames give the
  // controller time to ask for the running period's end.
  void Scored() {
    scores->subject.OnNext(LeaderboardScoreIncreased{
        LeaderboardScoreIncreaseReason::EndGameStars, {}, Brovik::Common::Result<LeaderboardScoreIncreasedResult, LeaderaboardScoreIncreasedError>::Ok({})});
    bed.RunFrames(2);
  }
  // Ids in the order they were sent, so comparing with {9, 10} also checks that the period start
  // goes before the result.
  std::vector<int> SentIds() const {
    std::vector<int> ids;
    for (const auto& s : notifications->sent) ids.push_back(s.id);
    return ids;
  }
  std::shared_ptr<Scores> scores = std::make_shared<Scores>();
  std::shared_ptr<Notifications> notifications = std::make_shared<Notifications>();
  std::shared_ptr<NotificationSwitch> status = std::make_shared<NotificationSwitch>();
  std::shared_ptr<LoadingCompleted> loading = std::make_shared<LoadingCompleted>();
  std::shared_ptr<engine::sdk::ApplicationFocusEvents> focus = std::make_shared<engine::sdk::ApplicationFocusEvents>();
  // Needs the test bed's clocks, which exist by now because the base is constructed before this
  // member.
  std::shared_ptr<::Localization::ILocalizationManager> localization =
      Texts(bed, "Leaderboard_PeriodResult_Notification_Title,Your result is in,Ton résultat\n");
  std::shared_ptr<LeaderboardNotificationController> controller;
};

TEST(LeaderboardRemindersTest, AScoreTwoHoursBeforeThePeriodEndsSchedulesTheResultOnLeavingAndAReturnWithdrawsIt) {
  ReminderBed r;
  r.server->periodEndsIn = 2 * 3600.0;
  // No arrival at home comes before this score and no next period is scripted, so no start is
  // stored and id 10 is expected alone.
  r.Scored();
  // No frame runs between losing the focus and the check, so the reminder has to be handed over
  // within this very call.
  r.focus->SetFocus(false);
  // Asserted, since the next checks read the first entry and an empty list would make that access
  // invalid.
  ASSERT_EQ(r.SentIds(), std::vector<int>{10});
  // Two hours are 2 * 3600 * 1000 = 7200000 milliseconds. The second of tolerance covers the
  // frames that ran between storing the moment and working out the delay.
  EXPECT_NEAR(static_cast<double>(r.notifications->sent[0].delayMs), 2 * 3600 * 1000.0, 1000.0);
  EXPECT_EQ(r.notifications->sent[0].title, "Your result is in");
  // Drops the withdrawals made when loading completed, so that what follows belongs to the return
  // alone.
  r.notifications->cancelled.clear();
  r.focus->SetFocus(true);
  EXPECT_EQ(r.notifications->cancelled, (std::vector<int>{9, 10}));
}

// A known period end is not enough for id 10: in the first case it is 3600 seconds away, but
// without a score nothing is sent for it. Id 9 falls back to the next season's start, 86400
// seconds or one day ahead, when no season runs. With notifications off, both moments are scripted
// and still nothing goes out.
TEST(LeaderboardRemindersTest, WhatIsScheduledOnLeaving) {
  struct Case {
    const char* name;
    bool scored;
    std::optional<double> periodEndsIn, nextPeriodIn, nextSeasonIn;
    bool season;
    bool allowed;
    std::vector<int> sent;
  };
  const Case cases[] = {
      {"never scored: the next period only", false, 3600.0, 7200.0, std::nullopt, true, true, {9}},
      {"scored, a next period", true, 3600.0, 7200.0, std::nullopt, true, true, {9, 10}},
      {"no season, a next season", false, std::nullopt, std::nullopt, 86400.0, false, true, {9}},
      {"no season and no next one", false, std::nullopt, std::nullopt, std::nullopt, false, true, {}},
      {"notifications turned off", true, 3600.0, 7200.0, std::nullopt, true, false, {}},
  };
  for (const Case& c : cases) {
    ReminderBed r;
    r.server->periodEndsIn = c.periodEndsIn;
    r.server->nextPeriodIn = c.nextPeriodIn;
    r.server->nextSeasonIn = c.nextSeasonIn;
    r.server->season = c.season;
    // Set before the focus is lost, the moment at which the player's choice has to count.
    r.status->status.SetValue({true, c.allowed});
    r.Home();
    if (c.scored) r.Scored();
    r.focus->SetFocus(false);
    EXPECT_EQ(r.SentIds(), c.sent) << c.name;
  }
}

TEST(LeaderboardRemindersTest, AStoredStartIsKeptWhenNoSeasonAnswersAndSchedulesNothingOnceItHasPassed) {
  ReminderBed r;
  r.server->nextPeriodIn = 3600;
  r.Home();
  const DateTime stored = r.controller->Read(LeaderboardNotificationController::kPeriodStartKey);
  r.server->nextPeriodIn.reset();
  // Now neither a running nor a next season answers, so the second arrival has no new moment to
  // offer. Overwriting the stored one with an empty value would fail the comparison below.
  r.server->season = false;
  r.Home();
  EXPECT_EQ(r.controller->Read(LeaderboardNotificationController::kPeriodStartKey), stored) << "not renewed";
  // Two hours on, the start that was one hour ahead lies an hour in the past. Its delay would be
  // negative, so leaving the game must send nothing.
  r.bed.SystemClock().AdvanceMs(2 * 3600 * 1000);
  r.focus->SetFocus(false);
  EXPECT_TRUE(r.notifications->sent.empty());
  // Unreadable text reads as the smallest date, never ahead.
  r.bed.Preferences()->SetString(LeaderboardNotificationController::kPeriodStartKey, "soon");
  EXPECT_EQ(r.controller->Read(LeaderboardNotificationController::kPeriodStartKey), DateTime::MinValue());
}

// ---- the in-game button and its tip

class Eligibility final : public ILeaderboardEligibilityService {
 public:
  // Read at each call, so a test can change it after the controller was initialised, as long as it
  // does so before the level starts.
  bool eligible = true;
  bool IsEligibleToAccessLeaderboard() const override { return eligible; }
};

class BoardFree final : public ILeaderboardBoardActions {
 public:
  engine::rx::ReactiveProperty<bool> allowed{true};
  // Answers with the value at the moment of asking. Tests that free the board therefore run some
  // frames before they look for a waiting tip.
  bool IsActionAllowed() const override { return allowed.Value(); }
};

// A message box under the test's control. The two got-it variants that return no value record
// their text and stay open until the test answers. The other variants complete at once and leave
// nothing in `shown`.
class Tips final : public Lettora::Scripts::Runtime::Foreground::ITutorialService {
 public:
  using TAC = Lettora::Scripts::Runtime::Utils::TransformAndContext;
  template <class T = void>
  using Creator = Lettora::Scripts::Runtime::Foreground::TaskCreator<T>;
  std::vector<std::string> shown;
  // Empty until the first tip is shown. Completing it plays the player's tap on the button.
  std::optional<engine::tasks::TaskCompletionSource<>> gotIt;
  TAC context;
  /// Another feature's tip holds the one box.
  bool otherTipOpen = false;
  // The box counts as taken by another feature's tip or by one of this stub's own that has not
  // been answered yet.
  bool IsShowingTip() const override { return otherTipOpen || (gotIt && !gotIt->IsCompleted()); }
  const TAC& TopContext() const override { return context; }
  const TAC& MiddleContext() const override { return context; }
  const TAC& BottomContext() const override { return context; }
  Task<> ShowTutorial(std::string, TAC, Creator<>, engine::tasks::CancellationToken) override { co_return; }
  Task<> ShowTutorial(std::string, TAC, Creator<>, TAC, bool, engine::tasks::CancellationToken) override { co_return; }
  Task<> ShowTutorialWithGotItButton(std::string text, TAC, engine::tasks::CancellationToken token) override {
    return Wait(std::move(text), token);
  }
  Task<> ShowTutorialWithGotItButton(std::string text, TAC, TAC, bool, engine::tasks::CancellationToken token) override {
    return Wait(std::move(text), token);
  }
  Task<bool> ShowTutorialWithGotItButton(std::string, TAC, Creator<>, engine::tasks::CancellationToken) override { co_return false; }
  Task<bool> ShowTutorialWithGotItButton(std::string, TAC, Creator<>, TAC, bool, engine::tasks::CancellationToken) override {
    co_return false;
  }
  Task<bool> ShowTutorialWithConfirmOrDecline(std::string, TAC, engine::tasks::CancellationToken) override { co_return true; }
  Task<bool> ShowTutorialWithConfirmOrDecline(std::string, TAC, TAC, bool, engine::tasks::CancellationToken) override {
    co_return true;
  }

 private:
  // Text and token are taken by value, so the coroutine holds its own copies for as long as it is
  // suspended.
  Task<> Wait(std::string text, engine::tasks::CancellationToken token) {
    // Recorded before the wait, so a test can see the tip while it is still open.
    shown.push_back(std::move(text));
    // A new source for each tip; the answer given to an earlier one must not close a later one.
    gotIt.emplace();
    co_await gotIt->Wait(token);
  }
};

struct ButtonBed : Fixture {
  ButtonBed() {
    root = &scene->CreateUiObject("LeaderboardButtonRoot");
    button = &root->AddComponent<engine::scene::Button>();
    // Given by position, in the order of the Dependencies fields. The button sits on the root
    // object itself, so hiding the root hides the button with it.
    controller = std::make_shared<InGameLeaderboardButtonController>(InGameLeaderboardButtonController::Dependencies{
        menus, server, eligibility, allowed, localization, tips, bed.Preferences(),
        button->Shared<engine::scene::Button>(), root->shared_from_this()});
    controller->Initialize();
    clicks = controller->Subscribe([this](const WantToDisplayLeaderboardMenuFromInGameButton&) { ++requests; });
  }
  ~ButtonBed() {
    // The subscription's callback writes to this bed, so it is ended first, before the controller
    // is disposed.
    clicks.Dispose();
    controller->Dispose();
  }
  // Whatever the level should find, the server's answers, eligibility or a busy board, has to be
  // set before this call, as the frames inside let the controller ask and react.
  void StartLevel() {
    menus->Open(MenuType::SplashMenu, MenuType::InGameMenu);
    bed.RunFrames(3);
  }
  void LeaveLevel() {
    // Stops at Closing and sends no Done: the tests expect a waiting tip to be given up as soon as
    // the level begins to close.
    menus->Go(MenuType::InGameMenu, MenuType::SplashMenu, TransitionState::Closing);
    bed.RunFrames(1);
  }
  std::shared_ptr<Eligibility> eligibility = std::make_shared<Eligibility>();
  std::shared_ptr<BoardFree> allowed = std::make_shared<BoardFree>();
  std::shared_ptr<Tips> tips = std::make_shared<Tips>();
  std::shared_ptr<::Localization::ILocalizationManager> localization =
      Texts(bed, "Leaderboard_In_Game_Button_Tutorial,Your ranking,Ton classement\n");
  engine::scene::GameObject* root = nullptr;
  engine::scene::Button* button = nullptr;
  std::shared_ptr<InGameLeaderboardButtonController> controller;
  engine::rx::Disposable clicks;
  int requests = 0;
};

// The button takes four things: an eligible player, a server that answers, a running period and a
// score in it. The first case has them all and each later one lacks exactly one, so the name of a
// failing case tells which condition was ignored.
TEST(InGameLeaderboardButtonTest, TheButtonShowsOnlyForAnEligiblePlayerWhoScoredInTheRunningPeriod) {
  struct Case {
    const char* name;
    bool eligible, online;
    std::optional<double> periodEndsIn;
    bool scored, shown;
  };
  const Case cases[] = {
      {"scored in the running period", true, true, 3600.0, true, true},
      {"not scored yet", true, true, 3600.0, false, false},
      {"no running period", true, true, std::nullopt, true, false},
      {"offline", true, false, 3600.0, true, false},
      {"below the unlock level", false, true, 3600.0, true, false},
  };
  for (const Case& c : cases) {
    ButtonBed b;
    b.eligibility->eligible = c.eligible;
    b.server->online = c.online;
    b.server->periodEndsIn = c.periodEndsIn;
    b.server->scoredThisPeriod = c.scored;
    b.StartLevel();
    EXPECT_EQ(b.root->ActiveSelf(), c.shown) << c.name;
    if (!c.eligible) {
      // Eligibility has to be tested before the server is asked. A hidden button alone would not
      // show that, since the request could have been made and its answer dropped.
      EXPECT_EQ(b.server->requests, 0) << c.name;
    }
  }
}

TEST(InGameLeaderboardButtonTest, TheTipShowsOncePerInstallWhenTheBoardIsFreeAndHoldsTheBoardMeanwhile) {
  ButtonBed b;
  b.server->periodEndsIn = 3600;
  b.server->scoredThisPeriod = true;
  // Blocked before the level starts, which separates the two effects: the button appears at once,
  // while the tip has to wait.
  b.allowed->allowed.SetValue(false);
  b.StartLevel();
  ASSERT_TRUE(b.root->ActiveSelf());
  EXPECT_TRUE(b.tips->shown.empty()) << "waits while a move resolves";
  b.allowed->allowed.SetValue(true);
  b.bed.RunFrames(2);
  ASSERT_EQ(b.tips->shown, std::vector<std::string>{"Your ranking"});
  EXPECT_TRUE(b.controller->IsDisplayingTutorial());
  // The player's tap on the got-it button. After it the board must be released and the tip
  // remembered as shown.
  b.tips->gotIt->SetResult();
  b.bed.RunFrames(2);
  EXPECT_FALSE(b.controller->IsDisplayingTutorial());
  EXPECT_TRUE(b.controller->TutorialShown());
  b.LeaveLevel();
  b.StartLevel();
  EXPECT_TRUE(b.root->ActiveSelf());
  // The board and the box are both free and the button is visible, so the remembered flag is the
  // one thing that keeps a second tip away.
  EXPECT_EQ(b.tips->shown.size(), 1u) << "once per install";
}

TEST(InGameLeaderboardButtonTest, TheTipWaitsItsTurnWhileAnotherTipHoldsTheMessageBoxThenShowsOnce) {
  ButtonBed b;
  b.server->periodEndsIn = 3600;
  b.server->scoredThisPeriod = true;
  // The gift tip's box is closing: the board is already free, the box is not.
  b.tips->otherTipOpen = true;
  b.StartLevel();
  // Extra frames beyond those of the level's start, so that a tip which is merely late would be
  // caught too.
  b.bed.RunFrames(5);
  EXPECT_TRUE(b.tips->shown.empty());
  // Reporting a tip while it still waits for the box would hold the board with nothing on screen
  // for the player to dismiss.
  EXPECT_FALSE(b.controller->IsDisplayingTutorial()) << "the board is not held by a tip still waiting";
  b.tips->otherTipOpen = false;
  b.bed.RunFrames(2);
  ASSERT_EQ(b.tips->shown, std::vector<std::string>{"Your ranking"});
  EXPECT_TRUE(b.controller->IsDisplayingTutorial());
  b.tips->gotIt->SetResult();
  b.bed.RunFrames(2);
  EXPECT_FALSE(b.controller->IsDisplayingTutorial()) << "the board is released";
  EXPECT_EQ(b.tips->shown.size(), 1u);
}

TEST(InGameLeaderboardButtonTest, TapsCountOnlyWhileTheBoardAllowsAnAction) {
  ButtonBed b;
  b.controller->SetInGameHeaderLeaderboardButtonShown(true);
  b.server->periodEndsIn = 3600;
  b.server->scoredThisPeriod = true;
  b.StartLevel();
  engine::scene::PointerEventData tap;
  b.allowed->allowed.SetValue(false);
  b.button->OnPointerClick(tap);
  // A tap on a busy board is dropped and not kept for later: the one tap after the board is freed
  // brings the count to 1, where a kept one would make it 2.
  EXPECT_EQ(b.requests, 0);
  b.allowed->allowed.SetValue(true);
  b.button->OnPointerClick(tap);
  EXPECT_EQ(b.requests, 1);
}

TEST(InGameLeaderboardButtonTest, LeavingTheLevelWhileTheTipWaitsCancelsItAndTheNextLevelStartsHidden) {
  ButtonBed b;
  b.server->periodEndsIn = 3600;
  b.server->scoredThisPeriod = true;
  b.allowed->allowed.SetValue(false);
  b.StartLevel();
  b.LeaveLevel();
  // The board becomes free after the level was left. A wait that outlived the level would show its
  // tip during the next frames.
  b.allowed->allowed.SetValue(true);
  b.bed.RunFrames(3);
  EXPECT_TRUE(b.tips->shown.empty());
  EXPECT_FALSE(b.controller->IsDisplayingTutorial());
  // Without a score the second level has no reason for a button, so one left visible from the
  // first level would fail the last check.
  b.server->scoredThisPeriod = false;
  b.StartLevel();
  EXPECT_FALSE(b.root->ActiveSelf());
}

TEST(LeaderboardTutorialServiceTest, TheMenuSeenFlagIsKeptPerLanguage) {
  engine::testing::TestBed bed;
  auto french = Texts(bed, "", "fr_FR");
  auto english = Texts(bed, "", "en_US");
  // Both services write to the same preferences, so nothing but the language in the key keeps
  // their flags apart.
  LeaderboardTutorialService inFrench(bed.Preferences(), french);
  LeaderboardTutorialService inEnglish(bed.Preferences(), english);
  inFrench.SetLeaderboardShown(true);
  EXPECT_TRUE(inFrench.LeaderboardShown());
  EXPECT_FALSE(inEnglish.LeaderboardShown());
  // The language follows the prefix without a separator and true is stored as 1. Changing either
  // would make the flags already stored on devices unreadable.
  EXPECT_EQ(bed.Preferences()->GetInt("leaderboard_tutorial_shownfr_FR"), 1);
}

// ---- the new period's presentation

class Grids final : public Common::IObservable<LeaderboardGridGenerated> {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<LeaderboardGridGenerated> observer) override {
    return subject.SubscribeObserver(std::move(observer));
  }
  void OnNext(LeaderboardGridGenerated grid) { subject.OnNext(grid); }
  engine::rx::Subject<LeaderboardGridGenerated> subject;
};

struct PresentationBed : Fixture {
  explicit PresentationBed(const std::optional<std::string>& stored) {
    // Stored before the controller exists, so it is found whenever the controller reads it.
    // Without a value the key stays absent, as on a new install.
    if (stored) bed.Preferences()->SetString(LeaderboardNewPeriodPresentationPopupController::kLastPeriodKey, *stored);
    controller = std::make_shared<LeaderboardNewPeriodPresentationPopupController>(
        LeaderboardNewPeriodPresentationPopupController::Dependencies{menus, server, eligibility, grids, bed.Preferences()});
    controller->Initialize();
    shows = controller->Subscribe([this](const WantToShowLeaderboardNewPeriodPresentationPopup&) { ++shown; });
  }
  ~PresentationBed() {
    shows.Dispose();
    controller->Dispose();
  }
  /// A level begins: the in-game menu opens, then its grid is generated.
  void StartLevel(bool shuffled = false) {
    menus->Open(MenuType::SplashMenu, MenuType::InGameMenu);
    // The period has to be known when the grid arrives, so the frames between the menu and the
    // grid let the server's answer come in. Without them the grid would meet a period that is
    // still unknown.
    bed.RunFrames(2);
    grids->OnNext(LeaderboardGridGenerated{shuffled});
    bed.RunFrames(1);
  }
  void LeaveLevel() {
    // Leaving is played in full, Closing and then Done, so the next StartLevel is a new opening
    // and not a continuation of the same level.
    menus->Go(MenuType::InGameMenu, MenuType::SplashMenu, TransitionState::Closing);
    menus->Go(MenuType::InGameMenu, MenuType::SplashMenu, TransitionState::Done);
    bed.RunFrames(1);
  }
  std::string Stored() { return bed.Preferences()->GetString(LeaderboardNewPeriodPresentationPopupController::kLastPeriodKey); }
  std::shared_ptr<Eligibility> eligibility = std::make_shared<Eligibility>();
  std::shared_ptr<Grids> grids = std::make_shared<Grids>();
  std::shared_ptr<LeaderboardNewPeriodPresentationPopupController> controller;
  engine::rx::Disposable shows;
  int shown = 0;
};

// Any stored text other than the running period's id leads to one popup: "4" differs from 5, and
// "fi5e" is not read as the 5 it contains. Where no popup is asked for, the stored value must stay
// as it was, or the period would be lost to a later level.
TEST(LeaderboardNewPeriodPresentationTest, TheFirstLevelOfANewPeriodAsksForThePopupOnceAndKeepsThePeriod) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    bool eligible, online, shuffled;
    int shown;
    std::string storedAfter;
  };
  const Case cases[] = {
      {"a period never presented", std::nullopt, true, true, false, 1, "5"},
      {"the period after the one presented", "4", true, true, false, 1, "5"},
      {"the period already presented", "5", true, true, false, 0, "5"},
      {"a damaged stored period reads as none", "fi5e", true, true, false, 1, "5"},
      {"a shuffle starts no level", std::nullopt, true, true, true, 0, ""},
      {"below the unlock level", std::nullopt, false, true, false, 0, ""},
      {"offline", std::nullopt, true, false, false, 0, ""},
  };
  for (const Case& c : cases) {
    PresentationBed b(c.stored);
    b.server->periodId = 5;
    b.server->periodEndsIn = 3600;
    b.server->online = c.online;
    b.eligibility->eligible = c.eligible;
    b.StartLevel(c.shuffled);
    EXPECT_EQ(b.shown, c.shown) << c.name;
    EXPECT_EQ(b.Stored(), c.storedAfter) << c.name;
    if (!c.eligible) {
      EXPECT_EQ(b.server->requests, 0) << c.name;
    }
    // The next level of the same period asks for nothing.
    b.LeaveLevel();
    b.StartLevel();
    // This second level is not a shuffle. Where the first one was, the popup is still owed and
    // comes now: 0 + 1 = 1. A period presented on the first level gives 1 + 0 = 1, and an
    // ineligible or offline player stays at 0.
    EXPECT_EQ(b.shown, c.shown + (c.shuffled && c.eligible && c.online ? 1 : 0)) << c.name << ", next level";
  }
}

TEST(LeaderboardNewPeriodPresentationTest, AGridBeforeThePeriodIsKnownAsksForNothingUntilALevelOfThatPeriodBegins) {
  PresentationBed b(std::nullopt);
  b.server->periodEndsIn = 3600;
  b.server->periodId = 9;
  // A grid of the home screen's background level, before any in-game opening.
  b.grids->OnNext(LeaderboardGridGenerated{false});
  EXPECT_EQ(b.shown, 0);
  b.StartLevel();
  EXPECT_EQ(b.shown, 1);
  // No running period at the next opening: the period known last stays presented.
  b.LeaveLevel();
  // The season still answers but without a period. That must not erase the remembered 9, or period
  // 9 would count as never presented.
  b.server->periodEndsIn.reset();
  b.StartLevel();
  EXPECT_EQ(b.shown, 1);
  EXPECT_EQ(b.controller->LastPeriodShown(), 9);
}

}  // namespace
}  // namespace leaderboard_surroundings_test
