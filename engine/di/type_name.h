#pragma once
/// Readable names of C++ types for the container's error texts.

#include <string>
#include <typeinfo>

namespace engine::di {

/// The demangled name, with the standard library's inline namespaces dropped
/// ("std::string", not "std::__cxx11::basic_string<char, ...>").
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeNameOf() {
  return TypeName(typeid(T));
}

}  // namespace engine::di
