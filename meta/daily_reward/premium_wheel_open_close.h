#pragma once
/// When the premium wheel opens and closes: the daily wheel's hand-over opens
/// it (never while it is open already), its own back button closes it, and a
/// failed purchase of its product closes it, waits for the purchase-failure
/// popup to close and opens it again from where it was first opened.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/di/inject.h"
#include "engine/rx/disposable.h"
#include "engine/rx/subject.h"
#include "engine/sdk/in_app_store.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "meta/daily_reward/daily_reward_signals.h"
#include "meta/popups/streams/popup_streams.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"

namespace Lettora::Scripts::Runtime::DailyReward {

enum class OpenPremiumDailyRewardSource : int32_t { SplashMenuCarousel = 0, ClassicDailyReward = 1, DebugPanel = 2 };
enum class ClosePremiumDailyRewardReason : int32_t { BackButton = 0, BuyFail = 1 };

struct WantToOpenPremiumDailyReward {
  OpenPremiumDailyRewardSource Source = OpenPremiumDailyRewardSource::SplashMenuCarousel;
  bool operator==(const WantToOpenPremiumDailyReward&) const = default;
};
struct WantToClosePremiumDailyReward {
  ClosePremiumDailyRewardReason Reason = ClosePremiumDailyRewardReason::BackButton;
  bool operator==(const WantToClosePremiumDailyReward&) const = default;
};

class PremiumDailyRewardOpenClosePopupController final : public Common::AbstractController,
                                                         public virtual Common::IObservable<WantToOpenPremiumDailyReward>,
                                                         public virtual Common::IObservable<WantToClosePremiumDailyReward>,
                                                         public virtual Common::IObservable<PremiumDailyRewardLeftToClassic> {
 public:
  using PopupController = ::Popups::IPopupController<Popups::PopupType>;
  using FromClassic = Common::IObservable<WantToOpenPremiumDailyRewardFromClassicDailyReward>;
  using BackButtonCloses = Common::IObservable<Popups::WantToClosePopupWithBackButton>;
  using Failures = Common::IObservable<engine::sdk::PurchaseFailure>;
  /// The queue is reached lazily: it reads the router, which reads this.
  using Inject = engine::di::Deps<engine::di::Lazy<PopupController>, FromClassic, engine::di::Optional<BackButtonCloses>,
                                  engine::di::Optional<Failures>>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToOpenPremiumDailyReward>, Common::IObservable<WantToClosePremiumDailyReward>,
                                            Common::IObservable<PremiumDailyRewardLeftToClassic>>;
  PremiumDailyRewardOpenClosePopupController(engine::di::LazyRef<PopupController> popups, std::shared_ptr<FromClassic> fromClassic,
                                             std::shared_ptr<BackButtonCloses> backButtonCloses, std::shared_ptr<Failures> failures)
      : popups(std::move(popups)), fromClassic(std::move(fromClassic)), backButtonCloses(std::move(backButtonCloses)), failures(std::move(failures)) {}

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToOpenPremiumDailyReward> o) override {
    return opens.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToClosePremiumDailyReward> o) override {
    return closes.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<PremiumDailyRewardLeftToClassic> o) override {
    return backToClassic.SubscribeObserver(std::move(o));
  }
  /// The source of the latest opening, if any.
  std::optional<OpenPremiumDailyRewardSource> LastSource() const { return lastSource; }

 protected:
  void InitializeController() override;

 private:
  bool PremiumOpen() const;
  void Open(OpenPremiumDailyRewardSource source);
  void PurchaseFailed();

  engine::di::LazyRef<PopupController> popups;
  std::shared_ptr<FromClassic> fromClassic;
  std::shared_ptr<BackButtonCloses> backButtonCloses;
  std::shared_ptr<Failures> failures;
  engine::rx::Subject<WantToOpenPremiumDailyReward> opens;
  engine::rx::Subject<WantToClosePremiumDailyReward> closes;
  engine::rx::Subject<PremiumDailyRewardLeftToClassic> backToClassic;
  std::optional<OpenPremiumDailyRewardSource> lastSource;
  /// The running wait for the failure popup; a newer failure replaces it.
  engine::rx::SerialDisposable failFlow;
};

/// The premium wheel's requests to the popup router: its kind on an opening,
/// a plain close on a closing.
class PremiumDailyRewardPopupRequests final : public Popups::Streams::IFeaturePopupRequests, public Popups::Streams::IFeaturePopupHides {
 public:
  using Inject = engine::di::Deps<PremiumDailyRewardOpenClosePopupController>;
  using Interfaces = engine::di::Interfaces<Popups::Streams::IFeaturePopupRequests, Popups::Streams::IFeaturePopupHides>;
  explicit PremiumDailyRewardPopupRequests(std::shared_ptr<PremiumDailyRewardOpenClosePopupController> controller)
      : controller(std::move(controller)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToShowPopup<Popups::PopupType>> observer) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToHidePopup> observer) override;

 private:
  std::shared_ptr<PremiumDailyRewardOpenClosePopupController> controller;
};

}  // namespace Lettora::Scripts::Runtime::DailyReward
