#pragma once
/// What the promotions' tests share: configuration values by key, a catalogue
/// held in place, a popup queue whose states the test reports, the shop's
/// requests and the ad removal as the test reads them, and a store whose
/// answers the test sends.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/rx/subject.h"
#include "engine/sdk/in_app_store.h"
#include "meta/economy/shop/shop_controller.h"
#include "meta/economy/shop/shop_remote_configuration_controller.h"
#include "platform/config/config_values.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"

namespace Lettora::Scripts::Runtime::Shop::offers_test_kit {

/// Integer values by key (a bool reads as a number other than 0); a missing key reads 0.
class OffersConfig final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  using Values = std::map<std::string, int32_t, std::less<>>;
  // The map stays public, so a test can also change a value after the code under test has been
  // built.
  explicit OffersConfig(Values values) : values(std::move(values)) {}
  // Reading 0 for a missing key means a forgotten frequency or delay doesn't fail the test; it
  // runs with 0.
  int32_t GetIntValue(std::string_view key) const override {
    const auto found = values.find(key);
    return found == values.end() ? 0 : found->second;
  }
  bool GetBoolValue(std::string_view key) const override { return GetIntValue(key) != 0; }
  // Tells a key stored as 0 from one that is missing, which GetIntValue can't.
  bool HasIntValue(std::string_view key) const override { return values.find(key) != values.end(); }
  // Strings, longs, doubles and floats aren't backed by the map: their getters give an empty or
  // zero result whatever the key.
  std::string GetStringValue(std::string_view) const override { return {}; }
  bool HasStringValue(std::string_view) const override { return false; }
  int64_t GetLongValue(std::string_view) const override { return 0; }
  double GetDoubleValue(std::string_view) const override { return 0; }
  double GetFloatValue(std::string_view) const override { return 0; }
  Values values;
};

class OffersCatalogue final : public IShopRemoteConfigurationService {
 public:
  // Without an argument the catalogue is default-built, enough for tests that don't look up
  // offers.
  explicit OffersCatalogue(ShopRemoteConfiguration catalogue = {}) : catalogue(std::move(catalogue)) {}
  // Returns the member itself, so an edit to `catalogue` shows at the next call; a reference kept
  // from here lives no longer than this object.
  const ShopRemoteConfiguration& ShopRemoteConfig() const override { return catalogue; }
  std::optional<int32_t> GetCurrencyAmountFromProduct(std::string_view, Currencies::CurrencyType) const override { return {}; }
  bool ShowStarterPack() const override { return showStarterPack; }
  ShopProductPtr GetStopAdsSpecialOfferProduct() const override { return nullptr; }
  ShopRemoteConfiguration catalogue;
  // True by default, which sends the present box down its starter branch; a test of the other
  // offers has to set it to false.
  bool showStarterPack = true;
};

/// A popup queue whose states the test reports.
class OffersQueue final : public ::Popups::IPopupController<Popups::PopupType> {
 public:
  const engine::rx::IReadOnlyReactiveProperty<::Popups::PopupState<Popups::PopupType>>& CurrentPopupState() const override { return state; }
  Common::Optional<::Popups::WantToShowPopup<Popups::PopupType>> NextPopup() const override { return {}; }
  // Sends one state, not a whole popup life: a test that needs Closing and then Closed reports
  // both, in that order. The reason defaults to one that isn't Accept.
  void Report(Popups::PopupType kind, ::Popups::PopupTransitionState transition,
              ::Popups::PopupClosingReason reason = ::Popups::PopupClosingReason::NotClosedByUser) {
    ::Popups::PopupState<Popups::PopupType> next;
    next.CustomInfo = kind;
    next.TransitionState = transition;
    next.ClosingReason = reason;
    state.SetValue(next);
  }
  engine::rx::ReactiveProperty<::Popups::PopupState<Popups::PopupType>> state;
};
/// The shop's purchase requests, as the test reads them.
class OffersShop final : public IShopController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<std::string>& ProductIdPurchaseIntent() const override { return intent; }
  // Notifies even when the id equals the last one, so asking twice for the same offer is seen as
  // two requests.
  void AddPurchaseIntent(const std::string& id) override { intent.SetValueAndForceNotify(id); }
  const engine::rx::IReadOnlyReactiveProperty<bool>& PurchaseOnGoing() const override { return onGoing; }
  engine::rx::ReactiveProperty<std::string> intent{std::string()};
  // Changes only when the test sets it; AddPurchaseIntent doesn't touch it.
  engine::rx::ReactiveProperty<bool> onGoing{false};
};
class OffersStopAds final : public IStopAdsPurchasedController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<StopAdsPurchased>& StopAds() const override { return bought; }
  void SetStopAdsPurchased() override { bought.SetValue({true}); }
  engine::rx::ReactiveProperty<StopAdsPurchased> bought{StopAdsPurchased{}};
};
/// A store whose sales and refusals the test sends, as often as it likes.
class OffersStore final : public engine::sdk::IInAppStore {
 public:
  // Reports success before returning, so the caller's callback must be ready to run inside its own
  // Initialize call.
  void Initialize(const std::vector<engine::sdk::ProductDefinition>&, std::function<void(bool)> done) override { done(true); }
  bool IsInitialized() const override { return true; }
  std::optional<engine::sdk::StoreProduct> Product(std::string_view) const override { return {}; }
  bool HasPurchased(std::string_view) const override { return false; }
  // Only records the id; the outcome comes from a later Sell or Refuse.
  void Purchase(std::string_view productId) override { asked.emplace_back(productId); }
  void RestorePurchases(std::function<void(std::optional<engine::sdk::RestoreFailureReason>)>) override {}
  void OpenSubscriptionManagement() override {}
  engine::rx::Observable<engine::sdk::StorePurchase> Purchased() const override { return purchased.AsObservable(); }
  engine::rx::Observable<engine::sdk::PurchaseFailure> PurchaseFailed() const override { return failed.AsObservable(); }

  // Fills in the id, the transaction and the restored flag and leaves the rest at its defaults.
  // Subscribers run before this returns, unless they delay the event themselves. Passing the same
  // transaction twice plays a repeated answer.
  void Sell(const std::string& id, const std::string& transaction = {}, bool restored = false) {
    engine::sdk::StorePurchase sale;
    sale.product.id = id;
    sale.transactionId = transaction;
    sale.restored = restored;
    purchased.OnNext(sale);
  }
  // Doesn't check that the id was asked for, so a refusal can come at any time.
  void Refuse(const std::string& id, engine::sdk::PurchaseFailureReason reason) { failed.OnNext({id, std::nullopt, reason}); }

  std::vector<std::string> asked;
  engine::rx::Subject<engine::sdk::StorePurchase> purchased;
  engine::rx::Subject<engine::sdk::PurchaseFailure> failed;
};

}  // namespace Lettora::Scripts::Runtime::Shop::offers_test_kit
