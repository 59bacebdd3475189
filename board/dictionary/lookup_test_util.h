#pragma once
/// Test helper: looks a word up every way the job can and insists they agree.

#include <gtest/gtest.h>

#include <string>

#include "board/dictionary/bit_byte_extensions.h"
#include "board/dictionary/search_job.h"

namespace Lettora::Scripts::Runtime::Board::Testing {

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
