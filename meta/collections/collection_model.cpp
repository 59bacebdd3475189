/*
 * Provides the text forms and the checked lookups of the collection model. Lookups go by position
 * and throw on a bad index, while item keys are built from a position counted from 1 and parsed
 * back to one counted from 0.
 */
#include "meta/collections/collection_model.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace Brovik::Multi::Collections {

std::string CollectionItemInfo::ToString() const { return std::to_string(Progress) + "/" + std::to_string(Target); }

bool CollectionCategoryInfo::IsCompleted() const {
  return std::all_of(Items.begin(), Items.end(), [](const CollectionItemInfo& item) { return item.IsCompleted(); });
}

const CollectionItemInfo& CollectionCategoryInfo::GetItem(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= Items.size())
    throw std::out_of_range("no item " + std::to_string(index) + " in category " + Identifier);
  return Items[static_cast<size_t>(index)];
}

const CollectionCategoryInfo& CollectionInfo::GetCategory(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= Categories.size())
    throw std::out_of_range("no collection category " + std::to_string(index));
  return Categories[static_cast<size_t>(index)];
}

std::string ItemNumber(int32_t index) {
  char number[16];
  // Widened before adding 1, so the largest int32_t gives 2147483648 instead of overflowing; that
  // still fits the buffer.
  std::snprintf(number, sizeof number, "%02lld", static_cast<long long>(index) + 1);
  return number;
}

std::string GetAddressableKey(std::string_view identifier, int32_t index) {
  return std::string(identifier) + "_" + ItemNumber(index);
}

bool GetCollectionItem(std::string_view key, std::string& identifier, int32_t& index) {
  // Searching from the end lets the identifier itself contain underscores.
  const size_t underscore = key.rfind('_');
  if (underscore == std::string_view::npos) return false;
  const std::string_view digits = key.substr(underscore + 1);
  int32_t number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // The number must use up the whole tail, so "Pets_3a" fails, while "Pets_3" passes without its
  // padding. The outputs are written only after this check.
  if (error != std::errc() || end != digits.data() + digits.size() || number < 1) return false;
  identifier = std::string(key.substr(0, underscore));
  index = number - 1;
  return true;
}

}  // namespace Brovik::Multi::Collections
