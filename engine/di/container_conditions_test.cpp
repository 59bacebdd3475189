// Conditions (WhenInjectedInto, When), IfNotBound, Rebind and Decorate.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/di/strong_function.h"

namespace conditions {
namespace di = engine::di;

struct IIoService {
  virtual ~IIoService() = default;
  virtual std::string Key() const = 0;
};

struct IoService : IIoService {
  using Interfaces = di::Interfaces<IIoService>;
  IoService(std::string key, std::string vector) : key(std::move(key)), vector(std::move(vector)) {}
  std::string Key() const override { return key + "/" + vector; }
  std::string key;
  std::string vector;
};

// Receives the key and vector bound for it alone and hands them to the file service.
struct CommonInstaller : di::Installer {
  using Inject = di::Deps<di::Id<"IOEncryptionKey", std::string>, di::Id<"IOVector", std::string>>;
  CommonInstaller(std::shared_ptr<std::string> key, std::shared_ptr<std::string> vector)
      : key(std::move(key)), vector(std::move(vector)) {}
  void InstallBindings(di::Container& container) override {
    container.BindInterfacesTo<IoService>().WithArguments(*key, *vector).AsSingle().NonLazy();
  }
  std::shared_ptr<std::string> key;
  std::shared_ptr<std::string> vector;
};

struct Eavesdropper {
  using Inject = di::Deps<di::Id<"IOEncryptionKey", std::string>>;
  explicit Eavesdropper(std::shared_ptr<std::string> key) : key(std::move(key)) {}
  std::shared_ptr<std::string> key;
};

void BindFileSecrets(di::Container& container) {
  container.Bind<std::string>().WithId("IOEncryptionKey").FromInstance("abcdefgh12345678").WhenInjectedInto<CommonInstaller>();
  container.Bind<std::string>().WithId("IOVector").FromInstance("12345678abcdefgh").WhenInjectedInto<CommonInstaller>();
}

struct ILabel {
  virtual ~ILabel() = default;
  virtual std::string Text() const = 0;
};
struct Label : ILabel {
  explicit Label(std::string text = "plain") : text(std::move(text)) {}
  std::string Text() const override { return text; }
  std::string text;
};
struct LeftPanel {
  using Inject = di::Deps<ILabel>;
  explicit LeftPanel(std::shared_ptr<ILabel> label) : label(std::move(label)) {}
  std::shared_ptr<ILabel> label;
};
struct RightPanel {
  using Inject = di::Deps<ILabel>;
  explicit RightPanel(std::shared_ptr<ILabel> label) : label(std::move(label)) {}
  std::shared_ptr<ILabel> label;
};

struct IHttpService {
  virtual ~IHttpService() = default;
};
struct HttpService : IHttpService, di::IDisposable {
  using Interfaces = di::Interfaces<IHttpService>;
  void Dispose() override { ++disposed; }
  static inline int disposed = 0;
};
struct ClientInstaller : di::Installer {
  void InstallBindings(di::Container& container) override {
    container.BindInterfacesTo<HttpService>().AsCached().IfNotBound();
  }
};

struct GetFiltersFunc : di::StrongFunction<GetFiltersFunc, std::string()> {
  using StrongFunction::StrongFunction;
};

struct IEndpointConfig {
  virtual ~IEndpointConfig() = default;
  virtual std::string BaseUrl() const = 0;
  virtual int TimeoutSeconds() const = 0;
};
struct ProdEndpointConfig : IEndpointConfig {
  ProdEndpointConfig() { ++made; }
  std::string BaseUrl() const override { return "https://prod"; }
  int TimeoutSeconds() const override { return 30; }
  static inline int made = 0;
};
// Keeps the inner address and waits a minute.
struct TimeOutDecorator : IEndpointConfig {
  using Inject = di::Deps<IEndpointConfig>;
  explicit TimeOutDecorator(std::shared_ptr<IEndpointConfig> inner) : inner(std::move(inner)) { ++made; }
  std::string BaseUrl() const override { return inner->BaseUrl(); }
  int TimeoutSeconds() const override { return 60; }
  std::shared_ptr<IEndpointConfig> inner;
  static inline int made = 0;
};
struct Client {
  using Inject = di::Deps<IEndpointConfig>;
  explicit Client(std::shared_ptr<IEndpointConfig> config) : config(std::move(config)) {}
  std::shared_ptr<IEndpointConfig> config;
};

}  // namespace conditions

using namespace conditions;

TEST(Container, KeyAndVectorReachOnlyTheInstallerTheyAreBoundFor) {
  auto container = di::Container::Create();
  BindFileSecrets(*container);
  container->Install<CommonInstaller>();
  container->Bind<Eavesdropper>().AsTransient();
  container->Start();

  EXPECT_EQ(container->Resolve<IIoService>()->Key(), "abcdefgh12345678/12345678abcdefgh");
  EXPECT_EQ(container->Resolve<IIoService>(), container->Resolve<IIoService>());
  EXPECT_EQ(container->TryResolve<std::string>("IOEncryptionKey"), nullptr);
  try {
    container->Resolve<Eavesdropper>();
    FAIL() << "the key must not reach another class";
  } catch (const di::MissingBindingError& error) {
    EXPECT_STREQ(error.what(),
                 "No binding for std::string with id \"IOEncryptionKey\", required by conditions::Eavesdropper");
  }
}

TEST(Container, ConditionsPickABindingPerConsumer) {
  auto container = di::Container::Create();
  container->Bind<ILabel>().FromInstance(std::make_shared<Label>("left")).WhenInjectedInto<LeftPanel>();
  container->Bind<ILabel>()
      .FromInstance(std::make_shared<Label>("right"))
      .When([](const di::InjectContext& context) {
        return context.ObjectType() && *context.ObjectType() == typeid(RightPanel);
      });
  container->Bind<LeftPanel>().AsTransient();
  container->Bind<RightPanel>().AsTransient();
  EXPECT_EQ(container->Resolve<LeftPanel>()->label->Text(), "left");
  EXPECT_EQ(container->Resolve<RightPanel>()->label->Text(), "right");
  EXPECT_EQ(container->TryResolve<ILabel>(), nullptr);
}

TEST(Container, IfNotBoundKeepsTheEarlierBindingAndSharesOneObject) {
  HttpService::disposed = 0;
  auto container = di::Container::Create();
  for (int i = 0; i < 4; ++i) {
    container->Install<ClientInstaller>();
  }
  container->Bind<GetFiltersFunc>().FromInstance(GetFiltersFunc([] { return std::string("game"); }));
  container->Bind<GetFiltersFunc>().FromInstance(GetFiltersFunc([] { return std::string("default"); })).IfNotBound();
  container->Start();

  EXPECT_EQ(container->ResolveAll<IHttpService>().size(), 1u);
  EXPECT_EQ((*container->Resolve<GetFiltersFunc>())(), "game");
  container->Dispose();
  // The lifecycle contracts did not count as "bound": the one object kept its disposal.
  EXPECT_EQ(HttpService::disposed, 1);
}

TEST(Container, RebindReplacesEveryEarlierBindingOfTheContract) {
  auto container = di::Container::Create();
  container->Bind<GetFiltersFunc>().FromInstance(GetFiltersFunc([] { return std::string("none"); }));
  container->Bind<ILabel>().To<Label>().AsSingle();
  container->Bind<ILabel>().To<Label>().AsCached();
  container->Rebind<GetFiltersFunc>().FromInstance(GetFiltersFunc([] { return std::string("lg=fr_FR"); }));
  container->Rebind<ILabel>().FromInstance(std::make_shared<Label>("new"));
  EXPECT_EQ((*container->Resolve<GetFiltersFunc>())(), "lg=fr_FR");
  ASSERT_EQ(container->ResolveAll<ILabel>().size(), 1u);
  EXPECT_EQ(container->Resolve<ILabel>()->Text(), "new");
}

TEST(Container, DecoratorWrapsTheBoundContractOnceForASingle) {
  ProdEndpointConfig::made = 0;
  TimeOutDecorator::made = 0;
  auto container = di::Container::Create();
  container->Bind<IEndpointConfig, ProdEndpointConfig>().To<ProdEndpointConfig>().AsSingle();
  container->Decorate<IEndpointConfig>().With<TimeOutDecorator>();
  container->Bind<Client>().AsTransient();

  auto config = container->Resolve<IEndpointConfig>();
  EXPECT_EQ(config->TimeoutSeconds(), 60);
  EXPECT_EQ(config->BaseUrl(), "https://prod");
  EXPECT_EQ(container->Resolve<Client>()->config, config);
  EXPECT_EQ(container->Resolve<Client>()->config, config);
  EXPECT_EQ(TimeOutDecorator::made, 1);
  EXPECT_EQ(ProdEndpointConfig::made, 1);
  // The class itself is not decorated.
  EXPECT_EQ(container->Resolve<ProdEndpointConfig>()->TimeoutSeconds(), 30);
}
