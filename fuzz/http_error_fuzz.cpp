// An HTTP failure as the services read it: `<error text>\n<body>`. The error
// text gives the status of a failed request (LeadingStatus, as both request
// errors read it); the body of an error answer is the service envelope whose
// status becomes a ResponseErrorException, and the answer's text form. Only
// the JSON reader's errors may come out; a status read from a text is the
// number that text begins with.
#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/net/http_contexts.h"
#include "platform/net/http_exceptions.h"
#include "platform/net/http_models.h"
#include "platform/net/web_request_errors.h"

namespace {

namespace Http = Brovik::Common::Net::Http;

enum class Status : int32_t { Ok = 0, NotFound = 1, Banned = 2 };

template <class TStatus>
void ErrorEnvelope(const nlohmann::json& document) {
  try {
    const auto envelope = document.get<Http::Models::ResponseBase<TStatus, nlohmann::json>>();
    const Http::Exceptions::ResponseErrorException<TStatus> error(envelope.Status());
    if (std::string(error.what()).rfind("Received error from server. Status: ", 0) != 0)
      velmora::fuzz::Broken("an error status's message lost its form");
  } catch (const nlohmann::json::exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velmora::fuzz::Input input(data, size);
  const std::string errorText(input.Until('\n'));
  const std::string_view body = input.Rest();

  if (const auto status = Common::Web::LeadingStatus(errorText)) {
    const size_t end = errorText.find_first_of(" :");
    std::string first = errorText.substr(0, end);
    if (!first.empty() && first.front() == '+') first.erase(0, 1);
    int64_t wide = 0;
    const auto [ptr, ec] = std::from_chars(first.data(), first.data() + first.size(), wide);
    if (ec != std::errc() || ptr != first.data() + first.size() || wide != *status)
      velmora::fuzz::Broken("a status that is not the number the text begins with");
  }

  const Http::Contexts::HttpResponseContext answer(std::vector<uint8_t>(body.begin(), body.end()), 500);
  if (answer.ToString().rfind("StatusCode: 500, Body: ", 0) != 0) velmora::fuzz::Broken("an answer's text lost its form");
  const nlohmann::json document = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) return 0;
  ErrorEnvelope<int32_t>(document);
  ErrorEnvelope<Status>(document);
  return 0;
}
