#pragma once
/// The title and description of a timed discount, as the reward animation
/// and the discount popup show them: the kind's localised title, and its
/// description filled with the discounted and normal values and the minutes.

#include <memory>
#include <string>
#include <utility>

#include "engine/di/inject.h"
#include "meta/economy/discounts/timed_discount_types.h"
#include "meta/rewards/animation/animation_rewards_neighbours.h"
#include "platform/config/config_values.h"
#include "platform/localisation/localization_manager.h"

namespace Lettora::Scripts::Runtime::TimedDiscounts {

class ITimedDiscountLocalizationService {
 public:
  virtual ~ITimedDiscountLocalizationService() = default;
  /// (title, description).
  virtual std::pair<std::string, std::string> GetLocalizationText(const TimedDiscount& discount) const = 0;
  /// Throws std::out_of_range naming "type" for a kind outside 1 to 6.
  virtual std::pair<std::string, std::string> GetLocalizationText(TimedDiscountType type, int32_t duration) const = 0;
};

class TimedDiscountLocalizationService final : public ITimedDiscountLocalizationService,
                                               public Animations::ITimedDiscountTexts {
 public:
  using Inject = engine::di::Deps<::Localization::ILocalizationManager,
                                  engine::di::Optional<::DefaultConfig::Runtime::IConfigValuesService>>;
  using Interfaces = engine::di::Interfaces<ITimedDiscountLocalizationService, Animations::ITimedDiscountTexts>;
  TimedDiscountLocalizationService(std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
                                   std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValuesService)
      : localizationManager(std::move(localizationManager)), configValuesService(std::move(configValuesService)) {}

  std::pair<std::string, std::string> GetLocalizationText(const TimedDiscount& discount) const override {
    return GetLocalizationText(KindOf(discount), discount.Duration);
  }
  /// Also the reward animation's texts: both contracts name the kinds alike.
  std::pair<std::string, std::string> GetLocalizationText(TimedDiscountType type, int32_t duration) const override;

 private:
  std::string Number(int32_t value) const;
  int32_t Config(const char* key, int32_t builtIn) const;

  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValuesService;
};

}  // namespace Lettora::Scripts::Runtime::TimedDiscounts
