/*
 * Copies a text that could not be parsed to a ".bak" key before deleting the original, then saves.
 * A previous backup is replaced.
 */
#include "sample/root/missions.h"

#include "engine/core/log.h"

namespace Missions {

void KeepDamagedMissionsAside(engine::io::IPreferences& preferences, std::string_view text) {
  const std::string aside = std::string(MissionsUserPrefKeys::RunningMissions) + ".bak";
  preferences.SetString(aside, text);
  preferences.DeleteKey(MissionsUserPrefKeys::RunningMissions);
  preferences.Save();
  engine::core::Log::Warning("The saved missions could not be read: kept aside as \"" + aside + "\", the missions start afresh");
}

}  // namespace Missions
