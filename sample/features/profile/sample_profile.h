#pragma once
/// The sample's profile menu over the game-service facade: each opening reads
/// the player's name and avatar, then answers the player's actions one at a
/// time (a new name typed in the field, an avatar picked from the grid, quit
/// by the close button or the back key). A refusal or a failure shows the
/// ProfileError notice and the field or the avatar keeps its old value.
///
/// | answer to a change                          | notices, one after the other                        |
/// |---------------------------------------------|-----------------------------------------------------|
/// | name: ShortnameIsBadBehaviour / TooLong bit | "..._ShortName_BadBehaviour", "..._ShortName_TooLong"|
/// | name or avatar: 998 or 999                  | "Profile_Menu_Error_Popup_Unknown"                  |
/// | avatar: PictureIsTooLong bit                | "Profile_Menu_Error_Popup_Picture_Is_Too_Long"      |
/// | name: Error or ShortnameIsTooShort alone    | none                                                |
///
/// The sample has no avatar pictures: an avatar is a colour.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/subject.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/graphic.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/hot_streams.h"
#include "meta/progress/progress_menu_signals.h"
#include "platform/localisation/localization_manager.h"
#include "sample/menus/popup_requests.h"
#include "sample/menus/popup_type.h"
#include "services/facade/client_bundle_contracts.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"

namespace SampleGame::Scripts::Runtime::Profile {

using CToken = engine::tasks::CancellationToken;
using WantToQuitProfileMenu = Lettora::Scripts::Runtime::Profile::WantToQuitProfileMenu;
using WantToShowProfileErrorPopup = Popups::Requests::WantToShowProfileErrorPopup;
using SamplePopups = ::Popups::IPopupController<Popups::Entities::PopupType>;

enum class ProfileMenuAction : int32_t { Quit = 0, ChangeName = 1, ChangeAvatar = 2 };

struct AvatarIdAndSprite {
  std::string Id;
  engine::core::Color Sprite;
};
using ListAllAvatarsAndIdsFunc = std::function<engine::tasks::Task<std::vector<AvatarIdAndSprite>>(CToken)>;
using GetAvatarOrDefaultFunc = std::function<engine::tasks::Task<engine::core::Color>(std::string, CToken)>;
/// The sample's six avatars; an unknown id is the first one's.
std::vector<AvatarIdAndSprite> SampleAvatars();

/// The localisation keys of the notices a refused or failed name change shows, in order.
std::vector<std::string> NameErrorKeys(ClientBundle::SetUserInfoError error);
std::vector<std::string> PictureErrorKeys(ClientBundle::SetUserInfoError error);

class ProfileAvatarButtonExposer final : public engine::scene::Behaviour {
 public:
  engine::scene::Button* Button = nullptr;
  engine::scene::Image* BackgroundImage = nullptr;
  AvatarIdAndSprite Avatar;
  engine::tasks::Task<std::string> OnClickAsync(CToken token);
};

/// The grid of every avatar; its buttons are made by the scene beforehand, hidden past the avatars' count.
class AvatarsContainerExposer final : public engine::scene::Behaviour {
 public:
  std::vector<ProfileAvatarButtonExposer*> avatarButtonExposers;
  void Init(const std::vector<AvatarIdAndSprite>& avatars);
  void SetInteractableExceptId(const std::string& avatarId);
  void SetInteractableFalse();
  engine::tasks::Task<std::string> OnClickAvatarAsync(CToken token);

 private:
  bool initialised = false;
};

class ProfileMenuController final : public Common::AbstractController,
                                    public virtual Common::IObservable<WantToQuitProfileMenu>,
                                    public virtual Common::IObservable<WantToShowProfileErrorPopup> {
 public:
  struct Dependencies {
    std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuStateController;
    std::shared_ptr<::Transitions::IWantToBackStream> wantToBackStream;
    std::shared_ptr<ClientBundle::IClientBundleUserService> clientBundleUserService;
    engine::di::Lazy<SamplePopups> popups;
    engine::di::Id<"ProfileMenu/ChangeNameButton", engine::scene::Button> changeNameButton;
    engine::di::Id<"ProfileMenu/CloseButton", engine::scene::Button> closeButton;
    engine::di::Id<"ProfileMenu/UserNameEdit", engine::scene::InputField> inputField;
    engine::di::Id<"ProfileMenu/CurrentUserAvatarImage", engine::scene::Image> avatarImage;
    engine::di::Id<"ProfileMenu/Content/CanvasGroup", engine::scene::CanvasGroup> content;
    engine::di::Id<"ProfileMenu/DefaultAvatarContainer", AvatarsContainerExposer> DefaultAvatarContainer;
    std::shared_ptr<ListAllAvatarsAndIdsFunc> listAllAvatarsAndIdsFunc;
    std::shared_ptr<GetAvatarOrDefaultFunc> getAvatarOrDefaultFunc;
  };
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToQuitProfileMenu>, Common::IObservable<WantToShowProfileErrorPopup>,
                                            ProfileMenuController>;
  explicit ProfileMenuController(Dependencies deps) : d(std::move(deps)) {}

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToQuitProfileMenu> observer) override {
    return quits.SubscribeObserver(std::move(observer));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToShowProfileErrorPopup> observer) override {
    return errors.SubscribeObserver(std::move(observer));
  }
  void ResetMenu();
  const std::string& UserPictureId() const { return userPictureId; }

 protected:
  void InitializeController() override;

 private:
  engine::tasks::Task<bool> OpenMenu(CToken token);
  engine::tasks::Task<bool> GetUserInfoTask(CToken token);
  engine::tasks::Task<> UpdateProfilePicture(std::string pictureId, CToken token);
  engine::tasks::Task<> MenuLifeHandler(CToken token);
  engine::tasks::Task<> ChangeNameTask(CToken token);
  engine::tasks::Task<> ChangePictureTask(CToken token);
  engine::tasks::Task<> QuitTask(CToken token);
  engine::tasks::Task<ProfileMenuAction> WaitForAction(CToken token);
  engine::tasks::Task<ProfileMenuAction> WaitForQuitAction(CToken token);
  engine::tasks::Task<ProfileMenuAction> WaitForChangeNameAction(CToken token);
  engine::tasks::Task<ProfileMenuAction> WaitForChangeAvatarAction(CToken token);
  engine::tasks::Task<> ShowErrors(std::vector<std::string> keys, CToken token);
  engine::tasks::Task<> ErrorPopupCloseTask(CToken token);

  Dependencies d;
  engine::rx::Subject<WantToQuitProfileMenu> quits;
  engine::rx::Subject<WantToShowProfileErrorPopup> errors;
  std::string userName;
  std::string userPictureId;
  std::string selectedPictureId;
  std::vector<AvatarIdAndSprite> allAvatars;
};

/// Writes each ProfileError notice's text as its popup opens, the signals and the openings paired in order.
class ProfilePopupErrorController final : public Common::AbstractController {
 public:
  struct Dependencies {
    engine::di::Id<"Popup/Notification/MainText", engine::scene::Text> notificationMainText;
    std::shared_ptr<Common::IObservable<WantToShowProfileErrorPopup>> errors;
    engine::di::Lazy<SamplePopups> popups;
    std::shared_ptr<::Localization::ILocalizationManager> localization;
  };
  explicit ProfilePopupErrorController(Dependencies deps) : d(std::move(deps)) {}

 protected:
  void InitializeController() override;

 private:
  void Pair();
  Dependencies d;
  std::vector<std::string> waiting;
  int openings = 0;
};

class WantToShowProfileMenuStream final : public Common::AbstractHotStream<::Transitions::WantToDisplayMenuParameters>,
                                          public ::Transitions::IWantToDisplayProfileMenuStream {
 public:
  using Interfaces = engine::di::Interfaces<::Transitions::IWantToDisplayProfileMenuStream>;
  using Inject = engine::di::Deps<engine::di::Id<"SplashMenu/OpenProfileButton", engine::scene::Button>, ::Transitions::ICurrentMenuStateController>;
  WantToShowProfileMenuStream(std::shared_ptr<engine::scene::Button> button, std::shared_ptr<::Transitions::ICurrentMenuStateController> menus)
      : button(std::move(button)), menus(std::move(menus)) {}

 protected:
  engine::rx::Observable<::Transitions::WantToDisplayMenuParameters> Describe() override;

 private:
  std::shared_ptr<engine::scene::Button> button;
  std::shared_ptr<::Transitions::ICurrentMenuStateController> menus;
};

/// The two controllers, the menu's request (replacing the menu flow's silent one) and the avatars.
class ProfileMenuInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace SampleGame::Scripts::Runtime::Profile
