#pragma once
/// A feature's show requests as the router takes them, when each of its
/// signals asks for one popup kind. Lazy: the signals come from controllers
/// that read the popup queue the router feeds.

#include <memory>

#include "engine/di/inject.h"
#include "engine/rx/select.h"
#include "foundations/streams/observable_contract.h"
#include "meta/popups/streams/popup_streams.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"

namespace Lettora::Scripts::Runtime::Popups::Streams {

template <class TSignal, PopupType Kind>
class SignalPopupRequests final : public IFeaturePopupRequests {
 public:
  using Requests = Common::IObservable<TSignal>;
  using Inject = engine::di::Deps<engine::di::Lazy<Requests>>;
  using Interfaces = engine::di::Interfaces<IFeaturePopupRequests>;
  explicit SignalPopupRequests(engine::di::LazyRef<Requests> requests) : requests(std::move(requests)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToShowPopup<PopupType>> observer) override {
    return (requests.Get()->AsObservable() |
            engine::rx::Select([](const TSignal&) { return ::Popups::WantToShowPopup<PopupType>{Kind}; }))
        .SubscribeObserver(std::move(observer));
  }

 private:
  engine::di::LazyRef<Requests> requests;
};

}  // namespace Lettora::Scripts::Runtime::Popups::Streams
