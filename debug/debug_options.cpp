/*
 * Builds the rows of the debug panel and binds what stands behind them. A row joins a label to
 * lambdas that read or write through a feeder, a service or the preferences; they run long after
 * the list was built, so they capture the owner's pointer and copies, not references to locals.
 * The root object supplies the rows present from the start and one load toggle for each category,
 * whose own rows are on the panel only while its toggle is on. The options installer relies on the
 * feeders' installer, since it resolves the play values bound there.
 */
#include "debug/debug_options.h"

#include <utility>

#include "engine/core/log.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/daily_reward/daily_reward_model.h"
#include "telemetry/ab_testing/ab_testing_controller.h"

namespace Lettora::Scripts::Runtime::DebugPanel {

using Animations::TimedDiscountType;
using O = DebugOption;

namespace {
// The category names of the root object's rows. Rows belong together by carrying the same text, so
// each name is kept in one place.
constexpr const char* kLastLevel = "00 - Last Completed Level";
constexpr const char* kAutoPlay = "02 - AutoPlay";
constexpr const char* kCurrencies = "03 - Currencies";
std::string Cat(const IDebugPanelOptionsCategory& c) { return c.CategoryName(); }
}  // namespace

// ---- the root object ----

std::vector<DebugOption> DebugPanelOptions::Options() {
  // The getters and setters below capture this, so the root object has to outlive the rows it
  // returns. The container holds it as a single instance.
  std::vector<DebugOption> out;
  out.push_back(O::Int(
      kLastLevel, "LastCompletedLevelIndex", [this] { return lastLevel_->GetLastLevelIndex(); },
      [this](int32_t v) { lastLevel_->SetLastLevelIndex(v); }));
  // Every write notifies the board, even one that changes nothing.
  auto write = [this](auto change) {
    // Works on a copy of the whole config, changes one field and stores the copy back, so the
    // other three settings survive. Enabling autoplay, for example, leaves the start delay at 3
    // seconds.
    auto config = play_->autoplay.Value();
    change(config);
    play_->autoplay.SetValueAndForceNotify(config);
  };
  // The setter captures write by value because write is a local of this function and the row lives
  // on. The copy still reaches the same play values through this.
  out.push_back(O::Bool(
      kAutoPlay, "AutoplayEnabled", [this] { return play_->autoplay.Value().Enabled; },
      [write](bool v) { write([v](AutomaticPlayConfig& c) { c.Enabled = v; }); }));
  out.push_back(O::Float(
      kAutoPlay, "StartDelayInSeconds", [this] { return play_->autoplay.Value().StartDelayInSeconds; },
      [write](float v) { write([v](AutomaticPlayConfig& c) { c.StartDelayInSeconds = v; }); }, "Start Delay"));
  out.push_back(O::Float(
      kAutoPlay, "DelayBetweenLettersInSeconds",
      [this] { return play_->autoplay.Value().DelayBetweenLettersInSeconds; },
      [write](float v) { write([v](AutomaticPlayConfig& c) { c.DelayBetweenLettersInSeconds = v; }); }, "Delay Letters",
      0.05f));
  out.push_back(O::Float(
      kAutoPlay, "DelayBetweenWordsInSeconds", [this] { return play_->autoplay.Value().DelayBetweenWordsInSeconds; },
      [write](float v) { write([v](AutomaticPlayConfig& c) { c.DelayBetweenWordsInSeconds = v; }); }, "Delay Words"));
  // The numbers are passed to the currencies feeder as they stand, so they have to agree with the
  // game's currency types. They are not a plain count: the list goes from 8 to 10, and a position
  // in the array must not be used in their place.
  const std::pair<const char*, int32_t> currencies[] = {
      {"Coins", 1},       {"RevealWord", 2},    {"Hint", 3},         {"Shuffle", 4},        {"Stars", 5},
      {"TripleStars", 6}, {"TreasureChest", 7}, {"CrescentMoon", 8}, {"PrestigePoints", 10}};
  for (const auto& [name, type] : currencies) {
    // The type is copied into both lambdas, as the array is gone when they run. A typed value goes
    // through SetCurrencyValue as the new balance, so entering -20 for Hint leaves 0.
    out.push_back(O::Int(
        kCurrencies, name, [this, type = type] { return currencies_->GetCurrencyValue(type); },
        [this, type = type](int32_t v) { currencies_->SetCurrencyValue(type, v); }, {},
        type == 1 || type == 5 ? 100.0f : 1.0f));
  }
  return out;
}

void DebugPanelOptions::SetUpLoader() {
  // The toggles are added once only. A second call would clear the map, forget which categories
  // are loaded and put the same toggles on the panel again.
  if (optionsLoaded_) return;
  optionsToLoad_.clear();
  // Every category starts as not loaded. All entries are in place before the first toggle is made,
  // because the toggles look their state up in this map.
  for (const auto& category : allOptions_) optionsToLoad_.emplace(category, false);
  int32_t i = 0;
  for (const auto& [category, loaded] : optionsToLoad_) {
    // A copy of the shared pointer for the lambdas to own, since category is only a name for the
    // map's entry in this pass of the loop. The toggle then reads its state from the map each time
    // and so shows what SetLoaded last stored.
    auto key = category;
    DebugOption toggle = O::Bool(
        DebugPanelOptionsNames::LoadOptions, "Load " + key->GetName(), [this, key] { return optionsToLoad_.at(key); },
        [this, key](bool v) { SetLoaded(key, v); });
    // Numbers the toggles 0, 1, 2 and so on in the map's order, so that they sort in the order in
    // which they are added.
    toggle.sortPriority = i++;
    panel_->AddOption(std::move(toggle));
  }
  optionsLoaded_ = true;
}

void DebugPanelOptions::SetLoaded(const std::shared_ptr<IDebugPanelOptionsCategory>& category, bool value) {
  // A reference into the map, so the assignments below change the stored state. A category that is
  // not in the map makes at() throw.
  bool& loaded = optionsToLoad_.at(category);
  // Only a real change reaches the panel. Switching on twice adds the rows once, and switching off
  // a category that was never loaded removes nothing. The flag follows the panel call, so it turns
  // only after that call has returned.
  if (value && !loaded) {
    panel_->AddOptionContainer(category);
    loaded = true;
  } else if (!value && loaded) {
    panel_->RemoveOptionContainer(category);
    loaded = false;
  }
}

// Looks a category up by its GetName() text and stops at the first match. An unknown name gives
// false, the same answer as a known category that is switched off, and so does a call made before
// SetUpLoader.
bool DebugPanelOptions::Loaded(const std::string& name) const {
  for (const auto& [category, loaded] : optionsToLoad_)
    if (category->GetName() == name) return loaded;
  return false;
}

void DebugPanelOptionsController::InitializeController() {
  // The root rows go on first, then the load toggles. The categories themselves are not added here
  // but wait for their toggles.
  panel_->AddOptionContainer(options_);
  options_->SetUpLoader();
  // The last completed level can change outside the panel, so each change refreshes the rows on
  // display. The subscription is put into Disposable because its lambda uses this and must not
  // outlive the controller.
  Disposable.Add(lastLevel_->Subscribe([this](int32_t) { panel_->Refresh(); }));
}

// ---- the categories ----

std::vector<DebugOption> DebugPanelOptionsAnimationRewards::Options() {
  using A = IDebugPanelAnimationRewards;
  std::vector<DebugOption> out;
  out.push_back(O::Bool(
      Cat(*this), "AnimationWithDiscount", [this] { return AnimationWithDiscount; },
      [this](bool v) { AnimationWithDiscount = v; }));
  // The buttons in the panel's order: the bundle with one bonus and no coin before the one with a coin.
  const A::Action order[] = {A::Coins,        A::GiftCoins,          A::Reveal,      A::Hint,        A::Shuffle,
                             A::GiftReveal,   A::GiftHint,           A::GiftShuffle, A::StopAds,     A::StopAdsSpecial,
                             A::TripleStars,  A::BonusWord,          A::FlashSales,  A::Coffre,      A::AvatarsSolo,
                             A::AvatarsDuo,   A::AvatarsQuad,        A::AvatarsWP,   A::AvatarsGold, A::Bundle3Bonus,
                             A::Bundle2Bonus, A::Bundle1BonusNoCoin, A::Bundle1Bonus};
  // Only the actions listed in the array above get a button, so a new action has to be placed
  // there by hand as well.
  for (const A::Action action : order) {
    // Works out when the row is built whether the action is a gift bonus, but the lambda reads the
    // discount switch at the press. With the switch on, GiftHint plays with a discount and Hint
    // without; turning it off affects the next press without rebuilding the rows.
    const bool gift = action == A::GiftReveal || action == A::GiftHint || action == A::GiftShuffle;
    out.push_back(O::Action(Cat(*this), AnimationButtonName(action),
                            [this, action, gift] { tester_->Play(action, gift && AnimationWithDiscount); }));
  }
  return out;
}

void DebugPanelOptionsDailyReward::ResetDailyReward() {
  // The stored date goes first and is saved before the availability is checked, so that the check
  // runs with the date already gone. Without an availability controller only the stored date is
  // cleared.
  preferences_->DeleteKey(DailyReward::DailyRewardPlayerPrefKeys::LastConsumedDateTime);
  preferences_->Save();
  if (availability_) availability_->CheckAvailability();
}

std::vector<DebugOption> DebugPanelOptionsDailyReward::Options() {
  using N = IDebugPanelDailyRewardController;
  std::vector<DebugOption> out;
  out.push_back(O::Action(
      Cat(*this), "ResetDailyReward", [this] { ResetDailyReward(); }, "Reset Daily Reward"));
  // The first text is the row's name and the second the label on display. Both are plain strings,
  // so swapping them would compile without complaint.
  const std::tuple<const char*, const char*, N::Next> next[] = {
      {"NextDailyRewardIsCoin", "Next is Coin", N::Coin},
      {"NextDailyRewardIsHint", "Next is Hint", N::Hint},
      {"NextDailyRewardIsRevealWord", "Next is Reveal Word", N::RevealWord},
      {"NextDailyRewardIsShuffle", "Next is Shuffle", N::Shuffle},
      {"NextDailyRewardIsTimeDiscountHint", "Next is Time Discount Hint", N::TimedDiscountHint},
      {"NextDailyRewardIsTimeDiscountRevealWord", "Next is Time Discount Reveal Word", N::TimedDiscountRevealWord},
      {"NextDailyRewardIsTimeDiscountShuffle", "Next is Time Discount Shuffle", N::TimedDiscountShuffle},
      {"NextDailyRewardIsTimeDiscountStars", "Next is Time Discount Stars", N::TimedDiscountStars},
      {"NextDailyRewardIsShopFlashSale", "Next is Shop Flash Sale", N::ShopFlashSale},
      {"NextDailyRewardIsTripleStars", "Next is Triple Stars", N::TripleStars}};
  for (const auto& [name, display, which] : next)
    out.push_back(O::Action(
        Cat(*this), name, [this, which = which] { feeder_->SetNextRewardAs(which); }, display));
  return out;
}

std::vector<DebugOption> DebugPanelOptionsPremiumDailyReward::Options() {
  using E = IDebugPanelPremiumDailyRewardController;
  std::vector<DebugOption> out;
  // These six are events and share one lambda shape around Push. The spin is left out of the table
  // because it has a method of its own that acts on the wheel directly.
  const std::tuple<const char*, const char*, E::Event> events[] = {
      {"NextPremiumDailyRewardIsCoin", "Next reward is Coin", E::Coin},
      {"NextPremiumDailyRewardIsHint", "Next reward is Hint", E::Hint},
      {"NextPremiumDailyRewardIsRevealWord", "Next reward is Reveal Word", E::RevealWord},
      {"NextPremiumDailyRewardIsShuffle", "Next reward is Shuffle", E::Shuffle},
      {"NextPremiumDailyRewardIsBundle", "Next reward is Bundle", E::Bundle},
      {"Open", "Open the Popup (only on splash screen)", E::OpenPopup}};
  for (const auto& [name, display, event] : events)
    out.push_back(O::Action(
        Cat(*this), name, [this, event = event] { feeder_->Push(event); }, display));
  out.push_back(O::Action(
      Cat(*this), "AddSpin", [this] { feeder_->AddSpin(); }, "Add spin"));
  return out;
}

std::vector<DebugOption> DebugPanelOptionsShop::Options() {
  std::vector<DebugOption> out;
  out.push_back(O::Action(
      Cat(*this), "StartNewOffer", [this] { twoForOne_->StartNewOffer(); }, "Start new 2 for 1 offer"));
  out.push_back(O::Action(
      Cat(*this), "ResetOffer", [this] { twoForOne_->ResetOffer(); }, "Reset new 2 for 1 offer"));
  out.push_back(O::Action(
      Cat(*this), "SetInCooldown", [this] { twoForOne_->SetInCooldown(); }, "Set In Cooldozn 2 for 1 offer"));
  // The end time is worked out inside the lambda, at the press and not when the rows are built.
  // Pressed at 18:00 on the 3rd, the sales run until 18:00 on the 4th.
  out.push_back(O::Action(Cat(*this), "SetFlashSalesFor24H",
                          [this] { flashSales_->SetFlashSalesEndTime(flashSales_->Now().AddDays(1)); }));
  out.push_back(O::Action(Cat(*this), "SetFlashSalesEnd10Seconds",
                          [this] { flashSales_->SetFlashSalesEndTime(flashSales_->Now().AddSeconds(10)); }));
  // An end time of now is not later than now, so the running sales stop at the press.
  out.push_back(
      O::Action(Cat(*this), "EndFlashSales", [this] { flashSales_->SetFlashSalesEndTime(flashSales_->Now()); }));
  // Sets the earliest date there is, which also leaves no sale active. Unlike the button above, it
  // does not leave the moment of the press behind as the end time.
  out.push_back(O::Action(Cat(*this), "ResetFlashSalesEndTime",
                          [this] { flashSales_->SetFlashSalesEndTime(engine::core::DateTime::MinValue()); }));
  const std::pair<const char*, TimedDiscountType> discounts[] = {
      {"SetTimedDiscountForBonusWordStarBoostFor1Minute", TimedDiscountType::BonusWordStarBoost},
      {"SetTimedDiscountForRevealWordFor1Minute", TimedDiscountType::RevealWord},
      {"SetTimedDiscountForRevealLetterFor1Minute", TimedDiscountType::RevealLetter},
      {"SetTimedDiscountForShuffleFor1Minute", TimedDiscountType::Shuffle},
      {"SetTimedDiscountForAdFreeDoubleStarsFor1Minute", TimedDiscountType::AdFreeDoubleStars},
      {"SetTimedDiscountForAdFreeTripleStarsFor1Minute", TimedDiscountType::AdFreeTripleStars}};
  for (const auto& [name, type] : discounts)
    out.push_back(O::Action(Cat(*this), name, [this, type = type] { discounts_->SetTimedDiscountFor1Minute(type); }));
  return out;
}

std::vector<DebugOption> DebugPanelOptionsPopups::Options() {
  // Of the numbers ShowPopup accepts, 7 takes the route of the rating popup, while 24 and 20
  // travel as requests for the popup queue.
  return {O::Action(
              Cat(*this), "ShowRateTheGamePopup", [this] { popups_->ShowPopup(7); }, "Rate game popup"),
          O::Action(
              Cat(*this), "ShowPostShopPopup", [this] { popups_->ShowPopup(24); }, "Post shop popup"),
          O::Action(
              Cat(*this), "ShowStopAdsPopup", [this] { popups_->ShowPopup(20); }, "Stop ads popup")};
}

std::vector<DebugOption> DebugPanelOptionsLexicalIQ::Options() {
  return {O::Action(Cat(*this), "PushHistoryOneDayToThePast", [this] {
    // The history is optional and tested at the press, so the button stays on the panel without
    // one and simply does nothing.
    if (history_) history_->PushHistoryOneDayToThePast();
  })};
}

std::vector<DebugOption> DebugPanelOptionsMissions::Options() {
  std::vector<DebugOption> out;
  // With no mission running the row shows -1. A new number goes out as an event, so what the row
  // reads back afterwards depends on the missions feature having handled it.
  out.push_back(O::Int(
      Cat(*this), "SetCompletedSteps", [this] { return missions_->GetCompletedSteps(); },
      [this](int32_t v) { missions_->SetCompletedSteps(v); }));
  out.push_back(O::Action(Cat(*this), "ResetMission", [this] { missions_->ResetMission(); }));
  out.push_back(O::Action(Cat(*this), "ResetCollectedSteps", [this] { missions_->ResetCollectedSteps(); }));
  // The second values are the mission types sent to the feature, 1 to 6, and have to agree with
  // its own numbering. The lambda sends the number alone; the name serves only the row.
  const std::pair<const char*, int32_t> types[] = {{"SetMissionAsFindSpecificLengthWords", 1},
                                                   {"SetMissionAsCollectBonusWords", 2},
                                                   {"SetMissionAsCompleteLevels", 3},
                                                   {"SetMissionAsPlayDuration", 4},
                                                   {"SetMissionAsCollectStars", 5},
                                                   {"SetMissionAsCollectCrescentMoons", 6}};
  for (const auto& [name, type] : types)
    out.push_back(O::Action(Cat(*this), name, [this, type = type] { missions_->SetMissionType(type); }));
  return out;
}

std::vector<DebugOption> DebugPanelOptionsQuiz::Options() {
  // A negative count is raised to 0 before it reaches the save: entering -3 stores 0, entering 4
  // stores 4.
  return {O::Action(
              Cat(*this), "ClearQuizSaveData", [this] { quiz_->ClearQuizSave(); }, "Effacer Save Quiz"),
          O::Int(
              Cat(*this), "NbQuizCompleted", [this] { return quiz_->GetNbQuizCompleted(); },
              [this](int32_t v) { quiz_->SetNbQuizCompleted(std::max(0, v)); }, "Nombre de quiz terminé")};
}

std::vector<DebugOption> DebugPanelOptionsSaveData::Options() {
  return {
      O::Action(Cat(*this), "ReloadGame",
                [this] {
                  // Without a scene loader the press is ignored. When there is one, it is given
                  // scene data whose second argument is null.
                  if (scenes_) scenes_->LoadScene(Common::SceneData(0, nullptr));
                }),
      O::Action(
          Cat(*this), "ClearDailyGameSaveData", [this] { daily_->ClearDailyGameSave(); }, "Effacer Save Daily Puzzle")};
}

std::vector<DebugOption> DebugPanelOptionsTutorial::Options() {
  // The reset flags are split between two feeders: the rewarded ad and gift tutorials belong to
  // the in-game one, the score multiplier to the end-game one.
  return {O::Action(
              Cat(*this), "SetInGameRewardedAdTutorialAsNotShown",
              [this] { inGame_->SetInGameRewardedAdTutorialAsNotShown(); }, "In Game Rewarded Ad Tutorial not shown"),
          O::Action(
              Cat(*this), "SetEndGameMultiplyScoreTutorialAsNotShown",
              [this] { endGame_->SetEndGameMultiplyScoreTutorialAsNotShown(); },
              "End Game Score Multiplier Tutorial not shown"),
          O::Action(
              Cat(*this), "SetGiftTutorialAsNotShown", [this] { inGame_->SetGiftTutorialAsNotShown(); },
              "Gift Tutorial not shown")};
}

std::vector<DebugOption> DebugPanelOptionsAbTesting::Options() {
  // The experiment's name gets an empty setter, so this row offers no way to change it. The group
  // below can be written, and the two rows use separate keys, so changing the group leaves the
  // experiment as it was.
  return {O::String(Cat(*this), "AbTestingExperiment",
                    [this] { return preferences_->GetString(::ABTesting::kABTestNameKey); }, {}),
          O::String(
              Cat(*this), "AbTestingGroup", [this] { return preferences_->GetString(::ABTesting::kABTestIdKey); },
              [this](std::string v) {
                preferences_->SetString(::ABTesting::kABTestIdKey, v);
                // Saved with each edit, so that the chosen group does not wait for some later save
                // of the preferences.
                preferences_->Save();
              })};
}

std::vector<DebugOption> DebugPanelOptionsAcquisition::Options() {
  std::vector<DebugOption> out;
  // Tested while the rows are built, not at the press: without the green background object the row
  // is missing altogether, and one that appeared later would show up only when the rows are built
  // again.
  if (green_) {
    out.push_back(O::Bool(
        Cat(*this), "GreenBackgroundActive", [this] { return green_->GreenBackground().Value(); },
        [this](bool v) { green_->GreenBackground().SetValue(v); }));
  }
  // Uses the plain SetValue, where autoplay forces a notification, so choosing the direction
  // already in use is not pushed to the board on purpose.
  out.push_back(O::Bool(
      Cat(*this), "TopDownPlay", [this] { return play_->topDown.Value().TopDown; },
      [this](bool v) { play_->topDown.SetValue(TopDownPlay{v}); }));
  return out;
}

std::vector<DebugOption> DebugPanelOptionsLeaderboard::Options() {
  // The three rows work on two separate objects: the fake id is set and reset on one, the fake
  // users are created by the other. The creation returns a task, and Forget() lets the press
  // return without waiting for the 10 users.
  return {O::String(
              Cat(*this), "FakeUserGameId", [this] { return ids_->FakeUserGameId(); },
              [this](std::string v) { ids_->SetFakeUserGameId(v); }),
          O::Action(Cat(*this), "ResetFakeId", [this] { ids_->Reset(); }),
          O::Action(Cat(*this), "GenerateFakeUsers", [this] { fake_->CreateFakeUsers(10).Forget(); })};
}

// ---- installers ----

void InstallDebugPanelFeeders(engine::di::Container& c) {
  using B = Common::BindingExtensions;
  // Fixes float as the type for the shared feeders that are templates on it. Code that asks for
  // the last completed level has to use the same type to find this binding.
  Brovik::DebugPanel::BindSharedFeeders<float>(c);
  B::BindController<DebugPanelCurrenciesController>(c);
  B::BindController<DebugPanelDailyRewardController>(c);
  B::BindController<DebugPanelPremiumDailyRewardController>(c);
  B::BindController<DebugPanelDiscountController>(c);
  B::BindController<DebugPanelPopupController>(c);
  B::BindController<DebugPanelFlashSalesController>(c);
  B::BindController<DebugPanelInGameController>(c);
  B::BindController<DebugPanelEndGameController>(c);
  B::BindController<DebugPanelMissionsController>(c);
  B::BindController<DebugPanelTwoForOneShopOfferController>(c);
  B::BindController<DebugPanelQuizSaveController>(c);
  B::BindController<DebugPanelAnimationRewards>(c);
  // Bound as itself: the board's own default is replaced after the last row.
  c.Bind<DebugPlayValues>().AsSingle().NonLazy();
}

void InstallDebugPanelOptions(engine::di::Container& c) {
  // Replaces the board's existing binding, so it has to run after that one was made. The method
  // hands out the same DebugPlayValues object that the options write to; with a second instance
  // the panel's changes would never reach the board. The pointer cast shares ownership and makes
  // no copy.
  c.Rebind<DebugOptions::IBoardDebugValues>()
      .FromMethod([](const engine::di::InjectContext& context) {
        return std::static_pointer_cast<DebugOptions::IBoardDebugValues>(context.Resolve<DebugPlayValues>());
      })
      .AsSingle();
  InstallFakeScore(c);
  c.Bind<DebugPanelRegistry>().AsSingle();
  c.Bind<DebugPanelOptions>().AsSingle();
  // The type cannot be deduced from an argument, so the calls below have to spell out operator()
  // with it. Each category is bound under its interfaces and not as its own class, so it is found
  // through those, and a new category needs a line here.
  auto category = [&c]<class T>() { c.BindInterfacesTo<T>().AsSingle(); };
  category.operator()<DebugPanelOptionsAbTesting>();
  category.operator()<DebugPanelOptionsAcquisition>();
  category.operator()<DebugPanelOptionsAnimationRewards>();
  category.operator()<DebugPanelOptionsDailyReward>();
  category.operator()<DebugPanelOptionsLeaderboard>();
  category.operator()<DebugPanelOptionsLexicalIQ>();
  category.operator()<DebugPanelOptionsMissions>();
  category.operator()<DebugPanelOptionsPopups>();
  category.operator()<DebugPanelOptionsPremiumDailyReward>();
  category.operator()<DebugPanelOptionsQuiz>();
  category.operator()<DebugPanelOptionsSaveData>();
  category.operator()<DebugPanelOptionsShop>();
  category.operator()<DebugPanelOptionsTutorial>();
  // Its InitializeController is the step that puts the root rows and the load toggles on the
  // panel; the bindings above only make the parts available.
  Common::BindingExtensions::BindController<DebugPanelOptionsController>(c);
}

}  // namespace Lettora::Scripts::Runtime::DebugPanel
