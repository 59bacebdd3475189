/*
 * Runs the progression, save and payment controllers together in one container and checks what
 * they offer, record and charge. Each QuizProgressionBed wires them to scripted questions, config
 * values, availability, balances and signals, while save files go to a real folder. Tests push a
 * signal, such as a start or an end, and the store turns it into a record, notifies its observers
 * and writes the language's file; the progression then derives the next quiz from those records.
 * Expectations read the in-memory save, the file text and the log. Loop cases build a new bed each
 * time, so no records or coins carry over from one case to the next.
 */
#include "meta/quiz/quiz_progression_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/io/memory_preferences.h"
#include "engine/testing/test_bed.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/quiz/quiz_paid_controller.h"
#include "meta/quiz/quiz_save_controller.h"
#include "meta/quiz/quiz_save_json.h"
#include "meta/quiz/quiz_test_kit.h"
#include "platform/io/io_service.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_manager.h"
#include "platform/testing/platform_test_kit.h"
#include "shared/currencies/currency_type.h"
#include "shared/levels/level_config_data.h"

namespace Quiz::Runtime {
namespace quiz_progression_controller_test {

using engine::core::LogLevel;
using PlatformTestKit::SignalSource;
using Lettora::Scripts::Runtime::Currencies::CurrencyType;
using Lettora::Scripts::Runtime::Currencies::CurrencyUpdateReason;
// The numbers matter: QuizSaveStore::Ended receives the status as a plain int32_t and switches on
// 0, 1 and 2. They differ from the saved states, where Rewarded is written as 1 and
// SkippedOrNotFinished as 2.
enum class TestEndStatus : int32_t { Unreached = 0, Skipped = 1, Rewarded = 2 };
using QuizEnded = ::Quiz::Runtime::QuizEnded<TestEndStatus>;
using QuizEndStatus = TestEndStatus;
using LevelData = Lettora::Scripts::Runtime::Levels::LevelConfigData;
using CategoryData = Lettora::Scripts::Runtime::Levels::CategoryConfigurationData;
using SaveController = QuizSaveController<LevelData, CategoryData, TestEndStatus>;
using PaidController = QuizPaidController<CurrencyType, CurrencyUpdateReason>;
using UserSave = User::CurrentUserSaveData<float>;

/// The three availability answers, as the test sets them.
class ScriptedAvailability final : public IQuizAvailableService {
 public:
  // Either answer being unknown makes the whole answer unknown, even when the other is already
  // false. With both known, it is true when both are true.
  Common::Optional<bool> QuizAvailable() const override {
    if (!forLevel.HasValue() || !forLanguage.HasValue()) return Common::Optionals::Empty<bool>();
    return Common::Optionals::Of(forLevel.Value() && forLanguage.Value());
  }
  Common::Optional<bool> QuizAvailableForLevel() const override { return forLevel; }
  Common::Optional<bool> QuizAvailableForLanguage() const override { return forLanguage; }
  // Both start as true, so a test that doesn't care about availability gets its offers. The
  // getters read the fields at each call, so a test can change them after the bed is built.
  Common::Optional<bool> forLevel = Common::Optionals::Of(true);
  Common::Optional<bool> forLanguage = Common::Optionals::Of(true);
};

/// Coins only: a spending below 0 is refused and counted.
class CoinPurse final : public ::Currencies::Runtime::ICurrenciesCurrentValueController<CurrencyType>,
                        public ::Currencies::Runtime::ICurrenciesBalanceController<CurrencyType, CurrencyUpdateReason> {
 public:
  void Init() override {}
  const engine::rx::IReadOnlyReactiveProperty<int32_t>& CurrencyCurrentValue(CurrencyType) const override { return coins; }
  const std::vector<CurrencyType>& CurrencyTypes() const override { return types; }
  std::string GetBalancePrefKey(CurrencyType) const override { return "coins"; }
  std::string GetCurrencyName(CurrencyType) const override { return "coins"; }
  // The amount is signed, and a spending is negative. With 100 coins, -100 leaves exactly 0 and
  // goes through; with 99 it would leave -1, so the balance and the reasons stay as they are and
  // just the refusal count moves.
  void TryTransaction(CurrencyType, CurrencyUpdateReason reason, int32_t amount) override {
    if (coins.Value() + amount < 0) {
      ++refused;
      return;
    }
    // The reason is stored before the balance changes, so whatever reacts to the new balance
    // already finds it here.
    reasons.push_back(reason);
    coins.SetValue(coins.Value() + amount);
  }
  engine::rx::ReactiveProperty<int32_t> coins{0};
  std::vector<CurrencyType> types{CurrencyType::Coins};
  std::vector<CurrencyUpdateReason> reasons;
  int refused = 0;
};

/// The progression, the save and the payment over scripted questions, signals, balances and availability, with a table.
struct QuizProgressionBed {
  // The parameter hides the member of the same name, which is why the body binds this->questions.
  // The table is taken by value and moved into the one shared instance that the container hands
  // out.
  explicit QuizProgressionBed(QuizTable table = ShippedQuizTable(), int32_t questions = 40)
      : questions(std::make_shared<testkit::Questions>(questions)) {
    bed.Log();
    // The sheet has a header and no rows. The legacy preference key takes its language from this
    // manager, while the save file name takes its language from the game configuration below; both
    // say en_US at the start.
    localization->LoadFromString("en_US", "Key,en_US\n");
    gameConfiguration->Set(testkit::ConfigurationOf<LevelData, CategoryData>("en_US"));
    using B = Common::BindingExtensions;
    container->Bind<QuizTable>().FromInstance(std::make_shared<QuizTable>(std::move(table)));
    // One quiz costs 100 coins, the figure that the payment cases sit on, just below and above.
    container->Bind<PaidController::Price>().FromInstance(std::make_shared<PaidController::Price>(
        PaidController::Price{CurrencyType::Coins, CurrencyUpdateReason::SpendForUnlockQuiz, 100}));
    container->Bind<::DefaultConfig::Runtime::IConfigValuesService>().FromInstance(values);
    container->Bind<IQuizService>().FromInstance(this->questions);
    container->Bind<IQuizAvailableService>().FromInstance(availability);
    container->Bind<engine::rx::IReadOnlyReactiveProperty<UserSave>>().FromInstance(userSave);
    container->Bind<Common::IObservable<QuizStarted>>().FromInstance(started);
    container->Bind<Common::IObservable<QuizEnded>>().FromInstance(ended);
    container->Bind<Common::IObservable<QuizInitializedInfo>>().FromInstance(initialized);
    // This is the real file service rather than a double, so tests can read back from disk what
    // the store wrote and check which backup it left.
    container->Bind<Common::IO::IIoService>().FromInstance(
        std::make_shared<Common::IO::IoService>("QuizBedKey012345", "QuizBedIv0123456"));
    container->Bind<SaveController::GameConfiguration>().FromInstance(gameConfiguration);
    container->Bind<::User::ConfigPaths>().FromInstance(std::make_shared<::User::ConfigPaths>(bed.DataFolder()));
    container->Bind<engine::io::IPreferences>().FromInstance(preferences);
    container->Bind<::Localization::ILocalizationManager>().FromInstance(localization);
    // The same purse answers both for the balances and for the current values, so a spending
    // through one interface shows at once in the other.
    container->Bind<PaidController::Balances>().FromInstance(purse);
    container->Bind<PaidController::CurrentValues>().FromInstance(purse);
    B::BindController<SaveController>(*container);
    B::BindController<PaidController>(*container);
    container->BindInterfacesTo<QuizProgressionController<float>>().AsSingle().NonLazy();
    // All bindings are in place before the start, and the services are resolved after it. Tests
    // push their signals once the constructor has returned, when the controllers are listening.
    container->Start();
    progression = container->Resolve<IQuizProgressionService>();
    save = container->Resolve<SaveController>();
    paid = container->Resolve<PaidController>();
  }
  // A destructor's body runs before the members are destroyed, so the container is disposed while
  // the signal sources and the bed's folder still exist.
  ~QuizProgressionBed() { container->Dispose(); }

  // The name has to match QuizSaveStore::FileName, or the tests would look at a file that the
  // store doesn't use.
  std::filesystem::path File(const std::string& language) { return bed.DataFolder() / ("quizSaveData-" + language + ".json"); }
  std::string Read(const std::string& language) { return ReadPath(File(language)); }
  // A missing file reads as an empty string: the stream fails to open and no characters reach the
  // text. The backup checks rely on that.
  static std::string ReadPath(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before a later announcement reads it.
  void Write(const std::string& language, const std::string& text) { std::ofstream(File(language)) << text; }
  /// The questions announced: the save reads its file.
  void Loaded() { initialized->Push(); }
  // Gives each quiz a record by starting it, in the order listed, with no end. The records hold
  // the state SkippedOrNotFinished. They are built on the save in memory, so calling Loaded first
  // is not required.
  void Saved(std::vector<int32_t> quizIndexes) {
    for (int32_t index : quizIndexes) started->Push(QuizStarted{index});
  }
  // Sets a new user object as the property's value instead of editing the old one, so observers of
  // the property are told of the new level.
  void Highest(int32_t level) {
    auto user = std::make_shared<User::UserSaveData<float>>();
    user->MaxLevelIndexCompleted(level);
    userSave->SetValue(UserSave{user});
  }

  // Declared first because members are initialized in declaration order and the localization
  // manager below asks the bed for its clocks.
  engine::testing::TestBed bed;
  std::shared_ptr<testkit::IntValues> values = std::make_shared<testkit::IntValues>();
  std::shared_ptr<testkit::Questions> questions;
  std::shared_ptr<ScriptedAvailability> availability = std::make_shared<ScriptedAvailability>();
  std::shared_ptr<engine::rx::ReactiveProperty<UserSave>> userSave = std::make_shared<engine::rx::ReactiveProperty<UserSave>>();
  std::shared_ptr<CoinPurse> purse = std::make_shared<CoinPurse>();
  std::shared_ptr<engine::io::MemoryPreferences> preferences = std::make_shared<engine::io::MemoryPreferences>();
  std::shared_ptr<::Localization::LocalizationManager> localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(), std::make_shared<::Localization::test_kit::GameLanguages>(),
      bed.SharedClocks());
  std::shared_ptr<SignalSource<QuizStarted>> started = std::make_shared<SignalSource<QuizStarted>>(false);
  std::shared_ptr<SignalSource<QuizEnded>> ended = std::make_shared<SignalSource<QuizEnded>>(false);
  std::shared_ptr<SignalSource<QuizInitializedInfo>> initialized = std::make_shared<SignalSource<QuizInitializedInfo>>(false);
  std::shared_ptr<testkit::GameConfigurationProperty<LevelData, CategoryData>> gameConfiguration =
      std::make_shared<testkit::GameConfigurationProperty<LevelData, CategoryData>>();
  std::shared_ptr<engine::di::Container> container = engine::di::Container::Create();
  // These three stay null until the constructor's last lines resolve them from the started
  // container.
  std::shared_ptr<IQuizProgressionService> progression;
  std::shared_ptr<SaveController> save;
  std::shared_ptr<PaidController> paid;
};

/// The sample game's rules, as its quiz menu binds them.
QuizTable AfterHighestOnEvenLevels() { return {NextQuizRule::AfterHighestRecord, QuizOfferRule::EvenLevels, false, ""}; }

// The division rounds down: 42 questions by 4 give 10 quizzes, and the two left over form none. A
// count of 0 gives no quizzes instead of a division by zero.
TEST(QuizProgression, SlicesTheQuestionsIntoQuizzesOfTheConfiguredCount) {
  struct Case {
    int32_t questions;
    int32_t count;
    int32_t quizzes;
  };
  for (const Case& c : {Case{40, 4, 10}, Case{42, 4, 10}, Case{3, 4, 0}, Case{40, 0, 0}, Case{0, 4, 0}}) {
    QuizProgressionBed s(ShippedQuizTable(), c.questions);
    // The value is set after the container has started, which works because the count is looked up
    // when the number of quizzes is asked for.
    s.values->values["quiz_question_count"] = c.count;
    EXPECT_EQ(s.progression->NumberOfQuizes(), c.quizzes) << c.questions << " questions by " << c.count;
  }
}

// Quizzes count from 0 and questions from 1, so quiz 1 of 4 questions starts at 1 * 4 + 1 = 5 and
// ends at 8. The id joins the ids of the questions found, so it changes when a question goes
// missing.
TEST(QuizProgression, AQuizHoldsItsSliceOfQuestionsAndTooFewAreLoggedAndUsed) {
  QuizProgressionBed s(ShippedQuizTable(), 38);
  const auto second = s.progression->GetQuizEntries(1);
  ASSERT_EQ(second.size(), 4u);
  EXPECT_EQ(second.front().Index, 5);
  EXPECT_EQ(second.back().Index, 8);
  EXPECT_EQ(s.progression->GetQuizId(1), "q5-q6-q7-q8");
  EXPECT_EQ(s.bed.Log().Count(LogLevel::Error), 0u);

  // A gap in the middle and the end of the questions both leave a short quiz.
  s.questions->entries.erase(s.questions->entries.begin() + 5);  // question 6
  EXPECT_EQ(s.progression->GetQuizId(1), "q5-q7-q8");
  // Quiz 9 starts at 9 * 4 + 1 = 37, and with 38 questions just two are found. The short quiz is
  // still returned, along with an error line.
  EXPECT_EQ(s.progression->GetQuizId(9), "q37-q38");
  EXPECT_EQ(s.bed.Log().Messages(LogLevel::Error),
            (std::vector<std::string>{"Insufficient quiz entries found for Quiz Menu #1 starting with Id5",
                                      "Insufficient quiz entries found for Quiz Menu #9 starting with Id37"}));

  // The count is read at every use.
  s.values->values["quiz_question_count"] = 2;
  // Two questions per quiz move the start of quiz 1 to 1 * 2 + 1 = 3.
  EXPECT_EQ(s.progression->GetQuizId(1), "q3-q4");
}

// The rule takes the highest recorded index plus one and ignores gaps: records 8 and 3 give 9.
// Records 4 and 12 give 13, which is past the last quiz, so nothing is offered although most
// quizzes were not played.
TEST(QuizProgression, AfterHighestRecordOffersOnePastTheHighestUntilNoneIsLeft) {
  struct Case {
    std::vector<int32_t> saved;
    bool hasNext;
    int32_t next;
  };
  // Ten quizzes, 0 to 9: after 9 none is left.
  for (const Case& c : {Case{{}, true, 0}, Case{{0}, true, 1}, Case{{8, 3}, true, 9}, Case{{9, 3}, false, 0},
                        Case{{10}, false, 0}, Case{{4, 12}, false, 0}}) {
    QuizProgressionBed s(AfterHighestOnEvenLevels());
    s.Saved(c.saved);
    const auto next = s.progression->GetNextQuizIndexToUnlock();
    ASSERT_EQ(next.HasValue(), c.hasNext) << ::testing::PrintToString(c.saved);
    // The value is read just when one is expected; the assertion above has already ended the test
    // if presence and expectation differ.
    if (c.hasNext) {
      EXPECT_EQ(next.Value(), c.next) << ::testing::PrintToString(c.saved);
    }
  }
}

// Both conditions must hold. Level 4 with record 3 has quiz 4 left and offers it; level 4 with
// record 9 is even but has no quiz left; level 5 fails on parity alone. Level 0 counts as even.
TEST(QuizProgression, EvenLevelsOfferTheQuizOnlyAfterAnEvenLevelAndOnlyWhileOneIsLeft) {
  struct Case {
    int32_t level;
    std::vector<int32_t> saved;
    bool quiz;
  };
  for (const Case& c : {Case{2, {}, true}, Case{4, {3}, true}, Case{5, {}, false}, Case{1, {}, false},
                        Case{0, {}, true}, Case{4, {9}, false}, Case{4, {10}, false}, Case{3, {10}, false}}) {
    QuizProgressionBed s(AfterHighestOnEvenLevels());
    s.Saved(c.saved);
    EXPECT_EQ(s.progression->ShouldShowQuizMenuAfterLevelIndex(c.level), c.quiz)
        << "level " << c.level << " saved " << ::testing::PrintToString(c.saved);
  }
}

TEST(QuizProgression, WithoutQuestionsNoQuizIsOfferedByEitherTable) {
  // None loaded, or the asset failed: not even the first quiz, whose record list is empty.
  for (const QuizTable& table : {ShippedQuizTable(), AfterHighestOnEvenLevels()}) {
    QuizProgressionBed none(table, 0);
    EXPECT_FALSE(none.progression->GetNextQuizIndexToUnlock().HasValue());
    // Level 20 would qualify under either table's level rule and level 2 under the even one, so
    // the refusals come from the lack of quizzes and not from the level.
    EXPECT_FALSE(none.progression->ShouldShowQuizMenuAfterLevelIndex(20));
    EXPECT_FALSE(none.progression->ShouldShowQuizMenuAfterLevelIndex(2));
    // -1 says that no level unlocks the quiz, which differs from level 0.
    EXPECT_EQ(none.progression->GetLevelForUnlockQuizAtIndex(0), -1);
    EXPECT_FALSE(none.progression->GetNextQuizToUnlockProgression().HasValue());
  }
}

// This rule fills holes instead of moving past the highest record: 0, 1 and 3 give 2, and 5, 6 and
// 7 give 0, where the other table would offer 8.
TEST(QuizProgression, FirstWithoutRecordOffersTheFirstGap) {
  struct Case {
    std::vector<int32_t> saved;
    bool hasNext;
    int32_t next;
  };
  for (const Case& c : {Case{{}, true, 0}, Case{{0, 1, 3}, true, 2}, Case{{5, 6, 7}, true, 0}, Case{{0, 1, 2}, true, 3},
                        Case{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false, 0}, Case{{0, 1, 2, 3, 4, 5, 6, 7, 8, 12}, false, 0}}) {
    QuizProgressionBed s;
    s.Saved(c.saved);
    const auto next = s.progression->GetNextQuizIndexToUnlock();
    ASSERT_EQ(next.HasValue(), c.hasNext) << ::testing::PrintToString(c.saved);
    if (c.hasNext) {
      EXPECT_EQ(next.Value(), c.next) << ::testing::PrintToString(c.saved);
    } else {
      // Every quiz played: no offer, and no level unlocks any quiz.
      EXPECT_FALSE(s.progression->ShouldShowQuizMenuAfterLevelIndex(20));
      for (int32_t q : {0, 5, 9}) EXPECT_EQ(s.progression->GetLevelForUnlockQuizAtIndex(q), -1);
    }
  }
}

// A level qualifies when its distance from the minimum level 20 is a multiple of the frequency.
// Level 30 is 10 away and fits a frequency of 10; level 25 is 5 away and does not; level 19 leaves
// a remainder of -1. A frequency of 0 leaves just level 20 among these cases, and with -1 levels 7
// and 21 both fit.
TEST(QuizProgression, TheLevelRuleOffersTheQuizFromTheMinimumLevelAtTheFrequency) {
  struct Case {
    int32_t level;
    int32_t frequency;
    bool quiz;
  };
  // The remainder keeps the sign of level - 20: replayed levels 10 and 0 qualify too.
  for (const Case& c : {Case{20, 10, true}, Case{30, 10, true}, Case{40, 10, true}, Case{25, 10, false}, Case{19, 10, false},
                        Case{10, 10, true}, Case{0, 10, true}, Case{7, -1, true}, Case{21, -1, true}, Case{20, 0, true},
                        Case{30, 0, false}, Case{std::numeric_limits<int32_t>::min(), -1, true},
                        Case{std::numeric_limits<int32_t>::max(), 10, false}}) {
    QuizProgressionBed s;
    s.values->values["quiz_level_frequency"] = c.frequency;
    EXPECT_EQ(s.progression->ShouldShowQuizMenuAfterLevelIndex(c.level), c.quiz)
        << "level " << c.level << " every " << c.frequency;
  }
  // Only while the quiz is known to be available.
  QuizProgressionBed s;
  s.availability->forLevel = Common::Optionals::Of(false);
  EXPECT_FALSE(s.progression->ShouldShowQuizMenuAfterLevelIndex(20));
  // Empty means that availability is not known yet. It counts as a no, just like false, even at a
  // level that fits the rule.
  s.availability->forLevel = Common::Optionals::Empty<bool>();
  EXPECT_FALSE(s.progression->ShouldShowQuizMenuAfterLevelIndex(20));
}

// The expected triple holds the levels done, the levels needed and the level of the offer. Highest
// level 23 is 3 past the minimum 20, so 3 of 10 are done and the offer comes at 30. While the
// level isn't reached, the count runs towards the minimum instead: 12 of 20.
TEST(QuizProgression, TheProgressionCountsTheLevelsTowardsTheNextOffer) {
  struct Case {
    int32_t highest;
    int32_t frequency;
    bool forLevel;
    QuizProgression progression;
  };
  // In each row the third number is the highest level less the first number plus the second: 23 -
  // 3 + 10 = 30, 12 - 12 + 20 = 20. The same sum explains the odd frequencies: 23 - 3 + 0 = 20 and
  // 23 - 0 - 1 = 22.
  for (const Case& c : {Case{23, 10, true, {3, 10, 30}}, Case{20, 10, true, {0, 10, 30}}, Case{12, 10, false, {12, 20, 20}},
                        Case{23, 0, true, {3, 0, 20}}, Case{23, -1, true, {0, -1, 22}}}) {
    QuizProgressionBed s;
    s.values->values["quiz_level_frequency"] = c.frequency;
    s.Highest(c.highest);
    s.availability->forLevel = Common::Optionals::Of(c.forLevel);
    const auto progression = s.progression->GetNextQuizToUnlockProgression();
    ASSERT_TRUE(progression.HasValue()) << c.highest;
    EXPECT_EQ(progression.Value(), c.progression) << c.highest << " every " << c.frequency;
  }
  QuizProgressionBed s;
  s.Highest(23);
  s.Saved({0, 1});
  // Quiz 2 is next, after level 30; each later one 10 levels further.
  EXPECT_EQ(s.progression->GetLevelForUnlockQuizAtIndex(2), 30);
  // Quiz 4 is two quizzes after the next one, so its level is 30 + 2 * 10 = 50.
  EXPECT_EQ(s.progression->GetLevelForUnlockQuizAtIndex(4), 50);
  s.availability->forLanguage = Common::Optionals::Of(false);
  EXPECT_FALSE(s.progression->GetNextQuizToUnlockProgression().HasValue());
  EXPECT_EQ(s.progression->GetLevelForUnlockQuizAtIndex(2), 0) << "no progression counts as level 0";
}


// The signals arrive for quizzes 3, 1 and 2, and the records must come out as 1, 2, 3 both in
// memory and on disk. The file text is compared exactly, so this also pins field names, field
// order and state numbers.
TEST(QuizSave, RecordsStartsEndsAndPaymentsSortedInTheLanguagesFile) {
  QuizProgressionBed s;
  s.Loaded();
  int notified = 0;
  auto counting = s.save->CurrentSave().AsObservable().Subscribe([&](const QuizSave&) { ++notified; });
  // Subscribing may deliver the current value straight away, so the counter is reset to count the
  // changes alone.
  notified = 0;

  s.started->Push(QuizStarted{3});
  // The file can be read right after the push because the store writes it within the signal's
  // handler. A started quiz is saved as state 2, so one that is abandoned without an end still has
  // a record.
  EXPECT_EQ(s.Read("en_US"), R"({"Entries":[{"QuizIndex":3,"State":2,"Paid":false}]})");
  s.ended->Push(QuizEnded{3, QuizEndStatus::Rewarded});
  // Quiz 1 was not started here; an end alone is enough to create its record.
  s.ended->Push(QuizEnded{1, QuizEndStatus::Unreached});
  s.started->Push(QuizStarted{2});
  s.ended->Push(QuizEnded{2, QuizEndStatus::Skipped});
  EXPECT_EQ(s.save->CurrentSave().Value().Entries,
            (std::vector<QuizEntrySave>{{1, QuizEntryState::NotPlayed, false},
                                        {2, QuizEntryState::SkippedOrNotFinished, false},
                                        {3, QuizEntryState::Rewarded, false}}));
  // Five signals were pushed, and each makes one change with one notification.
  EXPECT_EQ(notified, 5);
  EXPECT_EQ(s.Read("en_US"),
            R"({"Entries":[{"QuizIndex":1,"State":0,"Paid":false},{"QuizIndex":2,"State":2,"Paid":false},)"
            R"({"QuizIndex":3,"State":1,"Paid":false}]})");
  // Load reads the file again without touching the current save, so equality shows that the text
  // holds everything the memory does.
  EXPECT_EQ(s.save->Load(), s.save->CurrentSave().Value());
}

// The paid flag and the state change independently. Paying creates the record with the flag set;
// the start and the end then replace the record, and each has to carry the flag over.
TEST(QuizSave, APaidQuizStaysPaidWhenItIsStartedAndFinished) {
  QuizProgressionBed s;
  s.Loaded();
  // 100 coins are exactly the price, so the payment goes through and its signal reaches the save.
  s.purse->coins.SetValue(100);
  s.paid->TryToPay(4, QuizPaidReason::UnlockQuiz);
  const std::vector<QuizEntrySave> paid{{4, QuizEntryState::SkippedOrNotFinished, true}};
  EXPECT_EQ(s.save->CurrentSave().Value().Entries, paid);
  s.started->Push(QuizStarted{4});
  EXPECT_EQ(s.save->CurrentSave().Value().Entries, paid);
  s.ended->Push(QuizEnded{4, QuizEndStatus::Rewarded});
  EXPECT_EQ(s.save->CurrentSave().Value().Entries, (std::vector<QuizEntrySave>{{4, QuizEntryState::Rewarded, true}}));
  EXPECT_EQ(s.Read("en_US"), R"({"Entries":[{"QuizIndex":4,"State":1,"Paid":true}]})");
}

TEST(QuizSave, TheEndOfNoRunningQuizIsLoggedAndNotSaved) {
  QuizProgressionBed s(AfterHighestOnEvenLevels());
  s.Loaded();
  // A real record comes first, so that there is file text and a next quiz to compare after the
  // ignored end.
  s.ended->Push(QuizEnded{2, QuizEndStatus::Skipped});
  const std::string before = s.Read("en_US");
  int notified = 0;
  auto counting = s.save->CurrentSave().AsObservable().Subscribe([&](const QuizSave&) { ++notified; });
  notified = 0;

  // Index -1 stands for no running quiz. The store returns before it touches the records, so there
  // is no notification and no write either.
  s.ended->Push(QuizEnded{-1, QuizEndStatus::Rewarded});
  EXPECT_EQ(s.Read("en_US"), before);
  EXPECT_EQ(notified, 0);
  EXPECT_EQ(s.save->CurrentSave().Value().Entries,
            (std::vector<QuizEntrySave>{{2, QuizEntryState::SkippedOrNotFinished, false}}));
  EXPECT_TRUE(s.bed.Log().Contains("Quiz save: the end of no running quiz (-1) is not saved"));
  // And the next quiz is still the one after the saved one.
  EXPECT_EQ(s.progression->GetNextQuizIndexToUnlock().Value(), 3);
}

// Each damaged file ends in an empty save, one log line and a backup with the original text; a
// missing file is normal and leaves neither line nor backup. The cases cover text that does not
// parse, a string where a number belongs, a state outside the known ones and a number too large
// for the field.
TEST(QuizSave, LoadsTheFileWhenTheQuestionsAreAnnouncedAndFallsBackToAnEmptySave) {
  struct Case {
    const char* name;
    const char* file;  // null: no file
    bool logged;
  };
  for (const Case& c : {Case{"missing", nullptr, false}, Case{"not JSON", "{\"Entries\":[", true},
                        Case{"wrong form", R"({"Entries":[{"QuizIndex":"1","State":1,"Paid":true}]})", true},
                        Case{"unknown state", R"({"Entries":[{"QuizIndex":1,"State":7,"Paid":true}]})", true},
                        // Once read as quiz -1294967296.
                        Case{"a quiz index past 32 bits", R"({"Entries":[{"QuizIndex":3000000000,"State":1,"Paid":true}]})", true}}) {
    QuizProgressionBed s;
    // The file has to exist before the announcement, because that is when the store reads it.
    if (c.file) s.Write("en_US", c.file);
    s.Loaded();
    EXPECT_TRUE(s.save->CurrentSave().Value().Entries.empty()) << c.name;
    // Errors and exceptions are added up, so the check asks for a single line whichever of the two
    // levels reports it.
    EXPECT_EQ(s.bed.Log().Count(LogLevel::Error) + s.bed.Log().Count(LogLevel::Exception), c.logged ? 1u : 0u) << c.name;
    // The damaged file is kept aside, so the next change cannot destroy it.
    const auto backup = s.bed.DataFolder() / "quizSaveData-en_US.json.bak";
    EXPECT_EQ(std::filesystem::exists(backup), c.logged) << c.name;
    if (c.file) {
      EXPECT_EQ(QuizProgressionBed::ReadPath(backup), c.logged ? c.file : "") << c.name;
      // This start writes a new save over the damaged file's name. The backup is compared once
      // more afterwards, to show that the write left it alone.
      s.started->Push(QuizStarted{0});
      EXPECT_EQ(QuizProgressionBed::ReadPath(backup), c.logged ? c.file : "") << c.name;
    }
  }
}

// Loading keeps the file's order; sorting happens when a change is published. The start of quiz 3
// therefore rewrites the whole file, with the new record between 2 and 5 and the others unchanged.
TEST(QuizSave, AFileOutOfOrderComesOutSortedAfterTheFirstChange) {
  QuizProgressionBed s(AfterHighestOnEvenLevels());
  s.Write("en_US", R"({"Entries":[{"QuizIndex":5,"State":1,"Paid":false},{"QuizIndex":2,"State":2,"Paid":true}]})");
  EXPECT_TRUE(s.save->CurrentSave().Value().Entries.empty()) << "empty until the questions are announced";
  s.Loaded();
  EXPECT_EQ(s.save->CurrentSave().Value().Entries.size(), 2u);
  s.started->Push(QuizStarted{3});
  EXPECT_EQ(s.Read("en_US"),
            R"({"Entries":[{"QuizIndex":2,"State":2,"Paid":true},{"QuizIndex":3,"State":2,"Paid":false},)"
            R"({"QuizIndex":5,"State":1,"Paid":false}]})");
  // The highest record is 5, not the last one added, so quiz 6 is next.
  EXPECT_EQ(s.progression->GetNextQuizIndexToUnlock().Value(), 6);
}

TEST(QuizSave, EachLanguageHasItsOwnFile) {
  QuizProgressionBed s(AfterHighestOnEvenLevels());
  s.Loaded();
  s.started->Push(QuizStarted{0});
  const std::string english = s.Read("en_US");

  // A language change reloads the scene: new configuration, then the questions announced again.
  s.Write("fr_FR", R"({"Entries":[{"QuizIndex":6,"State":1,"Paid":false}]})");
  // The store asks for the configured language each time it builds the path, so from here on reads
  // and writes go to the French file. The announcement must follow, or the English records would
  // still be in memory and be written there.
  s.gameConfiguration->Set(testkit::ConfigurationOf<LevelData, CategoryData>("fr_FR"));
  s.Loaded();
  EXPECT_EQ(s.progression->GetNextQuizIndexToUnlock().Value(), 7);
  s.ended->Push(QuizEnded{7, QuizEndStatus::Skipped});
  EXPECT_EQ(s.Read("fr_FR"),
            R"({"Entries":[{"QuizIndex":6,"State":1,"Paid":false},{"QuizIndex":7,"State":2,"Paid":false}]})");
  EXPECT_EQ(s.Read("en_US"), english);

  // A configuration whose language is no language code names no file.
  s.gameConfiguration->Set(testkit::ConfigurationOf<LevelData, CategoryData>("../x"));
  // The start still changes the records in memory, but with no path to write to the store logs an
  // error and leaves the disk alone.
  s.started->Push(QuizStarted{8});
  EXPECT_FALSE(std::filesystem::exists(s.bed.DataFolder() / "quizSaveData-../x.json"));
  EXPECT_TRUE(s.bed.Log().Contains("Quiz save: no language code to name the save file"));
}

// The purse decides whether the payment goes through. 100 coins leave 0 and 250 leave 150; 99
// would leave -1, so the purse refuses once, no payment is announced and the save gets no record.
TEST(QuizPayment, TheGamesPriceUnlocksAQuizAndLessOnlyRaisesTheRefusal) {
  struct Case {
    int32_t coins;
    bool paid;
    int32_t left;
  };
  for (const Case& c : {Case{100, true, 0}, Case{99, false, 99}, Case{250, true, 150}}) {
    QuizProgressionBed s;
    s.Loaded();
    s.purse->coins.SetValue(c.coins);
    std::vector<QuizPaid> payments;
    // The cast selects the interface that announces payments. The returned subscription is held in
    // a variable so that it lasts while the payment is tried.
    auto listening = static_cast<Common::IObservable<QuizPaid>&>(*s.paid).Subscribe([&](const QuizPaid& p) { payments.push_back(p); });

    s.paid->TryToPay(2, QuizPaidReason::UnlockQuiz);
    EXPECT_EQ(payments, c.paid ? std::vector<QuizPaid>{QuizPaid(2, QuizPaidReason::UnlockQuiz)} : std::vector<QuizPaid>{})
        << c.coins;
    EXPECT_EQ(s.purse->refused, c.paid ? 0 : 1) << c.coins;
    EXPECT_EQ(s.purse->coins.Value(), c.left) << c.coins;
    EXPECT_EQ(s.purse->reasons, c.paid ? std::vector<CurrencyUpdateReason>{CurrencyUpdateReason::SpendForUnlockQuiz}
                                       : std::vector<CurrencyUpdateReason>{})
        << c.coins;
    const std::vector<QuizEntrySave> unlocked{{2, QuizEntryState::SkippedOrNotFinished, true}};
    // Nobody tells the save directly: its record comes from the store's own subscription to the
    // same payments.
    EXPECT_EQ(s.save->CurrentSave().Value().Entries, c.paid ? unlocked : std::vector<QuizEntrySave>{}) << c.coins;
  }
  QuizProgressionBed s;
  EXPECT_THROW(s.paid->TryToPay(2, static_cast<QuizPaidReason>(1)), Brovik::Common::ArgumentOutOfRangeException);
}

// The old preference held the index of the last quiz reached, so 2 becomes records for quizzes 0,
// 1 and 2. A negative value creates none, yet its key is deleted too. In the last case quiz 0
// keeps its win, while quiz 1 moves from state 0 to SkippedOrNotFinished and stays paid.
TEST(QuizSave, TheOldProgressionPreferenceBecomesRecordsOnceAndIsDeleted) {
  struct Case {
    const char* name;
    int32_t legacy;
    const char* file;  // null: none
    std::vector<QuizEntrySave> entries;
    int32_t next;
  };
  using S = QuizEntryState;
  for (const Case& c :
       {Case{"into an empty save", 2, nullptr, {{0, S::SkippedOrNotFinished, false}, {1, S::SkippedOrNotFinished, false},
                                                {2, S::SkippedOrNotFinished, false}}, 3},
        Case{"negative", -1, nullptr, {}, 0},
        // A won or paid quiz keeps what it has.
        Case{"over a won and a paid quiz", 1, R"({"Entries":[{"QuizIndex":0,"State":1,"Paid":false},{"QuizIndex":1,"State":0,"Paid":true}]})",
             {{0, S::Rewarded, false}, {1, S::SkippedOrNotFinished, true}}, 2}}) {
    QuizProgressionBed s;
    if (c.file) s.Write("en_US", c.file);
    // The key has to be there before the announcement, because the migration runs right after the
    // file is loaded.
    ASSERT_TRUE(s.preferences->SetInt("quiz_progression_index_en_US", c.legacy).Ok());
    s.Loaded();
    EXPECT_EQ(s.save->CurrentSave().Value().Entries, c.entries) << c.name;
    EXPECT_FALSE(s.preferences->HasKey("quiz_progression_index_en_US")) << c.name;
    EXPECT_EQ(s.progression->GetNextQuizIndexToUnlock().Value(), c.next) << c.name;
    // When no record is migrated the store publishes nothing, so the negative case has no file to
    // parse.
    if (!c.entries.empty()) {
      EXPECT_EQ(QuizSaveJson::FromJson(s.Read("en_US")).Entries, c.entries) << c.name;
    }
    // The next load finds no key and keeps the file's records.
    s.Loaded();
    EXPECT_EQ(s.save->CurrentSave().Value().Entries, c.entries) << c.name;
  }
  // A table without the preference leaves it alone.
  QuizProgressionBed sample(AfterHighestOnEvenLevels());
  ASSERT_TRUE(sample.preferences->SetInt("quiz_progression_index_en_US", 2).Ok());
  sample.Loaded();
  EXPECT_TRUE(sample.save->CurrentSave().Value().Entries.empty());
  EXPECT_TRUE(sample.preferences->HasKey("quiz_progression_index_en_US"));
}

// With final wins, the second start, the second end and the payment all return early, and the file
// text stays identical. The other table lets the replay overwrite the win. Both end with one
// record, because a change replaces the quiz's record instead of adding another.
TEST(QuizSave, AWonQuizStaysWonWhereTheTableSaysSo) {
  struct Case {
    QuizTable table;
    QuizEntryState afterReplay;
  };
  for (const Case& c : {Case{ShippedQuizTable(), QuizEntryState::Rewarded},
                        Case{AfterHighestOnEvenLevels(), QuizEntryState::SkippedOrNotFinished}}) {
    QuizProgressionBed s(c.table);
    s.Loaded();
    s.started->Push(QuizStarted{1});
    s.ended->Push(QuizEnded{1, QuizEndStatus::Rewarded});
    const std::string won = s.Read("en_US");
    s.started->Push(QuizStarted{1});
    s.ended->Push(QuizEnded{1, QuizEndStatus::Skipped});
    s.save->SetQuizAsPaid(1);
    ASSERT_EQ(s.save->CurrentSave().Value().Entries.size(), 1u);
    EXPECT_EQ(s.save->CurrentSave().Value().Entries[0].State, c.afterReplay);
    if (c.afterReplay == QuizEntryState::Rewarded) {
      EXPECT_EQ(s.Read("en_US"), won);
      EXPECT_TRUE(s.save->QuizIsAlreadyRewarded(1));
    }
  }
  QuizProgressionBed s;
  s.Loaded();
  // Status 3 matches no case in the store's switch, and the exception passes through the signal to
  // whoever pushed it.
  EXPECT_THROW(s.ended->Push(QuizEnded{1, static_cast<QuizEndStatus>(3)}), Brovik::Common::ArgumentOutOfRangeException);
}

TEST(QuizSave, TheDebugOperationsSetCountAndClearTheWonQuizzes) {
  QuizProgressionBed s;
  s.Loaded();
  s.started->Push(QuizStarted{7});
  // The count replaces the whole save: the record of quiz 7 is gone and quizzes 0 to 2 are won.
  s.save->SetNbQuizCompleted(3);
  EXPECT_EQ(s.save->CurrentSave().Value().Entries,
            (std::vector<QuizEntrySave>{{0, QuizEntryState::Rewarded, false}, {1, QuizEntryState::Rewarded, false},
                                        {2, QuizEntryState::Rewarded, false}}));
  EXPECT_EQ(s.save->GetNbQuizCompleted(), 3);
  EXPECT_EQ(s.progression->GetNextQuizIndexToUnlock().Value(), 3);
  // The key is set after the load, so the migration has not used it up. Clearing must delete it,
  // or the next announcement would bring the old progress back.
  ASSERT_TRUE(s.preferences->SetInt("quiz_progression_index_en_US", 4).Ok());
  s.save->ClearAllQuizSave();
  EXPECT_TRUE(s.save->CurrentSave().Value().Entries.empty());
  EXPECT_FALSE(s.preferences->HasKey("quiz_progression_index_en_US"));
  // Clearing writes an empty list and does not delete the file.
  EXPECT_EQ(s.Read("en_US"), R"({"Entries":[]})");
}

// The smallest and largest indexes must survive the trip through text. One below the smallest has
// to be refused, because wrapped to 32 bits it would turn into the valid index 2147483647.
TEST(QuizSaveJson, ExtremeValuesReadBackAsThemselves) {
  const QuizSave save{{{std::numeric_limits<int32_t>::min(), QuizEntryState::NotPlayed, true},
                       {0, QuizEntryState::SkippedOrNotFinished, false},
                       {std::numeric_limits<int32_t>::max(), QuizEntryState::Rewarded, true}}};
  EXPECT_EQ(QuizSaveJson::FromJson(QuizSaveJson::ToJson(save)), save);
  EXPECT_EQ(QuizSaveJson::FromJson(QuizSaveJson::ToJson(QuizSave{})), QuizSave{});
  EXPECT_THROW(QuizSaveJson::FromJson(R"({"Entries":[{"QuizIndex":-2147483649,"State":1,"Paid":true}]})"), std::invalid_argument);
}

}  // namespace quiz_progression_controller_test
}  // namespace Quiz::Runtime
