/*
 * Tests the file handle against real files in a temporary folder: writes in place, reads at the
 * end of the file, the creation modes, resizing, and the states after a move or a close. The
 * fixture owns the folder, and GoogleTest builds a new fixture for each test, so files don't carry
 * over between tests. Helpers from files.h prepare and inspect content independently of the handle
 * under test.
 */
#include "engine/io/random_access_file.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <array>
#include <string>
#include <stdexcept>
#include <vector>

#include "engine/io/files.h"

namespace engine::io {
namespace {

namespace fs = std::filesystem;

/// A fresh folder of the test's own, removed after it.
class Folder {
 public:
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "velmora-raf-XXXXXX").string();
    // mkdtemp replaces the trailing X characters inside the buffer, so path_ must be taken from
    // pattern after the call.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~Folder() {
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing out of the destructor.
    fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

class RandomAccessFileTest : public ::testing::Test {
 protected:
  fs::path Path(const std::string& name) const { return dir_.Path() / name; }
  Folder dir_;
};

TEST_F(RandomAccessFileTest, WritesAndReadsAtOffsetsInPlace) {
  ASSERT_TRUE(WriteFileAtomically(Path("p.dat"), std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
  auto file = RandomAccessFile::Open(Path("p.dat"), FileAccess::ReadWrite);
  ASSERT_TRUE(file) << file.Error().message;
  ASSERT_TRUE(file.Value().WriteAt(2, std::vector<uint8_t>{30, 40}));
  // The file had 6 bytes, so writing one at offset 8 leaves 6 and 7 as zeros and makes the size 9.
  ASSERT_TRUE(file.Value().WriteAt(8, std::vector<uint8_t>{9}));  // past the end: a zero gap
  EXPECT_EQ(file.Value().Size().Value(), 9u);
  std::array<uint8_t, 4> middle{};
  ASSERT_TRUE(file.Value().ReadExactlyAt(1, middle));
  EXPECT_EQ(middle, (std::array<uint8_t, 4>{2, 30, 40, 5}));
  ASSERT_TRUE(file.Value().Flush());
  ASSERT_TRUE(file.Value().Close());
  EXPECT_EQ(ReadWholeFile(Path("p.dat")).Value(), (std::vector<uint8_t>{1, 2, 30, 40, 5, 6, 0, 0, 9}));
}

TEST_F(RandomAccessFileTest, ReadsAtTheEndAreShortOrRefused) {
  ASSERT_TRUE(WriteFileAtomically(Path("s.dat"), std::vector<uint8_t>{7, 8, 9}));
  auto file = RandomAccessFile::Open(Path("s.dat"), FileAccess::Read);
  ASSERT_TRUE(file);
  std::array<uint8_t, 4> out{};
  // Three bytes with a read starting at 1 leave two to return, though four were asked for.
  // Starting at or beyond the end gives 0 and is no error.
  EXPECT_EQ(file.Value().ReadAt(1, out).Value(), 2u);
  EXPECT_EQ(file.Value().ReadAt(3, out).Value(), 0u);
  EXPECT_EQ(file.Value().ReadAt(100, out).Value(), 0u);
  // The same short read of 2 out of 4 bytes becomes an error here, because ReadExactlyAt compares
  // the count with the span's size.
  const IoStatus exact = file.Value().ReadExactlyAt(1, out);
  ASSERT_FALSE(exact);
  EXPECT_EQ(exact.Error().kind, IoErrorKind::InvalidData);
  const IoStatus write = file.Value().WriteAt(0, std::vector<uint8_t>{1});
  ASSERT_FALSE(write);
  EXPECT_EQ(write.Error().kind, IoErrorKind::AccessDenied) << "opened for reading";
}

TEST_F(RandomAccessFileTest, OpeningFollowsItsCreationMode) {
  // In this table Failed stands for a successful open, so a case can't expect a real Failed error.
  // The size is compared just for opens that succeed.
  struct Case {
    const char* name;
    bool exists;
    FileAccess access;
    FileCreation creation;
    IoErrorKind error;  // Failed: opens
    uint64_t size;      // after opening
  };
  const Case cases[] = {
      {"existing opens as it is", true, FileAccess::ReadWrite, FileCreation::OpenExisting, IoErrorKind::Failed, 3},
      {"missing is not found", false, FileAccess::ReadWrite, FileCreation::OpenExisting, IoErrorKind::NotFound, 0},
      {"missing is created", false, FileAccess::ReadWrite, FileCreation::OpenOrCreate, IoErrorKind::Failed, 0},
      {"open-or-create keeps content", true, FileAccess::ReadWrite, FileCreation::OpenOrCreate, IoErrorKind::Failed, 3},
      {"create-new refuses an existing", true, FileAccess::ReadWrite, FileCreation::CreateNew, IoErrorKind::AlreadyExists, 3},
      {"truncate empties", true, FileAccess::ReadWrite, FileCreation::Truncate, IoErrorKind::Failed, 0},
      {"read-only cannot create", false, FileAccess::Read, FileCreation::OpenOrCreate, IoErrorKind::InvalidPath, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = Path("c.dat");
    // All cases share one path, so the file left by the previous round is removed first. The first
    // round finds nothing there, so deleting a missing file has to count as success.
    ASSERT_TRUE(DeleteFile(path));
    if (c.exists) {
      ASSERT_TRUE(WriteFileAtomically(path, std::vector<uint8_t>{1, 2, 3}));
    }
    auto file = RandomAccessFile::Open(path, c.access, c.creation);
    if (c.error == IoErrorKind::Failed) {
      ASSERT_TRUE(file) << file.Error().message;
      EXPECT_EQ(file.Value().Size().Value(), c.size);
    } else {
      ASSERT_FALSE(file);
      EXPECT_EQ(file.Error().kind, c.error);
      // Checks the disk as well as the error: a refused open must neither create a missing file
      // nor remove an existing one.
      EXPECT_EQ(FileExists(path), c.exists) << "a refused open creates nothing";
    }
  }
  // The parent "none" is missing too, which turns the plain NotFound of the table's second case
  // into FolderNotFound.
  auto noFolder = RandomAccessFile::Open(Path("none/x.dat"), FileAccess::ReadWrite, FileCreation::OpenExisting);
  ASSERT_FALSE(noFolder);
  EXPECT_EQ(noFolder.Error().kind, IoErrorKind::FolderNotFound);
  // Read access matters here: the system lets a folder be opened for reading, so this reaches the
  // folder check that Open makes after the call.
  auto folder = RandomAccessFile::Open(dir_.Path(), FileAccess::Read);
  ASSERT_FALSE(folder);
  EXPECT_EQ(folder.Error().kind, IoErrorKind::IsFolder);
}

TEST_F(RandomAccessFileTest, SetSizeCutsAndExtendsAndAClosedHandleFails) {
  auto opened = RandomAccessFile::Open(Path("z.dat"), FileAccess::ReadWrite, FileCreation::CreateNew);
  ASSERT_TRUE(opened);
  RandomAccessFile file = std::move(opened.Value());
  ASSERT_TRUE(file.WriteAt(0, std::vector<uint8_t>{1, 2, 3, 4}));
  ASSERT_TRUE(file.SetSize(2));
  // Growing back to 3 must give a zero, not the 3 that was cut off, hence {1, 2, 0} below.
  ASSERT_TRUE(file.SetSize(3));
  std::array<uint8_t, 3> out{};
  ASSERT_TRUE(file.ReadExactlyAt(0, out));
  EXPECT_EQ(out, (std::array<uint8_t, 3>{1, 2, 0}));
  RandomAccessFile moved = std::move(file);
  EXPECT_FALSE(file.IsOpen());  // NOLINT(bugprone-use-after-move): the moved-from handle is closed
  EXPECT_TRUE(moved.IsOpen());
  ASSERT_TRUE(moved.Close());
  EXPECT_TRUE(moved.Close()) << "closing twice is a success";
  // The handle was opened ReadWrite, so this failure comes from the closed state and not from the
  // access mode.
  EXPECT_FALSE(moved.WriteAt(0, std::vector<uint8_t>{1}));
  EXPECT_FALSE(moved.Size());
}

}  // namespace
}  // namespace engine::io
