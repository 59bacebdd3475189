/*
 * Checks the word layout and the countdown keys as plain functions, then drives the popup's
 * controller over a small scene with hand-pushed streams. PopupBed builds that scene, starts the
 * controller and offers helpers that send a level or a popup state. A test sends its level and
 * signals first, moves the popup to Opening, and advances the bed's clock wherever a fill, a
 * timeline or the countdown needs time. Results are read from the scene parts and the controller's
 * getters. Timelines and the countdown are absent until a test adds them, so the other tests also
 * cover a view without those parts.
 */
#include "board/bonus_popup/bonus_words_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/timeline.h"
#include "engine/testing/test_bed.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"

namespace Lettora::Scripts::Runtime::Proto {
namespace {

using Common::LevelConfig::LevelType;
using ::Popups::PopupTransitionState;
// A stream of T behind the interface I: the controller sees I, and the test calls Push.
template <class I, class T>
using Push = ::Transitions::testkit::PushStream<I, T>;

TEST(BonusWordsPopupList, WordsGoShortestFirstThenAlphabeticallyDealtAcrossTheColumns) {
  // Sorted by length and then by letters, the words are AB, CAT, ZOO, ABLE. Dealing gives one to
  // each of the three columns, and the fourth, ABLE, wraps round to the first, under AB.
  EXPECT_EQ(FillStringBuildersWithCorrectOrder({"ZOO", "AB", "CAT", "ABLE"}, 3),
            (std::vector<std::string>{"AB\nABLE", "CAT", "ZOO"}));
  // One column shows the bare order: ABLE comes last for its four letters, though the alphabet
  // alone would put it right after AB.
  EXPECT_EQ(FillStringBuildersWithCorrectOrder({"ZOO", "AB", "CAT", "ABLE"}, 1),
            (std::vector<std::string>{"AB\nCAT\nZOO\nABLE"}));
  // No words still give one text per column, so the empty result can overwrite what the columns
  // showed before.
  EXPECT_EQ(FillStringBuildersWithCorrectOrder({}, 2), (std::vector<std::string>{"", ""}));
}

TEST(BonusWordsPopupList, TheCountdownKeyFollowsTheWholeHoursAndMinutesLeft) {
  using engine::core::TimeSpan;
  // The cases sit on both sides of each limit: 3600 s is one whole hour, 3599 s only 59 minutes,
  // 60 s one whole minute, 59 s none. A time already past falls through to the seconds key.
  EXPECT_STREQ(BonusWordPopupDiscountKey(TimeSpan::FromSecondsExact(3600)), "BonusWordPopup_Discount_RemainingTime_1");
  EXPECT_STREQ(BonusWordPopupDiscountKey(TimeSpan::FromSecondsExact(3599)), "BonusWordPopup_Discount_RemainingTime_2");
  EXPECT_STREQ(BonusWordPopupDiscountKey(TimeSpan::FromSecondsExact(60)), "BonusWordPopup_Discount_RemainingTime_2");
  EXPECT_STREQ(BonusWordPopupDiscountKey(TimeSpan::FromSecondsExact(59)), "BonusWordPopup_Discount_RemainingTime_3");
  EXPECT_STREQ(BonusWordPopupDiscountKey(TimeSpan::FromSecondsExact(-5)), "BonusWordPopup_Discount_RemainingTime_3");
}

namespace td = TimedDiscounts;
// Discounts a test can switch: setting `on` changes the star boost alone, while the other three
// share `off`, which no test touches.
class StarBoost final : public td::ITimedDiscountStatusProperties {
 public:
  const engine::rx::IReadOnlyReactiveProperty<td::TimedDiscountStatus>& BonusWordStarBoost() const override { return on; }
  const engine::rx::IReadOnlyReactiveProperty<td::TimedDiscountStatus>& RevealWord() const override { return off; }
  const engine::rx::IReadOnlyReactiveProperty<td::TimedDiscountStatus>& RevealLetter() const override { return off; }
  const engine::rx::IReadOnlyReactiveProperty<td::TimedDiscountStatus>& Shuffle() const override { return off; }
  engine::rx::ReactiveProperty<td::TimedDiscountStatus> on, off;
};

// The popup queue reduced to its state, which a test sets directly; there is no next popup.
class Popups final : public ::Popups::IPopupController<GamePopup> {
 public:
  const engine::rx::IReadOnlyReactiveProperty<BoardPopupState>& CurrentPopupState() const override { return state; }
  Common::Optional<::Popups::WantToShowPopup<GamePopup>> NextPopup() const override { return {}; }
  engine::rx::ReactiveProperty<BoardPopupState> state;
};

// The members' order matters: `bed` comes first and so is destroyed last, after the controller and
// the exposer, whose refs point at objects in the bed's scene.
struct PopupBed {
  engine::testing::TestBed bed;
  std::shared_ptr<Push<Common::IObservable<BonusWordFoundSignal>, BonusWordFoundSignal>> found =
      std::make_shared<Push<Common::IObservable<BonusWordFoundSignal>, BonusWordFoundSignal>>();
  std::shared_ptr<Push<Common::IObservable<BonusWordsClearedSignal>, BonusWordsClearedSignal>> cleared =
      std::make_shared<Push<Common::IObservable<BonusWordsClearedSignal>, BonusWordsClearedSignal>>();
  std::shared_ptr<Push<Common::IObservable<BonusWordsProgressTowardsNextStarSignal>, BonusWordsProgressTowardsNextStarSignal>>
      progress = std::make_shared<
          Push<Common::IObservable<BonusWordsProgressTowardsNextStarSignal>, BonusWordsProgressTowardsNextStarSignal>>();
  std::shared_ptr<Popups> popups = std::make_shared<Popups>();
  std::shared_ptr<Push<::Transitions::ILoadGameLevelStream<LevelConfigData, float>, LoadedLevel>> loads =
      std::make_shared<Push<::Transitions::ILoadGameLevelStream<LevelConfigData, float>, LoadedLevel>>();
  std::shared_ptr<StarBoost> discounts = std::make_shared<StarBoost>();
  BonusWordsPopupExposer exposer;
  std::unique_ptr<BonusWordsPopupController> controller;
  engine::scene::Scene* scene = nullptr;

  // The scene comes first, since its build callback fills the exposer that Start then hands to the
  // controller.
  PopupBed() {
    scene = &bed.Load(
        [this](engine::scene::SceneBuilder& b) {
          auto& root = b.Object("Popup");
          // Three columns of the same box and size range, so differences in their auto-size come
          // from the words alone. 40 is the size they return to after a clear.
          for (int i = 0; i < 3; ++i) {
            auto& column = b.Ui("Column", root, engine::scene::UiRect::At({}, {200, 120})).AddComponent<engine::scene::Text>();
            column.SetFontSizeRange(10, 40);
            exposer.textPanels.emplace_back(&column);
          }
          exposer.progressBarTimelineText = &b.Object("Progress", &root).AddComponent<engine::scene::Text>();
          exposer.topLeftIcon = &b.Object("Icon", &root);
          exposer.topLeftDiscountIcon = &b.Object("DiscountIcon", &root);
          exposer.discountTimerRoot = &b.Object("Timer", &root);
          exposer.descriptionTransform = &b.Object("Description", &root);
          exposer.progressBar = &b.Object("Bar", &root);
          exposer.progressBarScript = &b.Object("BarScript", &root).AddComponent<Common::Component::DoubleColorProgressBarScript>();
          exposer.progressBarParticleSystem = &b.Object("BarParticles", &root).AddComponent<engine::scene::ParticleSystem>();
          exposer.scrollRect = &b.Object("Scroll", &root);
        },
        [this](engine::di::Container& c) { c.Bind<engine::tween::TweenManager>().FromInstance(bed.SharedTweens()); });
    Start();
  }
  // The controller gets a copy of the exposer, so a part added later doesn't reach it. That is why
  // WithCountdown and WithTimelines change the exposer and then start a new controller.
  void Start() {
    controller = std::make_unique<BonusWordsPopupController>(
        BonusWordsPopupController::Dependencies{exposer, found, cleared, progress, popups, loads, discounts, bed.SharedTweens(),
                                                [](const std::string& key) {
                                                  // Picks the text by the key's last digit, so the
                                                  // result shows which key was used: a key ending in 2
                                                  // gives "m{1} s{2}", with no hours. The key must not
                                                  // be empty, as its last character is read.
                                                  const char last = key.back();
                                                  return last == '1' ? "h{0} m{1} s{2}" : last == '2' ? "m{1} s{2}" : "s{2}";
                                                }});
    controller->Initialize();
  }
  /// The star boost's countdown, the controller made again over it.
  void WithCountdown() {
    // The old controller goes before its successor starts, or both could answer the same signals.
    // The new one has its own level and last signal, so call this before sending either.
    controller->Dispose();
    auto& countdown = scene->CreateObject("Countdown").AddComponent<BonusWordPopupDiscountCountdown>();
    countdown.text = &scene->CreateObject("CountdownText").AddComponent<engine::scene::Text>();
    exposer.discountCountdown = &countdown;
    Start();
  }
  // Needs WithCountdown first, as it follows the ref set there without a check.
  std::string Countdown() const { return exposer.discountCountdown.Get()->text.Get()->GetText(); }
  /// The opening (its bar signal at 0.3 s of 0.4 s) and closing timelines, the controller made again over them.
  void WithTimelines() {
    controller->Dispose();
    auto& root = scene->CreateObject("Timelines");
    exposer.signalReceiver = &root.AddComponent<engine::scene::SignalReceiver>();
    // The same asset goes to the controller through the exposer and onto the opening's track
    // below, so what the timeline sends is what the controller waits for.
    exposer.bonusWordPopupPlayProgressBarSignal = std::make_shared<engine::scene::SignalAsset>("fill");
    auto open = std::make_shared<engine::scene::TimelineAsset>("Open");
    open->SetFixedDuration(0.4);
    auto& signals = open->AddTrack("Signals");
    signals.AddSignal(0.3, exposer.bonusWordPopupPlayProgressBarSignal);
    auto close = std::make_shared<engine::scene::TimelineAsset>("Close");
    close->SetFixedDuration(0.25);
    // Walks over the addresses of the two refs, so that one loop body can make each director and
    // store it in its place in the exposer.
    for (auto* d : {&exposer.openDirector, &exposer.closeDirector}) {
      auto& director = scene->CreateObject("Director").AddComponent<engine::scene::PlayableDirector>();
      // Without this a director could start by itself, and the test could not tell that the
      // controller played it.
      director.SetPlayOnAwake(false);
      director.SetPlayableAsset(d == &exposer.openDirector ? open : close);
      *d = &director;
    }
    // Links the signal track to the receiver, without which the signal would reach nobody. It
    // waits until after the loop because the opening director is made there.
    exposer.openDirector.Get()->SetGenericBinding(signals, exposer.signalReceiver.Get());
    Start();
  }
  // Disposes the controller while the streams and the scene still exist; members are destroyed
  // only after this body.
  ~PopupBed() { controller->Dispose(); }
  // Only the level's type varies between tests, as it decides between the classic and the daily
  // parts; the rest is fixed filler.
  void Level(LevelType type) {
    auto payload = std::make_shared<const LevelConfigData>("b1", 3, 2, 0, "Animals", "Pets", std::vector<std::string>{"CAT"}, 0);
    loads->Push({std::make_shared<Common::LevelConfig::LevelConfiguration<LevelConfigData>>(
                     3, "L3", "cat", type, engine::core::DateTime(2026, 1, 1), 0, false, payload, false, 0, false),
                 {}});
  }
  // The closing reason stays the same even for Closing and Closed, so the transition state is all
  // that changes between calls.
  void Popup(PopupTransitionState state) {
    popups->state.SetValue(BoardPopupState{::Popups::PopupClosingReason::NotClosedByUser, state,
                                           ::Transitions::MenuType::InGameMenu, GamePopup::BonusWords});
  }
  std::vector<std::string> Columns() const {
    std::vector<std::string> out;
    for (auto& t : exposer.textPanels) out.push_back(t.Get()->GetText());
    return out;
  }
  // The order must match the `shown` lists of the cases it is compared with.
  std::vector<bool> Shown() const {
    return {exposer.descriptionTransform.Get()->ActiveSelf(), exposer.progressBar.Get()->ActiveSelf(),
            exposer.topLeftIcon.Get()->ActiveSelf(), exposer.topLeftDiscountIcon.Get()->ActiveSelf(),
            exposer.discountTimerRoot.Get()->ActiveSelf()};
  }
};

TEST(BonusWordsPopup, TheColumnsFollowTheFoundWordsAndEmptyWhenTheyAreCleared) {
  PopupBed p;
  p.Level(LevelType::Classic);
  // No popup state is sent in this test: the columns are written as the words arrive, not when the
  // popup opens.
  p.found->Push({{"ZOO", "AB", "CAT", "ABLE"}});
  EXPECT_EQ(p.Columns(), (std::vector<std::string>{"AB\nABLE", "CAT", "ZOO"}));
  p.cleared->Push({});
  EXPECT_EQ(p.Columns(), (std::vector<std::string>{"", "", ""}));
}

TEST(BonusWordsPopup, OpeningShowsTheClassicPartsAndTheIconOfTheDiscountButNothingOfThemOnADailyPuzzle) {
  struct Case {
    const char* name;
    LevelType type;
    bool discount;
    std::vector<bool> shown;  // description, bar, icon, discount icon, countdown
    const char* progressText;
  };
  const Case cases[] = {
      {"classic", LevelType::Classic, false, {true, true, true, false, false}, "0/5"},
      {"classic with star boost", LevelType::Classic, true, {true, true, false, true, true}, "0/5"},
      {"daily puzzle with star boost", LevelType::DailyPuzzle, true, {false, false, false, false, false}, "untouched"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PopupBed p;
    // A marker that tells "not written" from "written empty": the daily puzzle must leave it,
    // while a classic level replaces it with "0/5" from the signal below.
    p.exposer.progressBarTimelineText.Get()->SetText("untouched");
    p.Level(c.type);
    p.discounts->on.SetValue({.Active = c.discount});
    // Level, discount and progress are all in place before Opening, which chooses the parts, the
    // icon and the text from them.
    p.progress->Push({0, 0, 5});
    p.Popup(PopupTransitionState::Opening);
    EXPECT_EQ(p.Shown(), c.shown);
    EXPECT_EQ(p.exposer.progressBarTimelineText.Get()->GetText(), c.progressText);
    EXPECT_FALSE(p.exposer.scrollRect.Get()->ActiveSelf());
    p.Popup(PopupTransitionState::Opened);
    EXPECT_TRUE(p.exposer.scrollRect.Get()->ActiveSelf());
    p.Popup(PopupTransitionState::Closing);
    EXPECT_FALSE(p.exposer.scrollRect.Get()->ActiveSelf());
  }
}

TEST(BonusWordsPopup, OpeningEmptiesTheBarThenFillsItToTheProgressWithItsParticles) {
  struct Case {
    const char* name;
    BonusWordsProgressTowardsNextStarSignal signal;
    float filled;
  };
  for (const Case& c : {Case{"two of four", {0.5f, 2, 4}, 0.5f}, Case{"none yet: the bar stays empty", {0, 0, 4}, 0}}) {
    SCOPED_TRACE(c.name);
    PopupBed p;
    auto& bar = *p.exposer.progressBarScript.Get();
    auto& particles = *p.exposer.progressBarParticleSystem.Get();
    bar.SetProgress(0.9f);  // the last opening's
    p.Level(LevelType::Classic);
    p.progress->Push(c.signal);
    p.Popup(PopupTransitionState::Opening);
    EXPECT_FLOAT_EQ(bar.Progress(), 0) << "empty at the opening";
    // With no opening timeline the fill starts at once and lasts 0.5 s, so 0.25 s later it is
    // halfway. The next step brings the total to 0.6 s, past its end. At a progress of 0 no fill
    // runs, hence no particles.
    p.bed.Advance(0.25);
    EXPECT_EQ(particles.IsEmitting(), c.filled > 0) << "the particles play while the bar fills";
    p.bed.Advance(0.35);
    EXPECT_FLOAT_EQ(bar.Progress(), c.filled);
    EXPECT_FALSE(particles.IsEmitting());
    // A progress signal while open fills it again from empty.
    p.Popup(PopupTransitionState::Opened);
    p.progress->Push({0.75f, 3, 4});
    EXPECT_FLOAT_EQ(bar.Progress(), 0);
    p.bed.Advance(0.6);
    EXPECT_FLOAT_EQ(bar.Progress(), 0.75f);
  }
}

TEST(BonusWordsPopup, TheOpeningTimelineFillsTheBarAtItsSignalAndTheClosingOnePlaysInItsPlace) {
  PopupBed p;
  p.WithTimelines();
  auto& bar = *p.exposer.progressBarScript.Get();
  auto& open = *p.exposer.openDirector.Get();
  auto& close = *p.exposer.closeDirector.Get();
  p.Level(LevelType::Classic);
  p.progress->Push({0.5f, 2, 4});
  p.Popup(PopupTransitionState::Opening);
  EXPECT_EQ(open.State(), engine::scene::PlayState::Playing);
  // The timeline's signal comes at 0.3 s, so at 0.2 s the bar must still be empty. The fill then
  // ends at 0.3 + 0.5 = 0.8 s, and the second step reaches 0.9 s.
  p.bed.Advance(0.2);
  EXPECT_FLOAT_EQ(bar.Progress(), 0) << "nothing fills before the timeline's signal";
  p.bed.Advance(0.7);
  EXPECT_FLOAT_EQ(bar.Progress(), 0.5f);
  p.Popup(PopupTransitionState::Opened);
  p.Popup(PopupTransitionState::Closing);
  EXPECT_EQ(close.State(), engine::scene::PlayState::Playing);
  EXPECT_NE(open.State(), engine::scene::PlayState::Playing);
}

TEST(BonusWordsPopup, TheColumnsShareTheSmallestSizeTheirAutoSizePicksUntilTheWordsAreCleared) {
  PopupBed p;
  p.Level(LevelType::Classic);
  // A clear puts the common size at the top of the columns' range, which gives the test a known
  // start of 40.
  p.cleared->Push({});
  EXPECT_FLOAT_EQ(p.controller->MaxFontSize(), 40);
  std::set<std::string> many;
  // The letter repeats after 26 words, but the number keeps each word distinct, so the set really
  // holds 30: ten for each of the three columns.
  for (int i = 0; i < 30; ++i) many.insert("WORD" + std::string(1, static_cast<char>('A' + i % 26)) + std::to_string(i));
  p.found->Push({many});
  p.Popup(PopupTransitionState::Opening);
  const float shrunk = p.controller->MaxFontSize();
  EXPECT_LT(shrunk, 40) << "ten lines a column cannot stand at the largest size";
  for (auto& panel : p.exposer.textPanels) {
    // Auto-size has to be off once the common size is set, or each column would go on choosing its
    // own.
    EXPECT_FALSE(panel.Get()->AutoSize());
    EXPECT_FLOAT_EQ(panel.Get()->FontSize(), shrunk);
  }
  // Fewer words never grow it back within the level; a clear does.
  p.found->Push({{"AB"}});
  // The popup has to close and open again for the columns to be measured anew, this time with AB
  // alone. The kept size is the upper limit of that measuring, so the result stays at `shrunk`.
  p.Popup(PopupTransitionState::Closed);
  p.Popup(PopupTransitionState::Opening);
  EXPECT_FLOAT_EQ(p.controller->MaxFontSize(), shrunk);
  // The clear alone writes the size back to the columns; no further opening is needed.
  p.cleared->Push({});
  for (auto& panel : p.exposer.textPanels) EXPECT_FLOAT_EQ(panel.Get()->FontSize(), 40);
}

TEST(BonusWordsPopup, TheStarBoostCountdownWritesWhatIsLeftEachSecondUntilTheDiscountChanges) {
  PopupBed p;
  p.WithCountdown();
  p.Level(LevelType::Classic);
  // Taken from the bed's own clock, which Advance moves, so the times left are exact: 3600 + 61 s
  // is 1 h 1 min 1 s. The popup is never opened here; the level and the discount are enough to run
  // the countdown.
  const auto now = engine::core::DateTime::Now(p.bed.Clocks());
  p.discounts->on.SetValue({true, now + engine::core::TimeSpan::FromSecondsExact(3600 + 61)});
  EXPECT_EQ(p.Countdown(), "h1 m1 s1") << "at least an hour: the first form";
  // A new end while the countdown runs replaces the old one, and the text changes at once, with no
  // time advanced.
  p.discounts->on.SetValue({true, now + engine::core::TimeSpan::FromSecondsExact(61)});
  EXPECT_EQ(p.Countdown(), "m1 s1");
  // 61 - 2 leaves 59 s, so the text changes form as time passes, without a new discount status.
  p.bed.Advance(2.0);
  EXPECT_EQ(p.Countdown(), "s59") << "under a minute: the third form";
  // Now 62 s have gone by of 61, which leaves -1 s, written as 0.
  p.bed.Advance(60.0);
  EXPECT_EQ(p.Countdown(), "s0") << "never below 0";
  // A daily puzzle, or the discount over, stops it.
  p.discounts->on.SetValue({false, now});
  EXPECT_FALSE(p.exposer.discountCountdown.Get()->Running());
}

TEST(BonusWordsPopup, AProgressSignalWhileOpenReplaysTheOpeningAndOnlyThen) {
  PopupBed p;
  p.Level(LevelType::Classic);
  // Sent while the popup isn't open, the signal is only kept for the next opening, so the count
  // stays at 0.
  p.progress->Push({0.2f, 1, 5});
  EXPECT_EQ(p.controller->OpeningsPlayed(), 0);
  p.Popup(PopupTransitionState::Opening);
  p.Popup(PopupTransitionState::Opened);
  EXPECT_EQ(p.controller->OpeningsPlayed(), 1);
  // In the Opened state the signal plays the opening again and writes the new numbers. The move
  // from Opening to Opened before it added nothing to the count.
  p.progress->Push({0.4f, 2, 5});
  EXPECT_EQ(p.controller->OpeningsPlayed(), 2);
  EXPECT_EQ(p.exposer.progressBarTimelineText.Get()->GetText(), "2/5");
  p.Popup(PopupTransitionState::Closing);
  p.Popup(PopupTransitionState::Closed);
  // After Closed the controller is back to only keeping the signal, so the count stays at 2.
  p.progress->Push({0.6f, 3, 5});
  EXPECT_EQ(p.controller->OpeningsPlayed(), 2);
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto
