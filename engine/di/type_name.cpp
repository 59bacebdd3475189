/*
 * Turns a type_info into readable text through the C++ ABI's demangler, falling back to the raw
 * name.
 */
#include "engine/di/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace engine::di {
namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // Resumes after the inserted text, so a replacement containing the searched text cannot loop
  // forever.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

std::string TypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
  // Must run before the shorter replacement, which would break up this longer spelling.
  ReplaceAll(name, "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >", "std::string");
  ReplaceAll(name, "std::__cxx11::", "std::");
  return name;
}

}  // namespace engine::di
