/*
 * Exercises WebRequest over real loopback sockets. LocalServer answers by route and counts what
 * reaches it, ClosingServer hangs up without an answer, and the fixture ties a server, a main loop
 * and a transport together. A test prepares a request, sends it and runs frames until it is done,
 * because completion is delivered by the loop. Cases about time-outs, aborts and limits hold an
 * answer back or cut it short, then check the outcome, the callbacks and the server's counters.
 */
#include "engine/io/web_request.h"
#include "engine/io/fwd.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/url_escape.h"
#include "engine/io/web_transport.h"
#include "engine/testing/test_bed.h"

namespace engine::io {
namespace {


/// A cpp-httplib server on 127.0.0.1 and a free port, with the routes the tests need.
class LocalServer {
 public:
  // Registers the routes, then binds, then starts the listening thread, and returns once the
  // server is running. A test can therefore use the port at once and no request meets a missing
  // route.
  LocalServer() {
    // Runs ahead of routing, so requests to unknown paths count too; Unhandled passes the request
    // on to its route.
    server_.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
      ++hits_;
      return httplib::Server::HandlerResponse::Unhandled;
    });
    server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      // A 204 answer has no body by definition, so none is set for it.
      if (res.status != 204) res.set_content("status " + std::string(req.matches[1]), "text/plain");
      res.set_header("X-Reply", "abc");
      res.set_header("X-Multi", "1");
      // set_header adds to the headers already there, so the answer carries X-Multi twice, which
      // the joining check needs.
      res.set_header("X-Multi", "2");
    });
    server_.Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
      // Reports the value and how often the header came, so a duplicate shows up as "|2" and not
      // just as the first value.
      res.set_content(req.get_header_value("X-Token") + "|" + std::to_string(req.get_header_value_count("X-Token")),
                      "text/plain");
    });
    auto echo = [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.body, "application/octet-stream");
      res.set_header("X-Method", req.method);
      // "(none)" tells a missing Content-Type apart from an empty one.
      res.set_header("X-Content-Type", req.has_header("Content-Type") ? req.get_header_value("Content-Type") : "(none)");
    };
    server_.Post("/echo", echo);
    server_.Put("/echo", echo);
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      // The predicate makes a Release that came before the wait count, and the ten-second bound
      // lets the handler end even if no test releases it.
      released_cv_.wait_for(lock, std::chrono::seconds(10), [&] { return released_; });
      res.set_content("late", "text/plain");
    });
    server_.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/status/200"); });
    server_.Get("/redirect-to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/hostname");
    });
    server_.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
      // The answer announces 100 bytes but delivers 10, so the client can tell that the body is
      // incomplete.
      res.set_content_provider(100, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
        sink.write("0123456789", 10);
        return false;  // the server gives up and closes the connection mid-body
      });
    });
    // 64 MiB in 64 KiB chunks, counting what the client took before it hung up.
    server_.Get("/huge", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(kHugeBytes, "application/octet-stream", [this](size_t offset, size_t, httplib::DataSink& sink) {
        static const std::string chunk(64 * 1024, 'x');
        // A failed write means that the client has gone; returning false ends the answer, so
        // hugeServed_ stays at the last chunk the sink took.
        if (!sink.write(chunk.data(), chunk.size())) return false;
        hugeServed_ = offset + chunk.size();
        return true;
      });
    });
    // Binding apart from listening makes the port known here, before the thread blocks in the
    // accept loop.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }

  ~LocalServer() {
    // Released first, since a handler still waiting in the slow route could hold up the shutdown
    // for the rest of its ten seconds.
    Release();
    server_.stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int Hits() const { return hits_; }
  static constexpr size_t kHugeBytes = 64u * 1024 * 1024;
  size_t HugeServed() const { return hugeServed_; }
  /// Lets the slow route answer.
  void Release() {
    {
      // The flag changes under the mutex of the wait, so the wake-up cannot slip between the
      // handler's test of the flag and its sleep.
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    released_cv_.notify_all();
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  // Written on the server's threads and read by the test, hence the atomics.
  std::atomic<int> hits_{0};
  std::atomic<size_t> hugeServed_{0};
  std::mutex mutex_;
  std::condition_variable released_cv_;
  bool released_ = false;
};

/// A listener that accepts a connection, reads the request and closes without answering.
class ClosingServer {
 public:
  ClosingServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which asks the system for a free one; getsockname below reads back the
    // choice.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd_, 4);
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] {
      const int client = ::accept(fd_, nullptr, nullptr);
      // Taken when the listener is shut down before a client came, as when the object serves just
      // to obtain a port.
      if (client < 0) return;
      char buffer[4096];
      (void)::recv(client, buffer, sizeof buffer, 0);
      ::close(client);
    });
  }
  // The shutdown must precede the join: a thread still waiting in accept would otherwise keep the
  // join waiting too.
  ~ClosingServer() {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
};

class WebRequestTest : public ::testing::Test {
 protected:
  /// Sends and runs frames until the request is done (a real server needs real time).
  void SendAndWait(const std::shared_ptr<WebRequest>& request, int maxFrames = 20000) {
    request->Send();
    EXPECT_FALSE(request->IsDone()) << "an answer never arrives inside Send";
    // A failed ASSERT leaves this helper but not the calling test, whose next checks then run on
    // an unfinished request.
    ASSERT_TRUE(loop_.RunUntil([&] { return request->IsDone(); }, maxFrames)) << request->Url();
  }
  static std::string Body(const WebRequest& request) { return std::string(request.DownloadedText()); }

  // The order matters: the transport is built from the loop, and as members are destroyed in
  // reverse it goes first, then the loop, then the server.
  LocalServer server_;
  engine::testing::TestBed loop_;
  WebTransport transport_{loop_.Loop()};
};

// The reason text appears from 400 up, as in "404 Not Found", while 200 and 204 leave the error
// empty. The 204 row covers an answer without any body.
TEST_F(WebRequestTest, StatusCodesBecomeTheEnginesOutcomes) {
  struct Case {
    int status;
    WebRequestResult result;
    std::string error;
    std::string body;
  };
  const Case cases[] = {
      {200, WebRequestResult::Success, "", "status 200"},
      {204, WebRequestResult::Success, "", ""},
      {404, WebRequestResult::ProtocolError, "404 Not Found", "status 404"},
      {500, WebRequestResult::ProtocolError, "500 Internal Server Error", "status 500"},
      {503, WebRequestResult::ProtocolError, "503 Service Unavailable", "status 503"},
  };
  for (const Case& c : cases) {
    auto request = WebRequest::Get(transport_, server_.Url("/status/" + std::to_string(c.status)));
    SendAndWait(request);
    EXPECT_EQ(request->Result(), c.result) << c.status;
    EXPECT_EQ(request->ResponseCode(), c.status);
    EXPECT_EQ(request->Error(), c.error);
    EXPECT_EQ(Body(*request), c.body) << "the body of an error answer is kept too";
  }
}

TEST_F(WebRequestTest, ABodyPastItsLimitIsRefusedWhileItArrives) {
  auto request = WebRequest::Get(transport_, server_.Url("/huge"));
  // 1024 * 1024 is the 1048576 named in the expected error text.
  request->SetMaxResponseBytes(1024 * 1024);
  SendAndWait(request);
  EXPECT_EQ(request->Result(), WebRequestResult::DataProcessingError);
  EXPECT_TRUE(request->ResponseTooLarge());
  EXPECT_EQ(request->Error(), "Response body over the limit of 1048576 bytes");
  EXPECT_TRUE(request->DownloadedBytes().empty());
  // Socket buffers let the server write ahead of what the client takes in, so the bound is loose:
  // 32 MiB against a limit of 1 MiB.
  EXPECT_LT(server_.HugeServed(), LocalServer::kHugeBytes / 2) << "the transfer stopped early, not after the whole body";

  auto unlimited = WebRequest::Get(transport_, server_.Url("/status/200"));
  // "status 200" has exactly 10 characters, so this pins the boundary: reaching the limit is
  // allowed, passing it is not.
  unlimited->SetMaxResponseBytes(10);
  SendAndWait(unlimited);
  EXPECT_EQ(unlimited->Result(), WebRequestResult::Success) << "a body within the limit: 10 bytes";
  EXPECT_FALSE(unlimited->ResponseTooLarge());
}

TEST_F(WebRequestTest, CompletionArrivesOnTheMainThreadDuringDispatch) {
  const auto mainThread = std::this_thread::get_id();
  int calls = 0;
  auto request = WebRequest::Get(transport_, server_.Url("/status/200"));
  request->OnCompleted([&](WebRequest& done) {
    ++calls;
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    EXPECT_TRUE(loop_.Loop().InFrame());
    EXPECT_TRUE(done.IsDone());
  });
  SendAndWait(request);
  EXPECT_EQ(calls, 1);
  // Registered outside any frame and after the first callback ran, so the count can reach 2 only
  // by a direct call.
  request->OnCompleted([&](WebRequest&) { ++calls; });
  EXPECT_EQ(calls, 2) << "a callback on a done request runs at once";
  EXPECT_EQ(transport_.InFlight(), 0u);
}

TEST_F(WebRequestTest, SendsRequestHeadersAndReadsResponseHeaders) {
  auto request = WebRequest::Get(transport_, server_.Url("/headers"));
  ASSERT_TRUE(request->SetRequestHeader("X-Token", "first"));
  ASSERT_TRUE(request->SetRequestHeader("x-token", "user-token-1"));  // replaces: names compare without case
  SendAndWait(request);
  // The count of 1 shows that the replaced header went out once, not as two names differing in
  // case.
  EXPECT_EQ(Body(*request), "user-token-1|1");
  EXPECT_EQ(request->RequestHeaders().size(), 1u);

  auto answer = WebRequest::Get(transport_, server_.Url("/status/200"));
  SendAndWait(answer);
  EXPECT_EQ(answer->GetResponseHeader("x-reply"), "abc");
  EXPECT_EQ(answer->GetResponseHeader("X-Multi"), "1, 2");
  EXPECT_EQ(answer->GetResponseHeader("X-None"), std::nullopt);
}

TEST_F(WebRequestTest, PostAndPutSendTheRawBodyWithoutAnInventedContentType) {
  // The zero byte would cut the body short if anything on the way took it for a C string, and the
  // two bytes after it would reveal a text conversion.
  const std::vector<uint8_t> body = {'{', 0, 0xC3, 0xA9, '}'};
  auto raw = WebRequest::Post(transport_, server_.Url("/echo"), body);
  SendAndWait(raw);
  ASSERT_EQ(raw->Result(), WebRequestResult::Success) << raw->Error();
  EXPECT_EQ(raw->DownloadedBytes(), body);
  EXPECT_EQ(raw->GetResponseHeader("X-Content-Type"), "(none)");

  auto json = WebRequest::Post(transport_, server_.Url("/echo"));
  json->SetUploadText(std::string(4000, 'j'));  // large enough that curl would ask for 100-continue
  ASSERT_TRUE(json->SetRequestHeader("Content-Type", "application/json"));
  SendAndWait(json);
  EXPECT_EQ(Body(*json), std::string(4000, 'j'));
  EXPECT_EQ(json->GetResponseHeader("X-Content-Type"), "application/json");

  // No upload is set at all, and the request must still finish as an ordinary POST.
  auto empty = WebRequest::Post(transport_, server_.Url("/echo"));
  SendAndWait(empty);
  EXPECT_EQ(empty->Result(), WebRequestResult::Success);
  EXPECT_EQ(Body(*empty), "");

  auto put = WebRequest::Create(transport_, "PUT", server_.Url("/echo"));
  put->SetUploadText("put body");
  SendAndWait(put);
  EXPECT_EQ(Body(*put), "put body");
  EXPECT_EQ(put->GetResponseHeader("X-Method"), "PUT");
}

TEST_F(WebRequestTest, ASlowAnswerTimesOut) {
  auto request = WebRequest::Get(transport_, server_.Url("/slow"));
  // Far below the ten seconds the route may hold its answer, so the limit ends the wait; it also
  // shows that fractions of a second count.
  request->SetTimeoutSeconds(0.2);
  SendAndWait(request);
  EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(request->Error(), "Request timeout");
  EXPECT_EQ(request->ResponseCode(), 0);
}

// Covers a connection closed before any answer and one closed after 10 of 100 announced bytes. The
// status received in the second case does not make it a success.
TEST_F(WebRequestTest, AServerThatClosesTheConnectionIsAConnectionError) {
  ClosingServer closing;
  auto silent = WebRequest::Get(transport_, closing.Url());
  SendAndWait(silent);
  EXPECT_EQ(silent->Result(), WebRequestResult::ConnectionError);
  EXPECT_FALSE(silent->Error().empty());

  auto truncated = WebRequest::Get(transport_, server_.Url("/truncated"));
  SendAndWait(truncated);
  EXPECT_EQ(truncated->Result(), WebRequestResult::ConnectionError);
  EXPECT_FALSE(truncated->Error().empty());
}

TEST_F(WebRequestTest, NothingListeningIsAConnectionError) {
  std::string url;
  {
    ClosingServer gone;  // takes a free port and gives it back
    url = gone.Url();
  }
  // The inner scope has ended, so the listener is closed and its port is only a number in the
  // address.
  auto request = WebRequest::Get(transport_, url);
  SendAndWait(request);
  EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(request->ResponseCode(), 0);
}

TEST_F(WebRequestTest, ReadsLocalFilesByFileAddress) {
  engine::testing::TempDir dir;
  // The space in the name becomes %20 in the address, so the read works only if the escape is
  // decoded on the way to the disk.
  ASSERT_TRUE(WriteFileAtomically(dir.Path() / "device list.bin", std::vector<uint8_t>{6, 2, 1, 2, 3, 4}));
  auto file = WebRequest::Get(transport_, FileUrl(dir.Path() / "device list.bin"));
  SendAndWait(file);
  ASSERT_EQ(file->Result(), WebRequestResult::Success) << file->Error();
  EXPECT_EQ(file->DownloadedBytes(), (std::vector<uint8_t>{6, 2, 1, 2, 3, 4}));

  auto missing = WebRequest::Get(transport_, FileUrl(dir.Path() / "none.bin"));
  SendAndWait(missing);
  // A file read has no HTTP status, so a missing file is a ConnectionError and not a ProtocolError
  // like a 404.
  EXPECT_EQ(missing->Result(), WebRequestResult::ConnectionError);
  EXPECT_FALSE(missing->Error().empty());
}

TEST_F(WebRequestTest, RedirectsAreFollowedButNeverToLocalFiles) {
  auto http = WebRequest::Get(transport_, server_.Url("/redirect"));
  SendAndWait(http);
  EXPECT_EQ(http->Result(), WebRequestResult::Success);
  EXPECT_EQ(Body(*http), "status 200");
  EXPECT_EQ(http->GetResponseHeader("X-Reply"), "abc") << "the headers are the final answer's";

  // The redirect itself is a valid answer; the failure must come from its target, and the empty
  // body shows that no file content was handed over.
  auto file = WebRequest::Get(transport_, server_.Url("/redirect-to-file"));
  SendAndWait(file);
  EXPECT_EQ(file->Result(), WebRequestResult::ConnectionError);
  EXPECT_TRUE(file->DownloadedBytes().empty());
}

TEST_F(WebRequestTest, AbortEndsTheRequestAtOnceAndCallsBackOnTheNextDispatch) {
  int calls = 0;
  auto request = WebRequest::Get(transport_, server_.Url("/slow"));
  request->OnCompleted([&](WebRequest&) { ++calls; });
  request->Send();
  // Nobody has released the slow route, so after two frames the transfer is still waiting and the
  // abort meets it in flight.
  loop_.RunFrames(2);
  request->Abort();
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(request->Error(), "Request aborted");
  EXPECT_EQ(calls, 0);
  loop_.RunFrames(1);
  EXPECT_EQ(calls, 1);
  // Lets the held answer go, to show that a late completion changes neither the error nor the
  // number of calls.
  server_.Release();
  // Waits until the transport counts no transfer; the five frames after it give leftover posted
  // work time to run before the final checks.
  ASSERT_TRUE(loop_.RunUntil([&] { return transport_.InFlight() == 0; }));
  loop_.RunFrames(5);
  EXPECT_EQ(request->Error(), "Request aborted");
  EXPECT_EQ(calls, 1);
}

TEST_F(WebRequestTest, DroppingARequestInFlightStopsItsTransfer) {
  bool called = false;
  auto request = WebRequest::Get(transport_, server_.Url("/slow"));
  request->OnCompleted([&](WebRequest&) { called = true; });
  request->Send();
  // Drops the test's only reference. The callback captures just the flag, so it does not keep the
  // request alive.
  request.reset();
  ASSERT_TRUE(loop_.RunUntil([&] { return transport_.InFlight() == 0; }));
  // Extra frames, so that a stray completion would have run before the flag is checked.
  loop_.RunFrames(3);
  EXPECT_FALSE(called);
}

TEST_F(WebRequestTest, HeadersWithLineBreaksAreRefusedAndNothingIsSent) {
  core::ScopedLogCapture log;
  struct Case {
    std::string name;
    std::string value;
  };
  // Four refusals: CR and LF in the value, a NUL in the value, a line break in the name, and an
  // empty name. The length 3 keeps the bytes from the NUL on.
  for (const Case& c : {Case{"X-Evil", "v\r\nX-Injected: 1"}, Case{"X-Evil", std::string("a\0b", 3)},
                        Case{"X-Bad\r\nHost", "value-secret"}, Case{"", "value-secret"}}) {
    auto request = WebRequest::Get(transport_, server_.Url("/headers"));
    EXPECT_FALSE(request->SetRequestHeader(c.name, c.value));
    EXPECT_TRUE(request->RequestHeaders().empty());
    // The refused request still needs frames to finish, because its failure is posted to the main
    // thread.
    SendAndWait(request);
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_NE(request->Error().find("Request header refused"), std::string::npos);
  }
  // Requests are counted before routing, so zero means that none arrived on any path.
  EXPECT_EQ(server_.Hits(), 0);
  // One warning per case. The well-formed name appears in quotes, while no part of a refused value
  // may show up in the log.
  EXPECT_EQ(log->Count(core::LogLevel::Warning), 4u);
  EXPECT_TRUE(log->Contains("'X-Evil'"));
  EXPECT_FALSE(log->Contains("Injected"));
  EXPECT_FALSE(log->Contains("value-secret"));
}

TEST_F(WebRequestTest, ARequestIsSentOnceAndNotChangedAfterwards) {
  auto request = WebRequest::Get(transport_, server_.Url("/status/200"));
  request->Send();
  // These calls throw before they change anything, so the transfer already started goes on and the
  // wait below still succeeds.
  EXPECT_THROW(request->Send(), std::logic_error);
  EXPECT_THROW((void)request->SetRequestHeader("X-Late", "1"), std::logic_error);
  EXPECT_THROW(request->SetTimeoutSeconds(1), std::logic_error);
  ASSERT_TRUE(loop_.RunUntil([&] { return request->IsDone(); }, 20000));

  // The spaces and the line break make this no token. Create returns a request all the same, and
  // the refusal shows after Send.
  auto badMethod = WebRequest::Create(transport_, "GET /x HTTP/1.1\r\n", server_.Url("/status/200"));
  SendAndWait(badMethod);
  EXPECT_EQ(badMethod->Result(), WebRequestResult::ConnectionError);
}

}  // namespace
}  // namespace engine::io
