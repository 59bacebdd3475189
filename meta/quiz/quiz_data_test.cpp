/*
 * Checks how quiz questions are read from JSON, how blanks and answer parts are counted, and which
 * faults make an entry unfit for the quiz screen. The reading tests start from one valid JSON
 * entry and break a field at a time; the fault test does the same with a good entry held in
 * memory. Error and fault texts are compared word for word, so rewording one in the quiz code
 * means changing it here too.
 */
#include "meta/quiz/quiz_data.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Quiz::Runtime {
namespace {

using nlohmann::json;

// A valid entry with one blank and three one-part answers. It is returned by value, so a test can
// change its copy freely.
json Entry() {
  return {{"Index", 1},       {"Id", "en_1"},       {"Category", "animals"}, {"Question", "A young cat is a {0}."},
          {"DidYouKnow", "!"}, {"RightAnswer", 0}, {"Answers", {"kitten", "puppy", "foal"}}};
}

TEST(QuizConfiguration, ReadsEveryFieldInAssetOrderWithTheAnecdoteOptional) {
  json second = Entry();
  second["Index"] = 7;
  second["Id"] = "en_7";
  second.erase("DidYouKnow");
  const auto configuration = QuizConfiguration::FromJson({{"QuizEntries", {Entry(), second}}});
  ASSERT_EQ(configuration.QuizEntries.size(), 2u);
  EXPECT_EQ(configuration.QuizEntries[0],
            (QuizEntry{1, "en_1", "animals", "A young cat is a {0}.", "!", 0, {"kitten", "puppy", "foal"}}));
  EXPECT_EQ(configuration.QuizEntries[1].Index, 7);
  EXPECT_EQ(configuration.QuizEntries[1].DidYouKnow, "");
}

TEST(QuizConfiguration, RefusesADocumentItCannotRead) {
  // Puts the changed entry second, after a valid one, so its zero-based position is the 1 in the
  // "quiz entry 1" messages.
  const auto with = [](const char* field, json value) {
    json entry = Entry();
    if (value.is_discarded()) {
      entry.erase(field);
    } else {
      entry[field] = std::move(value);
    }
    return json{{"QuizEntries", {Entry(), entry}}};
  };
  // A discarded value marks a field to erase. JSON null would not do, since assigning it would
  // leave the key in place.
  const json missing(json::value_t::discarded);
  // The index 4294967296 is 2 to the power 32: a valid JSON integer that does not fit int32_t,
  // hence a message of its own.
  const struct {
    const char* name;
    json document;
    // Held as std::string so that EXPECT_EQ compares characters; two const char* would be compared
    // as addresses.
    std::string message;
  } cases[] = {
      {"not an object", json::array(), "the quiz configuration is not an object"},
      {"no list", json::object(), "the quiz configuration has no \"QuizEntries\" list"},
      {"entry not an object", {{"QuizEntries", {1}}}, "quiz entry 0 is not an object"},
      {"no index", with("Index", missing), "quiz entry 1 has no \"Index\""},
      {"index as text", with("Index", "1"), "quiz entry 1: \"Index\" is not an integer"},
      {"index past 32 bits", with("Index", 4294967296LL), "quiz entry 1: \"Index\" is not a 32-bit integer"},
      {"question not text", with("Question", 3), "quiz entry 1: \"Question\" is not a text"},
      {"no answers", with("Answers", missing), "quiz entry 1 has no \"Answers\""},
      {"answers not texts", with("Answers", {"a", 2, "c"}), "quiz entry 1: \"Answers\" is not a list of texts"},
      {"anecdote not text", with("DidYouKnow", 1), "quiz entry 1: \"DidYouKnow\" is not a text"},
  };
  for (const auto& c : cases) {
    try {
      (void)QuizConfiguration::FromJson(c.document);
      // Reached when nothing was thrown. The failure is not fatal, so the remaining cases still
      // run.
      ADD_FAILURE() << c.name << ": read";
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(error.what(), c.message) << c.name;
    }
  }
}

TEST(QuizBlanks, CountsPlaceholdersAndSplitsAnswersIntoTrimmedParts) {
  // The expected count is the highest placeholder number plus one, not the number of placeholders:
  // "only {1}" gives 2.
  const struct {
    const char* question;
    int32_t blanks;
  } questions[] = {
      {"no blank", 0},
      {"one {0} blank", 1},
      {"{0} and {1}", 2},
      {"only {1}", 2},
      {"{0,-5} aligned and {1:x} formatted", 2},
      {"literal {{0}} braces", 0},
      {"<b>{0}</b> in markup", 1},
      {"unclosed {", 0},
  };
  for (const auto& q : questions) EXPECT_EQ(BlankCount(q.question), q.blanks) << q.question;

  EXPECT_EQ(AnswerParts("kitten"), (std::vector<std::string>{"kitten"}));
  EXPECT_EQ(AnswerParts(" bread / butter "), (std::vector<std::string>{"bread", "butter"}));
  // The empty middle part is kept rather than dropped, so the number of parts still matches the
  // number of separators plus one.
  EXPECT_EQ(AnswerParts("a//b"), (std::vector<std::string>{"a", "", "b"}));
}

TEST(QuizEntryFaults, NamesWhatTheQuizScreenCannotShow) {
  // Two blanks and two parts per answer, written with and without spaces. RightAnswer names the
  // last answer, so removing that answer breaks two rules at once.
  const QuizEntry good{1, "en_1", "c", "The {0} and the {1}.", "", 2, {"a / b", "c/d", "e/f"}};
  EXPECT_TRUE(EntryFaults(good).empty());

  // Works on a copy, so no change carries over into the next check.
  const auto changed = [&](auto change) {
    QuizEntry entry = good;
    change(entry);
    return EntryFaults(entry);
  };
  using Faults = std::vector<std::string>;
  EXPECT_EQ(changed([](QuizEntry& e) { e.Answers.pop_back(); }),
            (Faults{"has 2 answers; the quiz screen shows exactly 3", "has the right answer 2, outside 0 to 2"}));
  EXPECT_EQ(changed([](QuizEntry& e) { e.RightAnswer = 3; }), (Faults{"has the right answer 3, outside 0 to 2"}));
  EXPECT_EQ(changed([](QuizEntry& e) { e.RightAnswer = -1; }), (Faults{"has the right answer -1, outside 0 to 2"}));
  EXPECT_EQ(changed([](QuizEntry& e) { e.Answers[1] = "c"; }),
            (Faults{"the answer \"c\" has 1 part(s) for 2 blank(s)"}));
  // The part after the slash is blank and trims to nothing. There are still two parts for two
  // blanks, so the empty part is the single fault.
  EXPECT_EQ(changed([](QuizEntry& e) { e.Answers[0] = "a/ "; }), (Faults{"the answer \"a/ \" has an empty part"}));
  EXPECT_EQ(changed([](QuizEntry& e) { e.Question = "No blank at all."; }),
            (Faults{"has no blank ({0}) in its question", "the answer \"a / b\" has 2 part(s) for 0 blank(s)",
                    "the answer \"c/d\" has 2 part(s) for 0 blank(s)", "the answer \"e/f\" has 2 part(s) for 0 blank(s)"}));
  EXPECT_EQ(changed([](QuizEntry& e) { e.Id.clear(); }), (Faults{"has no id"}));
}

}  // namespace
}  // namespace Quiz::Runtime
