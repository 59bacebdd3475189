#pragma once
/// The device's network reachability: which kind of network it could use
/// (not proof that a server answers), and the two one-off tests of it.

#include <cstdint>
#include <memory>

#include "engine/di/inject.h"

namespace engine::core {
class ISystemClock;
}

namespace Common::Web {

enum class NetworkReachability : int32_t {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

class INetworkReachability {
 public:
  virtual ~INetworkReachability() = default;
  virtual NetworkReachability Reachability() const = 0;
};

/// The machine's interfaces: one that is up and running, not loopback, with an
/// IPv4 or a global IPv6 address makes the device reachable (a mobile broadband
/// "wwan" interface through the carrier, any other through the local network).
/// The answer is kept for a second of the monotonic clock, so a per-frame poll
/// costs one comparison on most frames.
class SystemNetworkReachability final : public INetworkReachability {
 public:
  using Inject = engine::di::Deps<engine::core::ISystemClock>;
  explicit SystemNetworkReachability(std::shared_ptr<engine::core::ISystemClock> clock);
  NetworkReachability Reachability() const override;

 private:
  std::shared_ptr<engine::core::ISystemClock> clock_;
  mutable int64_t checkedAtMs_ = 0;
  mutable bool checked_ = false;
  mutable NetworkReachability last_ = NetworkReachability::NotReachable;
};

class InternetReachableHelper {
 public:
  InternetReachableHelper() = delete;
  /// Carrier data or local network.
  static bool IsInternetConnected(const INetworkReachability& reachability) {
    return reachability.Reachability() != NetworkReachability::NotReachable;
  }
  /// Local network only.
  static bool IsWifiConnected(const INetworkReachability& reachability) {
    return reachability.Reachability() == NetworkReachability::ReachableViaLocalAreaNetwork;
  }
};

}  // namespace Common::Web
