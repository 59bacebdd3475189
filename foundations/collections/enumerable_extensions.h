#pragma once
/// Searching, visiting and shuffling sequences and lists (IEnumerableExtensions).
///
/// Sequences are C++ ranges, or pointers to one (a null pointer is a missing
/// sequence). Walks stop early where their contract says so and
/// release their iterators on every exit, errors included; errors of a
/// predicate, an action or the sequence reach the caller unchanged.
///
/// ShuffleList draws from one generator shared by every shuffle of the
/// process, made at the first draw and seeded with the millisecond tick count
/// (Common::TickCountSeed); it is never reseeded. Main thread only.

#include <cstdint>
#include <iterator>
#include <ranges>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "foundations/result/argument_errors.h"

namespace Common {

class IEnumerableExtensions {
 public:
  IEnumerableExtensions() = delete;

  /// Position of the first accepted element; -1 when none. A missing source
  /// raises ArgumentNullException("source"), then a missing predicate
  /// ArgumentNullException("predicate").
  template <class Source, class Predicate>
  static int32_t FindIndex(Source&& source, Predicate&& predicate) {
    auto& range = Brovik::Common::RequireArgument(source, "source");
    if (Brovik::Common::IsMissingCallback(predicate)) throw Brovik::Common::ArgumentNullException("predicate");
    int32_t index = 0;
    for (auto&& element : range) {
      if (std::invoke(predicate, std::as_const(element))) return index;
      ++index;
    }
    return -1;
  }

  /// Positions of every accepted element, ascending; the predicate runs once
  /// per element. Same argument tests as FindIndex.
  template <class Source, class Predicate>
  static std::vector<int32_t> FindAllIndex(Source&& source, Predicate&& predicate) {
    auto& range = Brovik::Common::RequireArgument(source, "source");
    if (Brovik::Common::IsMissingCallback(predicate)) throw Brovik::Common::ArgumentNullException("predicate");
    std::vector<int32_t> found;
    int32_t index = 0;
    for (auto&& element : range) {
      if (std::invoke(predicate, std::as_const(element))) found.push_back(index);
      ++index;
    }
    return found;
  }

  /// Calls the action once per element, in order; nothing is tested first.
  template <class Source, class Action>
  static void ForEach(Source&& source, Action&& action) {
    auto& range = Brovik::Common::Dereference(source);
    for (auto&& element : range) Brovik::Common::InvokeCallback(action, element);
  }

  /// Descending Fisher-Yates shuffle in place: for i from n-1 down to 0 it
  /// draws j uniform in [0, i] and swaps the elements at i and j, so n
  /// elements take exactly n draws. Lists of fewer than two elements are left
  /// alone without drawing (nor making the shared generator).
  template <class List>
  static void ShuffleList(List& list) {
    ShuffleList(list, SharedRandom);
  }

  /// The same shuffle with another generator (or a way to reach it lazily).
  template <class List, class RandomSource>
  static void ShuffleList(List& list, RandomSource&& random) {
    const auto n = static_cast<int32_t>(std::size(list));
    if (n < 2) return;
    auto first = std::ranges::begin(list);
    for (int32_t i = n - 1; i >= 0; --i) {
      const int32_t j = Draw(random, i + 1);
      std::iter_swap(first + i, first + j);
    }
  }

 private:
  /// The shared generator, made at its first use.
  static engine::core::IRandom& SharedRandom();

  template <class RandomSource>
  static int32_t Draw(RandomSource& random, int32_t bound) {
    if constexpr (std::is_invocable_v<RandomSource&>) {
      return random().Next(bound);
    } else {
      return random.Next(bound);
    }
  }
};

}  // namespace Common
