/*
 * Tests the factory through the registry, the save format alone, and the timed rewards across
 * restarts. Registry feeds stored reward texts to a RewardablesController and compares one-line
 * descriptions. TimedRewards drives a RewardablesCurrentValueController by pushing into its two
 * streams, with a clock the tests move by hand. Its Start and Stop replace the controller while
 * the files and the clock stay, which is how a restart is played.
 */
#include "sample/features/rewardables/sample_rewardables.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "engine/core/date_format.h"
#include "meta/rewards/rewardable_json.h"
#include "shared/saves/saves_test_kit.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"

namespace SampleGame::Scripts::Rewardables {
namespace {

using ::Rewardables::RewardableJson;
using ::Rewardables::RewardablePtr;
using ::Transitions::testkit::PushStream;
using engine::core::DateTime;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

/// The reward as one line: kind, then its fields, then its hours left for a timed one.
std::string Describe(const RewardablePtr& reward, DateTime now) {
  // The hours left are cut to a whole number, so the expected texts hold only while the clock
  // stands still between building the reward and describing it.
  if (const auto* d = dynamic_cast<const BonusDiscount*>(reward.get()))
    return "discount " + std::to_string(d->DiscountAmount()) + "% " + std::to_string(d->Duration()) + "h ends +" +
           std::to_string(static_cast<int64_t>((d->End() - now).TotalHours())) + "h";
  if (const auto* p = dynamic_cast<const FreeProduct*>(reward.get()))
    return "free " + std::to_string(p->Amount()) + " " + std::to_string(p->Duration()) + "h ends +" +
           std::to_string(static_cast<int64_t>((p->End() - now).TotalHours())) + "h";
  if (const auto* a = dynamic_cast<const AvatarPart*>(reward.get())) return "avatar " + std::to_string(a->Amount());
  if (const auto* c = dynamic_cast<const CollectionImagePart*>(reward.get())) return "image " + std::to_string(c->Amount());
  if (const auto* t = dynamic_cast<const LeaderboardTrophy*>(reward.get())) return "trophy " + std::to_string(t->Amount());
  return "kind " + std::to_string(reward->GetRewardType());
}

struct Registry : User::testkit::SaveBed {
  std::shared_ptr<RewardablesController> controller = std::make_shared<RewardablesController>(localization, bed.SharedClocks());
  Registry() {
    // Only kinds 2 and 6 get a text, so the names of the other kinds must come from the fallbacks
    // in the code.
    localization->LoadFromString("en_US",
                                 "Key,en_US,fr_FR,de_DE,it_IT\n"
                                 "SampleRewardable_2_Name,{0}% off for {1} h,,,\n"
                                 "SampleRewardable_6_Name,Trophy x {0},,,\n");
    bed.Log();
    controller->Initialize();
  }
  ~Registry() { controller->Dispose(); }
  std::string Read(std::string_view text) {
    const RewardableJson json = RewardableJson::Parse(text);
    const auto reward = controller->GetRewardable(json.Type, json.Config);
    // LocalNow is the same function the factory counts from, so a 24-hour reward shows exactly
    // "+24h".
    return reward.HasValue() ? Describe(reward.Value(), LocalNow(*bed.SharedClocks())) : "none";
  }
};

TEST(SampleRewardableFactory, EachKindOfTheSampleIsBuiltFromItsConfigurationAndAnythingElseGivesNone) {
  struct Case {
    const char* stored;
    const char* built;
  };
  // The cases stand on the edges: kinds 0, 1 and 7 lie just outside 2 to 6, and 2147483647 and
  // -2147483648 are built while 2147483648 is refused. A configuration that is an array is refused
  // before its members are looked at.
  const Case cases[] = {
      {R"({"rt":2,"rc":{"bdd":1,"bda":50}})", "discount 50% 1h ends +1h"},
      {R"({"rt":3,"rc":{"fpd":24,"fpa":1}})", "free 1 24h ends +24h"},
      {R"({"rt":4,"rc":{"a":3}})", "avatar 3"},
      {R"({"rt":4,"rc":{}})", "avatar 0"},  // a missing member reads 0
      {R"({"rt":5,"rc":{"a":2147483647}})", "image 2147483647"},
      {R"({"rt":6,"rc":{"a":-2147483648}})", "trophy -2147483648"},
      {R"({"rt":7,"rc":{"a":1}})", "none"},
      {R"({"rt":0,"rc":{"a":1}})", "none"},
      {R"({"rt":1,"rc":{"ct":1,"ca":5}})", "none"},  // the currencies' own factory builds kind 1
      {R"({"rt":4,"rc":{"a":"three"}})", "none"},
      {R"({"rt":4,"rc":{"a":2147483648}})", "none"},
      {R"({"rt":4,"rc":[1]})", "none"},
      {R"({"rt":2,"rc":{"bdd":2147483647,"bda":50}})", "none"},  // it would end past the calendar
  };
  Registry r;
  for (const Case& c : cases) EXPECT_EQ(r.Read(c.stored), c.built) << c.stored;
}

TEST(SampleRewardableFactory, NamesComeFromTheSamplesKeysOrTheirFallbacks) {
  Registry r;
  const auto name = [&](std::string_view text) {
    const RewardableJson json = RewardableJson::Parse(text);
    // Value() is taken unchecked, so `name` is only for texts that do build a reward.
    return r.controller->GetRewardableName(*r.controller->GetRewardable(json.Type, json.Config).Value());
  };
  // The loaded text wins over the fallback, which would read "*50% discount on items during the
  // next 1 hour(s)*".
  EXPECT_EQ(name(R"({"rt":2,"rc":{"bdd":1,"bda":50}})"), "50% off for 1 h");
  EXPECT_EQ(name(R"({"rt":6,"rc":{"a":4}})"), "Trophy x 4");
  // Hours come first and the amount second, the reverse of the order in the configuration's
  // meaning for a discount.
  EXPECT_EQ(name(R"({"rt":3,"rc":{"fpd":24,"fpa":1}})"), "*24h flash sales\nBuy 1 get 1 free*");
  EXPECT_EQ(name(R"({"rt":4,"rc":{"a":2}})"), "*Avatar part x 2*");

  // Reports the kind of AvatarPart without being one, so the factory's cast fails and it gives no
  // name; the registry then answers with its placeholder and a log line.
  class Unknown final : public ::Rewardables::IRewardable {
   public:
    int32_t GetRewardType() const override { return 4; }
  };
  EXPECT_EQ(r.controller->GetRewardableName(Unknown{}), "*REWARD NAME*") << "kind 4 of another class";
  EXPECT_TRUE(r.bed.Log().Contains("Cannot find the name of rewardable 4 !"));
}

TEST(SampleRewardablesSaveJson, ExtremeValuesReadBackAsThemselvesAndBadFilesAreRefused) {
  const engine::core::FixedTimeZone zone(2 * 3600 * 1000, "UTC+02:00");
  // The extremes are crossed between the two fields of each part, so reading one field into the
  // other would show.
  const RewardablesSaveJson extremes{BonusDiscountSaveJson{DateTime::MaxValue(), kMax, kMin},
                                     FreeProductSaveJson{DateTime(0, engine::core::DateTimeKind::Local), kMin, kMax}};
  // The offset's shift must stay inside the calendar: the last instant is written as UTC's.
  const engine::core::FixedTimeZone utc;
  EXPECT_EQ(RewardablesSaveJson::Parse(extremes.ToText(utc), utc), extremes);
  const RewardablesSaveJson one{std::nullopt, FreeProductSaveJson{DateTime(2026, 1, 2, 3, 4, 5, 0, engine::core::DateTimeKind::Local), 24, 1}};
  // Compares the exact text, which pins the order of the keys, the seven fraction digits, the
  // zone's offset and the null written for an absent part.
  EXPECT_EQ(one.ToText(zone), R"({"BonusDiscount":null,"FreeProduct":{"EndDate":"2026-01-02T03:04:05.0000000+02:00","Duration":24,"Amount":1}})");
  EXPECT_EQ(RewardablesSaveJson::Parse(one.ToText(zone), zone), one);
  // Missing parts read the same as null ones.
  EXPECT_EQ(RewardablesSaveJson::Parse("{}", zone), RewardablesSaveJson{});

  // Each text fails at a different check: the root, a part, the date, the 32-bit range, a
  // fraction. The last two carry a good date because the date is read first. Text that is not JSON
  // is left out, as it throws parse_error and not invalid_argument.
  for (const char* bad : {R"([])", R"({"BonusDiscount":3})", R"({"FreeProduct":{"EndDate":"soon","Duration":1,"Amount":1}})",
                          R"({"FreeProduct":{"EndDate":"2026-01-02T03:04:05Z","Duration":2147483648,"Amount":1}})",
                          R"({"BonusDiscount":{"EndDate":"2026-01-02T03:04:05Z","Duration":1,"DiscountAmount":1.5}})"}) {
    EXPECT_THROW(RewardablesSaveJson::Parse(bad, zone), std::invalid_argument) << bad;
  }
}

struct TimedRewards : User::testkit::SaveBed {
  std::shared_ptr<PushStream<::Loading::ILoadingCompletedStream>> loaded = std::make_shared<PushStream<::Loading::ILoadingCompletedStream>>();
  std::shared_ptr<PushStream<Lettora::Scripts::Runtime::DailyReward::ISingleDailyRewardConsumedStream>> consumed =
      std::make_shared<PushStream<Lettora::Scripts::Runtime::DailyReward::ISingleDailyRewardConsumedStream>>();
  std::shared_ptr<RewardablesCurrentValueController> controller;
  int notifications = 0;
  engine::rx::Disposable watch;
  const std::string kFile = "rewardables.json";

  TimedRewards() { bed.Log(); }
  ~TimedRewards() { Stop(); }
  // The order matters: Initialize subscribes the controller to the streams, the watch counts from
  // before the load, and the push then plays the end of loading that makes the controller read the
  // file.
  void Start() {
    controller = std::make_shared<RewardablesCurrentValueController>(loaded, consumed, io, paths, bed.SharedClocks());
    controller->Initialize();
    watch = controller->CurrentFreeProduct().Subscribe([this](const std::shared_ptr<const FreeProduct>&) { ++notifications; });
    loaded->Push({});
  }
  // The watch goes first because it is a subscription to a property inside the controller. Calling
  // Stop twice is harmless, which the destructor relies on after a test has stopped by itself.
  void Stop() {
    watch.Dispose();
    if (controller) controller->Dispose();
    controller.reset();
  }
  DateTime Now() { return LocalNow(*bed.SharedClocks()); }
};

TEST(SampleTimedRewards, AGrantedRewardIsSavedReplacesTheOneRunningAndComesBackAtTheNextStart) {
  TimedRewards t;
  t.Start();
  EXPECT_FALSE(t.controller->CurrentBonusDiscount().Value());
  EXPECT_FALSE(t.controller->CurrentFreeProduct().Value());
  EXPECT_FALSE(t.Exists(t.kFile)) << "nothing granted, no file";

  // The reward passed in ends right now, so the running end can only come from its duration of 24
  // hours.
  t.consumed->Push(std::make_shared<FreeProduct>(t.Now(), 24, 1));
  // After this hour the first reward has 23 hours left; the second must end 12 hours from now, not
  // 35.
  t.bed.SystemClock().AdvanceMs(3600 * 1000);
  t.consumed->Push(std::make_shared<FreeProduct>(t.Now(), 12, 2));  // replaces it, ending from now
  t.consumed->Push(std::make_shared<AvatarPart>(1));               // not a timed reward
  const auto product = t.controller->CurrentFreeProduct().Value();
  ASSERT_TRUE(product);
  EXPECT_EQ(product->Amount(), 2);
  // The clock has not moved since the second grant, so the end can be compared exactly.
  EXPECT_EQ(product->End(), t.Now().AddHours(12));
  EXPECT_FALSE(t.controller->CurrentBonusDiscount().Value()) << "the two kinds are apart";

  // The new controller shares no state with the old one, so what it publishes comes from the file.
  t.Stop();
  t.Start();
  ASSERT_TRUE(t.controller->CurrentFreeProduct().Value());
  // Equal ends show that the written date keeps the full precision of the clock's time.
  EXPECT_EQ(t.controller->CurrentFreeProduct().Value()->End(), product->End());
  EXPECT_EQ(t.controller->CurrentFreeProduct().Value()->Duration(), 12);
}

TEST(SampleTimedRewards, AnEndedRewardLoadsAsNoneAndStaysInTheFile) {
  TimedRewards t;
  t.Start();
  t.consumed->Push(std::make_shared<BonusDiscount>(t.Now(), 1, 50));
  const std::string written = t.Read(t.kFile);
  t.Stop();
  // The extra second is needed: at exactly one hour the end equals now and the discount would
  // still load.
  t.bed.SystemClock().AdvanceMs(3600 * 1000 + 1000);  // ended a second ago
  t.Start();
  EXPECT_FALSE(t.controller->CurrentBonusDiscount().Value());
  // Loading publishes none but writes nothing, so the text is unchanged.
  EXPECT_EQ(t.Read(t.kFile), written);
}

TEST(SampleTimedRewards, ADamagedFileIsKeptAsideAndBothStartEmpty) {
  TimedRewards t;
  // The date is what fails here; the missing Duration and DiscountAmount alone would read as 0.
  t.Write(t.kFile, R"({"BonusDiscount":{"EndDate":"never"}})");
  t.Start();
  EXPECT_FALSE(t.controller->CurrentBonusDiscount().Value());
  // Both notifications carry null: the second comes although the value did not change, because a
  // load always notifies.
  EXPECT_EQ(t.notifications, 2) << "the subscription's value, then the load's";
  EXPECT_EQ(t.Read(t.kFile + ".bak"), R"({"BonusDiscount":{"EndDate":"never"}})");
  // One line for the damaged file, and no other error during the start.
  EXPECT_EQ(t.bed.Log().Count(engine::core::LogLevel::Error), 1u);
}

}  // namespace
}  // namespace SampleGame::Scripts::Rewardables
