/*
 * Turns collection configuration and save text into model values and back. Reading starts with
 * Document, which insists on an object at the root, and then goes through typed accessors that
 * treat a missing or null key as a default and throw std::invalid_argument on a wrong type.
 * ParseConfig yields categories with targets, while ParseSave yields bare counts and flags,
 * because ToSaveJson writes no targets. Merge joins the two again, so a save has meaning only next
 * to a configuration.
 */
#include "meta/collections/collection_json.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/io/json_parse.h"

namespace Brovik::Multi::Collections {

namespace {

// Folds an absent key and an explicit null into nullptr, so the accessors below need a single test
// for "not given". The pointer leads into `object` and is valid only as long as that value lives.
const nlohmann::json* Member(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() || found->is_null() ? nullptr : &*found;
}

// A missing key returns 0 before the range is looked at, so a range passed here should contain 0.
// A fraction such as 1.0 is stored as a float and is refused, not rounded.
int64_t IntegerIn(const nlohmann::json& object, const char* key, int64_t low, int64_t high) {
  const nlohmann::json* value = Member(object, key);
  if (value == nullptr) return 0;
  if (!value->is_number_integer()) throw std::invalid_argument(std::string("\"") + key + "\" is an integer");
  // The JSON library keeps signed and unsigned integers apart, and a large unsigned value read as
  // int64_t would wrap to a negative one. Hence the unsigned branch compares as uint64_t:
  // 2147483648 against a high of 2147483647 fails. It skips `low`, which holds for bounds of 0 or
  // less.
  const bool fits = value->is_number_unsigned() ? value->get<uint64_t>() <= static_cast<uint64_t>(high)
                                                : value->get<int64_t>() >= low && value->get<int64_t>() <= high;
  if (!fits) throw std::invalid_argument(std::string("\"") + key + "\" is out of its range");
  return value->is_number_unsigned() ? static_cast<int64_t>(value->get<uint64_t>()) : value->get<int64_t>();
}

bool Flag(const nlohmann::json& object, const char* key) {
  const nlohmann::json* value = Member(object, key);
  if (value == nullptr) return false;
  if (!value->is_boolean()) throw std::invalid_argument(std::string("\"") + key + "\" is a boolean");
  return value->get<bool>();
}

std::string Text(const nlohmann::json& object, const char* key) {
  const nlohmann::json* value = Member(object, key);
  if (value == nullptr) return {};
  if (!value->is_string()) throw std::invalid_argument(std::string("\"") + key + "\" is a string");
  return value->get<std::string>();
}

const nlohmann::json& List(const nlohmann::json& object, const char* key) {
  // Static because the function returns a reference: an empty array local to the call would be
  // gone before the caller's loop starts.
  static const nlohmann::json kEmpty = nlohmann::json::array();
  const nlohmann::json* value = Member(object, key);
  if (value == nullptr) return kEmpty;
  if (!value->is_array()) throw std::invalid_argument(std::string("\"") + key + "\" is a list");
  return *value;
}

nlohmann::json Document(const std::string& text) {
  auto document = engine::io::ParseJson(text);
  if (!document.is_object()) throw std::invalid_argument("a collection file is a JSON object");
  return document;
}

constexpr int64_t kInt32Min = INT32_MIN;
constexpr int64_t kInt32Max = INT32_MAX;

}  // namespace

CollectionInfo CollectionJson::ParseConfig(const std::string& text) {
  // Held in a local for the whole parse, since the loops below walk references into it.
  const auto document = Document(text);
  CollectionInfo collection;
  for (const auto& entry : List(document, "c")) {
    if (!entry.is_object()) throw std::invalid_argument("a collection category is an object");
    CollectionCategoryInfo category;
    category.Identifier = Text(entry, "cid");
    category.Index = static_cast<int32_t>(IntegerIn(entry, "ci", kInt32Min, kInt32Max));
    // Lookups go by position and draws report the index: the two must agree.
    if (static_cast<size_t>(category.Index) != collection.Categories.size() || category.Index < 0)
      throw std::invalid_argument("category \"" + category.Identifier + "\" has \"ci\" " + std::to_string(category.Index) +
                                  " at position " + std::to_string(collection.Categories.size()));
    category.IsVisible = Flag(entry, "iv");
    category.IsUnlocked = Flag(entry, "iu");
    category.IsRewarded = Flag(entry, "ir");
    // The key "c" is used at two levels: in the document it lists categories, in a category it
    // lists items.
    for (const auto& item : List(entry, "c")) {
      if (!item.is_object()) throw std::invalid_argument("a collection item is an object");
      // An item without "p" or "t" becomes 0. The ranges make both casts lossless, so a target may
      // go up to 4294967295 while progress stays within a signed 32-bit value.
      category.Items.push_back({static_cast<int32_t>(IntegerIn(item, "p", kInt32Min, kInt32Max)),
                                static_cast<uint32_t>(IntegerIn(item, "t", 0, UINT32_MAX))});
    }
    collection.Categories.push_back(std::move(category));
  }
  return collection;
}

std::string CollectionJson::ToSaveJson(const CollectionInfo& collection) {
  // The ordered type keeps keys in the order they are inserted, whereas plain nlohmann::json would
  // sort them by name and change the text of the file.
  nlohmann::ordered_json categories = nlohmann::ordered_json::array();
  for (const CollectionCategoryInfo& category : collection.Categories) {
    nlohmann::ordered_json progress = nlohmann::ordered_json::array();
    // Counts are stored by position alone, so the order of items in the configuration is what ties
    // a count to its item.
    for (const CollectionItemInfo& item : category.Items) progress.push_back(item.Progress);
    categories.push_back({{"cid", category.Identifier},
                          {"ci", category.Index},
                          {"c", std::move(progress)},
                          {"iv", category.IsVisible},
                          {"iu", category.IsUnlocked},
                          {"ir", category.IsRewarded}});
  }
  return nlohmann::ordered_json{{"v", kSaveVersion}, {"c", std::move(categories)}}.dump();
}

// Unlike ParseConfig, this accepts a "ci" that differs from the entry's position, as Merge
// searches by identifier and index and not by place in the list.
std::vector<CollectionSavedCategory> CollectionJson::ParseSave(const std::string& text) {
  const auto document = Document(text);
  std::vector<CollectionSavedCategory> saved;
  for (const auto& entry : List(document, "c")) {
    if (!entry.is_object()) throw std::invalid_argument("a saved collection category is an object");
    CollectionSavedCategory category;
    category.Identifier = Text(entry, "cid");
    category.Index = static_cast<int32_t>(IntegerIn(entry, "ci", kInt32Min, kInt32Max));
    for (const auto& count : List(entry, "c")) {
      // Wraps the bare count in a one-key object so that IntegerIn can check its type and range. A
      // null in the list therefore reads as 0, and a string such as "3" throws.
      const nlohmann::json holder{{"p", count}};
      // A count below the completed marker would later step into it without reaching the target.
      category.Progress.push_back(static_cast<int32_t>(IntegerIn(holder, "p", kCompletedProgress, kInt32Max)));
    }
    category.IsVisible = Flag(entry, "iv");
    category.IsUnlocked = Flag(entry, "iu");
    category.IsRewarded = Flag(entry, "ir");
    saved.push_back(std::move(category));
  }
  return saved;
}

// The configuration decides which categories and items exist and in what order; saved entries that
// match nothing are dropped.
CollectionInfo CollectionJson::Merge(const std::vector<CollectionSavedCategory>& saved, const CollectionInfo& config) {
  CollectionInfo live;
  for (const CollectionCategoryInfo& configured : config.Categories) {
    const CollectionSavedCategory* match = nullptr;
    for (const CollectionSavedCategory& candidate : saved) {
      // Both parts must agree, and the first match wins if the save holds duplicates.
      if (candidate.Index == configured.Index && candidate.Identifier == configured.Identifier) {
        match = &candidate;
        break;
      }
    }
    CollectionCategoryInfo category = configured;
    if (match != nullptr) {
      // A flag once set stays set; the configuration's own flags cannot be cleared by a save.
      category.IsVisible = configured.IsVisible || match->IsVisible;
      category.IsUnlocked = configured.IsUnlocked || match->IsUnlocked;
      category.IsRewarded = configured.IsRewarded || match->IsRewarded;
      // Stops at the shorter list: items beyond the saved counts keep their configured progress,
      // and surplus saved counts are ignored.
      for (size_t i = 0; i < category.Items.size() && i < match->Progress.size(); ++i) {
        CollectionItemInfo& item = category.Items[i];
        // Completion in the configuration outranks the save, so a saved 0 cannot reopen such an
        // item.
        if (item.IsCompleted()) continue;
        const int64_t count = match->Progress[i];
        // Compared as 64-bit values because -1 against a uint32_t would turn into 4294967295. With
        // a target of 4, a saved 3 stays 3, a saved 5 becomes -1, and a saved -1 is below the
        // target and passes through as the completed marker.
        item.Progress = count < static_cast<int64_t>(item.Target) ? static_cast<int32_t>(count) : kCompletedProgress;
      }
    }
    live.Categories.push_back(std::move(category));
  }
  return live;
}

}  // namespace Brovik::Multi::Collections
