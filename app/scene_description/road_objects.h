#pragma once
/// The objects of the loading, in-game, pause and theme menus that the built
/// features inject, and the board of the level with its cameras and templates.
/// A menu whose feature is not built yet gets only what others inject of it
/// (its buttons), enough for the flow between the built menus.

#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

/// "LoadingMenu/ProgressBar/Text" and "LoadingMenu/ProgressBarTimeline".
void BuildLoadingMenu(engine::scene::SceneBuilder& b, engine::scene::GameObject& root);
/// "InGameMenu/PauseButton", "InGameMenu/HomeButton" and the footer's "InGame/ResetElementsPositionTimeline".
void BuildInGameMenu(engine::scene::SceneBuilder& b, engine::scene::GameObject& root);
/// "PauseMenu/ResumeButton", and the level reset's "Options/ReinitLevel".
void BuildPauseMenu(engine::scene::SceneBuilder& b, engine::scene::GameObject& root);
/// The bonus words popup under the popup root, inactive until it opens: its
/// view "Popup/BonusWords" (the columns, the progress towards the next star),
/// "Popup/BonusWords/Root" and "Popup/BonusWords/CloseButton".
void BuildBonusWordsPopup(engine::scene::SceneBuilder& b, engine::scene::GameObject& popupRoot);
/// The "<" of a way-back button.
void AddArrow(engine::scene::SceneBuilder& b, engine::scene::GameObject& button);
/// The popup of the notices about the game's files, inactive until it opens:
/// "Popup/StorageNotice/Root", one label per notice ("/PreferencesReset",
/// "/PreferencesNotKept", "/ProgressNotSaved") and its "/OkButton".
void BuildStorageNoticePopup(engine::scene::SceneBuilder& b, engine::scene::GameObject& popupRoot);
/// "Menu/Themes/BackButton".
void BuildThemeMenu(engine::scene::SceneBuilder& b, engine::scene::GameObject& root);
/// The board ("Game/Proto/Board") and everything it is wired to.
void BuildBoard(engine::scene::SceneBuilder& b);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
