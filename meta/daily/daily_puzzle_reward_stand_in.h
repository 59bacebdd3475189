// Stand-in: the daily puzzle's gifts are not built, so no gift is ever taken; the stream never emits.
#pragma once

#include "engine/di/inject.h"
#include "engine/rx/disposable.h"
#include "meta/daily/daily_puzzle_reward.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {

class NoDailyPuzzleEndGameRewardStream final : public virtual Common::IObservable<DailyPuzzleEndGameReward> {
 public:
  using Interfaces = engine::di::Interfaces<Common::IObservable<DailyPuzzleEndGameReward>>;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<DailyPuzzleEndGameReward>) override {
    return engine::rx::Disposable::Empty();
  }
};

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
