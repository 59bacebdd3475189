/*
 * Runs the service through a real transport against a local test server, with a test bed advancing
 * the frames by hand. A test prepares an answer, starts a send, runs frames until the task ends,
 * then checks the result, what the server received and what was logged. Tasks progress only while
 * frames run, apart from sends refused at the start and cancellations, which end inside the call.
 * A log capture has to be opened before the send it watches.
 */
#include "platform/net/http_service.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/json_parse.h"
#include "engine/io/web_transport.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/test_support.h"
#include "engine/testing/test_bed.h"
#include "platform/net/http_exceptions.h"
#include "platform/net/http_models.h"
#include "platform/net/test_server.h"

namespace Brovik::Common::Net::Http::Services {
namespace {

using Contexts::HttpMethod;
using Contexts::HttpRequestContext;
using Contexts::HttpResponseContext;
using Contexts::TextPairs;
using engine::core::LogLevel;
using engine::core::ScopedLogCapture;
using engine::core::TimeSpan;
using engine::tasks::CancellationToken;
using engine::tasks::CancellationTokenSource;
using engine::tasks::OperationCanceledException;
using engine::tasks::Task;
using platform_net_testing::Answer;

// Members are destroyed in reverse order: the service and the transport go before the frame loop
// they run on, and the server goes last. Keep the transport below rig_, whose loop its constructor
// takes.
class HttpServiceTest : public ::testing::Test {
 protected:
  Task<HttpResponseContext> Send(HttpRequestContext context, CancellationToken token = {}) {
    return service_.SendAsync(std::move(context), std::move(token));
  }
  // The default time-out of 60 s is 3600 frames at 60 frames per second, below the 20000 frames
  // Finish allows, so an unanswered send ends in a TimeoutException and not at the frame limit.
  HttpRequestContext Post(const std::string& path, std::optional<std::string> body = "{}", double timeout = 60,
                          std::optional<TextPairs> headers = std::nullopt) {
    return HttpRequestContext::PostJson(server_.Url(path), std::move(body), TimeSpan::FromSeconds(timeout), headers);
  }
  // Returns false when the frame limit is reached first, so a stuck send fails the test and does
  // not hang it.
  bool Finish(const Task<HttpResponseContext>& task, int maxFrames = 20000) {
    return rig_.RunUntil([&] { return task.IsCompleted(); }, maxFrames);
  }
  /// The error the task failed with, rethrown for EXPECT_THROW.
  static void Rethrow(Task<HttpResponseContext>& task) { (void)task.Result(); }

  platform_net_testing::TestServer server_;
  engine::testing::TestBed rig_;
  std::shared_ptr<engine::io::WebTransport> transport_ = std::make_shared<engine::io::WebTransport>(rig_.Loop());
  HttpService service_{transport_};
};

TEST_F(HttpServiceTest, ASuccessfulAnswerComesBackWithItsStatusAndBody) {
  // 302 is here because a status below 400 counts as success: the redirect is handed back with its
  // own status and body.
  for (const int status : {200, 204, 302}) {
    server_.Respond("/ok", Answer{status, status == 204 ? "" : R"({"s":1})"});
    auto task = Send(Post("/ok"));
    EXPECT_FALSE(task.IsCompleted()) << "never answers inside the call";
    ASSERT_TRUE(Finish(task));
    const HttpResponseContext response = task.Result();
    EXPECT_EQ(response.StatusCode(), status);
    EXPECT_EQ(response.GetBodyAsString(), status == 204 ? "" : R"({"s":1})");
  }
}

TEST_F(HttpServiceTest, PostSendsTheBodyAndHeadersAsGiven) {
  server_.Respond("/Leaderboard/AddScore", Answer{200, "{}"});
  // The context is given a Content-Type of its own to show that the JSON type replaces it and is
  // sent once. The space in the tag value checks the query encoding: "a b" arrives as "a+b".
  HttpRequestContext context = HttpRequestContext::PostJson(
      server_.Url("/Leaderboard/AddScore"), R"({"score":3})", TimeSpan::FromSecondsExact(60),
      TextPairs{{"Brovik-UserToken", "tok"}, {"Content-Type", "text/plain"}}, TextPairs{{"tag_game_id", "a b"}});
  auto task = Send(context);
  ASSERT_TRUE(Finish(task));
  EXPECT_EQ(task.Result().StatusCode(), 200);
  const auto requests = server_.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].target, "/Leaderboard/AddScore?tag_game_id=a+b");
  EXPECT_EQ(requests[0].body, R"({"score":3})");
  EXPECT_EQ(requests[0].Header("Brovik-UserToken"), "tok");
  EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
  EXPECT_EQ(requests[0].HeaderCount("Content-Type"), 1u);
  EXPECT_EQ(requests[0].Header("Accept"), "application/json");
}

TEST_F(HttpServiceTest, EmptyBodiesAndGetBodiesAreNotSent) {
  server_.Respond("/status", Answer{200, "up"});
  auto empty = Send(HttpRequestContext::Post(server_.Url("/status"), "", TimeSpan::FromSecondsExact(60)));
  auto absent = Send(HttpRequestContext::Post(server_.Url("/status"), std::nullopt, TimeSpan::FromSecondsExact(60)));
  // A GET may carry a body in its context; CreateWebRequest does not pass it on.
  auto get = Send(HttpRequestContext(HttpMethod::Get, server_.Url("/status"), "ignored", TimeSpan::FromSecondsExact(60)));
  ASSERT_TRUE(Finish(empty) && Finish(absent) && Finish(get));
  for (const auto& request : server_.Requests()) {
    EXPECT_EQ(request.body, "") << request.method;
    EXPECT_EQ(request.Header("Content-Type"), "<none>") << "a plain post sets no content type";
  }
  EXPECT_EQ(get.Result().GetBodyAsString(), "up");
  const auto requests = server_.Requests();
  // One GET among the recorded requests shows that the method reached the server, since the loop
  // above checks bodies and headers alone.
  EXPECT_EQ(std::count_if(requests.begin(), requests.end(), [](const auto& r) { return r.method == "GET"; }), 1);
}

TEST_F(HttpServiceTest, FailuresMapToTheirErrorsAndOneLogLine) {
  // Stands for a connection that yields no HTTP answer, hence the response code 0 in its case
  // below.
  platform_net_testing::ClosingListener closing;
  struct Case {
    std::string url;
    int64_t responseCode;  // -1: ServiceUnavailableException
  };
  const Case cases[] = {
      {server_.Url("/status/503"), -1},
      {server_.Url("/status/404"), 404},
      {server_.Url("/status/500"), 500},
      {closing.Url("/closed"), 0},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so that the count of one error line belongs to this send alone.
    ScopedLogCapture log;
    auto task = Send(HttpRequestContext::PostJson(c.url, "{}", TimeSpan::FromSecondsExact(60),
                                                  TextPairs{{"Brovik-UserToken", "secret-token"}}));
    ASSERT_TRUE(Finish(task)) << c.url;
    if (c.responseCode < 0) {
      EXPECT_THROW(Rethrow(task), Exceptions::ServiceUnavailableException);
    } else {
      try {
        Rethrow(task);
        ADD_FAILURE() << "no failure for " << c.url;
      } catch (const Exceptions::WebRequestFailureException& failure) {
        EXPECT_EQ(failure.ResponseCode(), c.responseCode) << c.url;
      }
    }
    const auto errors = log->Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << c.url;
    // The 503 case passes here too: its log line names the WebRequestFailureException although the
    // task fails with ServiceUnavailableException.
    EXPECT_TRUE(errors[0].starts_with("[COMMON_NET_HTTP]  Brovik::Common::Net::Http::Exceptions::WebRequestFailureException: "))
        << errors[0];
    // Looks at entries of every level, not just errors, since the token must not show up in any of
    // them.
    for (const auto& entry : log->Entries()) {
      EXPECT_EQ(entry.message.find("secret-token"), std::string::npos) << "a header value reached the log";
    }
  }
  // Proves that the last case reached the listener and did not fail earlier for another reason.
  EXPECT_GE(closing.Accepted(), 1);
}

TEST_F(HttpServiceTest, AFailureShowsTheAddressWithoutCredentialsOrQueryValues) {
  // Cuts the scheme off the server's address so that a user and password can be put in front of
  // the host.
  const std::string hostAndPort = server_.Base().substr(std::string("http://").size());
  ScopedLogCapture log;
  auto task = Send(HttpRequestContext::PostJson("http://ann:hunter2@" + hostAndPort + "/status/500", "{}",
                                                TimeSpan::FromSecondsExact(60), std::nullopt,
                                                TextPairs{{"token", "abc123"}, {"n", "2"}}));
  ASSERT_TRUE(Finish(task));
  // Credentials become one "***", and each query value its own, while the parameter names stay:
  // "token=abc123" is shown as "token=***".
  const std::string shown = "500 Internal Server Error (POST http://***@" + hostAndPort + "/status/500?token=***&n=***)";
  try {
    Rethrow(task);
    ADD_FAILURE() << "no failure";
  } catch (const Exceptions::WebRequestFailureException& failure) {
    EXPECT_EQ(std::string(failure.what()), shown);
  }
  EXPECT_EQ(log->Messages(LogLevel::Error),
            std::vector<std::string>{
                "[COMMON_NET_HTTP]  Brovik::Common::Net::Http::Exceptions::WebRequestFailureException: " + shown});
  // The masking is for display only; the server still receives the real query values.
  EXPECT_EQ(server_.Requests().back().target, "/status/500?token=abc123&n=2");
}

TEST_F(HttpServiceTest, ASlowAnswerTimesOutInUnscaledTime) {
  struct Case {
    double timeScale;
    int framesBeforeTimeout;  // at 60 frames per second, a 1 s time-out
  };
  // All three expect 60 frames, 1 s at 60 frames per second. In scaled time, scale 0 would never
  // reach the limit and scale 100 would pass it in the first frame, at 100/60 = 1.67 s.
  for (const Case c : {Case{1, 60}, Case{0, 60}, Case{100, 60}}) {
    rig_.Clocks().SetTimeScale(c.timeScale);
    ScopedLogCapture log;
    auto task = Send(Post("/slow", "{}", 1.0));
    // Taken after the send has started, so the difference counts just the frames the task was
    // pending.
    const int64_t start = rig_.Clocks().FrameCount();
    ASSERT_TRUE(Finish(task, 200)) << "time scale " << c.timeScale;
    EXPECT_EQ(rig_.Clocks().FrameCount() - start, c.framesBeforeTimeout) << "time scale " << c.timeScale;
    EXPECT_THROW(Rethrow(task), Exceptions::TimeoutException);
    EXPECT_EQ(log->Messages(LogLevel::Error),
              std::vector<std::string>{
                  "[COMMON_NET_HTTP]  Brovik::Common::Net::Http::Exceptions::TimeoutException: The operation has timed out."});
  }
}

TEST_F(HttpServiceTest, TheCallersCancellationEndsTheSendAndIsLogged) {
  CancellationTokenSource caller;
  ScopedLogCapture log;
  auto task = Send(Post("/slow"), caller.Token());
  // Lets the send get under way, so that the cancellation meets a pending wait and not the check
  // before Send().
  rig_.RunFrames(3);
  caller.Cancel();
  EXPECT_TRUE(task.IsCanceled()) << "ends inside Cancel()";
  EXPECT_THROW(Rethrow(task), OperationCanceledException);
  ASSERT_EQ(log->Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log->Messages(LogLevel::Error)[0].starts_with("[COMMON_NET_HTTP]  engine::tasks::OperationCanceledException"));
  // The task has ended by now, but the transport needs further frames to let go of the dropped
  // transfer.
  EXPECT_TRUE(rig_.RunUntil([&] { return transport_->InFlight() == 0; }, 20000))
      << "the abandoned transfer is stopped";
}

TEST_F(HttpServiceTest, AnAlreadyCancelledTokenFailsAtOnceWithoutSending) {
  CancellationTokenSource caller;
  caller.Cancel();
  ScopedLogCapture log;
  auto task = Send(Post("/ok"), caller.Token());
  EXPECT_TRUE(task.IsCanceled());
  EXPECT_EQ(log->Count(LogLevel::Error), 1u);
  // Gives a request sent by mistake the frames it would need to reach the server before the check
  // for none.
  rig_.RunFrames(5);
  EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(HttpServiceTest, TheTimeOutWinsWhenBothAreCancelled) {
  ScopedLogCapture log;
  CancellationTokenSource caller;
  // 0.5 s is about 30 frames, well inside the limit of 200 below.
  auto task = Send(Post("/slow", "{}", 0.5), caller.Token());
  // The time-out fires in an Update pass; the caller cancels right after it, in the same frame.
  auto cancelAfter = rig_.Loop().Add(engine::core::Phase::LateUpdate, [&] {
    if (task.IsCompleted() && !caller.IsCancellationRequested()) caller.Cancel();
  });
  ASSERT_TRUE(Finish(task, 200));
  EXPECT_THROW(Rethrow(task), Exceptions::TimeoutException);
}

TEST_F(HttpServiceTest, RefusedRequestsFailBeforeAnythingIsSent) {
  struct Case {
    HttpRequestContext context;
    std::string logged;
  };
  // The first case is refused by the method switch in CreateWebRequest, the other two by
  // SetHeaders, once for a value and once for a name. The line break in "X-Bad\n" must appear as
  // the two characters \n, which keeps the log entry on one line.
  const Case cases[] = {
      {HttpRequestContext(HttpMethod::Put, server_.Url("/ok"), "{}", TimeSpan::FromSecondsExact(60)),
       "[COMMON_NET_HTTP]  Brovik::Common::Net::Http::Exceptions::NotSupportedException: HTTP Method PUT not supported"},
      {Post("/ok", "{}", 60, TextPairs{{"X-Evil", "a\r\nInjected: yes"}}),
       "[COMMON_NET_HTTP]  Brovik::Common::Net::Http::Exceptions::ArgumentException: Header 'X-Evil' holds a line "
       "break in its name or value"},
      {Post("/ok", "{}", 60, TextPairs{{"X-Bad\n", "v"}}),
       "[COMMON_NET_HTTP]  Brovik::Common::Net::Http::Exceptions::ArgumentException: Header 'X-Bad\\n' holds a line "
       "break in its name or value"},
  };
  for (const Case& c : cases) {
    ScopedLogCapture log;
    auto task = Send(c.context);
    // No frame has run yet: the refusal comes before the coroutine's first wait, so the task is
    // already faulted when Send returns.
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_EQ(log->Messages(LogLevel::Error), std::vector<std::string>{c.logged});
  }
  rig_.RunFrames(5);
  EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(HttpServiceTest, AMalformedBodyIsTheReadersProblem) {
  // Status 200 with a body that is not JSON: the service passes the bytes on unread, and the error
  // arises where the caller parses them.
  server_.Respond("/odd", Answer{200, "<html>oops", "text/html"});
  auto task = Send(Post("/odd"));
  ASSERT_TRUE(Finish(task));
  const std::string body = task.Result().GetBodyAsString();
  EXPECT_EQ(body, "<html>oops");
  using Envelope = Models::ResponseBase<int32_t, int32_t>;
  // The library's base exception is expected, which covers a failure in parsing as well as one in
  // reading the envelope.
  EXPECT_THROW((void)engine::io::ParseJson(body).get<Envelope>(), nlohmann::json::exception);
}

TEST_F(HttpServiceTest, SeveralSendsRunAtOnce) {
  server_.Respond("/a", Answer{200, "A"});
  server_.Respond("/b", Answer{201, "B"});
  // Started first and held back by the server, so the other two can finish only if sends do not
  // queue behind each other.
  auto slow = Send(Post("/slow", "{}", 10));
  auto a = Send(Post("/a"));
  auto b = Send(Post("/b"));
  ASSERT_TRUE(Finish(a) && Finish(b));
  EXPECT_FALSE(slow.IsCompleted());
  EXPECT_EQ(a.Result().GetBodyAsString(), "A");
  EXPECT_EQ(b.Result().StatusCode(), 201);
  // Lets the held answer go; the slow send then succeeds within its 10 s.
  server_.Release();
  ASSERT_TRUE(Finish(slow));
  EXPECT_EQ(slow.Result().GetBodyAsString(), "late");
}

}  // namespace
}  // namespace Brovik::Common::Net::Http::Services
