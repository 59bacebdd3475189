// The board over its scene objects, with the menu, popups and level flow
// driven by the test and every other neighbour a stand-in.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/scene/board_scene.h"
#include "board/state/data_oriented_letter_solver_script.h"
#include "board/state/board_stand_ins.h"
#include "board/state/proto_installer.h"
#include "board/state/reward_animation_status.h"
#include "meta/rewards/animation/animation_rewards_test_kit.h"
#include "engine/di/container.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/testing/test_bed.h"
#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "engine/sdk/haptics.h"
#include "ui/widgets/animator/animator_asset.h"
#include "platform/localisation/localisation_test_kit.h"
#include "ui/widgets/buttons/button_test_kit.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"
#include "meta/progress/missions_test_kit.h"

namespace Lettora::Scripts::Runtime::Proto {
namespace {

using ::Popups::PopupTransitionState;
using ::Transitions::MenuType;
using ::Transitions::TransitionState;

using engine::testing::Borrow;

// The menu as the board sees it: a state that changes when the test calls Set and at no other
// time.
class Menus final : public ::Transitions::ICurrentMenuStateController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<::Transitions::MenuState>& CurrentMenuState() const override { return state; }
  // A request to change menu is ignored, so the board cannot move the menu under a running test.
  void TransitionToMenu(MenuType) override {}
  void Set(MenuType previous, MenuType current, TransitionState transition) {
    state.SetValue({previous, current, transition, false});
  }
  // Starts as a loading menu still opening, so a fresh bed is not yet in a settled in-game menu.
  engine::rx::ReactiveProperty<::Transitions::MenuState> state{
      ::Transitions::MenuState{MenuType::LoadingMenu, MenuType::LoadingMenu, TransitionState::Opening, false}};
};

// The popup side of the same arrangement. The board reads two things from it: the state of the
// current popup and, through NextPopup, whether another one waits.
class PopupQueue final : public ::Popups::IPopupController<GamePopup> {
 public:
  const engine::rx::IReadOnlyReactiveProperty<BoardPopupState>& CurrentPopupState() const override { return state; }
  Common::Optional<::Popups::WantToShowPopup<GamePopup>> NextPopup() const override { return next; }
  void Set(GamePopup kind, PopupTransitionState transition) {
    BoardPopupState s;
    s.CustomInfo = kind;
    s.TransitionState = transition;
    // Forces the notification so that setting an equal state again still reaches the subscribers.
    state.SetValueAndForceNotify(s);
  }
  engine::rx::ReactiveProperty<BoardPopupState> state;
  // Empty when no popup waits. Tests fill it before calling Set, because the board may ask for it
  // while it handles the new state.
  Common::Optional<::Popups::WantToShowPopup<GamePopup>> next;
};

using LoadStream = ::Transitions::testkit::PushStream<::Transitions::ILoadGameLevelStream<LevelConfigData, float>,
                                                    LoadedLevel>;

// A configuration property whose value the test replaces. It reports a value from the start,
// although the pointer stays null until the first Set.
class GameConfiguration final : public DataOrientedLetterSolverScript::GameConfigurationProperty {
 public:
  using Ptr = Common::LevelConfig::GameConfigurationPtr<LevelConfigData, CategoryConfigurationData>;
  const Ptr& Value() const override { return value; }
  bool HasValue() const override { return true; }
  // Hands the current value to a new observer at once, null included, and then subscribes it to
  // later changes. A board created before or after Set therefore gets the same configuration.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Ptr> observer) override {
    observer->OnNext(value);
    return changes.SubscribeObserver(std::move(observer));
  }
  void Set(Ptr configuration) {
    // Stored before the notification, so an observer that reads Value() from its callback already
    // finds the new configuration.
    value = std::move(configuration);
    changes.OnNext(value);
  }
  Ptr value;
  engine::rx::Subject<Ptr> changes;
};

// Records each locale it is asked to switch to and answers with `known`, which a test lowers to
// play the part of a language without a dictionary.
class Dictionary final : public Board::ISwitchingWordsDictionaryService {
 public:
  bool TrySetCurrentLocale(const std::string& locale) override {
    asked.push_back(locale);
    return known;
  }
  // Finds no word at all, so nothing in these tests can come from a dictionary hit.
  bool HasWordWithCurrentLocale(std::string_view, int32_t, int32_t) override { return false; }
  std::vector<std::string> asked;
  bool known = true;
};

/// A button the test clicks.
class TapButton final : public engine::scene::Behaviour, public Common::Component::Runtime::IButton {
 public:
  using Interfaces = engine::di::Interfaces<Common::Component::Runtime::IButton>;
  // Both click streams come from one subject, so a single Click reaches listeners of either one.
  engine::rx::Observable<engine::rx::Unit> OnClickAsObservable() override { return clicks.AsObservable(); }
  engine::rx::Observable<engine::rx::Unit> OnClickStartedAsObservable() override { return clicks.AsObservable(); }
  // Ignored, so a click gets through whatever the board asked for. A click without effect then
  // shows that the board's own test turned it down.
  void SetInteractable(bool) override {}
  // Finishes at once without waiting for a click; code that awaits it would run straight on.
  engine::tasks::Task<> OnClickAsync(engine::tasks::CancellationToken) override { co_return; }
  void Click() { clicks.OnNext({}); }
  engine::rx::Subject<engine::rx::Unit> clicks;
};

// Builds one level configuration from a number and its words. The id is derived from the number,
// so 3 gives "L3".
LevelConfiguration MakeLevel(int32_t index, std::vector<std::string> words,
                             Common::LevelConfig::LevelType type = Common::LevelConfig::LevelType::Classic) {
  // Has to be read before `words` is moved into the payload: inside one argument list the order of
  // evaluation is not fixed, and a moved-from vector could already be empty.
  const auto count = static_cast<int32_t>(words.size());
  auto payload = std::make_shared<const LevelConfigData>("b1", index, count, 0, "Animals", "Pets", std::move(words), 2);
  return std::make_shared<Common::LevelConfig::LevelConfiguration<LevelConfigData>>(
      index, "L" + std::to_string(index), "cat", type, engine::core::DateTime(2026, 1, 1), 0, false, payload, false, 0,
      false);
}

// One loaded scene with the board, the objects that drive it, and a record of the levels that
// ended. The members are made before the constructor body runs, so they are ready when the
// container callback binds them. A test usually calls PlayLevel, then FindEveryWord, then advances
// the clock and looks at `ended`.
struct BoardBed {
  engine::testing::TestBed bed;
  std::shared_ptr<Menus> menus = std::make_shared<Menus>();
  std::shared_ptr<PopupQueue> popups = std::make_shared<PopupQueue>();
  std::shared_ptr<LoadStream> loads = std::make_shared<LoadStream>();
  std::shared_ptr<GameConfiguration> configuration = std::make_shared<GameConfiguration>();
  std::shared_ptr<Dictionary> dictionary = std::make_shared<Dictionary>();
  std::shared_ptr<::Localization::test_kit::RecordingLanguageService> language =
      std::make_shared<::Localization::test_kit::RecordingLanguageService>();
  // Filled by the scene callback inside Load, so its pointers are usable once the constructor is
  // done.
  BoardSceneObjects objects;
  std::vector<LevelConfiguration> ended;
  // Grows in step with `ended`: results[0] belongs to ended[0].
  std::vector<::Transitions::EndGameResult<LevelConfigData, float>> results;
  engine::rx::CompositeDisposable listening;
  std::shared_ptr<::Transitions::IGameService<LevelConfigData, float>> gameService;

  /// With `feedbackButtons` the scene's own buttons, as the main scene has them.
  explicit BoardBed(bool feedbackButtons = false, std::function<void(engine::di::Container&)> replace = {}) {
    // The first callback builds the scene objects, the second fills the container they are
    // injected from.
    bed.Load(
        [this, feedbackButtons](engine::scene::SceneBuilder& b) {
          BoardSceneOptions options;
          if (feedbackButtons) {
            // Only the press animation is set on this path. makeButton stays empty, which makes
            // the scene builder use its feedback buttons.
            auto loader = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), bed.Loop());
            options.buttonFeedback =
                Kiv::AnimatorTools::LoadAnimatorControllerNow(*loader.Value(), Kiv::AnimatorTools::ButtonFeedbackAsset)
                    .UnsafeUnwrap();
            objects = BuildBoardObjects(b, options);
            return;
          }
          options.makeButton = [](engine::scene::SceneBuilder& builder, engine::scene::GameObject& parent,
                                  const std::string& name, const std::string& id) {
            auto& button = builder.Ui(name, parent).AddComponent<TapButton>();
            // Buttons without an id are still returned to the builder, but they are not bound.
            if (!id.empty()) builder.Bind(id, button);
            return button.Shared<TapButton>();
          };
          objects = BuildBoardObjects(b, options);
        },
        [this, feedbackButtons, replace](engine::di::Container& c) {
          if (feedbackButtons) {
            // The feedback buttons need the vibration streams; the recording haptics take the
            // place of a device.
            Common::Component::testkit::BindVibrations(c, std::make_shared<engine::sdk::RecordingHaptics>());
          }
          c.Bind<::Transitions::ICurrentMenuStateController>().FromInstance(menus);
          c.Bind<::Popups::IPopupController<GamePopup>>().FromInstance(popups);
          c.Bind<::Transitions::ILoadGameLevelStream<LevelConfigData, float>>().FromInstance(loads);
          c.Bind<DataOrientedLetterSolverScript::GameConfigurationProperty>().FromInstance(configuration);
          c.Bind<Board::ISwitchingWordsDictionaryService>().FromInstance(dictionary);
          c.Bind<::Localization::ILocalizationHelperService>().FromInstance(language);
          // Checkpoint paths are made under the bed's own data folder, which the language test
          // compares against.
          c.Bind<User::ConfigPaths>().FromInstance(std::make_shared<User::ConfigPaths>(bed.DataFolder()));
          c.Bind<engine::io::IPreferences>().FromInstance(bed.Preferences());
          c.Bind<engine::tween::TweenManager>().FromInstance(Borrow(bed.Tweens()));
          c.Bind<engine::core::FrameLoop>().FromInstance(Borrow(bed.Loop()));
          c.Install<ProtoInstaller>();
          c.Install<BoardStandInsInstaller>();
        c.BindInterfacesTo<StandIns::TreasureChestWithoutAnimation>().AsSingle().NonLazy();
          c.BindInterfacesTo<StandIns::NeverLeaveLevel>().AsSingle().NonLazy();
        c.BindInterfacesTo<StandIns::TimedDailyPuzzleOff>().AsSingle().NonLazy();
          c.BindInterfacesTo<StandIns::NeverDeleteSave>().AsSingle().NonLazy();
          c.BindInterfacesTo<StandIns::NoRewardAnimation>().AsSingle().NonLazy();
          c.BindInterfacesTo<StandIns::NoActiveDiscounts>().AsSingle().NonLazy();
          c.BindInterfacesTo<Missions::test_kit::LockedMissions>().AsSingle();
          // Runs after all the bindings above, so that a test can Rebind one of them; run any
          // earlier, it would find nothing to replace.
          if (replace) replace(c);
        });
    // The service and the trigger come from the loaded scene's own container, so they are the ones
    // the board works with.
    auto container = bed.Scenes().ActiveScene()->Context()->SharedContainer();
    auto trigger = container->Resolve<::Transitions::IEndGameTriggerStream<LevelConfigData>>();
    gameService = container->Resolve<::Transitions::IGameService<LevelConfigData, float>>();
    listening.Add(trigger->AsObservable().Subscribe([this](const LevelConfiguration& level) {
      // Collecting every push, not just the last, is what lets the tests prove that a level ends
      // exactly once.
      ended.push_back(level);
      results.push_back(gameService->ComputeGameResult(level));  // as the game-completed stream does, at once
    }));
  }
  // Cuts the end-of-level callback, which uses this bed's lists and service, before the members
  // are destroyed.
  ~BoardBed() { listening.Dispose(); }

  DataOrientedLetterSolverScript& Board() { return *objects.board; }
  TapButton& Button(const std::shared_ptr<Common::Component::Runtime::IButton>& button) {
    // Valid only for a bed built without `feedbackButtons`. With them the object is not a
    // TapButton, and the unchecked cast would be undefined behaviour.
    return static_cast<TapButton&>(*button);
  }
  void InGameSettled() { menus->Set(MenuType::SplashMenu, MenuType::InGameMenu, TransitionState::Done); }
  double TimeScale() { return bed.Clocks().TimeScale(); }
  /// Loads a level into a settled in-game menu and runs until play may begin.
  void PlayLevel(const LevelConfiguration& level) {
    // The menu has to be settled first, as the enter timeline does not start while it is still in
    // transition.
    InGameSettled();
    loads->Push({level, {}});
    // A failed ASSERT leaves this helper only; the calling test goes on, so its later checks may
    // fail as well.
    ASSERT_TRUE(bed.RunUntil([&] { return !Board().Play().loadingNextLevel; }, 600, std::chrono::microseconds(0)));
  }
  /// What the swipe handling will do: every word found, stars counted.
  void FindEveryWord() {
    auto& board = Board();
    // Runs before the clears below, since it reads the very list they empty.
    for (const auto& word : board.Level().currentGridWords) board.MutableLevel().wordsFound.insert(word);
    board.MutableLevel().currentGridWords.clear();
    board.MutableLevel().currentGridIds.clear();
    // Counts the words after they were inserted: four found words and two bonus stars give 6. A
    // test that wants bonus stars has to set them before calling this method.
    board.MutableLevel().currentLevelLevelStarsFound.SetValue(static_cast<int32_t>(board.Level().wordsFound.size()) +
                                               board.Level().currentGridStarsGainFromBonusWords);
  }
  // True between the end of the cell fade and the end or stop of the exit timeline.
  bool ExitPlaying() {
    return Board().Refs().exitGamePlayableDirector.Get()->State() == engine::scene::PlayState::Playing;
  }
};

TEST(BoardLifecycle, ALevelIsSetUpBehindTheEnterTimelineAtTimeScale100) {
  BoardBed t;
  t.PlayLevel(MakeLevel(3, {"ANT", "BEE", "EMU"}));  // the first entry plays the first-time timeline
  auto level = MakeLevel(4, {"CAT", "DOG", "OWL"});
  t.loads->Push({level, {}});
  auto& board = t.Board();
  // Checked before any frame has run: the push alone marks the board as loading and puts the new
  // level's words in place.
  EXPECT_TRUE(board.Play().loadingNextLevel);
  EXPECT_EQ(board.Level().currentLevel, 4);
  EXPECT_EQ(board.Level().managedWords, (std::vector<std::string>{"CAT", "DOG", "OWL"}));
  EXPECT_EQ(board.Level().coinsToFind, 2);
  EXPECT_TRUE(board.IsBusyForAsyncOperation());

  // Remembers whether the fast scale was seen at any time. It is sampled inside the predicate
  // because the scale may be back to normal once the wait is over.
  bool fastWhileEntering = false;
  ASSERT_TRUE(t.bed.RunUntil([&] {
    fastWhileEntering = fastWhileEntering || t.TimeScale() == 100.0;
    return !board.Play().loadingNextLevel;
  }, 600, std::chrono::microseconds(0)));
  EXPECT_TRUE(fastWhileEntering);
  // The scale is compared only after these frames, so the test does not demand that it drops in
  // the same frame in which play begins.
  t.bed.RunFrames(2);
  EXPECT_EQ(t.TimeScale(), 1.0);
  EXPECT_EQ(board.Level().currentGridWords, board.Level().managedWords);
  EXPECT_FALSE(board.IsBusyForAsyncOperation());
  EXPECT_TRUE(board.ActionAllowed().Value());
  EXPECT_FALSE(board.CantPlay());
}

TEST(BoardLifecycle, TheEnterTimelineWaitsForTheMenuAndPopupsToSettle) {
  BoardBed t;
  // Both flags together describe a menu change still under way, with the old menu closing while
  // the new one opens.
  t.menus->Set(MenuType::SplashMenu, MenuType::InGameMenu, TransitionState::Closing | TransitionState::Opening);
  t.loads->Push({MakeLevel(1, {"CAT", "DOG", "OWL"}), {}});
  t.bed.Advance(1.0, engine::core::TimeKind::Real);
  t.InGameSettled();
  // Opened before any further time passes, so the settled menu never has a moment without a popup
  // in which the timeline could start.
  t.popups->Set(GamePopup::DailyReward, PopupTransitionState::Opened);
  t.bed.Advance(1.0, engine::core::TimeKind::Real);
  EXPECT_TRUE(t.Board().Play().loadingNextLevel) << "nothing plays under a popup";
  EXPECT_NE(t.Board().Refs().enterLevelDirector.Get()->State(), engine::scene::PlayState::Playing);
  // Closing the popup removes the last hold. The level is not pushed again, so the board must have
  // kept it waiting.
  t.popups->Set(GamePopup::DailyReward, PopupTransitionState::Closed);
  EXPECT_TRUE(t.bed.RunUntil([&] { return !t.Board().Play().loadingNextLevel; }, 600, std::chrono::microseconds(0)));
}

TEST(BoardLifecycle, TheEndSequencePushesTheLevelOnceAndRaisesTheLevelNumber) {
  BoardBed t;
  auto level = MakeLevel(7, {"CAT", "DOG", "OWL", "BEE"});
  t.PlayLevel(level);
  // Set before FindEveryWord, which adds it to the four words for the score of 6 expected below.
  t.Board().MutableLevel().currentGridStarsGainFromBonusWords = 2;
  t.FindEveryWord();
  // One frame is enough for the board to see that no word is left and to start the end sequence.
  t.bed.RunFrames(1);
  EXPECT_TRUE(t.Board().Play().loadingNextLevel);
  // The accelerator stays hidden during the fade, appears with the exit timeline and is hidden
  // again when the level has ended.
  EXPECT_FALSE(t.objects.acceleratorRoot->ActiveSelf());
  t.bed.Advance(2.6);  // cells fade, then the pause
  EXPECT_TRUE(t.ExitPlaying());
  EXPECT_TRUE(t.objects.acceleratorRoot->ActiveSelf());
  // The level is pushed at the end of the exit timeline, not at its start.
  EXPECT_TRUE(t.ended.empty());
  // 2.0 + 0.5 seconds: the whole exit timeline and a margin for its end signal.
  t.bed.Advance(BoardSceneLayout::kExitSeconds + 0.5);

  ASSERT_EQ(t.ended.size(), 1u);
  EXPECT_EQ(t.ended[0], level);
  EXPECT_EQ(t.results[0].UserLevelStatus, User::UserLevelStatus::WinPerfect);
  EXPECT_FLOAT_EQ(t.results[0].ResultData, 100.0f);
  EXPECT_EQ(t.results[0].Score, 6) << "four words and two bonus stars";
  // Raised by one from level 7, without a new level having been loaded.
  EXPECT_EQ(t.Board().Level().currentLevel, 8);
  EXPECT_FALSE(t.Board().Play().loadingNextLevel);
  EXPECT_FALSE(t.objects.acceleratorRoot->ActiveSelf());
  EXPECT_EQ(t.TimeScale(), 1.0);
  t.bed.Advance(5.0);
  EXPECT_EQ(t.ended.size(), 1u) << "an ended level does not end again";
}

TEST(BoardLifecycle, TheEndWaitsForLettersStillBeingConsumed) {
  BoardBed t;
  t.PlayLevel(MakeLevel(2, {"CAT", "DOG", "OWL"}));
  t.FindEveryWord();
  // Plays a letter still on its way: the words are all found, yet a count above zero has to keep
  // the level open.
  t.Board().MutablePlay().waitingForConsumption = 1;
  t.bed.Advance(5.0);
  EXPECT_TRUE(t.ended.empty());
  EXPECT_FALSE(t.Board().Play().loadingNextLevel) << "the end has not started";
  // Called through the board's own callback, this releases the wait: nothing ended in the five
  // seconds before it, and the level ends in the eight after it.
  t.Board().Play().incrementWaitingForConsumption();
  // Long enough for the 2.6 seconds of fade and pause and the 2.0 seconds of the exit timeline.
  t.bed.Advance(8.0);
  EXPECT_EQ(t.ended.size(), 1u);
}

TEST(BoardLifecycle, TheAcceleratorEndsTheLevelOnceAndOnlyDuringTheExitTimeline) {
  BoardBed t;
  t.PlayLevel(MakeLevel(3, {"CAT", "DOG", "OWL"}));
  auto& accelerator = t.Button(t.objects.acceleratorButton);
  accelerator.Click();
  EXPECT_TRUE(t.ended.empty()) << "no exit timeline yet";

  t.FindEveryWord();
  t.bed.RunFrames(1);
  // The end sequence has begun here but its timeline has not, so the click must neither end the
  // level nor be kept for later.
  accelerator.Click();
  EXPECT_TRUE(t.ended.empty()) << "still fading the cells";
  t.bed.Advance(2.6);
  ASSERT_TRUE(t.ExitPlaying());
  // The click below has to bring this scale back to 1 as well as stop the timeline; otherwise the
  // game would go on at a hundred times its speed.
  EXPECT_EQ(t.TimeScale(), 100.0);
  accelerator.Click();
  // No frame runs between the click and this check, so the click itself has to push the level.
  EXPECT_EQ(t.ended.size(), 1u);
  EXPECT_FALSE(t.ExitPlaying());
  EXPECT_EQ(t.TimeScale(), 1.0);
  // A second click, followed by a wait longer than the timeline: neither may push the level again.
  accelerator.Click();
  t.bed.Advance(BoardSceneLayout::kExitSeconds + 1.0);
  EXPECT_EQ(t.ended.size(), 1u) << "the stopped timeline never reaches its end signal";
  EXPECT_EQ(t.Board().Level().currentLevel, 4);
}

TEST(BoardLifecycle, ANewLevelCancelsThePreviousLevelsEndSequence) {
  BoardBed t;
  t.PlayLevel(MakeLevel(5, {"CAT", "DOG", "OWL"}));
  t.FindEveryWord();
  // Less than the 2.6 seconds before the exit timeline, so the old sequence is caught while it is
  // still running.
  t.bed.Advance(1.0);  // fading
  auto next = MakeLevel(6, {"ANT", "BAT", "COW", "EMU", "FOX"});
  t.loads->Push({next, {}});
  // More than the 2.6 + 2.0 seconds the old sequence needed in full, so it would have shown up by
  // now if it were still alive.
  t.bed.Advance(10.0);
  EXPECT_TRUE(t.ended.empty());
  EXPECT_FALSE(t.ExitPlaying());
  EXPECT_EQ(t.Board().Level().currentLevel, 6);
  // All five words of the new level are still open, so nothing of the old level's end has touched
  // them.
  EXPECT_EQ(t.Board().Level().currentGridWords.size(), 5u);
}

TEST(BoardLifecycle, ComputeGameResultIsAlwaysAPerfectWinScoredByStars) {
  BoardBed t;
  auto level = MakeLevel(1, {"CAT", "DOG", "OWL"});
  // Zero shows that a level without stars still counts as a perfect win; 11 is more than the three
  // words, so the score is not capped at the number of words.
  for (int stars : {0, 3, 11}) {
    t.Board().MutableLevel().currentLevelLevelStarsFound.SetValue(stars);
    auto result = t.Board().ComputeGameResult(level);
    EXPECT_EQ(result.UserLevelStatus, User::UserLevelStatus::WinPerfect);
    EXPECT_FLOAT_EQ(result.ResultData, 100.0f);
    EXPECT_EQ(result.Score, stars);
    EXPECT_EQ(result.CompletedLevel, level);
  }
}

TEST(BoardLifecycle, BonusWordsPopupMakesTheBoardBusyButNotForTheExceptBonusTest) {
  BoardBed t;
  t.PlayLevel(MakeLevel(1, {"CAT", "DOG", "OWL"}));
  t.popups->Set(GamePopup::BonusWords, PopupTransitionState::Opened);
  EXPECT_FALSE(t.Board().IsActionAllowed());
  // The second question overlooks this one popup, so that code belonging to the popup can act
  // while it is open; CantPlay still holds the swipes back.
  EXPECT_TRUE(t.Board().IsActionAllowedExceptForBonusPopup());
  EXPECT_TRUE(t.Board().CantPlay());
  // Closed again so that the empty list of playable words is the only thing left that can block
  // the board.
  t.popups->Set(GamePopup::BonusWords, PopupTransitionState::Closed);
  t.Board().MutablePlay().nextSolvableWordsIds.clear();
  EXPECT_TRUE(t.Board().CantPlay()) << "no playable word";
  EXPECT_FALSE(t.Board().IsActionAllowed());
}

TEST(BoardLifecycle, TheRewardAnimationHoldsTheBoardWhileItPlays) {
  auto animations = std::make_shared<Animations::test_kit::InstantRewardAnimations>();
  BoardBed t(false, [animations](engine::di::Container& c) {
    c.Bind<Animations::IAnimationRewardsController>().FromInstance(animations);
    // Replaces the binding that reports no animation by the reader of the real status, so the
    // value set below reaches the board.
    c.Rebind<Themes::IAnimationRewardsStatus>().To<AnimationRewardsStatusReader>().AsSingle();
  });
  t.PlayLevel(MakeLevel(1, {"CAT", "DOG", "OWL"}));
  ASSERT_TRUE(t.Board().IsActionAllowed());
  // No frame runs before the checks, so the board has to follow the status at once, both when it
  // rises and when it falls.
  animations->status.SetValue({true, Animations::AnimationSource::EndGame, Animations::Entities::AnimationType::GiftCoins});
  EXPECT_FALSE(t.Board().IsActionAllowed());
  EXPECT_TRUE(t.Board().IsBusyForAsyncOperation());
  animations->status.SetValue({false, Animations::AnimationSource::EndGame, Animations::Entities::AnimationType::GiftCoins});
  EXPECT_TRUE(t.Board().IsActionAllowed());
  EXPECT_FALSE(t.Board().IsBusyForAsyncOperation());
}

TEST(BoardLifecycle, TheBonusWordsButtonAsksForItsPopupOnlyWhenTheBoardIsFree) {
  BoardBed t;
  int asked = 0;
  // Counts the requests on the board's own stream; whether a popup really opens is not part of
  // this test.
  auto sub = t.Board().Streams().WantToOpenBonusWordPopupSubject.AsObservable().Subscribe(
      [&](const WantToOpenBonusWordPopup&) { ++asked; });
  auto& button = t.Button(t.objects.bonusWordsButton);
  button.Click();
  EXPECT_EQ(asked, 0) << "no level yet";
  t.PlayLevel(MakeLevel(1, {"CAT", "DOG", "OWL"}));
  button.Click();
  EXPECT_EQ(asked, 1);
  // A pending letter makes the board busy, so the next click must leave the count at 1.
  t.Board().MutablePlay().waitingForConsumption = 1;
  button.Click();
  EXPECT_EQ(asked, 1);
  // The pending letter is still there. The open prompt alone lets the click through, and the count
  // goes from 1 to 2.
  t.Board().MutablePlay().bottomBoniiTutorialDisplayState =
      DataOrientedLetterSolverScript::BottomBoniiTutorialDisplayState::Opened;
  button.Click();
  EXPECT_EQ(asked, 2) << "the bottom-button prompt points at it";
}

// One row of the camera table: what the menu and the popups show, and whether the board's camera
// is then on.
struct CameraCase {
  const char* name;
  MenuType menu;
  GamePopup popup;
  PopupTransitionState transition;
  bool queuedBlocking;  ///< a popup kind that switches the camera off waits next
  bool cameraOn;
};

TEST(BoardLifecycle, TheBoardCameraFollowsTheMenuAndThePopupKind) {
  // The kind of popup decides: a timed discount or a purchase success switches the camera off,
  // bonus words leave it on. A closed popup no longer counts unless a blocking one waits behind
  // it, and on the home screen the camera is off without any popup.
  const CameraCase cases[] = {
      {"in game, nothing open", MenuType::InGameMenu, GamePopup::BonusWords, PopupTransitionState::Closed, false, true},
      {"timed discount showing", MenuType::InGameMenu, GamePopup::TimedDiscount, PopupTransitionState::Opened, false, false},
      {"timed discount opening", MenuType::InGameMenu, GamePopup::TimedDiscount, PopupTransitionState::Opening, false, false},
      {"bonus words showing", MenuType::InGameMenu, GamePopup::BonusWords, PopupTransitionState::Opened, false, true},
      {"timed discount closed", MenuType::InGameMenu, GamePopup::TimedDiscount, PopupTransitionState::Closed, false, true},
      {"closed, another blocking one next", MenuType::InGameMenu, GamePopup::TimedDiscount, PopupTransitionState::Closed, true, false},
      {"end-of-level menu", MenuType::EndGameMenu, GamePopup::BonusWords, PopupTransitionState::Closed, false, true},
      {"purchase success on end-of-level menu", MenuType::EndGameMenu, GamePopup::PurchaseProductSuccess, PopupTransitionState::Opened, false, false},
      {"home screen", MenuType::SplashMenu, GamePopup::BonusWords, PopupTransitionState::Closed, false, false},
  };
  // One board serves all rows. This works because each row sets the queue, the menu and the popup
  // anew and so leaves nothing over from the row before.
  BoardBed t;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the two notifications below, since the board asks for the next popup while it
    // handles them.
    t.popups->next = c.queuedBlocking ? Common::Optionals::Of(::Popups::WantToShowPopup<GamePopup>{GamePopup::FlashSales})
                                      : Common::Optional<::Popups::WantToShowPopup<GamePopup>>();
    t.menus->Set(MenuType::LevelMenu, c.menu, TransitionState::Done);
    t.popups->Set(c.popup, c.transition);
    // Read after both changes only; between them the new menu stands beside the previous row's
    // popup, a mix that no row describes.
    EXPECT_EQ(t.objects.boardCamera->Enabled(), c.cameraOn);
  }
}

TEST(BoardLifecycle, LeavingForTheEndOfLevelMenuFadesTheFoundWordsOut) {
  BoardBed t;
  t.PlayLevel(MakeLevel(1, {"CAT", "DOG", "OWL"}));
  auto* scene = t.bed.Scenes().ActiveScene();
  // FindEveryWord makes no letter objects, so a cell is built here from the board's own template
  // to have something that can fade.
  auto& cellObject = engine::scene::Instantiate(*scene, *t.Board().Refs().letterTemplate);
  auto* cell = cellObject.template GetComponent<LetterExposer>();
  // The inner braces make one found word with a single cell.
  t.Board().MutableGrid().charsFound.push_back({engine::scene::Ref<LetterExposer>(cell)});
  t.menus->Set(MenuType::InGameMenu, MenuType::EndGameMenu, TransitionState::Closing | TransitionState::Opening);
  t.bed.Advance(0.15);
  // Taken at 0.15 seconds, where the fade must be under way but not finished. At 0.35 seconds in
  // all, both the text and the sprite have to be fully transparent.
  const float midway = cell->text.Get()->GetColor().a;
  EXPECT_GT(midway, 0.0f);
  EXPECT_LT(midway, 1.0f);
  t.bed.Advance(0.2);
  EXPECT_FLOAT_EQ(cell->text.Get()->GetColor().a, 0.0f);
  EXPECT_FLOAT_EQ(cell->spriteRenderer.Get()->GetColor().a, 0.0f);
}

TEST(BoardLifecycle, TheCheckpointPathAndDictionaryFollowTheConfigurationLanguage) {
  BoardBed t;
  t.bed.Log();  // capture from here
  auto& board = t.Board();
  // No configuration has been set yet, so this is the name the board falls back on.
  EXPECT_EQ(board.Level().currentLevelSavePath.filename(), "userCurrentLevelSaveData-en_US.json");
  auto configuration = [](std::string language) {
    return std::make_shared<Common::LevelConfig::GameConfiguration<LevelConfigData, CategoryConfigurationData>>(
        "1", std::vector<LevelConfiguration>{MakeLevel(1, {"CAT", "DOG", "OWL"})},
        Common::LevelConfig::GameConfiguration<LevelConfigData, CategoryConfigurationData>::CategoryTable{}, nullptr,
        std::move(language));
  };
  t.configuration->Set(configuration("fr_FR"));
  EXPECT_EQ(board.Level().currentLevelSavePath, t.bed.DataFolder() / "userCurrentLevelSaveData-fr_FR.json");
  EXPECT_EQ(t.dictionary->asked.back(), "fr_FR");

  // Lowered together with the odd language below, so that one Set covers both the refused path and
  // the logged failure.
  t.dictionary->known = false;
  // Put into a file name, the separators in this text would lead out of the data folder, so the
  // path is left empty.
  t.configuration->Set(configuration("../../x"));
  EXPECT_TRUE(board.Level().currentLevelSavePath.empty()) << "no path is made of a language that is not ll_CC";
  bool logged = false;
  // The message is compared as a whole, so changing its wording in the board also means changing
  // it here.
  for (const auto& entry : t.bed.Log().Entries()) logged = logged || entry.message == "Lettora : Could not set correct dictionary !";
  EXPECT_TRUE(logged);
}

/// A chest whose tooltips and collect animation the test drives.
class ScriptedChest final : public TreasureChest::ITreasureChestController,
                            public TreasureChest::ITreasureChestTutorialController,
                            public TreasureChest::ITreasureChestsCollectCoinsAnimationCompleteStream {
 public:
  // Collecting does nothing by itself; the test sends the completion through `complete` when it
  // wants it.
  void CollectCoins(const std::vector<TreasureChest::CoinToCollect>&) override {}
  // Never reports a running collect, so the chest holds the board in this test through the count
  // of coins and tooltips alone.
  bool IsPlayingTreasureChestCollectAnimation() const override { return false; }
  bool TryToDisplayTutorialEnterLevel() override { return false; }
  engine::rx::Observable<TreasureChest::TreasureChestTooltipOpened> TooltipOpened() const override {
    return opened.AsObservable();
  }
  engine::rx::Observable<TreasureChest::TreasureChestTooltipClosed> TooltipClosed() const override {
    return closed.AsObservable();
  }
  bool IsDisplayingTutorial() const override { return false; }
  // Tells the board whether a tip opens after the collect. If one does, the hold passes on to that
  // tip.
  bool TryToDisplayTutorialAfterCollect() override { return tutorialAfterCollect; }
  bool TryToDisplayTutorialBeforeCollect() override { return false; }
  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<TreasureChest::TreasureChestsCollectCoinsAnimationComplete> observer) override {
    return complete.SubscribeObserver(std::move(observer));
  }
  engine::rx::Subject<TreasureChest::TreasureChestTooltipOpened> opened;
  engine::rx::Subject<TreasureChest::TreasureChestTooltipClosed> closed;
  engine::rx::Subject<TreasureChest::TreasureChestsCollectCoinsAnimationComplete> complete;
  bool tutorialAfterCollect = false;
};

TEST(BoardLifecycle, ChestTooltipsAndCollectsHoldTheBoardWhileTheyRun) {
  auto chest = std::make_shared<ScriptedChest>();
  BoardBed t(false, [chest](engine::di::Container& c) {
    // One object stands behind all three contracts, so its tooltips, tutorial answers and
    // completions reach the board from the same place.
    c.Rebind<TreasureChest::ITreasureChestController>().FromInstance(chest);
    c.Rebind<TreasureChest::ITreasureChestTutorialController>().FromInstance(chest);
    c.Rebind<TreasureChest::ITreasureChestsCollectCoinsAnimationCompleteStream>().FromInstance(chest);
  });
  t.PlayLevel(MakeLevel(1, {"CAT", "DOG", "OWL"}));
  auto& board = t.Board();
  using Reason = TreasureChest::TreasureChestTooltipOpenReason;
  board.MutablePlay().waitingForCoinConsumption = 2;  // two coins flying to the chest
  // The count runs from 2 to 3 with this first step, stays at 3 for the automatic second step, and
  // rises to 4 for the tooltip the user opened, although that one starts at step 3.
  chest->opened.OnNext({1, Reason::Automatic});
  chest->opened.OnNext({2, Reason::Automatic});  // later steps of one tooltip are not counted again
  chest->opened.OnNext({3, Reason::UserClickedOnTreasureChest});
  EXPECT_EQ(board.Play().waitingForCoinConsumption, 4);
  chest->closed.OnNext({});
  EXPECT_EQ(board.Play().waitingForCoinConsumption, 3);
  chest->tutorialAfterCollect = true;
  // The collect is over, but the answer above says that a tip follows, so the count stays at 3
  // until that tip is closed.
  chest->complete.OnNext({});
  EXPECT_EQ(board.Play().waitingForCoinConsumption, 3) << "the after-collect tip's close lowers it";
  chest->tutorialAfterCollect = false;
  // Without a tip the completion itself lowers the count from 3 to 2, and the two closes after it
  // bring it to 1 and 0.
  chest->complete.OnNext({});
  chest->closed.OnNext({});
  chest->closed.OnNext({});
  EXPECT_EQ(board.Play().waitingForCoinConsumption, 0);
  EXPECT_FALSE(board.IsBusyForAsyncOperation());
}

TEST(BoardLifecycle, HintButtonsHideUnderAPopupAndComeBackWhenTheLastOneCloses) {
  BoardBed t;
  t.PlayLevel(MakeLevel(1, {"CAT", "DOG", "OWL"}));
  auto& board = t.Board();
  int hides = 0, shows = 0;
  // Counts how often each timeline is started, which shows a second start that the final state of
  // the buttons would not reveal.
  auto a = board.Refs().hideInGameBonusDirector.Get()->Played().Subscribe([&](auto*) { ++hides; });
  auto b = board.Refs().showInGameBonusDirector.Get()->Played().Subscribe([&](auto*) { ++shows; });
  // Opening and Opened both reach the board, yet the buttons may be hidden only once; the flag
  // checked below records that they already are.
  t.popups->Set(GamePopup::DailyReward, PopupTransitionState::Opening);
  t.popups->Set(GamePopup::DailyReward, PopupTransitionState::Opened);
  EXPECT_EQ(hides, 1);
  EXPECT_TRUE(board.Play().inGameBonusHiddenWithPopup);
  // Filled before the closing state is sent, because that is when the board decides whether the
  // buttons may come back.
  t.popups->next = Common::Optionals::Of(::Popups::WantToShowPopup<GamePopup>{GamePopup::FlashSales});
  t.popups->Set(GamePopup::DailyReward, PopupTransitionState::Closing);
  EXPECT_EQ(shows, 0) << "another popup follows";
  t.popups->next = {};
  // With nothing waiting any more, the buttons return as soon as the popup starts to close, not
  // when it is fully closed.
  t.popups->Set(GamePopup::FlashSales, PopupTransitionState::Closing);
  EXPECT_EQ(shows, 1);
  EXPECT_FALSE(board.Play().inGameBonusHiddenWithPopup);
  t.popups->Set(GamePopup::FlashSales, PopupTransitionState::Closed);
  // Two popups in a row hid the buttons only once, as they stayed hidden in between.
  EXPECT_EQ(hides, 1);
}

TEST(BoardLifecycle, TheSceneHoldsEveryObjectTheBoardInjects) {
  // Built with the scene's own feedback buttons, so the Button helper must not be used in this
  // test.
  BoardBed t(true);
  auto& board = t.Board();
  EXPECT_NE(board.GetServices().bonusWordsFeedbackButtonScript, nullptr);
  EXPECT_NE(board.GetServices().congratulationsText, nullptr);
  EXPECT_NE(board.GetServices().inGameAcceleratorButton, nullptr);
  EXPECT_EQ(board.GetServices().inGameAcceleratorRoot.get(), t.objects.acceleratorRoot);
  // Guards the limit against the longest word: a level with a seven-letter word needs at least
  // that many letters selectable.
  EXPECT_GE(board.Refs().maxSelectedLetterCount, 7);
  for (auto* director : {board.Refs().firstEnterLevelDirector.Get(), board.Refs().enterLevelDirector.Get(),
                         board.Refs().exitGamePlayableDirector.Get(), board.Refs().showInGameBonusDirector.Get(),
                         board.Refs().hideInGameBonusDirector.Get()}) {
    EXPECT_NE(director, nullptr);
  }
  t.PlayLevel(MakeLevel(1, {"CAT", "DOG", "OWL"}));  // the scene's own timelines carry the level through
  t.FindEveryWord();
  // 2.6 seconds of fade and pause, 2.0 of exit timeline and 0.5 of margin, 5.1 in all.
  t.bed.Advance(2.6 + BoardSceneLayout::kExitSeconds + 0.5);
  EXPECT_EQ(t.ended.size(), 1u);
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto
