/*
 * Serves update requests from preset answers. Each request is recorded first, then its answer is
 * chosen and posted through answers_, so the callback never runs inside the call.
 */
#include "engine/sdk/app_update.h"

#include <algorithm>
#include <utility>

namespace engine::sdk {

void RecordingAppUpdate::RequestUpdateInfo(std::function<void(const AppUpdateInfoAnswer&)> done) {
  // Counted before the early returns, so unanswered requests count too.
  const size_t index = infoRequests_++;
  if (infoAnswers_.empty()) return;
  // The empty check above keeps size() - 1 from wrapping. With two answers, the third request has
  // index 2 and gets entry 1.
  const std::optional<AppUpdateInfoAnswer>& answer = infoAnswers_[std::min(index, infoAnswers_.size() - 1)];
  if (!answer) return;
  answers_.Post([answer = *answer, done = std::move(done)] { done(answer); });
}

bool RecordingAppUpdate::IsUpdateAllowed(const AppUpdateInfo& info, const UpdateOptions& options) const {
  if (info.availability != UpdateAvailability::Available) return false;
  return options.kind == UpdateKind::Immediate ? info.immediateAllowed : info.flexibleAllowed;
}

void RecordingAppUpdate::SetFlowAnswer(UpdateKind kind, std::optional<AppUpdateFlowResult> answer) {
  (kind == UpdateKind::Immediate ? immediate_ : flexible_) = answer;
}

void RecordingAppUpdate::StartUpdate(const AppUpdateInfo& info, const UpdateOptions& options,
                                     std::function<void(const AppUpdateFlowResult&)> done) {
  started_.push_back(options);
  std::optional<AppUpdateFlowResult> answer = options.kind == UpdateKind::Immediate ? immediate_ : flexible_;
  // A refusal replaces the preset answer, even one set never to answer.
  if (!IsUpdateAllowed(info, options)) answer = AppUpdateFlowResult{false, app_update_error::kErrorUpdateNotAllowed};
  if (!answer) return;
  answers_.Post([answer = *answer, done = std::move(done)] { done(answer); });
}

}  // namespace engine::sdk
