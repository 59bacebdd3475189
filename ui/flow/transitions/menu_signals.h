#pragma once
/// Empty signals of the transition library.

namespace Transitions {

/// An interstitial was wanted while the device was online, but none was ready.
struct InterstitialOpportunityMissed {
  bool operator==(const InterstitialOpportunityMissed&) const = default;
};

/// Asks the application to leave.
struct WantToQuitApplicationSignal {
  bool operator==(const WantToQuitApplicationSignal&) const = default;
};

}  // namespace Transitions
