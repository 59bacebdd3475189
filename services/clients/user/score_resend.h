#pragma once
/// What the two score clients share for scores that did not arrive: one
/// resend pass over a retry cache, and the processor that runs the passes.
///
/// A pass (skipped while `busy`, which score posts set too) takes the logged-in
/// player's waiting entries, posts each group's summed score once, and drops
/// the entries of every group the server took, refused with an error status
/// (`TRefused`: sending it again would not help) or whose post was cancelled
/// (the pass ends there); other failures keep their entries for the next pass.
/// The cache is saved once when something was dropped. A pass never fails.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/lifecycle.h"
#include "engine/rx/combine_latest.h"
#include "engine/rx/disposable.h"
#include "engine/rx/every_update.h"
#include "engine/rx/first.h"
#include "engine/rx/sample.h"
#include "engine/rx/scheduler.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "platform/io/cache.h"
#include "services/clients/user/authentication_service.h"

namespace Brovik::GameServices {

/// `keyOf(entry)` names an entry's group; `post(firstEntry, sum)` starts its
/// post, with the pass's cancellation token.
template <class TRefused, class TItem, class KeyOf, class Post>
engine::tasks::Task<> ResendWaitingScores(bool& busy, Common::Cache::LocalCache::ICache<TItem>& cache,
                                          const User::IAuthenticationService& authentication, KeyOf keyOf, Post post) {
  if (busy) co_return;
  busy = true;
  try {
    const std::vector<TItem> items = cache.GetRawItemsDeepCopy();
    if (!items.empty()) {
      const std::string userId = authentication.GetUserId();
      struct Group {
        std::string key;
        TItem first;
        double sum = 0;
        std::vector<std::string> ids;
      };
      std::vector<Group> groups;
      for (const TItem& item : items) {
        if (item.uid != userId) continue;
        const std::string key = keyOf(item);
        auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.key == key; });
        if (group == groups.end()) group = groups.insert(groups.end(), Group{key, item, 0, {}});
        group->sum += item.s;
        group->ids.push_back(item.id);
      }
      std::vector<std::string> done;
      for (const Group& group : groups) {
        bool delivered = false;
        bool cancelled = false;
        try {
          co_await post(group.first, group.sum);
          delivered = true;
        } catch (const engine::tasks::OperationCanceledException&) {
          delivered = cancelled = true;
        } catch (const TRefused&) {
          delivered = true;
        } catch (...) {
        }
        if (delivered) done.insert(done.end(), group.ids.begin(), group.ids.end());
        if (cancelled) break;
      }
      if (!done.empty()) {
        for (const std::string& id : done) cache.Remove(id);
        cache.Save();
      }
    }
  } catch (...) {
    // No login yet, or the cache failed: the next pass tries again.
  }
  busy = false;
}

/// Runs `(service->*Resend)` once the retry cache has loaded and the player
/// has logged in, then every RetryInterval of real time while frames run.
template <class TService, class TItem, class TConfig, engine::tasks::Task<> (TService::*Resend)(engine::tasks::CancellationToken)>
class ScoreRetryProcessor : public engine::di::IInitializable, public engine::di::IDisposable {
 public:
  using CacheLoadedStream = Common::Cache::LocalCache::ICacheInitializedStream<TItem>;

  ScoreRetryProcessor(std::shared_ptr<TConfig> config, std::shared_ptr<TService> service,
                      std::shared_ptr<CacheLoadedStream> cacheLoadedStream,
                      std::shared_ptr<User::IUserAuthenticatedStream> userAuthenticatedStream,
                      std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
      : config(std::move(config)),
        service(std::move(service)),
        cacheLoadedStream(std::move(cacheLoadedStream)),
        userAuthenticatedStream(std::move(userAuthenticatedStream)),
        scheduler(std::move(scheduler)) {}

  void Initialize() override {
    if (!config->Enabled()) return;
    const double seconds = config->RetryInterval().TotalSeconds();
    start = (engine::rx::CombineLatest(cacheLoadedStream->AsObservable(), userAuthenticatedStream->AsObservable()) |
             engine::rx::First())
                .Subscribe(
                    [this, seconds](const auto&) {
                      Retry();
                      ticks = (engine::rx::EveryUpdate(*scheduler) |
                               engine::rx::Sample(engine::rx::Duration(seconds), scheduler->Unscaled()))
                                  .Subscribe([this](int64_t) { Retry(); });
                    },
                    // The login stream ends with the run; a run without a login resends nothing.
                    [](std::exception_ptr) {});
  }

  /// Stops the schedule and cancels a resend in flight.
  void Dispose() override {
    start = engine::rx::Disposable();
    ticks = engine::rx::Disposable();
    if (!cancellationTokenSource.IsDisposed()) {
      cancellationTokenSource.Cancel();
      cancellationTokenSource.Dispose();
    }
  }

  /// One resend, not awaited.
  void Retry() {
    if (cancellationTokenSource.IsDisposed()) return;
    ((*service).*Resend)(cancellationTokenSource.Token()).Forget();
  }

 private:
  std::shared_ptr<TConfig> config;
  std::shared_ptr<TService> service;
  std::shared_ptr<CacheLoadedStream> cacheLoadedStream;
  std::shared_ptr<User::IUserAuthenticatedStream> userAuthenticatedStream;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  engine::rx::Disposable start;
  engine::rx::Disposable ticks;
  engine::tasks::CancellationTokenSource cancellationTokenSource;
};

}  // namespace Brovik::GameServices
