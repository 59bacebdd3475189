#pragma once
/// The manifest of packaged assets: key → file and kind, read from one or
/// more manifest.json files of the form
///   {"<key>": {"file": "<path relative to the manifest's folder>", "kind": "text|json|binary"}}
/// A file that is absolute or has a ".." part is refused when the manifest is
/// read, so no entry can name a file outside its manifest's folder.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/assets.h"
#include "engine/io/io_result.h"

namespace engine::io {

std::string_view ToString(AssetKind kind);
/// "text", "json" or "binary"; anything else is no kind.
std::optional<AssetKind> ParseAssetKind(std::string_view text);

struct AssetEntry {
  std::filesystem::path file;  ///< absolute, inside the folder of its manifest
  AssetKind kind = AssetKind::Binary;
};

class AssetManifest {
 public:
  /// Reads a manifest's JSON text; entries resolve against `folder`.
  /// Any bad entry fails the whole manifest (InvalidData), naming the key.
  static IoResult<AssetManifest> Parse(std::string_view json, const std::filesystem::path& folder);
  /// Reads the manifest file; entries resolve against the file's folder.
  static IoResult<AssetManifest> Load(const std::filesystem::path& manifestFile);
  /// Reads several manifests into one; a key named twice is InvalidData.
  static IoResult<AssetManifest> LoadAll(const std::vector<std::filesystem::path>& manifestFiles);

  /// Adds the other manifest's entries; a key both hold is InvalidData and nothing is added.
  IoStatus Merge(const AssetManifest& other);

  const AssetEntry* Find(std::string_view key) const;
  size_t Size() const { return entries_.size(); }
  std::vector<std::string> Keys() const;

 private:
  std::map<std::string, AssetEntry, std::less<>> entries_;
};

}  // namespace engine::io
