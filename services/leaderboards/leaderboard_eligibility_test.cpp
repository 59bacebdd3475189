/*
 * Checks who may open the leaderboard, which language filter is built and how long an answer is
 * waited for. The eligibility test drives one service, and one function made from it, through
 * changing saves and thresholds, so a value remembered from an earlier call would show up as a
 * wrong answer. The filter test does the same with the language. The last test wraps a
 * configuration and compares what comes out with what went in.
 */
#include "services/leaderboards/leaderboard_eligibility.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/testing/test_bed.h"
#include "platform/localisation/localisation_test_kit.h"

namespace {

using namespace Lettora::Scripts::Runtime::Leaderboard;

// Holds integers only. Reading a value of another type throws, and so does an integer key that is
// not in the map, so a test fails if the code under test reads a setting it did not prepare.
class Config final : public DefaultConfig::Runtime::IConfigValuesService {
 public:
  std::string GetStringValue(std::string_view) const override { throw std::logic_error("unused"); }
  int64_t GetLongValue(std::string_view) const override { throw std::logic_error("unused"); }
  bool HasStringValue(std::string_view) const override { return false; }
  bool HasIntValue(std::string_view) const override { return true; }
  int32_t GetIntValue(std::string_view key) const override { return ints.at(std::string(key)); }
  double GetDoubleValue(std::string_view) const override { throw std::logic_error("unused"); }
  double GetFloatValue(std::string_view) const override { throw std::logic_error("unused"); }
  bool GetBoolValue(std::string_view) const override { throw std::logic_error("unused"); }
  std::map<std::string, int32_t> ints{{"game_service_leaderboard_unlock_min_level_completed", 25}};
};

std::shared_ptr<User::UserSaveData<float>> SaveAt(int32_t maxLevelIndexCompleted) {
  auto save = std::make_shared<User::UserSaveData<float>>();
  save->MaxLevelIndexCompleted(maxLevelIndexCompleted);
  return save;
}

// Runs the function without a scheduler, so it suits only tasks that finish before Forget returns:
// the coroutine writes to a local of this function. The task and the result are parameters, not
// captures, because a coroutine frame keeps its parameters but not the lambda object.
bool Await(const ClientBundle::GetLeaderboardUserEligibilityFunc& func) {
  auto task = func(engine::tasks::CancellationToken::None());
  std::optional<bool> value;
  [](engine::tasks::Task<bool> t, std::optional<bool>& out) -> engine::tasks::Task<void> {
    out = co_await std::move(t);
  }(std::move(task), value).Forget();
  EXPECT_TRUE(value.has_value());  // completes at once
  return value.value_or(false);
}

TEST(LeaderboardEligibility, TheHighestCompletedLevelMustReachTheConfiguredValueReadAtEachCall) {
  auto save = std::make_shared<engine::rx::ReactiveProperty<User::CurrentUserSaveData<float>>>();
  auto config = std::make_shared<Config>();
  auto service = std::make_shared<LeaderboardEligibilityService>(save, config);
  const auto func = GetLeaderboardUserEligibilityFuncFactory(service).Create();
  EXPECT_FALSE(service->IsEligibleToAccessLeaderboard());  // no save yet

  struct Case {
    int32_t maxCompleted;
    int32_t unlock;
    bool eligible;
  };
  // The first three cases bracket the threshold: 24 is below 25, 25 just reaches it, 26 passes it.
  // The fourth keeps level 25 but raises the threshold to 30, which fails if the old 25 is still
  // used.
  for (const Case& c : {Case{24, 25, false}, Case{25, 25, true}, Case{26, 25, true}, Case{25, 30, false}}) {
    SCOPED_TRACE(c.maxCompleted);
    save->SetValue(User::CurrentUserSaveData<float>::FromIUserSaveData(SaveAt(c.maxCompleted)));
    config->ints["game_service_leaderboard_unlock_min_level_completed"] = c.unlock;
    EXPECT_EQ(service->IsEligibleToAccessLeaderboard(), c.eligible);
    EXPECT_EQ(Await(func), c.eligible);
  }
  // The save object may change in place: still read fresh.
  auto kept = SaveAt(10);
  save->SetValue(User::CurrentUserSaveData<float>::FromIUserSaveData(kept));
  // The threshold is still 30 from the last case, so the 10 held at SetValue would give false and
  // only the new 40 gives true.
  kept->MaxLevelIndexCompleted(40);
  EXPECT_EQ(Await(func), true);
}

TEST(LeaderboardFilters, EachCallFiltersOnTheLanguageInForce) {
  engine::testing::TestBed bed;
  auto localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(),
      bed.SharedClocks());
  const auto filters = GetFiltersFuncFactory(localization).Create();
  localization->LoadFromString("en_US", "Key,en_US,fr_FR\nA,a,b\n");
  // The function was created before a language was loaded, so the value must come from the call
  // itself.
  EXPECT_EQ(filters(), (std::vector<ClientBundle::Filter>{{"lg", "en_US", ClientBundle::FilterOperator::Equals}}));
  localization->LoadFromString("fr_FR", "Key,en_US,fr_FR\nA,a,b\n");
  EXPECT_EQ(filters(), (std::vector<ClientBundle::Filter>{{"lg", "fr_FR", ClientBundle::FilterOperator::Equals}}));
}

TEST(LeaderboardTimeOutDecorator, WaitsOneMinuteAtTheSameEndpoint) {
  struct Production final : ClientBundle::ILeaderboardServiceConfig {
    std::string EndpointBaseUrl() const override { return "https://leaderboard.example"; }
    engine::core::Seconds ResponseTimeout() const override { return 30.0; }
  };
  const LeaderboardTimeOutDecorator decorated(std::make_shared<Production>());
  EXPECT_EQ(decorated.EndpointBaseUrl(), "https://leaderboard.example");
  EXPECT_EQ(decorated.ResponseTimeout(), engine::core::Seconds(60.0));
}

}  // namespace
