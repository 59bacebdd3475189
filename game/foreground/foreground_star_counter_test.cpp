/*
 * Drives the counter with a hand-made balance and loading signal and reads the text it writes. The
 * balance changes before loading, after it and after a repeated loading signal, so one test covers
 * the wait, the first write and the later updates. The localization manager is the real one,
 * loaded with the en_US table, so the number format is tested too.
 */
#include "game/foreground/foreground_star_counter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <memory>
#include <vector>

#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/testing/platform_test_kit.h"

namespace Lettora::Scripts::Runtime::Foreground {
namespace foreground_star_counter_test {

using Currencies::CurrencyType;

/// Only the Stars balance: any other currency read is a fault of the counter.
class Stars final : public Currencies::ICurrenciesCurrentValueController {
 public:
  void Init() override {}
  const engine::rx::IReadOnlyReactiveProperty<int32_t>& CurrencyCurrentValue(CurrencyType type) const override {
    if (type != CurrencyType::Stars) throw std::logic_error("the star counter reads only stars");
    // Returned by reference, so the counter subscribes to the very property that the test changes
    // with SetValue.
    return balance;
  }
  const std::vector<CurrencyType>& CurrencyTypes() const override { return kinds; }
  std::string GetBalancePrefKey(CurrencyType) const override { return {}; }
  std::string GetCurrencyName(CurrencyType) const override { return {}; }
  engine::rx::ReactiveProperty<int32_t> balance{0};
  std::vector<CurrencyType> kinds{CurrencyType::Stars};
};

class LoadingDone final : public Loading::ILoadingCompletedStream, public PlatformTestKit::SignalSource<engine::rx::Unit> {
 public:
  LoadingDone() : PlatformTestKit::SignalSource<engine::rx::Unit>(false) {}
  using PlatformTestKit::SignalSource<engine::rx::Unit>::SubscribeObserver;
};

TEST(ForegroundStarCounter, ShowsNothingUntilLoadedThenFollowsEveryStarsChange) {
  engine::testing::TestBed bed;
  auto stars = std::make_shared<Stars>();
  stars->balance.SetValue(1234);
  auto loading = std::make_shared<LoadingDone>();
  auto localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(), bed.SharedClocks());
  localization->LoadFromString("en_US", ::Localization::test_kit::ReadGameTable());
  std::shared_ptr<ForegroundStarCounterExposer> exposer;
  bed.Load([&](engine::scene::SceneBuilder& b) {
    auto& root = b.Object("StarCounter");
    // An aliasing pointer with an empty owner: it points at the component but never deletes it,
    // since the component belongs to its scene object.
    exposer = std::shared_ptr<ForegroundStarCounterExposer>(std::shared_ptr<void>(), &root.AddComponent<ForegroundStarCounterExposer>());
    exposer->CounterText = &b.Object("Count", &root).AddComponent<engine::scene::Text>();
  });
  ForegroundStarCounterController counter(stars, exposer, localization, loading);
  counter.Initialize();
  // Changed between Initialize and the loading signal, so the first text must be 1240: neither the
  // 1234 set earlier nor a value captured at Initialize would pass.
  stars->balance.SetValue(1240);
  EXPECT_EQ(exposer->CounterText->GetText(), "") << "the scene's text until loading completes";
  loading->Push();
  EXPECT_EQ(exposer->CounterText->GetText(), localization->GetNumberStringFormat(1240));
  EXPECT_NE(exposer->CounterText->GetText(), "1240") << "written in the language's number format";
  stars->balance.SetValue(3);
  EXPECT_EQ(exposer->CounterText->GetText(), "3") << "decreases too";
  // A repeated signal must leave the counter working; the next balance change still has to reach
  // the text.
  loading->Push();
  stars->balance.SetValue(4);
  EXPECT_EQ(exposer->CounterText->GetText(), "4");
  // The subscriptions capture the counter's `this`, so they are ended while the counter is still
  // alive.
  counter.Dispose();
}

}  // namespace foreground_star_counter_test
}  // namespace Lettora::Scripts::Runtime::Foreground
