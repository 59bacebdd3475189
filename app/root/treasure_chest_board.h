#pragma once
/// The chest's view of the board: the chest coins of each grid, the board's
/// timeline signals turned into the chest's show and hide notices, and the
/// board's show-chest and hide-chest timelines. Composed here because the
/// board stands above the economy.

#include <memory>

#include "board/state/data_oriented_letter_solver_script.h"
#include "board/state/in_game_async_action_allowed_service.h"
#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "engine/scene/camera.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/economy/chest/treasure_chest_contracts.h"
#include "meta/economy/chest/treasure_chest_exposers.h"

namespace Lettora::Scripts::Runtime::Root {

class TreasureChestBoardLink final : public Common::AbstractController, public TreasureChest::ITreasureChestBoard {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"Game/Proto/Board", Proto::DataOrientedLetterSolverScript>,
                                  Proto::IInGameAsyncActionAllowedService,
                                  engine::di::Id<"InGame/TreasureChest", TreasureChest::InGameTreasureChestExposer>,
                                  engine::di::Id<"Game/Proto/ProtoCamera", engine::scene::Camera>>;
  using Interfaces = engine::di::Interfaces<TreasureChest::ITreasureChestBoard>;
  TreasureChestBoardLink(std::shared_ptr<Proto::DataOrientedLetterSolverScript> board,
                         std::shared_ptr<Proto::IInGameAsyncActionAllowedService> actions,
                         std::shared_ptr<TreasureChest::InGameTreasureChestExposer> chest,
                         std::shared_ptr<engine::scene::Camera> camera)
      : board(std::move(board)), actions(std::move(actions)), chest(std::move(chest)), camera(std::move(camera)) {}

  engine::rx::Observable<int32_t> GridTreasureAmount() const override;
  engine::rx::Observable<TreasureChest::ChestDisplayNotice> DisplayNotices() const override { return notices.AsObservable(); }
  engine::rx::Observable<engine::rx::Unit> ShowChestCompleted() const override { return showCompleted.AsObservable(); }
  void PlayShowChest() override;
  void PlayHideChest() override;
  bool IsActionAllowed() const override { return actions->IsActionAllowed(); }
  const engine::scene::Camera* BoardCamera() const override { return camera.get(); }

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<Proto::DataOrientedLetterSolverScript> board;
  std::shared_ptr<Proto::IInGameAsyncActionAllowedService> actions;
  std::shared_ptr<TreasureChest::InGameTreasureChestExposer> chest;
  std::shared_ptr<engine::scene::Camera> camera;
  engine::rx::Subject<TreasureChest::ChestDisplayNotice> notices;
  engine::rx::Subject<engine::rx::Unit> showCompleted;
};

}  // namespace Lettora::Scripts::Runtime::Root
