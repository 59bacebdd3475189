/*
 * Turns vibration requests into streams that emit only while the user's vibration setting is on.
 * Requests come from a subject and, for some streams, from an extra source such as a timeline
 * signal; Describe joins them and applies the setting. The installer binds the concrete stream
 * classes in the container.
 */
#include "shared/vibrations/vibration_streams.h"

#include <tuple>

#include "engine/di/container.h"
#include "engine/rx/basic_sources.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/where.h"
#include "engine/rx/with_latest_from.h"
#include "foundations/controllers/binding_extensions.h"

namespace Vibrations {

namespace detail {

template <class TInterface, Shape kShape>
engine::rx::Observable<engine::rx::Unit> CurrentSettingVibrationStream<TInterface, kShape>::Describe() {
  using engine::rx::Unit;
  auto user = user_;
  // The setting is read anew for every request, so switching it affects the next request without a
  // new subscription.
  auto on = engine::rx::Where([user](const Unit&) { return user->VibrationsToggled().Value().Toggled; });
  if constexpr (kShape == Shape::MergedWithNever) {
    // The filter comes after the merge, so extra requests obey the setting just as the subject's
    // do.
    return engine::rx::Merge(subject_.AsObservable(), ExtraRequests()) | on;
  } else {
    return subject_.AsObservable() | on;
  }
}

template <class TInterface, Shape kShape>
engine::rx::Observable<engine::rx::Unit> CurrentSettingVibrationStream<TInterface, kShape>::ExtraRequests() {
  // Never neither emits nor completes, so by default the merge adds no requests and stays open
  // even if the subject completes.
  return engine::rx::Never<engine::rx::Unit>();
}

// The member templates are defined in this source file, so each combination used elsewhere must be
// instantiated here or it will not link.
template class CurrentSettingVibrationStream<lib::ISimpleLightVibrationStream, Shape::MergedWithNever>;
template class CurrentSettingVibrationStream<lib::ISimpleMediumVibrationStream, Shape::MergedWithNever>;
template class CurrentSettingVibrationStream<lib::ISimpleHeavyVibrationStream, Shape::MergedWithNever>;
template class CurrentSettingVibrationStream<lib::IHapticSelectionVibrationStream, Shape::SubjectAlone>;
template class CurrentSettingVibrationStream<lib::IHapticSuccessVibrationStream, Shape::MergedWithNever>;
template class CurrentSettingVibrationStream<lib::IHapticFailureVibrationStream, Shape::MergedWithNever>;

}  // namespace detail

engine::rx::Observable<engine::rx::Unit> SimpleLightVibrationStream::ExtraRequests() {
  // The receiver, the signal set and the signal itself may each be absent; the stream then still
  // serves requests made through its subject.
  if (!receiver_ || !signals_ || !signals_->SimpleLightVibrationSignal) return engine::rx::Never<engine::rx::Unit>();
  return receiver_->OnSignal(*signals_->SimpleLightVibrationSignal);
}

engine::rx::Observable<engine::rx::Unit> HapticWarningVibrationStream::Describe() {
  using engine::rx::Unit;
  // Here the setting arrives as a stream: each request is paired with its latest value, and a
  // request made before the first value is dropped.
  return engine::rx::Merge(subject_.AsObservable(), engine::rx::Never<Unit>()) |
         engine::rx::WithLatestFrom(toggled_->AsObservable(),
                                    [](const Unit&, const User::VibrationsToggled& setting) { return setting.Toggled; }) |
         engine::rx::Where([](bool toggled) { return toggled; }) |
         engine::rx::Select([](bool) { return Unit{}; });
}

void VibrationInstaller::InstallBindings(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  // A new stream class needs its own line in this list for the installer to bind it.
  B::BindStream<SimpleMediumVibrationStream>(container);
  B::BindStream<SimpleHeavyVibrationStream>(container);
  B::BindStream<SimpleLightVibrationStream>(container);
  B::BindStream<HapticSelectionVibrationStream>(container);
  B::BindStream<HapticSuccessVibrationStream>(container);
  B::BindStream<HapticWarningVibrationStream>(container);
  B::BindStream<HapticFailureVibrationStream>(container);
}

}  // namespace Vibrations
