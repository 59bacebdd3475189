/*
 * Turns a quiz asset's JSON into entries, and measures the blanks and answer parts of an entry for
 * a check of its content. Parsing tests only presence and type, and its first failure throws, so
 * one bad entry rejects the whole asset. EntryFaults is separate: it collects every reason instead
 * of throwing, and FromJson does not call it, so an entry can load and still have faults.
 */
#include "meta/quiz/quiz_data.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/io/json_parse.h"

namespace Quiz::Runtime {

namespace {

using nlohmann::json;

// A JSON null counts as missing. The position in the message is the place in the list from 0, not
// the entry's Index. The result refers into entry, which must outlive it.
const json& Field(const json& entry, const char* name, size_t position) {
  const auto it = entry.find(name);
  if (it == entry.end() || it->is_null()) {
    throw std::invalid_argument("quiz entry " + std::to_string(position) + " has no \"" + name + "\"");
  }
  return *it;
}

[[noreturn]] void WrongType(const char* name, size_t position, const char* expected) {
  throw std::invalid_argument("quiz entry " + std::to_string(position) + ": \"" + name + "\" is not " + expected);
}

std::string Text(const json& entry, const char* name, size_t position) {
  const json& value = Field(entry, name, position);
  if (!value.is_string()) WrongType(name, position, "a text");
  return value.get<std::string>();
}

int32_t Integer(const json& entry, const char* name, size_t position) {
  const json& value = Field(entry, name, position);
  if (!value.is_number_integer()) WrongType(name, position, "an integer");
  // Read as 64 bits so that a value such as 3000000000 is still intact for the range test;
  // narrowing first would hide the overflow.
  const auto number = value.get<int64_t>();
  if (number < INT32_MIN || number > INT32_MAX) WrongType(name, position, "a 32-bit integer");
  return static_cast<int32_t>(number);
}

QuizEntry EntryFromJson(const json& entry, size_t position) {
  if (!entry.is_object()) throw std::invalid_argument("quiz entry " + std::to_string(position) + " is not an object");
  QuizEntry out;
  out.Index = Integer(entry, "Index", position);
  out.Id = Text(entry, "Id", position);
  out.Category = Text(entry, "Category", position);
  out.Question = Text(entry, "Question", position);
  // The one optional field: absent or null leaves the empty default, but another type is still an
  // error.
  if (const auto it = entry.find("DidYouKnow"); it != entry.end() && !it->is_null()) {
    if (!it->is_string()) WrongType("DidYouKnow", position, "a text");
    out.DidYouKnow = it->get<std::string>();
  }
  out.RightAnswer = Integer(entry, "RightAnswer", position);
  const json& answers = Field(entry, "Answers", position);
  if (!answers.is_array()) WrongType("Answers", position, "a list of texts");
  for (const json& answer : answers) {
    if (!answer.is_string()) WrongType("Answers", position, "a list of texts");
    out.Answers.push_back(answer.get<std::string>());
  }
  return out;
}

// The view points into the caller's text, so it must be copied if it is to outlast that text.
std::string_view Trim(std::string_view text) {
  // The cast is needed because isspace is undefined for negative char values, which bytes of UTF-8
  // text can be.
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

QuizConfiguration QuizConfiguration::FromJson(const json& document) {
  if (!document.is_object()) throw std::invalid_argument("the quiz configuration is not an object");
  const auto entries = document.find("QuizEntries");
  if (entries == document.end() || !entries->is_array()) {
    throw std::invalid_argument("the quiz configuration has no \"QuizEntries\" list");
  }
  QuizConfiguration configuration;
  configuration.QuizEntries.reserve(entries->size());
  // An empty list is valid and gives a configuration without entries.
  for (size_t i = 0; i < entries->size(); ++i) configuration.QuizEntries.push_back(EntryFromJson((*entries)[i], i));
  return configuration;
}

QuizConfiguration QuizConfiguration::FromAsset(const engine::io::AssetHandle& handle) {
  return FromJson(engine::io::JsonOf(handle));
}

// The highest number decides, not how many placeholders there are: "{0} and {2}" gives 3, and "{0}
// or {0}" gives 1.
int32_t BlankCount(std::string_view question) {
  int32_t count = 0;
  for (size_t i = 0; i < question.size(); ++i) {
    if (question[i] != '{') continue;
    if (i + 1 < question.size() && question[i + 1] == '{') {
      ++i;  // a literal brace
      continue;
    }
    size_t end = i + 1;
    int64_t number = 0;
    // Stops once the number has passed INT32_MAX, so a long run of digits cannot overflow the
    // 64-bit value.
    while (end < question.size() && std::isdigit(static_cast<unsigned char>(question[end])) && number <= INT32_MAX) {
      number = number * 10 + (question[end] - '0');
      ++end;
    }
    // Needs at least one digit, so "{}" does not count. INT32_MAX itself is left out because
    // adding one to it would overflow.
    if (end > i + 1 && number < INT32_MAX) count = std::max(count, static_cast<int32_t>(number) + 1);
    // Steps back by one because the loop adds one; the scan goes on right after the digits.
    i = end - 1;
  }
  return count;
}

// There is at least one part: "" gives one empty part, "a / b" gives "a" and "b", and "a/" gives
// "a" and an empty one.
std::vector<std::string> AnswerParts(std::string_view answer) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t slash = answer.find('/', start);
    parts.emplace_back(Trim(answer.substr(start, slash == std::string_view::npos ? slash : slash - start)));
    if (slash == std::string_view::npos) return parts;
    start = slash + 1;
  }
}

std::vector<std::string> EntryFaults(const QuizEntry& entry) {
  std::vector<std::string> faults;
  if (entry.Id.empty()) faults.emplace_back("has no id");
  if (Trim(entry.Question).empty()) faults.emplace_back("has no question");
  if (entry.Answers.size() != 3) {
    faults.push_back("has " + std::to_string(entry.Answers.size()) + " answers; the quiz screen shows exactly 3");
  }
  if (entry.RightAnswer < 0 || entry.RightAnswer > 2 ||
      static_cast<size_t>(entry.RightAnswer) >= entry.Answers.size()) {
    faults.push_back("has the right answer " + std::to_string(entry.RightAnswer) + ", outside 0 to 2");
  }
  const int32_t blanks = BlankCount(entry.Question);
  if (blanks == 0) faults.emplace_back("has no blank ({0}) in its question");
  // Since an answer has at least one part, a question without blanks also faults each answer here:
  // with three answers that makes four faults in all.
  for (const std::string& answer : entry.Answers) {
    const auto parts = AnswerParts(answer);
    if (static_cast<int32_t>(parts.size()) != blanks) {
      faults.push_back("the answer \"" + answer + "\" has " + std::to_string(parts.size()) + " part(s) for " +
                       std::to_string(blanks) + " blank(s)");
    }
    if (std::any_of(parts.begin(), parts.end(), [](const std::string& part) { return part.empty(); })) {
      faults.push_back("the answer \"" + answer + "\" has an empty part");
    }
  }
  return faults;
}

std::string QuizConfigurationKey(std::string_view language) { return "QuizConfiguration_" + std::string(language); }

}  // namespace Quiz::Runtime
