/*
 * Runs Cache<Score> and SingleItemCache<Score> against a temporary folder, a test clock and a real
 * IoService, so each check goes through actual files and JSON. The fixture hands its caches one
 * shared config, which a test may change before it builds a cache. A typical test seeds a file or
 * sets items, moves time or calls Save, then compares the remaining keys, the exact file text, the
 * log entries or the signal count. Persistence is often proved by deleting the file and looking
 * whether it comes back. Expected ids follow one rule: insertions count up from 0, or go on after
 * the loaded items.
 */
#include "platform/io/cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/rx/test_kit.h"
#include "engine/testing/test_bed.h"
#include "platform/io/io_test_kit.h"

namespace Brovik::Common::Cache::LocalCache {

// The cached item of these tests. Its JSON macro needs both members when reading and, as
// nlohmann::json sorts object keys, writes "id" before "points", which the exact file comparisons
// rely on.
struct Score {
  std::string id;
  int points = 0;
  std::string GetCacheKey() const {
    // Only the key fails, not the JSON, so a file holding this item parses well and the failure
    // comes later, while the load is placing items.
    if (id == "bad-key") throw std::runtime_error("no key for this item");
    return id;
  }
  std::string ToString() const { return id + "=" + std::to_string(points); }
  bool operator==(const Score&) const = default;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE(Score, id, points)
};

namespace {

namespace fs = std::filesystem;
using engine::core::LogLevel;
using engine::core::ScopedLogCapture;
using engine::core::TimeSpan;

using ::Common::IO::testkit::kKey;
using ::Common::IO::testkit::kVector;

// Plain fields behind the interface, so a test can alter one setting through config_. The defaults
// keep the numbers small: a third item evicts, an item lives 60,000 ms and saves are one second
// apart.
struct TestConfig final : ICacheConfig<Score> {
  int32_t size = 2;
  TimeSpan lifetime = TimeSpan::FromSecondsExact(60);
  fs::path path;
  bool persistence = true;
  TimeSpan interval = TimeSpan::FromSecondsExact(1);
  bool encryption = false;

  int32_t Size() const override { return size; }
  TimeSpan ItemLifetime() const override { return lifetime; }
  fs::path PersistentFilePath() const override { return path; }
  bool PersistenceEnabled() const override { return persistence; }
  TimeSpan SaveInterval() const override { return interval; }
  bool EncryptionEnabled() const override { return encryption; }
};

class CacheTest : public ::testing::Test {
 protected:
  // The parent folders do not exist yet, so a first save has to create them unless the test has
  // done so.
  CacheTest() { config_->path = dir_.Path() / "brovik-cache" / "prod" / "scores.json"; }

  // Leaves out Initialize, so a test can subscribe or start a log capture before the load happens.
  std::unique_ptr<Cache<Score>> Make() { return std::make_unique<Cache<Score>>(config_, io_, scheduler_); }
  std::unique_ptr<Cache<Score>> Started() {
    auto cache = Make();
    cache->Initialize();
    return cache;
  }
  std::string FileText() const {
    auto text = engine::io::ReadTextFile(config_->path);
    if (!text) return "<none>";
    return config_->encryption ? ::Common::IO::IoService::DecryptString(text.Value(), kKey, kVector) : text.Value();
  }
  fs::path Aside() const { return fs::path(config_->path.string() + ".bak"); }
  std::string AsideText() const {
    auto text = engine::io::ReadTextFile(Aside());
    return text ? text.Value() : "<none>";
  }
  // Seeds a file through the same service the cache uses, in the encryption mode set at that
  // moment; change config_->encryption before calling it. A failed ASSERT leaves only this helper,
  // not the calling test.
  void WriteFile(const std::string& json) {
    ASSERT_TRUE(engine::io::CreateFolders(config_->path.parent_path()));
    ASSERT_TRUE(io_->SafeWriteText(config_->path, json, config_->encryption).IsOk());
  }
  // Tests that build an expected "t" from this count on the clock not having moved since the
  // matching Set.
  int64_t Now() { return loop_.Clocks().UtcNowMs(); }
  // Sorted, so the comparisons do not depend on the cache's own order. Expired items that have not
  // been removed yet are included.
  std::vector<std::string> Keys(const ICache<Score>& cache) {
    std::vector<std::string> keys;
    for (const Score& s : cache.GetRawItemsDeepCopy()) keys.push_back(s.id);
    std::sort(keys.begin(), keys.end());
    return keys;
  }

  // Members are built in this order and destroyed in reverse: loop_ must stand before scheduler_,
  // which is made from its loop, and the folder outlives everything that uses it.
  engine::testing::TempDir dir_;
  engine::testing::TestBed loop_;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_ =
      std::make_shared<engine::rx::MainThreadScheduler>(loop_.Loop());
  std::shared_ptr<TestConfig> config_ = std::make_shared<TestConfig>();
  std::shared_ptr<::Common::IO::IoService> io_ = std::make_shared<::Common::IO::IoService>(kKey, kVector);
};

// With room for two, C pushes out A. In the second cache the repeated Set of "A" both replaces the
// value and counts as a new insertion, so B is then the oldest and goes when C arrives. That cache
// is never initialized, so Set has to work without a load.
TEST_F(CacheTest, EvictsTheOldestInsertion) {
  auto cache = Started();
  cache->Set({"A", 1});
  cache->Set({"B", 2});
  cache->Set({"C", 3});
  EXPECT_EQ(Keys(*cache), (std::vector<std::string>{"B", "C"}));

  auto again = Make();
  again->Set({"A", 1});
  again->Set({"B", 2});
  again->Set({"A", 10});
  again->Set({"C", 3});
  EXPECT_EQ(Keys(*again), (std::vector<std::string>{"A", "C"})) << "re-inserting A made B the oldest";
  EXPECT_EQ(again->Get("A").Value().points, 10);
}

// Eviction goes by insertion, not by use: A was read last but inserted first, so C still displaces
// it.
TEST_F(CacheTest, ReadingDoesNotRefreshAnItem) {
  auto cache = Started();
  cache->Set({"A", 1});
  cache->Set({"B", 2});
  EXPECT_TRUE(cache->Get("A").HasValue());
  cache->Set({"C", 3});
  EXPECT_FALSE(cache->Get("A").HasValue());
}

// With insertion at t0, the test is t0 < now - 60,000. At t0 + 60,000 both sides are equal and the
// item lives; one millisecond later it has expired. It stays stored until Get meets it and removes
// it.
TEST_F(CacheTest, AnItemExpiresStrictlyAfterItsLifetime) {
  auto cache = Started();
  cache->Set({"A", 1});
  // Puts A in the file and leaves the cache clean, so the empty list written at the end can only
  // come from the removal.
  cache->Save();
  loop_.SystemClock().AdvanceMs(60'000);
  EXPECT_TRUE(cache->Get("A").HasValue()) << "exactly at the lifetime it still lives";
  loop_.SystemClock().AdvanceMs(1);
  EXPECT_EQ(cache->GetRawItemsDeepCopy().size(), 1u) << "raw copies include expired items";
  EXPECT_FALSE(cache->Get("A").HasValue());
  EXPECT_TRUE(cache->GetRawItemsDeepCopy().empty());
  cache->Save();
  EXPECT_EQ(FileText(), R"({"d":[]})") << "the removal made the cache dirty";
}

// The same range is walked twice. The first walk finds only B, since A was removed after the range
// was made; the second finds the new A with 5 points. A range that copied items on creation would
// give 2 and 1 instead.
TEST_F(CacheTest, GetRangeIsLazyAndSkipsAbsentKeys) {
  auto cache = Started();
  cache->Set({"A", 1});
  cache->Set({"B", 2});
  auto range = cache->GetRange({"B", "missing", "A"});
  cache->Remove("A");
  std::vector<int> points;
  for (const Score& s : range) points.push_back(s.points);
  EXPECT_EQ(points, std::vector<int>{2}) << "keys are looked up when walked, not when asked";
  cache->Set({"A", 5});
  points.clear();
  for (const Score& s : range) points.push_back(s.points);
  EXPECT_EQ(points, (std::vector<int>{2, 5}));
}

TEST_F(CacheTest, SaveWritesTheDocumentedJsonOnlyAfterAChange) {
  auto cache = Started();
  cache->Save();
  EXPECT_FALSE(fs::exists(config_->path)) << "nothing changed yet";
  cache->Set({"A", 7});
  cache->Save();
  EXPECT_EQ(FileText(), R"({"d":[{"v":{"id":"A","points":7},"i":0,"t":)" + std::to_string(Now()) + "}]}");
  // With the file deleted, a needless second write would show itself by creating it again.
  fs::remove(config_->path);
  cache->Save();
  EXPECT_FALSE(fs::exists(config_->path)) << "saved once, clean since";
}

// Dispose does the saving here, as Save is not called in the first block. A and B take ids 0 and
// 1, so C, set after the reload, must be written with id 2.
TEST_F(CacheTest, EncryptedFileReadsBackInANewCache) {
  config_->encryption = true;
  config_->size = 5;
  {
    auto cache = Started();
    cache->SetRange({{"A", 1}, {"B", 2}});
    cache->Dispose();
  }
  EXPECT_NE(engine::io::ReadTextFile(config_->path).Value().front(), '{') << "the file is Base64";
  auto reloaded = Started();
  EXPECT_EQ(reloaded->Get("B").Value(), (Score{"B", 2}));
  reloaded->Set({"C", 3});
  reloaded->Save();
  EXPECT_NE(FileText().find(R"("i":2)"), std::string::npos) << "ids go on after the loaded ones";
}

// The greatest id, 9, is in the middle of the list. Counting on from the last entry would give 6,
// which would make the new item look older than b; the right answer is 10.
TEST_F(CacheTest, LoadContinuesIdsAfterTheGreatestOne) {
  config_->size = 10;
  const std::string t = std::to_string(Now());
  WriteFile(R"({"d":[{"v":{"id":"a","points":1},"i":3,"t":)" + t + R"(},{"v":{"id":"b","points":2},"i":9,"t":)" + t +
            R"(},{"v":{"id":"c","points":3},"i":5,"t":)" + t + "}]}");
  auto cache = Started();
  EXPECT_EQ(Keys(*cache), (std::vector<std::string>{"a", "b", "c"}));
  cache->Set({"d", 4});
  cache->Save();
  EXPECT_NE(FileText().find(R"({"v":{"id":"d","points":4},"i":10,)"), std::string::npos) << FileText();
}

// No int32 follows 2147483647, so the loaded items get new ids in the order of their old ones:
// "old" becomes 0 and "new" becomes 1. Then "next" takes 2 and evicts "old", and "later" takes 3
// and evicts "new", which is why the file shows 3.
TEST_F(CacheTest, AFileWhoseGreatestIdLeavesNoRoomIsRenumberedInItsOwnOrder) {
  config_->size = 2;
  const std::string t = std::to_string(Now());
  WriteFile(R"({"d":[{"v":{"id":"new","points":1},"i":2147483647,"t":)" + t +
            R"(},{"v":{"id":"old","points":2},"i":-5,"t":)" + t + "}]}");
  auto cache = Started();
  EXPECT_EQ(Keys(*cache), (std::vector<std::string>{"new", "old"}));
  cache->Set({"next", 3});
  cache->Set({"later", 4});
  EXPECT_EQ(Keys(*cache), (std::vector<std::string>{"later", "next"}))
      << "loaded items go first, never the insertions that follow the greatest id";
  cache->Save();
  EXPECT_NE(FileText().find(R"({"v":{"id":"later","points":4},"i":3,)"), std::string::npos) << FileText();
}

// Starts at and just below the int32 limit, and at its lowest value. From 2147483645 only two more
// ids fit, so the third of eight insertions would overflow without renumbering. Saving and
// reloading then checks that the order survives in the file: "later" must push out fresh5.
TEST_F(CacheTest, FreshInsertionsOutliveLoadedItemsWhateverTheirIds) {
  config_->size = 3;
  const std::string t = std::to_string(Now());
  for (const int32_t greatest : {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max() - 1,
                                 std::numeric_limits<int32_t>::max() - 2, std::numeric_limits<int32_t>::min()}) {
    WriteFile(R"({"d":[{"v":{"id":"loaded","points":1},"i":)" + std::to_string(greatest) + R"(,"t":)" + t + "}]}");
    auto cache = Started();
    for (int n = 0; n < 8; ++n) cache->Set({"fresh" + std::to_string(n), n});
    EXPECT_EQ(Keys(*cache), (std::vector<std::string>{"fresh5", "fresh6", "fresh7"})) << "greatest id " << greatest;
    cache->Save();
    auto reloaded = Started();
    reloaded->Set({"later", 9});
    EXPECT_EQ(Keys(*reloaded), (std::vector<std::string>{"fresh6", "fresh7", "later"})) << "greatest id " << greatest;
    // Both caches share one path, and Dispose may write pending changes. Doing it here keeps those
    // writes ahead of the next pass, which seeds the file anew.
    cache->Dispose();
    reloaded->Dispose();
  }
}

// Three items are loaded into room for two. Id 2 is the smallest, so b goes, although it is
// neither first nor last in the file.
TEST_F(CacheTest, LoadKeepsTheCapacityByEvictingTheSmallestIds) {
  const std::string t = std::to_string(Now());
  WriteFile(R"({"d":[{"v":{"id":"a","points":1},"i":7,"t":)" + t + R"(},{"v":{"id":"b","points":2},"i":2,"t":)" + t +
            R"(},{"v":{"id":"c","points":3},"i":5,"t":)" + t + "}]}");
  auto cache = Started();
  EXPECT_EQ(Keys(*cache), (std::vector<std::string>{"a", "c"}));
}

// A time of 1000 is one second after the start of 1970, long past its lifetime. Dropping such
// items on load does not count as a change, so Save leaves the file as it is. Their ids do not
// count either: the next item gets 0, not 5.
TEST_F(CacheTest, AFileOfExpiredItemsIsLeftAloneUntilTheNextChange) {
  const std::string old = R"({"d":[{"v":{"id":"a","points":1},"i":4,"t":1000}]})";
  WriteFile(old);
  auto cache = Started();
  EXPECT_TRUE(cache->GetRawItemsDeepCopy().empty());
  cache->Save();
  EXPECT_EQ(FileText(), old);
  cache->Set({"n", 2});
  cache->Save();
  EXPECT_EQ(FileText(), R"({"d":[{"v":{"id":"n","points":2},"i":0,"t":)" + std::to_string(Now()) + "}]}")
      << "ids stay at 0 when nothing was loaded";
}

// A first start has no file, which is normal and must not be logged. The signal still fires, and
// the second recorder, made after the load, receives it too.
TEST_F(CacheTest, MissingFileStartsEmptyQuietlyAndStillSignals) {
  ScopedLogCapture log;
  auto cache = Make();
  engine::rx::testing::Recorder<CacheInitializedSignal<Score>> early(*cache);
  cache->Initialize();
  EXPECT_EQ(early.Count(), 1u);
  EXPECT_TRUE(log->Entries().empty());
  engine::rx::testing::Recorder<CacheInitializedSignal<Score>> late(*cache);
  EXPECT_EQ(late.Count(), 1u) << "replayed to a late subscriber";
}

TEST_F(CacheTest, UnreadableFilesAreLoggedOnceWithTheirPathAndRemoved) {
  const std::string t = std::to_string(Now());
  // Each body breaks one rule of the parser. Cut down to int32, 4294967296 would become 0, and 1.5
  // would become 1, both plausible ids; they must be refused rather than converted. The repeated
  // ids carry the current time, so expiry cannot be what drops those items.
  const std::string bodies[] = {"not json", R"({"x":1})", R"({"d":[{"v":{"id":"a"},"i":"x","t":1}]})",
                                // ids and times are whole numbers of their width, never cut down
                                R"({"d":[{"v":{"id":"a","points":1},"i":4294967296,"t":1}]})",
                                R"({"d":[{"v":{"id":"a","points":1},"i":1.5,"t":1}]})",
                                R"({"d":[{"v":{"id":"a","points":1},"i":1,"t":1e300}]})",
                                // a repeated id, under two keys or one: such items could never be evicted
                                R"({"d":[{"v":{"id":"a","points":1},"i":3,"t":)" + t +
                                    R"(},{"v":{"id":"b","points":2},"i":3,"t":)" + t + "}]}",
                                R"({"d":[{"v":{"id":"a","points":1},"i":3,"t":)" + t +
                                    R"(},{"v":{"id":"a","points":2},"i":3,"t":)" + t + "}]}"};
  // Every pass leaves a kept-aside file behind, so the next one also checks that an older copy is
  // replaced.
  for (const std::string& body : bodies) {
    WriteFile(body);
    ScopedLogCapture log;
    auto cache = Make();
    engine::rx::testing::Recorder<CacheInitializedSignal<Score>> signal(*cache);
    cache->Initialize();
    EXPECT_FALSE(fs::exists(config_->path)) << body;
    EXPECT_EQ(AsideText(), body) << "kept aside as it was";
    EXPECT_EQ(signal.Count(), 1u);
    EXPECT_TRUE(cache->GetRawItemsDeepCopy().empty()) << body;
    ASSERT_EQ(log->Entries().size(), 1u) << body;
    EXPECT_EQ(log->Messages(LogLevel::Warning).at(0), "[COMMON_CACHE]  [Score] unreadable cache file '" +
                                                          config_->path.string() + "' kept aside as '" +
                                                          Aside().string() + "': not a cache file");
  }
}

// The file is well-formed JSON under a different key. Matching the end of the message ensures that
// nothing read from the file is appended to the reason.
TEST_F(CacheTest, AFileOfAnotherKeyIsKeptAsideWithoutShowingItsContent) {
  config_->encryption = true;
  ::Common::IO::IoService other("OtherKey87654321", kVector);
  ASSERT_TRUE(engine::io::CreateFolders(config_->path.parent_path()));
  ASSERT_TRUE(other.SafeWriteText(config_->path, R"({"d":[]})", true).IsOk());
  ScopedLogCapture log;
  auto cache = Started();
  EXPECT_FALSE(fs::exists(config_->path));
  EXPECT_TRUE(fs::exists(Aside()));
  ASSERT_EQ(log->Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log->Messages(LogLevel::Warning)[0].ends_with(".bak': cannot be decrypted"));
}

// The first item is good and the second has no key. The load is all or nothing: the first is
// discarded too, the file is moved aside and the signal still fires. This is logged as an error,
// unlike the warning for a file that cannot be parsed.
TEST_F(CacheTest, AnItemWhoseKeyFailsDuringLoadIsLoggedAndTheFileKeptAsideForACleanStart) {
  WriteFile(R"({"d":[{"v":{"id":"a","points":1},"i":1,"t":)" + std::to_string(Now()) +
            R"(},{"v":{"id":"bad-key","points":1},"i":2,"t":)" + std::to_string(Now()) + "}]}");
  ScopedLogCapture log;
  auto cache = Make();
  engine::rx::testing::Recorder<CacheInitializedSignal<Score>> signal(*cache);
  cache->Initialize();
  EXPECT_EQ(log->Messages(LogLevel::Error),
            std::vector<std::string>{"[COMMON_CACHE]  [Score] no key for this item; cache file '" +
                                     config_->path.string() + "' kept aside as '" + Aside().string() + "'"});
  EXPECT_EQ(log->Entries().size(), 1u);
  EXPECT_FALSE(fs::exists(config_->path));
  EXPECT_TRUE(fs::exists(Aside()));
  EXPECT_TRUE(cache->GetRawItemsDeepCopy().empty()) << "the item read before the failure is not kept";
  EXPECT_EQ(signal.Count(), 1u);
}

// Half an interval must not save. The second half passes with the time scale at 0, where scaled
// time would stand still, and the file must still appear.
TEST_F(CacheTest, SavesRunOnTicksSampledInUnscaledTime) {
  auto cache = Started();
  cache->Set({"A", 1});
  loop_.Advance(0.5, engine::testing::TimeKind::Unscaled);
  EXPECT_FALSE(fs::exists(config_->path));
  loop_.Clocks().SetTimeScale(0);  // a paused game still saves
  loop_.Advance(0.5, engine::testing::TimeKind::Unscaled);
  loop_.RunFrames(1);
  EXPECT_TRUE(fs::exists(config_->path));

  cache->Set({"B", 2});
  loop_.Advance(1.0, engine::testing::TimeKind::Unscaled);
  loop_.RunFrames(1);
  EXPECT_NE(FileText().find(R"("id":"B")"), std::string::npos);
}

TEST_F(CacheTest, AFailedSaveIsLoggedAndTriedAgainAtTheNextInterval) {
  auto cache = Started();
  cache->Set({"A", 1});
  ASSERT_TRUE(engine::io::CreateFolders(config_->path.parent_path()));
  {
    // The fault lasts for this block only, so the later tick can succeed. No Set comes in between:
    // the write at that tick proves that a failed save leaves the change pending.
    engine::io::ScopedWriteFault fault(config_->path, engine::io::WriteStage::Write);
    ScopedLogCapture log;
    cache->Save();
    EXPECT_EQ(log->Count(LogLevel::Exception), 1u);
  }
  EXPECT_FALSE(fs::exists(config_->path));
  loop_.Advance(1.0, engine::testing::TimeKind::Unscaled);
  loop_.RunFrames(1);
  EXPECT_NE(FileText().find(R"("id":"A")"), std::string::npos) << "the change stayed pending";
}

// The log count goes 1, 2, 3: one entry for three failed ticks, one more after B changes the
// content, one more for C after a save has succeeded. The hit count shows that the repeats are
// silent but still attempted.
TEST_F(CacheTest, ASaveThatKeepsFailingIsLoggedOnceUntilItSucceedsOrTheContentChanges) {
  auto cache = Started();
  ASSERT_TRUE(engine::io::CreateFolders(config_->path.parent_path()));
  cache->Set({"A", 1});
  ScopedLogCapture log;
  {
    engine::io::ScopedWriteFault fault(config_->path, engine::io::WriteStage::Write);
    for (int i = 0; i < 3; ++i) {
      loop_.Advance(1.0, engine::testing::TimeKind::Unscaled);
      loop_.RunFrames(1);
    }
    EXPECT_GE(fault.Hits(), 3) << "every interval tries again";
    EXPECT_EQ(log->Count(LogLevel::Exception), 1u);
    cache->Set({"B", 2});
    cache->Save();
    cache->Save();
    EXPECT_EQ(log->Count(LogLevel::Exception), 2u) << "a change is logged anew, once";
  }
  cache->Save();
  EXPECT_NE(FileText().find(R"("id":"B")"), std::string::npos);
  {
    engine::io::ScopedWriteFault fault(config_->path, engine::io::WriteStage::Write);
    cache->Set({"C", 3});
    cache->Save();
    cache->Save();
  }
  EXPECT_EQ(log->Count(LogLevel::Exception), 3u) << "after a success the next failure is logged";
}

TEST_F(CacheTest, AFolderThatCannotBeMadeIsLoggedAsACacheError) {
  // A plain file takes the name of the first folder on the cache path, so the folders cannot be
  // created. This is logged at Error level, whereas a failing write is logged at Exception level.
  ASSERT_TRUE(engine::io::WriteTextFileAtomically(dir_.Path() / "brovik-cache", "a file in the way"));
  auto cache = Started();
  cache->Set({"A", 1});
  ScopedLogCapture log;
  cache->Save();
  ASSERT_EQ(log->Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log->Messages(LogLevel::Error)[0].starts_with("[COMMON_CACHE]  [Score] "));
  cache->Save();
  EXPECT_EQ(log->Count(LogLevel::Error), 1u) << "the same failure is not logged again";
}

// The first half relies on Dispose alone to write A. Afterwards a new change and three intervals
// must not bring the file back.
TEST_F(CacheTest, DisposeSavesOnceMoreAndStopsTheTicks) {
  auto cache = Started();
  cache->Set({"A", 1});
  cache->Dispose();
  EXPECT_NE(FileText().find(R"("id":"A")"), std::string::npos);
  fs::remove(config_->path);
  cache->Set({"B", 2});
  loop_.Advance(3.0, engine::testing::TimeKind::Unscaled);
  EXPECT_FALSE(fs::exists(config_->path)) << "no ticks after Dispose";
}

// The setting stops writing, not reading. Deleting the file and adding b gives both the ticks and
// Dispose a reason to write, and neither may.
TEST_F(CacheTest, WithoutPersistenceItLoadsButNeverWrites) {
  WriteFile(R"({"d":[{"v":{"id":"a","points":1},"i":0,"t":)" + std::to_string(Now()) + "}]}");
  config_->persistence = false;
  auto cache = Started();
  EXPECT_TRUE(cache->Get("a").HasValue());
  fs::remove(config_->path);
  cache->Set({"b", 2});
  loop_.Advance(2.0, engine::testing::TimeKind::Unscaled);
  cache->Dispose();
  EXPECT_FALSE(fs::exists(config_->path));
}

// The last three digits of the time, 123, are the milliseconds in the date text. The value part is
// what Score::ToString returns.
TEST(CacheItem, TextFormShowsIdTimeAndValue) {
  const Internal::CacheItem<Score> item({"A", 3}, 7, 1767225600123);
  EXPECT_EQ(item.ToString(), "IncrementalUniqueId: 7, InsertTimestamp: 1767225600123 (2026-01-01 00:00:00.123), Value: A=3");
}

struct SingleConfig final : ISingleItemCacheConfig<Score> {
  TimeSpan ItemLifetime() const override { return TimeSpan::FromSecondsExact(10); }
};

TEST(SingleItemCache, AnExpiredValueIsGoneUntilTheNextSet) {
  engine::testing::TestBed loop;
  auto scheduler = std::make_shared<engine::rx::MainThreadScheduler>(loop.Loop());
  SingleItemCache<Score> cache(std::make_shared<SingleConfig>(), scheduler);
  EXPECT_FALSE(cache.Get().HasValue());
  cache.Set({"s", 1});
  loop.SystemClock().AdvanceMs(10'000);
  EXPECT_EQ(cache.Get().Value(), (Score{"s", 1}));
  loop.SystemClock().AdvanceMs(1);
  EXPECT_FALSE(cache.Get().HasValue());
  // Now 9,999 ms before the insertion, so by the clock alone the value would count as fresh again.
  // It stays absent because the earlier Get dropped it.
  loop.SystemClock().AdvanceMs(-20'000);
  EXPECT_FALSE(cache.Get().HasValue()) << "cleared, not merely hidden";
  cache.Set({"s", 2});
  EXPECT_EQ(cache.Get().Value().points, 2);
  cache.Clear();
  EXPECT_FALSE(cache.Get().HasValue());
}

}  // namespace
}  // namespace Brovik::Common::Cache::LocalCache
