#pragma once
/// The failures of the observable web-request services: one for the services
/// over the engine's web request (WebRequestErrorException) and one for the
/// HTTP-client service (HttpClientRequestErrorException). Their message is
/// RawErrorMessage, then a blank and Text when Text is not empty.
///
/// HasResponse and StatusCode come from the error text: split at blanks and
/// colons, a first piece that reads as a 32-bit integer is the status
/// ("404 Not Found" gives 404); a text that begins with a word gives none.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/io/web_request.h"

namespace Common::Web {

class WebRequestErrorException : public std::exception {
 public:
  /// A failure of `request` (which must be done) with the given text.
  WebRequestErrorException(std::shared_ptr<engine::io::WebRequest> request, std::string text);

  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const noexcept { return message_; }

  std::string RawErrorMessage;
  bool HasResponse = false;
  std::string Text;
  int32_t StatusCode = 0;
  engine::io::WebHeaders ResponseHeaders;
  std::shared_ptr<engine::io::WebRequest> WWW;

 private:
  std::string message_;
};

class HttpClientRequestErrorException : public std::exception {
 public:
  /// A failure of the client request (done). RawErrorMessage is the transfer's
  /// own error (a connection or data failure), absent for an answer that
  /// merely has a non-success status.
  HttpClientRequestErrorException(std::shared_ptr<engine::io::WebRequest> request, std::string text);

  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const noexcept { return message_; }

  std::optional<std::string> RawErrorMessage;
  bool HasResponse = false;
  std::string Text;
  int32_t StatusCode = 0;
  /// Header name to its values; absent when no answer came.
  std::optional<std::map<std::string, std::vector<std::string>>> ResponseHeaders;
  std::shared_ptr<engine::io::WebRequest> WWW;

 private:
  std::string message_;
};

/// The status at the start of an error text, when there is one.
std::optional<int32_t> LeadingStatus(const std::string& rawErrorMessage);

}  // namespace Common::Web
