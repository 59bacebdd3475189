/*
 * Gives tests real peers on the loopback address, each served by a thread of its own. TestServer
 * sends GET, POST and PUT through one handler, which records the request before it chooses the
 * answer. Handlers run beside the test's thread, so one mutex guards the records, the routes and
 * the release flag. ClosingListener uses plain sockets, as it has to break off a connection where
 * an HTTP server would answer.
 */
#pragma once
/// Test kit of platform/net: a cpp-httplib server on 127.0.0.1 (a free port)
/// that records every request and answers as each test sets it up, and a
/// listener that accepts connections and closes them without a word.

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform_net_testing {

struct RecordedRequest {
  std::string method;
  std::string path;
  std::string target;  ///< path and query as sent
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string Header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
      if (key == name) return value;
    }
    return "<none>";
  }
  size_t HeaderCount(const std::string& name) const {
    size_t n = 0;
    for (const auto& header : headers) n += header.first == name;
    return n;
  }
};

struct Answer {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
};

/// Answers: "/slow" waits until Release(); "/status/<n>" answers n with
/// "status <n>"; a path set with Respond answers that (the n-th call takes the
/// n-th answer of a list, the last repeating); anything else 404.
class TestServer {
 public:
  TestServer() {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
    server_.Get(".*", handler);
    server_.Post(".*", handler);
    server_.Put(".*", handler);
    port_ = server_.bind_to_any_port("127.0.0.1");
    // The port is bound before the thread starts, so Url is valid at once; the wait below keeps
    // the constructor from returning before the server runs.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~TestServer() {
    // Release comes first because the server's thread ends only when its handlers have; a waiting
    // "/slow" would hold up the join.
    Release();
    server_.stop();
    thread_.join();
  }

  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string Url(const std::string& pathAndQuery) const { return Base() + pathAndQuery; }

  void Respond(const std::string& path, std::vector<Answer> answers) {
    std::lock_guard lock(mutex_);
    // Setting a path again replaces its answers and starts from the first one.
    routes_[path] = {std::move(answers), 0};
  }
  void Respond(const std::string& path, Answer answer) { Respond(path, std::vector<Answer>{std::move(answer)}); }

  std::vector<RecordedRequest> Requests() const {
    std::lock_guard lock(mutex_);
    // Returns a copy made under the lock, so the test can read it while further requests arrive.
    return requests_;
  }
  size_t Count(const std::string& path) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const auto& r : requests_) n += r.path == path;
    return n;
  }
  /// Lets every waiting "/slow" answer.
  void Release() {
    {
      std::lock_guard lock(mutex_);
      // The flag is never reset: a "/slow" request that comes after Release is answered without
      // waiting.
      released_ = true;
    }
    releasedCv_.notify_all();
  }

 private:
  struct Route {
    std::vector<Answer> answers;
    size_t next = 0;
  };

  void Handle(const httplib::Request& req, httplib::Response& res) {
    // A unique_lock, because the wait below must give up the mutex while it sleeps; otherwise
    // Count and Release would block.
    std::unique_lock lock(mutex_);
    RecordedRequest recorded{req.method, req.path, req.target, req.body, {}};
    for (const auto& [name, value] : req.headers) recorded.headers.emplace_back(name, value);
    // Recorded ahead of any waiting, so a test can see that a "/slow" request has arrived while it
    // is still unanswered.
    requests_.push_back(std::move(recorded));
    if (req.path == "/slow") {
      // The limit of 20 s is real time, not the loop's clock. The condition covers a release that
      // came earlier and wake-ups without cause.
      releasedCv_.wait_for(lock, std::chrono::seconds(20), [&] { return released_; });
      res.set_content("late", "text/plain");
      return;
    }
    if (req.path.starts_with("/status/")) {
      // "/status/" is 8 characters long, so "/status/404" leaves "404".
      res.status = std::stoi(req.path.substr(8));
      // HTTP allows no body with 204 or 304.
      if (res.status != 204 && res.status != 304) res.set_content("status " + req.path.substr(8), "text/plain");
      return;
    }
    const auto found = routes_.find(req.path);
    if (found == routes_.end()) {
      res.status = 404;
      return;
    }
    Route& route = found->second;
    // With two answers, calls one to four take entries 0, 1, 1, 1. The list must hold at least one
    // answer.
    const Answer& answer = route.answers[std::min(route.next, route.answers.size() - 1)];
    ++route.next;
    res.status = answer.status;
    res.set_content(answer.body, answer.contentType);
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable releasedCv_;
  bool released_ = false;
  std::map<std::string, Route> routes_;
  std::vector<RecordedRequest> requests_;
};

/// Accepts connections on 127.0.0.1 and closes each at once, before any answer.
class ClosingListener {
 public:
  ClosingListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which asks the system for a free one; getsockname then reads back which it
    // chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    ::listen(fd_, 8);
    thread_ = std::thread([this] {
      while (true) {
        const int client = ::accept(fd_, nullptr, nullptr);
        if (client < 0) return;
        if (stopping_) {
          ::close(client);
          return;
        }
        ++accepted_;
        ::close(client);
      }
    });
  }
  ~ClosingListener() {
    // Set before the shutdown, so a connection accepted at that moment also ends the loop.
    // Otherwise the shutdown makes the waiting accept fail, and the thread returns.
    stopping_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int Accepted() const { return accepted_; }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  // Atomic because the listener's thread counts while the test reads.
  std::atomic<int> accepted_{0};
  std::thread thread_;
};

}  // namespace platform_net_testing
