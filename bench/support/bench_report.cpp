/*
 * Collects the samples of finished benchmark runs and turns them into a printed table that judges
 * medians against goals. A Recorder handed to the benchmark library stores each run's times in
 * nanoseconds, with its counters, under the benchmark's name. Once the runs are over, callers
 * fetch lists by name, divide them into ratios and pass them to Summary rows, which reduce each
 * list to its median and range at once. A name that was never recorded gives an empty list instead
 * of an error; its row prints as not measured and misses any goal it has.
 */
#include "bench/support/bench_report.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace bench_report {
namespace {

// Three significant figures or two decimals, whichever says more: ratios near
// 1 keep their hundredths, byte counts and rates keep their size.
std::string Number(double value) {
  char text[48];
  const double magnitude = value < 0 ? -value : value;
  // Picks the format by size, whatever the sign: 1234.6 prints as 1235, 250.26 as 250.3, 2.5 as
  // 2.50 and 0.01234 as 0.0123. Zero is taken with the two-decimal case and prints as 0.00.
  if (magnitude >= 1000) {
    std::snprintf(text, sizeof(text), "%.0f", value);
  } else if (magnitude >= 100) {
    std::snprintf(text, sizeof(text), "%.1f", value);
  } else if (magnitude >= 0.1 || magnitude == 0) {
    std::snprintf(text, sizeof(text), "%.2f", value);
  } else {
    std::snprintf(text, sizeof(text), "%.3g", value);
  }
  return text;
}

// Gives the getters that return references something lasting to refer to when there is no sample.
const std::vector<double>& Empty() {
  static const std::vector<double> empty;
  return empty;
}

}  // namespace

// Takes its own copy because it sorts. An empty list returns the default Spread, whose zero count
// marks the row as not measured.
Spread Summarise(std::vector<double> values) {
  Spread spread;
  if (values.empty()) return spread;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  spread.count = n;
  spread.min = values.front();
  spread.max = values.back();
  // For an even count the two middle values are averaged: 1, 2, 3, 4 gives 2.5.
  spread.median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return spread;
}

std::vector<double> Ratios(const std::vector<double>& values, const std::vector<double>& references) {
  std::vector<double> ratios;
  // Pairs samples by position and stops at the shorter list, so three values against one reference
  // give one ratio. Pairs whose reference is not above zero are left out.
  for (size_t i = 0; i < values.size() && i < references.size(); ++i) {
    if (references[i] > 0) ratios.push_back(values[i] / references[i]);
  }
  return ratios;
}

// Bounds are inclusive, so a goal of at most 0 is met by exactly 0.
bool Goal::MetBy(double value) const {
  switch (kind_) {
    case Kind::AtMost: return value <= bound_;
    case Kind::AtLeast: return value >= bound_;
    case Kind::None: return true;
  }
  return false;
}

std::string Goal::Text(const std::string& unit) const {
  switch (kind_) {
    case Kind::AtMost: return "<= " + Number(bound_) + unit;
    case Kind::AtLeast: return ">= " + Number(bound_) + unit;
    case Kind::None: return "";
  }
  return "";
}

void Summary::Row(std::string what, std::vector<double> values, Goal goal, std::string unit) {
  lines_.push_back({std::move(what), Summarise(std::move(values)), goal, std::move(unit)});
}

int Summary::Goals() const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [](const Line& l) { return l.goal.IsSet(); }));
}

int Summary::Missed() const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [](const Line& l) {
    // A row with a goal but no samples counts as missed, so a benchmark that did not run cannot
    // pass unnoticed.
    return l.goal.IsSet() && (l.spread.count == 0 || !l.goal.MetBy(l.spread.median));
  }));
}

void Summary::Print(std::FILE* out) const {
  size_t width = 0;
  std::vector<std::string> figures;
  size_t figureWidth = 0;
  // The first pass builds every figure and finds the widest entries; printing has to wait for it
  // because the columns are aligned to those widths.
  for (const Line& line : lines_) {
    width = std::max(width, line.what.size());
    std::string figure = "not measured";
    if (line.spread.count == 1) {
      figure = Number(line.spread.median) + line.unit;
    } else if (line.spread.count > 1) {
      figure = Number(line.spread.median) + line.unit + " (" + Number(line.spread.min) + "-" +
               Number(line.spread.max) + ", " + std::to_string(line.spread.count) + " runs)";
    }
    figureWidth = std::max(figureWidth, figure.size());
    figures.push_back(std::move(figure));
  }
  std::fprintf(out, "\n%s (median (min-max) of the repetitions)\n", title_.c_str());
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    std::string verdict;
    if (line.goal.IsSet()) {
      // The same test as in Missed, so the verdicts on the rows agree with the total at the
      // bottom.
      const bool met = line.spread.count > 0 && line.goal.MetBy(line.spread.median);
      verdict = "goal " + line.goal.Text(line.unit) + "  " + (met ? "met" : "missed");
    }
    std::fprintf(out, "  %-*s  %-*s  %s\n", static_cast<int>(width), line.what.c_str(), static_cast<int>(figureWidth),
                 figures[i].c_str(), verdict.c_str());
  }
  for (const std::string& note : notes_) std::fprintf(out, "  %s\n", note.c_str());
  if (Goals() > 0) std::fprintf(out, "  goals met: %d of %d\n", Goals() - Missed(), Goals());
}

// Uses only the function name and its arguments. Settings such as fixed iterations or repetitions
// are left out, so all repetitions share one key and can be looked up by the plain name.
std::string Recorder::KeyOf(const Run& run) {
  return run.run_name.args.empty() ? run.run_name.function_name
                                   : run.run_name.function_name + "/" + run.run_name.args;
}

void Recorder::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    // Skips the library's own aggregate rows, since Summarise works out the median itself, and
    // runs that ended in an error.
    if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
    Samples& samples = runs_[KeyOf(run)];
    // Runs report in the unit chosen for their benchmark; converting here lets benchmarks with
    // different units be divided by each other.
    samples.real.push_back(Nanoseconds(run.GetAdjustedRealTime(), run.time_unit));
    samples.cpu.push_back(Nanoseconds(run.GetAdjustedCPUTime(), run.time_unit));
    for (const auto& [counter, value] : run.counters) samples.counters[counter].push_back(value.value);
  }
  // Passes on the full list, including the skipped runs, so the usual console table still appears.
  ConsoleReporter::ReportRuns(runs);
}

const Recorder::Samples* Recorder::Find(const std::string& name) const {
  const auto found = runs_.find(name);
  return found == runs_.end() ? nullptr : &found->second;
}

const std::vector<double>& Recorder::RealNs(const std::string& name) const {
  const Samples* samples = Find(name);
  return samples == nullptr ? Empty() : samples->real;
}

const std::vector<double>& Recorder::CpuNs(const std::string& name) const {
  const Samples* samples = Find(name);
  return samples == nullptr ? Empty() : samples->cpu;
}

const std::vector<double>& Recorder::Counter(const std::string& name, const std::string& counter) const {
  const Samples* samples = Find(name);
  if (samples == nullptr) return Empty();
  const auto found = samples->counters.find(counter);
  return found == samples->counters.end() ? Empty() : found->second;
}

std::vector<double> Recorder::Ratios(const std::string& name, const std::string& reference) const {
  // The namespace is needed because this member's name hides the free function.
  return bench_report::Ratios(RealNs(name), RealNs(reference));
}

std::vector<std::string> Recorder::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, samples] : runs_) names.push_back(name);
  return names;
}

double Nanoseconds(double value, benchmark::TimeUnit unit) {
  switch (unit) {
    case benchmark::kSecond: return value * 1e9;
    case benchmark::kMillisecond: return value * 1e6;
    case benchmark::kMicrosecond: return value * 1e3;
    case benchmark::kNanosecond: return value;
  }
  return value;
}

// Reads the resident size from the Linux process status file, where a line such as "VmRSS: 5120
// kB" gives 5120 * 1024 = 5,242,880 bytes. Returns 0 if the file or the line is absent.
int64_t ResidentBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) != 0) continue;
    std::istringstream fields(line.substr(6));
    int64_t kilobytes = 0;
    fields >> kilobytes;
    return kilobytes * 1024;
  }
  return 0;
}

}  // namespace bench_report
