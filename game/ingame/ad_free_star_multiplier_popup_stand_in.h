// Stand-in: leaves out the ad-free star multiplier offer; it never closes because it never opens.
#pragma once

#include "engine/di/inject.h"
#include "foundations/streams/silent_stream.h"
#include "game/ingame/ad_free_star_multiplier_popup.h"

namespace Lettora::Scripts::Runtime::InGame {

class NoAdFreeStarMultiplierOffer final : public Common::SilentStream<AdFreeStarMultiplierPopupCloseReason> {
 public:
  using Interfaces = engine::di::Interfaces<Common::IObservable<AdFreeStarMultiplierPopupCloseReason>>;
};

}  // namespace Lettora::Scripts::Runtime::InGame
