// Stand-in: leaves out the end-of-level bars, stars and step rewards; the bars stay at rest and a sequence ends a frame later granting nothing.
#pragma once

#include "engine/di/inject.h"
#include "engine/tasks/waits.h"
#include "game/levels/end/end_game_parts.h"

namespace Lettora::Scripts::Runtime::EndGame {

class BarsAtRest final : public IEndGameProgressBars {
 public:
  using Interfaces = engine::di::Interfaces<IEndGameProgressBars>;
  void SetProgressBarsAtRest(const Currencies::CurrencyUpdate&) override {}
  engine::tasks::Task<> SetAnimations([[maybe_unused]] Currencies::CurrencyUpdate update, engine::tasks::CancellationToken token) override {
    co_await engine::tasks::NextFrame(token);
  }
  engine::tasks::Task<> AnimateAddedStars([[maybe_unused]] Currencies::CurrencyUpdate update) override {
    co_await engine::tasks::NextFrame(engine::tasks::CancellationToken::None());
  }
  bool GainReward() const override { return false; }
  void ResetBars() override {}
};

}  // namespace Lettora::Scripts::Runtime::EndGame
