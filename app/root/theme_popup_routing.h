#pragma once
/// The theme unlock popup in the popup queue: its show requests and its
/// answers become the queue's requests for the ThemeUnlock popup, and the
/// end-of-level menu's crossed theme asks for it, as just unlocked.

#include <memory>

#include "engine/di/inject.h"
#include "foundations/controllers/abstract_controller.h"
#include "game/levels/end/end_game_signals.h"
#include "meta/popups/streams/popup_streams.h"
#include "meta/themes/theme_unlock_popup.h"
#include "meta/themes/themes_menu.h"

namespace Lettora::Scripts::Runtime::Root {

class ThemePopupRequests final : public Popups::Streams::IFeaturePopupRequests, public Popups::Streams::IFeaturePopupHides {
 public:
  using Inject = engine::di::Deps<engine::di::Lazy<Themes::ThemeUnlockPopupController>>;
  using Interfaces = engine::di::Interfaces<Popups::Streams::IFeaturePopupRequests, Popups::Streams::IFeaturePopupHides>;
  explicit ThemePopupRequests(engine::di::LazyRef<Themes::ThemeUnlockPopupController> popup) : popup(std::move(popup)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Popups::Streams::ShowRequest> observer) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Popups::Streams::HideRequest> observer) override;

 private:
  engine::di::LazyRef<Themes::ThemeUnlockPopupController> popup;
};

/// The end-of-level menu's crossed theme (as just unlocked) and the themes menu's tapped theme ask for the popup.
class EndGameThemePopups final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<engine::di::Lazy<Common::IObservable<EndGame::WantToShowThemePopupFromEndGame>>,
                                  Themes::ThemeUnlockPopupController, Themes::ThemesMenuController>;
  EndGameThemePopups(engine::di::LazyRef<Common::IObservable<EndGame::WantToShowThemePopupFromEndGame>> requests,
                     std::shared_ptr<Themes::ThemeUnlockPopupController> popup,
                     std::shared_ptr<Themes::ThemesMenuController> menu)
      : requests(std::move(requests)), popup(std::move(popup)), menu(std::move(menu)) {}

 protected:
  void InitializeController() override;

 private:
  engine::di::LazyRef<Common::IObservable<EndGame::WantToShowThemePopupFromEndGame>> requests;
  std::shared_ptr<Themes::ThemeUnlockPopupController> popup;
  std::shared_ptr<Themes::ThemesMenuController> menu;
};

/// Binds the popup, its routing, its view ("Popup/ThemeUnlock/Root") and the end-of-level requests.
void BindThemeUnlockPopup(engine::di::Container& c);

}  // namespace Lettora::Scripts::Runtime::Root
