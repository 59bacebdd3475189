/*
 * Runs the date stream against a local test server, with real requests through the HTTP-client
 * service and a reachability that the test sets. A test first fixes the server's answer, then
 * attaches recorders, asks, and steps the loop until the recorders have what it waits for.
 * Requests counted by the server show what was really sent, and captured log lines show how
 * failures are reported. The last test checks the container bindings and sends nothing.
 */
#include "platform/net/internet_date.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "platform/net/date_installer.h"
#include "engine/io/web_transport.h"
#include "engine/rx/test_kit.h"
#include "engine/testing/test_bed.h"
#include "platform/net/network_reachability.h"
#include "platform/net/observable_web_services.h"
#include "platform/net/test_server.h"

namespace Common::Date::Runtime::Streams {
namespace {

using engine::core::LogLevel;
using engine::core::ScopedLogCapture;
using engine::rx::testing::Recorder;
using platform_net_testing::Answer;
using Web::NetworkReachability;

// The value is a public field, so a test can go offline and come back between two asks on the same
// stream.
class FakeReachability final : public Web::INetworkReachability {
 public:
  NetworkReachability Reachability() const override { return value; }
  NetworkReachability value = NetworkReachability::ReachableViaLocalAreaNetwork;
};

// The members dst and raw_offset have no field in the model, so each test that uses this answer
// also checks that unknown members are skipped.
constexpr const char* kLondon = R"({"week_number":10,"day_of_year":65,"day_of_week":3,"utc_offset":"+00:00",
  "utc_datetime":"2026-03-06T10:00:00.000000+00:00","datetime":"2026-03-06T10:00:00.000000+00:00",
  "unixtime":1772791200,"timezone":"Europe/London","client_ip":"127.0.0.1","abbreviation":"GMT",
  "dst":false,"raw_offset":0})";

class InternetDateTimeStreamTest : public ::testing::Test {
 protected:
  // Steps the loop until the recorder has ended; false means that the limit was reached first, so
  // callers wrap it in an assertion.
  template <class T>
  bool Ended(const Recorder<T>& r) {
    return loop_.RunUntil([&] { return r.Ended(); }, 20000);
  }
  // An ended stream also stops the wait, because no further answer can come and the loop would
  // otherwise run to its limit. True therefore means n answers or an end, and a test that needs
  // the values still looks at them.
  bool Answered(const Recorder<DateAnswer>& r, size_t n) {
    return loop_.RunUntil([&] { return r.Count() >= n || r.Ended(); }, 20000);
  }

  // Members are built in the order of their declaration: stream_ uses the server's address, the
  // loop, the transport and the reachability, so it has to stay below them. Destruction runs the
  // other way, and the stream goes first.
  platform_net_testing::TestServer server_;
  engine::testing::TestBed loop_;
  std::shared_ptr<engine::io::WebTransport> transport_ = std::make_shared<engine::io::WebTransport>(loop_.Loop());
  std::shared_ptr<FakeReachability> reachability_ = std::make_shared<FakeReachability>();
  InternetDateTimeStream stream_{
      std::make_shared<Web::ObservableHttpClientRequestService>(
          transport_, loop_.SharedRx()),
      reachability_, std::make_shared<InternetTimeSettings>(InternetTimeSettings{server_.Base()})};
  const std::string path_ = "/api/timezone/Europe/London";
};

TEST_F(InternetDateTimeStreamTest, EachSubscriberFetchesTheDateForEachAsk) {
  server_.Respond(path_, Answer{200, kLondon});
  Recorder<DateAnswer> first(stream_);
  Recorder<DateAnswer> second(stream_);
  stream_.Ask();
  ASSERT_TRUE(Answered(first, 1) && Answered(second, 1));
  // One ask with two subscribers gives two requests: the fetch is not shared between them.
  EXPECT_EQ(server_.Count(path_), 2u);
  const InternetDateModel& model = first.Values()[0].Value();
  EXPECT_EQ(model.unixtime, 1772791200);
  EXPECT_EQ(model.timezone, "Europe/London");
  EXPECT_EQ(model.ToString(),
            "InternetDateModel => utc_datetime : 2026-03-06T10:00:00.000000+00:00, day_of_week : 3, "
            "day_of_year : 65, week_number : 10");
  EXPECT_FALSE(first.Ended()) << "the stream goes on after an answer";
  stream_.Ask();
  ASSERT_TRUE(Answered(first, 2));
}

TEST_F(InternetDateTimeStreamTest, ANewerAskReplacesAPendingOne) {
  server_.Respond(path_, Answer{200, kLondon});
  Recorder<DateAnswer> dates(stream_);
  stream_.Ask();
  stream_.Ask();
  ASSERT_TRUE(Answered(dates, 1));
  // The first answer may be in before a second one would be, so further frames are run to give a
  // stray answer from the older ask time to show up.
  loop_.RunFrames(30);
  EXPECT_EQ(dates.Count(), 1u);
}

TEST_F(InternetDateTimeStreamTest, OfflineAsksGiveOneEmptyOptionalPerSubscriber) {
  reachability_->value = NetworkReachability::NotReachable;
  Recorder<DateAnswer> first(stream_);
  Recorder<DateAnswer> second(stream_);
  stream_.Ask();
  // No frame has run since the ask: offline, the empty optional arrives inside Ask() itself.
  EXPECT_EQ(first.Values(), std::vector<DateAnswer>{::Common::EmptyOptional<InternetDateModel>::Instance()});
  EXPECT_EQ(second.Count(), 1u);
  loop_.RunFrames(5);
  EXPECT_TRUE(server_.Requests().empty());
  reachability_->value = NetworkReachability::ReachableViaCarrierDataNetwork;
  server_.Respond(path_, Answer{200, kLondon});
  // The same recorder is asked again, which shows that an offline answer does not end the stream
  // and that reachability is read at each ask.
  stream_.Ask();
  ASSERT_TRUE(Answered(first, 2));
  EXPECT_TRUE(first.Values()[1].HasValue()) << "carrier data counts as connected";
}

TEST_F(InternetDateTimeStreamTest, AnAnswerWithoutSomeMembersStillDecodes) {
  // An unknown member of another type is mixed in, and most known ones are left out; these must
  // keep their defaults.
  server_.Respond(path_, Answer{200, R"({"unixtime":5,"timezone":"Europe/London","new_member":[1,2]})"});
  Recorder<DateAnswer> dates(stream_);
  stream_.Ask();
  ASSERT_TRUE(Answered(dates, 1));
  const InternetDateModel& model = dates.Values().at(0).Value();
  EXPECT_EQ(model.unixtime, 5);
  EXPECT_EQ(model.client_ip, "");
  EXPECT_EQ(model.week_number, 0);
}

TEST_F(InternetDateTimeStreamTest, ACorruptedAnswerIsLoggedAndEndsTheSubscriber) {
  // All bodies come with status 200, so the GET succeeds and decoding alone fails: text that is
  // not JSON, an array, a string for a number, 1e20 beyond int64_t, 4294967298 (2^32 + 2) beyond
  // int32_t, and a fraction for an integer.
  for (const std::string body : {"<html>maintenance</html>", "[1,2]", R"({"unixtime":"soon"})",
                                 R"({"unixtime":1e20})", R"({"day_of_week":4294967298})", R"({"week_number":2.5})"}) {
    server_.Respond(path_, Answer{200, body, "text/html"});
    ScopedLogCapture log;
    Recorder<DateAnswer> dates(stream_);
    stream_.Ask();
    ASSERT_TRUE(Ended(dates)) << body;
    EXPECT_TRUE(dates.Failed());
    const auto errors = log->Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("InternetDateModel is corrupted and got exception : ")) << errors[0];
    // The recorder is still in scope but its stream has ended with the error, so this ask must
    // neither reach it nor add a value.
    stream_.Ask();
    loop_.RunFrames(10);
    EXPECT_EQ(dates.Count(), 0u) << "later asks reach it no more";
  }
}

TEST_F(InternetDateTimeStreamTest, AFailedGetEndsTheSubscriberAfterTheServicesLine) {
  server_.Respond(path_, Answer{500, "down"});
  ScopedLogCapture log;
  Recorder<DateAnswer> dates(stream_);
  stream_.Ask();
  ASSERT_TRUE(Ended(dates));
  EXPECT_TRUE(dates.Failed());
  // Nothing follows "error: " because the client check builds its exception with an empty message.
  // The single line also shows that a failed GET is not reported a second time as a corrupted
  // model.
  EXPECT_EQ(log->Messages(LogLevel::Error),
            std::vector<std::string>{"HttpClient Get (" + server_.Url(path_) + ") error: "});
}

TEST_F(InternetDateTimeStreamTest, AnAskWithNobodyListeningIsLost) {
  server_.Respond(path_, Answer{200, kLondon});
  stream_.Ask();
  loop_.RunFrames(5);
  // Subscribed after the ask: the subject replays nothing, so neither an answer nor a request may
  // appear.
  Recorder<DateAnswer> late(stream_);
  loop_.RunFrames(5);
  EXPECT_EQ(late.Count(), 0u);
  EXPECT_TRUE(server_.Requests().empty());
}

TEST(DateInstaller, BindsOneStreamForBothContracts) {
  engine::testing::TestBed loop;
  auto transport = std::make_shared<engine::io::WebTransport>(loop.Loop());
  auto container = engine::di::Container::Create();
  container->Bind<Web::IObservableHttpClientService>().FromInstance(
      std::make_shared<Web::ObservableHttpClientRequestService>(
          transport, loop.SharedRx()));
  container->Bind<Web::INetworkReachability>().FromInstance(std::make_shared<FakeReachability>());
  // The address is just a setting the stream needs to be built; no ask is made, so nothing
  // connects to it.
  container->Bind<InternetTimeSettings>().FromInstance(InternetTimeSettings{"http://127.0.0.1:9"});
  container->Install<Installers::DateInstaller>();
  container->Start();
  const auto stream = container->Resolve<IInternetDateTimeStream>();
  const auto ask = container->Resolve<IAskInternetDateTime>();
  // The two contracts are different base classes of the stream, so both pointers are cast to the
  // concrete type before they are compared.
  EXPECT_EQ(dynamic_cast<InternetDateTimeStream*>(stream.get()), dynamic_cast<InternetDateTimeStream*>(ask.get()));
  EXPECT_EQ(container->TryResolve<InternetDateTimeStream>(), nullptr) << "bound by its interfaces only";
}

}  // namespace
}  // namespace Common::Date::Runtime::Streams
