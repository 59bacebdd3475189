/*
 * Turns a quiz save into compact JSON text and back, checking the whole form on the way in. ToJson
 * writes what it is given without checks, while FromJson throws at the first wrong entry, so a
 * caller gets a complete save or none. Both keep the entries in their given order and neither
 * sorts nor merges them.
 */
#include "meta/quiz/quiz_save_json.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/io/json_parse.h"

namespace Quiz::Runtime {

std::string QuizSaveJson::ToJson(const QuizSave& save) {
  // The ordered kind keeps the keys as written here, QuizIndex, State, Paid; an empty save gives
  // {"Entries":[]}.
  nlohmann::ordered_json entries = nlohmann::ordered_json::array();
  for (const QuizEntrySave& entry : save.Entries) {
    entries.push_back({{"QuizIndex", entry.QuizIndex}, {"State", static_cast<int32_t>(entry.State)}, {"Paid", entry.Paid}});
  }
  return nlohmann::ordered_json{{"Entries", std::move(entries)}}.dump();
}

QuizSave QuizSaveJson::FromJson(const std::string& text) {
  const auto document = engine::io::ParseJson(text);
  if (!document.is_object() || !document.contains("Entries") || !document["Entries"].is_array())
    throw std::invalid_argument("a quiz save is an object with an \"Entries\" list");
  QuizSave save;
  for (const auto& entry : document["Entries"]) {
    if (!entry.is_object() || !entry.contains("QuizIndex") || !entry["QuizIndex"].is_number_integer() ||
        !entry.contains("State") || !entry["State"].is_number_integer() || !entry.contains("Paid") ||
        !entry["Paid"].is_boolean())
      throw std::invalid_argument("a quiz save entry needs an integer QuizIndex and State and a boolean Paid");
    // Read whole: a value the field cannot hold would come back as another quiz.
    const auto& index = entry["QuizIndex"];
    // A bare cast would turn 4294967297 into quiz 1. The parser holds non-negative numbers as
    // unsigned, so each sign is checked in its own 64-bit type.
    const bool indexFits = index.is_number_unsigned() ? std::in_range<int32_t>(index.get<uint64_t>())
                                                      : std::in_range<int32_t>(index.get<int64_t>());
    if (!indexFits) throw std::invalid_argument("a quiz save entry's QuizIndex is a 32-bit integer");
    // An unsigned number too big for int64_t turns negative here, so the range check below refuses
    // it too.
    const int64_t state = entry["State"].get<int64_t>();
    if (state < 0 || state > 2) throw std::invalid_argument("a quiz save entry's State is 0, 1 or 2");
    save.Entries.emplace_back(static_cast<int32_t>(index.get<int64_t>()), static_cast<QuizEntryState>(state),
                              entry["Paid"].get<bool>());
  }
  return save;
}

}  // namespace Quiz::Runtime
