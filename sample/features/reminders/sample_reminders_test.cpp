#include "sample/features/reminders/sample_reminders.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/rx/replay_subject.h"
#include "engine/rx/subject.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "platform/localisation/localisation_test_kit.h"
#include "foundations/controllers/binding_extensions.h"
#include "engine/di/container.h"
#include "shared/startup/startup_test_kit.h"

namespace SampleGame::Scripts::Notifications {
namespace sample_reminders_test {
namespace {

using engine::rx::Unit;
using ::Common::Notifications::LocalNotification;

// Loading that ends when the test says so. The replay of one value lets a subscriber that comes
// after Complete still hear it.
class ReplayedLoading final : public ::Loading::ILoadingCompletedStream {
 public:
  void Complete() { done.OnNext({}); }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Unit> observer) override { return done.SubscribeObserver(std::move(observer)); }
  engine::rx::ReplaySubject<Unit> done{1};
};

class Status final : public INotificationsController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<::Common::Notifications::NotificationsStatus>& NotificationsStatus() const override { return status; }
  // Starts with both flags false, so a test has to switch them on before it can expect reminders.
  engine::rx::ReactiveProperty<::Common::Notifications::NotificationsStatus> status{{false, false}};
};

// Keeps sent notifications and cancelled ids in call order, so a test can compare whole lists;
// nothing is shown on a device.
class RecordingService final : public ILocalNotificationsService {
 public:
  void SetNotificationsOffTimeSlot(int, int) override {}
  int SendNotification(const LocalNotification& notification) override {
    sent.push_back(notification);
    return notification.Id;
  }
  int SendNotification2(int id, int64_t, const std::string&, const std::string&) override { return id; }
  void AskForNotification(engine::tasks::CancellationToken) override {}
  void CancelNotification(int id) override { cancelled.push_back(id); }
  void ClearNotifications() override {}
  void CleariOSBadge() override {}
  bool MustAskNotification() override { return mustAsk; }
  std::vector<LocalNotification> sent;
  std::vector<int> cancelled;
  // True stands for a permission still to be asked for; the second test sets it to false to show
  // that a click then gives no reason.
  bool mustAsk = true;
};

/// The sample's six delays, in minutes.
class Delays final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  std::string GetStringValue(std::string_view) const override { return {}; }
  int64_t GetLongValue(std::string_view) const override { return 0; }
  bool HasStringValue(std::string_view) const override { return false; }
  bool HasIntValue(std::string_view key) const override { return minutes.contains(std::string(key)); }
  // An unknown key makes at() throw, so a controller reading a wrong key fails the test instead of
  // getting a zero delay.
  int32_t GetIntValue(std::string_view key) const override { return minutes.at(std::string(key)); }
  double GetDoubleValue(std::string_view) const override { return 0; }
  double GetFloatValue(std::string_view) const override { return 0; }
  bool GetBoolValue(std::string_view) const override { return false; }
  // From 720 minutes, which is 12 hours, to 14400, which is 10 days.
  std::map<std::string, int32_t> minutes{{"notification_reminder_delay_minutes_1", 720},  {"notification_reminder_delay_minutes_2", 1440},
                                         {"notification_reminder_delay_minutes_3", 2880}, {"notification_reminder_delay_minutes_4", 4320},
                                         {"notification_reminder_delay_minutes_5", 10080}, {"notification_reminder_delay_minutes_6", 14400}};
};

class ClickableButton final : public Common::Component::Runtime::IButton {
 public:
  void Click() { clicks.OnNext({}); }
  engine::rx::Observable<Unit> OnClickAsObservable() override { return clicks.AsObservable(); }
  // Start and click share one subject, so a single Click reaches subscribers of either.
  engine::rx::Observable<Unit> OnClickStartedAsObservable() override { return clicks.AsObservable(); }
  void SetInteractable(bool) override {}
  engine::tasks::Task<> OnClickAsync(engine::tasks::CancellationToken) override { co_return; }
  engine::rx::Subject<Unit> clicks;
};

struct RemindersBed {
  RemindersBed() {
    // The member initialisers below have already run here, so the table can be loaded before the
    // controllers receive the localisation.
    localization->LoadFromString("en_US", ::Localization::test_kit::ReadGameTable());
    send = std::make_shared<ReminderNotificationsToSendController>(service, status, loading, focus, std::make_shared<Delays>(), localization);
    cancel = std::make_shared<ReminderNotificationsToCancelController>(service, status, loading, focus);
    send->Initialize();
    cancel->Initialize();
  }
  ~RemindersBed() {
    // The controllers are disposed while the streams they listen to are still alive, as members
    // are destroyed after this body.
    send->Dispose();
    cancel->Dispose();
  }
  // Declared first because the localisation below takes its clocks; members are built in this
  // order and destroyed in reverse, so the bed also outlives the rest.
  engine::testing::TestBed bed;
  std::shared_ptr<::Localization::LocalizationManager> localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(), std::make_shared<::Localization::test_kit::GameLanguages>(),
      bed.SharedClocks());
  std::shared_ptr<RecordingService> service = std::make_shared<RecordingService>();
  std::shared_ptr<Status> status = std::make_shared<Status>();
  std::shared_ptr<ReplayedLoading> loading = std::make_shared<ReplayedLoading>();
  std::shared_ptr<engine::sdk::ApplicationFocusEvents> focus = std::make_shared<engine::sdk::ApplicationFocusEvents>();
  std::shared_ptr<ReminderNotificationsToSendController> send;
  std::shared_ptr<ReminderNotificationsToCancelController> cancel;
};

TEST(SampleReminders, LeavingSetsSixRemindersAtTheirDelaysEachTextOnceAndComingBackWithdrawsThemButTheDailyRewards) {
  RemindersBed r;
  r.status->status.SetValueAndForceNotify({true, true});
  // Focus is lost with permission given but loading unfinished, so the missing end of loading is
  // what holds the reminders back.
  r.focus->SetFocus(false);
  EXPECT_TRUE(r.service->sent.empty()) << "nothing before the end of loading";
  r.loading->Complete();
  EXPECT_EQ(r.service->cancelled, (std::vector<int>{1, 2, 3, 4, 5, 6})) << "the end of loading withdraws what a last visit left";
  // Cleared so that the last check sees only the ids withdrawn by coming back.
  r.service->cancelled.clear();
  r.focus->SetFocus(false);
  ASSERT_EQ(r.service->sent.size(), 6u);
  const int64_t minutes[] = {720, 1440, 2880, 4320, 10080, 14400};
  std::set<std::string> titles, bodies;
  for (size_t n = 0; n < 6; ++n) {
    EXPECT_EQ(r.service->sent[n].Id, static_cast<int>(n + 1));
    // Delays are in milliseconds: 720 minutes become 720 * 60 * 1000 = 43,200,000.
    EXPECT_EQ(r.service->sent[n].Delay.count(), minutes[n] * 60 * 1000);
    // Texts are dealt in shuffled order, so no fixed text can be expected for an id. Six distinct
    // entries in each set show that none was used twice.
    titles.insert(r.service->sent[n].Title);
    bodies.insert(r.service->sent[n].Message);
    // rfind with position 0 gives 0 only when the text starts with the prefix, which would mean an
    // untranslated key.
    EXPECT_NE(r.service->sent[n].Title.rfind("Notifications_", 0), 0u) << "a text of the table, not its key";
  }
  EXPECT_EQ(titles.size(), 6u);
  EXPECT_EQ(bodies.size(), 6u);
  r.focus->SetFocus(true);
  // The exact list is compared, so cancelling id 7, the daily reward's, would fail here.
  EXPECT_EQ(r.service->cancelled, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

// The shared reminders are proved by the shipped game's tests; these hold the
// sample's table: its six ids and delays, and the popup that asks.
TEST(SampleNotificationReasons, TheFirstDailyRewardsCloseHoweverItClosesAndTheSwitchWithoutPermissionAreReasonsToAsk) {
  using Kind = Popups::Entities::PopupType;
  engine::testing::TestBed bed;
  auto popups = std::make_shared<Startup::testkit::PopupStates<Kind>>();
  auto button = std::make_shared<ClickableButton>();
  auto service = std::make_shared<RecordingService>();
  auto container = engine::di::Container::Create();
  container->Bind<::Popups::IPopupController<Kind>>().FromInstance(popups);
  container->BindSceneObject<Common::Component::Runtime::IButton>("OptionsMenu/ToggleDailyRewardNotificationsButton", button);
  container->Bind<ILocalNotificationsService>().FromInstance(service);
  container->Bind<engine::io::IPreferences>().FromInstance(bed.Preferences());
  Common::BindingExtensions::BindStream<::Common::Notifications::Reminders::AskForNotificationIfNeededStreamOf<SampleReminderTable>>(*container);
  // The bindings the stream needs are all made before the start, and the stream is resolved after
  // it.
  container->Start();
  std::vector<AskForNotificationsReasons> reasons;
  auto heard = container->Resolve<::Common::Notifications::IAskForNotificationIfNeededStream<AskForNotificationsReasons>>()->Subscribe(
      [&](AskForNotificationsReasons reason) { reasons.push_back(reason); });
  // One collected reward makes the next close the first one's, which should give
  // AfterFirstDailyReward.
  bed.Preferences()->SetInt("DailyReward_ConsumedCount", 1);
  auto closed = popups->state.Value();
  closed.ClosingReason = ::Popups::PopupClosingReason::Close;  // no Accept needed, unlike the shipped game's own popup
  // The closing reason is put into the state first, so that the Closed step that follows is not an
  // accepted one.
  popups->state.SetValue(closed);
  popups->Set(Kind::DailyReward, ::Popups::PopupTransitionState::Closed);
  // With a count of 2, opening and closing the popup again must add no reason.
  bed.Preferences()->SetInt("DailyReward_ConsumedCount", 2);
  popups->Set(Kind::DailyReward, ::Popups::PopupTransitionState::Opened);
  popups->Set(Kind::DailyReward, ::Popups::PopupTransitionState::Closed);
  // Permission is still to be asked for, so this click gives a reason; the next click, after
  // mustAsk turns false, must not.
  button->Click();
  service->mustAsk = false;
  button->Click();
  // Exactly two reasons in this order, which also proves that the second close and the second
  // click stayed silent.
  EXPECT_EQ(reasons, (std::vector<AskForNotificationsReasons>{AskForNotificationsReasons::AfterFirstDailyReward,
                                                               AskForNotificationsReasons::NotificationButtonClick}));
  // The subscriber writes into the local vector, so it is ended before the container and the
  // locals go.
  heard.Dispose();
  container->Dispose();
}

}  // namespace
}  // namespace sample_reminders_test
}  // namespace SampleGame::Scripts::Notifications
