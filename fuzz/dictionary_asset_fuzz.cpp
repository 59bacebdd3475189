// The dictionary asset: the packaged form read and validated, and lookups in
// whatever passes. An input is tried twice: as a packaged asset, and as the
// bits of a trie whose rank directory is counted here, so the walk meets
// arbitrary shapes that pass validation and not only the few that keep a
// stored directory right. A validated asset must be walkable without reading
// outside its arrays, and the fast walk (every build this CPU runs) must agree
// with the stored directory's bit-by-bit walk. A load's own path (the bits
// kept in the buffer they were read into) must accept exactly the same assets.
#include <array>
#include <optional>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/dictionary/bit_byte_extensions.h"
#include "board/dictionary/bitwise_save.h"
#include "board/dictionary/search_job.h"
#include "board/dictionary/trie_layout.h"
#include "engine/io/aligned_bytes.h"
#include "fuzz/fuzz_support.h"

namespace Board = Lettora::Scripts::Runtime::Board;

namespace {

constexpr std::array<std::string_view, 10> kWords = {"",     "A",     "AB",        "CAT", "DOG",
                                                     "HAUS", "ZZZZZ", "ABCDEFGHIJ", "Ä",   "ÉTÉ"};

void Lookup(Board::SearchJob& job, std::string_view word) {
  Board::BitByteExtensions::EncodeWord(word, job.word);
  job.resultArray[0] = 0;
  job.ExecuteWithDirectoryRank();
  const int32_t reference = job.resultArray[0];
  const Board::WalkInstructions best = Board::BestWalkInstructions();
  for (const Board::WalkInstructions build :
       {Board::WalkInstructions::Baseline, Board::WalkInstructions::PopCount,
        Board::WalkInstructions::PopCountAndBmi2}) {
    if (static_cast<int>(build) > static_cast<int>(best)) break;
    job.instructions = build;
    job.resultArray[0] = 0;
    job.ExecuteWalk();
    if (job.resultArray[0] != reference) velmora::fuzz::Broken("the fast walk and the directory walk disagree");
  }
  (void)job.index.TerminatorShortcutBytes();  // the graph is built on a worker for large tries
  if (job.index.GraphSoFar() != nullptr) {
    job.resultArray[0] = 0;
    job.Execute();
    if (job.resultArray[0] != reference) velmora::fuzz::Broken("the word graph and the directory walk disagree");
  }
}

void LookUpWords(Board::SearchJob job, std::string_view text) {
  for (const std::string_view word : kWords) Lookup(job, word);
  // Words from the input itself: its raw bytes, and the same bytes as the
  // board's capitals, in pieces of up to 12.
  for (size_t at = 0, n = 0; at < text.size() && n < 16; at += 12, ++n) {
    const std::string_view piece = text.substr(at, 12);
    Lookup(job, piece);
    std::string letters(piece);
    for (char& c : letters) c = static_cast<char>('A' + static_cast<uint8_t>(c) % 26);
    Lookup(job, letters);
  }
  Board::SearchJobPatriciaWithoutPrefixFactory::Dispose(job);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  std::string error;
  if (const auto save = Board::ReadBitwiseSave(bytes, error)) {
    if (Board::SerializeBitwiseSave(*save) != std::vector<uint8_t>(bytes.begin(), bytes.end())) {
      velmora::fuzz::Broken("an accepted asset does not write back to its own bytes");
    }
    LookUpWords(Board::SearchJobPatriciaWithoutPrefixFactory::CreateSearchJob(*save),
                text.substr(Board::kBitwiseSaveHeaderBytes));
  } else if (error.empty()) {
    velmora::fuzz::Broken("a refused asset comes without a reason");
  }
  // A load keeps the bits in the buffer they were read into and checks the
  // directory as it counts them: it must refuse and accept the same assets.
  {
    engine::io::AlignedBytes asset = engine::io::AlignedBytes::CopyOf(bytes);
    std::string loadError;
    const std::optional<Board::BitwiseSaveView> layout = Board::ReadBitwiseSaveLayout(asset.Span(), loadError);
    std::optional<Board::SearchJob> job;
    if (layout) job = Board::SearchJobPatriciaWithoutPrefixFactory::CreateSearchJob(std::move(asset), *layout, loadError);
    if (job.has_value() != error.empty() || loadError != error) {
      velmora::fuzz::Broken("the load in place and the packaged form's reader disagree");
    }
    if (job) LookUpWords(std::move(*job), text.substr(Board::kBitwiseSaveHeaderBytes));
  }

  // The same bytes as a trie with a counted directory (capped, to keep runs fast).
  if (size == 0 || size > 64 * 1024) return 0;
  Board::BitwiseSave counted;
  counted.Binary.assign(bytes.begin(), bytes.end());
  Board::RankDirectory directory = Board::ComputeRankDirectory(counted.Binary);
  counted.Chunks = std::move(directory.Chunks);
  counted.Blocks = std::move(directory.Blocks);
  counted.minWordLength = 0;
  counted.maxWordLength = 64;
  if (Board::ValidateBitwiseSave(counted).empty()) {
    LookUpWords(Board::SearchJobPatriciaWithoutPrefixFactory::CreateSearchJob(counted), text);
  }
  return 0;
}
