/*
 * Checks the writer's queue rules against an in-memory file service whose writes can be paused.
 * Holding the first write keeps the writer's thread busy, so the requests that follow pile up in
 * the queue in a known state instead of racing with it. After the release, Flush() or the writer's
 * destructor is the point from which log, files and callback results can be compared. The tests
 * cover order and replacement, failing writes, and the end of the writer.
 */
#include "platform/io/background_writer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace Common::IO {
namespace {

std::exception_ptr MissingFile(const std::filesystem::path& path) {
  return MakeIoException({engine::io::IoErrorKind::NotFound, "no file " + path.string()});
}

/// Files in memory, with a log of the operations applied; the first write can be held
/// so that what is asked meanwhile waits in the writer's queue.
class HeldFiles final : public IIoService {
 public:
  IoVoidResult SafeDeleteFile(const std::filesystem::path& path) override {
    std::lock_guard lock(mutex);
    log.push_back("delete " + path.string());
    // The error a real missing file would give; the writer turns it into success, which the
    // "delete c ok" expectation relies on.
    if (files.erase(path.string()) == 0) return IoVoidResult::Err(MissingFile(path));
    return IoVoidResult::Ok();
  }
  IoValueResult<std::string> SafeReadText(const std::filesystem::path& path, bool) override {
    std::lock_guard lock(mutex);
    const auto found = files.find(path.string());
    if (found == files.end()) return IoValueResult<std::string>::Err(MissingFile(path));
    return IoValueResult<std::string>::Ok(found->second);
  }
  IoVoidResult SafeWriteText(const std::filesystem::path& path, std::string_view text, bool) override {
    std::unique_lock lock(mutex);
    ++started;
    changed.notify_all();
    // The wait gives up the mutex, so the test's thread can still see the count and lift the hold.
    // The log entry comes after it, which makes the log show completion order.
    changed.wait(lock, [&] { return !hold; });
    log.push_back("write " + path.string() + " " + std::string(text));
    if (failWrites) return IoVoidResult::Err(std::make_exception_ptr(std::runtime_error("disk full")));
    files[path.string()] = std::string(text);
    return IoVoidResult::Ok();
  }
  IoVoidResult SafeCopyFileIfPresent(const std::filesystem::path&, const std::filesystem::path&, bool, bool,
                                     bool) override {
    return IoVoidResult::Ok();
  }
  /// Blocks until a write has begun (and waits at the hold).
  void WaitForAStartedWrite() {
    // The count never goes back, so this only tells that the first write has begun; later calls
    // return at once.
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return started > 0; });
  }
  void Release() {
    {
      std::lock_guard lock(mutex);
      hold = false;
    }
    // Both waits share this condition variable with different predicates, hence notify_all here
    // and in the write.
    changed.notify_all();
  }
  std::vector<std::string> Log() {
    std::lock_guard lock(mutex);
    return log;
  }

  std::mutex mutex;
  std::condition_variable changed;
  bool hold = true;
  bool failWrites = false;
  int started = 0;
  std::map<std::string, std::string> files;
  std::vector<std::string> log;
};

BackgroundWriter::MakeText Text(std::string text) {
  return [text] { return text; };
}

TEST(BackgroundWriter, AppliesOperationsInOrderAndANewerTextReplacesAWaitingOne) {
  auto files = std::make_shared<HeldFiles>();
  BackgroundWriter writer(files);
  std::vector<std::string> done;
  std::mutex doneMutex;
  // The callbacks run on the writer's thread, so the list is filled under its own mutex.
  auto record = [&](std::string name) {
    return [&, name](const IoVoidResult& result) {
      std::lock_guard lock(doneMutex);
      done.push_back(name + (result.IsOk() ? " ok" : " failed"));
    };
  };
  writer.Write("a", Text("a1"), false, record("a1"));
  files->WaitForAStartedWrite();  // a1 has begun: it is finished as asked
  writer.Write("a", Text("a2"), false, record("a2"));
  writer.Write("b", Text("b1"), false, record("b1"));
  writer.Write("a", Text("a3"), false, record("a3"));  // a2 still waits: replaced
  writer.Delete("b", record("delete b"));
  writer.Write("b", Text("b2"), false, record("b2"));  // behind the deletion, not merged past it
  writer.Delete("c", record("delete c"));              // a missing file is no error
  // Six at this point: a1 running, and b1, a3, delete b, b2 and delete c queued.
  EXPECT_GT(writer.Pending(), 0u);
  files->Release();
  writer.Flush();
  EXPECT_EQ(writer.Pending(), 0u);
  // Replacing a2 also moves the operation to the back: the queue [a2, b1] becomes [b1, a3], so b1
  // is written before a3 and a2 never reaches the files.
  EXPECT_EQ(files->Log(), (std::vector<std::string>{"write a a1", "write b b1", "write a a3", "delete b", "write b b2",
                                                    "delete c"}));
  // The merged operation keeps both callbacks in the order asked, so a2 reports ok from a3's
  // write.
  EXPECT_EQ(done, (std::vector<std::string>{"a1 ok", "b1 ok", "a2 ok", "a3 ok", "delete b ok", "b2 ok",
                                            "delete c ok"}));
  EXPECT_EQ(files->files, (std::map<std::string, std::string>{{"a", "a3"}, {"b", "b2"}}));
}

TEST(BackgroundWriter, ATextThatCannotBeMadeFailsItsWriteAndLeavesTheFile) {
  auto files = std::make_shared<HeldFiles>();
  files->hold = false;
  files->files["a"] = "old";
  BackgroundWriter writer(files);
  bool failed = false;
  writer.Write("a", [] () -> std::string { throw std::runtime_error("no text"); }, false,
               [&](const IoVoidResult& result) { failed = result.IsErr(); });
  // Once this returns the callback has run, so the flag and the files can be read here without a
  // lock.
  writer.Flush();
  EXPECT_TRUE(failed);
  EXPECT_EQ(files->files["a"], "old");
  // Set while the writer is idle. This time the text is made and the failure comes from the file
  // service itself.
  files->failWrites = true;
  writer.Write("a", Text("new"), false, [&](const IoVoidResult& result) { failed = result.IsErr(); });
  writer.Flush();
  EXPECT_TRUE(failed);
}

TEST(BackgroundWriter, EndingTheWriterFinishesEverythingAsked) {
  auto files = std::make_shared<HeldFiles>();
  {
    BackgroundWriter writer(files);
    writer.Write("a", Text("a1"), false);
    files->WaitForAStartedWrite();
    writer.Write("a", Text("a2"), false);
    writer.Write("b", Text("b1"), false);
    // Must come before the scope ends: the destructor joins the thread, which would otherwise wait
    // at the hold forever. No Flush() is needed, as the thread leaves its loop only with an empty
    // queue.
    files->Release();
  }
  EXPECT_EQ(files->files, (std::map<std::string, std::string>{{"a", "a2"}, {"b", "b1"}}));
}

}  // namespace
}  // namespace Common::IO
