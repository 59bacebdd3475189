/*
 * Declares the option side of the debug panel, where feature controllers are turned into lists of
 * named options that a registry can show. The container builds each object from its Inject list
 * and hands the objects registered as IDebugPanelOptionsCategory to DebugPanelOptions, which keeps
 * them sorted by short name. Turning a loader toggle on puts that category on the shared
 * DebugPanelRegistry, and from then on an option's setter or action calls straight into the feeder
 * or controller the category holds. SetUpLoader has to run before there are toggles to press.
 * Dependencies marked Optional can arrive as null, so code that uses them has to check first.
 */
#pragma once
/// The shipped game's option objects of the debug panel: the root object
/// (last completed level, autoplay, balances) with its loader, which offers
/// one "Load <category>" toggle per feature category and adds or withdraws
/// that category's object; the feature categories; and the installers: the
/// feeders in the composition root's row, the option side after the scene's
/// last row. Both run only in a run with the panel.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "debug/debug_feeders.h"
#include "debug/fake_users.h"
#include "debug/panel/debug_options.h"
#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "foundations/scenes/scene_loader.h"
#include "game/ingame/header/ingame_header.h"
#include "game/ingame/header/rewarded_ad_tip.h"
#include "game/levels/end/end_game_signals.h"
#include "game/lexical_iq/lexical_iq_controllers.h"
#include "meta/daily_reward/daily_reward_controllers.h"
#include "meta/themes/theme_controller.h"

namespace Lettora::Scripts::Runtime::DebugPanel {

using Brovik::DebugPanel::DebugOption;
using Brovik::DebugPanel::DebugPanelRegistry;
using Brovik::DebugPanel::IDebugOptionsObject;

struct DebugPanelOptionsNames {
  // Part of the key under which the panel files a category: the short name "Shop" becomes "1 -
  // Shop", and lookups have to spell it the same way. The leading digit also keeps feature
  // categories apart from the loader's own "9 - Load Options".
  static constexpr const char* CategoryNamePrefix = "1 - ";
  static constexpr const char* LoadOptions = "9 - Load Options";
};

/// A feature's option category, shown once its loading toggle is on.
class IDebugPanelOptionsCategory : public IDebugOptionsObject {
 public:
  /// The short name ("Shop"); its members' panel category is "1 - " followed by it.
  virtual std::string GetName() const = 0;
  // Not virtual, so an implementation decides only the short name and cannot drift from the shared
  // prefix. Options that a category files under this name disappear together when the category is
  // withdrawn.
  std::string CategoryName() const { return DebugPanelOptionsNames::CategoryNamePrefix + GetName(); }
};

/// Ordinal order of the short names.
struct DebugPanelOptionsCategoryComparer {
  // Compares the names and not the pointers, so two different objects with the same short name
  // count as equal and a map ordered by this would keep only one of them. Both pointers are
  // dereferenced, so neither may be null. The order is by character code: "A/B Testing" comes
  // before "Acquisition" because the slash has a lower code than the letter c.
  bool operator()(const std::shared_ptr<IDebugPanelOptionsCategory>& a,
                  const std::shared_ptr<IDebugPanelOptionsCategory>& b) const {
    return a->GetName() < b->GetName();
  }
};

// ---- tutorial feeders ----

class IDebugPanelInGame {
 public:
  virtual ~IDebugPanelInGame() = default;
  // Asks for the tutorial to be treated as unseen. The return type is void, so a caller cannot
  // tell whether a controller was there to receive the request.
  virtual void SetInGameRewardedAdTutorialAsNotShown() = 0;
  virtual void SetGiftTutorialAsNotShown() = 0;
};
class IDebugPanelEndGame {
 public:
  virtual ~IDebugPanelEndGame() = default;
  virtual void SetEndGameMultiplyScoreTutorialAsNotShown() = 0;
};

// Adapts two in-game controllers to the interface that the Tutorials category uses. Both are
// injected as optional, so either pointer may be null, and they are checked one by one: a missing
// gift controller does not stop the rewarded ad tutorial from being reset.
class DebugPanelInGameController final : public IDebugPanelInGame {
 public:
  using Inject = engine::di::Deps<engine::di::Optional<InGame::InGameRewardedAdTutorialController>,
                                  engine::di::Optional<InGame::InGameHeaderRewardsIconAndHomeButtonController>>;
  using Interfaces = engine::di::Interfaces<IDebugPanelInGame>;
  DebugPanelInGameController(std::shared_ptr<InGame::InGameRewardedAdTutorialController> rewardedAd,
                             std::shared_ptr<InGame::InGameHeaderRewardsIconAndHomeButtonController> gift)
      : rewardedAd_(std::move(rewardedAd)), gift_(std::move(gift)) {}
  void SetInGameRewardedAdTutorialAsNotShown() override {
    // Without this check the call would dereference null in a container that has no rewarded ad
    // tutorial. The press then simply has no effect.
    if (rewardedAd_) rewardedAd_->SetTutorialShown(false);
  }
  void SetGiftTutorialAsNotShown() override {
    if (gift_) gift_->SetTutorialShown(false);
  }

 private:
  std::shared_ptr<InGame::InGameRewardedAdTutorialController> rewardedAd_;
  std::shared_ptr<InGame::InGameHeaderRewardsIconAndHomeButtonController> gift_;
};

// The end-of-level counterpart of DebugPanelInGameController, kept as its own interface so that
// each side can be bound separately. Its single controller is optional too, and the call is a
// no-op when it is null.
class DebugPanelEndGameController final : public IDebugPanelEndGame {
 public:
  using Inject = engine::di::Deps<engine::di::Optional<EndGame::IEndGameMultiplyScoreTutorialController>>;
  using Interfaces = engine::di::Interfaces<IDebugPanelEndGame>;
  explicit DebugPanelEndGameController(std::shared_ptr<EndGame::IEndGameMultiplyScoreTutorialController> endGame)
      : endGame_(std::move(endGame)) {}
  void SetEndGameMultiplyScoreTutorialAsNotShown() override {
    if (endGame_) endGame_->SetEndGameMultiplyScoreTutorialShown(false);
  }

 private:
  std::shared_ptr<EndGame::IEndGameMultiplyScoreTutorialController> endGame_;
};

// ---- the root object ----

class DebugPanelOptions final : public IDebugOptionsObject {
 public:
  using Inject =
      engine::di::Deps<IDebugPanelLastCompletedLevelIdController, DebugPlayValues, IDebugPanelCurrenciesController,
                       engine::di::All<IDebugPanelOptionsCategory>, DebugPanelRegistry>;
  // Parameters follow the order of the Inject list above, as they do in the other classes here, so
  // a dependency has to be added at the same position in both. Construction only stores the
  // pointers. Nothing appears on the panel until the object is added to it or SetUpLoader runs.
  DebugPanelOptions(std::shared_ptr<IDebugPanelLastCompletedLevelIdController> lastLevel,
                    std::shared_ptr<DebugPlayValues> play, std::shared_ptr<IDebugPanelCurrenciesController> currencies,
                    engine::di::All<IDebugPanelOptionsCategory> allOptions, std::shared_ptr<DebugPanelRegistry> panel)
      : lastLevel_(std::move(lastLevel)),
        play_(std::move(play)),
        currencies_(std::move(currencies)),
        allOptions_(std::move(allOptions)),
        panel_(std::move(panel)) {}

  // The tests find the autoplay fields under "02 - AutoPlay" and the balances under "03 -
  // Currencies", so these category names are part of the contract. Writing an autoplay field
  // notifies subscribers even when the value stays the same.
  std::vector<DebugOption> Options() override;
  /// Adds the loading toggles once.
  void SetUpLoader();
  bool Loaded(const std::string& name) const;

 private:
  // Has to cope with a repeated value: the loader test switches "Load Shop" on twice and still
  // expects one option under "1 - Shop", then expects none after a single switch off.
  void SetLoaded(const std::shared_ptr<IDebugPanelOptionsCategory>& category, bool value);

  std::shared_ptr<IDebugPanelLastCompletedLevelIdController> lastLevel_;
  // Shared with whoever subscribes to its autoplay property, so an edit made on the panel reaches
  // them through this object and not through a copy.
  std::shared_ptr<DebugPlayValues> play_;
  std::shared_ptr<IDebugPanelCurrenciesController> currencies_;
  // The full set as injected, in whatever order it was registered. The sorted view used for the
  // toggles is the map below.
  engine::di::All<IDebugPanelOptionsCategory> allOptions_;
  std::shared_ptr<DebugPanelRegistry> panel_;
  // Walking this map gives the toggles in name order, whatever the order of registration. The keys
  // are shared pointers, so a category stays alive while it is switched off and absent from the
  // panel. Short names must be unique, because the comparer treats equal names as the same key.
  std::map<std::shared_ptr<IDebugPanelOptionsCategory>, bool, DebugPanelOptionsCategoryComparer> optionsToLoad_;
  bool optionsLoaded_ = false;
};

/// Shows the root object, starts the loader and keeps the last completed
/// level's control in step with the player's progress.
class DebugPanelOptionsController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<::User::IDebugPanelLastCompletedLevelIdStream, DebugPanelOptions, DebugPanelRegistry>;
  DebugPanelOptionsController(std::shared_ptr<::User::IDebugPanelLastCompletedLevelIdStream> lastLevel,
                              std::shared_ptr<DebugPanelOptions> options, std::shared_ptr<DebugPanelRegistry> panel)
      : lastLevel_(std::move(lastLevel)), options_(std::move(options)), panel_(std::move(panel)) {}

 protected:
  // Hook inherited from AbstractController, overridden as protected so that outside code cannot
  // call it through this class. The work on the panel belongs here and not in the constructor,
  // which only stores its dependencies.
  void InitializeController() override;

 private:
  std::shared_ptr<::User::IDebugPanelLastCompletedLevelIdStream> lastLevel_;
  std::shared_ptr<DebugPanelOptions> options_;
  std::shared_ptr<DebugPanelRegistry> panel_;
};

// ---- the categories ----

#define LETTORA_DEBUG_CATEGORY(Class, ShortName)        \
  static constexpr const char* Name = ShortName;        \
  std::string GetName() const override { return Name; } \
  using Interfaces = engine::di::Interfaces<IDebugPanelOptionsCategory>

class DebugPanelOptionsAnimationRewards final : public IDebugPanelOptionsCategory {
 public:
  // The macro supplies the Name constant, the GetName override and the Interfaces alias. That
  // alias registers the class as an IDebugPanelOptionsCategory, the type DebugPanelOptions
  // collects, so a category without it would get no toggle. The macro's last line has no
  // semicolon, which is why each use ends with one.
  LETTORA_DEBUG_CATEGORY(DebugPanelOptionsAnimationRewards, "Animation Rewards");
  using Inject = engine::di::Deps<IDebugPanelAnimationRewards>;
  explicit DebugPanelOptionsAnimationRewards(std::shared_ptr<IDebugPanelAnimationRewards> tester)
      : tester_(std::move(tester)) {}
  std::vector<DebugOption> Options() override;
  // Starts off. In the tester a discount replaces the credited item: a plain GiftHint credits 1
  // BonusHint, while a discounted one credits nothing and starts the RevealLetter timed discount.
  bool AnimationWithDiscount = false;

 private:
  std::shared_ptr<IDebugPanelAnimationRewards> tester_;
};

class DebugPanelOptionsDailyReward final : public IDebugPanelOptionsCategory {
 public:
  LETTORA_DEBUG_CATEGORY(DebugPanelOptionsDailyReward, "Daily Rewards");
  using Inject =
      engine::di::Deps<IDebugPanelDailyRewardController,
                       engine::di::Optional<DailyReward::DailyRewardAvailableController>, engine::io::IPreferences>;
  // The feeder and the preferences are required, while availability may be null. The category can
  // therefore be built in a container that has no DailyRewardAvailableController.
  DebugPanelOptionsDailyReward(std::shared_ptr<IDebugPanelDailyRewardController> feeder,
                               std::shared_ptr<DailyReward::DailyRewardAvailableController> availability,
                               std::shared_ptr<engine::io::IPreferences> preferences)
      : feeder_(std::move(feeder)), availability_(std::move(availability)), preferences_(std::move(preferences)) {}
  std::vector<DebugOption> Options() override;
  /// The wheel's free spin is offered again at once.
  void ResetDailyReward();

 private:
  std::shared_ptr<IDebugPanelDailyRewardController> feeder_;
  // Null when the container has no such controller, so check it before each use.
  std::shared_ptr<DailyReward::DailyRewardAvailableController> availability_;
  std::shared_ptr<engine::io::IPreferences> preferences_;
};

class DebugPanelOptionsPremiumDailyReward final : public IDebugPanelOptionsCategory {
 public:
  LETTORA_DEBUG_CATEGORY(DebugPanelOptionsPremiumDailyReward, "Premium Daily Reward");
  using Inject = engine::di::Deps<IDebugPanelPremiumDailyRewardController>;
  explicit DebugPanelOptionsPremiumDailyReward(std::shared_ptr<IDebugPanelPremiumDailyRewardController> feeder)
      : feeder_(std::move(feeder)) {}
  std::vector<DebugOption> Options() override;

 private:
  std::shared_ptr<IDebugPanelPremiumDailyRewardController> feeder_;
};

class DebugPanelOptionsShop final : public IDebugPanelOptionsCategory {
 public:
  LETTORA_DEBUG_CATEGORY(DebugPanelOptionsShop, "Shop");
  using Inject = engine::di::Deps<IDebugPanelTwoForOneShopOfferController, IDebugPanelFlashSalesController,
                                  IDebugPanelDiscountController>;
  // All three feeders are plain dependencies, unlike the optional ones elsewhere, so the Shop
  // category relies on each of them being bound before it is built.
  DebugPanelOptionsShop(std::shared_ptr<IDebugPanelTwoForOneShopOfferController> twoForOne,
                        std::shared_ptr<IDebugPanelFlashSalesController> flashSales,
                        std::shared_ptr<IDebugPanelDiscountController> discounts)
      : twoForOne_(std::move(twoForOne)), flashSales_(std::move(flashSales)), discounts_(std::move(discounts)) {}
  std::vector<DebugOption> Options() override;

 private:
  std::shared_ptr<IDebugPanelTwoForOneShopOfferController> twoForOne_;
  std::shared_ptr<IDebugPanelFlashSalesController> flashSales_;
  std::shared_ptr<IDebugPanelDiscountController> discounts_;
};

class DebugPanelOptionsPopups final : public IDebugPanelOptionsCategory {
 public:
  LETTORA_DEBUG_CATEGORY(DebugPanelOptionsPopups, "Popups");
  using Inject = engine::di::Deps<IDebugPanelPopupController>;
  explicit DebugPanelOptionsPopups(std::shared_ptr<IDebugPanelPopupController> popups) : popups_(std::move(popups)) {}
  std::vector<DebugOption> Options() override;

 private:
  std::shared_ptr<IDebugPanelPopupController> popups_;
};

class DebugPanelOptionsLexicalIQ final : public IDebugPanelOptionsCategory {
 public:
  LETTORA_DEBUG_CATEGORY(DebugPanelOptionsLexicalIQ, "Lexical IQ");
  using Inject = engine::di::Deps<engine::di::Optional<LexicalIQ::LexicalIQCurrentUserRecordedValuesHistoryController>>;
  // The only dependency is optional, so the category can exist, and be offered by the loader, with
  // a null history. Its options have to allow for that.
  explicit DebugPanelOptionsLexicalIQ(
      std::shared_ptr<LexicalIQ::LexicalIQCurrentUserRecordedValuesHistoryController> history)
      : history_(std::move(history)) {}
  std::vector<DebugOption> Options() override;

 private:
  std::shared_ptr<LexicalIQ::LexicalIQCurrentUserRecordedValuesHistoryController> history_;
};

class DebugPanelOptionsMissions final : public IDebugPanelOptionsCategory {
 public:
  LETTORA_DEBUG_CATEGORY(DebugPanelOptionsMissions, "Missions");
  using Inject = engine::di::Deps<IDebugPanelMissionController>;
  explicit DebugPanelOptionsMissions(std::shared_ptr<IDebugPanelMissionController> missions)
      : missions_(std::move(missions)) {}
  std::vector<DebugOption> Options() override;

 private:
  std::shared_ptr<IDebugPanelMissionController> missions_;
};

class DebugPanelOptionsQuiz final : public IDebugPanelOptionsCategory {
 public:
  LETTORA_DEBUG_CATEGORY(DebugPanelOptionsQuiz, "Quiz");
  using Inject = engine::di::Deps<IDebugPanelQuizSaveController>;
  explicit DebugPanelOptionsQuiz(std::shared_ptr<IDebugPanelQuizSaveController> quiz) : quiz_(std::move(quiz)) {}
  std::vector<DebugOption> Options() override;

 private:
  std::shared_ptr<IDebugPanelQuizSaveController> quiz_;
};

class DebugPanelOptionsSaveData final : public IDebugPanelOptionsCategory {
 public:
  LETTORA_DEBUG_CATEGORY(DebugPanelOptionsSaveData, "SaveData");
  using Inject =
      engine::di::Deps<IDebugPanelDailyGameSaveClearController, engine::di::Optional<Common::ISceneLoaderStream>>;
  DebugPanelOptionsSaveData(std::shared_ptr<IDebugPanelDailyGameSaveClearController> daily,
                            std::shared_ptr<Common::ISceneLoaderStream> scenes)
      : daily_(std::move(daily)), scenes_(std::move(scenes)) {}
  std::vector<DebugOption> Options() override;

 private:
  std::shared_ptr<IDebugPanelDailyGameSaveClearController> daily_;
  // Optional, so possibly null, whereas daily_ is required.
  std::shared_ptr<Common::ISceneLoaderStream> scenes_;
};

class DebugPanelOptionsTutorial final : public IDebugPanelOptionsCategory {
 public:
  LETTORA_DEBUG_CATEGORY(DebugPanelOptionsTutorial, "Tutorials");
  using Inject = engine::di::Deps<IDebugPanelInGame, IDebugPanelEndGame>;
  // Neither interface is optional here, because the absent case is dealt with one level down:
  // DebugPanelInGameController and DebugPanelEndGameController exist even when the tutorials they
  // wrap do not.
  DebugPanelOptionsTutorial(std::shared_ptr<IDebugPanelInGame> inGame, std::shared_ptr<IDebugPanelEndGame> endGame)
      : inGame_(std::move(inGame)), endGame_(std::move(endGame)) {}
  std::vector<DebugOption> Options() override;

 private:
  std::shared_ptr<IDebugPanelInGame> inGame_;
  std::shared_ptr<IDebugPanelEndGame> endGame_;
};

class DebugPanelOptionsAbTesting final : public IDebugPanelOptionsCategory {
 public:
  // The short name is also the sort key and the toggle's label, giving "Load A/B Testing" and the
  // panel category "1 - A/B Testing". Renaming it changes all three.
  LETTORA_DEBUG_CATEGORY(DebugPanelOptionsAbTesting, "A/B Testing");
  using Inject = engine::di::Deps<engine::io::IPreferences>;
  explicit DebugPanelOptionsAbTesting(std::shared_ptr<engine::io::IPreferences> preferences)
      : preferences_(std::move(preferences)) {}
  std::vector<DebugOption> Options() override;

 private:
  std::shared_ptr<engine::io::IPreferences> preferences_;
};

class DebugPanelOptionsAcquisition final : public IDebugPanelOptionsCategory {
 public:
  LETTORA_DEBUG_CATEGORY(DebugPanelOptionsAcquisition, "Acquisition");
  using Inject = engine::di::Deps<engine::di::Optional<Themes::IGreenBackgroundService>, DebugPlayValues>;
  DebugPanelOptionsAcquisition(std::shared_ptr<Themes::IGreenBackgroundService> green,
                               std::shared_ptr<DebugPlayValues> play)
      : green_(std::move(green)), play_(std::move(play)) {}
  std::vector<DebugOption> Options() override;

 private:
  // Null when no green background service is bound. play_ is required, so options built on it work
  // either way.
  std::shared_ptr<Themes::IGreenBackgroundService> green_;
  std::shared_ptr<DebugPlayValues> play_;
};

class DebugPanelOptionsLeaderboard final : public IDebugPanelOptionsCategory {
 public:
  LETTORA_DEBUG_CATEGORY(DebugPanelOptionsLeaderboard, "Leaderboard");
  using Inject = engine::di::Deps<FakeUserGameIdProvider, DebugPanelFakeScoreController>;
  // Depends on two concrete classes and not on feeder interfaces, so a test of this category has
  // to supply the real types.
  DebugPanelOptionsLeaderboard(std::shared_ptr<FakeUserGameIdProvider> ids,
                               std::shared_ptr<DebugPanelFakeScoreController> fake)
      : ids_(std::move(ids)), fake_(std::move(fake)) {}
  std::vector<DebugOption> Options() override;

 private:
  std::shared_ptr<FakeUserGameIdProvider> ids_;
  std::shared_ptr<DebugPanelFakeScoreController> fake_;
};

#undef LETTORA_DEBUG_CATEGORY

// ---- installers ----

/// The feeders and the board's play values (the composition root's row).
void InstallDebugPanelFeeders(engine::di::Container& container);
/// The panel, the root object, its controller and the categories; the board's
/// play values and the facade's user id rebound to the panel's (after the
/// composition root's last row, so the rebinding holds).
void InstallDebugPanelOptions(engine::di::Container& container);

}  // namespace Lettora::Scripts::Runtime::DebugPanel
