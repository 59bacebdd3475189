/*
 * Packs a dictionary into its byte form and reads it back in stages, refusing bytes that break the
 * format's rules. `ReadBitwiseSaveLayout` checks the header and array sizes and returns a view
 * into the caller's bytes; `ReadBitwiseSaveView` adds the check of the stored counts against the
 * bits, and `ReadBitwiseSave` then copies the result into arrays of its own. Each stage runs only
 * if the one before succeeded, because the later checks index arrays whose sizes the earlier ones
 * established.
 */
#include "board/dictionary/bitwise_save.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "board/dictionary/trie_layout.h"

namespace Lettora::Scripts::Runtime::Board {
namespace {

constexpr uint8_t kMagic[4] = {'V', 'B', 'W', 'D'};
constexpr size_t kHeaderSize = kBitwiseSaveHeaderBytes;

// Writes the lowest `bytes` bytes, least significant first, whatever the machine's own order: 258
// in two bytes becomes 2, 1. The caller must have sized `out` already.
void PutLe(std::vector<uint8_t>& out, size_t offset, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Each byte is widened before the shift, since shifting a promoted int by 32 or more would be
// undefined.
uint64_t GetLe(std::span<const uint8_t> in, size_t offset, int bytes) {
  uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(in[offset + i]) << (8 * i);
  return value;
}

}  // namespace

// Does not validate: a save with inconsistent arrays is packed as it stands and is refused only on
// reading.
std::vector<uint8_t> SerializeBitwiseSave(const BitwiseSave& save) {
  // Sized once and zero-filled, which also supplies the zero bytes from 40 to 63 that the reader
  // insists on.
  std::vector<uint8_t> out(kHeaderSize + save.Binary.size() + 2 * save.Chunks.size() + save.Blocks.size());
  std::memcpy(out.data(), kMagic, sizeof kMagic);
  PutLe(out, 4, kBitwiseSaveVersion, 4);
  PutLe(out, 8, save.Binary.size(), 8);
  PutLe(out, 16, save.Chunks.size(), 8);
  PutLe(out, 24, save.Blocks.size(), 8);
  PutLe(out, 32, static_cast<uint32_t>(save.maxWordLength), 4);
  PutLe(out, 36, static_cast<uint32_t>(save.minWordLength), 4);
  size_t offset = kHeaderSize;
  std::copy(save.Binary.begin(), save.Binary.end(), out.begin() + static_cast<ptrdiff_t>(offset));
  offset += save.Binary.size();
  for (const uint16_t chunk : save.Chunks) {
    PutLe(out, offset, chunk, 2);
    offset += 2;
  }
  std::copy(save.Blocks.begin(), save.Blocks.end(), out.begin() + static_cast<ptrdiff_t>(offset));
  return out;
}

std::optional<BitwiseSaveView> ReadBitwiseSaveLayout(std::span<const uint8_t> bytes, std::string& error) {
  // Must come first: the reads below use fixed header offsets, and the payload subtraction would
  // wrap on a shorter input.
  if (bytes.size() < kHeaderSize) {
    error = "truncated header (" + std::to_string(bytes.size()) + " bytes)";
    return std::nullopt;
  }
  if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    error = "not a dictionary asset (bad magic)";
    return std::nullopt;
  }
  if (const uint64_t version = GetLe(bytes, 4, 4); version != kBitwiseSaveVersion) {
    error = "unsupported format version " + std::to_string(version);
    return std::nullopt;
  }
  if (std::any_of(bytes.begin() + 40, bytes.begin() + kHeaderSize, [](uint8_t byte) { return byte != 0; })) {
    error = "header's spare bytes are not zero";
    return std::nullopt;
  }
  const uint64_t binaryCount = GetLe(bytes, 8, 8);
  const uint64_t chunkCount = GetLe(bytes, 16, 8);
  const uint64_t blockCount = GetLe(bytes, 24, 8);
  const uint64_t payload = bytes.size() - kHeaderSize;
  // Each count is bounded by the payload before any sum, so nothing overflows.
  if (binaryCount > payload || chunkCount > payload || blockCount > payload ||
      binaryCount + 2 * chunkCount + blockCount != payload) {
    error = "array lengths do not match the asset's size";
    return std::nullopt;
  }
  BitwiseSaveView save;
  // Going through uint32_t restores the sign, so stored 0xFFFFFFFF becomes -1, which the layout
  // check then refuses.
  save.maxWordLength = static_cast<int32_t>(static_cast<uint32_t>(GetLe(bytes, 32, 4)));
  save.minWordLength = static_cast<int32_t>(static_cast<uint32_t>(GetLe(bytes, 36, 4)));
  size_t offset = kHeaderSize;
  save.Binary = bytes.subspan(offset, binaryCount);
  offset += binaryCount;
  // Chunks are decoded into a vector rather than viewed: they start right after `Binary`, so an
  // odd byte count there leaves them misaligned for uint16_t, and their byte order is fixed.
  save.Chunks.resize(chunkCount);
  for (uint64_t i = 0; i < chunkCount; ++i) save.Chunks[i] = static_cast<uint16_t>(GetLe(bytes, offset + 2 * i, 2));
  offset += 2 * chunkCount;
  save.Blocks = bytes.subspan(offset, blockCount);
  // Also clears `error` on success, so a reason left from an earlier call does not survive.
  error = ValidateBitwiseSaveLayout(save);
  if (!error.empty()) return std::nullopt;
  return save;
}

std::optional<BitwiseSaveView> ReadBitwiseSaveView(std::span<const uint8_t> bytes, std::string& error) {
  std::optional<BitwiseSaveView> save = ReadBitwiseSaveLayout(bytes, error);
  if (!save) return std::nullopt;
  error = ValidateBitwiseSave(*save);
  if (!error.empty()) return std::nullopt;
  return save;
}

std::optional<BitwiseSave> ReadBitwiseSave(std::span<const uint8_t> bytes, std::string& error) {
  std::optional<BitwiseSaveView> view = ReadBitwiseSaveView(bytes, error);
  if (!view) return std::nullopt;
  BitwiseSave save;
  // The spans are copied so the result can outlive `bytes`; the chunks already belong to the view
  // and are moved.
  save.Binary.assign(view->Binary.begin(), view->Binary.end());
  save.Chunks = std::move(view->Chunks);
  save.Blocks.assign(view->Blocks.begin(), view->Blocks.end());
  save.maxWordLength = view->maxWordLength;
  save.minWordLength = view->minWordLength;
  return save;
}

std::string ValidateBitwiseSave(const BitwiseSave& save) {
  // The few chunk entries are copied; the large arrays are only viewed.
  return ValidateBitwiseSave(
      BitwiseSaveView{save.Binary, save.Chunks, save.Blocks, save.maxWordLength, save.minWordLength});
}

std::string ValidateBitwiseSaveLayout(const BitwiseSaveView& save) {
  if (save.Binary.empty()) return "Binary is empty (a trie has at least its root)";
  const uint64_t bitCount = static_cast<uint64_t>(save.Binary.size()) * 8;
  // A chunk covers 257 blocks of 255 bits, 65,535 in all, so a full block's count still fits in
  // one byte and a full chunk's in 16 bits.
  const uint64_t chunkCount = ChunkCountFor(bitCount);
  if (save.Chunks.size() != chunkCount) {
    return "Chunks has " + std::to_string(save.Chunks.size()) + " entries, Binary needs " + std::to_string(chunkCount);
  }
  if (save.Blocks.size() != chunkCount * kBlocksPerChunk) {
    return "Blocks has " + std::to_string(save.Blocks.size()) + " entries, Binary needs " +
           std::to_string(chunkCount * kBlocksPerChunk);
  }
  if (save.minWordLength < 0 || save.maxWordLength < save.minWordLength) {
    return "word lengths out of order (min " + std::to_string(save.minWordLength) + ", max " +
           std::to_string(save.maxWordLength) + ")";
  }
  return {};
}

std::string ValidateBitwiseSave(const BitwiseSaveView& save) {
  // Needed before the comparisons below, which index `Chunks` and `Blocks` by the counted sizes
  // and would read past shorter arrays.
  if (std::string layout = ValidateBitwiseSaveLayout(save); !layout.empty()) return layout;
  const uint64_t bitCount = static_cast<uint64_t>(save.Binary.size()) * 8;
  const uint64_t chunkCount = ChunkCountFor(bitCount);
  const RankDirectory counted = ComputeRankDirectory(save.Binary);
  for (size_t c = 0; c < chunkCount; ++c) {
    if (counted.Chunks[c] != save.Chunks[c]) return "Chunks[" + std::to_string(c) + "] does not match its bits";
  }
  // Compares everything in one pass and searches for the first differing entry only on a mismatch,
  // to name it in the reason.
  if (!std::equal(counted.Blocks.begin(), counted.Blocks.end(), save.Blocks.begin())) {
    for (size_t b = 0; b < counted.Blocks.size(); ++b) {
      if (counted.Blocks[b] != save.Blocks[b]) return "Blocks[" + std::to_string(b) + "] does not match its bits";
    }
  }
  // Summed in 64 bits from the counted chunks. With three bytes of `Binary`, 11 set bits need 2 ×
  // 11 + 2 = 24 bits and just fit; 12 would need 26 and are refused.
  uint64_t setBits = 0;
  for (const uint16_t chunk : counted.Chunks) setBits += chunk;
  // A set bit names a child; the last child a lookup can reach is node setBits,
  // whose two bits end at 2 × setBits + 2.
  if (2 * setBits + 2 > bitCount) return "child positions run past the end of Binary";
  return {};
}

}  // namespace Lettora::Scripts::Runtime::Board
