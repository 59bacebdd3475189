/*
 * Checks the culture tables field by field, the lookup by name and the process-wide current
 * culture. The tests share that one current culture, so each must leave it as it found it, which
 * ScopedCurrentCulture does on leaving its block. Comparing addresses as well as names shows that
 * lookups return the same built-in object, not an equal copy.
 */
#include "engine/core/culture.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace engine::core {
namespace {

TEST(Culture, KnowsTheEightCulturesOfTheLanguageList) {
  // The rows follow the order of the language list because the loop compares them with Known by
  // index.
  struct Case {
    const char* name;
    const char* decimal;
    const char* group;
    const char* dateSeparator;
    const char* january;
    const char* sunday;
  };
  const Case cases[] = {
      {"fr-FR", ",", "\u00A0", "/", "janvier", "dimanche"}, {"en-US", ".", ",", "/", "January", "Sunday"},
      {"de-DE", ",", ".", ".", "Januar", "Sonntag"},         {"it-IT", ",", ".", "/", "gennaio", "domenica"},
      {"es-ES", ",", ".", "/", "enero", "domingo"},          {"pt-BR", ",", ".", "/", "janeiro", "domingo"},
      {"nl-NL", ",", ".", "-", "januari", "zondag"},         {"tr-TR", ",", ".", ".", "Ocak", "Pazar"},
  };
  // Stops the test before the loop, which would otherwise read past the end of a shorter list.
  ASSERT_EQ(Culture::Known().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const Culture* culture = Culture::Find(c.name);
    ASSERT_NE(culture, nullptr) << c.name;
    EXPECT_EQ(Culture::Known()[i], culture) << c.name;
    EXPECT_EQ(culture->Name(), c.name);
    EXPECT_EQ(culture->NumberFormat().decimalSeparator, c.decimal) << c.name;
    EXPECT_EQ(culture->NumberFormat().groupSeparator, c.group) << c.name;
    EXPECT_EQ(culture->DateTimeFormat().dateSeparator, c.dateSeparator) << c.name;
    EXPECT_EQ(culture->DateTimeFormat().timeSeparator, ":") << c.name;
    EXPECT_EQ(culture->DateTimeFormat().monthNames[0], c.january) << c.name;
    EXPECT_EQ(culture->DateTimeFormat().dayNames[0], c.sunday) << c.name;
    // Twelve distinct months and seven distinct days in both lengths: catches a slipped row.
    const auto& dtf = culture->DateTimeFormat();
    // A repeated name shrinks the set: two months both called "Mai" would give 11.
    EXPECT_EQ(std::set<std::string>(dtf.monthNames.begin(), dtf.monthNames.end()).size(), 12u) << c.name;
    EXPECT_EQ(std::set<std::string>(dtf.abbreviatedMonthNames.begin(), dtf.abbreviatedMonthNames.end()).size(), 12u)
        << c.name;
    EXPECT_EQ(std::set<std::string>(dtf.dayNames.begin(), dtf.dayNames.end()).size(), 7u) << c.name;
    EXPECT_EQ(std::set<std::string>(dtf.abbreviatedDayNames.begin(), dtf.abbreviatedDayNames.end()).size(), 7u)
        << c.name;
  }
}

TEST(Culture, FindsByNameIgnoringCaseOnly) {
  EXPECT_EQ(Culture::Find("FR-fr"), Culture::Find("fr-FR"));
  EXPECT_EQ(Culture::Find(""), &Culture::Invariant());
  // Letter case is the one thing ignored, so an underscore in place of the hyphen finds nothing.
  EXPECT_EQ(Culture::Find("fr_FR"), nullptr);
  EXPECT_EQ(Culture::Find("ja-JP"), nullptr);
  EXPECT_EQ(Culture::Invariant().DateTimeFormat().GeneralLongPattern(), "MM/dd/yyyy HH:mm:ss");
}

TEST(Culture, CurrentIsInvariantUntilSetAndRestoredByTheScope) {
  EXPECT_EQ(&Culture::Current(), &Culture::Invariant());
  {
    ScopedCurrentCulture scope(*Culture::Find("de-DE"));
    EXPECT_EQ(Culture::Current().Name(), "de-DE");
    const Culture* seen = nullptr;
    // A second thread must see the same culture, since the setting belongs to the process and not
    // to a thread; join makes seen readable afterwards.
    std::thread([&] { seen = &Culture::Current(); }).join();
    EXPECT_EQ(seen, Culture::Find("de-DE"));
  }
  EXPECT_EQ(&Culture::Current(), &Culture::Invariant());
}

}  // namespace
}  // namespace engine::core
