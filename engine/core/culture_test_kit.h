#pragma once
/// Test kit of the culture tables: a built-in culture by name. For tests only.

#include <string_view>

#include "engine/core/culture.h"

namespace engine::core::testkit {

/// The built-in culture `name`; the name must be one of the table's.
inline const Culture& C(std::string_view name) { return *Culture::Find(name); }

}  // namespace engine::core::testkit
