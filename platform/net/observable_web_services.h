#pragma once
/// The older web services of the common library: each wraps one GET or POST
/// in a cold observable that sends the request when subscribed, emits the
/// answer once and completes, or fails. A failed request is retried at once
/// `nbTry` more times, each retry logged as a warning and the last failure as
/// an error ("WebRequest Get (<url>) Retry after error: <message>",
/// "HttpClient Post (<url>) error: <message>"); the address is logged as
/// RedactedUrl gives it, without credentials or query values.
///
/// | service                              | transport                  | failure                           |
/// |--------------------------------------|----------------------------|-----------------------------------|
/// | ObservableWebRequestService          | engine web request         | WebRequestErrorException          |
/// | ObservableWebRequestByteService      | engine web request (bytes) | WebRequestErrorException          |
/// | ObservableHttpClientRequestService   | engine web request, HTTP-  | HttpClientRequestErrorException   |
/// |                                      | client rules (2xx or 304)  |                                   |
/// | ObservableWwwService (unbound)       | engine web request, no     | WebRequestErrorException, no log  |
/// |                                      | time-out, 3 s between posts|                                   |
///
/// Every request has a 20-second time-out in real time, counted on the device
/// tick of the loop's clocks through the main-thread scheduler (so a test steps
/// it); a request that runs out ends as the engine's own time-out does
/// ("Request timeout") and fails, or is retried, like any other. The
/// request object is made when Get or Post is called; it is sent at the
/// subscription and meant to be subscribed once. Disposing the subscription
/// aborts the request: nothing is emitted or logged.
///
/// | frame | what happens                                                     |
/// |-------|------------------------------------------------------------------|
/// | N     | Subscribe: the request is sent                                   |
/// | N+k   | dispatch after the answer: value and completion, or the retry    |
/// |       | (sent at once) with its warning, or the error                    |
///
/// Main thread only.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/di/inject.h"
#include "engine/io/web_request.h"
#include "engine/rx/observable.h"

namespace engine::io {
class WebTransport;
}
namespace engine::rx {
class MainThreadScheduler;
}

namespace Common::Web {

/// The header map of a POST: name to value, sent in this order.
using WebHeaderMap = engine::io::WebHeaders;

class IObservableWebRequestService {
 public:
  virtual ~IObservableWebRequestService() = default;
  engine::rx::Observable<std::string> Get(const std::string& url) { return Get(url, 0); }
  virtual engine::rx::Observable<std::string> Get(const std::string& url, int nbTry) = 0;
  engine::rx::Observable<std::string> Post(const std::string& url, const WebHeaderMap& header,
                                           const std::vector<uint8_t>& data) {
    return Post(url, header, data, 0);
  }
  virtual engine::rx::Observable<std::string> Post(const std::string& url, const WebHeaderMap& header,
                                                   const std::vector<uint8_t>& data, int nbTry) = 0;
};

/// The same four operations over the HTTP-client rules.
class IObservableHttpClientService {
 public:
  virtual ~IObservableHttpClientService() = default;
  engine::rx::Observable<std::string> Get(const std::string& url) { return Get(url, 0); }
  virtual engine::rx::Observable<std::string> Get(const std::string& url, int nbTry) = 0;
  engine::rx::Observable<std::string> Post(const std::string& url, const WebHeaderMap& header,
                                           const std::vector<uint8_t>& data) {
    return Post(url, header, data, 0);
  }
  virtual engine::rx::Observable<std::string> Post(const std::string& url, const WebHeaderMap& header,
                                                   const std::vector<uint8_t>& data, int nbTry) = 0;
};

class IObservableWebRequestByteService {
 public:
  virtual ~IObservableWebRequestByteService() = default;
  virtual engine::rx::Observable<std::vector<uint8_t>> Get(const std::string& url) = 0;
};

class ObservableWebRequestService final : public IObservableWebRequestService {
 public:
  using Inject = engine::di::Deps<engine::io::WebTransport, engine::rx::MainThreadScheduler>;
  using Interfaces = engine::di::Interfaces<IObservableWebRequestService>;
  static constexpr int Timeout = 20;

  ObservableWebRequestService(std::shared_ptr<engine::io::WebTransport> transport,
                              std::shared_ptr<engine::rx::MainThreadScheduler> scheduler);
  using IObservableWebRequestService::Get;
  using IObservableWebRequestService::Post;
  engine::rx::Observable<std::string> Get(const std::string& url, int nbTry) override;
  engine::rx::Observable<std::string> Post(const std::string& url, const WebHeaderMap& header,
                                           const std::vector<uint8_t>& data, int nbTry) override;

 private:
  std::shared_ptr<engine::io::WebTransport> transport_;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
};

class ObservableWebRequestByteService final : public IObservableWebRequestByteService {
 public:
  using Inject = engine::di::Deps<engine::io::WebTransport, engine::rx::MainThreadScheduler>;
  using Interfaces = engine::di::Interfaces<IObservableWebRequestByteService>;
  static constexpr int Timeout = 20;

  ObservableWebRequestByteService(std::shared_ptr<engine::io::WebTransport> transport,
                                  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler);
  engine::rx::Observable<std::vector<uint8_t>> Get(const std::string& url) override { return Get(url, 0); }
  engine::rx::Observable<std::vector<uint8_t>> Get(const std::string& url, int nbTry);
  engine::rx::Observable<std::string> Post(const std::string& url, const WebHeaderMap& header,
                                           const std::vector<uint8_t>& data, int nbTry = 0);

 private:
  std::shared_ptr<engine::io::WebTransport> transport_;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
};

/// An address that is not absolute ("scheme://..."), refused by the HTTP client.
class UriFormatException : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class ObservableHttpClientRequestService final : public IObservableHttpClientService {
 public:
  using Inject = engine::di::Deps<engine::io::WebTransport, engine::rx::MainThreadScheduler>;
  using Interfaces = engine::di::Interfaces<IObservableHttpClientService>;
  static constexpr int Timeout = 20;

  ObservableHttpClientRequestService(std::shared_ptr<engine::io::WebTransport> transport,
                                     std::shared_ptr<engine::rx::MainThreadScheduler> scheduler);
  using IObservableHttpClientService::Get;
  using IObservableHttpClientService::Post;
  /// Raises UriFormatException at once for an address that is not absolute.
  engine::rx::Observable<std::string> Get(const std::string& url, int nbTry) override;
  engine::rx::Observable<std::string> Post(const std::string& url, const WebHeaderMap& header,
                                           const std::vector<uint8_t>& data, int nbTry) override;

 private:
  std::shared_ptr<engine::io::WebTransport> transport_;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
};

/// The oldest service, bound nowhere: no time-out and no log; only the POST
/// with `nbTry` retries, waiting 3 seconds of game time before each new attempt
/// (`nbTry` attempts in all, one when it is 0 or 1).
class ObservableWwwService final : public IObservableWebRequestService {
 public:
  using Inject = engine::di::Deps<engine::io::WebTransport, engine::rx::MainThreadScheduler>;
  using Interfaces = engine::di::Interfaces<IObservableWebRequestService>;

  ObservableWwwService(std::shared_ptr<engine::io::WebTransport> transport,
                       std::shared_ptr<engine::rx::MainThreadScheduler> scheduler);
  using IObservableWebRequestService::Get;
  using IObservableWebRequestService::Post;
  engine::rx::Observable<std::string> Get(const std::string& url, int nbTry) override;
  engine::rx::Observable<std::string> Post(const std::string& url, const WebHeaderMap& header,
                                           const std::vector<uint8_t>& data, int nbTry) override;

 private:
  std::shared_ptr<engine::io::WebTransport> transport_;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
};

}  // namespace Common::Web
