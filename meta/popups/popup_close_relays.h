#pragma once
/// The two close signals of the popup bases as streams the hide router reads:
/// a back-button popup and a presentation popup each ask for their close here,
/// and the router decides whether the open popup closes.

#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "shared/popups/popup_type.h"

namespace Lettora::Scripts::Runtime::Popups {

/// A relay of one close signal; no replay, so a late subscriber misses earlier closes.
template <class TSignal>
class PopupCloseRelay : public Common::AbstractController, public Common::IObservable<TSignal> {
 public:
  using Interfaces = engine::di::Interfaces<Common::IObservable<TSignal>>;

  void ClosePopup(PopupType popupType) { subject.OnNext(TSignal{popupType}); }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<TSignal> observer) override {
    return subject.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override {}

 private:
  engine::rx::Subject<TSignal> subject;
};

class BackButtonPopupController final : public PopupCloseRelay<WantToClosePopupWithBackButton> {};
class PresentationPopupCloseController final : public PopupCloseRelay<WantToClosePresentationPopup> {};

}  // namespace Lettora::Scripts::Runtime::Popups
