#include "monetisation/ads/rewarded_fake.h"

#include <map>
#include <string>
#include <utility>

#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"

namespace AdsPackageToTemplateWrapper {

/// Outlives the controller in the callbacks still queued on the loop, which
/// then find it closed and deliver nothing.
struct RewardedFakeController::Results {
  engine::rx::Subject<Result> subject;
  /// The placement of each request whose advert has not answered yet.
  std::map<int32_t, Source> waiting;
  bool closed = false;

  void Callback(int32_t request, ResultType type) {
    // A callback for a request already answered is a repeat of the advert's.
    auto found = waiting.find(request);
    if (closed || found == waiting.end()) return;
    const Source origin = found->second;
    waiting.erase(found);
    subject.OnNext({origin, {}, type == ResultType::Error ? "no rewarded advert ready" : "", type});
  }
};

RewardedFakeController::RewardedFakeController(std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
    : scheduler_(std::move(scheduler)), results_(std::make_shared<Results>()) {}

RewardedFakeController::~RewardedFakeController() { results_->closed = true; }

engine::rx::Disposable RewardedFakeController::SubscribeObserver(engine::rx::ObserverPtr<Result> observer) {
  return results_->subject.SubscribeObserver(std::move(observer));
}

void RewardedFakeController::InitializeController() {
  Disposable.Add(engine::rx::Disposable::Create([results = results_] { results->closed = true; }));
}

void RewardedFakeController::Play(Source origin) {
  const int32_t request = ++requests_;
  const ResultType type = ready_.Value() ? next_ : ResultType::Error;
  // The one trace of a request the player made that no advert can answer here.
  if (!ready_.Value()) {
    engine::core::Log::Info("No rewarded advert ready for placement " + std::to_string(static_cast<int32_t>(origin)));
  }
  results_->waiting.emplace(request, origin);
  const int callbacks = duplicate_ ? 2 : 1;
  for (int i = 0; i < callbacks; ++i) {
    scheduler_->Loop().Post([results = results_, request, type] { results->Callback(request, type); });
  }
}

}  // namespace AdsPackageToTemplateWrapper
