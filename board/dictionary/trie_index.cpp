#include "board/dictionary/trie_index.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "board/dictionary/ranked_bits.h"
#include "engine/core/thread_pool.h"

namespace Lettora::Scripts::Runtime::Board {
namespace {

// The nodes a lookup can stand on after d bits form one range [lo, hi): the
// children of a range of nodes are the range from rank(2 lo) + 1 to
// rank(2 hi) + 1, in order. True of any bits under the child rule, so no
// level-order promise of the asset is relied on.
struct Range {
  uint64_t lo;
  uint64_t hi;
};

struct Reachable {
  std::vector<Range> depths;  // depths[d]: the nodes after d bits
  bool complete = false;      // the last range has no children
};

Reachable ReachableRanges(const RankedBits& bits) {
  // A damaged asset can make ranges repeat forever; bound the work by a few
  // times the node count and the depth by what any lookup could use.
  constexpr size_t kMaxDepths = size_t{1} << 16;
  const uint64_t nodeLimit = 4 * (bits.BitCount() / 2 + 1);
  Reachable reachable;
  Range range{0, 1};
  uint64_t visited = 0;
  while (range.lo < range.hi) {
    if (reachable.depths.size() == kMaxDepths || visited > nodeLimit || 2 * range.hi > bits.BitCount()) {
      return reachable;
    }
    reachable.depths.push_back(range);
    visited += range.hi - range.lo;
    range = {bits.Rank(2 * range.lo) + 1, bits.Rank(2 * range.hi) + 1};
  }
  reachable.complete = true;
  return reachable;
}

// 64 bits from bit `bit` on, most significant first; reads 9 bytes from bit / 8.
uint64_t Read64(const uint8_t* bytes, uint64_t bit) {
  const uint8_t* p = bytes + (bit >> 3);
  uint64_t word = 0;
  std::memcpy(&word, p, sizeof word);
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  const unsigned shift = bit & 7;
  return shift == 0 ? word : (word << shift) | (p[8] >> (8 - shift));
}

// Follows the byte 010xxxxx from `node` for every xxxxx at once: the nodes
// below a range form a range, and their labels expand in order.
template <bool kHardware>
[[gnu::always_inline]] inline TrieIndex::Entry LetterEntry(const RankedBits::Tables& t, uint64_t node) {
  TrieIndex::Entry entry{};
  for (const uint64_t x : {0, 1, 0}) {
    if (!t.Bit(2 * node + x)) return entry;
    node = RankAt<kHardware>(t, 2 * node + x) + 1;
  }
  // The labels reached so far as a set (bit l for label l): the nodes of a
  // level are its members in increasing order, and their bit pairs follow
  // one another, so a level is one read of the pairs and one pass over the
  // members.
  uint32_t labels = 1;
  uint64_t lo = node;
  for (int level = 0; level < 5 && labels != 0; ++level) {
    uint64_t pairs = Read64(t.bits, 2 * lo);  // at most 16 nodes: 32 bits
    uint32_t next = 0;
    for (uint32_t members = labels; members != 0; members &= members - 1) {
      const unsigned label = static_cast<unsigned>(__builtin_ctz(members));
      const auto pair = static_cast<unsigned>(pairs >> 62);
      pairs <<= 2;
      next |= ((pair >> 1) & 1u) << (2 * label) | (pair & 1u) << (2 * label + 1);
    }
    lo = RankAt<kHardware>(t, 2 * lo) + 1;
    labels = next;
  }
  entry.letters = labels;
  entry.firstChild = static_cast<uint32_t>(lo);
  return entry;
}

// The entries of nodes first .. first + count - 1, written to `out`.
template <bool kHardware>
[[gnu::always_inline]] inline void WriteLetterEntries(const RankedBits::Tables& t, uint64_t first, uint64_t count,
                                                      TrieIndex::Entry* out) {
  for (uint64_t j = 0; j < count; ++j) out[j] = LetterEntry<kHardware>(t, first + j);
}

void WriteLetterEntriesPortable(const RankedBits::Tables& t, uint64_t first, uint64_t count, TrieIndex::Entry* out) {
  WriteLetterEntries<false>(t, first, count, out);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
[[gnu::target("popcnt")]] void WriteLetterEntriesWithPopCount(const RankedBits::Tables& t, uint64_t first,
                                                              uint64_t count, TrieIndex::Entry* out) {
  WriteLetterEntries<true>(t, first, count, out);
}
#endif

// Writes the entries of the planned levels, a slice at a time so that `stop`
// (set when the index goes while a worker builds it) is seen soon; false
// when stopped.
bool WriteLetterIndex(const RankedBits::Tables& t, const std::vector<TrieIndex::Level>& levels,
                      TrieIndex::Entry* entries, const std::atomic<bool>& stop) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  const bool popCount = __builtin_cpu_supports("popcnt");
#endif
  constexpr uint64_t kSlice = 128;
  for (const TrieIndex::Level& level : levels) {
    for (uint64_t j = 0; j < level.count; j += kSlice) {
      if (stop.load(std::memory_order_relaxed)) return false;
      const uint64_t n = std::min(kSlice, level.count - j);
      TrieIndex::Entry* out = entries + level.offset + j;
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
      if (popCount) {
        WriteLetterEntriesWithPopCount(t, level.first + j, n, out);
        continue;
      }
#endif
      WriteLetterEntriesPortable(t, level.first + j, n, out);
    }
  }
  return true;
}

// One flag per node of a depth, flag j at bit 63 − j % 64 of word j / 64.
class Flags {
 public:
  explicit Flags(uint64_t count = 0) : words_(count / 64 + 2, 0) {}
  // Flags j .. j + 31, first most significant; j a multiple of 32.
  uint32_t Group(uint64_t j) const { return static_cast<uint32_t>(words_[j >> 6] >> (32 - (j & 63))); }

  // Appends the low `count` (at most 64) bits of `value`, first most
  // significant. The word being filled stays in a register until it is full.
  void Append(uint64_t value, unsigned count) {
    if (count == 0) return;
    const unsigned free = 64 - fill_;
    if (count < free) {
      pending_ |= value << (free - count);
      fill_ += count;
      return;
    }
    words_[full_++] = pending_ | (value >> (count - free));
    fill_ = count - free;
    pending_ = fill_ == 0 ? 0 : value << (64 - fill_);
  }
  // Stores the word being filled; call once after the last Append.
  void Finish() { words_[full_] = pending_; }

 private:
  std::vector<uint64_t> words_;
  uint64_t pending_ = 0;
  unsigned fill_ = 0;
  size_t full_ = 0;
};

// For four nodes' bits (8 bits, first node first) and their four flags: the
// flags their children inherit through a 0 bit (a 1-child gets 0), in order,
// in the low bits, and how many children there are (bits 8 .. 11).
constexpr std::array<uint16_t, 4096> kZeroChildFlags = [] {
  std::array<uint16_t, 4096> table{};
  for (unsigned nodes = 0; nodes < 256; ++nodes) {
    for (unsigned flags = 0; flags < 16; ++flags) {
      unsigned out = 0;
      unsigned count = 0;
      for (unsigned j = 0; j < 4; ++j) {
        const unsigned pair = (nodes >> (6 - 2 * j)) & 3;
        const unsigned flag = (flags >> (3 - j)) & 1;
        if (pair & 2) {
          out = (out << 1) | flag;
          ++count;
        }
        if (pair & 1) {
          out <<= 1;
          ++count;
        }
      }
      table[nodes << 4 | flags] = static_cast<uint16_t>(out | count << 8);
    }
  }
  return table;
}();

// Flag j of 32 (first most significant) onto bit 63 − 2j: the 0-child bit of
// node j in a 64-bit group of node bits.
uint64_t SpreadToZeroChildBits(uint32_t flags) {
  uint64_t x = flags;
  x = (x | x << 16) & 0x0000FFFF0000FFFFu;
  x = (x | x << 8) & 0x00FF00FF00FF00FFu;
  x = (x | x << 4) & 0x0F0F0F0F0F0F0F0Fu;
  x = (x | x << 2) & 0x3333333333333333u;
  x = (x | x << 1) & 0x5555555555555555u;
  return x << 1;
}

// Byte indexes below the returned one may take the terminator shortcut: the
// nodes whose current byte is so far 00, 000, … 0000000 all have a 0-child.
// Visits every reachable depth once, 32 nodes at a time, carrying one flag
// per node: "this byte's bits so far are all zero".
// `stop` ends the work early (its answer then means nothing).
uint64_t CheckZeroByteChains(const uint8_t* binary, const Reachable& reachable, const std::atomic<bool>& stop) {
  Flags flags;
  for (size_t d = 0; d < reachable.depths.size(); ++d) {
    if (stop.load(std::memory_order_relaxed)) return 0;
    const unsigned inByte = d % 8;
    const Range range = reachable.depths[d];
    const uint64_t count = range.hi - range.lo;
    const bool propagate = inByte <= 6 && d + 1 < reachable.depths.size();
    Flags children(propagate ? reachable.depths[d + 1].hi - reachable.depths[d + 1].lo : 0);
    for (uint64_t j = 0; j < count; j += 32) {
      // Wide depths take a while: look at `stop` every 1,024 groups too.
      if ((j & 32767) == 32767 - 31 && stop.load(std::memory_order_relaxed)) return 0;
      const uint64_t valid = std::min<uint64_t>(32, count - j);
      uint64_t nodes = Read64(binary, 2 * (range.lo + j));
      uint32_t group = inByte == 0 ? ~uint32_t{0} : flags.Group(j);
      if (valid < 32) {
        nodes &= ~(~uint64_t{0} >> (2 * valid));
        group &= ~(~uint32_t{0} >> valid);
      }
      if (inByte >= 2 && (SpreadToZeroChildBits(group) & ~nodes) != 0) return d / 8;
      if (!propagate) continue;
      // The group's children number at most 64: gather their flags in
      // registers, each half of the group on its own, and append them.
      const auto half = [&](unsigned first, uint64_t& out, unsigned& n) {
        for (unsigned q = first; q < first + 4; ++q) {
          const unsigned four = static_cast<unsigned>(nodes >> (56 - 8 * q)) & 0xFF;
          const uint16_t e = kZeroChildFlags[four << 4 | ((group >> (28 - 4 * q)) & 0xF)];
          out = (out << (e >> 8)) | (e & 0xFF);
          n += e >> 8;
        }
      };
      uint64_t high = 0;
      uint64_t low = 0;
      unsigned highCount = 0;
      unsigned lowCount = 0;
      half(0, high, highCount);
      half(4, low, lowCount);
      children.Append(high, highCount);
      children.Append(low, lowCount);
    }
    if (propagate) {
      children.Finish();
      flags = std::move(children);
    }
  }
  return reachable.complete ? std::numeric_limits<uint64_t>::max() : reachable.depths.size() / 8;
}

}  // namespace

// From this size on (128 KB of node bits) the index and the check are built on a worker.
constexpr uint64_t kBackgroundCheckBits = uint64_t{1} << 20;

// The word graph takes 12-70 ms of a language's load (several times that in
// a sanitizer build), so it gets a thread of its own: the shared pool's other
// jobs (a level's grid generation) do not queue behind it. Made by the first
// pool job that needs it, never by the loading thread.
engine::core::ThreadPool& GraphThread() {
  static engine::core::ThreadPool thread(1);
  return thread;
}

// What the work on the pool reads and writes. The job holds it by a shared
// pointer (small enough for the job's function to keep without an
// allocation of its own) and so does the index. An index that goes before
// the pool has started the job only marks it cancelled and frees what it
// would have read, without waiting for a pool thread; one that goes while
// the job runs stops it and waits, since the job writes to the index.
struct TrieIndex::Worker {
  enum Phase : int { kPending, kRunning, kCancelled };
  std::atomic<int> phase{kPending};
  std::atomic<bool> stop{false};
  std::shared_ptr<const void> keeper;  // the bits and their table, alive while the work may read them
  RankedBits::Tables tables;
  uint64_t bitCount = 0;
  std::vector<Level> levels;
  Entry* entries = nullptr;  // the index's array, sized by Build
  Reachable reachable;
  Published* published = nullptr;
  engine::core::JobHandle job;
  engine::core::JobHandle graphJob;  // set by `job` before it completes

  void Run(const std::shared_ptr<Worker>& self) {
    int expected = kPending;
    if (!phase.compare_exchange_strong(expected, kRunning, std::memory_order_acq_rel)) return;
    // The letter index first: it is the quicker of the two and every lookup
    // uses it; the depth is published once its entries are written.
    if (WriteLetterIndex(tables, levels, entries, stop)) {
      published->depth.store(levels.size(), std::memory_order_release);
    }
    const uint64_t bytes = CheckZeroByteChains(tables.bits, reachable, stop);
    if (!stop.load(std::memory_order_relaxed)) published->shortcutBytes.store(bytes, std::memory_order_relaxed);
    // The check's scratch goes before the graph's is taken.
    Reachable().depths.swap(reachable.depths);
    if (!stop.load(std::memory_order_relaxed)) {
      try {
        graphJob = GraphThread().Schedule([self] { self->BuildGraph(); });
        return;
      } catch (const std::exception&) {
        // No thread to be had: the graph is built here instead.
      }
    }
    BuildGraph();
  }
  void BuildGraph() {
    if (!stop.load(std::memory_order_relaxed)) {
      if (std::optional<WordGraph> graph = WordGraph::Build(tables, bitCount, stop)) {
        published->owned = std::make_unique<WordGraph>(std::move(*graph));
        published->graph.store(published->owned.get(), std::memory_order_release);
      }
    }
    // Given back before the work counts as done, so whoever waited for it
    // finds the memory freed.
    FreeScratch();
  }
  void FreeScratch() {
    Reachable().depths.swap(reachable.depths);
    std::vector<Level>().swap(levels);
    keeper.reset();
  }
  void Wait() noexcept {
    for (const engine::core::JobHandle* handle : {&job, &graphJob}) {
      if (!handle->Valid()) continue;
      try {
        handle->Complete();
      } catch (...) {
        // The work throws nothing; whatever it was, the answers stay 0 (no index, no shortcut, no graph).
      }
    }
  }
  // Called by the index that owns the entries and answers, once, as it goes.
  void End() noexcept {
    int expected = kPending;
    if (phase.compare_exchange_strong(expected, kCancelled, std::memory_order_acq_rel)) {
      FreeScratch();  // the job will not touch any of it now
      job = {};
      return;
    }
    stop.store(true, std::memory_order_relaxed);
    Wait();
    job = {};
    graphJob = {};
  }
};

TrieIndex::TrieIndex() = default;
TrieIndex::TrieIndex(TrieIndex&&) noexcept = default;

TrieIndex::~TrieIndex() {
  if (worker_) worker_->End();
}

TrieIndex& TrieIndex::operator=(TrieIndex&& other) noexcept {
  if (this == &other) return *this;
  if (worker_) worker_->End();  // it writes to entries_ and published_: ended before they go
  worker_.reset();
  levels_ = std::move(other.levels_);
  entries_ = std::move(other.entries_);
  entryCount_ = std::exchange(other.entryCount_, 0);
  terminatorShortcutBytes_ = other.terminatorShortcutBytes_;
  graph_ = std::move(other.graph_);
  published_ = std::move(other.published_);
  worker_ = std::move(other.worker_);
  return *this;
}

uint64_t TrieIndex::TerminatorShortcutBytes() const {
  if (worker_) worker_->Wait();
  return TerminatorShortcutBytesSoFar();
}

std::unique_ptr<WordGraph> TrieIndex::TakeGraph() {
  if (worker_) worker_->Wait();
  if (published_ && published_->owned) {
    published_->graph.store(nullptr, std::memory_order_relaxed);
    return std::move(published_->owned);
  }
  return std::move(graph_);
}

TrieIndex TrieIndex::Build(const RankedBits& bits, size_t budgetBytes, Check check) {
  TrieIndex index;
  if (bits.Empty()) return index;
  Reachable reachable = ReachableRanges(bits);
  // Handing a small trie's work to a worker costs more than doing it here.
  const bool background = check == Check::InBackground && bits.BitCount() >= kBackgroundCheckBits;
  // The worker's record stays with the index: its bytes (with the shared
  // pointer's count and the allocator's rounding) come out of the budget.
  if (background) budgetBytes -= std::min(budgetBytes, sizeof(Worker) + sizeof(Published) + 64);

  // Whole depths while they fit; the last one indexed may cover only its
  // first nodes (in node order: the alphabetically first prefixes). The
  // levels are planned first so each array is allocated once at its size: a
  // vector grown entry by entry holds up to twice the budget.
  size_t bytes = 0;
  size_t entries = 0;
  std::vector<Level> levels;
  for (size_t k = 0; 8 * k + 8 < reachable.depths.size(); ++k) {
    const Range range = reachable.depths[8 * k];
    // Node numbers are held in 32 bits.
    if (reachable.depths[8 * k + 8].hi > std::numeric_limits<uint32_t>::max()) break;
    bytes += sizeof(Level);
    if (bytes >= budgetBytes) break;
    const uint64_t count = std::min<uint64_t>(range.hi - range.lo, (budgetBytes - bytes) / sizeof(Entry));
    if (count == 0) break;
    bytes += count * sizeof(Entry);
    levels.push_back({range.lo, count, entries});
    entries += count;
    if (count < range.hi - range.lo) break;
  }
  index.levels_.reserve(levels.size());
  index.levels_.assign(levels.begin(), levels.end());
  index.entries_ = std::make_unique_for_overwrite<Entry[]>(entries);
  index.entryCount_ = entries;

  static const std::atomic<bool> kGoOn{false};
  if (background) {
    index.published_ = std::make_unique<Published>();
    index.worker_ = std::make_shared<Worker>();
    Worker& worker = *index.worker_;
    worker.keeper = bits.Keeper();
    worker.tables = bits.View();
    worker.bitCount = bits.BitCount();
    worker.levels = levels;
    worker.entries = index.entries_.get();
    worker.reachable = std::move(reachable);
    worker.published = index.published_.get();
    try {
      // The engine's pool has its threads already: starting one per load
      // would cost about as much as the rest of a small language's load.
      worker.job = engine::core::ThreadPool::Shared().Schedule([w = index.worker_] { w->Run(w); });
      return index;
    } catch (const std::exception&) {
      // No worker to be had: the work is done here instead.
      reachable = std::move(worker.reachable);
      index.worker_.reset();
      index.published_.reset();
    }
  }
  WriteLetterIndex(bits.View(), index.levels_, index.entries_.get(), kGoOn);
  index.terminatorShortcutBytes_ = CheckZeroByteChains(bits.View().bits, reachable, kGoOn);
  if (std::optional<WordGraph> graph = WordGraph::Build(bits, kGoOn)) {
    index.graph_ = std::make_unique<WordGraph>(std::move(*graph));
  }
  return index;
}

}  // namespace Lettora::Scripts::Runtime::Board
