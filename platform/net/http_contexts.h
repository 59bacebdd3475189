#pragma once
/// The value types of one HTTP exchange with the maker's web services: the
/// request (method, address with its escaped query, body, time-out, headers)
/// and the response (body bytes and status code).
///
/// Text forms never show the value of a secret header ("Brovik-UserToken" and
/// any authorisation header): it reads "***".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/date_time.h"

namespace Brovik::Common::Net::Http::Contexts {

enum class HttpMethod { Get, Post, Put, Delete, Head, Patch, Options };
/// "GET", "POST", ...
std::string_view ToString(HttpMethod method);

/// Text pairs in insertion order with unique keys (compared exactly), as the
/// platform's dictionary iterates them.
class TextMap {
 public:
  using Entry = std::pair<std::string, std::string>;
  /// Adds a new key; an existing one raises ArgumentException naming it.
  void Add(std::string key, std::string value);
  /// Sets the value of a key, adding it when new (the indexer's assignment).
  void Set(std::string key, std::string value);
  const std::string* Find(std::string_view key) const;
  size_t Count() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  bool operator==(const TextMap&) const = default;

 private:
  std::vector<Entry> entries_;
};

/// An ordered list of (name, value) pairs as the callers hand them over.
using TextPairs = std::vector<std::pair<std::string, std::string>>;

/// True for headers whose values are never shown: "Brovik-UserToken" and any
/// header whose name holds "authorization" (case ignored).
bool IsSecretHeader(std::string_view name);

/// One request. A value type: copied on assignment and when passed.
class HttpRequestContext {
 public:
  HttpRequestContext() = default;
  HttpRequestContext(HttpMethod method, std::string url, std::optional<std::string> body,
                     engine::core::TimeSpan timeout, std::optional<TextMap> customHeaders = std::nullopt,
                     std::optional<TextMap> customQueryString = std::nullopt)
      : customHeaders(std::move(customHeaders)),
        customQueryString(std::move(customQueryString)),
        method_(method),
        url_(std::move(url)),
        body_(std::move(body)),
        timeout_(timeout) {}

  /// A POST: the query pairs escaped and appended to `url` ("?" first, or "&"
  /// when `url` already holds "?"), then the headers set in order (a later
  /// pair of the same name replaces an earlier one). Two pairs whose escaped
  /// keys are equal raise ArgumentException.
  static HttpRequestContext Post(std::string url, std::optional<std::string> body, engine::core::TimeSpan timeout,
                                 const std::optional<TextPairs>& headers = std::nullopt,
                                 const std::optional<TextPairs>& queryString = std::nullopt);
  /// Post with the JSON headers after the caller's, so they win over a
  /// caller's header of the same name.
  static HttpRequestContext PostJson(std::string url, std::optional<std::string> body, engine::core::TimeSpan timeout,
                                     const std::optional<TextPairs>& headers = std::nullopt,
                                     const std::optional<TextPairs>& queryString = std::nullopt);

  /// ("Accept", "application/json"), ("Content-Type", "application/json").
  static const TextPairs& JsonHeaders();

  HttpMethod Method() const { return method_; }
  const std::string& Url() const { return url_; }
  const std::optional<std::string>& Body() const { return body_; }
  engine::core::TimeSpan Timeout() const { return timeout_; }
  /// The most answer bytes taken in; a longer answer is refused as it
  /// arrives (ResponseTooLargeException). 0 (the default): no limit.
  size_t MaxResponseBytes() const { return maxResponseBytes_; }
  HttpRequestContext& WithMaxResponseBytes(size_t bytes) {
    maxResponseBytes_ = bytes;
    return *this;
  }

  /// The headers; an absent map is created (empty) and kept on first read.
  TextMap& CustomHeaders();
  TextMap& GetCustomHeaders() { return CustomHeaders(); }
  /// The escaped query pairs, for the text form only; created like the headers.
  TextMap& CustomQueryString();
  bool HasCustomHeaders() const { return customHeaders.has_value(); }
  bool HasCustomQueryString() const { return customQueryString.has_value(); }

  /// "Method: POST, Url: ..., Body: ..., Timeout: 00:00:10, CustomHeaders: [Accept: application/json, ...],
  /// CustomQueryString: [tag_game_id: g]", secret header values as "***".
  std::string ToString() const;

 private:
  std::optional<TextMap> customHeaders;
  std::optional<TextMap> customQueryString;
  HttpMethod method_ = HttpMethod::Get;
  std::string url_;
  std::optional<std::string> body_;
  engine::core::TimeSpan timeout_;
  size_t maxResponseBytes_ = 0;
};

/// One answer: the body as downloaded and the HTTP status code.
class HttpResponseContext {
 public:
  HttpResponseContext() = default;
  HttpResponseContext(std::vector<uint8_t> bytes, int64_t statusCode) : bytes(std::move(bytes)), statusCode_(statusCode) {}

  int64_t StatusCode() const { return statusCode_; }
  const std::vector<uint8_t>& Bytes() const { return bytes; }
  /// The bytes as UTF-8 text, unchanged.
  std::string GetBodyAsString() const { return std::string(bytes.begin(), bytes.end()); }
  /// "StatusCode: 200, Body: ..."
  std::string ToString() const;

 private:
  std::vector<uint8_t> bytes;
  int64_t statusCode_ = 0;
};

}  // namespace Brovik::Common::Net::Http::Contexts
