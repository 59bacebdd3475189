#pragma once
/// Finds, in the game's sources, the localisation keys and the configuration
/// keys that the code reads with a literal key, and the built-in
/// configuration table.
///
/// Recognised uses (tests, benchmarks, tools and the build folder are not
/// scanned):
/// - a localisation key: the first argument, a string literal, of `Get(` or
///   `GetWithOrWithoutSuffix(` called on an object whose name holds
///   "localization" or "localisation" (any case: `localizationManager->Get("Key")`),
///   or called bare inside platform/localisation (the manager's own texts);
/// - a configuration key: the first argument, a string literal, of
///   `GetStringValue(`, `GetIntValue(`, `GetLongValue(`, `GetFloatValue(`,
///   `GetDoubleValue(`, `GetBoolValue(`, `HasStringValue(` or `HasIntValue(`;
///   and a constant `constexpr std::string_view <Name>Key = "<key>"` whose
///   key is lower-case snake case (as every configuration key is; asset keys
///   such as "Localization" are not);
/// - a picture: a constant `constexpr std::string_view <Name>Sprite = "<key>"`,
///   the manifest key of a sprite document the code shows;
/// - the built-in table: the folder of a class deriving from
///   `IDefaultConfigValuesInitializationService` outside platform/config;
///   every string literal of that folder's sources (the filler, its rows, its
///   key names) counts as a key it holds, and its own uses are not counted.
///
/// It also finds every lambda written inside a `co_await` expression that
/// captures anything by value: GCC 12 destroys such a closure twice, so a
/// captured owner (a shared pointer, a token, a string) is released twice.
/// Such a lambda may capture only `this` and by reference (the awaiting frame
/// outlives the wait). And it finds every `co_await` in the condition of an
/// `if`, `while`, `for` or `switch`: GCC 12 frees the awaited temporary there
/// while the coroutine still waits on it; the result is named first.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Velmora::ContentCheck {

struct KeyUse {
  std::string key;
  std::string file;  ///< relative to the source folder
  int32_t line = 0;
};

struct SourceScan {
  std::vector<KeyUse> localisationKeys;
  std::vector<KeyUse> configurationKeys;
  std::vector<KeyUse> spriteKeys;
  /// The built-in table's files, empty when no table exists yet.
  std::vector<std::string> builtInTableFiles;
  std::set<std::string> builtInTableKeys;
  /// key: the capture list of a lambda inside a `co_await` expression that
  /// captures by value.
  std::vector<KeyUse> awaitedValueCaptures;
  /// key: the condition that holds a `co_await`.
  std::vector<KeyUse> awaitsInConditions;
};

/// The capture lists of lambdas inside `co_await` expressions of `text` that
/// capture by value (anything but `this`, `&` and `&name`).
std::vector<KeyUse> FindAwaitedValueCaptures(const std::string& text, const std::string& file);
/// The conditions of `if`, `while`, `for` and `switch` in `text` that hold a `co_await`.
std::vector<KeyUse> FindAwaitsInConditions(const std::string& text, const std::string& file);

SourceScan ScanSources(const std::filesystem::path& sourceRoot);

}  // namespace Velmora::ContentCheck
