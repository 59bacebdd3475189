/*
 * Runs LocalizationManager on small CSV texts, with test doubles for the offered languages and the
 * language service. Most cases load a language through Loaded and then compare texts, recorded
 * saves and captured log entries. The process culture is fixed to the invariant one, which makes
 * it visible whether a result follows the table's language or the process.
 */
#include "platform/localisation/localization_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/clocks.h"
#include "engine/core/format_exception.h"
#include "engine/core/log.h"
#include "platform/localisation/csv_reader.h"
#include "platform/localisation/localisation_test_kit.h"

namespace Localization {
namespace {

using engine::core::Culture;
using engine::core::DateTime;
using engine::core::LogLevel;
using engine::core::ScopedCurrentCulture;
using engine::core::ScopedLogCapture;

// Includes an es_ES column although the game double offers only en_US, fr_FR, de_DE and it_IT.
// That separates "not offered" from "no column".
constexpr const char* kTable =
    "Key,en_US,fr_FR,de_DE,it_IT,es_ES\n"
    "Hello,Hello,Bonjour,Hallo,Ciao,Hola\n"
    "Greet,Hello {0}!,Bonjour {0} !,Hallo {0}!,Ciao {0}!,Hola {0}\n"
    "Reward,Reward,Gain,Belohnung,Premio,Premio\n"
    "Reward_Big,Big reward,Gros gain,Großer Gewinn,Grande premio,Gran premio\n"
    "TIMER_HOURS_SYMBOL,h,h,Std.,h,h\n";

class LocalizationManagerTest : public ::testing::Test {
 protected:
  // The body runs after the default member initialisers, so languageService already exists when
  // the manager receives it. The zone is two hours ahead of UTC, given in milliseconds.
  LocalizationManagerTest() {
    clocks = std::make_shared<engine::core::Clocks>(std::make_shared<engine::core::FakeSystemClock>(),
                                                    std::make_shared<engine::core::FixedTimeZone>(2 * 3600 * 1000));
    manager =
        std::make_shared<LocalizationManager>(languageService, std::make_shared<test_kit::GameLanguages>(), clocks);
  }
  LocalizationManager& Loaded(const char* lang, const char* table = kTable) {
    manager->LoadFromString(lang, table);
    return *manager;
  }

  // Sets the process culture for the life of the fixture, which keeps short dates and text
  // parameters independent of the machine running the tests.
  ScopedCurrentCulture invariant{Culture::Invariant()};
  ScopedLogCapture log;
  std::shared_ptr<test_kit::RecordingLanguageService> languageService =
      std::make_shared<test_kit::RecordingLanguageService>();
  std::shared_ptr<engine::core::Clocks> clocks;
  std::shared_ptr<LocalizationManager> manager;
};

TEST_F(LocalizationManagerTest, StartsEmptyInEnglishCulture) {
  EXPECT_EQ(manager->GetLanguage(), "");
  EXPECT_EQ(manager->GetCultureInfo().Name(), "en-US");
  EXPECT_EQ(manager->Get("Hello"), "Hello");  // the key itself
  EXPECT_EQ(manager->OtherLanguages(), (std::vector<std::string>{"en_US", "fr_FR", "de_DE", "it_IT"}));
  // No language is set, so the rank comes back as a bare number.
  EXPECT_EQ(manager->GetRankPosition(3, GrammaticalGender::Masculine), "3");
}

TEST_F(LocalizationManagerTest, LoadsTheColumnOfTheLanguageAndSavesIt) {
  auto& table = Loaded("fr_FR");
  EXPECT_EQ(table.Get("Hello"), "Bonjour");
  EXPECT_EQ(table.GetLanguage(), "fr_FR");
  EXPECT_EQ(table.GetCultureInfo().Name(), "fr-FR");
  // A single entry shows that a normal load saves once and never goes through the switch to the
  // default.
  EXPECT_EQ(languageService->saved, (std::vector<std::string>{"fr_FR"}));
  EXPECT_EQ(table.OtherLanguages(), (std::vector<std::string>{"en_US", "de_DE", "it_IT"}));
  EXPECT_FALSE(table.LanguageIsEnglish());
  EXPECT_EQ(log->Count(LogLevel::Error), 0u);
}

// The Spanish column is present, so the English text proves that the offered list decides before
// the CSV is searched.
TEST_F(LocalizationManagerTest, ALanguageTheGameDoesNotOfferReadsTheDefaultButSavesTheRequest) {
  auto& table = Loaded("es_ES");
  EXPECT_EQ(table.Get("Hello"), "Hello");
  EXPECT_EQ(table.GetLanguage(), "en_US");
  EXPECT_EQ(languageService->saved, (std::vector<std::string>{"es_ES"}));
}

TEST_F(LocalizationManagerTest, AMissingColumnSwitchesToTheDefaultAndSavesIt) {
  auto& table = Loaded("fr_FR", "Key,en_US\nHello,Hello\n");
  EXPECT_EQ(table.Get("Hello"), "Hello");
  EXPECT_EQ(table.GetLanguage(), "en_US");
  // The order matters: the request is saved first, then the default replaces it, so the next start
  // no longer asks for French.
  EXPECT_EQ(languageService->saved, (std::vector<std::string>{"fr_FR", "en_US"}));
  EXPECT_TRUE(log->Contains("Impossible to find lang fr_FR in localization file !, switch to en_US"));
}

// Covers a header with no usable column and a wholly empty text. In both, the switch to the
// default happens before the second search fails, which is why the language reads "en_US" after
// the exception.
TEST_F(LocalizationManagerTest, NoViableColumnRaisesAndLeavesTheTableEmpty) {
  for (const char* text : {"Key,xx_XX\nHello,x\n", ""}) {
    manager->ResetTrad();
    try {
      manager->LoadFromString("fr_FR", text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const LocalizationLoadException& error) {
      EXPECT_STREQ(error.what(), "Impossible to load localization ! No viable language found !");
    }
    EXPECT_EQ(manager->GetLanguage(), "en_US");
    ScopedLogCapture quiet;
    EXPECT_EQ(manager->Get("Hello"), "Hello");
  }
}

TEST_F(LocalizationManagerTest, KeepsTheFirstTextOfADuplicatedKey) {
  auto& table = Loaded("en_US", "Key,en_US\nA,first\nA,second\n");
  EXPECT_EQ(table.Get("A"), "first");
  EXPECT_TRUE(log->Contains("Localization error: Key \"A\" is duplicated, discard second entry !"));
}

TEST_F(LocalizationManagerTest, CsvErrorsPropagateAfterTheLanguageWasSet) {
  // "de_DE" and "DE_de" differ only in case, and the reader treats them as the same header. The
  // error comes after SetLanguage, hence the new language and the one save.
  EXPECT_THROW(manager->LoadFromString("de_DE", "Key,de_DE,DE_de\nA,1,2\n"), DuplicateCsvHeaderException);
  EXPECT_EQ(manager->GetLanguage(), "de_DE");
  EXPECT_EQ(languageService->saved, (std::vector<std::string>{"de_DE"}));

  // Records go into the table as they are read. A is stored, the short record B raises, and C is
  // not reached, so its lookup returns the key.
  EXPECT_THROW(manager->LoadFromString("de_DE", "Key,de_DE\nA,1\nB\nC,3\n"), MalformedCsvException);
  EXPECT_EQ(manager->Get("A"), "1");  // read before the bad record
  EXPECT_EQ(manager->Get("C"), "C");
}

TEST_F(LocalizationManagerTest, AMissingKeyLogsAnErrorAndFallsBack) {
  Loaded("en_US");
  // Drops whatever the load logged, so the exact comparison below sees only the missing keys.
  log->Clear();
  EXPECT_EQ(manager->Get("Nope"), "Nope");
  EXPECT_EQ(manager->Get("Nope", "Fallback"), "Fallback");
  // Giving a fallback does not suppress the error, so both calls are logged. The messages end
  // after the dash because no version has been set yet.
  EXPECT_EQ(log->Messages(LogLevel::Error), (std::vector<std::string>{"Key \"Nope\" not found in trad dictionary - ",
                                                                      "Key \"Nope\" not found in trad dictionary - "}));
  manager->SetVersion("v2");
  (void)manager->Get("Nope");
  EXPECT_TRUE(log->Contains("not found in trad dictionary - v2"));
}

// The parameters apply to whichever text Get returns: the translation, the fallback or the key.
TEST_F(LocalizationManagerTest, FormatsTextsFallbacksAndKeysWithParameters) {
  Loaded("fr_FR");
  EXPECT_EQ(manager->Get("Greet", "", {"Ana"}), "Bonjour Ana !");
  EXPECT_EQ(manager->Get("Missing", "Salut {0}", {"Bo"}), "Salut Bo");
  EXPECT_EQ(manager->Get("Missing_{0}", "", {"x"}), "Missing_x");
  EXPECT_THROW(manager->Get("Greet", "", {}), engine::core::FormatException);
}

TEST_F(LocalizationManagerTest, SuffixFormsPreferTheSuffixThenTheBaseThenWarn) {
  Loaded("en_US");
  log->Clear();
  EXPECT_EQ(manager->GetWithOrWithoutSuffix("Reward", "Big"), "Big reward");
  EXPECT_EQ(manager->GetWithOrWithoutSuffix("Reward", "Small"), "Reward");
  EXPECT_EQ(log->Entries().size(), 0u);

  EXPECT_EQ(manager->GetWithOrWithoutSuffix("Prize", "Big"), "Prize_Big");
  EXPECT_EQ(manager->GetWithOrWithoutSuffix("Prize", "Big", "Some prize"), "Some prize");
  EXPECT_EQ(manager->GetWithOrWithoutSuffix("Prize", "Big", "{0} coins", {"5"}), "5 coins");
  // "Greet_None" is missing but "Greet" exists, so this call adds no warning. The three counted
  // below come from the "Prize" calls.
  EXPECT_EQ(manager->GetWithOrWithoutSuffix("Greet", "None", "", {"Eve"}), "Hello Eve!");
  EXPECT_EQ(log->Count(LogLevel::Error), 0u);
  EXPECT_EQ(log->Messages(LogLevel::Warning).at(0), "Key \"Prize_Big\" not found in trad dictionary - ");
  EXPECT_EQ(log->Count(LogLevel::Warning), 3u);
}

// The cases share one manager, so formats cached under English are reused for German with other
// separators. Two digits occur with both values of hideZeros, which would expose a mix-up of the
// two caches. With 0 digits, 1234.5 rounds to 1,235.
TEST_F(LocalizationManagerTest, FormatsNumbersByTheCurrentLanguage) {
  const struct {
    const char* lang;
    double number;
    int digits;
    bool hideZeros;
    const char* expected;
  } cases[] = {
      {"en_US", 1234.5, 0, true, "1,235"},
      {"en_US", 0.5, 2, true, "0.5"},
      {"en_US", 0.5, 2, false, "0.50"},
      {"en_US", 1234.5, 2, true, "1,234.5"},
      {"en_US", 1234.5, 2, false, "1,234.50"},
      {"en_US", -1234.567, 2, true, "-1,234.57"},
      {"en_US", 3.0, 2, true, "3"},
      {"de_DE", 1234.5, 2, true, "1.234,5"},
      {"de_DE", 1234.5, 2, false, "1.234,50"},
      {"fr_FR", 1234567.0, 0, true, "1\u00A0234\u00A0567"},
      {"it_IT", 2.5, 1, false, "2,5"},
  };
  for (const auto& c : cases) {
    Loaded(c.lang);
    EXPECT_EQ(manager->GetNumberStringFormat(c.number, c.digits, c.hideZeros), c.expected) << c.lang << " " << c.number;
  }
  Loaded("en_US");
  // The one-argument form behaves like 0 digits with hideZeros set.
  EXPECT_EQ(manager->GetNumberStringFormat(1234.5), "1,235");
}

// Ranks 11 to 13 and 111 to 113 guard the English exception for teens, while 21 to 23 and 101
// return to the last digit. Negative ranks give "th" because their remainders are negative. Neuter
// has to match Masculine in French and Italian.
TEST_F(LocalizationManagerTest, WritesRankPositionsByTheCurrentLanguage) {
  using G = GrammaticalGender;
  const struct {
    const char* lang;
    int rank;
    G gender;
    const char* expected;
  } cases[] = {
      {"en_US", 1, G::Masculine, "1st"},      {"en_US", 2, G::Masculine, "2nd"},
      {"en_US", 3, G::Masculine, "3rd"},      {"en_US", 4, G::Masculine, "4th"},
      {"en_US", 11, G::Masculine, "11th"},    {"en_US", 12, G::Masculine, "12th"},
      {"en_US", 13, G::Masculine, "13th"},    {"en_US", 21, G::Feminine, "21st"},
      {"en_US", 22, G::Masculine, "22nd"},    {"en_US", 23, G::Masculine, "23rd"},
      {"en_US", 101, G::Masculine, "101st"},  {"en_US", 111, G::Masculine, "111th"},
      {"en_US", 112, G::Masculine, "112th"},  {"en_US", 113, G::Masculine, "113th"},
      {"en_US", -1, G::Masculine, "-1th"},    {"en_US", -3, G::Masculine, "-3th"},
      {"fr_FR", 1, G::Masculine, "1er"},      {"fr_FR", 1, G::Neuter, "1er"},
      {"fr_FR", 1, G::Feminine, "1\u00E8re"}, {"fr_FR", 0, G::Masculine, "0\u00E8me"},
      {"fr_FR", 2, G::Feminine, "2\u00E8me"}, {"de_DE", 3, G::Masculine, "3."},
      {"it_IT", 0, G::Feminine, "0"},         {"it_IT", 1, G::Feminine, "1\u00AA"},
      {"it_IT", 1, G::Masculine, "1\u00B0"},  {"it_IT", 1, G::Neuter, "1\u00B0"},
  };
  for (const auto& c : cases) {
    Loaded(c.lang);
    EXPECT_EQ(manager->GetRankPosition(c.rank, c.gender), c.expected) << c.lang << " " << c.rank;
  }
}

TEST_F(LocalizationManagerTest, WritesDatesHoursAndCurrency) {
  const DateTime date(2026, 3, 1, 9, 30);
  Loaded("en_US");
  EXPECT_EQ(manager->GetDate(date), "03/01/2026");
  EXPECT_EQ(manager->GetHourOfDay(date), "9h");
  Loaded("fr_FR");
  EXPECT_EQ(manager->GetDate(date), "01/03/2026");
  // French day and month names appear although the process culture is invariant, so a custom
  // pattern follows the table's language.
  EXPECT_EQ(manager->GetDate(date, "dddd d MMMM"), "dimanche 1 mars");
  {
    // The short forms follow the process's culture, not the table's.
    ScopedCurrentCulture german(*Culture::Find("de-DE"));
    EXPECT_EQ(manager->GetDate(date), "01.03.2026");
  }
  // 2026-02-28T23:00:00Z is 01:00 on 1 March in the device's zone (UTC+2).
  const int32_t stamp = 1772319600;
  // The stamp still lies in February in UTC, so the expected date fails if the conversion to local
  // time is left out.
  EXPECT_EQ(manager->GetDate(stamp), "01/03/2026");
  EXPECT_EQ(manager->GetHourOfDay(stamp), "1h");
  Loaded("de_DE");
  EXPECT_EQ(manager->GetHourOfDay(date), "9Std.");
  // Currency symbols do not depend on the loaded language; only "EUR" is replaced.
  EXPECT_EQ(manager->GetLocalizationCurrency("EUR"), "\u20AC");
  EXPECT_EQ(manager->GetLocalizationCurrency("USD"), "USD");
}

// Clearing the texts must not undo the language choice, so only the lookup falls back to the key.
TEST_F(LocalizationManagerTest, ResetTradKeepsTheLanguage) {
  Loaded("it_IT");
  manager->ResetTrad();
  ScopedLogCapture quiet;
  EXPECT_EQ(manager->Get("Hello"), "Hello");
  EXPECT_EQ(manager->GetLanguage(), "it_IT");
}

}  // namespace
}  // namespace Localization
