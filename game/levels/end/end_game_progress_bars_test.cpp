/*
 * Runs the end-of-level progress bars against a built menu scene and checks the order of what a
 * star gain shows. A test fills the step tables of a BarsBed, calls SetProgressBarsAtRest with the
 * gain, starts SetAnimations with the same gain, then steps frames until that task ends. Timelines
 * that play and rewards that show write to one shared log, so a single list proves their order,
 * while credits, theme requests and menu callbacks have records of their own. Leaderboard and
 * discount values are set before the bars are put at rest.
 */
#include "game/levels/end/end_game_progress_bars.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shared/utils/playable_director_extensions.h"
#include "engine/tasks/cancellation.h"
#include "game/levels/end/end_game_test_kit.h"
#include "game/levels/end/step_table_fake.h"
#include "meta/economy/currencies/currency_rewardable.h"

namespace Lettora::Scripts::Runtime::EndGame {
namespace {
namespace end_game_progress_bars_test {

using Currencies::CurrencyType;
using Currencies::CurrencyUpdateReason;
using testkit::Borrow;
using Theme = Themes::ColorsAndBackGround;

using Table = testkit::StepTable;

/// Star themes at given thresholds: a theme named "T<r>" unlocks at r stars.
class StarThemes final : public Themes::IStarThemesUnlocks,
                         public Themes::IThemeUnlockedController,
                         public Themes::IThemeBackgroundsIconsServices,
                         public Themes::IThemesServices {
 public:
  // Thresholds must be given in ascending order: the lookups below take the first match from the
  // front and LastUnlockedTheme takes the back, so {30, 60} has T30 as the earliest theme and T60
  // as the last.
  explicit StarThemes(std::vector<int32_t> thresholds) : thresholds(std::move(thresholds)) {}
  static Theme Named(int32_t r) {
    Theme t;
    t.BackgroundName = "bg" + std::to_string(r);
    t.ThemePopupSpriteName = "T" + std::to_string(r);
    return t;
  }
  // The range leaves out `current` and takes in `total`: with a threshold of 10, a gain from 6 to
  // 12 or from 4 to 10 unlocks T10, and one from 10 to 12 does not. A gain over several thresholds
  // reports the lowest.
  Common::Optional<Theme> GetUnlockedThemeWithStars(int32_t current, int32_t total) const override {
    for (int32_t r : thresholds)
      if (current < r && r <= total) return {Named(r), true};
    return {};
  }
  Common::Optional<Theme> LastUnlockedTheme() const override {
    if (thresholds.empty()) return {};
    return {Named(thresholds.back()), true};
  }
  Common::Optional<Theme> GetNextThemeToUnlockWithStars(int32_t stars) const override {
    for (int32_t r : thresholds)
      if (r > stars) return {Named(r), true};
    return {};
  }
  static engine::scene::SpriteRef SpriteNamed(const std::string& key) {
    auto sprite = std::make_shared<engine::scene::Sprite>();
    sprite->key = key;
    return sprite;
  }
  /// Each load answers at once with a sprite of that name.
  void GetBackgroundIcon(const std::string& name, std::function<void(engine::scene::SpriteRef)> done) override {
    icons.push_back(name);
    done(SpriteNamed(name));
  }
  void GetBackgroundSprite(const std::string& name, std::function<void(engine::scene::SpriteRef)> done) override {
    backgrounds.push_back(name);
    done(SpriteNamed(name));
  }
  std::vector<int32_t> thresholds;
  std::vector<std::string> icons, backgrounds;
};

/// A log of what the sequence shows, in order.
using Log = std::vector<std::string>;

class RecordingRewardAnimations final : public Animations::test_kit::InstantRewardAnimations {
 public:
  explicit RecordingRewardAnimations(Log& log) : log(log) {}
  engine::tasks::Task<> WaitForRewardAnimation(Animations::AnimationRewardConfig config,
                                               engine::tasks::CancellationToken token) override {
    // Reads the first reward alone, and at() throws when the list is empty. A reward that is not a
    // currency is logged as -1, which no expected log contains.
    const auto* coins = dynamic_cast<const Currencies::Currency*>(config.Rewards.at(0).get());
    log.push_back("reward " + std::to_string(coins ? coins->Amount() : -1));
    EXPECT_EQ(config.Source, Animations::AnimationSource::EndGame);
    co_await engine::tasks::NextFrame(token);
  }
  Log& log;
};

class Leaderboard final : public IGameCompletedLeaderboardButtonController {
 public:
  void Reset() override {}
  engine::tasks::Task<> PrepareLeaderboardButton(engine::tasks::CancellationToken) override { co_return; }
  engine::tasks::Task<> UpdateLeaderboardRank(engine::tasks::CancellationToken) override { co_return; }
  bool ResultAvailable() const override { return false; }
  int32_t LatestPendingResultSeasonId() const override { return -1; }
  bool LeaderboardActive() const override { return active; }
  int64_t CurrentLeaderboardPeriod() const override { return active ? 7 : -1; }
  bool active = false;
};

class Discounts final : public IAdFreeStarMultiplierDiscounts {
 public:
  const engine::rx::IReadOnlyReactiveProperty<AdFreeStarMultiplierStatus>& AdFreeDoubleStarsTimedDiscountStatus() const override {
    return doubleStars;
  }
  const engine::rx::IReadOnlyReactiveProperty<AdFreeStarMultiplierStatus>& AdFreeTripleStarsTimedDiscountStatus() const override {
    return tripleStars;
  }
  engine::rx::Disposable SubscribeNewTimedDiscount(std::function<void(const TimedDiscount&)>) override { return {}; }
  engine::rx::ReactiveProperty<AdFreeStarMultiplierStatus> doubleStars{AdFreeStarMultiplierStatus{}};
  engine::rx::ReactiveProperty<AdFreeStarMultiplierStatus> tripleStars{AdFreeStarMultiplierStatus{}};
};

// The one reward carries the whole weight of its step, so it is the one given whatever number is
// drawn.
Step CoinStep(int32_t id, int32_t stars, int32_t coins) {
  return {id, stars, {{100, std::make_shared<Currencies::Currency>(CurrencyType::Coins, coins)}}};
}

// The update is filled with the change and the balance after it, not the balance before, so the
// bars have to work that out: Gain(8, 25) is 17 stars with 25 at the end, hence a start of 8.
Currencies::CurrencyUpdate Gain(int32_t before, int32_t after) {
  return {CurrencyUpdateReason::EndGameStars, CurrencyType::Stars, after - before, after};
}

/// The bars over the menu's real scene content, with scripted tables and neighbours.
struct BarsBed {
  engine::testing::TestBed bed;
  EndGameMenuObjects menu;
  Log log;
  std::shared_ptr<testkit::Ledger> ledger = std::make_shared<testkit::Ledger>();
  std::shared_ptr<StarThemes> themes;
  std::shared_ptr<Leaderboard> leaderboard = std::make_shared<Leaderboard>();
  std::shared_ptr<Discounts> discounts = std::make_shared<Discounts>();
  std::shared_ptr<testkit::PopupStates> popups = std::make_shared<testkit::PopupStates>();
  std::shared_ptr<testkit::BuiltInValues> values = std::make_shared<testkit::BuiltInValues>();
  std::shared_ptr<::Localization::LocalizationManager> localization;
  std::shared_ptr<EndGameProgressBars> bars;
  int32_t levelIndex = 5;
  int nextButtonFades = 0;
  std::vector<bool> rewardsKnown;
  std::vector<std::string> themePopups;
  // Declared last so that the subscriptions are dropped first at teardown, while the log and menu
  // their callbacks use are still alive.
  engine::rx::CompositeDisposable records;

  BarsBed(std::vector<Step> noTheme, std::vector<Step> themeSteps, std::vector<int32_t> thresholds)
      : themes(std::make_shared<StarThemes>(std::move(thresholds))) {
    localization = testkit::EnglishTexts(bed, "Key,en_US\nEndGameMenu_NextLevel_LevelName,Level {0}\n");
    auto noThemeTable = std::make_shared<Table>(std::move(noTheme), true);
    auto themeTable = std::make_shared<Table>(std::move(themeSteps), false);
    // Filled in by the binding callback during Load; Resolve below depends on Load having run that
    // callback before it returns.
    engine::di::Container* container = nullptr;
    bed.Load(
        [this](engine::scene::SceneBuilder& b) { menu = testkit::BuildMenuOnCanvas(b); },
        [&](engine::di::Container& c) {
          container = &c;
          c.Bind<engine::tween::TweenManager>().FromInstance(Borrow(bed.Tweens()));
          c.Bind<::DefaultConfig::Runtime::IConfigValuesService>().FromInstance(values);
          c.Bind<::Localization::ILocalizationManager>().FromInstance(localization);
          c.Bind<Currencies::ICurrenciesBalanceController>().FromInstance(ledger);
          c.Bind<IEndGameRewardsService>().WithId("EndGameRewards/NoThemes").FromInstance(noThemeTable);
          c.Bind<IEndGameRewardsService>().WithId("EndGameRewards/Themes").FromInstance(themeTable);
          c.Bind<Themes::IStarThemesUnlocks>().FromInstance(themes);
          c.Bind<Themes::IThemeUnlockedController>().FromInstance(themes);
          c.Bind<Themes::IThemeBackgroundsIconsServices>().FromInstance(themes);
          c.Bind<Themes::IThemesServices>().FromInstance(themes);
          c.Bind<IGameCompletedLeaderboardButtonController>().FromInstance(leaderboard);
          c.Bind<IAdFreeStarMultiplierDiscounts>().FromInstance(discounts);
          c.Bind<Common::IObservable<EndGameBarsNeighbours::PopupState>>().FromInstance(popups);
          c.Bind<Animations::IAnimationRewardsController>().FromInstance(std::make_shared<RecordingRewardAnimations>(log));
          // Built by hand with a fixed seed. The steps in these tests have at most one reward, so
          // the draw cannot change a result.
          c.Bind<EndGameRewardChoice>().FromInstance(std::make_shared<EndGameRewardChoice>(
              themes, std::make_shared<engine::core::DefaultRandom>(1)));
          c.Bind<EndGameBarSteps>().AsSingle();
          c.Bind<EndGameBarsElements>().AsSingle();
          c.Bind<EndGameBarsNeighbours>().AsSingle();
          c.BindInterfacesAndSelfTo<EndGameProgressBars>().AsSingle();
        });
    bars = container->Resolve<EndGameProgressBars>();
    bars->ConnectMenu({[this] { return levelIndex; }, [this] { rewardsKnown.push_back(bars->GainReward()); },
                       [this] { ++nextButtonFades; },
                       [this](const Theme& theme) { themePopups.push_back(theme.ThemePopupSpriteName); }});
    EndGameMenuExposer& e = *menu.exposer;
    const auto watch = [this](engine::scene::Ref<engine::scene::PlayableDirector> timeline, std::string name) {
      // The text is read when the timeline plays, not when the log is compared, so an entry such
      // as "open 10 / 10" proves that the counter had arrived before the box opened.
      records.Add(Utils::PlayableDirectorExtensions::GetStreamPlayablePlayed(*timeline.Get())
                      .Subscribe([this, name](engine::scene::PlayableDirector*) {
                        log.push_back(name + " " + menu.noThemeBar.text->GetText());
                      }));
    };
    watch(e.openBox, "open");
    watch(e.closeBox, "close");
    watch(e.collectStars, "collect");
    watch(e.rewardedVideoStars, "rewarded");
    watch(menu.leaderboardExposer->DisplayLeaderboardRankTimeline, "rank");
  }

  std::string IconName() const {
    engine::scene::SpriteRef sprite = menu.iconThemeMain->GetSprite();
    return sprite ? sprite->key : "";
  }
  std::string NoThemeText() const { return menu.noThemeBar.text->GetText(); }
  std::string ThemeText() const { return menu.onlyThemeBar.text->GetText(); }
  // The fill is measured by its horizontal scale, from 0 for empty to 1 for full: 8 of 10 stars
  // gives 0.8.
  float NoThemeFill() const { return menu.noThemeBar.fill->asset->LocalScale().x; }
  // Looks for the track by name and adds a test failure if it is missing, so that the false
  // returned then is not taken for an unmuted track.
  bool ThemeTrackMuted(engine::scene::Ref<engine::scene::PlayableDirector> flight) const {
    for (const auto& track : flight->GetPlayableAsset()->RootTracks())
      if (track->Name() == "ThemeBar") return track->Muted();
    ADD_FAILURE() << "no ThemeBar track";
    return false;
  }
  // Steps frames until the task ends or the frame limit is reached. ASSERT_TRUE leaves this helper
  // alone, so the calling test runs on after a failure. A cancelled task also counts as completed
  // here; callers check how it ended.
  template <class T>
  void Finish(T& task, int frames = 3000) {
    bed.RunUntil([&] { return task.IsCompleted(); }, frames, std::chrono::microseconds(0));
    ASSERT_TRUE(task.IsCompleted());
  }
};

// With steps of 10 and 10 stars, going from 8 to 25 passes the ends at 10 and 20 and leaves 5 on
// the next bar of 10, so both rewards, 5 and 7 coins, fall due in one gain.
TEST(EndGameProgressBars, AGainOverTwoStepsGrantsBothBeforeAnythingMovesThenShowsEachAndRefills) {
  BarsBed b({CoinStep(1, 10, 5), CoinStep(2, 10, 7)}, {{1, 100, {}}}, {100});
  b.bars->SetProgressBarsAtRest(Gain(8, 25));
  EXPECT_EQ(b.NoThemeText(), "8 / 10");
  EXPECT_FLOAT_EQ(b.NoThemeFill(), 0.8f);
  auto sequence = b.bars->SetAnimations(Gain(8, 25), engine::tasks::CancellationToken::None());
  b.bed.RunFrames(2);
  // Both rewards are credited before the stars fly; the menu learns a reward is due.
  EXPECT_EQ(b.ledger->credits, (std::vector<std::pair<CurrencyType, int32_t>>{{CurrencyType::Coins, 5}, {CurrencyType::Coins, 7}}));
  EXPECT_EQ(b.rewardsKnown, std::vector<bool>{true});
  EXPECT_TRUE(b.log.empty());
  b.Finish(sequence);
  EXPECT_TRUE(sequence.IsCompletedSuccessfully());
  // The counter reads 10/10 as the first box opens, 10/10 again after the refill (the second
  // step is already complete), and 5/10 after the second reward.
  EXPECT_EQ(b.log, (Log{"collect 8 / 10", "open 10 / 10", "reward 5", "close 10 / 10", "open 10 / 10", "reward 7",
                        "close 10 / 10"}));
  EXPECT_EQ(b.NoThemeText(), "5 / 10");
  // The counter text is compared as soon as the sequence ends; the fill gets 60 further frames to
  // settle first.
  b.bed.RunFrames(60);
  EXPECT_FLOAT_EQ(b.NoThemeFill(), 0.5f);
  EXPECT_FLOAT_EQ(b.menu.noThemeBar.maskFill->Alpha(), 1.0f);
  // The theme bar counted up inside its one step.
  EXPECT_EQ(b.ThemeText(), "25 / 100");
  EXPECT_FALSE(b.ThemeTrackMuted(b.menu.exposer->collectStars));
}

// The end of a step belongs to it: 10 stars completes the first step of 10, so one reward is
// credited, and the counter moves on to the second step as 0 of 20 rather than staying at 10 of
// 10.
TEST(EndGameProgressBars, ATotalOnAStepsEndGrantsItAndTheRefilledBarStartsEmpty) {
  BarsBed b({CoinStep(1, 10, 5), CoinStep(2, 20, 7)}, {{1, 100, {}}}, {100});
  b.bars->SetProgressBarsAtRest(Gain(4, 10));
  auto sequence = b.bars->SetAnimations(Gain(4, 10), engine::tasks::CancellationToken::None());
  b.Finish(sequence);
  EXPECT_EQ(b.ledger->credits.size(), 1u);
  EXPECT_EQ(b.NoThemeText(), "0 / 20");
  b.bed.RunFrames(60);
  EXPECT_FLOAT_EQ(b.NoThemeFill(), 0.0f);
}

// Going from 2 to 5 stays inside the step of 10. The reward callback is still called once, with
// false, so the menu gets an answer whether or not a reward is due.
TEST(EndGameProgressBars, AShortGainGrantsNothingAndTheMenuMayKeepSkipping) {
  BarsBed b({CoinStep(1, 10, 5)}, {{1, 100, {}}}, {100});
  b.bars->SetProgressBarsAtRest(Gain(2, 5));
  auto sequence = b.bars->SetAnimations(Gain(2, 5), engine::tasks::CancellationToken::None());
  b.Finish(sequence);
  EXPECT_TRUE(b.ledger->credits.empty());
  EXPECT_EQ(b.rewardsKnown, std::vector<bool>{false});
  EXPECT_EQ(b.log, Log{"collect 2 / 10"});
  EXPECT_EQ(b.NoThemeText(), "5 / 10");
  EXPECT_FLOAT_EQ(b.NoThemeFill(), 0.5f);
}

// No theme steps remain and 70 stars are past both thresholds, so the bar has no range to count
// in. It shows the last unlocked theme, T60, and the gain leaves it as it is.
TEST(EndGameProgressBars, WithNoThemeLeftTheThemeBarIsFullReadsCompleteAndItsFlightTracksAreMuted) {
  BarsBed b({CoinStep(1, 10, 5)}, {}, {30, 60});
  b.bars->SetProgressBarsAtRest(Gain(70, 73));
  EXPECT_EQ(b.ThemeText(), "complete");
  EXPECT_FLOAT_EQ(b.menu.onlyThemeBar.fill->asset->LocalScale().x, 1.0f);
  EXPECT_TRUE(b.ThemeTrackMuted(b.menu.exposer->collectStars));
  EXPECT_TRUE(b.ThemeTrackMuted(b.menu.exposer->rewardedVideoStars));
  auto sequence = b.bars->SetAnimations(Gain(70, 73), engine::tasks::CancellationToken::None());
  b.Finish(sequence);
  EXPECT_EQ(b.ThemeText(), "complete");
  EXPECT_EQ(b.bars->OnlyThemeCounter(), 0);
  EXPECT_EQ(b.themes->icons, std::vector<std::string>{"T60"});
  EXPECT_EQ(b.IconName(), "T60");
}

// Going from 6 to 12 completes the theme step of 10 and unlocks T10. With a second step of 20 the
// bar goes on at 12 - 10 = 2 and shows the background of the next theme, bg30; without one it
// reads complete and keeps T10.
TEST(EndGameProgressBars, CompletingAThemeStepWaitsForItsPopupToCloseThenRefillsOrReadsComplete) {
  struct Case {
    const char* name;
    std::vector<Step> themeSteps;
    std::vector<int32_t> thresholds;
    std::string text;
    std::vector<std::string> backgrounds;
  };
  const Case cases[] = {
      {"next theme step", {{1, 10, {}}, {2, 20, {}}}, {10, 30}, "2 / 20", {"bg30"}},
      {"last theme step", {{1, 10, {}}}, {10}, "complete", {}},
  };
  for (const Case& c : cases) {
    // A coin step of 100 is out of reach of 12 stars, so the pause seen below comes from the theme
    // popup and not from a reward box.
    BarsBed b({CoinStep(1, 100, 5)}, c.themeSteps, c.thresholds);
    b.bars->SetProgressBarsAtRest(Gain(6, 12));
    EXPECT_EQ(b.ThemeText(), "6 / 10") << c.name;
    auto sequence = b.bars->SetAnimations(Gain(6, 12), engine::tasks::CancellationToken::None());
    b.bed.RunUntil([&] { return !b.themePopups.empty(); }, 3000, std::chrono::microseconds(0));
    EXPECT_EQ(b.themePopups, std::vector<std::string>{"T10"}) << c.name;
    EXPECT_EQ(b.themes->icons.front(), "T10") << c.name;
    // Another popup closing, or the theme popup opening, does not end the wait.
    b.popups->Set(Popups::PopupType::StopAds, ::Popups::PopupTransitionState::Closing);
    b.popups->Set(Popups::PopupType::ThemeUnlock, ::Popups::PopupTransitionState::Opening);
    // Gives a sequence that took one of those two states for the end of the popup time to finish,
    // so the check after it would catch that.
    b.bed.RunFrames(200);
    EXPECT_FALSE(sequence.IsCompleted()) << c.name;
    b.popups->Set(Popups::PopupType::ThemeUnlock, ::Popups::PopupTransitionState::Closing);
    b.Finish(sequence);
    EXPECT_EQ(b.ThemeText(), c.text) << c.name;
    EXPECT_EQ(b.themes->backgrounds, c.backgrounds) << c.name;
    EXPECT_EQ(b.IconName(), c.backgrounds.empty() ? "T10" : c.backgrounds.back()) << c.name;
    if (c.text == "complete") {
      EXPECT_EQ(b.themes->icons.back(), "T10") << c.name;
    }
  }
}

// The rows change the conditions and keep the gain of 3 stars, from 1 to 4. Level 2 leaves the
// multiplier hidden and level 3 shows it; a running discount keeps the next button's callback from
// being called.
TEST(EndGameProgressBars, AfterTheBarsTheRankMultiplierAndNextButtonFollowTheirConditions) {
  struct Case {
    const char* name;
    bool leaderboard;
    int32_t levelIndex;
    bool discount;
    bool rank;
    float multiplierAlpha;
    int nextFades;
    int32_t leaderboardStars;
  };
  const Case cases[] = {
      {"leaderboard active, level 3", true, 3, false, true, 1.0f, 1, 3},
      {"leaderboard off, level 2", false, 2, false, false, 0.0f, 1, 0},
      {"ad-free discount running", false, 5, true, false, 1.0f, 0, 0},
  };
  for (const Case& c : cases) {
    BarsBed b({CoinStep(1, 100, 5)}, {{1, 100, {}}}, {100});
    b.leaderboard->active = c.leaderboard;
    b.levelIndex = c.levelIndex;
    b.discounts->tripleStars.SetValue({{}, c.discount});
    b.bars->SetProgressBarsAtRest(Gain(1, 4));
    auto sequence = b.bars->SetAnimations(Gain(1, 4), engine::tasks::CancellationToken::None());
    b.Finish(sequence);
    b.bed.RunFrames(60);
    // The entry carries the counter, so the match also proves that the rank timeline played after
    // the bar had reached 4 of 100, and exactly once.
    EXPECT_EQ(std::count(b.log.begin(), b.log.end(), "rank 4 / 100") == 1, c.rank) << c.name;
    EXPECT_FLOAT_EQ(b.menu.starMultiplier->canvasGroup->Alpha(), c.multiplierAlpha) << c.name;
    EXPECT_EQ(b.nextButtonFades, c.nextFades) << c.name;
    // The flight has one element for each star gained, 4 - 1 = 3; the leaderboard flight has the
    // same number while the leaderboard is active and 0 otherwise.
    EXPECT_EQ(b.menu.exposer->collectStarNormalConfig->NbElems, 3) << c.name;
    EXPECT_EQ(b.menu.exposer->collectStarLeaderboardConfig->NbElems, c.leaderboardStars) << c.name;
  }
}

TEST(EndGameProgressBars, ACancelledSequenceKeepsItsRewardsAndShowsNoMore) {
  BarsBed b({CoinStep(1, 10, 5), CoinStep(2, 10, 7)}, {{1, 100, {}}}, {100});
  b.bars->SetProgressBarsAtRest(Gain(8, 25));
  engine::tasks::CancellationTokenSource source;
  auto sequence = b.bars->SetAnimations(Gain(8, 25), source.Token());
  // The third entry is "reward 5", after "collect 8 / 10" and "open 10 / 10", so the cancel lands
  // with the first box open and the second step, already credited, still to be shown.
  b.bed.RunUntil([&] { return b.log.size() >= 3; }, 3000, std::chrono::microseconds(0));  // first reward shown
  source.Cancel();
  b.Finish(sequence);
  EXPECT_TRUE(sequence.IsCanceled());
  EXPECT_EQ(b.ledger->credits.size(), 2u);
  b.bed.RunFrames(200);
  EXPECT_EQ(std::count_if(b.log.begin(), b.log.end(), [](const std::string& e) { return e.rfind("open", 0) == 0; }), 1);
}

// The first gain ends at 4 and the added stars run from 4 to 12: 8 stars fly, the step of 10
// completes, and 2 remain on the next bar of 10. The counter must carry on from 4, with no jump
// back to 1.
TEST(EndGameProgressBars, MultipliedStarsFlyTheRewardedWayFromWhereTheBarsStood) {
  BarsBed b({CoinStep(1, 10, 5)}, {{1, 100, {}}}, {100});
  b.leaderboard->active = true;
  b.bars->SetProgressBarsAtRest(Gain(1, 4));
  auto first = b.bars->SetAnimations(Gain(1, 4), engine::tasks::CancellationToken::None());
  b.Finish(first);
  b.log.clear();
  auto added = b.bars->AnimateAddedStars(Gain(4, 12));
  b.Finish(added);
  EXPECT_EQ(b.menu.starMultiplier->rewardedStarsCountText->GetText(), "+ 8");
  EXPECT_EQ(b.menu.exposer->rewardedVideoLeaderboardConfig->NbElems, 8);
  EXPECT_EQ(b.ledger->credits.size(), 1u);
  EXPECT_EQ(b.log, (Log{"rewarded 4 / 10", "open 10 / 10", "reward 5", "close 10 / 10"}));
  EXPECT_EQ(b.NoThemeText(), "2 / 10");
}

}  // namespace end_game_progress_bars_test
}  // namespace
}  // namespace Lettora::Scripts::Runtime::EndGame
