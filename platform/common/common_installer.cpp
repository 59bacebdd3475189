/*
 * Binds the file service, the web services, the address opener and the reachability controller in
 * one container. BindFileServiceSecrets has to run first, because the container needs both strings
 * to construct this installer.
 */
#include "platform/common/common_installer.h"

#include "engine/di/container.h"
#include "engine/io/web_transport.h"
#include "engine/rx/scheduler.h"
#include "foundations/controllers/binding_extensions.h"
#include "platform/common/game_settings.h"
#include "platform/io/io_service_installer.h"
#include "platform/net/internet_available_controller.h"
#include "platform/net/network_reachability.h"
#include "platform/net/observable_web_services.h"
#include "platform/net/open_url_service.h"

namespace Common {

void CommonInstaller::InstallBindings(engine::di::Container& container) {
  // The strings are passed on by value of the pointers, so both must be non-null here.
  container.Install<IO::IoServiceInstaller>(*iOEncryptionKey, *iOVector);
  container.BindInterfacesTo<Web::ObservableHttpClientRequestService>().AsSingle().NonLazy();
  container.BindInterfacesTo<Web::ObservableWebRequestService>().AsSingle().NonLazy();
  container.BindInterfacesTo<Web::OpenUrlService>().AsSingle().NonLazy();
  BindingExtensions::BindController<Web::InternetAvailableController>(container);
}

void CommonInstaller::BindFileServiceSecrets(engine::di::Container& container, const GameSettings& settings) {
  // Both bindings are plain std::string, so the id tells them apart, and the condition hides them
  // from every other class. Each holds its own copy of the setting.
  container.Bind<std::string>()
      .WithId("IOEncryptionKey")
      .FromInstance(std::make_shared<std::string>(settings.ioEncryptionKey))
      .WhenInjectedInto<CommonInstaller>();
  container.Bind<std::string>()
      .WithId("IOVector")
      .FromInstance(std::make_shared<std::string>(settings.ioVector))
      .WhenInjectedInto<CommonInstaller>();
}

}  // namespace Common
