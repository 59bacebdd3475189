/*
 * Turns a request context into one engine web request and awaits it under a token linked from the
 * caller's token and a time-out source. The request is built first, so a refused method or header
 * fails before a timer or a transfer exists. An error of the wait is held in `failure` while the
 * linked source, the timer and the request are put away; then it is mapped, logged and thrown.
 * Sends have only transport_ in common, the rest lives in each coroutine's frame.
 */
#include "platform/net/http_service.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/io/web_request.h"
#include "engine/io/web_transport.h"
#include "engine/tasks/completion_source.h"
#include "engine/tasks/waits.h"
#include "platform/net/http_exceptions.h"

namespace Brovik::Common::Net::Http::Services {

using Contexts::HttpMethod;
using Contexts::HttpRequestContext;
using Contexts::HttpResponseContext;
using engine::tasks::CancellationToken;
using engine::tasks::CancellationTokenSource;
using engine::tasks::OperationCanceledException;
using engine::tasks::Task;

namespace {

bool HoldsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

/// A header name fit for a log line: CR and LF shown as escapes.
std::string Printable(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

// Logs and throws the same object, so the caller catches the original type. Where the logged and
// the thrown error differ, as for a 503, SendAsync does the two steps itself.
[[noreturn]] void LogAndThrow(std::exception_ptr error) {
  HttpService::LogError(Exceptions::FullText(error));
  std::rethrow_exception(error);
}

}  // namespace

HttpService::HttpService(std::shared_ptr<engine::io::WebTransport> transport) : transport_(std::move(transport)) {}

void HttpService::LogError(std::string_view message) {
  engine::core::Log::Error("[COMMON_NET_HTTP]  " + std::string(message));
}

void HttpService::SetHeaders(HttpRequestContext& requestContext, engine::io::WebRequest& webRequest) {
  for (const auto& [name, value] : requestContext.CustomHeaders()) {
    if (HoldsLineBreak(name) || HoldsLineBreak(value)) {
      // The value stays out of the message, because this text ends up in the log.
      throw Exceptions::ArgumentException("Header '" + Printable(name) + "' holds a line break in its name or value");
    }
    webRequest.SetRequestHeader(name, value);
  }
}

std::shared_ptr<engine::io::WebRequest> HttpService::CreateWebRequest(HttpRequestContext& requestContext) {
  std::shared_ptr<engine::io::WebRequest> request;
  switch (requestContext.Method()) {
    case HttpMethod::Get:
      request = engine::io::WebRequest::Get(*transport_, requestContext.Url());
      break;
    case HttpMethod::Post: {
      const auto& body = requestContext.Body();
      std::vector<uint8_t> bytes;
      // An absent body and an empty one both leave `bytes` empty.
      if (body && !body->empty()) bytes.assign(body->begin(), body->end());
      request = engine::io::WebRequest::Post(*transport_, requestContext.Url(), std::move(bytes));
      break;
    }
    default:
      throw Exceptions::NotSupportedException("HTTP Method " + std::string(Contexts::ToString(requestContext.Method())) +
                                              " not supported");
  }
  SetHeaders(requestContext, *request);
  request->SetMaxResponseBytes(requestContext.MaxResponseBytes());
  return request;
}

Task<HttpResponseContext> HttpService::SendAsync(HttpRequestContext requestContext, CancellationToken cancellationToken) {
  std::shared_ptr<engine::io::WebRequest> request;
  try {
    request = CreateWebRequest(requestContext);
  } catch (...) {
    LogAndThrow(std::current_exception());
  }

  CancellationTokenSource timeoutSource;
  engine::tasks::CancelAfter(timeoutSource, requestContext.Timeout().TotalSeconds(), engine::core::TimeKind::Unscaled);

  std::exception_ptr failure;
  bool canceled = false;
  {
    auto linked = CancellationTokenSource::CreateLinkedTokenSource({cancellationToken, timeoutSource.Token()});
    // Shared with the completion callback, which may outlive this frame until the request goes.
    auto done = std::make_shared<engine::tasks::TaskCompletionSource<>>();
    request->OnCompleted([done](engine::io::WebRequest&) { done->TrySetResult(); });
    try {
      // With a token already cancelled nothing is sent, and the wait below ends with the
      // cancellation.
      if (!linked.IsCancellationRequested()) request->Send();
      co_await done->Wait(linked.Token());
      if (request->Result() != engine::io::WebRequestResult::Success) {
        throw Exceptions::WebRequestFailureException(*request);
      }
    } catch (const OperationCanceledException&) {
      failure = std::current_exception();
      canceled = true;
    } catch (...) {
      failure = std::current_exception();
    }
    linked.Dispose();
  }

  // Must be read before the Cancel() below, which would make the source look timed out after any
  // send.
  const bool timedOut = timeoutSource.IsCancellationRequested();
  if (!timedOut) timeoutSource.Cancel();  // stops the timer
  // An answer that arrived wins, even if the time-out has fired since the wait ended.
  if (!failure) co_return HttpResponseContext(request->DownloadedBytes(), request->ResponseCode());
  // Read while the request still exists; the mapping below needs it after the reset.
  const bool tooLarge = request->ResponseTooLarge();
  // Dropping the request now abandons a transfer still in flight, with no callback.
  request.reset();

  if (canceled) {
    if (timedOut) LogAndThrow(std::make_exception_ptr(Exceptions::TimeoutException()));
    // The caller's cancellation, or a wait ended by neither token (the loop
    // going away): an error either way, never the abandoned request's bytes.
    LogAndThrow(failure);
  }
  try {
    // Rethrown just to select by type. A throw inside the first handler leaves the function and is
    // not caught by the catch (...) beside it; any other failure falls through to the final
    // LogAndThrow.
    std::rethrow_exception(failure);
  } catch (const Exceptions::WebRequestFailureException& webFailure) {
    if (webFailure.Result() == engine::io::WebRequestResult::DataProcessingError &&
        requestContext.MaxResponseBytes() > 0 && tooLarge) {
      // The log gets the engine's detailed failure, the caller the simpler error.
      LogError(Exceptions::FullText(failure));
      throw Exceptions::ResponseTooLargeException(requestContext.MaxResponseBytes());
    }
    if (webFailure.ResponseCode() == 503) {
      LogError(Exceptions::FullText(failure));
      throw Exceptions::ServiceUnavailableException();
    }
  } catch (...) {
  }
  LogAndThrow(failure);
}

}  // namespace Brovik::Common::Net::Http::Services
