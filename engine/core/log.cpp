/*
 * Builds log entries and fans them out: the Log helpers fill a LogEntry, and Log::Write hands it
 * to each sink in a shared list while holding one process-wide mutex. That mutex is not recursive,
 * so a sink must not log or change the sink list from inside its own Write. Stack-trace settings
 * live apart in atomics, so the stderr sink can read them while the log's lock is held.
 * ScopedLogCapture swaps the list for its lifetime and then puts the old one back.
 */
#include "engine/core/log.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <unistd.h>

#include <array>
#include <atomic>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "engine/core/log_stack_traces.h"

namespace engine::core {
namespace {

struct LogState {
  std::mutex mutex;
  // Starts with stderr, so entries written before the first SetSinks call are still seen.
  std::vector<std::shared_ptr<ILogSink>> sinks{std::make_shared<StderrLogSink>()};
};

LogState& State() {
  // Built on first use, thread-safely, so logging also works from static initialisers in other
  // source files.
  static LogState state;
  return state;
}

std::atomic<StackTraceLogType>& StackTraceTypeOf(LogLevel level) {
  static std::array<std::atomic<StackTraceLogType>, 4> types{StackTraceLogType::None, StackTraceLogType::None,
                                                             StackTraceLogType::None, StackTraceLogType::None};
  // The level is the array index, so a new LogLevel value needs a new element here.
  return types[static_cast<size_t>(level)];
}

std::string Demangle(const char* name) {
  int status = 0;
  // __cxa_demangle allocates with malloc, hence std::free as the deleter; a failed call falls back
  // to the mangled name.
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(name);
}

}  // namespace

std::string_view ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
  }
  return "?";
}

std::string ExceptionTypeName(const std::exception_ptr& exception) {
  // Rethrowing a null exception_ptr is undefined, so null is answered first.
  if (!exception) return {};
  try {
    std::rethrow_exception(exception);
  } catch (const std::exception& e) {
    // typeid on the reference yields the dynamic type, such as std::out_of_range, not
    // std::exception.
    return Demangle(typeid(e).name());
  } catch (...) {
    return {};
  }
}

std::string ExceptionMessage(const std::exception_ptr& exception) {
  if (!exception) return {};
  try {
    std::rethrow_exception(exception);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

void StderrLogSink::Write(const LogEntry& entry) {
  std::string line = "[" + std::string(ToString(entry.level)) + "] ";
  if (!entry.tag.empty()) line += entry.tag + " ";
  if (!entry.exceptionType.empty()) line += entry.exceptionType + ": ";
  line += entry.message;
  line += '\n';
  // The line goes out in one call; an untagged exception entry reads "[exception]
  // std::runtime_error: boom".
  std::fwrite(line.data(), 1, line.size(), stderr);
  if (GetStackTraceLogType(entry.level) == StackTraceLogType::None) return;
  constexpr int kMaxFrames = 48;
  std::array<void*, kMaxFrames> frames{};
  const int count = backtrace(frames.data(), kMaxFrames);
  // backtrace_symbols_fd writes straight to the descriptor, so buffered text has to go out first
  // to keep the line above its stack.
  std::fflush(stderr);
  // Past this function's own frame.
  if (count > 1) backtrace_symbols_fd(frames.data() + 1, count - 1, STDERR_FILENO);
}

void SetStackTraceLogType(LogLevel level, StackTraceLogType type) { StackTraceTypeOf(level).store(type); }

StackTraceLogType GetStackTraceLogType(LogLevel level) { return StackTraceTypeOf(level).load(); }

void CapturingLogSink::Write(const LogEntry& entry) {
  // The sink needs its own mutex because readers do not hold the log's lock.
  std::lock_guard lock(mutex_);
  entries_.push_back(entry);
}

std::vector<LogEntry> CapturingLogSink::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<std::string> CapturingLogSink::Messages(LogLevel level) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& e : entries_)
    if (e.level == level) out.push_back(e.message);
  return out;
}

bool CapturingLogSink::Contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (const auto& e : entries_)
    if (e.message.find(text) != std::string::npos) return true;
  return false;
}

size_t CapturingLogSink::Count(LogLevel level) const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (const auto& e : entries_) n += e.level == level;
  return n;
}

void CapturingLogSink::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

void Log::Write(LogEntry entry) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  for (const auto& sink : state.sinks) sink->Write(entry);
}

void Log::Info(std::string_view message, std::string_view tag) {
  Write({LogLevel::Info, std::string(tag), std::string(message), {}, {}});
}
void Log::Warning(std::string_view message, std::string_view tag) {
  Write({LogLevel::Warning, std::string(tag), std::string(message), {}, {}});
}
void Log::Error(std::string_view message, std::string_view tag) {
  Write({LogLevel::Error, std::string(tag), std::string(message), {}, {}});
}
void Log::Exception(std::exception_ptr exception, std::string_view tag) {
  Write({LogLevel::Exception, std::string(tag), ExceptionMessage(exception), ExceptionTypeName(exception), exception});
}

std::vector<std::shared_ptr<ILogSink>> Log::SetSinks(std::vector<std::shared_ptr<ILogSink>> sinks) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  // After the swap the parameter holds the former list, which goes back to the caller; an empty
  // argument silences the log.
  std::swap(state.sinks, sinks);
  return sinks;
}

void Log::AddSink(std::shared_ptr<ILogSink> sink) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.sinks.push_back(std::move(sink));
}

ScopedLogCapture::ScopedLogCapture(bool alsoToStderr) : sink_(std::make_shared<CapturingLogSink>()) {
  std::vector<std::shared_ptr<ILogSink>> sinks{sink_};
  if (alsoToStderr) sinks.push_back(std::make_shared<StderrLogSink>());
  previous_ = Log::SetSinks(std::move(sinks));
}

// Nested captures must end in reverse order, and a sink added during the scope is dropped with the
// capture list.
ScopedLogCapture::~ScopedLogCapture() { Log::SetSinks(std::move(previous_)); }

}  // namespace engine::core
