#pragma once
/// The treasure chest's contracts: the coins the board hands over, the chest's
/// and its tooltips' signals, what the board calls, and what the chest reads of
/// the board (declared here because the board stands above the economy).

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/rx/observable.h"
#include "engine/rx/types.h"
#include "engine/scene/game_object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "foundations/streams/observable_contract.h"
#include "meta/economy/chest/treasure_chest_values.h"

namespace engine::scene {
class Camera;
class PlayableDirector;
}  // namespace engine::scene

namespace Lettora::Scripts::Runtime::TreasureChest {

/// One coin leaving the grid for the chest.
struct CoinToCollect {
  engine::core::Vector3 Position{};
  /// The coin's own animation on the grid, played before the flight (none from the board).
  engine::scene::Ref<engine::scene::PlayableDirector> FreeCoinTimeline;
  int32_t CoinAmount = 1;
  std::shared_ptr<const engine::scene::Prefab> CoinObjectTemplate;
  /// The coin's place on the grid; hidden when its flying copy shows.
  engine::scene::Ref<engine::scene::GameObject> CoinContainer;
  double MovementDuration = 0.6;
  engine::tween::Ease MovementEasing = engine::tween::Ease::InSine;
};

enum class TreasureChestDisplayState : int32_t { Unkown = 0, Shown = 1, Hidden = 2 };
enum class PurchaseTreasureKeyFromLocation : int32_t { Shop = 0, InGame = 1 };

struct TreasureChestStatus {
  bool Active = false;
  bool operator==(const TreasureChestStatus&) const = default;
};
struct TreasureChestsCoinsCollected {
  int32_t CoinsValue = 0;
  bool operator==(const TreasureChestsCoinsCollected&) const = default;
};
struct TreasureChestsCollectCoinsAnimationComplete {
  bool operator==(const TreasureChestsCollectCoinsAnimationComplete&) const = default;
};
struct TreasureChestOpened {
  int32_t TreasureChestAmount = 0;
  std::optional<PurchaseTreasureKeyFromLocation> Location;
  bool operator==(const TreasureChestOpened&) const = default;
};

enum class TreasureChestTooltipOpenReason : int32_t { Automatic = 0, UserClickedOnTreasureChest = 1 };
enum class TreasureChestTooltipClosedReason : int32_t { ClassicClose = 0, WantBuyKey = 1 };
struct TreasureChestTooltipOpened {
  int32_t TooltipStepNumber = 0;
  TreasureChestTooltipOpenReason OpenReason = TreasureChestTooltipOpenReason::Automatic;
  bool operator==(const TreasureChestTooltipOpened&) const = default;
};
struct TreasureChestTooltipClosed {
  int32_t TooltipStepNumber = 0;
  TreasureChestTooltipOpenReason OpenReason = TreasureChestTooltipOpenReason::Automatic;
  TreasureChestTooltipClosedReason CloseReason = TreasureChestTooltipClosedReason::ClassicClose;
  bool operator==(const TreasureChestTooltipClosed&) const = default;
};

/// What the board calls on the chest.
class ITreasureChestController {
 public:
  virtual ~ITreasureChestController() = default;
  /// Credits the coins at once and flies them into the chest; an empty list does nothing.
  virtual void CollectCoins(const std::vector<CoinToCollect>& coins) = 0;
  /// True while the reward animation of an opened chest plays (the board holds its end checks).
  virtual bool IsPlayingTreasureChestCollectAnimation() const = 0;
  /// True when the first-level tooltip opens now (the board returns from that frame).
  virtual bool TryToDisplayTutorialEnterLevel() = 0;
  virtual engine::rx::Observable<TreasureChestTooltipOpened> TooltipOpened() const = 0;
  virtual engine::rx::Observable<TreasureChestTooltipClosed> TooltipClosed() const = 0;
};
class ITreasureChestTutorialController {
 public:
  virtual ~ITreasureChestTutorialController() = default;
  virtual bool IsDisplayingTutorial() const = 0;
  /// True when the after-collect tooltip opens (its close ends the wait).
  virtual bool TryToDisplayTutorialAfterCollect() = 0;
  /// True when the before-collect tooltip is on its way (its close ends the wait).
  virtual bool TryToDisplayTutorialBeforeCollect() = 0;
};
class ITreasureChestsCollectCoinsAnimationCompleteStream
    : public virtual Common::IObservable<TreasureChestsCollectCoinsAnimationComplete> {};

/// What the board's bonus buttons are doing, which the chest beside them follows:
/// coming in, going out at a level's end (the chest stays while it has coins to
/// take), or going out for a menu or a popup.
enum class ChestDisplayNotice : int32_t { Showing = 0, HidingAtLevelEnd = 1, Hiding = 2 };

/// What the chest reads of the board that shows it.
class ITreasureChestBoard {
 public:
  virtual ~ITreasureChestBoard() = default;
  /// The chest coins placed on each generated or restored grid.
  virtual engine::rx::Observable<int32_t> GridTreasureAmount() const = 0;
  virtual engine::rx::Observable<ChestDisplayNotice> DisplayNotices() const = 0;
  /// The board's show-chest timeline reached its end.
  virtual engine::rx::Observable<engine::rx::Unit> ShowChestCompleted() const = 0;
  virtual void PlayShowChest() = 0;
  virtual void PlayHideChest() = 0;
  virtual bool IsActionAllowed() const = 0;
  /// A tip box is on screen: a tooltip waits for it, so that the player meets one tip at a time.
  virtual bool TipBoxShown() const { return false; }
  /// The camera the grid is seen through (none: positions are taken as they are).
  virtual const engine::scene::Camera* BoardCamera() const = 0;
};

}  // namespace Lettora::Scripts::Runtime::TreasureChest
