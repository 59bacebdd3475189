/*
 * Runs the quiz screen through whole sessions in a small scene and checks where it ends up, what
 * it pays and which events it sends. QuizScreenBed builds the scene and joins the screen to
 * QuizFlowInputs and the flow, so a pushed end of level or list choice travels the same way as in
 * play. Tests then alternate between tapping buttons and advancing the bed's clock by the screen's
 * own animation lengths. The screen's events are turned into strings in one shared log, which lets
 * a test check their order across event types. Scripted data has to be changed before the quiz is
 * offered, because the screen is set up at that moment.
 */
#include "meta/quiz/quiz_menu_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "meta/quiz/quiz_flow_inputs.h"
#include "meta/quiz/quiz_test_kit.h"
#include "meta/rewards/animation/animation_rewards_test_kit.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_manager.h"
#include "platform/testing/platform_test_kit.h"

namespace Lettora::Scripts::Runtime::Quiz::quiz_menu_controller_test {
namespace {

using ::Quiz::Runtime::QuizEntry;
using ::Quiz::Runtime::QuizEntrySave;
using ::Quiz::Runtime::QuizEntryState;
using ::Quiz::Runtime::QuizSave;
using ::Transitions::MenuType;
using PlatformTestKit::SignalSource;
using S = QuizMenuState;
using Currencies::CurrencyType;
using Currencies::CurrencyUpdateReason;

// The index also makes the id, so Level(21) shows up in the log as "hide InGameMenu L21".
QuizLevel Level(int32_t index) {
  return std::make_shared<Common::LevelConfig::LevelConfiguration<Levels::LevelConfigData>>(
      index, "L" + std::to_string(index), "cat", Common::LevelConfig::LevelType::Classic, engine::core::DateTime(2026, 1, 1), 0,
      false, std::shared_ptr<const Levels::LevelConfigData>(), false, 0, false);
}

// `right` indexes the three answers, 0 to 2: Entry(2, 2) is question "q2" with "c" correct. The
// {0} in the text is where the screen puts its blank. An empty anecdote makes the screen go
// straight on to the next question.
QuizEntry Entry(int32_t index, int32_t right, std::string anecdote = "") {
  return {index, "q" + std::to_string(index), "cat", "Pick {0}.", std::move(anecdote), right, {"a", "b", "c"}};
}

// Two questions whose right answers are 0 and 2. Both fields are public so that a test can edit
// them before it offers the quiz.
class ScriptedProgression final : public ::Quiz::Runtime::IQuizProgressionService {
 public:
  bool ShouldShowQuizMenuAfterLevelIndex(int32_t) const override { return true; }
  int32_t NumberOfQuizes() const override { return 3; }
  Common::Optional<int32_t> GetNextQuizIndexToUnlock() const override { return next; }
  // Returns a copy, so entries edited after the screen has fetched them do not reach it. Indexes
  // other than 0 have no questions.
  std::vector<QuizEntry> GetQuizEntries(int32_t quizIndex) const override { return quizIndex == 0 ? entries : std::vector<QuizEntry>{}; }
  std::string GetQuizId(int32_t quizIndex) const override { return "quiz" + std::to_string(quizIndex); }
  Common::Optional<::Quiz::Runtime::QuizProgression> GetNextQuizToUnlockProgression() const override { return {}; }
  int32_t GetLevelForUnlockQuizAtIndex(int32_t) const override { return -1; }
  std::vector<QuizEntry> entries{Entry(1, 0), Entry(2, 2)};
  Common::Optional<int32_t> next = Common::Optionals::Of(int32_t{0});
};

// Starts from a default save, under which the quiz has not been won yet and a reward can be drawn.
class SaveHolder final : public ::Quiz::Runtime::ICurrentQuizSaveController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<QuizSave>& CurrentSave() const override { return save; }
  engine::rx::ReactiveProperty<QuizSave> save{QuizSave{}};
};

class MenuStates final : public ::Transitions::ICurrentMenuStateController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<::Transitions::MenuState>& CurrentMenuState() const override { return state; }
  void TransitionToMenu(MenuType) override {}
  engine::rx::ReactiveProperty<::Transitions::MenuState> state{::Transitions::MenuState{}};
};

// Only notes the request. No ad ever finishes by itself: the test pushes the outcome through
// RewardedResults.
class Player final : public AdsPackageToTemplateWrapper::IRewardedVideoPlayer<Ads::RewardedAdSourceType> {
 public:
  void Play(Ads::RewardedAdSourceType origin) override { plays.push_back(origin); }
  std::vector<Ads::RewardedAdSourceType> plays;
};
class RewardedResults final : public Common::Application::IAdRewardedResultStream<Ads::RewardedAdSourceType>,
                              public SignalSource<Common::Application::AdRewardedResult<Ads::RewardedAdSourceType>> {
 public:
  RewardedResults() : SignalSource(false) {}
};

/// Balances that refuse a spending beyond what is held, as the currencies service does.
class Wallet final : public Currencies::ICurrenciesBalanceController,
                     public Currencies::ICurrenciesCurrentValueController,
                     public Currencies::ICurrencyUpdateStream,
                     public SignalSource<Currencies::CurrencyUpdate> {
 public:
  Wallet() : SignalSource(false) {}
  // The amount is signed and a spending is negative. With 25 held, -25 leaves 0 and passes; with
  // 24 held the sum is -1, so the balance stays, `refused` goes up and no update is sent.
  void TryTransaction(CurrencyType type, CurrencyUpdateReason reason, int32_t amount) override {
    auto& value = Value(type);
    if (value.Value() + amount < 0) {
      ++refused;
      return;
    }
    // The balance is set before the update is pushed, so whoever reacts to the update already
    // reads the new value.
    value.SetValue(value.Value() + amount);
    Push({reason, type, amount, value.Value()});
  }
  void Init() override {}
  const engine::rx::IReadOnlyReactiveProperty<int32_t>& CurrencyCurrentValue(CurrencyType type) const override {
    // Looking up a balance may have to create it, which a const method cannot do, hence the cast.
    // It holds as long as the Wallet itself is not a const object, and the bed creates a plain
    // one.
    return const_cast<Wallet*>(this)->Value(type);
  }
  const std::vector<CurrencyType>& CurrencyTypes() const override { return types; }
  std::string GetBalancePrefKey(CurrencyType) const override { return ""; }
  std::string GetCurrencyName(CurrencyType) const override { return ""; }
  // Creates the balance at 0 on first use. The property lives behind a unique_ptr, so references
  // handed out stay valid while other currencies are added.
  engine::rx::ReactiveProperty<int32_t>& Value(CurrencyType type) {
    auto& slot = values[type];
    if (!slot) slot = std::make_unique<engine::rx::ReactiveProperty<int32_t>>(0);
    return *slot;
  }
  std::map<CurrencyType, std::unique_ptr<engine::rx::ReactiveProperty<int32_t>>> values;
  std::vector<CurrencyType> types{CurrencyType::Coins};
  int refused = 0;
};

class Reward final : public ::Rewardables::IRewardable {
 public:
  explicit Reward(int32_t type) : type(type) {}
  int32_t GetRewardType() const override { return type; }
  int32_t type;
};
/// Accepts currencies and timed discounts.
class Registry final : public ::Rewardables::IRewardablesController {
 public:
  void AddFactory(std::shared_ptr<::Rewardables::IRewardableFactory>) override {}
  Common::Optional<::Rewardables::RewardablePtr> GetRewardable(int32_t type, std::string_view) override {
    // An empty result tells the caller that the type cannot be granted. The reward table test
    // relies on this with its "rt" 2 entry.
    if (type != 1 && type != 4) return {};
    return Common::Optionals::Of<::Rewardables::RewardablePtr>(std::make_shared<Reward>(type));
  }
  std::string GetRewardableName(const ::Rewardables::IRewardable&) override { return ""; }
};

/// Always the same draw.
class FixedRandom final : public engine::core::IRandom {
 public:
  int32_t Next() override { return value; }
  // The bounds are ignored, so `value` has to lie inside whatever range the screen asks for. The
  // bed sets it to 0.
  int32_t Next(int32_t) override { return value; }
  int32_t Next(int32_t, int32_t) override { return value; }
  double NextDouble() override { return 0; }
  void NextBytes(std::span<uint8_t>) override {}
  int32_t value = 0;
};

/// The screen over a small scene of its own, its neighbours scripted, and the flow moved by a scripted end of level.
struct QuizScreenBed {
  // The default table holds a single reward of 50 coins at 100 percent, so a win has a known
  // result. Everything the screen reads is filled in before Initialize, and the recorders
  // subscribe last.
  explicit QuizScreenBed(std::string rewards = R"({"rws":[{"rw":{"rt":1,"rc":{"ct":1,"ca":50}},"pc":100}]})") {
    bed.Log();
    localization->LoadFromString("en_US", "Key,en_US\nQuiz_Jingle_Menu_Help,Win in {0}\nQuiz_Jingle_Menu_Help_Rewarded,Again {0}\n");
    // Without text the loader is given no table at all, which makes the load itself fail instead
    // of the parsing.
    if (!rewards.empty()) loader->Put("QuizRewards", rewards);
    // The countdown test steps around these 5 seconds, and the continue test holds 25 and 24 coins
    // against the price of 25.
    values->values["quiz_start_quiz_countdown_s"] = 5;
    values->values["quiz_continue_coins_price"] = 25;
    random->value = 0;
    bed.Load([&](engine::scene::SceneBuilder& b) {
      engine::scene::Camera& camera = b.AddCamera("QuizMenu/Camera");
      engine::scene::Canvas& canvas = b.AddCanvas("QuizMenu", {.camera = &camera});
      engine::scene::GameObject& root = canvas.GetGameObject();
      exposer = &b.Ui("Quiz", root).AddComponent<QuizMenuExposer>();
      exposer->JinglePanel = &b.Ui("Jingle", root);
      exposer->OnboardingText = &b.AddText(root, "Onboarding", {}, "");
      exposer->PlayButton = &b.AddButton(root, "Play", {});
      exposer->GiftHolder = &b.Ui("Gift", root);
      exposer->QuestionPanel = &b.Ui("QuestionPanel", root);
      exposer->QuestionText = &b.AddText(root, "Question", {}, "");
      for (int i = 0; i < 3; ++i) {
        auto& view = exposer->AnswerButtons[static_cast<size_t>(i)];
        view.Button = &b.AddButton(root, "Answer" + std::to_string(i), {});
        // The label is built under its button's own object, unlike the other texts, which sit
        // directly under the canvas root.
        view.Label = &b.AddText(view.Button->GetGameObject(), "Label", {}, "");
      }
      exposer->BottomBar = &b.Ui("Bar", root);
      exposer->LeaveButton = &b.AddButton(root, "Leave", {});
      exposer->TryAgainButton = &b.AddButton(root, "TryAgain", {});
      exposer->ContinueButton = &b.AddButton(root, "Continue", {});
      exposer->AnecdotePanel = &b.Ui("Anecdote", root);
      exposer->AnecdoteText = &b.AddText(root, "AnecdoteText", {}, "");
      exposer->AnecdoteButton = &b.AddButton(root, "Tap", {});
    });
    // The exposer pointer is made with an empty owner: the scene owns the component, and the
    // screen must not delete it. One wallet fills all three currency roles, so a payment is seen
    // at once in the balance the screen reads. The optional ad readiness and discount services are
    // left null.
    screen = std::make_shared<QuizMenuController>(QuizMenuController::Dependencies{
        .exposer = std::shared_ptr<QuizMenuExposer>(std::shared_ptr<void>(), exposer),
        .localization = localization,
        .progression = progression,
        .save = save,
        .configValues = values,
        .wantToInitialize = wantToInitialize,
        .assets = loader,
        .menuState = menus,
        .popupStates = popups,
        .flow = flow,
        .rewardedPlayer = player,
        .rewardedResults = results,
        .rewardedReady = nullptr,
        .balances = wallet,
        .currentValues = wallet,
        .currencyUpdates = wallet,
        .rewardables = registry,
        .discountsStarted = nullptr,
        .animations = animations,
        .scheduler = bed.SharedRx(),
        .random = random,
    });
    // The inputs listen to the screen's QuizEnded, so the screen has to exist first. The pointer
    // shares ownership with `screen` and merely views it as that one observable.
    inputs = std::make_shared<QuizFlowInputs<EndOfLevel>>(QuizFlowInputs<EndOfLevel>::Dependencies{
        endOfLevel, listChoices, paid, std::shared_ptr<Common::IObservable<QuizEnded>>(screen, screen.get()), progression, flow});
    screen->Initialize();
    inputs->Initialize();
    wantToInitialize->Push();
    // The reward table is loaded by a coroutine. These frames let it finish, so a test can read
    // RewardCount right after construction.
    bed.RunFrames(2);
    Record<UserQuestionEndedInfo>([](const UserQuestionEndedInfo& e) {
      return "question " + e.QuestionId + " " + ResponseName(e.Response) + " " + StatusName(e.Status);
    });
    Record<UserQuizEndedInfo>([](const UserQuizEndedInfo& e) { return "score " + std::to_string(e.Score); });
    // The status is logged as its number: in these tests 2 follows a win with a drawn reward, and
    // 1 follows leaving or replaying a quiz already won.
    Record<QuizEnded>([](const QuizEnded& e) { return "ended " + std::to_string(e.QuizIndex) + " " + std::to_string(int(e.Status)); });
    Record<WantToHideQuizMenu<Levels::LevelConfigData>>(
        [](const auto& h) {
          // Without a next level only the menu is written, as in "hide SplashMenu".
          return "hide " + ::Transitions::ToString(h.NextMenu) + (h.NextLevel.HasValue() ? " " + h.NextLevel.Value()->Id() : "");
        });
  }
  // The inputs go first because they listen to the screen. All members are still alive here, so
  // anything sent while disposing can still be logged.
  ~QuizScreenBed() {
    inputs->Dispose();
    screen->Dispose();
  }

  // The end-of-level signal that QuizFlowInputs is instantiated with. By default it leads to the
  // quiz.
  struct EndOfLevel {
    MenuType NextMenu = MenuType::QuizMenu;
    Common::Optional<QuizLevel> NextLevel;
  };

  template <class T, class F>
  void Record(F describe) {
    // The screen is an observable of eight event types, so the cast picks the one to subscribe to.
    // The callback captures `this`, which ties it to this bed object staying in place.
    keep.push_back(std::static_pointer_cast<Common::IObservable<T>>(screen)->Subscribe(
        [this, describe](const T& v) { log.push_back(describe(v)); }));
  }

  /// The end of level leads to the quiz (and then to `next`) and the menu flow opens it.
  void Offer(Common::Optional<QuizLevel> next = Common::Optionals::Of(Level(21))) {
    // The order matters: the end of level first puts the flow into Starting, which sets the screen
    // up, and only then does the menu change open it. The EndGameMenu given below is what the flow
    // later reports as FromMenu.
    endOfLevel->Push({MenuType::QuizMenu, next});
    menus->state.SetValue({MenuType::EndGameMenu, MenuType::QuizMenu, ::Transitions::TransitionState::Done, false});
  }
  /// Through the jingle of the opened screen and a tap on Play to the first question.
  void Start() {
    // Play is tapped once the opening animation is over, well before the 5 second countdown could
    // start the quiz by itself.
    bed.Advance(engine::core::Seconds(QuizMenuController::kOpeningSeconds));
    exposer->PlayButton->OnPointerClick(click);
    bed.Advance(engine::core::Seconds(QuizMenuController::kStartQuizSeconds));
  }
  void ToFirstQuestion() {
    Offer();
    Start();
    // A failed ASSERT returns from this helper only, and it needs a void function. The calling
    // test is marked as failed but runs on.
    ASSERT_EQ(screen->Machine().CurrentState(), S::WaitForPlayerAnswer);
  }
  // Does not open the screen: the caller must have done so, through Offer or through the list.
  // Answer 1 is wrong because the first entry's right answer is 0.
  void StartThenLeaveAfterAWrongAnswer() {
    Start();
    Choose(1);
    bed.Advance(engine::core::Seconds(QuizMenuController::kAnswerSeconds));
    exposer->LeaveButton->OnPointerClick(click);
  }
  void Click(engine::scene::Button* button) { button->OnPointerClick(click); }
  /// Taps the button showing answer `answer` of the current entry.
  void Choose(int32_t answer) {
    // Answers are shuffled over the buttons, so tests name the answer and not the position. If the
    // buttons show {2, 0, 1}, Choose(0) taps button 1. An answer on no button taps nothing.
    for (size_t b = 0; b < 3; ++b) {
      if (screen->ButtonToAnswer()[b] == answer) return Click(exposer->AnswerButtons[b].Button);
    }
  }
  void Wait(double seconds) { bed.Advance(engine::core::Seconds(seconds)); }

  // Declared first because the members below take its clocks and loop in their initialisers. It is
  // also destroyed last, after the screen that works on its scene.
  engine::testing::TestBed bed;
  engine::scene::PointerEventData click{};
  QuizMenuExposer* exposer = nullptr;
  std::shared_ptr<::Localization::LocalizationManager> localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(), std::make_shared<::Localization::test_kit::GameLanguages>(),
      bed.SharedClocks());
  std::shared_ptr<ScriptedProgression> progression = std::make_shared<ScriptedProgression>();
  std::shared_ptr<SaveHolder> save = std::make_shared<SaveHolder>();
  std::shared_ptr<::Quiz::Runtime::testkit::IntValues> values = std::make_shared<::Quiz::Runtime::testkit::IntValues>();
  std::shared_ptr<SignalSource<::Quiz::Runtime::WantToInitializeQuizConfiguration>> wantToInitialize =
      std::make_shared<SignalSource<::Quiz::Runtime::WantToInitializeQuizConfiguration>>(false);
  std::shared_ptr<PlatformTestKit::FrameAssetLoader> loader = std::make_shared<PlatformTestKit::FrameAssetLoader>(bed.Loop());
  std::shared_ptr<MenuStates> menus = std::make_shared<MenuStates>();
  std::shared_ptr<SignalSource<::Popups::PopupState<Popups::PopupType>>> popups =
      std::make_shared<SignalSource<::Popups::PopupState<Popups::PopupType>>>(false);
  std::shared_ptr<QuizFlowController> flow = std::make_shared<QuizFlowController>();
  std::shared_ptr<Player> player = std::make_shared<Player>();
  std::shared_ptr<RewardedResults> results = std::make_shared<RewardedResults>();
  std::shared_ptr<Wallet> wallet = std::make_shared<Wallet>();
  std::shared_ptr<Registry> registry = std::make_shared<Registry>();
  std::shared_ptr<Animations::test_kit::InstantRewardAnimations> animations =
      std::make_shared<Animations::test_kit::InstantRewardAnimations>();
  std::shared_ptr<FixedRandom> random = std::make_shared<FixedRandom>();
  std::shared_ptr<SignalSource<EndOfLevel>> endOfLevel = std::make_shared<SignalSource<EndOfLevel>>(false);
  std::shared_ptr<SignalSource<WantToShowQuizFromListPopup>> listChoices =
      std::make_shared<SignalSource<WantToShowQuizFromListPopup>>(false);
  std::shared_ptr<SignalSource<::Quiz::Runtime::QuizPaid>> paid = std::make_shared<SignalSource<::Quiz::Runtime::QuizPaid>>(false);
  std::shared_ptr<QuizMenuController> screen;
  std::shared_ptr<QuizFlowInputs<EndOfLevel>> inputs;
  std::vector<std::string> log;
  // Declared after `log` and `screen`, so the subscriptions are destroyed before the vector their
  // callbacks write to.
  std::vector<engine::rx::Disposable> keep;
};

TEST(QuizScreen, RightAnswersToTheEndGrantTheDrawnRewardAndGoOnToTheLevel) {
  QuizScreenBed s;
  s.ToFirstQuestion();
  // The text for a quiz not won yet, with 2 filled in, matching the two scripted questions.
  EXPECT_EQ(s.exposer->OnboardingText->GetText(), "Win in 2");
  s.Choose(0);
  s.Wait(QuizMenuController::kAnswerSeconds + QuizMenuController::kNextQuestionSeconds);
  ASSERT_EQ(s.screen->Machine().CurrentState(), S::WaitForPlayerAnswer);
  s.Choose(2);
  // The last answer leads to the reward instead of a next question, so the second wait is 1.05 +
  // 0.8 seconds, where the first was 1.05 + 0.9.
  s.Wait(QuizMenuController::kAnswerSeconds + QuizMenuController::kRewardSeconds);
  s.bed.RunFrames(2);
  EXPECT_EQ(s.screen->Machine().CurrentState(), S::Closed);
  EXPECT_EQ(s.wallet->Value(CurrencyType::Coins).Value(), 50);
  EXPECT_EQ(s.log, (std::vector<std::string>{"question q1 A right", "question q2 C right", "score 2", "ended 0 2", "hide InGameMenu L21"}));
  EXPECT_EQ(s.flow->currentFlowStatus.Value().Status, QuizFlowState::NotRunning);
  // The finished flow is back at NotRunning but still remembers the menu the quiz was opened from.
  EXPECT_EQ(s.flow->currentFlowStatus.Value().FromMenu, Common::Optionals::Of(MenuType::EndGameMenu));
}

TEST(QuizScreen, AWonQuizReplaysWithNoDrawAndEndsSkipped) {
  QuizScreenBed s;
  // Saved before the quiz is offered, since the help text and the gift are decided while the
  // screen is set up.
  s.save->save.SetValue({{QuizEntrySave(0, QuizEntryState::Rewarded, false)}});
  s.ToFirstQuestion();
  EXPECT_EQ(s.exposer->OnboardingText->GetText(), "Again 2");
  EXPECT_FALSE(s.exposer->GiftHolder->ActiveSelf());
  s.Choose(0);
  s.Wait(QuizMenuController::kAnswerSeconds + QuizMenuController::kNextQuestionSeconds);
  s.Choose(2);
  // No reward time is added: with nothing to draw, the screen closes as soon as the answer
  // animation ends.
  s.Wait(QuizMenuController::kAnswerSeconds);
  EXPECT_EQ(s.screen->Machine().CurrentState(), S::Closed);
  EXPECT_EQ(s.wallet->Value(CurrencyType::Coins).Value(), 0);
  EXPECT_EQ(s.log.back(), "hide InGameMenu L21");
  EXPECT_EQ(s.log[s.log.size() - 2], "ended 0 1");
}

TEST(QuizScreen, TheCountdownStartsTheQuizUnlessPlayIsTappedFirst) {
  QuizScreenBed s;
  s.Offer();
  s.Wait(QuizMenuController::kOpeningSeconds);
  ASSERT_EQ(s.screen->Machine().CurrentState(), S::WaitForStartQuiz);
  // 4.9 seconds is just short of the 5 second countdown and 5.1 is just past it, so the result
  // does not hang on the exact frame. At 5.1 the 0.4 second start transition is still running.
  s.Wait(4.9);
  EXPECT_EQ(s.screen->Machine().CurrentState(), S::WaitForStartQuiz);
  s.Wait(0.2);
  EXPECT_EQ(s.screen->Machine().CurrentState(), S::StartQuiz_Transition);
}

TEST(QuizScreen, AWrongAnswerThenLeavingEndsSkippedWithTheWrongAnswerReported) {
  QuizScreenBed s;
  s.ToFirstQuestion();
  s.Choose(1);
  s.Choose(2);  // a second tap during the animation changes nothing
  s.Wait(QuizMenuController::kAnswerSeconds);
  ASSERT_EQ(s.screen->Machine().CurrentState(), S::WrongAnswer);
  EXPECT_TRUE(s.exposer->BottomBar->ActiveSelf());
  s.Click(s.exposer->LeaveButton);
  // Leaving needs no wait: the question, the score, the end and the hide are all sent within the
  // tap. The reported answer is B, the first tap, not C.
  EXPECT_EQ(s.log, (std::vector<std::string>{"question q1 B quit", "score 0", "ended 0 1", "hide InGameMenu L21"}));
}

TEST(QuizScreen, TryAgainAfterARewardedAdOffersTheSameAnswersOnTheSameButtons) {
  QuizScreenBed s;
  s.ToFirstQuestion();
  // A copy on purpose. ButtonToAnswer returns a reference to the live array, and comparing that
  // with itself later would prove nothing.
  const auto shown = s.screen->ButtonToAnswer();
  s.Choose(1);
  s.Wait(QuizMenuController::kAnswerSeconds);
  using Result = Common::Application::AdRewardedResultType;
  s.Click(s.exposer->TryAgainButton);
  // A skipped ad leaves the player at the choices, where the button can be tapped again. It also
  // reports nothing, which is why the log at the end holds a single line.
  s.results->Push({Ads::RewardedAdSourceType::QuizTryAgain, {}, "", Result::Skipped});
  EXPECT_EQ(s.screen->Machine().CurrentState(), S::WrongAnswer);
  s.Click(s.exposer->TryAgainButton);
  s.results->Push({Ads::RewardedAdSourceType::QuizTryAgain, {}, "", Result::Completed});
  s.Wait(QuizMenuController::kTryAgainSeconds);
  ASSERT_EQ(s.screen->Machine().CurrentState(), S::WaitForPlayerAnswer);
  EXPECT_EQ(s.player->plays.size(), 2u);
  EXPECT_EQ(s.screen->ButtonToAnswer(), shown);
  for (const auto& button : s.exposer->AnswerButtons) EXPECT_EQ(button.State, QuizAnswerButtonState::Clickable);
  // The wrong answer is gone from the sentence and the blank is back in place of {0}.
  EXPECT_EQ(s.exposer->QuestionText->GetText(), "Pick <mspace=0.4em> _____ </mspace>.");
  EXPECT_EQ(s.log, (std::vector<std::string>{"question q1 B try_again"}));
}

TEST(QuizScreen, ContinueIsPaidWithCoinsOnlyWhenTheBalanceCoversThePrice) {
  struct Case {
    int32_t coins;
    S after;
    int32_t left;
  };
  // The price is 25, so 25 coins pay it down to exactly 0, while 24 leave both the state and the
  // balance as they were. A fresh bed is built for either case.
  for (const Case& c : {Case{25, S::ContinueSuccess_Transition, 0}, Case{24, S::WrongAnswer, 24}}) {
    QuizScreenBed s;
    s.wallet->Value(CurrencyType::Coins).SetValue(c.coins);
    s.ToFirstQuestion();
    s.Choose(1);
    s.Wait(QuizMenuController::kAnswerSeconds);
    s.Click(s.exposer->ContinueButton);
    EXPECT_EQ(s.screen->Machine().CurrentState(), c.after) << c.coins;
    EXPECT_EQ(s.wallet->Value(CurrencyType::Coins).Value(), c.left) << c.coins;
    if (c.after == S::ContinueSuccess_Transition) {
      // Checked without any wait: the transition shows its end look on entry, so the right button
      // is already marked while the state is still running.
      EXPECT_EQ(s.exposer->AnswerButtons[static_cast<size_t>(s.screen->CorrectButton())].State, QuizAnswerButtonState::Correct);
      EXPECT_EQ(s.log, (std::vector<std::string>{"question q1 B continue"}));
    }
  }
}

TEST(QuizScreen, AnAnecdoteWaitsForATapBeforeTheNextQuestion) {
  QuizScreenBed s;
  s.progression->entries[0].DidYouKnow = "Fun fact.";
  s.ToFirstQuestion();
  s.Choose(0);
  // The answer and the anecdote's entry take 1.70 seconds. The 2 seconds on top show that the
  // anecdote does not close by itself.
  s.Wait(QuizMenuController::kAnswerSeconds + QuizMenuController::kAnecdoteSeconds + 2);
  ASSERT_EQ(s.screen->Machine().CurrentState(), S::DidYouKnow_WaitForPlayer);
  EXPECT_EQ(s.exposer->AnecdoteText->GetText(), "Fun fact.");
  s.Click(s.exposer->AnecdoteButton);
  s.Wait(QuizMenuController::kNextQuestionSeconds);
  EXPECT_EQ(s.screen->Machine().CurrentState(), S::WaitForPlayerAnswer);
}

TEST(QuizScreen, AQuizWithoutQuestionsNeverOpensAndGoesOnWhereItLed) {
  QuizScreenBed s;
  s.progression->entries.clear();
  s.Offer();
  EXPECT_EQ(s.screen->Machine().CurrentState(), S::Closed);
  // The menu flow did move to the quiz, yet neither a score nor an end is reported. The single
  // hide keeps the player from being stuck on a menu with nothing to show.
  EXPECT_EQ(s.log, (std::vector<std::string>{"hide InGameMenu L21"}));
}

TEST(QuizScreen, AfterTheLastLevelTheQuizLeadsHome) {
  QuizScreenBed s;
  // With no level to go on to, the flow picks the splash menu instead of the game.
  s.Offer(Common::Optionals::Empty<QuizLevel>());
  s.StartThenLeaveAfterAWrongAnswer();
  EXPECT_EQ(s.log.back(), "hide SplashMenu");
}

TEST(QuizScreen, TheRewardTableKeepsOnlyTheRewardsItCanGrant) {
  struct Case {
    std::string text;
    size_t kept;
    const char* logged;
  };
  // A reward that cannot be granted is dropped alone: type 2 is refused by Registry, and the coins
  // entry after it is still kept. When the table itself cannot be read, no reward is left, but the
  // screen is still built.
  for (const Case& c : {
           Case{R"({"rws":[{"rw":{"rt":2,"rc":{}},"pc":5},{"rw":{"rt":1,"rc":{"ct":1,"ca":5}},"pc":5}]})", 1,
                "Invalid reward in quiz reward config"},
           Case{"", 0, "Failed to Initialize Quiz Rewards config."},
           Case{"not json", 0, "Failed to Initialize Quiz Rewards config."},
       }) {
    QuizScreenBed s(c.text);
    EXPECT_EQ(s.screen->RewardCount(), c.kept) << c.text;
    EXPECT_TRUE(s.bed.Log().Contains(c.logged)) << c.text;
  }
}

TEST(QuizFlow, AQuizFromTheListLeadsBackHomeAndKeepsWhereItCameFrom) {
  QuizScreenBed s;
  std::vector<QuizFlowState> states;
  // Subscribed before the choice is pushed. The property hands over its current value on
  // subscribing, which is the first NotRunning in the expected list.
  const auto following = s.flow->currentFlowStatus.AsObservable().Subscribe(
      [&](const QuizFlowStatus& status) { states.push_back(status.Status); });
  s.listChoices->Push({0});
  EXPECT_EQ(s.flow->currentFlowStatus.Value().PostQuizMenu, Common::Optionals::Of(MenuType::SplashMenu));
  // Opens the screen by hand instead of through Offer, which would push an end of level and lead
  // on to a level.
  s.menus->state.SetValue({MenuType::SplashMenu, MenuType::QuizMenu, ::Transitions::TransitionState::Done, false});
  s.StartThenLeaveAfterAWrongAnswer();
  EXPECT_EQ(s.log.back(), "hide SplashMenu");
  EXPECT_EQ(states, (std::vector<QuizFlowState>{QuizFlowState::NotRunning, QuizFlowState::Starting, QuizFlowState::Running,
                                                 QuizFlowState::Ending, QuizFlowState::NotRunning}));
  EXPECT_EQ(s.flow->currentFlowStatus.Value().FromMenu, Common::Optionals::Of(MenuType::SplashMenu));
  // The quiz index is cleared at the end while FromMenu is kept, so a finished quiz is not
  // mistaken for a pending one.
  EXPECT_FALSE(s.flow->currentFlowStatus.Value().QuizIndex.HasValue());
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Quiz::quiz_menu_controller_test
