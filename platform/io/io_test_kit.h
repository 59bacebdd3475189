#pragma once
/// Test kit of the file service: a key and vector for tests. For tests only.

namespace Common::IO::testkit {

// Test values only; the game's key and vector come from its settings file.
inline constexpr const char* kKey = "TestKey012345678";
inline constexpr const char* kVector = "TestIv9876543210";

}  // namespace Common::IO::testkit
