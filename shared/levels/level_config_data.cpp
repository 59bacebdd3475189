/*
 * Builds level records from JSON and renders them as one line of text. Reading is strict: absent
 * members raise an exception and are not given defaults.
 */
#include "shared/levels/level_config_data.h"

#include <utility>

#include "engine/io/json_read.h"

namespace Lettora::Scripts::Runtime::Levels {

// Takes the texts and the word list by value and moves them into the members. nbWords is stored as
// given and is not compared with the size of words.
LevelConfigData::LevelConfigData(std::string batch, int32_t index, int32_t nbWords, int32_t nbLetters,
                                 std::string theme, std::string subTheme, std::vector<std::string> words,
                                 int32_t treasureAmount)
    : batch(std::move(batch)),
      index(index),
      nbWords(nbWords),
      nbLetters(nbLetters),
      theme(std::move(theme)),
      subTheme(std::move(subTheme)),
      words(std::move(words)),
      treasureAmount(treasureAmount) {}

std::string LevelConfigData::ToString() const {
  std::string joined;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) joined += ", ";
    joined += words[i];
  }
  // Prints the stated word count and the real list size separately, so a difference between them
  // shows in the output.
  return "Index: " + std::to_string(index) + " - NbWords: " + std::to_string(nbWords) +
         " - NbLetters: " + std::to_string(nbLetters) + " - Theme: " + theme + " - SubTheme: " + subTheme +
         " - Words size: " + std::to_string(words.size()) + " - Treasure amount: " + std::to_string(treasureAmount) +
         " - Words: \"" + joined + "\"";
}

}  // namespace Lettora::Scripts::Runtime::Levels

namespace nlohmann {

using Lettora::Scripts::Runtime::Levels::CategoryConfigurationData;
using Lettora::Scripts::Runtime::Levels::LevelConfigData;

// Returns a finished object, so the type needs no default constructor. Several neighbouring
// arguments are int32_t, and swapping two of them would still compile.
LevelConfigData adl_serializer<LevelConfigData>::from_json(const json& value) {
  using engine::io::ReadJsonIntegerMember;
  return LevelConfigData(value.at("batch").get<std::string>(), ReadJsonIntegerMember<int32_t>(value, "index"),
                         ReadJsonIntegerMember<int32_t>(value, "nbWords"),
                         ReadJsonIntegerMember<int32_t>(value, "nbLetters"), value.at("theme").get<std::string>(),
                         value.at("subTheme").get<std::string>(), value.at("words").get<std::vector<std::string>>(),
                         ReadJsonIntegerMember<int32_t>(value, "treasureAmount"));
}

// Reads no members: an empty object is accepted, while null or an array throws type error 302.
CategoryConfigurationData adl_serializer<CategoryConfigurationData>::from_json(const json& value) {
  if (!value.is_object()) throw json::type_error::create(302, "CategoryConfigData must be an object", &value);
  return {};
}

}  // namespace nlohmann
