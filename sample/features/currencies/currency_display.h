#pragma once
/// What a player sees and the analytics hear of the sample's balance
/// changes: the Diamonds counter, the home screen's spend button and the
/// virtual-currency events with the stock of coins.
///
/// Counter: a load-time update (Initialize, the legacy transfer, Loading,
/// WelcomePack) writes the balance at once; any other counts over 2 s from
/// the balance before it to the balance after it, with a punch of the text's
/// scale; a second change completes the running count first. Each coin of a
/// mission's reward landing on the counter makes it bounce.

#include <memory>
#include <optional>
#include <string>

#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/text.h"
#include "engine/sdk/analytics.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/hot_streams.h"
#include "sample/features/missions/mission_coin_stream.h"
#include "sample/features/currencies/sample_currencies.h"
#include "sample/root/sample_level_data.h"
#include "shared/levels/level_flow_models.h"
#include "sample/menus/popup_requests.h"
#include "telemetry/analytics/event_logger.h"
#include "ui/widgets/buttons/button.h"

namespace SampleGame::Scripts::Currencies {

/// The missions' reward reached the counter.
struct IncrementSoftCurrencySignal {
  bool operator==(const IncrementSoftCurrencySignal&) const = default;
};
class IIncrementSoftCurrencyAnimationStream : public virtual Common::IObservable<IncrementSoftCurrencySignal> {};

/// One increment for each coin of a mission's reward that lands on the counter.
class IncrementSoftCurrencyAnimationStream final : public Common::AbstractHotStream<IncrementSoftCurrencySignal>,
                                                   public IIncrementSoftCurrencyAnimationStream {
 public:
  using Coins = Missions::IIncrementSoftCurrencyAnimationMissionStream;
  using Inject = engine::di::Deps<engine::di::Optional<Coins>>;
  using Interfaces = engine::di::Interfaces<IIncrementSoftCurrencyAnimationStream>;
  explicit IncrementSoftCurrencyAnimationStream(std::shared_ptr<Coins> coins) : coins(std::move(coins)) {}

 protected:
  engine::rx::Observable<IncrementSoftCurrencySignal> Describe() override;

 private:
  std::shared_ptr<Coins> coins;
};

class CurrencyAnimationController final : public Common::AbstractController {
 public:
  static constexpr double kCountSeconds = 2;
  struct Dependencies {
    engine::di::Optional<engine::di::Id<"GameMenuSoftCurrencyText", engine::scene::Text>> text;
    std::shared_ptr<::Localization::ILocalizationManager> texts;
    std::shared_ptr<IUpdates> updates;
    engine::di::Optional<engine::tween::TweenManager> tweens;
    engine::di::Optional<IIncrementSoftCurrencyAnimationStream> increments;
    /// The counter's coin, which bounces as each coin of a mission's reward lands.
    engine::di::Optional<engine::di::Id<"SplashMenu/SoftCurrencyIcon", engine::scene::RectTransform>> icon;
  };
  explicit CurrencyAnimationController(Dependencies deps) : deps(std::move(deps)) {}
  /// Load-time reasons are written, the others counted.
  static bool WrittenAtOnce(CurrencyUpdateReason reason);
  /// How far the coin swells at each landing, and for how long.
  static constexpr float kBounceMultiplier = 1.5f;
  static constexpr double kBounceSeconds = 0.1;

 protected:
  void InitializeController() override;

 private:
  void Animate(const Update& update);
  void Write(double value);
  /// The coin back at its own scale, then punched by the multiplier; a bounce under way ends first.
  void Bounce();
  Dependencies deps;
  std::optional<engine::tween::Sequence> running;
  std::optional<engine::tween::Tween> bounce;
  engine::core::Vector3 iconScale{1, 1, 1};
};

/// Each click of "SplashMenu/SpendDiamondsButton" spends 50 Diamonds (refused below 50).
class SplashMenuSpendCurrencyButtonController final : public Common::AbstractController {
 public:
  static constexpr int32_t kPrice = 50;
  using IButton = Common::Component::Runtime::IButton;
  using Inject = engine::di::Deps<engine::di::Optional<engine::di::Id<"SplashMenu/SpendDiamondsButton", IButton>>, IBalances>;
  SplashMenuSpendCurrencyButtonController(std::shared_ptr<IButton> button, std::shared_ptr<IBalances> balances)
      : button(std::move(button)), balances(std::move(balances)) {}

 protected:
  void InitializeController() override {
    if (!button) return;
    Disposable.Add(button->OnClickAsObservable().Subscribe([this](const engine::rx::Unit&) {
      balances->TryTransaction(CurrencyType::Diamonds, CurrencyUpdateReason::SpendFromSplashMenuButton, -kPrice);
    }));
  }

 private:
  std::shared_ptr<IButton> button;
  std::shared_ptr<IBalances> balances;
};

/// Virtual-currency events of the player's changes and the stock of coins,
/// once the analytics tagging step has answered.
class CurrenciesAnalyticController final : public Common::AbstractController {
 public:
  using CurrentLevel = ::Transitions::ICurrentLevelStream<Levels::LevelConfigData>;
  struct Dependencies {
    std::shared_ptr<IUpdates> updates;
    std::shared_ptr<ICurrentValues> balances;
    engine::di::Optional<Common::IObservable<::Startup::FirebaseTagInitializedInfo>> taggingReady;
    std::shared_ptr<::Analytics::IEventLogger> events;
    engine::di::Optional<CurrentLevel> levels;
    engine::di::Optional<Popups::Requests::IShopPurchaseIntent> shop;
    engine::di::Optional<engine::sdk::IAnalytics> analytics;
  };
  explicit CurrenciesAnalyticController(Dependencies deps) : deps(std::move(deps)) {}

  /// Load and debug changes are not tagged.
  static bool Taggable(CurrencyUpdateReason reason);
  /// The reason's name without "SpendFor" and "EarnFrom"; out of range for a reason no one sends.
  static std::string ReasonName(CurrencyUpdateReason reason);
  static std::string CurrencyName(CurrencyType type);

 protected:
  void InitializeController() override;

 private:
  void Tag(const Update& update);
  Dependencies deps;
  ::Transitions::LevelConfigurationPtr<Levels::LevelConfigData> level;
  engine::rx::Disposable tagging;
};

}  // namespace SampleGame::Scripts::Currencies
