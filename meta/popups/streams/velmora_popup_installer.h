#pragma once
/// The game's popup installer: the router's three streams, the view
/// directory, the presenter, the grey background, the two close relays of
/// the popup bases, the notices about the game's files, then the popup queue
/// of the game's popup kinds (which refuses a kind without a view).

#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/popups/popup_close_relays.h"
#include "meta/popups/streams/popup_streams.h"
#include "meta/popups/streams/storage_notice_popup.h"
#include "meta/popups/streams/velmora_background_popup_controller.h"
#include "meta/popups/streams/velmora_popup_presenter.h"
#include "ui/flow/popups/popup_installer.h"

namespace Lettora::Scripts::Runtime::Popups {

template <class TLevelSaveData, class TLevelConfigData>
class VelmoraPopupInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    using B = Common::BindingExtensions;
    B::BindStream<Streams::WantToShowPopupStream<TLevelConfigData>>(container);
    container.Bind<Streams::PopupBackRefusals>().AsSingle();
    B::BindStream<Streams::WantToHidePopupStream>(container);
    B::BindStream<Streams::WantToHidePopupWhenChangingMenuStream>(container);
    container.BindInterfacesAndSelfTo<PopupViews>().AsSingle();
    B::BindController<VelmoraPopupController<TLevelSaveData, TLevelConfigData>>(container);
    B::BindController<VelmoraBackgroundPopupController>(container);
    B::BindController<BackButtonPopupController>(container);
    B::BindController<PresentationPopupCloseController>(container);
    B::BindController<StorageNoticePopup>(container);
    container.Install<::Popups::PopupInstaller<PopupType>>();
  }
};

}  // namespace Lettora::Scripts::Runtime::Popups
