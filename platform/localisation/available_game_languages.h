#pragma once
/// The game's word on its languages: which ids it offers, in its own order,
/// and which is its default. The game supplies the implementation.

#include <string>
#include <string_view>
#include <vector>

namespace Localization {

class IAvailableGameLanguagesService {
 public:
  virtual ~IAvailableGameLanguagesService() = default;
  /// The offered ids in the game's order (no repeats).
  virtual const std::vector<std::string>& AvailableGameLanguages() const = 0;
  /// Exact, case-sensitive membership.
  virtual bool IsGameLanguageAvailable(std::string_view language) const = 0;
  virtual const std::string& DefaultGameLanguage() const = 0;
};

}  // namespace Localization
