/*
 * Exercises the file service on real files in a temporary folder, with engine faults injected
 * where a write has to fail. The fixture can read and plant raw bytes past the service, so tests
 * see what is really stored and can supply files the service would not write itself. A second
 * fixture covers the move from an old save file to a new one. Log captures count the exception
 * entries, and each must be open before the call it observes.
 */
#include "platform/io/io_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/testing/test_bed.h"
#include "platform/io/io_test_kit.h"

namespace Common::IO {
namespace {

namespace fs = std::filesystem;
using engine::core::LogLevel;
using engine::core::ScopedLogCapture;

using testkit::kKey;
using testkit::kVector;

struct Save {
  int level = 0;
  bool operator==(const Save&) const = default;
};
// A type of its own, so the migration template has to go through the converter and cannot pass an
// old value off as a new one.
struct OldSave {
  std::string level;
};

// The number starts at index 6, after "level=", so "level=12" gives 12. A missing prefix or a
// non-number throws, which the service has to report as a failed conversion.
Save ParseSave(const std::string& text) {
  if (!text.starts_with("level=")) throw std::invalid_argument("not a save");
  return {std::stoi(text.substr(6))};
}
std::string WriteSave(const Save& save) { return "level=" + std::to_string(save.level); }
// Accepts any text, so bad old content fails only later, in ConvertOld.
OldSave ParseOld(const std::string& text) { return {text}; }
Save ConvertOld(const OldSave& old) { return {std::stoi(old.level)}; }

class IoServiceTest : public ::testing::Test {
 protected:
  fs::path Path(const std::string& name) const { return dir_.Path() / name; }
  // Reads through the engine and not the service, so an encrypted file shows its Base64. Any
  // failed read gives "<missing>".
  std::string Raw(const fs::path& path) const {
    auto text = engine::io::ReadTextFile(path);
    return text ? text.Value() : "<missing>";
  }
  // Stores the bytes exactly as given. The ASSERT ends only this helper on failure, which is why
  // it returns void.
  void WriteRaw(const fs::path& path, std::string_view bytes) {
    ASSERT_TRUE(engine::io::WriteTextFileAtomically(path, bytes));
  }

  // GoogleTest builds a new fixture for each test, so no files carry over from one test to the
  // next.
  engine::testing::TempDir dir_;
  IoService io_{kKey, kVector};
};

TEST_F(IoServiceTest, TextsRoundTripPlainAndEncrypted) {
  // Covers an empty text, one of exactly one cipher block, characters of several bytes and a text
  // of many blocks. All go to the same path, so each write also replaces the one before.
  const std::string texts[] = {"", "{\"a\":1}", "0123456789abcdef", "héllo wörld ✓", std::string(5000, 'z')};
  for (const bool encrypted : {false, true}) {
    for (const std::string& text : texts) {
      ASSERT_TRUE(io_.SafeWriteText(Path("f.txt"), text, encrypted).IsOk());
      const auto read = io_.SafeReadText(Path("f.txt"), encrypted);
      ASSERT_TRUE(read.IsOk());
      EXPECT_EQ(read.UnsafeUnwrap(), text);
      if (!encrypted) {
        EXPECT_EQ(Raw(Path("f.txt")), text) << "plain files hold the bare UTF-8";
      }
    }
  }
}

TEST_F(IoServiceTest, EncryptedFilesHaveTheStatedBase64Lengths) {
  ASSERT_TRUE(io_.SafeWriteText(Path("empty.enc"), "", true).IsOk());
  // Even an empty text gets a full padding block; 16 bytes make six Base64 groups of four
  // characters.
  EXPECT_EQ(Raw(Path("empty.enc")).size(), 24u) << "one cipher block";

  ASSERT_TRUE(io_.SafeWriteText(Path("sixteen.enc"), "0123456789abcdef", true).IsOk());
  const std::string sixteen = Raw(Path("sixteen.enc"));
  // A text of 16 bytes pads to 32, which is ten groups of three and two bytes over: 11 × 4 = 44
  // characters, the last of them a single "=".
  EXPECT_EQ(sixteen.size(), 44u) << "two cipher blocks";
  EXPECT_TRUE(sixteen.ends_with("=") && !sixteen.ends_with("=="));
  EXPECT_EQ(sixteen.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(IoService::DecryptString(sixteen, kKey, kVector), "0123456789abcdef");
  // The same text, key and vector always give the same cipher text, so the stored file can be
  // compared directly.
  EXPECT_EQ(IoService::EncryptString("0123456789abcdef", kKey, kVector), sixteen);
}

TEST_F(IoServiceTest, ReadingDropsAByteOrderMark) {
  WriteRaw(Path("utf8.json"), "\xEF\xBB\xBFlevel=4");
  // The explicit length is needed because the literal holds NUL bytes: 2 for the mark and 7 units
  // of 2 make 16. The digit is written as \x35 since "\0" followed by "5" would be read as one
  // octal escape.
  WriteRaw(Path("utf16le.json"), std::string("\xFF\xFEl\0e\0v\0e\0l\0=\0\x35\0", 16));
  WriteRaw(Path("utf16be.json"), std::string("\xFE\xFF\0l\0e\0v\0e\0l\0=\0\x36", 16));
  EXPECT_EQ(io_.SafeReadFileAndConvert(Path("utf8.json"), ParseSave, false).UnsafeUnwrap(), Save{4});
  EXPECT_EQ(io_.SafeReadFileAndConvert(Path("utf16le.json"), ParseSave, false).UnsafeUnwrap(), Save{5});
  EXPECT_EQ(io_.SafeReadFileAndConvert(Path("utf16be.json"), ParseSave, false).UnsafeUnwrap(), Save{6});

  const std::string base64 = IoService::EncryptString("level=7", kKey, kVector);
  // Shows the order of the steps in a read: the mark has to go before the Base64 is decoded.
  WriteRaw(Path("bom.enc"), "\xEF\xBB\xBF" + base64);
  EXPECT_EQ(io_.SafeReadFileAndConvert(Path("bom.enc"), ParseSave, true).UnsafeUnwrap(), Save{7});
}

TEST_F(IoServiceTest, EncryptedReadIgnoresWhiteSpaceInTheBase64) {
  std::string base64 = IoService::EncryptString("level=12", kKey, kVector);
  // "level=12" fits in one block, so the Base64 has 24 characters and the break at index 10 falls
  // inside a group of four.
  base64.insert(10, "\r\n  ");
  WriteRaw(Path("wrapped.enc"), "\n" + base64 + "\n");
  EXPECT_EQ(io_.SafeReadFileAndConvert(Path("wrapped.enc"), ParseSave, true).UnsafeUnwrap(), Save{12});
}

TEST_F(IoServiceTest, WrongKeyOrWrongModeIsAnOrdinaryError) {
  ASSERT_TRUE(io_.SafeWriteText(Path("secret.enc"), "level=3", true).IsOk());
  ASSERT_TRUE(io_.SafeWriteText(Path("plain.txt"), "level=3", false).IsOk());
  // This key also has 16 bytes, so it passes the size check and the failure comes from the
  // decryption itself.
  IoService other("OtherKey87654321", kVector);
  const auto wrongKey = other.SafeReadText(Path("secret.enc"), true);
  // "level=3" is refused as Base64, because data follows the "=".
  const auto plainAsEncrypted = io_.SafeReadText(Path("plain.txt"), true);
  ASSERT_TRUE(wrongKey.IsErr());
  ASSERT_TRUE(plainAsEncrypted.IsErr());
  EXPECT_FALSE(IsFileNotFound(wrongKey.UnsafeGetErr()));
  EXPECT_FALSE(IsFileNotFound(plainAsEncrypted.UnsafeGetErr()));
  EXPECT_TRUE(io_.SafeReadFileAndConvert(Path("secret.enc"), ParseSave, false).IsErr())
      << "the Base64 text is no save";

  IoService badKey("short", kVector);
  // The wrong key size raises before any file is touched, so no file may appear.
  EXPECT_TRUE(badKey.SafeWriteText(Path("x.enc"), "level=1", true).IsErr());
  EXPECT_FALSE(fs::exists(Path("x.enc")));
}

TEST_F(IoServiceTest, MissingFileAndMissingFolderAreTold) {
  const auto missing = io_.SafeReadText(Path("none.json"), false);
  const auto noFolder = io_.SafeReadText(Path("nofolder/none.json"), false);
  EXPECT_TRUE(IsFileNotFound(missing.UnsafeGetErr()));
  // A missing folder has its own exception class, which IsFileNotFound does not accept.
  EXPECT_FALSE(IsFileNotFound(noFolder.UnsafeGetErr()));
}

TEST_F(IoServiceTest, ReadWithDefaultFollowsTheLoggingRule) {
  WriteRaw(Path("bad.json"), "garbage");
  struct Case {
    const char* file;
    bool logFileNotFound;
    bool logException;
    size_t expectedLogs;
  };
  // A missing file is logged only with the first flag and a bad one only with the second. With
  // both flags set, a missing file still gives one entry, not two, because the two conditions
  // exclude each other.
  const Case cases[] = {
      {"none.json", false, true, 0}, {"none.json", true, false, 1}, {"bad.json", false, true, 1},
      {"bad.json", true, false, 0},  {"none.json", true, true, 1},  {"bad.json", false, false, 0},
  };
  for (const Case& c : cases) {
    // Opened anew for each case, so that the counts start at zero.
    ScopedLogCapture log;
    int defaults = 0;
    // The comma expression counts the call and then yields the default. A level of -1 occurs in no
    // file here, so it marks a value that came from the default.
    const Save save = io_.SafeReadFileAndConvertIfPresentOrDefault(
        Path(c.file), ParseSave, [&] { return ++defaults, Save{-1}; }, false, c.logFileNotFound, c.logException);
    EXPECT_EQ(save, Save{-1});
    EXPECT_EQ(defaults, 1);
    EXPECT_EQ(log->Count(LogLevel::Exception), c.expectedLogs) << c.file << c.logFileNotFound << c.logException;
    EXPECT_EQ(log->Entries().size(), c.expectedLogs) << "only exception entries, no text";
  }
}

TEST_F(IoServiceTest, ReadWithDefaultCallsTheDefaultOnlyOnFailureAndLetsItsExceptionOut) {
  ASSERT_TRUE(io_.SafeWriteText(Path("good.json"), "level=9", true).IsOk());
  // An exception of the default function is not caught by the service, so a needless call would
  // fail this test.
  const Save save = io_.SafeReadFileAndConvertIfPresentOrDefault(
      Path("good.json"), ParseSave, []() -> Save { throw std::logic_error("not called"); }, true, true, true);
  EXPECT_EQ(save, Save{9});
  EXPECT_THROW(io_.SafeReadFileAndConvertIfPresentOrDefault(
                   Path("none.json"), ParseSave, []() -> Save { throw std::logic_error("default fails"); }, true,
                   false, false),
               std::logic_error);
}

class MigrationTest : public IoServiceTest {
 protected:
  // Fixes the arguments that the migration tests share: the new file is encrypted, the old one is
  // plain, and missing files are not logged.
  Save Migrate(bool writeNew, bool deleteOld, bool logException = true) {
    return io_.SafeReadFileAndConvertIfPresentOrTryOldPathOrDefault(
        Path("new.json"), Path("old.json"), ParseSave, ParseOld, ConvertOld, WriteSave,
        [this] { return ++defaults_, Save{-1}; }, true, false, false, logException, writeNew, deleteOld);
  }
  // Counts the calls of the default function, which may run only when neither file gives a value.
  int defaults_ = 0;
};

TEST_F(MigrationTest, AValidNewFileWinsAndLeavesTheOldOne) {
  ASSERT_TRUE(io_.SafeWriteText(Path("new.json"), "level=5", true).IsOk());
  WriteRaw(Path("old.json"), "2");
  // Both flags are set, yet the old file stays: a readable new file returns before the old path is
  // looked at.
  EXPECT_EQ(Migrate(true, true), Save{5});
  EXPECT_EQ(Raw(Path("old.json")), "2");
}

TEST_F(MigrationTest, AConvertedOldFileIsWrittenEncryptedAndDeleted) {
  WriteRaw(Path("old.json"), "8");
  EXPECT_EQ(Migrate(true, true), Save{8});
  EXPECT_FALSE(fs::exists(Path("old.json")));
  // Decrypting the raw file proves that the new format and the new file's encryption were used,
  // not a copy of the old text.
  EXPECT_EQ(IoService::DecryptString(Raw(Path("new.json")), kKey, kVector), "level=8");
  EXPECT_EQ(defaults_, 0);
}

TEST_F(MigrationTest, FlagsDecideWhatIsWrittenAndDeleted) {
  struct Case {
    bool writeNew, deleteOld, newExists, oldExists;
  };
  // In the first case the old file stays although deletion is asked for, because deletion depends
  // on a successful write and none was requested.
  for (const Case c : {Case{false, true, false, true}, Case{true, false, true, true}, Case{false, false, false, true}}) {
    // The second case leaves a new file behind; without this the third would read it instead of
    // migrating, and would find it where none is expected.
    engine::io::DeleteFile(Path("new.json"));
    WriteRaw(Path("old.json"), "3");
    EXPECT_EQ(Migrate(c.writeNew, c.deleteOld), Save{3});
    EXPECT_EQ(fs::exists(Path("new.json")), c.newExists) << c.writeNew << c.deleteOld;
    EXPECT_EQ(fs::exists(Path("old.json")), c.oldExists) << c.writeNew << c.deleteOld;
  }
}

TEST_F(MigrationTest, AFailedWriteKeepsTheOldFileAndStillReturnsTheValue) {
  WriteRaw(Path("old.json"), "6");
  // Fails the write at its last stage, when the content is prepared but not yet in place. The
  // fault has to stay in scope during the migration.
  engine::io::ScopedWriteFault fault(Path("new.json"), engine::io::WriteStage::Rename);
  ScopedLogCapture log;
  EXPECT_EQ(Migrate(true, true), Save{6});
  EXPECT_TRUE(fs::exists(Path("old.json")));
  EXPECT_FALSE(fs::exists(Path("new.json")));
  // The missing new file adds no entry, since Migrate turns the logging of missing files off.
  EXPECT_EQ(log->Count(LogLevel::Exception), 1u) << "the write's error";
}

TEST_F(MigrationTest, NothingToReadGivesTheDefaultAndWritesNothing) {
  ScopedLogCapture log;
  EXPECT_EQ(Migrate(true, true), Save{-1});
  EXPECT_EQ(defaults_, 1);
  EXPECT_FALSE(fs::exists(Path("new.json")));
  EXPECT_EQ(log->Count(LogLevel::Exception), 0u) << "missing files are not logged without logFileNotFoundException";
}

TEST_F(MigrationTest, AFailedConversionGivesTheDefaultAndIsLogged) {
  // ParseOld takes this text, and std::stoi in ConvertOld then throws, so the single log entry
  // comes from the conversion.
  WriteRaw(Path("old.json"), "not a number");
  ScopedLogCapture log;
  EXPECT_EQ(Migrate(true, true), Save{-1});
  // The old file is the only copy of the data, so a failed conversion must not delete it.
  EXPECT_TRUE(fs::exists(Path("old.json")));
  EXPECT_FALSE(fs::exists(Path("new.json")));
  EXPECT_EQ(log->Count(LogLevel::Exception), 1u);
}

TEST_F(IoServiceTest, WritingIntoAMissingFolderFailsAndCreatesNothing) {
  const auto written = io_.SafeSerializeToStringAndWriteDataToFile(Save{1}, WriteSave, Path("missing/save.json"), false);
  std::exception_ptr error;
  // Asserts that there is an error and fetches it in one step; the checks below would mean nothing
  // on a null pointer.
  ASSERT_TRUE(written.TryGetErr(error));
  EXPECT_FALSE(IsFileNotFound(error));
  EXPECT_FALSE(fs::exists(Path("missing")));
}

TEST_F(IoServiceTest, AFailingWriteLeavesTheOldContent) {
  ASSERT_TRUE(io_.SafeSerializeToStringAndWriteDataToFile(Save{1}, WriteSave, Path("s.json"), false).IsOk());
  // Throws before any text exists, so the write is never started.
  const auto badSerializer = [](const Save&) -> std::string { throw std::runtime_error("cannot serialise"); };
  EXPECT_TRUE(io_.SafeSerializeToStringAndWriteDataToFile(Save{2}, badSerializer, Path("s.json"), false).IsErr());
  // Each stage fails in turn, and the fault ends with the loop body, so only one is active at a
  // time. The level differs from the stored one, so a write that got through would show.
  for (const auto stage : {engine::io::WriteStage::Write, engine::io::WriteStage::Flush, engine::io::WriteStage::Rename}) {
    engine::io::ScopedWriteFault fault(Path("s.json"), stage);
    EXPECT_TRUE(io_.SafeSerializeToStringAndWriteDataToFile(Save{3}, WriteSave, Path("s.json"), true).IsErr());
  }
  EXPECT_EQ(Raw(Path("s.json")), "level=1");
  // The folder may hold only s.json; a leftover of any failed stage would raise the count.
  EXPECT_EQ(engine::io::ListFolder(dir_.Path()).Value().size(), 1u) << "no temporary file stays behind";
}

TEST_F(IoServiceTest, CopyReplacesOnlyWithOverWrite) {
  WriteRaw(Path("from.json"), "new");
  WriteRaw(Path("to.json"), "old");
  {
    ScopedLogCapture log;
    // Only the second logging flag is set, so the one entry also shows that an occupied
    // destination is not reported as file-not-found.
    EXPECT_TRUE(io_.SafeCopyFileIfPresent(Path("from.json"), Path("to.json"), false, true, false).IsErr());
    EXPECT_EQ(Raw(Path("to.json")), "old");
    EXPECT_EQ(log->Count(LogLevel::Exception), 1u);
  }
  EXPECT_TRUE(io_.SafeCopyFileIfPresent(Path("from.json"), Path("to.json"), false, true, true).IsOk());
  EXPECT_EQ(Raw(Path("to.json")), "new");
  // Without overWrite a copy still succeeds when the destination is free.
  EXPECT_TRUE(io_.SafeCopyFileIfPresent(Path("from.json"), Path("fresh.json"), false, false, false).IsOk());
  EXPECT_EQ(Raw(Path("fresh.json")), "new");
}

TEST_F(IoServiceTest, CopyOfAMissingSourceIsFileNotFoundAndLoggedByTheRule) {
  // logException stays on in both rounds, so the round with no entries shows that this flag does
  // not cover a missing source.
  for (const bool logFileNotFound : {false, true}) {
    ScopedLogCapture log;
    const auto copied = io_.SafeCopyFileIfPresent(Path("none.json"), Path("to.json"), logFileNotFound, true, true);
    std::exception_ptr error;
    ASSERT_TRUE(copied.TryGetErr(error));
    EXPECT_TRUE(IsFileNotFound(error));
    EXPECT_EQ(log->Count(LogLevel::Exception), logFileNotFound ? 1u : 0u);
  }
  EXPECT_FALSE(fs::exists(Path("to.json")));
}

TEST_F(IoServiceTest, DeleteRemovesAFileAndAcceptsAMissingOne) {
  WriteRaw(Path("a.json"), "x");
  EXPECT_TRUE(io_.SafeDeleteFile(Path("a.json")).IsOk());
  EXPECT_FALSE(fs::exists(Path("a.json")));
  EXPECT_TRUE(io_.SafeDeleteFile(Path("a.json")).IsOk());
  ASSERT_TRUE(engine::io::CreateFolders(Path("folder")));
  // A folder at the path is an error, so success for a missing file does not mean that every
  // failure is swallowed.
  EXPECT_TRUE(io_.SafeDeleteFile(Path("folder")).IsErr());
}

}  // namespace
}  // namespace Common::IO
