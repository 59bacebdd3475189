/*
 * Drives the progression, save and payment controllers together through one container, with
 * scripted questions, config values and signals around them. A test pushes a start, an end or the
 * announcement of the questions, then looks at the save in memory, its JSON file in the bed's
 * folder, the next quiz offered and the log. Each test, and each row of a case table, builds its
 * own bed, so rows do not share entries or balances. A test that needs a file read must call
 * Loaded after writing it.
 */
#include "sample/quiz/quiz_progression_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/testing/test_bed.h"
#include "foundations/controllers/binding_extensions.h"
#include "platform/testing/platform_test_kit.h"
#include "platform/io/io_service.h"
#include "sample/quiz/quiz_paid_controller.h"
#include "sample/quiz/quiz_save_controller.h"
#include "sample/quiz/quiz_test_kit.h"

namespace SampleGame::Scripts::Runtime::Quiz {
namespace {

using ::Quiz::Runtime::QuizEntrySave;
using ::Quiz::Runtime::QuizEntryState;
using ::Quiz::Runtime::QuizInitializedInfo;
using ::Quiz::Runtime::QuizPaid;
using ::Quiz::Runtime::QuizPaidReason;
using ::Quiz::Runtime::QuizSave;
using ::Quiz::Runtime::QuizStarted;
using engine::core::LogLevel;
using PlatformTestKit::SignalSource;

/// The progression, the save and the payment over scripted questions, signals and balances.
struct QuizProgressionBed {
  // The default of 40 questions makes ten quizzes, 0 to 9, at the count of four that most of the
  // expectations below are built on.
  explicit QuizProgressionBed(int32_t questions = 40) : questions(std::make_shared<testkit::Questions>(questions)) {
    bed.Log();
    // The language is set before the container starts, so the save can name its file from the
    // first write.
    gameConfiguration->Set(testkit::ConfigurationOf("en_US"));
    using B = Common::BindingExtensions;
    container->Bind<::DefaultConfig::Runtime::IConfigValuesService>().FromInstance(values);
    // The parameter hides the member of the same name; this-> picks the shared object, which a
    // test can still edit after the start.
    container->Bind<::Quiz::Runtime::IQuizService>().FromInstance(this->questions);
    container->Bind<Common::IObservable<QuizStarted>>().FromInstance(started);
    container->Bind<Common::IObservable<QuizEnded>>().FromInstance(ended);
    container->Bind<Common::IObservable<QuizInitializedInfo>>().FromInstance(initialized);
    // The real IoService is bound here, not a scripted one, so the file tests read what was
    // actually written.
    container->Bind<Common::IO::IIoService>().FromInstance(
        std::make_shared<Common::IO::IoService>("QuizBedKey012345", "QuizBedIv0123456"));
    container->Bind<QuizSaveController::GameConfiguration>().FromInstance(gameConfiguration);
    container->Bind<::User::ConfigPaths>().FromInstance(std::make_shared<::User::ConfigPaths>(bed.DataFolder()));
    container->BindInterfacesTo<Currencies::CurrenciesBalancesStandIn>().AsSingle();
    // The save takes IObservable<QuizPaid>, which none of the signal sources above supplies: it
    // comes from QuizPaidController, bound next.
    B::BindController<QuizSaveController>(*container);
    B::BindController<QuizPaidController>(*container);
    container->BindInterfacesTo<QuizProgressionController>().AsSingle().NonLazy();
    container->Start();
    progression = container->Resolve<IQuizProgressionService>();
    save = container->Resolve<QuizSaveController>();
    paid = container->Resolve<QuizPaidController>();
  }
  // The container is disposed while the signal sources and the bed still stand, since members are
  // destroyed only after this body.
  ~QuizProgressionBed() { container->Dispose(); }

  // The name is spelled out here instead of calling QuizSaveController::FileName, so a change of
  // the pattern there makes the file tests fail.
  std::filesystem::path File(const std::string& language) { return bed.DataFolder() / ("quizSaveData-" + language + ".json"); }
  // A file that cannot be opened reads as an empty string, not as a failure.
  std::string Read(const std::string& language) {
    std::ifstream in(File(language));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The temporary stream closes at the end of the statement, so the text is written out before the
  // next call reads it.
  void Write(const std::string& language, const std::string& text) { std::ofstream(File(language)) << text; }
  /// The questions announced: the save reads its file.
  void Loaded() { initialized->Push(); }
  // Each start goes through the save's own handler in the order given, so an unsorted list also
  // tries the sorting.
  void Saved(std::vector<int32_t> quizIndexes) {
    for (int32_t index : quizIndexes) started->Push(QuizStarted{index});
  }

  // Declared first and so destroyed last: the members that use the bed's log and folder go before
  // it.
  engine::testing::TestBed bed;
  std::shared_ptr<testkit::IntValues> values = std::make_shared<testkit::IntValues>();
  std::shared_ptr<testkit::Questions> questions;
  std::shared_ptr<SignalSource<QuizStarted>> started = std::make_shared<SignalSource<QuizStarted>>(false);
  std::shared_ptr<SignalSource<QuizEnded>> ended = std::make_shared<SignalSource<QuizEnded>>(false);
  std::shared_ptr<SignalSource<QuizInitializedInfo>> initialized = std::make_shared<SignalSource<QuizInitializedInfo>>(false);
  std::shared_ptr<testkit::GameConfigurationProperty> gameConfiguration = std::make_shared<testkit::GameConfigurationProperty>();
  std::shared_ptr<engine::di::Container> container = engine::di::Container::Create();
  std::shared_ptr<IQuizProgressionService> progression;
  std::shared_ptr<QuizSaveController> save;
  std::shared_ptr<QuizPaidController> paid;
};

TEST(QuizProgression, SlicesTheQuestionsIntoQuizzesOfTheConfiguredCount) {
  struct Case {
    int32_t questions;
    int32_t count;
    int32_t quizzes;
  };
  // The rows cover an exact fit, two questions left over, less than one quiz, a count of 0 and no
  // questions at all.
  for (const Case& c : {Case{40, 4, 10}, Case{42, 4, 10}, Case{3, 4, 0}, Case{40, 0, 0}, Case{0, 4, 0}}) {
    QuizProgressionBed s(c.questions);
    s.values->values["quiz_question_count"] = c.count;
    EXPECT_EQ(s.progression->NumberOfQuizes(), c.quizzes) << c.questions << " questions by " << c.count;
  }
}

TEST(QuizProgression, AQuizHoldsItsSliceOfQuestionsAndTooFewAreLoggedAndUsed) {
  // 38 questions fill quizzes 0 to 8; quiz 9 needs 37 to 40 and is two short.
  QuizProgressionBed s(38);
  const auto second = s.progression->GetQuizEntries(1);
  ASSERT_EQ(second.size(), 4u);
  // Quiz numbers begin at 0 and question numbers at 1, so quiz 1 starts at 1 × 4 + 1 = 5.
  EXPECT_EQ(second.front().Index, 5);
  EXPECT_EQ(second.back().Index, 8);
  EXPECT_EQ(s.progression->GetQuizId(1), "q5-q6-q7-q8");
  EXPECT_EQ(s.bed.Log().Count(LogLevel::Error), 0u);

  // A gap in the middle and the end of the questions both leave a short quiz.
  s.questions->entries.erase(s.questions->entries.begin() + 5);  // question 6
  // The number 6 stays vacant and question 7 does not move up, so quiz 1 is left with three of its
  // four entries.
  EXPECT_EQ(s.progression->GetQuizId(1), "q5-q7-q8");
  EXPECT_EQ(s.progression->GetQuizId(9), "q37-q38");
  // Each short GetQuizId call logs once, and the Id in the message is the first number asked for,
  // 9 × 4 + 1 = 37 for quiz 9, not the number that is missing.
  EXPECT_EQ(s.bed.Log().Messages(LogLevel::Error),
            (std::vector<std::string>{"Insufficient quiz entries found for Quiz Menu #1 starting with Id5",
                                      "Insufficient quiz entries found for Quiz Menu #9 starting with Id37"}));

  // The count is read at every use.
  s.values->values["quiz_question_count"] = 2;
  // Quiz 1 now starts at 1 × 2 + 1 = 3, so the gap at question 6 no longer touches it.
  EXPECT_EQ(s.progression->GetQuizId(1), "q3-q4");
}

TEST(QuizProgression, OffersTheQuizAfterTheHighestSavedOneUntilNoneIsLeft) {
  struct Case {
    // In the order the quizzes are started. {8, 3} has its highest first, so only sorting makes 8
    // the last entry and 9 the next quiz; in {4, 12} the 12 decides, and the free quizzes after 4
    // are not offered.
    std::vector<int32_t> saved;
    bool hasNext;
    // Compared only when hasNext is true; the 0 in the other rows is a filler.
    int32_t next;
  };
  // Ten quizzes, 0 to 9: after 9 none is left.
  for (const Case& c : {Case{{}, true, 0}, Case{{0}, true, 1}, Case{{8, 3}, true, 9}, Case{{9, 3}, false, 0},
                        Case{{10}, false, 0}, Case{{4, 12}, false, 0}}) {
    QuizProgressionBed s(40);
    // No Loaded call is needed, as starts are recorded on top of the empty save.
    s.Saved(c.saved);
    const auto next = s.progression->GetNextQuizIndex();
    // A mismatch stops the test here, so Value is not asked of an empty optional.
    ASSERT_EQ(next.HasValue(), c.hasNext) << ::testing::PrintToString(c.saved);
    if (c.hasNext) {
      EXPECT_EQ(next.Value(), c.next) << ::testing::PrintToString(c.saved);
    }
  }
}

TEST(QuizProgression, OnlyAnEvenLevelLeadsToTheQuizAndOnlyWhileOneIsLeft) {
  struct Case {
    int32_t level;
    std::vector<int32_t> saved;
    bool quiz;
  };
  // Level 0 counts as even. Saved quiz 9 is the last of the ten, and 10 stands for a save that
  // reaches past the questions at hand; both leave an even level without a quiz.
  for (const Case& c : {Case{2, {}, true}, Case{4, {3}, true}, Case{5, {}, false}, Case{1, {}, false},
                        Case{0, {}, true}, Case{4, {9}, false}, Case{4, {10}, false}, Case{3, {10}, false}}) {
    QuizProgressionBed s(40);
    s.Saved(c.saved);
    EXPECT_EQ(s.progression->ShouldShowQuizMenuAfterLevelIndex(c.level), c.quiz)
        << "level " << c.level << " saved " << ::testing::PrintToString(c.saved);
  }
  // Without questions (none loaded, or the asset failed) no quiz is offered, not even the first.
  QuizProgressionBed none(0);
  EXPECT_FALSE(none.progression->GetNextQuizIndex().HasValue());
  EXPECT_FALSE(none.progression->ShouldShowQuizMenuAfterLevelIndex(2));
}

TEST(QuizSave, RecordsStartsEndsAndPaymentsSortedInTheLanguagesFile) {
  QuizProgressionBed s;
  s.Loaded();
  int notified = 0;
  auto counting = s.save->CurrentSave().AsObservable().Subscribe([&](const QuizSave&) { ++notified; });
  // Subscribing may already deliver the current value, so the counter goes back to 0 and holds
  // only what the pushes below cause.
  notified = 0;

  s.started->Push(QuizStarted{3});
  // The file can be read straight after the push because it is written inside the signal's call.
  // State 2 is SkippedOrNotFinished, which a start records until an end replaces it.
  EXPECT_EQ(s.Read("en_US"), R"({"Entries":[{"QuizIndex":3,"State":2,"Paid":false}]})");
  s.ended->Push(QuizEnded{3, QuizEndStatus::Rewarded});
  // An end without a start before it still makes an entry, here for quiz 1, with Unreached saved
  // as NotPlayed.
  s.ended->Push(QuizEnded{1, QuizEndStatus::Unreached});
  s.started->Push(QuizStarted{2});
  s.ended->Push(QuizEnded{2, QuizEndStatus::Skipped});
  // Quiz 3 was pushed first and quiz 1 second, yet the entries stand by number.
  EXPECT_EQ(s.save->CurrentSave().Value().Entries,
            (std::vector<QuizEntrySave>{{1, QuizEntryState::NotPlayed, false},
                                        {2, QuizEntryState::SkippedOrNotFinished, false},
                                        {3, QuizEntryState::Rewarded, false}}));
  // One notification for each push: two for quiz 3, one for quiz 1 and two for quiz 2.
  EXPECT_EQ(notified, 5);
  EXPECT_EQ(s.Read("en_US"),
            R"({"Entries":[{"QuizIndex":1,"State":0,"Paid":false},{"QuizIndex":2,"State":2,"Paid":false},)"
            R"({"QuizIndex":3,"State":1,"Paid":false}]})");
  // The file just written reads back as the entries held in memory, so writing and parsing agree.
  EXPECT_EQ(s.save->Load(), s.save->CurrentSave().Value());
}

TEST(QuizSave, APaidQuizStaysPaidWhenItIsStartedAndFinished) {
  QuizProgressionBed s;
  s.Loaded();
  // Exactly the price is credited first; with less, TryToPay would announce nothing and the save
  // would stay empty.
  s.container->Resolve<Currencies::IBalances>()->TryTransaction(Currencies::CurrencyType::Diamonds,
                                                                Currencies::CurrencyUpdateReason::DebugPanel, 50);
  s.paid->TryToPay(4, QuizPaidReason::UnlockQuiz);
  // The payment alone creates the entry, before any start of the quiz.
  const std::vector<QuizEntrySave> paid{{4, QuizEntryState::SkippedOrNotFinished, true}};
  EXPECT_EQ(s.save->CurrentSave().Value().Entries, paid);
  // A start replaces the whole entry, so the paid flag lasts only because it is read from the old
  // entry and passed on.
  s.started->Push(QuizStarted{4});
  EXPECT_EQ(s.save->CurrentSave().Value().Entries, paid);
  s.ended->Push(QuizEnded{4, QuizEndStatus::Rewarded});
  EXPECT_EQ(s.save->CurrentSave().Value().Entries, (std::vector<QuizEntrySave>{{4, QuizEntryState::Rewarded, true}}));
  EXPECT_EQ(s.Read("en_US"), R"({"Entries":[{"QuizIndex":4,"State":1,"Paid":true}]})");
}

TEST(QuizSave, TheEndOfNoRunningQuizIsLoggedAndNotSaved) {
  QuizProgressionBed s;
  s.Loaded();
  // A valid end comes first, so that there is an entry and a file which the refused end could have
  // changed.
  s.ended->Push(QuizEnded{2, QuizEndStatus::Skipped});
  const std::string before = s.Read("en_US");
  int notified = 0;
  auto counting = s.save->CurrentSave().AsObservable().Subscribe([&](const QuizSave&) { ++notified; });
  notified = 0;

  s.ended->Push(QuizEnded{-1, QuizEndStatus::Rewarded});
  EXPECT_EQ(s.Read("en_US"), before);
  // No notification shows that the refusal comes before the value in memory is touched, not just
  // before the file is written.
  EXPECT_EQ(notified, 0);
  EXPECT_EQ(s.save->CurrentSave().Value().Entries,
            (std::vector<QuizEntrySave>{{2, QuizEntryState::SkippedOrNotFinished, false}}));
  EXPECT_TRUE(s.bed.Log().Contains("Quiz save: the end of no running quiz (-1) is not saved"));
  // And the next quiz is still the one after the saved one.
  EXPECT_EQ(s.progression->GetNextQuizIndex().Value(), 3);
}

TEST(QuizSave, LoadsTheFileWhenTheQuestionsAreAnnouncedAndFallsBackToAnEmptySave) {
  struct Case {
    const char* name;
    const char* file;  // null: no file
    bool logged;
  };
  // The third row has a string where a number is needed, and the fourth a state the reader must
  // refuse. Each row must end in an empty save, not a partly read one.
  for (const Case& c : {Case{"missing", nullptr, false}, Case{"not JSON", "{\"Entries\":[", true},
                        Case{"wrong form", R"({"Entries":[{"QuizIndex":"1","State":1,"Paid":true}]})", true},
                        Case{"unknown state", R"({"Entries":[{"QuizIndex":1,"State":7,"Paid":true}]})", true},
                        // Once read as quiz -1294967296.
                        Case{"a quiz index past 32 bits", R"({"Entries":[{"QuizIndex":3000000000,"State":1,"Paid":true}]})", true}}) {
    QuizProgressionBed s;
    // Written before Loaded, because the announcement is what makes the save read the file.
    if (c.file) s.Write("en_US", c.file);
    s.Loaded();
    EXPECT_TRUE(s.save->CurrentSave().Value().Entries.empty()) << c.name;
    // Either level counts: content that does not parse is logged as Error, a failed read as
    // Exception.
    EXPECT_EQ(s.bed.Log().Count(LogLevel::Error) + s.bed.Log().Count(LogLevel::Exception) > 0, c.logged) << c.name;
  }
}

TEST(QuizSave, AFileOutOfOrderComesOutSortedAfterTheFirstChange) {
  QuizProgressionBed s;
  s.Write("en_US", R"({"Entries":[{"QuizIndex":5,"State":1,"Paid":false},{"QuizIndex":2,"State":2,"Paid":true}]})");
  EXPECT_TRUE(s.save->CurrentSave().Value().Entries.empty()) << "empty until the questions are announced";
  s.Loaded();
  // Only the size is checked here; the order is checked after the next change, when Replace sorts.
  EXPECT_EQ(s.save->CurrentSave().Value().Entries.size(), 2u);
  s.started->Push(QuizStarted{3});
  // Quiz 3 lands between 2 and 5, and quiz 2 stays paid because only the started quiz's entry is
  // replaced.
  EXPECT_EQ(s.Read("en_US"),
            R"({"Entries":[{"QuizIndex":2,"State":2,"Paid":true},{"QuizIndex":3,"State":2,"Paid":false},)"
            R"({"QuizIndex":5,"State":1,"Paid":false}]})");
  // The highest entry is 5, so the next quiz is 6; without the sort the new 3 would stand last and
  // give 4.
  EXPECT_EQ(s.progression->GetNextQuizIndex().Value(), 6);
}

TEST(QuizSave, EachLanguageHasItsOwnFile) {
  QuizProgressionBed s;
  s.Loaded();
  s.started->Push(QuizStarted{0});
  // Kept to show further down that saving in French leaves the English file as it was.
  const std::string english = s.Read("en_US");

  // A language change reloads the scene: new configuration, then the questions announced again.
  s.Write("fr_FR", R"({"Entries":[{"QuizIndex":6,"State":1,"Paid":false}]})");
  // The configuration is set before the announcement, because Load picks the file by the
  // configuration's language at that moment.
  s.gameConfiguration->Set(testkit::ConfigurationOf("fr_FR"));
  s.Loaded();
  // From the French file, 6 + 1 = 7; the English save, with quiz 0 only, would give 1.
  EXPECT_EQ(s.progression->GetNextQuizIndex().Value(), 7);
  s.ended->Push(QuizEnded{7, QuizEndStatus::Skipped});
  EXPECT_EQ(s.Read("fr_FR"),
            R"({"Entries":[{"QuizIndex":6,"State":1,"Paid":false},{"QuizIndex":7,"State":2,"Paid":false}]})");
  EXPECT_EQ(s.Read("en_US"), english);

  // A configuration whose language is no language code names no file.
  s.gameConfiguration->Set(testkit::ConfigurationOf("../x"));
  // This start still changes the save in memory; only the write is dropped, because SavePath
  // returns an empty path.
  s.started->Push(QuizStarted{8});
  EXPECT_FALSE(std::filesystem::exists(s.bed.DataFolder() / "quizSaveData-../x.json"));
  EXPECT_TRUE(s.bed.Log().Contains("Quiz save: no language code to name the save file"));
}

TEST(QuizPayment, FiftyDiamondsUnlockAQuizAndFewerOnlyRaiseTheBankruptcy) {
  struct Case {
    int32_t diamonds;
    bool paid;
    int32_t left;
  };
  // 50 is the exact price, 49 is one short and keeps its Diamonds, and 120 leaves 120 - 50 = 70.
  for (const Case& c : {Case{50, true, 0}, Case{49, false, 49}, Case{120, true, 70}}) {
    QuizProgressionBed s;
    s.Loaded();
    auto balances = s.container->Resolve<Currencies::IBalances>();
    // The credit comes before the subscriptions below, so that updates collects the spend and not
    // this transaction.
    balances->TryTransaction(Currencies::CurrencyType::Diamonds, Currencies::CurrencyUpdateReason::DebugPanel, c.diamonds);
    std::vector<QuizPaid> payments;
    int bankruptcies = 0;
    auto listening = static_cast<Common::IObservable<QuizPaid>&>(*s.paid).Subscribe([&](const QuizPaid& p) { payments.push_back(p); });
    auto refused = s.container->Resolve<Currencies::IBankruptcies>()->Subscribe([&](const Currencies::Bankruptcy&) { ++bankruptcies; });
    std::vector<Currencies::Update> updates;
    auto spent = s.container->Resolve<Currencies::IUpdates>()->Subscribe([&](const Currencies::Update& u) { updates.push_back(u); });

    s.paid->TryToPay(2, QuizPaidReason::UnlockQuiz);
    // Short of the price nothing may be announced, although the transaction is still asked for.
    EXPECT_EQ(payments, c.paid ? std::vector<QuizPaid>{QuizPaid(2, QuizPaidReason::UnlockQuiz)} : std::vector<QuizPaid>{})
        << c.diamonds;
    // The refused transaction raises the bankruptcy, so exactly one is expected when the Diamonds
    // fall short and none when they suffice.
    EXPECT_EQ(bankruptcies, c.paid ? 0 : 1) << c.diamonds;
    EXPECT_EQ(s.container->Resolve<Currencies::ICurrentValues>()->CurrencyCurrentValue(Currencies::CurrencyType::Diamonds).Value(),
              c.left)
        << c.diamonds;
    if (c.paid) {
      // The size is asserted first, as updates[0] would be out of bounds on an empty list.
      ASSERT_EQ(updates.size(), 1u);
      EXPECT_EQ(updates[0].Reason, Currencies::CurrencyUpdateReason::SpendForUnlockQuiz);
    }
    // The save listens to the same announcement, so a try without enough Diamonds must leave no
    // entry behind.
    EXPECT_EQ(s.save->CurrentSave().Value().Entries.size(), c.paid ? 1u : 0u) << c.diamonds;
  }
}

}  // namespace
}  // namespace SampleGame::Scripts::Runtime::Quiz
