/*
 * Pins down the exact text that number formatting produces, mostly through tables of input, format
 * and expected output. Each table is walked by one loop that formats a row and compares the
 * strings, so a new rule is covered by adding a row. Doubles, floats and integers have separate
 * tests because they keep different numbers of digits, and a last test covers formats that must be
 * refused.
 */
#include "engine/core/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/culture_test_kit.h"
#include "engine/core/format_exception.h"

namespace engine::core {
namespace {

using testkit::C;

TEST(FormatDouble, LocalisedNumberPatterns) {
  struct Case {
    double value;
    const char* format;
    const char* culture;
    const char* expected;
  };
  // Rows are picked where two rules meet. 999.995 with "#,##0.##" rounds up to 1000.00, gains a
  // group separator and then loses both optional zeros, giving "1,000". In "#,##0,K" the comma
  // after the last digit placeholder divides by 1000, so 1234567 becomes 1234.567 and prints as
  // "1,235K". 0.001 with "0.0;-0.0;zero" rounds to zero at one decimal and therefore takes the
  // third section.
  const Case cases[] = {
      // The localisation table's two families: "#,##0." + n hashes, and "N" + n.
      {1234.5, "#,##0.##", "en-US", "1,234.5"},
      {1234.5, "N2", "en-US", "1,234.50"},
      {1234.5, "#,##0.##", "de-DE", "1.234,5"},
      {1234.5, "N2", "de-DE", "1.234,50"},
      {1234.5, "#,##0.", "en-US", "1,235"},
      {0.5, "#,##0.##", "en-US", "0.5"},
      {0.5, "N2", "en-US", "0.50"},
      {0.5, "#,##0.", "en-US", "1"},
      {2.5, "#,##0.", "en-US", "3"},
      {-2.5, "#,##0.", "en-US", "-3"},
      {0.0, "#,##0.", "en-US", "0"},
      {1234567.891, "#,##0.", "fr-FR", "1\u00A0234\u00A0568"},
      {1234567.891, "#,##0.##", "it-IT", "1.234.567,89"},
      {-1234.5, "N2", "pt-BR", "-1.234,50"},
      {999.995, "#,##0.##", "en-US", "1,000"},
      {12.0, "#,##0.##", "en-US", "12"},
      {1234.5, "#,##0.", "es-ES", "1.235"},
      // Rounding on 15 significant digits, halves away from zero.
      {2.675, "F2", "", "2.68"},
      {1.005, "N2", "", "1.01"},
      {-0.004, "N2", "", "0.00"},
      {-0.4, "0", "", "0"},
      {0.125, "0.00", "", "0.13"},
      // Custom placeholders, literals, percent and scaling.
      {5.0, "00", "", "05"},
      {123.0, "00", "", "123"},
      {3.14159, "0.000", "", "3.142"},
      {0.256, "0.0%", "", "25.6%"},
      {1234567.0, "#,##0,K", "", "1,235K"},
      {1234567.0, "0,,", "", "1"},
      {42.0, "'#'0", "", "#42"},
      {42.0, "\\#0", "", "#42"},
      {1234.0, "00-00", "", "12-34"},
      {0.0, "#", "", ""},
      {-5.0, "+0;(0)", "", "(5)"},
      {5.0, "+0;(0)", "", "+5"},
      {0.0, "+0;-0;zero", "", "zero"},
      {0.001, "0.0;-0.0;zero", "", "zero"},
      // Standard formats.
      {1234.5, "F", "", "1234.50"},
      {1234.5, "F0", "", "1235"},
      {1234.5, "N0", "fr-FR", "1\u00A0235"},
      {0.1 + 0.2, "G", "", "0.3"},
      {0.1 + 0.2, "R", "", "0.30000000000000004"},
      {1e15, "", "", "1E+15"},
      {123456789012345.0, "", "", "123456789012345"},
      {0.0001, "", "", "0.0001"},
      {0.00001, "", "", "1E-05"},
      {-1.5, "", "de-DE", "-1,5"},
      {1234.5678, "G6", "", "1234.57"},
      {1234.5678, "G2", "", "1.2E+03"},
  };
  for (const auto& c : cases) {
    // The streamed value, format and culture identify the failing row, since the loop shares one
    // source line.
    EXPECT_EQ(FormatDouble(c.value, c.format, C(c.culture)), c.expected)
        << c.value << " \"" << c.format << "\" " << c.culture;
  }
}

// NaN ignores the precision of "N2", and negative zero prints without its sign.
TEST(FormatDouble, SpecialValuesUseTheCulturesSymbols) {
  EXPECT_EQ(FormatDouble(std::nan(""), "N2"), "NaN");
  EXPECT_EQ(FormatDouble(std::numeric_limits<double>::infinity()), "Infinity");
  EXPECT_EQ(FormatDouble(-std::numeric_limits<double>::infinity(), "", C("fr-FR")), "-\u221E");
  EXPECT_EQ(FormatDouble(-0.0), "0");
}

TEST(FormatFloat, GeneralFormHasSevenDigits) {
  EXPECT_EQ(FormatFloat(0.1f), "0.1");
  EXPECT_EQ(FormatFloat(1.0f / 3.0f), "0.3333333");
  EXPECT_EQ(FormatFloat(2.5f, "#,##0."), "3");
  // A float cannot hold 16777217; the literal becomes 16777216. Its eight integer digits exceed
  // the seven allowed, so the exponent form appears.
  EXPECT_EQ(FormatNumber(16777217.0f), "1.677722E+07");
}

TEST(FormatInteger, StandardAndCustomForms) {
  struct Case {
    int64_t value;
    const char* format;
    const char* expected;
  };
  // The width after D or X counts digits and not the sign, so -5 with "D3" gives "-005". The int64
  // minimum is listed because its magnitude does not fit in int64_t, so negating it in that type
  // would overflow.
  const Case cases[] = {
      {0, "", "0"},
      {-42, "", "-42"},
      {1000000, "", "1000000"},
      {5, "D2", "05"},
      {-5, "D3", "-005"},
      {123, "D2", "123"},
      {7, "00", "07"},
      {1234567, "N0", "1,234,567"},
      {1234567, "N", "1,234,567.00"},
      {255, "X", "FF"},
      {255, "x4", "00ff"},
      {-1, "X", "FFFFFFFFFFFFFFFF"},
      {std::numeric_limits<int64_t>::min(), "", "-9223372036854775808"},
      {std::numeric_limits<int64_t>::min(), "N0", "-9,223,372,036,854,775,808"},
      {1234567, "G3", "1.23E+06"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatInteger(c.value, c.format), c.expected) << c.value << " \"" << c.format << "\"";
  }
  // The largest uint64 value lies outside int64_t and would print as -1 if it went through the
  // signed path.
  EXPECT_EQ(FormatUnsigned(18446744073709551615ull), "18446744073709551615");
  EXPECT_EQ(FormatNumber(static_cast<int16_t>(-3), "00"), "-03");
  EXPECT_EQ(FormatNumber(true), "True");
}

// D and X accept integers only, Q names no format, P is unsupported, and the last format leaves
// its quote open.
TEST(FormatNumber, MalformedFormatsThrow) {
  EXPECT_THROW(FormatDouble(1.5, "D2"), FormatException);
  EXPECT_THROW(FormatDouble(1.5, "X"), FormatException);
  EXPECT_THROW(FormatDouble(1.5, "Q2"), FormatException);
  EXPECT_THROW(FormatDouble(1.5, "P2"), FormatException);
  EXPECT_THROW(FormatInteger(1, "0'open"), FormatException);
}

}  // namespace
}  // namespace engine::core
