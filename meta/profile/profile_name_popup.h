#pragma once
/// The name popup of the first-time tutorial (kind 58) and the tutorial's
/// name step. While the popup is open, Save sends the typed name: a name
/// refused for its length or for bad behaviour shows the invalid-name text
/// and the popup stays; any other answer closes it, accepted only when the
/// name was taken. A player who already has a name of their own finds it
/// typed in.

#include <memory>

#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween_manager.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "meta/popups/streams/popup_streams.h"
#include "meta/profile/profile_menu_parts.h"
#include "meta/profile/profile_user_info.h"
#include "meta/profile/profile_welcome_pack.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"

namespace Localization {
class ILocalizationManager;
}

namespace Lettora::Scripts::Runtime::Profile {

class ProfileUserNameTutorialPopupController final : public Common::AbstractController,
                                                      public virtual Common::IObservable<WantToHideProfileUserNamePopup> {
 public:
  static constexpr const char* minMaxLocalisationKey = "Profile_UserName_Tutorial_Length";
  static constexpr double kInvalidFadeSeconds = 0.5;

  struct Dependencies {
    std::shared_ptr<::Popups::IPopupController<Popups::PopupType>> popups;
    std::shared_ptr<ProfileUserInfoService> userInfo;
    // The local copy in front of the game service, as every profile read goes.
    std::shared_ptr<ProfileLocalUserService> userService;
    engine::di::Id<"Popup/ProfileUserName", ProfileUserNameTutorialPopupExposer> exposer;
    std::shared_ptr<::Localization::ILocalizationManager> localization;
    engine::di::Optional<engine::tween::TweenManager> tweens;
  };
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToHideProfileUserNamePopup>>;

  explicit ProfileUserNameTutorialPopupController(Dependencies deps) : deps(std::move(deps)) {}
  ~ProfileUserNameTutorialPopupController() override;

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToHideProfileUserNamePopup> o) override {
    return hides.SubscribeObserver(std::move(o));
  }

 protected:
  void InitializeController() override;

 private:
  void Reset();
  void Open();
  engine::tasks::Task<> PopupLife(engine::tasks::CancellationToken token);
  engine::tasks::Task<> SetTextFieldToNoneDefaultName(engine::tasks::CancellationToken token);

  Dependencies deps;
  engine::rx::Subject<WantToHideProfileUserNamePopup> hides;
  std::unique_ptr<engine::tasks::CancellationTokenSource> lifetime;
};

/// The tutorial's name step: asks for the popup and ends Ok once it closed accepted.
ProfileSetNameThenWelcomePackTutorialService::NameStep MakeNameStep(
    std::shared_ptr<engine::rx::Subject<WantToShowProfileUserNamePopup>> requests,
    std::shared_ptr<::Popups::IPopupController<Popups::PopupType>> popups);

/// The profile's popups as the router takes them: the error popup (48) and
/// the name popup (58) shown, the name popup closed with Accept or AcceptError.
class ProfilePopupRequests final : public Popups::Streams::IFeaturePopupRequests {
 public:
  using Errors = Common::IObservable<WantToShowProfileErrorPopup>;
  using Names = engine::rx::Subject<WantToShowProfileUserNamePopup>;
  using Inject = engine::di::Deps<engine::di::Lazy<Errors>, Names>;
  using Interfaces = engine::di::Interfaces<Popups::Streams::IFeaturePopupRequests>;
  ProfilePopupRequests(engine::di::LazyRef<Errors> errors, std::shared_ptr<Names> names)
      : errors(std::move(errors)), names(std::move(names)) {}
  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<::Popups::WantToShowPopup<Popups::PopupType>> observer) override;

 private:
  engine::di::LazyRef<Errors> errors;
  std::shared_ptr<Names> names;
};

class ProfilePopupHides final : public Popups::Streams::IFeaturePopupHides {
 public:
  using Hides = Common::IObservable<WantToHideProfileUserNamePopup>;
  using Inject = engine::di::Deps<engine::di::Lazy<Hides>>;
  using Interfaces = engine::di::Interfaces<Popups::Streams::IFeaturePopupHides>;
  explicit ProfilePopupHides(engine::di::LazyRef<Hides> hides) : hides(std::move(hides)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToHidePopup> observer) override;

 private:
  engine::di::LazyRef<Hides> hides;
};

}  // namespace Lettora::Scripts::Runtime::Profile
