/*
 * Connects four board streams and a play gate to the missions controller, keeping no mission state
 * of its own. Each subscription goes into `Disposable`, and so does the clearing of the gate, so
 * that one teardown undoes the whole wiring.
 */
#include "board/moons/missions_feed.h"

#include <utility>

namespace Lettora::Scripts::Runtime::Proto {

MissionsBoardFeed::MissionsBoardFeed(std::shared_ptr<Missions::MissionsV2ProgressionController> missions,
                                     std::shared_ptr<Common::IObservable<GridWordFoundSignal>> gridWords,
                                     std::shared_ptr<Common::IObservable<SingleBonusWordFoundSignal>> bonusWords,
                                     std::shared_ptr<::Transitions::ILoadGameLevelStream<LevelConfigData, float>> levelLoads,
                                     std::shared_ptr<::Transitions::IGameCompletedStream<LevelConfigData, float>> levelEnds,
                                     std::shared_ptr<CurrentSave> currentSave,
                                     std::shared_ptr<::Transitions::ICurrentMenuStateController> menus,
                                     std::shared_ptr<::Popups::IPopupController<GamePopup>> popups)
    : missions(std::move(missions)),
      gridWords(std::move(gridWords)),
      bonusWords(std::move(bonusWords)),
      levelLoads(std::move(levelLoads)),
      levelEnds(std::move(levelEnds)),
      currentSave(std::move(currentSave)),
      menus(std::move(menus)),
      popups(std::move(popups)) {}

void MissionsBoardFeed::InitializeController() {
  Disposable.Add(gridWords->Subscribe([this](const GridWordFoundSignal& found) { missions->OnGridWordFound(found.Word); }));
  Disposable.Add(
      bonusWords->Subscribe([this](const SingleBonusWordFoundSignal& found) { missions->OnBonusWordFound(found.Word); }));
  Disposable.Add(levelLoads->Subscribe([this](const ::Transitions::LoadedLevelData<LevelConfigData, float>&) {
    // The save is read at each load, so progress made since the last level is seen. A save at
    // index 10 passes 10; with no save data yet, -1 stands for no level completed.
    const auto& save = currentSave->Value().UserSaveData;
    missions->OnLevelLoaded(save ? save->MaxLevelIndexCompleted() : -1);
  }));
  Disposable.Add(levelEnds->Subscribe([this](const ::Transitions::EndGameResult<LevelConfigData, float>& result) {
    // Compared as a range, so this relies on the enum's order: any status numbered between
    // `Win1Star` and `WinPerfect` counts as a win too.
    const auto status = static_cast<int32_t>(result.UserLevelStatus);
    if (status >= static_cast<int32_t>(User::UserLevelStatus::Win1Star) &&
        status <= static_cast<int32_t>(User::UserLevelStatus::WinPerfect))
      missions->OnLevelWon();
  }));
  // The gate reads the menu and popup states whenever it is asked, so neither needs a
  // subscription.
  missions->SetPlayGate([this] {
    return menus->CurrentMenuState().Value().IsOpen(::Transitions::MenuType::InGameMenu) &&
           popups->CurrentPopupState().Value().TransitionState == ::Popups::PopupTransitionState::Closed;
  });
  // The gate captures `this` and is held by the controller, so it must be emptied before the feed
  // goes.
  Disposable.Add(engine::rx::Disposable::Create([this] { missions->SetPlayGate({}); }));
}

}  // namespace Lettora::Scripts::Runtime::Proto
