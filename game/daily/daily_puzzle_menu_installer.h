#pragma once
/// The daily puzzle calendar with what it runs on: the calendar's controller,
/// the unlock save and the gifts, the stream of requests to show it and the
/// timed mode's first-open tip. The
/// gifts table is read from the packaged asset "DailyPuzzleRewardConfiguration"
/// when the gifts first ask for it; an asset that cannot be read gives an empty
/// table, which the gifts log once and answer with no gift.

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "engine/io/assets.h"
#include "foundations/controllers/binding_extensions.h"
#include "game/daily/daily_puzzle_popup_controller.h"
#include "game/daily/daily_puzzle_show_stream.h"
#include "game/daily/hourglass_popups.h"
#include "meta/daily/daily_puzzle_installer.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {

inline constexpr std::string_view kDailyPuzzleRewardConfigurationAsset = "DailyPuzzleRewardConfiguration";

class DailyPuzzleMenuInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    using B = Common::BindingExtensions;
    B::BindController<DailyPuzzlePopupController>(container);
    container.Install<DailyPuzzleInstaller>();
    container.Bind<DailyPuzzleRewardConfigurationText>()
        .FromMethod([](const engine::di::InjectContext& context) {
          auto table = std::make_shared<DailyPuzzleRewardConfigurationText>();
          auto handle = context.Resolve<engine::io::IAssetLoader>()->LoadAsync(kDailyPuzzleRewardConfigurationAsset);
          handle->WaitForCompletion();
          if (handle->Succeeded()) {
            table->Text = std::string(handle->Text());
          } else {
            engine::core::Log::Error("#DailyPuzzle# The gifts table cannot be read: " + handle->Error());
          }
          handle->Release();
          return table;
        })
        .AsSingle();
    B::BindStream<WantToShowDailyPuzzlePopupStream>(container);
    B::BindController<DailyPuzzleChoiceFirstOpenWithTimerPopupController>(container);
  }
};

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
