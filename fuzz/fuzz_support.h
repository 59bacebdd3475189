#pragma once
/// What every fuzz target shares: a quiet log (the parsers log what they
/// refuse, which would drown libFuzzer's own output), a reader that splits the
/// input into parts, a scratch folder for the parsers of files, and the one
/// way a target reports a broken promise.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/log.h"

namespace velmora::fuzz {

inline void QuietLog() { engine::core::Log::SetSinks({}); }

/// A property of the parser does not hold for this input: print it and abort,
/// which libFuzzer reports as a crash and saves the input.
[[noreturn]] inline void Broken(std::string_view what) {
  std::fprintf(stderr, "fuzz: broken promise: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

/// A folder of the run's own under the temporary folder ($TMPDIR), for a
/// parser that reads files: made at once, removed when the run ends.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view name)
      : path_(std::filesystem::temp_directory_path() /
              ("velmora-fuzz-" + std::string(name) + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// Reads an input front to back.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : text_(reinterpret_cast<const char*>(data), size) {}

  bool Empty() const { return text_.empty(); }
  /// The next byte, 0 once the input is used up.
  uint8_t Byte() {
    if (text_.empty()) return 0;
    const auto byte = static_cast<uint8_t>(text_.front());
    text_.remove_prefix(1);
    return byte;
  }
  /// The text up to the next `separator` (dropped), or all that is left.
  std::string_view Until(char separator) {
    const size_t at = text_.find(separator);
    const std::string_view part = text_.substr(0, at);
    text_.remove_prefix(at == std::string_view::npos ? text_.size() : at + 1);
    return part;
  }
  std::string_view Rest() {
    const std::string_view rest = text_;
    text_ = {};
    return rest;
  }

 private:
  std::string_view text_;
};

}  // namespace velmora::fuzz
