#pragma once
/// The sample's popup installer: the router's streams, the presenter and the
/// grey layer, then the queue of the sample's kinds (after the router, so the
/// router's sources have connected before the queue listens). The queue
/// refuses the three kinds that have no view (premium, the storage refusal
/// and the saved image): with no view they would stand invisible in front of
/// the menus and take their taps.
#include <memory>
#include <string>
#include <utility>

#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "engine/scene/game_object.h"
#include "foundations/controllers/binding_extensions.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/localization_startup.h"
#include "sample/menus/choice_popup.h"
#include "sample/menus/popup_presenter.h"
#include "sample/menus/popup_rules.h"
#include "shared/saves/user_save_data.h"

namespace SampleGame::Scripts::Popups {

/// The kinds the sample's scene can show: every kind with a view, and the
/// tracking pre-popup, which shows its own root.
class SamplePopupViews final : public ::Popups::IPopupViewDirectory<Entities::PopupType> {
 public:
  using Interfaces = engine::di::Interfaces<::Popups::IPopupViewDirectory<Entities::PopupType>>;
  bool HasView(const Entities::PopupType& kind) const override {
    return kind == Entities::PopupType::iOSATTPrePopup || ViewOf(kind) != PopupView::None;
  }
};

template <class TLevelSaveData, class TLevelConfigData>
class SampleGamePopupInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    using B = Common::BindingExtensions;
    B::BindStream<Streams::WantToShowPopupStream<TLevelConfigData>>(container);
    B::BindStream<Streams::WantToHidePopupStream>(container);
    B::BindStream<Streams::WantToHidePopupWhenChangingMenuStream>(container);
    B::BindStream<Streams::WantToHideSubscriptionManagementStream>(container);
    B::BindController<SampleGamePopupController>(container);
    B::BindController<SampleGameBackgroundPopupController>(container);
    container.BindInterfacesTo<SamplePopupViews>().AsSingle();
    container.Install<::Popups::PopupInstaller<Entities::PopupType>>();
  }
};

}  // namespace SampleGame::Scripts::Popups
