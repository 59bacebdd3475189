#pragma once
/// What the sample's features tell the popup router and presenter: the
/// requests of the shop, the daily reward and the leaderboard, and the three
/// answers of the in-app purchase service the presenter writes into its
/// notices. A feature binds the contracts it serves; the router and the
/// presenter take each one optionally, so a scene without the feature simply
/// never asks for its popups.
#include <optional>
#include <string>

#include "engine/rx/subject.h"
#include "engine/sdk/in_app_store.h"
#include "foundations/streams/observable_contract.h"

namespace SampleGame::Scripts::Popups::Requests {

using Unit = engine::rx::Unit;

/// A purchase went through; the store's texts of the product (title, description, price) fill the notice.
struct WantToShowPurchaseSuccessPopup {
  std::string ProductDefinitionId;
  std::string Title;
  std::string Description;
  std::string Price;
  bool operator==(const WantToShowPurchaseSuccessPopup&) const = default;
};
/// A purchase the store refused.
struct PurchaseFailedProduct {
  engine::sdk::PurchaseFailure Failure;
  bool operator==(const PurchaseFailedProduct&) const = default;
};
struct RestoreProductsSuccess {
  bool operator==(const RestoreProductsSuccess&) const = default;
};
struct RestoreProductsFailed {
  engine::sdk::RestoreFailureReason Reason = engine::sdk::RestoreFailureReason::RestoreError;
  bool operator==(const RestoreProductsFailed&) const = default;
};
struct WantToShowLeaderboardResultPopup {
  bool operator==(const WantToShowLeaderboardResultPopup&) const = default;
};
struct WantToHideLeaderboardResultPopup {
  bool operator==(const WantToHideLeaderboardResultPopup&) const = default;
};
struct ShowQuizListPopup {
  bool operator==(const ShowQuizListPopup&) const = default;
};
/// The profile's error notice; the profile writes its text.
struct WantToShowProfileErrorPopup {
  std::string Text;
  bool operator==(const WantToShowProfileErrorPopup&) const = default;
};

/// The product the player last asked to buy: only its success asks for a notice.
class IShopPurchaseIntent {
 public:
  virtual ~IShopPurchaseIntent() = default;
  virtual std::optional<std::string> ProductIdPurchaseIntent() const = 0;
};

/// The answers of the in-app purchase service the notices are written from.
class IInAppPurchaseAnswers {
 public:
  virtual ~IInAppPurchaseAnswers() = default;
  virtual std::optional<engine::sdk::PurchaseFailure> LastFailedPurchase() const = 0;
  virtual std::optional<engine::sdk::RestoreFailureReason> LastRestoreFailure() const = 0;
  /// The store's price text of a product; none when the store does not know it.
  virtual std::optional<std::string> PriceText(const std::string& productId) const = 0;
  /// The product that removes the ads.
  virtual std::string GetStopAdProductId() const = 0;
};

class IWantToShowStopAdsPopupStream : public virtual Common::IObservable<Unit> {};
class IWantToShowDailyRewardPopupStream : public virtual Common::IObservable<Unit> {};
class IWantToHideDailyRewardPopupStream : public virtual Common::IObservable<Unit> {};
class IWantToShowSendDailyRewardNotificationPopupStream : public virtual Common::IObservable<Unit> {};

}  // namespace SampleGame::Scripts::Popups::Requests
