#pragma once
/// Test helper: looks a word up every way the job can and insists they agree.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/dictionary/bit_byte_extensions.h"
#include "board/dictionary/search_job.h"

namespace Lettora::Scripts::Runtime::Board::Testing {

/// `count` distinct words of seven capitals, spelling i × 7 + 3 in base 26:
/// a trie large enough for the load's background work.
inline std::vector<std::string> SpelledNumbers(int count) {
  std::vector<std::string> words;
  for (int i = 0; i < count; ++i) {
    std::string word;
    for (int n = i * 7 + 3; word.size() < 7; n /= 26) word += static_cast<char>('A' + n % 26);
    words.push_back(word);
  }
  return words;
}

/// The directory walk's answer, after checking that every build of the fast
/// walk this CPU runs, and the word graph, give the same one.
inline bool LookupAllWays(SearchJob& job, const std::string& word) {
  // A load checks the terminator shortcut and builds the graph on a worker:
  // wait for it, so the lookups below take the shortcut wherever it applies
  // and the graph is there.
  (void)job.index.TerminatorShortcutBytes();
  BitByteExtensions::EncodeWord(word, job.word);
  job.resultArray[0] = 7;
  job.ExecuteWithDirectoryRank();
  const int32_t reference = job.resultArray[0];
  EXPECT_TRUE(reference == 0 || reference == -1);
  const WalkInstructions chosen = job.instructions;
  for (const WalkInstructions instructions :
       {WalkInstructions::Baseline, WalkInstructions::PopCount, WalkInstructions::PopCountAndBmi2}) {
    if (instructions > BestWalkInstructions()) continue;
    job.instructions = instructions;
    job.resultArray[0] = 7;
    job.ExecuteWalk();
    EXPECT_EQ(job.resultArray[0], reference)
        << "fast walk (build " << static_cast<int>(instructions) << ") and directory walk disagree on " << word;
  }
  job.instructions = chosen;
  if (!job.nodesHasChildren.Empty()) {
    EXPECT_NE(job.index.GraphSoFar(), nullptr) << "no word graph was built";
  }
  job.resultArray[0] = 7;
  job.Execute();
  EXPECT_EQ(job.resultArray[0], reference) << "word graph and directory walk disagree on " << word;
  return reference == 0;
}

}  // namespace Lettora::Scripts::Runtime::Board::Testing
