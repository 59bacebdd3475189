#pragma once
/// Turns words into the bit strings the dictionary trie branches on.
///
/// A word is encoded as one byte per UTF-16 unit (units above 127 become '?')
/// followed by a 0 terminator; its bits are read most significant first. The
/// terminator is what keeps a stored word's prefixes from being found.

#include <cstdint>
#include <string_view>
#include <vector>

namespace Lettora::Scripts::Runtime::Board {

class BitByteExtensions {
 public:
  /// The encoded word's bits, most significant first: 8 × (UTF-16 length + 1).
  static std::vector<bool> ToBoolList(std::string_view word);
  /// Packs bits into ceil(count / 8) bytes, most significant bit first; the
  /// unused low bits of the last byte are 0.
  static std::vector<uint8_t> ToByteArray(const std::vector<bool>& bools);
  /// The encoded word's bytes, terminator included: one byte per UTF-16 unit
  /// of the word, then 0. Replaces `out`'s content and keeps its capacity so
  /// a lookup need not allocate.
  static void EncodeWord(std::string_view word, std::vector<uint8_t>& out);
};

}  // namespace Lettora::Scripts::Runtime::Board
