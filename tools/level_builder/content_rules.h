#pragma once
/// The rules every shipped level keeps, shared by the level builder (which
/// makes levels that keep them) and the content check (which refuses levels
/// that break them).

#include <cstdint>

namespace Velmora::Content {

/// The grid generator's constraint tables hold entries 0..15: a level has at
/// most 15 words.
inline constexpr int32_t kMaxWordsPerLevel = 15;
/// The board's selection reaches at most `maxSelectedLetterCount` cells past
/// the start cell, so a level word has at most that many letters plus one.
/// The board's value is a scene tuning value; 7 is the smallest that lets the
/// eight-letter words of the late levels be swiped, and the board must not
/// use less.
inline constexpr int32_t kMaxSelectedLetterCount = 7;
inline constexpr int32_t kMaxWordLength = kMaxSelectedLetterCount + 1;
/// Shortest level word (and the shortest bonus word worth the name).
inline constexpr int32_t kMinWordLength = 3;
/// A theme has at least this many words, so levels of one theme vary.
inline constexpr int32_t kMinWordsPerTheme = 40;
/// Words of the first level, the gameplay tutorial, which carries no coins.
inline constexpr int32_t kTutorialWordCount = 3;

}  // namespace Velmora::Content
