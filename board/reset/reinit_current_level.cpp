/*
 * Chains the reset through popups rather than calls: a press becomes a request for the ask popup,
 * and that popup's own state, coming back through the popup controller, becomes the deletion
 * request. The confirmation is derived from the deletion request. Each Describe only states how a
 * stream's values follow from its source, and other classes read them through AsObservable.
 * Nothing here deletes a file or opens a popup itself.
 */
#include "board/reset/reinit_current_level.h"

#include "engine/di/container.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/where.h"

namespace Lettora::Scripts::Runtime::ReinitCurrentLevel {

WantToShowAskConfirmationDeleteCurrentLevelSaveStream::WantToShowAskConfirmationDeleteCurrentLevelSaveStream(
    std::shared_ptr<Common::Component::Runtime::IButton> reinitLevelSaveButton)
    : reinitLevelSaveButton(std::move(reinitLevelSaveButton)) {}

engine::rx::Observable<WantToShowAskConfirmationDeleteCurrentLevelSave>
WantToShowAskConfirmationDeleteCurrentLevelSaveStream::Describe() {
  return reinitLevelSaveButton->OnClickAsObservable() |
         engine::rx::Select([](engine::rx::Unit) { return WantToShowAskConfirmationDeleteCurrentLevelSave{}; });
}

WantToDeleteCurrentSaveDataStream::WantToDeleteCurrentSaveDataStream(std::shared_ptr<PopupController> popupStateStream)
    : popupStateStream(std::move(popupStateStream)) {}

engine::rx::Observable<WantToDeleteCurrentSaveData> WantToDeleteCurrentSaveDataStream::Describe() {
  // The controller reports every state a popup passes through, so one accepted closing brings
  // Opened, Closing with Accept and Closed with Accept. Matching Closing alone lets exactly one of
  // the three through; testing the reason by itself would ask for the deletion twice.
  return popupStateStream->CurrentPopupState().AsObservable() |
         engine::rx::Where([](const ::Popups::PopupState<Proto::GamePopup>& state) {
           // The kind matters as much as the reason: accepting ReinitSaveConfirm must not count,
           // or closing the confirmation would delete again and ask for another confirmation.
           return state.CustomInfo == Proto::GamePopup::ReinitSaveAskConfirm &&
                  state.TransitionState == ::Popups::PopupTransitionState::Closing &&
                  state.ClosingReason == ::Popups::PopupClosingReason::Accept;
         }) |
         engine::rx::Select([](const ::Popups::PopupState<Proto::GamePopup>&) { return WantToDeleteCurrentSaveData{}; });
}

WantToShowConfirmDeleteCurrentSaveDataStream::WantToShowConfirmDeleteCurrentSaveDataStream(
    std::shared_ptr<LevelReset::IWantToDeleteCurrentSaveDataStream> wantToDeleteCurrentSaveDataStream)
    : wantToDeleteCurrentSaveDataStream(std::move(wantToDeleteCurrentSaveDataStream)) {}

engine::rx::Observable<WantToShowConfirmDeleteCurrentSaveData> WantToShowConfirmDeleteCurrentSaveDataStream::Describe() {
  return wantToDeleteCurrentSaveDataStream->AsObservable() |
         engine::rx::Select([](const WantToDeleteCurrentSaveData&) { return WantToShowConfirmDeleteCurrentSaveData{}; });
}

ReinitPopupRequests::ReinitPopupRequests(std::shared_ptr<IWantToShowAskConfirmationDeleteCurrentLevelSaveStream> ask,
                                         engine::di::LazyRef<IWantToShowConfirmDeleteCurrentSaveDataStream> confirm)
    : ask(std::move(ask)), confirm(std::move(confirm)) {}

engine::rx::Disposable ReinitPopupRequests::SubscribeObserver(
    engine::rx::ObserverPtr<::Popups::WantToShowPopup<Proto::GamePopup>> observer) {
  using Show = ::Popups::WantToShowPopup<Proto::GamePopup>;
  // The lazy reference is resolved here and not in the constructor, which keeps the construction
  // of the two sides apart. The returned handle covers both merged sources, so disposing it ends
  // both.
  return engine::rx::Merge(
      ask->AsObservable() |
          engine::rx::Select([](const WantToShowAskConfirmationDeleteCurrentLevelSave&) { return Show{Proto::GamePopup::ReinitSaveAskConfirm}; }),
      confirm.Get()->AsObservable() |
          engine::rx::Select([](const WantToShowConfirmDeleteCurrentSaveData&) { return Show{Proto::GamePopup::ReinitSaveConfirm}; }))
      .SubscribeObserver(std::move(observer));
}

void ReinitCurrentLevelInstaller::InstallBindings(engine::di::Container& container) {
  // AsSingle makes all readers share one instance, which a hot stream needs for its subscribers to
  // see the same signals.
  container.BindInterfacesTo<WantToShowAskConfirmationDeleteCurrentLevelSaveStream>().AsSingle().NonLazy();
  container.BindInterfacesTo<WantToDeleteCurrentSaveDataStream>().AsSingle().NonLazy();
  container.BindInterfacesTo<WantToShowConfirmDeleteCurrentSaveDataStream>().AsSingle().NonLazy();
  container.BindInterfacesTo<ReinitPopupRequests>().AsSingle().NonLazy();
}

}  // namespace Lettora::Scripts::Runtime::ReinitCurrentLevel
