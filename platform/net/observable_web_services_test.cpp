/*
 * Runs the web services against a loopback HTTP server and checks what a subscriber receives, what
 * is logged and how many requests reach the server. A test wraps a service's observable in a
 * Recorder, steps the loop until the recorder has ended, and then reads its values or its error.
 * The fixture holds the server, the loop, the scheduler and the transport, so the services in a
 * test share one transport and one clock. Answers arrive through the loop's frames, which is why
 * results are read only after the loop has been run.
 */
#include "platform/net/observable_web_services.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/url_escape.h"
#include "engine/io/web_transport.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/test_kit.h"
#include "engine/testing/test_bed.h"
#include "platform/net/test_server.h"
#include "platform/net/web_request_errors.h"

namespace Common::Web {
namespace {

using engine::core::LogLevel;
using engine::core::ScopedLogCapture;
using engine::rx::testing::Recorder;
using platform_net_testing::Answer;

// The order of the members matters: they are destroyed from the bottom up, so the services go
// first, then the transport, then the loop it was built on, and the server outlives them all.
class ObservableWebServicesTest : public ::testing::Test {
 protected:
  template <class T>
  bool Ended(const Recorder<T>& recorder, int maxFrames = 20000) {
    // Passes on the result of RunUntil, which callers assert before they read values or an error.
    return loop_.RunUntil([&] { return recorder.Ended(); }, maxFrames);
  }
  template <class E, class T>
  E ErrorOf(const Recorder<T>& recorder) {
    // Rethrows the stored exception to get it back with its own type, and returns a copy. An error
    // that is not an E leaves this function uncaught and so fails the test. The recorder must
    // already hold an error, since a null exception pointer may not be rethrown.
    try {
      std::rethrow_exception(recorder.Error());
    } catch (const E& error) {
      return error;
    }
  }

  platform_net_testing::TestServer server_;
  engine::testing::TestBed loop_;
  // Built from an empty owner and a bare pointer, this shared_ptr owns nothing and deletes
  // nothing: the scheduler belongs to loop_, which therefore has to be declared above it.
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_{std::shared_ptr<void>(), &loop_.Rx()};
  std::shared_ptr<engine::io::WebTransport> transport_ = std::make_shared<engine::io::WebTransport>(loop_.Loop());
  ObservableWebRequestService web_{transport_, scheduler_};
  ObservableHttpClientRequestService client_{transport_, scheduler_};
};

TEST_F(ObservableWebServicesTest, ASuccessfulGetEmitsTheWholeBodyOnceAndCompletes) {
  server_.Respond("/file", Answer{200, std::string(100000, 'x') + "end", "text/plain"});
  Recorder<std::string> web(web_.Get(server_.Url("/file")));
  Recorder<std::string> client(client_.Get(server_.Url("/file")));
  // No frame has run yet, so nothing may have been emitted, however fast the server answers.
  EXPECT_EQ(web.Count(), 0u);
  ASSERT_TRUE(Ended(web) && Ended(client));
  for (const auto* recorder : {&web, &client}) {
    ASSERT_EQ(recorder->Count(), 1u);
    // 100000 filler bytes and the three of "end": a body cut short or delivered in pieces would
    // fail here or at the count above.
    EXPECT_EQ(recorder->Values()[0].size(), 100003u);
    EXPECT_TRUE(recorder->Completed());
  }
}

TEST_F(ObservableWebServicesTest, FailedGetsAreRetriedAtOnceAndLogged) {
  struct Case {
    int nbTry;
    size_t requests;
    size_t warnings;
  };
  // nbTry counts the extra attempts, so 2 gives 1 + 2 = 3 requests and a warning for each of the
  // two retries. A negative number acts as 0.
  for (const Case c : {Case{2, 3, 2}, Case{0, 1, 0}, Case{-3, 1, 0}}) {
    ScopedLogCapture log;
    const std::string url = server_.Url("/status/500");
    // The server keeps its records across the cases, so each one measures a difference: the count
    // stands at 0, 3 and 4 as the cases begin.
    const size_t before = server_.Count("/status/500");
    Recorder<std::string> run(web_.Get(url, c.nbTry));
    ASSERT_TRUE(Ended(run));
    EXPECT_EQ(server_.Count("/status/500") - before, c.requests) << c.nbTry;
    EXPECT_TRUE(run.Failed());
    const auto warnings = log->Messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), c.warnings);
    for (const std::string& warning : warnings) {
      EXPECT_EQ(warning, "WebRequest Get (" + url + ") Retry after error: 500 Internal Server Error");
    }
    // One error line per run, whatever the number of retries: the attempts before the last one log
    // warnings only.
    EXPECT_EQ(log->Messages(LogLevel::Error),
              std::vector<std::string>{"WebRequest Get (" + url + ") error: 500 Internal Server Error"});
  }
}

TEST_F(ObservableWebServicesTest, TheLogShowsNoCredentialsOrQueryValues) {
  // 127.0.0.1:port with user information and a query in front of and behind it.
  const std::string hostAndPort = server_.Base().substr(std::string("http://").size());
  const std::string url = "http://ann:hunter2@" + hostAndPort + "/status/500?token=abc123&n=2";
  const std::string shown = "http://***@" + hostAndPort + "/status/500?token=***&n=***";
  ScopedLogCapture log;
  Recorder<std::string> web(web_.Get(url, 1));
  ASSERT_TRUE(Ended(web));  // one after the other: the log's order is then fixed
  Recorder<std::string> client(client_.Post(url, {}, {'x'}, 1));
  ASSERT_TRUE(Ended(client));
  // The client's lines end in an empty message because its failure on a bad status carries no
  // error text, whereas the engine request reports the status line.
  EXPECT_EQ(log->Messages(LogLevel::Warning),
            (std::vector<std::string>{"WebRequest Get (" + shown + ") Retry after error: 500 Internal Server Error",
                                      "HttpClient Post (" + shown + ") Retry after error: "}));
  EXPECT_EQ(log->Messages(LogLevel::Error),
            (std::vector<std::string>{"WebRequest Get (" + shown + ") error: 500 Internal Server Error",
                                      "HttpClient Post (" + shown + ") error: "}));
  // Two services with one retry each make 2 x 2 = 4 requests. Count compares the path without the
  // query.
  EXPECT_EQ(server_.Count("/status/500"), 4u);  // the request itself kept everything
  EXPECT_EQ(server_.Requests().back().target, "/status/500?token=abc123&n=2");
}

TEST_F(ObservableWebServicesTest, ARetryThatSucceedsEmitsItsAnswer) {
  // The first call gets the 503 and the second the 200. With nbTry 1 that second attempt is also
  // the last one allowed.
  server_.Respond("/flaky", std::vector<Answer>{{503, "busy"}, {200, "fine"}});
  ScopedLogCapture log;
  Recorder<std::string> run(client_.Get(server_.Url("/flaky"), 1));
  ASSERT_TRUE(Ended(run));
  EXPECT_EQ(run.Values(), std::vector<std::string>{"fine"});
  EXPECT_EQ(log->Count(LogLevel::Warning), 1u);
  EXPECT_EQ(log->Count(LogLevel::Error), 0u);
}

TEST_F(ObservableWebServicesTest, EngineFailuresReadTheStatusFromTheErrorText) {
  platform_net_testing::ClosingListener closing;
  ScopedLogCapture log;
  Recorder<std::string> notFound(web_.Get(server_.Url("/status/404")));
  // The connection is accepted and then closed, so this request fails without ever seeing a status
  // line.
  Recorder<std::string> closed(web_.Get(closing.Url("/x")));
  ASSERT_TRUE(Ended(notFound) && Ended(closed));
  const auto missing = ErrorOf<WebRequestErrorException>(notFound);
  EXPECT_TRUE(missing.HasResponse);
  EXPECT_EQ(missing.StatusCode, 404);
  EXPECT_EQ(missing.Message(), "404 Not Found");
  // Text stays empty although the server sends "status 404" as the body.
  EXPECT_EQ(missing.Text, "");
  const auto lost = ErrorOf<WebRequestErrorException>(closed);
  // With no status to read, the response flag is false and the code 0; only the raw message tells
  // what happened.
  EXPECT_FALSE(lost.HasResponse);
  EXPECT_EQ(lost.StatusCode, 0);
  EXPECT_FALSE(lost.RawErrorMessage.empty());
}

TEST_F(ObservableWebServicesTest, TheClientCountsOnly2xxAnd304AsSuccess) {
  ScopedLogCapture log;
  Recorder<std::string> notModified(client_.Get(server_.Url("/status/304")));
  Recorder<std::string> notFound(client_.Get(server_.Url("/status/404")));
  ASSERT_TRUE(Ended(notModified) && Ended(notFound));
  EXPECT_TRUE(notModified.Completed());
  const auto error = ErrorOf<HttpClientRequestErrorException>(notFound);
  // A refused status leaves both the message and the response flag unset; the headers are what
  // shows that an answer came. The missing message is why the log line below ends right after
  // "error: ".
  EXPECT_FALSE(error.RawErrorMessage.has_value());
  EXPECT_FALSE(error.HasResponse);
  ASSERT_TRUE(error.ResponseHeaders.has_value());
  EXPECT_EQ(log->Messages(LogLevel::Error),
            std::vector<std::string>{"HttpClient Get (" + server_.Url("/status/404") + ") error: "});
}

TEST_F(ObservableWebServicesTest, TheClientRefusesAnAddressThatIsNotAbsolute) {
  // In turn: no scheme, an empty address, a scheme of no characters, and a scheme that starts with
  // a digit. The exception comes from the call to Get itself, so no subscription is needed to see
  // it.
  for (const std::string url : {"time/api", "", "://x", "1http://x"}) {
    EXPECT_THROW((void)client_.Get(url), UriFormatException) << url;
  }
}

TEST_F(ObservableWebServicesTest, AStreamingAssetIsReadThroughTheEngineRequest) {
  engine::testing::TempDir dir;
  ASSERT_TRUE(engine::io::WriteTextFileAtomically(dir.Path() / "curve.json", R"({"a":1})"));
  ObservableWebRequestByteService bytes(transport_, scheduler_);
  Recorder<std::string> text(web_.Get(engine::io::FileUrl(dir.Path() / "curve.json")));
  Recorder<std::vector<uint8_t>> raw(bytes.Get(engine::io::FileUrl(dir.Path() / "curve.json")));
  ASSERT_TRUE(Ended(text) && Ended(raw));
  EXPECT_EQ(text.Values(), std::vector<std::string>{R"({"a":1})"});
  // The file's text, {"a":1}, is seven bytes long.
  EXPECT_EQ(raw.Values().at(0).size(), 7u);
}

TEST_F(ObservableWebServicesTest, PostSendsItsHeadersAndRawData) {
  server_.Respond("/upload", Answer{200, "stored"});
  // The zero byte in the middle shows that the data is sent by length and not as a C string; the
  // expected body below needs its explicit length 3 for the same reason.
  const std::vector<uint8_t> data = {'a', 0, 'b'};
  Recorder<std::string> run(web_.Post(server_.Url("/upload"), {{"X-One", "1"}, {"Content-Type", "application/x"}}, data));
  ASSERT_TRUE(Ended(run));
  EXPECT_EQ(run.Values(), std::vector<std::string>{"stored"});
  const auto request = server_.Requests().at(0);
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.body, std::string("a\0b", 3));
  EXPECT_EQ(request.Header("X-One"), "1");
  EXPECT_EQ(request.Header("Content-Type"), "application/x");
}

TEST_F(ObservableWebServicesTest, ARequestWithoutAnAnswerTimesOutAfterTwentySecondsOfRealTime) {
  struct Case {
    const char* name;
    bool client;
    int nbTry;
    double timeScale;
    double seconds;  // of the device tick until the failure
  };
  // Each attempt gets its own 20 seconds, so one retry makes 2 x 20 = 40. Time scale 0 stops game
  // time, and the second case can end only if the time-out is counted on the device tick.
  for (const Case c : {Case{"engine request", false, 0, 1, 20}, Case{"client, one retry, time scale 0", true, 1, 0, 40}}) {
    SCOPED_TRACE(c.name);
    loop_.Clocks().SetTimeScale(c.timeScale);
    ScopedLogCapture log;
    const std::string url = server_.Url("/slow");
    const int64_t startMs = loop_.Clocks().MonotonicMs();
    Recorder<std::string> run(c.client ? client_.Get(url, c.nbTry) : web_.Get(url, c.nbTry));
    // No answer is awaited: the frames need not leave the transport time to work.
    ASSERT_TRUE(loop_.RunUntil([&] { return run.Ended(); }, 5000, std::chrono::microseconds(20)));
    const double waited = static_cast<double>(loop_.Clocks().MonotonicMs() - startMs) / 1000.0;
    EXPECT_GE(waited, c.seconds);
    // The failure is delivered on a frame and not at the exact instant, hence the tenth of a
    // second of slack.
    EXPECT_LT(waited, c.seconds + 0.1);
    ASSERT_TRUE(run.Failed());
    if (c.client) {
      EXPECT_EQ(ErrorOf<HttpClientRequestErrorException>(run).RawErrorMessage, "Request timeout");
    } else {
      EXPECT_EQ(ErrorOf<WebRequestErrorException>(run).RawErrorMessage, "Request timeout");
    }
    const std::string prefix = std::string(c.client ? "HttpClient" : "WebRequest") + " Get (" + url + ")";
    // This constructor makes nbTry copies of the line: an empty list for the first case, one
    // warning for the second.
    EXPECT_EQ(log->Messages(LogLevel::Warning),
              std::vector<std::string>(c.nbTry, prefix + " Retry after error: Request timeout"));
    EXPECT_EQ(log->Messages(LogLevel::Error), std::vector<std::string>{prefix + " error: Request timeout"});
  }
}

TEST_F(ObservableWebServicesTest, DisposingARunningRequestAbortsItSilently) {
  ScopedLogCapture log;
  auto run = std::make_unique<Recorder<std::string>>(web_.Get(server_.Url("/slow"), 3));
  // Waits until the server has recorded the request, so that Dispose meets one that is really
  // under way.
  ASSERT_TRUE(loop_.RunUntil([&] { return server_.Count("/slow") == 1; }, 20000));
  run->Dispose();
  ASSERT_TRUE(loop_.RunUntil([&] { return transport_->InFlight() == 0; }, 20000));
  // A few frames more, after the transport has drained, give a late error or one of the three
  // allowed retries the chance to show itself.
  loop_.RunFrames(5);
  EXPECT_EQ(run->Count(), 0u);
  // Disposal is no ending: the recorder sees neither completion nor failure.
  EXPECT_FALSE(run->Ended());
  EXPECT_TRUE(log->Entries().empty());
}

TEST_F(ObservableWebServicesTest, TheLegacyPostTriesAgainEveryThreeSeconds) {
  ObservableWwwService www(transport_, scheduler_);
  ScopedLogCapture log;
  const std::string url = server_.Url("/status/500");
  Recorder<std::string> run(www.Post(url, {}, {'x'}, 3), &loop_.Clocks());
  ASSERT_TRUE(Ended(run, 20000));
  // Here nbTry is the total number of attempts, so 3 means three requests with two waits between
  // them, 2 x 3 s = 6 s of game time.
  EXPECT_EQ(server_.Count("/status/500"), 3u);
  EXPECT_GE(loop_.Clocks().Time(), 6.0) << "two waits of 3 s";
  EXPECT_LT(loop_.Clocks().Time(), 7.0);
  EXPECT_TRUE(log->Entries().empty()) << "the legacy service writes no log";
  EXPECT_TRUE(run.Failed());

  Recorder<std::string> once(www.Post(url, {}, {'x'}, 0));
  ASSERT_TRUE(Ended(once));
  // With nbTry 0 one request is still sent, which takes the count from 3 to 4.
  EXPECT_EQ(server_.Count("/status/500"), 4u);
}

}  // namespace
}  // namespace Common::Web
