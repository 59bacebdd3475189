/*
 * Subscribes handlers of several capture sizes to a Subject and checks which are called and when
 * their captures go. Each Handler copies a shared token, so the token's use count tells how many
 * handlers are alive, while a log of short strings tells which one was called and in what order.
 * Two templated runs produce that log, and a table pairs each choice of sizes with the log it must
 * give. The last two cases cover a handler with strict alignment and one whose copy constructor
 * throws.
 */
#include "engine/rx/observer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/rx/subject.h"

namespace engine::rx {
namespace {

// A handler of `Bytes` bytes of captures that logs its calls and holds `token`,
// so a test sees when the subscription lets it go.
template <size_t Bytes>
struct Handler {
  std::shared_ptr<int> token;
  std::vector<std::string>* log;
  const char* name;
  unsigned char padding[Bytes] = {};

  void operator()(int v) const { log->push_back(std::string(name) + std::to_string(v)); }
  void operator()(std::exception_ptr) const { log->push_back(std::string(name) + "!"); }
  void operator()() const { log->push_back(std::string(name) + "|"); }
};

struct Sizes {
  const char* label;
  // Takes the token by reference, so the call adds no owner of its own to the count it logs.
  std::vector<std::string> (*run)(const std::shared_ptr<int>& token);
  std::vector<std::string> expected;
};

// Each handler sits in the observer or on the heap by its size; whichever it
// is, each hears its own notifications, and every capture is held while the
// subscription lasts and let go when it ends.
template <size_t N, size_t E, size_t C>
std::vector<std::string> SubscribeAllThree(const std::shared_ptr<int>& token) {
  std::vector<std::string> log;
  {
    Subject<int> values;
    Subject<int> failing;
    auto a = values.Subscribe(Handler<N>{token, &log, "n"}, Handler<E>{token, &log, "e"}, Handler<C>{token, &log, "c"});
    // A second subject is needed because completion and error each end a stream, so one subject
    // can't show both.
    auto b = failing.Subscribe(Handler<N>{token, &log, "n"}, Handler<E>{token, &log, "e"}, Handler<C>{token, &log, "c"});
    values.OnNext(1);
    values.OnNext(2);
    // One owner is the test's own pointer, hence the minus one; two subscriptions of three
    // handlers leave 6. The temporaries passed to Subscribe are gone by now.
    log.push_back("held " + std::to_string(token.use_count() - 1));
    values.OnCompleted();
    failing.OnError(std::make_exception_ptr(std::runtime_error("x")));
  }
  return log;
}

template <size_t N>
std::vector<std::string> SubscribeValuesOnly(const std::shared_ptr<int>& token) {
  std::vector<std::string> log;
  Subject<int> values;
  auto a = values.Subscribe(Handler<N>{token, &log, "n"});
  values.OnNext(1);
  values.OnNext(2);
  log.push_back("held " + std::to_string(token.use_count() - 1));
  a.Dispose();
  return log;
}

TEST(SubscribeWithCallables, EachHandlerHearsItsOwnNotificationsAndItsCapturesEndWithTheSubscription) {
  const std::vector<std::string> valuesOnly{"n1", "n2", "held 1"};
  const std::vector<std::string> allThree{"n1", "n2", "held 6", "c|", "e!"};
  const Sizes cases[] = {
      {"small value handler", &SubscribeValuesOnly<0>, valuesOnly},
      {"value handler past the inline room", &SubscribeValuesOnly<200>, valuesOnly},
      {"three small handlers", &SubscribeAllThree<0, 0, 0>, allThree},
      {"a value handler filling the room before two others", &SubscribeAllThree<24, 0, 0>, allThree},
      {"a large error handler between small ones", &SubscribeAllThree<0, 200, 0>, allThree},
      {"three large handlers", &SubscribeAllThree<200, 200, 200>, allThree},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto token = std::make_shared<int>(0);
    EXPECT_EQ(c.run(token), c.expected);
    // Just the test's own pointer may remain: a handler kept by anything that outlived the run
    // would raise the count.
    EXPECT_EQ(token.use_count(), 1);
  }
}

struct alignas(32) OverAligned {
  // A pointer to an outside flag, because the object tested is the one the subscription holds, not
  // the one passed in.
  bool* aligned;
  void operator()(int) const { *aligned = reinterpret_cast<uintptr_t>(this) % 32 == 0; }
};

TEST(SubscribeWithCallables, AnOverAlignedHandlerIsCalledAtItsAlignment) {
  Subject<int> values;
  bool aligned = false;
  auto a = values.Subscribe(OverAligned{&aligned});
  values.OnNext(1);
  EXPECT_TRUE(aligned);
}

struct ThrowsOnCopy {
  void operator()(std::exception_ptr) const {}
  ThrowsOnCopy() = default;
  ThrowsOnCopy(const ThrowsOnCopy&) { throw std::runtime_error("copy"); }
};

TEST(SubscribeWithCallables, AHandlerThatFailsToCopyLeavesNothingSubscribedAndReleasesTheOthers) {
  Subject<int> values;
  auto token = std::make_shared<int>(0);
  // A const lvalue can't be moved from, so Subscribe has to copy it and meets the throw.
  const ThrowsOnCopy onError;
  EXPECT_THROW((void)values.Subscribe([token](int) {}, onError), std::runtime_error);
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_EQ(values.ObserverCount(), 0u);
}

}  // namespace
}  // namespace engine::rx
