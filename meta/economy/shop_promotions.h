#pragma once
/// The timed states of the shop's promotions, as features above the economy
/// read them: flash sales (sale under the offers' discount ids until an end
/// time), the two-for-one offer (one pack for a while, then a cooldown) and
/// whether the daily wheel should hand flash sales out now.

#include <cstdint>
#include <string>

#include "engine/core/date_time.h"
#include "engine/rx/reactive_property.h"
#include "foundations/streams/observable_contract.h"

namespace Lettora::Scripts::Runtime::Shop {

struct ShopFlashSales {
  bool IsActive = false;
  /// Local wall-clock time.
  engine::core::DateTime EndTime = engine::core::DateTime::MinValue();
  /// Minutes of the reward that started them; 0 when no reward did.
  int32_t Duration = 0;
  bool operator==(const ShopFlashSales&) const = default;
};

enum class ShopFlashSalesUpdateReason : int32_t { Initialize = 0, DailyReward = 1, EndTime = 2, PurchaseDiscount = 3, DebugPanel = 4 };

struct ShopFlashSalesUpdate {
  ShopFlashSales Update;
  ShopFlashSalesUpdateReason Reason = ShopFlashSalesUpdateReason::Initialize;
  bool operator==(const ShopFlashSalesUpdate&) const = default;
};

/// Every change of the flash sales state, with its cause.
class IShopFlashSalesUpdateStream : public virtual Common::IObservable<ShopFlashSalesUpdate> {};

class IShopFlashSalesController {
 public:
  virtual ~IShopFlashSalesController() = default;
  virtual const engine::rx::IReadOnlyReactiveProperty<Shop::ShopFlashSales>& ShopFlashSales() const = 0;
};

struct ShopTwoForOne {
  bool IsActive = false;
  /// The offer has ended and the cooldown before the next one runs.
  bool IsInCooldown = false;
  engine::core::DateTime OfferEndTime = engine::core::DateTime::MinValue();
  engine::core::DateTime CooldownEndTime = engine::core::DateTime::MinValue();
  /// The offered pack's id.
  std::string ProductId;
  /// Minutes.
  int32_t Duration = 0;
  bool operator==(const ShopTwoForOne&) const = default;
};

enum class ShopTwoForOneUpdateReason : int32_t {
  Initialize = 0,
  Start = 1,
  OfferEndTime = 2,
  CooldownEndTime = 3,
  ResetFromDebugPanel = 4,
  SetInCooldownFromDebugPanel = 5
};

struct ShopTwoForOneUpdate {
  ShopTwoForOne Update;
  ShopTwoForOneUpdateReason Reason = ShopTwoForOneUpdateReason::Initialize;
  bool operator==(const ShopTwoForOneUpdate&) const = default;
};

class IShopTwoForOneController {
 public:
  virtual ~IShopTwoForOneController() = default;
  virtual const engine::rx::IReadOnlyReactiveProperty<Shop::ShopTwoForOne>& ShopTwoForOne() const = 0;
  /// Starts an offer of that pack now.
  virtual void StartOffer(const std::string& productId) = 0;
};

/// The daily wheel's question: should its flash sales row be given rather than drawn?
/// True when the last flash sales ended long enough ago and no other shop promotion runs.
class IFlashSalesWheelPriority {
 public:
  virtual ~IFlashSalesWheelPriority() = default;
  virtual bool FlashSalesRewardDue() const = 0;
};

}  // namespace Lettora::Scripts::Runtime::Shop
