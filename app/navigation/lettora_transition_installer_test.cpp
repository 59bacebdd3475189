/*
 * Builds the test container and checks the wiring from outside, through the contracts that callers
 * resolve. The first test resolves each contract twice and compares the objects. The second
 * attaches recorders, feeds the sources a first launch and a refused coin payment, runs a few
 * frames and reads what was requested. Recorders have to be attached before the signals are
 * pushed, because a request emitted earlier would not be seen.
 */
#include "app/navigation/lettora_transition_installer.h"

#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "app/navigation/navigation_test_kit.h"

namespace Lettora::Scripts::Runtime::Transitions {
namespace {

using testkit::Cat;
using testkit::L;

// The cast proves which class stands behind the contract, and the pointer comparison proves that
// two resolutions share one object. ASSERT_TRUE leaves this helper alone, so one unresolved
// contract fails its own row and the rows after it still run.
template <class Contract, class Concrete>
void ExpectBound(engine::di::Container& c) {
  const auto object = c.Resolve<Contract>();
  ASSERT_TRUE(object) << typeid(Contract).name();
  EXPECT_NE(dynamic_cast<Concrete*>(object.get()), nullptr) << typeid(Concrete).name();
  EXPECT_EQ(object, c.Resolve<Contract>()) << "one instance: " << typeid(Concrete).name();
}

TEST(LettoraTransitionInstaller, BindsEachStreamToItsContractOnce) {
  testkit::NavigationBed b;
  b.Load();
  auto& c = *b.container;
  ExpectBound<tr::IWantToDisplayDailyPuzzleMenuStream, WantToDisplayDailyPuzzleMenuStream<L>>(c);
  ExpectBound<tr::IWantToDisplayQuizMenuStream, WantToDisplayQuizMenuStream>(c);
  ExpectBound<tr::IWantToDisplayThemeMenuStream, WantToDisplayThemeMenuStream>(c);
  ExpectBound<tr::IWantToDisplaySplashMenuStream, WantToDisplaySplashMenuStream>(c);
  ExpectBound<tr::IWantToDisplayLevelMenuStream, WantToDisplayLevelMenuStream>(c);
  ExpectBound<tr::IWantToDisplayOptionMenuStream, WantToDisplayOptionMenuStream>(c);
  ExpectBound<tr::IWantToDisplayInGameMenuStream, WantToDisplayInGameMenuStream<L, float>>(c);
  ExpectBound<tr::IWantToDisplayPauseMenuStream, WantToDisplayPauseMenuStream>(c);
  ExpectBound<tr::IWantToDisplayEndGameMenuStream, WantToDisplayEndGameMenuStream<L>>(c);
  ExpectBound<tr::IWantToDisplayAdvertisementMenuStream, WantToDisplayAdvertisementMenuStream>(c);
  ExpectBound<tr::IWantToDisplayAchievementsMenuStream, WantToDisplayAchievementsMenuStream>(c);
  ExpectBound<tr::IWantToDisplayShopMenuStream, WantToDisplayShopMenuStream>(c);
  ExpectBound<tr::IWantToPlaySelectedLevelStream<L>, WantToPlaySelectedLevelStream<L, float>>(c);
  // The quit signal and the shop trigger have no named stream interface here, so the payload type
  // of the observable is what tells these two bindings apart.
  ExpectBound<Common::IObservable<tr::WantToQuitApplicationSignal>, WantToQuitApplicationStream>(c);
  ExpectBound<Common::IObservable<ShopMenuTrigger>, TriggerDisplayShopMenuStream<L>>(c);
  ExpectBound<tr::IWantToRetryCurrentLevelStream<L>, WantToRetryCurrentLevelStream<L, float>>(c);
  ExpectBound<tr::IWantToRetryLastCompletedLevelStream<L>, WantToRetryLastCompletedLevelStream<L>>(c);
  ExpectBound<tr::IWantToPlayNextLevelStream<L>, WantToPlayNextLevelStream>(c);
  ExpectBound<tr::IWantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream<L>,
              WantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream<L, Cat>>(c);
}

TEST(LettoraTransitionInstaller, ResolvesWithTheStandInsOfTheFeaturesNotBuilt) {
  testkit::NavigationBed b;
  b.LoadWithStandIns();
  testkit::Recorder<tr::WantToDisplayMenuParameters> home(*b.Resolve<tr::IWantToDisplaySplashMenuStream>());
  testkit::Recorder<tr::WantToDisplayMenuParameters> inGame(*b.Resolve<tr::IWantToDisplayInGameMenuStream>());
  testkit::Recorder<testkit::Level> firstLevel(
      *b.Resolve<tr::IWantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream<L>>());
  testkit::Recorder<tr::WantToDisplayMenuParameters> shop(*b.Resolve<tr::IWantToDisplayShopMenuStream>());
  // An empty optional means that no level was completed yet, which is a known answer. It is pushed
  // before the loading signal because the first-launch stream needs that answer to choose a level.
  b.lastCompleted->Push(Common::Optionals::Empty<testkit::Level>());

  // The first launch goes straight into level 1: the stand-in tutorial is
  // never due and its pacing refuses every interstitial.
  b.loadingCompleted->Push(engine::rx::Unit{});
  b.bankruptcies->Push({Currencies::CurrencyType::Coins});  // the stand-in store never reported
  // Running frames gives work that waits for a frame the chance to emit, so the empty recorders
  // below mean more than a request that is merely late.
  b.bed.RunFrames(3);

  EXPECT_TRUE(home.values.empty());
  ASSERT_EQ(firstLevel.values.size(), 1u);
  EXPECT_EQ(firstLevel.values[0]->Id(), "L1");
  EXPECT_EQ(inGame.TakeWishes(), std::vector<bool>{false});
  EXPECT_TRUE(shop.values.empty());
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Transitions
