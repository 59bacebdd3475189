#pragma once
/// What the home screen and the profile tell each other: the profile
/// button's press opens the profile menu (without interstitial), and the
/// button's badge reads the first-time tutorial and the new-avatar flag.

#include <memory>

#include "engine/di/inject.h"
#include "game/home/splash_menu_button_looks.h"
#include "game/home/splash_menu_signals.h"
#include "meta/profile/profile_welcome_pack.h"
#include "ui/flow/transitions/menu_streams.h"

namespace engine::io {
class IPreferences;
}

namespace Lettora::Scripts::Runtime::Root {

class WantToDisplayProfileMenuStream final : public ::Transitions::IWantToDisplayProfileMenuStream {
 public:
  using FromHome = Common::IObservable<Menus::Splash::WantToDisplayProfileMenuFromSplashMenu>;
  using Inject = engine::di::Deps<engine::di::Lazy<FromHome>>;
  using Interfaces = engine::di::Interfaces<::Transitions::IWantToDisplayProfileMenuStream>;
  explicit WantToDisplayProfileMenuStream(engine::di::LazyRef<FromHome> home) : home(std::move(home)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Transitions::WantToDisplayMenuParameters> observer) override;

 private:
  engine::di::LazyRef<FromHome> home;
};

class ProfileNewsForHome final : public Menus::Splash::ISplashMenuProfileNews {
 public:
  using Inject = engine::di::Deps<Profile::ProfileSetNameThenWelcomePackTutorialService, engine::io::IPreferences>;
  using Interfaces = engine::di::Interfaces<Menus::Splash::ISplashMenuProfileNews>;
  ProfileNewsForHome(std::shared_ptr<Profile::ProfileSetNameThenWelcomePackTutorialService> tutorial,
                     std::shared_ptr<engine::io::IPreferences> preferences)
      : tutorial(std::move(tutorial)), preferences(std::move(preferences)) {}
  bool SetNameTutorialShown() const override { return tutorial->TutorialAlreadyShown(); }
  bool NewAvatarUnlocked() const override;

 private:
  std::shared_ptr<Profile::ProfileSetNameThenWelcomePackTutorialService> tutorial;
  std::shared_ptr<engine::io::IPreferences> preferences;
};

}  // namespace Lettora::Scripts::Runtime::Root
