// The quiz configuration asset ("QuizConfiguration_<language>"): its reader,
// then what the quiz screen asks of each entry (its faults, blanks and answer
// parts). Only the reader's documented std::invalid_argument may come out.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "fuzz/fuzz_support.h"
#include "meta/quiz/quiz_data.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) return 0;
  Quiz::Runtime::QuizConfiguration configuration;
  try {
    configuration = Quiz::Runtime::QuizConfiguration::FromJson(document);
  } catch (const std::invalid_argument& e) {
    if (std::string(e.what()).empty()) velmora::fuzz::Broken("a refusal without a reason");
    return 0;
  }
  for (const auto& entry : configuration.QuizEntries) {
    const auto faults = Quiz::Runtime::EntryFaults(entry);
    const int32_t blanks = Quiz::Runtime::BlankCount(entry.Question);
    if (blanks < 0) velmora::fuzz::Broken("a negative blank count");
    for (const auto& answer : entry.Answers) {
      const auto parts = Quiz::Runtime::AnswerParts(answer);
      if (faults.empty() && static_cast<int32_t>(parts.size()) != blanks)
        velmora::fuzz::Broken("an entry without faults has an answer that does not fill its blanks");
    }
  }
  return 0;
}
