#pragma once
/// The word dictionary of the current language, loaded from its packaged asset.
///
/// `ManualWordsDictionaryService` does the work: it maps a language to its
/// asset ("en_US" → "Bitwise_Dictionary_en_US", also fr_FR, de_DE, it_IT),
/// loads one language at a time, refuses a damaged asset and answers lookups.
/// `SwitchingWordsDictionaryService` owns one and is what the composition root
/// binds for `ISwitchingWordsDictionaryService` and disposal.
///
/// | call                        | what happens                                    |
/// |-----------------------------|-------------------------------------------------|
/// | TrySetCurrentLocale(l)      | l current: true, nothing loaded. Otherwise the  |
/// |                             | asset is loaded and waited for on this thread,  |
/// |                             | validated, copied, released; the old language's |
/// |                             | arrays are freed only once the new one is good  |
/// | HasWordWithCurrentLocale    | answered inline, in the same call: by the walk  |
/// |                             | until the pool has built the word graph, then   |
/// |                             | by the graph (the trie's arrays freed)          |
///
/// No language yet: a lookup answers false and logs "Locale  NotFound" once
/// (until a language is set), instead of throwing inside the frame loop.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "board/dictionary/search_job.h"
#include "board/dictionary/words_dictionary_contracts.h"

namespace engine::io {
class IAssetLoader;
}

namespace Lettora::Scripts::Runtime::Board {

class ManualWordsDictionaryService final : public ISwitchingWordsDictionaryService {
 public:
  explicit ManualWordsDictionaryService(std::shared_ptr<engine::io::IAssetLoader> assetLoader);
  ~ManualWordsDictionaryService() override;
  ManualWordsDictionaryService(const ManualWordsDictionaryService&) = delete;
  ManualWordsDictionaryService& operator=(const ManualWordsDictionaryService&) = delete;

  /// True at once when `locale` is current; false for a language without an
  /// asset, or an asset that fails to load or to validate (the current
  /// language then stays loaded). Does not change CurrentLocale.
  bool TryLoadLocale(const std::string& locale);
  /// False unless `locale` is current; else frees its arrays, CurrentLocale none.
  bool TryUnloadLocale(const std::string& locale);
  bool TrySetCurrentLocale(const std::string& locale) override;
  bool HasWordWithCurrentLocale(std::string_view word, int32_t minLength, int32_t maxLength) override;
  /// Looks up in the loaded language whatever `locale` says; `locale` is only
  /// tested for being empty.
  bool HasWord(std::string_view word, std::string_view locale, int32_t minLength, int32_t maxLength);
  /// Waits for the work the load left to the pool and takes its word graph
  /// over, freeing the trie (SearchJob::Settle). Lookups do the same by
  /// themselves once the graph is done.
  void Settle();
  /// Frees the current language's arrays; no language is current afterwards.
  void Dispose();

  static int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
  static int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }

  const std::optional<std::string>& CurrentLocale() const { return currentLocale_; }
  int32_t EncodedMinWordLength() const { return encodedMinWordLength; }
  int32_t EncodedMaxWordLength() const { return encodedMaxWordLength; }
  /// The loaded language's arrays (empty when none), for measurements.
  const SearchJob& Job() const { return searchJob; }

 private:
  std::shared_ptr<engine::io::IAssetLoader> assetLoader_;
  const std::map<std::string, std::string, std::less<>> availableLocalesPath;
  std::optional<std::string> currentLocale_;
  SearchJob searchJob;
  int32_t encodedMinWordLength = 0;
  int32_t encodedMaxWordLength = INT32_MAX;
  bool missingLocaleLogged_ = false;
};

class SwitchingWordsDictionaryService final : public ISwitchingWordsDictionaryService {
 public:
  explicit SwitchingWordsDictionaryService(std::shared_ptr<engine::io::IAssetLoader> assetLoader);
  ~SwitchingWordsDictionaryService() override;

  bool TrySetCurrentLocale(const std::string& locale) override;
  bool HasWordWithCurrentLocale(std::string_view word, int32_t minLength, int32_t maxLength) override;
  void Dispose();

  const ManualWordsDictionaryService& Manual() const { return *manualWordsDictionaryService; }

 private:
  std::unique_ptr<ManualWordsDictionaryService> manualWordsDictionaryService;
};

}  // namespace Lettora::Scripts::Runtime::Board
