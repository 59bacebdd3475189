#pragma once
/// The profile menu's signals and scene parts: the menu, its user card, the
/// name popup of the first-time tutorial.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "meta/collections/avatar_views.h"

namespace Lettora::Scripts::Runtime::Profile {

enum class ProfileMenuAction : int32_t { Quit = 0, ChangeName = 1, ChangeAvatar = 2, OpenCollection = 3 };

/// Asks for the profile error popup with this text.
struct WantToShowProfileErrorPopup {
  std::string LocalizationKey;
  std::vector<std::string> LocalizationKeyParams;
  bool operator==(const WantToShowProfileErrorPopup&) const = default;
};

/// Asks for the name popup of the first-time tutorial.
struct WantToShowProfileUserNamePopup {
  bool operator==(const WantToShowProfileUserNamePopup&) const = default;
};

/// Closes the name popup: accepted when a name was set.
struct WantToHideProfileUserNamePopup {
  bool Sucessful = false;
  bool operator==(const WantToHideProfileUserNamePopup&) const = default;
};

class ProfileUserContainerExposer final : public engine::scene::Behaviour {
 public:
  Brovik::Multi::Collections::ProfilePictureContainerExposer* PictureContainer = nullptr;
  engine::scene::Button* EditUserNameButton = nullptr;
  engine::scene::InputField* UserNameTextInput = nullptr;
};

/// Bound as "ProfileMenu".
class ProfileMenuExposer final : public engine::scene::Behaviour {
 public:
  ProfileUserContainerExposer* UserContainer = nullptr;
  engine::scene::Button* BackButton = nullptr;
  /// Leaves for the collection menu.
  engine::scene::Button* CollectionButton = nullptr;
  /// Hidden until the menu has read the profile; the opening fades it in.
  engine::scene::CanvasGroup* Content = nullptr;
};

/// Bound as "Popup/ProfileUserName"; its root as "Popup/ProfileUserName/Root".
class ProfileUserNameTutorialPopupExposer final : public engine::scene::Behaviour {
 public:
  engine::scene::InputField* TextInputField = nullptr;
  engine::scene::CanvasGroup* InvalidNameTextCanvasGroup = nullptr;
  /// Played at each refused name, over the invalid-name text's fade.
  engine::scene::Ref<engine::scene::PlayableDirector> InvalidNameTimeline;
  engine::scene::Button* SaveButton = nullptr;
  engine::scene::Text* textMinMaxLenght = nullptr;
};

}  // namespace Lettora::Scripts::Runtime::Profile
