#pragma once
/// Tests' reward step table: steps one after another; a looping table repeats
/// its last step for ever, and a step of no star ends the walk there. And the
/// balances as the bars see them: every credit, each checked to come from the
/// end of a level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "shared/currencies/currencies_contracts.h"
#include "meta/rewards/end_game_reward_steps.h"

namespace Lettora::Scripts::Runtime::EndGame::testkit {

class StepTable final : public IEndGameRewardsService {
 public:
  StepTable(std::vector<Step> steps, bool loops) : steps(std::move(steps)), loops(loops) {}
  Step FirstStep() const override { return steps.front(); }
  Common::Optional<Step> GetCurrentStep(int32_t stars) const override {
    const int index = Locate(stars).first;
    return {index < 0 ? Step{} : steps[static_cast<size_t>(index)], index >= 0};
  }
  Common::Optional<Step> GetNextStep(int32_t id) const override {
    for (const Step& step : steps)
      if (step.Id == id + 1) return {step, true};
    return {loops ? steps.back() : Step{}, loops};
  }
  int32_t ZeroStarsFromNbStars(int32_t stars) const override { return Locate(stars).second; }
  int32_t MaxStarsStepFromStars(int32_t stars) const override {
    const auto [index, zero] = Locate(stars);
    return index < 0 ? 0 : zero + steps[static_cast<size_t>(index)].MaxStarsConfig;
  }

 private:
  std::pair<int, int32_t> Locate(int32_t stars) const {
    int32_t zero = 0;
    for (size_t i = 0;; ++i) {
      if (i >= steps.size() && !loops) return {-1, zero};
      const size_t at = std::min(i, steps.size() - 1);
      if (steps[at].MaxStarsConfig <= 0 || stars < zero + steps[at].MaxStarsConfig) return {static_cast<int>(at), zero};
      zero += steps[at].MaxStarsConfig;
    }
  }
  std::vector<Step> steps;
  bool loops;
};

class Ledger final : public Currencies::ICurrenciesBalanceController {
 public:
  void TryTransaction(Currencies::CurrencyType type, Currencies::CurrencyUpdateReason reason, int32_t amount) override {
    EXPECT_EQ(reason, Currencies::CurrencyUpdateReason::EarnFromEndGame);
    credits.push_back({type, amount});
  }
  std::vector<std::pair<Currencies::CurrencyType, int32_t>> credits;
};

}  // namespace Lettora::Scripts::Runtime::EndGame::testkit
