#pragma once
/// Forward declarations of the optional values (Common).

namespace Common {

template <class T>
class Optional;
template <class T>
class EmptyOptional;
class Optionals;
class OptionalEnumerableExtension;
class OptionalListExtension;

}  // namespace Common
