#include "board/state/proto_installer.h"

#include "board/state/board_stand_ins.h"
#include "board/state/data_oriented_letter_solver_script.h"
#include "board/state/time_scale_service.h"
#include "engine/di/container.h"
#include "foundations/controllers/binding_extensions.h"

namespace Lettora::Scripts::Runtime::Proto {

namespace {

template <class I>
void BindBoardStream(engine::di::Container& container) {
  container.Bind<I>().template FromResolveGetter<DataOrientedLetterSolverScript>(
      engine::di::BindingId(kBoardId),
      [](DataOrientedLetterSolverScript& board) { return std::static_pointer_cast<I>(board.SharedStreams()); });
}

/// A contract of the board itself, asked for without an id.
template <class I>
void BindFromBoard(engine::di::Container& container) {
  container.Bind<I>().template FromResolveGetter<DataOrientedLetterSolverScript>(
      engine::di::BindingId(kBoardId), [](const std::shared_ptr<DataOrientedLetterSolverScript>& board) {
        // The cast pointer shares its ownership count with the handle the container passed in, so
        // no second owner of the board is created. This is why the getter takes the shared pointer
        // where the stream getter takes a reference.
        return std::static_pointer_cast<I>(board);
      });
}

}  // namespace

void ProtoInstaller::InstallBindings(engine::di::Container& container) {
  // The hint-button display helper joins here when it lands (the action totals are bound with the game screen);
  // the game binds the timed daily puzzle's controllers beside these (TimedDailyPuzzleInstaller).
  container.BindInterfacesTo<TimeScaleService>().AsSingle().NonLazy();
  BindFromBoard<::Transitions::IGameService<LevelConfigData, float>>(container);
  BindFromBoard<IInGameAsyncActionAllowedService>(container);
  BindFromBoard<engine::di::IInitializable>(container);  // the container initialises what it finds without an id
  BindBoardStream<::Transitions::IEndGameTriggerStream<LevelConfigData>>(container);
  BindBoardStream<::Transitions::ILevelWonStream<LevelConfigData>>(container);
  BindBoardStream<Common::IObservable<GridWordFoundSignal>>(container);
  BindBoardStream<Common::IObservable<BonusWordBarCompletedSignal>>(container);
  BindBoardStream<Common::IObservable<BonusWordFoundSignal>>(container);
  BindBoardStream<Common::IObservable<SingleBonusWordFoundSignal>>(container);
  BindBoardStream<Common::IObservable<BonusWordsClearedSignal>>(container);
  BindBoardStream<Common::IObservable<BonusWordsProgressTowardsNextStarSignal>>(container);
  BindBoardStream<Common::IObservable<UserPlayOccurredInfo>>(container);
  BindBoardStream<Common::IObservable<AutoShuffleOccurredInfo>>(container);
  BindBoardStream<Common::IObservable<GridGeneratedInfo>>(container);
  BindBoardStream<Common::IObservable<WantToOpenBonusWordPopup>>(container);
  BindBoardStream<Common::IObservable<CrescentMoonsWordGenerated>>(container);
  BindBoardStream<Common::IObservable<CrescentMoonCollected>>(container);
  BindBoardStream<Common::IObservable<WantToBackFromDailyPuzzleSignal>>(container);
  BindBoardStream<Common::IObservable<WantToBlockDailyPuzzleLevel>>(container);
}

void BoardStandInsInstaller::InstallBindings(engine::di::Container& container) {
  container.BindInterfacesTo<StandIns::ClassicTheme>().AsSingle().NonLazy();
  container.BindInterfacesTo<StandIns::NoInGameTips>().AsSingle().NonLazy();
  container.BindInterfacesTo<StandIns::ShippedDebugValues>().AsSingle().NonLazy();
}

}  // namespace Lettora::Scripts::Runtime::Proto
