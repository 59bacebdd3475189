/*
 * Runs the player save from loading to writing against a data folder, mostly through Flow, which
 * chains a loading stream, a merging stream and a writer. A test places files, starts the chain,
 * pushes finished levels or other events into its inputs, then checks the files, the save in
 * memory, the log or the notices. The loading stream and the merging stream hand on the same save
 * object, so a merge shows up in both without a reload. The last tests cover the copy made for a
 * language the game no longer offers and the rule that turns a language code into a file name.
 */
#include "shared/saves/user_save_data_streams.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shared/saves/saves_test_kit.h"
#include "engine/io/files.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"

namespace User {
namespace {

using Transitions::testkit::CategoryPayload;
using Transitions::testkit::MakeLevel;
using Transitions::testkit::Payload;
using Transitions::testkit::PushStream;
using testkit::StrictlyGreater;
using Result = Transitions::EndGameResult<Payload, float>;
using SavePtr = UserSaveDataPtr<float>;

const std::string kFresh = R"({"LastCompletedLevelId":"","MaxLevelIndexCompleted":null,"LevelSaveData":{}})";
const std::string kEnglish =
    R"({"LastCompletedLevelId":"L1","MaxLevelIndexCompleted":1,"LevelSaveData":{"L1":{"LevelStatus":4,"SaveData":100.0}}})";
// Differs from the English text in id, index, status and score, so a test can tell which of the
// two files was read. Conversion is checked by string equality with this text, so key order and
// the form 50.0 count.
const std::string kLegacy =
    R"({"LastCompletedLevelId":"L2","MaxLevelIndexCompleted":2,"LevelSaveData":{"L2":{"LevelStatus":3,"SaveData":50.0}}})";

struct Flow : testkit::SaveBed {
  using SaveBed::SaveBed;
  std::shared_ptr<PushStream<Common::IObservable<::Localization::LocalizationInitializedInfo>>> localized =
      std::make_shared<PushStream<Common::IObservable<::Localization::LocalizationInitializedInfo>>>(true);
  std::shared_ptr<PushStream<Transitions::IGameCompletedStream<Payload, float>>> completed =
      std::make_shared<PushStream<Transitions::IGameCompletedStream<Payload, float>>>();
  std::shared_ptr<PushStream<IAdditionalSaveDataStream<float>>> additional =
      std::make_shared<PushStream<IAdditionalSaveDataStream<float>>>();
  std::shared_ptr<PushStream<IDebugPanelLastCompletedLevelIdStream>> debug =
      std::make_shared<PushStream<IDebugPanelLastCompletedLevelIdStream>>(true);
  std::shared_ptr<Transitions::testkit::GameConfigurationProperty> configuration =
      std::make_shared<Transitions::testkit::GameConfigurationProperty>();

  // The input streams above must be declared before this member: members are initialised in
  // declaration order, and these initialisers pass the pointers on. The same holds for the merging
  // stream, the notices and the writer below.
  std::shared_ptr<UserSaveDataStreamFromJson<float>> loaded =
      std::make_shared<UserSaveDataStreamFromJson<float>>(io, localized, localization, paths);
  std::shared_ptr<UserSaveDataToSaveStream<Payload, CategoryPayload, float, float>> toSave =
      std::make_shared<UserSaveDataToSaveStream<Payload, CategoryPayload, float, float>>(
          std::make_shared<StrictlyGreater>(), loaded, additional, completed, debug, configuration);
  std::shared_ptr<StorageNotices> notices = std::make_shared<StorageNotices>();
  std::shared_ptr<UserSaveDataController<Payload, CategoryPayload, float>> writer =
      std::make_shared<UserSaveDataController<Payload, CategoryPayload, float>>(toSave, io, configuration, paths,
                                                                                 notices);

  /// The container's start, then the localisation's signal.
  void Start(const std::string& configured = "en_US") {
    // The configured language is separate from the one given to the constructor, so a test can
    // make them disagree, as Flow("fr_FR") followed by Start("en_US") does.
    configuration->Set(Transitions::testkit::MakeGameConfiguration(5, configured));
    loaded->Initialize();
    toSave->Initialize();
    writer->Initialize();
    // Pushed last, when all three objects are initialised. A test has to place its files before
    // Start, because the save is loaded by the time Start returns.
    localized->Push({});
  }
  /// The container's end.
  void Stop() {
    // Tests that check what the end of a run does call this themselves, and the destructor calls
    // it again. The flag makes the second call do nothing, so each object is disposed once.
    if (stopped) return;
    stopped = true;
    // The reverse of the start order: the writer goes first, while the streams it draws on are
    // still running. A save whose last write failed gets another attempt during this shutdown.
    writer->Dispose();
    toSave->Dispose();
    loaded->Dispose();
  }
  // The destructor body runs before any member is destroyed, so the chain is still whole when a
  // test that did not call Stop gets here.
  ~Flow() { Stop(); }
  bool stopped = false;
  // Depends on the stream handing over its current save during Subscribe; if nothing arrives by
  // then, the result is null. The pointer is to the live save, not a snapshot, so later merges
  // change what the caller holds.
  SavePtr Latest() {
    SavePtr latest;
    auto subscription = loaded->Subscribe([&](const SavePtr& save) { latest = save; });
    return latest;
  }
  // Counts warnings as well as errors, since everything except Info qualifies. An expected count
  // of 1 therefore also rules out a stray warning.
  int Errors() {
    int count = 0;
    for (const auto& entry : bed.Log().Entries()) {
      if (entry.level != engine::core::LogLevel::Info) ++count;
    }
    return count;
  }
};

// ---- loading

struct LoadCase {
  const char* name;
  // No value means the file is not created at all, which is a different case from a file with bad
  // content.
  std::optional<std::string> languageFile;  // userSaveData-en_US.json
  std::optional<std::string> legacyFile;    // userSaveData.json
  std::string expectedLastId;               // of the loaded save
  // File names separated by single spaces, compared as one string, so an unexpected extra file
  // fails the case just as a missing one does.
  std::string expectedListing;              // the data folder afterwards
  // No value skips the content check; the cases that use it expect no language file, which the
  // listing already proves.
  std::optional<std::string> expectedLanguageFile;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class UserSaveLoading : public ::testing::TestWithParam<LoadCase> {};

TEST_P(UserSaveLoading, TakesTheLanguageFileElseTheLegacyFileElseAFreshSave) {
  const LoadCase& c = GetParam();
  Flow flow;
  flow.bed.Log();
  if (c.languageFile) flow.Write("userSaveData-en_US.json", *c.languageFile);
  if (c.legacyFile) flow.Write("userSaveData.json", *c.legacyFile);

  flow.Start();

  const SavePtr save = flow.Latest();
  // Stops the test here on a null save, before the lines below dereference it.
  ASSERT_TRUE(save);
  EXPECT_EQ(save->LastCompletedLevelId(), c.expectedLastId);
  EXPECT_EQ(flow.Listing(), c.expectedListing);
  if (c.expectedLanguageFile) {
    EXPECT_EQ(flow.Read("userSaveData-en_US.json"), *c.expectedLanguageFile);
  }
}

// A corrupt language file is renamed to .bak, and the legacy file is then converted into its place
// and deleted. When the legacy file is corrupt too, it stays where it is without a backup, and the
// fresh save is not written, so the folder ends with the .bak and the legacy file alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserSaveLoading,
    ::testing::Values(
        LoadCase{"NoFilesGiveAFreshSaveWrittenNowhere", {}, {}, "", "", {}},
        LoadCase{"TheLanguageFileWins", kEnglish, kLegacy, "L1", "userSaveData-en_US.json userSaveData.json", kEnglish},
        LoadCase{"TheLegacyFileIsConvertedThenDeleted", {}, kLegacy, "L2", "userSaveData-en_US.json", kLegacy},
        LoadCase{"ACorruptLanguageFileIsKeptAsideAndTheLegacyFileTakesItsPlace", "{broken", kLegacy, "L2",
                 "userSaveData-en_US.json userSaveData-en_US.json.bak", kLegacy},
        LoadCase{"BothCorruptGiveAFreshSave", R"({"LevelSaveData":null})", "[1]", "",
                 "userSaveData-en_US.json.bak userSaveData.json", {}}));

// A plain TEST sharing the name of the parameterised class is registered as a suite of its own,
// because the parameterised one carries the Cases/ prefix.
TEST(UserSaveLoading, AMissingFileIsSilentAndACorruptOneIsLoggedByNameAndReason) {
  Flow quiet;
  quiet.bed.Log();
  quiet.Start();
  EXPECT_EQ(quiet.Errors(), 0);

  Flow broken;
  broken.bed.Log();
  // Well-formed JSON with the wrong type for one key, so the failure comes from checking the
  // structure and the logged reason can name the key.
  broken.Write("userSaveData-en_US.json", R"({"LevelSaveData":"L1"})");
  broken.Write("userSaveData-en_US.json.bak", "an older backup");
  broken.Start();
  EXPECT_EQ(broken.Read("userSaveData-en_US.json.bak"), R"({"LevelSaveData":"L1"})") << "an older backup is replaced";
  EXPECT_EQ(broken.Errors(), 1);
  const auto errors = broken.bed.Log().Messages(engine::core::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("[Startup] player save data: userSaveData-en_US.json: ")) << errors[0];
  EXPECT_NE(errors[0].find("User save is corrupted"), std::string::npos);
  EXPECT_NE(errors[0].find("\"LevelSaveData\" is not an object"), std::string::npos);
  EXPECT_TRUE(errors[0].ends_with("; kept as \"userSaveData-en_US.json.bak\"")) << errors[0];
}

TEST(UserSaveLoading, AFileReadInPartKeepsTheRestOfTheProgressAndACopyAside) {
  // Two separate defects: an index above the limit of 1000000, and a score for L2 that is a
  // string. L1 and L3 are readable, so two records survive.
  const std::string text =
      R"({"LastCompletedLevelId":"L2","MaxLevelIndexCompleted":2147483647,"LevelSaveData":{)"
      R"("L1":{"LevelStatus":4,"SaveData":100},"L2":{"LevelStatus":3,"SaveData":"x"},"L3":{"LevelStatus":2,"SaveData":5}}})";
  Flow flow;
  flow.bed.Log();
  flow.Write("userSaveData-en_US.json", text);
  flow.Start();

  const SavePtr save = flow.Latest();
  EXPECT_EQ(save->NbLevels(), 2);
  // The last completed id is kept although the record it points to was left out, so a loaded id
  // does not guarantee a matching record.
  EXPECT_EQ(save->LastCompletedLevelId(), "L2");
  EXPECT_EQ(save->MaxLevelIndexCompleted(), 2) << "an index out of range counts the wins instead";
  EXPECT_EQ(flow.Read("userSaveData-en_US.json.bak"), text);
  EXPECT_EQ(flow.Read("userSaveData-en_US.json"), text) << "the file stays until the next write";
  const auto errors = flow.bed.Log().Messages(engine::core::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0],
            "[Startup] player save data: userSaveData-en_US.json: left out \"MaxLevelIndexCompleted\" 2147483647 is "
            "outside 0..1000000; the record \"L2\" (\"SaveData\" is not a number); kept as "
            "\"userSaveData-en_US.json.bak\"");

  // The first write after a partial load. L4 joins L1 and L3 to make three records, the index
  // rises from 2 to 4, and the new file has nothing to leave out when read again. The backup must
  // still hold the original text, since it is now the one place where the dropped L2 record
  // exists.
  flow.completed->Push(Result(UserLevelStatus::WinPerfect, MakeLevel(4, "L4"), 100.0f, 3));
  const auto reread = UserSaveDataJson<float>::LoadSaveData(flow.Read("userSaveData-en_US.json"));
  EXPECT_TRUE(reread->Omitted().empty());
  EXPECT_EQ(reread->NbLevels(), 3);
  EXPECT_EQ(reread->MaxLevelIndexCompleted(), 4);
  EXPECT_EQ(flow.Read("userSaveData-en_US.json.bak"), text);
}

TEST(UserSaveLoading, EachLanguageHasItsOwnFile) {
  Flow flow("fr_FR");
  flow.Write("userSaveData-en_US.json", kEnglish);
  flow.Start("fr_FR");
  // Zero levels shows that the English file was not used as a substitute for the missing French
  // one.
  EXPECT_EQ(flow.Latest()->NbLevels(), 0);
  flow.completed->Push(Result(UserLevelStatus::WinPerfect, MakeLevel(1, "L1"), 100.0f, 3));
  EXPECT_EQ(flow.Read("userSaveData-en_US.json"), kEnglish);
  EXPECT_NE(flow.Read("userSaveData-fr_FR.json").find("\"L1\""), std::string::npos);
}

// ---- merging a finished level

struct MergeCase {
  const char* name;
  // Without a value the save starts with no record for L3, which is how the cases tell a first
  // result from a repeated one.
  std::optional<std::pair<UserLevelStatus, float>> existing;  // record of L3 before
  UserLevelStatus status;
  float result;
  std::string expectedLastId;
  int32_t expectedMaxIndex;
  std::pair<UserLevelStatus, float> expectedRecord;
};
void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

class FinishedClassicLevel : public ::testing::TestWithParam<MergeCase> {};

TEST_P(FinishedClassicLevel, IsMergedIntoTheSaveAndWritten) {
  const MergeCase& c = GetParam();
  Flow flow;
  // The index starts at 4 and the finished level is number 3, so every case expects 4 afterwards:
  // a win on a lower level must not pull the index down.
  std::string start = R"({"LastCompletedLevelId":"L1","MaxLevelIndexCompleted":4,"LevelSaveData":{)";
  if (c.existing) {
    // The status is stored as the integer value of the enum, so renumbering the enum would change
    // the meaning of saved files. std::to_string writes a float with six decimals, as in
    // 100.000000, which still reads back as the same number here.
    start += R"("L3":{"LevelStatus":)" + std::to_string(static_cast<int>(c.existing->first)) + R"(,"SaveData":)" +
             std::to_string(c.existing->second) + "}";
  }
  flow.Write("userSaveData-en_US.json", start + "}}");
  flow.Start();
  std::vector<SavePtr> written;
  // Subscribed after Start, so the list is meant to capture what the finished level causes.
  auto subscription = flow.toSave->Subscribe([&](const SavePtr& save) { written.push_back(save); });

  // The push runs the whole chain before it returns: merge, notification and file write. The
  // checks below need no waiting.
  flow.completed->Push(Result(c.status, MakeLevel(3, "L3"), c.result, 3));

  ASSERT_EQ(written.size(), 1u) << "the save is written whether it changed or not";
  // Compares pointers, not contents.
  EXPECT_EQ(written[0], flow.Latest()) << "the loaded object itself is changed";
  const auto reread = UserSaveDataJson<float>::LoadSaveData(flow.Read("userSaveData-en_US.json"));
  EXPECT_EQ(reread->LastCompletedLevelId(), c.expectedLastId);
  EXPECT_EQ(reread->MaxLevelIndexCompleted(), c.expectedMaxIndex);
  const auto record = reread->TryGetLevelSave("L3");
  ASSERT_TRUE(record.HasValue());
  EXPECT_EQ(record.Value()->LevelStatus(), c.expectedRecord.first);
  EXPECT_EQ(record.Value()->SaveData(), c.expectedRecord.second);
}

// Two independent rules are at work. The record is replaced when the new score is strictly
// greater, whatever the statuses: 60 over 50 turns a one-star win into a loss, while 100 against
// 100 changes nothing. The last id moves on a win when the existing record is not a win, so a win
// at 100 over a loss at 100 sets the id to L3 yet leaves the loss in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, FinishedClassicLevel,
    ::testing::Values(
        MergeCase{"FirstWin", {}, UserLevelStatus::WinPerfect, 100, "L3", 4, {UserLevelStatus::WinPerfect, 100}},
        MergeCase{"FirstLoseCreatesALoseRecord", {}, UserLevelStatus::Lose, 10, "L1", 4, {UserLevelStatus::Lose, 10}},
        MergeCase{"EqualWinKeepsTheRecordAndTheId",
                  std::pair{UserLevelStatus::Win1Star, 100.0f}, UserLevelStatus::WinPerfect, 100, "L1", 4,
                  {UserLevelStatus::Win1Star, 100}},
        MergeCase{"GreaterWinReplacesTheRecord",
                  std::pair{UserLevelStatus::Win1Star, 50.0f}, UserLevelStatus::Win3Stars, 60, "L1", 4,
                  {UserLevelStatus::Win3Stars, 60}},
        MergeCase{"FirstWinOverALoseMovesTheIdEvenWhenTheRecordStays",
                  std::pair{UserLevelStatus::Lose, 100.0f}, UserLevelStatus::Win2Stars, 100, "L3", 4,
                  {UserLevelStatus::Lose, 100}},
        MergeCase{"GreaterLoseReplacesAWin",
                  std::pair{UserLevelStatus::Win1Star, 50.0f}, UserLevelStatus::Lose, 60, "L1", 4,
                  {UserLevelStatus::Lose, 60}}));

TEST(FinishedClassicLevel, AHigherWinRaisesTheIndexAndOtherSourcesAreWrittenToo) {
  Flow flow;
  flow.Start();
  flow.debug->Push(9);  // the debug panel's first value is its start, not a request
  EXPECT_FALSE(flow.Exists("userSaveData-en_US.json")) << "nothing is written before the first change";

  // The fresh save has no index yet, so this win sets it to 7 and also causes the first write.
  flow.completed->Push(Result(UserLevelStatus::WinPerfect, MakeLevel(7, "L7"), 100.0f, 3));
  EXPECT_EQ(flow.Latest()->MaxLevelIndexCompleted(), 7);
  flow.completed->Push(Result(UserLevelStatus::WinPerfect, MakeLevel(1, "D1", Common::LevelConfig::LevelType::DailyPuzzle),
                              100.0f, 3));
  EXPECT_EQ(flow.Latest()->NbLevels(), 1) << "a daily puzzle never touches the player save";

  // Unlike a finished level, the debug panel may lower the index: 7 becomes 2 and the last id
  // follows it to L2. Zero clears the id to an empty string.
  flow.debug->Push(2);
  auto reread = UserSaveDataJson<float>::LoadSaveData(flow.Read("userSaveData-en_US.json"));
  EXPECT_EQ(reread->MaxLevelIndexCompleted(), 2);
  EXPECT_EQ(reread->LastCompletedLevelId(), "L2");
  flow.debug->Push(0);
  reread = UserSaveDataJson<float>::LoadSaveData(flow.Read("userSaveData-en_US.json"));
  EXPECT_EQ(reread->MaxLevelIndexCompleted(), 0);
  EXPECT_EQ(reread->LastCompletedLevelId(), "");

  auto other = UserSaveData<float>::CreateDefault();
  other->Language("en_US");  // a source merges into a loaded save, which knows its language
  other->SaveLevel("X", std::make_shared<LevelSaveData<float>>(UserLevelStatus::Started, 1.0f));
  // This save is a different object from the loaded one and did not come through a finished level,
  // yet it reaches the same file.
  flow.additional->Push(other);
  EXPECT_NE(flow.Read("userSaveData-en_US.json").find("\"X\""), std::string::npos);
}

TEST(FinishedClassicLevel, ResultsBeforeTheSaveIsLoadedAreDropped) {
  Flow flow;
  flow.configuration->Set(Transitions::testkit::MakeGameConfiguration(5));
  flow.toSave->Initialize();
  flow.writer->Initialize();
  // Finished before the localisation signal, so there is no save to merge into. The result is not
  // queued: after the signal the save is still empty and no file exists.
  flow.completed->Push(Result(UserLevelStatus::WinPerfect, MakeLevel(1, "L1"), 100.0f, 3));
  flow.localized->Push({});
  EXPECT_EQ(flow.Latest()->NbLevels(), 0);
  EXPECT_FALSE(flow.Exists("userSaveData-en_US.json"));
}

TEST(UserSaveDataController, WritesBackToTheLoadedLanguageAndLogsAnotherConfigurationOnce) {
  Flow flow("fr_FR");
  flow.bed.Log();
  flow.Start("en_US");
  flow.completed->Push(Result(UserLevelStatus::WinPerfect, MakeLevel(1, "L1"), 100.0f, 3));
  // The second win causes a second write under the same mismatch, which is what shows that the
  // warning is not repeated.
  flow.completed->Push(Result(UserLevelStatus::WinPerfect, MakeLevel(2, "L2"), 100.0f, 3));
  EXPECT_EQ(flow.Listing(), "userSaveData-fr_FR.json");
  int warnings = 0;
  for (const auto& entry : flow.bed.Log().Entries()) {
    if (entry.message.find("loaded for fr_FR but the configuration is en_US") != std::string::npos) ++warnings;
  }
  EXPECT_EQ(warnings, 1);
}

TEST(UserSaveDataController, AFreshSaveWithNoLanguageCodeIsNeverWrittenOverAnotherLanguagesFile) {
  Flow flow(testkit::LanguagesWithANonCode::NonCode);
  flow.Write("userSaveData-en_US.json", kEnglish);
  flow.bed.Log();
  flow.Start("en_US");
  flow.completed->Push(Result(UserLevelStatus::WinPerfect, MakeLevel(2, "L2"), 100.0f, 3));
  // A finished level, an additional save and the shutdown are three separate occasions to write.
  // The listing afterwards proves that none of them created a file or fell back to the configured
  // language.
  flow.additional->Push(flow.Latest());
  flow.Stop();
  EXPECT_EQ(flow.Read("userSaveData-en_US.json"), kEnglish);
  EXPECT_EQ(flow.Listing(), "userSaveData-en_US.json");
}

TEST(UserSaveDataController, AFailedWriteTellsThePlayerOnceAndIsTriedAgainAtTheNextChangeAndAtTheEnd) {
  Flow flow;
  flow.bed.Log();
  flow.Start();
  std::vector<StorageNotice> told;
  auto telling = flow.notices->Subscribe([&](StorageNotice notice) { told.push_back(notice); });
  {
    // The fault lasts until the end of this block, so both pushes inside hit it and the write
    // during Stop goes through.
    engine::io::ScopedWriteFault full(flow.File("userSaveData-en_US.json"), engine::io::WriteStage::Write,
                                      engine::io::IoErrorKind::NoSpace);
    flow.completed->Push(Result(UserLevelStatus::WinPerfect, MakeLevel(1, "L1"), 100.0f, 3));
    flow.completed->Push(Result(UserLevelStatus::WinPerfect, MakeLevel(2, "L2"), 100.0f, 3));
    EXPECT_EQ(full.Hits(), 2) << "the next change tries again";
  }
  // A failed write leaves no partial file under the final name.
  EXPECT_FALSE(flow.Exists("userSaveData-en_US.json"));
  EXPECT_GT(flow.Errors(), 0);
  EXPECT_EQ(told, std::vector<StorageNotice>{StorageNotice::ProgressNotSaved}) << "told once";
  // The writer holds on to the live save itself, so the later write includes every merge made
  // since the first failure. That is why both levels are in the file after Stop.
  EXPECT_EQ(flow.writer->Unsaved(), flow.Latest());

  flow.Stop();
  EXPECT_EQ(UserSaveDataJson<float>::LoadSaveData(flow.Read("userSaveData-en_US.json"))->NbLevels(), 2)
      << "the end of the run writes what is still unsaved";
  EXPECT_EQ(flow.writer->Unsaved(), nullptr);

  Flow next;
  next.Start();
  next.completed->Push(Result(UserLevelStatus::WinPerfect, MakeLevel(1, "L1"), 100.0f, 3));
  EXPECT_EQ(next.writer->Unsaved(), nullptr);
  EXPECT_FALSE(next.notices->WasRaised(StorageNotice::ProgressNotSaved)) << "a write that succeeds tells nothing";
}

// ---- a save left in a language the game no longer offers

struct ConvertCase {
  const char* name;
  ::Localization::DeviceLanguageNotAvailableSignal signal;
  // Decides whether the default language already has a save, which must win over the copy.
  bool defaultFileExists;
  std::string expectedEnglish;  // the default language's file afterwards ("" when absent)
};
void PrintTo(const ConvertCase& c, std::ostream* os) { *os << c.name; }

class UnknownLanguageSave : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(UnknownLanguageSave, IsCopiedToTheDefaultLanguageNeverOverAnExistingSave) {
  const ConvertCase& c = GetParam();
  testkit::SaveBed bed;
  bed.Write("userSaveData-es_ES.json", kLegacy);
  // Joined into a file name, the code "../userSaveData" gives userSaveData-../userSaveData.json,
  // which normalises lexically to this path. The file gives that case real content that must not
  // end up in the English save.
  bed.Write("userSaveData.json", kLegacy);
  if (c.defaultFileExists) bed.Write("userSaveData-en_US.json", kEnglish);
  auto signals = std::make_shared<PushStream<Common::IObservable<::Localization::DeviceLanguageNotAvailableSignal>>>();
  TryToConvertOldSaveDataInUnknownLanguageController controller(
      signals, std::make_shared<::Localization::test_kit::GameLanguages>(), bed.io, bed.paths);
  controller.Initialize();

  signals->Push(c.signal);

  // An absent file is mapped to an empty string, so one comparison covers both a copied save and
  // no copy at all.
  EXPECT_EQ(bed.Exists("userSaveData-en_US.json") ? bed.Read("userSaveData-en_US.json") : "", c.expectedEnglish);
  EXPECT_EQ(bed.Read("userSaveData-es_ES.json"), kLegacy) << "the source stays";
  controller.Dispose();
}

// The flag in the signal marks a language that came from storage. With it false nothing is copied
// even though the Spanish file exists, and a value that is not a language code, such as NONE, is
// ignored even with the flag true.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnknownLanguageSave,
    ::testing::Values(ConvertCase{"StoredLanguageIsCopied", {"es_ES", true}, false, kLegacy},
                      ConvertCase{"AnExistingDefaultSaveIsKept", {"es_ES", true}, true, kEnglish},
                      ConvertCase{"ADeviceLanguageIsNoStoredSave", {"es_ES", false}, false, ""},
                      ConvertCase{"OnlyALanguageCodeNamesAFile", {"../userSaveData", true}, false, ""},
                      ConvertCase{"NoneIsNoLanguage", {"NONE", true}, false, ""}));

TEST(ConfigPaths, OnlyLanguageCodesBecomeFileNames) {
  const ConfigPaths paths("/data");
  EXPECT_EQ(paths.UserSaveDataPath("de_DE"), std::filesystem::path("/data/userSaveData-de_DE.json"));
  EXPECT_EQ(paths.DailyGameDataPath("it_IT"), std::filesystem::path("/data/dailyGameSaveData-it_IT.json"));
  EXPECT_EQ(paths.OldUserSaveDataPath(), std::filesystem::path("/data/userSaveData.json"));
  // The accepted codes above have two lowercase letters, an underscore and two capitals. Each
  // entry here breaks that shape: "en-US" has the wrong separator, "en_USA" is one letter too
  // long, and "en_U/" and "e1_US" have the right length but a character that is not a letter.
  for (const char* bad : {"", "en", "EN_us", "en-US", "en_USA", "../..", "en_U/", "e1_US"}) {
    EXPECT_THROW(paths.UserSaveDataPath(bad), InvalidLanguageCodeException) << bad;
    EXPECT_THROW(paths.DailyGameDataPath(bad), InvalidLanguageCodeException) << bad;
  }
}

}  // namespace
}  // namespace User
