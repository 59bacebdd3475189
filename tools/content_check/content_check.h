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
///   ids), no two levels share a day, no day is missing between the first and
///   the last, the required days are covered, the seven days of a week have
///   seven themes and no daily level has the words of a classic level;
/// - "QuizConfiguration_<lang>" (and that of every other language the
///   manifests hold): the questions read, each shows three answers, has a
///   right answer among them, at least one blank, and every answer fills
///   every blank; numbered 1 to n with no gap or twin, no id twice, enough
///   questions for the required quizzes;
/// - every level: 1 to 15 words (the generator's constraint tables end at
///   15), each 3 to 8 letters, no coins on the tutorial level (the first
///   classic level), and the real grid generator places every word within
///   1,000 attempts (every level, or every n-th one);
/// - the code: every localisation key it reads has a text in every language,
///   every configuration key it reads is in the built-in table (once that
///   table exists; see source_scan.h for the patterns recognised);
/// - the sample game's "sample/gameConfiguration-<lang>" and
///   "sample/dailyGameConfiguration-<lang>" in its six languages, once the
///   manifests hold any: present, built with its payload, at least four
///   levels, a daily calendar with no shared day and no gap;
/// - every other JSON asset that is a configuration asset builds;
/// - every sprite document builds, its texture lies in an asset folder and
///   the image library reads it in the shape the sprite declares; every
///   picture key the code names (source_scan.h) is a sprite document.
///
/// The loop start of the virtual levels is a tuning value, not part of these
/// assets; it is checked when the levels are loaded in the game.

#include <cstdint>
#include <filesystem>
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
  /// Timings, the slowest levels, what was skipped and why.
  std::vector<std::string> notes;
  /// One line per language: what it ships and how many faults it has.
  std::vector<std::string> summary;
  bool Ok() const { return issues.empty(); }
};

struct ContentCheckOptions {
  std::vector<std::string> languages{"en_US", "fr_FR", "de_DE", "it_IT"};
  /// The keys of the JSON assets the manifests know (to find configuration assets).
  std::vector<std::string> jsonAssetKeys;
  /// Fail when a language's dictionary is not packaged (instead of skipping the word lookup).
  bool requireDictionaries = true;
  /// The folders of the manifests, where sprite textures are looked up; empty: pictures not read.
  std::vector<std::filesystem::path> assetFolders;
  /// The source folder whose code is scanned for the keys it reads; empty: not scanned.
  std::filesystem::path sourceRoot;
  /// Run the grid generator on every n-th level of each asset (1: all, 0: none).
  int32_t generationStride = 1;
  /// Worker threads of the generation (0: the machine's count).
  size_t generationThreads = 0;
  /// Days ("yyyy-MM-dd", both included) every daily configuration must cover; empty: none.
  std::string requiredDailyFrom;
  std::string requiredDailyTo;
  /// Questions per quiz (the built-in "quiz_question_count") and the quizzes
  /// the questions of each checked language must fill; the languages beyond
  /// them (the sample's own) fill their own number.
  int32_t quizQuestionCount = 4;
  int32_t quizzesRequired = 2;
  int32_t otherLanguagesQuizzesRequired = 2;
  /// How many of the slowest generations to list.
  size_t slowestShown = 5;
};

/// Loads each asset at once (blocking) through `loader`.
ContentCheckReport CheckPackagedContent(const std::shared_ptr<engine::io::IAssetLoader>& loader,
                                        const ContentCheckOptions& options);

/// "asset <key> (<lang>): <reason>"
std::string ToString(const ContentIssue& issue);

}  // namespace Velmora::ContentCheck
