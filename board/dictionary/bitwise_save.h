#pragma once
/// One language's dictionary asset, `BitwiseSave`, and its packaged form.
///
/// Packaged form (all integers little-endian), exactly this many bytes:
///
/// | offset | size | field                                  |
/// |--------|------|----------------------------------------|
/// | 0      | 4    | magic "VBWD"                           |
/// | 4      | 4    | format version, 2                      |
/// | 8      | 8    | byte count B of `Binary`               |
/// | 16     | 8    | entry count C of `Chunks`              |
/// | 24     | 8    | entry count K of `Blocks`              |
/// | 32     | 4    | `maxWordLength` (signed)               |
/// | 36     | 4    | `minWordLength` (signed)               |
/// | 40     | 24   | zero                                   |
/// | 64     | B    | `Binary`                               |
/// | 64+B   | 2C   | `Chunks`, 16 bits each                 |
/// | 64+B+2C| K    | `Blocks`                               |
///
/// The header fills one cache line, so an asset read into a 64-byte aligned
/// buffer has its bits aligned as the lookup wants them, and the load keeps
/// them where they were read.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Lettora::Scripts::Runtime::Board {

struct BitwiseSave {
  std::vector<uint8_t> Binary;   ///< the trie's node bits, two per node in level order
  std::vector<uint16_t> Chunks;  ///< set bits in each chunk of 65,535 bits of Binary
  std::vector<uint8_t> Blocks;   ///< set bits in each block of 255 bits, 257 per chunk
  int32_t maxWordLength = 0;     ///< longest stored word, in UTF-16 units
  int32_t minWordLength = 0;     ///< shortest stored word, in UTF-16 units

  bool operator==(const BitwiseSave&) const = default;
};

/// The same arrays read in place from a packaged asset (Binary and Blocks
/// point into the asset's bytes, which must outlive the view): a load builds
/// its job from this without copying the asset first.
struct BitwiseSaveView {
  std::span<const uint8_t> Binary;
  std::vector<uint16_t> Chunks;
  std::span<const uint8_t> Blocks;
  int32_t maxWordLength = 0;
  int32_t minWordLength = 0;
};

inline constexpr uint32_t kBitwiseSaveVersion = 2;
/// Where `Binary` starts in the packaged form.
inline constexpr size_t kBitwiseSaveHeaderBytes = 64;

std::vector<uint8_t> SerializeBitwiseSave(const BitwiseSave& save);

/// Parses the packaged form and validates it (ValidateBitwiseSave). On
/// refusal returns nothing and says why in `error`.
std::optional<BitwiseSave> ReadBitwiseSave(std::span<const uint8_t> bytes, std::string& error);

/// ReadBitwiseSave without the copy: the same checks, the same refusals.
std::optional<BitwiseSaveView> ReadBitwiseSaveView(std::span<const uint8_t> bytes, std::string& error);

/// ReadBitwiseSaveView's checks without counting the bits: the packaged form,
/// the arrays' sizes and the lengths (ValidateBitwiseSaveLayout). For a load
/// that counts the bits itself as it builds its rank table
/// (SearchJobPatriciaWithoutPrefixFactory::CreateSearchJob from the asset).
std::optional<BitwiseSaveView> ReadBitwiseSaveLayout(std::span<const uint8_t> bytes, std::string& error);

/// The part of ValidateBitwiseSave that needs no count of the bits: Binary
/// not empty, Chunks and Blocks of the sizes it implies, lengths in order.
std::string ValidateBitwiseSaveLayout(const BitwiseSaveView& save);

/// Whether a lookup can trust the asset: "" when sound, else the reason.
/// Checks that Chunks and Blocks have the counts Binary implies (257 blocks
/// per chunk), that every entry equals the set bits it covers, that the
/// lengths are ordered, and that every child position a lookup can compute
/// (at most 2 × total set bits + 1) lies inside Binary.
std::string ValidateBitwiseSave(const BitwiseSave& save);
std::string ValidateBitwiseSave(const BitwiseSaveView& save);

}  // namespace Lettora::Scripts::Runtime::Board
