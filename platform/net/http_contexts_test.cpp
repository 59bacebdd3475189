/*
 * Pins down the exact text and map contents that requests, responses, the JSON envelope and the
 * error messages produce. A small status enum and a result type serve as the envelope's template
 * arguments. The request tests compare whole addresses and ordered header lists, so a change in
 * escaping, separators or header order shows up here.
 */
#include "platform/net/http_contexts.h"

#include <gtest/gtest.h>

#include "engine/io/json_parse.h"
#include "platform/net/http_exceptions.h"
#include "platform/net/http_models.h"

namespace Brovik::Common::Net::Http {

// The numbers start at 1, so the 0 decoded from an envelope without a status matches no name.
enum class LeaderboardStatus : int32_t { Ok = 1, GameIdNotFound = 2, UserNotFound = 3, Error = 4 };
std::string_view ToString(LeaderboardStatus status) {
  switch (status) {
    case LeaderboardStatus::Ok: return "Ok";
    case LeaderboardStatus::GameIdNotFound: return "GameIdNotFound";
    case LeaderboardStatus::UserNotFound: return "UserNotFound";
    case LeaderboardStatus::Error: return "Error";
  }
  // An empty name makes the error message repeat the number instead, as in "99 (99)".
  return "";
}

struct Rank {
  int rank = 0;
  bool operator==(const Rank&) const = default;
};
// The JSON library finds this pair of functions by argument-dependent lookup, so they must stay in
// Rank's own namespace. A missing "rank" reads as 0.
void from_json(const nlohmann::json& j, Rank& r) { r.rank = j.value("rank", 0); }
void to_json(nlohmann::json& j, const Rank& r) { j = {{"rank", r.rank}}; }

namespace {

using Contexts::HttpRequestContext;
using Contexts::HttpResponseContext;
using Contexts::TextPairs;
using engine::core::TimeSpan;

const TimeSpan kTen = TimeSpan::FromSecondsExact(10);

// Copies the map into a list so that comparisons check the order as well as the contents.
std::vector<std::pair<std::string, std::string>> Pairs(const Contexts::TextMap& map) { return {map.begin(), map.end()}; }

TEST(HttpRequestContext, PostJoinsQueryPairsAfterTheRightSeparator) {
  struct Case {
    std::string url;
    TextPairs query;
    std::string expected;
  };
  // An empty list adds no "?". In the escaping case a space becomes "+", "é" becomes its two UTF-8
  // bytes in lower-case hex, and brackets, "*" and "~" pass unchanged, while the apostrophe and
  // "!" are escaped.
  const Case cases[] = {
      {"x", {{"b", "2"}}, "x?b=2"},
      {"x?a=1", {{"b", "2"}}, "x?a=1&b=2"},
      {"x", {{"a", "1"}, {"b", "2"}}, "x?a=1&b=2"},
      {"x", {}, "x"},
      {"x", {{"a b&c/é", "(v)*-._~ '!"}}, "x?a+b%26c%2f%c3%a9=(v)*-._~+%27%21"},
      {"x", {{"", "empty key"}}, "x?=empty+key"},
  };
  for (const Case& c : cases) {
    HttpRequestContext context = HttpRequestContext::Post(c.url, "{}", kTen, std::nullopt, c.query);
    EXPECT_EQ(context.Url(), c.expected);
    EXPECT_EQ(context.CustomQueryString().Count(), c.query.size());
  }
}

TEST(HttpRequestContext, QueryMapIsAbsentWithoutPairsAndEmptyForAnEmptyList) {
  HttpRequestContext none = HttpRequestContext::Post("x", "", kTen);
  // Both absence checks must come before the accessor below, since that call creates the query
  // map.
  EXPECT_FALSE(none.HasCustomQueryString());
  EXPECT_FALSE(none.HasCustomHeaders());
  EXPECT_TRUE(none.CustomQueryString().Empty()) << "reading creates an empty map";
  EXPECT_TRUE(none.HasCustomQueryString());

  HttpRequestContext empty = HttpRequestContext::Post("x", "", kTen, TextPairs{}, TextPairs{});
  EXPECT_TRUE(empty.HasCustomQueryString());
  EXPECT_TRUE(empty.HasCustomHeaders() == false) << "headers are made only when a pair is set";
}

TEST(HttpRequestContext, PostRefusesTwoPairsWithTheSameEscapedKey) {
  // Both keys escape to "a+b", so the second Add throws.
  EXPECT_THROW(HttpRequestContext::Post("x", "", kTen, std::nullopt, TextPairs{{"a b", "1"}, {"a b", "2"}}),
               Exceptions::ArgumentException);
}

TEST(HttpRequestContext, LaterHeadersReplaceEarlierOnesOfTheSameName) {
  HttpRequestContext context =
      HttpRequestContext::Post("x", "", kTen, TextPairs{{"X-A", "1"}, {"X-B", "2"}, {"X-A", "3"}});
  // X-A takes the last value, 3, but keeps its first place.
  EXPECT_EQ(Pairs(context.CustomHeaders()), (TextPairs{{"X-A", "3"}, {"X-B", "2"}}));
}

TEST(HttpRequestContext, PostJsonPutsTheJsonHeadersLast) {
  HttpRequestContext plain = HttpRequestContext::PostJson("x", "{}", kTen);
  EXPECT_EQ(Pairs(plain.CustomHeaders()), HttpRequestContext::JsonHeaders());

  HttpRequestContext typed = HttpRequestContext::PostJson(
      "x", "{}", kTen, TextPairs{{"Content-Type", "text/plain"}, {"content-type", "x"}, {"Accept", "application/json"}});
  // The caller's Content-Type is overwritten where it stands. The lower-case name is a different
  // key and survives, and the Accept pair, already identical, is not appended again and stays
  // third.
  EXPECT_EQ(Pairs(typed.CustomHeaders()), (TextPairs{{"Content-Type", "application/json"},
                                                      {"content-type", "x"},
                                                      {"Accept", "application/json"}}));
}

TEST(HttpRequestContext, TextFormHidesSecretHeaderValues) {
  HttpRequestContext context = HttpRequestContext::PostJson(
      "https://lb/AddScore", R"({"score":3})", kTen,
      TextPairs{{"Brovik-UserToken", "tok-123"}, {"Authorization", "Bearer abc"}, {"X-Trace", "t1"}},
      TextPairs{{"tag_game_id", "g"}});
  // The caller's headers come first and the JSON ones follow. Secret names stay visible; only
  // their values are masked.
  EXPECT_EQ(context.ToString(),
            "Method: POST, Url: https://lb/AddScore?tag_game_id=g, Body: {\"score\":3}, Timeout: 00:00:10, "
            "CustomHeaders: [Brovik-UserToken: ***, Authorization: ***, X-Trace: t1, Accept: application/json, "
            "Content-Type: application/json], CustomQueryString: [tag_game_id: g]");
  for (std::string_view name : {"brovik-usertoken", "Proxy-Authorization", "X-Authorization-Key"}) {
    EXPECT_TRUE(Contexts::IsSecretHeader(name)) << name;
  }
  EXPECT_FALSE(Contexts::IsSecretHeader("Accept"));

  // 90061 seconds are one day (86400) plus 3661, which is one hour, one minute and one second,
  // hence "1.01:01:01". The absent body prints as nothing.
  HttpRequestContext bare(Contexts::HttpMethod::Get, "u", std::nullopt, TimeSpan::FromSecondsExact(90061));
  EXPECT_EQ(bare.ToString(), "Method: GET, Url: u, Body: , Timeout: 1.01:01:01, CustomHeaders: [], CustomQueryString: []");
}

TEST(HttpResponseContext, TextFormShowsStatusAndBody) {
  const HttpResponseContext response({'o', 'k'}, 200);
  EXPECT_EQ(response.ToString(), "StatusCode: 200, Body: ok");
  EXPECT_EQ(response.GetBodyAsString(), "ok");
}

TEST(ResponseBase, DecodesTheEnvelopeWithDefaultsForMissingMembers) {
  using Envelope = Models::ResponseBase<LeaderboardStatus, Rank>;
  // The unknown member "extra" is ignored.
  EXPECT_EQ(engine::io::ParseJson(R"({"s":1,"r":{"rank":7},"extra":0})").get<Envelope>(),
            (Envelope{LeaderboardStatus::Ok, {7}}));
  // A missing "s" gives status number 0, and a null "r" gives a default Rank.
  EXPECT_EQ(engine::io::ParseJson(R"({"r":null})").get<Envelope>(), (Envelope{static_cast<LeaderboardStatus>(0), {}}));
  EXPECT_THROW(engine::io::ParseJson(R"({"s":"one"})").get<Envelope>(), nlohmann::json::exception);
  // 4294967297 is 2^32 + 1 and would turn into 1, which is Ok, if it were cut to 32 bits. Numbers
  // out of range or with a fraction must throw instead.
  for (const char* wide : {R"({"s":4294967297})", R"({"s":1e10})", R"({"s":1.5})"}) {
    EXPECT_THROW(engine::io::ParseJson(wide).get<Envelope>(), nlohmann::json::exception) << wide;
  }
  // Valid JSON that is not an object fails on conversion, whereas the HTML text below already
  // fails in parsing.
  EXPECT_THROW(engine::io::ParseJson("[1]").get<Envelope>(), nlohmann::json::exception);
  EXPECT_THROW({ const auto json = engine::io::ParseJson("<html>"); }, nlohmann::json::exception);
  // The library's default object type sorts its keys, so "r" is written before "s".
  EXPECT_EQ(nlohmann::json(Envelope{LeaderboardStatus::Error, {2}}).dump(), R"({"r":{"rank":2},"s":4})");
}

TEST(ResponseErrorException, MessageNamesTheStatusOrRepeatsItsNumber) {
  EXPECT_STREQ(Exceptions::ResponseErrorException(LeaderboardStatus::UserNotFound).what(),
               "Received error from server. Status: UserNotFound (3)");
  // Numbers without an enumerator, 99 here and 0 below, stand in the name's place too.
  EXPECT_STREQ(Exceptions::ResponseErrorException(static_cast<LeaderboardStatus>(99)).what(),
               "Received error from server. Status: 99 (99)");
  EXPECT_STREQ(Exceptions::ResponseErrorException(static_cast<LeaderboardStatus>(0)).what(),
               "Received error from server. Status: 0 (0)");
  EXPECT_EQ(Exceptions::ResponseErrorException(LeaderboardStatus::Error).Status(), LeaderboardStatus::Error);
}

}  // namespace
}  // namespace Brovik::Common::Net::Http
