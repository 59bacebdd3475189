#include "app/root/profile_menu_requests.h"

#include "engine/rx/select.h"
#include "meta/collections/avatar_collection.h"

namespace Lettora::Scripts::Runtime::Root {

engine::rx::Disposable WantToDisplayProfileMenuStream::SubscribeObserver(
    engine::rx::ObserverPtr<::Transitions::WantToDisplayMenuParameters> observer) {
  return (home.Get()->AsObservable() | engine::rx::Select([](const Menus::Splash::WantToDisplayProfileMenuFromSplashMenu&) {
            return ::Transitions::WantToDisplayMenuParameters{false};
          }))
      .SubscribeObserver(std::move(observer));
}

bool ProfileNewsForHome::NewAvatarUnlocked() const {
  return Brovik::Multi::Collections::AvatarSetNewAvatarUnlockService::GetNewAvatarUnlocked(*preferences);
}

}  // namespace Lettora::Scripts::Runtime::Root
