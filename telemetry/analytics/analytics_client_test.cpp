/*
 * Runs the analytics client through its public calls and judges it by what leaves it: uploads a
 * local collector accepted, batch files on disk, preferences, and log lines or breadcrumbs. The
 * usual path is to start a client through `ClientRig`, log events, let `rig.bed` run frames until
 * a condition holds or a frame limit is reached, then decode the batches. Saving, trimming and
 * uploading finish on workers, so results are polled for rather than read straight after a call.
 * The collector or raw socket is declared before the client, so that its address exists first and
 * it is destroyed last. The delay rule and the heartbeat with its log queue are tested on their
 * own, without a client.
 */
#include "telemetry/analytics/analytics_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <thread>

#include "engine/io/files.h"
#include "telemetry/analytics/analytics_test_kit.h"
#include "telemetry/records/gzip.h"

// POSIX leaves the declaration of this variable to the program; the kill test passes it on so that
// the child runs with the parent's environment.
extern char** environ;

namespace Brovik::Analytics {
namespace analytics_client_test {

using namespace Data;
using namespace Data::Events;
using namespace Data::UserProperties;
using analytics_testing::ClientRig;
using velmora::services::testing::AnalyticsCollector;
using velmora::services::testing::CollectedBatch;
using velmora::services::testing::CollectorMode;

// Tells a field that was written from one that only reads back as its default: the accessor
// returns the same value for both, so checking the value cannot show that a zero was left out. The
// cast is needed because generated tables inherit `flatbuffers::Table` privately.
template <class T>
bool Has(const T* table, flatbuffers::voffset_t field) {
  return reinterpret_cast<const flatbuffers::Table*>(table)->CheckField(field);
}

// Lists the saved batch files in path order; a folder that does not exist yet gives an empty list,
// where the iterator would throw.
std::vector<std::filesystem::path> BatchFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  if (!std::filesystem::exists(folder)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const auto name = entry.path().filename().string();
    // The name must start with the prefix and have exactly 12 characters after its 9. A temporary
    // file named ".ba_batch_..." fails the first check because of its dot, so a save in progress
    // is not counted.
    if (name.rfind("ba_batch_", 0) == 0 && name.size() == 21) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Member order matters: the collector must be listening before the rig takes its endpoint, and
// being declared first it is also destroyed after the rig.
struct ClientFixture : ::testing::Test {
  AnalyticsCollector collector;
  ClientRig rig{collector.Endpoint()};
  std::filesystem::path Folder() { return rig.settings.rootPath / "20100"; }
  bool AcceptedAtLeast(size_t n, int frames = 6000) {
    return rig.bed.RunUntil([&] { return collector.Accepted().size() >= n; }, frames);
  }
  /// The accepted batches' events of every kind, merged in upload order.
  std::vector<CollectedBatch> WithEvents() {
    // Goes by three kinds only: a decoded batch without custom events, game starts or user plays
    // is left out, even if it holds other records. An accessor returns null when the batch has no
    // vector of that kind.
    std::vector<CollectedBatch> found;
    for (auto& b : collector.Accepted())
      if (b.decoded && (b.Root()->custom_events() || b.Root()->game_starteds() || b.Root()->user_plays())) found.push_back(b);
    return found;
  }
};

// Logs everything with no frame in between, so that no loop can close the batch halfway, then
// checks the single uploaded batch row by row.
TEST_F(ClientFixture, EveryOperationIsWrittenAsItsRecord) {
  auto& logger = rig.Start("user-7", "");
  // The next values cover the conversion order: a float alone is widened to a double (0.5 is exact
  // in both), a double beats a long set beside it, false is stored as a byte whose zero is left
  // out, and a value with nothing set ends as text with a null string.
  NameValue floatOnly;
  floatOnly.Name = "f", floatOnly.FloatValue = 0.5f;
  NameValue both("both", int64_t{3});
  both.DoubleValue = 1.25;
  NameValue boolFalse;
  boolFalse.Name = "no", boolFalse.BoolValue = false;
  NameValue nothing;
  nothing.Name = "null";
  const ParameterList parameters{NameValue("n", int64_t{-9}), NameValue("s", "text"), both, floatOnly, boolFalse,
                                 nothing};
  // An empty list and a null one give different records: empty writes a vector of size 0, null
  // writes no vector.
  const ParameterList empty;
  logger.CustomEvent("auto_shuffle", true, &parameters);
  logger.CustomEvent("question_started", false, nullptr);
  logger.BannerDisplay(nullptr);
  logger.InterstitialDisplay("home", nullptr);
  logger.RewardedDisplay("InGameHint", &empty);
  logger.InterstitialOpportunityMissed("level_end", nullptr);
  logger.AdvertisementRevenueEvent("unit", "BANNER", 0.0, "exact", "home", "net", "netPlace", "creative", nullptr);
  // 4.99 becomes 4990000 micros. The second purchase differs in its first argument, false for the
  // environment, and must leave no record, so the batch holds one purchase.
  logger.InAppPurchase(true, 4.99, "EUR", 2, "pack", "tx-1", true);
  logger.InAppPurchase(false, 9.99, "EUR", 1, "pack", "tx-2", true);
  logger.AttResponse(::Analytics::AttResponseType::Denied);
  logger.GameStarted("L1", 0, "normal", nullptr);
  logger.GameEnded("L1", 3, "daily_puzzle", 0, nullptr);
  // The empty move status must arrive as an empty string, not as an absent one.
  logger.UserPlay("L1", 3, "normal", "", "CAT", nullptr);
  logger.GridGenerated("L1", 3, "normal", false, true, 6, 7, 0.0f, 1.5f, 0.0f, 2.5f, 0.75f, 300, -42, nullptr);
  logger.VirtualCurrency("level_end", "coins", 0, 125, false, "normal", 3, "obj", nullptr);
  logger.SoftCurrency(-3, "gem", 10, true, nullptr);
  logger.CollectionUnit("card", 1, "reward", 2, "rare", "animals", "cat", 3, 40, 12, false, nullptr);
  // The same consent twice must give one change record: of the five setter calls here, four reach
  // the batch.
  logger.SetGdprAccepted(true);
  logger.SetGdprAccepted(true);
  logger.SetStockCoins(-5);
  logger.SetStopPub(::Analytics::StopPubType::Buy);
  logger.SetTrackingStatus(::Analytics::AttResponseType::Authorized);
  // A value outside the enum throws in the logging call itself, so the caller sees it and not a
  // worker.
  EXPECT_THROW(logger.AttResponse(static_cast<::Analytics::AttResponseType>(9)), std::out_of_range);

  ASSERT_TRUE(AcceptedAtLeast(1));
  const auto batches = WithEvents();
  ASSERT_EQ(batches.size(), 1u) << "one closing holds everything logged before it";
  const Batch* b = batches[0].Root();

  // The name goes into the failure trace. A failed ASSERT inside a check returns from that lambda
  // only, so the later rows still run.
  struct Row {
    const char* operation;
    std::function<void(const Batch*)> check;
  };
  const std::vector<Row> rows = {
      {"CustomEvent with parameters",
       [](const Batch* b) {
         const auto* e = b->custom_events()->Get(0);
         EXPECT_EQ(e->name()->str(), "auto_shuffle");
         EXPECT_TRUE(e->real_activity());
         const auto* p = e->parameters();
         ASSERT_EQ(p->size(), 6u);
         EXPECT_EQ(p->Get(0)->type(), ValueType::LongType);
         EXPECT_EQ(p->Get(0)->value_long(), -9);
         EXPECT_EQ(p->Get(1)->value_string()->str(), "text");
         EXPECT_EQ(p->Get(2)->type(), ValueType::DoubleType) << "a double wins over a long";
         EXPECT_EQ(p->Get(2)->value_double(), 1.25);
         EXPECT_EQ(p->Get(3)->value_double(), 0.5);
         EXPECT_EQ(p->Get(4)->type(), ValueType::ByteValue);
         EXPECT_FALSE(Has(p->Get(4), EventParameter::VT_VALUE_BYTE));
         EXPECT_EQ(p->Get(5)->value_string(), nullptr);
       }},
      {"CustomEvent without user action",
       [](const Batch* b) {
         const auto* e = b->custom_events()->Get(1);
         EXPECT_FALSE(Has(e, CustomEvent::VT_REAL_ACTIVITY));
         EXPECT_EQ(e->parameters(), nullptr);
       }},
      {"BannerDisplay, InterstitialDisplay, RewardedDisplay",
       [](const Batch* b) {
         const auto* d = b->advertisement_displays();
         ASSERT_EQ(d->size(), 3u);
         EXPECT_EQ(d->Get(0)->ad_type(), AdType::banner);
         EXPECT_EQ(d->Get(0)->location(), nullptr);
         // The ad type is not written for an interstitial; a reader gets the schema's default for
         // it.
         EXPECT_FALSE(Has(d->Get(1), AdvertisementDisplayEvent::VT_AD_TYPE));
         EXPECT_EQ(d->Get(1)->location()->str(), "home");
         EXPECT_FALSE(Has(d->Get(1), AdvertisementDisplayEvent::VT_REAL_ACTIVITY));
         EXPECT_EQ(d->Get(2)->ad_type(), AdType::rewardedvideo);
         ASSERT_NE(d->Get(2)->parameters(), nullptr);
         EXPECT_EQ(d->Get(2)->parameters()->size(), 0u);
       }},
      {"InterstitialOpportunityMissed",
       [](const Batch* b) { EXPECT_EQ(b->advertisement_opportunity_missed()->Get(0)->location()->str(), "level_end"); }},
      {"AdvertisementRevenueEvent",
       [](const Batch* b) {
         const auto* e = b->advertisement_revenues()->Get(0);
         EXPECT_EQ(e->adunit_id()->str(), "unit");
         EXPECT_EQ(e->adunit_format()->str(), "BANNER");
         EXPECT_EQ(e->creative_id()->str(), "creative");
         EXPECT_EQ(e->network_placement()->str(), "netPlace");
         EXPECT_EQ(e->precision()->str(), "exact");
         // The revenue was 0.0, and a number equal to its default takes no space in the record.
         // The same holds for level index 0, score 0, amount 0 and a deviation of 0.0f in the rows
         // below.
         EXPECT_FALSE(Has(e, AdvertisementRevenueEvent::VT_PUBLISHER_REVENUE));
       }},
      {"InAppPurchase, production only",
       [](const Batch* b) {
         ASSERT_EQ(b->in_apps()->size(), 1u);
         const auto* e = b->in_apps()->Get(0);
         EXPECT_EQ(e->localized_price_amount_micros(), 4990000);
         EXPECT_EQ(e->iso_currency_code()->str(), "EUR");
         EXPECT_EQ(e->quantity(), 2);
         EXPECT_EQ(e->transaction_id()->str(), "tx-1");
         EXPECT_TRUE(e->validated());
       }},
      {"AttResponse", [](const Batch* b) { EXPECT_EQ(b->att_responses()->Get(0)->response(), Data::AttResponseType::denied); }},
      {"GameStarted",
       [](const Batch* b) {
         const auto* e = b->game_starteds()->Get(0);
         EXPECT_EQ(e->level_id()->str(), "L1");
         EXPECT_FALSE(Has(e, GameStartedEvent::VT_LEVEL_INDEX));
         EXPECT_FALSE(Has(e, GameStartedEvent::VT_REAL_ACTIVITY));
       }},
      {"GameEnded",
       [](const Batch* b) {
         const auto* e = b->game_endeds()->Get(0);
         EXPECT_EQ(e->lattice_type()->str(), "daily_puzzle");
         EXPECT_FALSE(Has(e, GameEndedEvent::VT_SCORE));
       }},
      {"UserPlay",
       [](const Batch* b) {
         const auto* e = b->user_plays()->Get(0);
         ASSERT_NE(e->move_status(), nullptr);
         EXPECT_EQ(e->move_status()->size(), 0u);
         EXPECT_EQ(e->action_data()->str(), "CAT");
       }},
      {"GridGenerated",
       [](const Batch* b) {
         const auto* e = b->grid_generateds()->Get(0);
         EXPECT_FALSE(Has(e, GridGeneratedEvent::VT_SHUFFLED));
         EXPECT_TRUE(e->loaded_from_save());
         EXPECT_EQ(e->grid_height(), 7);
         EXPECT_FALSE(Has(e, GridGeneratedEvent::VT_COLUMN_STD));
         EXPECT_EQ(e->letter_count_std(), 1.5f);
         EXPECT_EQ(e->game_zone_ratio(), 0.75f);
         EXPECT_EQ(e->seed(), -42);
         EXPECT_FALSE(Has(e, GridGeneratedEvent::VT_REAL_ACTIVITY));
       }},
      {"VirtualCurrency",
       [](const Batch* b) {
         const auto* e = b->virtual_currencies()->Get(0);
         EXPECT_FALSE(Has(e, VirtualCurrencyEvent::VT_AMOUNT));
         EXPECT_EQ(e->total_amount(), 125);
         EXPECT_EQ(e->object_id()->str(), "obj");
         EXPECT_FALSE(Has(e, VirtualCurrencyEvent::VT_REAL_ACTIVITY));
       }},
      {"SoftCurrency",
       [](const Batch* b) {
         const auto* e = b->soft_currencies()->Get(0);
         EXPECT_EQ(e->amount(), -3);
         EXPECT_EQ(e->max_gauge(), 10);
         EXPECT_TRUE(e->real_activity());
       }},
      {"CollectionUnit",
       [](const Batch* b) {
         const auto* e = b->collection_units()->Get(0);
         EXPECT_EQ(e->type()->str(), "card");
         EXPECT_EQ(e->reason_amount(), 2);
         EXPECT_EQ(e->theme()->str(), "animals");
         EXPECT_EQ(e->unlocked_items(), 12);
       }},
      {"no heartbeat while the player is active", [](const Batch* b) { EXPECT_EQ(b->user_activities(), nullptr); }},
      {"the user id given at the start",
       [](const Batch* b) {
         ASSERT_NE(b->user_properties(), nullptr);
         EXPECT_EQ(b->user_properties()->Get(0)->type(), UserPropertyType::UserId);
         EXPECT_EQ(b->user_properties()->size(), 1u) << "no advertiser id was given";
       }},
      {"user-property setters, changes only",
       [](const Batch* b) {
         const auto* c = b->user_property_changed();
         // In call order: consent, coins, stop-pub, tracking status. The repeated consent is
         // missing because it changed nothing.
         ASSERT_EQ(c->size(), 4u);
         EXPECT_EQ(c->Get(0)->user_property()->type(), UserPropertyType::Gdpr);
         EXPECT_EQ(c->Get(1)->user_property()->stock_coins()->value(), -5);
         EXPECT_EQ(c->Get(2)->user_property()->stop_pub()->value(), Data::UserProperties::StopPubType::Buy);
         EXPECT_EQ(c->Get(3)->user_property()->type(), UserPropertyType::TrackingStatus);
       }},
      {"the batch's identity",
       [](const Batch* b) {
         EXPECT_EQ(b->batch_index(), 1u);
         EXPECT_EQ(b->application_id()->str(), "com.velmora.test");
         EXPECT_EQ(b->device_info()->embrace_id()->str(), "recording-device");
         EXPECT_EQ(b->device_info()->store(), nullptr);
         EXPECT_GT(b->save_ts(), b->creation_ts());
         EXPECT_FALSE(b->waterfall_infos() || b->achievement_unlocks() || b->logins() || b->load_games() ||
                      b->frame_paces() || b->low_memory_warnings() || b->collection_transitions());
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.operation);
    row.check(b);
  }
}

/// Reads one request's head off a raw socket, so the order of its header lines can be told.
struct RawHeadCapture {
  // The zeroed address asks the kernel for a free port, which `getsockname` then reads back, so
  // `port` is valid once the constructor returns. `listen` comes before the thread, so a client
  // that connects early waits in the backlog instead of being refused.
  RawHeadCapture() {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    listen(fd, 4);
    // Serves a single connection and then ends. The thread starts in the constructor's body, when
    // the mutex and the string it uses already exist.
    thread = std::thread([this] {
      const int client = accept(fd, nullptr, nullptr);
      if (client < 0) return;
      std::string data;
      char buffer[4096];
      // A request may arrive in several pieces, so reading goes on until the blank line that ends
      // the head, or until the peer closes.
      while (data.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = read(client, buffer, sizeof buffer);
        if (n <= 0) break;
        data.append(buffer, static_cast<size_t>(n));
      }
      {
        // The test thread polls `Head` while this thread writes it. The text is stored in one
        // step, so a non-empty head is a finished one; it is cut before the blank line and has no
        // line break at its end.
        std::lock_guard lock(mutex);
        head = data.substr(0, data.find("\r\n\r\n"));
      }
      const std::string answer = "HTTP/1.1 500 Internal\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
      (void)write(client, answer.data(), answer.size());
      close(client);
    });
  }
  // Shutting the socket down makes a waiting `accept` return with an error; without that the join
  // would never end when no client had connected. The join also has to come before the members are
  // destroyed.
  ~RawHeadCapture() {
    shutdown(fd, SHUT_RDWR);
    close(fd);
    thread.join();
  }
  std::string Head() {
    std::lock_guard lock(mutex);
    return head;
  }
  int fd = -1;
  int port = 0;
  std::thread thread;
  std::mutex mutex;
  std::string head;
};

TEST(AnalyticsUpload, TheSixHeadersGoInTheirOrderWithTheBatchQuery) {
  RawHeadCapture capture;
  ClientRig rig("http://127.0.0.1:" + std::to_string(capture.port));
  auto& logger = rig.Start();
  logger.GameStarted("L1", 1, "normal", nullptr);
  ASSERT_TRUE(rig.bed.RunUntil([&] { return !capture.Head().empty(); }, 6000));
  const std::string head = capture.Head();
  // Searching backwards from position 0 can match only at the start, so this compares the whole
  // request line: the first batch has index 1, and h carries the logger's hash.
  EXPECT_EQ(head.rfind("POST /v1/event?b=1&h=" + std::to_string(logger.Hash()) + " HTTP/1.1\r\n", 0), 0u) << head;
  std::vector<std::string> ours;
  for (const char* name : {"Content-Type: ", "Api-Key: ", "Embrace-Id: ", "App-Version: ", "Schema-Version: ", "Ts: "})
    ours.push_back(name);
  // Each search starts just behind the line break of the header found before, so a header that
  // comes too early is not found. Other headers may stand in between.
  size_t at = 0;
  for (const auto& name : ours) {
    const size_t found = head.find("\r\n" + name, at);
    ASSERT_NE(found, std::string::npos) << name << " after the one before it\n" << head;
    at = found + 1;
  }
  EXPECT_NE(head.find("\r\nContent-Type: application/octet-stream\r\n"), std::string::npos);
  EXPECT_NE(head.find("\r\nApi-Key: key-1\r\n"), std::string::npos);
  EXPECT_NE(head.find("\r\nEmbrace-Id: recording-device\r\n"), std::string::npos);
  EXPECT_NE(head.find("\r\nApp-Version: 1.2.3\r\n"), std::string::npos);
  EXPECT_NE(head.find("\r\nSchema-Version: 2.1.0\r\n"), std::string::npos);
  EXPECT_EQ(head.find("&f="), std::string::npos) << "only an upload straight from memory carries f";
}

// Takes one client through four kinds of failure in turn. Statuses 408 and 504 must pass without a
// log line, while a 500 and a dropped connection must be logged; in each case the batch has to
// arrive once the collector accepts again.
TEST_F(ClientFixture, ARefusedOrDroppedBatchStaysOnDiskAndIsSentOnceLater) {
  struct Case {
    CollectorMode mode;
    bool logged;
  };
  auto& logger = rig.Start();
  const auto& log = rig.bed.Log();
  for (const Case c : {Case{CollectorMode::Refuse408, false}, Case{CollectorMode::Refuse504, false},
                       Case{CollectorMode::Refuse500, true}, Case{CollectorMode::Drop, true}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    const size_t acceptedBefore = collector.Accepted().size();
    collector.SetMode(c.mode);
    // Clears the failure logged by the round before, which would otherwise count for this one.
    rig.bed.Log().Clear();
    const size_t received = collector.Received();
    logger.GameStarted("L" + std::to_string(static_cast<int>(c.mode)), 1, "normal", nullptr);
    ASSERT_TRUE(rig.bed.RunUntil([&] { return collector.Received() > received; }, 6000));
    // The answer reaches the client a few frames later; a logged failure shows by then.
    rig.bed.RunUntil([&] { return log.Contains("[Quibbet] - Upload failed"); }, 120);
    // For the two silent cases the wait above is expected to use up its 120 frames, which is why
    // its result is not checked.
    EXPECT_EQ(collector.Accepted().size(), acceptedBefore);
    EXPECT_EQ(log.Contains("[Quibbet] - Upload failed"), c.logged);
    collector.SetMode(CollectorMode::Accept);
    ASSERT_TRUE(AcceptedAtLeast(acceptedBefore + 1));
    const auto batch = collector.Accepted().back();
    ASSERT_TRUE(batch.decoded);
    // The query's b is the batch index, from which the file path is derived. The file goes only
    // some time after the collector has accepted the batch, hence the wait.
    const auto file = logger.Files().GetBinaryFilePath(std::stoull(batch.Query("b")), kSchema20100);
    EXPECT_TRUE(rig.bed.RunUntil([&] { return !engine::io::FileExists(file); }, 600))
        << "an accepted batch's file is deleted";
  }
  // Gives a repeated upload time to show; inserting an index that is already in the set then
  // fails.
  rig.bed.Advance(20, engine::core::TimeKind::Real);
  std::set<std::string> indices;
  for (const auto& b : collector.Accepted()) EXPECT_TRUE(indices.insert(b.Query("b")).second) << "sent twice: " << b.Query("b");
}

// Holds one upload open and checks that frames, saves and the one-at-a-time rule go on as usual,
// and that nothing logged meanwhile is lost.
TEST_F(ClientFixture, AStalledCollectorStopsNoFrameAndNoSave) {
  collector.SetMode(CollectorMode::Stall);
  auto& logger = rig.Start();
  logger.GameStarted("L1", 1, "normal", nullptr);
  ASSERT_TRUE(rig.bed.RunUntil([&] { return collector.Stalled() == 1; }, 6000));
  // While the upload hangs, frames go on and the game's later moves are saved.
  const auto framesBefore = rig.bed.Clocks().FrameCount();
  for (int i = 0; i < 10; ++i) {
    logger.UserPlay("L1", 1, "normal", "found", "WORD" + std::to_string(i), nullptr);
    rig.bed.RunFrames(60);
  }
  EXPECT_EQ(rig.bed.Clocks().FrameCount(), framesBefore + 600);
  // At most one file can belong to the hung batch, so two files prove that a later batch was
  // saved.
  EXPECT_TRUE(rig.bed.RunUntil([&] { return BatchFiles(Folder()).size() >= 2; }, 600))
      << "batches closed after the stall reach the disk";
  EXPECT_EQ(collector.Stalled(), 1u) << "one upload at a time";
  collector.Release();
  ASSERT_TRUE(rig.bed.RunUntil([&] {
    // The ten moves may be spread over several batches, so they are added up. Asking for exactly
    // 10 catches a lost move as well as one sent twice.
    size_t plays = 0;
    for (const auto& b : collector.Accepted())
      if (b.decoded && b.Root()->user_plays()) plays += b.Root()->user_plays()->size();
    return plays == 10;
  }, 20000));
}

// Starts a client on a prepared backlog of 1400 batches, with indices 100 to 1499, and expects it
// to be trimmed to the limit.
TEST(AnalyticsWithoutEndpoint, BatchesStayOnDiskAndTheOldestPastAThousandAreDeleted) {
  ClientRig rig;
  const Helpers::FileHelper files(rig.settings.rootPath);
  ASSERT_TRUE(engine::io::CreateFolders(files.GetRootPathForSchema(kSchema20100)).Ok());
  // Preferences written by hand, before the client starts and reads them. Numbers are stored low
  // byte first: 1500 is 5 * 256 + 220, so byte 18 gets 220 and byte 19 gets 5.
  std::vector<uint8_t> raw(38, 0);
  raw[0] = 2;
  raw[2] = 1;
  raw[18] = 1500 & 0xff, raw[19] = 1500 >> 8;  // current 1500, oldest 100
  raw[26] = 100;
  raw[34] = kSchema20100 & 0xff, raw[35] = (kSchema20100 >> 8) & 0xff;
  ASSERT_TRUE(engine::io::WriteFileAtomically(files.GetPreferencesFilePath(), raw).Ok());
  // One byte is enough for each file, since the trim is judged by index and file name and not by
  // content.
  for (uint64_t i = 100; i < 1500; ++i) std::ofstream(files.GetBinaryFilePath(i, kSchema20100)) << 'x';
  auto& logger = rig.Start();
  Preferences& prefs = logger.Batches().GetPreferences();
  const auto folder = files.GetRootPathForSchema(kSchema20100);
  // Counts one breadcrumb for each deleted batch, to compare with how far the oldest index has
  // moved.
  auto deleted = [&] {
    const auto crumbs = rig.monitoring->Breadcrumbs();
    return static_cast<uint64_t>(
        std::count_if(crumbs.begin(), crumbs.end(), [](const std::string& c) { return c.rfind("[Q] - Deleted ", 0) == 0; }));
  };
  // The trim runs on a worker: judge it once it has come to rest.
  auto trimmed = [&] {
    const uint64_t oldest = prefs.OldestBatchIndex();
    const auto left = BatchFiles(folder);
    // With the current index at 1500 the oldest must be 500, after 400 deletions; if the client
    // has moved on to 1501, they must be 501 and 401. The index, the first file left and the
    // breadcrumbs are checked together, as they need not change at the same moment.
    return oldest >= 500 && prefs.CurrentBatchIndex() - oldest == EventLogger::kMaxWaitingBatches && !left.empty() &&
           left.front() == files.GetBinaryFilePath(oldest, kSchema20100) && deleted() == oldest - 100;
  };
  EXPECT_TRUE(rig.bed.RunUntil(trimmed, 2000)) << "oldest " << prefs.OldestBatchIndex() << ", current "
                                               << prefs.CurrentBatchIndex() << ", deleted " << deleted();
}

// Logs ten moves per frame for 1000 frames with no endpoint, sampling the open batch and the log
// queue after each frame.
TEST(AnalyticsMemory, TenThousandMovesKeepEveryQueueBounded) {
  ClientRig rig;
  auto& logger = rig.Start();
  size_t largestOpenBatch = 0, largestQueue = 0;
  for (int move = 0; move < 10000; ++move) {
    logger.UserPlay("L" + std::to_string(move / 100), move / 100, "normal", "found", "WORD", nullptr);
    if (move % 10 == 9) {
      rig.bed.RunFrames(1);
      largestOpenBatch = std::max(largestOpenBatch, logger.Batches().OpenRecordCount());
      largestQueue = std::max(largestQueue, logger.Behaviour().QueuedLines());
    }
  }
  EXPECT_LE(largestOpenBatch, BatchManager::kMaxOpenRecords);
  EXPECT_LE(largestQueue, AnalyticsBehaviour::kQueueLimit);
  const auto folder = rig.settings.rootPath / "20100";
  // Unpacks the batch files and adds up their moves. The lambda returns a number, so it cannot use
  // ASSERT, which needs a void function; a file that does not unpack is reported and ends the
  // count early.
  auto savedMoves = [&] {
    uint64_t saved = 0;
    for (const auto& file : BatchFiles(folder)) {
      const auto flat = Helpers::Decompress(engine::io::ReadWholeFile(file).Value());
      EXPECT_TRUE(flat.has_value()) << file;
      if (!flat) return saved;
      if (const auto* plays = GetBatch(flat->data())->user_plays()) saved += plays->size();
    }
    return saved;
  };
  // The last saves land on a worker a little later.
  EXPECT_TRUE(rig.bed.RunUntil([&] { return savedMoves() + logger.Batches().DroppedRecords() == 10000; }, 600))
      << "every move is saved or counted as dropped: " << savedMoves() << " + " << logger.Batches().DroppedRecords();
  // The limit is on the distance between the current and the oldest index: a distance of 1000
  // spans 1001 indices, both ends included.
  EXPECT_LE(BatchFiles(folder).size(), EventLogger::kMaxWaitingBatches + 1);

}

// The pause must act inside `SetPaused`, since `Enabled` is read with no frame in between. Logging
// still works while paused; only saving waits for the resume.
TEST(AnalyticsLoops, ThePauseStopsTheLoopsAndTheResumeStartsThemAgain) {
  ClientRig rig;
  auto& logger = rig.Start();
  EXPECT_TRUE(logger.Enabled());
  rig.pause->SetPaused(true);
  EXPECT_FALSE(logger.Enabled());
  logger.GameStarted("L1", 1, "normal", nullptr);
  rig.bed.Advance(3, engine::core::TimeKind::Real);
  EXPECT_TRUE(BatchFiles(rig.settings.rootPath / "20100").empty()) << "records logged while paused wait in memory";
  rig.pause->SetPaused(false);
  EXPECT_TRUE(logger.Enabled());
  ASSERT_TRUE(rig.bed.RunUntil([&] { return !BatchFiles(rig.settings.rootPath / "20100").empty(); }));
}

// Each row is a chain in which a delay is the input for the one after it. Toward 5000, 3000 gains
// 2000 / 5 and becomes 3400, then 1600 / 5 makes it 3720; fractions are cut off, so 3976 gains 204
// and not 204.8.
TEST(AnalyticsLoops, TheSendRhythmClosesAFifthOfTheWayOrJumps) {
  using Helpers::NextRhythmDelay;
  using R = Helpers::TaskRhythmTarget;
  const Helpers::RhythmDelays d;
  struct Case {
    R rhythm;
    bool wasError;
    std::vector<int> delays;
  };
  // After an error the delay jumps: from 30000 straight to 500 or 5000. The last row shows why a
  // small gap is closed at once: from 502 to 500 a fifth is 2 / 5, which is 0 in integers, and the
  // delay would never arrive.
  const std::vector<Case> cases = {
      {R::CruisingSpeed, false, {3000, 3400, 3720, 3976, 4180, 4344}},
      {R::Error, false, {3000, 8400, 12720, 16176, 18940}},
      {R::Fast, false, {3000, 2500, 2100, 1780, 1524}},
      {R::Fast, true, {30000, 500}},
      {R::CruisingSpeed, true, {30000, 5000}},
      {R::NotApplicable, false, {4180, 500}},
      {R::Fast, false, {502, 500}},
  };
  for (const auto& c : cases) {
    // Starts at 1 because the first entry is only an input. Each step takes the expected delay
    // before it, so one wrong result does not spoil the rest of the chain.
    for (size_t i = 1; i < c.delays.size(); ++i)
      EXPECT_EQ(NextRhythmDelay(c.delays[i - 1], c.rhythm, c.wasError, d), c.delays[i]) << i;
  }
  EXPECT_THROW(NextRhythmDelay(500, static_cast<R>(7), false, d), std::out_of_range);
}

// A child process saves batches into a folder until it is killed; then a client in this process
// takes over the same folder and must upload what was left, each batch once.
TEST(AnalyticsKill, AKillDuringSavingLeavesEveryBatchWholeAndTheNextRunSendsEachOnce) {
  engine::testing::TempDir dir;
  const std::string root = (dir.Path() / "analytics").string();
  pid_t child = 0;
  char* argv[] = {const_cast<char*>(VELMORA_ANALYTICS_KILL_CHILD), const_cast<char*>(root.c_str()), nullptr};
  ASSERT_EQ(posix_spawn(&child, VELMORA_ANALYTICS_KILL_CHILD, nullptr, nullptr, argv, environ), 0);
  const auto folder = std::filesystem::path(root) / "20100";
  // Waits up to 20 seconds, 4000 times 5 ms, for the child to have six batches on disk.
  for (int i = 0; i < 4000 && BatchFiles(folder).size() < 6; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_GE(BatchFiles(folder).size(), 6u) << "the child saves batches";
  // Shifts the kill by 0 to 36 ms depending on the process id, so that different runs hit
  // different points of a save.
  std::this_thread::sleep_for(std::chrono::milliseconds(getpid() % 37));
  kill(child, SIGKILL);
  // Waiting for the child makes sure that it no longer writes when the files are read, and the
  // status proves that the signal ended it rather than an exit of its own.
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));

  std::set<uint64_t> whole;
  for (const auto& file : BatchFiles(folder)) {
    const auto bytes = engine::io::ReadWholeFile(file).Value();
    const auto flat = Helpers::Decompress(bytes);
    ASSERT_TRUE(flat.has_value()) << file << " is torn";
    // Unpacking alone does not prove a sound record; the verifier checks the offsets before the
    // batch index is read through them.
    flatbuffers::Verifier verifier(flat->data(), flat->size());
    ASSERT_TRUE(VerifyBatchBuffer(verifier)) << file;
    whole.insert(GetBatch(flat->data())->batch_index());
  }

  AnalyticsCollector collector;
  ClientRig next(collector.Endpoint(), root);
  next.Start();
  // No frame has run yet, so temporary files of the killed run must already be gone when `Start`
  // returns.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    EXPECT_NE(entry.path().filename().string().rfind(".ba_batch_", 0), 0u) << "left by the killed run: " << entry.path();
  ASSERT_TRUE(next.bed.RunUntil([&] {
    // `std::includes` needs both ranges sorted, which the sets guarantee. The new run may send
    // batches of its own, so the saved indices need only be among those sent.
    std::set<uint64_t> sent;
    for (const auto& b : collector.Accepted()) sent.insert(std::stoull(b.Query("b")));
    return std::includes(sent.begin(), sent.end(), whole.begin(), whole.end());
  }, 60000));
  next.bed.Advance(10, engine::core::TimeKind::Real);
  // A multiset keeps repeated indices, which the set above would have hidden.
  std::multiset<std::string> sent;
  for (const auto& b : collector.Accepted()) {
    EXPECT_TRUE(b.decoded);
    sent.insert(b.Query("b"));
  }
  for (const auto& index : sent) EXPECT_EQ(sent.count(index), 1u) << "batch " << index << " sent more than once";
}

}  // namespace analytics_client_test
}  // namespace Brovik::Analytics

namespace Brovik::Analytics {
namespace analytics_client_test {

// The first frame beats because the last mark starts at a hugely negative time. At 29 s only 19 s
// have passed since the mark at 10; at 45.5 s it is 20.5 since the mark at 25. A beat counts as a
// mark too: 60 s is silent, 14.5 after the beat, and 65.6 s beats again.
TEST(AnalyticsHeartbeat, FiresAtTheFirstFrameThenAfterTwentySecondsWithoutActivity) {
  AnalyticsBehaviour behaviour;
  std::vector<double> beats;
  double now = 0;
  behaviour.OnUserActivityReport = [&] { beats.push_back(now); };
  struct Step {
    double at;
    bool activity;
  };
  // Activity at 10 s and 25 s holds the next beat until 20 s after the last mark.
  for (const Step step : {Step{0.016, false}, Step{10, true}, Step{29, false}, Step{25, true}, Step{44, false},
                          Step{45.5, false}, Step{60, false}, Step{65.6, false}}) {
    now = step.at;
    if (step.activity)
      behaviour.ReportUserActivity(now);
    else
      behaviour.Frame(now);
  }
  EXPECT_EQ(beats, (std::vector<double>{0.016, 45.5, 65.6}));
}

TEST(AnalyticsHeartbeat, TheLogQueueKeepsItsOrderAndDropsTheOldestPastItsLimit) {
  AnalyticsBehaviour behaviour;
  engine::core::ScopedLogCapture capture;
  std::thread worker([&] {
    for (size_t i = 0; i < AnalyticsBehaviour::kQueueLimit + 3; ++i) behaviour.LogError("line " + std::to_string(i));
  });
  worker.join();
  EXPECT_EQ(behaviour.QueuedLines(), AnalyticsBehaviour::kQueueLimit);
  behaviour.Frame(0);
  const auto errors = capture->Messages(engine::core::LogLevel::Error);
  ASSERT_EQ(errors.size(), AnalyticsBehaviour::kQueueLimit + 1);
  EXPECT_EQ(errors[0], "[Quibbet] - 3 log lines dropped");
  EXPECT_EQ(errors[1], "line 3");
  EXPECT_EQ(errors.back(), "line " + std::to_string(AnalyticsBehaviour::kQueueLimit + 2));
  EXPECT_EQ(behaviour.QueuedLines(), 0u);
}

}  // namespace analytics_client_test
}  // namespace Brovik::Analytics
