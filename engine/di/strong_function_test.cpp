// Strong function types: one signature, several contracts.

#include "engine/di/strong_function.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "engine/di/container.h"

namespace functions {
namespace di = engine::di;

// The inherited constructor keeps the base's constraint, so a lambda or function pointer of the
// signature converts while another strong function does not.
struct GetGameIdFunc : di::StrongFunction<GetGameIdFunc, std::string()> {
  using StrongFunction::StrongFunction;
};
struct GetUserGameIdFunc : di::StrongFunction<GetUserGameIdFunc, std::string()> {
  using StrongFunction::StrongFunction;
};
struct QuizAvailableForLevelDelegate : di::StrongFunction<QuizAvailableForLevelDelegate, bool(int)> {
  using StrongFunction::StrongFunction;
};

struct IConfigValues {
  virtual ~IConfigValues() = default;
  virtual int GetInt(const std::string& key) const = 0;
};
struct ConfigValues : IConfigValues {
  // Ignores the key and returns the field as it stands, so a test moves the threshold by writing
  // minLevel.
  int GetInt(const std::string&) const override { return minLevel; }
  int minLevel = 20;
};

struct Facade {
  using Inject = di::Deps<GetGameIdFunc, GetUserGameIdFunc>;
  Facade(std::shared_ptr<GetGameIdFunc> game, std::shared_ptr<GetUserGameIdFunc> user)
      : game(std::move(game)), user(std::move(user)) {}
  std::shared_ptr<GetGameIdFunc> game;
  std::shared_ptr<GetUserGameIdFunc> user;
};

// The constraint shuts out whatever derives from the marker, so explicit construction fails as
// well as implicit conversion.
static_assert(!std::is_convertible_v<GetGameIdFunc, GetUserGameIdFunc>);
static_assert(!std::is_constructible_v<GetUserGameIdFunc, GetGameIdFunc>);
static_assert(std::is_convertible_v<std::string (*)(), GetGameIdFunc>);

std::string AppId() { return "app.id"; }

}  // namespace functions

using namespace functions;

TEST(StrongFunction, TwoTypesOfOneSignatureAreSeparateContracts) {
  auto container = di::Container::Create();
  // The game's own function first; the installer's defaults fill only what is left.
  container->Bind<GetUserGameIdFunc>().FromInstance(GetUserGameIdFunc([] { return std::string("game user"); }));
  container->Bind<GetGameIdFunc>().FromInstance(GetGameIdFunc(&AppId)).IfNotBound();
  // Finds the binding made by the first statement and steps aside, so the result below is "game
  // user" and not "device".
  container->Bind<GetUserGameIdFunc>().FromInstance(GetUserGameIdFunc([] { return std::string("device"); })).IfNotBound();
  container->Bind<Facade>().AsSingle();
  auto facade = container->Resolve<Facade>();
  EXPECT_EQ((*facade->game)(), "app.id");
  EXPECT_EQ((*facade->user)(), "game user");
}

TEST(StrongFunction, BuiltFromAServiceTheContainerResolves) {
  auto container = di::Container::Create();
  auto config = std::make_shared<ConfigValues>();
  container->Bind<IConfigValues>().FromInstance(config);
  container->Bind<QuizAvailableForLevelDelegate>()
      .FromResolveGetter<IConfigValues>([](const std::shared_ptr<IConfigValues>& values) {
        // The inner lambda holds the service by shared pointer and asks it at each call: with a
        // minimum of 20, level 20 passes and 19 fails, and once the minimum is 25, level 20 fails
        // too.
        return QuizAvailableForLevelDelegate(
            [values](int level) { return level >= values->GetInt("quiz_min_level"); });
      })
      .AsSingle()
      .NonLazy();
  container->Start();
  // The returned shared pointer ends with this statement; the reference stays good because the
  // container keeps the single instance.
  const auto& available = *container->Resolve<QuizAvailableForLevelDelegate>();
  EXPECT_TRUE(available(20));
  EXPECT_FALSE(available(19));
  config->minLevel = 25;  // read at each call
  EXPECT_FALSE(available(20));
}

TEST(StrongFunction, EmptyOneThrowsWhenCalled) {
  GetGameIdFunc empty;
  EXPECT_FALSE(empty);
  // The default constructor leaves the inner std::function empty, and calling that is what throws.
  EXPECT_THROW(empty(), std::bad_function_call);
}
