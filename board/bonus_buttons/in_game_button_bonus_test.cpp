/*
 * Tests the button, its countdown and the controller that feeds them, on a small scene with clocks
 * the tests move by hand. ButtonBed builds one button with real timelines and records what it asks
 * of the outside: vibrations in CountingLight and sound names in a vector. Most checks follow the
 * same path: change the count or discount, look at which timeline plays before any time passes,
 * then advance and look at scales and texts. What Apply draws needs one frame first, while
 * timelines moved to their end and counts held in `count` can be checked at once.
 */
#include "board/bonus_buttons/in_game_button_bonus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/bonus_buttons/bonus_button_controller.h"
#include "board/bonus_buttons/bonus_button_timelines.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/transform.h"
#include "engine/testing/test_bed.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"

namespace Lettora::Scripts::Runtime::Proto {
namespace {

// Counts vibration requests instead of performing them. Nothing here listens to it as a stream, so
// subscribing returns an empty handle.
class CountingLight final : public Common::Vibrations::Runtime::ISimpleLightVibrationStream {
 public:
  int requests = 0;
  void Vibrate() override { ++requests; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit>) override { return {}; }
};

// One button as the game's scene makes it: bubble, price, discount badge with
// its countdown, the two icons and the circle, and the default timelines.
struct ButtonBed {
  engine::testing::TestBed bed;
  std::shared_ptr<CountingLight> light = std::make_shared<CountingLight>();
  InGameButtonBonus* bonus = nullptr;
  engine::scene::GameObject* discountBadge = nullptr;
  std::vector<std::string> sounds;

  explicit ButtonBed(int32_t owned = 0) {
    bed.Load(
        [&](engine::scene::SceneBuilder& b) {
          auto& button = b.Object("Shuffle");
          bonus = &button.AddComponent<InGameButtonBonus>();
          bonus->redBubble = &b.Object("RedBubble", &button);
          bonus->redBubbleValue = &b.Object("Value", bonus->redBubble.Get()).AddComponent<engine::scene::Text>();
          bonus->amountAndIcon = &b.Object("AmountAndIcon", &button);
          bonus->amount = &b.Object("Amount", bonus->amountAndIcon.Get()).AddComponent<engine::scene::Text>();
          bonus->classicIconContainer = &b.Object("ClassicIcon", &button);
          bonus->dailyPuzzleIcon = &b.Object("DailyIcon", &button);
          bonus->highlightColorCircle = &b.Object("Highlight", &button);
          discountBadge = &b.Object("Discount", &button);
          // The badge starts hidden by scale, as a button without a discount would show it, so a
          // later scale of 1 can only come from a change made in the test.
          discountBadge->GetTransform().SetLocalScale({0, 0, 0});
          // The countdown sits on the badge's own object, so deactivating the badge also disables
          // the countdown; the countdown test relies on this.
          auto& timer = discountBadge->AddComponent<TimerDiscountScript>();
          timer.text = &b.Object("Timer", discountBadge).AddComponent<engine::scene::Text>();
          bonus->timerDiscountScript = &timer;
          // Called after the object references are filled in. The badge is passed separately
          // because the component holds no reference to it, only to the countdown on it.
          AddBonusButtonTimelines(b, *bonus, discountBadge);
        },
        [&](engine::di::Container& c) { c.Bind<Common::Vibrations::Runtime::ISimpleLightVibrationStream>().FromInstance(light); });
    // The lambda keeps the address of this ButtonBed, so a bed has to stay where it was built and
    // must not be copied or moved.
    bonus->SetSoundPlayer([this](std::string_view sound) { sounds.emplace_back(sound); });
    bonus->Init(80, owned, false);
    // Init only changes the stored count; this frame's LateUpdate brings it to the scales and
    // texts, so tests start from a drawn button.
    bed.RunFrames(1);
  }
  static float Scale(engine::scene::GameObject* object) { return object->GetTransform().LocalScale().x; }
  float Bubble() const { return Scale(bonus->redBubble.Get()); }
  float Price() const { return Scale(bonus->amountAndIcon.Get()); }
  float Discount() const { return Scale(discountBadge); }
  static bool Playing(const engine::scene::Ref<engine::scene::PlayableDirector>& d) {
    return d.Get()->State() == engine::scene::PlayState::Playing;
  }
  /// Long enough for any of the button's timelines to end.
  void Settle() { bed.Advance(1.0); }
};

// The badge's objects follow the count at the end of the next frame: the
// bubble with the count, or the price, each shown by scale alone.
TEST(InGameButtonBonus, TheNextFrameShowsTheCountOrThePriceByScale) {
  ButtonBed t;
  struct Step {
    int32_t owned;
    bool forced;
    float bubble, price;
    const char* count;
  };
  // The third step is the special case: nothing is owned, yet the forced bubble is shown with "0"
  // and the price stays hidden. The first two show the normal switch between bubble and price.
  const Step steps[] = {{2, false, 1, 0, "2"}, {0, false, 0, 1, "0"}, {0, true, 1, 0, "0"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.owned);
    t.bonus->count.Init(80, step.owned, step.forced);
    t.bed.RunFrames(1);
    // Exact comparison of floats holds because Show writes exactly 0 or 1.
    EXPECT_EQ(t.Bubble(), step.bubble);
    EXPECT_EQ(t.Price(), step.price);
    EXPECT_EQ(t.bonus->redBubbleValue.Get()->GetText(), step.count);
    EXPECT_EQ(t.bonus->amount.Get()->GetText(), "80");
  }
}

// A new count: at once when not animated or when the button is hidden (no
// signal would ever come), by the disappear timeline when the badge goes away
// on screen, by appear or update when an arriving animation asks for it. The
// timelines' signal applies the count and asks one light vibration.
TEST(InGameButtonBonus, ACountChangePlaysTheTimelineItNeedsAndItsSignalAppliesTheCount) {
  // Set changes the count without animation. SetThenArrive announces it with `animate` true and
  // then calls PlayUpdateTimeline, as an animation bringing the items would.
  enum class Call { Set, SetThenArrive };
  struct Case {
    const char* name;
    int32_t owned, value;
    Call call;
    bool active;
    const char* playing;  ///< the timeline running right after the call; empty for none
    const char* countBefore;  ///< the count on display while it runs
    float bubbleAfter;
    int vibrations;
    int sounds;
  };
  // The first two cases make the same change from 2 to 0 and differ only in visibility. On screen
  // the old "2" stays until the signal, which also asks for one vibration; hidden, "0" is there at
  // once and nothing vibrates. The appear and update timelines also play the single-bonus sound,
  // the disappear timeline does not.
  const Case cases[] = {
      {"to 0 on screen: the badge goes away, the price shows at the end", 2, 0, Call::Set, true, "disappear", "2", 0, 1, 0},
      {"to 0 while hidden: the price at once", 2, 0, Call::Set, false, "", "0", 0, 0, 0},
      {"a new count, not animated: at once", 1, 3, Call::Set, true, "", "3", 1, 0, 0},
      {"rising from 0 on arrival: the badge comes in", 0, 2, Call::SetThenArrive, true, "appear", "0", 1, 1, 1},
      {"rising on arrival with a badge: the update pulse", 1, 2, Call::SetThenArrive, true, "update", "1", 1, 1, 1},
      {"falling to 0 on arrival: the badge goes away", 1, 0, Call::SetThenArrive, true, "disappear", "1", 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ButtonBed b(c.owned);
    auto& bonus = *b.bonus;
    // Hidden before the count changes, because SetBonusAmount reads the active state at the moment
    // of the call.
    if (!c.active) bonus.SetActive(false);
    if (c.call == Call::Set) {
      bonus.SetBonusAmount(c.value, false);
    } else {
      bonus.SetBonusAmount(c.value, true);
      EXPECT_EQ(bonus.count.Shown(), c.owned) << "an animated count waits for its animation";
      bonus.PlayUpdateTimeline();
    }
    // Looked up before any frame runs, so this is the timeline the call itself started. PlayCount
    // stops the other bubble timelines, so at most one of the three is expected here.
    const std::string playing = ButtonBed::Playing(bonus.timelineDisappearRedBubble) ? "disappear"
                                : ButtonBed::Playing(bonus.timelineAppearRedBubble)  ? "appear"
                                : ButtonBed::Playing(bonus.timelineUpdateRedBubble)  ? "update"
                                                                                      : "";
    EXPECT_EQ(playing, c.playing);
    EXPECT_EQ(bonus.count.CountText(), c.countBefore);
    // Shown again before settling, so that LateUpdate can draw the count that was applied while
    // hidden.
    if (!c.active) bonus.SetActive(true);
    b.Settle();
    EXPECT_EQ(bonus.count.Shown(), c.value);
    EXPECT_EQ(bonus.redBubbleValue.Get()->GetText(), std::to_string(c.value));
    EXPECT_EQ(b.Bubble(), c.bubbleAfter);
    // Bubble and price exclude each other: a bubble scale of 1 means a price scale of 0, and the
    // other way round.
    EXPECT_EQ(b.Price(), 1 - c.bubbleAfter);
    // Counted over the whole case, so a signal handled twice would show up here as 2.
    EXPECT_EQ(b.light->requests, c.vibrations);
    EXPECT_EQ(b.sounds.size(), static_cast<size_t>(c.sounds));
    if (!b.sounds.empty()) {
      EXPECT_EQ(b.sounds.front(), "AddSinglePowerUp02");
    }
  }
}

// A button hidden while its badge goes away gets the count at once: the
// timeline's signal will not come, and the old count must not come back.
TEST(InGameButtonBonus, HiddenWhileTheBadgeGoesAwayTheCountStillApplies) {
  ButtonBed b(1);
  b.bonus->SetBonusAmount(0, false);
  ASSERT_TRUE(ButtonBed::Playing(b.bonus->timelineDisappearRedBubble));
  // Two frames put the timeline partway, before its signal, so hiding the button really cuts it
  // short.
  b.bed.RunFrames(2);
  b.bonus->SetActive(false);
  // Checked without running a frame: the count is applied inside SetActive, by the handler Listen
  // put on the timeline's deactivation.
  EXPECT_EQ(b.bonus->count.Shown(), 0);
  b.bonus->SetActive(true);
  // The stored count is already right; this frame lets Apply write the scales, which the stopped
  // timeline no longer owns.
  b.bed.RunFrames(1);
  EXPECT_EQ(b.Bubble(), 0);
  EXPECT_EQ(b.Price(), 1);
}

// The discount badge: gained or kept shows at once, lost plays its removal, a
// gain left to an animation keeps the old look until PlayDiscountTimeline; a
// hidden button changes nothing on screen and shows the right look when shown.
TEST(InGameButtonBonus, TheDiscountBadgeFollowsItsTimelines) {
  {
    SCOPED_TRACE("gained, then lost");
    ButtonBed b;
    // The minimum date makes the countdown read as over, which does not matter here: the badge
    // follows the discount flag, not the time left.
    b.bonus->SetDiscount(true, engine::core::DateTime::MinValue(), 40, false);
    // No frame has run yet. The badge moves inside the call through MoveToEnd, while the price
    // text waits for the next LateUpdate.
    EXPECT_EQ(b.Discount(), 1) << "moved to its end at once";
    b.bed.RunFrames(1);
    EXPECT_EQ(b.bonus->amount.Get()->GetText(), "40") << "the price shown at the next frame";
    b.bonus->SetDiscount(false, engine::core::DateTime::MinValue(), 80, false);
    // A discount was held before this call, so its removal is played rather than jumped to.
    EXPECT_TRUE(ButtonBed::Playing(b.bonus->timelineRemoveDiscount));
    b.Settle();
    EXPECT_EQ(b.Discount(), 0);
    EXPECT_EQ(b.bonus->amount.Get()->GetText(), "80");
  }
  {
    SCOPED_TRACE("gained through an animation");
    ButtonBed b;
    b.bonus->SetDiscount(true, engine::core::DateTime::MinValue(), 40, true);
    // Time passes on purpose: a waiting discount must not appear by itself, however long its
    // animation takes to arrive.
    b.Settle();
    EXPECT_EQ(b.Discount(), 0) << "the look before the animation";
    EXPECT_TRUE(b.bonus->ToAnimateDiscount());
    b.bonus->PlayDiscountTimeline();
    EXPECT_TRUE(ButtonBed::Playing(b.bonus->timelineSetDiscount));
    // The flag is cleared as soon as the timeline starts, not when it ends, so hiding and showing
    // the button from here on gives the look with the badge.
    EXPECT_FALSE(b.bonus->ToAnimateDiscount());
    b.Settle();
    EXPECT_EQ(b.Discount(), 1);
  }
  {
    SCOPED_TRACE("while hidden");
    ButtonBed b;
    b.bonus->SetActive(false);
    b.bonus->SetDiscount(true, engine::core::DateTime::MinValue(), 40, false);
    EXPECT_EQ(b.Discount(), 0) << "nothing moves on a hidden button";
    // Activating calls OnEnable, which moves the set timeline to its end, so the badge is right
    // without a frame.
    b.bonus->SetActive(true);
    EXPECT_EQ(b.Discount(), 1) << "shown with the discount it holds";
    b.bonus->SetActive(false);
    b.bonus->SetDiscount(true, engine::core::DateTime::MinValue(), 40, true);
    // Takes the stored discount back to none while hidden, so the next call is a fresh gain that
    // waits for its animation.
    b.bonus->InitDiscount(false, engine::core::DateTime::MinValue(), 80);
    b.bonus->SetDiscount(true, engine::core::DateTime::MinValue(), 40, true);
    // The discount is stored as true and an animation is pending, so OnEnable picks the end of the
    // removal timeline and the badge stays at 0.
    b.bonus->SetActive(true);
    EXPECT_EQ(b.Discount(), 0) << "with an animation pending, the look from before it";
  }
}

// The countdown steps once a second of the scene's clock and stops at 00:00.
TEST(TimerDiscountScript, CountsDownOnceASecondAndStopsAtZero) {
  using engine::core::TimeSpan;
  ButtonBed b;
  auto& timer = *b.bonus->timerDiscountScript.Get();
  // Uses the bed's clocks, the ones the countdown reads, so the time left is exact and does not
  // depend on how fast the test runs.
  const auto now = [&] { return engine::core::DateTime::Now(b.bed.Clocks()); };
  const auto text = [&] { return timer.text.Get()->GetText(); };
  struct Case {
    const char* name;
    TimeSpan left;
    const char* first;
    const char* aSecondLater;
  };
  // 9 min 5 s is 545 whole seconds: 545 / 60 = 9 and 545 % 60 = 5. 2 h 5 min 7 s is 7507 seconds,
  // or 125 minutes, so the minutes turn into "+99" while the seconds still count, 7 and then 6. A
  // time already past stays at "00:00".
  const Case cases[] = {
      {"minutes and seconds", TimeSpan::FromParts(0, 0, 9, 5), "09:05", "09:04"},
      {"from 100 minutes on", TimeSpan::FromParts(0, 2, 5, 7), "+99:07", "+99:06"},
      {"already over", TimeSpan::FromSeconds(-30), "00:00", "00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    timer.SetTimer(now() + c.left);
    EXPECT_EQ(text(), c.first);
    // The countdown steps by unscaled time, so that is the clock to advance. Two halves check both
    // sides of the step: nothing at 0.5 s, one step at 1 s.
    b.bed.Advance(0.5, engine::core::TimeKind::Unscaled);
    EXPECT_EQ(text(), c.first) << "no step before a second";
    b.bed.Advance(0.5, engine::core::TimeKind::Unscaled);
    EXPECT_EQ(text(), c.aSecondLater);
  }
  timer.SetTimer(now() + TimeSpan::FromSeconds(2));
  EXPECT_EQ(text(), "00:02");
  // Goes a second past the end, so the text must stop at "00:00" and not turn negative.
  b.bed.Advance(3.0, engine::core::TimeKind::Unscaled);
  EXPECT_EQ(text(), "00:00");
  EXPECT_FALSE(timer.Running());
  // A marker text: a countdown still running would overwrite it within the two seconds below.
  timer.text.Get()->SetText("kept");
  b.bed.Advance(2.0, engine::core::TimeKind::Unscaled);
  EXPECT_EQ(text(), "kept") << "an ended countdown writes nothing more";
  b.discountBadge->SetActive(false);
  // The end time is stored although nothing runs; enabling the badge picks it up.
  timer.SetTimer(now() + TimeSpan::FromMinutes(5));
  EXPECT_EQ(text(), "kept") << "a hidden countdown does not run";
  b.discountBadge->SetActive(true);
  // No time has passed since SetTimer, so the full 300 seconds are left, and OnEnable writes them
  // without waiting for a frame.
  EXPECT_EQ(text(), "05:00") << "shown again, it starts from the end time it holds";
}

// Each level loaded sets the bonus-words button's icon from the level's type.
TEST(BonusButtonController, TheBonusWordsButtonsIconFollowsTheLevelType) {
  using Common::LevelConfig::LevelType;
  ButtonBed b;
  auto loads = std::make_shared<
      ::Transitions::testkit::PushStream<::Transitions::ILoadGameLevelStream<LevelConfigData, float>, LoadedLevel>>();
  BonusButtonController::Dependencies d;
  d.userBonusUpdateStream =
      std::make_shared<::Transitions::testkit::PushStream<Currencies::ICurrencyUpdateStream, Currencies::CurrencyUpdate>>();
  d.showBonusWordPopup = b.bonus;
  d.loadGameLevelStream = loads;
  BonusButtonController controller(d);
  controller.Initialize();
  auto payload = std::make_shared<const LevelConfigData>("b1", 3, 2, 0, "Animals", "Pets", std::vector<std::string>{"CAT"}, 0);
  // Daily, classic and daily again, so the icons have to switch in both directions and not just
  // once from their first state.
  for (LevelType type : {LevelType::DailyPuzzle, LevelType::Classic, LevelType::DailyPuzzle}) {
    const bool daily = type == LevelType::DailyPuzzle;
    SCOPED_TRACE(daily ? "daily" : "classic");
    loads->Push({std::make_shared<Common::LevelConfig::LevelConfiguration<LevelConfigData>>(
                     3, "L3", "cat", type, engine::core::DateTime(2026, 1, 1), 0, false, payload, false, 0, false),
                 {}});
    // ActiveSelf reads the object's own flag, which is what SetIconDailyPuzzle sets, whatever the
    // state of its parents.
    EXPECT_EQ(b.bonus->dailyPuzzleIcon.Get()->ActiveSelf(), daily);
    EXPECT_EQ(b.bonus->highlightColorCircle.Get()->ActiveSelf(), daily);
    EXPECT_EQ(b.bonus->classicIconContainer.Get()->ActiveSelf(), !daily);
  }
  controller.Dispose();
}

// Holds the four discount statuses as plain properties, so a test can start or end a discount by
// setting a value; the subscribers are told through the property.
class ButtonDiscounts final : public TimedDiscounts::ITimedDiscountStatusProperties {
 public:
  using Status = engine::rx::IReadOnlyReactiveProperty<TimedDiscounts::TimedDiscountStatus>;
  const Status& BonusWordStarBoost() const override { return star; }
  const Status& RevealWord() const override { return word; }
  const Status& RevealLetter() const override { return letter; }
  const Status& Shuffle() const override { return shuffle; }
  engine::rx::ReactiveProperty<TimedDiscounts::TimedDiscountStatus> star, word, letter, shuffle;
};

// The controller hands the in-game component its balance and discount changes,
// so they play the component's timelines on screen.
TEST(BonusButtonController, TheInGameComponentGetsItsChangesWithItsTimelines) {
  using Currencies::CurrencyType;
  using Currencies::CurrencyUpdate;
  using Currencies::CurrencyUpdateReason;
  ButtonBed b;
  auto updates = std::make_shared<::Transitions::testkit::PushStream<Currencies::ICurrencyUpdateStream, CurrencyUpdate>>();
  auto discounts = std::make_shared<ButtonDiscounts>();
  BonusButtonController::Dependencies d;
  // Only the reveal-word slot gets a button, so the currency and discount changes below are all
  // for that bonus.
  d.revealWord.inGameButton = b.bonus;
  d.userBonusUpdateStream = updates;
  d.discounts = discounts;
  BonusButtonController controller(d);
  controller.Initialize();
  // The balance goes from 0 to 1 while loading; the bubble is expected after one frame.
  updates->Push(CurrencyUpdate{CurrencyUpdateReason::Loading, CurrencyType::BonusRevealWord, 0, 1});
  b.bed.RunFrames(1);
  EXPECT_EQ(b.Bubble(), 1);
  EXPECT_EQ(b.bonus->redBubbleValue.Get()->GetText(), "1");

  // Spending the last item takes the balance to 0 on a visible button, so the disappear timeline
  // runs first and the price shows once it has ended.
  updates->Push(CurrencyUpdate{CurrencyUpdateReason::SpendForBonusRevealWord, CurrencyType::BonusRevealWord, 1, 0});
  EXPECT_TRUE(ButtonBed::Playing(b.bonus->timelineDisappearRedBubble)) << "the badge goes away on screen";
  b.Settle();
  EXPECT_EQ(b.Price(), 1);
  // Neither 120 nor the 60 below is set in this test: they come through the controller and replace
  // the 80 the bed started with.
  EXPECT_EQ(b.bonus->amount.Get()->GetText(), "120");

  discounts->word.SetValue({.Active = true});
  EXPECT_EQ(b.Discount(), 1) << "the discount badge at once";
  b.bed.RunFrames(1);
  EXPECT_EQ(b.bonus->amount.Get()->GetText(), "60");
  // Ending the discount plays the removal, since the button held one; the full price is back after
  // it settles.
  discounts->word.SetValue({.Active = false});
  EXPECT_TRUE(ButtonBed::Playing(b.bonus->timelineRemoveDiscount));
  b.Settle();
  EXPECT_EQ(b.Discount(), 0);
  EXPECT_EQ(b.bonus->amount.Get()->GetText(), "120");
  controller.Dispose();
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto
