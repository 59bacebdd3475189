#pragma once
/// What the home screen, the leaderboards and the profile tell each other:
/// the profile button's press and the player's own row in the leaderboards
/// open the profile menu (without interstitial), the profile menu's
/// collection button opens the collection menu (whose back goes home), and the home button's badge
/// reads the first-time tutorial and the new-avatar flag.

#include <memory>

#include "engine/di/inject.h"
#include "game/home/splash_menu_button_looks.h"
#include "game/home/splash_menu_signals.h"
#include "meta/profile/profile_welcome_pack.h"
#include "engine/scene/selectable.h"
#include "meta/progress/progress_menu_signals.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"
#include "services/leaderboards/leaderboard_menu_signals.h"
#include "ui/flow/transitions/menu_streams.h"

namespace engine::io {
class IPreferences;
}

namespace Lettora::Scripts::Runtime::Root {

class WantToDisplayProfileMenuStream final : public ::Transitions::IWantToDisplayProfileMenuStream {
 public:
  using FromHome = Common::IObservable<Menus::Splash::WantToDisplayProfileMenuFromSplashMenu>;
  using FromLeaderboard = Common::IObservable<GameServices::Leaderboard::WantToGoToProfileFromLeaderboardMenu>;
  using Inject = engine::di::Deps<engine::di::Lazy<FromHome>, engine::di::Lazy<FromLeaderboard>>;
  using Interfaces = engine::di::Interfaces<::Transitions::IWantToDisplayProfileMenuStream>;
  WantToDisplayProfileMenuStream(engine::di::LazyRef<FromHome> home, engine::di::LazyRef<FromLeaderboard> leaderboard)
      : home(std::move(home)), leaderboard(std::move(leaderboard)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Transitions::WantToDisplayMenuParameters> observer) override;

 private:
  engine::di::LazyRef<FromHome> home;
  engine::di::LazyRef<FromLeaderboard> leaderboard;
};

/// The collection menu's back request: its button or the back key, kept only while the
/// menu is open and no popup shows.
class WantToBackFromCollectionMenuStream final
    : public virtual Common::IObservable<Collection::WantToBackFromCollectionMenu> {
 public:
  using Back = Collection::WantToBackFromCollectionMenu;
  struct Dependencies {
    engine::di::Id<"Menu/Collection/BackButton", engine::scene::Button> button;
    std::shared_ptr<::Transitions::IWantToBackStream> backKey;
    std::shared_ptr<::Transitions::ICurrentMenuStateController> menuState;
    std::shared_ptr<::Popups::IPopupController<Popups::PopupType>> popups;
  };
  using Interfaces = engine::di::Interfaces<Common::IObservable<Back>>;
  explicit WantToBackFromCollectionMenuStream(Dependencies deps) : deps(std::move(deps)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Back> observer) override;

 private:
  Dependencies deps;
};

/// The profile menu left towards the collection menu.
class WantToDisplayCollectionMenuStream final : public ::Transitions::IWantToDisplayCollectionMenuStream {
 public:
  using ProfileQuits = Common::IObservable<Profile::WantToQuitProfileMenu>;
  using Inject = engine::di::Deps<engine::di::Lazy<ProfileQuits>>;
  using Interfaces = engine::di::Interfaces<::Transitions::IWantToDisplayCollectionMenuStream>;
  explicit WantToDisplayCollectionMenuStream(engine::di::LazyRef<ProfileQuits> quits) : quits(std::move(quits)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Transitions::WantToDisplayMenuParameters> observer) override;

 private:
  engine::di::LazyRef<ProfileQuits> quits;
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
