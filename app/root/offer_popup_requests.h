#pragma once
/// An offer popup's show and hide requests as the router takes them, from its
/// flow controller's own signals: each show signal asks for the popup's kind,
/// each hide signal closes the open popup with its reason.

#include <utility>

#include "engine/di/inject.h"
#include "engine/rx/select.h"
#include "meta/popups/streams/popup_streams.h"
#include "shared/popups/popup_type.h"

namespace Lettora::Scripts::Runtime::Shop::Controllers {

template <class Flow, class Show, class Hide, Popups::PopupType Kind>
class OfferPopupRequests final : public Popups::Streams::IFeaturePopupRequests, public Popups::Streams::IFeaturePopupHides {
 public:
  // Lazy: the flow waits on the popup queue, which reads these requests.
  using Inject = engine::di::Deps<engine::di::Lazy<Flow>>;
  using Interfaces = engine::di::Interfaces<Popups::Streams::IFeaturePopupRequests, Popups::Streams::IFeaturePopupHides>;
  explicit OfferPopupRequests(engine::di::LazyRef<Flow> flow) : flow(std::move(flow)) {}

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToShowPopup<Popups::PopupType>> observer) override {
    const auto controller = flow.Get();
    const Common::IObservable<Show>& shows = *controller;
    return (shows.AsObservable() | engine::rx::Select([](const Show&) { return ::Popups::WantToShowPopup<Popups::PopupType>{Kind}; }))
        .SubscribeObserver(std::move(observer));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToHidePopup> observer) override {
    const auto controller = flow.Get();
    const Common::IObservable<Hide>& hides = *controller;
    return (hides.AsObservable() | engine::rx::Select([](const Hide& hide) { return ::Popups::WantToHidePopup{hide.Reason}; }))
        .SubscribeObserver(std::move(observer));
  }

 private:
  engine::di::LazyRef<Flow> flow;
};

}  // namespace Lettora::Scripts::Runtime::Shop::Controllers
