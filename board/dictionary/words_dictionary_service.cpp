#include "board/dictionary/words_dictionary_service.h"

#include <stdexcept>

#include "board/dictionary/bit_byte_extensions.h"
#include "board/dictionary/bitwise_save.h"
#include "engine/core/log.h"
#include "engine/io/assets.h"

namespace Lettora::Scripts::Runtime::Board {
namespace {

constexpr std::string_view kLogTag = "ManualWordsDictionaryService";

}  // namespace

ManualWordsDictionaryService::ManualWordsDictionaryService(std::shared_ptr<engine::io::IAssetLoader> assetLoader)
    : assetLoader_(std::move(assetLoader)),
      availableLocalesPath{{"en_US", "Bitwise_Dictionary_en_US"},
                           {"fr_FR", "Bitwise_Dictionary_fr_FR"},
                           {"it_IT", "Bitwise_Dictionary_it_IT"},
                           {"de_DE", "Bitwise_Dictionary_de_DE"}} {
  if (!assetLoader_) throw std::invalid_argument("ManualWordsDictionaryService needs an asset loader");
}

ManualWordsDictionaryService::~ManualWordsDictionaryService() { Dispose(); }

bool ManualWordsDictionaryService::TryLoadLocale(const std::string& locale) {
  if (currentLocale_ == locale) return true;
  const auto asset = availableLocalesPath.find(locale);
  if (asset == availableLocalesPath.end()) return false;

  // Taken over: the job keeps the bits in the buffer the loader read them into.
  const std::shared_ptr<engine::io::AssetHandle> handle = assetLoader_->LoadToTakeAsync(asset->second);
  if (!handle) return false;
  handle->WaitForCompletion();
  if (!handle->Succeeded()) {
    if (!handle->Error().empty()) engine::core::Log::Error(handle->Error(), kLogTag);
    handle->Release();
    return false;
  }
  engine::io::AlignedBytes bytes = handle->TakeBytes();
  if (bytes.empty()) return false;
  // The bits are counted once, for the rank table and the stored directory's check together.
  std::string error;
  const std::optional<BitwiseSaveView> save = ReadBitwiseSaveLayout(bytes.Span(), error);
  std::optional<SearchJob> job;
  if (save) job = SearchJobPatriciaWithoutPrefixFactory::CreateSearchJob(std::move(bytes), *save, error);
  if (!job) {
    engine::core::Log::Error("Dictionary asset " + asset->second + " refused: " + error, kLogTag);
    return false;
  }

  if (currentLocale_) TryUnloadLocale(*currentLocale_);
  encodedMinWordLength = save->minWordLength;
  encodedMaxWordLength = save->maxWordLength;
  searchJob = std::move(*job);
  return true;
}

bool ManualWordsDictionaryService::TryUnloadLocale(const std::string& locale) {
  if (currentLocale_ != locale) return false;
  currentLocale_.reset();
  encodedMaxWordLength = INT32_MAX;
  SearchJobPatriciaWithoutPrefixFactory::Dispose(searchJob);
  return true;
}

bool ManualWordsDictionaryService::TrySetCurrentLocale(const std::string& locale) {
  if (!TryLoadLocale(locale)) return false;
  currentLocale_ = locale;
  missingLocaleLogged_ = false;
  return true;
}

bool ManualWordsDictionaryService::HasWordWithCurrentLocale(std::string_view word, int32_t minLength,
                                                            int32_t maxLength) {
  return HasWord(word, currentLocale_ ? std::string_view(*currentLocale_) : std::string_view(), minLength, maxLength);
}

bool ManualWordsDictionaryService::HasWord(std::string_view word, std::string_view locale, int32_t minLength,
                                           int32_t maxLength) {
  if (locale.empty() || !searchJob.Holds()) {
    // Raising here would turn every swipe after a failed first load into an
    // exception inside the frame loop; one error line says what is wrong.
    if (!missingLocaleLogged_) {
      engine::core::Log::Error("Locale " + std::string(locale) + " NotFound", kLogTag);
      missingLocaleLogged_ = true;
    }
    return false;
  }
  // The encoding has one byte per UTF-16 unit and the terminator, so it also
  // gives the length; a word out of bounds is encoded but never looked up.
  BitByteExtensions::EncodeWord(word, searchJob.word);
  const auto length = static_cast<int64_t>(searchJob.word.size()) - 1;
  if (length < Max(encodedMinWordLength, minLength)) return false;
  if (length > Min(maxLength, encodedMaxWordLength)) return false;

  // The pool's word graph, once there, replaces the trie: taken over by the
  // first lookup after it is done, which frees the trie's arrays.
  if (searchJob.index.GraphSoFar() != nullptr) searchJob.Settle();
  searchJob.resultArray[0] = 0;
  searchJob.Execute();
  return searchJob.resultArray[0] == 0;
}

void ManualWordsDictionaryService::Settle() { searchJob.Settle(); }

void ManualWordsDictionaryService::Dispose() {
  // Forgetting the language too keeps a later TrySetCurrentLocale of the same
  // language from answering true over freed arrays.
  if (currentLocale_) TryUnloadLocale(*currentLocale_);
}

SwitchingWordsDictionaryService::SwitchingWordsDictionaryService(std::shared_ptr<engine::io::IAssetLoader> assetLoader)
    : manualWordsDictionaryService(std::make_unique<ManualWordsDictionaryService>(std::move(assetLoader))) {}

SwitchingWordsDictionaryService::~SwitchingWordsDictionaryService() { Dispose(); }

bool SwitchingWordsDictionaryService::TrySetCurrentLocale(const std::string& locale) {
  return manualWordsDictionaryService->TrySetCurrentLocale(locale);
}

bool SwitchingWordsDictionaryService::HasWordWithCurrentLocale(std::string_view word, int32_t minLength,
                                                               int32_t maxLength) {
  const auto& current = manualWordsDictionaryService->CurrentLocale();
  return manualWordsDictionaryService->HasWord(word, current ? std::string_view(*current) : std::string_view(),
                                               minLength, maxLength);
}

void SwitchingWordsDictionaryService::Dispose() {
  if (manualWordsDictionaryService->CurrentLocale()) manualWordsDictionaryService->Dispose();
}

}  // namespace Lettora::Scripts::Runtime::Board
