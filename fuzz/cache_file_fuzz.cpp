// The persistent cache file, loaded by the cache itself as at start-up: the
// input is the file's text (the file service is a stand-in that hands it
// over and keeps what the cache writes). Promises checked:
//   - the cache never holds more items than its size;
//   - loaded items are older than any inserted afterwards, so inserting
//     "size" fresh items leaves exactly those;
//   - what a save writes reads back as the items held.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clocks.h"
#include "engine/core/frame_loop.h"
#include "engine/rx/scheduler.h"
#include "fuzz/fuzz_support.h"
#include "platform/io/cache.h"

namespace Cache = Brovik::Common::Cache::LocalCache;

namespace {

namespace fs = std::filesystem;
using engine::core::TimeSpan;

// Text members only: an integer member would be read by this harness's own
// from_json, and the point is the cache's reading, not the harness's.
struct Record {
  std::string id;
  std::string name;
  std::string GetCacheKey() const { return id; }
  std::string ToString() const { return id + "=" + name; }
  bool operator==(const Record&) const = default;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE(Record, id, name)
};

constexpr int32_t kSize = 4;

struct Config final : Cache::ICacheConfig<Record> {
  int32_t Size() const override { return kSize; }
  TimeSpan ItemLifetime() const override { return TimeSpan::FromSecondsExact(3600); }
  fs::path PersistentFilePath() const override { return "cache/records.json"; }
  bool PersistenceEnabled() const override { return true; }
  TimeSpan SaveInterval() const override { return TimeSpan::FromSecondsExact(1); }
  bool EncryptionEnabled() const override { return false; }
};

/// Hands the input over as the file and keeps what is written.
class FileStandIn final : public ::Common::IO::IIoService {
 public:
  explicit FileStandIn(std::string text) : text_(std::move(text)) {}

  ::Common::IO::IoVoidResult SafeDeleteFile(const fs::path&) override {
    present_ = false;
    return ::Common::IO::IoVoidResult::Ok();
  }
  ::Common::IO::IoValueResult<std::string> SafeReadText(const fs::path&, bool) override {
    if (!present_) return ::Common::IO::IoValueResult<std::string>::Err(std::make_exception_ptr(std::runtime_error("gone")));
    return ::Common::IO::IoValueResult<std::string>::Ok(::Common::IO::DecodeFileText(text_));
  }
  ::Common::IO::IoVoidResult SafeWriteText(const fs::path&, std::string_view text, bool) override {
    text_ = std::string(text);
    present_ = true;
    ++writes_;
    return ::Common::IO::IoVoidResult::Ok();
  }
  ::Common::IO::IoVoidResult SafeCopyFileIfPresent(const fs::path&, const fs::path&, bool, bool, bool) override {
    return ::Common::IO::IoVoidResult::Ok();
  }

  const std::string& Text() const { return text_; }
  int Writes() const { return writes_; }

 private:
  std::string text_;
  bool present_ = true;
  int writes_ = 0;
};

std::vector<std::string> Keys(const std::vector<Record>& records) {
  std::vector<std::string> keys;
  for (const Record& record : records) keys.push_back(record.id);
  std::sort(keys.begin(), keys.end());
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto clock = std::make_shared<engine::core::FakeSystemClock>();
  engine::core::FrameLoop loop(clock);
  auto scheduler = std::make_shared<engine::rx::MainThreadScheduler>(loop);
  auto files = std::make_shared<FileStandIn>(std::string(reinterpret_cast<const char*>(data), size));
  {
    Cache::Cache<Record> cache(std::make_shared<Config>(), files, scheduler);
    cache.Initialize();
    if (cache.GetRawItemsDeepCopy().size() > static_cast<size_t>(kSize)) {
      velmora::fuzz::Broken("the loaded cache holds more items than its size");
    }
    for (const Record& held : cache.GetRawItemsDeepCopy()) cache.Get(held.id);

    cache.Save();
    if (files->Writes() > 0) {
      std::vector<Record> savedRecords;
      for (const auto& item : Cache::Internal::CacheSaveFromJson<Record>(files->Text()).d) {
        savedRecords.push_back(item.v);
      }
      if (Keys(savedRecords) != Keys(cache.GetRawItemsDeepCopy())) {
        velmora::fuzz::Broken("the saved file does not hold the cache's items");
      }
    }

    clock->AdvanceMs(1);
    std::vector<std::string> fresh;
    for (int32_t n = 0; n < kSize; ++n) {
      fresh.push_back("\x01fresh-" + std::to_string(n));
      cache.Set(Record{fresh.back(), "x"});
    }
    if (Keys(cache.GetRawItemsDeepCopy()) != fresh) {
      velmora::fuzz::Broken("items loaded from the file outlive fresher insertions");
    }
    cache.Dispose();
  }
  return 0;
}
