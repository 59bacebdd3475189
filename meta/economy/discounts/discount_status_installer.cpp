/*
 * Registers the timed-discount stream, status controllers and services with the container; the
 * bindings describe what to build, and the container supplies the dependencies.
 */
#include "meta/economy/discounts/discount_status_installer.h"

#include "foundations/controllers/binding_extensions.h"
#include "meta/economy/discounts/new_timed_discount_stream.h"
#include "meta/economy/discounts/timed_discount_localization_service.h"
#include "meta/economy/discounts/timed_discount_status_controller.h"

namespace Lettora::Scripts::Runtime::TimedDiscounts {

void DiscountStatusInstaller::InstallBindings(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  B::BindStream<NewTimedDiscountStream>(container);
  // One binding per discount kind; a further status controller needs its own line here to join
  // them.
  B::BindController<BonusWordStarBoostTimedDiscountStatusController>(container);
  B::BindController<RevealWordTimedDiscountStatusController>(container);
  B::BindController<RevealLetterTimedDiscountStatusController>(container);
  B::BindController<ShuffleTimedDiscountStatusController>(container);
  B::BindController<AdFreeDoubleStarsTimedDiscountStatusController>(container);
  B::BindController<AdFreeTripleStarsTimedDiscountStatusController>(container);
  // Bound by interface, so users ask for the interfaces and share one instance, which is created
  // without waiting for a first request.
  container.BindInterfacesTo<TimedDiscountStatusProperties>().AsSingle().NonLazy();
  container.BindInterfacesTo<TimedDiscountLocalizationService>().AsSingle().NonLazy();
}

}  // namespace Lettora::Scripts::Runtime::TimedDiscounts
