/*
 * Decides whether the tip is due by combining a level kept from the save stream with a minimum
 * read from the configuration and a key looked up in the preferences. Initialization has to come
 * first, because it subscribes to the saves that supply the level. Whoever shows the tip then
 * calls SetTutorialShown, which makes the next check false.
 */
#pragma once
/// The one-time tip that introduces the end of level's star multiplier offer:
/// due once the player has completed "end_game_ad_free_star_multiplier_min_level"
/// levels, until "EndGame_adFreeStarMultiplier_tutorial_shown" exists.

#include <memory>

#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "foundations/controllers/abstract_controller.h"
#include "platform/config/config_values.h"
#include "shared/user/user_contracts.h"

namespace Lettora::Scripts::Runtime::InGame {

class AdFreeStarMultiplierTutorialController final : public Common::AbstractController {
 public:
  static constexpr const char* kShownKey = "EndGame_adFreeStarMultiplier_tutorial_shown";
  static constexpr const char* kMinLevelKey = "end_game_ad_free_star_multiplier_min_level";
  using Saves = ::User::ILastUserSaveDataStream<float>;
  using Inject = engine::di::Deps<Saves, engine::io::IPreferences, ::DefaultConfig::Runtime::IConfigValuesService>;
  AdFreeStarMultiplierTutorialController(std::shared_ptr<Saves> saves, std::shared_ptr<engine::io::IPreferences> preferences,
                                         std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config)
      : saves(std::move(saves)), preferences(std::move(preferences)), config(std::move(config)) {}

  bool ShouldShowTutorial() const { return !TutorialSeen() && MinLevel(); }
  void SetTutorialShown(bool value);
  /// Written once, whatever its value.
  bool TutorialSeen() const { return preferences->HasKey(kShownKey); }
  // The minimum is included: with 30 configured, level 29 fails and level 30 passes. The
  // configuration is read on each call.
  bool MinLevel() const { return level >= config->GetIntValue(kMinLevelKey); }

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<Saves> saves;
  std::shared_ptr<engine::io::IPreferences> preferences;
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config;
  // Stays 0 until a save arrives, so a minimum above 0 holds the tip back until then.
  int32_t level = 0;
};

}  // namespace Lettora::Scripts::Runtime::InGame
