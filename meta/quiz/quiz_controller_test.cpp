/*
 * Drives the quiz controllers through the real installer and container, with hand-pushed signals,
 * a frame-driven asset loader and a captured log around them. A test puts its assets, calls Start,
 * pushes a request and then runs frames: the first one finishes the load, the second delivers the
 * signal. Results are read only through the resolved interfaces, the loader's records and the log.
 * QuizScene holds all of this state, so a test can also build further scenes beside its own.
 */
#include "meta/quiz/quiz_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "shared/saves/user_save_data.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/rx/reactive_property.h"
#include "engine/testing/test_bed.h"
#include "meta/quiz/quiz_installer.h"
#include "platform/testing/platform_test_kit.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_manager.h"

namespace Quiz::Runtime {
namespace {

using engine::core::LogLevel;
using nlohmann::json;
using PlatformTestKit::SignalSource;

// Leaves out the optional DidYouKnow, so a loaded entry shows its empty default. The question has
// one blank and each answer one part.
json Entry(int index, const std::string& id) {
  return {{"Index", index},  {"Id", id}, {"Category", "c"}, {"Question", "The {0}."},
          {"RightAnswer", 1}, {"Answers", {"a", "b", "c"}}};
}

json Asset(std::vector<json> entries) { return {{"QuizEntries", std::move(entries)}}; }

/// The four game languages and Spanish, which the quiz does not offer.
class Languages final : public ::Localization::IAvailableGameLanguagesService {
 public:
  const std::vector<std::string>& AvailableGameLanguages() const override { return languages_; }
  bool IsGameLanguageAvailable(std::string_view language) const override {
    for (const auto& offered : languages_) {
      if (offered == language) return true;
    }
    return false;
  }
  // The first element of languages_ is the default, so the order of that list matters.
  const std::string& DefaultGameLanguage() const override { return languages_.front(); }

 private:
  std::vector<std::string> languages_{"en_US", "fr_FR", "de_DE", "it_IT", "es_ES"};
};

/// One scene: the library's installer over stand-ins of its neighbours.
struct QuizScene {
  using CurrentSave = User::CurrentUserSaveData<float>;

  // Runs before any member is destroyed, so the controllers are disposed while the loader, the
  // signal sources and the test bed still exist. The disposal test has already called Dispose by
  // then, which makes this a second call.
  ~QuizScene() { container->Dispose(); }

  // Bindings come first, then the installer, then the container's start, and only then are the
  // services resolved. Assets may be put before or after this call, since nothing loads until
  // wantQuiz is pushed.
  void Start(const char* language = "fr_FR") {
    // A header without rows is enough: the tests need the current language and no texts.
    localization->LoadFromString(language, "Key,en_US,fr_FR,de_DE,it_IT,es_ES\n");
    using namespace engine;
    container->Bind<::Localization::ILocalizationManager>().FromInstance(localization);
    container->Bind<Common::IObservable<WantToInitializeQuizConfiguration>>().FromInstance(wantQuiz);
    container->Bind<Common::IObservable<::Localization::LocalizationInitializedInfo>>().FromInstance(localizationReady);
    container->Bind<io::IAssetLoader>().FromInstance(loader);
    container->Bind<rx::MainThreadScheduler>().FromInstance(
        bed.SharedRx());
    container->Bind<rx::IReadOnlyReactiveProperty<CurrentSave>>().FromInstance(currentSave);
    // The shipped game's two rules, with "quiz_min_level" at 20.
    container->Bind<QuizAvailableForLanguageDelegate>().FromInstance(
        std::make_shared<QuizAvailableForLanguageDelegate>([](const std::string* language) {
          // Null is tested before it is dereferenced, because the controller passes null for an
          // empty language. Spanish is missing from this list although Languages offers it, which
          // is what the last test relies on.
          return language && (*language == "en_US" || *language == "fr_FR" || *language == "it_IT" ||
                              *language == "de_DE");
        }));
    container->Bind<QuizAvailableForLevelDelegate>().FromInstance(
        std::make_shared<QuizAvailableForLevelDelegate>([](int level) { return level >= 20; }));
    container->Install<QuizInstaller<float>>();
    container->Start();
    quiz = container->Resolve<IQuizService>();
    available = container->Resolve<IQuizAvailableService>();
    // Subscribed before any request is pushed, so initialized counts every signal delivered in the
    // scene.
    signals = container->Resolve<Common::IObservable<QuizInitializedInfo>>()->Subscribe(
        [this](const QuizInitializedInfo&) { ++initialized; });
  }

  void SetSave(int maxLevelIndexCompleted) {
    auto save = std::make_shared<User::UserSaveData<float>>();
    save->MaxLevelIndexCompleted(maxLevelIndexCompleted);
    // Sets a new save object each time instead of changing the current one.
    currentSave->SetValue(CurrentSave{save});
  }

  // Looks up the numbers 0 to 5 and writes "-" where there is no entry, so one comparison covers
  // order, gaps and duplicates. Entries 4, 1, 2, 2 and 5 read as "-", "a", "b", "-", "d", "e".
  std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    for (int index = 0; index <= 5; ++index) {
      const auto entry = quiz->GetQuizEntry(index);
      ids.push_back(entry.HasValue() ? entry.Value().Id : "-");
    }
    return ids;
  }

  // Must stay the first member: the loader and the localisation manager take its loop and clocks
  // in their own initialisers, and members are initialised in the order of declaration.
  engine::testing::TestBed bed;
  engine::core::ScopedLogCapture log;
  std::shared_ptr<PlatformTestKit::FrameAssetLoader> loader =
      std::make_shared<PlatformTestKit::FrameAssetLoader>(bed.Loop());
  std::shared_ptr<::Localization::LocalizationManager> localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(), std::make_shared<Languages>(),
      bed.SharedClocks());
  std::shared_ptr<SignalSource<WantToInitializeQuizConfiguration>> wantQuiz =
      std::make_shared<SignalSource<WantToInitializeQuizConfiguration>>();
  std::shared_ptr<SignalSource<::Localization::LocalizationInitializedInfo>> localizationReady =
      std::make_shared<SignalSource<::Localization::LocalizationInitializedInfo>>();
  std::shared_ptr<engine::rx::ReactiveProperty<CurrentSave>> currentSave =
      std::make_shared<engine::rx::ReactiveProperty<CurrentSave>>();
  std::shared_ptr<engine::di::Container> container = engine::di::Container::Create();
  std::shared_ptr<IQuizService> quiz;
  std::shared_ptr<IQuizAvailableService> available;
  engine::rx::Disposable signals;
  int initialized = 0;
};

// The scene is a base of the fixture, so its members can be used by name in each test and gtest
// builds a new one per test.
class QuizLibraryTest : public ::testing::Test, public QuizScene {};

TEST_F(QuizLibraryTest, LoadsTheLanguagesQuestionsAndAnswersOnTheFrameAfter) {
  // Index 2 twice (the first wins), no 3 (a gap), and asset order unlike index order.
  loader->PutJson("QuizConfiguration_fr_FR",
                  Asset({Entry(4, "d"), Entry(1, "a"), Entry(2, "b"), Entry(2, "b-again"), Entry(5, "e")}));
  loader->PutJson("QuizConfiguration_en_US", Asset({Entry(1, "english")}));
  Start("fr_FR");
  EXPECT_EQ(quiz->NumberOfEntries(), 0);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"-", "-", "-", "-", "-", "-"}));

  wantQuiz->Push();
  bed.RunFrames(1);  // loaded at this dispatch; the signal hops to the next
  // The duplicate counts here: the number is the size of the list, while a lookup reaches only the
  // first entry numbered 2.
  EXPECT_EQ(quiz->NumberOfEntries(), 5);
  EXPECT_EQ(initialized, 0);
  bed.RunFrames(1);
  EXPECT_EQ(initialized, 1);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"-", "a", "b", "-", "d", "e"}));
  EXPECT_EQ(quiz->GetQuizEntry(1).Value(), (QuizEntry{1, "a", "c", "The {0}.", "", 1, {"a", "b", "c"}}));
  // The English asset was put as well, so this shows that only the key of the current language was
  // requested.
  EXPECT_EQ(loader->Loads(), (std::vector<std::string>{"QuizConfiguration_fr_FR"}));
  EXPECT_TRUE(loader->AllReleased());
  EXPECT_EQ(log->Count(LogLevel::Error), 0u);

  int late = 0;
  auto lateSignals = container->Resolve<Common::IObservable<QuizInitializedInfo>>()->Subscribe(
      [&](const QuizInitializedInfo&) { ++late; });
  bed.RunFrames(2);
  EXPECT_EQ(late, 0);  // not replayed

  // A second request replaces the questions and answers again.
  loader->PutJson("QuizConfiguration_fr_FR", Asset({Entry(1, "new")}));
  wantQuiz->Push();
  bed.RunFrames(2);
  EXPECT_EQ(initialized, 2);
  // One against two in initialized: the late subscriber missed the first signal and received the
  // second.
  EXPECT_EQ(late, 1);
  EXPECT_EQ(quiz->NumberOfEntries(), 1);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"-", "new", "-", "-", "-", "-"}));
}

TEST_F(QuizLibraryTest, AnAssetThatFailsIsLoggedAndTheStepStillAnswersWithWhatItHad) {
  const struct {
    const char* name;
    std::function<void(PlatformTestKit::FrameAssetLoader&)> put;
    // An empty reason means that the wording belongs to the JSON parser; such a case checks only
    // the frame around it.
    std::string reason;
  } cases[] = {
      {"missing", [](auto&) {}, "Unknown asset key QuizConfiguration_fr_FR"},
      {"not JSON", [](auto& l) { l.Put("QuizConfiguration_fr_FR", "{\"QuizEntries\": ["); }, ""},
      {"a field missing",
       [](auto& l) {
         json entry = Entry(1, "a");
         entry.erase("Answers");
         l.PutJson("QuizConfiguration_fr_FR", Asset({entry}));
       },
       "quiz entry 0 has no \"Answers\""},
  };
  for (const auto& c : cases) {
    // Has its own container, loader and log, so the counts below start from zero in each case and
    // the fixture's scene stays unstarted until the loop is over.
    QuizScene bedCase;  // a fresh scene per case
    c.put(*bedCase.loader);
    bedCase.Start("fr_FR");
    bedCase.wantQuiz->Push();
    bedCase.bed.RunFrames(2);
    EXPECT_EQ(bedCase.initialized, 1) << c.name;
    EXPECT_EQ(bedCase.quiz->NumberOfEntries(), 0) << c.name;
    EXPECT_TRUE(bedCase.loader->AllReleased()) << c.name;
    const auto errors = bedCase.log->Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << c.name;
    const std::string head =
        "[Startup] quiz configuration: QuizConfiguration_fr_FR: Error loading quiz configuration ! Loading quiz "
        "error: \"";
    if (!c.reason.empty()) {
      EXPECT_EQ(errors[0], head + c.reason + "\"") << c.name;
    }
    // Also covers the case without a fixed reason: the text in the middle is free, but the head
    // and the closing quote must be there.
    EXPECT_TRUE(errors[0].starts_with(head) && errors[0].ends_with("\"")) << c.name;
  }

  // A failed reload keeps the questions of the earlier load.
  loader->PutJson("QuizConfiguration_fr_FR", Asset({Entry(1, "a")}));
  Start("fr_FR");
  wantQuiz->Push();
  bed.RunFrames(2);
  // Replaces the asset under the same key, so the second request reads a broken text while the
  // first questions are still held.
  loader->Put("QuizConfiguration_fr_FR", "broken");
  wantQuiz->Push();
  bed.RunFrames(2);
  EXPECT_EQ(initialized, 2);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"-", "a", "-", "-", "-", "-"}));
  // The fixture's log saw only the failed reload; the errors of the loop went to the logs of the
  // other scenes.
  EXPECT_EQ(log->Count(LogLevel::Error), 1u);
}

TEST_F(QuizLibraryTest, DisposingDropsALoadInFlight) {
  loader->PutJson("QuizConfiguration_fr_FR", Asset({Entry(1, "a")}));
  // Keeps the load pending across the frame, so that Dispose meets it at the co_await.
  loader->Hold("QuizConfiguration_fr_FR");
  Start("fr_FR");
  wantQuiz->Push();
  bed.RunFrames(1);
  container->Dispose();
  // Completed after disposal on purpose: a late result must neither store questions nor signal,
  // and its handle must still be released.
  loader->Complete("QuizConfiguration_fr_FR");
  bed.RunFrames(2);
  EXPECT_EQ(initialized, 0);
  EXPECT_EQ(quiz->NumberOfEntries(), 0);
  EXPECT_TRUE(loader->AllReleased());
  EXPECT_EQ(log->Count(LogLevel::Error), 0u);
}

TEST_F(QuizLibraryTest, AvailabilityIsUnknownUntilLocalisationAndTheSaveAndFollowsTheSave) {
  Start("de_DE");
  // Joins three answers in the order language, level, both. "?yes?" is a language not yet known, a
  // level that passes and therefore an unknown whole.
  const auto state = [this] {
    const auto text = [](const Common::Optional<bool>& answer) {
      return answer.HasValue() ? (answer.Value() ? "yes" : "no") : "?";
    };
    return std::string(text(available->QuizAvailableForLanguage())) + text(available->QuizAvailableForLevel()) +
           text(available->QuizAvailable());
  };
  EXPECT_EQ(state(), "???");
  SetSave(20);
  EXPECT_EQ(state(), "?yes?");
  localizationReady->Push();
  EXPECT_EQ(state(), "yesyesyes");
  // The rule asks for 20 or more, so 19 is the nearest refusal; the language half stays "yes".
  SetSave(19);  // one level lower
  EXPECT_EQ(state(), "yesnono");
  currentSave->SetValue(CurrentSave{});  // no save again
  // Without a save the level goes back from a known no to unknown, while the localisation flag
  // stays set.
  EXPECT_EQ(state(), "yes??");
}

TEST_F(QuizLibraryTest, AnUnofferedLanguageNeverHasTheQuiz) {
  Start("es_ES");
  // Makes sure that the manager took Spanish and did not fall back, so the no below comes from the
  // quiz rule.
  ASSERT_EQ(localization->GetLanguage(), "es_ES");
  localizationReady->Push();
  // The language alone would already give a no, yet the answer stays empty until the level is
  // known too.
  EXPECT_FALSE(available->QuizAvailable().HasValue());  // no save yet
  // 40 passes the level rule, so the language is the only reason left for the refusal.
  SetSave(40);
  EXPECT_EQ(available->QuizAvailableForLanguage(), Common::Optionals::Of(false));
  EXPECT_EQ(available->QuizAvailable(), Common::Optionals::Of(false));
}

}  // namespace
}  // namespace Quiz::Runtime
