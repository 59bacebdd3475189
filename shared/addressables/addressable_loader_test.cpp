/*
 * Drives the loader against a fake engine whose loads finish only when a test says so, then checks
 * the real picture source and the key helper. A request goes through the loader to the fake
 * engine, which records a new load; the test finishes that load, runs a frame and reads the task.
 * The number of recorded loads shows whether the loader shared or repeated a request, and the
 * release list shows what it let go and in which order.
 */
#include "shared/addressables/addressable_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/format_exception.h"
#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "engine/scene/graphic.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"

namespace Brovik::Common::Addressables {
namespace {

using engine::tasks::CancellationTokenSource;
using engine::tasks::Task;

/// Engine loads that the test finishes by hand.
struct FakeLoad final : IAddressableHandle<std::string> {
  std::string key;
  bool done = false;
  bool ok = false;
  bool released = false;
  // Points into the engine that created the load and doesn't own it, so that engine must outlive
  // any Release call; null turns the log off.
  std::vector<std::string>* releases = nullptr;
  bool IsDone() const override { return done; }
  bool Succeeded() const override { return done && ok; }
  std::string Asset() const override { return "asset:" + key; }
  std::exception_ptr OperationException() const override {
    // Before Finish this also yields an exception, because ok starts false; it means something
    // only once IsDone is true.
    return ok ? nullptr : std::make_exception_ptr(AddressableLoadException(key, "no such key: " + key));
  }
  void Release() override {
    released = true;
    // A second release of the same load would add its key again, so an exact comparison of the
    // list also catches double releases.
    if (releases) releases->push_back(key);
  }
  // Sets flags and notifies nobody, which is why tests run a frame before reading a task.
  void Finish(bool success) { done = true, ok = success; }
};

// Makes a new load on every call, even for a repeated key, so any sharing the tests see comes from
// the loader.
struct FakeEngine final : IAddressables<std::string> {
  std::vector<std::shared_ptr<FakeLoad>> loads;
  std::vector<std::string> releases;
  std::shared_ptr<IAddressableHandle<std::string>> LoadAssetAsync(const std::string& key) override {
    auto load = std::make_shared<FakeLoad>();
    load->key = key;
    load->releases = &releases;
    loads.push_back(load);
    return load;
  }
};

class AddressableLoaderTest : public ::testing::Test {
 protected:
  engine::testing::TestBed bed;
  // Must stay declared before the loader, which is initialized from it; members are built in
  // declaration order.
  std::shared_ptr<FakeEngine> engine = std::make_shared<FakeEngine>();
  AddressableLoader<std::string> loader{engine};
};

TEST_F(AddressableLoaderTest, ConcurrentCallersShareOneEngineLoad) {
  Task<AddressableLoader<std::string>::LoadResult> first = loader.LoadAddressable("Avatar_01");
  Task<AddressableLoader<std::string>::LoadResult> second = loader.LoadAddressable("Avatar_01");
  // Frames pass with the load unfinished, to show that the callers really wait for it.
  bed.RunFrames(2);
  ASSERT_EQ(engine->loads.size(), 1u);
  EXPECT_FALSE(first.IsCompleted());
  engine->loads[0]->Finish(true);
  bed.RunFrames(1);
  ASSERT_TRUE(first.IsCompletedSuccessfully());
  ASSERT_TRUE(second.IsCompletedSuccessfully());
  EXPECT_EQ(first.Result().UnsafeUnwrap(), "asset:Avatar_01");
  EXPECT_EQ(second.Result().UnsafeUnwrap(), "asset:Avatar_01");
  // A later caller is answered from the same load.
  Task<AddressableLoader<std::string>::LoadResult> third = loader.LoadAddressable("Avatar_01");
  bed.RunFrames(1);
  EXPECT_EQ(third.Result().UnsafeUnwrap(), "asset:Avatar_01");
  EXPECT_EQ(engine->loads.size(), 1u);
}

TEST_F(AddressableLoaderTest, OneCallersCancellationEndsOnlyItsWait) {
  CancellationTokenSource mine;
  Task<AddressableLoader<std::string>::LoadResult> cancelled = loader.LoadAddressable("Shop", mine.Token());
  Task<AddressableLoader<std::string>::LoadResult> other = loader.LoadAddressable("Shop");
  // Only the first caller holds this token; the second waits on the same load without one.
  mine.Cancel();
  bed.RunFrames(1);
  EXPECT_TRUE(cancelled.IsCanceled());
  EXPECT_FALSE(other.IsCompleted());
  engine->loads[0]->Finish(true);
  bed.RunFrames(1);
  EXPECT_EQ(other.Result().UnsafeUnwrap(), "asset:Shop");
  // A caller that leaves must not release a load another caller still uses.
  EXPECT_FALSE(engine->loads[0]->released);
  EXPECT_EQ(engine->loads.size(), 1u);
}

TEST_F(AddressableLoaderTest, FailedLoadIsAnErrKeptUntilRelease) {
  Task<AddressableLoader<std::string>::LoadResult> first = loader.LoadAddressable("Missing");
  // Indexing with no frame run first relies on LoadAddressable reaching the engine before it
  // returns.
  engine->loads[0]->Finish(false);
  bed.RunFrames(1);
  // The task itself succeeds; the load's failure travels inside the result as an Err.
  ASSERT_TRUE(first.IsCompletedSuccessfully());
  ASSERT_TRUE(first.Result().IsErr());
  try {
    std::rethrow_exception(first.Result().UnsafeGetErr());
  } catch (const AddressableLoadException& e) {
    EXPECT_EQ(e.Key(), "Missing");
  }
  Task<AddressableLoader<std::string>::LoadResult> again = loader.LoadAddressable("Missing");
  bed.RunFrames(1);
  EXPECT_TRUE(again.Result().IsErr());
  // The failure is remembered: asking again gives the stored error and starts no second load.
  EXPECT_EQ(engine->loads.size(), 1u);
}

TEST_F(AddressableLoaderTest, ReleaseCancelsPendingWaitsAndLetsGoOfEveryLoad) {
  Task<AddressableLoader<std::string>::LoadResult> done = loader.LoadAddressable("A");
  engine->loads[0]->Finish(true);
  bed.RunFrames(1);
  Task<AddressableLoader<std::string>::LoadResult> pending = loader.LoadAddressable("B");
  loader.Release();
  bed.RunFrames(1);
  EXPECT_TRUE(pending.IsCanceled());
  EXPECT_TRUE(engine->loads[0]->released);
  EXPECT_TRUE(engine->loads[1]->released);
  EXPECT_EQ(loader.LoadedCount(), 0u);
  // Usable again: the key is loaded afresh.
  Task<AddressableLoader<std::string>::LoadResult> fresh = loader.LoadAddressable("A");
  // A and B made loads 0 and 1, so the repeated A must be load 2; the assertion guards the index
  // below.
  ASSERT_EQ(engine->loads.size(), 3u);
  engine->loads[2]->Finish(true);
  bed.RunFrames(1);
  EXPECT_EQ(fresh.Result().UnsafeUnwrap(), "asset:A");
}

TEST_F(AddressableLoaderTest, ReleaseLetsGoInTheOrderTheKeysWereFirstAskedFor) {
  std::vector<Task<AddressableLoader<std::string>::LoadResult>> waits;
  // The second Zeta joins the first one's load, so it must neither add a release nor move Zeta
  // later.
  for (const char* key : {"Zeta", "Alpha", "Zeta", "Mid"}) waits.push_back(loader.LoadAddressable(key));
  loader.Release();
  // No frame has run since Release, so the loads must be let go within that call.
  EXPECT_EQ(engine->releases, (std::vector<std::string>{"Zeta", "Alpha", "Mid"}));
}

TEST(CollectionAddressableHelperTest, KeysRoundTripAndMalformedKeys) {
  struct Case {
    std::string category;
    int index;
    std::string key;
  };
  // Indexes count from 0 and keys from 1 with at least two digits: 9 gives 10 and 99 gives 100.
  // "big_cats_05" shows that the split is at the last underscore.
  for (const Case& c : std::vector<Case>{{"animals", 0, "animals_01"},
                                         {"animals", 9, "animals_10"},
                                         {"animals", 99, "animals_100"},
                                         {"big_cats", 4, "big_cats_05"},
                                         {"", 1, "_02"}}) {
    EXPECT_EQ(CollectionAddressableHelper::GetAddressableKey(c.category, c.index), c.key);
    auto [category, index] = CollectionAddressableHelper::GetCollectionItem(c.key);
    EXPECT_EQ(category, c.category) << c.key;
    EXPECT_EQ(index, c.index) << c.key;
  }
  // Without an underscore there is no error, just an empty category and index 0.
  EXPECT_EQ(CollectionAddressableHelper::GetCollectionItem("plain"), (std::pair<std::string, int>{"", 0}));
  // Everything after the underscore must be a number: a letter, nothing at all or a trailing space
  // throws.
  for (const char* bad : {"animals_x1", "animals_", "animals_1 "})
    EXPECT_THROW(CollectionAddressableHelper::GetCollectionItem(bad), engine::core::FormatException) << bad;
}

TEST(PackagedPictureObjectsTest, APackagedPictureIsCopiedAsOneImageOfItsSizeAndAMissingKeyIsAnErr) {
  engine::testing::TestBed bed;
  auto assets = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), bed.Loop());
  ASSERT_TRUE(assets.Ok());
  AddressableLoader<std::shared_ptr<const engine::scene::Prefab>> loader{
      std::make_shared<PackagedPictureObjects>(*assets.Value(), bed.Scenes().Sprites())};
  engine::scene::GameObject* parent = nullptr;
  bed.Load([&](engine::scene::SceneBuilder& b) { parent = &b.AddCanvas("Canvas").GetGameObject(); });

  auto found = loader.LoadAddressable("avatars/avatar_01");
  auto missing = loader.LoadAddressable("avatars/nobody");
  // These loads finish in their own time, so frames run until both are done instead of a fixed
  // number.
  ASSERT_TRUE(bed.RunUntil([&] { return found.IsCompleted() && missing.IsCompleted(); }));
  std::shared_ptr<const engine::scene::Prefab> object;
  ASSERT_TRUE(std::move(found).Result().TryUnwrap(object));
  engine::scene::GameObject& copy = engine::scene::Instantiate(*object, parent->GetTransform());
  const auto* image = copy.GetComponentInChildren<engine::scene::Image>();
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image->GetSprite(), nullptr);
  EXPECT_EQ(image->GetSprite()->texture, "textures/avatars/avatar_01.svg");
  EXPECT_EQ(copy.GetRectTransform()->SizeDelta(), image->GetSprite()->size);
  // The size comparison above would also hold for an empty picture, so the width must be positive
  // too.
  EXPECT_GT(image->GetSprite()->size.x, 0);

  std::exception_ptr error;
  ASSERT_TRUE(std::move(missing).Result().TryGetErr(error));
  try {
    std::rethrow_exception(error);
  } catch (const AddressableLoadException& e) {
    EXPECT_EQ(e.Key(), "avatars/nobody");
  }
}

}  // namespace
}  // namespace Brovik::Common::Addressables
