#pragma once
/// The coin counter of the menus: follows the Coins balance. Loads and plain
/// debug changes are written at once; a change that comes with a visible
/// reward waits for the first flying coin to land, then counts up; any other
/// change (a hint paid, say) counts at once. A coin lands from the reward
/// animation, or as the purchase success popup shows what was bought. At most one change waits and
/// one count runs; a new count completes the running one first.

#include <memory>
#include <optional>

#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/text.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/rewards/animation_rewards_controller.h"
#include "platform/localisation/localization_manager.h"
#include "shared/currencies/currency_type.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"

namespace Lettora::Scripts::Runtime::Shop {

class CurrencyAnimationController final : public Common::AbstractController {
 public:
  using Update = ::Currencies::Runtime::CurrencyUpdate<Currencies::CurrencyType, Currencies::CurrencyUpdateReason>;
  enum class Action { Write, WaitForCoin, Count };
  static constexpr double kCountSeconds = 2;

  using Inject = engine::di::Deps<engine::di::Id<"GameMenuSoftCurrencyText", engine::scene::Text>,
                                  ::Localization::ILocalizationManager, Currencies::ICurrencyUpdateStream,
                                  Animations::IAnimationRewardsController, engine::tween::TweenManager,
                                  engine::di::Optional<::Popups::IPopupController<Popups::PopupType>>>;
  CurrencyAnimationController(std::shared_ptr<engine::scene::Text> text,
                              std::shared_ptr<::Localization::ILocalizationManager> localization,
                              std::shared_ptr<Currencies::ICurrencyUpdateStream> updates,
                              std::shared_ptr<Animations::IAnimationRewardsController> animations,
                              std::shared_ptr<engine::tween::TweenManager> tweens,
                              std::shared_ptr<::Popups::IPopupController<Popups::PopupType>> popups = nullptr)
      : text(std::move(text)),
        localization(std::move(localization)),
        updates(std::move(updates)),
        animations(std::move(animations)),
        tweens(std::move(tweens)),
        popups(std::move(popups)) {}

  static Action ActionFor(Currencies::CurrencyUpdateReason reason);
  bool Waiting() const { return waitUpdate.has_value(); }

 protected:
  void InitializeController() override;

 private:
  void Animate(const Update& update);
  void Write(double value);

  std::shared_ptr<engine::scene::Text> text;
  std::shared_ptr<::Localization::ILocalizationManager> localization;
  std::shared_ptr<Currencies::ICurrencyUpdateStream> updates;
  std::shared_ptr<Animations::IAnimationRewardsController> animations;
  std::shared_ptr<engine::tween::TweenManager> tweens;
  std::shared_ptr<::Popups::IPopupController<Popups::PopupType>> popups;
  std::optional<engine::tween::Tween> currentSequence;
  std::optional<Update> waitUpdate;
};

}  // namespace Lettora::Scripts::Runtime::Shop
