#include "board/dictionary/trie_builder.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "board/dictionary/bit_byte_extensions.h"
#include "board/dictionary/trie_layout.h"
#include "board/dictionary/utf8.h"

namespace Lettora::Scripts::Runtime::Board {
namespace {

// The encoded words, sorted and unique, packed into one buffer.
struct EncodedWords {
  std::vector<uint8_t> bytes;
  std::vector<size_t> start;  // start[i] .. start[i + 1] is word i, terminator included

  size_t Count() const { return start.size() - 1; }
  uint64_t BitLength(size_t i) const { return 8 * static_cast<uint64_t>(start[i + 1] - start[i]); }
  bool BitAt(size_t i, uint64_t bit) const { return ((bytes[start[i] + (bit >> 3)] >> (7 - (bit & 7))) & 1) != 0; }
};

EncodedWords EncodeSorted(const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    // An inner 0 would end the word early and make it a prefix of another.
    if (word.find('\0') != std::string::npos) throw std::invalid_argument("BuildBitwiseSave: a word holds a 0 character");
  }
  std::vector<std::vector<uint8_t>> encoded(words.size());
  for (size_t i = 0; i < words.size(); ++i) BitByteExtensions::EncodeWord(words[i], encoded[i]);
  // Byte order of the encoded words is the order of their bit strings, most
  // significant bit first: the order in which level-order children appear.
  std::sort(encoded.begin(), encoded.end());
  encoded.erase(std::unique(encoded.begin(), encoded.end()), encoded.end());
  EncodedWords out;
  out.start.reserve(encoded.size() + 1);
  out.start.push_back(0);
  for (const auto& word : encoded) {
    out.bytes.insert(out.bytes.end(), word.begin(), word.end());
    out.start.push_back(out.bytes.size());
  }
  return out;
}

class BitWriter {
 public:
  void Push(bool bit) {
    if ((count_ & 7) == 0) bytes_.push_back(0);
    if (bit) bytes_.back() |= static_cast<uint8_t>(0x80u >> (count_ & 7));
    ++count_;
  }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
  uint64_t count_ = 0;
};

}  // namespace

BitwiseSave BuildBitwiseSave(const std::vector<std::string>& words) {
  const EncodedWords sorted = EncodeSorted(words);

  // Breadth first, one level (one bit depth) at a time. A node is the range of
  // sorted words that share its bit prefix; the words are prefix-free thanks to
  // the terminator, so a word that ends at this depth is alone in its range.
  struct Range {
    size_t lo;
    size_t hi;
  };
  BitWriter bits;
  std::vector<Range> level;
  if (sorted.Count() > 0) {
    level.push_back({0, sorted.Count()});
  } else {
    bits.Push(false);
    bits.Push(false);
  }
  std::vector<Range> next;
  for (uint64_t depth = 0; !level.empty(); ++depth) {
    next.clear();
    for (const Range range : level) {
      if (sorted.BitLength(range.lo) == depth) {
        bits.Push(false);
        bits.Push(false);
        continue;
      }
      size_t lo = range.lo;
      size_t hi = range.hi;
      while (lo < hi) {  // first word of the range whose bit at `depth` is 1
        const size_t mid = lo + (hi - lo) / 2;
        if (sorted.BitAt(mid, depth)) {
          hi = mid;
        } else {
          lo = mid + 1;
        }
      }
      const size_t split = lo;
      bits.Push(split > range.lo);
      bits.Push(range.hi > split);
      if (split > range.lo) next.push_back({range.lo, split});
      if (range.hi > split) next.push_back({split, range.hi});
    }
    level.swap(next);
  }

  BitwiseSave save;
  save.Binary = bits.Take();
  RankDirectory directory = ComputeRankDirectory(save.Binary);
  save.Chunks = std::move(directory.Chunks);
  save.Blocks = std::move(directory.Blocks);
  size_t minLength = std::numeric_limits<size_t>::max();
  size_t maxLength = 0;
  for (const std::string& word : words) {
    const size_t length = Utf16Length(word);
    minLength = std::min(minLength, length);
    maxLength = std::max(maxLength, length);
  }
  if (words.empty()) minLength = 0;
  if (maxLength > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    throw std::length_error("BuildBitwiseSave: a word is longer than the asset can record");
  }
  save.minWordLength = static_cast<int32_t>(minLength);
  save.maxWordLength = static_cast<int32_t>(maxLength);
  return save;
}

}  // namespace Lettora::Scripts::Runtime::Board
