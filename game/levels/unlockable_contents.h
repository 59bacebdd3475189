#pragma once
/// The part of the unlocked-content sets that the level rules read, until the
/// sets themselves are built: one set per marker type, asked whether it
/// holds an id.

#include <string>

namespace UnlockableContents {

template <class TContent>
class IUnlockableContentService {
 public:
  virtual ~IUnlockableContentService() = default;
  /// Whether the set holds the id.
  virtual bool HasUnlockedContent(const std::string& id) const = 0;
};

}  // namespace UnlockableContents

namespace Lettora::Scripts::Runtime::Levels {

/// Marker of the set of unlocked levels.
struct UnlockableLevel {};

}  // namespace Lettora::Scripts::Runtime::Levels
