/*
 * Turns manifest JSON into a key-ordered map of absolute file paths and kinds, giving up at the
 * first bad entry. Load reads a file and hands its text to Parse, LoadAll folds several Load
 * results together through Merge, and Find and Keys answer from the finished map. Failures travel
 * back as IoError values: Parse names the key and folder, and the callers above it add the
 * manifest file.
 */
#include "engine/io/asset_manifest.h"

#include <nlohmann/json.hpp>

#include "engine/io/files.h"
#include "engine/io/json_parse.h"

namespace engine::io {

namespace fs = std::filesystem;

std::string_view ToString(AssetKind kind) {
  switch (kind) {
    case AssetKind::Text: return "text";
    case AssetKind::Json: return "json";
    case AssetKind::Binary: return "binary";
  }
  // Reached only when kind holds a value that is none of the enumerators, for example after a
  // cast.
  return "binary";
}

std::optional<AssetKind> ParseAssetKind(std::string_view text) {
  if (text == "text") return AssetKind::Text;
  if (text == "json") return AssetKind::Json;
  if (text == "binary") return AssetKind::Binary;
  return std::nullopt;
}

namespace {

IoError Invalid(std::string message) { return IoError{IoErrorKind::InvalidData, std::move(message), 0}; }

// Judges the text alone, so the file need not exist. A ".." part is refused even where it would
// cancel out: "a/.." fails just as "../x" does. An embedded NUL is refused because a system call
// would end the path there.
bool StaysInsideFolder(std::string_view file) {
  if (file.empty() || file.find('\0') != std::string_view::npos) return false;
  const fs::path path(file);
  if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
  for (const fs::path& part : path) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

IoResult<AssetManifest> AssetManifest::Parse(std::string_view json, const fs::path& folder) {
  const nlohmann::json document = ParseJsonOrDiscarded(json);
  if (document.is_discarded()) return Invalid("asset manifest in '" + folder.string() + "' is not valid JSON");
  if (!document.is_object()) return Invalid("asset manifest in '" + folder.string() + "' is not a JSON object");
  // Made absolute once, so a later change of working folder does not alter what the stored paths
  // mean.
  const fs::path base = fs::absolute(folder).lexically_normal();
  AssetManifest manifest;
  for (const auto& [key, entry] : document.items()) {
    const std::string where = "asset manifest entry '" + key + "' in '" + folder.string() + "'";
    if (!entry.is_object()) return Invalid(where + " is not an object");
    const auto file = entry.find("file");
    const auto kind = entry.find("kind");
    if (file == entry.end() || !file->is_string()) return Invalid(where + " has no \"file\" text");
    if (kind == entry.end() || !kind->is_string()) return Invalid(where + " has no \"kind\" text");
    const std::string& fileText = file->get_ref<const std::string&>();
    if (!StaysInsideFolder(fileText)) return Invalid(where + " names a file outside its folder: '" + fileText + "'");
    const auto parsedKind = ParseAssetKind(kind->get_ref<const std::string&>());
    if (!parsedKind) return Invalid(where + " has an unknown kind '" + kind->get<std::string>() + "'");
    // Normalising drops "." parts: "/pkg/assets" with "./config/shop.json" is stored as
    // "/pkg/assets/config/shop.json".
    manifest.entries_.emplace(key, AssetEntry{(base / fileText).lexically_normal(), *parsedKind});
  }
  return manifest;
}

IoResult<AssetManifest> AssetManifest::Load(const fs::path& manifestFile) {
  auto text = ReadTextFile(manifestFile);
  // A read failure keeps its own kind, such as NotFound; only bad content becomes InvalidData.
  if (!text) return text.Error();
  // A bare "manifest.json" has an empty parent path, which stands for the working folder.
  const fs::path folder = manifestFile.parent_path().empty() ? fs::path(".") : manifestFile.parent_path();
  auto manifest = Parse(WithoutUtf8Bom(text.Value()), folder);
  if (!manifest) return Invalid(manifest.Error().message + " (" + manifestFile.string() + ")");
  return manifest;
}

IoResult<AssetManifest> AssetManifest::LoadAll(const std::vector<fs::path>& manifestFiles) {
  AssetManifest all;
  for (const fs::path& file : manifestFiles) {
    auto one = Load(file);
    if (!one) return one.Error();
    if (IoStatus merged = all.Merge(one.Value()); !merged) {
      return Invalid(merged.Error().message + " (" + file.string() + ")");
    }
  }
  return all;
}

// Checks every key before inserting one, since a single combined loop would leave entries behind
// when a later key clashes.
IoStatus AssetManifest::Merge(const AssetManifest& other) {
  for (const auto& [key, entry] : other.entries_) {
    if (entries_.contains(key)) return Invalid("asset key '" + key + "' is named by two manifests");
  }
  for (const auto& [key, entry] : other.entries_) entries_.emplace(key, entry);
  return {};
}

// The pointer refers into the map, so it must not outlive the manifest. Entries added by Merge do
// not move existing ones.
const AssetEntry* AssetManifest::Find(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> AssetManifest::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  for (const auto& [key, entry] : entries_) keys.push_back(key);
  return keys;
}

}  // namespace engine::io
