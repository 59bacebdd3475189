/*
 * Derives the kind of network from the list of the machine's interfaces and caches it for a short
 * time. Probe walks the list and keeps the best kind found; Reachability decides whether the last
 * result still holds.
 */
#include "platform/net/network_reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <string_view>

#include "engine/core/clocks.h"

namespace Common::Web {

namespace {

bool UsableAddress(const sockaddr* address) {
  if (address == nullptr) return false;
  if (address->sa_family == AF_INET) return true;
  if (address->sa_family != AF_INET6) return false;
  const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
  // Systems give an interface a link-local IPv6 address by themselves, without any router, so such
  // an address does not show a way out.
  return !IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr) && !IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr);
}

NetworkReachability Probe() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  NetworkReachability best = NetworkReachability::NotReachable;
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    const unsigned flags = entry->ifa_flags;
    if ((flags & IFF_UP) == 0 || (flags & IFF_RUNNING) == 0 || (flags & IFF_LOOPBACK) != 0) continue;
    if (!UsableAddress(entry->ifa_addr)) continue;
    if (std::string_view(entry->ifa_name).starts_with("wwan")) {
      // Carrier is set only over "not reachable", while the other branch overwrites freely, so a
      // local network wins in whatever order the interfaces are listed.
      if (best == NetworkReachability::NotReachable) best = NetworkReachability::ReachableViaCarrierDataNetwork;
    } else {
      best = NetworkReachability::ReachableViaLocalAreaNetwork;
    }
  }
  ::freeifaddrs(list);
  return best;
}

}  // namespace

SystemNetworkReachability::SystemNetworkReachability(std::shared_ptr<engine::core::ISystemClock> clock)
    : clock_(std::move(clock)) {}

NetworkReachability SystemNetworkReachability::Reachability() const {
  const int64_t now = clock_->MonotonicMs();
  // Checked at 5000, the result serves until 5999 and is probed again at 6000. A clock reading
  // below the last one also forces a probe.
  if (!checked_ || now - checkedAtMs_ >= 1000 || now < checkedAtMs_) {
    last_ = Probe();
    checkedAtMs_ = now;
    checked_ = true;
  }
  return last_;
}

}  // namespace Common::Web
