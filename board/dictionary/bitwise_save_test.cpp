// The packaged form of a dictionary: round trip, and refusal of damaged assets
// before anything could read out of bounds.
#include "board/dictionary/bitwise_save.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "board/dictionary/bit_byte_extensions.h"
#include "board/dictionary/search_job.h"
#include "board/dictionary/trie_builder.h"
#include "board/dictionary/trie_layout.h"
#include "engine/io/aligned_bytes.h"

namespace Lettora::Scripts::Runtime::Board {
namespace {

const std::vector<std::string> kWords = {"CAT", "CATS", "DOG", "HOUSE", "MOUSE", "ZEBRA"};

void SetLe(std::vector<uint8_t>& bytes, size_t offset, uint64_t value, int count) {
  for (int i = 0; i < count; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

TEST(BitwiseSave, RoundTripsThroughItsPackagedForm) {
  const BitwiseSave save = BuildBitwiseSave(kWords);
  const std::vector<uint8_t> bytes = SerializeBitwiseSave(save);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "VBWD");
  EXPECT_EQ(bytes.size(), kBitwiseSaveHeaderBytes + save.Binary.size() + 2 * save.Chunks.size() + save.Blocks.size());
  std::string error;
  const auto read = ReadBitwiseSave(bytes, error);
  ASSERT_TRUE(read.has_value()) << error;
  EXPECT_EQ(*read, save);
  EXPECT_EQ(error, "");
}

struct Damage {
  const char* name;
  std::function<void(BitwiseSave&)> onSave;            // damage before packing
  std::function<void(std::vector<uint8_t>&)> onBytes;  // or after
};

TEST(BitwiseSave, RefusesDamagedAssets) {
  const auto recount = [](BitwiseSave& s) {
    RankDirectory d = ComputeRankDirectory(s.Binary);
    s.Chunks = d.Chunks;
    s.Blocks = d.Blocks;
  };
  const std::vector<Damage> damages = {
      {"truncated header", nullptr, [](auto& b) { b.resize(kBitwiseSaveHeaderBytes - 1); }},
      {"empty", nullptr, [](auto& b) { b.clear(); }},
      {"bad magic", nullptr, [](auto& b) { b[0] = 'X'; }},
      {"unknown version", nullptr, [](auto& b) { SetLe(b, 4, 3, 4); }},
      {"the version whose bits started at byte 40", nullptr, [](auto& b) { SetLe(b, 4, 1, 4); }},
      {"a header's spare byte set", nullptr, [](auto& b) { b[kBitwiseSaveHeaderBytes - 1] = 1; }},
      {"missing last byte", nullptr, [](auto& b) { b.pop_back(); }},
      {"trailing byte", nullptr, [](auto& b) { b.push_back(0); }},
      {"huge Binary count", nullptr, [](auto& b) { SetLe(b, 8, uint64_t{1} << 62, 8); }},
      {"counts that wrap around", nullptr,
       [](auto& b) {
         SetLe(b, 16, (uint64_t{1} << 63) + 1, 8);  // 2 × C wraps to 2
       }},
      {"empty Binary", [](auto& s) {
         s.Binary.clear();
         s.Chunks.clear();
         s.Blocks.clear();
       }, nullptr},
      {"a chunk too many", [](auto& s) {
         s.Chunks.push_back(0);
         s.Blocks.resize(s.Blocks.size() + kBlocksPerChunk);
       }, nullptr},
      {"256 blocks per chunk", [](auto& s) { s.Blocks.pop_back(); }, nullptr},
      {"a block count off by one", [](auto& s) { s.Blocks[0] = static_cast<uint8_t>(s.Blocks[0] + 1); }, nullptr},
      {"a block past the end counting bits", [](auto& s) { s.Blocks.back() = 1; }, nullptr},
      {"a chunk count off by one", [](auto& s) { s.Chunks[0] = static_cast<uint16_t>(s.Chunks[0] - 1); }, nullptr},
      {"running totals instead of counts",
       [](auto& s) {
         for (size_t i = 1; i < s.Blocks.size(); ++i) s.Blocks[i] = static_cast<uint8_t>(s.Blocks[i] + s.Blocks[i - 1]);
       },
       nullptr},
      {"a flipped node bit", [](auto& s) { s.Binary[1] ^= 0x10; }, nullptr},
      {"children past the end, counts consistent",
       [&](auto& s) {
         for (auto& byte : s.Binary) byte = 0xFF;
         recount(s);
       },
       nullptr},
      {"minimum above maximum", [](auto& s) { s.minWordLength = s.maxWordLength + 1; }, nullptr},
      {"negative minimum", [](auto& s) { s.minWordLength = -1; }, nullptr},
  };
  for (const Damage& damage : damages) {
    BitwiseSave save = BuildBitwiseSave(kWords);
    if (damage.onSave) damage.onSave(save);
    std::vector<uint8_t> bytes = SerializeBitwiseSave(save);
    if (damage.onBytes) damage.onBytes(bytes);
    std::string error;
    EXPECT_FALSE(ReadBitwiseSave(bytes, error).has_value()) << damage.name;
    EXPECT_NE(error, "") << damage.name;
  }
}

// Whatever single byte is damaged, the asset is refused or every lookup stays
// in bounds (the sanitizer build would stop on a stray read), and the word
// graph built from what survived answers as the bit-by-bit walk does.
TEST(BitwiseSave, NoSingleDamagedByteLetsALookupReadOutOfBounds) {
  const std::vector<uint8_t> good = SerializeBitwiseSave(BuildBitwiseSave(kWords));
  int accepted = 0;
  int refused = 0;
  for (size_t i = 0; i < good.size(); ++i) {
    for (const uint8_t mask : {uint8_t{0x01}, uint8_t{0x80}, uint8_t{0xFF}}) {
      std::vector<uint8_t> bytes = good;
      bytes[i] ^= mask;
      std::string error;
      auto save = ReadBitwiseSave(bytes, error);
      if (!save) {
        // The load's own path, which checks the directory as it counts, refuses it too.
        engine::io::AlignedBytes asset = engine::io::AlignedBytes::CopyOf(bytes);
        std::string loadError;
        const std::optional<BitwiseSaveView> view = ReadBitwiseSaveLayout(asset.Span(), loadError);
        if (view) {
          EXPECT_FALSE(SearchJobPatriciaWithoutPrefixFactory::CreateSearchJob(std::move(asset), *view, loadError))
              << "byte " << i << " flipped by " << int{mask} << " (" << error << ")";
        }
        EXPECT_EQ(loadError, error) << "byte " << i;
        ++refused;
        continue;
      }
      // Still sound as far as the checks can tell (a length field, or a byte
      // whose flip keeps every count): lookups must stay in bounds anyway,
      // with the bits kept in the buffer they were read into, as a load does.
      ++accepted;
      engine::io::AlignedBytes asset = engine::io::AlignedBytes::CopyOf(bytes);
      const std::optional<BitwiseSaveView> view = ReadBitwiseSaveLayout(asset.Span(), error);
      ASSERT_TRUE(view.has_value()) << error;
      std::optional<SearchJob> inPlace =
          SearchJobPatriciaWithoutPrefixFactory::CreateSearchJob(std::move(asset), *view, error);
      ASSERT_TRUE(inPlace.has_value()) << "byte " << i << " flipped by " << int{mask} << ": " << error;
      SearchJob& job = *inPlace;
      for (const std::string probe : {"CAT", "HOUSE", "ZZZZZZZZZZZZ", "", "\x7F\x7F\x7F"}) {
        BitByteExtensions::EncodeWord(probe, job.word);
        job.Execute();
        const int32_t graph = job.resultArray[0];
        job.ExecuteWalk();
        job.ExecuteWithDirectoryRank();
        EXPECT_EQ(graph, job.resultArray[0]) << "byte " << i << " flipped by " << int{mask} << ", " << probe;
      }
    }
  }
  EXPECT_GT(refused, 10 * accepted);
}

// A load counts the bits once, comparing the stored blocks as it goes: the
// blocks ending in the counted lines, those ending after them and those past
// the bits take different paths, and chunks are checked apart. Over several
// chunks, one entry off by one anywhere is refused with the reader's reason.
TEST(BitwiseSave, ALoadInPlaceRefusesAnyStoredEntryOffByOne) {
  std::mt19937 random(99);
  std::set<std::string> stored;
  while (stored.size() < 3000) {
    std::string word(1 + random() % 12, 'A');
    for (char& c : word) c = static_cast<char>('A' + random() % 8);
    stored.insert(word);
  }
  const BitwiseSave good = BuildBitwiseSave(std::vector<std::string>(stored.begin(), stored.end()));
  ASSERT_GE(good.Chunks.size(), 3u);
  const uint64_t bitCount = good.Binary.size() * 8;
  const size_t lastWithBits = (bitCount - 1) / kBlockBits;
  const auto loadInPlace = [](const BitwiseSave& save, std::string& error) {
    engine::io::AlignedBytes asset = engine::io::AlignedBytes::CopyOf(SerializeBitwiseSave(save));
    const std::optional<BitwiseSaveView> layout = ReadBitwiseSaveLayout(asset.Span(), error);
    if (!layout) return false;
    return SearchJobPatriciaWithoutPrefixFactory::CreateSearchJob(std::move(asset), *layout, error).has_value();
  };
  std::string error;
  ASSERT_TRUE(loadInPlace(good, error)) << error;

  for (const size_t block : {size_t{0}, size_t{1}, size_t{2}, size_t{255}, size_t{256}, size_t{257},
                             kBlocksPerChunk * 2 - 1, lastWithBits - 2, lastWithBits - 1, lastWithBits,
                             lastWithBits + 1, good.Blocks.size() - 1}) {
    if (block >= good.Blocks.size()) continue;
    BitwiseSave damaged = good;
    damaged.Blocks[block] = static_cast<uint8_t>(damaged.Blocks[block] + 1);
    std::string expected;
    EXPECT_FALSE(ReadBitwiseSave(SerializeBitwiseSave(damaged), expected).has_value()) << "block " << block;
    EXPECT_FALSE(loadInPlace(damaged, error)) << "block " << block;
    EXPECT_EQ(error, expected) << "block " << block;
  }
  for (size_t chunk = 0; chunk < good.Chunks.size(); ++chunk) {
    BitwiseSave damaged = good;
    damaged.Chunks[chunk] = static_cast<uint16_t>(damaged.Chunks[chunk] + 1);
    EXPECT_FALSE(loadInPlace(damaged, error)) << "chunk " << chunk;
    EXPECT_EQ(error, "Chunks[" + std::to_string(chunk) + "] does not match its bits");
  }
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Board
