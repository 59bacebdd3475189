#pragma once
/// The ranking's new-period presentation: once per period, the first level
/// begun in a new leaderboard period asks for the presentation popup. The
/// period is learnt as the in-game menu opens; the popup is asked for when a
/// grid is generated (not a shuffle), and the period presented is kept in
/// "leaderboardLastPeriodPresentation".

#include <cstdint>
#include <memory>
#include <string>

#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "engine/rx/subject.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "foundations/controllers/abstract_controller.h"
#include "services/leaderboards/leaderboard_eligibility.h"
#include "services/leaderboards/leaderboard_menu_server.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::Leaderboard {

struct WantToShowLeaderboardNewPeriodPresentationPopup {
  bool operator==(const WantToShowLeaderboardNewPeriodPresentationPopup&) const = default;
};
/// A grid of the board was generated; a shuffle regenerates one without starting a level.
struct LeaderboardGridGenerated {
  bool Shuffled = false;
};

class LeaderboardNewPeriodPresentationPopupController final
    : public Common::AbstractController,
      public virtual Common::IObservable<WantToShowLeaderboardNewPeriodPresentationPopup> {
 public:
  static constexpr const char* kLastPeriodKey = "leaderboardLastPeriodPresentation";
  struct Dependencies {
    std::shared_ptr<::Transitions::ICurrentMenuStateController> menuState;
    std::shared_ptr<ILeaderboardMenuServer> server;
    std::shared_ptr<ILeaderboardEligibilityService> eligibility;
    std::shared_ptr<Common::IObservable<LeaderboardGridGenerated>> grids;
    std::shared_ptr<engine::io::IPreferences> preferences;
  };
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToShowLeaderboardNewPeriodPresentationPopup>,
                                            LeaderboardNewPeriodPresentationPopupController>;
  explicit LeaderboardNewPeriodPresentationPopupController(Dependencies deps) : d(std::move(deps)) {}

  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<WantToShowLeaderboardNewPeriodPresentationPopup> observer) override {
    return shows.SubscribeObserver(std::move(observer));
  }
  void Dispose() override;

  // The debug panel's operations.
  void ForceDisplayNewPeriodPresentationPopup();
  /// Makes the running period due again, until the next launch.
  void SetNewLeaderboardPeriodPopupNotDisplayed() { lastPeriodShown = 0; }
  void Reset() { RenewLifetime(); }

  int64_t LastPeriodShown() const { return lastPeriodShown; }

 protected:
  void InitializeController() override;

 private:
  void RenewLifetime();
  engine::tasks::Task<> LearnCurrentPeriod(engine::tasks::CancellationToken token);
  void OnGridGenerated(const LeaderboardGridGenerated& grid);
  /// The stored period; a missing or damaged value reads 0, as none presented.
  int64_t ReadLastPeriodShown() const;
  static void InternalDebug(const std::string& message);

  Dependencies d;
  engine::rx::Subject<WantToShowLeaderboardNewPeriodPresentationPopup> shows;
  engine::tasks::CancellationTokenSource lifetime;
  int64_t lastPeriodShown = 0;
  int64_t currentPeriod = -1;
};

}  // namespace Lettora::Scripts::Runtime::Leaderboard
