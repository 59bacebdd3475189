// The goal lines every benchmark prints: a figure's median over the
// repetitions with its min-max, its goal, and "met" or "missed".
//
//   bench_report::Recorder recorder;             // the usual table, runs kept
//   benchmark::RunSpecifiedBenchmarks(&recorder);
//   bench_report::Summary summary("Checkpoint save after a move");
//   summary.Row("save vs write()+rename()", recorder.Ratios("BM_Save", "BM_Reference"),
//               bench_report::Goal::AtMost(2));
//   summary.Print();
//
// A ratio is taken per repetition (repetition i of one benchmark over
// repetition i of its reference, so interleaved repetitions pair up in time),
// then summarised. A figure without values (a benchmark that failed its check
// or was filtered out) prints "not measured" and never counts as met.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench_report {

/// Median, smallest and largest of a figure's values.
struct Spread {
  double median = 0;
  double min = 0;
  double max = 0;
  size_t count = 0;
};

/// The median (the mean of the middle two for an even count) and the range; all zero when empty.
Spread Summarise(std::vector<double> values);

/// values[i] / references[i] for the repetitions both have; a zero reference gives no ratio.
std::vector<double> Ratios(const std::vector<double>& values, const std::vector<double>& references);

/// A bound the median must keep, or none for a figure shown for context.
class Goal {
 public:
  static Goal AtMost(double bound) { return Goal(Kind::AtMost, bound); }
  static Goal AtLeast(double bound) { return Goal(Kind::AtLeast, bound); }
  static Goal None() { return Goal(Kind::None, 0); }

  bool IsSet() const { return kind_ != Kind::None; }
  bool MetBy(double value) const;
  /// "<= 2x", ">= 1x", or "" without a goal.
  std::string Text(const std::string& unit) const;

 private:
  enum class Kind { AtMost, AtLeast, None };
  Goal(Kind kind, double bound) : kind_(kind), bound_(bound) {}
  Kind kind_;
  double bound_;
};

/// A titled block of goal lines, printed aligned, closed by a count of the goals met.
class Summary {
 public:
  explicit Summary(std::string title) : title_(std::move(title)) {}

  /// One figure: its values over the repetitions, its goal and its unit ("x" for ratios, " ms", " MB").
  void Row(std::string what, std::vector<double> values, Goal goal, std::string unit = "x");
  /// A line of explanation printed under the rows.
  void Note(std::string text) { notes_.push_back(std::move(text)); }

  void Print(std::FILE* out = stdout) const;
  int Goals() const;
  int Missed() const;

 private:
  struct Line {
    std::string what;
    Spread spread;
    Goal goal;
    std::string unit;
  };
  std::string title_;
  std::vector<Line> lines_;
  std::vector<std::string> notes_;
};

/// The console table as usual, keeping every repetition of every run that passed its checks.
///
/// Runs are named as registered with their arguments ("BM_SubjectOnNext/10",
/// "Lookup/en_US/hit/marisa"), without what the runner adds ("/repeats:3",
/// "/real_time"). Times are nanoseconds per iteration; aggregates (mean,
/// median, stddev, cv) are printed but not kept.
class Recorder : public benchmark::ConsoleReporter {
 public:
  using benchmark::ConsoleReporter::ConsoleReporter;

  void ReportRuns(const std::vector<Run>& runs) override;

  /// Wall time per iteration of each repetition, in nanoseconds; empty when it did not run.
  const std::vector<double>& RealNs(const std::string& name) const;
  /// The benchmark thread's CPU time per iteration of each repetition, in nanoseconds.
  const std::vector<double>& CpuNs(const std::string& name) const;
  /// A user counter's value in each repetition.
  const std::vector<double>& Counter(const std::string& name, const std::string& counter) const;
  /// Wall-time ratios of `name` to `reference`, per repetition.
  std::vector<double> Ratios(const std::string& name, const std::string& reference) const;
  /// The names recorded, in name order.
  std::vector<std::string> Names() const;

  /// The name a run is kept under.
  static std::string KeyOf(const Run& run);

 private:
  struct Samples {
    std::vector<double> real;
    std::vector<double> cpu;
    std::map<std::string, std::vector<double>> counters;
  };
  const Samples* Find(const std::string& name) const;
  std::map<std::string, Samples> runs_;
};

/// Scales from a time in `unit` to nanoseconds.
double Nanoseconds(double value, benchmark::TimeUnit unit);

/// The process's resident set (VmRSS of /proc/self/status), in bytes; 0 when unreadable.
int64_t ResidentBytes();

}  // namespace bench_report
