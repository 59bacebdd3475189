// The burger menu over a small scene of its own: the panel, the grey back and
// the entries, with buttons the test clicks and neighbours it counts.

#include "game/ingame/burger_menu_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_context.h"
#include "engine/tasks/observable_await.h"
#include "engine/testing/test_bed.h"
#include "foundations/streams/subject_stream.h"

namespace Lettora::Scripts::Runtime::InGame {
namespace {

using ::Transitions::BurgerMenuInfos;
using ::Transitions::BurgerMenuState;
using A = BurgerMenuActionType;
using engine::tasks::CancellationTokenSource;
using engine::tasks::Task;

// A button whose click is a plain subject. Click() emits at once, inside the call, and both
// observables share the one subject, so the controller hears a click whichever of the two it
// follows.
class TestButton final : public Common::Component::Runtime::IButton {
 public:
  engine::rx::Observable<engine::rx::Unit> OnClickAsObservable() override { return clicks_.AsObservable(); }
  engine::rx::Observable<engine::rx::Unit> OnClickStartedAsObservable() override { return clicks_.AsObservable(); }
  void SetInteractable(bool) override {}
  // Completes with the next click after the call; a click sent earlier is not replayed by the
  // subject, so a test must let the menu start waiting before it clicks.
  Task<> OnClickAsync(engine::tasks::CancellationToken token) override {
    co_await engine::tasks::FirstValue(clicks_.AsObservable(), token);
  }
  void Click() { clicks_.OnNext(engine::rx::Unit{}); }

 private:
  engine::rx::Subject<engine::rx::Unit> clicks_;
};

// Bound as IWantToBackStream, while a test presses the key through OnNext. The using line settles
// which SubscribeObserver a lookup on this class finds.
class BurgerBackKey final : public ::Transitions::IWantToBackStream, public Common::SubjectStream<engine::rx::Unit> {
 public:
  using Common::SubjectStream<engine::rx::Unit>::SubscribeObserver;
};

// One object stands behind all five interfaces, so a test sets answers and reads counters in one
// place. An interface added here must also join the Interfaces list, which names what the
// container binds.
struct Neighbours final : ILexicalIQEligibilityService,
                          IQuizLanguageAvailability,
                          INativeSharingController,
                          IFaqController,
                          IContactUsController {
  using Interfaces = engine::di::Interfaces<ILexicalIQEligibilityService, IQuizLanguageAvailability, INativeSharingController,
                                            IFaqController, IContactUsController>;
  bool IsEligible() const override { return eligible; }
  Common::Optional<bool> QuizAvailableForLanguage() const override { return quiz; }
  // Counts before it throws, so a failing share still shows in shares.
  void ShareGame() override {
    ++shares;
    if (failing) throw std::runtime_error("no share sheet");
  }
  void OpenFAQ() override { ++faqs; }
  void SendContactEmail() override { ++emails; }

  bool eligible = true;
  // Three answers are possible: offered, not offered, and empty while the language is not yet
  // known.
  Common::Optional<bool> quiz = Common::Optionals::Of(true);
  bool failing = false;
  int shares = 0, faqs = 0, emails = 0;
};

// The ids under which the bed creates and binds buttons. An id missing here makes Click throw
// std::out_of_range, because it looks the button up with at().
const char* const kButtonIds[] = {
    "BurgerMenu/CloseButton",   "BurgerMenu/GrayBackgroundButton", "BurgerMenu/LexicalIQButton",
    "BurgerMenu/QuizButton",    "BurgerMenu/AchievementButton",    "BurgerMenu/ThemeButton",
    "BurgerMenu/OptionsButton", "BurgerMenu/InviteFriends",        "BurgerMenu/HelpButton",
    "BurgerMenu/ContactUsButton", "BurgerMenu/RateTheGame",        "BurgerMenu/PrivacyPolicyButton"};

template <class T>
struct BadgeSource final : Common::SubjectStream<T> {};

// Builds the smallest scene the menu runs in and resolves the controller from its container. The
// test cases construct a fresh bed, so panel position, recorded states and counters do not carry
// over from one case to the next.
struct BurgerBed {
  BurgerBed() {
    // Filled before Load, because the binding callback below walks this map; a button added later
    // would not be bound.
    for (const char* id : kButtonIds) buttons[id] = std::make_shared<TestButton>();
    engine::scene::Scene& scene = bed.Load(
        [](engine::scene::SceneBuilder& b) {
          using engine::scene::UiRect;
          auto& canvas = b.AddCanvas("BurgerMenu");
          auto& root = canvas.GetGameObject();
          auto& objects = root.AddComponent<BurgerMenuExposer>();
          auto& back = b.Ui("GrayBack", root, UiRect::Stretch());
          auto& panel = b.Ui("Panel", root, UiRect::Stretch());
          objects.grayBackCanvasGroup = &b.AddCanvasGroup(back);
          // This group sits on the root, above both the panel and the grey back, while the grey
          // back has a group of its own to fade.
          objects.mainCanvasGroup = &b.AddCanvasGroup(root);
          objects.burgerMenuContainer = panel.GetRectTransform();
          objects.lexicalIQButtonTransform = b.Ui("LexicalIQ", panel).GetRectTransform();
          objects.quizButtonRootTransform = b.Ui("QuizRoot", panel).GetRectTransform();
          b.Bind("BurgerMenu", objects);
          b.Bind("SplashMenu/BurgerMenuButton/Picto", b.Ui("Picto", root));
        },
        [this](engine::di::Container& c) {
          // The slides run on the bed's own tween manager, so bed.Advance moves them and no test
          // waits in real time.
          c.Bind<engine::tween::TweenManager>().FromInstance(bed.SharedTweens());
          c.BindInterfacesTo<Neighbours>().FromInstance(neighbours);
          c.Bind<::Transitions::IWantToBackStream>().FromInstance(backKey);
          c.Bind<Common::IObservable<AchievementsWaitingToBeCollected>>().FromInstance(achievements);
          c.Bind<Common::IObservable<QuizPictoVisibility>>().FromInstance(quizBadge);
          c.Bind<Common::IObservable<OptionsMenuPictoVisible>>().FromInstance(optionsBadge);
          for (auto& [id, button] : buttons) c.Bind<Common::Component::Runtime::IButton>().WithId(id).FromInstance(button);
          c.Install<BurgerMenuInstaller>();
        });
    menu = scene.Context()->Container().Resolve<BurgerMenuStateController>();
    exposer = scene.Context()->Container().Resolve<BurgerMenuExposer>("BurgerMenu").get();
    picto = scene.Context()->Container().Resolve<engine::scene::GameObject>("SplashMenu/BurgerMenuButton/Picto").get();
    // The controller is observable for more than one type, so the cast picks the state stream. The
    // lifecycle test expects Closed as the first entry of seen, before the menu has been opened:
    // subscribing delivers the current value.
    states = static_cast<Common::IObservable<BurgerMenuInfos>&>(*menu).Subscribe(
        [this](const BurgerMenuInfos& infos) { seen.push_back(infos.State); });
  }

  BurgerMenuState State() const { return menu->Value().State; }
  // The panel's left anchor as a fraction of its parent's width: -1 is one full width off to the
  // left, 0 is in place, and values between them mean it is sliding.
  float PanelX() const { return exposer->burgerMenuContainer.Get()->AnchorMin().x; }
  float Alpha() const { return exposer->grayBackCanvasGroup.Get()->Alpha(); }
  void Click(const std::string& id) { buttons.at(id)->Click(); }
  /// Clicks `id` and runs the closing slide; the choice the task returned.
  A Choose(Task<A>& task, const std::string& id) {
    Click(id);
    bed.Advance(BurgerMenuStateController::ClosingAnimationDuration + 0.05);
    EXPECT_TRUE(task.IsCompletedSuccessfully()) << id;
    return task.IsCompletedSuccessfully() ? task.Result() : static_cast<A>(-1);
  }
  /// Starts a task and runs the opening slide to its end.
  Task<A> OpenFully(engine::tasks::CancellationToken token = {}) {
    Task<A> task = menu->BurgerMenuTask(token);
    bed.Advance(BurgerMenuStateController::OpeningAnimationDuration + 0.02);
    return task;
  }

  engine::testing::TestBed bed;
  std::shared_ptr<Neighbours> neighbours = std::make_shared<Neighbours>();
  std::shared_ptr<BurgerBackKey> backKey = std::make_shared<BurgerBackKey>();
  std::shared_ptr<BadgeSource<AchievementsWaitingToBeCollected>> achievements = std::make_shared<BadgeSource<AchievementsWaitingToBeCollected>>();
  std::shared_ptr<BadgeSource<QuizPictoVisibility>> quizBadge = std::make_shared<BadgeSource<QuizPictoVisibility>>();
  std::shared_ptr<BadgeSource<OptionsMenuPictoVisible>> optionsBadge = std::make_shared<BadgeSource<OptionsMenuPictoVisible>>();
  std::map<std::string, std::shared_ptr<TestButton>> buttons;
  std::shared_ptr<BurgerMenuStateController> menu;
  BurgerMenuExposer* exposer = nullptr;
  engine::scene::GameObject* picto = nullptr;
  std::vector<BurgerMenuState> seen;
  // Declared after seen, so it is destroyed before the vector its callback writes to.
  engine::rx::Disposable states;
};

struct ChoiceCase {
  const char* id;  ///< null: the back key
  A choice;
};

// Walks the whole cycle for every entry that closes the menu. The times are literals, not the
// controller's constants: 0.15 s must fall inside the opening slide and 0.15 + 0.17 = 0.32 s past
// its end, so a longer slide needs new numbers here.
TEST(BurgerMenu, EachWayOutReturnsItsChoiceOnlyAfterTheSlideOut) {
  const ChoiceCase cases[] = {
      {"BurgerMenu/CloseButton", A::Close},          {"BurgerMenu/GrayBackgroundButton", A::Close},
      {nullptr, A::Close},                           {"BurgerMenu/LexicalIQButton", A::LexicalIQ},
      {"BurgerMenu/QuizButton", A::QuizList},        {"BurgerMenu/AchievementButton", A::Achievements},
      {"BurgerMenu/ThemeButton", A::Themes},         {"BurgerMenu/OptionsButton", A::Options},
      {"BurgerMenu/PrivacyPolicyButton", A::Privacy},
  };
  for (const ChoiceCase& c : cases) {
    const std::string name = c.id ? c.id : "back key";
    BurgerBed m;
    EXPECT_EQ(m.PanelX(), -1) << name << ": off screen at start";
    Task<A> task = m.menu->BurgerMenuTask({});
    EXPECT_EQ(m.State(), BurgerMenuState::Opening) << name;
    m.bed.Advance(0.15);
    EXPECT_GT(m.PanelX(), -1) << name;
    EXPECT_LT(m.PanelX(), 0) << name;
    m.bed.Advance(0.17);
    ASSERT_EQ(m.State(), BurgerMenuState::Open) << name;
    EXPECT_EQ(m.PanelX(), 0) << name;
    EXPECT_EQ(m.Alpha(), 1) << name;
    if (c.id) {
      m.Click(c.id);
    } else {
      m.backKey->OnNext({});
    }
    // One frame is enough for the waiting task to take the click and start closing, yet too short
    // for the slide to end.
    m.bed.RunFrames(1);
    EXPECT_EQ(m.State(), BurgerMenuState::Closing) << name;
    EXPECT_FALSE(task.IsCompleted()) << name << ": the caller acts once the panel is gone";
    m.bed.Advance(0.32);
    ASSERT_TRUE(task.IsCompletedSuccessfully()) << name;
    EXPECT_EQ(task.Result(), c.choice) << name;
    EXPECT_EQ(m.State(), BurgerMenuState::Closed) << name;
    EXPECT_EQ(m.PanelX(), -1) << name;
    EXPECT_EQ(m.Alpha(), 0) << name;
    // Comparing the full list also catches a state that is skipped or sent twice, which the single
    // checks above would miss.
    const std::vector<BurgerMenuState> lifecycle = {BurgerMenuState::Closed, BurgerMenuState::Opening, BurgerMenuState::Open,
                                                    BurgerMenuState::Closing, BurgerMenuState::Closed};
    EXPECT_EQ(m.seen, lifecycle) << name;
  }
}

// These entries do their work while the task goes on waiting. The closing choice at the end shows
// that the same task is still alive and still returns a later entry.
TEST(BurgerMenu, SharingHelpContactAndRatingAreHandledWithoutClosing) {
  BurgerBed m;
  int ratings = 0;
  auto rating = static_cast<Common::IObservable<WantToRateApplicationFromBurgerMenu>&>(*m.menu).Subscribe(
      [&](const WantToRateApplicationFromBurgerMenu&) { ++ratings; });
  Task<A> task = m.OpenFully();
  // Three clicks on the same entry show that the menu listens again after handling one; a single
  // click would pass even if it stopped listening.
  for (int i = 0; i < 3; ++i) {
    m.Click("BurgerMenu/InviteFriends");
    m.bed.RunFrames(1);
    EXPECT_EQ(m.State(), BurgerMenuState::Open);
  }
  for (const char* id : {"BurgerMenu/HelpButton", "BurgerMenu/ContactUsButton", "BurgerMenu/RateTheGame"}) {
    m.Click(id);
    m.bed.RunFrames(1);
    EXPECT_EQ(m.State(), BurgerMenuState::Open) << id;
  }
  EXPECT_EQ(m.neighbours->shares, 3);
  EXPECT_EQ(m.neighbours->faqs, 1);
  EXPECT_EQ(m.neighbours->emails, 1);
  EXPECT_EQ(ratings, 1);
  EXPECT_EQ(m.Choose(task, "BurgerMenu/ThemeButton"), A::Themes);
}

// ShareGame throws std::runtime_error here. The exception must not end the menu's task, which the
// later Options choice proves by completing it normally.
TEST(BurgerMenu, AFailingShareLeavesTheMenuOpenAndListening) {
  BurgerBed m;
  m.neighbours->failing = true;
  Task<A> task = m.OpenFully();
  m.Click("BurgerMenu/InviteFriends");
  m.bed.RunFrames(1);
  EXPECT_EQ(m.State(), BurgerMenuState::Open);
  EXPECT_EQ(m.Choose(task, "BurgerMenu/OptionsButton"), A::Options);
}

// Both the back key and an entry fire in the middle of the slide. They have to be dropped, not
// kept for later: the extra second of waiting would let a remembered click close the menu.
TEST(BurgerMenu, EntriesTouchedDuringTheOpeningSlideAreNotCounted) {
  BurgerBed m;
  Task<A> task = m.menu->BurgerMenuTask({});
  EXPECT_FALSE(m.exposer->mainCanvasGroup.Get()->Interactable());
  m.backKey->OnNext({});
  m.Click("BurgerMenu/OptionsButton");
  m.bed.Advance(0.4);
  EXPECT_EQ(m.State(), BurgerMenuState::Open);
  EXPECT_TRUE(m.exposer->mainCanvasGroup.Get()->Interactable());
  m.bed.Advance(1);
  EXPECT_EQ(m.State(), BurgerMenuState::Open) << "still waiting for an entry";
  m.Click("BurgerMenu/CloseButton");
  m.bed.RunFrames(1);
  EXPECT_FALSE(m.exposer->mainCanvasGroup.Get()->Interactable()) << "not while sliding out";
  m.bed.Advance(0.35);
  EXPECT_EQ(task.Result(), A::Close);
}

// An empty quiz answer hides the entry just as a plain no does. The answers are changed after the
// bed is built, so the controller has to read them when the menu opens and not at construction.
TEST(BurgerMenu, LexicalIQAndQuizEntriesShowOnlyWhenOffered) {
  struct Case {
    bool eligible;
    Common::Optional<bool> quiz;
    bool lexicalShown, quizShown;
  };
  const Case cases[] = {
      {true, Common::Optionals::Of(true), true, true},
      {false, Common::Optionals::Of(true), false, true},
      {true, Common::Optionals::Of(false), true, false},
      {true, Common::Optionals::Empty<bool>(), true, false},
  };
  for (const Case& c : cases) {
    BurgerBed m;
    m.neighbours->eligible = c.eligible;
    m.neighbours->quiz = c.quiz;
    Task<A> task = m.menu->BurgerMenuTask({});
    // Checked without advancing a frame: the entries must be shown or hidden before the task first
    // waits, so the panel does not slide in with the wrong ones.
    EXPECT_EQ(m.exposer->lexicalIQButtonTransform.Get()->GetGameObject().ActiveSelf(), c.lexicalShown) << c.eligible;
    EXPECT_EQ(m.exposer->quizButtonRootTransform.Get()->GetGameObject().ActiveSelf(), c.quizShown) << c.eligible;
  }
}

TEST(BurgerMenu, ACancelledTaskSnapsClosedInEveryState) {
  // Cancelled after this many seconds: during the opening slide, while open, during the closing slide.
  struct Case {
    const char* name;
    double openFor;
    bool close;
  };
  // The closing case stays open for 0.5 s, clicks Close and cancels 0.1 s into the slide; the
  // other two cancel straight after openFor.
  const Case cases[] = {{"opening", 0.1, false}, {"open", 0.5, false}, {"closing", 0.5, true}};
  for (const Case& c : cases) {
    BurgerBed m;
    CancellationTokenSource source;
    Task<A> task = m.menu->BurgerMenuTask(source.Token());
    m.bed.Advance(c.openFor);
    if (c.close) {
      m.Click("BurgerMenu/CloseButton");
      m.bed.Advance(0.1);
      ASSERT_EQ(m.State(), BurgerMenuState::Closing) << c.name;
    }
    source.Cancel();
    // A single frame cannot hold a slide, so the exact -1 and 0 below mean that the panel jumped
    // to its closed place.
    m.bed.RunFrames(1);
    EXPECT_TRUE(task.IsCanceled()) << c.name;
    EXPECT_EQ(m.State(), BurgerMenuState::Closed) << c.name;
    EXPECT_EQ(m.PanelX(), -1) << c.name;
    EXPECT_EQ(m.Alpha(), 0) << c.name;
    Task<A> again = m.OpenFully();
    EXPECT_EQ(m.State(), BurgerMenuState::Open) << c.name << ": opens again after a cancel";
  }
}

// The second call arrives 0.1 s into the closing slide and must queue behind it. The first task
// still returns its own Close, then the second opens the panel and returns its own choice.
TEST(BurgerMenu, ASecondOpeningWhileClosingWaitsForTheSlideOut) {
  BurgerBed m;
  Task<A> first = m.OpenFully();
  m.Click("BurgerMenu/CloseButton");
  m.bed.Advance(0.1);
  ASSERT_EQ(m.State(), BurgerMenuState::Closing);
  Task<A> second = m.menu->BurgerMenuTask({});
  m.bed.RunFrames(1);
  EXPECT_EQ(m.State(), BurgerMenuState::Closing) << "the first slide goes on";
  m.bed.Advance(0.25);
  ASSERT_TRUE(first.IsCompletedSuccessfully());
  EXPECT_EQ(first.Result(), A::Close);
  // Time for the second opening slide, which can start only after the first task has finished
  // closing.
  m.bed.Advance(0.35);
  EXPECT_EQ(m.State(), BurgerMenuState::Open);
  EXPECT_EQ(m.PanelX(), 0);
  EXPECT_EQ(m.Choose(second, "BurgerMenu/AchievementButton"), A::Achievements);
}

// The badge is shown if the count is above zero or either flag is set, but nothing is decided
// until all three inputs have sent a value.
TEST(BurgerMenuPicto, ShowsWhileAnyInputAsksOnceEachHasSpoken) {
  struct Case {
    int achievements;
    bool quiz, options, shown;
  };
  const Case cases[] = {
      {0, false, false, false}, {1, false, false, true}, {0, true, false, true},
      {0, false, true, true},   {2, true, true, true},
  };
  for (const Case& c : cases) {
    BurgerBed m;
    // Switched on by hand first, so that the check before the third input can tell an untouched
    // picto from one already hidden; in the first case the final answer is hidden.
    m.picto->SetActive(true);
    m.achievements->OnNext({c.achievements});
    m.quizBadge->OnNext({c.quiz});
    EXPECT_TRUE(m.picto->ActiveSelf()) << "untouched before the options badge speaks";
    m.optionsBadge->OnNext({c.options});
    EXPECT_EQ(m.picto->ActiveSelf(), c.shown) << c.achievements << c.quiz << c.options;
  }
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::InGame
