// Legal placements of a GridState: the listing (GetAvailableActions) and the
// same rule counted without a list (CountAvailableActions, AvailableActionAt),
// which the search uses. Both walk the stages in the same order:
//   a. per word position and open column: vertical inserts (one per row),
//      horizontal insert, horizontal pushes (one per row up to the lowest
//      column);
//   b. falls from the top, only when a. found nothing;
//   c. vertical pushes;
//   d. coins, only when nothing else is left.
#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "board/generator/grid_state.h"

namespace Lettora::Scripts::Runtime::Proto {

static_assert(std::tuple_size_v<decltype(GridState::VerticalInsertActionTypes)> == 1,
              "the counting path emits one action per (word, column, row)");

// Columns [0, StopColumn()) are open to placements: the scan stops at the first
// column whose left neighbour has an empty ground cell, which keeps the ground
// row free of holes.
int32_t GridState::StopColumn() const {
  // Every ground cell but the last is looked at, so the loop always runs the
  // same length (its exit was mispredicted at every step of a rollout).
  const CellState* const ground = Letters.data();
  int32_t firstEmpty = GridXSize - 1;
  for (int32_t c = GridXSize - 2; c >= 0; --c) firstEmpty = ground[c].HasLetter ? firstEmpty : c;
  return firstEmpty + 1;
}

// Smallest height over columns [column, column + length), or -1 when one of
// them is full. The caller has checked that the columns exist.
int32_t GridState::MinHeightOrFull(int32_t column, int32_t length) const {
  int32_t m = std::numeric_limits<int32_t>::max();
  for (int32_t col = column; col < column + length; ++col) {
    const int32_t h = ColumnsHeight[col];
    if (h >= GridYSize) return -1;
    m = std::min(m, h);
  }
  return m;
}

bool GridState::FallFits(int32_t column, int32_t length) const {
  if (length > GridXSize - column || MinHeightOrFull(column, length) < 0) return false;
  int32_t heightsXor = 0;
  for (int32_t col = column; col < column + length; ++col) heightsXor ^= ColumnsHeight[col];
  return heightsXor != 0;
}

bool GridState::CoinFitsOnLetter(int32_t column) const {
  const int32_t h = ColumnsHeight[column];
  if (h < 1 || h >= GridYSize) return false;
  const CellState& top = Letters[CellIndex(column, h - 1)];
  return top.HasLetter && !top.HasCoin;
}

// ---------------------------------------------------------------------------
// The listing
// ---------------------------------------------------------------------------

void GridState::GetAvailableActions(std::vector<GridAction>& availableActions, bool isGamePlayTutorial) const {
  availableActions.clear();
  const int32_t stop = StopColumn();
  const auto wordsLeft = static_cast<int32_t>(WordsLeftToPlaceIndex.size());
  const int32_t groundFree = GridXSize - LinesLength[0];

  for (int32_t p = 0; p < wordsLeft; ++p) {
    const int32_t length = WordsLength[WordsLeftToPlaceIndex[p]];
    for (int32_t c = 0; c < stop; ++c) {
      const int32_t height = ColumnsHeight[c];
      if (length <= GridYSize - height && height >= 1) {
        const int32_t rows = isGamePlayTutorial ? 1 : height;
        for (int32_t r = 0; r < rows; ++r) {
          for (ActionType t : VerticalInsertActionTypes) availableActions.push_back({p, t, c, r});
        }
      }
      const bool fitsRight = length <= GridXSize - c;
      if (!isGamePlayTutorial && fitsRight && length <= groundFree) {
        for (ActionType t : HorizontalInsertActionTypes) availableActions.push_back({p, t, c, 0});
      }
      if (fitsRight && (c == 0 || !isGamePlayTutorial)) {
        const int32_t m = MinHeightOrFull(c, length);
        for (int32_t r = 0; r <= m; ++r) {
          for (ActionType t : HorizontalPushActionTypes) availableActions.push_back({p, t, c, r});
        }
      }
    }
  }
  if (isGamePlayTutorial) return;

  if (availableActions.empty()) {
    for (int32_t p = 0; p < wordsLeft; ++p) {
      const int32_t length = WordsLength[WordsLeftToPlaceIndex[p]];
      for (int32_t c = 0; c < stop; ++c) {
        if (!FallFits(c, length)) continue;
        for (ActionType t : FallFromTopActionTypes) availableActions.push_back({p, t, c, 0});
      }
    }
  }

  for (int32_t p = 0; p < wordsLeft; ++p) {
    const int32_t length = WordsLength[WordsLeftToPlaceIndex[p]];
    for (int32_t c = 0; c < stop; ++c) {
      if (length > GridYSize - ColumnsHeight[c]) continue;
      for (ActionType t : VerticalPushActionTypes) availableActions.push_back({p, t, c, 0});
    }
  }

  if (availableActions.empty() && wordsLeft == 0 && CoinsPlaced < CoinsToPlace) {
    for (int32_t c = 0; c < GridXSize; ++c) {
      if (CoinFitsOnLetter(c)) availableActions.push_back({0, ActionType::CoinFallFromTop, c, 0});
    }
    if (availableActions.empty()) {
      for (int32_t c = 0; c < GridXSize; ++c) {
        if (ColumnsHeight[c] < GridYSize) availableActions.push_back({0, ActionType::CoinFallFromTop, c, 0});
      }
    }
  }
}

// ---------------------------------------------------------------------------
// The same rule, counted
// ---------------------------------------------------------------------------

// Stage a and vertical pushes for every word length at once. Per open column c
// of height h, a word of length L gets:
//   vertical inserts   h (1 in tutorial mode)  when 1 <= h and L <= H - h
//   horizontal insert  1                       when L <= W - c and L <= free ground cells
//   horizontal pushes  m + 1                   when L <= W - c and no column of [c, c + L) is full,
//                                              m the lowest of them
//   vertical push      1                       when L <= H - h
// The first, second and last hold for every L up to a bound, so they go into
// difference arrays summed from the longest length down.
void GridState::CountByLength(AvailableActionCounts& counts, int32_t stop, int32_t longest,
                              bool isGamePlayTutorial) const {
  std::vector<int32_t>& aTable = counts.InsertOrPushByLength;
  std::vector<int32_t>& vTable = counts.VerticalPushByLength;
  if (longest == 0) {  // no word left that fits: nothing to count (the coins' steps)
    counts.HasLaneRows = false;
    aTable.assign(2, 0);
    vTable.assign(2, 0);
    return;
  }
  if (CountByLengthInLanes(counts, stop, longest, isGamePlayTutorial)) return;
  counts.HasLaneRows = false;
  aTable.assign(static_cast<size_t>(longest) + 2, 0);
  vTable.assign(static_cast<size_t>(longest) + 2, 0);
  // Plain locals: written through the tables' pointers, the grid's own
  // fields would otherwise be read again after every store (they might alias).
  int32_t* const a = aTable.data();
  int32_t* const v = vTable.data();
  const int32_t* const heights = ColumnsHeight.data();
  const int32_t gridX = GridXSize;
  const int32_t gridY = GridYSize;
  const int32_t groundFree = gridX - LinesLength[0];
  // Index 0 (words without placements) must stay 0.
  const auto upTo = [longest](int32_t* into, int32_t bound, int32_t amount) {
    if (bound >= 1 && longest >= 1) into[std::min(bound, longest)] += amount;
  };
  for (int32_t c = 0; c < stop; ++c) {
    const int32_t height = heights[c];
    if (height >= 1) upTo(a, gridY - height, isGamePlayTutorial ? 1 : height);
    if (!isGamePlayTutorial) {
      upTo(a, std::min(gridX - c, groundFree), 1);
      upTo(v, gridY - height, 1);
    }
  }
  for (int32_t length = longest - 1; length >= 1; --length) {
    a[length] += a[length + 1];
    v[length] += v[length + 1];
  }
  const int32_t pushColumns = isGamePlayTutorial ? 1 : stop;
  for (int32_t c = 0; c < pushColumns; ++c) {
    int32_t m = std::numeric_limits<int32_t>::max();
    const int32_t lengths = std::min(longest, gridX - c);
    for (int32_t length = 1; length <= lengths; ++length) {
      const int32_t h = heights[c + length - 1];
      if (h >= gridY) break;  // this and every longer window holds a full column
      m = std::min(m, h);
      a[length] += m + 1;
    }
  }
  int32_t* const words = counts.WordsOfLength.data();
  for (int32_t length = 1; length <= longest; ++length) {
    counts.InsertOrPush += a[length] * words[length];
    counts.VerticalPush += v[length] * words[length];
    words[length] = 0;
  }
}

#if defined(__SSE2__)
namespace {

constexpr int32_t kLanes = 8;

// What the per-length loop of the lane-wise count reads and writes.
struct LaneCount {
  const int16_t* extended;  // heights from column 0, -1 for full or past the grid
  int16_t* pushRows;
  int16_t* insertOrPushRows;
  int32_t* insertOrPush;  // by length
  int32_t* verticalPush;  // by length
  int32_t* wordsOfLength;  // read and cleared
  int32_t* insertOrPushTotal;
  int32_t* verticalPushTotal;
  int32_t stride;
  int32_t longest;
  int32_t pushLengths;
  int32_t inserts;       // open columns
  int32_t gridX;
  int32_t gridY;
  int32_t groundFree;
  bool tutorial;
};

int32_t SumOfLanes(__m128i x) {
  x = _mm_add_epi32(x, _mm_shuffle_epi32(x, 0x4E));
  x = _mm_add_epi32(x, _mm_shuffle_epi32(x, 0xB1));
  return _mm_cvtsi128_si32(x);
}

// One instance per number of eight-column chunks, so that the chunks' lanes
// stay in registers through every length.
template <int32_t kChunks>
void CountLengthsInLanes(const LaneCount& in, const __m128i* openIn, const __m128i* lowestIn) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i ones = _mm_set1_epi16(1);
  __m128i open[kChunks];
  __m128i occupied[kChunks];
  __m128i insertRows[kChunks];
  __m128i lowest[kChunks];
  for (int32_t k = 0; k < kChunks; ++k) {
    open[k] = openIn[k];
    occupied[k] = _mm_cmpgt_epi16(open[k], zero);
    insertRows[k] = in.tutorial ? ones : open[k];
    lowest[k] = lowestIn[k];
  }
  int32_t insertOrPushTotal = 0;
  int32_t verticalPushTotal = 0;
  for (int32_t length = 1; length <= in.longest; ++length) {
    const bool pushes = length <= in.pushLengths;
    const int16_t* const next = in.extended + length - 1;
    const int32_t words = in.wordsOfLength[length];
    if (words == 0) {
      in.insertOrPush[length] = 0;
      in.verticalPush[length] = 0;
      // No word of this length is left: only widen the windows for the next.
      if (pushes) {
        for (int32_t k = 0; k < kChunks; ++k) {
          lowest[k] = _mm_min_epi16(lowest[k], _mm_loadu_si128(reinterpret_cast<const __m128i*>(next + k * kLanes)));
        }
      }
      continue;
    }
    in.wordsOfLength[length] = 0;
    const __m128i bound = _mm_set1_epi16(static_cast<int16_t>(in.gridY - length));
    int16_t* const rows = pushes ? in.pushRows + static_cast<size_t>(length) * in.stride : nullptr;
    int16_t* const both = in.insertOrPushRows + static_cast<size_t>(length) * in.stride;
    __m128i insertOrPush = zero;
    __m128i tooHighLanes = zero;
    for (int32_t k = 0; k < kChunks; ++k) {
      const __m128i tooHigh = _mm_cmpgt_epi16(open[k], bound);  // the word does not fit on top
      __m128i lane = _mm_and_si128(_mm_andnot_si128(tooHigh, occupied[k]), insertRows[k]);
      if (pushes) {
        lowest[k] = _mm_min_epi16(lowest[k], _mm_loadu_si128(reinterpret_cast<const __m128i*>(next + k * kLanes)));
        const __m128i pushRows = _mm_add_epi16(lowest[k], ones);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rows + k * kLanes), pushRows);
        lane = _mm_add_epi16(lane, pushRows);  // at most 2 * kLaneRows + 1
      }
      _mm_storeu_si128(reinterpret_cast<__m128i*>(both + k * kLanes), lane);
      insertOrPush = _mm_add_epi32(insertOrPush, _mm_madd_epi16(lane, ones));
      tooHighLanes = _mm_add_epi16(tooHighLanes, tooHigh);  // -1 per lane, at most -kChunks
    }
    in.insertOrPush[length] = SumOfLanes(insertOrPush);
    if (!in.tutorial) {
      // Horizontal inserts: every open column that leaves room to the right.
      const int32_t inserts = std::max(0, std::min(in.inserts, in.gridX - length + 1));
      in.insertOrPush[length] += length <= in.groundFree ? inserts : 0;
      // Vertical pushes: the lanes where the word fits on top (the lanes past
      // the open columns never do).
      in.verticalPush[length] = kChunks * kLanes + SumOfLanes(_mm_madd_epi16(tooHighLanes, ones));
    } else {
      in.verticalPush[length] = 0;
    }
    insertOrPushTotal += in.insertOrPush[length] * words;
    verticalPushTotal += in.verticalPush[length] * words;
  }
  *in.insertOrPushTotal = insertOrPushTotal;
  *in.verticalPushTotal = verticalPushTotal;
}

}  // namespace
#endif

// The same counts, one length at a time over eight columns at once (16-bit
// lanes), for grids small enough that every height, threshold and per-lane
// sum fits 16 bits. Each length's pushes at each start column are kept for
// AvailableActionAt. Returns false, having counted nothing, when the grid is
// too large or the machine has no such lanes.
bool GridState::CountByLengthInLanes(AvailableActionCounts& counts, int32_t stop, int32_t longest,
                                     bool isGamePlayTutorial) const {
#if defined(__SSE2__)
  static_assert(AvailableActionCounts::kLaneColumns / kLanes == 8, "one count instance per chunk count");
  const int32_t gridX = GridXSize;
  const int32_t gridY = GridYSize;
  if (gridX > AvailableActionCounts::kLaneColumns || gridY > AvailableActionCounts::kLaneRows) return false;
  // Now longest <= max(gridX, gridY) <= kLaneRows: thresholds fit 16 bits too.
  const int32_t chunks = (stop + kLanes - 1) / kLanes;
  const int32_t stride = chunks * kLanes;
  const int32_t pushLengths = std::min(longest, gridX);
  const int32_t pushColumns = isGamePlayTutorial ? 1 : stop;
  const int32_t groundFree = gridX - LinesLength[0];
  const int32_t* const heights = ColumnsHeight.data();

  // Every entry of the tables is written below: index 0 and longest + 1 here,
  // each length in the loop.
  counts.InsertOrPushByLength.resize(static_cast<size_t>(longest) + 2);
  counts.VerticalPushByLength.resize(static_cast<size_t>(longest) + 2);
  counts.InsertOrPushByLength[0] = counts.InsertOrPushByLength[longest + 1] = 0;
  counts.VerticalPushByLength[0] = counts.VerticalPushByLength[longest + 1] = 0;
  counts.HasLaneRows = true;
  counts.LaneRowsStride = stride;
  counts.LaneRowsPushLongest = pushLengths;
  counts.InsertOrPushRows.resize(static_cast<size_t>(longest + 1) * static_cast<size_t>(stride));
  counts.PushRows.resize(static_cast<size_t>(pushLengths + 1) * static_cast<size_t>(stride));
  // Heights as 16-bit lanes. Columns past the grid read as full, so each
  // window reaching them ends (-1 rows + 1 = 0); lanes past the open columns
  // get a height above every bound, so no word fits there; lanes past the
  // push columns start their lowest height at -1.
  int32_t* const raw = counts.LaneRawHeights.data();
  int16_t* const extended = counts.LaneExtended.data();
  const int32_t extendedChunks = (stride + gridX + kLanes - 1) / kLanes;
  {
    const __m128i fullRaw = _mm_set1_epi32(gridY);
    for (int32_t i = 0; i < extendedChunks * kLanes; i += 4) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(raw + i), fullRaw);
    }
  }
  {
    int32_t c = 0;
    for (; c + 4 <= gridX; c += 4) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(raw + c),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(heights + c)));
    }
    for (; c < gridX; ++c) raw[c] = heights[c];
  }
  const __m128i laneIndex = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
  const __m128i belowFull = _mm_set1_epi16(static_cast<int16_t>(gridY - 1));
  const auto heightsAt = [raw](int32_t k) {
    return _mm_packs_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(raw + k * kLanes)),
                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(raw + k * kLanes + 4)));
  };
  for (int32_t k = 0; k < extendedChunks; ++k) {
    const __m128i h = heightsAt(k);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(extended + k * kLanes), _mm_or_si128(h, _mm_cmpgt_epi16(h, belowFull)));
  }
  __m128i open[AvailableActionCounts::kLaneColumns / kLanes];
  __m128i lowest[AvailableActionCounts::kLaneColumns / kLanes];
  {
    const __m128i highest = _mm_set1_epi16(std::numeric_limits<int16_t>::max());
    const __m128i none = _mm_set1_epi16(-1);
    for (int32_t k = 0; k < chunks; ++k) {
      const __m128i column = _mm_add_epi16(laneIndex, _mm_set1_epi16(static_cast<int16_t>(k * kLanes)));
      const __m128i isOpen = _mm_cmpgt_epi16(_mm_set1_epi16(static_cast<int16_t>(stop)), column);
      open[k] = _mm_or_si128(_mm_and_si128(isOpen, heightsAt(k)), _mm_andnot_si128(isOpen, highest));
      const __m128i pushes = _mm_cmpgt_epi16(_mm_set1_epi16(static_cast<int16_t>(pushColumns)), column);
      lowest[k] = _mm_or_si128(_mm_and_si128(pushes, highest), _mm_andnot_si128(pushes, none));
    }
  }
  const LaneCount in{extended,
                     counts.PushRows.data(),
                     counts.InsertOrPushRows.data(),
                     counts.InsertOrPushByLength.data(),
                     counts.VerticalPushByLength.data(),
                     counts.WordsOfLength.data(),
                     &counts.InsertOrPush,
                     &counts.VerticalPush,
                     stride,
                     longest,
                     pushLengths,
                     stop,
                     gridX,
                     gridY,
                     groundFree,
                     isGamePlayTutorial};
  switch (chunks) {
    case 1: CountLengthsInLanes<1>(in, open, lowest); break;
    case 2: CountLengthsInLanes<2>(in, open, lowest); break;
    case 3: CountLengthsInLanes<3>(in, open, lowest); break;
    case 4: CountLengthsInLanes<4>(in, open, lowest); break;
    case 5: CountLengthsInLanes<5>(in, open, lowest); break;
    case 6: CountLengthsInLanes<6>(in, open, lowest); break;
    case 7: CountLengthsInLanes<7>(in, open, lowest); break;
    default: CountLengthsInLanes<8>(in, open, lowest); break;
  }
  return true;
#else
  (void)counts, (void)stop, (void)longest, (void)isGamePlayTutorial;
  return false;
#endif
}

int32_t GridState::CountFall(int32_t length, int32_t stop) const {
  int32_t count = 0;
  for (int32_t c = 0; c < stop; ++c) count += FallFits(c, length) ? 1 : 0;
  return count;
}

// The length under which a word's placements are counted: 0 for a word longer
// than both sides of the grid, which has none.
int32_t GridState::CountedLength(int32_t position) const {
  const int32_t length = WordsLength[WordsLeftToPlaceIndex[position]];
  return length <= std::max(GridXSize, GridYSize) ? length : 0;
}

int32_t GridState::CountAvailableActions(AvailableActionCounts& counts, bool isGamePlayTutorial) const {
  const int32_t stop = StopColumn();
  const auto wordsLeft = static_cast<int32_t>(WordsLeftToPlaceIndex.size());
  counts.InsertOrPush = counts.Fall = counts.VerticalPush = counts.Coins = 0;
  counts.CoinsOnLetters = false;
  counts.WordsLeft = wordsLeft;
  counts.Stop = stop;

  counts.CountedLengths.resize(static_cast<size_t>(wordsLeft));
  const auto lengthsCounted = static_cast<size_t>(std::max(GridXSize, GridYSize)) + 1;
  if (counts.WordsOfLength.size() < lengthsCounted) counts.WordsOfLength.resize(lengthsCounted, 0);
  int32_t* const lengths = counts.CountedLengths.data();
  int32_t* const wordsOfLength = counts.WordsOfLength.data();
  int32_t longest = 0;
  for (int32_t p = 0; p < wordsLeft; ++p) {
    lengths[p] = CountedLength(p);
    ++wordsOfLength[lengths[p]];
    longest = std::max(longest, lengths[p]);
  }
  // Sums each length's placements once per word of that length, and clears
  // the words per length; words without placements (length 0) add nothing.
  CountByLength(counts, stop, longest, isGamePlayTutorial);
  wordsOfLength[0] = 0;
  if (isGamePlayTutorial) return counts.Total();  // no vertical pushes were counted
  // The fall table is read only when falls were counted.
  if (counts.InsertOrPush == 0) {
    counts.FallByLength.assign(static_cast<size_t>(longest) + 1, 0);
    for (int32_t length = 1; length <= longest; ++length) counts.FallByLength[length] = CountFall(length, stop);
    for (int32_t p = 0; p < wordsLeft; ++p) counts.Fall += counts.FallByLength[lengths[p]];
  }

  if (counts.Total() == 0 && wordsLeft == 0 && CoinsPlaced < CoinsToPlace) {
    for (int32_t c = 0; c < GridXSize; ++c) counts.Coins += CoinFitsOnLetter(c) ? 1 : 0;
    counts.CoinsOnLetters = counts.Coins > 0;
    if (!counts.CoinsOnLetters) {
      for (int32_t c = 0; c < GridXSize; ++c) counts.Coins += ColumnsHeight[c] < GridYSize ? 1 : 0;
    }
  }
  return counts.Total();
}

GridAction GridState::AvailableActionAt(int32_t index, const AvailableActionCounts& counts,
                                        bool isGamePlayTutorial) const {
  if (index < 0 || index >= counts.Total()) {
    throw std::out_of_range("GridState: placement " + std::to_string(index) + " of " +
                            std::to_string(counts.Total()));
  }
  const auto wordsLeft = static_cast<int32_t>(WordsLeftToPlaceIndex.size());
  // Counts taken on another state could lead the walk off the lists.
  const auto stale = [] { throw std::logic_error("GridState: the counts do not match this state"); };
  if (counts.WordsLeft != wordsLeft) stale();
  const int32_t stop = counts.Stop;
  const int32_t* const lengths = counts.CountedLengths.data();
  // The word position holding `index` within one stage; `index` becomes the
  // rank inside that word's placements.
  const auto findWord = [&](const std::vector<int32_t>& byLength) {
    for (int32_t p = 0; p < wordsLeft; ++p) {
      const auto length = static_cast<size_t>(lengths[p]);
      if (length >= byLength.size()) break;
      if (index < byLength[length]) return p;
      index -= byLength[length];
    }
    stale();
    return 0;
  };

  if (index < counts.InsertOrPush) {
    const int32_t p = findWord(counts.InsertOrPushByLength);
    const int32_t length = WordsLength[WordsLeftToPlaceIndex[p]];
    const int32_t groundFree = GridXSize - LinesLength[0];
    int32_t c = 0;
    if (counts.HasLaneRows) {
      // Straight to the column holding `index`: what each column holds comes
      // from the count, plus the horizontal insert of every column that
      // leaves room to the right.
      const int16_t* const here = counts.InsertOrPushRows.data() + static_cast<size_t>(length) * counts.LaneRowsStride;
      const int32_t insertEnd = !isGamePlayTutorial && length <= groundFree ? GridXSize - length + 1 : 0;
      for (; c < stop; ++c) {
        const int32_t placements = here[c] + (c < insertEnd ? 1 : 0);
        if (index < placements) break;
        index -= placements;
      }
    }
    for (; c < stop; ++c) {
      const int32_t height = ColumnsHeight[c];
      if (length <= GridYSize - height && height >= 1) {
        const int32_t rows = isGamePlayTutorial ? 1 : height;
        if (index < rows) return {p, VerticalInsertActionTypes[0], c, index};
        index -= rows;
      }
      const bool fitsRight = length <= GridXSize - c;
      if (!isGamePlayTutorial && fitsRight && length <= groundFree) {
        if (index == 0) return {p, HorizontalInsertActionTypes[0], c, 0};
        --index;
      }
      if (fitsRight && (c == 0 || !isGamePlayTutorial)) {
        const int32_t rows = counts.HasLaneRows && length <= counts.LaneRowsPushLongest
                                 ? counts.PushRows[static_cast<size_t>(length) * counts.LaneRowsStride + c]
                                 : MinHeightOrFull(c, length) + 1;
        if (index < rows) return {p, HorizontalPushActionTypes[0], c, index};
        index -= rows;
      }
    }
    stale();
  }
  index -= counts.InsertOrPush;
  if (index < counts.Fall) {
    const int32_t p = findWord(counts.FallByLength);
    const int32_t length = WordsLength[WordsLeftToPlaceIndex[p]];
    for (int32_t c = 0; c < stop; ++c) {
      if (FallFits(c, length) && index-- == 0) return {p, FallFromTopActionTypes[0], c, 0};
    }
    stale();
  }
  index -= counts.Fall;
  if (index < counts.VerticalPush) {
    const int32_t p = findWord(counts.VerticalPushByLength);
    const int32_t length = WordsLength[WordsLeftToPlaceIndex[p]];
    for (int32_t c = 0; c < stop; ++c) {
      if (length <= GridYSize - ColumnsHeight[c] && index-- == 0) return {p, VerticalPushActionTypes[0], c, 0};
    }
    stale();
  }
  index -= counts.VerticalPush;
  for (int32_t c = 0; c < GridXSize; ++c) {
    const bool fits = counts.CoinsOnLetters ? CoinFitsOnLetter(c) : ColumnsHeight[c] < GridYSize;
    if (fits && index-- == 0) return {0, ActionType::CoinFallFromTop, c, 0};
  }
  stale();
  return {};
}

}  // namespace Lettora::Scripts::Runtime::Proto
