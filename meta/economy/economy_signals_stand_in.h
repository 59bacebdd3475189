// Stand-in: leaves out the post-shop popup; it never asks for the shop.
#pragma once

#include "engine/di/inject.h"
#include "foundations/streams/silent_stream.h"
#include "meta/economy/economy_signals.h"

namespace Lettora::Scripts::Runtime::Shop {

class NoPostShopDiscountRequests final : public Common::SilentStream<WantToOpenShopFromPostShopWithDiscountPopupSignal> {
 public:
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToOpenShopFromPostShopWithDiscountPopupSignal>>;
};

}  // namespace Lettora::Scripts::Runtime::Shop
