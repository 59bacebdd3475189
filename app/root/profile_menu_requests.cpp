/*
 * Turns signals from the home, leaderboard, profile and collection screens into requests the menu
 * flow understands. Each stream builds its chain anew on every subscription and stores no result,
 * and the lazy sources are resolved only at that moment. The home badge's avatar flag is read from
 * the preferences on each call.
 */
#include "app/root/profile_menu_requests.h"

#include <vector>

#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/where.h"
#include "meta/collections/avatar_collection.h"

namespace Lettora::Scripts::Runtime::Root {

engine::rx::Disposable WantToDisplayProfileMenuStream::SubscribeObserver(
    engine::rx::ObserverPtr<::Transitions::WantToDisplayMenuParameters> observer) {
  using Parameters = ::Transitions::WantToDisplayMenuParameters;
  // Merge needs a single element type, so each signal is first mapped to the same parameters.
  std::vector<engine::rx::Observable<Parameters>> sources{
      home.Get()->AsObservable() |
          engine::rx::Select([](const Menus::Splash::WantToDisplayProfileMenuFromSplashMenu&) { return Parameters{false}; }),
      leaderboard.Get()->AsObservable() |
          engine::rx::Select([](const GameServices::Leaderboard::WantToGoToProfileFromLeaderboardMenu&) { return Parameters{false}; })};
  return engine::rx::Merge(std::move(sources)).SubscribeObserver(std::move(observer));
}

engine::rx::Disposable WantToDisplayCollectionMenuStream::SubscribeObserver(
    engine::rx::ObserverPtr<::Transitions::WantToDisplayMenuParameters> observer) {
  // The filter has to come before Select, which drops the Destination it reads. A quit towards
  // another menu produces nothing.
  return (quits.Get()->AsObservable() |
          engine::rx::Where([](const Profile::WantToQuitProfileMenu& quit) {
            return quit.Destination == ::Transitions::MenuType::CollectionMenu;
          }) |
          engine::rx::Select([](const Profile::WantToQuitProfileMenu&) { return ::Transitions::WantToDisplayMenuParameters{false}; }))
      .SubscribeObserver(std::move(observer));
}

engine::rx::Disposable WantToBackFromCollectionMenuStream::SubscribeObserver(engine::rx::ObserverPtr<Back> observer) {
  std::vector<engine::rx::Observable<engine::rx::Unit>> presses{deps.backKey->AsObservable()};
  // The button may be absent; the back key is then the only source.
  if (deps.button) presses.push_back(deps.button->OnClick());
  auto menuState = deps.menuState;
  auto popups = deps.popups;
  return (engine::rx::Merge(std::move(presses)) | engine::rx::Where([menuState, popups](engine::rx::Unit) {
            // Checked at each press, not at subscription: with the menu open but a popup still
            // closing, the press is dropped, not kept for later.
            return menuState->CurrentMenuState().Value().IsOpen(::Transitions::MenuType::CollectionMenu) &&
                   popups->CurrentPopupState().Value().TransitionState == ::Popups::PopupTransitionState::Closed;
          }) |
          engine::rx::Select([](engine::rx::Unit) { return Back{}; }))
      .SubscribeObserver(std::move(observer));
}

bool ProfileNewsForHome::NewAvatarUnlocked() const {
  return Brovik::Multi::Collections::AvatarSetNewAvatarUnlockService::GetNewAvatarUnlocked(*preferences);
}

}  // namespace Lettora::Scripts::Runtime::Root
