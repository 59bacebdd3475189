// The sample's ad rules over its own configuration table, in virtual time:
// the pacing's attempts, delays and level threshold, the ad removal, the two
// load permissions, and the rewarded requests a frame before their show.

#include "sample/features/ads/sample_ads.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/io/memory_preferences.h"
#include "engine/rx/reactive_property.h"
#include "engine/scene/selectable.h"
#include "engine/scene/test_kit.h"
#include "engine/testing/test_bed.h"
#include "foundations/streams/subject_stream.h"
#include "meta/economy/shop/shop_controller.h"
#include "platform/config/config_values.h"
#include "sample/services/config_values/sample_config_values.h"

namespace SampleGame::Scripts::Ads {
namespace {

using AdsPackageToTemplateWrapper::AdInterstitialResultType;
using Common::Application::AdRewardedResult;
using Common::Application::AdRewardedResultType;

/// The sample's table; a key outside it throws, as a missing key must.
class SampleConfig final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  // Splits the built-in rows by the type they hold: int32_t rows go to ints, bool rows to bools.
  // Rows of another type are dropped, and the string, long, double and float getters answer with
  // fixed values whatever the key.
  SampleConfig() {
    for (const auto& row : DefaultConfig::BuiltInConfigValues()) {
      if (const auto* i = std::get_if<int32_t>(&row.value)) ints[std::string(row.key)] = *i;
      if (const auto* b = std::get_if<bool>(&row.value)) bools[std::string(row.key)] = *b;
    }
  }
  std::string GetStringValue(std::string_view) const override { return {}; }
  int64_t GetLongValue(std::string_view) const override { return 0; }
  bool HasStringValue(std::string_view) const override { return false; }
  bool HasIntValue(std::string_view key) const override { return ints.contains(std::string(key)); }
  // std::map::at throws std::out_of_range on an unknown key, so a rule that asks for a key the
  // sample's table lacks fails its test instead of running on a made-up zero.
  int32_t GetIntValue(std::string_view key) const override { return ints.at(std::string(key)); }
  double GetDoubleValue(std::string_view) const override { return 0; }
  double GetFloatValue(std::string_view) const override { return 0; }
  bool GetBoolValue(std::string_view key) const override { return bools.at(std::string(key)); }
  // Open to the tests, which can change one switch between two steps; the stop-ads test turns
  // stop_ads_popup_enabled off and on again this way.
  std::map<std::string, int32_t> ints;
  std::map<std::string, bool> bools;
};

// The player facts as plain fields. The controller and the test share one object, so a field
// changed in the middle of a test counts from the controller's next question on.
class Facts final : public ISampleAdFacts {
 public:
  bool AdsRemoved() const override { return removed; }
  int32_t LastLevelIndex() const override { return lastLevelIndex; }
  std::optional<int32_t> FurthestCompleted() const override { return furthest; }
  bool removed = false;
  int32_t lastLevelIndex = 1;
  // Empty stands for a save that is not known yet, which differs from 0, the value of a fresh
  // player.
  std::optional<int32_t> furthest;
};

// Joins a subject to the interface the controller expects, so that a test can push a result with
// OnNext as if an ad had just ended.
class InterstitialResults final : public Common::SubjectStream<AdInterstitialResultType>,
                                  public AdsPackageToTemplateWrapper::IAdInterstitialResultStream {};
class RewardedResults final : public Common::SubjectStream<AdRewardedResult<Source>>,
                              public Common::Application::IAdRewardedResultStream<Source> {};

// One initialised controller with everything it depends on. The bed is declared first and so
// destroyed last, after the objects that use its clocks and preferences.
struct PacingBed {
  engine::testing::TestBed bed;
  std::shared_ptr<SampleConfig> config = std::make_shared<SampleConfig>();
  std::shared_ptr<Facts> facts = std::make_shared<Facts>();
  std::shared_ptr<InterstitialResults> interstitials = std::make_shared<InterstitialResults>();
  std::shared_ptr<RewardedResults> rewarded = std::make_shared<RewardedResults>();
  std::shared_ptr<InterstitialAllowedController> pacing;

  // The default of 10 lies well past the level threshold, so tests that don't pass an index see
  // only the attempt and delay rules. The index is set before Initialize, so the controller never
  // meets the default of Facts.
  explicit PacingBed(int32_t lastLevelIndex = 10) {
    facts->lastLevelIndex = lastLevelIndex;
    pacing = std::make_shared<InterstitialAllowedController>(config, bed.Preferences(), facts, bed.SharedClocks(),
                                                             interstitials, rewarded, bed.SharedRx());
    pacing->Initialize();
  }
  // The destructor's body runs before the members go, so the controller is disposed while the bed
  // and both result streams still exist.
  ~PacingBed() { pacing->Dispose(); }
  // The pacing's delays are measured on unscaled time, so that is the kind that has to move here.
  void Wait(double seconds) { bed.Advance(seconds, engine::core::TimeKind::Unscaled); }
  // Asks n times in a row without letting time pass and writes 1 for yes, 0 for no. Asking has an
  // effect: each question here is an attempt, so Answers(2) followed by Answers(1) makes the last
  // one the third.
  std::string Answers(int n) {
    std::string answers;
    for (int i = 0; i < n; ++i) answers += pacing->CanShowInterstitial() ? '1' : '0';
    return answers;
  }
};

TEST(SampleInterstitialPacing, ThreeAttemptsAndTheFifthLevelComeBeforeAnInterstitial) {
  const struct {
    int32_t lastLevelIndex;
    std::string answers;
  } cases[] = {
      {1, "00000"},   // the second level is the next: below the fifth
      {3, "00000"},
      {4, "00111"},   // the fifth level next: the third attempt on
      {10, "00111"},  // the first transitions of a fresh launch with 10 levels completed
  };
  // Each row needs its own bed, because attempts add up within a controller. With index 4 the
  // first two questions fail on the count and questions three to five pass, since a yes doesn't
  // set the count back; with index 3 the level refuses all five, yet the count still reaches 5.
  for (const auto& c : cases) {
    PacingBed p(c.lastLevelIndex);
    EXPECT_EQ(p.Answers(static_cast<int>(c.answers.size())), c.answers) << "last level index " << c.lastLevelIndex;
    EXPECT_EQ(p.pacing->ShowAttempts(), static_cast<int32_t>(c.answers.size())) << "a refusal still counts";
  }
}

TEST(SampleInterstitialPacing, ACompletedInterstitialWaits105SecondsAndThreeAttemptsAgain) {
  // Transitions at 30, 60 and 120 s after a completed interstitial, then at 120, 130 and 140 s.
  const struct {
    std::vector<double> at;
    // Both conditions must hold at once. In 30, 60, 120 the third attempt comes after the 105 s
    // and passes. In 120, 130, 140 the time is already over at the first question, and the attempt
    // count alone refuses the first two.
    std::string answers;
  } cases[] = {{{30, 60, 120}, "001"}, {{120, 130, 140}, "001"}, {{104.5, 105, 106}, "001"}};
  for (const auto& c : cases) {
    PacingBed p;
    p.interstitials->OnNext(AdInterstitialResultType::Completed);
    EXPECT_EQ(p.pacing->ShowAttempts(), 0);
    std::string answers;
    double now = 0;
    for (double t : c.at) {
      // The times in the table count from the completed interstitial, so only the difference is
      // waited: 30, 60, 120 becomes steps of 30, 30 and 60 s.
      p.Wait(t - now);
      now = t;
      answers += p.pacing->CanShowInterstitial() ? '1' : '0';
    }
    EXPECT_EQ(answers, c.answers) << c.at.front();
  }
}

TEST(SampleInterstitialPacing, ACompletedRewardedAdBlocksInterstitialsFor105SecondsAnErrorNothing) {
  PacingBed p;
  // Uses up the three attempts first, so that a later refusal can only come from the delay after
  // an ad.
  EXPECT_EQ(p.Answers(3), "001");
  p.rewarded->OnNext({Source::LevelUnlock, {}, "", AdRewardedResultType::Error});
  p.interstitials->OnNext(AdInterstitialResultType::Error);
  p.bed.RunFrames(3);
  EXPECT_EQ(p.Answers(1), "1") << "an error is neither a rewarded ad seen nor an interstitial shown";
  EXPECT_EQ(p.pacing->DisplayCount(), 0);

  p.rewarded->OnNext({Source::LevelUnlock, {}, "", AdRewardedResultType::Completed});
  p.bed.RunFrames(3);
  p.Wait(100);
  EXPECT_EQ(p.Answers(1), "0") << "100 s after a completed rewarded ad";
  p.Wait(5);
  // The yes also shows that a rewarded ad leaves the attempts alone. Had it set them back to 0,
  // this would be only the second attempt since, and refused.
  EXPECT_EQ(p.Answers(1), "1");
}

TEST(SampleInterstitialPacing, TheAdRemovalAndASwitchedOffTransitionCountNoAttempt) {
  PacingBed p;
  EXPECT_FALSE(p.pacing->CanShowInterstitialWithConfigKey("ad_interstitial_splash_to_level_enabled"));
  EXPECT_EQ(p.pacing->ShowAttempts(), 0) << "switched off";
  // Two counted attempts bring the controller to the point where the next one would be the third,
  // the first the count lets through. The refusal that follows is therefore not the count's.
  EXPECT_EQ(p.Answers(2), "00");
  p.facts->removed = true;
  EXPECT_FALSE(p.pacing->CanShowInterstitialWithConfigKey("ad_interstitial_endgame_to_splash_enabled"));
  EXPECT_EQ(p.pacing->ShowAttempts(), 2) << "the ad removal answers before counting";
  EXPECT_FALSE(p.pacing->InterstitialFetchingIsAllowed());
}

TEST(SampleInterstitialPacing, CompletedInterstitialsAreCountedInThePreferencesErrorsAreNot) {
  PacingBed p;
  p.interstitials->OnNext(AdInterstitialResultType::Completed);
  p.interstitials->OnNext(AdInterstitialResultType::Error);
  // Read straight from the preferences under the controller's own key, with 0 as the fallback, so
  // the test checks what is stored and not a number held in memory.
  EXPECT_EQ(p.bed.Preferences()->GetInt(InterstitialAllowedController::kDisplayCountKey, 0), 1);
  // The next launch goes on from the stored count.
  auto next = std::make_shared<InterstitialAllowedController>(p.config, p.bed.Preferences(), p.facts, p.bed.SharedClocks(),
                                                              p.interstitials, p.rewarded, p.bed.SharedRx());
  next->Initialize();
  EXPECT_EQ(next->ShowAttempts(), 0) << "attempts live for one run";
  // Both controllers subscribe to the same stream and share the preferences. The stored 1 becomes
  // 2 through the first and 3 through the second; a controller that counted on from a number of
  // its own would end at 2.
  p.interstitials->OnNext(AdInterstitialResultType::Completed);
  EXPECT_EQ(next->DisplayCount(), 3) << "both controllers heard it: the count is the installation's";
  next->Dispose();
}

TEST(SampleAdPermissions, RewardedAdsLoadOnceTheSaveIsKnownInterstitialsFromTheThirdLevel) {
  // Index 1 puts the player below the third level, so the interstitial permission starts closed.
  PacingBed p(1);
  EXPECT_FALSE(p.pacing->RewardedFetchingIsAllowed()) << "no save yet";
  p.facts->furthest = 0;
  EXPECT_TRUE(p.pacing->RewardedFetchingIsAllowed()) << "a fresh player: the sample's threshold is 0";
  // Taking the save away again proves that the permission is remembered once given and not worked
  // out afresh from the facts.
  p.facts->furthest.reset();
  EXPECT_TRUE(p.pacing->RewardedFetchingIsAllowed()) << "open for the rest of the run";

  const struct {
    int32_t lastLevelIndex;
    bool allowed;
  } cases[] = {{1, false}, {2, true}, {1, true} /* stays open in the run */};
  // The rows run in order on one controller, and the order matters: index 1 is refused before
  // index 2 has opened the permission and allowed afterwards.
  for (const auto& c : cases) {
    p.facts->lastLevelIndex = c.lastLevelIndex;
    EXPECT_EQ(p.pacing->InterstitialFetchingIsAllowed(), c.allowed) << c.lastLevelIndex;
  }
  // The removal is looked at ahead of the remembered permission, otherwise the permission opened
  // in the loop would still answer yes.
  p.facts->removed = true;
  EXPECT_FALSE(p.pacing->InterstitialFetchingIsAllowed()) << "only the ad removal closes it again";
  EXPECT_TRUE(p.pacing->RewardedFetchingIsAllowed()) << "the ad removal leaves rewarded ads";
}

TEST(SampleBannerSwitches, TheLeaderboardMenuHasNoBannerTheOthersTheirSwitch) {
  using ::Transitions::MenuType;
  EXPECT_EQ(SampleBannerSwitchOf(MenuType::LeaderboardMenu), std::nullopt);
  EXPECT_EQ(SampleBannerSwitchOf(MenuType::LoadingMenu), std::nullopt);
  EXPECT_EQ(SampleBannerSwitchOf(MenuType::LevelMenu), std::optional<std::string_view>("ad_banner_levels_enabled"));
  SampleConfig config;
  // Checks that the key named for each of these menus exists as a bool in the sample's table;
  // whether the switch is on or off doesn't matter here.
  for (auto menu : {MenuType::SplashMenu, MenuType::LevelMenu, MenuType::OptionMenu, MenuType::InGameMenu,
                    MenuType::PauseMenu, MenuType::EndGameMenu, MenuType::ShopMenu, MenuType::QuizMenu,
                    MenuType::ProfileMenu, MenuType::CollectionMenu}) {
    EXPECT_TRUE(config.bools.contains(std::string(*SampleBannerSwitchOf(menu)))) << "in the sample's table";
  }
}

// Lends out its property as read-only, while the test changes the public field to make a video
// ready.
class Readiness final : public AdsPackageToTemplateWrapper::IAdIsRewardedVideoReadyController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<bool>& IsRewardedVideoReady() const override { return ready; }
  engine::rx::ReactiveProperty<bool> ready{false};
};

TEST(SampleRewardedRequests, AClickAsksOnlyWhileAVideoIsReadyAndIsShownOneFrameLater) {
  engine::testing::TestBed bed;
  std::shared_ptr<engine::scene::Button> hint;
  bed.Load(
      [&](engine::scene::SceneBuilder& b) {
        auto& canvas = b.AddCanvas("Game");
        // The empty owner makes this a pointer that doesn't own the button: the scene keeps it,
        // and dropping hint destroys nothing. The pointer is valid only as long as the bed's scene
        // is.
        hint = std::shared_ptr<engine::scene::Button>(
            std::shared_ptr<void>(), &b.AddButton(canvas.GetGameObject(), "Hint", engine::scene::UiRect::At({0, 0}, {400, 160})));
      },
      [](engine::di::Container&) {});
  bed.RunFrames(1);
  auto readiness = std::make_shared<Readiness>();
  auto player = std::make_shared<RewardedVideoPlayer>();
  auto prepared = std::make_shared<WantToPrepareForShowRewardedStream>(
      nullptr, hint, player, engine::di::Lazy<AdsPackageToTemplateWrapper::IAdIsRewardedVideoReadyController>(readiness));
  // Built on the prepare stream, so a request passes through prepared first and comes out of shows
  // on a later frame.
  auto shows = std::make_shared<WantToShowRewardedWithoutAdvertisementMenuStream>(prepared, bed.SharedRx());
  std::vector<std::string> heard;
  auto a = prepared->Subscribe([&](Source s) { heard.push_back("prepare " + std::string(GetRewardedVideoTagFromSourceType(s))); });
  auto b = shows->Subscribe([&](Source s) { heard.push_back("show " + std::string(GetRewardedVideoTagFromSourceType(s))); });

  engine::scene::testkit::InputSimulator(bed).TapOn(*hint);
  bed.RunFrames(2);
  EXPECT_TRUE(heard.empty()) << "no video ready: the popup answers the click";

  readiness->ready.SetValue(true);
  engine::scene::testkit::InputSimulator(bed).TapOn(*hint);
  // The second request comes through the player and not the button, before the next frame is run,
  // so two requests wait together and their order can be checked.
  player->Play(Source::PostShop);
  EXPECT_EQ(heard, (std::vector<std::string>{"prepare InGameHint", "prepare PostShop"}));
  bed.RunFrames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"prepare InGameHint", "prepare PostShop", "show InGameHint", "show PostShop"}))
      << "the same order, a frame later";
  // The subscriptions end first, then the streams; both callbacks write to heard by reference and
  // must not outlive it.
  a.Dispose();
  b.Dispose();
  prepared->Dispose();
  shows->Dispose();
}

}  // namespace
}  // namespace SampleGame::Scripts::Ads

namespace SampleGame::Scripts::Ads {
namespace {

TEST(SampleStopAdsOffer, TheCountRuleFirstDisplayThenEveryFrequency) {
  struct Case {
    int32_t before, frequency;
    // The position in the string is the display count, from 0 to 8, so 001000000 means due at a
    // count of 2 and at no other.
    const char* dueFrom0To8;  // '1' where the count is due
  };
  const Case cases[] = {
      {1, 1, "011111111"},   // the sample's defaults: after every interstitial
      {3, 2, "000101010"},   // 3, 5, 7
      {2, 0, "001000000"},   // only at the first display
      {4, -1, "000011111"},  // every count from the first display
      {1, -2, "000000000"},
  };
  for (const Case& c : cases) {
    std::string due;
    // A positive frequency is the step after the first display, 0 stops after it, and -1 means
    // every count from there on. With -2 no count is due, not even the first display. A count of 0
    // is due in none of the rows.
    for (int32_t n = 0; n <= 8; ++n) due += StopAdsPopupDisplayController::IsDue(n, c.before, c.frequency) ? '1' : '0';
    EXPECT_EQ(due, c.dueFrom0To8) << c.before << " " << c.frequency;
  }
}

// A store in which only the price can change: clearing it stands for a store that can't price the
// ad removal. Any other product id has no price either.
class Store final : public Popups::Requests::IInAppPurchaseAnswers {
 public:
  std::optional<engine::sdk::PurchaseFailure> LastFailedPurchase() const override { return std::nullopt; }
  std::optional<engine::sdk::RestoreFailureReason> LastRestoreFailure() const override { return std::nullopt; }
  std::optional<std::string> PriceText(const std::string& productId) const override {
    return productId == "stopads" ? price : std::nullopt;
  }
  std::string GetStopAdProductId() const override { return "stopads"; }
  std::optional<std::string> price = "$2.99";
};

class Owned final : public Lettora::Scripts::Runtime::Shop::IStopAdsPurchasedController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<Lettora::Scripts::Runtime::Shop::StopAdsPurchased>& StopAds() const override { return owned; }
  void SetStopAdsPurchased() override { owned.SetValue({true}); }
  engine::rx::ReactiveProperty<Lettora::Scripts::Runtime::Shop::StopAdsPurchased> owned{{}};
};

TEST(SampleStopAdsOffer, EachCompletedInterstitialAsksWhileTheStorePricesTheAdRemovalAndItIsNotOwned) {
  // With the sample's defaults each new count is due, so after the first offer a silence has to
  // come from the one condition the test has just taken away.
  PacingBed p;
  auto store = std::make_shared<Store>();
  auto owned = std::make_shared<Owned>();
  auto offer = std::make_shared<StopAdsPopupDisplayController>(p.pacing, p.config, store, owned);
  offer->Initialize();
  int asked = 0;
  auto watch = offer->Subscribe([&](const engine::rx::Unit&) { ++asked; });
  p.interstitials->OnNext(AdInterstitialResultType::Completed);
  EXPECT_EQ(asked, 1) << "the first interstitial";
  p.interstitials->OnNext(AdInterstitialResultType::Error);
  EXPECT_EQ(asked, 1) << "no new count";
  store->price.reset();
  p.interstitials->OnNext(AdInterstitialResultType::Completed);
  EXPECT_EQ(asked, 1) << "no price, no offer";
  // Each condition is put back before the next is removed, so that the last check fails on
  // ownership alone.
  store->price = "$2.99";
  p.config->bools["stop_ads_popup_enabled"] = false;
  p.interstitials->OnNext(AdInterstitialResultType::Completed);
  EXPECT_EQ(asked, 1) << "switched off";
  p.config->bools["stop_ads_popup_enabled"] = true;
  owned->SetStopAdsPurchased();
  p.interstitials->OnNext(AdInterstitialResultType::Completed);
  EXPECT_EQ(asked, 1) << "owned";
  // The offer is built on the bed's controller, so it is disposed here, before the bed's
  // destructor disposes that controller.
  watch.Dispose();
  offer->Dispose();
}

}  // namespace
}  // namespace SampleGame::Scripts::Ads
