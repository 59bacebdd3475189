#pragma once
/// Where the analytics client keeps its files (one batch file per batch, in
/// one folder per schema, and "ba_prefs.dat") and the preferences object that
/// reads, repairs, defaults and writes the 38-byte preferences file.

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Brovik::Analytics {

inline constexpr uint32_t kSchema10000 = 10000;
inline constexpr uint32_t kSchema20000 = 20000;
inline constexpr uint32_t kSchema20100 = 20100;
/// The schemas whose files are still found and sent, ascending.
inline const std::vector<uint32_t>& KnownVersions() {
  static const std::vector<uint32_t> versions{kSchema10000, kSchema20000, kSchema20100};
  return versions;
}
/// "1.0.0", "2.0.0", "2.1.0"; empty for an unknown schema.
std::string SchemaText(uint32_t schema);
/// The known schema after `schema`, none for the newest or an unknown one.
std::optional<uint32_t> GetNextSchema(uint32_t schema);

/// Breadcrumbs and error lines of the client's file work, from any thread.
struct AnalyticsReport {
  std::function<void(const std::string&)> breadcrumb = [](const std::string&) {};
  std::function<void(const std::string&)> error = [](const std::string&) {};
};

namespace Helpers {

class FileHelper {
 public:
  explicit FileHelper(std::filesystem::path rootPath) : rootPath_(std::move(rootPath)) {}
  const std::filesystem::path& RootPath() const { return rootPath_; }
  /// The root itself for schema 10000, else its sub-folder named by the number.
  std::filesystem::path GetRootPathForSchema(uint32_t schema) const;
  std::filesystem::path GetPreferencesFilePath() const { return rootPath_ / "ba_prefs.dat"; }
  /// "ba_batch_" + the index modulo 10^8 as 8 digits + ".bin" in the schema's folder.
  std::filesystem::path GetBinaryFilePath(uint64_t idx, uint32_t schema) const;
  /// Creates the schema's folder; answers false (and logs) when it cannot.
  bool EnsureFolderForVersion(uint32_t schema, const AnalyticsReport& report) const;

 private:
  std::filesystem::path rootPath_;
};

}  // namespace Helpers

/// The GUID in the file's mixed-endian byte order.
using GuidBytes = std::array<uint8_t, 16>;
/// The GUID's 32 lowercase hexadecimal digits: three groups as numbers, then the last 8 bytes.
std::string GuidText(const GuidBytes& bytes);

/// The in-memory copy of "ba_prefs.dat". The counters are read and written
/// whole from any thread; a setter marks the object dirty only on a change.
class Preferences {
 public:
  static constexpr size_t kFileSize = 38;
  static constexpr size_t kVersion1Size = 34;

  /// Reads the file (or takes the defaults) and moves the current index past
  /// batch files a run left without writing its preferences.
  static std::unique_ptr<Preferences> Build(const Helpers::FileHelper& files, uint32_t actualSchema,
                                            const std::vector<uint32_t>& knownVersions, const AnalyticsReport& report,
                                            std::function<GuidBytes()> newGuid = {});

  /// Writes the file when dirty; false when it could not be written. A failed
  /// write is not retried until a field changes again.
  bool Write();

  /// The 38 bytes this object would write.
  std::array<uint8_t, kFileSize> Encode() const;
  /// Parses a whole file: none for a wrong length or version.
  struct Parsed {
    uint16_t version = 0;
    GuidBytes guid{};
    uint64_t currentBatchIndex = 0;
    uint64_t oldestBatchIndex = 0;
    uint32_t lastSchemaKnown = kSchema10000;
  };
  static std::optional<Parsed> Decode(std::span<const uint8_t> bytes);

  const GuidBytes& Guid() const { return guid_; }
  std::string GuidString() const { return GuidText(guid_); }
  uint64_t CurrentBatchIndex() const { return current_.load(); }
  uint64_t OldestBatchIndex() const { return oldest_.load(); }
  uint32_t LastSchemaKnown() const { return lastSchema_.load(); }
  void SetCurrentBatchIndex(uint64_t value) { Set(current_, value); }
  void SetOldestBatchIndex(uint64_t value) { Set(oldest_, value); }
  void SetLastSchemaKnown(uint32_t value) { Set(lastSchema_, value); }
  bool Dirty() const { return dirty_.load(); }

 private:
  Preferences(const Helpers::FileHelper& files, AnalyticsReport report) : files_(files), report_(std::move(report)) {}
  template <class T>
  void Set(std::atomic<T>& field, T value) {
    if (field.exchange(value) != value) dirty_ = true;
  }
  void Read(uint32_t actualSchema, const std::vector<uint32_t>& knownVersions, const std::function<GuidBytes()>& newGuid);
  void CreateDefault(uint32_t schema, const std::function<GuidBytes()>& newGuid);
  bool FixLateCurrentBatchIndex(const std::vector<uint32_t>& knownVersions);

  Helpers::FileHelper files_;
  AnalyticsReport report_;
  std::atomic<bool> dirty_{false};
  GuidBytes guid_{};
  std::atomic<uint64_t> current_{0};
  std::atomic<uint64_t> oldest_{0};
  std::atomic<uint32_t> lastSchema_{kSchema20100};
  std::mutex writeMutex_;
};

}  // namespace Brovik::Analytics
