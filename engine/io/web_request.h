#pragma once
/// One HTTP(S) or file:// request of the engine: method, address, request
/// headers, a raw upload body, a time-out in real seconds; the answer is
/// buffered whole (status code, response headers, body) and handed over on the
/// main thread.
///
/// | frame | what happens                                                     |
/// |-------|------------------------------------------------------------------|
/// | N     | Send(): the transfer starts on the transport's worker thread;    |
/// |       | IsDone() is false                                                |
/// | N+k   | dispatch (k >= 1) after the transfer ended: the outcome is set,  |
/// |       | IsDone() turns true and the OnCompleted callbacks run            |
///
/// Outcomes: Success (also 1xx-3xx answers and a file read), ProtocolError (an
/// answer of 400 or more; Error() is "<code> <reason>", e.g. "404 Not Found",
/// and the body is kept), ConnectionError (no answer: connection refused or
/// closed, time-out as "Request timeout", refused header, Abort as "Request
/// aborted"), DataProcessingError (the answer could not be taken in).
///
/// TLS peers and host names are always verified. Redirects are followed (at
/// most 32) to http and https addresses only, never to file://. Header values
/// are never written to the log.
///
/// Main thread only, apart from the transfer itself. Destroying a request
/// that is in flight aborts its transfer without calling anything back.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::io {

class WebTransport;
class WebTransportCore;
struct WebTransfer;

enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };
std::string_view ToString(WebRequestResult result);

/// Header pairs in the order they were set or received.
using WebHeaders = std::vector<std::pair<std::string, std::string>>;

class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  /// A request of any method ("GET", "POST", "PUT", "DELETE", "HEAD", ...).
  static std::shared_ptr<WebRequest> Create(WebTransport& transport, std::string method, std::string url);
  static std::shared_ptr<WebRequest> Get(WebTransport& transport, std::string url);
  /// A POST with a raw upload of `body` (none when empty); no content type unless set as a header.
  static std::shared_ptr<WebRequest> Post(WebTransport& transport, std::string url, std::vector<uint8_t> body = {});

  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& Method() const { return method_; }
  const std::string& Url() const { return url_; }

  /// Sets a request header, replacing one of the same name (names compare
  /// without case). A name that is not an HTTP token, or a value holding CR,
  /// LF or NUL, is refused: false, a warning naming the header (never its
  /// value), and the request then fails at Send with a ConnectionError.
  bool SetRequestHeader(std::string_view name, std::string_view value);
  const WebHeaders& RequestHeaders() const { return requestHeaders_; }
  /// The raw upload (any method but GET and HEAD sends it).
  void SetUploadData(std::vector<uint8_t> body);
  void SetUploadText(std::string_view text);
  /// Real seconds the whole transfer may take; 0 (the default) waits without limit.
  void SetTimeoutSeconds(double seconds);
  double TimeoutSeconds() const { return timeoutSeconds_; }
  /// The most body bytes taken in; a longer body stops the transfer as it
  /// arrives (DataProcessingError, ResponseTooLarge()). 0 (the default): no limit.
  void SetMaxResponseBytes(size_t bytes);
  size_t MaxResponseBytes() const { return maxResponseBytes_; }
  bool ResponseTooLarge() const { return responseTooLarge_; }

  /// Starts the transfer. Once per request (a second call is a std::logic_error,
  /// as is changing the request after it).
  void Send();
  /// Stops the transfer: the request is done at once (ConnectionError,
  /// "Request aborted"); the callbacks run at the next dispatch. Does nothing
  /// once done.
  void Abort();
  /// Stops the transfer as its own time-out does (ConnectionError, "Request
  /// timeout"), for a limit the caller counts on its clocks; otherwise as Abort.
  void TimeOut();

  bool IsSent() const { return sent_; }
  bool IsDone() const { return done_; }
  WebRequestResult Result() const { return result_; }
  /// The HTTP status of the last answer; 0 without one (also for file://).
  int64_t ResponseCode() const { return responseCode_; }
  /// The failure's text; empty on success and while in progress.
  const std::string& Error() const { return error_; }
  const std::vector<uint8_t>& DownloadedBytes() const { return bytes_; }
  /// The body as UTF-8 text, a leading byte-order mark left out.
  std::string_view DownloadedText() const;
  const WebHeaders& ResponseHeaders() const { return responseHeaders_; }
  /// The header's value (repeated headers joined by ", "), names compared without case.
  std::optional<std::string> GetResponseHeader(std::string_view name) const;

  /// Runs `callback` on the main thread when the request is done; at once when
  /// it already is and its callbacks have run.
  void OnCompleted(std::function<void(WebRequest&)> callback);

 private:
  WebRequest(std::shared_ptr<WebTransportCore> core, std::string method, std::string url);
  void CheckNotSent(const char* what) const;
  void Stop(std::string error);
  void Complete(WebTransfer& transfer);
  void RunCallbacks();
  void PostToMainThread(std::function<void()> work);

  std::shared_ptr<WebTransportCore> core_;  // kept alive by the request, so it may outlive the transport
  std::shared_ptr<WebTransfer> transfer_;
  std::string method_;
  std::string url_;
  WebHeaders requestHeaders_;
  std::vector<uint8_t> body_;
  double timeoutSeconds_ = 0;
  size_t maxResponseBytes_ = 0;
  bool responseTooLarge_ = false;
  std::string refusal_;

  bool sent_ = false;
  bool done_ = false;
  bool callbacksRan_ = false;
  WebRequestResult result_ = WebRequestResult::InProgress;
  int64_t responseCode_ = 0;
  std::string error_;
  std::vector<uint8_t> bytes_;
  WebHeaders responseHeaders_;
  std::vector<std::function<void(WebRequest&)>> callbacks_;
};

}  // namespace engine::io
