/*
 * Takes one request from its set-up to its callbacks. Send copies the fields into a WebTransfer
 * and submits it to the shared core; when it ends, work posted to the main thread lets Complete
 * move the outcome back and run the callbacks. Stop is the other way to finish, and done_ settles
 * which counts: the first to set it wins. Queued work refers to the request weakly, so it does not
 * keep a dropped request alive.
 */
#include "engine/io/web_request.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/web_transfer.h"
#include "engine/io/web_transport.h"

namespace engine::io {

std::string_view ToString(WebRequestResult result) {
  switch (result) {
    case WebRequestResult::InProgress: return "InProgress";
    case WebRequestResult::Success: return "Success";
    case WebRequestResult::ConnectionError: return "ConnectionError";
    case WebRequestResult::ProtocolError: return "ProtocolError";
    case WebRequestResult::DataProcessingError: return "DataProcessingError";
  }
  // Reached only by a value outside the enumeration, since each enumerator returns above.
  return "InProgress";
}

namespace {

// RFC 9110 token characters: what a method or a header name may hold.
bool IsToken(std::string_view text) {
  if (text.empty()) return false;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    std::string_view("!#$%&'*+-.^_`|~").find(ch) != std::string_view::npos;
    if (!ok) return false;
  }
  return true;
}

// The explicit length 3 keeps the NUL in the search set; without it the set would be just CR and
// LF.
bool HasLineBreakOrNul(std::string_view text) { return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Create(WebTransport& transport, std::string method, std::string url) {
  // The constructor is private, so make_shared cannot reach it. Shared ownership is required,
  // because Send, Stop and RunCallbacks obtain pointers to the request from itself.
  return std::shared_ptr<WebRequest>(new WebRequest(transport.core_, std::move(method), std::move(url)));
}

std::shared_ptr<WebRequest> WebRequest::Get(WebTransport& transport, std::string url) {
  return Create(transport, "GET", std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::Post(WebTransport& transport, std::string url, std::vector<uint8_t> body) {
  auto request = Create(transport, "POST", std::move(url));
  request->body_ = std::move(body);
  return request;
}

WebRequest::WebRequest(std::shared_ptr<WebTransportCore> core, std::string method, std::string url)
    : core_(std::move(core)), method_(std::move(method)), url_(std::move(url)) {
  // A refusal is stored, not thrown: the caller still gets a request, which fails with this text
  // after Send.
  if (!IsToken(method_)) refusal_ = "Request method refused: not an HTTP token";
  // Line breaks in an address would let it smuggle headers; curl refuses them
  // too, but the answer should not depend on that.
  else if (url_.empty() || HasLineBreakOrNul(url_)) refusal_ = "Request address refused";
}

WebRequest::~WebRequest() {
  // transfer_ is null when the request was never sent or was refused, and a finished one has
  // nothing left to cancel.
  if (transfer_ && !done_) core_->Cancel(transfer_);
}

void WebRequest::CheckNotSent(const char* what) const {
  if (sent_) throw std::logic_error(std::string("WebRequest: ") + what + " after Send");
}

bool WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
  CheckNotSent("SetRequestHeader");
  if (!IsToken(name) || HasLineBreakOrNul(value)) {
    // The name is printed only when it is a clean token; the value never is.
    const std::string shown = IsToken(name) ? "'" + std::string(name) + "'" : "with an invalid name";
    core::Log::Warning("WebRequest: refused request header " + shown + " for " + method_ + " request");
    // The first refusal stays, so a bad method or address is not hidden by a later bad header. A
    // valid header set afterwards does not clear it.
    if (refusal_.empty()) refusal_ = "Request header refused: " + (IsToken(name) ? std::string(name) : "invalid name");
    return false;
  }
  for (auto& [existingName, existingValue] : requestHeaders_) {
    if (EqualsIgnoringCase(existingName, name)) {
      // The new spelling is kept in the old position: "X-Token" followed by "x-token" leaves one
      // pair, named "x-token".
      existingName = name;
      existingValue = value;
      return true;
    }
  }
  requestHeaders_.emplace_back(name, value);
  return true;
}

void WebRequest::SetUploadData(std::vector<uint8_t> body) {
  CheckNotSent("SetUploadData");
  body_ = std::move(body);
}

void WebRequest::SetUploadText(std::string_view text) {
  SetUploadData(std::vector<uint8_t>(text.begin(), text.end()));
}

void WebRequest::SetTimeoutSeconds(double seconds) {
  CheckNotSent("SetTimeoutSeconds");
  // Negative values become 0, no limit, and so does NaN, because comparing it with 0 is false.
  timeoutSeconds_ = seconds > 0 ? seconds : 0;
}

void WebRequest::SetMaxResponseBytes(size_t bytes) {
  CheckNotSent("SetMaxResponseBytes");
  maxResponseBytes_ = bytes;
}

void WebRequest::Send() {
  CheckNotSent("Send");
  // Set ahead of the early returns, so an aborted or refused request cannot be sent again or
  // changed either.
  sent_ = true;
  if (done_) return;  // aborted before it was sent
  std::weak_ptr<WebRequest> weak = weak_from_this();
  auto transfer = std::make_shared<WebTransfer>();
  if (!refusal_.empty()) {
    transfer->result = WebRequestResult::ConnectionError;
    transfer->error = refusal_;
    // A refusal goes through the main-thread queue as a real answer does, so callers need no
    // separate path for it.
    PostToMainThread([weak, transfer] {
      if (auto request = weak.lock()) request->Complete(*transfer);
    });
    return;
  }
  // The transfer gets copies because it can outlive the request, and the request's own address and
  // headers stay readable meanwhile.
  transfer->method = method_;
  transfer->url = url_;
  transfer->headers = requestHeaders_;
  transfer->body = body_;
  transfer->timeoutSeconds = timeoutSeconds_;
  transfer->maxResponseBytes = maxResponseBytes_;
  transfer_ = transfer;
  // Weak, so a pending completion does not prolong the core's life; if the core is gone, the
  // answer is dropped.
  std::weak_ptr<WebTransportCore> weakCore = core_;
  core_->Submit(transfer, [weak, weakCore, transfer] {
    if (auto core = weakCore.lock()) {
      core->PostToMainThread([weak, transfer] {
        if (auto request = weak.lock()) request->Complete(*transfer);
      });
    }
  });
}

void WebRequest::Abort() { Stop("Request aborted"); }

void WebRequest::TimeOut() { Stop("Request timeout"); }

void WebRequest::Stop(std::string error) {
  if (done_) return;
  // Set before Cancel, so a completion already queued finds the request done and leaves this
  // outcome in place.
  done_ = true;
  result_ = WebRequestResult::ConnectionError;
  error_ = std::move(error);
  if (transfer_) core_->Cancel(transfer_);
  std::weak_ptr<WebRequest> weak = weak_from_this();
  PostToMainThread([weak] {
    if (auto request = weak.lock()) request->RunCallbacks();
  });
}

void WebRequest::PostToMainThread(std::function<void()> work) { core_->PostToMainThread(std::move(work)); }

void WebRequest::Complete(WebTransfer& transfer) {
  if (done_) return;  // aborted meanwhile: the abort's outcome stands
  done_ = true;
  result_ = transfer.result;
  responseCode_ = transfer.responseCode;
  // Moved, so a large body is not duplicated; the transfer's own fields are spent after this.
  error_ = std::move(transfer.error);
  bytes_ = std::move(transfer.bytes);
  responseTooLarge_ = transfer.responseTooLarge;
  responseHeaders_ = std::move(transfer.responseHeaders);
  RunCallbacks();
}

void WebRequest::RunCallbacks() {
  if (callbacksRan_) return;
  // Set before the loop, so a callback that registers another one has it run at once and not left
  // in a list nobody walks again.
  callbacksRan_ = true;
  // Hold the request: a callback may drop the last reference to it.
  auto self = shared_from_this();
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (auto& callback : callbacks) {
    // Each callback has its own try block: one that throws is logged and the rest still run.
    try {
      callback(*this);
    } catch (...) {
      core::Log::Exception(std::current_exception());
    }
  }
}

void WebRequest::OnCompleted(std::function<void(WebRequest&)> callback) {
  // Tests callbacksRan_ and not done_: between Abort and the next dispatch the request is done but
  // its callbacks still wait, and a new one must queue behind them.
  if (callbacksRan_) {
    callback(*this);
    return;
  }
  callbacks_.push_back(std::move(callback));
}

std::string_view WebRequest::DownloadedText() const {
  return WithoutUtf8Bom({reinterpret_cast<const char*>(bytes_.data()), bytes_.size()});
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
  // Stays nullopt when no name matches, which keeps a missing header apart from one with an empty
  // value.
  std::optional<std::string> joined;
  for (const auto& [headerName, value] : responseHeaders_) {
    if (!EqualsIgnoringCase(headerName, name)) continue;
    if (joined) {
      joined->append(", ").append(value);
    } else {
      joined = value;
    }
  }
  return joined;
}

}  // namespace engine::io
