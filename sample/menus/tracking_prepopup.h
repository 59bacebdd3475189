#pragma once
/// The sample's tracking pre-popup: the shipped pre-popup's view and events
/// over the sample's own popup kinds (the pre-popup is kind 28, GDPR kind 2).
/// Whether a pre-popup comes before the prompt is always DontShow.
#include "monetisation/consent/tracking_prepopup.h"
#include "sample/menus/popup_type.h"

namespace SampleGame::Scripts::iOSATTPopup {

using SamplePopupType = Popups::Entities::PopupType;
using iOSATTPrePopupController = Common::iOSATTPopup::Runtime::iOSATTPrePopupControllerFor<SamplePopupType>;
using iOSATTPrePopupTagController = Common::iOSATTPopup::Runtime::iOSATTPrePopupTagControllerFor<SamplePopupType>;
using iOSATTPrePopupInstaller = Common::iOSATTPopup::Runtime::iOSATTPrePopupInstallerFor<SamplePopupType>;

}  // namespace SampleGame::Scripts::iOSATTPopup

// Made once, in the sample's menus library.
extern template class Common::iOSATTPopup::Runtime::iOSATTPrePopupControllerFor<SampleGame::Scripts::Popups::Entities::PopupType>;
extern template class Common::iOSATTPopup::Runtime::iOSATTPrePopupTagControllerFor<SampleGame::Scripts::Popups::Entities::PopupType>;
extern template class Common::iOSATTPopup::Runtime::iOSATTPrePopupInstallerFor<SampleGame::Scripts::Popups::Entities::PopupType>;
