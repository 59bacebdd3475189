#pragma once
/// One status controller per kind of timed discount: it keeps the kind's end
/// time and active flag, extends the end when another discount of its kind is
/// granted, clears the flag when the end comes, restores the end from the
/// preferences when loading completes and writes it back on every change.
///
///   grant of d minutes:   end = max(end, now) + d
///   SetNewEndDate(end):   Active = end > now; one unscaled timer to the end
///   timer fires:          Active = false, end kept
///   status changed:       "TimedDiscount_<Kind>_EndTime" = end as "MM/dd/yyyy HH:mm:ss"

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/clocks.h"
#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/economy/discounts/timed_discount_types.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"

namespace Lettora::Scripts::Runtime::TimedDiscounts {

class TimedDiscountStatusController : public Common::AbstractController,
                                      public engine::rx::IReadOnlyReactiveProperty<TimedDiscountStatus> {
 public:
  struct Dependencies {
    std::shared_ptr<INewTimedDiscountStream> newTimedDiscountStream;
    std::shared_ptr<Loading::ILoadingCompletedStream> loadingCompletedStream;
    std::shared_ptr<engine::io::IPreferences> preferences;
    std::shared_ptr<engine::core::Clocks> clocks;
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  };
  TimedDiscountStatusController(TimedDiscountType kind, Dependencies dependencies);

  const TimedDiscountStatus& Value() const override { return reactiveProperty.Value(); }
  bool HasValue() const { return true; }
  engine::rx::Observable<TimedDiscountStatus> AsObservable() const override { return reactiveProperty.AsObservable(); }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<TimedDiscountStatus> observer) const override {
    return reactiveProperty.SubscribeObserver(std::move(observer));
  }

  /// Grants `reward` when it is of this controller's kind.
  void ProcessReward(const TimedDiscount& reward);
  void SetNewEndDate(engine::core::DateTime end);
  void SetNewEndDateFromDebugPanel(engine::core::DateTime end) { SetNewEndDate(end); }

  TimedDiscountType RewardableDiscountType() const { return kind; }
  std::string PlayerPrefsSaveKey() const;
  /// The key's name for the kind, "TimedDiscount_<Kind>_EndTime"; out of range for another number.
  static std::string SaveKeyOf(TimedDiscountType kind);

  void Dispose() override;

 protected:
  void InitializeController() override;

 private:
  void Restore();
  void Persist(const TimedDiscountStatus& status);
  engine::core::DateTime Now() const;

  TimedDiscountType kind;
  Dependencies deps;
  engine::rx::ReactiveProperty<TimedDiscountStatus> reactiveProperty;
  engine::rx::SerialDisposable endTimer;
};

/// The controller of one kind, as the container makes it.
template <TimedDiscountType kKind>
class KindTimedDiscountStatusController final : public TimedDiscountStatusController {
 public:
  using Inject = engine::di::Deps<INewTimedDiscountStream, Loading::ILoadingCompletedStream, engine::io::IPreferences,
                                  engine::core::Clocks, engine::rx::MainThreadScheduler>;
  KindTimedDiscountStatusController(std::shared_ptr<INewTimedDiscountStream> discounts,
                                    std::shared_ptr<Loading::ILoadingCompletedStream> loadingCompleted,
                                    std::shared_ptr<engine::io::IPreferences> preferences,
                                    std::shared_ptr<engine::core::Clocks> clocks,
                                    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
      : TimedDiscountStatusController(kKind, {std::move(discounts), std::move(loadingCompleted), std::move(preferences),
                                              std::move(clocks), std::move(scheduler)}) {}
};

using BonusWordStarBoostTimedDiscountStatusController =
    KindTimedDiscountStatusController<TimedDiscountType::BonusWordStarBoost>;
using RevealLetterTimedDiscountStatusController = KindTimedDiscountStatusController<TimedDiscountType::RevealLetter>;
using RevealWordTimedDiscountStatusController = KindTimedDiscountStatusController<TimedDiscountType::RevealWord>;
using ShuffleTimedDiscountStatusController = KindTimedDiscountStatusController<TimedDiscountType::Shuffle>;
using AdFreeDoubleStarsTimedDiscountStatusController =
    KindTimedDiscountStatusController<TimedDiscountType::AdFreeDoubleStars>;
using AdFreeTripleStarsTimedDiscountStatusController =
    KindTimedDiscountStatusController<TimedDiscountType::AdFreeTripleStars>;

/// The board's four statuses, read from their controllers.
class TimedDiscountStatusProperties final : public ITimedDiscountStatusProperties {
 public:
  using Inject = engine::di::Deps<BonusWordStarBoostTimedDiscountStatusController, RevealWordTimedDiscountStatusController,
                                  RevealLetterTimedDiscountStatusController, ShuffleTimedDiscountStatusController>;
  using Interfaces = engine::di::Interfaces<ITimedDiscountStatusProperties>;
  TimedDiscountStatusProperties(std::shared_ptr<BonusWordStarBoostTimedDiscountStatusController> starBoost,
                                std::shared_ptr<RevealWordTimedDiscountStatusController> revealWord,
                                std::shared_ptr<RevealLetterTimedDiscountStatusController> revealLetter,
                                std::shared_ptr<ShuffleTimedDiscountStatusController> shuffle)
      : starBoost(std::move(starBoost)),
        revealWord(std::move(revealWord)),
        revealLetter(std::move(revealLetter)),
        shuffle(std::move(shuffle)) {}
  const engine::rx::IReadOnlyReactiveProperty<TimedDiscountStatus>& BonusWordStarBoost() const override {
    return *starBoost;
  }
  const engine::rx::IReadOnlyReactiveProperty<TimedDiscountStatus>& RevealWord() const override { return *revealWord; }
  const engine::rx::IReadOnlyReactiveProperty<TimedDiscountStatus>& RevealLetter() const override {
    return *revealLetter;
  }
  const engine::rx::IReadOnlyReactiveProperty<TimedDiscountStatus>& Shuffle() const override { return *shuffle; }

 private:
  std::shared_ptr<BonusWordStarBoostTimedDiscountStatusController> starBoost;
  std::shared_ptr<RevealWordTimedDiscountStatusController> revealWord;
  std::shared_ptr<RevealLetterTimedDiscountStatusController> revealLetter;
  std::shared_ptr<ShuffleTimedDiscountStatusController> shuffle;
};

}  // namespace Lettora::Scripts::Runtime::TimedDiscounts
