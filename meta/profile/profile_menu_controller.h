#pragma once
/// The profile menu: one awaited life per opening. It reads the profile
/// under the busy overlay (the general error popup and straight back home
/// when it cannot), fills the avatar list, fades in, runs the first-time
/// tutorial when due, then waits for the first of its actions (back,
/// rename, take an avatar, open the collection) and carries it out, until
/// back (then home) or the collection (then the collection menu).
/// Every refusal of the service shows the profile error popup, whose text
/// ProfilePopupErrorController writes.

#include <memory>
#include <string>
#include <vector>

#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween_manager.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "game/foreground/foreground_busy_controller.h"
#include "meta/collections/avatar_list.h"
#include "meta/profile/profile_menu_parts.h"
#include "meta/profile/profile_user_info.h"
#include "meta/profile/profile_welcome_pack.h"
#include "meta/progress/progress_menu_signals.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"

namespace engine::io {
class IPreferences;
}
namespace engine::scene {
class Text;
}
namespace Localization {
class ILocalizationManager;
}

namespace Lettora::Scripts::Runtime::Profile {

class ProfileMenuController final : public Common::AbstractController,
                                    public virtual Common::IObservable<WantToQuitProfileMenu>,
                                    public virtual Common::IObservable<WantToShowProfileErrorPopup> {
 public:
  static constexpr const char* kUnknownError = "Profile_Menu_Error_Popup_Unknown";
  static constexpr const char* kNameLengthError = "Profile_Menu_Error_Popup_Name_Length_Incorrect";
  static constexpr const char* kPictureTooLongError = "Profile_Menu_Error_Popup_Picture_Is_Too_Long";
  /// The opening and closing fades of the content.
  static constexpr double kFadeSeconds = 0.3;

  struct Dependencies {
    std::shared_ptr<::Transitions::ICurrentMenuStateController> menuState;
    std::shared_ptr<::Transitions::IWantToBackStream> back;
    // The local copy in front of the game service, as every profile read goes.
    std::shared_ptr<ProfileLocalUserService> userService;
    std::shared_ptr<::Localization::ILocalizationManager> localization;
    std::shared_ptr<ProfileUserInfoService> userInfo;
    std::shared_ptr<ProfileSetNameThenWelcomePackTutorialService> tutorial;
    std::shared_ptr<::Popups::IPopupController<Popups::PopupType>> popups;
    engine::di::Optional<Foreground::ForegroundBusyController> busy;
    engine::di::Id<"ProfileMenu", ProfileMenuExposer> exposer;
    std::shared_ptr<Brovik::Multi::Collections::CollectionAvatarController> avatars;
    engine::di::Id<"AvatarLoader", Brovik::Multi::Collections::AvatarSpriteLoader> avatarLoader;
    std::shared_ptr<Brovik::Multi::Collections::AvatarSelectionChannel> selection;
    std::shared_ptr<engine::io::IPreferences> preferences;
    engine::di::Optional<engine::tween::TweenManager> tweens;
  };
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToQuitProfileMenu>,
                                            Common::IObservable<WantToShowProfileErrorPopup>>;

  explicit ProfileMenuController(Dependencies deps) : deps(std::move(deps)) {}

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToQuitProfileMenu> o) override {
    return quits.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToShowProfileErrorPopup> o) override {
    return errors.SubscribeObserver(std::move(o));
  }

  const std::string& UserName() const { return userName; }
  const std::string& UserPictureId() const { return userPictureId; }
  bool LifeRunning() const { return lifeRunning; }

 protected:
  void InitializeController() override;

 private:
  engine::tasks::Task<> MenuLife(engine::tasks::CancellationToken token);
  engine::tasks::Task<bool> OpenMenu(engine::tasks::CancellationToken token);
  engine::tasks::Task<bool> GetUserInfoTask(engine::tasks::CancellationToken token);
  engine::tasks::Task<> UpdateProfilePicture(std::string pictureId, engine::tasks::CancellationToken token);
  engine::tasks::Task<> MenuLifeHandler(engine::tasks::CancellationToken token);
  engine::tasks::Task<ProfileMenuAction> WaitForAction(engine::tasks::CancellationToken token);
  engine::tasks::Task<ProfileMenuAction> WaitForQuitAction(engine::tasks::CancellationToken token);
  engine::tasks::Task<ProfileMenuAction> WaitForChangeNameAction(engine::tasks::CancellationToken token);
  engine::tasks::Task<ProfileMenuAction> WaitForChangeAvatarAction(engine::tasks::CancellationToken token);
  engine::tasks::Task<ProfileMenuAction> WaitForOpenCollectionAction(engine::tasks::CancellationToken token);
  engine::tasks::Task<> ChangeNameTask(engine::tasks::CancellationToken token);
  engine::tasks::Task<> ChangePictureTask(engine::tasks::CancellationToken token);
  engine::tasks::Task<> Fade(float alpha, engine::tasks::CancellationToken token);
  /// Asks for the error popup and waits until it has closed.
  engine::tasks::Task<> ShowError(std::string key, std::vector<std::string> parameters, engine::tasks::CancellationToken token);
  template <class T>
  engine::tasks::Task<T> Busy(engine::tasks::Task<T> task);
  void ResetMenu();
  void QuitMenu();
  void ShowName(const std::string& name);

  Dependencies deps;
  engine::rx::Subject<WantToQuitProfileMenu> quits;
  engine::rx::Subject<WantToShowProfileErrorPopup> errors;
  std::string userName;
  std::string userPictureId;
  std::string selectedPictureId;
  bool lifeRunning = false;
  ::Transitions::MenuType destination = ::Transitions::MenuType::SplashMenu;
};

/// Writes the profile error popup's text at each of its openings, from the
/// requests in order (the first opening takes the first request).
class ProfilePopupErrorController final : public Common::AbstractController {
 public:
  struct Dependencies {
    engine::di::Id<"Popup/Notification/MainText", engine::scene::Text> mainText;
    engine::di::Id<"Popup/Notification/ButtonText", engine::scene::Text> buttonText;
    std::shared_ptr<Common::IObservable<WantToShowProfileErrorPopup>> requests;
    std::shared_ptr<::Popups::IPopupController<Popups::PopupType>> popups;
    std::shared_ptr<::Localization::ILocalizationManager> localization;
  };
  explicit ProfilePopupErrorController(Dependencies deps) : deps(std::move(deps)) {}

 protected:
  void InitializeController() override;

 private:
  void WriteNext();

  Dependencies deps;
  std::vector<WantToShowProfileErrorPopup> pending;
  int openingsWithoutText = 0;
};

/// The player's picture on the home screen's profile button and on the
/// reward layer's, loaded again at every showing of the home screen (the
/// menu may have changed it); the fallback while it cannot be read.
class ProfilePictureButtonsController final : public Common::AbstractController {
 public:
  using Picture = Brovik::Multi::Collections::ProfilePictureContainerExposer;
  struct Dependencies {
    std::shared_ptr<::Transitions::ICurrentMenuStateController> menuState;
    std::shared_ptr<ProfileUserInfoService> userInfo;
    engine::di::Id<"AvatarLoader", Brovik::Multi::Collections::AvatarSpriteLoader> avatarLoader;
    engine::di::Optional<engine::di::Id<"SplashMenu/ProfilePicture", Picture>> home;
    engine::di::Optional<engine::di::Id<"AnimationRewards/ProfilePicture", Picture>> rewardLayer;
  };
  explicit ProfilePictureButtonsController(Dependencies deps) : deps(std::move(deps)) {}

 protected:
  void InitializeController() override;

 private:
  engine::tasks::Task<> Refresh(engine::tasks::CancellationToken token);
  Dependencies deps;
};

}  // namespace Lettora::Scripts::Runtime::Profile
