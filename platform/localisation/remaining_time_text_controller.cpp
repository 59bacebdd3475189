/*
 * Keeps a list of countdowns and rewrites their text fields in passes, one from a loop that waits
 * a second between rounds and one whenever a countdown is registered outside a pass. A pass reads
 * the clock once, walks a copy of the list, writes each text and reports those that reached zero.
 * Ended entries are collected on the side and dropped after the walk, because end handlers may
 * call back into the controller.
 */
#include "platform/localisation/remaining_time_text_controller.h"

#include <algorithm>
#include <string_view>

#include "engine/scene/text.h"
#include "engine/tasks/waits.h"
#include "foundations/result/argument_errors.h"

namespace Localization {

namespace {

using Format = RemainingTimeTextFormat;

struct Writing {
  std::string_view key;
  std::string_view fallback;
};
constexpr Writing kDaysAndHours{"Date_Days_And_Hours", "*{0}j {1}h*"};
constexpr Writing kHoursAndMinutes{"Date_Hours_And_Minutes", "*{0}h {1}m*"};
constexpr Writing kMinutesAndSeconds{"Date_Minutes_And_Seconds", "*{0}m {1}s*"};

// Relies on Dynamic being the lowest and DigitalTimer the highest value, with no gaps between. A
// format added after DigitalTimer is refused until this bound moves.
bool IsKnown(Format format) { return format >= Format::Dynamic && format <= Format::DigitalTimer; }

// Runs again in each refresh, so a Dynamic countdown changes its writing as time runs down: 1d 0h
// shows days and hours, 23h 59m hours and minutes, 59m 59s minutes and seconds. Days are tested
// first because Hours() is only the part left beside whole days.
Format Chosen(Format format, engine::core::TimeSpan remaining) {
  if (format != Format::Dynamic) return format;
  if (remaining.Days() >= 1) return Format::DaysAndHours;
  if (remaining.Hours() > 0) return Format::HoursAndMinutes;
  return Format::MinutesAndSeconds;
}

}  // namespace

RemainingTimeTextController::RemainingTimeTextController(std::shared_ptr<ILocalizationManager> localizationManager,
                                                         std::shared_ptr<engine::core::Clocks> clocks)
    : localizationManager_(std::move(localizationManager)), clocks_(std::move(clocks)) {}

// The loop is started and not awaited; cancelling the token is what ends it.
void RemainingTimeTextController::InitializeController() { UpdateTime(Token()).Forget(); }

engine::tasks::Task<> RemainingTimeTextController::UpdateTime(engine::tasks::CancellationToken token) {
  while (true) {
    UpdateTexts();
    try {
      co_await engine::tasks::Delay(1.0, token);
    } catch (const engine::tasks::OperationCanceledException&) {
      // Cancellation during the wait is the normal end of the loop, so it is not passed on as an
      // error.
      co_return;
    }
  }
}

RemainingTimeTextEntity RemainingTimeTextController::ManageText(std::shared_ptr<engine::scene::Text> textfield,
                                                                 engine::core::DateTime endDate,
                                                                 std::string localizationKey, Format format) {
  // Refused before it is registered: kept, it would throw in every later pass and stop the loop.
  if (!IsKnown(format)) {
    throw Brovik::Common::ArgumentOutOfRangeException("format", "Unknown remaining-time text format");
  }
  // Matches on the field alone, whatever the old end date, key or format. It has to run before the
  // next line, which moves textfield away and leaves it null.
  std::erase_if(managedTexts, [&](const RemainingTimeTextEntity& e) { return e.Textfield == textfield; });
  RemainingTimeTextEntity entity{std::move(textfield), endDate, std::move(localizationKey), format};
  managedTexts.push_back(entity);
  // From an end handler a whole pass would end the entries of the running pass a second time.
  if (passRunning_) Refresh(entity, engine::core::DateTime::Now(*clocks_));
  else UpdateTexts();
  // The returned copy is the caller's handle for StopManagingText. With an end date already past,
  // the end has been reported by the time it is returned.
  return entity;
}

void RemainingTimeTextController::StopManagingText(const RemainingTimeTextEntity& entity) {
  // Compares every member, so the handle of a replaced countdown finds nothing when its end date,
  // key or format differs from the new one.
  const auto it = std::find(managedTexts.begin(), managedTexts.end(), entity);
  if (it != managedTexts.end()) managedTexts.erase(it);
}

void RemainingTimeTextController::UpdateTexts() {
  if (managedTexts.empty()) return;
  // One reading serves the whole pass, so countdowns with the same end date show the same time and
  // end together.
  const engine::core::DateTime now = engine::core::DateTime::Now(*clocks_);
  // A copy: an end handler may start or stop a countdown while the pass runs.
  const std::vector<RemainingTimeTextEntity> pass = managedTexts;
  // Tells ManageText, when called from an end handler, to write just its new entry instead of
  // starting a nested pass.
  passRunning_ = true;
  for (const RemainingTimeTextEntity& entity : pass) Refresh(entity, now);
  passRunning_ = false;
  for (const RemainingTimeTextEntity& entity : textsToRemove) StopManagingText(entity);
  // An entry left here would remove an equal countdown registered later.
  textsToRemove.clear();
}

void RemainingTimeTextController::Refresh(const RemainingTimeTextEntity& entity, engine::core::DateTime now) {
  const engine::core::TimeSpan left = entity.EndDate - now;
  // Clamped at zero, so a late pass or a past end date shows the zero text rather than negative
  // numbers.
  const engine::core::TimeSpan remaining = left > engine::core::TimeSpan::Zero() ? left : engine::core::TimeSpan::Zero();
  InternalSetText(entity, TimeText(remaining, Chosen(entity.Format, remaining)));
  // The text is written before the end is reported, so a handler can replace the zero text. With
  // 400 ms left the text already reads "00m 00s", but the end waits for a pass in which nothing is
  // left.
  if (remaining == engine::core::TimeSpan::Zero()) {
    entityEndSubject.OnNext(RemainingTimeEntityEnd{entity});
    textsToRemove.push_back(entity);
  }
}

std::string RemainingTimeTextController::FormatDigit(int64_t number) {
  std::string text = std::to_string(number);
  // The size test also protects the unsigned subtraction, which would wrap round for three or more
  // characters.
  if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
  return text;
}

std::string RemainingTimeTextController::TimeText(engine::core::TimeSpan remaining, Format format) const {
  const auto write = [&](const Writing& writing, int64_t first, int64_t second) {
    return localizationManager_->Get(writing.key, writing.fallback, {FormatDigit(first), FormatDigit(second)});
  };
  switch (format) {
    case Format::DaysAndHours:
      return write(kDaysAndHours, remaining.Days(), remaining.Hours());
    case Format::HoursAndMinutes:
      return write(kHoursAndMinutes, remaining.Hours(), remaining.Minutes());
    case Format::MinutesAndSeconds:
      return write(kMinutesAndSeconds, remaining.Minutes(), remaining.Seconds());
    case Format::DigitalTimer:
      // Hours and days are dropped, not folded into the minutes: 1h 2m 3s gives "02:03".
      return FormatDigit(remaining.Minutes()) + ":" + FormatDigit(remaining.Seconds());
    // Chosen has already replaced Dynamic by the time Refresh calls this, so the case only
    // completes the switch.
    case Format::Dynamic:
      break;
  }
  return {};
}

void RemainingTimeTextController::InternalSetText(const RemainingTimeTextEntity& entity, const std::string& timeText) {
  std::string text = timeText;
  // The finished time text becomes {0} of the sentence: "05h 03m" in "Ends in {0}" gives "Ends in
  // 05h 03m". This applies to the digital timer as well.
  if (!entity.LocalizationKey.empty()) text = localizationManager_->Get(entity.LocalizationKey, "", {timeText});
  if (entity.Textfield) entity.Textfield->SetText(std::move(text));
}

}  // namespace Localization
