/*
 * Checks path resolution against a fake environment, and folder preparation against real temporary
 * folders. The resolution tests create nothing on disk, so made-up paths such as /xdg serve as
 * input. The cleanup test plays the part of both a crashed writer and a live one, using hand-named
 * files and a file lock.
 */
#include "engine/io/data_paths.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "engine/io/files.h"

#include "engine/testing/test_bed.h"

namespace engine::io {
namespace {

namespace fs = std::filesystem;

// Starts with no variables and no account home, so a test sets only what it is about and the real
// environment cannot leak in.
class FakeEnvironment final : public IEnvironment {
 public:
  // The transparent comparator std::less<> lets find take a string_view without building a string.
  std::map<std::string, std::string, std::less<>> variables;
  std::optional<std::string> accountHome;
  std::optional<std::string> Variable(std::string_view name) const override {
    auto it = variables.find(name);
    if (it == variables.end()) return std::nullopt;
    return it->second;
  }
  std::optional<std::string> AccountHome() const override { return accountHome; }
};

// One row of the table below; an empty optional means that the source is absent.
struct PathCase {
  const char* name;
  std::map<std::string, std::string, std::less<>> variables;
  std::optional<std::string> accountHome;
  std::string application;
  std::optional<fs::path> dataDir;
  std::string expected;
};

// Each row removes or spoils the source that would have won, so the next one down must be used. In
// the last row the override beats XDG_DATA_HOME, gets no application name appended, and
// "/tmp/run/../data" is normalised to "/tmp/data".
TEST(ResolveDataPaths, FollowsTheOverrideThenTheDataHomeThenHome) {
  const PathCase cases[] = {
      {"data home", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, {}, "velmora", {}, "/xdg/velmora"},
      {"sample game", {{"XDG_DATA_HOME", "/xdg"}}, {}, "velmora-sample", {}, "/xdg/velmora-sample"},
      {"no data home", {{"HOME", "/home/p"}}, {}, "velmora", {}, "/home/p/.local/share/velmora"},
      {"empty data home", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, {}, "velmora", {}, "/home/p/.local/share/velmora"},
      {"relative data home is ignored", {{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/p"}}, {}, "velmora", {},
       "/home/p/.local/share/velmora"},
      {"account home without HOME", {}, "/home/acct", "velmora", {}, "/home/acct/.local/share/velmora"},
      {"data dir wins", {{"XDG_DATA_HOME", "/xdg"}}, {}, "velmora", fs::path("/tmp/run/../data"), "/tmp/data"},
  };
  for (const auto& c : cases) {
    FakeEnvironment env;
    env.variables = c.variables;
    env.accountHome = c.accountHome;
    auto paths = ResolveDataPaths({c.application, c.dataDir, {}}, env);
    ASSERT_TRUE(paths) << c.name << ": " << paths.Error().message;
    EXPECT_EQ(paths.Value().persistentDataPath, fs::path(c.expected)) << c.name;
  }
}

// The environment is empty, which also shows that an override needs no home folder.
TEST(ResolveDataPaths, ARelativeDataDirIsTakenFromTheWorkingFolder) {
  FakeEnvironment env;
  auto paths = ResolveDataPaths({"velmora", fs::path("saves"), {}}, env);
  ASSERT_TRUE(paths);
  EXPECT_EQ(paths.Value().persistentDataPath, fs::current_path() / "saves");
}

TEST(ResolveDataPaths, RefusesABadApplicationNameOrNoHome) {
  FakeEnvironment env;
  env.variables = {{"HOME", "/home/p"}};
  // HOME is valid here, so the name alone can cause the failure. The names cover the empty one, a
  // leading dot, a slash and a space.
  for (const char* name : {"", "..", "../etc", "a/b", ".hidden", "name with space"}) {
    auto paths = ResolveDataPaths({name, {}, {}}, env);
    ASSERT_FALSE(paths) << name;
    EXPECT_EQ(paths.Error().kind, IoErrorKind::InvalidPath) << name;
  }
  // With no variables, no account home and no override, every source is exhausted.
  FakeEnvironment homeless;
  auto paths = ResolveDataPaths({"velmora", {}, {}}, homeless);
  ASSERT_FALSE(paths);
  EXPECT_EQ(paths.Error().kind, IoErrorKind::InvalidPath);
}

// The override is used as it stands, without "streaming" appended.
TEST(ResolveDataPaths, StreamingAssetsDefaultToThePackagedFolderUnlessSet) {
  FakeEnvironment env;
  env.variables = {{"HOME", "/home/p"}};
  EXPECT_EQ(ResolveDataPaths({"velmora", {}, {}}, env).Value().streamingAssetsPath, SourceAssetsFolder() / "streaming");
  EXPECT_EQ(ResolveDataPaths({"velmora", {}, fs::path("/opt/stream")}, env).Value().streamingAssetsPath,
            fs::path("/opt/stream"));
}

// The parent "share" is missing too, so creation has to build more than one level.
TEST(PreparePersistentDataPath, CreatesAPrivateFolderOnce) {
  engine::testing::TempDir dir;
  const DataPaths paths{dir.Path() / "share" / "velmora", {}};
  ASSERT_TRUE(PreparePersistentDataPath(paths));
  struct stat st {};
  ASSERT_EQ(::stat(paths.persistentDataPath.c_str(), &st), 0);
  // The exact mode holds whatever the umask is, because it is set by chmod after the folder is
  // created.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(PreparePersistentDataPath(paths)) << "an existing folder is fine";
}

TEST(PreparePersistentDataPath, RemovesWhatCrashedWritesLeftInTheFolderAndBelow) {
  engine::testing::TempDir dir;
  const DataPaths paths{dir.Path() / "velmora", {}};
  // The first call only creates the folder; the second call, further down, finds it existing and
  // therefore sweeps.
  ASSERT_TRUE(PreparePersistentDataPath(paths));
  // Two levels down, so the sweep has to recurse and not just visit direct sub-folders.
  const fs::path cache = paths.persistentDataPath / "brovik-cache" / "prod";
  ASSERT_TRUE(CreateFolders(cache));
  // Temporaries in the documented form, an abandoned one and one still being written,
  // and files that only look alike.
  const fs::path abandoned[] = {paths.persistentDataPath / ".prefs.json.0123456789abcdef.tmp-a1B2c3",
                                cache / ".scores.json.fedcba9876543210.tmp-Zz09yy"};
  // Only the first of these has the full form of a temporary, and its lock is what saves it. The
  // others differ by being the plain target name, lacking the hash, having upper-case hex digits,
  // or lacking the leading dot.
  const fs::path kept[] = {cache / ".scores.json.fedcba9876543210.tmp-live00", cache / "scores.json",
                           cache / ".scores.json.tmp-a1B2c3", cache / ".scores.json.0123456789ABCDEF.tmp-a1B2c3",
                           paths.persistentDataPath / "notes.0123456789abcdef.tmp-a1B2c3"};
  for (const fs::path& file : abandoned) ASSERT_TRUE(WriteTextFileAtomically(file, "partial"));
  for (const fs::path& file : kept) ASSERT_TRUE(WriteTextFileAtomically(file, "kept"));
  // An flock belongs to the open file description, so the sweep's own open of this file conflicts
  // with it even within one process. The descriptor must stay open until the checks are done,
  // since closing it drops the lock.
  const int held = ::open(kept[0].c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  ASSERT_TRUE(PreparePersistentDataPath(paths));
  for (const fs::path& file : abandoned) EXPECT_FALSE(fs::exists(file)) << file;
  for (const fs::path& file : kept) EXPECT_TRUE(fs::exists(file)) << file;
  ::close(held);
}

// The build folder's manifest may be absent, so only the first element is pinned down.
TEST(PackagedAssetManifests, IncludesTheSourceManifest) {
  const auto manifests = PackagedAssetManifests();
  ASSERT_FALSE(manifests.empty());
  EXPECT_EQ(manifests.front(), SourceAssetsFolder() / "manifest.json");
}

}  // namespace
}  // namespace engine::io
