/*
 * Checks the binding from end to end: two named texts go into a receiving installer, which passes
 * them to IoServiceInstaller, and the resolved service then writes an encrypted file. A second
 * service, built by hand from the same texts, has to read that file back.
 */
#include "platform/io/io_service_installer.h"

#include <gtest/gtest.h>

#include "engine/di/container.h"
#include "engine/testing/test_bed.h"
#include "platform/io/io_service.h"
#include "platform/io/io_test_kit.h"

namespace Common::IO {
namespace {

using testkit::kKey;
using testkit::kVector;

/// Stands for the common services installer: the one class the texts are bound for.
class SecretsReceiver final : public engine::di::Installer {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"IOEncryptionKey", std::string>, engine::di::Id<"IOVector", std::string>>;
  // The container delivers each text as a shared pointer, in the order of the Inject list;
  // InstallBindings dereferences them to pass plain strings on.
  SecretsReceiver(std::shared_ptr<std::string> key, std::shared_ptr<std::string> vector)
      : key_(std::move(key)), vector_(std::move(vector)) {}
  void InstallBindings(engine::di::Container& container) override {
    container.Install<IoServiceInstaller>(*key_, *vector_);
  }

 private:
  std::shared_ptr<std::string> key_;
  std::shared_ptr<std::string> vector_;
};

TEST(IoServiceInstaller, TheBoundKeyAndVectorEncryptTheFilesOfTheOneService) {
  auto container = engine::di::Container::Create();
  // The condition limits this binding to SecretsReceiver, which is why the direct TryResolve
  // further down has to find nothing.
  container->Bind<std::string>().WithId("IOEncryptionKey").FromInstance(std::string(kKey)).WhenInjectedInto<SecretsReceiver>();
  container->Bind<std::string>().WithId("IOVector").FromInstance(std::string(kVector)).WhenInjectedInto<SecretsReceiver>();
  container->Install<SecretsReceiver>();
  container->Start();

  const auto io = container->Resolve<IIoService>();
  // Equal pointers show that both calls give the same instance.
  EXPECT_EQ(io, container->Resolve<IIoService>());
  EXPECT_EQ(container->TryResolve<std::string>("IOEncryptionKey"), nullptr) << "the key reaches nobody else";

  engine::testing::TempDir dir;
  ASSERT_TRUE(io->SafeWriteText(dir.Path() / "a.enc", "level=1", true).IsOk());
  // Reading succeeds only if the installer handed over both texts unswapped.
  IoService same(kKey, kVector);
  EXPECT_EQ(same.SafeReadText(dir.Path() / "a.enc", true).UnsafeUnwrap(), "level=1");
}

}  // namespace
}  // namespace Common::IO
