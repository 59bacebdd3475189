/*
 * Drives an unlocked content set through its public calls and compares the stored file, the
 * answers and the notifications after each step. The file is plain JSON, so the expected text is
 * written out in full, including the order of the entries. Most tests use the category set in a
 * bed of its own, started by hand so that a file can be placed before it loads. Where a write or
 * its absence matters, the file is deleted first and its return is checked. The last test goes
 * through the container instead, where one set gets a file and the other does not.
 */
#include "meta/unlocks/unlockable_content_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/scene_builder.h"
#include "meta/unlocks/unlockable_content_sets.h"
#include "shared/saves/saves_test_kit.h"

namespace UnlockableContents {
namespace {

using engine::core::LogLevel;
using Lettora::Scripts::Runtime::Levels::UnlockableCategoryService;
using Lettora::Scripts::Runtime::Levels::UnlockableLevelService;

// Stored in the file as 4, and kLevels as 5; the expected texts below rely on these numbers.
constexpr UnlockSource kAd = UnlockSource::RewardedAd;
constexpr UnlockSource kLevels = UnlockSource::CompletedLevels;

struct Categories : User::testkit::SaveBed {
  std::shared_ptr<UnlockableCategoryService> set = std::make_shared<UnlockableCategoryService>(io, paths);
  // Declared before watch because subscribing delivers the current record at once, so the vector
  // must already exist. Its first entry is therefore the empty record.
  std::vector<UnlockableContent> notified;
  engine::rx::Disposable watch =
      set->LastUnlockedContent().Subscribe([this](const UnlockableContent& last) { notified.push_back(last); });
  // The set builds this name from the one passed in Start, so the two have to change together.
  const std::string kFile = "unlocked-Categories.json";

  Categories() { bed.Log(); }
  ~Categories() { watch.Dispose(); }
  void Start() { set->Initialize("Categories"); }
  /// The file's modification stamp, to tell a write from none.
  std::filesystem::file_time_type Stamp() { return std::filesystem::last_write_time(File(kFile)); }
  // Deletes the file but leaves the set in memory as it is; if the file exists again later, a call
  // has written it.
  void Forget() { std::filesystem::remove(File(kFile)); }
};

TEST(UnlockableContentSet, UnlockingWritesTheWholeSetAndAnIdAlreadyThereIsRefusedWithoutAWrite) {
  Categories c;
  c.Start();
  EXPECT_FALSE(c.Exists(c.kFile)) << "loading writes nothing";
  EXPECT_TRUE(c.set->UnlockContent("3", kAd));
  EXPECT_TRUE(c.set->UnlockContent("7", kLevels));
  EXPECT_EQ(c.Read(c.kFile), R"([{"Id":"3","UnlockSource":4},{"Id":"7","UnlockSource":5}])");
  c.Forget();
  // The id alone decides: another source does not make it a new item, and the refusal comes before
  // any write or notification.
  EXPECT_FALSE(c.set->UnlockContent("3", kLevels));
  EXPECT_FALSE(c.Exists(c.kFile));
  EXPECT_EQ(c.set->GetContent("3").Value(), UnlockableContent("3", kAd)) << "the first source stays";
  EXPECT_FALSE(c.set->GetContent("4").HasValue());
  EXPECT_TRUE(c.set->HasUnlockedContent("7"));
  EXPECT_EQ(c.notified, (std::vector<UnlockableContent>{{}, {"3", kAd}, {"7", kLevels}}));
}

TEST(UnlockableContentSet, ABatchAddsEachNewIdOnceNotifiesEachAndWritesOnce) {
  Categories c;
  c.Start();
  // The second "a" finds the first already in the set and is skipped, so two records are added and
  // two notifications sent.
  EXPECT_TRUE(c.set->BatchUnlockContent({"a", "a", "b"}, kAd));
  EXPECT_EQ(c.Read(c.kFile), R"([{"Id":"a","UnlockSource":4},{"Id":"b","UnlockSource":4}])");
  EXPECT_EQ(c.notified, (std::vector<UnlockableContent>{{}, {"a", kAd}, {"b", kAd}}));
  c.Forget();
  EXPECT_FALSE(c.set->BatchUnlockContent({"b", "a"}, kLevels));
  EXPECT_FALSE(c.Exists(c.kFile)) << "nothing added, nothing written";
}

TEST(UnlockableContentSet, RemovalsAndClearRewriteTheFileAndKeepTheLastUnlocked) {
  Categories c;
  c.Start();
  c.set->UnlockContent("x", kAd);
  c.set->UnlockContent("y", kLevels);
  c.Forget();
  // No item has this source, but removals save without checking whether anything changed.
  c.set->RemoveBySource(UnlockSource{2});
  EXPECT_EQ(c.Read(c.kFile), R"([{"Id":"x","UnlockSource":4},{"Id":"y","UnlockSource":5}])") << "rewritten though nothing matched";
  // Both the source and the id must match; x came from the ad, so it stays.
  c.set->RemoveBySourceAndId(kLevels, "x");
  EXPECT_TRUE(c.set->HasUnlockedContent("x")) << "another source";
  c.set->RemoveBySourceAndId(kAd, "x");
  EXPECT_EQ(c.Read(c.kFile), R"([{"Id":"y","UnlockSource":5}])");
  c.notified.clear();
  EXPECT_TRUE(c.set->UnlockContent("y2", kLevels));
  c.set->RemoveBySourceAndId(kLevels, "y2");
  // Succeeds because the id was removed just before, but the last unlocked record is equal to the
  // old one, and setting an equal value notifies nobody.
  EXPECT_TRUE(c.set->UnlockContent("y2", kLevels));
  EXPECT_EQ(c.notified, (std::vector<UnlockableContent>{{"y2", kLevels}})) << "the same record again is no change";
  c.set->Clear();
  EXPECT_EQ(c.Read(c.kFile), "[]");
  EXPECT_FALSE(c.set->HasUnlockedContent("y"));
  // Clear empties the set and its file but leaves this property alone.
  EXPECT_EQ(c.set->LastUnlockedContent().Value(), UnlockableContent("y2", kLevels));
}

TEST(UnlockableContentSet, AStoredSetIsReadBackWithSourcesOutsideTheEnumerationKept) {
  Categories c;
  // Both ends of the int32 range, an id outside ASCII, and an entry without a source, which reads
  // as 0.
  c.Write(c.kFile, R"([{"Id":"9","UnlockSource":2147483647},{"Id":"é","UnlockSource":-2147483648},{"Id":"1"}])");
  c.Start();
  EXPECT_EQ(c.set->GetContent("9").Value().Source, UnlockSource{2147483647});
  EXPECT_EQ(c.set->GetContent("é").Value().Source, UnlockSource{-2147483648});
  EXPECT_EQ(c.set->GetContent("1").Value().Source, UnlockSource{0});
  // Forces a write, since loading makes none; otherwise the second set would read the handwritten
  // text and not the set's own output.
  c.set->UnlockContent("2", kAd);
  Categories again;
  again.Write(again.kFile, c.Read(c.kFile));
  again.Start();
  for (const char* id : {"1", "2", "9", "é"}) EXPECT_EQ(again.set->GetContent(id).Value(), c.set->GetContent(id).Value());
  EXPECT_EQ(again.notified, std::vector<UnlockableContent>{{}}) << "loading notifies nothing";
  EXPECT_EQ(c.bed.Log().Count(LogLevel::Error) + again.bed.Log().Count(LogLevel::Error), 0u);
}

TEST(UnlockableContentSet, ADamagedFileIsKeptAsideWithOneLogLineAndTheSetStartsEmpty) {
  // An entry may lack its source but not its id, which must be a non-empty string. A repeated id
  // is refused too, even with a different source.
  for (const char* text : {"not json", "null", "{}", R"([{"UnlockSource":4}])", R"([{"Id":3,"UnlockSource":4}])",
                           R"([{"Id":"","UnlockSource":4}])", R"([{"Id":"1","UnlockSource":"4"}])",
                           R"([{"Id":"1","UnlockSource":4},{"Id":"1","UnlockSource":5}])", "[1]"}) {
    SCOPED_TRACE(text);
    Categories c;
    c.Write(c.kFile, text);
    c.Start();
    // Holds even for the texts with a valid first entry "1": the parsed set is taken over whole or
    // not at all.
    EXPECT_FALSE(c.set->HasUnlockedContent("1"));
    EXPECT_EQ(c.Read("unlocked-Categories.json.bak"), text);
    EXPECT_FALSE(c.Exists(c.kFile));
    const auto errors = c.bed.Log().Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("[Startup] unlocked contents: unlocked-Categories.json: ")) << errors[0];
    EXPECT_TRUE(errors[0].ends_with("; kept as \"unlocked-Categories.json.bak\"")) << errors[0];
    // The set keeps its path after the failure, so the next unlock creates a new file under the
    // original name.
    c.set->UnlockContent("5", kAd);
    EXPECT_EQ(c.Read(c.kFile), R"([{"Id":"5","UnlockSource":4}])");
  }
}

TEST(UnlockableContentSet, TheInstallerGivesOnlyTheCategorySetItsFile) {
  using namespace Lettora::Scripts::Runtime::Levels;
  User::testkit::SaveBed saves;
  saves.Write("unlocked-Categories.json", R"([{"Id":"animals","UnlockSource":4}])");
  // Filled in by the callback below, since the container is handed out only there; it is used
  // after Load returns.
  engine::di::Container* container = nullptr;
  saves.bed.Load([](engine::scene::SceneBuilder&) {},
                 [&](engine::di::Container& c) {
                   container = &c;
                   c.Bind<Common::IO::IIoService>().FromInstance(saves.io);
                   c.Bind<User::ConfigPaths>().FromInstance(saves.paths);
                   c.Install<UnlockableContentInstaller<int, int, float, float>>();
                 });
  EXPECT_TRUE(container->Resolve<IUnlockableContentService<UnlockableCategory>>()->HasUnlockedContent("animals"));
  const auto levels = container->Resolve<IUnlockableContentService<UnlockableLevel>>();
  // Without a name the set has no path, so unlocking succeeds and the save step does nothing.
  EXPECT_TRUE(levels->UnlockContent("12", kAd));
  EXPECT_TRUE(levels->HasUnlockedContent("12"));
  EXPECT_EQ(saves.Listing(), "unlocked-Categories.json") << "the level set lives in memory only";
}

}  // namespace
}  // namespace UnlockableContents
