/*
 * Records each step before looking at its answer, so a step set never to answer still shows in
 * Requests or Launches.
 */
#include "engine/sdk/store_review.h"

#include <string>
#include <utility>

namespace engine::sdk {

void RecordingStoreReview::RequestReviewFlow(std::function<void(const ReviewFlowRequest&)> done) {
  ++requests_;
  if (!requestAnswer_) return;
  ReviewFlowRequest answer{*requestAnswer_, std::nullopt};
  // The first request gives "review-1", the third "review-3"; failed and unanswered requests use
  // up numbers too.
  if (answer.error == ReviewError::None) answer.info = ReviewInfo{"review-" + std::to_string(requests_)};
  answers_.Post([answer = std::move(answer), done = std::move(done)] { done(answer); });
}

void RecordingStoreReview::LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewError)> done) {
  launches_.push_back(info);
  if (!launchAnswer_) return;
  answers_.Post([error = *launchAnswer_, done = std::move(done)] { done(error); });
}

}  // namespace engine::sdk
