/*
 * Checks the quiz rules by calling them directly, without a scene or fixture. Most tests run a
 * table of local Case values through one function and stream the input into the failure message,
 * so a failing row can be told apart. The draw test joins RewardDrawTotal and DrawnReward as a
 * caller would, and the parser test covers both accepted and refused JSON.
 */
#include "meta/quiz/quiz_menu_rules.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/format_exception.h"

namespace Lettora::Scripts::Runtime::Quiz {
namespace quiz_menu_rules_test {

TEST(QuizQuestionText, EachPlaceholderTakesItsPartOfTheAnswerInTheInsert) {
  struct Case {
    const char* question;
    const char* answer;
    std::string_view insert;
    std::string text;
  };
  // A std::string, so that the expected text can be joined with +.
  const std::string blank(QuestionBlankText);
  for (const Case& c : {
           Case{"A young cat is a {0}.", "kitten", QuestionGreenText, "A young cat is a <color=#12C912>kitten</color>."},
           // The blank has no placeholder: every part becomes the same blank.
           Case{"{0} and {1}", " salt / pepper ", QuestionBlankText, blank + " and " + blank},
           Case{"{1} before {0}", "salt/pepper", QuestionRedText, "<color=#DB3737>pepper</color> before <color=#DB3737>salt</color>"},
           // A brace in an answer is text, not a placeholder.
           Case{"Say {0}", "{1}", QuestionGreenText, "Say <color=#12C912>{1}</color>"},
           Case{"No blank.", "x", QuestionGreenText, "No blank."},
       }) {
    EXPECT_EQ(FilledQuestion(c.question, c.answer, c.insert), c.text) << c.question;
  }
  // Part 1 is missing here, and in the next line the brace is never closed. Both must throw rather
  // than give a partly filled question.
  EXPECT_THROW(FilledQuestion("{0} and {1}", "salt", QuestionGreenText), engine::core::FormatException);
  EXPECT_THROW(FilledQuestion("{0", "salt", QuestionGreenText), engine::core::FormatException);
}

// Values are answer indexes and results are button positions. Answer 0 sits at position 1, while
// position 0 holds 2, so a lookup in the wrong direction would fail.
TEST(QuizAnswers, TheRightButtonIsWhereTheMapShowsTheRightAnswer) {
  EXPECT_EQ(CorrectButtonIndex({2, 0, 1}, 0), 1);
  EXPECT_EQ(CorrectButtonIndex({2, 0, 1}, 2), 0);
  EXPECT_EQ(CorrectButtonIndex({2, 0, 1}, 3), -1);
}

TEST(QuizAnswers, TheLastQuestionEndsTheQuizWithARewardOnlyTheFirstTime) {
  struct Case {
    int32_t index;
    int32_t count;
    bool rewarded;
    AfterRightAnswer after;
  };
  // The row with index 2 of 4 shows that an earlier win changes nothing before the last question.
  // The row with the largest int32_t guards the widened addition in AfterAnswer.
  for (const Case& c : {Case{0, 4, false, AfterRightAnswer::NextQuestion}, Case{2, 4, true, AfterRightAnswer::NextQuestion},
                        Case{3, 4, false, AfterRightAnswer::EndQuizReward}, Case{3, 4, true, AfterRightAnswer::EndQuizNoReward},
                        Case{0, 1, false, AfterRightAnswer::EndQuizReward},
                        Case{std::numeric_limits<int32_t>::max(), 4, false, AfterRightAnswer::NextQuestion}}) {
    EXPECT_EQ(AfterAnswer(c.index, c.count, c.rewarded), c.after) << c.index << " of " << c.count;
  }
}

TEST(QuizRewardDraw, AnEntryIsDrawnWhenRIsAtMostItsWeight) {
  struct Case {
    std::vector<int32_t> weights;
    std::vector<int32_t> draws;  // how many values of r draw each entry
  };
  // With 50 and 50 the first takes r from 0 to 50: 51 values of 100.
  for (const Case& c : {Case{{50, 50}, {51, 49}}, Case{{10, 20, 70}, {11, 20, 69}}, Case{{1}, {1}}}) {
    std::vector<int32_t> draws(c.weights.size(), 0);
    const int64_t total = RewardDrawTotal(c.weights);
    // Tries every r below the total instead of random ones, so the counts are exact. For 10, 20,
    // 70 the entries take r from 0 to 10, 11 to 30 and 31 to 99, which is 11, 20 and 69 values.
    for (int64_t r = 0; r < total; ++r) {
      const auto drawn = DrawnReward(c.weights, r);
      // ASSERT rather than EXPECT, so that the test stops before reading the value of an empty
      // result.
      ASSERT_TRUE(drawn.HasValue()) << r;
      ++draws[drawn.Value()];
    }
    EXPECT_EQ(draws, c.draws) << ::testing::PrintToString(c.weights);
  }
  // All weights 0: r is 0 and the first is drawn; an empty table draws nothing.
  EXPECT_EQ(RewardDrawTotal({0, 0}), 0);
  EXPECT_EQ(DrawnReward({0, 0}, 0).Value(), 0u);
  EXPECT_FALSE(DrawnReward({}, 0).HasValue());
  // Two of the largest weights do not fit in 32 bits, so this fails if the sum is ever narrowed.
  EXPECT_EQ(RewardDrawTotal({std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()}),
            int64_t{2} * std::numeric_limits<int32_t>::max());
}

TEST(QuizRewardsTable, ReadsTheWeightedRewardsInOrderAndRefusesOtherForms) {
  const auto items = ParseQuizRewards(R"({"rws":[{"rw":{"rt":1,"rc":{"ct":1,"ca":50}},"pc":70},)"
                                      R"({"rw":{"rt":4,"rc":{"t":2,"d":30}},"pc":30}]})");
  // The keys of "rc" come back in sorted order, "ca" before "ct", because the object is parsed and
  // written out again, not copied from the input.
  EXPECT_EQ(items, (std::vector<QuizRewardItem>{{1, R"({"ca":50,"ct":1})", 70}, {4, R"({"d":30,"t":2})", 30}}));
  EXPECT_TRUE(ParseQuizRewards(R"({"rws":[]})").empty());
  // In turn: a root that is no object, "rws" that is no list, a missing "rc", "rt" as a string, a
  // missing "pc", and a "pc" of 2^32, one past what 32 unsigned bits hold.
  for (const char* text : {R"([])", R"({"rws":{}})", R"({"rws":[{"rw":{"rt":1},"pc":1}]})",
                           R"({"rws":[{"rw":{"rt":"1","rc":{}},"pc":1}]})", R"({"rws":[{"rw":{"rt":1,"rc":{}}}]})",
                           R"({"rws":[{"rw":{"rt":1,"rc":{}},"pc":4294967296}]})"}) {
    EXPECT_THROW(ParseQuizRewards(text), std::invalid_argument) << text;
  }
}

}  // namespace quiz_menu_rules_test
}  // namespace Lettora::Scripts::Runtime::Quiz
