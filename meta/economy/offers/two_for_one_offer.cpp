/*
 * Runs the offer as a small state machine whose truth is the stored times. Every change passes
 * through DispatchUpdate, which arms the timers, stores the state and then publishes it. A timer
 * that fires does not pick the next state itself: it dispatches what GetEntity reads against the
 * clock. Both durations stay zero until loading completes, so StartOffer relies on that having
 * happened.
 */
#include "meta/economy/offers/two_for_one_offer.h"

#include <algorithm>
#include <utility>

#include "engine/rx/timer.h"
#include "meta/economy/offers/promotion_time.h"
#include "shared/config_values/default_config_keys.h"

namespace Lettora::Scripts::Runtime::Shop::Controllers {

using engine::core::DateTime;
using Keys = DefaultConfig::DefaultConfigKeys;
using Reason = ShopTwoForOneUpdateReason;

DateTime TwoForOneShopOfferController::Now() const { return DateTime::Now(*deps.clocks); }

void TwoForOneShopOfferController::InitializeController() {
  Disposable.Add(deps.loadingCompleted->AsObservable().Subscribe([this](engine::rx::Unit) {
    offerDuration = deps.config->GetIntValue(Keys::ShopTwoForOneOfferDuration);
    cooldownDuration = deps.config->GetIntValue(Keys::ShopTwoForOneMinDelay);
    // Also arms the timers again for an offer restored from preferences.
    DispatchUpdate({GetEntity(), Reason::Initialize});
  }));
}

void TwoForOneShopOfferController::Dispose() {
  offerEnd.Dispose();
  cooldownEnd.Dispose();
  Common::AbstractController::Dispose();
}

Shop::ShopTwoForOne TwoForOneShopOfferController::GetEntity() const {
  auto& preferences = *deps.preferences;
  for (const char* key : {ShopTwoForOneOfferEndTimeKey, ShopTwoForOneOfferCooldownEndTimeKey, ShopTwoForOneOfferProductIdKey}) {
    if (!preferences.HasKey(key)) return {};
  }
  const DateTime end = ReadStoredTime(preferences, ShopTwoForOneOfferEndTimeKey, "TwoForOne");
  const DateTime cooldown = ReadStoredTime(preferences, ShopTwoForOneOfferCooldownEndTimeKey, "TwoForOne");
  const std::string productId = preferences.GetString(ShopTwoForOneOfferProductIdKey);
  const DateTime now = Now();
  // The comparison is strict: at end == now the offer is still active, and DispatchUpdate arms a
  // zero-length timer that reads the state again.
  if (end < now) {
    if (cooldown > now) return {false, true, end, cooldown, productId, offerDuration};
    return {};
  }
  if (productId.empty()) return {};
  // The duration is the current configured value, not one stored with the offer.
  return {true, false, end, cooldown, productId, offerDuration};
}

void TwoForOneShopOfferController::StartOffer(const std::string& productId) {
  const DateTime end = AddMinutesWithin(Now(), offerDuration);
  // The cooldown counts from the offer's end, not from now. With 480 and 5760 minutes, a start at
  // 10:00 on day 1 ends at 18:00, and the cooldown ends at 18:00 on day 5.
  DispatchUpdate({{true, false, end, AddMinutesWithin(end, cooldownDuration), productId, offerDuration}, Reason::Start});
}

void TwoForOneShopOfferController::ResetFromDebugPanel() { DispatchUpdate({{}, Reason::ResetFromDebugPanel}); }

void TwoForOneShopOfferController::SetInCooldownFromDebugPanel() {
  const ShopRemoteConfiguration& catalogue = deps.catalogue->ShopRemoteConfig();
  const auto pack = std::find_if(catalogue.Products.begin(), catalogue.Products.end(), [&](const ShopProductPtr& offer) {
    return offer->IsPack && offer->IsTwoForOne &&
           std::find(catalogue.StarterPacks.begin(), catalogue.StarterPacks.end(), offer->Id) == catalogue.StarterPacks.end();
  });
  if (pack == catalogue.Products.end()) return;
  const DateTime now = Now();
  DispatchUpdate({{false, true, now, AddMinutesWithin(now, offerDuration), (*pack)->Id, offerDuration},
                  Reason::SetInCooldownFromDebugPanel});
}

engine::rx::Disposable TwoForOneShopOfferController::EndAt(DateTime end, Reason reason) {
  // An end already passed comes at the next frame, once this update is stored.
  const double seconds = std::max(0.0, SecondsUntil(Now(), end));
  return engine::rx::Timer(engine::rx::Duration(seconds), deps.scheduler->Unscaled()).Subscribe([this, reason](int64_t) {
    // If the clock was moved back, GetEntity still finds the offer active, and this dispatch arms
    // a timer for the time left.
    DispatchUpdate({GetEntity(), reason});
  });
}

void TwoForOneShopOfferController::DispatchUpdate(const ShopTwoForOneUpdate& update) {
  // Both slots are emptied first because the new state may arm one or neither, and an old end must
  // not fire into it.
  offerEnd.Set({});
  cooldownEnd.Set({});
  const Shop::ShopTwoForOne& next = update.Update;
  if (next.IsActive && deps.scheduler) offerEnd.Set(EndAt(next.OfferEndTime, Reason::OfferEndTime));
  if (next.IsInCooldown && deps.scheduler) cooldownEnd.Set(EndAt(next.CooldownEndTime, Reason::CooldownEndTime));
  auto& preferences = *deps.preferences;
  WriteStoredTime(preferences, ShopTwoForOneOfferEndTimeKey, next.OfferEndTime);
  WriteStoredTime(preferences, ShopTwoForOneOfferCooldownEndTimeKey, next.CooldownEndTime);
  preferences.SetString(ShopTwoForOneOfferProductIdKey, next.ProductId);
  preferences.Save();
  // Published after storing, and the property before the subject, so an update observer finds the
  // new state in both places.
  shopTwoForOne.SetValue(next);
  updateSubject.OnNext(update);
}

}  // namespace Lettora::Scripts::Runtime::Shop::Controllers
