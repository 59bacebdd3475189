/*
 * Caches the last completed level's index from a stream, so reading it needs no query.
 */
#include "app/root/ad_pacing_facts.h"

#include <utility>

namespace Lettora::Scripts::Runtime::Root {

AdPacingFacts::AdPacingFacts(std::shared_ptr<Shop::IStopAdsPurchasedController> stopAds,
                             std::shared_ptr<LastLevel> lastLevel)
    : stopAds_(std::move(stopAds)), lastLevel_(std::move(lastLevel)) {}

void AdPacingFacts::InitializeController() {
  Disposable.Add(lastLevel_->Subscribe([this](const auto& level) {
    // An empty stream value sets the index back to 1.
    lastLevelIndex_ = level.HasValue() ? level.Value()->LevelIndex() : 1;
  }));
}

}  // namespace Lettora::Scripts::Runtime::Root
