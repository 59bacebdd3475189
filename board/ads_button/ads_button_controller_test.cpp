/*
 * Tests the ad button's controller alone, with small fakes in place of the menu, ad results,
 * balances, button, permission and configuration. AdsBed wires the fakes together, starts the
 * controller and records what it sends out. A test changes a fake, which signals the controller,
 * and then reads the controller's state or the records. The appear timeline ends at once in this
 * setup, so a button that is shown can be pressed without waiting.
 */
#include "board/ads_button/ads_button_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <optional>
#include <vector>

#include "engine/rx/reactive_property.h"
#include "engine/testing/test_bed.h"

namespace Lettora::Scripts::Runtime::Proto {
namespace {

using Common::Application::AdRewardedResultType;
using Currencies::CurrencyType;
using Currencies::CurrencyUpdateReason;
using ::Transitions::MenuType;
using ::Transitions::TransitionState;
using Result = AdsButtonController::AdResult;

// Starts with the in-game menu open, since the controller does nothing in a re-check otherwise.
// The tests replace the state directly; TransitionToMenu has no effect.
class Menus final : public ::Transitions::ICurrentMenuStateController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<::Transitions::MenuState>& CurrentMenuState() const override { return state; }
  void TransitionToMenu(MenuType) override {}
  engine::rx::ReactiveProperty<::Transitions::MenuState> state{
      ::Transitions::MenuState{MenuType::SplashMenu, MenuType::InGameMenu, TransitionState::Done, false}};
};

// Lets a test send an ad result by hand, as often as it likes, which the double payment test
// needs.
class Results final : public Common::IObservable<Result> {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Result> o) override {
    return subject.SubscribeObserver(std::move(o));
  }
  engine::rx::Subject<Result> subject;
};

// Records each transaction and keeps no balance, so a test can compare the type, reason, amount
// and number of payments.
class Credits final : public Currencies::ICurrenciesBalanceController {
 public:
  void TryTransaction(CurrencyType type, CurrencyUpdateReason reason, int32_t amount) override {
    done.push_back({type, reason, amount});
  }
  struct Row {
    CurrencyType type;
    CurrencyUpdateReason reason;
    int32_t amount;
    bool operator==(const Row&) const = default;
  };
  std::vector<Row> done;
};

// Ignores SetInteractable, so the tests read that state from the controller. A click sent through
// the subject arrives whether or not the button is interactable.
class Button final : public Common::Component::Runtime::IButton {
 public:
  engine::rx::Observable<engine::rx::Unit> OnClickAsObservable() override { return clicks.AsObservable(); }
  engine::rx::Observable<engine::rx::Unit> OnClickStartedAsObservable() override { return clicks.AsObservable(); }
  void SetInteractable(bool) override {}
  engine::tasks::Task<> OnClickAsync(engine::tasks::CancellationToken) override { co_return; }
  engine::rx::Subject<engine::rx::Unit> clicks;
};

// The two values are not linked. The controller asks IsActionAllowed, so a test has to change the
// plain flag and not the property.
class Allowed final : public IInGameAsyncActionAllowedService {
 public:
  bool IsActionAllowed() const override { return allowed; }
  const engine::rx::IReadOnlyReactiveProperty<bool>& ActionAllowed() const override { return property; }
  bool allowed = true;
  engine::rx::ReactiveProperty<bool> property{true};
};

class Config final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  std::string GetStringValue(std::string_view) const override { return {}; }
  int64_t GetLongValue(std::string_view) const override { return 0; }
  bool HasStringValue(std::string_view) const override { return false; }
  // Must be asked before GetIntValue, which throws for a key that is not in the map. An empty map
  // therefore makes the controller use its built-in values.
  bool HasIntValue(std::string_view key) const override { return ints.count(std::string(key)) > 0; }
  int32_t GetIntValue(std::string_view key) const override { return ints.at(std::string(key)); }
  double GetDoubleValue(std::string_view) const override { return 0; }
  double GetFloatValue(std::string_view) const override { return 0; }
  bool GetBoolValue(std::string_view) const override { return false; }
  std::map<std::string, int32_t> ints;
};

// The controller is declared after the fakes and subjects and so is destroyed before them, as its
// callbacks read this struct.
struct AdsBed {
  engine::testing::TestBed bed;
  std::shared_ptr<Menus> menus = std::make_shared<Menus>();
  std::shared_ptr<Results> results = std::make_shared<Results>();
  std::shared_ptr<Credits> credits = std::make_shared<Credits>();
  std::shared_ptr<Button> button = std::make_shared<Button>();
  std::shared_ptr<Allowed> allowed = std::make_shared<Allowed>();
  engine::rx::ReactiveProperty<bool> ready{false};
  std::shared_ptr<Config> config = std::make_shared<Config>();
  engine::rx::Subject<engine::rx::Unit> levelChanges, completed, configReady;
  std::vector<std::string> looks;  ///< the price text each time the look is shown
  std::optional<int32_t> level;
  std::vector<bool> displayed;
  int animations = 0, asks = 0;
  std::unique_ptr<AdsButtonController> controller;
  engine::rx::CompositeDisposable listening;

  AdsBed() {
    AdsButtonController::Dependencies d;
    d.config = config;
    d.configReady = configReady.AsObservable();
    d.showLook = [this](const BonusButtonCount& look) { looks.push_back(look.PriceText()); };
    d.rewardedVideoResultStream = results;
    d.currenciesBalanceController = credits;
    d.ready = [this] { return ready.Value(); };
    d.readyChanges = ready.AsObservable();
    d.currentMenuStateController = menus;
    d.lastLevelIndex = [this] { return level; };
    d.lastLevelChanges = levelChanges.AsObservable();
    d.gameCompleted = completed.AsObservable();
    d.buttonAds = button;
    d.inGameAsyncActionAllowedService = allowed;
    d.playRewardAnimation = [this](int32_t) { ++animations; };
    // Uses the controller member, which is filled only after this callback is stored; the first
    // call comes later, once a button is shown.
    d.playAppear = [this] { controller->AppearStopped(); };  // the timeline ends at once here
    d.playDisappear = [] {};
    controller = std::make_unique<AdsButtonController>(d);
    // Both subscriptions come before Initialize, so that the first false status is recorded too.
    listening.Add(controller->DisplayStatus().Subscribe([this](const InGameRewardedAdDisplayStatus& s) { displayed.push_back(s.Displayed); }));
    listening.Add(controller->WantToShowInGameAdStream().Subscribe([this](const WantToShowInGameAd&) { ++asks; }));
    controller->Initialize();
  }
  ~AdsBed() {
    listening.Dispose();
    controller->Dispose();
  }
  // The index is stored before the signal, because the handler reads it during the call.
  void Level(int32_t index) {
    level = index;
    levelChanges.OnNext({});
  }
  void Result(AdRewardedResultType type) { results->subject.OnNext({Ads::RewardedAdSourceType::InGameAd, {}, "", type}); }
};

TEST(AdsButton, ShownWhileAnAdIsReadyFromTheMinimumLevelAndHiddenOtherwise) {
  AdsBed a;
  EXPECT_FALSE(a.controller->Visible());
  EXPECT_EQ(a.controller->ButtonLook().PriceText(), "+25");
  // An ad alone is not enough: there is no level yet, so the button stays hidden and no status is
  // sent.
  a.ready.SetValue(true);
  a.Level(0);
  EXPECT_FALSE(a.controller->Visible()) << "never on level index 0 with the minimum 1";
  a.Level(1);
  EXPECT_TRUE(a.controller->Visible());
  EXPECT_TRUE(a.controller->Interactable());
  a.ready.SetValue(false);
  EXPECT_FALSE(a.controller->Visible());
  a.ready.SetValue(true);
  EXPECT_TRUE(a.controller->Visible());
  // The first false comes from the start, then true at level 1, false when the ad is gone and true
  // when it is back. The re-check at level 0 adds nothing, as the button was already hidden.
  EXPECT_EQ(a.displayed, (std::vector<bool>{false, true, false, true}));
}

TEST(AdsButton, APressServesOneAdAndAWatchedAdPaysOnceEvenWhenItsResultComesTwice) {
  AdsBed a;
  a.ready.SetValue(true);
  a.Level(3);
  a.button->clicks.OnNext({});
  EXPECT_EQ(a.asks, 1);
  EXPECT_FALSE(a.controller->Interactable());
  // The press has set waitAndAnim, so this change is not acted on now. It takes effect in the
  // re-check after the coin animation.
  a.ready.SetValue(false);
  EXPECT_TRUE(a.controller->Visible()) << "frozen while the press is served";
  a.Result(AdRewardedResultType::Completed);
  // The first result cleared awaitingResult, so this one returns before the payment and the
  // animation: one row of 25 coins and one animation remain.
  a.Result(AdRewardedResultType::Completed);
  EXPECT_EQ(a.credits->done, (std::vector<Credits::Row>{{CurrencyType::Coins, CurrencyUpdateReason::EarnFromInGameAd, 25}}));
  EXPECT_EQ(a.animations, 1);
  EXPECT_TRUE(a.controller->Visible()) << "tested again only after the coin animation";
  a.controller->RewardAnimationEnded();
  EXPECT_FALSE(a.controller->Visible());
}

TEST(AdsButton, ASkippedOrFailedAdFreesTheButtonAtOnceAndPaysNothing) {
  for (auto type : {AdRewardedResultType::Skipped, AdRewardedResultType::Error}) {
    SCOPED_TRACE(static_cast<int>(type));
    // A new bed for each type, so the second round starts without the first one's press or
    // records.
    AdsBed a;
    a.ready.SetValue(true);
    a.Level(3);
    a.button->clicks.OnNext({});
    // The ad is still ready and level 3 is above the minimum 1, so the re-check finds the button
    // visible and just makes it pressable again.
    a.Result(type);
    EXPECT_TRUE(a.credits->done.empty());
    EXPECT_FALSE(a.controller->Serving());
    EXPECT_TRUE(a.controller->Interactable());
  }
}

TEST(AdsButton, APressWhileTheBoardIsBusyOrAChangeOutsideTheInGameMenuDoesNothing) {
  AdsBed a;
  a.ready.SetValue(true);
  a.Level(3);
  // The press returns before it sets a flag or sends a request, which is why the button stays
  // interactable.
  a.allowed->allowed = false;
  a.button->clicks.OnNext({});
  EXPECT_EQ(a.asks, 0);
  EXPECT_TRUE(a.controller->Interactable());

  a.menus->state.SetValue({MenuType::InGameMenu, MenuType::SplashMenu, TransitionState::Done, false});
  // Dropped because the in-game menu is closed. The hiding happens when the menu opens again below
  // and the re-check finds no ad ready.
  a.ready.SetValue(false);
  EXPECT_TRUE(a.controller->Visible()) << "keeps its last state outside the in-game menu";
  a.menus->state.SetValue({MenuType::SplashMenu, MenuType::InGameMenu, TransitionState::Done, false});
  EXPECT_FALSE(a.controller->Visible());
}

TEST(AdsButton, TheConfiguredRewardIsShownOnceTheValuesAreReadyAndIsWhatAWatchedAdPays) {
  AdsBed a;
  EXPECT_EQ(a.looks, (std::vector<std::string>{"+25"})) << "the built-in amount before the values are ready";
  // Changing the values shows nothing by itself; the look is built again when the ready signal
  // arrives, which adds the second entry.
  a.config->ints[AdsButtonController::kRewardKey] = 40;
  a.config->ints[AdsButtonController::kLevelMinKey] = 5;
  a.configReady.OnNext({});
  EXPECT_EQ(a.looks, (std::vector<std::string>{"+25", "+40"}));
  a.ready.SetValue(true);
  // Level 4 would pass the built-in minimum of 1 but not the configured 5, so this shows that the
  // minimum is read at each check. Level 5 meets it exactly.
  a.Level(4);
  EXPECT_FALSE(a.controller->Visible()) << "below the configured minimum level";
  a.Level(5);
  ASSERT_TRUE(a.controller->Visible());
  a.button->clicks.OnNext({});
  // The amount is read again when the result arrives, so the payment is the configured 40 and
  // matches the look.
  a.Result(AdRewardedResultType::Completed);
  EXPECT_EQ(a.credits->done, (std::vector<Credits::Row>{{CurrencyType::Coins, CurrencyUpdateReason::EarnFromInGameAd, 40}}));
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto
