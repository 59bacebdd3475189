// Stand-in: the ad-free booster offer popup is not built; each request of the end-of-level menu is answered, a dispatch later, as closed with nothing bought, so the menu returns to its countdown.
#pragma once

#include <memory>
#include <utility>

#include "engine/core/frame_loop.h"
#include "engine/di/inject.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "game/ingame/ad_free_star_multiplier_popup.h"
#include "game/levels/end/end_game_signals.h"

namespace Lettora::Scripts::Runtime::EndGame {

class AdFreeOfferClosesUnbought final : public Common::AbstractController,
                                        public Common::IObservable<InGame::AdFreeStarMultiplierPopupCloseReason> {
 public:
  using Requests = Common::IObservable<WantToShowAdFreeStarMultiplierPopupFromEndGame>;
  using CloseReason = InGame::AdFreeStarMultiplierPopupCloseReason;
  // Lazy: the menu asking is the one reading the answer.
  using Inject = engine::di::Deps<engine::di::Lazy<Requests>, engine::rx::MainThreadScheduler>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<CloseReason>>;

  AdFreeOfferClosesUnbought(engine::di::LazyRef<Requests> requests, std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
      : requests(std::move(requests)), scheduler(std::move(scheduler)) {}

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<CloseReason> observer) override {
    return closed->SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override {
    Disposable.Add(requests.Get()->Subscribe([this](const WantToShowAdFreeStarMultiplierPopupFromEndGame&) {
      scheduler->Loop().Post([answer = closed] { answer->OnNext(CloseReason{false}); });
    }));
  }

 private:
  engine::di::LazyRef<Requests> requests;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  std::shared_ptr<engine::rx::Subject<CloseReason>> closed = std::make_shared<engine::rx::Subject<CloseReason>>();
};

}  // namespace Lettora::Scripts::Runtime::EndGame
