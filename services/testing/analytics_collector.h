#pragma once
/// An analytics event collector on 127.0.0.1 for the client's tests: it takes
/// the uploads to "/v1/event", gunzips and verifies each batch against the
/// record schema and keeps it with its query and headers in arrival order. It
/// can be told to refuse (408, 504, 500), to stall until released, or to drop
/// the connection mid-answer.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "telemetry/records/batch_records_generated.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace velmora::services::testing {

enum class CollectorMode { Accept, Refuse408, Refuse504, Refuse500, Stall, Drop };

struct CollectedBatch {
  std::string target;  ///< path and query as sent
  std::vector<std::pair<std::string, std::string>> headers;  ///< in the order they arrived
  std::vector<uint8_t> body;  ///< the gzip stream as uploaded
  std::vector<uint8_t> flat;  ///< the FlatBuffers buffer inside it
  bool decoded = false;       ///< a whole gzip stream holding a valid batch
  /// The batch's root; only when decoded.
  const Brovik::Analytics::Data::Batch* Root() const {
    return decoded ? Brovik::Analytics::Data::GetBatch(flat.data()) : nullptr;
  }
  std::string Header(const std::string& name) const;
  /// The value of a query key ("b", "h", "f"), or "<none>".
  std::string Query(const std::string& key) const;
};

class AnalyticsCollector {
 public:
  AnalyticsCollector();
  ~AnalyticsCollector();
  AnalyticsCollector(const AnalyticsCollector&) = delete;
  AnalyticsCollector& operator=(const AnalyticsCollector&) = delete;

  int Port() const { return port_; }
  /// "http://127.0.0.1:<port>", the endpoint to give the client.
  std::string Endpoint() const;

  void SetMode(CollectorMode mode);
  /// Ends every stalled request (answered 504) and accepts again.
  void Release();

  /// The uploads that were accepted, in arrival order.
  std::vector<CollectedBatch> Accepted() const;
  /// Every upload that reached the handler, whatever the answer.
  size_t Received() const;
  /// How many requests are stalled right now.
  size_t Stalled() const;
  /// Waits (real time) until `count` uploads were accepted.
  bool WaitForAccepted(size_t count, std::chrono::milliseconds timeout) const;

 private:
  void Handle(const httplib::Request& req, httplib::Response& res);

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  CollectorMode mode_ = CollectorMode::Accept;
  bool stopping_ = false;
  size_t releases_ = 0;
  size_t stalled_ = 0;
  size_t received_ = 0;
  std::vector<CollectedBatch> accepted_;
};

}  // namespace velmora::services::testing
