#pragma once
/// What the board asks of the word dictionary: choose the language, look a word up.

#include <cstdint>
#include <string>
#include <string_view>

namespace Lettora::Scripts::Runtime::Board {

/// Main thread only; lookups are strictly one after another.
class ISwitchingWordsDictionaryService {
 public:
  virtual ~ISwitchingWordsDictionaryService() = default;
  /// Makes `locale` the current, loaded language; false (and the previous
  /// language kept) when it has no dictionary or its asset cannot be loaded.
  virtual bool TrySetCurrentLocale(const std::string& locale) = 0;
  /// Whether `word` is in the current language's dictionary and its length in
  /// UTF-16 units lies within [minLength, maxLength].
  virtual bool HasWordWithCurrentLocale(std::string_view word, int32_t minLength, int32_t maxLength) = 0;
};

}  // namespace Lettora::Scripts::Runtime::Board
