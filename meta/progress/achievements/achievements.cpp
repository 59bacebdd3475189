/*
 * Reads the configured achievements, follows the player's progress on them and keeps what was
 * collected in a JSON save. ParseAchievements produces the list that AchievementsBook::Load groups
 * by type and joins with the save, so Load has to run before progress is reported. From then on
 * UpdateAchievement moves achievements whose threshold is reached into a waiting list, and Collect
 * pays them out, moves them to the collected list and saves. The last displayed step counts take a
 * separate path: they change in memory and are written by SaveLastDisplayedSteps or along with the
 * next copy into the save. The texts shown for an achievement depend on its position within its
 * sorted type group.
 */
#include "meta/progress/achievements/achievements.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "meta/rewards/rewardable_json.h"

namespace Lettora::Scripts::Runtime::Achievements {

namespace {

using Json = nlohmann::json;

int32_t Int32Member(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number_integer())
    throw std::invalid_argument(std::string("\"") + key + "\" is not an integer");
  // Read as 64 bits first, so that 2147483648 is refused as out of range and not wrapped to a
  // negative number.
  const int64_t value = found->get<int64_t>();
  if (value < INT32_MIN || value > INT32_MAX) throw std::invalid_argument(std::string("\"") + key + "\" is out of range");
  return static_cast<int32_t>(value);
}

// Unlike the integer reader this one is lenient: a missing member or one of another kind gives an
// empty text, so a faulty icon does not reject the whole configuration.
std::string StringMember(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

/// -1 sorts last: it reads as the largest count.
int64_t SortKey(int32_t steps) { return steps == -1 ? INT64_MAX : steps; }

}  // namespace

// Built on first use and kept for the whole run, so the returned reference stays valid.
// IsAchievementType relies on this list, so a type left out of it is skipped when parsing and
// refused by CompletedSteps.
const std::vector<AchievementType>& AllAchievementTypes() {
  static const std::vector<AchievementType> types{
      AchievementType::Login,     AchievementType::CompletedLevels, AchievementType::UnlockedTheme,
      AchievementType::BonusWord, AchievementType::BonusWordMeter,  AchievementType::Stars,
      AchievementType::PowerUps,  AchievementType::Shuffle,         AchievementType::Hint,
      AchievementType::MagicWand, AchievementType::LexicalIQ,       AchievementType::DailyMissions,
      AchievementType::GameTime,  AchievementType::UniqueWords};
  return types;
}

// Meant to be asked before a raw number is cast to the enum, as ParseAchievements does.
bool IsAchievementType(int32_t value) {
  for (AchievementType type : AllAchievementTypes())
    if (static_cast<int32_t>(type) == value) return true;
  return false;
}

// A value without a name gives its number as text, so logging an unexpected type does not fail.
std::string AchievementTypeName(AchievementType type) {
  static const std::map<AchievementType, const char*> names{
      {AchievementType::Login, "Login"},         {AchievementType::CompletedLevels, "CompletedLevels"},
      {AchievementType::UnlockedTheme, "UnlockedTheme"}, {AchievementType::BonusWord, "BonusWord"},
      {AchievementType::BonusWordMeter, "BonusWordMeter"}, {AchievementType::Stars, "Stars"},
      {AchievementType::PowerUps, "PowerUps"},   {AchievementType::Shuffle, "Shuffle"},
      {AchievementType::Hint, "Hint"},           {AchievementType::MagicWand, "MagicWand"},
      {AchievementType::LexicalIQ, "LexicalIQ"}, {AchievementType::DailyMissions, "DailyMissions"},
      {AchievementType::GameTime, "GameTime"},   {AchievementType::UniqueWords, "UniqueWords"}};
  const auto found = names.find(type);
  return found != names.end() ? found->second : std::to_string(static_cast<int32_t>(type));
}

std::string LettoraAchievement::ToString() const {
  return "LettoraAchievement. Id : " + std::to_string(Id) + ", Type : " + AchievementTypeName(Type) +
         ", IconType: " + IconType + ", Icon: " + Icon + ", StepCount : " + std::to_string(StepCount) +
         ", Reward : " + std::to_string(RewardAmount);
}

// Entries of an unknown type are skipped, but a malformed entry throws invalid_argument and no
// list is returned at all. The configured order is kept.
std::vector<LettoraAchievement> ParseAchievements(std::string_view text, ::Rewardables::IRewardablesController& rewardables,
                                                  int32_t themesToUnlock) {
  // With exceptions turned off, broken JSON gives a discarded value, which is not an object and so
  // ends in the same error as a wrong root.
  const Json root = Json::parse(text, nullptr, false);
  if (!root.is_object()) throw std::invalid_argument("the achievements are not a JSON object");
  const auto entries = root.find("a");
  if (entries == root.end() || !entries->is_array()) throw std::invalid_argument("no achievement array \"a\"");
  std::vector<LettoraAchievement> parsed;
  for (const Json& entry : *entries) {
    if (!entry.is_object()) throw std::invalid_argument("an achievement is not an object");
    const int32_t type = Int32Member(entry, "t");
    // Checked before the other members are read, so an entry of an unknown type may have any shape
    // beyond its integer "t".
    if (!IsAchievementType(type)) continue;
    LettoraAchievement achievement;
    achievement.Id = Int32Member(entry, "id");
    achievement.Type = static_cast<AchievementType>(type);
    achievement.IconType = StringMember(entry, "ict");
    achievement.Icon = StringMember(entry, "ic");
    achievement.StepCount = Int32Member(entry, "sc");
    // For UnlockedTheme, -1 stands for all themes: with themesToUnlock at 12, the threshold
    // becomes 12. Other types keep the -1, which sorts last in its group.
    if (achievement.StepCount == -1 && achievement.Type == AchievementType::UnlockedTheme)
      achievement.StepCount = themesToUnlock;
    if (const auto reward = entry.find("rw"); reward != entry.end()) {
      const auto stored = ::Rewardables::RewardableJson::FromJson(*reward);
      const auto built = rewardables.GetRewardable(stored.Type, stored.Config);
      // If no reward can be built, the achievement is still kept, with its Reward left at the
      // default.
      if (built.HasValue()) achievement.Reward = built.Value();
      // The amount is read from the stored config separately from the built reward, because
      // Collect pays RewardAmount and does not use Reward. Without a "ca" member it keeps its
      // default.
      const Json config = Json::parse(stored.Config, nullptr, false);
      if (config.is_object() && config.contains("ca")) achievement.RewardAmount = Int32Member(config, "ca");
    }
    parsed.push_back(std::move(achievement));
  }
  return parsed;
}

// JSON object keys must be texts, so ids are written as decimal strings: 5 steps for id 3 become
// {"3":5}. Parse turns them back into numbers.
std::string AchievementsSaveFile::ToText() const {
  nlohmann::ordered_json json;
  json["CompletedAchievementIds"] = CompletedAchievementIds;
  nlohmann::ordered_json shown = nlohmann::ordered_json::object();
  for (const auto& [id, steps] : LastDisplayedCompletedStepsForAchievement) shown[std::to_string(id)] = steps;
  json["LastDisplayedCompletedStepsForAchievement"] = shown;
  return json.dump();
}

// A missing or null member counts as empty, but anything of the wrong shape throws
// invalid_argument. Load catches exactly that type, so every refusal here has to use it.
AchievementsSaveFile AchievementsSaveFile::Parse(std::string_view text) {
  const Json json = Json::parse(text, nullptr, false);
  if (!json.is_object()) throw std::invalid_argument("the achievements save is not a JSON object");
  AchievementsSaveFile save;
  if (const auto ids = json.find("CompletedAchievementIds"); ids != json.end() && !ids->is_null()) {
    if (!ids->is_array()) throw std::invalid_argument("the collected ids are not an array");
    for (const Json& id : *ids) {
      // The kind is tested first, because reading a text as a number would throw a JSON exception
      // that Load does not catch.
      if (!id.is_number_integer() || id.get<int64_t>() < INT32_MIN || id.get<int64_t>() > INT32_MAX)
        throw std::invalid_argument("a collected id is not a 32-bit integer");
      save.CompletedAchievementIds.push_back(id.get<int32_t>());
    }
  }
  if (const auto shown = json.find("LastDisplayedCompletedStepsForAchievement"); shown != json.end() && !shown->is_null()) {
    if (!shown->is_object()) throw std::invalid_argument("the displayed steps are not an object");
    for (const auto& [key, value] : shown->items()) {
      size_t used = 0;
      long long id = 0;
      // stoll throws out_of_range for a number that is too large, and that is not an
      // invalid_argument. Turning both into the same type keeps the failure within what Load
      // handles.
      try {
        id = std::stoll(key, &used);
      } catch (const std::exception&) {
        throw std::invalid_argument("a displayed-steps key is not an id");
      }
      // Comparing the characters used with the key's length refuses a key such as "12x", which
      // stoll alone would read as 12.
      if (used != key.size() || id < INT32_MIN || id > INT32_MAX || !value.is_number_integer() ||
          value.get<int64_t>() < INT32_MIN || value.get<int64_t>() > INT32_MAX)
        throw std::invalid_argument("a displayed-steps pair is not two 32-bit integers");
      save.LastDisplayedCompletedStepsForAchievement[static_cast<int32_t>(id)] = value.get<int32_t>();
    }
  }
  return save;
}

AchievementsBook::AchievementsBook(std::shared_ptr<Common::IO::IIoService> files, std::filesystem::path savePath,
                                   std::shared_ptr<Currencies::ICurrenciesBalanceController> balances,
                                   std::shared_ptr<::Localization::ILocalizationManager> localization)
    : files(std::move(files)),
      savePath(std::move(savePath)),
      balances(std::move(balances)),
      localization(std::move(localization)) {}

// Replaces the configuration, the groups, the collected list and the displayed steps. The groups
// come first from the configuration; the save is then matched against it by id.
void AchievementsBook::Load(std::vector<LettoraAchievement> configured) {
  achievements = std::move(configured);
  byType.clear();
  for (const LettoraAchievement& achievement : achievements) {
    // A vector searched by type keeps the groups in the order in which the types first appear.
    auto group = std::find_if(byType.begin(), byType.end(), [&](const auto& g) { return g.first == achievement.Type; });
    if (group == byType.end()) group = byType.insert(byType.end(), {achievement.Type, {}});
    group->second.push_back(achievement);
  }
  // Sorted by threshold, with -1 last: 10, -1, 5 becomes 5, 10, -1. The sort is stable, so equal
  // thresholds keep their configured order, and with it the position that selects their texts.
  for (auto& group : byType)
    std::stable_sort(group.second.begin(), group.second.end(), [](const auto& a, const auto& b) {
      return SortKey(a.StepCount) < SortKey(b.StepCount);
    });

  const auto read = files->SafeReadText(savePath, true);
  saveFile = {};
  std::exception_ptr error;
  if (read.TryGetErr(error)) {
    // A missing file is the normal state of a new player and is not logged; other read errors are.
    // In both cases the book starts from an empty save.
    if (!Common::IO::IsFileNotFound(error)) engine::core::Log::Error("Achievements: the save could not be read");
  } else {
    try {
      saveFile = AchievementsSaveFile::Parse(read.UnsafeUnwrap());
    } catch (const std::invalid_argument& refused) {
      // The unreadable file is copied aside now, because the next Save writes over the original
      // path.
      engine::core::Log::Error(std::string("Achievements: the save does not read (") + refused.what() +
                               "); kept as achievementsSave.json.bak, starting clean");
      (void)files->SafeCopyFileIfPresent(savePath, std::filesystem::path(savePath).concat(".bak"), false, true, true);
      saveFile = {};
    }
  }
  collected.clear();
  // Follows the order of the saved ids. An id without a configured achievement is passed over, and
  // the break takes the first match if the configuration repeats an id.
  for (int32_t id : saveFile.CompletedAchievementIds)
    for (const LettoraAchievement& achievement : achievements)
      if (achievement.Id == id) {
        collected.push_back(achievement);
        break;
      }
  lastDisplayed.clear();
  // Every configured achievement starts at 0 before the saved counts are laid over it, so lookups
  // find an entry for each, and saved ids that are not configured stay out of the map.
  for (const LettoraAchievement& achievement : achievements) lastDisplayed[achievement.Id] = 0;
  for (const auto& [id, steps] : saveFile.LastDisplayedCompletedStepsForAchievement)
    if (lastDisplayed.contains(id)) lastDisplayed[id] = steps;
}

// A known type with no progress reported yet gives 0, while an unknown one throws, so the two
// cannot be confused.
int32_t AchievementsBook::CompletedSteps(AchievementType type) const {
  if (!IsAchievementType(static_cast<int32_t>(type))) throw std::out_of_range("achievementType: Unknown achievement type");
  const auto found = completedSteps.find(type);
  return found != completedSteps.end() ? found->second : 0;
}

bool AchievementsBook::Contains(const std::vector<LettoraAchievement>& list, const LettoraAchievement& achievement) {
  return std::find(list.begin(), list.end(), achievement) != list.end();
}

// The value is the new total for the type, not an amount to add.
void AchievementsBook::UpdateAchievement(AchievementType type, int32_t value) {
  // Stored even if no achievement of this type is configured, so CompletedSteps can still answer
  // for it.
  completedSteps[type] = value;
  const auto group = std::find_if(byType.begin(), byType.end(), [&](const auto& g) { return g.first == type; });
  if (group == byType.end()) return;
  for (const LettoraAchievement& achievement : group->second) {
    // The two list checks make Completed fire once per achievement, although later totals stay
    // above the threshold. With thresholds 5, 10 and 20, a total of 12 completes the first two; a
    // later 13 completes nothing new.
    if (value >= achievement.StepCount && !Contains(waiting, achievement) && !Contains(collected, achievement)) {
      waiting.push_back(achievement);
      Completed.OnNext({achievement});
    }
    // Sent for each achievement of the type, completed or not, and after Completed. The loop walks
    // a group inside byType, so a subscriber must not call Load from here.
    Updated.OnNext({achievement});
  }
}

void AchievementsBook::Collect(const LettoraAchievement& achievement) {
  // Always coins, whatever currency the reward names.
  balances->TryTransaction(Currencies::CurrencyType::Coins, Currencies::CurrencyUpdateReason::EarnFromAchievement,
                           achievement.RewardAmount);
  if (const auto found = std::find(waiting.begin(), waiting.end(), achievement); found != waiting.end()) waiting.erase(found);
  collected.push_back(achievement);
  // The id list is rebuilt from the collected achievements each time, so the save follows that
  // list and its order.
  saveFile.CompletedAchievementIds.clear();
  for (const LettoraAchievement& done : collected) saveFile.CompletedAchievementIds.push_back(done.Id);
  Save();
  // Last, so that subscribers already find the coins, the lists and the save updated.
  CollectedSignal.OnNext({achievement});
}

// Changes memory only; the count reaches the file through SaveLastDisplayedSteps. It throws for an
// unknown type, as CompletedSteps does.
void AchievementsBook::UpdateLastDisplayedSteps(const LettoraAchievement& achievement) {
  lastDisplayed[achievement.Id] = CompletedSteps(achievement.Type);
}

void AchievementsBook::SaveLastDisplayedSteps() {
  // Copies the whole map, including the achievements still at 0.
  saveFile.LastDisplayedCompletedStepsForAchievement = lastDisplayed;
  Save();
}

// A failed write is logged and not reported to the caller. The state stays in memory, and since
// each save writes all of it, the next successful one makes up for the loss.
void AchievementsBook::Save() {
  if (files->SafeWriteText(savePath, saveFile.ToText(), true).IsErr())
    engine::core::Log::Error("Achievements: the save could not be written");
}

LettoraAchievement AchievementsBook::GetAchievementById(int32_t id) const {
  for (const LettoraAchievement& achievement : achievements)
    if (achievement.Id == id) return achievement;
  // An unknown id gives a default-built achievement and no error, so a caller has to compare the
  // Id if it needs to know.
  return {};
}

std::string AchievementsBook::GetAchievementTrad(const LettoraAchievement& achievement, std::string_view baseKey) const {
  std::string key(baseKey);
  // The placeholder becomes the type's number, not its name. The key must contain "{0}": without
  // it, find returns npos and replace throws out_of_range.
  key.replace(key.find("{0}"), 3, std::to_string(static_cast<int32_t>(achievement.Type)));
  // Positions count from 1 within the sorted group, so the second-lowest threshold of a type gets
  // the suffix "2". An achievement that is in no group keeps 1.
  int32_t position = 1;
  for (const auto& group : byType)
    if (group.first == achievement.Type)
      for (size_t i = 0; i < group.second.size(); ++i)
        if (group.second[i] == achievement) position = static_cast<int32_t>(i) + 1;
  const std::string steps = localization->GetNumberStringFormat(achievement.StepCount, 0, true);
  return localization->GetWithOrWithoutSuffix(key, std::to_string(position), "*" + key + "*", {steps});
}

std::string AchievementsBook::GetAchievementName(const LettoraAchievement& achievement) const {
  return GetAchievementTrad(achievement, "ACHIEVEMENT_NAME_{0}");
}
std::string AchievementsBook::GetAchievementDesc(const LettoraAchievement& achievement) const {
  return GetAchievementTrad(achievement, "ACHIEVEMENT_DESC_{0}");
}
std::string AchievementsBook::GetAchievementShortDesc(const LettoraAchievement& achievement) const {
  return GetAchievementTrad(achievement, "ACHIEVEMENT_SHORT_DESC_{0}");
}

// An achievement that was not part of the loaded configuration gives 0, the same as one that has
// not been displayed yet.
int32_t AchievementsBook::LastDisplayedCompletedSteps(const LettoraAchievement& achievement) const {
  const auto found = lastDisplayed.find(achievement.Id);
  return found != lastDisplayed.end() ? found->second : 0;
}

}  // namespace Lettora::Scripts::Runtime::Achievements
