#pragma once
/// Writes the planned levels as the game's configuration assets
/// ("gameConfiguration-<lang>" and "dailyGameConfiguration-<lang>"), one level
/// a line so that a change of content reads well in a diff, and puts the
/// theme names into the localisation table as "Category_<id>_Name".

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/level_builder/level_plan.h"

namespace Velmora::Content {

inline constexpr std::string_view kConfigurationVersion = "2";

std::string WriteGameConfiguration(const LanguageContent& content, const std::vector<PlannedLevel>& levels);
std::string WriteDailyConfiguration(const std::vector<PlannedLevel>& levels);

/// theme id -> language -> display name
using ThemeNames = std::map<std::string, std::map<std::string, std::string>>;

/// The table `csv` with its "Category_<id>_Name" rows replaced by one row per
/// theme of `ringOrder` (at the place of the first old category row, or at the
/// end), the columns in the header's order. Every other line stays as it is,
/// and so do the rows of `keptIds`: categories written by hand for another
/// game (the sample's), which content/ knows nothing of. A kept id that is
/// also a theme takes the theme's names.
/// Throws std::runtime_error when the table has no "Key,..." header or a kept
/// id has no row.
std::string UpdateCategoryTexts(std::string_view csv, const std::vector<std::string>& ringOrder,
                                const ThemeNames& names, const std::vector<std::string>& keptIds = {});

/// The "CategoryId"s of a game configuration's "CategoryConfigurations", in
/// their order. Throws on a text that is not such a configuration.
std::vector<std::string> CategoryIdsOf(std::string_view configurationJson);

}  // namespace Velmora::Content
