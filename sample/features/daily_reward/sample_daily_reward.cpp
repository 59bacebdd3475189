/*
 * Runs the daily reward from its configuration to the popup, the splash button and the reminder.
 * The start-up request makes the configuration controller read the table and answer; the status
 * controller then compares the player's level, and the availability controller compares the clock
 * with the time of the last reward and draws the boxes. The popup controller shows a drawn box and
 * reports to the shared consumption object, whose streams save the time, raise the count and ask
 * for the popup to close. The link between visits is the last reward's local time, kept in the
 * preferences as text, so FormatInvariant and ParseInvariant must stay in step.
 */
#include "sample/features/daily_reward/sample_daily_reward.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/switch.h"
#include "engine/rx/timer.h"
#include "engine/rx/where.h"
#include "foundations/controllers/binding_extensions.h"

namespace SampleGame::Scripts::DailyReward {

using engine::core::DateTime;
using Popups::Entities::PopupType;

namespace {
constexpr std::string_view kTag = "DailyReward";
}  // namespace

// Writes month, day, year and a 24-hour time with leading zeros, whatever the device's language: 5
// March 2024, 07:08:09 becomes "03/05/2024 07:08:09". Fractions of a second and the kind of time
// are not kept.
std::string FormatInvariant(const DateTime& date) {
  char text[40];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", date.Month(), date.Day(), date.Year(), date.Hour(), date.Minute(),
                date.Second());
  return text;
}

// The way back from FormatInvariant. Text that does not fit, or parts that make no date, give
// MinValue, which CheckAvailability takes as no reward so far.
DateTime ParseInvariant(const std::string& text) {
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  char tail = 0;
  // The seventh field only catches trailing characters: "03/05/2024 07:08:09x" fills seven fields
  // and is refused, while clean text fills exactly six.
  if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d%c", &month, &day, &year, &hour, &minute, &second, &tail) != 6) return DateTime::MinValue();
  return DateTime::TryFromParts(year, month, day, hour, minute, second).value_or(DateTime::MinValue());
}

// Orders the whole table by repeated weighted draws, taking each drawn entry out. With weights 70
// and 30 and a draw of 80, the sum 70 falls short, 100 reaches it and the second entry comes
// first; the next draw then has a total of 70. The popup shows the boxes in this order.
std::vector<Reward> DrawOrder(const std::vector<RewardAndWeight>& table, engine::core::IRandom& random) {
  // A copy, because entries are erased while the configuration's table has to serve later draws.
  std::vector<RewardAndWeight> left = table;
  int64_t total = 0;
  for (const auto& entry : left) total += entry.Weight;
  std::vector<Reward> order;
  while (!left.empty()) {
    // With a total of 0 no number is drawn, and r = 0 takes the first entry left, so entries of
    // weight 0 still get a place.
    const int32_t r = total > 0 ? random.Next(static_cast<int32_t>(total)) : 0;
    int64_t sum = 0;
    auto taken = left.end();
    for (auto it = left.begin(); it != left.end(); ++it) {
      sum += it->Weight;
      if (sum >= r) {
        taken = it;
        break;
      }
    }
    if (taken == left.end()) break;  // only with negative weights
    order.push_back(taken->Reward);
    // Keeps the total equal to the weights that are left, so the next draw stays within their sum.
    total -= taken->Weight;
    left.erase(taken);
  }
  return order;
}

void DailyRewardConfigurationController::InitializeController() {
  Disposable.Add(deps.requests->Subscribe([this](const ::Startup::WantToInitializeDailyRewardInfo&) { Read(); }));
}

Common::Optional<Reward> DailyRewardConfigurationController::Build(int32_t type, const std::string& json) {
  // A registry has the only say when it is there; its empty answer is not tried again with the
  // currency factory.
  if (deps.registry) return deps.registry->GetRewardable(type, json);
  // Without the rewardables' registry the currencies are the only rewards the sample can build.
  return Currencies::CurrencyFactory(deps.balances).Get(type, json);
}

// Fills a new object and publishes it only when the whole table is read, so readers never see half
// a configuration. An entry such as {"pc":30,"rw":{"rt":1,"rc":{"ct":1,"ca":500}}} becomes weight
// 30 with 500 Diamonds.
void DailyRewardConfigurationController::Read() {
  auto& config = *deps.config;
  auto read = std::make_shared<DailyRewardConfiguration>();
  read->FeatureAvailable = config.GetBoolValue("daily_bonus_available");
  read->TimeInterval = config.GetIntValue("daily_bonus_display_interval_hours");
  read->DisplayAutomaticallyPopup = config.GetBoolValue("daily_bonus_display_automatically");
  read->SendNotificationAvailable = config.GetBoolValue("daily_bonus_send_notification_available");
  read->AvailableFromLevel = config.GetIntValue("daily_bonus_min_level_to_show");
  try {
    const auto table = nlohmann::json::parse(config.GetStringValue("daily_bonus_values"));
    for (const auto& entry : table.at("rws")) {
      const auto& reward = entry.at("rw");
      // The reward's content is nested JSON, but the factories take text, so it is written out
      // again.
      const auto built = Build(reward.at("rt").get<int32_t>(), reward.at("rc").dump());
      // An unknown kind costs only its own entry, whereas a missing or mistyped field throws and
      // ends the whole read.
      if (!built.HasValue()) {
        engine::core::Log::Warning("a daily reward of kind " + reward.at("rt").dump() + " cannot be built; it is left out", kTag);
        continue;
      }
      read->RewardsAndWeights.push_back({entry.at("pc").get<int32_t>(), built.Value()});
    }
  } catch (const std::exception& error) {
    engine::core::Log::Error(std::string("DailyRewardAvailableRewardsJson is corrupted and got exception : ") + error.what());
    // Passed on after the log line, so neither the configuration nor the answer goes out for a
    // broken table.
    throw;
  }
  // Has to come before the answer: the status controller uses the configuration as soon as the
  // answer arrives, without a null check.
  configuration.SetValueAndForceNotify(read);
  answers.OnNext({});
}

void DailyRewardStatusController::InitializeController() {
  Disposable.Add(configuration->Subscribe([this](const ::Startup::DailyRewardInitializedInfo&) {
    // A repeated answer must not subscribe to the saves a second time.
    if (started) return;
    started = true;
    // Set before Recompute, which reads it.
    featureAvailable.SetValueAndForceNotify(configuration->Configuration().Value()->FeatureAvailable);
    Recompute();
    if (saves) Disposable.Add(saves->Subscribe([this](const std::shared_ptr<::User::IUserSaveData<float>>&) { Recompute(); }));
  }));
}

void DailyRewardStatusController::Recompute() {
  const auto& read = configuration->Configuration().Value();
  if (!read) return;
  const auto& user = save ? save->Value().UserSaveData : nullptr;
  // Without a save the level counts as -1, below a minimum of 0. With a minimum of 3, a highest
  // completed index of 2 is not enough and 3 is.
  const int32_t reached = user ? user->MaxLevelIndexCompleted() : -1;
  // Notifies even when the value is the same, so a later save can lead to a new availability
  // check.
  available.SetValueAndForceNotify(reached >= read->AvailableFromLevel && featureAvailable.Value());
}

// Local time, the same as the saved text holds, so the two can be compared directly.
DateTime DailyRewardAvailableController::Now() const {
  return DateTime::FromUnixMs(deps.clocks->LocalNowMs(), engine::core::DateTimeKind::Local);
}

void DailyRewardAvailableController::InitializeController() {
  Disposable.Add(deps.status->Available().Subscribe([this](bool on) {
    if (on) CheckAvailability();
  }));
  // The time is saved before the check, because CheckAvailability reads it back from the
  // preferences. In the other order the reward just taken would still look due.
  Disposable.Add(static_cast<lib::ISingleDailyRewardConsumedStream&>(*deps.consumption).Subscribe([this](const Reward&) {
    deps.preferences->SetString(DailyRewardPlayerPrefKeys::LastConsumedDailyRewardTimePlayerPrefKey, FormatInvariant(Now()));
    deps.preferences->Save();
    CheckAvailability();
  }));
  // The timer is replaced again and again and so is not in Disposable itself; this ends whichever
  // one is running when the controller goes.
  Disposable.Add(engine::rx::Disposable::Create([this] { timer.Dispose(); }));
}

// Publishes either a fresh draw or the date of the next reward, and in the second case sets a
// timer that calls this method again.
void DailyRewardAvailableController::CheckAvailability() {
  // Ends the earlier timer first, so at most one is waiting however often the check is asked for.
  timer.Set(engine::rx::Disposable{});
  const auto& read = deps.configuration->Configuration().Value();
  if (!read) return;
  auto& preferences = *deps.preferences;
  const std::string key = DailyRewardPlayerPrefKeys::LastConsumedDailyRewardTimePlayerPrefKey;
  DateTime last = DateTime::MinValue();
  if (preferences.HasKey(key)) last = ParseInvariant(preferences.GetString(key));
  // A missing or unreadable time becomes MinValue and is written back in the proper form. Adding
  // the interval still gives a date long past, so the first reward is due at once.
  if (last == DateTime::MinValue()) {
    preferences.SetString(key, FormatInvariant(last));
    preferences.Save();
  }
  // With an interval of 24, a reward taken on 5 March at 10:00 makes the next one due on 6 March
  // at 10:00.
  const DateTime next = last.AddHours(read->TimeInterval);
  const DateTime now = Now();
  // The exact moment counts as due.
  if (!(now < next)) {
    // Used only when no random source is given. The mask keeps the low 31 bits, so the seed fits
    // the type and is not negative.
    engine::core::DefaultRandom fallback(static_cast<int32_t>(deps.clocks->UtcNowMs() & 0x7fffffff));
    engine::core::IRandom& random = deps.random ? *deps.random : static_cast<engine::core::IRandom&>(fallback);
    availability.SetValueAndForceNotify({DrawOrder(read->RewardsAndWeights, random), true, next});
    return;
  }
  availability.SetValueAndForceNotify({std::nullopt, false, next});
  // One second more than needed, so the check lands after the due time and not just before it: at
  // 09:59:50 with 10:00:00 due, it waits 11 seconds.
  const double seconds = (next - now).TotalSeconds() + 1;
  // Runs on unscaled time, since a paused or slowed game does not move the due date.
  timer.Set(engine::rx::Timer(engine::core::Seconds(seconds), deps.scheduler->Unscaled()).Subscribe([this](int64_t) { CheckAvailability(); }));
}

void SaveDailyRewardCountController::InitializeController() {
  const std::string key = DailyRewardPlayerPrefKeys::DailyRewardConsumedCountPrefKey;
  // A missing key reads as 0, so listeners get a number before the first reward.
  count.SetValueAndForceNotify(preferences->HasKey(key) ? preferences->GetInt(key) : 0);
  Disposable.Add(ends->Subscribe([this, key](const lib::EveryDailyRewardConsumedSignal&) {
    // Reads the stored number again for each signal, and a missing key makes this the first. The
    // new value is saved before it is published.
    const int32_t value = preferences->HasKey(key) ? preferences->GetInt(key) + 1 : 1;
    preferences->SetInt(key, value);
    preferences->Save();
    count.SetValueAndForceNotify(value);
  }));
}

// Gives the amount, a space and the name. A reward that is not a currency shows the amount 1; the
// registry names every reward when there is one, and the placeholder is left only for a reward of
// another class without a registry.
std::string DailyRewardPopupController::Describe(const Reward& reward) const {
  const auto* currency = dynamic_cast<const Currencies::Currency*>(reward.get());
  const std::string amount = deps.texts->GetNumberStringFormat(currency ? currency->Amount() : 1);
  std::string name = "*REWARD NAME*";
  if (deps.registry) {
    name = deps.registry->GetRewardableName(*reward);
  } else if (currency) {
    name = deps.balances->GetCurrencyName(currency->GetCurrencyType());
  }
  return amount + " " + name;
}

// Drives one visit through its states: BoxShown, then Opened by a click, then Collected by the OK
// button. The ad button leads from Opened to WaitingForVideo instead, and a completed video shows
// a second box, which goes to Collected when opened. Each handler checks the state first, so a
// double click or a late result does nothing.
void DailyRewardPopupController::InitializeController() {
  Disposable.Add(deps.availability->AvailabilityUpdate().Subscribe([this](const RewardAvailabilityUpdate& update) {
    // Updates without a reward leave the last draw alone; only Show clears it.
    if (update.Available && update.Rewards) newRewards = *update.Rewards;
  }));
  Disposable.Add(deps.popups.Get()->CurrentPopupState().Subscribe([this](const ::Popups::PopupState<PopupType>& popup) {
    // Waits for exactly Opened, so the box is not set up while the popup is still moving.
    if (popup.CustomInfo == PopupType::DailyReward && popup.TransitionState == ::Popups::PopupTransitionState::Opened) Show();
  }));
  if (deps.rewarded) {
    using Result = Common::Application::AdRewardedResult<Levels::RewardedAdSourceType>;
    Disposable.Add(deps.rewarded->Subscribe([this](const Result& result) {
      // Other features use rewarded videos too, so the source must match, and the popup must
      // really be waiting for one.
      if (result.SourceInfo != Levels::RewardedAdSourceType::DailyReward || state != State::WaitingForVideo) return;
      // A video that fails or is skipped closes the popup through the hide requests.
      if (result.ResultType == Common::Application::AdRewardedResultType::Completed) NextBox();
    }));
  }
  // Without a view there are no buttons to follow; the subscriptions above still work.
  if (!deps.view) return;
  if (auto* box = deps.view->BoxButton.Get()) {
    Disposable.Add(box->OnClick().Subscribe([this](const engine::rx::Unit&) {
      if (state != State::BoxShown) return;
      state = State::Opened;
      if (auto* text = deps.view->RewardDescriptionText.Get()) text->GetGameObject().SetActive(true);
      if (auto* boxText = deps.view->BoxText.Get()) boxText->GetGameObject().SetActive(false);
      // Index 0 is the first box, the only one that leaves a choice between OK and the video.
      if (rewardIndex == 0) {
        ButtonsShown(true);
        return;
      }
      // The box after the video is collected without a further choice.
      state = State::Collected;
      deps.consumption->Ended();
    }));
  }
  if (auto* ok = deps.view->OkButton.Get()) {
    Disposable.Add(ok->OnClick().Subscribe([this](const engine::rx::Unit&) {
      if (state != State::Opened) return;
      state = State::Collected;
      ButtonsShown(false);
      deps.consumption->Ended();
    }));
  }
  if (auto* ad = deps.view->AdButton.Get()) {
    Disposable.Add(ad->OnClick().Subscribe([this](const engine::rx::Unit&) {
      // The index check limits a visit to one video.
      if (state != State::Opened || rewardIndex != 0) return;
      // Set before Play, so a result that arrives during the call is already accepted.
      state = State::WaitingForVideo;
      ButtonsShown(false);
      if (deps.player) deps.player->Play(Levels::RewardedAdSourceType::DailyReward);
    }));
  }
}

void DailyRewardPopupController::ButtonsShown(bool shown) {
  if (!deps.view) return;
  if (auto* ok = deps.view->OkButton.Get()) ok->GetGameObject().SetActive(shown);
  // The video is offered only where one can be asked for.
  if (auto* ad = deps.view->AdButton.Get()) ad->GetGameObject().SetActive(shown && deps.player);
  if (auto* text = deps.view->AdDescriptionText.Get()) text->GetGameObject().SetActive(shown && deps.player);
}

void DailyRewardPopupController::Show() {
  if (newRewards.empty()) {
    // Nothing could be built from the table: the visit ends at once, with nothing granted.
    state = State::Collected;
    deps.consumption->Ended();
    return;
  }
  // Takes the draw over and empties newRewards, so the same draw is not used for two visits and a
  // later update cannot change the boxes of this one.
  rewards = newRewards;
  newRewards.clear();
  // NextBox counts up first, so -1 makes the first box index 0.
  rewardIndex = -1;
  NextBox();
}

void DailyRewardPopupController::NextBox() {
  ++rewardIndex;
  // Wraps round when the table is shorter than the visit: with a single reward, index 1 % 1 = 0
  // shows that reward again after the video.
  current = rewards[static_cast<size_t>(rewardIndex) % rewards.size()];
  state = State::BoxShown;
  if (deps.view) {
    if (auto* text = deps.view->RewardDescriptionText.Get()) {
      // The text is filled in now but stays hidden until the click on the box reveals it.
      text->SetText(Describe(current));
      text->GetGameObject().SetActive(false);
    }
    if (auto* text = deps.view->AdDescriptionText.Get())
      text->SetText(deps.texts->Get("Daily_Reward_Popup_Ad_Description_Text", "*Watch an ad video to open another box!*"));
    ButtonsShown(false);
    if (auto* boxText = deps.view->BoxText.Get()) boxText->GetGameObject().SetActive(true);
  }
  // The box's reward is granted as it is shown, before the player opens it.
  deps.consumption->Granted(current);
}

engine::rx::Observable<engine::rx::Unit> WantToShowDailyRewardPopupStream::Describe() {
  // The steps below keep this plain pointer, so the stream object has to live as long as its
  // subscriptions.
  auto self = this;
  using State = ::Transitions::MenuState;
  // Menu states are followed only after the start-up answer, and Switch drops the earlier run if a
  // second answer comes.
  auto automatic = deps.initialized->AsObservable() | engine::rx::Select([self](const ::Startup::DailyRewardInitializedInfo&) {
                     return self->deps.menus->CurrentMenuState().AsObservable();
                   }) |
                   engine::rx::Switch() | engine::rx::Where([self](const State& menu) {
                     // Looked at when a menu state arrives. A reward that becomes due while the
                     // splash menu stays open does not by itself ask for the popup.
                     const auto& read = self->deps.configuration->Configuration().Value();
                     return menu.IsOpen(::Transitions::MenuType::SplashMenu) && read && read->DisplayAutomaticallyPopup &&
                            self->deps.availability->AvailabilityUpdate().Value().Available;
                   }) |
                   engine::rx::Select([](const State&) { return engine::rx::Unit{}; });
  std::vector<engine::rx::Observable<engine::rx::Unit>> sources{automatic};
  if (deps.button) sources.push_back(deps.button->OnClickAsObservable());
  // One filter for both sources: a request is dropped while this popup is open, so neither a click
  // nor a menu change opens it twice.
  return engine::rx::Merge(std::move(sources)) | engine::rx::Where([self](const engine::rx::Unit&) {
           const auto& popup = self->deps.popups.Get()->CurrentPopupState().Value();
           const bool open = popup.CustomInfo == PopupType::DailyReward &&
                             (static_cast<int32_t>(popup.TransitionState) & static_cast<int32_t>(::Popups::PopupTransitionState::Opened)) != 0;
           return !open;
         });
}

// Closes the popup at the end of a visit, or when its video gives any result but Completed. A
// completed video is left out because the popup controller then shows the second box.
engine::rx::Observable<engine::rx::Unit> WantToHideDailyRewardPopupStream::Describe() {
  std::vector<engine::rx::Observable<engine::rx::Unit>> sources{
      ends->AsObservable() | engine::rx::Select([](const lib::EveryDailyRewardConsumedSignal&) { return engine::rx::Unit{}; })};
  if (rewarded) {
    using Result = Common::Application::AdRewardedResult<Levels::RewardedAdSourceType>;
    sources.push_back(rewarded->AsObservable() | engine::rx::Where([](const Result& result) {
                        return result.SourceInfo == Levels::RewardedAdSourceType::DailyReward &&
                               result.ResultType != Common::Application::AdRewardedResultType::Completed;
                      }) |
                      engine::rx::Select([](const Result&) { return engine::rx::Unit{}; }));
  }
  return engine::rx::Merge(std::move(sources));
}

void DailyRewardNotificationController::InitializeController() {
  // The first completed load removes a reminder left from an earlier run, since the player is now
  // in the game.
  Disposable.Add(deps.loadingCompleted->Subscribe([this](const engine::rx::Unit&) {
    if (loaded) return;
    loaded = true;
    Cancel();
  }));
  // The reminder exists only while the player is away: losing focus sets it, and coming back
  // cancels it.
  Disposable.Add(deps.focus->FocusChanged().Subscribe([this](bool focused) {
    if (focused) {
      Cancel();
      return;
    }
    // Before loading is complete, losing focus schedules nothing.
    if (!loaded || !deps.status) return;
    const auto& status = deps.status->NotificationsStatus().Value();
    if (status.FeatureAvailable && status.NotificationsEnabled) Schedule();
  }));
}

// The delay runs from the moment focus is lost and lasts one full interval, whatever the date of
// the next reward. Until the configuration is read 24 hours are used, which is 86,400,000
// milliseconds.
void DailyRewardNotificationController::Schedule() {
  if (!deps.notifications) return;
  const auto& read = deps.configuration->Configuration().Value();
  const double hours = read ? read->TimeInterval : 24;
  deps.notifications->SendNotification(::Common::Notifications::LocalNotification(
      kNotificationId, std::chrono::milliseconds(static_cast<int64_t>(hours * 3600.0 * 1000.0)),
      deps.texts->Get("Daily_Reward_Notification_Available_Title", "Your daily box is ready"),
      deps.texts->Get("Daily_Reward_Notification_Available_Text", "Come and open it!")));
}

void DailyRewardNotificationController::Cancel() {
  // Uses the same id as Schedule, so it reaches the reminder set there.
  if (deps.notifications) deps.notifications->CancelNotification(kNotificationId);
}

// Shows the two largest useful units: 3725 seconds give 1h 2m, 125 give 2m 5s and 45 give 45s.
// Fractions are cut off and a negative time reads as 0s.
std::string DailyRewardSplashButtonController::RemainingText(::Localization::ILocalizationManager& texts, double seconds) {
  const auto total = static_cast<int64_t>(std::max(0.0, seconds));
  const int64_t hours = total / 3600 % 24, minutes = total / 60 % 60, rest = total % 60;
  if (hours >= 1) return texts.Get("Daily_Reward_Button_RemainingTime_1", "{0}h {1}m", {std::to_string(hours), std::to_string(minutes)});
  if (minutes >= 1) return texts.Get("Daily_Reward_Button_RemainingTime_2", "{0}m {1}s", {std::to_string(minutes), std::to_string(rest)});
  return texts.Get("Daily_Reward_Button_RemainingTime_3", "{0}s", {std::to_string(rest)});
}

void DailyRewardSplashButtonController::InitializeController() {
  // Hidden until the status says otherwise, so the button does not flash up before the level is
  // known.
  if (deps.button) deps.button->GetGameObject().SetActive(false);
  Disposable.Add(deps.status->Available().Subscribe([this](bool on) {
    // Both are dropped on every status change, so a repeated true does not leave two subscriptions
    // writing the same text.
    following.Set(engine::rx::Disposable{});
    countdown.Set(engine::rx::Disposable{});
    if (deps.button) deps.button->GetGameObject().SetActive(on);
    if (on) following.Set(deps.availability->AvailabilityUpdate().Subscribe([this](const RewardAvailabilityUpdate& update) { Refresh(update); }));
  }));
  // These two are replaced during the controller's life, so their current contents are ended here
  // with it.
  Disposable.Add(engine::rx::Disposable::Create([this] {
    following.Dispose();
    countdown.Dispose();
  }));
}

void DailyRewardSplashButtonController::Refresh(const RewardAvailabilityUpdate& update) {
  if (deps.button) deps.button->SetInteractable(update.Available);
  // Stops the old countdown before either branch, or it would soon write over the new text.
  countdown.Set(engine::rx::Disposable{});
  if (update.Available) {
    if (deps.text) deps.text->SetText(deps.texts->Get("Daily_Reward_Button_Reward_Available", "Open!"));
    return;
  }
  // Read as local time, as the availability controller does for the date it is compared with.
  const DateTime now = DateTime::FromUnixMs(deps.clocks->LocalNowMs(), engine::core::DateTimeKind::Local);
  remaining = (update.NextDateRewardAvailable - now).TotalSeconds();
  // Written at once, because the timer's first tick comes only after a second.
  Write();
  // Counts down in steps of one second without asking the clock again, and stays at 0. It changes
  // only the text; the button becomes usable when the next availability update arrives.
  countdown.Set(engine::rx::Timer(engine::core::Seconds(1), engine::core::Seconds(1), deps.scheduler->Scaled()).Subscribe([this](int64_t) {
    remaining = std::max(0.0, remaining - 1);
    Write();
  }));
}

void DailyRewardSplashButtonController::Write() {
  if (deps.text) deps.text->SetText(RemainingText(*deps.texts, remaining));
}

void GameDailyRewardInstaller::InstallBindings(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  // One shared object takes the popup's reports and also serves the streams that the other
  // controllers follow.
  container.BindInterfacesAndSelfTo<DailyRewardConsumption>().AsSingle();
  B::BindController<DailyRewardAvailableController>(container);
  B::BindController<DailyRewardConfigurationController>(container);
  B::BindController<DailyRewardPopupController>(container);
  B::BindController<DailyRewardSplashButtonController>(container);
  B::BindController<DailyRewardStatusController>(container);
  B::BindController<SaveDailyRewardCountController>(container);
  B::BindController<DailyRewardNotificationController>(container);
  B::BindStream<WantToHideDailyRewardPopupStream>(container);
  B::BindStream<WantToShowDailyRewardPopupStream>(container);
}

}  // namespace SampleGame::Scripts::DailyReward
