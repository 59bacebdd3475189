/*
 * Replaces the services around the theme controllers with in-memory values and subjects, so a test
 * sets the inputs and sees the effects within the same call. A coin purchase goes through the
 * wallet, which changes the balance and then sends the update; a video purchase waits in the list
 * of requests until the test sends a result. Either way the purchase ends up in the save double,
 * whose property tells its subscribers. The last two classes keep no state and answer that there
 * is nothing to unlock or load.
 */
#pragma once
// Doubles around the colour themes for tests: the theme save, a wallet of
// coins and stars that tells its changes, rewarded videos finished on demand,
// the coin price, and the two stand-ins of a game without themes.

#include <memory>
#include <vector>

#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "meta/themes/theme_save_controller.h"
#include "meta/themes/theme_unlock.h"
#include "meta/themes/theme_unlocked_controller.h"

namespace Lettora::Scripts::Runtime::Themes::test_kit {

class ThemeSaveDouble final : public IThemeSaveServices {
 public:
  const engine::rx::IReadOnlyReactiveProperty<RewardedVideoThemeSave>& CurrentSave() const override { return save; }
  // Works on a copy and puts it back whole, since subscribers are told by the property and not by
  // a change inside its value. The forced notification reaches them even when the count stays the
  // same, as it does at the int32 maximum.
  void IncrementUnlockedValue(const ColorsAndBackGround& theme) override {
    RewardedVideoThemeSave next = save.Value();
    next.IncrementUnlockedValue(theme.Id);
    save.SetValueAndForceNotify(next);
  }
  // Public so that a test can seed purchases before the controller starts.
  engine::rx::ReactiveProperty<RewardedVideoThemeSave> save;
};

/// Coins and stars; every change is told, as the balances tell theirs.
class ThemeWallet final : public Currencies::ICurrenciesCurrentValueController,
                          public Currencies::ICurrenciesBalanceController,
                          public Currencies::ICurrencyUpdateStream {
 public:
  void Init() override {}
  // Any type other than Stars is answered with the coins.
  const engine::rx::IReadOnlyReactiveProperty<int32_t>& CurrencyCurrentValue(Currencies::CurrencyType type) const override {
    return type == Currencies::CurrencyType::Stars ? stars : coins;
  }
  const std::vector<Currencies::CurrencyType>& CurrencyTypes() const override { return types; }
  std::string GetBalancePrefKey(Currencies::CurrencyType) const override { return {}; }
  std::string GetCurrencyName(Currencies::CurrencyType) const override { return {}; }
  // The amount is signed: positive earns, negative spends. With 50 coins, -100 is refused without
  // a word: no change, no update and no return value, so the caller has to look at the balance. An
  // amount of 0 passes and still sends an update.
  void TryTransaction(Currencies::CurrencyType type, Currencies::CurrencyUpdateReason reason, int32_t amount) override {
    auto& balance = type == Currencies::CurrencyType::Stars ? stars : coins;
    if (balance.Value() + amount < 0) return;  // refused
    // Set before the update goes out, so an observer that reads the balance finds the same number
    // as in the update.
    balance.SetValue(balance.Value() + amount);
    updates.OnNext({reason, type, amount, balance.Value()});
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Currencies::CurrencyUpdate> observer) override {
    return updates.SubscribeObserver(std::move(observer));
  }
  engine::rx::ReactiveProperty<int32_t> coins{0};
  engine::rx::ReactiveProperty<int32_t> stars{0};
  std::vector<Currencies::CurrencyType> types{Currencies::CurrencyType::Coins, Currencies::CurrencyType::Stars};
  engine::rx::Subject<Currencies::CurrencyUpdate> updates;
};

/// Rewarded videos asked for, each finished when the test says.
class ThemeVideos final : public Common::Application::IAdRewardedResultStream<Ads::RewardedAdSourceType>,
                          public AdsPackageToTemplateWrapper::IRewardedVideoPlayer<Ads::RewardedAdSourceType> {
 public:
  // Only records the placement; no result arrives until Finish is called or a test sends one
  // through results.
  void Play(Ads::RewardedAdSourceType origin) override { asked.push_back(origin); }
  // Reports for the placement asked for last, so Play must have been called before: on an empty
  // list there is no last element to read. The request is not removed, and several results can
  // follow one Play.
  void Finish(Common::Application::AdRewardedResultType type) {
    results.OnNext({asked.back(), Common::Optionals::Empty<std::string>(), "", type});
  }
  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<Common::Application::AdRewardedResult<Ads::RewardedAdSourceType>> observer) override {
    return results.SubscribeObserver(std::move(observer));
  }
  std::vector<Ads::RewardedAdSourceType> asked;
  // Public so that a test can also send the result of a placement that was not the last one asked
  // for.
  engine::rx::Subject<Common::Application::AdRewardedResult<Ads::RewardedAdSourceType>> results;
};

/// Every int value is the built-in theme price.
class ThemePrice final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  std::string GetStringValue(std::string_view) const override { return {}; }
  int64_t GetLongValue(std::string_view) const override { return 0; }
  bool HasStringValue(std::string_view) const override { return false; }
  // Only the coin price counts as configured, and it is present as an int only; a lookup as text
  // or as a long gets an empty string or 0.
  bool HasIntValue(std::string_view key) const override { return key == "unlock_theme_gold_coins_value"; }
  // The price of 100 turns a balance of 150 coins into 50 and makes a second purchase fail.
  int32_t GetIntValue(std::string_view) const override { return 100; }
  double GetDoubleValue(std::string_view) const override { return 0; }
  double GetFloatValue(std::string_view) const override { return 0; }
  bool GetBoolValue(std::string_view) const override { return false; }
};

/// A game without star themes: the theme table is past its end, no star gain unlocks a theme and no background loads.
class EveryStarThemeUnlocked final : public EndGame::IEndGameRewardsService, public IStarThemesUnlocks, public IThemesServices {
 public:
  using Interfaces = engine::di::Interfaces<IStarThemesUnlocks, IThemesServices>;
  EndGame::Step FirstStep() const override { return {}; }
  // An empty step is also what the real controller answers once every threshold is reached, which
  // stops the bar.
  Common::Optional<EndGame::Step> GetCurrentStep(int32_t) const override { return Common::Optionals::Empty<EndGame::Step>(); }
  Common::Optional<EndGame::Step> GetNextStep(int32_t) const override { return Common::Optionals::Empty<EndGame::Step>(); }
  int32_t ZeroStarsFromNbStars(int32_t) const override { return 0; }
  int32_t MaxStarsStepFromStars(int32_t) const override { return 0; }
  Common::Optional<ColorsAndBackGround> GetUnlockedThemeWithStars(int32_t, int32_t) const override {
    return Common::Optionals::Empty<ColorsAndBackGround>();
  }
  Common::Optional<ColorsAndBackGround> LastUnlockedTheme() const override { return Common::Optionals::Empty<ColorsAndBackGround>(); }
  // The callback is dropped without being called, so a caller must not wait for it, not even for
  // an empty sprite.
  void GetBackgroundSprite(const std::string&, std::function<void(engine::scene::SpriteRef)>) override {}
};

/// No theme is ever next and no icon loads.
class NoThemeToUnlock final : public IThemeUnlockedController, public IThemeBackgroundsIconsServices {
 public:
  using Interfaces = engine::di::Interfaces<IThemeUnlockedController, IThemeBackgroundsIconsServices>;
  Common::Optional<ColorsAndBackGround> GetNextThemeToUnlockWithStars(int32_t) const override {
    return Common::Optionals::Empty<ColorsAndBackGround>();
  }
  // As with the background sprite above, the callback never runs.
  void GetBackgroundIcon(const std::string&, std::function<void(engine::scene::SpriteRef)>) override {}
};

}  // namespace Lettora::Scripts::Runtime::Themes::test_kit
