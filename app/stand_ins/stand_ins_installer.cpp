#include "app/stand_ins/stand_ins_installer.h"

#include "app/account/rating_signals_stand_in.h"
#include "app/account/toggle_intents_stand_in.h"
#include "app/stand_ins/burger_menu_stand_in.h"
#include "app/stand_ins/store_stand_in.h"
#include "engine/di/container.h"
#include "engine/rx/scheduler.h"
#include "foundations/controllers/binding_extensions.h"
#include "game/levels/unlocked_levels_stand_in.h"
#include "monetisation/ads/interstitial_stand_in.h"

namespace Lettora::Scripts::Runtime::StandIns {

void StandInsInstaller::InstallBindings(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  B::BindController<AdsPackageToTemplateWrapper::InterstitialStandInController>(container);
  B::BindStream<AdsPackageToTemplateWrapper::NoExtraInterstitialStream>(container);
  B::BindStream<ClosedBurgerMenuStream>(container);
  B::BindStream<NoPurchasedProductsStream>(container);
  container.BindInterfacesTo<User::NoToggleIntents>().AsSingle();
  container.BindInterfacesTo<User::NoRatingAnswers>().AsSingle();
  container.BindInterfacesTo<Levels::EmptyUnlockedLevelsService>().AsSingle();
}

}  // namespace Lettora::Scripts::Runtime::StandIns
