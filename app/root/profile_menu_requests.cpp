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
  std::vector<engine::rx::Observable<Parameters>> sources{
      home.Get()->AsObservable() |
          engine::rx::Select([](const Menus::Splash::WantToDisplayProfileMenuFromSplashMenu&) { return Parameters{false}; }),
      leaderboard.Get()->AsObservable() |
          engine::rx::Select([](const GameServices::Leaderboard::WantToGoToProfileFromLeaderboardMenu&) { return Parameters{false}; })};
  return engine::rx::Merge(std::move(sources)).SubscribeObserver(std::move(observer));
}

engine::rx::Disposable WantToDisplayCollectionMenuStream::SubscribeObserver(
    engine::rx::ObserverPtr<::Transitions::WantToDisplayMenuParameters> observer) {
  return (quits.Get()->AsObservable() |
          engine::rx::Where([](const Profile::WantToQuitProfileMenu& quit) {
            return quit.Destination == ::Transitions::MenuType::CollectionMenu;
          }) |
          engine::rx::Select([](const Profile::WantToQuitProfileMenu&) { return ::Transitions::WantToDisplayMenuParameters{false}; }))
      .SubscribeObserver(std::move(observer));
}

bool ProfileNewsForHome::NewAvatarUnlocked() const {
  return Brovik::Multi::Collections::AvatarSetNewAvatarUnlockService::GetNewAvatarUnlocked(*preferences);
}

}  // namespace Lettora::Scripts::Runtime::Root
