#include "board/dictionary/word_graph.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory_resource>
#include <new>
#include <optional>
#include <vector>

namespace Lettora::Scripts::Runtime::Board {

namespace {

// Blocks mapped from the system and unmapped when the build ends. From the
// heap, a finished build's space stayed resident: by then the allocator maps
// only blocks larger than the asset it has freed, and keeps the rest of what
// it gives back.
class MappedResource final : public std::pmr::memory_resource {
  void* do_allocate(size_t bytes, size_t) override {
    void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    return block;
  }
  void do_deallocate(void* block, size_t bytes, size_t) override { ::munmap(block, bytes); }
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
};

}  // namespace

// The trie's nodes are numbered in level order, and the children of
// consecutive nodes are consecutive nodes, so a pass from the last node to the
// first meets every node after its children, and takes their results in the
// order it made them: a queue, with no rank to compute. A node inside a byte
// hands up the edges below it (the byte's remaining bits so far and the run
// they lead to); a node on a byte boundary is a state: its edges are looked up
// among the runs already made, so equal subtrees share one run and the graph
// comes out minimal. One pass over the bits, reading them in order.
class WordGraphBuilder {
 public:
  WordGraphBuilder(const RankedBits::Tables& bits, const std::atomic<bool>& stop, uint32_t maxEdges)
      : bits_(bits), stop_(stop), maxEdges_(std::min(maxEdges, WordGraph::kMaxEdges)) {}

  std::optional<WordGraph> Run(uint64_t bitCount) {
    edges_.push_back(0);
    slots_.assign(1024, 0);
    // The levels: the root alone, then as many nodes as the level above has
    // set bits. Within them the child rule and the queue's order agree.
    std::pmr::vector<uint64_t> levelStarts(1, 0, &arena_);
    for (uint64_t lo = 0, hi = 1; lo < hi;) {
      if (2 * hi > bitCount) return std::nullopt;  // a validated asset never gets here
      levelStarts.push_back(hi);
      const uint64_t next = RankAt<false>(bits_, 2 * hi) + 1;
      lo = hi;
      hi = next;
    }
    for (size_t level = levelStarts.size() - 1; level-- > 0;) {
      if (stop_.load(std::memory_order_relaxed)) return std::nullopt;
      // The bit of its byte a node of this level stands on (0: it starts a byte).
      if (!VisitLevel(levelStarts[level], levelStarts[level + 1], level % 8)) return std::nullopt;
    }
    // The root's result: its state's run.
    WordGraph graph;
    // Copied at its size: the vector grew by doubling.
    graph.edges_.assign(edges_.begin(), edges_.end());
    graph.root_ = items_[itemHead_ & (items_.size() - 1)] >> WordGraph::kTargetShift;
    return graph;
  }

 private:
  // Visits the nodes hi - 1 down to lo of one level: each takes its children's
  // results from the queue (the 1-child's first: the higher node was made
  // earlier) and puts its own at the back. False when the graph outgrows its
  // limit or the work is stopped.
  bool VisitLevel(uint64_t lo, uint64_t hi, unsigned bit) {
    // Kept in registers for the level's loop.
    uint32_t* items = items_.data();
    uint16_t* counts = counts_.data();
    uint64_t itemMask = items_.size() - 1;
    uint64_t countMask = counts_.size() - 1;
    uint64_t itemHead = itemHead_, itemTail = itemTail_, countHead = countHead_, countTail = countTail_;
    const uint8_t* const nodeBits = bits_.bits;
    // This level's bit of the byte, above the bits its children's edges hold.
    const uint32_t one = uint32_t{1} << (7 - bit);
    for (uint64_t node = hi; node-- > lo;) {
      // Ending a language waits for this: a wide level takes milliseconds.
      if ((node & 0x7FFF) == 0 && stop_.load(std::memory_order_relaxed)) return false;
      // A result holds at most 256 items: room for one more before any is
      // taken, the rings no larger than what they hold (about a level).
      if (itemTail - itemHead + 256 > itemMask || countTail - countHead + 1 > countMask) [[unlikely]] {
        if (itemTail - itemHead + 256 > itemMask) Grow(items_, itemHead, itemTail);
        if (countTail - countHead + 1 > countMask) Grow(counts_, countHead, countTail);
        items = items_.data();
        counts = counts_.data();
        itemMask = items_.size() - 1;
        countMask = counts_.size() - 1;
      }
      // The node's two bits: has a 0-child (high), has a 1-child (low).
      const unsigned pair = (nodeBits[node >> 2] >> (6 - 2 * (node & 3))) & 3;
      if (bit != 0 && (pair == 1 || pair == 2)) {
        // One child, the run of a word's letters: its items move up as they are.
        const uint32_t count = counts[countHead++ & countMask];
        const uint32_t add = pair == 1 ? one : 0;
        for (uint32_t i = 0; i < count; ++i) items[itemTail++ & itemMask] = items[itemHead++ & itemMask] | add;
        counts[countTail++ & countMask] = static_cast<uint16_t>(count);
        continue;
      }
      const uint64_t oneBegin = itemHead;
      const uint32_t oneCount = (pair & 1) != 0 ? counts[countHead++ & countMask] : 0;
      itemHead += oneCount;
      const uint64_t zeroBegin = itemHead;
      const uint32_t zeroCount = (pair & 2) != 0 ? counts[countHead++ & countMask] : 0;
      itemHead += zeroCount;
      if (bit != 0) {
        // The items taken stay where they are until written: the back is far enough ahead.
        for (uint32_t i = 0; i < zeroCount; ++i) items[itemTail++ & itemMask] = items[(zeroBegin + i) & itemMask];
        for (uint32_t i = 0; i < oneCount; ++i) items[itemTail++ & itemMask] = items[(oneBegin + i) & itemMask] | one;
        counts[countTail++ & countMask] = static_cast<uint16_t>(zeroCount + oneCount);
        continue;
      }
      scratch_.resize(zeroCount + oneCount);
      uint32_t* const edges = scratch_.data();
      for (uint32_t i = 0; i < zeroCount; ++i) edges[i] = items[(zeroBegin + i) & itemMask];
      for (uint32_t i = 0; i < oneCount; ++i) edges[zeroCount + i] = items[(oneBegin + i) & itemMask] | one;
      uint32_t run = 0;
      if (!Register(run)) return false;
      // A state's result: the one item "byte 0, its run".
      items[itemTail++ & itemMask] = run << WordGraph::kTargetShift;
      counts[countTail++ & countMask] = 1;
    }
    itemHead_ = itemHead;
    itemTail_ = itemTail;
    countHead_ = countHead;
    countTail_ = countTail;
    return true;
  }

  // Doubles a ring, its entries from `head` to `tail` kept in order.
  template <class T>
  static void Grow(std::pmr::vector<T>& ring, uint64_t& head, uint64_t& tail) {
    std::pmr::vector<T> larger(std::max<size_t>(2 * ring.size(), 1024), ring.get_allocator());
    const size_t mask = ring.size() - 1;
    for (uint64_t i = head; i < tail; ++i) larger[i - head] = ring[i & mask];
    tail -= head;
    head = 0;
    ring.swap(larger);
  }

  static uint64_t Hash(const uint32_t* edges, size_t count) {
    uint64_t h = 0x9E3779B97F4A7C15u * (count + 1);
    for (size_t i = 0; i < count; ++i) {
      h = (h ^ edges[i]) * 0xFF51AFD7ED558CCDu;
      h ^= h >> 29;
    }
    return h;
  }

  // The run of the edges in scratch_: an equal one made before, or a new
  // one. False when the graph outgrows its limit.
  bool Register(uint32_t& run) {
    const size_t count = scratch_.size();
    if (count == 0) {
      run = 0;
      return true;
    }
    uint32_t* edges = scratch_.data();
    edges[count - 1] |= WordGraph::kLastBit;
    // Raw pointers: the unoptimised builds would make a call of each element access.
    uint32_t* const slots = slots_.data();
    const uint32_t* const made = edges_.data();
    const size_t mask = slots_.size() - 1;
    size_t slot = Hash(edges, count) & mask;
    for (; slots[slot] != 0; slot = (slot + 1) & mask) {
      const uint32_t start = slots[slot];
      // The last bit is part of the compared words, so equal words through
      // the first one that has it mean equal runs.
      size_t i = 0;
      while (i < count && made[start + i] == edges[i]) ++i;
      if (i == count) {
        run = start;
        return true;
      }
    }
    if (edges_.size() - 1 + count > maxEdges_) return false;
    run = static_cast<uint32_t>(edges_.size());
    edges_.insert(edges_.end(), edges, edges + count);
    slots[slot] = run;
    if (++runs_ * 2 > slots_.size()) GrowSlots();
    return true;
  }

  void GrowSlots() {
    std::pmr::vector<uint32_t> old(slots_.size() * 2, 0, slots_.get_allocator());
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const uint32_t start : old) {
      if (start == 0) continue;
      size_t count = 1;
      while ((edges_[start + count - 1] & WordGraph::kLastBit) == 0) ++count;
      size_t slot = Hash(&edges_[start], count) & mask;
      while (slots_[slot] != 0) slot = (slot + 1) & mask;
      slots_[slot] = start;
    }
  }

  RankedBits::Tables bits_;
  const std::atomic<bool>& stop_;
  const uint32_t maxEdges_;
  // The build's space, given back to the system as a whole with the builder
  // (the vectors below go first: they are declared after it).
  MappedResource mapped_;
  std::pmr::monotonic_buffer_resource arena_{size_t{1} << 20, &mapped_};
  // The queue: the results not yet taken, their items and item counts in two
  // rings (sizes powers of two, positions counted up from 0).
  std::pmr::vector<uint32_t> items_ = std::pmr::vector<uint32_t>(1024, &arena_);
  std::pmr::vector<uint16_t> counts_ = std::pmr::vector<uint16_t>(1024, &arena_);  ///< at most 256 each
  uint64_t itemHead_ = 0, itemTail_ = 0;
  uint64_t countHead_ = 0, countTail_ = 0;
  std::pmr::vector<uint32_t> scratch_{&arena_};  ///< the edges of the node being visited
  std::pmr::vector<uint32_t> edges_{&arena_};
  std::pmr::vector<uint32_t> slots_{&arena_};  ///< open addressing: run starts, 0 for a free slot
  size_t runs_ = 0;
};

std::optional<WordGraph> WordGraph::Build(const RankedBits::Tables& bits, uint64_t bitCount,
                                          const std::atomic<bool>& stop, uint32_t maxEdges) {
  if (bits.bits == nullptr || bitCount < 2) return std::nullopt;
  return WordGraphBuilder(bits, stop, maxEdges).Run(bitCount);
}

}  // namespace Lettora::Scripts::Runtime::Board
