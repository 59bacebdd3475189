#pragma once
/// The popup router: the three observables the popup queue reads. Every
/// feature's popup signal becomes one show request of a popup kind; the
/// shared popup buttons and the features' hide signals become hide requests
/// with a closing reason; a menu change can close the open popup.
///
/// Routed so far (the game's other features are not wired to the router yet):
///
/// | stream                                | source                                          | request          |
/// |---------------------------------------|-------------------------------------------------|------------------|
/// | WantToShowPopupStream                 | WantToShowGdprPopup                             | show GDPR (2)    |
/// | WantToHidePopupStream                 | "Popup/Gdpr/AcceptButton" leaves its Clicked    | hide, Close (8)  |
/// |                                       | state (its click animation has finished)        |                  |
/// | WantToHidePopupWhenChangingMenuStream | nothing: it never emits                         | -                |
///
/// All three are hot: they route synchronously, keep no state, and a late
/// subscriber misses earlier events.

#include <memory>
#include <utility>

#include "engine/di/inject.h"
#include "engine/rx/basic_sources.h"
#include "engine/rx/select.h"
#include "foundations/streams/hot_streams.h"
#include "meta/popups/popup_type.h"
#include "monetisation/consent/gdpr_signals.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/widgets/animator/generated_animators.h"

namespace Lettora::Scripts::Runtime::Popups::Streams {

using GdprAcceptButtonDispatcher = Kiv::GeneratedEventDispatcher::CommonButtonAC::CommonButtonACDispatcher;

template <class TLevelConfigData>
class WantToShowPopupStream final : public Common::AbstractHotStream<::Popups::WantToShowPopup<PopupType>> {
 public:
  using Inject = engine::di::Deps<Common::IObservable<Gdpr::WantToShowGdprPopup>>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<::Popups::WantToShowPopup<PopupType>>>;

  explicit WantToShowPopupStream(std::shared_ptr<Common::IObservable<Gdpr::WantToShowGdprPopup>> wantToShowGdprPopup)
      : wantToShowGdprPopup_(std::move(wantToShowGdprPopup)) {}

 protected:
  engine::rx::Observable<::Popups::WantToShowPopup<PopupType>> Describe() override {
    return wantToShowGdprPopup_->AsObservable() | engine::rx::Select([](const Gdpr::WantToShowGdprPopup&) {
             return ::Popups::WantToShowPopup<PopupType>{PopupType::GDPR};
           });
  }

 private:
  std::shared_ptr<Common::IObservable<Gdpr::WantToShowGdprPopup>> wantToShowGdprPopup_;
};

template <class TLevelConfigData>
class WantToHidePopupStream final : public Common::AbstractHotStream<::Popups::WantToHidePopup> {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"Popup/Gdpr/AcceptButton", GdprAcceptButtonDispatcher>>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<::Popups::WantToHidePopup>>;

  explicit WantToHidePopupStream(std::shared_ptr<GdprAcceptButtonDispatcher> gdprAcceptButton)
      : gdprAcceptButton_(std::move(gdprAcceptButton)) {}

 protected:
  engine::rx::Observable<::Popups::WantToHidePopup> Describe() override {
    // The dispatcher is a scene object: the observable keeps it alive as long as it is subscribed.
    auto button = gdprAcceptButton_;
    return button->BaseLayerClickedExitSubject.AsObservable() | engine::rx::Select([button](engine::rx::Unit) {
             return ::Popups::WantToHidePopup{::Popups::PopupClosingReason::Close};
           });
  }

 private:
  std::shared_ptr<GdprAcceptButtonDispatcher> gdprAcceptButton_;
};

class WantToHidePopupWhenChangingMenuStream final : public Common::AbstractHotStream<engine::rx::Unit>,
                                                    public ::Popups::IWantToHidePopupWhenChangingMenuStream {
 public:
  using Interfaces = engine::di::Interfaces<::Popups::IWantToHidePopupWhenChangingMenuStream>;

 protected:
  engine::rx::Observable<engine::rx::Unit> Describe() override { return engine::rx::Never<engine::rx::Unit>(); }
};

}  // namespace Lettora::Scripts::Runtime::Popups::Streams
