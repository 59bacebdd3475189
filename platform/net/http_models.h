#pragma once
/// The envelope of every JSON answer of the maker's web services:
/// {"s": status, "r": result}. A client decodes a body into it with one
/// status enumeration and one payload record per operation; "s" is read as an
/// integer (a JSON integer within 32 bits), and a member that is absent or null
/// keeps its zero or empty value.

#include <cstdint>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/io/json_read.h"

namespace Brovik::Common::Net::Http::Models {

template <class TStatus, class TResult>
struct ResponseBase {
  TStatus s{};
  TResult r{};

  TStatus Status() const { return s; }
  const TResult& Result() const { return r; }
  bool operator==(const ResponseBase&) const = default;
};

template <class TStatus, class TResult>
void from_json(const nlohmann::json& json, ResponseBase<TStatus, TResult>& response) {
  if (!json.is_object()) throw nlohmann::json::type_error::create(302, "an answer envelope must be an object", &json);
  response = {};
  if (const auto s = json.find("s"); s != json.end() && !s->is_null()) {
    if constexpr (std::is_enum_v<TStatus>) {
      response.s = static_cast<TStatus>(engine::io::ReadJsonInteger<int32_t>(*s, "s"));
    } else if constexpr (engine::io::JsonInteger<TStatus>) {
      response.s = engine::io::ReadJsonInteger<TStatus>(*s, "s");
    } else {
      response.s = s->get<TStatus>();
    }
  }
  if (const auto r = json.find("r"); r != json.end() && !r->is_null()) response.r = r->get<TResult>();
}

template <class TStatus, class TResult>
void to_json(nlohmann::json& json, const ResponseBase<TStatus, TResult>& response) {
  if constexpr (std::is_enum_v<TStatus>) {
    json["s"] = static_cast<int32_t>(response.s);
  } else {
    json["s"] = response.s;
  }
  json["r"] = response.r;
}

}  // namespace Brovik::Common::Net::Http::Models
