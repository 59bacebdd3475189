/*
 * Turns a start-up request into running achievements: the packaged text is loaded and parsed, the
 * book takes the result, and each source of progress is then subscribed to write into the book. A
 * text that fails to load or parse is logged and leaves an empty list, yet the subscriptions and
 * the start-up answer still follow. The book must be loaded before the first subscription, because
 * a source can deliver its value while it is being subscribed.
 */
#include "meta/progress/achievements/achievements_controller.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace Lettora::Scripts::Runtime::Achievements {

// `paths` only serves to build the save path and is not kept; files, balances and localization go
// straight to the book.
AchievementsController::AchievementsController(
    std::shared_ptr<Common::IObservable<Startup::WantToInitializeAchievementsInfo>> requests,
    std::shared_ptr<::Rewardables::IRewardablesController> rewardables, std::shared_ptr<engine::io::IAssetLoader> assets,
    std::shared_ptr<Common::IO::IIoService> files, std::shared_ptr<::User::ConfigPaths> paths,
    std::shared_ptr<Currencies::ICurrenciesBalanceController> balances,
    std::shared_ptr<Currencies::ICurrenciesCurrentValueController> values,
    std::shared_ptr<::Localization::ILocalizationManager> localization,
    std::shared_ptr<::User::ILastUserSaveDataStream<float>> saves,
    std::shared_ptr<Missions::MissionsV2ProgressionController> missions,
    std::shared_ptr<Common::IObservable<::User::TotalDaysConnected>> days, std::shared_ptr<IAchievementCounters> counters)
    : requests(std::move(requests)),
      rewardables(std::move(rewardables)),
      assets(std::move(assets)),
      values(std::move(values)),
      saves(std::move(saves)),
      missions(std::move(missions)),
      days(std::move(days)),
      counters(std::move(counters)),
      book(std::move(files), paths->PersistentDataPath() / "achievementsSave.json", std::move(balances),
           std::move(localization)) {}

void AchievementsController::InitializeController() {
  Disposable.Add(requests->Subscribe([this](const Startup::WantToInitializeAchievementsInfo&) {
    // The handle is never cleared, so a second request neither loads the asset again nor
    // subscribes the sources twice.
    if (loading) return;
    loading = assets->LoadAsync(kAssetKey);
    loading->OnCompleted([this](engine::io::AssetHandle& handle) { Loaded(handle); });
  }));
}

void AchievementsController::Loaded(engine::io::AssetHandle& handle) {
  std::vector<LettoraAchievement> configured;
  if (handle.Succeeded()) {
    try {
      // No theme can be unlocked yet: an "all themes" goal is reached by none.
      configured = ParseAchievements(handle.Text(), *rewardables, 0);
    } catch (const std::exception& refused) {
      engine::core::Log::Error(std::string("Achievements are off: ") + kAssetKey + " refused: " + refused.what());
    }
  } else {
    engine::core::Log::Error(std::string("Achievements are off: ") + kAssetKey + " refused: " + handle.Error());
  }
  // Released only after parsing, which reads the handle's text; the parsed entries hold their own
  // strings.
  handle.Release();
  book.Load(std::move(configured));
  Follow(AchievementType::UnlockedTheme);
  Disposable.Add(values->CurrencyCurrentValue(Currencies::CurrencyType::Stars).Subscribe([this](int32_t stars) {
    book.UpdateAchievement(AchievementType::Stars, stars);
  }));
  Disposable.Add(saves->Subscribe([this](const std::shared_ptr<::User::IUserSaveData<float>>& save) {
    // A null save leaves the counter alone, while a negative best level counts as 0 steps.
    if (save) book.UpdateAchievement(AchievementType::CompletedLevels, std::max(0, save->MaxLevelIndexCompleted()));
  }));
  Follow(AchievementType::Shuffle, true);
  Follow(AchievementType::MagicWand, true);
  Follow(AchievementType::Hint, true);
  Follow(AchievementType::BonusWord);
  Follow(AchievementType::BonusWordMeter);
  Disposable.Add(days->Subscribe(
      [this](const ::User::TotalDaysConnected& connected) { book.UpdateAchievement(AchievementType::Login, connected.Days); }));
  Follow(AchievementType::LexicalIQ);
  Disposable.Add(missions->TotalMissionsCompleted().Subscribe(
      [this](int32_t total) { book.UpdateAchievement(AchievementType::DailyMissions, total); }));
  Follow(AchievementType::GameTime);
  Follow(AchievementType::UniqueWords);
  // Sent last, so whoever hears it finds the tiers reached by the values delivered so far already
  // waiting.
  initialized.OnNext({});
}

void AchievementsController::Follow(AchievementType type, bool powerUps) {
  if (!counters) return;
  Disposable.Add(counters->Follow(type, [this, type, powerUps](int32_t value) {
    // The book takes the value first, since the power-up sum reads it back from there.
    book.UpdateAchievement(type, value);
    if (powerUps) UpdatePowerUps();
  }));
}

void AchievementsController::UpdatePowerUps() {
  // Summing the stored steps lets the three arrive in any order: Shuffle 2, MagicWand 4, then Hint
  // 1 give 2, 6 and 7.
  book.UpdateAchievement(AchievementType::PowerUps, book.CompletedSteps(AchievementType::Shuffle) +
                                                         book.CompletedSteps(AchievementType::Hint) +
                                                         book.CompletedSteps(AchievementType::MagicWand));
}

}  // namespace Lettora::Scripts::Runtime::Achievements
