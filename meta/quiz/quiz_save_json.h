#pragma once
/// The quiz save's JSON text, and back.

#include <string>

#include "meta/quiz/quiz_data.h"

namespace Quiz::Runtime {

/// FromJson throws std::invalid_argument on a wrong form or a value its field cannot hold.
struct QuizSaveJson {
  static std::string ToJson(const QuizSave& save);
  static QuizSave FromJson(const std::string& text);
};

}  // namespace Quiz::Runtime
