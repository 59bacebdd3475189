#pragma once
/// The build's addresses that the settings open: the store page, the support
/// mailbox, the privacy and share-link hosts and the version text, as the
/// game's settings file gives them (platform/common/game_settings.h).

#include <string>

namespace Lettora::Scripts::Runtime::Settings {

struct SettingsLinks {
  std::string storePageUrl;
  std::string supportEmail;
  std::string privacySiteHost;
  std::string shareLinkHost;
  std::string applicationVersion;
};

}  // namespace Lettora::Scripts::Runtime::Settings
