#pragma once
/// Forward declarations of the result values (Brovik::Common).

#include <cstdint>

namespace Brovik::Common {

enum class ResultType : int32_t;
template <class TResult, class TError>
class Result;
template <class TError>
class VoidResult;
class ResultExceptionExtensions;
class ArgumentNullException;
class ArgumentOutOfRangeException;
class NullReferenceException;

}  // namespace Brovik::Common
