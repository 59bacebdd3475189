#pragma once
/// A game-service server on 127.0.0.1 for the clients' tests and for manual
/// play: it answers the user and leaderboard services' operations from a
/// GameServiceStore and can be told to misbehave (connections refused, a
/// stall past any time-out, HTTP 500 or 503, a torn, wrong-shaped or
/// oversized body, an error status in the envelope). A revoked token is
/// answered as an unknown user.

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "services/testing/game_service_store.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace velmora::services::testing {

enum class Failure { None, Stall, Status500, Status503, TornBody, WrongShape, ErrorStatus, Oversized };
/// "None", "Stall", ... for test names.
const char* ToString(Failure failure);

struct RecordedRequest {
  std::string path;
  std::string target;  ///< path and query as sent
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  /// The value of a header, or "<none>".
  std::string Header(const std::string& name) const;
};

class GameServiceServer {
 public:
  /// Listens on 127.0.0.1:`port`; 0 picks a free port.
  explicit GameServiceServer(std::shared_ptr<GameServiceStore> store = std::make_shared<GameServiceStore>(),
                             int port = 0);
  ~GameServiceServer();
  GameServiceServer(const GameServiceServer&) = delete;
  GameServiceServer& operator=(const GameServiceServer&) = delete;

  int Port() const { return port_; }
  /// "http://127.0.0.1:<port>", no trailing slash.
  std::string Base() const;
  GameServiceStore& Store() { return *store_; }

  /// Every later request to `path` ("" for all paths; a path with its query
  /// for one season) fails this way until Heal().
  void Fail(Failure failure, const std::string& path = "");
  /// Ends every failure and releases stalled requests.
  void Heal();
  /// Stops listening, so connections are refused; Up() listens again on the same port.
  void Down();
  void Up();
  /// The version "/Status/GetServerStatus" answers ("" sends an empty "v").
  void SetVersion(std::string version);

  std::vector<RecordedRequest> Requests() const;
  std::vector<RecordedRequest> RequestsTo(const std::string& path) const;
  void ClearRequests();
  /// The player whose live token the latest request carried, if any did: a game's player seen from outside.
  std::optional<std::string> LastPlayer() const;

 private:
  void Start();
  void Handle(const httplib::Request& request, httplib::Response& response);
  Failure FailureFor(const std::string& path, const std::string& target) const;

  std::shared_ptr<GameServiceStore> store_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::vector<std::pair<std::string, Failure>> failures_;
  int64_t healCount_ = 0;
  bool stopping_ = false;
  std::string version_ = "1.0.0";
  std::vector<RecordedRequest> requests_;
};

}  // namespace velmora::services::testing
