#pragma once
/// The button beside the hints that offers coins for a rewarded ad. Shown
/// while an ad is ready and the last level's index reaches
/// "ad_video_service_in_game_level_min" (1); a press (taken only while the
/// board allows actions) freezes it until the ad fails or is skipped, the
/// coin animation ends, the level ends or it has appeared again. A watched ad
/// credits "ad_video_service_reward_currency_1" (25) coins once per result.
/// Every re-check needs the in-game menu open.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "board/bonus_buttons/bonus_button_state.h"
#include "board/state/in_game_async_action_allowed_service.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "shared/currencies/currency_type.h"
#include "shared/ads/ad_rules_contracts.h"
#include "platform/config/config_values.h"
#include "platform/device_services/neighbour_contracts.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/buttons/button.h"

namespace Lettora::Scripts::Runtime::Proto {

struct WantToShowInGameAd {
  bool operator==(const WantToShowInGameAd&) const = default;
};
struct InGameRewardedAdDisplayStatus {
  bool Displayed = false;
  bool operator==(const InGameRewardedAdDisplayStatus&) const = default;
};

class AdsButtonController final : public Common::AbstractController {
 public:
  static constexpr const char* kRewardKey = "ad_video_service_reward_currency_1";
  static constexpr const char* kLevelMinKey = "ad_video_service_in_game_level_min";
  using AdResult = Common::Application::AdRewardedResult<Ads::RewardedAdSourceType>;

  struct Dependencies {
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config;  ///< null: built-in values
    /// The configuration values are ready (the reward shown is read again then).
    engine::rx::Observable<engine::rx::Unit> configReady;
    /// Shows the button's look ("+coins") on the button; called whenever it changes.
    std::function<void(const BonusButtonCount&)> showLook;
    std::shared_ptr<Common::IObservable<AdResult>> rewardedVideoResultStream;
    std::shared_ptr<Currencies::ICurrenciesBalanceController> currenciesBalanceController;
    /// A rewarded ad can be shown now, and its changes.
    std::function<bool()> ready;
    engine::rx::Observable<bool> readyChanges;
    std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuStateController;
    /// The last loaded level's index, or none before the first level; and its changes.
    std::function<std::optional<int32_t>()> lastLevelIndex;
    engine::rx::Observable<engine::rx::Unit> lastLevelChanges;
    engine::rx::Observable<engine::rx::Unit> gameCompleted;
    std::shared_ptr<Common::Component::Runtime::IButton> buttonAds;
    std::shared_ptr<IInGameAsyncActionAllowedService> inGameAsyncActionAllowedService;
    /// The coin reward animation of an in-game ad; its end comes back through `RewardAnimationEnded`.
    std::function<void(int32_t coins)> playRewardAnimation;
    /// The three timelines; their ends come back through `AppearStopped` and `DisappearStopped`.
    std::function<void()> playAppear, playDisappear;
    std::function<void(bool loop)> playBump;
    std::function<void()> stopBump;
  };

  explicit AdsButtonController(Dependencies dependencies);

  engine::rx::Observable<WantToShowInGameAd> WantToShowInGameAdStream() const { return wantToShow.AsObservable(); }
  engine::rx::Observable<InGameRewardedAdDisplayStatus> DisplayStatus() const { return displayStatus.AsObservable(); }
  /// The button's count and price (it reads "+coins").
  const BonusButtonCount& ButtonLook() const { return look; }
  bool Visible() const { return visible; }
  bool Interactable() const { return interactable; }
  bool Serving() const { return waitAndAnim; }

  void AppearStopped();
  void DisappearStopped() { ReCheck(); }
  void RewardAnimationEnded();

 protected:
  void InitializeController() override;

 private:
  int32_t Reward() const;
  int32_t LevelMin() const;
  bool InGameMenuOpen() const;
  void ReCheck();
  void UpdateVisibility(bool ready, int32_t levelIndex);
  void SetButtonVisible();
  void SetButtonInvisible();
  void SetInteractable(bool value);

  Dependencies deps;
  BonusButtonCount look;
  engine::rx::Subject<WantToShowInGameAd> wantToShow;
  engine::rx::Subject<InGameRewardedAdDisplayStatus> displayStatus;
  bool visible = false;
  bool waitAndAnim = false;
  bool interactable = false;
  bool awaitingResult = false;  ///< a press asked for an ad whose result has not come yet
};

}  // namespace Lettora::Scripts::Runtime::Proto
