/*
 * Turns the packaged mission text into typed missions and answers questions about them. A request
 * makes the controller load the asset; the parser either returns the complete set or throws
 * internally and reports one error text, and the outcome is announced only once the stored set is
 * in place. The query object keeps a pointer to the controller's optional set rather than a copy,
 * so it follows each reload, and the mission pointers it returns hold only until that set is
 * replaced. Titles and descriptions derive their localization keys from the numeric mission type.
 */
#include "meta/progress/missions/missions_configuration.h"

#include <algorithm>
#include <array>
#include <climits>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "meta/rewards/rewardable_json.h"

namespace Lettora::Scripts::Runtime::Missions {

namespace {

using engine::core::DateTime;
using engine::core::DayOfWeek;
using Json = nlohmann::json;

// The position in this table is the numeric weekday, Sunday being 0. It is cast to and from
// DayOfWeek in both directions, so the order must not change.
constexpr std::array<const char*, 7> kDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                               "Thursday", "Friday", "Saturday"};

// Reads through 64 bits so that the range can be tested before narrowing: 2147483648 is refused
// instead of wrapping to a negative count. A number written as 3.0 is refused too, since the JSON
// library holds it as a floating-point value.
int32_t ReadInt32(const Json& value, const char* what) {
  if (!value.is_number_integer()) throw std::invalid_argument(std::string(what) + " is not an integer");
  const int64_t number = value.get<int64_t>();
  if (number < INT32_MIN || number > INT32_MAX) throw std::invalid_argument(std::string(what) + " is out of range");
  return static_cast<int32_t>(number);
}

// "Monday" and 1 give the same day. Names must match the table exactly, including upper and lower
// case.
DayOfWeek ReadDay(const Json& value) {
  if (value.is_string()) {
    const std::string& name = value.get_ref<const std::string&>();
    for (size_t i = 0; i < kDayNames.size(); ++i)
      if (name == kDayNames[i]) return static_cast<DayOfWeek>(i);
    throw std::invalid_argument("unknown weekday \"" + name + "\"");
  }
  const int32_t number = ReadInt32(value, "weekday");
  if (number < 0 || number > 6) throw std::invalid_argument("weekday out of range");
  return static_cast<DayOfWeek>(number);
}

::Rewardables::RewardablePtr ReadReward(const Json& step, const char* key, const char* field,
                                        ::Rewardables::IRewardablesController& rewardables) {
  // A missing key, an entry that does not parse and a reward the controller does not know all end
  // in this one message; only the field name tells them apart.
  const std::string failure = std::string("Error while trying to deserialize reward. Error with ") + field;
  const auto found = step.find(key);
  if (found == step.end()) throw std::invalid_argument(failure);
  ::Rewardables::RewardableJson stored;
  try {
    stored = ::Rewardables::RewardableJson::FromJson(*found);
  } catch (const std::invalid_argument&) {
    throw std::invalid_argument(failure);
  }
  // The parsed entry is only a type and its configuration; the controller turns it into the reward
  // object. Both an empty answer and a null pointer inside it count as failure.
  const auto reward = rewardables.GetRewardable(stored.Type, stored.Config);
  if (!reward.HasValue() || !reward.Value()) throw std::invalid_argument(failure);
  return reward.Value();
}

// Returns a reference into the parsed document, so the object passed in must outlive its use. An
// empty array is accepted.
const Json& RequireArray(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_array()) throw std::invalid_argument(std::string("missing array \"") + key + "\"");
  return *found;
}

}  // namespace

// Sums in 64 bits and clamps at the end, so two steps of 2000000000 give 2147483647 rather than an
// overflow.
int32_t MissionV2Configuration::TotalStep() const {
  int64_t total = 0;
  for (const MissionV2Step& step : Steps) total += step.StepCount;
  return static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

std::string MissionV2Configuration::ToString() const {
  std::string days;
  for (size_t i = 0; i < Days.size(); ++i) {
    if (i > 0) days += ",";
    days += kDayNames[static_cast<size_t>(Days[i])];
  }
  // The step count here is the number of steps, not their sum: steps of 5 and 10 print 2, while
  // TotalStep() gives 15.
  return "Mission type : " + MissionTypeName(MissionType) + ", days : " + days +
         ", step count : " + std::to_string(Steps.size());
}

std::string MissionsV2Configuration::ToString() const {
  std::string text = "Mission configurations : ";
  for (const MissionV2Configuration& mission : Missions) text += "\n" + mission.ToString();
  return text;
}

// Every failure below is an exception, from the JSON library or from the readers above, and ends
// in the single catch. The set being built is local, so a failure halfway leaves nothing behind.
std::optional<MissionsV2Configuration> ParseMissionConfigurations(std::string_view text,
                                                                  ::Rewardables::IRewardablesController& rewardables,
                                                                  std::string* error) {
  try {
    const Json root = Json::parse(text);
    if (!root.is_object()) throw std::invalid_argument("the root is not an object");
    MissionsV2Configuration parsed;
    for (const Json& entry : RequireArray(root, "m")) {
      if (!entry.is_object()) throw std::invalid_argument("a mission is not an object");
      MissionV2Configuration mission;
      const auto type = entry.find("mt");
      if (type == entry.end()) throw std::invalid_argument("a mission has no type");
      const int32_t typeNumber = ReadInt32(*type, "mission type");
      // A type no listener counts would stop the game at the first level of its day.
      if (typeNumber < 0 || typeNumber > static_cast<int32_t>(MissionV2Type::CollectCrescentMoons))
        throw std::invalid_argument("unknown mission type " + std::to_string(typeNumber));
      mission.MissionType = static_cast<MissionV2Type>(typeNumber);
      // Missing or null days leave the list empty. Such a mission is never picked by date but can
      // still be found by its type.
      if (const auto days = entry.find("d"); days != entry.end() && !days->is_null()) {
        if (!days->is_array()) throw std::invalid_argument("days are not an array");
        for (const Json& day : *days) mission.Days.push_back(ReadDay(day));
      }
      for (const Json& step : RequireArray(entry, "s")) {
        if (!step.is_object()) throw std::invalid_argument("a step is not an object");
        const auto count = step.find("sc");
        if (count == step.end()) throw std::invalid_argument("a step has no count");
        MissionV2Step built;
        built.StepCount = ReadInt32(*count, "step count");
        built.RewardCoins = ReadReward(step, "rcoins", "RewardCoins", rewardables);
        built.RewardCollection = ReadReward(step, "rcol", "RewardCollection", rewardables);
        mission.Steps.push_back(std::move(built));
      }
      parsed.Missions.push_back(std::move(mission));
    }
    return parsed;
  } catch (const std::exception& failure) {
    if (error) *error = failure.what();
    return std::nullopt;
  }
}

const MissionV2Configuration* MissionsV2Rules::GetMissionConfFromDate(DateTime date) const {
  if (!configuration->has_value()) return nullptr;
  const DayOfWeek day = date.DayOfWeek();
  for (const MissionV2Configuration& mission : (*configuration)->Missions)
    for (DayOfWeek listed : mission.Days)
      if (listed == day) return &mission;
  return nullptr;
}

// With several missions of one type, the first in file order answers.
const MissionV2Configuration* MissionsV2Rules::GetMissionConfiguration(MissionV2Type type) const {
  if (!configuration->has_value()) return nullptr;
  for (const MissionV2Configuration& mission : (*configuration)->Missions)
    if (mission.MissionType == type) return &mission;
  return nullptr;
}

std::vector<MissionV2Step> MissionsV2Rules::CreateStepsFromMissionType(MissionV2Type type) const {
  const MissionV2Configuration* mission = GetMissionConfiguration(type);
  return mission ? mission->Steps : std::vector<MissionV2Step>{};
}

// Example: with Monday, Tuesday and Wednesday listed and now at Tuesday 15:00, the count is 3 and
// the position 1, so the mission ends two days after Tuesday's midnight, at Thursday 00:00. The
// time of day plays no part.
DateTime MissionsV2Rules::GetEndDateTime(MissionV2Type type, DateTime now) const {
  const MissionV2Configuration* mission = GetMissionConfiguration(type);
  if (!mission) {
    engine::core::Log::Error("Error with Mission - GetEndDateTime() => The config is null.");
    return now.AddSeconds(3);
  }
  const int64_t count = static_cast<int64_t>(mission->Days.size());
  int64_t position = -1;
  for (size_t i = 0; i < mission->Days.size(); ++i)
    if (mission->Days[i] == now.DayOfWeek()) {
      position = static_cast<int64_t>(i);
      break;
    }
  return now.Date().AddDays(static_cast<double>(count - position));
}

// Starts with -1 as the last collected step, meaning none, and 0 completed steps.
RunningMissionV2 MissionsV2Rules::CreateNewMissionFromConf(const MissionV2Configuration& mission, DateTime now) const {
  return RunningMissionV2::Make(mission.MissionType, -1, 0, CreateStepsFromMissionType(mission.MissionType),
                                GetEndDateTime(mission.MissionType, now));
}

MissionsV2ConfigurationController::MissionsV2ConfigurationController(
    std::shared_ptr<Common::IObservable<Startup::WantToInitializeMissionsInfo>> requests,
    std::shared_ptr<::Rewardables::IRewardablesController> rewardables,
    std::shared_ptr<::Localization::ILocalizationManager> localization, std::shared_ptr<engine::io::IAssetLoader> assets)
    : requests(std::move(requests)),
      rewardables(std::move(rewardables)),
      localization(std::move(localization)),
      assets(std::move(assets)) {}

void MissionsV2ConfigurationController::InitializeController() {
  Disposable.Add(requests->Subscribe([this](const Startup::WantToInitializeMissionsInfo&) {
    // The handle doubles as the busy flag: requests during a load are ignored, and one that comes
    // after it loads the asset again.
    if (loading) return;
    loading = assets->LoadAsync(kAssetKey);
    // The handle is stored before the callback is attached, so a callback that ran at once would
    // still find it and clear it.
    loading->OnCompleted([this](engine::io::AssetHandle& handle) { Loaded(handle); });
  }));
}

void MissionsV2ConfigurationController::Loaded(engine::io::AssetHandle& handle) {
  std::string error;
  if (handle.Succeeded()) {
    // The text has to be parsed before the handle is released below.
    configuration = ParseMissionConfigurations(handle.Text(), *rewardables, &error);
  } else {
    configuration.reset();
    error = handle.Error();
  }
  handle.Release();
  // Drops this controller's hold on the handle, so the argument must not be used from here on.
  loading.reset();
  if (!configuration) engine::core::Log::Error(std::string("Missions are off: ") + kAssetKey + " refused: " + error);
  // Comes last because subscribers query the rules straight from this signal; the set, or its
  // absence, must be settled by then.
  initialized.OnNext({.Success = configuration.has_value()});
}

// The key holds the numeric type, so renumbering the types would point at other texts.
std::string MissionsV2ConfigurationController::GetMissionTitle(MissionV2Type type) const {
  const std::string key = "Missions_Type" + std::to_string(static_cast<int32_t>(type)) + "_Title";
  if (type == MissionV2Type::FindSpecificLengthWords)
    return localization->Get(key, key, {localization->GetNumberStringFormat(MissionsV2Rules::kMissionWordLength)});
  return localization->Get(key, key);
}

std::string MissionsV2ConfigurationController::GetMissionDescription(MissionV2Type type) const {
  const MissionV2Configuration* mission = Rules().GetMissionConfiguration(type);
  if (!mission) return "ERROR !";
  const std::string key = "Missions_Type" + std::to_string(static_cast<int32_t>(type)) + "_Description";
  const double total = mission->TotalStep();
  switch (type) {
    case MissionV2Type::FindSpecificLengthWords:
      return localization->Get(key, key,
                               {localization->GetNumberStringFormat(total),
                                localization->GetNumberStringFormat(MissionsV2Rules::kMissionWordLength)});
    case MissionV2Type::PlayDuration:
      // Play time is counted in seconds but shown in minutes: a total of 300 is shown as 5, and 90
      // as 1.5.
      return localization->Get(key, key, {localization->GetNumberStringFormat(total / 60.0)});
    case MissionV2Type::Undefined:
    case MissionV2Type::CollectBonusWords:
    case MissionV2Type::CompleteLevels:
    case MissionV2Type::CollectStars:
    case MissionV2Type::CollectCrescentMoons:
      return localization->Get(key, key, {localization->GetNumberStringFormat(total)});
  }
  // Reached only by a number outside the cases above; the switch has no default, so compilers can
  // warn when a new type is not handled.
  throw std::out_of_range("GetMissionDescription: mission type " + std::to_string(static_cast<int32_t>(type)));
}

}  // namespace Lettora::Scripts::Runtime::Missions
