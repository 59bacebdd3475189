// A mission's and the quiz's discount rewards reach the discounts: each
// reward becomes one grant of its source (a mission's from the reward popup
// or from the board's collection in play), the quiz's read from its drawn
// rewardable or else from its kind and minutes; a quiz reward that names no
// kind is logged and grants nothing; the quiz hears only its own discounts start.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/root/timed_discount_popup_routing.h"
#include "engine/testing/test_bed.h"
#include "platform/testing/platform_test_kit.h"

namespace Lettora::Scripts::Runtime::Root {
namespace discount_grants_test {

using ::Rewardables::RewardableSource;
using TimedDiscounts::MakeTimedDiscount;
using TimedDiscounts::NewTimedDiscount;
using TimedDiscounts::TimedDiscountType;
using FromMission = Missions::CollectTimedDiscountRewardFromMission;
using FromQuiz = Quiz::TimedDiscountRewardFromQuiz;

// Wires the bridge to three reward sources and records each grant that comes out. Member order
// matters: the sources and the grants stream exist before the bridge that receives them, and the
// list exists before the subscription that fills it. The subscription captures this, so the object
// must stay where it was built.
struct Grants {
  std::shared_ptr<PlatformTestKit::SignalSource<FromMission>> missions =
      std::make_shared<PlatformTestKit::SignalSource<FromMission>>(false);
  std::shared_ptr<PlatformTestKit::SignalSource<FromMission>> inPlay =
      std::make_shared<PlatformTestKit::SignalSource<FromMission>>(false);
  std::shared_ptr<PlatformTestKit::SignalSource<FromQuiz>> quiz = std::make_shared<PlatformTestKit::SignalSource<FromQuiz>>(false);
  std::shared_ptr<TimedDiscounts::TimedDiscountGrants> grants = std::make_shared<TimedDiscounts::TimedDiscountGrants>();
  MissionAndQuizDiscountGrants bridge{{missions, inPlay}, quiz, grants};
  std::vector<NewTimedDiscount> granted;
  // Subscribed before the constructor body initializes the bridge, so no grant can be missed.
  engine::rx::Disposable watch = grants->AsObservable().Subscribe([this](const NewTimedDiscount& d) { granted.push_back(d); });
  Grants() { bridge.Initialize(); }
  // Runs before any member is destroyed, so the bridge is disposed while its sources and the
  // grants stream still exist.
  ~Grants() { bridge.Dispose(); }
};

TEST(MissionAndQuizDiscountGrants, EachRewardIsOneGrantOfItsSourceKindAndMinutes) {
  struct Case {
    const char* name;
    // A plain function pointer: the lambdas in the table capture nothing and get the fixture as an
    // argument, which lets each case run on a fresh one.
    void (*send)(Grants&);
    RewardableSource source;
    TimedDiscountType kind;
    int32_t minutes;
  };
  // The last two rows carry no rewardable, so kind and minutes decide: kind 6 with 45 gives
  // AdFreeTripleStars for 45 minutes. INT32_MAX must come through unchanged, neither overflowed
  // nor clamped.
  const Case cases[] = {
      {"a mission's", [](Grants& g) { g.missions->Push({MakeTimedDiscount(TimedDiscountType::RevealWord, 30)}); },
       RewardableSource::Mission, TimedDiscountType::RevealWord, 30},
      {"a mission's collected in play", [](Grants& g) { g.inPlay->Push({MakeTimedDiscount(TimedDiscountType::RevealLetter, 20)}); },
       RewardableSource::Mission, TimedDiscountType::RevealLetter, 20},
      {"the quiz's drawn rewardable",
       [](Grants& g) {
         // The rewardable says 15 minutes and the loose field says 99; the expected 15 shows that
         // the rewardable wins when both are present.
         g.quiz->Push({std::make_shared<TimedDiscounts::TimedDiscount>(MakeTimedDiscount(TimedDiscountType::Shuffle, 15)), 2, 99});
       },
       RewardableSource::Quiz, TimedDiscountType::Shuffle, 15},
      {"the quiz's kind and minutes", [](Grants& g) { g.quiz->Push({nullptr, 6, 45}); }, RewardableSource::Quiz,
       TimedDiscountType::AdFreeTripleStars, 45},
      {"the quiz's longest", [](Grants& g) { g.quiz->Push({nullptr, 1, INT32_MAX}); }, RewardableSource::Quiz,
       TimedDiscountType::BonusWordStarBoost, INT32_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Grants g;
    c.send(g);
    // Exactly one grant, which also makes the reads of granted[0] below valid.
    ASSERT_EQ(g.granted.size(), 1u);
    EXPECT_EQ(g.granted[0].Source, c.source);
    EXPECT_EQ(TimedDiscounts::KindOf(g.granted[0].Discount), c.kind);
    EXPECT_EQ(g.granted[0].Discount.Duration, c.minutes);
  }
}

TEST(MissionAndQuizDiscountGrants, AQuizRewardOfNoKindIsLoggedAndGrantsNothing) {
  // 0 and 7 lie one step outside 1 and 6, kinds that the table above maps to a discount; -1 covers
  // negative input.
  for (const int32_t kind : {0, 7, -1}) {
    // A new bed for each kind, so that a line logged for an earlier kind cannot satisfy the log
    // check of a later one.
    engine::testing::TestBed bed;
    bed.Log();
    Grants g;
    g.quiz->Push({nullptr, kind, 15});
    EXPECT_TRUE(g.granted.empty()) << kind;
    EXPECT_TRUE(bed.Log().Contains("[TimedDiscounts] the quiz's reward is no timed discount")) << kind;
  }
}

TEST(QuizDiscountStarts, TheQuizHearsOnlyTheDiscountsOfSourceQuiz) {
  // A stream driven by the test: subscriptions are passed on to the public subject, so a value
  // pushed there reaches whoever subscribed through the interface.
  class Granted final : public TimedDiscounts::INewTimedDiscountStream {
   public:
    engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<NewTimedDiscount> observer) override {
      return subject.SubscribeObserver(std::move(observer));
    }
    engine::rx::Subject<NewTimedDiscount> subject;
  };
  auto granted = std::make_shared<Granted>();
  // Cast to the interface before the type is erased to void. Whoever casts the void pointer back
  // to the interface needs the address of that very type, which an erased Granted pointer would
  // not guarantee.
  const std::shared_ptr<void> stream = std::static_pointer_cast<TimedDiscounts::INewTimedDiscountStream>(granted);
  QuizDiscountStarts starts{engine::di::LazyRef<TimedDiscounts::INewTimedDiscountStream>([stream] { return stream; })};
  int heard = 0;
  auto watch = starts.Subscribe([&](const Quiz::QuizDiscountStarted&) { ++heard; });
  for (const auto source : {RewardableSource::Mission, RewardableSource::DailyReward, RewardableSource::Quiz,
                            RewardableSource::Purchase}) {
    // The four discounts are identical except for their source, so the single one heard can only
    // have been picked by source.
    granted->subject.OnNext({source, MakeTimedDiscount(TimedDiscountType::Shuffle, 15)});
  }
  EXPECT_EQ(heard, 1);
}

}  // namespace discount_grants_test
}  // namespace Lettora::Scripts::Runtime::Root
