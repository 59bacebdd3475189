#pragma once
/// Binds the internet date stream (one instance, created at once), so that
/// IInternetDateTimeStream and IAskInternetDateTime can be injected. It needs
/// IObservableHttpClientService, INetworkReachability and InternetTimeSettings.

#include "engine/di/installer.h"

namespace Common::Date::Runtime::Installers {

class DateInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Common::Date::Runtime::Installers
