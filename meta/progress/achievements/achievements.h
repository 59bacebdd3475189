#pragma once
/// Achievements: lifetime goals in tiers on the player's counters. The
/// configuration ("Lettora/Configurations/Achievements") lists them; an
/// achievement waits once its type's counter reaches its step count, and
/// collecting it credits its reward's amount as coins and records it in the
/// encrypted "achievementsSave.json" (a damaged file is kept aside as ".bak",
/// with one log line, and the save starts clean).
///
/// {"a":[{"id":1,"t":type,"ict":"…","ic":"…","sc":steps,"rw":{"rt":1,"rc":{"ct":1,"ca":50}}}…]}

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rx/subject.h"
#include "meta/rewards/rewardable_contracts.h"
#include "platform/io/io_service.h"
#include "platform/localisation/localization_manager.h"
#include "shared/currencies/currency_type.h"

namespace Lettora::Scripts::Runtime::Achievements {

enum class AchievementType : int32_t {
  Login = 1,
  CompletedLevels = 2,
  UnlockedTheme = 3,
  BonusWord = 4,
  BonusWordMeter = 5,
  Stars = 6,
  PowerUps = 7,
  Shuffle = 8,
  Hint = 9,
  MagicWand = 10,
  LexicalIQ = 11,
  DailyMissions = 16,
  GameTime = 17,
  UniqueWords = 18,
};

/// Every type, in ascending order.
const std::vector<AchievementType>& AllAchievementTypes();
bool IsAchievementType(int32_t value);
std::string AchievementTypeName(AchievementType type);

struct LettoraAchievement {
  int32_t Id = 0;
  AchievementType Type{};
  std::string IconType;
  std::string Icon;
  int32_t StepCount = 0;
  ::Rewardables::RewardablePtr Reward;
  /// The reward's "ca", what collecting credits.
  int32_t RewardAmount = 0;
  bool operator==(const LettoraAchievement&) const = default;
  std::string ToString() const;
};

/// Entries of an unknown type are skipped; -1 steps on UnlockedTheme become `themesToUnlock`.
/// std::invalid_argument for text that is not this object.
std::vector<LettoraAchievement> ParseAchievements(std::string_view text, ::Rewardables::IRewardablesController& rewardables,
                                                  int32_t themesToUnlock);

struct AchievementsSaveFile {
  std::vector<int32_t> CompletedAchievementIds;
  std::map<int32_t, int32_t> LastDisplayedCompletedStepsForAchievement;
  bool operator==(const AchievementsSaveFile&) const = default;
  std::string ToText() const;
  /// std::invalid_argument for text that is not this object.
  static AchievementsSaveFile Parse(std::string_view text);
};

struct AchievementCompletedSignal {
  LettoraAchievement Achievement;
};
struct AchievementUpdatedSignal {
  LettoraAchievement Achievement;
};
struct AchievementCollectedSignal {
  LettoraAchievement Achievement;
};

/// The achievements' state; the counters come in through UpdateAchievement.
class AchievementsBook {
 public:
  AchievementsBook(std::shared_ptr<Common::IO::IIoService> files, std::filesystem::path savePath,
                   std::shared_ptr<Currencies::ICurrenciesBalanceController> balances,
                   std::shared_ptr<::Localization::ILocalizationManager> localization);

  /// Takes the achievements and reads the save.
  void Load(std::vector<LettoraAchievement> configured);
  void UpdateAchievement(AchievementType type, int32_t value);
  void Collect(const LettoraAchievement& achievement);
  void UpdateLastDisplayedSteps(const LettoraAchievement& achievement);
  void SaveLastDisplayedSteps();

  const std::vector<LettoraAchievement>& Achievements() const { return achievements; }
  /// Per type, by step count (-1 last), in the order the types first appear.
  const std::vector<std::pair<AchievementType, std::vector<LettoraAchievement>>>& AchievementsByType() const {
    return byType;
  }
  int32_t CompletedSteps(AchievementType type) const;
  const std::vector<LettoraAchievement>& AchievementsWaitingToBeCollected() const { return waiting; }
  const std::vector<LettoraAchievement>& CollectedAchievements() const { return collected; }
  LettoraAchievement GetAchievementById(int32_t id) const;
  std::string GetAchievementName(const LettoraAchievement& achievement) const;
  std::string GetAchievementDesc(const LettoraAchievement& achievement) const;
  std::string GetAchievementShortDesc(const LettoraAchievement& achievement) const;
  /// The counter the achievements list last showed for it (0 when never shown).
  int32_t LastDisplayedCompletedSteps(const LettoraAchievement& achievement) const;

  engine::rx::Subject<AchievementCompletedSignal> Completed;
  engine::rx::Subject<AchievementUpdatedSignal> Updated;
  engine::rx::Subject<AchievementCollectedSignal> CollectedSignal;

 private:
  std::string GetAchievementTrad(const LettoraAchievement& achievement, std::string_view baseKey) const;
  static bool Contains(const std::vector<LettoraAchievement>& list, const LettoraAchievement& achievement);
  void Save();

  std::shared_ptr<Common::IO::IIoService> files;
  std::filesystem::path savePath;
  std::shared_ptr<Currencies::ICurrenciesBalanceController> balances;
  std::shared_ptr<::Localization::ILocalizationManager> localization;
  std::vector<LettoraAchievement> achievements;
  std::vector<std::pair<AchievementType, std::vector<LettoraAchievement>>> byType;
  std::map<AchievementType, int32_t> completedSteps;
  std::vector<LettoraAchievement> waiting;
  std::vector<LettoraAchievement> collected;
  std::map<int32_t, int32_t> lastDisplayed;
  AchievementsSaveFile saveFile;
};

}  // namespace Lettora::Scripts::Runtime::Achievements
