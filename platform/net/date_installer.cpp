/*
 * Hands the container a single binding, for InternetDateTimeStream, through the shared BindStream
 * helper; the services that stream needs are not bound here.
 */
#include "platform/net/date_installer.h"

#include "foundations/controllers/binding_extensions.h"
#include "platform/net/internet_date.h"
#include "platform/net/network_reachability.h"
#include "platform/net/observable_web_services.h"

namespace Common::Date::Runtime::Installers {

void DateInstaller::InstallBindings(engine::di::Container& container) {
  ::Common::BindingExtensions::BindStream<Streams::InternetDateTimeStream>(container);
}

}  // namespace Common::Date::Runtime::Installers
