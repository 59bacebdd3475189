// The home goal card: which goal it shows and which one it publishes as next.
#include "game/home/goal_shortcut.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_context.h"
#include "engine/testing/test_bed.h"
#include "engine/tween/tween_manager.h"
#include "foundations/controllers/binding_extensions.h"
#include "foundations/streams/subject_stream.h"
#include "meta/popups/popup_test_kit.h"
#include "meta/progress/achievements/achievements_test_kit.h"
#include "meta/progress/missions/missions_test_kit.h"
#include "platform/io/io_service.h"
#include "platform/localisation/localisation_test_kit.h"

namespace Lettora::Scripts::Runtime::Achievements {
namespace goal_shortcut_test {

using engine::scene::GameObject;
using engine::scene::SceneBuilder;
using engine::scene::UiRect;

// Sets only the id, type and step count. The other fields keep their defaults, so two achievements
// built from the same three values compare equal.
LettoraAchievement Of(int32_t id, AchievementType type, int32_t steps) {
  LettoraAchievement achievement;
  achievement.Id = id;
  achievement.Type = type;
  achievement.StepCount = steps;
  return achievement;
}

// The total is used twice, as the achievement's own StepCount and as the goal's TotalSteps. The
// first is an int32_t, so a total has to fit in one. The type is fixed to BonusWord, which leaves
// id, steps and the collected flag to tell goals apart.
AchievementOrMission Goal(int32_t id, int64_t total, int64_t completed, bool collected = false) {
  return AchievementOrMission::Of(Of(id, AchievementType::BonusWord, static_cast<int32_t>(total)), total, completed, collected);
}

TEST(GoalShortcutSort, OrdersCollectedLastThenCompleteThenShareThenFewestMissing) {
  struct Case {
    const char* name;
    AchievementOrMission a, b;
    int expected;
  };
  // The collected flag outranks the steps: 10 of 10 collected goes after 1 of 10, and two
  // collected goals tie even at 1 and 9 of 10. Shares stop at 1, so 30 of 10 and 11 of 10 are
  // level there and the missing steps decide, -20 before -1. 5 of 10 and 20 of 40 are both 0.5,
  // and 5 missing beats 20.
  const Case cases[] = {
      {"a collected goes after", Goal(1, 10, 10, true), Goal(2, 10, 1), 1},
      {"b collected goes after", Goal(1, 10, 1), Goal(2, 10, 10, true), -1},
      {"both collected are equal", Goal(1, 10, 1, true), Goal(2, 10, 9, true), 0},
      {"complete before incomplete", Goal(1, 100, 100), Goal(2, 10, 9), -1},
      {"of two complete, the furthest past its count first", Goal(1, 10, 30), Goal(2, 10, 11), -1},
      {"higher share first", Goal(1, 10, 6), Goal(2, 10, 5), -1},
      {"equal share, fewer missing first", Goal(1, 10, 5), Goal(2, 40, 20), -1},
      {"equal share, more missing after", Goal(1, 40, 20), Goal(2, 10, 5), 1},
      {"the same steps are equal", Goal(1, 10, 5), Goal(2, 10, 5), 0},
      {"no steps counts as done, not as a division by zero", Goal(1, 0, 0), Goal(2, 10, 9), -1},
      {"a step count of -1 is done at once", Goal(1, -1, 0), Goal(2, 10, 9), -1},
  };
  // One loop runs the whole table, so the row's name goes into the message to tell which rule
  // failed.
  for (const Case& c : cases) EXPECT_EQ(SortAchievementsAndMissions(c.a, c.b), c.expected) << c.name;
}

// A result of 1 says only that something differs. One more step gives the same 1 as another
// achievement, so the value can't be used for sorting.
TEST(GoalShortcutSort, CompareToTellsAChangeOfGoalStepsOrFlag) {
  const AchievementOrMission base = Goal(1, 10, 5);
  struct Case {
    const char* name;
    AchievementOrMission other;
    int expected;
  };
  // A goal with a mission, no achievement and 0 steps, so it differs from the base in kind as well
  // as in count.
  AchievementOrMission mission;
  mission.Mission = Missions::RunningMissionV2{};
  const Case cases[] = {
      {"the same goal at the same steps", Goal(1, 10, 5), 0},
      {"another achievement", Goal(2, 10, 5), 1},
      {"more steps done", Goal(1, 10, 6), 1},
      {"collected", Goal(1, 10, 5, true), 1},
      {"a mission", mission, 1},
      {"an empty goal", AchievementOrMission{}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(base.CompareTo(c.other), c.expected) << c.name;
}

// The flag is public so that a test can flip it while the controller is running. Flipping it
// notifies nobody; the controller sees the new value when it next looks for a goal.
class Eligibility final : public InGame::ILexicalIQEligibilityService {
 public:
  bool IsEligible() const override { return eligible; }
  bool eligible = false;
};
// Tests write the state property directly to move between menus. Transition requests are ignored,
// so the state changes only when a test sets it.
class Menus final : public ::Transitions::ICurrentMenuStateController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<::Transitions::MenuState>& CurrentMenuState() const override { return state; }
  void TransitionToMenu(::Transitions::MenuType) override {}
  engine::rx::ReactiveProperty<::Transitions::MenuState> state;
};
// The using-declaration makes SubscribeObserver name the SubjectStream member, which keeps the
// lookup from being ambiguous between the two bases.
class Loading final : public ::Loading::ILoadingCompletedStream, public Common::SubjectStream<engine::rx::Unit> {
 public:
  using Common::SubjectStream<engine::rx::Unit>::SubscribeObserver;
};
class MissionUpdates final : public Common::SubjectStream<Missions::MissionV2Update> {};
// Drops each transaction, so collecting an achievement changes no balance here.
class Balances final : public Currencies::ICurrenciesBalanceController {
 public:
  void TryTransaction(Currencies::CurrencyType, Currencies::CurrencyUpdateReason, int32_t) override {}
};

using test_kit::AchievementEntry;

// Bonus words 10 (id 1) and 40 (id 2), stars 20 (id 3), lexical IQ 100 (id 4).
const std::string kConfiguration =
    R"({"a":[)" + AchievementEntry(1, 4, 10) + "," + AchievementEntry(2, 4, 40) + "," + AchievementEntry(3, 6, 20) + "," + AchievementEntry(4, 11, 100) + "]}";

// Builds the card, its controller and the book over hand-driven streams. Nothing is followed until
// a test sends `loading->OnNext({})`, so steps reported before that are picked up together. The
// scene and subscription lambdas capture `this`, so a bed must stay where it was built.
class ShortcutBed {
 public:
  ShortcutBed() {
    localization = std::make_shared<::Localization::LocalizationManager>(
        std::make_shared<::Localization::test_kit::RecordingLanguageService>(), std::make_shared<::Localization::test_kit::GameLanguages>(),
        bed.SharedClocks());
    // The number in a key is the type number from the configuration above, and {0} takes the step
    // count: type 4 with 10 steps reads "Find 10 bonus words". Type 11 has no text here, so tests
    // check the lexical IQ goal by its id, not by its description.
    localization->LoadFromString("en_US", "Key,en_US\nACHIEVEMENT_DESC_4,Find {0} bonus words\nACHIEVEMENT_DESC_6,Hold {0} stars\n");
    book = std::make_shared<AchievementsBook>(std::make_shared<Common::IO::IoService>("GoalsKey01234567", "GoalsIv012345678"),
                                              bed.DataFolder() / "achievementsSave.json", std::make_shared<Balances>(), localization);
    Missions::test_kit::CurrencyOnlyRewards rewards;
    // The book is filled before the scene is loaded, because the container receives it as a
    // finished instance.
    book->Load(ParseAchievements(kConfiguration, rewards, 0));
    engine::scene::Scene& scene = bed.Load(
        [](SceneBuilder& b) {
          auto& canvas = b.AddCanvas("Scene");
          GameObject& root = b.Ui("Shortcut", canvas.GetGameObject(), UiRect::Stretch());
          auto& card = root.AddComponent<AchievementAndDailyMissionSplashScreenShortcutExposer>();
          // Root is the object that carries the card component itself, so hiding the card
          // deactivates the component's own object too.
          card.Root = &root;
          card.AchievementIconRoot = &b.Ui("AchievementIcon", root, UiRect::Stretch());
          card.DailyMissionIconRoot = &b.Ui("MissionIcon", root, UiRect::Stretch());
          card.DescriptionText = &b.AddText(root, "Description", UiRect::Stretch(), "", 20);
          GameObject& bar = b.Ui("Bar", root, UiRect::Stretch());
          auto& progress = bar.AddComponent<Common::Component::DoubleColorProgressBarScript>();
          progress.firstColorFillRoot = b.Ui("First", bar, UiRect::Stretch()).GetRectTransform();
          progress.secondColorFillRoot = b.Ui("Second", bar, UiRect::Stretch()).GetRectTransform();
          progress.ProgressText = &b.AddText(bar, "Text", UiRect::Stretch(), "", 20);
          card.ProgressBar = &progress;
          card.BackgroundCanvasGroup = &b.AddCanvasGroup(root);
          card.OpenButtonRoot = &b.Ui("Open", root, UiRect::Stretch());
          auto& button = b.AddButton(root, "Button", UiRect::Stretch());
          auto& wrapper = button.GetGameObject().AddComponent<Common::Component::Runtime::ButtonWrapper>();
          // The wrapper sits on the same object as the button it wraps. The tap test goes through
          // both, sending its click to the inner button.
          wrapper.Button = &button;
          card.Button = &wrapper;
          // This id has to match the one in the controller's Dependencies and in the Resolve call
          // below, or neither finds the card.
          b.Bind("SplashMenu/AchievementShortcut", card);
        },
        [this](engine::di::Container& c) {
          // No IMissionsV2Configuration is bound here, which the card allows by taking it as
          // Optional.
          c.Bind<engine::tween::TweenManager>().FromInstance(bed.SharedTweens());
          c.Bind<::Localization::ILocalizationManager>().FromInstance(localization);
          c.Bind<AchievementsBook>().FromInstance(book);
          c.Bind<InGame::ILexicalIQEligibilityService>().FromInstance(eligibility);
          c.Bind<::Transitions::ICurrentMenuStateController>().FromInstance(menus);
          c.Bind<::Popups::IPopupController<Popups::PopupType>>().FromInstance(queue);
          c.Bind<Common::IObservable<Missions::MissionV2Update>>().FromInstance(missions);
          c.Bind<::Loading::ILoadingCompletedStream>().FromInstance(loading);
          Common::BindingExtensions::BindController<AchievementAndDailyMissionSplashScreenShortcutController>(c);
        });
    // A plain pointer into the scene's context, usable only while `bed` lives. `bed` is the first
    // member and is therefore destroyed last.
    container = &scene.Context()->Container();
    controller = container->Resolve<AchievementAndDailyMissionSplashScreenShortcutController>();
    card = container->Resolve<AchievementAndDailyMissionSplashScreenShortcutExposer>(engine::di::BindingId("SplashMenu/AchievementShortcut"));
    publications = controller->NextAchievementOrMissionToComplete().Subscribe([this](const auto&) { ++published; });
    // Drops whatever was counted while subscribing, so `published` covers only what happens after
    // the bed is built.
    published = 0;
  }
  // The subscription writes to `published` through `this`, so it ends before the members are
  // destroyed.
  ~ShortcutBed() { publications.Dispose(); }

  // Empty both when there is no next goal and when that goal is a mission. A test that needs to
  // tell the two apart has to look at the property itself.
  std::optional<int32_t> NextId() const {
    const auto& next = controller->NextAchievementOrMissionToComplete().Value();
    if (!next || !next->Achievement) return std::nullopt;
    return next->Achievement->Id;
  }
  std::string Shown() const { return card->DescriptionText->GetText(); }

  engine::testing::TestBed bed;
  std::shared_ptr<::Localization::LocalizationManager> localization;
  std::shared_ptr<AchievementsBook> book;
  std::shared_ptr<Eligibility> eligibility = std::make_shared<Eligibility>();
  std::shared_ptr<Menus> menus = std::make_shared<Menus>();
  std::shared_ptr<Popups::testkit::StatesQueue> queue = std::make_shared<Popups::testkit::StatesQueue>();
  std::shared_ptr<MissionUpdates> missions = std::make_shared<MissionUpdates>();
  std::shared_ptr<Loading> loading = std::make_shared<Loading>();
  engine::di::Container* container = nullptr;
  std::shared_ptr<AchievementAndDailyMissionSplashScreenShortcutController> controller;
  std::shared_ptr<AchievementAndDailyMissionSplashScreenShortcutExposer> card;
  engine::rx::Disposable publications;
  int published = 0;
};

// The shares are 5/10 = 0.5, 5/40 = 0.125 and 2/20 = 0.1, so id 1 leads, and it is also the one
// with the fewest steps missing, 5 against 35 and 18. An incomplete goal leaves the background at
// half alpha and the open button hidden.
TEST(GoalShortcut, AtEqualShareTheCardShowsTheGoalOfFewestMissingSteps) {
  ShortcutBed s;
  s.book->UpdateAchievement(AchievementType::BonusWord, 5);  // 5 of 10 and 5 of 40
  s.book->UpdateAchievement(AchievementType::Stars, 2);      // 2 of 20
  s.loading->OnNext({});
  EXPECT_EQ(s.Shown(), "Find 10 bonus words");
  EXPECT_EQ(s.card->ProgressBar->ProgressText->GetText(), "5 / 10");
  EXPECT_FLOAT_EQ(s.card->BackgroundCanvasGroup->Alpha(), 0.5f);
  EXPECT_FALSE(s.card->OpenButtonRoot->ActiveSelf());
  EXPECT_EQ(s.NextId(), 1);
}

// The card and the next goal part ways here: the card takes a complete goal, while the next goal
// has to be incomplete. 12 bonus words complete id 1 and leave id 2 at 12 of 40, a share of 0.3.
TEST(GoalShortcut, ACompleteGoalShowsItsOpenButtonWhileTheNextGoalIsTheBestIncompleteOne) {
  ShortcutBed s;
  s.loading->OnNext({});
  s.book->UpdateAchievement(AchievementType::Stars, 25);
  s.book->UpdateAchievement(AchievementType::BonusWord, 12);  // 10 reached, 12 of 40
  EXPECT_EQ(s.Shown(), "Hold 20 stars");
  // 25 stars were reported, but the text stops at the goal's 20. The bar's own object is hidden
  // once the goal is complete, so its text is read here while not on show.
  EXPECT_EQ(s.card->ProgressBar->ProgressText->GetText(), "20 / 20");
  EXPECT_FLOAT_EQ(s.card->BackgroundCanvasGroup->Alpha(), 1.0f);
  EXPECT_TRUE(s.card->OpenButtonRoot->ActiveSelf());
  EXPECT_FALSE(s.card->ProgressBar->GetGameObject().ActiveSelf());
  EXPECT_EQ(s.NextId(), 2);
}

// At 90 of 100 the lexical IQ has the highest share, yet id 1 is published with 1 of 10 because
// the player isn't eligible.
TEST(GoalShortcut, TheNextGoalSkipsTheLexicalIQUntilThePlayerIsEligible) {
  ShortcutBed s;
  s.book->UpdateAchievement(AchievementType::LexicalIQ, 90);
  s.book->UpdateAchievement(AchievementType::BonusWord, 1);
  s.loading->OnNext({});
  EXPECT_EQ(s.NextId(), 1);
  s.eligibility->eligible = true;
  // The change of eligibility raises no update, so another step report is needed to make the
  // controller look again.
  s.book->UpdateAchievement(AchievementType::LexicalIQ, 91);
  EXPECT_EQ(s.NextId(), 4);
}

// Updates carry the running total, not an increment: 5 and then 6 leaves 6 completed steps, not
// 11.
TEST(GoalShortcut, TheNextGoalIsRepublishedOnlyWhenItChanges) {
  ShortcutBed s;
  s.book->UpdateAchievement(AchievementType::BonusWord, 5);
  s.loading->OnNext({});
  ASSERT_EQ(s.published, 1);
  s.book->UpdateAchievement(AchievementType::Stars, 3);  // another goal moves, the next one stays
  // Stars at 3 of 20 stay below 5 of 10, and the mission update changes no steps. Both lead to a
  // new search with the same result, which isn't published again.
  s.missions->OnNext({});
  EXPECT_EQ(s.published, 1);
  // The same achievement with one more step counts as a changed goal, so it is published again.
  s.book->UpdateAchievement(AchievementType::BonusWord, 6);
  EXPECT_EQ(s.published, 2);
  EXPECT_EQ(s.controller->NextAchievementOrMissionToComplete().Value()->CompletedSteps, 6);
}

TEST(GoalShortcut, WithEveryAchievementCollectedTheCardHidesAndTheNextGoalIsEmpty) {
  ShortcutBed s;
  s.loading->OnNext({});
  // Loops over a copy, so updating and collecting can't disturb the list being walked. Each goal
  // is brought exactly to its step count before it is collected.
  for (const auto& achievement : std::vector<LettoraAchievement>(s.book->Achievements())) {
    s.book->UpdateAchievement(achievement.Type, achievement.StepCount);
    s.book->Collect(achievement);
  }
  // Searches directly, so the result doesn't depend on collecting raising an update.
  s.controller->Find();
  EXPECT_FALSE(s.card->Root->ActiveSelf());
  // Checks the property itself, since NextId would also be empty for a mission.
  EXPECT_FALSE(s.controller->NextAchievementOrMissionToComplete().Value().has_value());
}

// Loading never completes in this test, so the search has to come from the menu and popup states
// and not from the step report.
TEST(GoalShortcut, ItFollowsThePopupsClosingOverTheHomeScreenAFrameLateAndATapAsksForTheAchievements) {
  ShortcutBed s;
  s.menus->state.SetValue({::Transitions::MenuType::LoadingMenu, ::Transitions::MenuType::SplashMenu, ::Transitions::TransitionState::Done});
  s.book->UpdateAchievement(AchievementType::Stars, 4);  // before loading completes: not followed
  // The home screen is already the current menu, so this popup starts closing over it. The old
  // text must still be there right after the call, as the search waits for the next frame.
  s.queue->Set(Popups::PopupType::Achievements, ::Popups::PopupTransitionState::Closing);
  EXPECT_NE(s.Shown(), "Hold 20 stars");
  s.bed.Advance(engine::core::Seconds(0.1));
  EXPECT_EQ(s.Shown(), "Hold 20 stars");

  std::vector<int32_t> asked;
  auto watch = s.controller->Subscribe([&asked](const GoToAchievementsFromShortcut& tap) { asked.push_back(tap.Achievement.Id); });
  engine::scene::PointerEventData click;
  s.card->Button->Button->OnPointerClick(click);
  watch.Dispose();
  // Stars at 4 of 20 is the only goal with progress, so the tap asks for id 3, exactly once.
  EXPECT_EQ(asked, std::vector<int32_t>{3});
}

}  // namespace goal_shortcut_test
}  // namespace Lettora::Scripts::Runtime::Achievements
