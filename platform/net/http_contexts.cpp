/*
 * Builds request and response values and their text forms. Post does the main work: it escapes the
 * query pairs, extends the address and keeps the same escaped pairs in a map; PostJson only merges
 * in the JSON headers and hands over to it. Both maps of a request are optional and stay absent
 * until something is put in or an accessor reads them.
 */
#include "platform/net/http_contexts.h"

#include <algorithm>

#include "engine/core/date_format.h"
#include "engine/core/text.h"
#include "engine/io/url_escape.h"
#include "platform/net/http_exceptions.h"

namespace Brovik::Common::Net::Http::Contexts {

namespace {

// An absent map and an empty one both print "[]". The comma goes before each pair but the first.
void AppendPairs(std::string& out, const std::optional<TextMap>& map, bool maskSecrets) {
  out += '[';
  if (map) {
    bool first = true;
    for (const auto& [name, value] : *map) {
      if (!first) out += ", ";
      first = false;
      out += name;
      out += ": ";
      out += maskSecrets && IsSecretHeader(name) ? std::string_view("***") : std::string_view(value);
    }
  }
  out += ']';
}

}  // namespace

std::string_view ToString(HttpMethod method) {
  switch (method) {
    case HttpMethod::Get: return "GET";
    case HttpMethod::Post: return "POST";
    case HttpMethod::Put: return "PUT";
    case HttpMethod::Delete: return "DELETE";
    case HttpMethod::Head: return "HEAD";
    case HttpMethod::Patch: return "PATCH";
    case HttpMethod::Options: return "OPTIONS";
  }
  // Reached only by a number cast to the enum that matches no listed method.
  return "UNKNOWN";
}

void TextMap::Add(std::string key, std::string value) {
  // The check comes before the moves, so the key is still whole for the message and a refused pair
  // leaves the map unchanged.
  if (Find(key) != nullptr) {
    throw Exceptions::ArgumentException("An item with the same key has already been added. Key: " + key);
  }
  entries_.emplace_back(std::move(key), std::move(value));
}

void TextMap::Set(std::string key, std::string value) {
  for (auto& entry : entries_) {
    if (entry.first == key) {
      // Replacing in place keeps the entry's position, which iteration and the text form show.
      entry.second = std::move(value);
      return;
    }
  }
  entries_.emplace_back(std::move(key), std::move(value));
}

// The pointer leads into the vector, so adding an entry may invalidate it.
const std::string* TextMap::Find(std::string_view key) const {
  for (const auto& entry : entries_) {
    if (entry.first == key) return &entry.second;
  }
  return nullptr;
}

bool IsSecretHeader(std::string_view name) {
  const std::string lower = engine::core::AsciiToLower(name);
  // The token header must match as a whole, but "authorization" may stand anywhere, so
  // "Proxy-Authorization" counts too.
  return lower == "brovik-usertoken" || lower.find("authorization") != std::string::npos;
}

HttpRequestContext HttpRequestContext::Post(std::string url, std::optional<std::string> body,
                                            engine::core::TimeSpan timeout, const std::optional<TextPairs>& headers,
                                            const std::optional<TextPairs>& queryString) {
  std::optional<TextMap> query;
  if (queryString) {
    // Created before the loop, so an empty list still gives a present, empty map, while a missing
    // list gives none.
    query.emplace();
    // Decides the first separator only: "x" becomes "x?b=2" and "x?a=1" becomes "x?a=1&b=2".
    bool first = url.find('?') == std::string::npos;
    std::string suffix;
    for (const auto& [key, value] : *queryString) {
      std::string escapedKey = engine::io::EscapeURL(key);
      std::string escapedValue = engine::io::EscapeURL(value);
      suffix += first ? '?' : '&';
      suffix += escapedKey;
      suffix += '=';
      suffix += escapedValue;
      // Must follow the suffix lines, because it moves the strings away. Add throws on a repeated
      // key, so no request is returned then.
      query->Add(std::move(escapedKey), std::move(escapedValue));
      first = false;
    }
    url += suffix;
  }
  HttpRequestContext context(HttpMethod::Post, std::move(url), std::move(body), timeout);
  if (headers) {
    // Set rather than Add lets a repeated name through, the last value winning. CustomHeaders
    // creates the map on the first pair, so an empty list leaves it absent.
    for (const auto& [name, value] : *headers) context.CustomHeaders().Set(name, value);
  }
  if (query) context.customQueryString = std::move(query);
  return context;
}

HttpRequestContext HttpRequestContext::PostJson(std::string url, std::optional<std::string> body,
                                                engine::core::TimeSpan timeout,
                                                const std::optional<TextPairs>& headers,
                                                const std::optional<TextPairs>& queryString) {
  TextPairs merged = headers.value_or(TextPairs{});
  for (const auto& pair : JsonHeaders()) {
    // Skips only a pair equal in both name and value. With "Content-Type: text/plain" from the
    // caller, the JSON pair is still appended, and Set in Post then overwrites the value.
    if (std::find(merged.begin(), merged.end(), pair) == merged.end()) merged.push_back(pair);
  }
  return Post(std::move(url), std::move(body), timeout, merged, queryString);
}

const TextPairs& HttpRequestContext::JsonHeaders() {
  static const TextPairs headers = {{"Accept", "application/json"}, {"Content-Type", "application/json"}};
  return headers;
}

TextMap& HttpRequestContext::CustomHeaders() {
  if (!customHeaders) customHeaders.emplace();
  return *customHeaders;
}

TextMap& HttpRequestContext::CustomQueryString() {
  if (!customQueryString) customQueryString.emplace();
  return *customQueryString;
}

std::string HttpRequestContext::ToString() const {
  std::string out = "Method: ";
  out += Contexts::ToString(method_);
  out += ", Url: " + url_;
  // An absent body prints the same as an empty one.
  out += ", Body: " + body_.value_or("");
  out += ", Timeout: " + engine::core::FormatTimeSpan(timeout_);
  out += ", CustomHeaders: ";
  AppendPairs(out, customHeaders, true);
  out += ", CustomQueryString: ";
  AppendPairs(out, customQueryString, false);
  return out;
}

std::string HttpResponseContext::ToString() const { return "StatusCode: " + std::to_string(statusCode_) + ", Body: " + GetBodyAsString(); }

}  // namespace Brovik::Common::Net::Http::Contexts
