// The container benchmark's work (bind 500, start, resolve all, tear down) run N times, without
// the timing harness, for instruction counts:
//
//   valgrind --tool=callgrind --toggle-collect='RunOnce*' build/<dir>/bench/di/velmora_bench_di_count 2
//   valgrind --tool=callgrind --toggle-collect='RunOnce*' build/<dir>/bench/di/velmora_bench_di_count 12
//
// (the difference of the two totals / 10 / 500 is the steady cost per binding, without the first
// run's one-time costs; "hand" before the count runs the hand-written wiring instead).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "bench/di/services.h"

// Outside any namespace, so that the toggle pattern stays short.
__attribute__((noinline)) int RunOnceContainer() {
  auto container = bench_di::di::Container::Create();
  bench_di::BindAll(*container, bench_di::Parts{});
  container->Start();
  return bench_di::ResolveAll(*container, bench_di::Parts{});
}

__attribute__((noinline)) int RunOnceHandWritten() {
  auto wiring = std::make_unique<bench_di::Wiring>();
  bench_di::MakeAll(*wiring, bench_di::Parts{});
  return bench_di::ReadAll(*wiring, bench_di::Parts{});
}

int main(int argc, char** argv) {
  const bool hand = argc > 2 && std::strcmp(argv[1], "hand") == 0;
  const int runs = argc > 1 ? std::atoi(argv[argc - 1]) : 1;
  int sum = 0;
  for (int i = 0; i < runs; ++i) {
    sum += hand ? RunOnceHandWritten() : RunOnceContainer();
  }
  std::printf("%d\n", sum);
  return 0;
}
