// Stand-ins: leave out the in-app store and the post-shop popup; the store never reports, the popup never asks for the shop.
#pragma once

#include "engine/di/inject.h"
#include "foundations/streams/silent_stream.h"
#include "meta/economy/economy_signals.h"

namespace Lettora::Scripts::Runtime::Shop {

/// Until the store reports, every shop request is dropped.
class NoStoreSignal final : public Common::SilentStream<::Shop::IAPInitializedInfo> {
 public:
  using Interfaces = engine::di::Interfaces<Common::IObservable<::Shop::IAPInitializedInfo>>;
};

class NoPostShopDiscountRequests final : public Common::SilentStream<WantToOpenShopFromPostShopWithDiscountPopupSignal> {
 public:
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToOpenShopFromPostShopWithDiscountPopupSignal>>;
};

}  // namespace Lettora::Scripts::Runtime::Shop
