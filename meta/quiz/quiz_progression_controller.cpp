/*
 * Works out which quiz comes next, which questions it holds and after which level it is offered.
 * Nothing is cached: each call reads the configuration, the quiz save and the availability it
 * needs again, so answers follow their changes. GetNextQuizIndexToUnlock is the gate for the
 * offer, the progression and the unlock level, and GetLevelForUnlockQuizAtIndex builds on the
 * progression. Sums that could leave 32 bits are done in 64 and clamped by Saturated.
 */
#include "meta/quiz/quiz_progression_controller.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/composite_format.h"
#include "engine/core/log.h"

namespace Quiz::Runtime {

namespace {

// Clamps instead of wrapping: 3000000000 becomes 2147483647, where a plain cast would give a
// negative number.
int32_t Saturated(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// An answer not yet present counts as no.
bool PresentTrue(const Common::Optional<bool>& answer) { return answer.HasValue() && answer.Value(); }

}  // namespace

// The lazy references are stored without calling Get, so constructing the rules does not resolve
// the save or the availability.
QuizProgressionRules::QuizProgressionRules(std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValuesService,
                                           std::shared_ptr<IQuizService> quizService,
                                           engine::di::LazyRef<ICurrentQuizSaveController> currentQuizSaveController,
                                           engine::di::LazyRef<IQuizAvailableService> quizAvailableService,
                                           std::shared_ptr<const QuizTable> table, HighestLevel highestLevel)
    : configValuesService(std::move(configValuesService)),
      quizService(std::move(quizService)),
      currentQuizSaveController(std::move(currentQuizSaveController)),
      quizAvailableService(std::move(quizAvailableService)),
      table(std::move(table)),
      highestLevel(std::move(highestLevel)) {}

// The fallback stands in only for an absent key. A configured 0 is returned as 0, so callers must
// handle it.
int32_t QuizProgressionRules::IntValue(std::string_view key, int32_t fallback) const {
  return configValuesService->HasIntValue(key) ? configValuesService->GetIntValue(key) : fallback;
}

int32_t QuizProgressionRules::QuestionCount() const { return IntValue("quiz_question_count", 4); }

// The result can be negative: -15 by 10 gives -5. The check for 0 comes first because % by zero is
// undefined.
int64_t QuizProgressionRules::LevelRemainder(int64_t a, int32_t f) {
  if (f == 0) return a;
  return a % f;  // in 64 bits, so that no 32-bit value overflows
}

// Only full quizzes count: 10 questions at 4 each make 2 quizzes, and the last 2 questions belong
// to none. A count of 0 returns early to avoid dividing by it.
int32_t QuizProgressionRules::NumberOfQuizes() const {
  const int32_t count = QuestionCount();
  if (count == 0) return 0;
  return Saturated(int64_t{quizService->NumberOfEntries()} / count);
}

// With records for quizzes 0 and 2 out of 4, AfterHighestRecord gives 3 and leaves the gap, while
// the other rule gives 1, the lowest index without a record.
Common::Optional<int32_t> QuizProgressionRules::GetNextQuizIndexToUnlock() const {
  const int32_t quizzes = NumberOfQuizes();
  // Without questions (none loaded, or an asset that failed) there is no quiz to offer, not even the first.
  if (quizzes <= 0) return Common::Optionals::Empty<int32_t>();
  const auto& entries = currentQuizSaveController.Get()->CurrentSave().Value().Entries;
  if (entries.empty()) return Common::Optionals::Of(int32_t{0});
  if (table->NextQuiz == NextQuizRule::AfterHighestRecord) {
    int32_t highest = entries.front().QuizIndex;
    // Scans all records, so their order in the save does not matter.
    for (const QuizEntrySave& entry : entries) highest = std::max(highest, entry.QuizIndex);
    // Quizzes are numbered from 0: the one after the highest exists only below the count.
    if (int64_t{highest} + 1 < quizzes) return Common::Optionals::Of(std::max(highest + 1, int32_t{0}));
    return Common::Optionals::Empty<int32_t>();
  }
  if (static_cast<int64_t>(entries.size()) >= quizzes) return Common::Optionals::Empty<int32_t>();
  // Fewer records than quizzes: one of 0 to entries.size() has none.
  for (int32_t k = 0; k <= static_cast<int32_t>(entries.size()); ++k) {
    const bool taken =
        std::any_of(entries.begin(), entries.end(), [k](const QuizEntrySave& entry) { return entry.QuizIndex == k; });
    if (!taken) return Common::Optionals::Of(k);
  }
  return Common::Optionals::Empty<int32_t>();
}

std::vector<QuizEntry> QuizProgressionRules::GetQuizEntries(int32_t quizIndex) const {
  const int32_t count = QuestionCount();
  std::vector<QuizEntry> found;
  // Question ids start at 1: with 4 questions per quiz, quiz 2 begins at 2 × 4 + 1 = 9 and ends at
  // 12.
  const int64_t first = int64_t{quizIndex} * count + 1;
  for (int32_t i = 0; i < count; ++i) {
    const int64_t id = first + i;
    // Stops before the cast below could change the id into that of another question.
    if (id < std::numeric_limits<int32_t>::min() || id > std::numeric_limits<int32_t>::max()) break;
    const auto entry = quizService->GetQuizEntry(static_cast<int32_t>(id));
    if (entry.HasValue()) found.push_back(entry.Value());
  }
  // A short quiz is logged but still returned, so callers must not assume the full count.
  if (static_cast<int32_t>(found.size()) < count) {
    engine::core::Log::Error(
        engine::core::Format("Insufficient quiz entries found for Quiz Menu #{0} starting with Id{1}", quizIndex, first));
  }
  return found;
}

// Built from the entries actually found, in question order, so a missing question shortens the id
// and no entries give an empty one.
std::string QuizProgressionRules::GetQuizId(int32_t quizIndex) const {
  std::string id;
  bool first = true;
  for (const QuizEntry& entry : GetQuizEntries(quizIndex)) {
    if (!first) id += '-';
    id += entry.Id;
    first = false;
  }
  return id;
}

bool QuizProgressionRules::ShouldShowQuizMenuAfterLevelIndex(int32_t levelIndex) const {
  if (!GetNextQuizIndexToUnlock().HasValue()) return false;
  // Decided before the availability is touched, because a game with this rule need not bind that
  // service.
  if (table->Offer == QuizOfferRule::EvenLevels) return levelIndex % 2 == 0;
  if (!PresentTrue(quizAvailableService.Get()->QuizAvailable())) return false;
  const int32_t min = IntValue("quiz_min_level", 20);
  const int32_t f = IntValue("quiz_level_frequency", 10);
  // With the defaults 20 and 10, levels 20, 30 and 40 match, while 25 leaves a remainder of 5 and
  // does not.
  if (levelIndex == min) return true;
  // f = 0 leaves only the minimum level.
  return f != 0 && LevelRemainder(int64_t{levelIndex} - min, f) == 0;
}

Common::Optional<QuizProgression> QuizProgressionRules::GetNextQuizToUnlockProgression() const {
  // The reference is tested before Get is called on it, and the rule before both, so a game
  // without the level rule stops at the first check.
  if (table->Offer != QuizOfferRule::LevelFrequency || !GetNextQuizIndexToUnlock().HasValue() || !quizAvailableService ||
      !PresentTrue(quizAvailableService.Get()->QuizAvailableForLanguage())) {
    return Common::Optionals::Empty<QuizProgression>();
  }
  const auto highest = highestLevel();
  const int32_t a = highest.HasValue() ? highest.Value() : 0;
  const int32_t min = IntValue("quiz_min_level", 20);
  const int32_t f = IntValue("quiz_level_frequency", 10);
  // Until the level requirement is met, progress runs towards the minimum level: at level 12 with
  // a minimum of 20 this gives 12, 20, 20.
  if (!PresentTrue(quizAvailableService.Get()->QuizAvailableForLevel())) return Common::Optionals::Of(QuizProgression{a, min, min});
  // c is the number of levels passed since the last offer point. At level 34 with minimum 20 and
  // frequency 10, c is 4 and the next point is 34 + 10 - 4 = 40. At level 30, c is 0 and the next
  // point is again 40.
  const int64_t c = f == -1 ? 0 : LevelRemainder(int64_t{a} - min, f);
  return Common::Optionals::Of(QuizProgression{Saturated(c), f, Saturated(int64_t{a} + f - c)});
}

// Returns -1 when no quiz is left to unlock or the game does not offer quizzes by level frequency.
int32_t QuizProgressionRules::GetLevelForUnlockQuizAtIndex(int32_t quizIndex) const {
  const auto next = GetNextQuizIndexToUnlock();
  if (!next.HasValue() || table->Offer != QuizOfferRule::LevelFrequency) return -1;
  const auto progression = GetNextQuizToUnlockProgression();
  // Without a progression, for example when the language has no quiz available, levels are counted
  // from 0.
  const int64_t base = progression.HasValue() ? progression.Value().LevelIndex : 0;
  const int32_t f = IntValue("quiz_level_frequency", 10);
  // Steps one frequency per quiz away from the next one: with base 40, frequency 10 and next quiz
  // 2, quiz 4 gives 40 + 10 × 2 = 60. An index below the next one gives an earlier level.
  return Saturated(base + int64_t{f} * (int64_t{quizIndex} - next.Value()));
}

}  // namespace Quiz::Runtime
