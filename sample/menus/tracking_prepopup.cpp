/*
 * Holds the explicit instantiations that pair with the header's extern template declarations; a
 * type declared there but left out here could fail to link.
 */
#include "sample/menus/tracking_prepopup.h"

#include "engine/di/container.h"
#include "engine/scene/game_object.h"

template class Common::iOSATTPopup::Runtime::iOSATTPrePopupControllerFor<SampleGame::Scripts::Popups::Entities::PopupType>;
template class Common::iOSATTPopup::Runtime::iOSATTPrePopupTagControllerFor<SampleGame::Scripts::Popups::Entities::PopupType>;
template class Common::iOSATTPopup::Runtime::iOSATTPrePopupInstallerFor<SampleGame::Scripts::Popups::Entities::PopupType>;
