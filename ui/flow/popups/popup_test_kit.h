/*
 * Lets a test feed the popup queue by hand and read the result: the subjects are bound in the
 * container as the streams the controllers subscribe to, and the resolved controller is read back
 * through its contract. LoadPopups must run before Popup or RunUntil, since the controller pointer
 * is null until then.
 */
#pragma once
/// Test kit of the popup queue: the menu flow bed with the popup library
/// installed for a small popup kind, its show, hide and hide-when-changing-menu
/// requests and the store's purchases as subjects.

#include <memory>
#include <string>

#include "foundations/streams/subject_stream.h"
#include "ui/flow/popups/popup_installer.h"
#include "ui/flow/transitions/menu_flow_test_kit.h"

namespace Popups::testkit {

enum class TestPopup : int32_t { None = 0, Rate = 1, Shop = 2, Quit = 3, Gift = 4 };
// Found by argument-dependent lookup from PopupState's ToString and the controller's breadcrumbs,
// so it has to stay in the namespace of TestPopup.
inline std::string ToString(TestPopup value) {
  switch (value) {
    case TestPopup::None:
      return "None";
    case TestPopup::Rate:
      return "Rate";
    case TestPopup::Shop:
      return "Shop";
    case TestPopup::Quit:
      return "Quit";
    case TestPopup::Gift:
      return "Gift";
  }
  return std::to_string(static_cast<int32_t>(value));
}

class HideWhenChangingMenu final : public Common::SubjectStream<engine::rx::Unit>,
                                   public IWantToHidePopupWhenChangingMenuStream {};
// Needed by the post-shop controller that the installer also binds, even where a test makes no
// purchase.
class Purchases final : public Common::SubjectStream<Shop::PurchasedProduct> {};
class ShowRequests final : public Common::SubjectStream<WantToShowPopup<TestPopup>> {};
class HideRequests final : public Common::SubjectStream<WantToHidePopup> {};

struct PopupBed : Transitions::testkit::MenuFlowBed {
  std::shared_ptr<ShowRequests> show = std::make_shared<ShowRequests>();
  std::shared_ptr<HideRequests> hide = std::make_shared<HideRequests>();
  std::shared_ptr<HideWhenChangingMenu> hideWhenChangingMenu = std::make_shared<HideWhenChangingMenu>();
  std::shared_ptr<Purchases> purchases = std::make_shared<Purchases>();
  std::shared_ptr<IPopupController<TestPopup>> popups;

  void LoadPopups() {
    // The streams are bound before the installer runs, the order it asks for, and the controller
    // is resolved only after Load, when the container is there to ask.
    Load(true, [this](engine::di::Container& c) {
      c.Bind<Common::IObservable<WantToShowPopup<TestPopup>>>().FromInstance(show);
      c.Bind<Common::IObservable<WantToHidePopup>>().FromInstance(hide);
      c.Bind<IWantToHidePopupWhenChangingMenuStream>().FromInstance(hideWhenChangingMenu);
      c.Bind<Common::IObservable<Shop::PurchasedProduct>>().FromInstance(purchases);
      c.Install<PopupInstaller<TestPopup>>();
    });
    popups = container->Resolve<IPopupController<TestPopup>>();
  }
  const PopupState<TestPopup>& Popup() const { return popups->CurrentPopupState().Value(); }
  void Show(TestPopup popup) { show->OnNext({popup}); }
  void Hide(PopupClosingReason reason) { hide->OnNext({reason}); }
  /// Runs frames until the popup reaches `state` (at most two seconds).
  bool RunUntil(PopupTransitionState state) {
    // The limit of 120 frames makes the two seconds at 60 frames a second.
    return bed.RunUntil([&] { return Popup().TransitionState == state; }, 120, std::chrono::microseconds(0));
  }
};

}  // namespace Popups::testkit
