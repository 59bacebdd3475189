/*
 * Runs short CSV texts through the reader and compares whole record lists, then checks header
 * lookup and the line and record numbers carried by errors. The good records ahead of a bad one
 * must still come out.
 */
#include "platform/localisation/csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Localization {
namespace {

using Records = std::vector<std::vector<std::string>>;

// The header becomes row 0, so expected lists start with the header names after blank ones have
// been replaced.
Records ReadAll(std::string_view text) {
  CsvReader reader(text);
  Records records{reader.Headers()};
  while (reader.ReadRecord()) records.push_back(reader.Record());
  return records;
}

TEST(CsvReader, AppliesTheTableFormatRules) {
  const struct {
    const char* name;
    std::string text;
    Records expected;
  } cases[] = {
      {"line ends LF, CR and CR LF", "k,en\na,1\rb,2\r\nc,3", {{"k", "en"}, {"a", "1"}, {"b", "2"}, {"c", "3"}}},
      {"quoted commas, doubled quotes and line ends",
       "k,en\n\"a,b\",\"say \"\"hi\"\"\"\nc,\"two\r\nlines\"\n",
       {{"k", "en"}, {"a,b", "say \"hi\""}, {"c", "two\r\nlines"}}},
      {"unquoted fields trimmed, quoted kept", "k,en\n  a \t, \" x \" \n", {{"k", "en"}, {"a", " x "}}},
      {"wide spaces trimmed, no-break space kept",
       "k,en\n\u3000a\u2003,\u00A0b\u00A0\n",
       {{"k", "en"}, {"a", "\u00A0b\u00A0"}}},
      {"comments and empty lines skipped", "# top\nk,en\n\n#a,skipped\na,1\n\n", {{"k", "en"}, {"a", "1"}}},
      {"a hash inside a record is text", "k,en\na,#1\n", {{"k", "en"}, {"a", "#1"}}},
      {"a comment-like line inside a quoted field is text", "k,en\na,\"x\n#y\"\n", {{"k", "en"}, {"a", "x\n#y"}}},
      {"empty and blank header names",
       "k,,\" \",en\na,1,2,3\n",
       {{"k", "Column1", "Column2", "en"}, {"a", "1", "2", "3"}}},
      {"empty fields and a trailing comma", "k,en,fr\na,,\nb,1,", {{"k", "en", "fr"}, {"a", "", ""}, {"b", "1", ""}}},
      {"quote inside an unquoted field is text", "k,en\na,5\" tall\n", {{"k", "en"}, {"a", "5\" tall"}}},
  };
  // The case name is printed on failure, as the comparison alone does not tell which row broke.
  for (const auto& c : cases) EXPECT_EQ(ReadAll(c.text), c.expected) << c.name;
}

TEST(CsvReader, AnEmptyTextHasNoHeader) {
  CsvReader reader("");
  EXPECT_TRUE(reader.Headers().empty());
  EXPECT_EQ(reader.FindHeader("en_US"), -1);
  // Answers false instead of raising: with no record found, the field count is never compared.
  EXPECT_FALSE(reader.ReadRecord());
}

TEST(CsvReader, FindsAHeaderByExactName) {
  CsvReader reader("key,fr_FR,en_US,xx_XX\n");
  // Positions count from 0: key is 0, fr_FR is 1, en_US is 2.
  EXPECT_EQ(reader.FindHeader("en_US"), 2);
  EXPECT_EQ(reader.FindHeader("EN_US"), -1);
}

TEST(CsvReader, RefusesAHeaderNameRepeatedInAnyLetterCase) {
  CsvReader reader("key,en_US,EN_us\na,1,2\n");
  // Raised by Headers() itself, before the data record is touched.
  EXPECT_THROW(reader.Headers(), DuplicateCsvHeaderException);
}

TEST(CsvReader, AMalformedRecordFailsAtThatRecordAfterTheGoodOnes) {
  const struct {
    const char* name;
    const char* text;
    size_t line;
  } cases[] = {
      {"too few fields", "k,en\na,1\nb\n", 3},
      {"too many fields", "k,en\na,1\n# note\nb,1,2\n", 4},
      {"text after a closing quote", "k,en\na,1\nb,\"x\"y\n", 3},
      {"an unclosed quote", "k,en\na,1\nb,\"never\nends\n", 3},
  };
  for (const auto& c : cases) {
    CsvReader reader(c.text);
    // Reads the header on the way, so no call to Headers() is needed first.
    ASSERT_TRUE(reader.ReadRecord()) << c.name;
    EXPECT_EQ(reader.Record()[0], "a");
    try {
      reader.ReadRecord();
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const MalformedCsvException& error) {
      EXPECT_EQ(error.Line(), c.line) << c.name << ": " << error.what();
      EXPECT_EQ(error.RecordIndex(), 2u) << c.name;
    }
  }
}

TEST(CsvReader, CountsLinesThroughQuotedLineEnds) {
  CsvReader reader("k,en\na,\"1\r\n2\r3\n4\"\nb\n");
  ASSERT_TRUE(reader.ReadRecord());
  try {
    reader.ReadRecord();
    FAIL() << "accepted";
  } catch (const MalformedCsvException& error) {
    EXPECT_EQ(error.Line(), 6u);
  }
}

}  // namespace
}  // namespace Localization
