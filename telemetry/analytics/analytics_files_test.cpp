#include "telemetry/analytics/analytics_files.h"

#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "engine/testing/test_bed.h"

namespace Brovik::Analytics {
namespace analytics_files_test {

using Helpers::FileHelper;

TEST(AnalyticsFileNames, FollowTheSchemaFolderAndTheEightDigitIndex) {
  const FileHelper files("/data");
  EXPECT_EQ(files.GetBinaryFilePath(123, kSchema20100), "/data/20100/ba_batch_00000123.bin");
  EXPECT_EQ(files.GetBinaryFilePath(100000000 + 123, kSchema20100), "/data/20100/ba_batch_00000123.bin");
  EXPECT_EQ(files.GetBinaryFilePath(0, kSchema10000), "/data/ba_batch_00000000.bin");
  EXPECT_EQ(files.GetBinaryFilePath(UINT64_MAX, kSchema20000), "/data/20000/ba_batch_09551615.bin");
  EXPECT_EQ(files.GetPreferencesFilePath(), "/data/ba_prefs.dat");
  EXPECT_EQ(GetNextSchema(kSchema10000), kSchema20000);
  EXPECT_EQ(GetNextSchema(kSchema20100), std::nullopt);
  EXPECT_EQ(GetNextSchema(7), std::nullopt);
}

struct PreferencesFixture : ::testing::Test {
  engine::testing::TempDir dir;
  FileHelper files{dir.Path()};
  std::vector<std::string> errors;
  AnalyticsReport report{.breadcrumb = [](const std::string&) {},
                         .error = [this](const std::string& e) { errors.push_back(e); }};
  static GuidBytes FixedGuid() {
    GuidBytes g{};
    for (size_t i = 0; i < g.size(); ++i) g[i] = static_cast<uint8_t>(0xa0 + i);
    return g;
  }
  std::unique_ptr<Preferences> Build() { return Preferences::Build(files, kSchema20100, KnownVersions(), report, &FixedGuid); }
  void WriteRaw(std::vector<uint8_t> bytes) {
    ASSERT_TRUE(engine::io::WriteFileAtomically(files.GetPreferencesFilePath(), bytes).Ok());
  }
  std::vector<uint8_t> ReadRaw() { return engine::io::ReadWholeFile(files.GetPreferencesFilePath()).Value(); }
  static std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes, size_t size) {
    bytes.resize(size);
    return bytes;
  }
  static std::vector<uint8_t> File(uint16_t version, uint64_t current, uint64_t oldest, std::optional<uint32_t> schema) {
    std::vector<uint8_t> b;
    auto put = [&b](uint64_t v, int n) {
      for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    put(version, 2);
    for (int i = 0; i < 16; ++i) b.push_back(static_cast<uint8_t>(i + 1));
    put(current, 8);
    put(oldest, 8);
    if (schema) put(*schema, 4);
    return b;
  }
};

TEST_F(PreferencesFixture, AFreshInstallationStartsAtBatchOneAndWritesThirtyEightBytes) {
  auto prefs = Build();
  EXPECT_EQ(prefs->CurrentBatchIndex(), 1u);
  EXPECT_EQ(prefs->OldestBatchIndex(), 0u);
  EXPECT_EQ(prefs->LastSchemaKnown(), kSchema20100);
  EXPECT_TRUE(prefs->Write());
  const auto bytes = ReadRaw();
  ASSERT_EQ(bytes.size(), Preferences::kFileSize);
  EXPECT_EQ(bytes[0], 2);
  EXPECT_EQ(bytes[1], 0);
  EXPECT_EQ(bytes[2], 0xa0);
  EXPECT_EQ(bytes[18], 1);
  EXPECT_EQ(GuidText(FixedGuid()), "a3a2a1a0a5a4a7a6a8a9aaabacadaeaf");
}

TEST_F(PreferencesFixture, FilesOfEveryVersionAndLengthAreReadOrRepaired) {
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    uint64_t current, oldest;
    uint32_t schema;
    bool keepsGuid;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"version 2", File(2, 7, 3, kSchema20000), 7, 3, kSchema20000, true, nullptr},
      {"version 1 reads schema 10000", File(1, 5, 2, std::nullopt), 5, 2, kSchema10000, true, nullptr},
      {"version 3 starts afresh", File(3, 9, 9, kSchema20100), 1, 0, kSchema20100, false,
       "[Quibbet] - Preferences - Cannot read preferences version 3"},
      {"ten bytes: no whole GUID", Truncated(File(2, 4, 4, kSchema20100), 10), 1, 0, kSchema20100, false, "[Quibbet] - Preferences - Read prefs failed"},
      {"extreme counters", File(2, UINT64_MAX, UINT64_MAX - 1, UINT32_MAX), UINT64_MAX, UINT64_MAX - 1, UINT32_MAX,
       true, nullptr},
      {"oldest above current is pulled down", File(2, 4, 9, kSchema20100), 4, 4, kSchema20100, true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    WriteRaw(c.file);
    auto prefs = Build();
    EXPECT_EQ(prefs->CurrentBatchIndex(), c.current);
    EXPECT_EQ(prefs->OldestBatchIndex(), c.oldest);
    EXPECT_EQ(prefs->LastSchemaKnown(), c.schema);
    EXPECT_EQ(prefs->Guid()[0], c.keepsGuid ? 1 : 0xa0);
    if (c.error)
      EXPECT_EQ(errors, std::vector<std::string>{c.error});
    else
      EXPECT_TRUE(errors.empty());
    ASSERT_TRUE(prefs->Write());
    const auto rewritten = Preferences::Decode(ReadRaw());
    ASSERT_TRUE(rewritten.has_value()) << "every write is version 2, 38 bytes";
    EXPECT_EQ(rewritten->version, 2);
    EXPECT_EQ(rewritten->currentBatchIndex, c.current);
    EXPECT_EQ(rewritten->lastSchemaKnown, c.schema);
  }
}

TEST_F(PreferencesFixture, AnUnchangedObjectDoesNotTouchTheFile) {
  WriteRaw(File(2, 0, 0, kSchema20100));
  auto prefs = Build();
  EXPECT_FALSE(prefs->Dirty());
  ASSERT_TRUE(engine::io::DeleteFile(files.GetPreferencesFilePath()).Ok());
  EXPECT_TRUE(prefs->Write());
  EXPECT_FALSE(engine::io::FileExists(files.GetPreferencesFilePath()));
  prefs->SetOldestBatchIndex(0);
  EXPECT_FALSE(prefs->Dirty()) << "setting the same value is no change";
}

TEST_F(PreferencesFixture, BatchFilesLeftByALostRunMoveTheCurrentIndexPastThem) {
  WriteRaw(File(2, 7, 5, kSchema20100));
  ASSERT_TRUE(engine::io::CreateFolders(files.GetRootPathForSchema(kSchema20100)).Ok());
  for (uint64_t i : {7, 8})
    ASSERT_TRUE(engine::io::WriteFileAtomically(files.GetBinaryFilePath(i, kSchema20100), std::vector<uint8_t>{1}).Ok());
  EXPECT_EQ(Build()->CurrentBatchIndex(), 9u);
}

TEST_F(PreferencesFixture, AFailedWriteReportsAndIsNotRetriedUntilAChange) {
  auto prefs = Build();
  {
    engine::io::ScopedWriteFault fault(files.GetPreferencesFilePath(), engine::io::WriteStage::Rename,
                                       engine::io::IoErrorKind::NoSpace);
    EXPECT_FALSE(prefs->Write());
    EXPECT_TRUE(prefs->Write()) << "clean after the failed attempt";
  }
  EXPECT_EQ(errors, std::vector<std::string>{"[Quibbet] - Preferences - Write failed"});
  EXPECT_FALSE(engine::io::FileExists(files.GetPreferencesFilePath()));
  prefs->SetCurrentBatchIndex(2);
  EXPECT_TRUE(prefs->Write());
  EXPECT_TRUE(engine::io::FileExists(files.GetPreferencesFilePath()));
}

}  // namespace analytics_files_test
}  // namespace Brovik::Analytics
