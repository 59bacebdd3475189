#pragma once
/// The shape every game's navigation streams share: each source is filtered on
/// its value and on the menu and popup state read at that moment, turned into
/// an interstitial wish (a constant false, or the pacing answer for the
/// source's switch, asked when the value arrives), merged in the stream's order
/// and finally turned into the display request.
///
///   source a:  --x-----y--      (y filtered out)
///   source b:  -----z-----
///   merged:    --w1--w2---      each wi the wish of its value, in arrival order
///   request:   --P1--P2---      WantToDisplayMenuParameters{wi}

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/rx/merge.h"
#include "engine/rx/observable.h"
#include "engine/rx/select.h"
#include "engine/rx/where.h"
#include "shared/ads/ad_rules_contracts.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Boot::Navigation {

using Wish = engine::rx::Observable<bool>;
using Allowed = Lettora::Scripts::Runtime::Ads::IInterstitialAllowedService;

/// The values of `source` that pass `filter`, each wishing for an
/// interstitial as the pacing answers for `key` at that moment.
template <class T>
Wish AskingFor(const engine::rx::Observable<T>& source, std::function<bool(const T&)> filter,
               std::shared_ptr<Allowed> allowed, std::string_view key) {
  return source | engine::rx::Where([filter = std::move(filter)](const T& value) { return filter(value); }) |
         engine::rx::Select([allowed = std::move(allowed), key](const T&) {
           return allowed->CanShowInterstitialWithConfigKey(key);
         });
}

/// As AskingFor, every value passing.
template <class T>
Wish AskingFor(const engine::rx::Observable<T>& source, std::shared_ptr<Allowed> allowed, std::string_view key) {
  return AskingFor<T>(source, [](const T&) { return true; }, std::move(allowed), key);
}

/// The values of `source` that pass `filter`, never wishing for an interstitial.
template <class T>
Wish WithoutInterstitial(const engine::rx::Observable<T>& source, std::function<bool(const T&)> filter) {
  return source | engine::rx::Where([filter = std::move(filter)](const T& value) { return filter(value); }) |
         engine::rx::Select([](const T&) { return false; });
}

inline engine::rx::Observable<::Transitions::WantToDisplayMenuParameters> ToDisplayRequest(const Wish& wishes) {
  return wishes | engine::rx::Select([](bool wish) { return ::Transitions::WantToDisplayMenuParameters{wish}; });
}

inline engine::rx::Observable<::Transitions::WantToDisplayMenuParameters> ToDisplayRequest(std::vector<Wish> sources) {
  return ToDisplayRequest(engine::rx::Merge(std::move(sources)));
}

/// The values `choose` maps to a value; the others are dropped.
template <class T, class U>
engine::rx::Observable<U> Choose(const engine::rx::Observable<T>& source, std::function<std::optional<U>(const T&)> choose) {
  return source | engine::rx::Select([choose = std::move(choose)](const T& value) { return choose(value); }) |
         engine::rx::Where([](const std::optional<U>& chosen) { return chosen.has_value(); }) |
         engine::rx::Select([](const std::optional<U>& chosen) { return *chosen; });
}

/// No popup is opening, open or closing in a game's popup queue.
template <class TPopupType>
bool NoPopupShown(const ::Popups::IPopupController<TPopupType>& popups) {
  return popups.CurrentPopupState().Value().TransitionState == ::Popups::PopupTransitionState::Closed;
}

}  // namespace Boot::Navigation

// The name the sample's display intents still reach these by (`nav::` in
// sample/menus/menu_intents.h); it goes with that file's next change.
namespace Lettora::Scripts::Runtime::Transitions::detail {
using namespace ::Boot::Navigation;
}
