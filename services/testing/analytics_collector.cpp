/*
 * Receives uploads over real HTTP on a thread of its own, unpacks each one and then answers as the
 * current mode says. One mutex guards the mode, the counters and the accepted list between the
 * handlers and the test. One condition variable works both ways: it wakes stalled handlers on
 * release or shutdown, and a waiting test after a request is handled. The constructor returns only
 * once the server runs, so the endpoint can be used at once.
 */
#include "services/testing/analytics_collector.h"

#include <httplib.h>

#include "telemetry/records/gzip.h"

namespace velmora::services::testing {

namespace {
// Upper limit of a stall, so a handler that is not released still ends, with the same 504.
constexpr auto kLongestStall = std::chrono::seconds(60);
}

// Compares names exactly, case included, and returns the first match.
std::string CollectedBatch::Header(const std::string& name) const {
  for (const auto& [key, value] : headers)
    if (key == name) return value;
  return "<none>";
}

std::string CollectedBatch::Query(const std::string& key) const {
  const auto mark = target.find('?');
  if (mark == std::string::npos) return "<none>";
  size_t at = mark + 1;
  // Position equal to the size is still valid for substr and yields an empty pair; the step past
  // it ends the loop.
  while (at <= target.size()) {
    const size_t end = std::min(target.find('&', at), target.size());
    const std::string pair = target.substr(at, end - at);
    const size_t equals = pair.find('=');
    if (pair.substr(0, equals) == key) return equals == std::string::npos ? "" : pair.substr(equals + 1);
    at = end + 1;
  }
  return "<none>";
}

AnalyticsCollector::AnalyticsCollector() : server_(std::make_unique<httplib::Server>()) {
  server_->Post("/v1/event", [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); });
  port_ = server_->bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::yield();
}

AnalyticsCollector::~AnalyticsCollector() {
  {
    // Setting the flag under the mutex keeps a handler from testing it, missing the notify and
    // then sleeping on.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string AnalyticsCollector::Endpoint() const { return "http://127.0.0.1:" + std::to_string(port_); }

void AnalyticsCollector::SetMode(CollectorMode mode) {
  std::lock_guard lock(mutex_);
  mode_ = mode;
}

void AnalyticsCollector::Release() {
  {
    std::lock_guard lock(mutex_);
    mode_ = CollectorMode::Accept;
    // A count, not a flag: each stalled handler compares it with the value it saw on arrival, so
    // stalling again right after a release does not hold the old ones.
    ++releases_;
  }
  changed_.notify_all();
}

std::vector<CollectedBatch> AnalyticsCollector::Accepted() const {
  std::lock_guard lock(mutex_);
  return accepted_;
}

size_t AnalyticsCollector::Received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

size_t AnalyticsCollector::Stalled() const {
  std::lock_guard lock(mutex_);
  return stalled_;
}

bool AnalyticsCollector::WaitForAccepted(size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return accepted_.size() >= count; });
}

void AnalyticsCollector::Handle(const httplib::Request& req, httplib::Response& res) {
  CollectedBatch batch;
  batch.target = req.target;
  // httplib keeps headers in a multimap; the client's own six arrive in order within it.
  for (const auto& header : req.headers) batch.headers.emplace_back(header.first, header.second);
  batch.body.assign(req.body.begin(), req.body.end());
  // Unpacking happens before the lock is taken, so a large batch does not block other requests. A
  // body that fails to unpack is still counted and can be accepted, with decoded left false.
  if (auto flat = Brovik::Analytics::Helpers::Decompress(batch.body)) {
    batch.flat = std::move(*flat);
    flatbuffers::Verifier verifier(batch.flat.data(), batch.flat.size());
    batch.decoded = Brovik::Analytics::Data::VerifyBatchBuffer(verifier);
  }

  std::unique_lock lock(mutex_);
  ++received_;
  switch (mode_) {
    case CollectorMode::Accept:
      accepted_.push_back(std::move(batch));
      res.status = 200;
      break;
    case CollectorMode::Refuse408: res.status = 408; break;
    case CollectorMode::Refuse504: res.status = 504; break;
    case CollectorMode::Refuse500:
      res.status = 500;
      res.set_content("collector refused", "text/plain");
      break;
    case CollectorMode::Stall: {
      ++stalled_;
      const size_t release = releases_;
      // The wait gives up the mutex, so Release and the counters stay usable meanwhile.
      changed_.wait_for(lock, kLongestStall, [&] { return stopping_ || releases_ != release; });
      --stalled_;
      res.status = 504;
      break;
    }
    case CollectorMode::Drop:
      // Promises a body and closes the connection before sending it.
      res.set_content_provider(
          64, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; }, nullptr);
      break;
  }
  lock.unlock();
  changed_.notify_all();
}

}  // namespace velmora::services::testing
