/*
 * Turns end dates into countdown texts and reports the ones that run out. Starting the controller
 * launches a loop that makes a pass over the registered entries and then waits a second;
 * registering an entry makes a pass at once as well. A pass works out the time left, picks a form,
 * has the localisation build the text and writes it to the field. Ended entries gather in a shared
 * list and are taken out when the pass is over.
 */
#include "sample/services/localization/remaining_time_text_controller.h"

#include <algorithm>
#include <string_view>

#include "engine/core/clocks.h"
#include "engine/scene/text.h"
#include "engine/tasks/waits.h"
#include "platform/localisation/localization_manager.h"

namespace SampleGame::Scripts::Localization {

namespace {

struct TimeForm {
  std::string_view key;
  std::string_view fallback;
};
constexpr TimeForm kDaysAndHours{"Date_Days_And_Hours", "*{0}j {1}h*"};
constexpr TimeForm kHoursAndMinutes{"Date_Hours_And_Minutes", "*{0}h {1}m*"};
constexpr TimeForm kMinutesAndSeconds{"Date_Minutes_And_Seconds", "*{0}m {1}s*"};

// Never answers Dynamic. Days must be tested before hours, because Hours() is only the hour part:
// exactly 100 days has an hour part of 0 and would otherwise end up as minutes and seconds.
RemainingTimeTextFormat Chosen(RemainingTimeTextFormat format, engine::core::TimeSpan remaining) {
  switch (format) {
    case RemainingTimeTextFormat::Dynamic:
      if (remaining.Days() >= 1) return RemainingTimeTextFormat::DaysAndHours;
      if (remaining.Hours() >= 1) return RemainingTimeTextFormat::HoursAndMinutes;
      return RemainingTimeTextFormat::MinutesAndSeconds;
    case RemainingTimeTextFormat::DaysAndHours:
    case RemainingTimeTextFormat::HoursAndMinutes:
      return format;
    // Takes MinutesAndSeconds itself and also numbers outside the enum, such as a cast 7.
    default:
      return RemainingTimeTextFormat::MinutesAndSeconds;
  }
}

}  // namespace

RemainingTimeTextController::RemainingTimeTextController(
    std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
    std::shared_ptr<engine::core::Clocks> clocks)
    : localizationManager_(std::move(localizationManager)), clocks_(std::move(clocks)) {}

void RemainingTimeTextController::InitializeController() {
  // The flag is read only between passes, so setting it lets a running pass finish.
  Disposable.Add(cancelUpdateTimeSubject.Subscribe([this](const engine::rx::Unit&) { updateCancelled_ = true; }));
  UpdateTime(Token()).Forget();
}

engine::tasks::Task<> RemainingTimeTextController::UpdateTime(engine::tasks::CancellationToken token) {
  while (!updateCancelled_) {
    UpdateTexts();
    try {
      // Cancelling the token throws out of this wait, and the catch turns that into a normal end
      // of the loop. A late wake-up does not add up, since each pass computes the time left from
      // the clock.
      co_await engine::tasks::Delay(1.0, token);
    } catch (const engine::tasks::OperationCanceledException&) {
      co_return;
    }
  }
}

RemainingTimeTextEntity RemainingTimeTextController::ManageText(std::shared_ptr<engine::scene::Text> textfield,
                                                                 engine::core::DateTime endDateTime,
                                                                 std::string localizationKey,
                                                                 RemainingTimeTextFormat format) {
  RemainingTimeTextEntity entity{std::move(textfield), endDateTime, std::move(localizationKey), format};
  managedTexts.push_back(entity);
  // With an end date already past, the end observers run inside this call, before the caller has
  // the returned entry.
  UpdateTexts();
  return entity;
}

void RemainingTimeTextController::StopManagingText(const RemainingTimeTextEntity& entity) {
  // Equality covers all four fields, with the text field compared by pointer. Finding nothing is
  // fine, as an end handler may already have stopped the entry.
  const auto it = std::find(managedTexts.begin(), managedTexts.end(), entity);
  if (it != managedTexts.end()) managedTexts.erase(it);
}

void RemainingTimeTextController::UpdateTexts() {
  if (managedTexts.empty()) return;
  // Read once, so all texts of a pass count from the same moment.
  const engine::core::DateTime now = engine::core::DateTime::Now(*clocks_);
  // A copy: an end handler may register or stop a text while the pass runs.
  const std::vector<RemainingTimeTextEntity> pass = managedTexts;
  for (const RemainingTimeTextEntity& entity : pass) {
    // A date 30 seconds ago gives -30, which becomes 0. Without the clamp the zero test below
    // would miss entries that ended between two passes.
    const double seconds = std::max(0.0, (entity.EndDate - now).TotalSeconds());
    const engine::core::TimeSpan remaining = engine::core::TimeSpan::FromSeconds(seconds);
    SetText(entity, remaining, Chosen(entity.Format, remaining));
    // Exactly zero, not merely shown as zero: with 400 ms left the text already reads zeros but
    // the entry stays.
    if (remaining == engine::core::TimeSpan::Zero()) {
      entityEndSubject.OnNext(RemainingTimeEntityEnd{entity});
      textsToRemove.push_back(entity);
    }
  }
  // Each queued entry removes one equal entry, so twins that end together both go.
  for (const RemainingTimeTextEntity& entity : textsToRemove) StopManagingText(entity);
  textsToRemove.clear();
}

std::string RemainingTimeTextController::FormatDigit(int64_t number) {
  std::string text = std::to_string(number);
  if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
  return text;
}

void RemainingTimeTextController::SetText(const RemainingTimeTextEntity& entity, engine::core::TimeSpan remaining,
                                          RemainingTimeTextFormat form) {
  // Form and parts must be changed together, since the parts fill {0} and {1} by position. The
  // default case keeps this initial form.
  const TimeForm* chosen = &kMinutesAndSeconds;
  std::vector<std::string> parts;
  switch (form) {
    case RemainingTimeTextFormat::DaysAndHours:
      chosen = &kDaysAndHours;
      parts = {FormatDigit(remaining.Days()), FormatDigit(remaining.Hours())};
      break;
    case RemainingTimeTextFormat::HoursAndMinutes:
      chosen = &kHoursAndMinutes;
      parts = {FormatDigit(remaining.Hours()), FormatDigit(remaining.Minutes())};
      break;
    default:
      parts = {FormatDigit(remaining.Minutes()), FormatDigit(remaining.Seconds())};
      break;
  }
  InternalSetText(entity, localizationManager_->Get(chosen->key, chosen->fallback, parts));
}

void RemainingTimeTextController::InternalSetText(const RemainingTimeTextEntity& entity, const std::string& timeText) {
  std::string text = timeText;
  if (!entity.LocalizationKey.empty()) text = localizationManager_->Get(entity.LocalizationKey, "", {timeText});
  // An entry without a field still counts down and ends; only the write is skipped.
  if (entity.Textfield) entity.Textfield->SetText(std::move(text));
}

}  // namespace SampleGame::Scripts::Localization
