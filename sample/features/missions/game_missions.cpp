/*
 * Reads the missions configuration from JSON, draws a set of missions from it, replaces the set
 * when its time is up and moves the missions' counters. The start-up request has to come first: it
 * loads the configuration, settles each level's steps and restores a saved set, and without a
 * configuration nothing is drawn. When loading completes, a set is drawn if none is running or the
 * old one has ended. Both controllers work on the running set held by the shared MissionsEngine
 * and never call each other.
 */
#include "sample/features/missions/game_missions.h"
#include "sample/features/missions/missions_popup.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/io/json_read.h"
#include "engine/tasks/waits.h"
#include "foundations/controllers/binding_extensions.h"

namespace SampleGame::Scripts::Missions {

using Level = ::Missions::Entities::MissionLevelConfiguration<MissionLevelConfigurationData>;
using Mission = ::Missions::Entities::MissionConfiguration<MissionLevelConfigurationData>;

namespace {

const nlohmann::json& ReadArray(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_array()) throw std::invalid_argument(std::string("no list \"") + key + "\"");
  return *it;
}

// False for a level without variants, so such a level drops out of every drawing.
bool AnyVariantFits(const Level& level, int32_t played) {
  const auto& variants = level.Data.Variants;
  return std::any_of(variants.begin(), variants.end(), [played](const auto& v) { return v.Fits(played); });
}

}  // namespace

MissionsConfiguration ReadMissionsConfiguration(std::string_view text) try {
  using engine::io::ReadJsonIntegerMember;
  // With exceptions turned off, malformed text gives a discarded value, which is not an object and
  // so fails the next check.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (!root.is_object()) throw std::invalid_argument("the missions configuration is not a JSON object");
  MissionsConfiguration configuration;
  for (const auto& mission : ReadArray(root, "Missions")) {
    if (!mission.is_object()) throw std::invalid_argument("a mission is not an object");
    Mission read{ReadJsonIntegerMember<int32_t>(mission, "Id"), {}};
    for (const auto& level : ReadArray(mission, "Levels")) {
      if (!level.is_object()) throw std::invalid_argument("a mission level is not an object");
      Level entry{ReadJsonIntegerMember<int32_t>(level, "LevelId"), ReadJsonIntegerMember<int32_t>(level, "RewardAmount"),
                  ReadJsonIntegerMember<int32_t>(level, "TotalSteps"), {}};
      // "Data" may be absent or null and "Variants" may be absent; the level then has no variants.
      // A "Variants" that is there but not a list, null included, is refused.
      if (const auto data = level.find("Data"); data != level.end() && !data->is_null()) {
        if (!data->is_object()) throw std::invalid_argument("a mission level's \"Data\" is not an object");
        if (data->contains("Variants")) {
          for (const auto& variant : ReadArray(*data, "Variants")) {
            if (!variant.is_object()) throw std::invalid_argument("a variant is not an object");
            entry.Data.Variants.push_back({ReadJsonIntegerMember<int32_t>(variant, "mincl"), ReadJsonIntegerMember<int32_t>(variant, "maxcl"),
                                           ReadJsonIntegerMember<int32_t>(variant, "ts")});
          }
        }
      }
      read.Levels.push_back(std::move(entry));
    }
    configuration.Missions.push_back(std::move(read));
  }
  return configuration;
} catch (const nlohmann::json::exception& error) {
  throw std::invalid_argument(error.what());
}

// Works in place and must run before a drawing, because CreateMission takes TotalSteps from this
// configuration. Variants are tried in their listed order: with ranges 0 to 10 and 11 to 30, 11
// played levels pass over the first and take the steps of the second.
void ChooseTotalSteps(MissionsConfiguration& configuration, int32_t playedLevels) {
  for (Mission& mission : configuration.Missions)
    for (Level& level : mission.Levels) {
      const auto& variants = level.Data.Variants;
      const auto fits = std::find_if(variants.begin(), variants.end(), [playedLevels](const auto& v) { return v.Fits(playedLevels); });
      if (fits != variants.end()) level.TotalSteps = fits->TotalSteps;
    }
}

namespace Helpers {

MissionCreator::MissionCreator(Pick pick) : pick(std::move(pick)) {
  if (!this->pick) {
    // std::function needs a copyable target, so the generator sits behind a shared_ptr and copies
    // share one random sequence. `count` must be at least 1, since count - 1 would wrap at 0.
    this->pick = [engine = std::make_shared<std::mt19937>(std::random_device{}())](size_t count) {
      return std::uniform_int_distribution<size_t>(0, count - 1)(*engine);
    };
  }
}

// Looks only at the first mission of the wanted kind; if that one lacks the level, the search
// stops and the exception follows.
MissionPtr MissionCreator::CreateMission(const MissionsConfiguration& configuration, int32_t missionType, int32_t level) const {
  for (const Mission& mission : configuration.Missions) {
    if (mission.Id != missionType) continue;
    const auto found = mission.GetLevel(level);
    if (!found.HasValue()) break;
    return std::make_shared<::Missions::Entities::Mission<MissionLevelConfigurationData>>(
        missionType, found.Value().LevelId, found.Value().RewardAmount, found.Value().TotalSteps);
  }
  throw std::invalid_argument("No mission of kind " + std::to_string(missionType) + " at level " + std::to_string(level));
}

// Pairs kinds with mission levels by elimination. A mission with one level left is forced, so it
// is served first; when none is forced, the first open level goes to one of its candidates and the
// loop starts over, as that choice may force others. With levels 1, 2, 3 for kind 1, level 1 for
// kind 2 and levels 2, 3 for kind 3, kind 2 takes level 1, a pick between kinds 1 and 3 settles
// level 2, and the other kind is forced to level 3.
std::optional<std::shared_ptr<RunningMissions>> MissionCreator::CreateNewMissions(
    const MissionsConfiguration& missionsConfiguration, int32_t completedLevels, const engine::core::DateTime& endTime) {
  // This drawing's working copies: the configuration itself stays whole for the next one.
  std::vector<Mission> available = missionsConfiguration.Missions;
  // Gathered before the variants are checked, so it can hold a level that no mission may take for
  // these played levels.
  std::vector<int32_t> remaining;
  for (const Mission& mission : available)
    for (const Level& level : mission.Levels)
      if (std::find(remaining.begin(), remaining.end(), level.LevelId) == remaining.end()) remaining.push_back(level.LevelId);
  for (Mission& mission : available)
    std::erase_if(mission.Levels, [completedLevels](const Level& level) { return !AnyVariantFits(level, completedLevels); });

  running->EndTime = endTime;
  running->Missions.clear();
  // Taking the kind out of `available` and the level out of `remaining` keeps both unique in the
  // set. Other missions still list the level until the next prune.
  auto assign = [&](int32_t kind, int32_t levelId) {
    running->Missions.push_back(CreateMission(missionsConfiguration, kind, levelId));
    std::erase_if(available, [kind](const Mission& m) { return m.Id == kind; });
    std::erase(remaining, levelId);
  };
  auto prune = [&] {
    for (Mission& mission : available)
      std::erase_if(mission.Levels, [&remaining](const Level& level) {
        return std::find(remaining.begin(), remaining.end(), level.LevelId) == remaining.end();
      });
  };
  auto pickOne = [this](const std::vector<int32_t>& kinds) { return kinds.size() == 1 ? kinds[0] : kinds[pick(kinds.size())]; };

  int32_t passes = 0;
  bool found = false;
  bool forcedFound = false;
  do {
    prune();
    forcedFound = false;
    // Each prune can leave another mission with a single level, so the search repeats until a
    // round finds none. A round that finds one removes at least one mission, so short lists end
    // early.
    for (int repetition = 0; repetition < 50; ++repetition) {
      prune();
      // Missions left with a single level, grouped by that level in order of first appearance.
      std::vector<std::pair<int32_t, std::vector<int32_t>>> groups;
      for (const Mission& mission : available) {
        if (mission.Levels.size() != 1) continue;
        const int32_t levelId = mission.Levels[0].LevelId;
        auto group = std::find_if(groups.begin(), groups.end(), [levelId](const auto& g) { return g.first == levelId; });
        if (group == groups.end()) group = groups.insert(groups.end(), {levelId, {}});
        group->second.push_back(mission.Id);
      }
      forcedFound = !groups.empty();
      if (!forcedFound) break;
      // The groups predate these assignments, but with distinct mission ids they cannot clash:
      // each group has its own level, and a mission with one level is in one group only.
      for (const auto& [levelId, kinds] : groups) assign(pickOne(kinds), levelId);
    }
    found = false;
    // Only the first remaining level is tried. If no mission can take it, `found` stays false, and
    // with nothing forced the loop ends, leaving later levels to the step below.
    if (!remaining.empty()) {
      const int32_t levelId = remaining.front();
      std::vector<int32_t> candidates;
      for (const Mission& mission : available)
        if (std::any_of(mission.Levels.begin(), mission.Levels.end(), [levelId](const Level& l) { return l.LevelId == levelId; }))
          candidates.push_back(mission.Id);
      if (!candidates.empty()) {
        assign(pickOne(candidates), levelId);
        found = true;
      }
    }
    ++passes;
  } while (found || (passes <= 49 && forcedFound));
  // The final pass that finds nothing counts too, so a drawing has to settle within 49 passes.
  if (passes > 49) return std::nullopt;

  // What is left: a level that only one mission can still take gets it.
  std::vector<std::pair<int32_t, std::vector<int32_t>>> byLevel;
  for (const Mission& mission : available)
    for (const Level& level : mission.Levels) {
      auto group = std::find_if(byLevel.begin(), byLevel.end(), [&level](const auto& g) { return g.first == level.LevelId; });
      if (group == byLevel.end()) group = byLevel.insert(byLevel.end(), {level.LevelId, {}});
      group->second.push_back(mission.Id);
    }
  // `byLevel` is not updated by the assignments, so each mission is looked up again. If one
  // mission alone still has levels 2 and 3, it gets 2; at level 3 it is no longer in `available`
  // and is passed over. A level with several takers stays out of the set.
  for (const auto& [levelId, kinds] : byLevel)
    if (const int32_t only = kinds.empty() ? 0 : kinds[0];
        kinds.size() == 1 && std::any_of(available.begin(), available.end(), [only](const Mission& m) { return m.Id == only; }))
      assign(kinds[0], levelId);
  return running;
}

}  // namespace Helpers

GameMissionsController::GameMissionsController(
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues, std::shared_ptr<Save> currentUserSave,
    std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted, std::shared_ptr<MissionsEngine> missions,
    std::shared_ptr<Requests> requests, std::shared_ptr<::Localization::ILocalizationManager> localization,
    std::shared_ptr<engine::io::IPreferences> preferences, std::shared_ptr<engine::core::Clocks> clocks,
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler, std::shared_ptr<Collects> collects)
    : configValues(std::move(configValues)),
      currentUserSave(std::move(currentUserSave)),
      loadingCompleted(std::move(loadingCompleted)),
      missions(std::move(missions)),
      requests(std::move(requests)),
      localization(std::move(localization)),
      preferences(std::move(preferences)),
      clocks(std::move(clocks)),
      scheduler(std::move(scheduler)),
      collects(std::move(collects)) {}

engine::rx::Disposable GameMissionsController::SubscribeObserver(engine::rx::ObserverPtr<::Startup::MissionsInitializedInfo> observer) {
  return initialized.SubscribeObserver(std::move(observer));
}

void GameMissionsController::InitializeController() {
  Disposable.Add(requests->Subscribe([this](const ::Startup::WantToInitializeMissionsInfo&) { AnswerStartUpRequest(); }));
  // The check must come before the renewal loop: the loop only replaces a set that has ended and
  // would never draw the first one.
  Disposable.Add(loadingCompleted->Subscribe([this](engine::rx::Unit) {
    CheckMissionsAtStart();
    RenewEverySecond(Token()).Forget();
  }));
  if (collects) Disposable.Add(collects->Subscribe([this](const MissionPtr& mission) { missions->Collect(mission); }));
}

// A saved set must reach the engine before loading completes, or CheckMissionsAtStart would find
// nothing running and draw a new one. An ended set is restored as well and is replaced at that
// check.
void GameMissionsController::AnswerStartUpRequest() {
  try {
    configuration = ReadMissionsConfiguration(configValues->GetStringValue("missions_configuration"));
  } catch (const std::exception& error) {
    // The step stays unanswered: the start-up chain shows the failure.
    engine::core::Log::Error(std::string("The missions configuration cannot be read: ") + error.what());
    throw;
  }
  ChooseTotalSteps(*configuration, PlayedLevels());
  if (auto saved = ::Missions::ReadSavedRunningMissions<MissionLevelConfigurationData>(*preferences, &clocks->TimeZone()))
    missions->SetRunningMissions(std::make_shared<RunningMissions>(std::move(*saved)));
  // Answered at the next dispatch, as every step of the chain is.
  auto self = std::weak_ptr<bool>(alive);
  scheduler->Loop().Post([this, self] {
    if (!self.expired()) initialized.OnNext(::Startup::MissionsInitializedInfo{false});
  });
}

bool GameMissionsController::MissionsAreRunning() const {
  const auto& current = missions->RunningMissions().Value();
  return current.HasValue() && current.Value() && !current.Value()->Missions.empty();
}

// False without a set. The comparison is strict, so a set whose end equals the current tick still
// runs.
bool GameMissionsController::MissionsAreOutdated() const {
  const auto& current = missions->RunningMissions().Value();
  return current.HasValue() && current.Value() && current.Value()->EndTime.Ticks() < LocalNow().Ticks();
}

void GameMissionsController::CheckMissionsAtStart() {
  if (!MissionsAreRunning() || MissionsAreOutdated()) CreateNewMissions();
}

void GameMissionsController::CreateNewMissions() {
  if (!configuration) return;
  const engine::core::DateTime end(LocalNow().Ticks() + MissionsDurationInSeconds * engine::core::kTicksPerSecond,
                                   engine::core::DateTimeKind::Local);
  if (auto drawn = creator.CreateNewMissions(*configuration, PlayedLevels(), end)) missions->SetRunningMissions(*drawn);
}

engine::tasks::Task<> GameMissionsController::RenewEverySecond(engine::tasks::CancellationToken token) {
  while (!token.IsCancellationRequested()) {
    if (MissionsAreOutdated()) CreateNewMissions();
    co_await engine::tasks::Delay(engine::core::Seconds(1), token);
  }
}

int32_t GameMissionsController::PlayedLevels() const {
  const auto& save = currentUserSave->Value().UserSaveData;
  return save ? save->NbLevels() : 0;
}

engine::core::DateTime GameMissionsController::LocalNow() const {
  return engine::core::DateTime::FromUnixMs(clocks->LocalNowMs(), engine::core::DateTimeKind::Local);
}

// The kind number is part of the key: kind 3 looks up "SampleMissions_Type3_Title". The
// configuration reader does not check ids against MissionType, so an unknown kind can get here and
// falls through to the fixed text.
std::string GameMissionsController::GetMissionTitle(const ::Missions::Entities::IMission<MissionLevelConfigurationData>& mission) const {
  // The sample's own keys: both games read one table, whose "Missions_Type<n>_Title" are the shipped game's.
  const std::string key = "SampleMissions_Type" + std::to_string(mission.MissionConfigurationId()) + "_Title";
  switch (static_cast<MissionType>(mission.MissionConfigurationId())) {
    case MissionType::CompletedLevels:
    case MissionType::ShowInGameAd:
      return localization->Get(key, "", {localization->GetNumberStringFormat(static_cast<double>(mission.TotalSteps()))});
    case MissionType::ConnectToGame:
      return localization->Get(key);
  }
  return "*NOT FOUND*";
}

void GameMissionsProgressionController::InitializeController() {
  using ::User::UserLevelStatus;
  Disposable.Add(completed->Subscribe([this](const ::Transitions::EndGameResult<Levels::LevelConfigData, float>& result) {
    const auto status = static_cast<int32_t>(result.UserLevelStatus);
    // The range test relies on the numeric order of the statuses: one inserted between Win1Star
    // and WinPerfect would count as a win.
    if (status >= static_cast<int32_t>(UserLevelStatus::Win1Star) && status <= static_cast<int32_t>(UserLevelStatus::WinPerfect))
      Advance(MissionType::CompletedLevels);
  }));
  Disposable.Add(rewarded->Subscribe([this](const Common::Application::AdRewardedResult<Levels::RewardedAdSourceType>& result) {
    if (result.SourceInfo == Levels::RewardedAdSourceType::InGameHint &&
        result.ResultType == Common::Application::AdRewardedResultType::Completed)
      Advance(MissionType::ShowInGameAd);
  }));
  // Being in the game is all this kind asks for, so its step is set when a set arrives, without
  // waiting for an event. One step completes it only if its TotalSteps is 1.
  Disposable.Add(missions->RunningMissions().Subscribe([](const Common::Optional<MissionsEngine::Running>& running) {
    if (!running.HasValue() || !running.Value()) return;
    for (const auto& mission : running.Value()->Missions)
      if (mission && mission->MissionConfigurationId() == static_cast<int32_t>(MissionType::ConnectToGame) && !mission->Completed())
        mission->SetCompletedSteps(1);
  }));
}

// Without a running set the step is dropped, not kept for later. The Completed check stops the
// counter at the mission's total.
void GameMissionsProgressionController::Advance(MissionType kind) {
  const auto& running = missions->RunningMissions().Value();
  if (!running.HasValue() || !running.Value()) return;
  for (const auto& mission : running.Value()->Missions)
    if (mission && mission->MissionConfigurationId() == static_cast<int32_t>(kind) && !mission->Completed())
      mission->SetCompletedSteps(mission->CompletedSteps() + 1);
}

namespace Installers {
void GameMissionsInstaller::InstallBindings(engine::di::Container& container) {
  Common::BindingExtensions::BindController<GameMissionsController>(container);
  Common::BindingExtensions::BindController<GameMissionsProgressionController>(container);
  Common::BindingExtensions::BindController<MissionsPopupController>(container);
  Common::BindingExtensions::BindController<MissionsPopupVisibilityController>(container);
  Common::BindingExtensions::BindStream<IncrementSoftCurrencyAnimationMissionStream>(container);
}
}  // namespace Installers

}  // namespace SampleGame::Scripts::Missions
