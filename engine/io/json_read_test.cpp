/*
 * Checks the integer readers against JSON written as text, at and just beyond the limits of three
 * integer types. The Read helper wraps a piece of text in a one-member object, parses and reads
 * it, and turns nlohmann's two refusals into an Outcome a table can list. A second test covers
 * absent, null and non-object input.
 */
#include "engine/io/json_read.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/io/json_parse.h"

namespace engine::io {
namespace {

using nlohmann::json;

enum class Outcome { Value, WrongKind, OutOfRange };

// On a refusal `out` keeps its old value and `message` gets the exception's text. A parse_error is
// not caught, so a malformed case fails the test instead of passing as a refusal.
template <class T>
Outcome Read(const std::string& text, T& out, std::string& message) {
  try {
    out = ReadJsonIntegerMember<T>(ParseJson(R"({"n":)" + text + "}"), "n");
    return Outcome::Value;
  } catch (const json::type_error& error) {
    message = error.what();
    return Outcome::WrongKind;
  } catch (const json::out_of_range& error) {
    message = error.what();
    return Outcome::OutOfRange;
  }
}

TEST(ReadJsonInteger, AcceptsOnlyIntegersWithinTheTargetsRange) {
  struct Case {
    const char* text;
    Outcome as32;
    int32_t value32;
    Outcome as64;
    Outcome asU32;
  };
  // The largest row, 2^64 - 1, is held unsigned by the parser; a plain cast to int64_t would turn
  // it into -1, so it must be refused there too. 1e10 and 3.0 are whole numbers, but their
  // notation makes them floats, hence WrongKind.
  const Case cases[] = {
      {"0", Outcome::Value, 0, Outcome::Value, Outcome::Value},
      {"-2147483648", Outcome::Value, INT32_MIN, Outcome::Value, Outcome::OutOfRange},
      {"2147483647", Outcome::Value, INT32_MAX, Outcome::Value, Outcome::Value},
      {"2147483648", Outcome::OutOfRange, 0, Outcome::Value, Outcome::Value},
      {"-2147483649", Outcome::OutOfRange, 0, Outcome::Value, Outcome::OutOfRange},
      {"4294967296", Outcome::OutOfRange, 0, Outcome::Value, Outcome::OutOfRange},
      {"9223372036854775807", Outcome::OutOfRange, 0, Outcome::Value, Outcome::OutOfRange},
      {"18446744073709551615", Outcome::OutOfRange, 0, Outcome::OutOfRange, Outcome::OutOfRange},
      {"-1", Outcome::Value, -1, Outcome::Value, Outcome::OutOfRange},
      {"1e10", Outcome::WrongKind, 0, Outcome::WrongKind, Outcome::WrongKind},
      {"3.0", Outcome::WrongKind, 0, Outcome::WrongKind, Outcome::WrongKind},
      {"-0.5", Outcome::WrongKind, 0, Outcome::WrongKind, Outcome::WrongKind},
      {"true", Outcome::WrongKind, 0, Outcome::WrongKind, Outcome::WrongKind},
      {"\"7\"", Outcome::WrongKind, 0, Outcome::WrongKind, Outcome::WrongKind},
      {"null", Outcome::WrongKind, 0, Outcome::WrongKind, Outcome::WrongKind},
      {"[1]", Outcome::WrongKind, 0, Outcome::WrongKind, Outcome::WrongKind},
  };
  for (const Case& c : cases) {
    int32_t v32 = 0;
    int64_t v64 = 0;
    uint32_t vu32 = 0;
    std::string message;
    EXPECT_EQ(Read(c.text, v32, message), c.as32) << c.text;
    if (c.as32 == Outcome::Value) {
      EXPECT_EQ(v32, c.value32) << c.text;
    } else {
      EXPECT_NE(message.find("\"n\""), std::string::npos) << "the refusal names the field: " << message;
    }
    EXPECT_EQ(Read(c.text, v64, message), c.as64) << c.text;
    EXPECT_EQ(Read(c.text, vu32, message), c.asU32) << c.text;
  }
  // The table compares values for 32 bits only, so the lowest 64-bit integer is compared here.
  int64_t big = 0;
  std::string message;
  ASSERT_EQ(Read("-9223372036854775808", big, message), Outcome::Value);
  EXPECT_EQ(big, INT64_MIN);
}

TEST(ReadJsonInteger, MemberReadersFollowAtAndValue) {
  const json object = ParseJson(R"({"a":5,"b":null})");
  EXPECT_EQ(ReadJsonIntegerMemberOr<int32_t>(object, "a", 9), 5);
  EXPECT_EQ(ReadJsonIntegerMemberOr<int32_t>(object, "missing", 9), 9) << "an absent member gives the fallback";
  EXPECT_THROW(ReadJsonIntegerMemberOr<int32_t>(object, "b", 9), json::type_error) << "a null member is refused";
  EXPECT_THROW(ReadJsonIntegerMember<int32_t>(object, "missing"), json::out_of_range);
  // nlohmann's find on an array returns end(), which would quietly give the fallback 9 without the
  // reader's own object check.
  EXPECT_THROW(ReadJsonIntegerMemberOr<int32_t>(json::array(), "a", 9), json::type_error);
}

}  // namespace
}  // namespace engine::io
