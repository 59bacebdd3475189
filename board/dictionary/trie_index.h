#pragma once
/// What a lookup knows about the trie besides its bits, worked out at load.
///
/// - Letter index: for the nodes a lookup can stand on after 0, 1, …,
///   Depth() − 1 whole bytes, which of the 32 bytes 0x40–0x5F ('@', A–Z,
///   '[' … '_') lead on and where their nodes are. A lookup takes its first
///   letters one per table read instead of eight ranks each.
/// - Terminator shortcut: whether every node whose byte so far is two or more
///   zero bits has its 0-child. Then a word's terminator (eight zero bits) is
///   present as soon as its first two bits are, and a lookup may stop there.
/// - Word graph (WordGraph): the words again, with equal subtrees merged; it
///   is built last, and once it is there the lookup needs nothing else.
///
/// All three are derived from the bits by following the child rule, never from the
/// layout's promises, so they agree with the bit-by-bit walk on any asset
/// that passed validation.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "board/dictionary/word_graph.h"

namespace Lettora::Scripts::Runtime::Board {

class RankedBits;

class TrieIndex {
 public:
  /// A node after whole bytes: bit b of `letters` is set when byte 0x40 + b
  /// leads on from it; `firstChild` is the node number reached by the lowest
  /// of those bytes, the others following in byte order.
  /// Trivial, so the entries' array is allocated without clearing it: the
  /// worker writes every entry, and a deep index is as large as the bits.
  struct Entry {
    uint32_t letters;
    uint32_t firstChild;
  };

  /// When the letter entries are written and the terminator shortcut's check
  /// runs: within Build, or as a job on the engine's shared thread pool that
  /// Build schedules (the check reads every node once, several times the rest
  /// of a load, and the entries take eight ranks each; tries under 128 KB of
  /// bits are done within Build all the same). Until the entries are written
  /// lookups walk from the root, and until the check is done they walk the
  /// terminator too, with the same answers. The word graph follows, on a
  /// thread of its own in the background case.
  enum class Check { Now, InBackground };

  TrieIndex();
  ~TrieIndex();
  TrieIndex(TrieIndex&&) noexcept;
  TrieIndex& operator=(TrieIndex&&) noexcept;

  /// Indexes as many leading bytes as `budgetBytes` of entries allow.
  /// `bits` must be a validated asset's (every child position inside it).
  static TrieIndex Build(const RankedBits& bits, size_t budgetBytes, Check check = Check::Now);

  /// Number of leading bytes the letter index covers (the last of them
  /// perhaps for some nodes only), once built.
  size_t Depth() const { return levels_.size(); }

  /// The bytes a lookup may take from the index now: 0 while a worker still
  /// writes its entries, Depth() after. What a lookup reads.
  size_t DepthSoFar() const {
    return published_ ? published_->depth.load(std::memory_order_acquire) : levels_.size();
  }

  /// The entry of `node`, reached after `k` < Depth() bytes through the index
  /// itself (or the root for k = 0); null when the index stops short of it.
  const Entry* Find(size_t k, uint64_t node) const {
    const Level& level = levels_[k];
    const uint64_t j = node - level.first;
    return j < level.count ? &entries_[level.offset + j] : nullptr;
  }

  /// A terminator that starts at a byte index below this is present when its
  /// first two bits are. 0 when the shortcut never applies. Waits for the
  /// worker, if any, to finish (the letter entries and the word graph with it).
  uint64_t TerminatorShortcutBytes() const;

  /// The same without waiting: 0 while the check runs. What a lookup reads.
  uint64_t TerminatorShortcutBytesSoFar() const {
    return published_ ? published_->shortcutBytes.load(std::memory_order_relaxed) : terminatorShortcutBytes_;
  }

  /// The word graph once built (null until then, or when it outgrew its
  /// limit or the work was stopped). What a lookup reads.
  const WordGraph* GraphSoFar() const {
    return published_ ? published_->graph.load(std::memory_order_acquire) : graph_.get();
  }

  /// The word graph, handed over to the caller: waits for the worker as
  /// TerminatorShortcutBytes does. Null when there is none.
  std::unique_ptr<WordGraph> TakeGraph();

  /// Bytes held by the letter entries (capacities, not sizes); the word
  /// graph is apart (GraphSoFar()->MemoryBytes()).
  size_t MemoryBytes() const { return entryCount_ * sizeof(Entry) + levels_.capacity() * sizeof(Level); }

  /// Per indexed byte: entries for the nodes first .. first + count − 1 of
  /// those reachable after that many bytes, from entries_[offset] on.
  struct Level {
    uint64_t first;
    uint64_t count;
    uint64_t offset;
  };

 private:
  // What a worker hands over when done; on the heap so a moved index keeps
  // the address the worker writes to.
  struct Published {
    std::atomic<size_t> depth{0};
    std::atomic<uint64_t> shortcutBytes{0};
    std::atomic<const WordGraph*> graph{nullptr};  // points into `owned` once it is set
    std::unique_ptr<WordGraph> owned;
  };
  struct Worker;
  std::vector<Level> levels_;
  std::unique_ptr<Entry[]> entries_;
  size_t entryCount_ = 0;
  uint64_t terminatorShortcutBytes_ = 0;  // the check's answer when it ran in Build
  std::unique_ptr<WordGraph> graph_;      // the graph when it was built in Build
  std::unique_ptr<Published> published_;  // set when a worker builds the entries and checks
  // Ended (cancelled, or stopped and waited for) before the rest goes.
  std::shared_ptr<Worker> worker_;
};

}  // namespace Lettora::Scripts::Runtime::Board
