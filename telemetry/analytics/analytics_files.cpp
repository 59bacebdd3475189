#include "telemetry/analytics/analytics_files.h"

#include <random>

#include "engine/io/files.h"

namespace Brovik::Analytics {

namespace {

template <class T>
void PutLittle(uint8_t* out, T value) {
  for (size_t i = 0; i < sizeof(T); ++i) out[i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
}
template <class T>
T GetLittle(const uint8_t* in) {
  uint64_t value = 0;
  for (size_t i = 0; i < sizeof(T); ++i) value |= static_cast<uint64_t>(in[i]) << (8 * i);
  return static_cast<T>(value);
}

GuidBytes RandomGuid() {
  std::random_device device;
  std::mt19937_64 random(device() ^ (static_cast<uint64_t>(device()) << 32));
  GuidBytes bytes{};
  for (auto& b : bytes) b = static_cast<uint8_t>(random());
  // Version 4, RFC 4122 variant; byte 7 holds the version in the mixed-endian order.
  bytes[7] = static_cast<uint8_t>((bytes[7] & 0x0f) | 0x40);
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);
  return bytes;
}

bool AllZero(const GuidBytes& guid) {
  for (uint8_t b : guid)
    if (b != 0) return false;
  return true;
}

}  // namespace

std::string SchemaText(uint32_t schema) {
  switch (schema) {
    case kSchema10000: return "1.0.0";
    case kSchema20000: return "2.0.0";
    case kSchema20100: return "2.1.0";
    default: return {};
  }
}

std::optional<uint32_t> GetNextSchema(uint32_t schema) {
  const auto& known = KnownVersions();
  for (size_t i = 0; i + 1 < known.size(); ++i)
    if (known[i] == schema) return known[i + 1];
  return std::nullopt;
}

std::string GuidText(const GuidBytes& bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  // The first three groups are stored little-endian and read as numbers.
  static constexpr int kOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
  std::string text;
  text.reserve(32);
  for (int i : kOrder) {
    text.push_back(kHex[bytes[i] >> 4]);
    text.push_back(kHex[bytes[i] & 0xf]);
  }
  return text;
}

namespace Helpers {

std::filesystem::path FileHelper::GetRootPathForSchema(uint32_t schema) const {
  return schema == kSchema10000 ? rootPath_ : rootPath_ / std::to_string(schema);
}

std::filesystem::path FileHelper::GetBinaryFilePath(uint64_t idx, uint32_t schema) const {
  static constexpr char kIntChars[] = "0123456789";
  char digits[8];
  uint64_t rest = idx % 100000000u;
  for (int i = 7; i >= 0; --i) {
    digits[i] = kIntChars[rest % 10];
    rest /= 10;
  }
  return GetRootPathForSchema(schema) / ("ba_batch_" + std::string(digits, 8) + ".bin");
}

bool FileHelper::EnsureFolderForVersion(uint32_t schema, const AnalyticsReport& report) const {
  if (engine::io::CreateFolders(GetRootPathForSchema(schema)).Ok()) return true;
  report.error("[Quibbet] - cannot create root folder");
  return false;
}

}  // namespace Helpers

std::unique_ptr<Preferences> Preferences::Build(const Helpers::FileHelper& files, uint32_t actualSchema,
                                                const std::vector<uint32_t>& knownVersions,
                                                const AnalyticsReport& report, std::function<GuidBytes()> newGuid) {
  std::unique_ptr<Preferences> preferences(new Preferences(files, report));
  if (!newGuid) newGuid = &RandomGuid;
  preferences->Read(actualSchema, knownVersions, newGuid);
  return preferences;
}

std::optional<Preferences::Parsed> Preferences::Decode(std::span<const uint8_t> bytes) {
  if (bytes.size() < 2) return std::nullopt;
  Parsed parsed;
  parsed.version = GetLittle<uint16_t>(bytes.data());
  if (parsed.version == 2 ? bytes.size() != kFileSize : parsed.version == 1 ? bytes.size() != kVersion1Size : true)
    return std::nullopt;
  std::copy_n(bytes.data() + 2, 16, parsed.guid.begin());
  parsed.currentBatchIndex = GetLittle<uint64_t>(bytes.data() + 18);
  parsed.oldestBatchIndex = GetLittle<uint64_t>(bytes.data() + 26);
  parsed.lastSchemaKnown = parsed.version == 2 ? GetLittle<uint32_t>(bytes.data() + 34) : kSchema10000;
  return parsed;
}

std::array<uint8_t, Preferences::kFileSize> Preferences::Encode() const {
  std::array<uint8_t, kFileSize> bytes{};
  PutLittle<uint16_t>(bytes.data(), 2);
  std::copy(guid_.begin(), guid_.end(), bytes.begin() + 2);
  PutLittle<uint64_t>(bytes.data() + 18, current_.load());
  PutLittle<uint64_t>(bytes.data() + 26, oldest_.load());
  PutLittle<uint32_t>(bytes.data() + 34, lastSchema_.load());
  return bytes;
}

void Preferences::Read(uint32_t actualSchema, const std::vector<uint32_t>& knownVersions,
                       const std::function<GuidBytes()>& newGuid) {
  const auto path = files_.GetPreferencesFilePath();
  if (!engine::io::FileExists(path)) {
    CreateDefault(actualSchema, newGuid);
    return;
  }
  auto content = engine::io::ReadWholeFile(path);
  if (!content.Ok() || content.Value().size() < 2) {
    report_.error("[Quibbet] - Preferences - Read prefs failed");
    CreateDefault(actualSchema, newGuid);
    return;
  }
  const auto& bytes = content.Value();
  const auto version = GetLittle<uint16_t>(bytes.data());
  const auto parsed = Decode(bytes);
  if (version != 1 && version != 2) {
    report_.error("[Quibbet] - Preferences - Cannot read preferences version " + std::to_string(version));
    CreateDefault(actualSchema, newGuid);
  } else if (!parsed) {
    // A short file keeps whatever whole fields it holds; without a whole GUID it starts afresh.
    report_.error("[Quibbet] - Preferences - Read prefs failed");
    if (bytes.size() < 18) {
      CreateDefault(actualSchema, newGuid);
      return;
    }
    std::copy_n(bytes.data() + 2, 16, guid_.begin());
    if (AllZero(guid_)) {
      CreateDefault(actualSchema, newGuid);
      return;
    }
    if (bytes.size() >= 26) SetCurrentBatchIndex(GetLittle<uint64_t>(bytes.data() + 18));
    if (bytes.size() >= 34) SetOldestBatchIndex(GetLittle<uint64_t>(bytes.data() + 26));
    lastSchema_ = kSchema10000;
    dirty_ = true;
  } else {
    guid_ = parsed->guid;
    SetCurrentBatchIndex(parsed->currentBatchIndex);
    SetOldestBatchIndex(parsed->oldestBatchIndex);
    lastSchema_ = parsed->lastSchemaKnown;
    if (version == 1) dirty_ = true;
  }
  // Counters that break oldest <= current would make every loop run over the wrapped range.
  if (oldest_.load() > current_.load()) SetOldestBatchIndex(current_.load());
  report_.breadcrumb("[Q] Preferences red " + std::to_string(current_.load()) + " " + std::to_string(oldest_.load()) +
                     " " + std::to_string(lastSchema_.load()));
  FixLateCurrentBatchIndex(knownVersions);
}

void Preferences::CreateDefault(uint32_t schema, const std::function<GuidBytes()>& newGuid) {
  guid_ = newGuid();
  SetCurrentBatchIndex(1);
  SetOldestBatchIndex(0);
  lastSchema_ = schema;
  report_.breadcrumb("[Q] Preferences created");
}

bool Preferences::FixLateCurrentBatchIndex(const std::vector<uint32_t>& knownVersions) {
  bool moved = false;
  for (uint32_t schema : knownVersions) {
    uint64_t index = current_.load();
    while (engine::io::FileExists(files_.GetBinaryFilePath(index, schema))) {
      ++index;
      moved = true;
    }
    current_ = index;
  }
  return moved;
}

bool Preferences::Write() {
  std::lock_guard lock(writeMutex_);
  if (!dirty_.exchange(false)) return true;
  const auto bytes = Encode();
  // Atomic: a kill during the write leaves the old file or the new one, never a torn mix.
  if (!engine::io::WriteFileAtomically(files_.GetPreferencesFilePath(), bytes).Ok()) {
    report_.error("[Quibbet] - Preferences - Write failed");
    return false;
  }
  return true;
}

}  // namespace Brovik::Analytics
