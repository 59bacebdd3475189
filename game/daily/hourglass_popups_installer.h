#pragma once
/// The game's side of the hourglasses (composition row 58, after the balance):
/// the buy popup, the calendar's hourglass zone, the calendar's first
/// hourglass tip, the infinite hourglass tip and its grant, the router's
/// requests and hides of the buy popup and the back confirmation, and their
/// views ("Popup/HourglassBuy/Root", "Popup/DailyPuzzleTimedBack/Root").

#include <memory>

#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "engine/scene/game_object.h"
#include "foundations/controllers/binding_extensions.h"
#include "game/daily/hourglass_popups.h"
#include "meta/popups/streams/velmora_popup_presenter.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {

class HourglassPopupsInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    using B = Common::BindingExtensions;
    B::BindController<HourglassBuyPopupController>(container);
    B::BindController<DailyPuzzleHourglassController>(container);
    B::BindController<FirstDailyChoiceHourglassTutorialController>(container);
    B::BindController<FirstDailyPuzzleWithInfiniteHourglassTutorialController>(container);
    B::BindController<InfiniteHourglassGrant>(container);
    container.BindInterfacesTo<HourglassPopupRequests>().AsSingle();
    container.BindInterfacesTo<HourglassPopupHides>().AsSingle();
    for (const auto& view : {std::pair{Popups::PopupType::HourglassBuyPopup, "Popup/HourglassBuy/Root"},
                             std::pair{Popups::PopupType::DailyPuzzleTimedBack, "Popup/DailyPuzzleTimedBack/Root"}}) {
      // Named copies: this clang cannot capture a structured binding in a lambda.
      const Popups::PopupType kind = view.first;
      const char* const id = view.second;
      container.Bind<Popups::FeaturePopupView>()
          .FromMethod([kind, id](const engine::di::InjectContext& context) {
            return std::make_shared<Popups::FeaturePopupView>(
                Popups::FeaturePopupView{kind, context.Resolve<engine::scene::GameObject>(engine::di::BindingId(id))});
          })
          .AsSingle();
    }
  }
};

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
