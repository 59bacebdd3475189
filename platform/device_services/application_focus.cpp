/*
 * Times how long the application stays without focus and reports it when focus returns. Each focus
 * loss restarts the stopwatch; each gain stops it and emits the total.
 */
#include "platform/device_services/application_focus.h"

#include "engine/core/clocks.h"
#include "engine/sdk/application_focus.h"

namespace Common::Application {

void MonotonicStopwatch::Start() {
  if (running_) return;
  running_ = true;
  startedAt_ = clocks_->MonotonicMs();
}

void MonotonicStopwatch::Stop() {
  if (!running_) return;
  elapsed_ += clocks_->MonotonicMs() - startedAt_;
  running_ = false;
}

void MonotonicStopwatch::Reset() {
  running_ = false;
  elapsed_ = 0;
}

int64_t MonotonicStopwatch::ElapsedMilliseconds() const {
  // Adds the running stretch without storing it, so reading does not disturb the measurement.
  return elapsed_ + (running_ ? clocks_->MonotonicMs() - startedAt_ : 0);
}

CommonApplicationController::CommonApplicationController(
    std::shared_ptr<engine::sdk::ApplicationFocusEvents> focusEvents, std::shared_ptr<engine::core::Clocks> clocks)
    : stopwatch(std::move(clocks)), focusEvents_(std::move(focusEvents)) {}

void CommonApplicationController::InitializeController() {
  focusEvents_->FocusChanged().Subscribe([this](bool hasFocus) { OnApplicationFocus(hasFocus); }).AddTo(Disposable);
}

void CommonApplicationController::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) {
    // Focus lost at 1000 ms and regained at 4500 emits 3500. A second gain without a loss emits
    // 3500 again, as Stop does nothing when not running.
    stopwatch.Stop();
    applicationFocusSubject.OnNext({true, static_cast<double>(stopwatch.ElapsedMilliseconds())});
    return;
  }
  applicationFocusSubject.OnNext({false, -1});
  stopwatch.Reset();
  stopwatch.Start();
}

}  // namespace Common::Application
