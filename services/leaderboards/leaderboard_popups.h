#pragma once
/// The ranking's no-season popup as the menu asks for it: the menu's request,
/// the popup's own show signal (one per request), and the wait until the popup
/// of that kind has closed, after which the menu is left.

#include <functional>
#include <memory>

#include "engine/di/inject.h"
#include "engine/rx/select.h"
#include "engine/rx/subject.h"
#include "engine/tasks/task.h"
#include "foundations/streams/hot_streams.h"
#include "ui/flow/popups/popup_models.h"
#include "shared/popups/popup_type.h"

namespace Lettora::Scripts::Runtime::GameServices::Leaderboard {

struct WantToShowLeaderboardPopupNoSeasonFromLeaderboardMenu {
  bool operator==(const WantToShowLeaderboardPopupNoSeasonFromLeaderboardMenu&) const = default;
};
struct WantToShowLeaderboardNoSeasonPopup {
  bool operator==(const WantToShowLeaderboardNoSeasonPopup&) const = default;
};

/// The menu's side: asks for the popup, then waits for the queue to report it closed.
class ILeaderboardNoSeasonPopup {
 public:
  virtual ~ILeaderboardNoSeasonPopup() = default;
  virtual engine::tasks::Task<> ShowNoNextSeasonPopup(engine::tasks::CancellationToken token) = 0;
};

class LeaderboardNoSeasonPopupRequests final : public ILeaderboardNoSeasonPopup,
                                               public virtual Common::IObservable<WantToShowLeaderboardPopupNoSeasonFromLeaderboardMenu> {
 public:
  using States = Common::IObservable<::Popups::PopupState<Popups::PopupType>>;
  // Lazy: the queue's state stream reads the requests this object makes.
  using Inject = engine::di::Deps<engine::di::Lazy<States>>;
  using Interfaces = engine::di::Interfaces<ILeaderboardNoSeasonPopup,
                                            Common::IObservable<WantToShowLeaderboardPopupNoSeasonFromLeaderboardMenu>,
                                            LeaderboardNoSeasonPopupRequests>;
  explicit LeaderboardNoSeasonPopupRequests(engine::di::LazyRef<States> states) : states(std::move(states)) {}

  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<WantToShowLeaderboardPopupNoSeasonFromLeaderboardMenu> observer) override {
    return requests.SubscribeObserver(std::move(observer));
  }
  engine::tasks::Task<> ShowNoNextSeasonPopup(engine::tasks::CancellationToken token) override;

 private:
  engine::di::LazyRef<States> states;
  engine::rx::Subject<WantToShowLeaderboardPopupNoSeasonFromLeaderboardMenu> requests;
};

/// One popup show signal for each of the menu's requests.
class WantToShowLeaderboardNoSeasonPopupStream final : public Common::AbstractHotStream<WantToShowLeaderboardNoSeasonPopup> {
 public:
  using Inject = engine::di::Deps<Common::IObservable<WantToShowLeaderboardPopupNoSeasonFromLeaderboardMenu>>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToShowLeaderboardNoSeasonPopup>>;
  explicit WantToShowLeaderboardNoSeasonPopupStream(
      std::shared_ptr<Common::IObservable<WantToShowLeaderboardPopupNoSeasonFromLeaderboardMenu>> menu)
      : menu(std::move(menu)) {}

 protected:
  engine::rx::Observable<WantToShowLeaderboardNoSeasonPopup> Describe() override {
    return menu->AsObservable() |
           engine::rx::Select([](const WantToShowLeaderboardPopupNoSeasonFromLeaderboardMenu&) { return WantToShowLeaderboardNoSeasonPopup{}; });
  }

 private:
  std::shared_ptr<Common::IObservable<WantToShowLeaderboardPopupNoSeasonFromLeaderboardMenu>> menu;
};

}  // namespace Lettora::Scripts::Runtime::GameServices::Leaderboard
