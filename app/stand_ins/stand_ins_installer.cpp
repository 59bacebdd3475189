#include "app/stand_ins/stand_ins_installer.h"

#include "engine/di/container.h"
#include "engine/rx/scheduler.h"
#include "foundations/controllers/binding_extensions.h"
#include "shared/levels/level_config_data.h"
#include "monetisation/ads/ad_rules_stand_ins.h"
#include "monetisation/ads/interstitial_stand_in.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::StandIns {

void StandInsInstaller::InstallBindings(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  // The shipped game asks for its come-back interstitials itself (row 10).
  if (!container.HasBinding<Transitions::IWantToShowExtraInterstitialStream>()) {
    B::BindStream<AdsPackageToTemplateWrapper::NoExtraInterstitialStream>(container);
  }
  container.BindInterfacesTo<Ads::NoRewardedAds>().AsSingle();
}

}  // namespace Lettora::Scripts::Runtime::StandIns
