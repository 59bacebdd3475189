/*
 * Lets the reward animation drive the profile button by playing its update timeline and switching
 * its object on or off.
 */
#include "game/home/splash_screen_exposers.h"

#include "engine/core/log.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {

void SplashScreenButtonExposer::PlayDiscountTimeline() {
  engine::core::Log::Error("Try to play Discount animation for SplashScreenButtonExposer");
}

void SplashScreenButtonExposer::PlayUpdateTimeline() {
  // With no timeline assigned, the call does nothing.
  if (auto* timeline = updateTimeline.Get()) timeline->Play();
}

void SplashScreenButtonExposer::SetActive(bool active) { GetGameObject().SetActive(active); }

}  // namespace Lettora::Scripts::Runtime::Menus::Splash
