#pragma once
/// The seven haptic request streams of both games, which the haptics library
/// plays. Vibrate() asks for one haptic; the request goes through only while
/// the player's vibrations setting is on at that moment: dropped otherwise,
/// never delayed, so switching vibrations on replays nothing. The warning
/// stream reads the setting from the account's stream of changes and drops a
/// request made before that stream has given any value; the six others read
/// the account's current value.

#include <memory>

#include "shared/account/user_account_contracts.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/rx/types.h"
#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "foundations/streams/hot_streams.h"
#include "platform/device_services/vibrations.h"

namespace Vibrations {

namespace detail {

enum class Shape { MergedWithNever, SubjectAlone };

/// A request stream gated by the current value of the vibrations setting.
template <class TInterface, Shape kShape>
class CurrentSettingVibrationStream : public Common::AbstractHotStream<engine::rx::Unit>, public TInterface {
 public:
  using Inject = engine::di::Deps<User::IUserAccountAndPreferencesController>;
  using Interfaces = engine::di::Interfaces<TInterface>;

  explicit CurrentSettingVibrationStream(std::shared_ptr<User::IUserAccountAndPreferencesController> user)
      : user_(std::move(user)) {}

  void Vibrate() override { subject_.OnNext(engine::rx::Unit{}); }

 protected:
  engine::rx::Observable<engine::rx::Unit> Describe() override;
  /// Requests that come from elsewhere than Vibrate(), gated the same way.
  virtual engine::rx::Observable<engine::rx::Unit> ExtraRequests();

 private:
  std::shared_ptr<User::IUserAccountAndPreferencesController> user_;
  engine::rx::Subject<engine::rx::Unit> subject_;
};

}  // namespace detail

/// The timeline signal that asks for a light impact (scene data).
class VibrationSignalsExposer final : public engine::scene::Behaviour {
 public:
  std::shared_ptr<const engine::scene::SignalAsset> SimpleLightVibrationSignal;
};

namespace lib = Common::Vibrations::Runtime;

/// Also takes the light signal of the timelines that reach the receiver bound
/// as "VibrationsSignalReceiver" (none bound, or no signal: Vibrate() only).
class SimpleLightVibrationStream final
    : public detail::CurrentSettingVibrationStream<lib::ISimpleLightVibrationStream, detail::Shape::MergedWithNever> {
 public:
  using Inject = engine::di::Deps<User::IUserAccountAndPreferencesController,
                                  engine::di::Optional<engine::di::Id<"VibrationsSignalReceiver", engine::scene::SignalReceiver>>,
                                  engine::di::Optional<VibrationSignalsExposer>>;
  SimpleLightVibrationStream(std::shared_ptr<User::IUserAccountAndPreferencesController> user,
                             std::shared_ptr<engine::scene::SignalReceiver> receiver,
                             std::shared_ptr<VibrationSignalsExposer> signals)
      : CurrentSettingVibrationStream(std::move(user)), receiver_(std::move(receiver)), signals_(std::move(signals)) {}

 protected:
  engine::rx::Observable<engine::rx::Unit> ExtraRequests() override;

 private:
  std::shared_ptr<engine::scene::SignalReceiver> receiver_;
  std::shared_ptr<VibrationSignalsExposer> signals_;
};
class SimpleMediumVibrationStream final
    : public detail::CurrentSettingVibrationStream<lib::ISimpleMediumVibrationStream, detail::Shape::MergedWithNever> {
 public:
  using CurrentSettingVibrationStream::CurrentSettingVibrationStream;
};
class SimpleHeavyVibrationStream final
    : public detail::CurrentSettingVibrationStream<lib::ISimpleHeavyVibrationStream, detail::Shape::MergedWithNever> {
 public:
  using CurrentSettingVibrationStream::CurrentSettingVibrationStream;
};
class HapticSelectionVibrationStream final
    : public detail::CurrentSettingVibrationStream<lib::IHapticSelectionVibrationStream, detail::Shape::SubjectAlone> {
 public:
  using CurrentSettingVibrationStream::CurrentSettingVibrationStream;
};
class HapticSuccessVibrationStream final
    : public detail::CurrentSettingVibrationStream<lib::IHapticSuccessVibrationStream, detail::Shape::MergedWithNever> {
 public:
  using CurrentSettingVibrationStream::CurrentSettingVibrationStream;
};
class HapticFailureVibrationStream final
    : public detail::CurrentSettingVibrationStream<lib::IHapticFailureVibrationStream, detail::Shape::MergedWithNever> {
 public:
  using CurrentSettingVibrationStream::CurrentSettingVibrationStream;
};

/// Gated by the latest value of the account's vibrations stream; a change of the setting alone emits nothing.
class HapticWarningVibrationStream final : public Common::AbstractHotStream<engine::rx::Unit>,
                                           public lib::IHapticWarningVibrationStream {
 public:
  using Inject = engine::di::Deps<Common::IObservable<User::VibrationsToggled>>;
  using Interfaces = engine::di::Interfaces<lib::IHapticWarningVibrationStream>;

  explicit HapticWarningVibrationStream(std::shared_ptr<Common::IObservable<User::VibrationsToggled>> toggled)
      : toggled_(std::move(toggled)) {}

  void Vibrate() override { subject_.OnNext(engine::rx::Unit{}); }

 protected:
  engine::rx::Observable<engine::rx::Unit> Describe() override;

 private:
  std::shared_ptr<Common::IObservable<User::VibrationsToggled>> toggled_;
  engine::rx::Subject<engine::rx::Unit> subject_;
};

/// Binds the seven streams, each to its interface, created at once: medium,
/// heavy, light, selection, success, warning, failure.
class VibrationInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Vibrations
