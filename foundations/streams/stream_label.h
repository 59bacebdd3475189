#pragma once
/// The development-build trace of the stream classes: their observable passes
/// through the reactive layer's diagnostic operator (rx::Debug), labelled with
/// the stream object's run-time class name. It forwards every notification
/// unchanged; in release builds nothing is added.

#include <string>
#include <typeinfo>

#include "engine/rx/debug.h"
#include "engine/rx/observable.h"

namespace Common {

/// True in development builds (the engine's debug-build flag).
inline constexpr bool kDevelopmentBuild = engine::rx::kRxDebugBuild;

/// The label "{0}" formatted with the run-time class: its full name.
std::string StreamLabel(const std::type_info& runtimeClass);

/// `source` through the labelled trace in development builds, else `source` itself.
template <class T>
engine::rx::Observable<T> WithDevelopmentTrace(const engine::rx::Observable<T>& source,
                                               const std::type_info& runtimeClass) {
  if constexpr (kDevelopmentBuild) {
    return source | engine::rx::Debug(StreamLabel(runtimeClass));
  } else {
    return source;
  }
}

}  // namespace Common
