/*
 * Drives the quiz menu through a real scene, container and save file, and checks the texts, the
 * saved JSON and the exact order of emitted signals. QuizMenuBed builds all of this and turns each
 * signal into a short string. A test optionally writes a save, calls StartUp so that the questions
 * load, pushes an end of level or a list choice, presses buttons, and then compares what Take,
 * Texts and ReadSave return. The save and the loader's failures have to be scripted before
 * StartUp. The last test needs no bed and checks the text helpers alone.
 */
#include "sample/quiz/quiz_menu_controller.h"

#include <gtest/gtest.h>

#include "sample/features/currencies/currencies_test_kit.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/rect_transform.h"
#include "engine/testing/test_bed.h"
#include "meta/quiz/quiz_controller.h"
#include "platform/testing/platform_test_kit.h"
#include "platform/io/io_service.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_manager.h"
#include "sample/quiz/quiz_menu_installer.h"
#include "sample/quiz/quiz_menu_scene.h"
#include "engine/io/memory_preferences.h"
#include "meta/quiz/quiz_test_kit.h"

namespace SampleGame::Scripts::Runtime::Quiz {
namespace {

using ::Quiz::Runtime::QuizInitializedInfo;
using ::Quiz::Runtime::QuizSave;
using ::Quiz::Runtime::QuizStarted;
using ::Quiz::Runtime::WantToInitializeQuizConfiguration;
using ::Transitions::MenuType;
using engine::core::LogLevel;
using Levels::LevelConfigData;
using PlatformTestKit::SignalSource;
using Level = ::Transitions::LevelConfigurationPtr<LevelConfigData>;
using EndGameHide = Game::WantToHideEndGameMenu<LevelConfigData>;
using Hide = WantToHideQuizMenu<LevelConfigData>;
namespace testkit = ::Quiz::Runtime::testkit;
using Property = testkit::GameConfigurationProperty<LevelConfigData, Levels::CategoryConfigurationData>;

// Spelled out here instead of using kQuizBlank, so a change to the controller's markup makes these
// tests fail.
const std::string kBlank = "<voffset=-0.5em>\u2014\u2014</voffset>";

// Numbers run from 1 and appear in each category and question, so a shown text tells which entry
// it came from. Entry 13 gives "category 13" and right answer 13 % 3 = 1.
nlohmann::json Asset(int32_t count) {
  nlohmann::json entries = nlohmann::json::array();
  for (int32_t i = 1; i <= count; ++i) {
    entries.push_back({{"Index", i},
                       {"Id", "en_" + std::to_string(i)},
                       {"Category", "category " + std::to_string(i)},
                       {"Question", "Question " + std::to_string(i) + " has a {0} inside."},
                       {"RightAnswer", i % 3},
                       {"Answers", {"one", "two", "three"}}});
  }
  return {{"QuizEntries", std::move(entries)}};
}

// The Id is what the recorded hide event prints: MakeLevel(5) shows up as "L5".
Level MakeLevel(int32_t index) {
  return std::make_shared<Common::LevelConfig::LevelConfiguration<LevelConfigData>>(
      index, "L" + std::to_string(index), "cat", Common::LevelConfig::LevelType::Classic, engine::core::DateTime(2026, 1, 1), 0,
      false, std::make_shared<const LevelConfigData>(), false, 0, false);
}

/// The quiz menu's scene and controllers over the quiz library's questions
/// (loaded from a scripted asset), a save in the bed's folder, and the end of
/// level scripted by the test. By the installer, or by hand with a list of
/// quizzes the test chooses from.
struct QuizMenuBed {
  // Both wirings bind the menu before the save, which the order of texts and save depends on.
  // WithList puts the test's own source where the installer binds QuizListChoices.
  enum class Wiring { Installer, WithList };

  // A quiz takes four questions, so 16 give quizzes 0 to 3 and 8 give quizzes 0 and 1. A negative
  // count puts no asset in the loader, leaving the test to script the failure.
  explicit QuizMenuBed(Wiring wiring = Wiring::Installer, int32_t questions = 16) {
    bed.Log();
    if (questions >= 0) loader->PutJson("QuizConfiguration_en_US", Asset(questions));
    // The table has a header and no rows: the language is there, without any translated key. The
    // same en_US is part of the asset's key and of the save's file name, so change them together.
    localization->LoadFromString("en_US", "Key,en_US\n");
    gameConfiguration->Set(testkit::ConfigurationOf<LevelConfigData, Levels::CategoryConfigurationData>("en_US"));
    bed.Load(
        [&](engine::scene::SceneBuilder& b) {
          engine::scene::Camera& camera = b.AddCamera("QuizMenu/Camera");
          engine::scene::Canvas& canvas = b.AddCanvas("QuizMenu", {.camera = &camera});
          objects = BuildQuizMenuContent(b, canvas.GetGameObject());
        },
        [&](engine::di::Container& c) {
          container = &c;
          using B = Common::BindingExtensions;
          c.Bind<engine::rx::MainThreadScheduler>().FromInstance(
              bed.SharedRx());
          c.Bind<::DefaultConfig::Runtime::IConfigValuesService>().FromInstance(values);
          c.Bind<Common::IO::IIoService>().FromInstance(std::make_shared<Common::IO::IoService>("QuizBedKey012345", "QuizBedIv0123456"));
          c.Bind<QuizSaveController::GameConfiguration>().FromInstance(gameConfiguration);
          c.Bind<::User::ConfigPaths>().FromInstance(std::make_shared<::User::ConfigPaths>(bed.DataFolder()));
          c.Bind<engine::io::IPreferences>().FromInstance(std::make_shared<engine::io::MemoryPreferences>());
          c.Bind<Common::IObservable<EndGameHide>>().FromInstance(endOfLevel);
          c.BindInterfacesTo<Currencies::testkit::InMemoryBalances>().AsSingle();
          if (wiring == Wiring::Installer) {
            c.Install<QuizMenuInstaller<LevelConfigData>>();
          } else {
            c.Bind<::Quiz::Runtime::QuizTable>().FromInstance(std::make_shared<::Quiz::Runtime::QuizTable>(SampleQuizTable()));
            c.Bind<QuizPaidController::Price>().FromInstance(std::make_shared<QuizPaidController::Price>(SampleQuizPrice()));
            // Keep the menu ahead of QuizSaveController: it has to hear its own QuizStarted first,
            // or the save would record a start while the old texts still show.
            B::BindController<QuizMenuController<LevelConfigData>>(c);
            B::BindController<QuizSaveController>(c);
            c.Bind<Common::IObservable<WantToShowQuizFromListPopup>>().FromInstance(list);
            B::BindController<QuizPaidController>(c);
            c.BindInterfacesTo<QuizProgressionController>().AsSingle().NonLazy();
          }
          // The quiz library's questions, answering the start-up chain's quiz step.
          c.Bind<::Localization::ILocalizationManager>().FromInstance(localization);
          c.Bind<Common::IObservable<WantToInitializeQuizConfiguration>>().FromInstance(wantQuiz);
          c.Bind<engine::io::IAssetLoader>().FromInstance(loader);
          B::BindController<::Quiz::Runtime::QuizController>(c);
        });
    progression = container->Resolve<IQuizProgressionService>();
    // Menus are recorded as their numbers: 4 is SplashMenu, 32 is InGameMenu and 128 is
    // EndGameMenu.
    Record<WantToShowQuizMenu>([](const WantToShowQuizMenu& s) { return "show " + std::to_string(int(s.FromMenu)); });
    Record<QuizStarted>([](const QuizStarted& s) { return "started " + std::to_string(s.QuizIndex); });
    Record<Hide>([](const Hide& h) {
      return "hide " + std::to_string(int(h.NextMenu)) + " " + (h.NextLevel.HasValue() ? h.NextLevel.Value()->Id() : "-");
    });
    // The second number is the status: 1 for Skipped, 2 for Rewarded.
    Record<QuizEnded>([](const QuizEnded& e) {
      return "ended " + std::to_string(e.QuizIndex) + " " + std::to_string(int(e.Status));
    });
    listening.push_back(container->Resolve<Common::IObservable<QuizInitializedInfo>>()->Subscribe(
        [this](const QuizInitializedInfo&) { ++answered; }));
  }

  // Turns each T into one line of the shared events list, so the order across different signal
  // types can be compared. The subscription is kept in listening for as long as the bed lives.
  template <class T, class F>
  void Record(F describe) {
    listening.push_back(container->Resolve<Common::IObservable<T>>()->Subscribe(
        [this, describe](const T& value) { events.push_back(describe(value)); }));
  }

  /// The start-up chain's quiz step, until the library has answered.
  void StartUp() {
    wantQuiz->Push();
    // A failed ASSERT leaves only StartUp, not the test that called it, so later expectations may
    // fail as a consequence.
    ASSERT_TRUE(bed.RunUntil([&] { return answered > 0; }, 10));
  }
  // The stream is a temporary, so the file is flushed and closed by the end of the statement. Any
  // earlier save is replaced.
  void WriteSave(const std::string& text) { std::ofstream(bed.DataFolder() / "quizSaveData-en_US.json") << text; }
  // A save that does not exist reads as an empty string.
  std::string ReadSave() {
    std::ifstream in(bed.DataFolder() / "quizSaveData-en_US.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Empties the list as it returns it, so each expectation sees only what happened since the
  // previous Take.
  std::vector<std::string> Take() { return std::exchange(events, {}); }
  std::vector<std::string> Texts() const {
    return {objects.questionType->GetText(), objects.questions->GetText(), objects.answers->GetText()};
  }

  /// Down on one frame, up on the next, at the button's centre on the screen.
  void Press(engine::scene::Button& button) {
    const engine::scene::RectTransform& rect = *button.GetRectTransform();
    const engine::scene::Canvas* canvas = rect.GetGameObject().GetComponentInParent<engine::scene::Canvas>();
    // The pointer works in screen coordinates, so the button's world centre is projected through
    // the canvas's event camera, or with a null camera when no canvas is found above the button.
    const auto at = engine::scene::RectTransformUtility::WorldToScreenPoint(canvas ? canvas->EventCamera() : nullptr, rect.WorldCenter());
    bed.GetInput().PointerDown(at, 0);
    bed.RunFrames(1);
    bed.GetInput().PointerUp(at, 0);
    bed.RunFrames(1);
  }

  // Has to stay the first member: the initialisers of loader and localization below use its loop
  // and clocks, and members are initialised in declaration order.
  engine::testing::TestBed bed;
  std::shared_ptr<testkit::IntValues> values = std::make_shared<testkit::IntValues>();
  std::shared_ptr<PlatformTestKit::FrameAssetLoader> loader = std::make_shared<PlatformTestKit::FrameAssetLoader>(bed.Loop());
  std::shared_ptr<::Localization::LocalizationManager> localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(), std::make_shared<::Localization::test_kit::GameLanguages>(),
      bed.SharedClocks());
  std::shared_ptr<SignalSource<WantToInitializeQuizConfiguration>> wantQuiz =
      std::make_shared<SignalSource<WantToInitializeQuizConfiguration>>(false);
  std::shared_ptr<SignalSource<EndGameHide>> endOfLevel = std::make_shared<SignalSource<EndGameHide>>(false);
  std::shared_ptr<SignalSource<WantToShowQuizFromListPopup>> list = std::make_shared<SignalSource<WantToShowQuizFromListPopup>>(false);
  std::shared_ptr<Property> gameConfiguration = std::make_shared<Property>();
  // Points at the container handed to the Load callback; null until that callback has run.
  engine::di::Container* container = nullptr;
  QuizMenuObjects objects;
  std::shared_ptr<IQuizProgressionService> progression;
  std::vector<engine::rx::Disposable> listening;
  std::vector<std::string> events;
  int answered = 0;
};

TEST(QuizMenu, AfterAnEvenLevelShowsTheNextQuizAndSkipGoesOnToTheNextLevel) {
  QuizMenuBed s;
  s.WriteSave(R"({"Entries":[{"QuizIndex":2,"State":1,"Paid":false}]})");
  s.StartUp();
  // What the end of level asks is what the progression answers.
  auto& endOfLevel = *s.container->Resolve<Lettora::Scripts::Runtime::Quiz::IQuizProgressionService>();
  // The save holds quiz 2 and the asset reaches quiz 3, so a quiz is left and the level's parity
  // alone decides: 4 is even, 5 is odd.
  EXPECT_TRUE(endOfLevel.ShouldShowQuizMenuAfterLevelIndex(4));
  EXPECT_FALSE(endOfLevel.ShouldShowQuizMenuAfterLevelIndex(5));

  // The save records the start after the texts are set.
  std::vector<std::string> textsWhenSaved;
  auto saved = s.container->Resolve<::Quiz::Runtime::ICurrentQuizSaveController>()->CurrentSave().AsObservable().Subscribe(
      [&](const QuizSave&) { textsWhenSaved = s.Texts(); });

  s.endOfLevel->Push(EndGameHide{MenuType::SplashMenu, Common::Optionals::Of(MakeLevel(5))});
  EXPECT_TRUE(s.Take().empty()) << "only the way to the quiz menu is heard";
  s.endOfLevel->Push(EndGameHide{MenuType::QuizMenu, Common::Optionals::Of(MakeLevel(5))});
  EXPECT_EQ(s.Take(), (std::vector<std::string>{"show 128", "started 3"}));
  // Quiz 3 of four questions each begins with question 13.
  const std::vector<std::string> shown{"category 13", "Question 13 has a " + kBlank + " inside.", "one\ntwo\nthree\n1"};
  // The last line of the answers is the right answer's number, 13 % 3 = 1.
  EXPECT_EQ(s.Texts(), shown);
  EXPECT_EQ(textsWhenSaved, shown);
  // No frame runs between the push and this read, so the start has to reach the file within the
  // push. The comparison is on exact text, including key order and spacing.
  EXPECT_EQ(s.ReadSave(),
            R"({"Entries":[{"QuizIndex":2,"State":1,"Paid":false},{"QuizIndex":3,"State":2,"Paid":false}]})");

  s.Press(*s.objects.skip);
  EXPECT_EQ(s.Take(), (std::vector<std::string>{"hide 32 L5", "ended 3 1"}));
  // Skipping adds nothing to the file: quiz 3 keeps the state 2 it got when it started.
  EXPECT_EQ(s.ReadSave(),
            R"({"Entries":[{"QuizIndex":2,"State":1,"Paid":false},{"QuizIndex":3,"State":2,"Paid":false}]})");

  // A second click before the menu has closed: the same way out, and the end of no quiz, which is not saved.
  s.Press(*s.objects.complete);
  // End resets the quiz number to -1 but keeps the next menu and level, hence the same hide event
  // followed by an end without a quiz.
  EXPECT_EQ(s.Take(), (std::vector<std::string>{"hide 32 L5", "ended -1 2"}));
  EXPECT_EQ(s.ReadSave(),
            R"({"Entries":[{"QuizIndex":2,"State":1,"Paid":false},{"QuizIndex":3,"State":2,"Paid":false}]})");
  // A quiz without entries or a malformed question would have logged an error.
  EXPECT_EQ(s.bed.Log().Count(LogLevel::Error), 0u);
}

TEST(QuizMenu, AfterTheLastLevelTheQuizLeadsHome) {
  QuizMenuBed s;
  s.StartUp();
  s.endOfLevel->Push(EndGameHide{MenuType::QuizMenu, Common::Optionals::Empty<Level>()});
  // Without a save the first quiz offered is 0.
  EXPECT_EQ(s.Take(), (std::vector<std::string>{"show 128", "started 0"}));
  s.Press(*s.objects.skip);
  // InGameMenu was set as the way out, but with no next level End replaces it with SplashMenu, 4.
  EXPECT_EQ(s.Take(), (std::vector<std::string>{"hide 4 -", "ended 0 1"}));
}

TEST(QuizMenu, AQuizChosenInTheListLeadsBackHomeAndIsSavedAsRewarded) {
  QuizMenuBed s(QuizMenuBed::Wiring::WithList);
  s.StartUp();
  s.list->Push(WantToShowQuizFromListPopup{1});
  EXPECT_EQ(s.Take(), (std::vector<std::string>{"show 4", "started 1"}));
  // Quiz 1 begins after the four questions of quiz 0, at question 5.
  EXPECT_EQ(s.Texts()[0], "category 5");
  s.Press(*s.objects.complete);
  EXPECT_EQ(s.Take(), (std::vector<std::string>{"hide 4 -", "ended 1 2"}));
  // Complete leaves state 1, where a skipped quiz stays at 2.
  EXPECT_EQ(s.ReadSave(), R"({"Entries":[{"QuizIndex":1,"State":1,"Paid":false}]})");

  // After a level the level to play comes back; the list's choice forgets it again.
  s.endOfLevel->Push(EndGameHide{MenuType::QuizMenu, Common::Optionals::Of(MakeLevel(3))});
  s.Press(*s.objects.skip);
  s.list->Push(WantToShowQuizFromListPopup{0});
  s.Press(*s.objects.skip);
  // Quiz 1 is saved, so the level leads to quiz 2. Choosing from the list clears the stored level,
  // which is why the second hide has "-" instead of L3.
  EXPECT_EQ(s.Take(), (std::vector<std::string>{"show 128", "started 2", "hide 32 L3", "ended 2 1", "show 4", "started 0",
                                                "hide 4 -", "ended 0 1"}));
}

TEST(QuizMenu, AQuizWithoutQuestionsShowsNothingNewButItsButtonsStillWork) {
  QuizMenuBed s(QuizMenuBed::Wiring::WithList, 8);
  s.StartUp();
  s.list->Push(WantToShowQuizFromListPopup{0});
  // Quiz 0 fills the texts first; otherwise unchanged texts could not be told from ones that were
  // never set.
  const auto first = s.Texts();
  s.list->Push(WantToShowQuizFromListPopup{7});
  EXPECT_EQ(s.Texts(), first);
  EXPECT_TRUE(s.bed.Log().Contains("QuizQuestion 7 not found"));
  s.Take();
  s.Press(*s.objects.skip);
  // ShowQuiz stores the number before it looks for entries, so the end still names quiz 7.
  EXPECT_EQ(s.Take(), (std::vector<std::string>{"hide 4 -", "ended 7 1"}));
}

TEST(QuizMenu, NoQuizLeftOrNoneRunningKeepsTheMenuShut) {
  QuizMenuBed s(QuizMenuBed::Wiring::Installer, 8);  // two quizzes
  s.WriteSave(R"({"Entries":[{"QuizIndex":2,"State":1,"Paid":false}]})");
  s.StartUp();
  // A click before any quiz ran: no way out was ever set, only the end of no quiz.
  s.Press(*s.objects.skip);
  EXPECT_EQ(s.Take(), (std::vector<std::string>{"ended -1 1"}));

  // Level 4 is even, but the save already holds quiz 2 and only quizzes 0 and 1 exist.
  EXPECT_FALSE(s.progression->ShouldShowQuizMenuAfterLevelIndex(4));
  s.endOfLevel->Push(EndGameHide{MenuType::QuizMenu, Common::Optionals::Of(MakeLevel(5))});
  // The controller returns before its first emission when no next quiz exists, so not even the
  // show intent goes out.
  EXPECT_TRUE(s.Take().empty());
  EXPECT_TRUE(s.bed.Log().Contains("Error !! No next quiz entry !"));
}

TEST(QuizMenu, AQuizAssetThatFailsStillAnswersTheStartUpStepWithNoQuiz) {
  // Two ways to fail: an asset that cannot be loaded, and one whose JSON is cut off. Each gets a
  // new bed, so neither log nor answer count carries over.
  for (const bool unparsable : {false, true}) {
    QuizMenuBed s(QuizMenuBed::Wiring::Installer, -1);
    if (unparsable) {
      s.loader->Put("QuizConfiguration_en_US", "{\"QuizEntries\": [", engine::io::AssetKind::Text);
    } else {
      s.loader->FailWith("QuizConfiguration_en_US", "missing");
    }
    s.StartUp();
    EXPECT_EQ(s.answered, 1) << unparsable;
    EXPECT_TRUE(s.bed.Log().Contains("Error loading quiz configuration !")) << unparsable;
    EXPECT_EQ(s.progression->NumberOfQuizes(), 0) << unparsable;
    // Level 2 is even, so the refusal comes from having no quizzes.
    EXPECT_FALSE(s.progression->ShouldShowQuizMenuAfterLevelIndex(2)) << unparsable;
  }
}

TEST(QuizMenuTexts, TheQuestionGetsItsBlankAndTheAnswersEndWithTheRightOne) {
  struct Case {
    std::string question;
    std::string shown;
  };
  // Covers one blank, several blanks, none at all (the one argument still passed goes unused), and
  // doubled braces, which come out as literal braces and are not filled.
  for (const Case& c : {Case{"A {0} B", "A " + kBlank + " B"}, Case{"{0} and {1}", kBlank + " and " + kBlank},
                        Case{"No blank.", "No blank."}, Case{"{{0}} is not {0}", "{0} is not " + kBlank}}) {
    EXPECT_EQ(QuestionWithBlank(c.question), c.shown) << c.question;
  }
  ::Quiz::Runtime::QuizEntry entry = testkit::Question(1);
  entry.Answers = {"cat", "dog", "owl"};
  entry.RightAnswer = 1;
  EXPECT_EQ(AnswersText(entry), "cat\ndog\nowl\n1");
}

}  // namespace
}  // namespace SampleGame::Scripts::Runtime::Quiz
