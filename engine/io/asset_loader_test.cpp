/*
 * Runs the loader against real files in a temporary directory, with a test bed supplying the frame
 * loop. SetUp writes one asset for each kind, plus broken and missing ones, and builds the loader
 * from a manifest that lists them. Most tests start a load and run frames until the handle is
 * done; others wait on the handle directly, release it early, or drop the loader while the load is
 * under way.
 */
#include "engine/io/asset_loader.h"
#include "engine/io/fwd.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json_parse.h"
#include "engine/testing/test_bed.h"

namespace engine::io {
namespace {

namespace fs = std::filesystem;

class AssetLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto root = dir_.Path();
    // The three bytes at the front are a UTF-8 byte order mark. The last escape ends at `K`, which
    // is not a hex digit.
    ASSERT_TRUE(WriteTextFileAtomically(root / "localization.csv", "\xEF\xBB\xBFKey,en_US\nPlay,Play\n"));
    ASSERT_TRUE(WriteTextFileAtomically(root / "shop.json", R"({"offers": [1, 2, 3]})"));
    // Cut off inside the array, so the file can be read but not parsed.
    ASSERT_TRUE(WriteTextFileAtomically(root / "broken.json", R"({"offers": [)"));
    // Holds JSON but is listed as text below, so the loader leaves it unparsed and JsonOf has to
    // do it.
    ASSERT_TRUE(WriteTextFileAtomically(root / "settings.txt", R"({"volume": 3})"));
    ASSERT_TRUE(WriteFileAtomically(root / "dict.bin", std::vector<uint8_t>{0, 1, 2, 255}));
    // "Missing" is listed here although missing.txt is never written: the key is known and the
    // read fails.
    ASSERT_TRUE(WriteTextFileAtomically(root / "manifest.json", R"({
        "Localization": {"file": "localization.csv", "kind": "text"},
        "ShopConfig": {"file": "shop.json", "kind": "json"},
        "Broken": {"file": "broken.json", "kind": "json"},
        "Settings": {"file": "settings.txt", "kind": "text"},
        "Dictionary": {"file": "dict.bin", "kind": "binary"},
        "Missing": {"file": "missing.txt", "kind": "text"}
      })"));
    auto loader = AssetLoader::FromManifestFiles({root / "manifest.json"}, loop_.Loop());
    ASSERT_TRUE(loader) << loader.Error().message;
    loader_ = loader.Value();
  }

  std::shared_ptr<AssetHandle> LoadAndWait(std::string_view key) {
    auto handle = loader_->LoadAsync(key);
    // Holds even if the job has already finished reading, since the handle turns done in Finish,
    // which no frame has run yet.
    EXPECT_FALSE(handle->IsDone()) << "a load never completes inside LoadAsync";
    EXPECT_TRUE(loop_.RunUntil([&] { return handle->IsDone(); })) << key;
    return handle;
  }

  // Members are destroyed in reverse order, so the loader goes before the loop it refers to, and
  // the directory goes last.
  engine::testing::TempDir dir_;
  engine::testing::TestBed loop_;
  std::shared_ptr<AssetLoader> loader_;
};

TEST_F(AssetLoaderTest, LoadsEachKindOnALaterFrame) {
  auto text = LoadAndWait("Localization");
  ASSERT_TRUE(text->Succeeded()) << text->Error();
  EXPECT_EQ(text->Text(), "Key,en_US\nPlay,Play\n");
  // The text is 20 bytes and the mark adds 3, so Bytes() holds 23.
  EXPECT_EQ(text->Bytes().size(), text->Text().size() + 3) << "Bytes() keeps the mark";
  EXPECT_EQ(text->Kind(), AssetKind::Text);

  auto json = LoadAndWait("ShopConfig");
  ASSERT_TRUE(json->Succeeded()) << json->Error();
  EXPECT_EQ(json->Json()["offers"].size(), 3u);

  auto binary = LoadAndWait("Dictionary");
  ASSERT_TRUE(binary->Succeeded());
  EXPECT_EQ(binary->Bytes(), (std::vector<uint8_t>{0, 1, 2, 255}));
  // Json() refuses by the asset's kind, whatever its bytes hold.
  EXPECT_THROW(binary->Json(), std::logic_error);
}

// A load to take over hands out the buffer it read into: aligned, writable,
// with zeros after it; the handle still answers Bytes() and Text() until then.
TEST_F(AssetLoaderTest, ALoadToTakeHandsOverAnAlignedBufferAndReleasesTheHandle) {
  const auto loadToTake = [&](std::string_view key) {
    auto handle = loader_->LoadToTakeAsync(key);
    EXPECT_TRUE(loop_.RunUntil([&] { return handle->IsDone(); })) << key;
    return handle;
  };
  auto binary = loadToTake("Dictionary");
  ASSERT_TRUE(binary->Succeeded()) << binary->Error();
  // This call makes a copy inside the handle; TakeBytes below still hands over the buffer that was
  // read into, and its release frees the copy.
  EXPECT_EQ(binary->Bytes(), (std::vector<uint8_t>{0, 1, 2, 255}));
  AlignedBytes bytes = binary->TakeBytes();
  EXPECT_TRUE(binary->Released());
  EXPECT_TRUE(binary->Bytes().empty());
  ASSERT_EQ(bytes.size(), 4u);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(bytes.data()) % AlignedBytes::kAlignment, 0u);
  EXPECT_EQ(std::vector<uint8_t>(bytes.data(), bytes.data() + 4), (std::vector<uint8_t>{0, 1, 2, 255}));
  // With 4 data bytes the tail covers offsets 4 to 259 of a 260-byte buffer.
  for (size_t i = 0; i < AlignedBytes::kZeroTail; ++i) ASSERT_EQ(bytes.data()[4 + i], 0) << i;

  auto text = loadToTake("Localization");
  ASSERT_TRUE(text->Succeeded());
  EXPECT_EQ(text->Text(), "Key,en_US\nPlay,Play\n");
  // Measured before the take, which releases the handle and would leave Text() empty.
  const size_t textSize = text->Text().size();
  EXPECT_EQ(text->TakeBytes().size(), textSize + 3) << "taken whole, the mark kept";

  // JSON is parsed as it is read, then its bytes are copied when taken.
  auto json = loadToTake("ShopConfig");
  ASSERT_TRUE(json->Succeeded());
  EXPECT_EQ(json->Json()["offers"].size(), 3u);
  // A JSON load never fills the aligned buffer, so the base class's TakeBytes answers here; the
  // file is 21 bytes long.
  EXPECT_EQ(json->TakeBytes().size(), std::string_view(R"({"offers": [1, 2, 3]})").size());

  auto missing = loadToTake("Missing");
  EXPECT_TRUE(missing->Failed());
  EXPECT_TRUE(missing->TakeBytes().empty());
}

TEST_F(AssetLoaderTest, JsonOfTakesAJsonAssetsDocumentAndParsesAnyOtherAssetsText) {
  EXPECT_EQ(JsonOf(*LoadAndWait("ShopConfig"))["offers"].size(), 3u);
  EXPECT_EQ(JsonOf(*LoadAndWait("Settings"))["volume"], 3);
  // The text starts with `Key`, which is no JSON value, so the parse error reaches the caller.
  EXPECT_THROW(JsonOf(*LoadAndWait("Localization")), nlohmann::json::parse_error);
}

TEST_F(AssetLoaderTest, CompletionRunsOnTheMainThreadDuringDispatch) {
  const auto mainThread = std::this_thread::get_id();
  int calls = 0;
  auto handle = loader_->LoadAsync("ShopConfig");
  handle->OnCompleted([&](AssetHandle& done) {
    ++calls;
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    EXPECT_TRUE(loop_.Loop().InFrame());
    EXPECT_TRUE(done.Succeeded());
  });
  ASSERT_TRUE(loop_.RunUntil([&] { return handle->IsDone(); }));
  EXPECT_EQ(calls, 1);
  // Further frames show that the callback is not run a second time.
  loop_.RunFrames(3);
  EXPECT_EQ(calls, 1);
  handle->OnCompleted([&](AssetHandle&) { ++calls; });
  EXPECT_EQ(calls, 2) << "a callback on a done handle runs at once";
}

TEST_F(AssetLoaderTest, FailuresNameTheKeyAndArriveOnALaterFrame) {
  // The file for this key exists and is readable, so the failure can come from the hook alone.
  loader_->ForceFailure("Dictionary", "disk gone");
  struct Case {
    const char* key;
    const char* mentions;
  };
  for (const Case& c : {Case{"NoSuchKey", "asset key not found: 'NoSuchKey'"},
                        Case{"Missing", "asset 'Missing' could not be read"},
                        Case{"Broken", "asset 'Broken' is not valid JSON"},
                        Case{"Dictionary", "asset 'Dictionary' failed: disk gone"}}) {
    auto handle = LoadAndWait(c.key);
    ASSERT_TRUE(handle->Failed()) << c.key;
    EXPECT_FALSE(handle->Succeeded());
    EXPECT_NE(handle->Error().find(c.mentions), std::string::npos) << handle->Error();
    EXPECT_TRUE(handle->Bytes().empty());
  }
  loader_->ClearForcedFailures();
  // The same key loads again, which shows that the forced error was the loader's state and not the
  // file's.
  EXPECT_TRUE(LoadAndWait("Dictionary")->Succeeded());
  EXPECT_FALSE(loader_->Has("NoSuchKey"));
  EXPECT_TRUE(loader_->Has("Missing"));
}

TEST_F(AssetLoaderTest, WaitForCompletionFinishesTheLoadAndRunsCallbacksFirst) {
  bool called = false;
  auto handle = loader_->LoadAsync("Localization");
  handle->OnCompleted([&](AssetHandle&) { called = true; });
  // No frame runs here: the call blocks until the job publishes, then runs the callbacks itself
  // before it returns.
  handle->WaitForCompletion();
  EXPECT_TRUE(handle->IsDone());
  EXPECT_TRUE(called);
  EXPECT_EQ(handle->Text().substr(0, 3), "Key");
  loop_.RunFrames(2);  // the posted completion finds the handle done
  EXPECT_TRUE(handle->Succeeded());

  auto unknown = loader_->LoadAsync("NoSuchKey");
  // The failure was published inside LoadAsync, so this wait returns without blocking.
  unknown->WaitForCompletion();
  EXPECT_TRUE(unknown->Failed());
}

TEST_F(AssetLoaderTest, ReleaseFreesTheDataAndKeepsTheOutcome) {
  auto handle = LoadAndWait("ShopConfig");
  handle->Release();
  EXPECT_TRUE(handle->Released());
  EXPECT_TRUE(handle->IsDone());
  EXPECT_TRUE(handle->Succeeded());
  EXPECT_TRUE(handle->Bytes().empty());
  // The document is gone, so Json() falls back to the shared null value and does not throw.
  EXPECT_TRUE(handle->Json().is_null());

  auto early = loader_->LoadAsync("Dictionary");
  // Released before any frame has run, so Finish finds the flag set and leaves the data behind.
  early->Release();
  ASSERT_TRUE(loop_.RunUntil([&] { return early->IsDone(); }));
  EXPECT_TRUE(early->Bytes().empty()) << "data arriving after a release is dropped";
}

TEST_F(AssetLoaderTest, ACallbackThatThrowsIsLoggedAndTheOthersStillRun) {
  // Created before the frames run, so that it is in place when Finish logs the exception.
  core::ScopedLogCapture log;
  bool second = false;
  auto handle = loader_->LoadAsync("Localization");
  // Added first, so the second callback is reached only if Finish catches this exception and goes
  // on.
  handle->OnCompleted([](AssetHandle&) { throw std::runtime_error("callback broke"); });
  handle->OnCompleted([&](AssetHandle&) { second = true; });
  ASSERT_TRUE(loop_.RunUntil([&] { return handle->IsDone(); }));
  EXPECT_TRUE(second);
  EXPECT_TRUE(log->Contains("callback broke"));
}

TEST_F(AssetLoaderTest, DroppingTheHandleOrTheLoaderMidLoadIsSafe) {
  // The completion holds a weak reference, so it finds no handle and does nothing.
  loader_->LoadAsync("ShopConfig");  // handle dropped at once
  auto orphan = loader_->LoadAsync("Dictionary");
  // The destructor detaches the link to the loop, while the job keeps its own share of the link
  // and the outcome.
  loader_.reset();
  loop_.RunFrames(20);
  // Whether the read had finished before the loader went or not, waiting still gives the data.
  orphan->WaitForCompletion();
  EXPECT_TRUE(orphan->Succeeded());
}

}  // namespace
}  // namespace engine::io
