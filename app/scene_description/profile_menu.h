#pragma once
/// The profile menu (the user card with the picture and the name field, the
/// back button, the avatar list with one row template per category type)
/// and the name popup of the first-time tutorial; the collection menu.
#include <string>

#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

/// The menu, bound as "ProfileMenu", its list "Menu/Profile/AvatarList" and row templates.
void BuildProfileMenu(engine::scene::SceneBuilder& b, engine::scene::GameObject& root);
/// The collection menu with its back button "Menu/Collection/BackButton", its list
/// "Menu/Collection/ImageList" and the list's row template.
void BuildCollectionMenu(engine::scene::SceneBuilder& b, engine::scene::GameObject& root);
/// The player's picture on a profile button, bound as `id`.
void AddProfilePicture(engine::scene::SceneBuilder& b, engine::scene::GameObject& button, const std::string& id);
/// The name popup, bound as "Popup/ProfileUserName" and its root "Popup/ProfileUserName/Root".
void BuildProfileUserNamePopup(engine::scene::SceneBuilder& b, engine::scene::GameObject& popupRoot);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
