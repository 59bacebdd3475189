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

#include <cstdint>
#include <memory>

#include "app/account/user_account_contracts.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "meta/popups/popup_type.h"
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

using GamePopupController = ::Popups::IPopupController<Lettora::Scripts::Runtime::Popups::PopupType>;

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

class iOSATTPrePopupController final : public Common::AbstractController,
                                       public virtual Common::IObservable<iOSATTPrepopupEndDisplay>,
                                       public IiOSATTPopupShouldShowPrePopupProperty {
 public:
  using Inject =
      engine::di::Deps<GamePopupController, engine::di::Id<"Popup/iOSATTPrePopup/Root", engine::scene::GameObject>>;
  using Interfaces =
      engine::di::Interfaces<Common::IObservable<iOSATTPrepopupEndDisplay>, IiOSATTPopupShouldShowPrePopupProperty>;

  iOSATTPrePopupController(std::shared_ptr<GamePopupController> popups, std::shared_ptr<engine::scene::GameObject> root)
      : popups_(std::move(popups)), root_(std::move(root)) {}

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<iOSATTPrepopupEndDisplay> observer) override {
    return endDisplay_.SubscribeObserver(std::move(observer));
  }
  const engine::rx::IReadOnlyReactiveProperty<iOSATTPopupShouldShowPrePopup>& ShouldShowPrePopup() const override {
    return shouldShow_;
  }

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<GamePopupController> popups_;
  std::shared_ptr<engine::scene::GameObject> root_;
  engine::rx::Subject<iOSATTPrepopupEndDisplay> endDisplay_;
  engine::rx::ReactiveProperty<iOSATTPopupShouldShowPrePopup> shouldShow_{iOSATTPopupShouldShowPrePopup::DontShow};
};

class iOSATTPrePopupTagController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<GamePopupController, Common::IObservable<iOSATTWillShowPopup>,
                                  User::IUserAccountAndPreferencesController,
                                  Common::IObservable<iOSATTPrepopupEndDisplay>, Analytics::IEventLogger,
                                  Analytics::IParameterListPool>;
  using Interfaces = engine::di::Interfaces<>;

  iOSATTPrePopupTagController(std::shared_ptr<GamePopupController> popups,
                              std::shared_ptr<Common::IObservable<iOSATTWillShowPopup>> willShowPopup,
                              std::shared_ptr<User::IUserAccountAndPreferencesController> user,
                              std::shared_ptr<Common::IObservable<iOSATTPrepopupEndDisplay>> endDisplay,
                              std::shared_ptr<Analytics::IEventLogger> eventLogger,
                              std::shared_ptr<Analytics::IParameterListPool> parameterListPool)
      : popups_(std::move(popups)),
        willShowPopup_(std::move(willShowPopup)),
        user_(std::move(user)),
        endDisplay_(std::move(endDisplay)),
        eventLogger_(std::move(eventLogger)),
        parameterListPool_(std::move(parameterListPool)) {}

 protected:
  void InitializeController() override;

 private:
  void LogPreAtt(const char* action, const char* content);

  std::shared_ptr<GamePopupController> popups_;
  std::shared_ptr<Common::IObservable<iOSATTWillShowPopup>> willShowPopup_;
  std::shared_ptr<User::IUserAccountAndPreferencesController> user_;
  std::shared_ptr<Common::IObservable<iOSATTPrepopupEndDisplay>> endDisplay_;
  std::shared_ptr<Analytics::IEventLogger> eventLogger_;
  std::shared_ptr<Analytics::IParameterListPool> parameterListPool_;
  engine::rx::SerialDisposable gdprWait_;
};

/// Binds the pre-popup's view, then its events.
class iOSATTPrePopupInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Common::iOSATTPopup::Runtime
