/*
 * Turns presses of the bonus words button into requests for the popup, and builds the popup's
 * controller from the scene view and the container's services. The two halves don't call each
 * other: a request goes out to whoever observes it, and the controller learns of the popup through
 * the popup controller's state. Building the binding only makes the controller; it starts at
 * Initialize and stops at Dispose.
 */
#include "board/bonus_popup/bonus_words_popup_installer.h"

#include "engine/di/container.h"
#include "engine/rx/select.h"

namespace Lettora::Scripts::Runtime::Proto {

BonusWordsPopupRequests::BonusWordsPopupRequests(std::shared_ptr<Common::IObservable<WantToOpenBonusWordPopup>> presses)
    : presses(std::move(presses)) {}

// Keeps no state between presses: one press gives one request, and the subscription lasts as long
// as the returned Disposable. `presses` must not be null, as it is followed unchecked.
engine::rx::Disposable BonusWordsPopupRequests::SubscribeObserver(
    engine::rx::ObserverPtr<::Popups::WantToShowPopup<GamePopup>> observer) {
  return (presses->AsObservable() | engine::rx::Select([](const WantToOpenBonusWordPopup&) {
            return ::Popups::WantToShowPopup<GamePopup>{GamePopup::BonusWords};
          }))
      .SubscribeObserver(std::move(observer));
}

// The view's copy of its parts: the container's handle on a scene object does not own it.
BonusWordsPopupBinding::BonusWordsPopupBinding(
    const std::shared_ptr<BonusWordsPopupScript>& view, std::shared_ptr<Common::IObservable<BonusWordFoundSignal>> found,
    std::shared_ptr<Common::IObservable<BonusWordsClearedSignal>> cleared,
    std::shared_ptr<Common::IObservable<BonusWordsProgressTowardsNextStarSignal>> progress,
    std::shared_ptr<::Popups::IPopupController<GamePopup>> popups,
    std::shared_ptr<::Transitions::ILoadGameLevelStream<LevelConfigData, float>> levels,
    std::shared_ptr<TimedDiscounts::ITimedDiscountStatusProperties> discounts, std::shared_ptr<engine::tween::TweenManager> tweens,
    std::shared_ptr<::Localization::ILocalizationManager> localization)
    : controller(std::make_shared<BonusWordsPopupController>(BonusWordsPopupController::Dependencies{
          view->exposer, std::move(found), std::move(cleared), std::move(progress), std::move(popups), std::move(levels),
          std::move(discounts), std::move(tweens),
          localization ? std::function<std::string(const std::string&)>(
                             [localization](const std::string& key) { return localization->Get(key); })
                       : nullptr})) {}

void BonusWordsPopupInstaller::InstallBindings(engine::di::Container& container) {
  // Bound by its interface only, while the binding below is also bound by its own type, which is
  // how Controller() can be reached through the container.
  container.BindInterfacesTo<BonusWordsPopupRequests>().AsSingle().NonLazy();
  container.BindInterfacesAndSelfTo<BonusWordsPopupBinding>().AsSingle().NonLazy();
}

}  // namespace Lettora::Scripts::Runtime::Proto
