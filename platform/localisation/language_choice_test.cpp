/*
 * Checks the fixed mapping between language ids, numbers, device languages and cultures, and then
 * the saved choice built on such ids. The mapping is tested in both directions and just outside
 * its range. The saved choice is tested with stored values that must count as no choice at all.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/io/memory_preferences.h"
#include "platform/localisation/localization_convert_helper.h"
#include "platform/localisation/localization_saved_lang_helper.h"

namespace Localization {
namespace {

using engine::sdk::SystemLanguage;

TEST(LocalizationConvertHelper, MapsTheEightLanguages) {
  const struct {
    const char* id;
    int number;
    SystemLanguage device;
    const char* culture;
  } rows[] = {
      {"fr_FR", 1, SystemLanguage::French, "fr-FR"},  {"en_US", 2, SystemLanguage::English, "en-US"},
      {"de_DE", 3, SystemLanguage::German, "de-DE"},  {"it_IT", 4, SystemLanguage::Italian, "it-IT"},
      {"es_ES", 5, SystemLanguage::Spanish, "es-ES"}, {"pt_BR", 6, SystemLanguage::Portuguese, "pt-BR"},
      {"nl_NL", 7, SystemLanguage::Dutch, "nl-NL"},   {"tr_TR", 8, SystemLanguage::Turkish, "tr-TR"},
  };
  // Each row is checked from id to number and back, and from id to device language and back, so
  // changing one direction alone fails here. Ids use an underscore, culture names a hyphen.
  for (const auto& row : rows) {
    EXPECT_EQ(LocalizationConvertHelper::GetLanguageId(row.id), row.number);
    EXPECT_EQ(LocalizationConvertHelper::GetLanguageName(row.number), row.id);
    EXPECT_EQ(LocalizationConvertHelper::GetLanguageName(row.device), row.id);
    EXPECT_EQ(LocalizationConvertHelper::GetSystemLanguage(row.id), row.device);
    EXPECT_EQ(LocalizationConvertHelper::GetCultureInfo(row.id).Name(), row.culture);
  }
}

TEST(LocalizationConvertHelper, AnswersNoneForEverythingElse) {
  // Ids are compared with letter case, so this spelling of en_US is unknown.
  EXPECT_EQ(LocalizationConvertHelper::GetLanguageId("EN_US"), 0);
  EXPECT_EQ(LocalizationConvertHelper::GetLanguageId(""), 0);
  // 0 is the number given for an unknown id, and 0 and 9 lie just outside the valid 1 to 8.
  EXPECT_EQ(LocalizationConvertHelper::GetLanguageName(0), "NONE");
  EXPECT_EQ(LocalizationConvertHelper::GetLanguageName(9), "NONE");
  EXPECT_EQ(LocalizationConvertHelper::GetLanguageName(SystemLanguage::Japanese), "NONE");
  // The device language has no "NONE" entry to return, so the answer is an empty optional.
  EXPECT_FALSE(LocalizationConvertHelper::GetSystemLanguage("ja_JP").has_value());
}

TEST(LocalizationConvertHelper, AnUnknownCultureIsReportedAndEnglishAnswered) {
  engine::core::ScopedLogCapture log;
  EXPECT_EQ(LocalizationConvertHelper::GetCultureInfo("ja_JP").Name(), "en-US");
  const auto entries = log->Entries();
  // Stops the test when the count is wrong, since entries[0] is read next.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].level, engine::core::LogLevel::Exception);
  EXPECT_EQ(entries[0].message, "Culture info not found for language: ja_JP. Defaulting to en-US");
}

TEST(LocalizationSavedLangHelper, SavesAtOnceAndTreatsAnUnknownIdAsAbsent) {
  engine::io::MemoryPreferences preferences;
  EXPECT_FALSE(LocalizationSavedLangHelper::HasSaveLang(preferences));
  EXPECT_EQ(LocalizationSavedLangHelper::GetSavedLang(preferences), "");

  LocalizationSavedLangHelper::SetSavedLang(preferences, "de_DE");
  // Looks at the saved values directly, as the test itself never calls a save.
  EXPECT_EQ(std::get<std::string>(preferences.SavedValues().at("CurrentLang")), "de_DE");
  EXPECT_TRUE(LocalizationSavedLangHelper::HasSaveLang(preferences));
  EXPECT_EQ(LocalizationSavedLangHelper::GetSavedLang(preferences), "de_DE");

  // The key is present in each round, but its text is not one of the known ids: a path, a wrong
  // letter case and an unknown language. Both calls must answer as if nothing were stored.
  for (const char* stored : {"../../etc/passwd", "de_de", "xx_XX"}) {
    (void)preferences.SetString("CurrentLang", stored);
    EXPECT_FALSE(LocalizationSavedLangHelper::HasSaveLang(preferences)) << stored;
    EXPECT_EQ(LocalizationSavedLangHelper::GetSavedLang(preferences), "") << stored;
  }
  (void)preferences.SetInt("CurrentLang", 2);  // another type: no text stored
  // The integer 2 is the number of en_US, yet it must not be taken as a saved choice.
  EXPECT_FALSE(LocalizationSavedLangHelper::HasSaveLang(preferences));
}

}  // namespace
}  // namespace Localization
