/*
 * Builds the exceptions' texts and gathers the details of a failed web request. The message
 * carries the redacted address, while url_ is set from the request's address as it is, so text
 * meant for a log should come from the message.
 */
#include "platform/net/http_exceptions.h"

#include "engine/core/log.h"
#include "platform/net/url_redaction.h"

namespace Brovik::Common::Net::Http::Exceptions {

namespace {
// The text is logged: the address without its credentials and query values.
std::string FailureMessage(const engine::io::WebRequest& request) {
  return request.Error() + " (" + request.Method() + " " + ::Common::Web::RedactedUrl(request.Url()) + ")";
}
}  // namespace

WebRequestFailureException::WebRequestFailureException(const engine::io::WebRequest& request)
    : std::runtime_error(FailureMessage(request)),
      responseCode_(request.ResponseCode()),
      result_(request.Result()),
      error_(request.Error()),
      text_(request.DownloadedText()),
      responseHeaders_(request.ResponseHeaders()),
      method_(request.Method()),
      url_(request.Url()) {}

std::string detail::ReceivedErrorMessage(std::string_view name, int32_t number) {
  const std::string digits = std::to_string(number);
  // Status 3 named UserNotFound gives "UserNotFound (3)"; an empty name with 99 gives "99 (99)".
  return "Received error from server. Status: " + (name.empty() ? digits : std::string(name)) + " (" + digits + ")";
}

std::string FullText(const std::exception_ptr& error) {
  const std::string type = engine::core::ExceptionTypeName(error);
  const std::string message = engine::core::ExceptionMessage(error);
  // Without a type name the message stands alone, with no leading colon.
  return type.empty() ? message : type + ": " + message;
}

}  // namespace Brovik::Common::Net::Http::Exceptions
