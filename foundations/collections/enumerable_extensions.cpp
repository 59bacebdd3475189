#include "foundations/collections/enumerable_extensions.h"

#include "foundations/optional/tick_seed.h"

namespace Common {

engine::core::IRandom& IEnumerableExtensions::SharedRandom() {
  // Made at the first draw of the first shuffle; every later shuffle continues its sequence.
  static engine::core::DefaultRandom random(TickCountSeed());
  return random;
}

}  // namespace Common
