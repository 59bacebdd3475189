#include "platform/net/web_request_errors.h"

#include <charconv>

namespace Common::Web {

namespace {

std::string MessageOf(const std::string& raw, const std::string& text) { return text.empty() ? raw : raw + " " + text; }

}  // namespace

std::optional<int32_t> LeadingStatus(const std::string& rawErrorMessage) {
  const size_t end = rawErrorMessage.find_first_of(" :");
  const std::string_view first = std::string_view(rawErrorMessage).substr(0, end);
  if (first.empty()) return std::nullopt;
  int32_t value = 0;
  const char* begin = first.data();
  if (first.front() == '+') ++begin;  // the platform's integer reading accepts a sign
  const auto [ptr, ec] = std::from_chars(begin, first.data() + first.size(), value);
  if (ec != std::errc() || ptr != first.data() + first.size()) return std::nullopt;
  return value;
}

WebRequestErrorException::WebRequestErrorException(std::shared_ptr<engine::io::WebRequest> request, std::string text)
    : RawErrorMessage(request->Error()),
      Text(std::move(text)),
      ResponseHeaders(request->ResponseHeaders()),
      WWW(std::move(request)) {
  if (const auto status = LeadingStatus(RawErrorMessage)) {
    HasResponse = true;
    StatusCode = *status;
  }
  message_ = MessageOf(RawErrorMessage, Text);
}

HttpClientRequestErrorException::HttpClientRequestErrorException(std::shared_ptr<engine::io::WebRequest> request,
                                                                 std::string text)
    : Text(std::move(text)), WWW(std::move(request)) {
  using engine::io::WebRequestResult;
  if (WWW->Result() == WebRequestResult::ConnectionError || WWW->Result() == WebRequestResult::DataProcessingError) {
    RawErrorMessage = WWW->Error();
  }
  if (WWW->ResponseCode() != 0) {
    ResponseHeaders.emplace();
    for (const auto& [name, value] : WWW->ResponseHeaders()) (*ResponseHeaders)[name].push_back(value);
  }
  if (RawErrorMessage) {
    if (const auto status = LeadingStatus(*RawErrorMessage)) {
      HasResponse = true;
      StatusCode = *status;
    }
  }
  message_ = MessageOf(RawErrorMessage.value_or(""), Text);
}

}  // namespace Common::Web
