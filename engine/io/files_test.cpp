/*
 * Checks the file primitives on a real file system, with every FilesTest case working inside its
 * own TempDir. Most cases write through the atomic writers, read back through Read, and then
 * compare Names() with an exact list, which is how a leftover temporary file is noticed. Failures
 * come from three sources: real path conditions, a ScopedWriteFault, and a forked child killed in
 * the middle of a write.
 */
#include "engine/io/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "engine/testing/test_bed.h"

namespace engine::io {

// Found by argument lookup, so it must sit in the enum's own namespace.
void PrintTo(WriteStage stage, std::ostream* out) { *out << "stage " << static_cast<int>(stage); }

namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  fs::path Path(const std::string& name) const { return dir_.Path() / name; }
  // Turns a failed read into its kind in angle brackets, such as "<NotFound>", so that a
  // comparison with the expected text fails and shows the reason.
  std::string Read(const fs::path& path) const {
    auto text = ReadTextFile(path);
    return text ? text.Value() : "<" + std::string(ToString(text.Error().kind)) + ">";
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : ListFolder(dir_.Path()).Value()) names.push_back(entry.name);
    return names;
  }
  engine::testing::TempDir dir_;
};

TEST_F(FilesTest, WriteThenReadGivesTheSameBytes) {
  // The zero byte and the EF BB BF sequence in the middle would reveal a read or write that stops
  // at a null or strips a byte-order mark.
  const std::vector<uint8_t> bytes = {0, 1, 2, 0xEF, 0xBB, 0xBF, 255};
  ASSERT_TRUE(WriteFileAtomically(Path("a.bin"), bytes));
  EXPECT_EQ(ReadWholeFile(Path("a.bin")).Value(), bytes);

  ASSERT_TRUE(WriteTextFileAtomically(Path("a.bin"), "replaced"));
  EXPECT_EQ(Read(Path("a.bin")), "replaced");
  // An empty write must still replace the file: it ends at 0 bytes, not at the earlier 8.
  ASSERT_TRUE(WriteTextFileAtomically(Path("a.bin"), ""));
  EXPECT_EQ(Read(Path("a.bin")), "");
  EXPECT_EQ(Names(), std::vector<std::string>{"a.bin"}) << "no temporary file may stay behind";
}

// The aligned read gives the same bytes and the same errors, zeros after them.
TEST_F(FilesTest, AnAlignedReadGivesTheSameBytesOrTheSameError) {
  const std::vector<uint8_t> bytes = {0, 1, 2, 0xEF, 0xBB, 0xBF, 255};
  ASSERT_TRUE(WriteFileAtomically(Path("a.bin"), bytes));
  const auto read = ReadWholeFileAligned(Path("a.bin"));
  ASSERT_TRUE(read) << read.Error().message;
  const AlignedBytes& aligned = read.Value();
  EXPECT_EQ(std::vector<uint8_t>(aligned.data(), aligned.data() + aligned.size()), bytes);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned.data()) % AlignedBytes::kAlignment, 0u);
  // Reads past size() on purpose: the kZeroTail bytes behind the content belong to the buffer and
  // must be zero.
  for (size_t i = 0; i < AlignedBytes::kZeroTail; ++i) ASSERT_EQ(aligned.data()[bytes.size() + i], 0) << i;
  ASSERT_TRUE(WriteTextFileAtomically(Path("empty"), ""));
  EXPECT_TRUE(ReadWholeFileAligned(Path("empty")).Value().empty());

  // Path("") is the test folder itself with a trailing separator, so the three cases are a missing
  // file, a missing folder and a folder read as a file.
  for (const auto& path : {Path("missing.bin"), Path("no-folder") / "missing.bin", Path("")}) {
    const auto plain = ReadWholeFile(path);
    const auto inAligned = ReadWholeFileAligned(path);
    ASSERT_FALSE(plain);
    ASSERT_FALSE(inAligned) << path;
    EXPECT_EQ(inAligned.Error().kind, plain.Error().kind) << path;
  }
}

TEST_F(FilesTest, MissingFileAndMissingFolderAreDifferentKinds) {
  EXPECT_EQ(ReadWholeFile(Path("nothing.json")).Error().kind, IoErrorKind::NotFound);
  EXPECT_EQ(ReadWholeFile(Path("no-folder/nothing.json")).Error().kind, IoErrorKind::FolderNotFound);
  EXPECT_EQ(ReadWholeFile(dir_.Path()).Error().kind, IoErrorKind::IsFolder);
}

TEST_F(FilesTest, WriteIntoAMissingFolderFailsAndCreatesNothing) {
  const IoStatus status = WriteTextFileAtomically(Path("missing/save.json"), "{}");
  // Must stop the test here, because IoStatus::Error() throws std::logic_error on a success.
  ASSERT_FALSE(status);
  EXPECT_EQ(status.Error().kind, IoErrorKind::FolderNotFound);
  EXPECT_FALSE(fs::exists(Path("missing")));
}

TEST_F(FilesTest, WriteOntoAFolderFailsAndLeavesItIntact) {
  ASSERT_TRUE(CreateFolders(Path("save.json")));
  // The inner file is the witness that the refused write neither replaced nor emptied the folder.
  ASSERT_TRUE(WriteTextFileAtomically(Path("save.json/inner.txt"), "kept"));
  const IoStatus status = WriteTextFileAtomically(Path("save.json"), "new");
  ASSERT_FALSE(status);
  EXPECT_EQ(status.Error().kind, IoErrorKind::IsFolder);
  EXPECT_EQ(Read(Path("save.json/inner.txt")), "kept");
  EXPECT_EQ(Names(), std::vector<std::string>{"save.json"});
}

// A write that fails at any stage leaves the old content and no temporary file.
std::string StageName(const ::testing::TestParamInfo<WriteStage>& info) {
  // Indexed by the enum's value, so the order must follow WriteStage: Flush is 2 and gives
  // "Flush". A new stage needs its name here too. GoogleTest accepts only letters, digits and
  // underscores in these names, and they must be unique.
  constexpr const char* kNames[] = {"CreateTemporary", "Write", "Flush", "Rename"};
  return kNames[static_cast<int>(info.param)];
}

// Adds only WithParamInterface, since FilesTest already brings in ::testing::Test; TestWithParam
// would bring in a second copy of that base.
class FilesFailedWriteTest : public FilesTest, public ::testing::WithParamInterface<WriteStage> {};

TEST_P(FilesFailedWriteTest, KeepsTheOldContent) {
  ASSERT_TRUE(WriteTextFileAtomically(Path("save.json"), "old"));
  // Set up after the first write, which it would otherwise stop as well. NoSpace differs from the
  // default Failed, so the kind checked below shows that the fault's own kind reaches the caller.
  ScopedWriteFault fault(Path("save.json"), GetParam(), IoErrorKind::NoSpace);
  const IoStatus status = WriteTextFileAtomically(Path("save.json"), "new content");
  ASSERT_FALSE(status);
  EXPECT_EQ(status.Error().kind, IoErrorKind::NoSpace);
  EXPECT_EQ(fault.Hits(), 1);
  EXPECT_EQ(Read(Path("save.json")), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"save.json"});
}

INSTANTIATE_TEST_SUITE_P(EveryStage, FilesFailedWriteTest,
                         ::testing::Values(WriteStage::CreateTemporary, WriteStage::Write, WriteStage::Flush,
                                           WriteStage::Rename),
                         StageName);

TEST_F(FilesTest, AFaultTouchesOnlyItsOwnFile) {
  ScopedWriteFault fault(Path("a.txt"), WriteStage::Rename);
  EXPECT_TRUE(WriteTextFileAtomically(Path("b.txt"), "fine"));
  EXPECT_FALSE(WriteTextFileAtomically(Path("a.txt"), "refused"));
  EXPECT_EQ(Names(), std::vector<std::string>{"b.txt"});
}

TEST_F(FilesTest, AnyLegalNameCanBeWritten) {
  std::vector<std::string> names;
  // A temporary's name is 1 + 226 + 1 + 16 + 11 = 255 bytes when the name part is full, so 226 is
  // the longest name kept whole and 227 the first one cut.
  for (const size_t length : {size_t{1}, size_t{226}, size_t{227}, size_t{243}, size_t{244}, size_t{250}, size_t{255}}) {
    names.push_back(std::string(length - 1, 'n') + std::to_string(length % 10));
  }
  std::string accented;  // 255 bytes: the temporary's copy of the name must not cut a character
  // 127 two-byte characters make 254 bytes, and the final "x" brings the name to 255.
  for (int i = 0; i < 127; ++i) accented += "\xC3\xA9";
  names.push_back(accented + "x");
  // Two long names that differ only after the part a temporary keeps.
  names.push_back(std::string(254, 'p') + "1");
  names.push_back(std::string(254, 'p') + "2");
  for (const std::string& name : names) {
    ASSERT_TRUE(WriteTextFileAtomically(Path(name), "first " + name)) << name.size() << " bytes";
    ASSERT_TRUE(WriteTextFileAtomically(Path(name), "second " + name)) << name.size() << " bytes";
  }
  // Reads only after all names are written, so a write that landed on another name's file would
  // show up here.
  for (const std::string& name : names) EXPECT_EQ(Read(Path(name)), "second " + name) << name.size() << " bytes";
  // std::string compares bytes as unsigned, so the accented name sorts after the ASCII ones.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(Names(), names) << "no temporary file stays behind";
}

// Kills a process that keeps rewriting `target` at a moment when its temporary
// file is there, and answers the name of the temporary the crash left behind.
std::string CrashDuringAWrite(const fs::path& target) {
  const auto temporaries = [&] {
    std::vector<std::string> found;
    for (const auto& entry : ListFolder(target.parent_path()).Value()) {
      // Matches the temporary's leading dot and the uncut target name, so the target must be at
      // most 226 bytes long.
      if (entry.name.starts_with("." + target.filename().string() + ".")) found.push_back(entry.name);
    }
    return found;
  };
  if (!WriteTextFileAtomically(target, "before")) return {};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const pid_t child = ::fork();
    if (child == 0) {
      // 4 MiB per write keeps each temporary in place long enough for the parent to see it.
      const std::vector<uint8_t> bytes(4 << 20, 'x');
      // The child never leaves this loop, so it cannot run on into the parent's test code; only
      // SIGKILL ends it.
      for (;;) (void)WriteFileAtomically(target, bytes);
    }
    for (long spins = 0; temporaries().empty() && spins < 10'000'000; ++spins) {
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The kill may land just after the rename, leaving nothing behind; then another child is
    // tried.
    if (const auto left = temporaries(); !left.empty()) return left.front();
  }
  return {};
}

TEST_F(FilesTest, TheNextWriteRemovesWhatACrashedWriteOfTheSameFileLeft) {
  const std::string left = CrashDuringAWrite(Path("save.json"));
  ASSERT_FALSE(left.empty()) << "no write was caught in the middle";
  const std::string other = CrashDuringAWrite(Path("other.json"));
  ASSERT_FALSE(other.empty());
  // Another abandoned temporary of the same file, and one a live writer holds.
  const std::string prefix = left.substr(0, left.size() - 6);
  ASSERT_TRUE(WriteTextFileAtomically(Path("stand-in"), "abandoned"));
  // The prefix is the crashed name without its six random characters, so this name looks like one
  // more temporary of save.json with no process holding it.
  fs::rename(Path("stand-in"), Path(prefix + "zzzzzz"));
  ASSERT_TRUE(WriteTextFileAtomically(Path("stand-in"), "in use"));
  fs::rename(Path("stand-in"), Path(prefix + "live00"));
  const int held = ::open(Path(prefix + "live00").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  // A flock lock belongs to the open file description, so it conflicts even with another open in
  // this same process. That lets the test play the live writer itself.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  ASSERT_TRUE(WriteTextFileAtomically(Path("save.json"), "after the crash"));
  EXPECT_EQ(Read(Path("save.json")), "after the crash");
  std::vector<std::string> expected = {other, prefix + "live00", "other.json", "save.json"};
  std::sort(expected.begin(), expected.end());
  // The crashed temporary and "zzzzzz" are gone; the locked one stays, and so does the one
  // belonging to other.json.
  EXPECT_EQ(Names(), expected) << "only the abandoned temporaries of save.json go";
  ::close(held);
  ASSERT_TRUE(WriteTextFileAtomically(Path("save.json"), "again"));
  EXPECT_FALSE(fs::exists(Path(prefix + "live00"))) << "once its writer is gone it goes too";

  // Only other.json's temporary is left by now, hence 1.
  EXPECT_EQ(RemoveAbandonedTemporaryFiles(dir_.Path()), 1) << "the sweep takes any file's";
  EXPECT_EQ(Names(), (std::vector<std::string>{"other.json", "save.json"}));
}

TEST_F(FilesTest, DeleteOfAMissingFileSucceedsButAFolderIsRefused) {
  ASSERT_TRUE(WriteTextFileAtomically(Path("a.txt"), "x"));
  EXPECT_TRUE(DeleteFile(Path("a.txt")));
  EXPECT_FALSE(FileExists(Path("a.txt")));
  // The second delete finds nothing and must still succeed.
  EXPECT_TRUE(DeleteFile(Path("a.txt")));
  ASSERT_TRUE(CreateFolders(Path("folder")));
  const IoStatus status = DeleteFile(Path("folder"));
  ASSERT_FALSE(status);
  EXPECT_EQ(status.Error().kind, IoErrorKind::IsFolder);
  EXPECT_TRUE(FolderExists(Path("folder")));
}

TEST_F(FilesTest, CopyReplacesTheDestinationOnlyWhenAsked) {
  ASSERT_TRUE(WriteTextFileAtomically(Path("from.txt"), "source"));
  ASSERT_TRUE(WriteTextFileAtomically(Path("to.txt"), "destination"));

  const IoStatus refused = CopyFile(Path("from.txt"), Path("to.txt"), /*overwrite=*/false);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.Error().kind, IoErrorKind::AlreadyExists);
  EXPECT_EQ(Read(Path("to.txt")), "destination");

  EXPECT_TRUE(CopyFile(Path("from.txt"), Path("to.txt"), /*overwrite=*/true));
  EXPECT_EQ(Read(Path("to.txt")), "source");
  EXPECT_TRUE(CopyFile(Path("from.txt"), Path("new.txt"), /*overwrite=*/false));
  EXPECT_EQ(Read(Path("new.txt")), "source");

  EXPECT_EQ(CopyFile(Path("none.txt"), Path("x.txt"), true).Error().kind, IoErrorKind::NotFound);
  // A missing source must not leave an empty destination behind.
  EXPECT_FALSE(FileExists(Path("x.txt")));
}

TEST_F(FilesTest, ListGivesEntriesByNameWithKindAndSize) {
  ASSERT_TRUE(WriteTextFileAtomically(Path("b.txt"), "12345"));
  ASSERT_TRUE(CreateFolders(Path("a/deep")));
  ASSERT_TRUE(WriteTextFileAtomically(Path("c"), ""));
  const auto entries = ListFolder(dir_.Path());
  ASSERT_TRUE(entries);
  // Size 0 occurs for both the folder and the empty file, so isFolder tells them apart. "deep" is
  // absent because only direct entries are listed.
  EXPECT_EQ(entries.Value(), (std::vector<FolderEntry>{{"a", true, 0}, {"b.txt", false, 5}, {"c", false, 0}}));
  EXPECT_EQ(ListFolder(Path("none")).Error().kind, IoErrorKind::FolderNotFound);
}

TEST_F(FilesTest, FreeBytesOfTheFolderIsMeasured) {
  auto free = FreeBytes(dir_.Path());
  ASSERT_TRUE(free) << free.Error().message;
  EXPECT_GT(free.Value(), 0u);
  EXPECT_FALSE(FreeBytes(Path("none")));
}

TEST(WithoutUtf8Bom, DropsOnlyALeadingMark) {
  // A hex escape takes in every hex digit that follows; "hello" is fine because h is not one, but
  // text starting with a to f would need a split literal.
  EXPECT_EQ(WithoutUtf8Bom("\xEF\xBB\xBFhello"), "hello");
  EXPECT_EQ(WithoutUtf8Bom("hello\xEF\xBB\xBF"), "hello\xEF\xBB\xBF");
  // Two of the mark's three bytes are not a mark and stay.
  EXPECT_EQ(WithoutUtf8Bom("\xEF\xBB"), "\xEF\xBB");
}

}  // namespace
}  // namespace engine::io
