/*
 * Declares two controllers driven by the streams passed to their constructors, plus the two
 * functions that turn move enums into text. One controller both consumes a request stream and is
 * itself the stream of answers; the other only consumes. Neither refers to the other, so any
 * ordering between them comes from the signals they are given. Construction just stores the
 * dependencies, and the subscriptions begin in InitializeController.
 */
#pragma once
/// The game's own tags: its tagging start-up step with the game language, and
/// the board's swipes, automatic reshuffles and grids for the game's analytics
/// client, sent only once the library's tagging step is done.

#include <memory>
#include <optional>
#include <string>

#include "board/state/board_signals.h"
#include "engine/di/inject.h"
#include "engine/rx/disposable.h"
#include "engine/rx/replay_subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "platform/localisation/localization_helper_service_contract.h"
#include "shared/startup/startup_signals.h"
#include "telemetry/analytics/event_logger.h"

namespace engine::rx {
// A forward declaration is enough for the shared_ptr member here. The source file includes the
// full scheduler header, because it dereferences the pointer.
class MainThreadScheduler;
}
namespace engine::sdk {
class IAnalytics;
}

namespace Lettora::Scripts::Runtime::Firebase::Controllers {

/// The names the analytics client records; nothing for a value without a name.
std::optional<std::string> MoveStatusName(Proto::MoveStatusType status);
// The caller decides what a missing name means: TagUserPlay sends an empty text for a status but
// leaves a direction's value unset.
std::optional<std::string> MoveDirectionName(Proto::MoveDirectionType direction);

// Takes a request on one side and offers the answer on the other, which is why it implements
// IObservable and lists that interface under Interfaces. Each request runs the whole step again
// and produces another answer.
class LettoraCustomUserPropertyController final
    : public Common::AbstractController,
      public virtual Common::IObservable<Startup::CustomLettoraFirebaseTagInitializedInfo> {
 public:
  using Inject = engine::di::Deps<Common::IObservable<Startup::WantToInitializeCustomLettoraFirebaseTagInfo>,
                                  ::Localization::ILocalizationHelperService, Analytics::IEventLogger,
                                  engine::sdk::IAnalytics, engine::rx::MainThreadScheduler>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<Startup::CustomLettoraFirebaseTagInitializedInfo>>;

  // Parameters and members share their names. In each initialiser the name outside the parentheses
  // is the member and the one inside is the parameter, so every move takes from the argument.
  LettoraCustomUserPropertyController(
      std::shared_ptr<Common::IObservable<Startup::WantToInitializeCustomLettoraFirebaseTagInfo>> wantToInitializeCustomLettoraFirebaseTagStream,
      std::shared_ptr<::Localization::ILocalizationHelperService> localizationHelperService,
      std::shared_ptr<Analytics::IEventLogger> eventLogger, std::shared_ptr<engine::sdk::IAnalytics> analytics,
      std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
      : wantToInitializeCustomLettoraFirebaseTagStream(std::move(wantToInitializeCustomLettoraFirebaseTagStream)),
        localizationHelperService(std::move(localizationHelperService)),
        eventLogger(std::move(eventLogger)),
        analytics(std::move(analytics)),
        scheduler(std::move(scheduler)) {}

  /// Replayed, each delivered on the main thread.
  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<Startup::CustomLettoraFirebaseTagInitializedInfo> observer) override;

 protected:
  // Subscribes to the requests. The handler captures a plain this, so its subscription is kept in
  // Disposable and must not outlive the controller.
  void InitializeController() override;

 private:
  std::shared_ptr<Common::IObservable<Startup::WantToInitializeCustomLettoraFirebaseTagInfo>> wantToInitializeCustomLettoraFirebaseTagStream;
  std::shared_ptr<::Localization::ILocalizationHelperService> localizationHelperService;
  std::shared_ptr<Analytics::IEventLogger> eventLogger;
  std::shared_ptr<engine::sdk::IAnalytics> analytics;
  // Used only to deliver answers in SubscribeObserver. The language work itself runs on the thread
  // that brings the request.
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  // The buffer holds one answer. After three requests, a late subscriber is told once that the
  // step is done, not three times.
  engine::rx::ReplaySubject<Startup::CustomLettoraFirebaseTagInitializedInfo> subject{1};
};

// Turns board signals into logger calls and offers no stream of its own. It adds no thread hop and
// lastGrid has no lock, so TagGrid and TagAutoShuffle must not run at the same time.
class LettoraCustomTagController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<Common::IObservable<Startup::FirebaseTagInitializedInfo>,
                                  Common::IObservable<Proto::UserPlayOccurredInfo>,
                                  Common::IObservable<Proto::AutoShuffleOccurredInfo>,
                                  Common::IObservable<Proto::GridGeneratedInfo>, Analytics::IEventLogger,
                                  Analytics::IParameterListPool>;

  // The parameters follow the order of the Inject list, and the two should be changed together.
  // Each has a different pointer type, so swapping two arguments does not compile.
  LettoraCustomTagController(std::shared_ptr<Common::IObservable<Startup::FirebaseTagInitializedInfo>> firebaseInitializedInfoStream,
                             std::shared_ptr<Common::IObservable<Proto::UserPlayOccurredInfo>> userPlayOccurredInfoStream,
                             std::shared_ptr<Common::IObservable<Proto::AutoShuffleOccurredInfo>> autoShuffleOccurredInfoStream,
                             std::shared_ptr<Common::IObservable<Proto::GridGeneratedInfo>> gridGeneratedInfoStream,
                             std::shared_ptr<Analytics::IEventLogger> eventLogger,
                             std::shared_ptr<Analytics::IParameterListPool> parameterListPool)
      : firebaseInitializedInfoStream(std::move(firebaseInitializedInfoStream)),
        userPlayOccurredInfoStream(std::move(userPlayOccurredInfoStream)),
        autoShuffleOccurredInfoStream(std::move(autoShuffleOccurredInfoStream)),
        gridGeneratedInfoStream(std::move(gridGeneratedInfoStream)),
        eventLogger(std::move(eventLogger)),
        parameterListPool(std::move(parameterListPool)) {}

 protected:
  // Only starts the wait for the tagging signal. The board streams are subscribed to inside that
  // signal's handler, so until then a swipe, reshuffle or grid reaches no handler here.
  void InitializeController() override;

 private:
  // Depends on the signal alone, so it gives the same result whether or not a grid has been seen.
  void TagUserPlay(const Proto::UserPlayOccurredInfo& info);
  // Depends on an earlier TagGrid for the same level. Without one it still sends the event, with
  // index 0 and an empty lattice type.
  void TagAutoShuffle(const Proto::AutoShuffleOccurredInfo& info);
  // The only writer of lastGrid. Each grid replaces the previous one whole, so just the latest
  // level can be matched by a reshuffle.
  void TagGrid(const Proto::GridGeneratedInfo& info);

  std::shared_ptr<Common::IObservable<Startup::FirebaseTagInitializedInfo>> firebaseInitializedInfoStream;
  std::shared_ptr<Common::IObservable<Proto::UserPlayOccurredInfo>> userPlayOccurredInfoStream;
  std::shared_ptr<Common::IObservable<Proto::AutoShuffleOccurredInfo>> autoShuffleOccurredInfoStream;
  std::shared_ptr<Common::IObservable<Proto::GridGeneratedInfo>> gridGeneratedInfoStream;
  std::shared_ptr<Analytics::IEventLogger> eventLogger;
  // Lends the parameter lists. Each one obtained with Get is handed back with FreeItem once the
  // logger call returns, and must not be touched after that.
  std::shared_ptr<Analytics::IParameterListPool> parameterListPool;
  // Holds the current group of board subscriptions, at most one group at a time. It stays empty
  // until the first tagging signal.
  engine::rx::SerialDisposable listening;
  /// The board names only the level of a reshuffle: its index and lattice type come from its last grid.
  Proto::GridGeneratedInfo lastGrid;
};

}  // namespace Lettora::Scripts::Runtime::Firebase::Controllers
