#pragma once
/// What the daily missions hear of the board: every grid and bonus word
/// found, every level loaded for play (with the player's best completed
/// level) and every level won; and whether a play second counts, which is
/// while the in-game menu is open with no popup showing. The crescent moons
/// read the running mission from the same controller, and their collection
/// reaches it through the balances.

#include <memory>

#include "board/state/board_level_types.h"
#include "board/state/board_signals.h"
#include "board/state/busy_rules.h"
#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "meta/progress/missions/missions_progression_controller.h"
#include "shared/levels/level_flow_models.h"
#include "shared/saves/user_save_data.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::Proto {

class MissionsBoardFeed final : public Common::AbstractController {
 public:
  using CurrentSave = engine::rx::IReadOnlyReactiveProperty<User::CurrentUserSaveData<float>>;
  using Inject = engine::di::Deps<Missions::MissionsV2ProgressionController, Common::IObservable<GridWordFoundSignal>,
                                  Common::IObservable<SingleBonusWordFoundSignal>,
                                  ::Transitions::ILoadGameLevelStream<LevelConfigData, float>,
                                  ::Transitions::IGameCompletedStream<LevelConfigData, float>, CurrentSave,
                                  ::Transitions::ICurrentMenuStateController, ::Popups::IPopupController<GamePopup>>;

  MissionsBoardFeed(std::shared_ptr<Missions::MissionsV2ProgressionController> missions,
                    std::shared_ptr<Common::IObservable<GridWordFoundSignal>> gridWords,
                    std::shared_ptr<Common::IObservable<SingleBonusWordFoundSignal>> bonusWords,
                    std::shared_ptr<::Transitions::ILoadGameLevelStream<LevelConfigData, float>> levelLoads,
                    std::shared_ptr<::Transitions::IGameCompletedStream<LevelConfigData, float>> levelEnds,
                    std::shared_ptr<CurrentSave> currentSave,
                    std::shared_ptr<::Transitions::ICurrentMenuStateController> menus,
                    std::shared_ptr<::Popups::IPopupController<GamePopup>> popups);

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<Missions::MissionsV2ProgressionController> missions;
  std::shared_ptr<Common::IObservable<GridWordFoundSignal>> gridWords;
  std::shared_ptr<Common::IObservable<SingleBonusWordFoundSignal>> bonusWords;
  std::shared_ptr<::Transitions::ILoadGameLevelStream<LevelConfigData, float>> levelLoads;
  std::shared_ptr<::Transitions::IGameCompletedStream<LevelConfigData, float>> levelEnds;
  std::shared_ptr<CurrentSave> currentSave;
  std::shared_ptr<::Transitions::ICurrentMenuStateController> menus;
  std::shared_ptr<::Popups::IPopupController<GamePopup>> popups;
};

}  // namespace Lettora::Scripts::Runtime::Proto
