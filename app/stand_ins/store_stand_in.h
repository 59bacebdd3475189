// Stand-in: leaves out the in-app store; no purchase ever completes.
#pragma once
/// The store's completed purchases as the popup library reads them: none.

#include "engine/di/inject.h"
#include "engine/rx/basic_sources.h"
#include "foundations/streams/observable_contract.h"
#include "ui/flow/popups/purchased_product.h"

namespace Lettora::Scripts::Runtime::StandIns {

class NoPurchasedProductsStream final : public Common::IObservable<Shop::PurchasedProduct> {
 public:
  using Interfaces = engine::di::Interfaces<Common::IObservable<Shop::PurchasedProduct>>;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Shop::PurchasedProduct> observer) override {
    return engine::rx::Never<Shop::PurchasedProduct>().SubscribeObserver(std::move(observer));
  }
};

}  // namespace Lettora::Scripts::Runtime::StandIns
