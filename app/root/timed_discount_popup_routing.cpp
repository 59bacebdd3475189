/*
 * Connects the timed discount popup to the popup queue, and the rewards of missions and the quiz
 * to the discount grants. Rewards come in as signals and go to Grant tagged with their source. In
 * the other direction, newly granted discounts are filtered by that kind of tag to tell the quiz
 * that one has started. The popup's show and hide signals are mapped to queue requests.
 */
#include "app/root/timed_discount_popup_routing.h"

#include "engine/di/container.h"
#include "engine/core/log.h"
#include "engine/rx/select.h"
#include "engine/rx/where.h"
#include "engine/scene/game_object.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/popups/streams/velmora_popup_installer.h"

namespace Lettora::Scripts::Runtime::Root {

using PopupType = Popups::PopupType;
using TimedDiscounts::WantToHideTimedDiscountPopup;
using TimedDiscounts::WantToShowTimedDiscountPopup;

TimedDiscounts::TimedDiscount MissionAndQuizDiscountGrants::FromQuizReward(const Quiz::TimedDiscountRewardFromQuiz& reward) {
  // The cast gives null for a missing rewardable or one of another type, and both cases fall
  // through to the kind and minutes. With no rewardable and Minutes at 15, the result is a
  // 15-minute discount of DiscountType.
  if (const auto* own = dynamic_cast<const TimedDiscounts::TimedDiscount*>(reward.TimedDiscount.get())) return *own;
  return TimedDiscounts::MakeTimedDiscount(TimedDiscounts::CheckedTimedDiscountType(reward.DiscountType, "DiscountType"),
                                           reward.Minutes);
}

void MissionAndQuizDiscountGrants::InitializeController() {
  using ::Rewardables::RewardableSource;
  // One subscription per collector; an empty list simply adds none.
  for (const auto& collector : missions) {
    Disposable.Add(collector->Subscribe([this](const Missions::CollectTimedDiscountRewardFromMission& mission) {
      grants->Grant({RewardableSource::Mission, mission.Reward});
    }));
  }
  // The quiz's observable is an optional dependency, so it may be null.
  if (quiz) {
    Disposable.Add(quiz->Subscribe([this](const Quiz::TimedDiscountRewardFromQuiz& reward) {
      // Only std::out_of_range is caught, from the conversion or from Grant; other exceptions
      // still leave the handler.
      try {
        grants->Grant({RewardableSource::Quiz, FromQuizReward(reward)});
      } catch (const std::out_of_range& error) {
        // A configuration fault: the quiz goes on without its discount.
        engine::core::Log::Error(std::string("[TimedDiscounts] the quiz's reward is no timed discount: ") + error.what());
      }
    }));
  }
}

engine::rx::Disposable QuizDiscountStarts::SubscribeObserver(engine::rx::ObserverPtr<Quiz::QuizDiscountStarted> observer) {
  // The source is tested before Select, since the mapped signal carries nothing of the discount.
  return (granted.Get()->AsObservable() |
          engine::rx::Where([](const TimedDiscounts::NewTimedDiscount& d) { return d.Source == ::Rewardables::RewardableSource::Quiz; }) |
          engine::rx::Select([](const TimedDiscounts::NewTimedDiscount&) { return Quiz::QuizDiscountStarted{}; }))
      .SubscribeObserver(std::move(observer));
}

engine::rx::Disposable TimedDiscountPopupRequests::SubscribeObserver(
    engine::rx::ObserverPtr<::Popups::WantToShowPopup<PopupType>> observer) {
  const auto controller = popup.Get();
  // The typed reference picks which of the controller's two signals is observed; the hide overload
  // does the same with the other.
  const Common::IObservable<WantToShowTimedDiscountPopup>& shows = *controller;
  return (shows.AsObservable() | engine::rx::Select([](const WantToShowTimedDiscountPopup&) {
            return ::Popups::WantToShowPopup<PopupType>{PopupType::TimedDiscount};
          }))
      .SubscribeObserver(std::move(observer));
}

engine::rx::Disposable TimedDiscountPopupRequests::SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToHidePopup> observer) {
  const auto controller = popup.Get();
  const Common::IObservable<WantToHideTimedDiscountPopup>& hides = *controller;
  return (hides.AsObservable() | engine::rx::Select([](const WantToHideTimedDiscountPopup&) {
            return ::Popups::WantToHidePopup{::Popups::PopupClosingReason::Close};
          }))
      .SubscribeObserver(std::move(observer));
}

// Covers the popup's side only: the reward grants and QuizDiscountStarts need bindings of their
// own.
void TimedDiscountPopupInstaller::InstallBindings(engine::di::Container& container) {
  Common::BindingExtensions::BindController<TimedDiscounts::TimedDiscountPopupController>(container);
  container.BindInterfacesTo<TimedDiscountPopupRequests>().AsSingle();
  container.Bind<Popups::FeaturePopupView>()
      .FromMethod([](const engine::di::InjectContext& context) {
        return std::make_shared<Popups::FeaturePopupView>(Popups::FeaturePopupView{
            PopupType::TimedDiscount, context.Resolve<engine::scene::GameObject>(engine::di::BindingId("Popup/TimedDiscount/Root"))});
      })
      .AsSingle();
}

}  // namespace Lettora::Scripts::Runtime::Root
