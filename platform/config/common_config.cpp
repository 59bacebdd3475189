/*
 * Holds configuration values by key and lets callers read, override and restore them. An authored
 * list and a lookup map stand side by side: OnEnable builds the map from the list, reads go
 * through the map, and the Set calls replace map entries without touching the list, which is what
 * the Reset calls go back to. OnEnable has to run before authored keys can be read, and running it
 * again drops what Set changed.
 */
#include "platform/config/common_config.h"

#include "engine/core/log.h"
#include "platform/config/config_cycle_guard.h"
#include "platform/config/key_errors.h"

namespace Brovik::Config {

namespace {

/// The placeholders of a text, left to right: each "{...}" without braces inside.
std::vector<std::string> Placeholders(std::string_view text) {
  std::vector<std::string> matches;
  size_t open = text.find('{');
  while (open != std::string_view::npos) {
    // In "a{b{c}d}" the brace at 1 gives way to the one at 3, so the match is "{c}". A brace left
    // open ends the search.
    const size_t next = text.find_first_of("{}", open + 1);
    if (next == std::string_view::npos) break;
    if (text[next] == '{') {
      open = next;  // a brace inside: the match can only start here
      continue;
    }
    matches.emplace_back(text.substr(open, next - open + 1));
    open = text.find('{', next + 1);
  }
  return matches;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  size_t at = text.find(from);
  while (at != std::string::npos) {
    text.replace(at, from.size(), to);
    // Going on after the inserted text keeps a replacement that itself contains `from` from being
    // replaced without end.
    at = text.find(from, at + to.size());
  }
}

}  // namespace

// The map is built aside and moved in once the whole list has passed, so a throw leaves the
// earlier map in place. Lookup and Reset dereference values unchecked and rely on the null check
// made here.
void CommonConfigScriptableObject::OnEnable() {
  std::map<std::string, std::shared_ptr<ValueUnion>, std::less<>> dico;
  for (const auto& entry : unionParameters) {
    if (!entry.value) throw ConfigAssetException("Configuration '" + Name() + "' key '" + entry.key + "' has no value");
    if (!dico.emplace(entry.key, entry.value).second) {
      throw ConfigAssetException("Configuration '" + Name() + "' holds the key '" + entry.key + "' twice");
    }
  }
  unionDico = std::move(dico);
}

bool CommonConfigScriptableObject::HasKey(std::string_view key) const { return unionDico.contains(key); }

const ValueUnion& CommonConfigScriptableObject::Lookup(std::string_view key) const {
  const auto it = unionDico.find(key);
  if (it == unionDico.end()) throw Common::KeyNotFoundException::ForKey(key);
  return *it->second;
}

std::string CommonConfigScriptableObject::GetString(std::string_view key) const {
  // Marks this asset and key as being resolved, so texts that name each other, a = "{b}" and b =
  // "{a}", end in a cycle error instead of endless recursion.
  const detail::CycleGuard guard(*this, key);
  const std::string stored = Lookup(key).stringValue;
  std::string result = stored;
  // With "x{b}y" stored and b = "1", the result is "x1y". A name in braces that is no key throws,
  // and "{}" asks for the empty key.
  for (const std::string& match : Placeholders(stored)) {
    const std::string resolved = GetString(std::string_view(match).substr(1, match.size() - 2));
    ReplaceAll(result, match, resolved);
  }
  return result;
}

// Puts a new object in the map rather than writing into the old one, which may be the authored
// value shared with unionParameters.
void CommonConfigScriptableObject::Put(std::string_view key, ValueUnion value) {
  unionDico.insert_or_assign(std::string(key), std::make_shared<ValueUnion>(std::move(value)));
}

void CommonConfigScriptableObject::SetString(std::string_view key, std::string_view val) {
  ValueUnion value;
  value.stringValue = std::string(val);
  value.valueType = ValueTypeEnum::stringValue;
  Put(key, std::move(value));
}

// The other fields keep their defaults, so after SetInt a GetString on the same key gives an empty
// text.
void CommonConfigScriptableObject::SetInt(std::string_view key, int32_t val) {
  ValueUnion value;
  value.intValue = val;
  value.valueType = ValueTypeEnum::intValue;
  Put(key, std::move(value));
}

void CommonConfigScriptableObject::SetFloat(std::string_view key, float val) {
  ValueUnion value;
  value.floatValue = val;
  value.valueType = ValueTypeEnum::floatValue;
  Put(key, std::move(value));
}

void CommonConfigScriptableObject::SetBool(std::string_view key, bool val) {
  ValueUnion value;
  value.boolValue = val;
  value.valueType = ValueTypeEnum::boolValue;
  Put(key, std::move(value));
}

void CommonConfigScriptableObject::SetObject(std::string_view key, std::shared_ptr<AssetObject> val) {
  ValueUnion value;
  value.objectValue = std::move(val);
  value.valueType = ValueTypeEnum::objectValue;
  Put(key, std::move(value));
}

// The result carries just the copied field and its type: an authored entry with text "a" and
// number 5 has number 5 and an empty text after ResetInt.
template <class Copy>
void CommonConfigScriptableObject::Reset(std::string_view key, Copy copy) {
  for (const auto& entry : unionParameters) {
    if (entry.key == key) {
      ValueUnion value;
      copy(*entry.value, value);
      Put(key, std::move(value));
      return;
    }
  }
  engine::core::Log::Error("Trying to reset key : " + std::string(key) + " but it was not found !", Name());
}

void CommonConfigScriptableObject::ResetString(std::string_view key) {
  Reset(key, [](const ValueUnion& from, ValueUnion& to) {
    to.stringValue = from.stringValue;
    to.valueType = ValueTypeEnum::stringValue;
  });
}

void CommonConfigScriptableObject::ResetInt(std::string_view key) {
  Reset(key, [](const ValueUnion& from, ValueUnion& to) {
    to.intValue = from.intValue;
    to.valueType = ValueTypeEnum::intValue;
  });
}

void CommonConfigScriptableObject::ResetFloat(std::string_view key) {
  Reset(key, [](const ValueUnion& from, ValueUnion& to) {
    to.floatValue = from.floatValue;
    to.valueType = ValueTypeEnum::floatValue;
  });
}

void CommonConfigScriptableObject::ResetBool(std::string_view key) {
  Reset(key, [](const ValueUnion& from, ValueUnion& to) {
    to.boolValue = from.boolValue;
    to.valueType = ValueTypeEnum::boolValue;
  });
}

void CommonConfigScriptableObject::ResetObject(std::string_view key) {
  Reset(key, [](const ValueUnion& from, ValueUnion& to) {
    to.objectValue = from.objectValue;
    to.valueType = ValueTypeEnum::objectValue;
  });
}

void CommonConfigScriptableObject::ResetAll() {
  // Shares the authored object again, where the single resets put in a copy.
  for (const auto& entry : unionParameters) unionDico.insert_or_assign(entry.key, entry.value);
}

void CommonConfigScriptableObject::ClearUnused() {
  for (const auto& entry : unionParameters) {
    ValueUnion& value = *entry.value;
    // Clearing happens in the authored objects, so map entries that still share them change too,
    // while those replaced by Set or a single reset do not. An entry of type intValue with text
    // "x" and number 5 keeps the 5 and loses the text.
    const ValueTypeEnum kept = value.valueType;
    if (kept != ValueTypeEnum::stringValue) value.stringValue.clear();
    if (kept != ValueTypeEnum::intValue) value.intValue = 0;
    if (kept != ValueTypeEnum::floatValue) value.floatValue = 0;
    if (kept != ValueTypeEnum::boolValue) value.boolValue = false;
    if (kept != ValueTypeEnum::objectValue) value.objectValue.reset();
  }
}

}  // namespace Brovik::Config
