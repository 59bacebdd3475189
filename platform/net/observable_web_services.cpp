/*
 * Runs web requests as observables that give one value and complete, or end with an error once
 * their retries are used up. Each public Get or Post packs its differences into a recipe: how to
 * make the request, judge it, convert it, log it and time it. Attempt sends one request, and
 * OnFinished either delivers the result or starts the next Attempt with one retry fewer. The state
 * of a run is shared by the completion callback, the timers and the disposal, so cancelling the
 * subscription stops whichever of them is pending. All of this shares unlocked state and relies on
 * callbacks coming on one thread.
 */
#include "platform/net/observable_web_services.h"

#include <cctype>
#include <functional>

#include "engine/core/log.h"
#include "engine/io/web_transport.h"
#include "engine/rx/create.h"
#include "engine/rx/disposable.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/timer.h"
#include "platform/net/url_redaction.h"
#include "platform/net/web_request_errors.h"

namespace Common::Web {

namespace {

using engine::io::WebRequest;
using engine::io::WebRequestResult;
using engine::rx::Disposable;
using engine::rx::Observable;
using engine::rx::ObserverPtr;

/// How one kind of request is made, judged, answered and retried.
template <class V>
struct Recipe {
  // Called once per attempt, so each retry gets a fresh request with its own headers, body and
  // limit.
  std::function<std::shared_ptr<WebRequest>()> make;
  /// The failure of a finished request, or null on success.
  std::function<std::exception_ptr(const std::shared_ptr<WebRequest>&)> check;
  // Called only after check has returned null.
  std::function<V(const WebRequest&)> map;
  std::string prefix;  ///< "WebRequest", "HttpClient"; empty: nothing is logged
  std::string verb;    ///< "Get", "Post"
  std::string url;  ///< as logged: RedactedUrl of the address
  // Zero or less retries at once, inside the handling of the failure; a positive delay needs the
  // scheduler below to be set.
  double retryDelaySeconds = 0;
  /// Each request's limit on the device tick (the scheduler's real clock); 0: none.
  double timeoutSeconds = 0;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;  ///< for the delay and the limit
};

// The moving parts of one attempt. The request and the observer are moved out when the request
// finishes, so an empty request pointer means there is nothing left to time out or abort. The
// handle in retry belongs to the next attempt, which has a state of its own, so disposing the
// first state reaches down the whole chain.
template <class V>
struct RunState {
  std::shared_ptr<WebRequest> request;
  ObserverPtr<V> observer;
  Disposable wait;
  Disposable retry;
  Disposable limit;
  bool disposed = false;
};

template <class V>
Observable<V> Attempt(const std::shared_ptr<const Recipe<V>>& recipe, int nbTry);

// Handles the end of one request. The number nbTry counts the retries still allowed, not the
// requests: starting with 2, failures are handled with 2, 1 and 0, which makes three requests, two
// warnings and one error line.
template <class V>
void OnFinished(const std::shared_ptr<RunState<V>>& state, const std::shared_ptr<const Recipe<V>>& recipe, int nbTry) {
  // Disposal sets the flag before it aborts, so a completion that comes from the abort itself
  // stops here and does not reach the observer or start a retry.
  if (state->disposed) return;
  // The request is done, so its limit must not stay pending through a retry or a delay.
  state->limit.Dispose();
  // Moved out of the state before anything is called, so a disposal from inside OnNext finds no
  // request to abort, while this local pointer keeps the observer alive until the function
  // returns.
  ObserverPtr<V> observer = std::move(state->observer);
  std::shared_ptr<WebRequest> request = std::move(state->request);  // released when this run ends
  const std::exception_ptr failure = recipe->check(request);
  if (!failure) {
    observer->OnNext(recipe->map(*request));
    observer->OnCompleted();
    return;
  }
  const std::string message = engine::core::ExceptionMessage(failure);
  // Out of retries: only now does the subscriber see a failure. Earlier ones appear as warnings at
  // most.
  if (nbTry <= 0) {
    if (!recipe->prefix.empty()) {
      engine::core::Log::Error(recipe->prefix + " " + recipe->verb + " (" + recipe->url + ") error: " + message);
    }
    observer->OnError(failure);
    return;
  }
  if (!recipe->prefix.empty()) {
    engine::core::Log::Warning(recipe->prefix + " " + recipe->verb + " (" + recipe->url +
                               ") Retry after error: " + message);
  }
  if (recipe->retryDelaySeconds <= 0) {
    // The same observer is handed to the next attempt, so the subscriber sees one unbroken stream.
    // Keeping the handle lets a disposal of this run cancel the new one.
    state->retry = Attempt(recipe, nbTry - 1).SubscribeObserver(observer);
    return;
  }
  // The callback carries its own copy of the observer, since the state's pointer was emptied
  // above. Disposing wait cancels a retry that has not started yet.
  state->wait = engine::rx::Timer(engine::rx::Duration(recipe->retryDelaySeconds), *recipe->scheduler)
                    .Subscribe([state, recipe, nbTry, observer](int64_t) {
                      if (!state->disposed) state->retry = Attempt(recipe, nbTry - 1).SubscribeObserver(observer);
                    });
}

// Wraps one request in an observable. Sending, the time limit and the cleanup all belong to the
// subscription, and the retries that follow are started from OnFinished.
template <class V>
Observable<V> Attempt(const std::shared_ptr<const Recipe<V>>& recipe, int nbTry) {
  std::shared_ptr<WebRequest> request = recipe->make();  // made at the call, sent at the subscription
  return engine::rx::Create<V>([recipe, nbTry, request](ObserverPtr<V> observer) {
    auto state = std::make_shared<RunState<V>>();
    state->request = request;
    state->observer = std::move(observer);
    // Registered before Send, so that no completion can come before there is a callback for it.
    request->OnCompleted([state, recipe, nbTry](WebRequest&) { OnFinished(state, recipe, nbTry); });
    request->Send();
    if (recipe->timeoutSeconds > 0) {
      // Counted here rather than by the transfer alone, so that it runs on the
      // loop's clocks (which a test steps); the request then ends as its own
      // time-out would.
      std::weak_ptr<RunState<V>> weak = state;
      // The timer holds the state weakly, so a pending limit does not keep a finished run and its
      // request alive until the time is up.
      state->limit = engine::rx::Timer(engine::rx::Duration(recipe->timeoutSeconds), recipe->scheduler->Real())
                         .Subscribe([weak](int64_t) {
                           // The run may be gone, or its request may have finished or been moved
                           // out; a time-out applies only to a request still under way. TimeOut
                           // then leads to the normal completion path, so a timed-out request is
                           // retried like another failure.
                           const auto running = weak.lock();
                           if (running && running->request && !running->request->IsDone()) running->request->TimeOut();
                         });
    }
    // The flag comes first, so that a callback raised by the steps below finds the run already
    // disposed. The request's callback holds the state and the state holds the request, so
    // clearing the pointers at the end also breaks that circle.
    return Disposable::Create([state] {
      state->disposed = true;
      state->limit.Dispose();
      state->wait.Dispose();
      state->retry.Dispose();
      if (state->request && !state->request->IsDone()) state->request->Abort();
      state->request.reset();
      state->observer.reset();
    });
  });
}

// Judges by the request's error text alone, and does not look at the status code itself. Null
// means success, as the recipe expects.
std::exception_ptr EngineCheck(const std::shared_ptr<WebRequest>& request) {
  if (request->Error().empty()) return nullptr;
  return std::make_exception_ptr(WebRequestErrorException(request, ""));
}

// Needs both a successful transfer and an accepted status: 204 and 304 pass, 302 and 404 fail.
std::exception_ptr ClientCheck(const std::shared_ptr<WebRequest>& request) {
  const int64_t code = request->ResponseCode();
  const bool success = request->Result() == WebRequestResult::Success && ((code >= 200 && code <= 299) || code == 304);
  if (success) return nullptr;
  return std::make_exception_ptr(HttpClientRequestErrorException(request, ""));
}

// This function and the next return values of their own, so an answer can outlive the request it
// came from.
std::string Text(const WebRequest& request) { return std::string(request.DownloadedText()); }
std::vector<uint8_t> Bytes(const WebRequest& request) { return request.DownloadedBytes(); }

/// The client reads the address as an absolute one: "scheme://...".
void RequireAbsolute(const std::string& url) {
  const size_t colon = url.find("://");
  bool ok = colon != std::string::npos && colon > 0 && colon + 3 < url.size() &&
            std::isalpha(static_cast<unsigned char>(url[0]));
  // Starts at 1 because the first character must be a letter and has been tested above; digits,
  // plus, minus and dot are allowed only after it.
  for (size_t i = 1; ok && i < colon; ++i) {
    const char c = url[i];
    ok = std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
  }
  // Thrown straight to the caller of Get or Post, before an observable exists, so it is neither
  // logged here nor retried.
  if (!ok) throw UriFormatException("Invalid URI: The format of the URI could not be determined.");
}

using TransportPtr = std::shared_ptr<engine::io::WebTransport>;

std::function<std::shared_ptr<WebRequest>()> MakeGet(const TransportPtr& transport, const std::string& url,
                                                     double timeoutSeconds) {
  // Captured by value: a retry calls this long after the caller's url reference may have gone.
  return [transport, url, timeoutSeconds] {
    auto request = WebRequest::Get(*transport, url);
    request->SetTimeoutSeconds(timeoutSeconds);
    return request;
  };
}

std::function<std::shared_ptr<WebRequest>()> MakePost(const TransportPtr& transport, const std::string& url,
                                                      const WebHeaderMap& header, const std::vector<uint8_t>& data,
                                                      double timeoutSeconds) {
  // Headers and body are copied into the closure, because a retry has to send the same ones again
  // after the caller has returned.
  return [transport, url, header, data, timeoutSeconds] {
    auto request = WebRequest::Post(*transport, url, data);
    for (const auto& [name, value] : header) request->SetRequestHeader(name, value);
    request->SetTimeoutSeconds(timeoutSeconds);
    return request;
  };
}

// Fills the parts that each kind of request needs. The delay and the limit stay 0 and the
// scheduler null, so a caller who wants either must set it together with the scheduler. The url
// given here is for the log only; the address that is requested sits inside make.
template <class V>
Recipe<V> MakeRecipe(std::function<std::shared_ptr<WebRequest>()> make,
                     std::exception_ptr (*check)(const std::shared_ptr<WebRequest>&), V (*map)(const WebRequest&),
                     std::string prefix, std::string verb, std::string url) {
  Recipe<V> recipe;
  recipe.make = std::move(make);
  recipe.check = check;
  recipe.map = map;
  recipe.prefix = std::move(prefix);
  recipe.verb = std::move(verb);
  recipe.url = RedactedUrl(url);
  return recipe;
}

/// The services' limit of `seconds` on each request.
template <class V>
Recipe<V> Limited(Recipe<V> recipe, double seconds, std::shared_ptr<engine::rx::MainThreadScheduler> scheduler) {
  recipe.timeoutSeconds = seconds;
  recipe.scheduler = std::move(scheduler);
  return recipe;
}

// Moves the recipe into one shared constant object, which the first attempt and its retries use
// together, so the closures and the body they hold are not copied per attempt.
template <class V>
Observable<V> Run(Recipe<V> recipe, int nbTry) {
  return Attempt(std::make_shared<const Recipe<V>>(std::move(recipe)), nbTry);
}

}  // namespace

// ------------------------------------------------------------ engine web request

ObservableWebRequestService::ObservableWebRequestService(std::shared_ptr<engine::io::WebTransport> transport,
                                                         std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
    : transport_(std::move(transport)), scheduler_(std::move(scheduler)) {}

// Timeout goes in twice: to the request as its own limit, and to the recipe for the limit counted
// on the scheduler. The same holds for the other limited methods below.
Observable<std::string> ObservableWebRequestService::Get(const std::string& url, int nbTry) {
  return Run(Limited(MakeRecipe<std::string>(MakeGet(transport_, url, Timeout), EngineCheck, Text, "WebRequest", "Get",
                                             url),
                     Timeout, scheduler_),
             nbTry);
}

Observable<std::string> ObservableWebRequestService::Post(const std::string& url, const WebHeaderMap& header,
                                                         const std::vector<uint8_t>& data, int nbTry) {
  return Run(Limited(MakeRecipe<std::string>(MakePost(transport_, url, header, data, Timeout), EngineCheck, Text,
                                             "WebRequest", "Post", url),
                     Timeout, scheduler_),
             nbTry);
}

ObservableWebRequestByteService::ObservableWebRequestByteService(
    std::shared_ptr<engine::io::WebTransport> transport, std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
    : transport_(std::move(transport)), scheduler_(std::move(scheduler)) {}

Observable<std::vector<uint8_t>> ObservableWebRequestByteService::Get(const std::string& url, int nbTry) {
  return Run(Limited(MakeRecipe<std::vector<uint8_t>>(MakeGet(transport_, url, Timeout), EngineCheck, Bytes,
                                                      "WebRequest", "Get", url),
                     Timeout, scheduler_),
             nbTry);
}

// Only Get of this service yields bytes; the answer to a Post is mapped to text.
Observable<std::string> ObservableWebRequestByteService::Post(const std::string& url, const WebHeaderMap& header,
                                                             const std::vector<uint8_t>& data, int nbTry) {
  return Run(Limited(MakeRecipe<std::string>(MakePost(transport_, url, header, data, Timeout), EngineCheck, Text,
                                             "WebRequest", "Post", url),
                     Timeout, scheduler_),
             nbTry);
}

// ------------------------------------------------------------ HTTP-client rules

ObservableHttpClientRequestService::ObservableHttpClientRequestService(
    std::shared_ptr<engine::io::WebTransport> transport, std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
    : transport_(std::move(transport)), scheduler_(std::move(scheduler)) {}

// Differs from the engine service in two ways: the address is checked before anything is made, and
// the status code decides on success.
Observable<std::string> ObservableHttpClientRequestService::Get(const std::string& url, int nbTry) {
  RequireAbsolute(url);
  return Run(Limited(MakeRecipe<std::string>(MakeGet(transport_, url, Timeout), ClientCheck, Text, "HttpClient", "Get",
                                             url),
                     Timeout, scheduler_),
             nbTry);
}

Observable<std::string> ObservableHttpClientRequestService::Post(const std::string& url, const WebHeaderMap& header,
                                                                const std::vector<uint8_t>& data, int nbTry) {
  RequireAbsolute(url);
  return Run(Limited(MakeRecipe<std::string>(MakePost(transport_, url, header, data, Timeout), ClientCheck, Text,
                                             "HttpClient", "Post", url),
                     Timeout, scheduler_),
             nbTry);
}

// ------------------------------------------------------------ legacy

ObservableWwwService::ObservableWwwService(std::shared_ptr<engine::io::WebTransport> transport,
                                           std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
    : transport_(std::move(transport)), scheduler_(std::move(scheduler)) {}

// The number of tries is ignored: one request is made, and its failure goes straight to the
// observer. With neither a delay nor a limit the scheduler is not used and may stay null, and the
// empty prefix keeps the log silent.
Observable<std::string> ObservableWwwService::Get(const std::string& url, int) {
  return Run(MakeRecipe<std::string>(MakeGet(transport_, url, 0), EngineCheck, Text, "", "Get", url), 0);
}

Observable<std::string> ObservableWwwService::Post(const std::string& url, const WebHeaderMap& header,
                                                  const std::vector<uint8_t>& data, int nbTry) {
  auto recipe = MakeRecipe<std::string>(MakePost(transport_, url, header, data, 0), EngineCheck, Text, "", "Post", url);
  recipe.retryDelaySeconds = 3;
  // The delay needs it: OnFinished dereferences the scheduler when it starts the wait.
  recipe.scheduler = scheduler_;
  // Here nbTry counts the requests and not the retries, so one is taken off: 3 gives two retries,
  // each 3 seconds after a failure, while 1, 0 and negative numbers all give a single request.
  return Run(std::move(recipe), (nbTry > 1 ? nbTry : 1) - 1);
}

}  // namespace Common::Web
