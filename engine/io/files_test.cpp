#include "engine/io/files.h"

#include <gtest/gtest.h>

#include "engine/testing/test_bed.h"

namespace engine::io {

// Found by argument lookup, so it must sit in the enum's own namespace.
void PrintTo(WriteStage stage, std::ostream* out) { *out << "stage " << static_cast<int>(stage); }

namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  fs::path Path(const std::string& name) const { return dir_.Path() / name; }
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
  const std::vector<uint8_t> bytes = {0, 1, 2, 0xEF, 0xBB, 0xBF, 255};
  ASSERT_TRUE(WriteFileAtomically(Path("a.bin"), bytes));
  EXPECT_EQ(ReadWholeFile(Path("a.bin")).Value(), bytes);

  ASSERT_TRUE(WriteTextFileAtomically(Path("a.bin"), "replaced"));
  EXPECT_EQ(Read(Path("a.bin")), "replaced");
  ASSERT_TRUE(WriteTextFileAtomically(Path("a.bin"), ""));
  EXPECT_EQ(Read(Path("a.bin")), "");
  EXPECT_EQ(Names(), std::vector<std::string>{"a.bin"}) << "no temporary file may stay behind";
}

TEST_F(FilesTest, MissingFileAndMissingFolderAreDifferentKinds) {
  EXPECT_EQ(ReadWholeFile(Path("nothing.json")).Error().kind, IoErrorKind::NotFound);
  EXPECT_EQ(ReadWholeFile(Path("no-folder/nothing.json")).Error().kind, IoErrorKind::FolderNotFound);
  EXPECT_EQ(ReadWholeFile(dir_.Path()).Error().kind, IoErrorKind::IsFolder);
}

TEST_F(FilesTest, WriteIntoAMissingFolderFailsAndCreatesNothing) {
  const IoStatus status = WriteTextFileAtomically(Path("missing/save.json"), "{}");
  ASSERT_FALSE(status);
  EXPECT_EQ(status.Error().kind, IoErrorKind::FolderNotFound);
  EXPECT_FALSE(fs::exists(Path("missing")));
}

TEST_F(FilesTest, WriteOntoAFolderFailsAndLeavesItIntact) {
  ASSERT_TRUE(CreateFolders(Path("save.json")));
  ASSERT_TRUE(WriteTextFileAtomically(Path("save.json/inner.txt"), "kept"));
  const IoStatus status = WriteTextFileAtomically(Path("save.json"), "new");
  ASSERT_FALSE(status);
  EXPECT_EQ(status.Error().kind, IoErrorKind::IsFolder);
  EXPECT_EQ(Read(Path("save.json/inner.txt")), "kept");
  EXPECT_EQ(Names(), std::vector<std::string>{"save.json"});
}

// A write that fails at any stage leaves the old content and no temporary file.
std::string StageName(const ::testing::TestParamInfo<WriteStage>& info) {
  constexpr const char* kNames[] = {"CreateTemporary", "Write", "Flush", "Rename"};
  return kNames[static_cast<int>(info.param)];
}

class FilesFailedWriteTest : public FilesTest, public ::testing::WithParamInterface<WriteStage> {};

TEST_P(FilesFailedWriteTest, KeepsTheOldContent) {
  ASSERT_TRUE(WriteTextFileAtomically(Path("save.json"), "old"));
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

TEST_F(FilesTest, DeleteOfAMissingFileSucceedsButAFolderIsRefused) {
  ASSERT_TRUE(WriteTextFileAtomically(Path("a.txt"), "x"));
  EXPECT_TRUE(DeleteFile(Path("a.txt")));
  EXPECT_FALSE(FileExists(Path("a.txt")));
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
  EXPECT_FALSE(FileExists(Path("x.txt")));
}

TEST_F(FilesTest, ListGivesEntriesByNameWithKindAndSize) {
  ASSERT_TRUE(WriteTextFileAtomically(Path("b.txt"), "12345"));
  ASSERT_TRUE(CreateFolders(Path("a/deep")));
  ASSERT_TRUE(WriteTextFileAtomically(Path("c"), ""));
  const auto entries = ListFolder(dir_.Path());
  ASSERT_TRUE(entries);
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
  EXPECT_EQ(WithoutUtf8Bom("\xEF\xBB\xBFhello"), "hello");
  EXPECT_EQ(WithoutUtf8Bom("hello\xEF\xBB\xBF"), "hello\xEF\xBB\xBF");
  EXPECT_EQ(WithoutUtf8Bom("\xEF\xBB"), "\xEF\xBB");
}

}  // namespace
}  // namespace engine::io
