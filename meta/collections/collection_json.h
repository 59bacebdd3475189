#pragma once
/// A collection's packaged configuration and its save file as JSON text, and
/// the merge of a save with the configuration.

#include <cstdint>
#include <string>
#include <vector>

#include "meta/collections/collection_model.h"

namespace Brovik::Multi::Collections {

struct CollectionSavedCategory {
  std::string Identifier;
  int32_t Index = 0;
  std::vector<int32_t> Progress;
  bool IsVisible = false;
  bool IsUnlocked = false;
  bool IsRewarded = false;
  bool operator==(const CollectionSavedCategory&) const = default;
};

struct CollectionJson {
  /// Written in every save; never read back.
  static constexpr int32_t kSaveVersion = 20221011;

  /// {"c":[{"cid","ci","iv","iu","ir","c":[{"p","t"}]}]}: unknown keys are
  /// ignored, missing ones read as 0 or false. Throws std::invalid_argument
  /// (or the JSON reader's error) on another form, on a value its field cannot
  /// hold and on a category whose "ci" is not its position.
  static CollectionInfo ParseConfig(const std::string& text);
  /// {"v":20221011,"c":[{"cid","ci","c":[progress...],"iv","iu","ir"}]}
  static std::string ToSaveJson(const CollectionInfo& collection);
  /// Throws as ParseConfig; a count below -1 or past 32 bits is damage, not progress.
  static std::vector<CollectionSavedCategory> ParseSave(const std::string& text);
  /// The live state: per configuration category the saved one of the same
  /// identifier and index, its flags ORed with the configuration's and its
  /// counts checked against the configuration's targets.
  static CollectionInfo Merge(const std::vector<CollectionSavedCategory>& saved, const CollectionInfo& config);
};

}  // namespace Brovik::Multi::Collections
