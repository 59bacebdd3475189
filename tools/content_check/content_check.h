#pragma once
/// The content check: loads every packaged configuration and localisation
/// asset of every language, as the game would, and reports every fault.
///
/// Per language it checks:
/// - "Localization": the language's column loads without a fall-back, a
///   duplicate key or an empty text, and every text with braces is a valid
///   composite format;
/// - "gameConfiguration-<lang>": the model builds (categories, levels, ids),
///   every category has its name text, every level has words in the normal
///   form (upper-case A–Z), none twice, each a word of the language's
///   dictionary when that dictionary is packaged, and no negative treasure;
/// - "dailyGameConfiguration-<lang>": the model builds (dates "yyyy-MM-dd",
///   ids), no two levels share a day, the words as above;
/// - every other JSON asset that is a configuration asset builds.
///
/// The loop start of the virtual levels is a tuning value, not part of these
/// assets; it is checked when the levels are loaded in the game.

#include <memory>
#include <string>
#include <vector>

namespace engine::io {
class IAssetLoader;
}

namespace Velmora::ContentCheck {

struct ContentIssue {
  std::string asset;
  std::string language;  ///< empty for assets of no language
  std::string reason;
  bool operator==(const ContentIssue&) const = default;
};

struct ContentCheckReport {
  std::vector<ContentIssue> issues;
  /// What was checked, one line each, for the tool's output.
  std::vector<std::string> checked;
  bool Ok() const { return issues.empty(); }
};

struct ContentCheckOptions {
  std::vector<std::string> languages{"en_US", "fr_FR", "de_DE", "it_IT"};
  /// The keys of the JSON assets the manifests know (to find configuration assets).
  std::vector<std::string> jsonAssetKeys;
  /// Fail when a language's dictionary is not packaged (instead of skipping the word lookup).
  bool requireDictionaries = true;
};

/// Loads each asset at once (blocking) through `loader`.
ContentCheckReport CheckPackagedContent(const std::shared_ptr<engine::io::IAssetLoader>& loader,
                                        const ContentCheckOptions& options);

/// "asset <key> (<lang>): <reason>"
std::string ToString(const ContentIssue& issue);

}  // namespace Velmora::ContentCheck
