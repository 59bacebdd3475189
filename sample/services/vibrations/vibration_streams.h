#pragma once
/// The sample game's seven haptic request streams, which the haptics library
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
#include "foundations/streams/hot_streams.h"
#include "platform/device_services/vibrations.h"

namespace SampleGame::Scripts::Vibrations {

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

 private:
  std::shared_ptr<User::IUserAccountAndPreferencesController> user_;
  engine::rx::Subject<engine::rx::Unit> subject_;
};

}  // namespace detail

namespace lib = Common::Vibrations::Runtime;

class SimpleLightVibrationStream final
    : public detail::CurrentSettingVibrationStream<lib::ISimpleLightVibrationStream, detail::Shape::MergedWithNever> {
 public:
  using CurrentSettingVibrationStream::CurrentSettingVibrationStream;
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

}  // namespace SampleGame::Scripts::Vibrations
