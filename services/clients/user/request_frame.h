#pragma once
/// The request frame every game-service client operation shares: the query
/// tags, the user-token header, the JSON field reader of the answer records,
/// and the one POST-and-read routine that turns an answer body into its
/// record or into the operation's error.

#include <algorithm>
#include <cstddef>
#include <exception>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/date_time.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "platform/net/http_contexts.h"
#include "platform/net/http_exceptions.h"
#include "platform/net/http_models.h"
#include "platform/net/http_service.h"

namespace Brovik::GameServices {

using TagPairs = Common::Net::Http::Contexts::TextPairs;

struct QueryStringTagHelper {
  static TagPairs GetGameIdTag(const std::string& gameId) { return {{"tag_game_id", gameId}}; }
  static TagPairs GetGameIdAndSeasonIdTags(const std::string& gameId, int32_t seasonId) {
    return {{"tag_game_id", gameId}, {"tag_season_id", std::to_string(seasonId)}};
  }
};

struct AuthenticationHelper {
  static TagPairs GetUserTokenHeader(const std::string& userToken) { return {{"Brovik-UserToken", userToken}}; }
};

/// The names the leaderboard host's services give their envelope statuses
/// 1 to 6 (each service knows a prefix of them); empty for another number.
inline std::string_view LeaderboardHostStatusName(int32_t status) {
  static constexpr std::string_view kNames[] = {"Ok",    "GameIdNotFound",   "UserNotFound",
                                                "Error", "ResourceNotFound", "InvalidParameter"};
  return status >= 1 && status <= 6 ? kNames[status - 1] : std::string_view();
}

/// The largest answer body a client reads. A game-service answer is a few
/// kilobytes; anything far past that is refused rather than parsed.
inline constexpr size_t kMaxAnswerBytes = 1024 * 1024;

/// An answer body past kMaxAnswerBytes, refused while it downloads.
using ResponseTooLargeException = Common::Net::Http::Exceptions::ResponseTooLargeException;

/// Raises the JSON reader's type error for a record that is not an object.
inline void RequireRecord(const nlohmann::json& json) {
  if (!json.is_object()) throw nlohmann::json::type_error::create(302, "a record must be an object", &json);
}

/// A UTC date of epoch seconds; seconds past the calendar's ends clamp to them.
inline engine::core::DateTime DateFromEpochSeconds(int64_t seconds) {
  constexpr int64_t kFirst = -62'135'596'800;  // 0001-01-01T00:00:00Z
  constexpr int64_t kLast = 253'402'300'799;   // 9999-12-31T23:59:59Z
  return engine::core::DateTime::FromUnixMs(std::clamp(seconds, kFirst, kLast) * 1000);
}

/// Runs `start()`'s task with `flag` set, and clears it however the task ends.
template <class T, class Start>
engine::tasks::Task<T> WithFlagSet(bool& flag, Start start) {
  flag = true;
  std::exception_ptr failure;
  std::optional<T> result;
  try {
    result = co_await start();
  } catch (...) {
    failure = std::current_exception();
  }
  flag = false;
  if (failure) std::rethrow_exception(failure);
  co_return std::move(*result);
}

/// Sets `out` from `json[key]` when the member is there and not null, so an
/// absent member keeps its zero or empty value.
template <class T>
void ReadField(const nlohmann::json& json, const char* key, T& out) {
  RequireRecord(json);
  const auto found = json.find(key);
  if (found == json.end() || found->is_null()) return;
  found->get_to(out);
}

/// The text form of a sequence: "[{a}, {b}]".
template <class Sequence>
std::string ToSmartString(const Sequence& sequence) {
  std::string text = "[";
  bool first = true;
  for (const auto& element : sequence) {
    if (!first) text += ", ";
    first = false;
    text += "{";
    if constexpr (std::is_arithmetic_v<std::decay_t<decltype(element)>>) {
      text += std::to_string(element);
    } else {
      text += element.ToString();
    }
    text += "}";
  }
  return text + "]";
}

/// The envelope's result, or the error its status or its body stands for.
template <class TStatus, class TAnswer>
TAnswer ReadAnswer(const Common::Net::Http::Contexts::HttpResponseContext& response) {
  // The download stops at the limit; this guards answers that came some other way.
  if (response.Bytes().size() > kMaxAnswerBytes) throw ResponseTooLargeException(kMaxAnswerBytes);
  const auto envelope =
      nlohmann::json::parse(response.GetBodyAsString()).template get<Common::Net::Http::Models::ResponseBase<TStatus, TAnswer>>();
  if (envelope.Status() != TStatus::Ok) throw Common::Net::Http::Exceptions::ResponseErrorException<TStatus>(envelope.Status());
  return envelope.Result();
}

/// One operation's request: a JSON POST (a plain POST with an empty body for
/// the server-status reads), sent and read through the frame.
struct FrameRequest {
  std::string url;
  std::string body;
  engine::core::TimeSpan timeout;
  std::optional<TagPairs> headers;
  TagPairs query;
  bool plain = false;

  Common::Net::Http::Contexts::HttpRequestContext Build() const {
    using Common::Net::Http::Contexts::HttpRequestContext;
    auto context = plain ? HttpRequestContext::Post(url, body, timeout, std::nullopt, query)
                         : HttpRequestContext::PostJson(url, body, timeout, headers, query);
    context.WithMaxResponseBytes(kMaxAnswerBytes);
    return context;
  }
};

template <class TStatus, class TAnswer>
engine::tasks::Task<TAnswer> SendFrame(std::shared_ptr<Common::Net::Http::Services::IHttpService> http,
                                       FrameRequest request, engine::tasks::CancellationToken token) {
  const auto response = co_await http->SendAsync(request.Build(), std::move(token));
  co_return ReadAnswer<TStatus, TAnswer>(response);
}

}  // namespace Brovik::GameServices
