#pragma once
/// The HTTP service: the one road to the maker's web services. It sends a
/// request context through the engine's web request (TLS peers and hosts
/// verified), bounds the wait by the context's time-out and by the caller's
/// token, and turns every failure into one of a few errors, each logged as
/// "[COMMON_NET_HTTP]  " + the error's full text:
///
/// | situation                                   | the task fails with          |
/// |---------------------------------------------|------------------------------|
/// | a method other than GET or POST             | NotSupportedException        |
/// | a header name or value holding CR or LF     | ArgumentException            |
/// | the time-out passed (unscaled frame time)   | TimeoutException             |
/// | the caller's token cancelled                | that OperationCanceledException |
/// | the wait ended by neither of the two        | that OperationCanceledException |
/// | the server answered 503                     | ServiceUnavailableException  |
/// | another status of 400 or more, a connection | WebRequestFailureException   |
/// | or a data-processing error                  |                              |
///
/// When both the time-out and the caller's token are cancelled, the time-out
/// is reported. An answer below 400 is returned with its status, unchecked;
/// nothing is retried. No log line shows a header value.
///
/// The time-out counts unscaled frame time, so a paused game (time scale 0)
/// still times out and a fast-forwarded one (time scale 100) does not time out
/// early. It fires at a frame boundary.
///
/// | frame | what happens                                                     |
/// |-------|------------------------------------------------------------------|
/// | N     | SendAsync: the request starts; the task is pending               |
/// | N+k   | dispatch after the answer: the task ends (its awaiter goes on)   |
/// | N+t   | Update of the first frame past the time-out: TimeoutException    |
///
/// Main thread only. Sends share nothing; any number may be in flight.

#include <memory>

#include "engine/di/inject.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "platform/net/http_contexts.h"

namespace engine::io {
class WebRequest;
class WebTransport;
}  // namespace engine::io

namespace Brovik::Common::Net::Http::Services {

class IHttpService {
 public:
  virtual ~IHttpService() = default;
  virtual engine::tasks::Task<Contexts::HttpResponseContext> SendAsync(
      Contexts::HttpRequestContext requestContext, engine::tasks::CancellationToken cancellationToken) = 0;
};

class HttpService final : public IHttpService {
 public:
  using Inject = engine::di::Deps<engine::io::WebTransport>;
  using Interfaces = engine::di::Interfaces<IHttpService>;

  /// Warning: the transport (and its frame loop) must outlive every send.
  explicit HttpService(std::shared_ptr<engine::io::WebTransport> transport);

  engine::tasks::Task<Contexts::HttpResponseContext> SendAsync(
      Contexts::HttpRequestContext requestContext, engine::tasks::CancellationToken cancellationToken) override;

  /// The engine request for a context (GET or POST); raises NotSupportedException otherwise.
  std::shared_ptr<engine::io::WebRequest> CreateWebRequest(Contexts::HttpRequestContext& requestContext);
  /// Copies the custom headers in order; raises ArgumentException for CR or LF in a name or value.
  static void SetHeaders(Contexts::HttpRequestContext& requestContext, engine::io::WebRequest& webRequest);
  /// "[COMMON_NET_HTTP]  " + message, as an error.
  static void LogError(std::string_view message);

 private:
  std::shared_ptr<engine::io::WebTransport> transport_;
};

}  // namespace Brovik::Common::Net::Http::Services
