#include "platform/common/common_installer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/di/container.h"
#include "engine/io/web_transport.h"
#include "engine/rx/scheduler.h"
#include "engine/testing/test_bed.h"
#include "platform/common/game_settings.h"
#include "platform/io/io_service.h"
#include "platform/net/internet_available_controller.h"
#include "platform/net/network_reachability.h"
#include "platform/net/observable_web_services.h"
#include "platform/net/open_url_service.h"

namespace Common {
namespace {

// Reports success without starting a process, so the address opener can be constructed in a test.
class NoLauncher final : public Web::IProcessLauncher {
 public:
  bool Launch(const std::vector<std::string>&) override { return true; }
};
// A fixed answer, which makes the controller's value independent of the machine's network.
class Reachable final : public Web::INetworkReachability {
 public:
  Web::NetworkReachability Reachability() const override {
    return Web::NetworkReachability::ReachableViaLocalAreaNetwork;
  }
};

using engine::testing::Borrow;

/// The composition root in small: the engine's services, the secrets of the
/// test's own settings, then the common services installer.
class CommonInstallerTest : public ::testing::Test {
 protected:
  // Only prerequisites are bound here. Installing is left to the tests, so each one decides when
  // it happens.
  CommonInstallerTest() {
    container->Bind<engine::io::WebTransport>().FromInstance(Borrow(transport));
    container->Bind<engine::rx::MainThreadScheduler>().FromInstance(Borrow(scheduler));
    container->Bind<Web::IProcessLauncher>().FromInstance(std::make_shared<NoLauncher>());
    container->Bind<Web::INetworkReachability>().FromInstance(std::make_shared<Reachable>());
  }
  // The container refers to the borrowed scheduler and transport. The destructor body runs before
  // any member is destroyed, so both are still alive while it is disposed.
  ~CommonInstallerTest() override { container->Dispose(); }

  void Install() {
    CommonInstaller::BindFileServiceSecrets(*container, settings);
    container->Install<CommonInstaller>();
    container->Start();
  }

  // Declared first because the scheduler reference and the transport below are initialised from
  // it. Members are destroyed in reverse order, so it also outlives them.
  engine::testing::TestBed loop;
  engine::rx::MainThreadScheduler& scheduler = loop.Rx();
  engine::io::WebTransport transport{loop.Loop()};
  engine::testing::TempDir dir;
  GameSettings settings{"TestKey012345678", "TestVector012345"};
  std::shared_ptr<engine::di::Container> container = engine::di::Container::Create();
};

// Compares pointers from two resolves of each interface; a binding that made a new object per
// request would give different ones.
TEST_F(CommonInstallerTest, EachServiceResolvesToOneInstance) {
  Install();
  EXPECT_EQ(container->Resolve<IO::IIoService>(), container->Resolve<IO::IIoService>());
  EXPECT_EQ(container->Resolve<Web::IObservableHttpClientService>(),
            container->Resolve<Web::IObservableHttpClientService>());
  EXPECT_EQ(container->Resolve<Web::IObservableWebRequestService>(),
            container->Resolve<Web::IObservableWebRequestService>());
  EXPECT_EQ(container->Resolve<Web::IOpenUrlService>(), container->Resolve<Web::IOpenUrlService>());
  EXPECT_EQ(container->Resolve<Web::IInternetAvailableController>(),
            container->Resolve<Web::IInternetAvailableController>());
}

// BindController also registers the concrete class, while BindInterfacesTo registers interfaces
// alone. Code that asks for one of the other three by class would find no binding.
TEST_F(CommonInstallerTest, OnlyTheControllerIsBoundByItsClassToo) {
  Install();
  const auto controller = container->Resolve<Web::InternetAvailableController>();
  // The class and its interface must lead to the same object, otherwise a reader of one could miss
  // the state of the other.
  EXPECT_EQ(std::static_pointer_cast<Web::IInternetAvailableController>(controller),
            container->Resolve<Web::IInternetAvailableController>());
  EXPECT_FALSE(container->HasBinding<Web::ObservableHttpClientRequestService>());
  EXPECT_FALSE(container->HasBinding<Web::ObservableWebRequestService>());
  EXPECT_FALSE(container->HasBinding<Web::OpenUrlService>());
  loop.RunFrames(2);  // initialised by the container: it polls the reachability each frame
  EXPECT_TRUE(controller->InternetAvailable().Value());
}

// Writes through the bound service, then looks at the file in three ways: raw, through the same
// service, and through a service with another key.
TEST_F(CommonInstallerTest, TheFileServiceEncryptsWithTheBoundKeyAndVector) {
  Install();
  const auto file = dir.Path() / "save.json";
  ASSERT_TRUE(container->Resolve<IO::IIoService>()->SafeWriteText(file, R"({"coins":12})", true).IsOk());
  std::stringstream stored;
  stored << std::ifstream(file).rdbuf();
  // The property name is plain ASCII in the input, so finding it in the raw bytes would mean the
  // text was stored unencrypted.
  EXPECT_EQ(stored.str().find("coins"), std::string::npos);  // not in the clear

  std::string back;
  ASSERT_TRUE(container->Resolve<IO::IIoService>()->SafeReadText(file, true).TryUnwrap(back));
  EXPECT_EQ(back, R"({"coins":12})");
  std::string other;
  // Only the key differs; the vector is the same, so a failed match comes down to the key.
  IO::IoService otherKey("OtherKey01234567", settings.ioVector);
  // A wrong key may make the read fail or yield other text. Both are accepted; only recovering the
  // original text fails the test.
  EXPECT_FALSE(otherKey.SafeReadText(file, true).TryUnwrap(other) && other == back);
}

TEST_F(CommonInstallerTest, TheSecretsAreForTheInstallerOnlyAndRequired) {
  Install();
  // A direct request has no CommonInstaller as its target, so the condition on the binding does
  // not match and null comes back.
  EXPECT_EQ(container->TryResolve<std::string>("IOEncryptionKey"), nullptr);
  EXPECT_EQ(container->TryResolve<std::string>("IOVector"), nullptr);

  // A fresh container without the two strings: the installer cannot be constructed, so Install
  // throws before anything is bound by it.
  auto bare = engine::di::Container::Create();
  EXPECT_THROW(bare->Install<CommonInstaller>(), std::exception);
}

}  // namespace
}  // namespace Common
