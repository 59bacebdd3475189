#pragma once
/// The chest's view of the board: the chest coins of each grid, the board's
/// timeline signals turned into the chest's show and hide notices, and the
/// board's show-chest and hide-chest timelines. Composed here because the
/// board stands above the economy.

#include <memory>

#include "board/state/data_oriented_letter_solver_script.h"
#include "board/state/in_game_async_action_allowed_service.h"
#include "engine/core/clocks.h"
#include "engine/di/inject.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"
#include "engine/scene/camera.h"
#include "foundations/controllers/abstract_controller.h"
#include "game/foreground/controllable_message_box.h"
#include "ui/flow/transitions/menu_streams.h"
#include "meta/economy/chest/treasure_chest_contracts.h"
#include "meta/economy/chest/treasure_chest_exposers.h"

namespace Lettora::Scripts::Runtime::Root {

class TreasureChestBoardLink final : public Common::AbstractController, public TreasureChest::ITreasureChestBoard {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"Game/Proto/Board", Proto::DataOrientedLetterSolverScript>,
                                  Proto::IInGameAsyncActionAllowedService,
                                  engine::di::Id<"InGame/TreasureChest", TreasureChest::InGameTreasureChestExposer>,
                                  engine::di::Id<"Game/Proto/ProtoCamera", engine::scene::Camera>,
                                  engine::di::Optional<engine::di::Id<"Foreground/Controllable/MessageZone",
                                                                      Foreground::ControllableMessageZoneExposer>>,
                                  engine::di::Optional<engine::rx::MainThreadScheduler>,
                                  engine::di::Optional<engine::core::Clocks>,
                                  engine::di::Optional<engine::di::Id<"TreasureChest/Tooltips", engine::scene::GameObject>>,
                                  engine::di::Optional<::Transitions::ICurrentMenuStateController>>;
  /// A tooltip waits this long after a tip box was last on screen: one that appears at once where the
  /// player has just tapped a tip's got-it would be closed unread.
  static constexpr double kPauseAfterTipSeconds = 2.0;
  using Interfaces = engine::di::Interfaces<TreasureChest::ITreasureChestBoard>;
  TreasureChestBoardLink(std::shared_ptr<Proto::DataOrientedLetterSolverScript> board,
                         std::shared_ptr<Proto::IInGameAsyncActionAllowedService> actions,
                         std::shared_ptr<TreasureChest::InGameTreasureChestExposer> chest,
                         std::shared_ptr<engine::scene::Camera> camera,
                         std::shared_ptr<Foreground::ControllableMessageZoneExposer> tipBox = nullptr,
                         std::shared_ptr<engine::rx::MainThreadScheduler> scheduler = nullptr,
                         std::shared_ptr<engine::core::Clocks> clocks = nullptr,
                         std::shared_ptr<engine::scene::GameObject> tooltips = nullptr,
                         std::shared_ptr<::Transitions::ICurrentMenuStateController> menus = nullptr)
      : board(std::move(board)),
        actions(std::move(actions)),
        chest(std::move(chest)),
        camera(std::move(camera)),
        tipBox(std::move(tipBox)),
        scheduler(std::move(scheduler)),
        clocks(std::move(clocks)),
        tooltips(std::move(tooltips)),
        menus(std::move(menus)) {}

  engine::rx::Observable<int32_t> GridTreasureAmount() const override;
  engine::rx::Observable<TreasureChest::ChestDisplayNotice> DisplayNotices() const override { return notices.AsObservable(); }
  engine::rx::Observable<engine::rx::Unit> ShowChestCompleted() const override { return showCompleted.AsObservable(); }
  void PlayShowChest() override;
  void PlayHideChest() override;
  bool IsActionAllowed() const override { return actions->IsActionAllowed(); }
  bool TipBoxShown() const override;
  const engine::scene::Camera* BoardCamera() const override { return camera.get(); }

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<Proto::DataOrientedLetterSolverScript> board;
  std::shared_ptr<Proto::IInGameAsyncActionAllowedService> actions;
  std::shared_ptr<TreasureChest::InGameTreasureChestExposer> chest;
  std::shared_ptr<engine::scene::Camera> camera;
  bool TipBoxOnScreen() const;

  std::shared_ptr<Foreground::ControllableMessageZoneExposer> tipBox;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  std::shared_ptr<engine::core::Clocks> clocks;
  /// The tooltips' layer on the foreground: shown only while the in-game menu is the current one, so that
  /// a tooltip never stays over the pause menu or another menu opened above the level.
  std::shared_ptr<engine::scene::GameObject> tooltips;
  std::shared_ptr<::Transitions::ICurrentMenuStateController> menus;
  double tipLastShown = -kPauseAfterTipSeconds;
  engine::rx::Subject<TreasureChest::ChestDisplayNotice> notices;
  engine::rx::Subject<engine::rx::Unit> showCompleted;
};

}  // namespace Lettora::Scripts::Runtime::Root
