#include "board/dictionary/search_job.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "board/dictionary/bitwise_save.h"
#include "board/dictionary/trie_layout.h"

// x86-64 builds target the baseline instruction set, which has no popcount
// instruction (and no BMI2 shifts, which free the walk from the shift count
// register); the walk is compiled three times and the CPU picks at load.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VELMORA_DICTIONARY_X86_VERSIONS 1
#endif

namespace Lettora::Scripts::Runtime::Board {
namespace {

// The letter index may hold twice as many bytes as the bits: it lives only until
// the word graph takes over (tens of milliseconds after the load), and each
// byte it covers spares a lookup eight dependent ranks. Its entries are
// written by the pool job, so the load itself does not pay for them.
constexpr size_t kIndexBudgetPerTenThousand = 20000;

// The eight steps of a byte written out: as a loop the steps cost about 7 %
// more (a counter and a variable shift per step on the busy ports).
template <bool kHardware, size_t... kSteps>
[[gnu::always_inline]] inline bool FollowByte(const RankedBits::Tables& t, uint64_t& i, unsigned bits,
                                              std::index_sequence<kSteps...>) {
  return (RankStep<kHardware, true>(t, i, (bits >> (7 - kSteps)) & 1, i) && ...);
}

template <bool kHardware>
[[gnu::always_inline]] inline bool Walk(const RankedBits::Tables& t, const TrieIndex& index, const uint8_t* word,
                                        size_t size) {
  if (size == 0) return true;
  // Leading letters: one entry per byte while the bytes are in 0x40–0x5F.
  size_t k = 0;
  uint64_t node = 0;
  for (const size_t indexed = std::min(index.DepthSoFar(), size); k < indexed; ++k) {
    const unsigned byte = word[k];
    if ((byte & 0xE0) != 0x40) break;
    const TrieIndex::Entry* entry = index.Find(k, node);
    if (entry == nullptr) break;
    const unsigned letter = byte & 31;
    if (((entry->letters >> letter) & 1) == 0) return false;
    node = entry->firstChild + PopCount<kHardware>(entry->letters & ((uint32_t{1} << letter) - 1));
  }
  if (k == size) return true;

  // The terminator's last six bits need no walking when the trie says every
  // byte that starts 00 goes on to 0x00 (TrieIndex).
  const bool shortcut = word[size - 1] == 0 && size - 1 < index.TerminatorShortcutBytesSoFar();
  const size_t end = shortcut ? size - 1 : size;
  uint64_t i = 2 * node + (word[k] >> 7);
  for (; k < end; ++k) {
    // This byte's bits, then the first bit of the next: the bit each step moves on to.
    const unsigned bits = static_cast<unsigned>(word[k]) << 1 | (k + 1 < size ? word[k + 1] >> 7 : 0);
    if (!FollowByte<kHardware>(t, i, bits, std::make_index_sequence<8>{})) return false;
  }
  if (!shortcut) return true;
  uint64_t zeroChild = 0;
  if (!RankStep<kHardware, false>(t, i, 0, zeroChild)) return false;
  return t.Bit(zeroChild);
}

bool WalkPortable(const SearchJob& job) {
  return Walk<false>(job.nodesHasChildren.View(), job.index, job.word.data(), job.word.size());
}

#if VELMORA_DICTIONARY_X86_VERSIONS
[[gnu::target("popcnt")]] bool WalkWithPopCount(const SearchJob& job) {
  return Walk<true>(job.nodesHasChildren.View(), job.index, job.word.data(), job.word.size());
}

[[gnu::target("popcnt,bmi2")]] bool WalkWithPopCountAndBmi2(const SearchJob& job) {
  return Walk<true>(job.nodesHasChildren.View(), job.index, job.word.data(), job.word.size());
}
#endif

}  // namespace

WalkInstructions BestWalkInstructions() {
#if VELMORA_DICTIONARY_X86_VERSIONS
  if (!__builtin_cpu_supports("popcnt")) return WalkInstructions::Baseline;
  return __builtin_cpu_supports("bmi2") ? WalkInstructions::PopCountAndBmi2 : WalkInstructions::PopCount;
#else
  return WalkInstructions::Baseline;
#endif
}

void SearchJob::Execute() {
  const WordGraph* words = graph ? graph.get() : index.GraphSoFar();
  if (words != nullptr) {
    resultArray[0] = words->Contains(word.data(), word.size()) ? 0 : -1;
    return;
  }
  ExecuteWalk();
}

void SearchJob::ExecuteWalk() {
  if (nodesHasChildren.Empty()) {
    resultArray[0] = -1;
    return;
  }
  bool found = false;
  switch (instructions) {
#if VELMORA_DICTIONARY_X86_VERSIONS
    case WalkInstructions::PopCountAndBmi2:
      found = WalkWithPopCountAndBmi2(*this);
      break;
    case WalkInstructions::PopCount:
      found = WalkWithPopCount(*this);
      break;
#endif
    default:
      found = WalkPortable(*this);
  }
  resultArray[0] = found ? 0 : -1;
}

void SearchJob::ExecuteWithDirectoryRank() {
  if (nodesHasChildren.Empty()) {
    resultArray[0] = -1;
    return;
  }
  const std::span<const uint8_t> binary = nodesHasChildren.Bytes();
  uint64_t p = 0;
  for (const uint8_t byte : word) {
    for (int shift = 7; shift >= 0; --shift) {
      const uint64_t x = (byte >> shift) & 1;
      if (!GetBit(binary, p + x)) {
        resultArray[0] = -1;
        return;
      }
      uint64_t next = GetZeroChildIndex(GetRank(binary, Chunks, Blocks, p));
      if (x == 1 && GetBit(binary, p)) next += 2;
      p = next;
    }
  }
  resultArray[0] = 0;
}

void SearchJob::Settle() {
  if (graph) return;
  std::unique_ptr<WordGraph> built = index.TakeGraph();
  if (!built) return;
  graph = std::move(built);
  index = TrieIndex();
  nodesHasChildren = RankedBits();
  // Swapped out, not cleared: a cleared vector keeps its buffer.
  std::vector<uint16_t>().swap(Chunks);
  std::vector<uint8_t>().swap(Blocks);
}

SearchJob SearchJobPatriciaWithoutPrefixFactory::CreateSearchJob(const BitwiseSave& encodedTrie) {
  return CreateSearchJob(BitwiseSaveView{encodedTrie.Binary, encodedTrie.Chunks, encodedTrie.Blocks,
                                         encodedTrie.maxWordLength, encodedTrie.minWordLength});
}

namespace {

void IndexJob(SearchJob& job) {
  const size_t budget = job.nodesHasChildren.Bytes().size() * kIndexBudgetPerTenThousand / 10000;
  job.index = TrieIndex::Build(job.nodesHasChildren, budget, TrieIndex::Check::InBackground);
  job.instructions = BestWalkInstructions();
}

}  // namespace

SearchJob SearchJobPatriciaWithoutPrefixFactory::CreateSearchJob(const BitwiseSaveView& encodedTrie) {
  SearchJob job;
  job.nodesHasChildren = RankedBits(encodedTrie.Binary);
  job.Chunks = encodedTrie.Chunks;
  job.Blocks.assign(encodedTrie.Blocks.begin(), encodedTrie.Blocks.end());
  IndexJob(job);
  return job;
}

std::optional<SearchJob> SearchJobPatriciaWithoutPrefixFactory::CreateSearchJob(engine::io::AlignedBytes asset,
                                                                                const BitwiseSaveView& encodedTrie,
                                                                                std::string& error) {
  if (encodedTrie.Binary.data() != asset.data() + kBitwiseSaveHeaderBytes) {
    throw std::invalid_argument("CreateSearchJob: the arrays were not read from this asset");
  }
  SearchJob job;
  // Taken before the bits' buffer clears what follows them.
  job.Chunks = encodedTrie.Chunks;
  job.Blocks.assign(encodedTrie.Blocks.begin(), encodedTrie.Blocks.end());
  static_assert(kBitwiseSaveHeaderBytes == 64 * RankedBits::kLinesBefore);
  job.nodesHasChildren = RankedBits(std::move(asset), encodedTrie.Binary.size(), job.Blocks);
  // A chunk is checked by the new table's ranks at its ends: two per chunk
  // instead of a sum over its 257 stored blocks.
  const RankedBits& bits = job.nodesHasChildren;
  bool chunksMatch = true;
  uint64_t previous = 0;
  for (size_t c = 0; c < job.Chunks.size(); ++c) {
    const uint64_t rank = bits.Rank(std::min(bits.BitCount(), (c + 1) * kChunkBits));
    chunksMatch = chunksMatch && rank - previous == job.Chunks[c];
    previous = rank;
  }
  if (!bits.BlocksMatch() || !chunksMatch || 2 * bits.SetBits() + 2 > bits.BitCount()) {
    // Refusals are rare: the whole check says which entry is off.
    error = ValidateBitwiseSave(BitwiseSaveView{bits.Bytes(), job.Chunks, job.Blocks, encodedTrie.maxWordLength,
                                                encodedTrie.minWordLength});
    return std::nullopt;
  }
  IndexJob(job);
  return job;
}

void SearchJobPatriciaWithoutPrefixFactory::Dispose(SearchJob& job) {
  job.index = TrieIndex();  // ends its check first
  job.graph.reset();
  job.nodesHasChildren = RankedBits();
  // Swapped out, not cleared: a cleared vector keeps its buffer.
  std::vector<uint16_t>().swap(job.Chunks);
  std::vector<uint8_t>().swap(job.Blocks);
  std::vector<uint8_t>().swap(job.word);
}

}  // namespace Lettora::Scripts::Runtime::Board
