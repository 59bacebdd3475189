// The theme save file and the unlocking: thresholds from the step table in
// category then level order, star gains that cross them, purchases with a
// rewarded video or coins that lower the thresholds after the bought theme,
// and the table served as the end-of-level theme bar.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "meta/themes/theme_save_controller.h"
#include "meta/themes/theme_unlocked_controller.h"
#include "meta/themes/themes_test_kit.h"
#include "shared/saves/saves_test_kit.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"

namespace Lettora::Scripts::Runtime::Themes {
namespace {

using engine::core::LogLevel;
using Transitions::testkit::PushStream;
// Used both as a theme id and as a video count, since the save takes either up to the int32
// maximum.
constexpr int32_t kMaxCount = std::numeric_limits<int32_t>::max();

// Runs a real ThemeSaveController over the bed's file service. Start and Stop stand for one run of
// the game: the file outlives Stop, so a second Start loads what the first run wrote, or what the
// test put there in between. The controller is null outside that span.
struct ThemeSaveBed : User::testkit::SaveBed {
  // Kept across Stop and Start, so a second controller listens to the same stream. Start pushes it
  // once to ask for the load.
  std::shared_ptr<PushStream<Common::IObservable<Startup::WantToInitializeThemeSaveInfo>>> request =
      std::make_shared<PushStream<Common::IObservable<Startup::WantToInitializeThemeSaveInfo>>>();
  std::shared_ptr<ThemeSaveController> controller;
  int initialised = 0;
  engine::rx::Disposable watch;

  ThemeSaveBed() { bed.Log(); }
  ~ThemeSaveBed() { Stop(); }
  void Start() {
    controller = std::make_shared<ThemeSaveController>(request, io, paths);
    controller->Initialize();
    // Subscribed before the push below, because the answer comes during the push: the tests read
    // the count right after Start, without waiting.
    watch = static_cast<Common::IObservable<Startup::ThemeSaveInitializedInfo>&>(*controller).Subscribe(
        [this](const Startup::ThemeSaveInitializedInfo&) { ++initialised; });
    request->Push({});
  }
  // May run twice, once from a test and again from the destructor, hence the null check. The watch
  // goes first because its callback writes into this bed.
  void Stop() {
    watch.Dispose();
    if (controller) controller->Dispose();
    controller.reset();
  }
  // The true flag selects the encrypted form, so the text is given plain and stored unreadable.
  // ReadPlain passes the same flag to get it back, while the bed's Read returns the raw bytes.
  void WritePlain(const std::string& text) { ASSERT_TRUE(io->SafeWriteText(File(kFile), text, true).IsOk()); }
  std::string ReadPlain() { return io->SafeReadText(File(kFile), true).UnsafeUnwrap(); }
  ColorsAndBackGround Theme(int32_t id) {
    ColorsAndBackGround theme;
    theme.Id = id;
    return theme;
  }
  const std::string kFile = ThemeSaveController::kFileName;
};

TEST(ThemeSave, EachUnlockActionIsWrittenEncryptedAndReadBackAtTheNextStartExtremesIncluded) {
  ThemeSaveBed s;
  s.Start();
  EXPECT_EQ(s.initialised, 1);
  EXPECT_FALSE(s.Exists(s.kFile)) << "a missing file is an empty save, silently";
  EXPECT_EQ(s.bed.Log().Count(LogLevel::Error), 0u);
  s.controller->IncrementUnlockedValue(s.Theme(7));
  s.controller->IncrementUnlockedValue(s.Theme(7));
  s.controller->IncrementUnlockedValue(s.Theme(std::numeric_limits<int32_t>::min()));
  EXPECT_EQ(s.Read(s.kFile).find("RewardedThemeList"), std::string::npos) << "stored encrypted";
  EXPECT_EQ(s.ReadPlain(), R"({"RewardedThemeList":{"-2147483648":1,"7":2}})");
  s.Stop();

  // Replaced while no controller is alive, so the next Start loads this text rather than the
  // counts written above.
  s.WritePlain(R"({"RewardedThemeList":{"2147483647":2147483647,"3":0}})");
  s.Start();
  const RewardedVideoThemeSave& loaded = s.controller->CurrentSave().Value();
  EXPECT_EQ(loaded.GetWatchedVideoCount(kMaxCount), kMaxCount);
  EXPECT_FALSE(loaded.ThemeIsPurchased(3)) << "a count of 0 is not a purchase";
  // The count is already at the int32 maximum and has to stay there. A wrapped count would be
  // negative, and a negative count makes the whole file unreadable at the next start, as the
  // damaged texts of the next test show.
  s.controller->IncrementUnlockedValue(s.Theme(kMaxCount));
  EXPECT_EQ(s.controller->CurrentSave().Value().GetWatchedVideoCount(kMaxCount), kMaxCount) << "stays bought, never wraps";
  // Ids are written in numeric order whatever order they were read in: compared as text,
  // "2147483647" would come before "3".
  EXPECT_EQ(s.ReadPlain(), R"({"RewardedThemeList":{"3":0,"2147483647":2147483647}})");
}

TEST(ThemeSave, ADamagedFileIsKeptAsideWithOneLogLineAndTheSaveStartsEmpty) {
  // Broken syntax, a wrong root, a missing or mistyped list, an id that is no number, a count
  // stored as text, a negative count, a count and then an id one past the int32 maximum, and id 7
  // spelled two ways. One bad entry condemns the whole file.
  const char* damaged[] = {"not json", "[1]", "{}", R"({"RewardedThemeList":[7]})",
                           R"({"RewardedThemeList":{"seven":1}})", R"({"RewardedThemeList":{"7":"1"}})",
                           R"({"RewardedThemeList":{"7":-1}})", R"({"RewardedThemeList":{"7":2147483648}})",
                           R"({"RewardedThemeList":{"2147483648":1}})", R"({"RewardedThemeList":{"7":1,"07":1}})"};
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    ThemeSaveBed s;
    s.WritePlain(text);
    // Taken raw before Start, since the backup must hold the same encrypted bytes and the original
    // is gone afterwards.
    const std::string stored = s.Read(s.kFile);
    s.Start();
    EXPECT_EQ(s.initialised, 1) << "the start-up goes on";
    EXPECT_EQ(s.Read(std::string(s.kFile) + ".bak"), stored);
    EXPECT_FALSE(s.Exists(s.kFile));
    const auto errors = s.bed.Log().Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].ends_with("; kept as \"rewardedVideoThemeSave.json.bak\"")) << errors[0];
    EXPECT_TRUE(s.controller->CurrentSave().Value().rewardedThemeList.empty());
    // Saving still works after the failure: the new file takes the original name and holds only
    // the new purchase.
    s.controller->IncrementUnlockedValue(s.Theme(1));
    EXPECT_EQ(s.ReadPlain(), R"({"RewardedThemeList":{"1":1}})");
  }
}

TEST(ThemeSave, ItsTextFormSaysWhatIsBought) {
  RewardedVideoThemeSave save;
  EXPECT_EQ(save.ToString(), "RewardedVideoThemeSave : save is empty");
  save.IncrementUnlockedValue(3);
  save.IncrementUnlockedValue(12);
  save.IncrementUnlockedValue(12);
  EXPECT_EQ(save.ToString(),
            "RewardedVideoThemeSave : Theme id : 3 => 1 watched video(s),Theme id : 12 => 2 watched video(s)");
}

ColorsAndBackGround ListTheme(int32_t id, ThemeUnlockCondition condition, ThemeCategory category, ThemeLevel level) {
  ColorsAndBackGround theme;
  theme.Id = id;
  theme.UnlockCondition = condition;
  theme.ThemeCategory = category;
  theme.ThemeLevel = level;
  return theme;
}

/// Theme 0 free; 1 star, ripple silver; 2 star, ripple bronze; 3 video, stroll
/// bronze; 4 star, bought. Steps of 5, 10 and 15 stars, looping on the last.
struct Unlocking {
  // Fills the theme list, the purchases and both balances before the controller starts, so its
  // first computation already sees theme 4 bought and 30 stars. The table comes last and is given
  // directly.
  Unlocking() {
    using C = ThemeUnlockCondition;
    using K = ThemeCategory;
    using L = ThemeLevel;
    classic->ColorsAndBackGrounds = {ListTheme(0, C::Free, K::RippleEffect, L::Bronze),
                                     ListTheme(1, C::EndGameReward, K::RippleEffect, L::Silver),
                                     ListTheme(2, C::EndGameReward, K::RippleEffect, L::Bronze),
                                     ListTheme(3, C::RewardedVideo, K::SundayStroll, L::Bronze),
                                     ListTheme(4, C::EndGameReward, K::None, L::Bronze)};
    save->save.SetValue([] {
      RewardedVideoThemeSave bought;
      bought.IncrementUnlockedValue(4);
      return bought;
    }());
    wallet->coins.SetValue(150);
    wallet->stars.SetValue(30);
    // The wallet fills three roles and the videos two, so one transaction or one finished video
    // reaches the controller on every side it listens to. Rewardables and assets stay null: these
    // tests cover only behaviour that needs neither.
    controller = std::make_shared<ThemeUnlockedController>(ThemeUnlockedController::Dependencies{
        .requests = request, .classic = classic, .save = save, .adResults = videos, .videos = videos, .balance = wallet,
        .balances = wallet, .currencyUpdates = wallet, .rewardables = nullptr, .assets = nullptr, .config = price});
    controller->Initialize();
    // Thresholds add up the steps from the second one on, and the last step repeats once the table
    // runs out. Three themes to earn thus need 10, 10 + 15 = 25 and 25 + 15 = 40 stars.
    controller->UseTable(EndGame::GameRewards({{1, 5, {}}, {2, 10, {}}, {3, 15, {}}}, 1));
  }
  ~Unlocking() { controller->Dispose(); }
  // Pairs of theme id and required stars in the controller's own order, so one comparison checks
  // both the sorting and the sums.
  std::vector<std::pair<int32_t, int32_t>> Thresholds() const {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const auto& t : controller->AllUnlockableThemes()) out.emplace_back(t.Config().Id, t.RequiredStars());
    return out;
  }
  static std::vector<int32_t> Ids(const std::vector<ColorsAndBackGround>& themes) {
    std::vector<int32_t> ids;
    for (const auto& t : themes) ids.push_back(t.Id);
    return ids;
  }
  std::vector<int32_t> Unlocked() const { return Ids(controller->UnlockedThemes().Value()); }
  // Gives -1 for no theme, which cannot clash with the ids 0 to 4 used here.
  static int32_t IdOf(const Common::Optional<ColorsAndBackGround>& theme) { return theme.HasValue() ? theme.Value().Id : -1; }

  // No test pushes this stream, because the constructor passes the table through UseTable.
  std::shared_ptr<PushStream<Common::IObservable<Startup::WantToInitializeEndGameRewardsThemesInfo>>> request =
      std::make_shared<PushStream<Common::IObservable<Startup::WantToInitializeEndGameRewardsThemesInfo>>>();
  std::shared_ptr<ColorsAndBackgroundsConfig> classic = std::make_shared<ColorsAndBackgroundsConfig>();
  std::shared_ptr<test_kit::ThemeSaveDouble> save = std::make_shared<test_kit::ThemeSaveDouble>();
  std::shared_ptr<test_kit::ThemeWallet> wallet = std::make_shared<test_kit::ThemeWallet>();
  std::shared_ptr<test_kit::ThemeVideos> videos = std::make_shared<test_kit::ThemeVideos>();
  std::shared_ptr<test_kit::ThemePrice> price = std::make_shared<test_kit::ThemePrice>();
  std::shared_ptr<ThemeUnlockedController> controller;
};

TEST(ThemeUnlocking, ThresholdsFollowCategoryThenLevelAndSkipTheFirstStep) {
  Unlocking u;
  // Theme 2 precedes theme 1 because bronze comes before silver within the ripple category, and
  // theme 3 follows with the next category. The free theme 0 and the bought theme 4 need no stars
  // and go to the end.
  EXPECT_EQ(u.Thresholds(), (std::vector<std::pair<int32_t, int32_t>>{{2, 10}, {1, 25}, {3, 40}, {0, 0}, {4, 0}}));
  EXPECT_EQ(u.Unlocked(), (std::vector<int32_t>{2, 1, 0, 4})) << "30 stars";
  EXPECT_EQ(u.Ids([&] {
              std::vector<ColorsAndBackGround> left;
              for (const auto& t : u.controller->RemainingUnlockableThemes()) left.push_back(t.Config());
              return left;
            }()),
            std::vector<int32_t>{3});
  EXPECT_EQ(u.controller->TotalThemesToUnlockCount(), 5);

  // Theme 3 is the answer although its 40 stars are not reached with 30: what counts is the end of
  // the threshold order, not the unlocked list.
  EXPECT_EQ(u.IdOf(u.controller->LastUnlockedTheme()), 3);
  // Exactly 25 stars already reach theme 1, so the next theme is the one at 40.
  EXPECT_EQ(u.IdOf(u.controller->GetNextThemeToUnlockWithStars(25)), 3);
  // The lower bound is excluded and the upper one included. From 9 to 10 crosses theme 2's
  // threshold; from 10 to 24 crosses nothing, as 10 was reached before and 25 is not reached yet.
  EXPECT_EQ(u.IdOf(u.controller->GetUnlockedThemeWithStars(9, 10)), 2);
  EXPECT_EQ(u.IdOf(u.controller->GetUnlockedThemeWithStars(10, 24)), -1);
  EXPECT_FALSE(u.controller->GetCurrentStep(40).HasValue()) << "every threshold reached: the bar stops";
  EXPECT_TRUE(u.controller->GetCurrentStep(12).HasValue());
}

TEST(ThemeUnlocking, AStarGainAcrossAThresholdUnlocksAndALossNever) {
  Unlocking u;
  int published = 0;
  auto watch = u.controller->UnlockedThemes().Subscribe([&](const std::vector<ColorsAndBackGround>&) { ++published; });
  // Subscribing delivers the current list at once, and that first call must not count as an
  // unlock.
  published = 0;
  u.wallet->TryTransaction(Currencies::CurrencyType::Stars, Currencies::CurrencyUpdateReason::EarnFromMission, 5);  // 35
  EXPECT_EQ(published, 0);
  u.wallet->TryTransaction(Currencies::CurrencyType::Stars, Currencies::CurrencyUpdateReason::EarnFromMission, 7);  // 42
  EXPECT_EQ(published, 1);
  // The newly reached theme 3 is appended after the earlier ones rather than sorted in by
  // threshold.
  EXPECT_EQ(u.Unlocked(), (std::vector<int32_t>{2, 1, 0, 4, 3}));
  // Leaves 2 stars, below even the first threshold of 10, and still no theme is taken back.
  u.wallet->TryTransaction(Currencies::CurrencyType::Stars, Currencies::CurrencyUpdateReason::EarnFromMission, -40);
  EXPECT_EQ(u.Unlocked().size(), 5u) << "the unlocked list only grows";
}

TEST(ThemeUnlocking, BuyingWithCoinsLowersTheThresholdsAfterTheBoughtTheme) {
  Unlocking u;
  const ColorsAndBackGround theme2 = u.classic->ColorsAndBackGrounds[2];
  u.controller->UnlockWithCurrency(theme2, UnlockThemeSource::ThemePopup);
  EXPECT_EQ(u.wallet->coins.Value(), 50);
  EXPECT_TRUE(u.save->save.Value().ThemeIsPurchased(2));
  // Theme 2 no longer uses up a step, so themes 1 and 3 move forward from 25 and 40 to 10 and 25
  // stars.
  EXPECT_EQ(u.Thresholds(), (std::vector<std::pair<int32_t, int32_t>>{{1, 10}, {3, 25}, {0, 0}, {2, 0}, {4, 0}}));
  EXPECT_EQ(u.Unlocked(), (std::vector<int32_t>{2, 1, 0, 4, 3})) << "30 stars now reach theme 3";

  // The price is 100 and only 50 coins are left. Theme 1 is already unlocked by stars, so the
  // purchase is checked in the save and not in the unlocked list.
  u.controller->UnlockWithCurrency(u.classic->ColorsAndBackGrounds[1], UnlockThemeSource::ThemePopup);
  EXPECT_EQ(u.wallet->coins.Value(), 50) << "not enough coins: refused";
  EXPECT_FALSE(u.save->save.Value().ThemeIsPurchased(1));
}

TEST(ThemeUnlocking, OnlyACompletedVideoOfTheThemePlacementBuysTheTheme) {
  using Result = Common::Application::AdRewardedResultType;
  Unlocking u;
  const ColorsAndBackGround theme3 = u.classic->ColorsAndBackGrounds[3];
  const struct {
    UnlockThemeSource source;
    Ads::RewardedAdSourceType asked;
  } sources[] = {{UnlockThemeSource::ThemePopup, Ads::RewardedAdSourceType::ThemeUnlock},
                 {UnlockThemeSource::UnlockThemeSplashcreenPopup, Ads::RewardedAdSourceType::ThemeUnlockSplashscreenPopup}};
  // Each source must ask for its own placement. The splash screen one comes last, so it is the
  // placement awaited in the steps below.
  for (const auto& s : sources) {
    u.controller->WatchRewarded(theme3, s.source);
    EXPECT_EQ(u.videos->asked.back(), s.asked);
  }
  // A failed or skipped video buys nothing, and the request stays open: the completed result
  // further down still counts.
  for (const Result ended : {Result::Error, Result::Skipped}) u.videos->Finish(ended);
  EXPECT_FALSE(u.save->save.Value().ThemeIsPurchased(3));
  // Sent through the subject directly, because Finish would report the placement asked for last.
  u.videos->results.OnNext({Ads::RewardedAdSourceType::ThemeUnlock, {}, "", Result::Completed});
  EXPECT_FALSE(u.save->save.Value().ThemeIsPurchased(3)) << "another placement's video";
  // Two videos were asked for, yet one completed result adds exactly one to the count.
  u.videos->Finish(Result::Completed);
  EXPECT_EQ(u.save->save.Value().GetWatchedVideoCount(3), 1);
  EXPECT_THROW(u.controller->WatchRewarded(theme3, static_cast<UnlockThemeSource>(7)), std::out_of_range);
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Themes
