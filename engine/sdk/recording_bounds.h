#pragma once
/// The bound of the desktop's recording stand-ins: a run records for as long as it plays, so each list keeps its
/// newest entries, between `kept` and twice as many (dropped in halves, so a call stays cheap).

#include <cstddef>
#include <vector>

namespace engine::sdk {

inline constexpr size_t kRecordedKept = 512;

template <class T>
void KeepNewest(std::vector<T>& entries, size_t kept = kRecordedKept) {
  if (entries.size() >= 2 * kept) entries.erase(entries.begin(), entries.end() - static_cast<std::ptrdiff_t>(kept));
}

}  // namespace engine::sdk
