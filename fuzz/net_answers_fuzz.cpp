// Answers from the network: the body of an HTTP answer as the services decode
// it — the internet time service's model, and the {"s": status, "r": result}
// envelope of the maker's web services with an enumeration, an integer and a
// text status over a few result shapes — and the answer's text form. Only the
// JSON reader's own errors may come out.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/date_format.h"
#include "fuzz/fuzz_support.h"
#include "platform/net/http_contexts.h"
#include "platform/net/http_models.h"
#include "platform/net/internet_date.h"

namespace {

using nlohmann::json;
namespace Models = Brovik::Common::Net::Http::Models;

enum class Status : int32_t { Ok = 0, NotFound = 1, Banned = 2 };

template <class Envelope>
void Decode(const json& document) {
  try {
    const auto envelope = document.get<Envelope>();
    json written;
    Models::to_json(written, envelope);
  } catch (const json::exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Brovik::Common::Net::Http::Contexts::HttpResponseContext answer(std::vector<uint8_t>(data, data + size), 200);
  answer.ToString();
  const std::string body = answer.GetBodyAsString();

  try {
    const auto model = ::Common::Date::Runtime::Models::InternetDateModel::FromJson(body);
    model.ToString();
    engine::core::TryParseRoundTrip(model.utc_datetime);
    engine::core::TryParseRoundTrip(model.datetime);
  } catch (const json::exception&) {
  }

  const json document = json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) return 0;
  Decode<Models::ResponseBase<Status, std::vector<std::string>>>(document);
  Decode<Models::ResponseBase<int32_t, std::map<std::string, std::string>>>(document);
  Decode<Models::ResponseBase<std::string, json>>(document);
  return 0;
}
