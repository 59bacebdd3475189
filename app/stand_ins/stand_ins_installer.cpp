#include "app/stand_ins/stand_ins_installer.h"

#include "engine/di/container.h"
#include "engine/rx/scheduler.h"
#include "foundations/controllers/binding_extensions.h"
#include "shared/levels/level_config_data.h"
#include "meta/daily/daily_puzzle_popup_signals_stand_in.h"
#include "meta/economy/economy_signals_stand_in.h"
#include "meta/progress/progress_menu_signals_stand_in.h"
#include "monetisation/ads/ad_rules_stand_ins.h"
#include "monetisation/ads/interstitial_stand_in.h"
#include "services/leaderboards/leaderboard_menu_stand_in.h"

namespace Lettora::Scripts::Runtime::StandIns {

void StandInsInstaller::InstallBindings(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  B::BindStream<AdsPackageToTemplateWrapper::NoExtraInterstitialStream>(container);
  container.BindInterfacesTo<Ads::NoRewardedAds>().AsSingle();
  container.BindInterfacesTo<DailyPuzzle::NoDailyPuzzlePopupSignals<Levels::LevelConfigData>>().AsSingle();
  container.BindInterfacesTo<Collection::NoCollectionMenuClosing>().AsSingle();
  container.BindInterfacesTo<GameServices::Leaderboard::NoLeaderboardMenuSignals<Levels::LevelConfigData>>().AsSingle();
  container.BindInterfacesTo<Shop::NoPostShopDiscountRequests>().AsSingle();
}

}  // namespace Lettora::Scripts::Runtime::StandIns
