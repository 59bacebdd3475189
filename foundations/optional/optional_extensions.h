#pragma once
/// Optionals made from collections: the first element of a sequence (or the
/// first one a selector accepts) and one element of a list picked at random.
/// Both go through Optionals::OfNullable, so an element equal to its default
/// gives an empty optional.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ranges>
#include <type_traits>

#include "engine/core/random.h"
#include "foundations/optional/optional.h"
#include "foundations/optional/tick_seed.h"
#include "foundations/result/argument_errors.h"

namespace Common {

namespace detail {
template <class S>
using SourceRange = std::remove_cvref_t<decltype(Brovik::Common::RequireArgument(std::declval<S&>(), ""))>;
template <class S>
using ElementOf = std::remove_cvref_t<std::ranges::range_reference_t<SourceRange<S>>>;
}  // namespace detail

class OptionalEnumerableExtension {
 public:
  OptionalEnumerableExtension() = delete;

  /// OfNullable of the first element (no later element is read), or empty for
  /// an empty sequence. `source` is a range or a pointer to one; a null pointer
  /// raises ArgumentNullException("source").
  template <class Source>
  static Optional<detail::ElementOf<std::remove_reference_t<Source>>> FirstOptional(Source&& source) {
    using T = detail::ElementOf<std::remove_reference_t<Source>>;
    auto& range = Brovik::Common::RequireArgument(source, "source");
    auto it = std::ranges::begin(range);
    if (it == std::ranges::end(range)) return Optionals::OfNullable(T{});
    return Optionals::OfNullable<T>(*it);
  }

  /// OfNullable of the first element the selector accepts; the walk stops there.
  template <class Source, class Selector>
  static Optional<detail::ElementOf<std::remove_reference_t<Source>>> FirstOptional(Source&& source,
                                                                                      Selector&& selector) {
    using T = detail::ElementOf<std::remove_reference_t<Source>>;
    auto& range = Brovik::Common::RequireArgument(source, "source");
    for (auto&& element : range) {
      if (Brovik::Common::InvokeCallback(selector, std::as_const(element))) return Optionals::OfNullable<T>(element);
    }
    return Optionals::OfNullable(T{});
  }
};

class OptionalListExtension {
 public:
  OptionalListExtension() = delete;

  /// Empty for an empty list; else OfNullable of one element drawn uniformly by
  /// a generator made for this call alone, seeded with the tick count (no
  /// generator for a one-element list). Two calls in the same millisecond on
  /// lists of equal length pick the same index.
  template <class List>
  static Optional<std::remove_cvref_t<decltype(std::declval<const List&>()[0])>> RandomOptional(const List& source) {
    using T = std::remove_cvref_t<decltype(source[0])>;
    const auto count = static_cast<int32_t>(std::size(source));
    if (count == 0) return Optionals::Empty<T>();
    int32_t index = 0;
    if (count > 1) {
      engine::core::DefaultRandom random(TickCountSeed());
      index = random.Next(count);
    }
    return Optionals::OfNullable<T>(source[static_cast<size_t>(index)]);
  }
};

}  // namespace Common
