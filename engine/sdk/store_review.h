#pragma once
/// The store's in-app review: ask for a review flow, then launch it with the
/// information that request returned. The store decides whether it shows
/// anything; neither answer says. Desktop build: the recording stand-in
/// records both steps and answers success at the next dispatch.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/main_thread_answers.h"

namespace engine::sdk {

/// The store's error codes for the review steps; 0 is success.
enum class ReviewError { None = 0, StoreNotFound = 1, InvalidRequest = 2, InternalError = 3, Unknown = 4 };

/// Opaque to the game: it only hands it back to LaunchReviewFlow.
struct ReviewInfo {
  std::string token;
  bool operator==(const ReviewInfo&) const = default;
};

struct ReviewFlowRequest {
  ReviewError error = ReviewError::None;
  /// Present exactly when error is None.
  std::optional<ReviewInfo> info;
};

class IStoreReview {
 public:
  virtual ~IStoreReview() = default;
  /// Each `done` runs once, on the main thread, after the call.
  virtual void RequestReviewFlow(std::function<void(const ReviewFlowRequest&)> done) = 0;
  virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewError)> done) = 0;
};

/// Answers each step with its settable error (None by default), or never. Main thread only.
class RecordingStoreReview final : public IStoreReview {
 public:
  explicit RecordingStoreReview(core::FrameLoop& loop) : answers_(loop) {}

  void RequestReviewFlow(std::function<void(const ReviewFlowRequest&)> done) override;
  void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewError)> done) override;

  /// nullopt: the step never answers.
  void SetRequestAnswer(std::optional<ReviewError> error) { requestAnswer_ = error; }
  void SetLaunchAnswer(std::optional<ReviewError> error) { launchAnswer_ = error; }

  size_t Requests() const { return requests_; }
  /// The information of each launch, in order.
  const std::vector<ReviewInfo>& Launches() const { return launches_; }

 private:
  MainThreadAnswers answers_;
  std::optional<ReviewError> requestAnswer_ = ReviewError::None;
  std::optional<ReviewError> launchAnswer_ = ReviewError::None;
  size_t requests_ = 0;
  std::vector<ReviewInfo> launches_;
};

}  // namespace engine::sdk
