/*
 * Checks the achievements at two levels. The first tests drive a book directly, over a real file
 * service in a temporary bed, with credits recorded instead of paid, and rebuild the book on the
 * same save to stand in for a restart. The last test runs the controller through a whole start-up
 * with fixed sources and compares the order of completions and the final answer. Both build their
 * configuration text from the same entry helper.
 */
#include "meta/progress/achievements/achievements.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/test_bed.h"
#include "meta/progress/achievements/achievements_controller.h"
#include "meta/progress/missions/missions_test_kit.h"
#include "platform/io/io_service.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_manager.h"

namespace Lettora::Scripts::Runtime::Achievements {
namespace achievements_test {

using Missions::test_kit::CurrencyOnlyRewards;
using Missions::test_kit::LinesWith;

// Keeps what collecting pays in a list and changes no balance, so a test can check the reason,
// currency and amount of each credit.
class RecordedCredits final : public Currencies::ICurrenciesBalanceController {
 public:
  void TryTransaction(Currencies::CurrencyType type, Currencies::CurrencyUpdateReason reason, int32_t amount) override {
    credits.push_back({reason, type, amount, 0});
  }
  std::vector<Currencies::CurrencyUpdate> credits;
};

// Builds one configuration entry; the closing braces end the currency, the reward and the entry.
// Entry(2, 6, 10) gives id 2, type 6, 10 steps and the default reward of 50 in currency 1.
std::string Entry(int32_t id, int32_t type, int32_t steps, int32_t currency = 1, int32_t amount = 50) {
  return R"({"id":)" + std::to_string(id) + R"(,"t":)" + std::to_string(type) + R"(,"ict":"i","ic":"c","sc":)" +
         std::to_string(steps) + R"(,"rw":{"rt":1,"rc":{"ct":)" + std::to_string(currency) + R"(,"ca":)" +
         std::to_string(amount) + "}}}";
}

// Stars 100 (id 1) and 10 (id 2), an unknown type 12, a theme goal on every theme, levels 5 then -1.
const std::string kAchievements = R"({"a":[)" + Entry(1, 6, 100, 5, 70) + "," + Entry(2, 6, 10) + "," + Entry(3, 12, 1) +
                                  "," + Entry(4, 3, -1) + "," + Entry(5, 2, -1) + "," + Entry(6, 2, 5) + "]}";

/// The achievements over the real encrypted file service in the bed's folder.
struct Book {
  Book() {
    // Type 6 has a name only for its second tier and type 2 only an unsuffixed one, while type 3
    // has none, which gives the name test one case for each fallback.
    localization->LoadFromString("en_US",
                                 "Key,en_US\nACHIEVEMENT_NAME_6_2,Star hoard {0}\nACHIEVEMENT_NAME_2,Levels {0}\n");
    Reload();
  }
  // Acts as a restart: the new book shares the files, path and credits with the old one, so only
  // what was saved survives. The 7 passed to the parser is the number of themes that replaces -1
  // on the theme goal.
  void Reload() {
    book = std::make_unique<AchievementsBook>(files, path, credits, localization);
    CurrencyOnlyRewards rewards;
    book->Load(ParseAchievements(kAchievements, rewards, 7));
    completed.clear();
    // Subscribed after Load and after the list is cleared, so `completed` holds only what later
    // counter updates signal on this book.
    watch = book->Completed.Subscribe([this](const AchievementCompletedSignal& s) { completed.push_back(s.Achievement.Id); });
  }
  // Declared first because the path and the localization below are initialised from it, and
  // members are built in declaration order.
  engine::testing::TestBed bed;
  std::shared_ptr<Common::IO::IoService> files =
      std::make_shared<Common::IO::IoService>("MissionsKey01234", "MissionsIv012345");
  std::filesystem::path path = bed.DataFolder() / "achievementsSave.json";
  std::shared_ptr<RecordedCredits> credits = std::make_shared<RecordedCredits>();
  std::shared_ptr<::Localization::LocalizationManager> localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(), bed.SharedClocks());
  std::unique_ptr<AchievementsBook> book;
  engine::rx::Disposable watch;
  std::vector<int32_t> completed;
};

// Keeps the list's order, so comparing ids also checks the sorting.
std::vector<int32_t> Ids(const std::vector<LettoraAchievement>& list) {
  std::vector<int32_t> ids;
  for (const LettoraAchievement& achievement : list) ids.push_back(achievement.Id);
  return ids;
}

TEST(Achievements, ConfiguredTiersAreOrderedByStepsWithMinusOneLastAndAnAllThemesGoalOnEveryTheme) {
  Book b;
  EXPECT_EQ(Ids(b.book->Achievements()), (std::vector<int32_t>{1, 2, 4, 5, 6})) << "type 12 is skipped";
  const auto& byType = b.book->AchievementsByType();
  ASSERT_EQ(byType.size(), 3u);
  // Groups follow the first appearance of their type in the configuration: Stars, UnlockedTheme,
  // CompletedLevels.
  EXPECT_EQ(byType[0].first, AchievementType::Stars);
  EXPECT_EQ(Ids(byType[0].second), (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(byType[1].second[0].StepCount, 7);
  EXPECT_EQ(Ids(byType[2].second), (std::vector<int32_t>{6, 5})) << "-1 sorts last";
  // An unknown id yields a default achievement, whereas an unknown type throws.
  EXPECT_EQ(b.book->GetAchievementById(99), LettoraAchievement{});
  EXPECT_THROW((void)b.book->CompletedSteps(static_cast<AchievementType>(12)), std::out_of_range);
}

TEST(Achievements, AReachedTierWaitsEvenWhenItsCounterDropsAndCollectingCreditsCoinsAndPersists) {
  Book b;
  // One update can complete several tiers: 120 passes both 10 and 100, signalled from the lower
  // step count up.
  b.book->UpdateAchievement(AchievementType::Stars, 120);
  EXPECT_EQ(b.completed, (std::vector<int32_t>{2, 1}));
  b.book->UpdateAchievement(AchievementType::Stars, 3);
  b.book->UpdateAchievement(AchievementType::Stars, 120);
  EXPECT_EQ(Ids(b.book->AchievementsWaitingToBeCollected()), (std::vector<int32_t>{2, 1})) << "signalled once each";
  // A counter of 0 is enough for the -1 tier (id 5) but not for the tier of 5 levels (id 6).
  b.book->UpdateAchievement(AchievementType::CompletedLevels, 0);
  EXPECT_EQ(Ids(b.book->AchievementsWaitingToBeCollected()), (std::vector<int32_t>{2, 1, 5})) << "-1 completes at once";

  // Id 1 is configured with 70 of currency 5, so a credit in coins shows that only the amount is
  // taken from the reward.
  b.book->Collect(b.book->GetAchievementById(1));
  ASSERT_EQ(b.credits->credits.size(), 1u);
  EXPECT_EQ(b.credits->credits[0], (Currencies::CurrencyUpdate{Currencies::CurrencyUpdateReason::EarnFromAchievement,
                                                               Currencies::CurrencyType::Coins, 70, 0}))
      << "coins, though the reward names Stars";
  EXPECT_EQ(Ids(b.book->AchievementsWaitingToBeCollected()), (std::vector<int32_t>{2, 5}));

  b.Reload();
  EXPECT_EQ(Ids(b.book->CollectedAchievements()), std::vector<int32_t>{1});
  // Waiting tiers are found again from the counter after a restart: 120 offers id 2 once more,
  // while id 1 is held back by the save.
  b.book->UpdateAchievement(AchievementType::Stars, 120);
  EXPECT_EQ(b.completed, std::vector<int32_t>{2}) << "a collected tier is not offered again";
}

TEST(Achievements, ADamagedSaveIsKeptAsideWithOneLogLineAndEveryTierCanBeCollectedAgain) {
  Book b;
  b.book->UpdateAchievement(AchievementType::Stars, 120);
  b.book->Collect(b.book->GetAchievementById(2));
  // This is valid JSON with a string where the list of ids belongs, so the failure comes from the
  // save's shape and not from unreadable text.
  ASSERT_TRUE(b.files->SafeWriteText(b.path, R"({"CompletedAchievementIds":"2"})", true).IsOk());
  b.bed.Log();
  b.Reload();
  EXPECT_EQ(LinesWith(b.bed, "does not read"), 1u);
  EXPECT_TRUE(b.book->CollectedAchievements().empty());
  // `concat` appends to the whole file name, so the copy is "achievementsSave.json.bak".
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(b.path).concat(".bak")));
}

TEST(AchievementsSaveFile, ExtremeValuesRoundTripAndForeignIdsAreIgnored) {
  const AchievementsSaveFile save{{INT32_MIN, 0, INT32_MAX}, {{INT32_MIN, INT32_MAX}, {7, -1}}};
  EXPECT_EQ(AchievementsSaveFile::Parse(save.ToText()), save);
  // Ids are written in the order they are held, 3 before 1, and not sorted.
  EXPECT_EQ((AchievementsSaveFile{{3, 1}, {{1, 5}}}.ToText()),
            R"({"CompletedAchievementIds":[3,1],"LastDisplayedCompletedStepsForAchievement":{"1":5}})");
  // Each text breaks one rule: the top level is an array, an id is 2^32 and does not fit in
  // int32_t, a map key is not a number, a step count is a string.
  for (const char* text : {"[]", R"({"CompletedAchievementIds":[4294967296]})",
                           R"({"LastDisplayedCompletedStepsForAchievement":{"x":1}})",
                           R"({"LastDisplayedCompletedStepsForAchievement":{"1":"5"}})"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(AchievementsSaveFile::Parse(text), std::invalid_argument);
  }
  Book b;
  // The fixture has already loaded once without this file, so Reload is needed to read it.
  ASSERT_TRUE(b.files->SafeWriteText(b.path, R"({"CompletedAchievementIds":[42,6]})", true).IsOk());
  b.Reload();
  EXPECT_EQ(Ids(b.book->CollectedAchievements()), std::vector<int32_t>{6}) << "id 42 is no longer configured";
}

TEST(Achievements, NamesTryTheTiersSuffixThenTheKeyThenShowTheKey) {
  Book b;
  // Sorted by steps, id 1 (100) comes after id 2 (10), which selects the key ending in _2; its
  // step count fills {0}.
  EXPECT_EQ(b.book->GetAchievementName(b.book->GetAchievementById(1)), "Star hoard 100") << "the second Stars tier";
  EXPECT_EQ(b.book->GetAchievementName(b.book->GetAchievementById(6)), "Levels 5") << "no suffixed key";
  // With neither key present, the plain key is shown between asterisks.
  EXPECT_EQ(b.book->GetAchievementName(b.book->GetAchievementById(4)), "*ACHIEVEMENT_NAME_3*");
}

}  // namespace achievements_test
}  // namespace Lettora::Scripts::Runtime::Achievements

namespace Lettora::Scripts::Runtime::Achievements {
namespace achievements_test {

// Hands out the same property whichever currency is asked for, so the test can move the balance
// through `stars`.
class StarsOnly final : public Currencies::ICurrenciesCurrentValueController {
 public:
  void Init() override {}
  const engine::rx::IReadOnlyReactiveProperty<int32_t>& CurrencyCurrentValue(Currencies::CurrencyType) const override {
    return stars;
  }
  const std::vector<Currencies::CurrencyType>& CurrencyTypes() const override { return types; }
  std::string GetBalancePrefKey(Currencies::CurrencyType) const override { return {}; }
  std::string GetCurrencyName(Currencies::CurrencyType) const override { return {}; }
  engine::rx::ReactiveProperty<int32_t> stars{0};
  std::vector<Currencies::CurrencyType> types{Currencies::CurrencyType::Stars};
};

// Nothing is ever pushed here, so the controller's level subscription stays silent during the
// test.
class NoSaveYet final : public ::User::ILastUserSaveDataStream<float>,
                        public PlatformTestKit::SignalSource<std::shared_ptr<::User::IUserSaveData<float>>> {};

/// Fixed totals of the features above, by type; the others are kept by none.
class FixedCounters final : public IAchievementCounters {
 public:
  engine::rx::Disposable Follow(AchievementType type, std::function<void(int32_t)> update) override {
    // Recorded even when no total exists, so the test sees every request and its order. A known
    // total is delivered inside the call, and no later change follows.
    followed.push_back(type);
    if (const auto found = totals.find(type); found != totals.end()) update(found->second);
    return {};
  }
  std::map<AchievementType, int32_t> totals;
  std::vector<AchievementType> followed;
};

TEST(AchievementsController, EveryCounterIsReadInItsOrderAndReachedTiersWaitBeforeTheStartUpAnswer) {
  Missions::test_kit::Progression missions(Missions::test_kit::Local(5), Missions::test_kit::kWeek);
  missions.Start();
  engine::testing::TestBed& bed = missions.bed;
  auto assets = std::make_shared<PlatformTestKit::FrameAssetLoader>(bed.Loop());
  // The goals are 7 power-ups (id 1), 3 days (id 2), 10 stars (id 3) and 0 daily missions (id 4),
  // the last reached by a total of 0.
  assets->Put(AchievementsController::kAssetKey, R"({"a":[)" + Entry(1, 7, 7) + "," + Entry(2, 1, 3) + "," +
                                                     Entry(3, 6, 10) + "," + Entry(4, 16, 0) + "]}");
  auto requests = std::make_shared<PlatformTestKit::SignalSource<Startup::WantToInitializeAchievementsInfo>>();
  auto days = std::make_shared<PlatformTestKit::SignalSource<::User::TotalDaysConnected>>();
  // Pushed before the controller subscribes; the Login check below relies on the source still
  // delivering it then.
  days->Push({.Days = 3});
  auto values = std::make_shared<StarsOnly>();
  values->stars.SetValue(9);
  auto counters = std::make_shared<FixedCounters>();
  counters->totals = {{AchievementType::Shuffle, 2}, {AchievementType::Hint, 1}, {AchievementType::MagicWand, 4}};
  auto controller = std::make_shared<AchievementsController>(
      requests, std::make_shared<CurrencyOnlyRewards>(), assets,
      std::make_shared<Common::IO::IoService>("MissionsKey01234", "MissionsIv012345"),
      std::make_shared<::User::ConfigPaths>(bed.DataFolder()), std::make_shared<RecordedCredits>(), values,
      missions.localization, std::make_shared<NoSaveYet>(), missions.controller, days, counters);
  controller->Initialize();
  std::vector<std::string> events;
  // Both subscriptions come before the request, so the events list catches the start-up signals in
  // their true order.
  auto completed = controller->Book().Completed.Subscribe(
      [&](const AchievementCompletedSignal& s) { events.push_back("completed " + std::to_string(s.Achievement.Id)); });
  auto answered =
      controller->Subscribe([&](const Startup::AchievementsInitializedInfo&) { events.push_back("initialized"); });
  requests->Push();
  // The loader works on the bed's loop, so frames must run before the text arrives and the sources
  // are subscribed.
  bed.RunFrames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"completed 1", "completed 2", "completed 4", "initialized"}))
      << "power-ups 2 + 4 + 1 reach 7 at the last hint total; 9 stars stay below 10";
  using T = AchievementType;
  // PowerUps is absent because it is summed from three followed counters; Stars, CompletedLevels,
  // Login and DailyMissions have sources of their own.
  EXPECT_EQ(counters->followed, (std::vector<T>{T::UnlockedTheme, T::Shuffle, T::MagicWand, T::Hint, T::BonusWord,
                                                T::BonusWordMeter, T::LexicalIQ, T::GameTime, T::UniqueWords}));
  EXPECT_EQ(controller->Book().CompletedSteps(T::Login), 3);
  // The tenth star must reach the book within this call, as no frame runs before the check.
  values->stars.SetValue(10);
  EXPECT_EQ(events.back(), "completed 3") << "the balance is followed after start-up";
  // The handlers hold `events` by reference, so they are detached before the controller is shut
  // down.
  completed.Dispose();
  answered.Dispose();
  controller->Dispose();
}

}  // namespace achievements_test
}  // namespace Lettora::Scripts::Runtime::Achievements
