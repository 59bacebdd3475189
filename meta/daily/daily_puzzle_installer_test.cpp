/*
 * Installs both daily installers in a container whose other services are test doubles or belong to
 * the test bed, and plays one scenario through the resulting controllers. The order is part of the
 * test: neighbours are bound and installers run before Start, the two ready signals follow, and
 * only then is a level loaded and a gift taken. Results are read through the bound interfaces, the
 * purse and the gift stream, so a missing binding fails the test as surely as a wrong amount.
 */
#include "meta/daily/daily_puzzle_installer.h"

#include <gtest/gtest.h>

#include "engine/testing/test_bed.h"
#include "meta/daily/daily_test_kit.h"
#include "platform/localisation/localisation_test_kit.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {
namespace daily_puzzle_installer_test {

using engine::core::DateTime;

/// The installers over the game's neighbours: an older date pays at its load, the gifts table comes from the
/// installer, and a gift reaches the balances' stream once.
TEST(DailyPuzzleInstallerTest, ItsControllersAnswerOverTheGamesNeighbours) {
  // The clock stands at noon UTC, which makes the level dated 1 March further down nineteen days
  // old and so an older puzzle, not today's.
  engine::testing::TestBed bed(engine::testing::TestBedOptions{1.0 / 60.0, 1080, 1920, 1679313600000 /* 2023-03-20 */});
  const auto localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(), bed.SharedClocks());
  localization->SetLanguage("it_IT");
  const auto localizationReady = std::make_shared<PlatformTestKit::SignalSource<::Localization::LocalizationInitializedInfo>>();
  const auto dailyReady =
      std::make_shared<PlatformTestKit::SignalSource<Common::LevelConfig::DailyGameConfigurationInitializedInfo>>();
  const auto loads = std::make_shared<test_kit::LoadSource>();
  const auto purse = std::make_shared<test_kit::Purse>();
  const auto container = engine::di::Container::Create();
  container->Bind<Common::IO::IIoService>().FromInstance(
      std::make_shared<Common::IO::IoService>("0123456789abcdef", "fedcba9876543210"));
  container->Bind<::Localization::ILocalizationManager>().FromInstance(localization);
  container->Bind<Common::IObservable<::Localization::LocalizationInitializedInfo>>().FromInstance(localizationReady);
  container->Bind<Common::IObservable<Common::LevelConfig::DailyGameConfigurationInitializedInfo>>().FromInstance(dailyReady);
  container->Bind<::Transitions::ILoadGameLevelStream<Levels::LevelConfigData, float>>().FromInstance(loads);
  // The same purse is bound under both currency interfaces, so a change made through one and a
  // value read through the other concern one object.
  container->Bind<Currencies::ICurrenciesBalanceController>().FromInstance(purse);
  container->Bind<Currencies::ICurrenciesCurrentValueController>().FromInstance(purse);
  container->Bind<::DefaultConfig::Runtime::IConfigValuesService>().FromInstance(std::make_shared<test_kit::PriceTable>());
  container->Bind<::User::IDebugPanelDailyGameSaveClearStream>().FromInstance(std::make_shared<test_kit::ClearSource>());
  container->Bind<IUsingTimedDailyPuzzle>().FromInstance(std::make_shared<test_kit::TimedSwitch>());
  // Points the save files at the bed's own data folder.
  container->Bind<::User::ConfigPaths>().FromInstance(std::make_shared<::User::ConfigPaths>(bed.DataFolder()));
  container->Bind<engine::core::Clocks>().FromInstance(bed.SharedClocks());
  // The loop belongs to the bed, which is declared before the container and so is destroyed after
  // it.
  container->Bind<engine::core::FrameLoop>().FromInstance(engine::testing::Borrow(bed.Loop()));
  container->Bind<engine::io::IPreferences>().FromInstance(bed.Preferences());
  container->Bind<::Rewardables::IRewardablesController>().FromInstance(std::make_shared<test_kit::Registry>());
  container->Install<HourglassInstaller>();
  // Passing a text picks the constructor that also binds the gifts table. The default one would
  // leave that type unbound, as nothing else in this test binds it. The 500 in the table is what
  // the gift check looks for at the end.
  container->Install<DailyPuzzleInstaller>(std::string(R"({"rd":[{"nbG":-1,"dprw":[{"rw":{"rt":1,"rc":{"a":500}},"pc":1}]}]})"));
  container->Start();
  // Both signals are pushed after Start and before the level load, so the controllers hear that
  // texts and daily configuration are ready before a puzzle arrives.
  localizationReady->Push();
  dailyReady->Push();

  const auto payload = std::make_shared<const Levels::LevelConfigData>("b", 0, 1, 3, "t", "s", std::vector<std::string>{"CAT"}, 0);
  loads->Push({std::make_shared<Common::LevelConfig::LevelConfiguration<Levels::LevelConfigData>>(
                   0, "d", "daily", Common::LevelConfig::LevelType::DailyPuzzle, DateTime(2023, 3, 1), 0, false, payload,
                   false, 0, false),
               {}});
  // No frame is run after the push, so the payment has to happen during it. Comparing the whole
  // list also catches a second charge: two payments would give two entries.
  EXPECT_EQ(purse->Amounts(), std::vector<int32_t>{-25});
  // The payment must leave a record for that date, not just take the currency.
  EXPECT_TRUE(container->Resolve<IDailyPuzzleSaveUnlockService>()->IsUnlock(DateTime(2023, 3, 1)));

  std::vector<std::string> gifts;
  // Subscribed before the first gift is taken, so that none is missed. The static_cast is
  // unchecked and holds only as long as the bound Registry builds its rewards as test_kit::Built.
  const auto granted = container->Resolve<Common::IObservable<DailyPuzzleEndGameReward>>()->Subscribe(
      [&gifts](const DailyPuzzleEndGameReward& gift) { gifts.push_back(static_cast<const test_kit::Built&>(*gift.Reward).config); });
  const auto rewards = container->Resolve<IDailyPuzzleRewardController>();
  EXPECT_EQ(rewards->GetMaxGridForLastGifts(31), 31);
  rewards->TakeGiftOnce(2023, 3, 31, 31);
  // Repeats the call with the same arguments; the list below must still hold a single gift.
  rewards->TakeGiftOnce(2023, 3, 31, 31);
  EXPECT_EQ(gifts, std::vector<std::string>{R"({"a":500})"});
  // The spend is refused, and resolving the interface at all shows that HourglassInstaller has
  // bound its controller.
  EXPECT_FALSE(container->Resolve<IHourglassValueController>()->TrySpend1Hourglass());
  // Disposed by hand while the bed, the signal sources and the gifts list that the subscription
  // writes to are all still alive.
  container->Dispose();
}

}  // namespace daily_puzzle_installer_test
}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
