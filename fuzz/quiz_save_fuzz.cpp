// The quiz save of both games ("quizSaveData-<language>.json"): its reader and
// writer. Only std::invalid_argument and the JSON reader's errors may come
// out; every accepted entry holds the file's own values, and a save writes a
// text that reads back as itself.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "fuzz/fuzz_support.h"
#include "meta/quiz/quiz_save_json.h"

using Quiz::Runtime::QuizSaveJson;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ::Quiz::Runtime::QuizSave save;
  try {
    save = QuizSaveJson::FromJson(text);
  } catch (const nlohmann::json::exception&) {
    return 0;
  } catch (const std::invalid_argument&) {
    return 0;
  }
  const auto document = nlohmann::json::parse(text);
  const auto& entries = document["Entries"];
  if (entries.size() != save.Entries.size()) velmora::fuzz::Broken("another number of entries");
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& index = entries[i]["QuizIndex"];
    const bool same = index.is_number_unsigned() ? index.get<uint64_t>() == static_cast<uint64_t>(save.Entries[i].QuizIndex) &&
                                                       save.Entries[i].QuizIndex >= 0
                                                 : index.get<int64_t>() == save.Entries[i].QuizIndex;
    if (!same) velmora::fuzz::Broken("an entry's quiz index is not the file's");
  }
  if (!(QuizSaveJson::FromJson(QuizSaveJson::ToJson(save)) == save)) velmora::fuzz::Broken("a save reads back changed");
  return 0;
}
