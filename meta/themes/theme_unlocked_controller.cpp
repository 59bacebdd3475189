/*
 * Turns a table of star steps into one threshold per theme and keeps the lists of owned and
 * remaining themes up to date. A start-up request loads the table, UseTable builds the lists,
 * subscribes to the changes and then signals that they are ready. Video and coin purchases are
 * first remembered in rewardedTheme and reach the save when the ad result or the coin update
 * arrives; the save change then rebuilds the lists. Thresholds are always rebuilt before the owned
 * list, which is derived from them.
 */
#include "meta/themes/theme_unlocked_controller.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/rx/skip.h"

namespace Lettora::Scripts::Runtime::Themes {

int32_t UnlockCoinsCost(const ::DefaultConfig::Runtime::IConfigValuesService& config) {
  return config.GetIntValue("unlock_theme_gold_coins_value");
}

void ThemeUnlockedController::InitializeController() {
  totalThemesToUnlockCount = static_cast<int32_t>(deps.classic->ColorsAndBackGrounds.size());
  Disposable.Add(deps.requests->Subscribe([this](const Startup::WantToInitializeEndGameRewardsThemesInfo&) {
    if (loading || table) return;  // read once per scene
    loading = deps.assets->LoadAsync(kAssetKey);
    loading->OnCompleted([this](engine::io::AssetHandle& handle) { Loaded(handle); });
  }));
}

// If no rewards can be read, UseTable does not run: the lists stay empty and the ready signal is
// not sent.
void ThemeUnlockedController::Loaded(engine::io::AssetHandle& handle) {
  if (auto rewards = EndGame::ReadGameRewardsAsset(handle, kAssetKey, *deps.rewardables)) UseTable(std::move(*rewards));
}

// Meant to be called once, since each call adds another set of subscriptions. The table is stored
// first because UpdateUnlockableThemes dereferences it unchecked.
void ThemeUnlockedController::UseTable(EndGame::GameRewards rewards) {
  using Currencies::CurrencyType;
  totalThemesToUnlockCount = static_cast<int32_t>(deps.classic->ColorsAndBackGrounds.size());
  table.emplace(std::move(rewards));
  UpdateUnlockableThemes();
  UpdateUnlockedThemes();
  Disposable.Add(deps.currencyUpdates->Subscribe([this](const Currencies::CurrencyUpdate& update) {
    // This update confirms that the coins were spent. The lists are not touched here: the save
    // change triggers their rebuild below.
    if (update.Type == CurrencyType::Coins && update.Reason == Currencies::CurrencyUpdateReason::SpendForUnlockTheme) {
      if (rewardedTheme) deps.save->IncrementUnlockedValue(*rewardedTheme);
      return;
    }
    if (update.Type != CurrencyType::Stars) return;
    // The balance before the update is worked back from it: a gain of 10 ending at 25 looks for
    // thresholds above 15 and up to 25. A loss makes an empty range, so nothing is crossed.
    const auto crossed = GetUnlockedThemeWithStars(update.FinalAmount - update.Amount, update.FinalAmount);
    if (!crossed.HasValue()) return;
    const int32_t id = crossed.Value().Id;
    if (std::any_of(remainingUnlockableThemes.begin(), remainingUnlockableThemes.end(),
                    [id](const UnlockableTheme& t) { return t.config.Id == id; })) {
      UpdateUnlockableThemes();
      UpdateUnlockedThemes();
    }
  }));
  Disposable.Add(deps.adResults->Subscribe([this](const Common::Application::AdRewardedResult<Source>& result) {
    // Results for another ad placement, or videos not watched to the end, do not count as a
    // purchase.
    if (result.SourceInfo == adSource && result.ResultType == Common::Application::AdRewardedResultType::Completed &&
        rewardedTheme) {
      deps.save->IncrementUnlockedValue(*rewardedTheme);
    }
  }));
  // The first value is the current save, replayed on subscribing; the lists were just built from
  // it.
  Disposable.Add((deps.save->CurrentSave().AsObservable() | engine::rx::Skip(1)).Subscribe([this](const RewardedVideoThemeSave&) {
    UpdateUnlockableThemes();
    UpdateUnlockedThemes();
  }));
  // Sent last so that subscribers find the lists filled; the replay subject also serves those who
  // subscribe later.
  initialized.OnNext({});
}

int32_t ThemeUnlockedController::Stars() const {
  return deps.balances->CurrencyCurrentValue(Currencies::CurrencyType::Stars).Value();
}

// Rebuilds the thresholds from nothing. Locked themes come first, in rising thresholds, followed
// by free and bought ones at 0; the searches that return the first match rely on this order.
void ThemeUnlockedController::UpdateUnlockableThemes() {
  const RewardedVideoThemeSave& save = deps.save->CurrentSave().Value();
  const auto& themes = deps.classic->ColorsAndBackGrounds;
  std::vector<const ColorsAndBackGround*> candidates;
  for (const auto& theme : themes) {
    if (theme.UnlockCondition != ThemeUnlockCondition::Free && !save.ThemeIsPurchased(theme.Id)) candidates.push_back(&theme);
  }
  // Category 2, level 3 gives 23. Categories stay apart while levels are 0 to 9.
  auto key = [](const ColorsAndBackGround* t) { return static_cast<int>(t->ThemeCategory) * 10 + static_cast<int>(t->ThemeLevel); };
  std::stable_sort(candidates.begin(), candidates.end(), [&](auto* a, auto* b) { return key(a) < key(b); });
  allUnlockableThemes.clear();
  // 64 bits, so adding a step to a sum already at the int32 limit cannot overflow before it is
  // capped.
  int64_t sum = 0;
  // The first step's own stars are not counted: with steps of 5, 10 and 20 stars, the first theme
  // needs 10 and the second 30.
  EndGame::Step step = table->FirstStep();
  for (const ColorsAndBackGround* theme : candidates) {
    const auto next = table->GetNextStep(step.Id);
    if (!next.HasValue()) {
      engine::core::Log::Error("No enough reward available for Theme - " + std::to_string(allUnlockableThemes.size()) + " - " +
                               std::to_string(candidates.size()));
      // The theme gets no entry, so GetRequiredStarsToUnlock finds nothing for it. The step does
      // not advance either, so the themes after it are left out too.
      continue;
    }
    step = next.Value();
    // Saturated: a long looping table must not wrap a threshold below the stars already owned.
    sum = std::min<int64_t>(sum + step.MaxStarsConfig, std::numeric_limits<int32_t>::max());
    allUnlockableThemes.push_back({*theme, static_cast<int32_t>(sum), false});
  }
  for (const auto& theme : themes) {
    const bool purchased = save.ThemeIsPurchased(theme.Id);
    if (theme.UnlockCondition == ThemeUnlockCondition::Free || purchased) allUnlockableThemes.push_back({theme, 0, purchased});
  }
}

// The owned list only grows: a theme already in it stays even if the balance later falls below its
// threshold. The remaining list is refilled each time.
void ThemeUnlockedController::UpdateUnlockedThemes() {
  remainingUnlockableThemes.clear();
  const int32_t stars = Stars();
  std::vector<ColorsAndBackGround> unlocked = unlockedThemes.Value();
  bool grew = false;
  for (const UnlockableTheme& entry : allUnlockableThemes) {
    if (entry.purchased || stars >= entry.requiredStars) {
      const int32_t id = entry.config.Id;
      if (std::none_of(unlocked.begin(), unlocked.end(), [id](const ColorsAndBackGround& t) { return t.Id == id; })) {
        unlocked.push_back(entry.config);
        grew = true;
      }
    } else {
      remainingUnlockableThemes.push_back(entry);
    }
  }
  // Observers are told only when a theme was added, and by then the remaining list is already up
  // to date.
  if (grew) unlockedThemes.SetValueAndForceNotify(unlocked);
}

Common::Optional<int32_t> ThemeUnlockedController::GetRequiredStarsToUnlock(const ColorsAndBackGround& theme) const {
  for (const auto& entry : allUnlockableThemes)
    if (entry.config.Id == theme.Id) return Common::Optionals::Of(entry.requiredStars);
  return Common::Optionals::Empty<int32_t>();
}

// With thresholds 10 and 30, going from 10 to 30 finds the second theme and from 10 to 29 finds
// none. A gain that crosses several returns the lowest.
Common::Optional<ColorsAndBackGround> ThemeUnlockedController::GetUnlockedThemeWithStars(int32_t before, int32_t after) const {
  for (const auto& entry : allUnlockableThemes)
    if (before < entry.requiredStars && entry.requiredStars <= after) return Common::Optionals::Of(entry.config);
  return Common::Optionals::Empty<ColorsAndBackGround>();
}

// The balance plays no part: this is the highest threshold in the list, reached or not. On a tie
// the earlier entry wins.
Common::Optional<ColorsAndBackGround> ThemeUnlockedController::LastUnlockedTheme() const {
  const UnlockableTheme* last = nullptr;
  for (const auto& entry : allUnlockableThemes)
    if (!last || entry.requiredStars > last->requiredStars) last = &entry;
  return last ? Common::Optionals::Of(last->config) : Common::Optionals::Empty<ColorsAndBackGround>();
}

Common::Optional<ColorsAndBackGround> ThemeUnlockedController::GetNextThemeToUnlockWithStars(int32_t current) const {
  for (const auto& entry : allUnlockableThemes)
    if (entry.requiredStars > current) return Common::Optionals::Of(entry.config);
  return Common::Optionals::Empty<ColorsAndBackGround>();
}

// True for an empty list, as before the table is read.
bool ThemeUnlockedController::AllThemeUnlockedForNbStars(int32_t nbStars) const {
  return std::all_of(allUnlockableThemes.begin(), allUnlockableThemes.end(),
                     [nbStars](const UnlockableTheme& t) { return t.requiredStars <= nbStars; });
}

Common::Optional<EndGame::Step> ThemeUnlockedController::GetCurrentStep(int32_t stars) const {
  if (!table || AllThemeUnlockedForNbStars(stars)) return Common::Optional<EndGame::Step>{};
  return table->GetCurrentStep(stars);
}

// The theme and ad source are set before playing, because the result handler matches against them.
void ThemeUnlockedController::WatchRewarded(const ColorsAndBackGround& theme, UnlockThemeSource source) {
  rewardedTheme = theme;
  switch (source) {
    case UnlockThemeSource::ThemePopup: adSource = Source::ThemeUnlock; break;
    case UnlockThemeSource::UnlockThemeSplashcreenPopup: adSource = Source::ThemeUnlockSplashscreenPopup; break;
    default: throw std::out_of_range("source");
  }
  deps.videos->Play(adSource);
}

// The theme is recorded before the transaction, since the coin update that confirms it may arrive
// during the call. The price is negated to make it a spend.
void ThemeUnlockedController::UnlockWithCurrency(const ColorsAndBackGround& theme, UnlockThemeSource) {
  rewardedTheme = theme;
  deps.balance->TryTransaction(Currencies::CurrencyType::Coins, Currencies::CurrencyUpdateReason::SpendForUnlockTheme,
                               -UnlockCoinsCost(*deps.config));
}

}  // namespace Lettora::Scripts::Runtime::Themes
