#pragma once
/// The timed discount popup (TimedDiscount, 35) in the popup queue: each
/// discount its controller fills the view with asks for the popup, and each of
/// its own hide requests closes it with Close. The back key leaves it alone
/// (the router's back-exempt kinds): its collect button closes it. And the
/// grants of a mission's and the quiz's discount rewards.

#include <memory>
#include <vector>

#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/economy/discounts/timed_discount_popup.h"
#include "meta/economy/discounts/timed_discount_types.h"
#include "meta/progress/missions/mission_reward_signals.h"
#include "meta/quiz/quiz_menu_signals.h"
#include "meta/popups/streams/popup_streams.h"

namespace Lettora::Scripts::Runtime::Root {

class TimedDiscountPopupRequests final : public Popups::Streams::IFeaturePopupRequests,
                                         public Popups::Streams::IFeaturePopupHides {
 public:
  using Popup = TimedDiscounts::TimedDiscountPopupController;
  // Lazy: the controller waits on the popup queue, which reads these requests.
  using Inject = engine::di::Deps<engine::di::Lazy<Popup>>;
  using Interfaces = engine::di::Interfaces<Popups::Streams::IFeaturePopupRequests, Popups::Streams::IFeaturePopupHides>;
  explicit TimedDiscountPopupRequests(engine::di::LazyRef<Popup> popup) : popup(std::move(popup)) {}

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToShowPopup<Popups::PopupType>> observer) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToHidePopup> observer) override;

 private:
  engine::di::LazyRef<Popup> popup;
};

/// A mission's and the quiz's discount rewards handed to the discounts, which stand below both. A mission's
/// comes from each collector bound (the mission reward popup, the board's collection in play). Bound after
/// the mission popup's and the quiz's rows: resolving them earlier changes the order they start in.
class MissionAndQuizDiscountGrants final : public Common::AbstractController {
 public:
  using FromMission = Common::IObservable<Missions::CollectTimedDiscountRewardFromMission>;
  using FromQuiz = Common::IObservable<Quiz::TimedDiscountRewardFromQuiz>;
  using Inject = engine::di::Deps<engine::di::All<FromMission>, engine::di::Optional<FromQuiz>,
                                  TimedDiscounts::TimedDiscountGrants>;
  MissionAndQuizDiscountGrants(std::vector<std::shared_ptr<FromMission>> missions, std::shared_ptr<FromQuiz> quiz,
                               std::shared_ptr<TimedDiscounts::TimedDiscountGrants> grants)
      : missions(std::move(missions)), quiz(std::move(quiz)), grants(std::move(grants)) {}
  /// The quiz's reward as a discount: the drawn rewardable itself, else its kind and minutes.
  static TimedDiscounts::TimedDiscount FromQuizReward(const Quiz::TimedDiscountRewardFromQuiz& reward);

 protected:
  void InitializeController() override;

 private:
  std::vector<std::shared_ptr<FromMission>> missions;
  std::shared_ptr<FromQuiz> quiz;
  std::shared_ptr<TimedDiscounts::TimedDiscountGrants> grants;
};

/// Tells the quiz that a discount it granted has started: the new discounts of source Quiz.
class QuizDiscountStarts final : public virtual Common::IObservable<Quiz::QuizDiscountStarted> {
 public:
  // Lazy: the discounts' statuses and this both hang on the stream; the quiz asks for this at its construction.
  using Inject = engine::di::Deps<engine::di::Lazy<TimedDiscounts::INewTimedDiscountStream>>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<Quiz::QuizDiscountStarted>>;
  explicit QuizDiscountStarts(engine::di::LazyRef<TimedDiscounts::INewTimedDiscountStream> granted)
      : granted(std::move(granted)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Quiz::QuizDiscountStarted> observer) override;

 private:
  engine::di::LazyRef<TimedDiscounts::INewTimedDiscountStream> granted;
};

/// The controller, its requests and its view "Popup/TimedDiscount/Root".
class TimedDiscountPopupInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::Root
