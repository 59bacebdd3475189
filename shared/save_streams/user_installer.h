#pragma once
/// Binds the whole user library: the save streams, the save file writer, the
/// account and preferences with their three controllers, the save start-up
/// step, the daily save, the current save and the copy of a save left in an
/// unavailable language, then the current save's property.
///
/// What it needs in the container (the game binds them): the file service
/// (Common::IO::IIoService) and User::ConfigPaths, the localisation manager and
/// its ready signal, the unavailable-language signal and the available
/// languages, the save rules, IAdditionalSaveDataStream, the level-flow streams
/// (game completed, end-of-level trigger), the two debug-panel streams, the game
/// configuration stream and property and the daily configuration property, the
/// start-up requests of both saves, the toggle and rating signals,
/// ILoadingCompletedStream, the preferences, the clocks and the main-thread scheduler.

#include <array>
#include <string_view>

#include "shared/account/user_account_and_preferences.h"
#include "shared/save_streams/user_save_streams.h"
#include "shared/saves/daily_game_save_data_controller.h"
#include "shared/saves/user_save_data_streams.h"
#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "foundations/controllers/binding_extensions.h"

namespace User {

template <class TLevelConfigData, class TCategoryConfigData, class TLevelResultData, class TLevelSaveData>
class UserInstaller final : public engine::di::Installer {
 public:
  /// One binding: what it binds and how.
  struct Step {
    std::string_view binds;
    void (*bind)(engine::di::Container&);
  };

  /// The bindings in the order InstallBindings makes them: streams under
  /// their interfaces, controllers under their own type and their interfaces,
  /// each single and made at start; last the current save's property.
  static constexpr std::array<Step, 14> Steps() {
    using Common::BindingExtensions;
    using Current = CurrentUserSaveDataController<TLevelSaveData>;
    return {{
        {"UserLastCompletedLevelStream",
         &BindingExtensions::BindStream<
             UserLastCompletedLevelStream<TLevelConfigData, TCategoryConfigData, TLevelSaveData>>},
        {"LastUserSaveDataStream", &BindingExtensions::BindStream<LastUserSaveDataStream<TLevelSaveData>>},
        {"UserSaveDataStreamFromJson", &BindingExtensions::BindStream<UserSaveDataStreamFromJson<TLevelSaveData>>},
        {"UserSaveDataToSaveStream",
         &BindingExtensions::BindStream<
             UserSaveDataToSaveStream<TLevelConfigData, TCategoryConfigData, TLevelResultData, TLevelSaveData>>},
        {"UserSaveDataController",
         &BindingExtensions::BindController<
             UserSaveDataController<TLevelConfigData, TCategoryConfigData, TLevelSaveData>>},
        {"UserAccountAndPreferencesController",
         &BindingExtensions::BindController<UserAccountAndPreferencesController>},
        {"ConsecutiveEndGameDaysController",
         &BindingExtensions::BindController<ConsecutiveEndGameDaysController<TLevelConfigData>>},
        {"TotalGamesCompletedController",
         &BindingExtensions::BindController<TotalGamesCompletedController<TLevelConfigData>>},
        {"RateApplicationSavedInfoController", &BindingExtensions::BindController<RateApplicationSavedInfoController>},
        {"UserSaveDataInitializeController",
         &BindingExtensions::BindController<UserSaveDataInitializeController<TLevelSaveData>>},
        {"DailyGameSaveDataController",
         &BindingExtensions::BindController<
             DailyGameSaveDataController<TLevelConfigData, TLevelResultData, TLevelSaveData>>},
        {"CurrentUserSaveDataController", &BindingExtensions::BindController<Current>},
        {"TryToConvertOldSaveDataInUnknownLanguageController",
         &BindingExtensions::BindController<TryToConvertOldSaveDataInUnknownLanguageController>},
        {"CurrentUserSaveData property", &BindCurrentSave},
    }};
  }

  void InstallBindings(engine::di::Container& container) override {
    for (const Step& step : Steps()) step.bind(container);
  }

 private:
  static void BindCurrentSave(engine::di::Container& container) {
    using Current = CurrentUserSaveDataController<TLevelSaveData>;
    container.Bind<typename Current::Property>()
        .FromMethod([](const engine::di::InjectContext& context) {
          return Current::CurrentSaveOf(context.Resolve<Current>());
        })
        .AsSingle();
  }
};

}  // namespace User
