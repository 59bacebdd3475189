#pragma once
/// The shop's timed promotions: flash sales, the two-for-one offer, the
/// daily wheel's question about flash sales and the present box that offers
/// their packs.

#include "engine/di/installer.h"

namespace Lettora::Scripts::Runtime::Shop {

class ShopPromotionsInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::Shop
