#pragma once
/// The sample level's installer: the in-game screen's controllers, the end
/// of a level, the save rule and the last played level. Everyone in the scene
/// finds the last played level's property under its read-only type, held by
/// the one LastPlayedLevelController (a sub-container resolves it from the
/// controller and the scene's container forwards to it).
#include <memory>

#include "boot/installers/installer_table.h"
#include "board/last_played/last_played_level_controller.h"
#include "board/save/save_service.h"
#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "foundations/controllers/binding_extensions.h"
#include "sample/root/end_of_level.h"
#include "sample/root/placeholder_gameplay.h"

namespace SampleGame::Scripts::Game {

template <class TLevelConfigData, class TLevelSaveData, class TLevelResultData>
class GameInstaller final : public engine::di::Installer {
 public:
  using LastPlayed = engine::rx::IReadOnlyReactiveProperty<Lettora::Scripts::Runtime::Proto::LastPlayedLevel<TLevelConfigData>>;
  using LastPlayedController = Lettora::Scripts::Runtime::Proto::LastPlayedLevelController<TLevelConfigData, TLevelSaveData>;

  void InstallBindings(engine::di::Container& container) override {
    using B = Common::BindingExtensions;
    B::BindController<GameStartedController<TLevelConfigData, TLevelSaveData>>(container);
    B::BindController<GameCompletedController<TLevelConfigData, TLevelResultData>>(container);
    B::BindController<GetMorePointsButtonController>(container);
    B::BindController<ScoreTextController>(container);
    B::BindController<InGameVisibilityController>(container);
    B::BindController<EndGameNextLevelButtonController<TLevelConfigData, TLevelSaveData, TLevelResultData>>(container);
    B::BindController<LastPlayedController>(container);
    B::BindController<GameCameraAndCanvasController>(container);
    B::BindStream<EndGameTriggerSream<TLevelConfigData>>(container);
    B::BindController<GameService<TLevelConfigData, TLevelSaveData>>(container);
    container.Bind<::Transitions::ISaveService<float, float>>().template To<Lettora::Scripts::Runtime::Proto::SaveService>().AsSingle().NonLazy();
    Boot::BindHeldBy<LastPlayed>(container, &LastPlayedController::LastLevelPlayed);
  }
};

}  // namespace SampleGame::Scripts::Game
