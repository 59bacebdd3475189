#pragma once
/// Test kit of the game-service clients: a loopback game-service server, the
/// HTTP service over the test bed's frame loop, endpoint settings that point
/// at the server with a time-out a test can shorten, and a fixed device id.
/// For tests only.

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/date_time.h"
#include "engine/io/web_transport.h"
#include "engine/rx/scheduler.h"
#include "engine/tasks/task.h"
#include "engine/testing/test_bed.h"
#include "platform/io/io_service.h"
#include "platform/io/io_test_kit.h"
#include "platform/net/http_service.h"
#include "services/clients/user/authentication_service.h"
#include "services/clients/user/user_configs.h"
#include "services/testing/game_service_server.h"

namespace Brovik::GameServices::testkit {

inline constexpr const char* kGameId = "velmora";
inline constexpr const char* kDeviceId = "0123456789abcdef0123456789abcdef";

struct FixedDeviceIdentifier final : User::IDeviceIdentifier {
  std::string DeviceUniqueIdentifier() const override { return kDeviceId; }
};

/// An endpoint on the test server; the time-out is read at every call, so a
/// test can shorten it between calls.
template <class Interface>
struct TestEndpoint final : Interface {
  std::string base;
  engine::core::TimeSpan timeout = engine::core::TimeSpan::FromSecondsExact(60);
  std::string EndpointBaseUrl() const override { return base; }
  engine::core::TimeSpan ResponseTimeout() const override { return timeout; }
};

/// The time-out a stalled request runs into: short in frames, and far past
/// what a loaded machine needs for a healthy answer of the test server.
inline constexpr int64_t kStallTimeoutSeconds = 2;

struct FailureCase;

class ClientTestBase {
 public:

  /// Runs frames until the task ends; false when it does not within the frames.
  template <class T>
  bool Finish(const engine::tasks::Task<T>& task, int maxFrames = 20000) {
    return bed.RunUntil([&] { return task.IsCompleted(); }, maxFrames, std::chrono::microseconds(3000));
  }
  /// The task's result, or the error it failed with.
  template <class T>
  T Await(engine::tasks::Task<T>& task) {
    if (!Finish(task)) throw std::runtime_error("the task did not end");
    if constexpr (std::is_void_v<T>) {
      task.Result();
    } else {
      return task.Result();
    }
  }
  /// The error the task ended with, null for a success.
  template <class T>
  std::exception_ptr ErrorOf(engine::tasks::Task<T>& task) {
    if (!Finish(task)) return std::make_exception_ptr(std::runtime_error("the task did not end"));
    try {
      task.Result();
    } catch (...) {
      return std::current_exception();
    }
    return nullptr;
  }
  /// Runs `run` while the server fails as `c` says for `path` (with the
  /// endpoint's time-out shortened for a stall), then mends the server; the
  /// error the call ended with.
  template <class Endpoint, class Run>
  std::exception_ptr ErrorUnder(const FailureCase& c, const std::string& path, Endpoint& endpoint, Run run);
  /// Logs in as a guest; the login client's token afterwards.
  std::string LogIn(const std::string& userGameId = "player-1") {
    auto task = auth->LoginAsync(kGameId, userGameId, {});
    Await(task);
    return auth->GetUserToken();
  }

  engine::testing::TestBed bed;
  velmora::services::testing::GameServiceServer server;
  std::shared_ptr<engine::io::WebTransport> transport = std::make_shared<engine::io::WebTransport>(bed.Loop());
  std::shared_ptr<Common::Net::Http::Services::HttpService> http =
      std::make_shared<Common::Net::Http::Services::HttpService>(transport);
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler =
      std::make_shared<engine::rx::MainThreadScheduler>(bed.Loop());
  std::shared_ptr<::Common::IO::IoService> io =
      std::make_shared<::Common::IO::IoService>(::Common::IO::testkit::kKey, ::Common::IO::testkit::kVector);
  std::shared_ptr<TestEndpoint<User::IUserServiceConfig>> userEndpoint = [this] {
    auto endpoint = std::make_shared<TestEndpoint<User::IUserServiceConfig>>();
    endpoint->base = server.Base();
    return endpoint;
  }();
  std::shared_ptr<User::AuthenticationService> auth = std::make_shared<User::AuthenticationService>(
      userEndpoint, http, std::make_shared<FixedDeviceIdentifier>());
};

/// What a failure the server was told to make ends a client call with.
enum class Expected { Timeout, WebFailure, Unavailable, Unreadable, ErrorStatus, TooLarge };

struct FailureCase {
  velmora::services::testing::Failure failure;  ///< None: the server is down
  Expected expected;
};

inline const FailureCase kFailureCases[] = {
    {velmora::services::testing::Failure::None, Expected::WebFailure},  // connection refused
    {velmora::services::testing::Failure::Stall, Expected::Timeout},
    {velmora::services::testing::Failure::Status500, Expected::WebFailure},
    {velmora::services::testing::Failure::Status503, Expected::Unavailable},
    {velmora::services::testing::Failure::TornBody, Expected::Unreadable},
    {velmora::services::testing::Failure::WrongShape, Expected::Unreadable},
    {velmora::services::testing::Failure::ErrorStatus, Expected::ErrorStatus},
    {velmora::services::testing::Failure::Oversized, Expected::TooLarge},
};

template <class Endpoint, class Run>
std::exception_ptr ClientTestBase::ErrorUnder(const FailureCase& c, const std::string& path, Endpoint& endpoint, Run run) {
  if (c.failure == velmora::services::testing::Failure::None) {
    server.Down();
  } else {
    server.Fail(c.failure, path);
  }
  const engine::core::TimeSpan timeout = endpoint.timeout;
  if (c.failure == velmora::services::testing::Failure::Stall) {
    endpoint.timeout = engine::core::TimeSpan::FromSecondsExact(kStallTimeoutSeconds);
  }
  std::exception_ptr error = run();
  server.Heal();
  server.Up();
  endpoint.timeout = timeout;
  return error;
}

inline const char* CaseName(const FailureCase& c) {
  return c.failure == velmora::services::testing::Failure::None ? "Refused" : velmora::services::testing::ToString(c.failure);
}

/// Which of the expected errors `error` is; throws it again when none.
template <class TStatus>
Expected Classify(const std::exception_ptr& error) {
  using namespace Common::Net::Http::Exceptions;
  try {
    std::rethrow_exception(error);
  } catch (const TimeoutException&) {
    return Expected::Timeout;
  } catch (const ServiceUnavailableException&) {
    return Expected::Unavailable;
  } catch (const WebRequestFailureException&) {
    return Expected::WebFailure;
  } catch (const ResponseErrorException<TStatus>&) {
    return Expected::ErrorStatus;
  } catch (const ResponseTooLargeException&) {
    return Expected::TooLarge;
  } catch (const nlohmann::json::exception&) {
    return Expected::Unreadable;
  }
}

inline const char* ToString(Expected expected) {
  switch (expected) {
    case Expected::Timeout: return "Timeout";
    case Expected::WebFailure: return "WebFailure";
    case Expected::Unavailable: return "Unavailable";
    case Expected::Unreadable: return "Unreadable";
    case Expected::ErrorStatus: return "ErrorStatus";
    case Expected::TooLarge: return "TooLarge";
  }
  return "?";
}

}  // namespace Brovik::GameServices::testkit
