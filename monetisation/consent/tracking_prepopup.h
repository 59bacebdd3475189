#pragma once
/// Around the tracking prompt: its signals, the pre-popup's view and the two
/// "pre_att" analytics events. On this platform there is no prompt, so the
/// prompt's signals never come and nothing asks for the pre-popup; the view
/// and the events still follow the popup queue.
///
/// Pre-popup view, on every state of the popup queue for kind iOSATTPrePopup:
/// | transition | what happens                                             |
/// |------------|----------------------------------------------------------|
/// | Opening    | the root becomes active                                  |
/// | Closed     | iOSATTPrepopupEndDisplay, then the root becomes inactive |
///
/// Events: a GDPR popup opening waits for the next iOSATTWillShowPopup at
/// which the stored consent is Yes (a newer opening replaces the wait), then
/// "pre_att" {action "yes", content "gdpr"}; each end of the pre-popup gives
/// "pre_att" {action "next", content "classic"}.
///
/// The controllers are made over a game's own popup kinds (any enumeration
/// with `GDPR` and `iOSATTPrePopup`); the shipped game's are named below.

#include <cstdint>
#include <memory>
#include <utility>

#include "shared/account/user_account_contracts.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/controllers/binding_extensions.h"
#include "foundations/streams/observable_contract.h"
#include "shared/popups/popup_type.h"
#include "telemetry/analytics/event_logger.h"
#include "ui/flow/popups/popup_models.h"

namespace engine::rx {
class MainThreadScheduler;
}
namespace engine::scene {
class GameObject;
}

namespace Common::iOSATTPopup::Runtime {

struct iOSATTPopupAnswered {};
struct iOSATTWantToShowPrepopup {};
struct iOSATTWillShowPopup {};
struct iOSATTPrepopupEndDisplay {};

enum class iOSATTPopupShouldShowPrePopup : int32_t { DontShow = 0, ShowBeforeiOSATTPopup = 1 };

using ShippedPopupType = Lettora::Scripts::Runtime::Popups::PopupType;
using GamePopupController = ::Popups::IPopupController<ShippedPopupType>;

/// The prompt's signals, each delivered on the main thread and not replayed.
/// They stand apart from the step's controller so that readers of one signal
/// do not depend on the whole step; a platform with a prompt sends on them.
class iOSATTPopupSignals final : public virtual Common::IObservable<iOSATTPopupAnswered>,
                                 public virtual Common::IObservable<iOSATTWantToShowPrepopup>,
                                 public virtual Common::IObservable<iOSATTWillShowPopup> {
 public:
  using Inject = engine::di::Deps<engine::rx::MainThreadScheduler>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<iOSATTPopupAnswered>,
                                            Common::IObservable<iOSATTWantToShowPrepopup>,
                                            Common::IObservable<iOSATTWillShowPopup>>;
  explicit iOSATTPopupSignals(std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
      : scheduler_(std::move(scheduler)) {}

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<iOSATTPopupAnswered> observer) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<iOSATTWantToShowPrepopup> observer) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<iOSATTWillShowPopup> observer) override;

  void Answered() { answered_.OnNext({}); }
  void WantToShowPrepopup() { wantToShowPrepopup_.OnNext({}); }
  void WillShowPopup() { willShowPopup_.OnNext({}); }

 private:
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
  engine::rx::Subject<iOSATTPopupAnswered> answered_;
  engine::rx::Subject<iOSATTWantToShowPrepopup> wantToShowPrepopup_;
  engine::rx::Subject<iOSATTWillShowPopup> willShowPopup_;
};

class IiOSATTPopupShouldShowPrePopupProperty {
 public:
  virtual ~IiOSATTPopupShouldShowPrePopupProperty() = default;
  virtual const engine::rx::IReadOnlyReactiveProperty<iOSATTPopupShouldShowPrePopup>& ShouldShowPrePopup() const = 0;
};

/// The pre-popup's view apart from the game's popup kinds: what one transition
/// of the pre-popup's own popup does, and the never-changing answer.
class iOSATTPrePopupView : public Common::AbstractController,
                           public virtual Common::IObservable<iOSATTPrepopupEndDisplay>,
                           public IiOSATTPopupShouldShowPrePopupProperty {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<iOSATTPrepopupEndDisplay> observer) override {
    return endDisplay_.SubscribeObserver(std::move(observer));
  }
  const engine::rx::IReadOnlyReactiveProperty<iOSATTPopupShouldShowPrePopup>& ShouldShowPrePopup() const override {
    return shouldShow_;
  }

 protected:
  explicit iOSATTPrePopupView(std::shared_ptr<engine::scene::GameObject> root) : root_(std::move(root)) {}
  /// Throws ArgumentOutOfRangeException for a value that is not a transition.
  void Follow(::Popups::PopupTransitionState transition);

 private:
  std::shared_ptr<engine::scene::GameObject> root_;
  engine::rx::Subject<iOSATTPrepopupEndDisplay> endDisplay_;
  engine::rx::ReactiveProperty<iOSATTPopupShouldShowPrePopup> shouldShow_{iOSATTPopupShouldShowPrePopup::DontShow};
};

/// The view on the popup queue of a game whose kinds are `TPopupType` (an
/// enumeration with `iOSATTPrePopup`).
template <class TPopupType>
class iOSATTPrePopupControllerFor final : public iOSATTPrePopupView {
 public:
  using PopupController = ::Popups::IPopupController<TPopupType>;
  using Inject =
      engine::di::Deps<PopupController, engine::di::Id<"Popup/iOSATTPrePopup/Root", engine::scene::GameObject>>;
  using Interfaces =
      engine::di::Interfaces<Common::IObservable<iOSATTPrepopupEndDisplay>, IiOSATTPopupShouldShowPrePopupProperty>;

  iOSATTPrePopupControllerFor(std::shared_ptr<PopupController> popups, std::shared_ptr<engine::scene::GameObject> root)
      : iOSATTPrePopupView(std::move(root)), popups_(std::move(popups)) {}

 protected:
  void InitializeController() override {
    Disposable.Add(popups_->CurrentPopupState().Subscribe([this](const ::Popups::PopupState<TPopupType>& state) {
      if (state.CustomInfo == TPopupType::iOSATTPrePopup) Follow(state.TransitionState);
    }));
  }

 private:
  std::shared_ptr<PopupController> popups_;
};

/// The two "pre_att" events apart from the game's popup kinds.
class iOSATTPrePopupTags : public Common::AbstractController {
 protected:
  iOSATTPrePopupTags(std::shared_ptr<Common::IObservable<iOSATTWillShowPopup>> willShowPopup,
                     std::shared_ptr<User::IUserAccountAndPreferencesController> user,
                     std::shared_ptr<Common::IObservable<iOSATTPrepopupEndDisplay>> endDisplay,
                     std::shared_ptr<Analytics::IEventLogger> eventLogger,
                     std::shared_ptr<Analytics::IParameterListPool> parameterListPool)
      : willShowPopup_(std::move(willShowPopup)),
        user_(std::move(user)),
        endDisplay_(std::move(endDisplay)),
        eventLogger_(std::move(eventLogger)),
        parameterListPool_(std::move(parameterListPool)) {}

  /// A GDPR popup starts opening: wait, in place of any earlier wait, for a prompt while the consent is Yes.
  void OnGdprOpening();
  /// The end-of-display event, and the wait's end with the controller.
  void TagEndsOfDisplay();

 private:
  void LogPreAtt(const char* action, const char* content);

  std::shared_ptr<Common::IObservable<iOSATTWillShowPopup>> willShowPopup_;
  std::shared_ptr<User::IUserAccountAndPreferencesController> user_;
  std::shared_ptr<Common::IObservable<iOSATTPrepopupEndDisplay>> endDisplay_;
  std::shared_ptr<Analytics::IEventLogger> eventLogger_;
  std::shared_ptr<Analytics::IParameterListPool> parameterListPool_;
  engine::rx::SerialDisposable gdprWait_;
};

/// The events over the popup queue of a game whose kinds are `TPopupType` (an
/// enumeration with `GDPR`).
template <class TPopupType>
class iOSATTPrePopupTagControllerFor final : public iOSATTPrePopupTags {
 public:
  using PopupController = ::Popups::IPopupController<TPopupType>;
  using Inject = engine::di::Deps<PopupController, Common::IObservable<iOSATTWillShowPopup>,
                                  User::IUserAccountAndPreferencesController,
                                  Common::IObservable<iOSATTPrepopupEndDisplay>, Analytics::IEventLogger,
                                  Analytics::IParameterListPool>;
  using Interfaces = engine::di::Interfaces<>;

  iOSATTPrePopupTagControllerFor(std::shared_ptr<PopupController> popups,
                                 std::shared_ptr<Common::IObservable<iOSATTWillShowPopup>> willShowPopup,
                                 std::shared_ptr<User::IUserAccountAndPreferencesController> user,
                                 std::shared_ptr<Common::IObservable<iOSATTPrepopupEndDisplay>> endDisplay,
                                 std::shared_ptr<Analytics::IEventLogger> eventLogger,
                                 std::shared_ptr<Analytics::IParameterListPool> parameterListPool)
      : iOSATTPrePopupTags(std::move(willShowPopup), std::move(user), std::move(endDisplay), std::move(eventLogger),
                           std::move(parameterListPool)),
        popups_(std::move(popups)) {}

 protected:
  void InitializeController() override {
    Disposable.Add(popups_->CurrentPopupState().Subscribe([this](const ::Popups::PopupState<TPopupType>& state) {
      if (state.CustomInfo == TPopupType::GDPR && state.TransitionState == ::Popups::PopupTransitionState::Opening)
        OnGdprOpening();
    }));
    TagEndsOfDisplay();
  }

 private:
  std::shared_ptr<PopupController> popups_;
};

/// Binds the pre-popup's view, then its events, over the popup queue of `TPopupType`.
template <class TPopupType>
class iOSATTPrePopupInstallerFor final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    Common::BindingExtensions::BindController<iOSATTPrePopupControllerFor<TPopupType>>(container);
    Common::BindingExtensions::BindController<iOSATTPrePopupTagControllerFor<TPopupType>>(container);
  }
};

// The shipped game's kinds; made once, in the library.
using iOSATTPrePopupController = iOSATTPrePopupControllerFor<ShippedPopupType>;
using iOSATTPrePopupTagController = iOSATTPrePopupTagControllerFor<ShippedPopupType>;
using iOSATTPrePopupInstaller = iOSATTPrePopupInstallerFor<ShippedPopupType>;
extern template class iOSATTPrePopupControllerFor<ShippedPopupType>;
extern template class iOSATTPrePopupTagControllerFor<ShippedPopupType>;
extern template class iOSATTPrePopupInstallerFor<ShippedPopupType>;

}  // namespace Common::iOSATTPopup::Runtime
