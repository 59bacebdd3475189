// Buffer(closing): lists of the source's values cut by a second stream.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/rx/buffer.h"
#include "engine/rx/subject.h"
#include "engine/rx/test_kit.h"

namespace engine::rx {
namespace {

using testing::Recorder;
using List = std::vector<int>;

TEST(Buffer, EachClosingGivesTheValuesSinceTheLastOneEvenNone) {
  Subject<int> source;
  Subject<Unit> closing;
  Recorder<List> recorder(source | Buffer(closing));
  source.OnNext(1);
  source.OnNext(2);
  closing.OnNext({});
  source.OnNext(3);
  closing.OnNext({});
  // Nothing arrived since the previous closing value, so this flush gives the empty third list.
  closing.OnNext({});
  EXPECT_EQ(recorder.Values(), (std::vector<List>{{1, 2}, {3}, {}}));
  EXPECT_FALSE(recorder.Ended());
}

TEST(Buffer, EitherSideCompletingFlushesThenCompletes) {
  for (bool sourceEnds : {true, false}) {
    SCOPED_TRACE(sourceEnds ? "source completes" : "closing completes");
    Subject<int> source;
    Subject<Unit> closing;
    Recorder<List> recorder(source | Buffer(closing));
    source.OnNext(4);
    if (sourceEnds) {
      source.OnCompleted();
    } else {
      closing.OnCompleted();
    }
    // Whichever side completes, the pending {4} is flushed ahead of the completion, because the
    // sink handles both indexes in the same way.
    EXPECT_EQ(recorder.Values(), (std::vector<List>{{4}}));
    EXPECT_TRUE(recorder.Completed());
    EXPECT_FALSE(source.HasObservers()) << "both sides released";
    EXPECT_FALSE(closing.HasObservers());
  }
}

TEST(Buffer, AnErrorDropsTheGatheredValues) {
  Subject<int> source;
  Subject<Unit> closing;
  Recorder<List> recorder(source | Buffer(closing));
  source.OnNext(1);
  // The sink clears its buffer before passing the error on, so the gathered 1 never reaches the
  // recorder.
  closing.OnError(std::make_exception_ptr(std::runtime_error("boundary failed")));
  EXPECT_TRUE(recorder.Values().empty());
  EXPECT_EQ(recorder.ErrorMessage(), "boundary failed");
  EXPECT_FALSE(source.HasObservers());
}

TEST(Buffer, AValuePushedWhileAListIsOutStartsTheNextList) {
  Subject<int> source;
  Subject<Unit> closing;
  std::vector<List> seen;
  auto subscription = (source | Buffer(closing)).Subscribe([&](const List& list) {
    seen.push_back(list);
    // This push runs inside the flush. The sink has already swapped its buffer out, so 9 goes into
    // the fresh one and leaves with the second closing value. The size check keeps the second list
    // from pushing another 9.
    if (seen.size() == 1) source.OnNext(9);
  });
  source.OnNext(1);
  closing.OnNext({});
  closing.OnNext({});
  EXPECT_EQ(seen, (std::vector<List>{{1}, {9}}));
}

}  // namespace
}  // namespace engine::rx
