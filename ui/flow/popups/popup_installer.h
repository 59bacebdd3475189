#pragma once
/// Binds the popup queue of popup kind T and the post-shop signal. The game's
/// popup installer binds the show, hide and hide-when-changing-menu streams
/// first, then installs this.

#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "foundations/controllers/binding_extensions.h"
#include "ui/flow/popups/popup_controller.h"
#include "ui/flow/popups/post_shop_popup_visibility_controller.h"

namespace Popups {

template <class T>
class PopupInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    Common::BindingExtensions::BindController<PopupController<T>>(container);
    Common::BindingExtensions::BindController<PostShopPopupVisibilityController>(container);
  }
};

}  // namespace Popups
