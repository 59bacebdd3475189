// Stand-in: leaves out the daily puzzle popup; it never opens or closes.
#pragma once

#include "engine/di/inject.h"
#include "foundations/streams/silent_stream.h"
#include "meta/daily/daily_puzzle_popup_signals.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {

// Derives from one SilentStream per signal, hide and show, so a single object meets both
// observable contracts. Interfaces names the same two contracts for injection, and has to change
// together with the base classes if a signal is added or dropped.
template <class TLevelConfigData>
class NoDailyPuzzlePopupSignals final : public Common::SilentStream<WantToHideDailyPuzzlePopup<TLevelConfigData>>,
                                        public Common::SilentStream<WantToShowDailyPuzzlePopup<TLevelConfigData>> {
 public:
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToHideDailyPuzzlePopup<TLevelConfigData>>,
                                            Common::IObservable<WantToShowDailyPuzzlePopup<TLevelConfigData>>>;
};

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
