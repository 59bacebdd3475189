#include "game/home/daily_reward_button.h"

#include "engine/tasks/waits.h"
#include "shared/look/look.h"
#include "shared/look/served_button.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {

bool SplashMenuDailyRewardButtonService::IsEligible() const {
  const auto& read = configuration->Configuration().Value();
  return read && read->FeatureAvailable() && status->Available().Value();
}

void SplashMenuDailyRewardButtonService::Refresh() {
  if (!button) return;
  button->SetInteractable(IsEligible());
}

engine::tasks::Task<> SplashMenuDailyRewardButtonService::ShowTutorial(engine::tasks::CancellationToken token) {
  offered = true;
  co_await engine::tasks::NextFrame(token);
}

engine::tasks::Task<> SplashMenuDailyRewardButtonService::OnClickAsync(engine::tasks::CancellationToken token) {
  // A scene without the button never clicks it; the wait ends with its token.
  while (!button) co_await engine::tasks::NextFrame(token);
  co_await button->OnClickAsync(token);
}

void BuildDailyRewardButton(engine::scene::SceneBuilder& b, engine::scene::GameObject& menu) {
  using Look::Palette;
  SceneDescription::ServedButton& wheel = SceneDescription::AddServedButton(b, menu, "DailyRewardButton", "SplashMenu/DailyRewardButton", {300, 30}, {300, 140});
  Look::StyleButton(b, *wheel.Button.Get(), Palette::kGold, "Home_DailyReward", Look::TypeScale::kBody, Palette::kInk);
}

}  // namespace Lettora::Scripts::Runtime::Menus::Splash
