#pragma once
/// Optional lookup of a list item by index (IListExtension).

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <type_traits>

#include "foundations/optional/optional.h"
#include "foundations/result/argument_errors.h"

namespace Common {

class IListExtension {
 public:
  IListExtension() = delete;

  /// Optionals::Of of the item at `index` (a null item raises
  /// ArgumentNullException("val")), or the empty optional for an index at or
  /// past the end. A negative index is the list's own out-of-range error:
  /// ArgumentOutOfRangeException("index"), a std::out_of_range.
  template <class List>
  static Optional<std::remove_cvref_t<decltype(std::declval<const List&>()[0])>> GetOptionalItem(const List& source,
                                                                                              int32_t index) {
    using T = std::remove_cvref_t<decltype(source[0])>;
    const auto count = static_cast<int64_t>(std::size(source));
    if (index >= count) return Optionals::Empty<T>();
    if (index < 0) {
      throw Brovik::Common::ArgumentOutOfRangeException(
          "index", "Index was out of range. Must be non-negative and less than the size of the collection. Index: " +
                       std::to_string(index));
    }
    return Optionals::Of<T>(source[static_cast<size_t>(index)]);
  }
};

}  // namespace Common
