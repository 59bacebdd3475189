/*
 * Checks each way a WaitForAsset wait can end: success, failure, cancellation and the end of the
 * scheduler. FakeHandle stands for the loader, and its Finish runs the stored completion
 * callbacks, which resume the awaiting coroutine inside that call. The fixture's Load turns each
 * outcome into one entry of trace for the tests to compare. The tests rely on a Task running up to
 * its first suspension as soon as it is called.
 */
#include "engine/tasks/asset_await.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/tasks/task.h"
#include "engine/tasks/test_support.h"

namespace engine::tasks {
namespace {

using engine::testing::TestBed;
using testkit::Moment;

/// A handle the test completes by hand, through the loop's dispatch as the
/// real loader does.
class FakeHandle final : public io::AssetHandle {
 public:
  explicit FakeHandle(std::string key) : key_(std::move(key)) {}
  const std::string& Key() const override { return key_; }
  io::AssetKind Kind() const override { return io::AssetKind::Text; }
  bool IsDone() const override { return done_; }
  // An empty error text means success: Finish("x") makes this true, Finish("", "e") makes Failed()
  // true, and before Finish both are false.
  bool Succeeded() const override { return done_ && error_.empty(); }
  bool Failed() const override { return done_ && !error_.empty(); }
  const std::string& Error() const override { return error_; }
  const std::vector<uint8_t>& Bytes() const override { return bytes_; }
  std::string_view Text() const override { return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()}; }
  const nlohmann::json& Json() const override { return json_; }
  void OnCompleted(std::function<void(io::AssetHandle&)> callback) override {
    if (done_) {
      callback(*this);
    } else {
      callbacks_.push_back(std::move(callback));
    }
  }
  void WaitForCompletion() override {}
  void Release() override { bytes_.clear(); }
  bool Released() const override { return false; }

  void Finish(std::string text, std::string error = {}) {
    done_ = true;
    bytes_.assign(text.begin(), text.end());
    error_ = std::move(error);
    // The results are set before this because a callback resumes the coroutine, which reads
    // Failed() and Text() at once. Moving the list out leaves a second Finish with no callback to
    // run again.
    auto callbacks = std::move(callbacks_);
    for (auto& callback : callbacks) callback(*this);
  }

 private:
  std::string key_;
  bool done_ = false;
  std::string error_;
  std::vector<uint8_t> bytes_;
  nlohmann::json json_;
  std::vector<std::function<void(io::AssetHandle&)>> callbacks_;
};

struct WaitForAssetTest : ::testing::Test {
  TestBed f;
  std::shared_ptr<FakeHandle> handle = std::make_shared<FakeHandle>("Localization");
  std::vector<std::string> trace;
  std::optional<Moment> resumedAt;

  // The default token cannot be cancelled, and it is passed on explicitly, so the current scope's
  // token is not used.
  Task<> Load(CancellationToken token = {}) {
    try {
      auto loaded = co_await WaitForAsset(handle, token);
      resumedAt = engine::tasks::testkit::Now(f);
      trace.push_back(std::string(loaded->Text()));
    } catch (const AssetLoadException& e) {
      trace.push_back(e.Key() + ": " + e.what());
    } catch (const OperationCanceledException&) {
      trace.push_back("canceled");
    }
  }
};

TEST_F(WaitForAssetTest, GoesOnWhenTheHandleCompletesAtALaterDispatch) {
  auto task = Load();
  f.RunFrames(1);
  f.Loop().Post([&] { handle->Finish("table"); });
  // Post has only queued the lambda, so the wait is still parked; the second frame's dispatch runs
  // Finish, hence Moment{2, "dispatch"} below.
  EXPECT_TRUE(trace.empty());
  f.RunFrames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"table"}));
  EXPECT_EQ(resumedAt, (Moment{2, "dispatch"}));
  EXPECT_EQ(f.Tasks().PendingCount(), 0u);
}

TEST_F(WaitForAssetTest, ADoneHandleGoesOnAtOnce) {
  handle->Finish("ready");
  auto task = Load();
  EXPECT_EQ(trace, (std::vector<std::string>{"ready"}));
}

TEST_F(WaitForAssetTest, AFailedLoadThrowsWithTheHandlesError) {
  auto task = Load();
  handle->Finish("", "no asset for key Localization");
  // The part before the colon is Key(), the rest is what(), which is the handle's own error text
  // because that is not empty.
  EXPECT_EQ(trace, (std::vector<std::string>{"Localization: no asset for key Localization"}));
}

TEST_F(WaitForAssetTest, CancellingEndsTheWaitAndTheLateCompletionFindsNobody) {
  CancellationTokenSource source;
  auto task = Load(source.Token());
  source.Cancel();
  EXPECT_EQ(trace, (std::vector<std::string>{"canceled"}));
  // The ended wait cleared its slot, so the callback still held by the handle finds a null
  // awaiter.
  handle->Finish("too late");
  EXPECT_EQ(trace.size(), 1u);
}

TEST(WaitForAsset, AWaitForALoadThatNeverEndsIsCancelledWhenTheSchedulerEnds) {
  auto handle = std::make_shared<FakeHandle>("never");
  int live = 0;
  bool canceled = false;
  {
    TestBed f;
    auto body = [&]() -> Task<> {
      testkit::LiveCounter counter(live);
      try {
        co_await WaitForAsset(handle);
      } catch (const OperationCanceledException&) {
        canceled = true;
      }
    };
    body().Forget();
    EXPECT_EQ(live, 1);
  }
  EXPECT_TRUE(canceled);
  // Back at zero means the coroutine's locals were destroyed too, not just its wait ended.
  EXPECT_EQ(live, 0);
  handle->Finish("after the end");  // the callback outlived the wait: harmless
}

}  // namespace
}  // namespace engine::tasks
