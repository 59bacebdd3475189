// The localisation table: the CSV reader record by record, then the table
// loaded for a language and its texts formatted with parameters, as the game
// reads the packaged "Localization" asset. The reader's only failures are its
// own exceptions, and every record it hands out has the header's field count.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clocks.h"
#include "engine/core/format_exception.h"
#include "fuzz/fuzz_support.h"
#include "platform/localisation/csv_reader.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_manager.h"

namespace {

constexpr size_t kMostKeys = 64;

std::vector<std::string> ReadKeys(std::string_view text) {
  std::vector<std::string> keys;
  try {
    ::Localization::CsvReader reader(text);
    const size_t columns = reader.Headers().size();
    reader.FindHeader("en_US");
    while (reader.ReadRecord()) {
      if (reader.Record().size() != columns) velmora::fuzz::Broken("a record's field count differs from the header's");
      if (keys.size() < kMostKeys) keys.push_back(reader.Record().front());
    }
    if (reader.ReadRecord()) velmora::fuzz::Broken("a record after the end of the text");
  } catch (const ::Localization::CsvException&) {
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> keys = ReadKeys(text);

  auto clocks = std::make_shared<engine::core::Clocks>(std::make_shared<engine::core::FakeSystemClock>(),
                                                       std::make_shared<engine::core::FixedTimeZone>(0));
  ::Localization::LocalizationManager manager(std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
                                            std::make_shared<::Localization::test_kit::GameLanguages>(), clocks);
  for (const char* lang : {"fr_FR", "de_DE"}) {
    try {
      manager.LoadFromString(lang, text);
    } catch (const ::Localization::CsvException&) {
      continue;
    } catch (const ::Localization::LocalizationLoadException&) {
      continue;
    }
    for (const std::string& key : keys) {
      manager.GetWithOrWithoutSuffix(key, "PLURAL");
      try {
        manager.Get(key, "", {"7", "{1}"});
      } catch (const engine::core::FormatException&) {
        // A text whose placeholders are malformed: the caller's business.
      }
    }
    manager.GetHourOfDay(engine::core::DateTime(2026, 1, 1, 15, 0, 0));
  }
  return 0;
}
