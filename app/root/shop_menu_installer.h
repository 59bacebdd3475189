#pragma once
/// The way out of the shop menu: its back button and the back key, let
/// through only when leaving is safe (no purchase under way, the shop open,
/// no popup shown, no reward animation playing), towards the menu the shop
/// was opened from when that menu can be returned to, else the home screen.
/// A press that is not let through is lost, not delayed.

#include <memory>

#include "engine/di/installer.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "game/ingame/ingame_menu_signals.h"
#include "meta/economy/shop/shop_controller.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/widgets/buttons/button.h"

namespace Lettora::Scripts::Runtime::Root {

class WantToBackFromShopMenuStream final : public Common::AbstractController,
                                           public Common::IObservable<InGame::WantToBackFromShopMenu> {
 public:
  using IButton = Common::Component::Runtime::IButton;
  using PopupController = ::Popups::IPopupController<Popups::PopupType>;
  struct Dependencies {
    engine::di::Id<"ShopMenu/BackButton", IButton> backButton;
    std::shared_ptr<::Transitions::IWantToBackStream> backKey;
    std::shared_ptr<::Transitions::ICurrentMenuStateController> menus;
    std::shared_ptr<PopupController> popups;
    std::shared_ptr<Shop::IShopController> shop;
    std::shared_ptr<Animations::IAnimationRewardsController> animations;
  };
  using Interfaces = engine::di::Interfaces<Common::IObservable<InGame::WantToBackFromShopMenu>>;
  explicit WantToBackFromShopMenuStream(Dependencies deps) : deps(std::move(deps)) {}

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<InGame::WantToBackFromShopMenu> observer) override {
    return backs.SubscribeObserver(std::move(observer));
  }

  static ::Transitions::MenuType NextMenu(::Transitions::MenuType previous);

 protected:
  void InitializeController() override;

 private:
  Dependencies deps;
  engine::rx::Subject<InGame::WantToBackFromShopMenu> backs;
};

class ShopMenuInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::Root
