#pragma once
/// The errors of the HTTP service and of the game-service clients above it:
/// an error status in a service's answer envelope (ResponseErrorException), a
/// server that answers 503 (ServiceUnavailableException), an engine request
/// that ended badly (WebRequestFailureException), the time-out
/// (TimeoutException), a method the service cannot send
/// (NotSupportedException) and a refused argument (ArgumentException).

#include <concepts>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/io/web_request.h"

namespace Brovik::Common::Net::Http::Exceptions {

/// The standard time-out, with its default message.
class TimeoutException : public std::runtime_error {
 public:
  TimeoutException() : std::runtime_error("The operation has timed out.") {}
};

class NotSupportedException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// A refused argument: a duplicate key, a header with CR or LF.
class ArgumentException : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

/// An answer body past the request's limit, refused while it arrived.
class ResponseTooLargeException : public std::runtime_error {
 public:
  explicit ResponseTooLargeException(size_t limit)
      : std::runtime_error("The answer is over the limit of " + std::to_string(limit) + " bytes.") {}
};

/// The server answered 503. Carries no field and no message of its own.
class ServiceUnavailableException : public std::exception {
 public:
  const char* what() const noexcept override { return "Exception of type 'ServiceUnavailableException' was thrown."; }
};

/// An engine request that ended in a connection error, an HTTP error status
/// (400 and above) or a data-processing error. Its message is the engine's
/// error text and the request line, the address shown as RedactedUrl gives
/// it; no header is part of it. Url() is the address as sent.
class WebRequestFailureException : public std::runtime_error {
 public:
  explicit WebRequestFailureException(const engine::io::WebRequest& request);

  /// The HTTP status of the answer; 0 when no answer came.
  int64_t ResponseCode() const noexcept { return responseCode_; }
  engine::io::WebRequestResult Result() const noexcept { return result_; }
  const std::string& Error() const noexcept { return error_; }
  /// The body of the answer, as text.
  const std::string& Text() const noexcept { return text_; }
  const engine::io::WebHeaders& ResponseHeaders() const noexcept { return responseHeaders_; }
  const std::string& Method() const noexcept { return method_; }
  const std::string& Url() const noexcept { return url_; }

 private:
  int64_t responseCode_;
  engine::io::WebRequestResult result_;
  std::string error_;
  std::string text_;
  engine::io::WebHeaders responseHeaders_;
  std::string method_;
  std::string url_;
};

namespace detail {
template <class S>
concept NamedStatus = requires(const S& status) {
  { ToString(status) } -> std::convertible_to<std::string_view>;
};
std::string ReceivedErrorMessage(std::string_view name, int32_t number);
}  // namespace detail

/// A service answered with an error status in its envelope. The message is
/// "Received error from server. Status: <name> (<number>)", the name being
/// what an ADL-found `ToString(status)` gives, or the number when that is
/// empty or absent.
template <class TStatus>
class ResponseErrorException : public std::runtime_error {
 public:
  explicit ResponseErrorException(TStatus status) : std::runtime_error(MessageFor(status)), status_(status) {}
  TStatus Status() const noexcept { return status_; }

 private:
  static std::string MessageFor(TStatus status) {
    const auto number = static_cast<int32_t>(status);
    std::string name;
    if constexpr (detail::NamedStatus<TStatus>) name = std::string(std::string_view(ToString(status)));
    return detail::ReceivedErrorMessage(name, number);
  }
  TStatus status_;
};

/// An error's full text form, as the service logs it: its type and message.
std::string FullText(const std::exception_ptr& error);

}  // namespace Brovik::Common::Net::Http::Exceptions
