#pragma once
/// The timed discounts in the scene: the merged stream of granted discounts,
/// the six status controllers, the board's view of four of them and the
/// discount texts.

#include "engine/di/container.h"

namespace Lettora::Scripts::Runtime::TimedDiscounts {

class DiscountStatusInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::TimedDiscounts
