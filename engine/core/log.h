#pragma once
/// The engine log: levels, tags, pluggable sinks and a capturing sink for tests.
///
/// Thread-safe: any thread may write. Sinks are called under the log's lock, in
/// the order entries were written, so a capture sees one consistent sequence.

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine::core {

enum class LogLevel { Info, Warning, Error, Exception };

std::string_view ToString(LogLevel level);

struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string tag;      ///< may be empty; many lines carry their tag inside the message instead
  std::string message;  ///< for exception entries: the exception's what()
  std::string exceptionType;  ///< demangled type name, exception entries only
  std::exception_ptr exception;
};

class ILogSink {
 public:
  virtual ~ILogSink() = default;
  virtual void Write(const LogEntry& entry) = 0;
};

/// Writes "[level] tag message" lines to stderr.
class StderrLogSink final : public ILogSink {
 public:
  void Write(const LogEntry& entry) override;
};

/// Keeps every entry; tests read what was logged.
class CapturingLogSink final : public ILogSink {
 public:
  void Write(const LogEntry& entry) override;
  std::vector<LogEntry> Entries() const;
  /// Messages of the given level, in order.
  std::vector<std::string> Messages(LogLevel level) const;
  /// True when some entry's message contains the text.
  bool Contains(std::string_view text) const;
  size_t Count(LogLevel level) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
};

/// The process-wide log the game and engine write to.
class Log {
 public:
  static void Info(std::string_view message, std::string_view tag = {});
  static void Warning(std::string_view message, std::string_view tag = {});
  static void Error(std::string_view message, std::string_view tag = {});
  /// An exception entry: the exception object itself, without added text.
  static void Exception(std::exception_ptr exception, std::string_view tag = {});
  static void Write(LogEntry entry);

  /// Replaces the sinks; returns the previous ones so a scope can restore them.
  static std::vector<std::shared_ptr<ILogSink>> SetSinks(std::vector<std::shared_ptr<ILogSink>> sinks);
  /// Adds a sink beside the current ones.
  static void AddSink(std::shared_ptr<ILogSink> sink);
};

/// Routes the log to a capturing sink for the life of the scope (tests).
class ScopedLogCapture {
 public:
  explicit ScopedLogCapture(bool alsoToStderr = false);
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
  CapturingLogSink& Sink() { return *sink_; }
  CapturingLogSink* operator->() { return sink_.get(); }

 private:
  std::shared_ptr<CapturingLogSink> sink_;
  std::vector<std::shared_ptr<ILogSink>> previous_;
};

/// Demangled name of the exception held by the pointer ("" when it is not a std::exception).
std::string ExceptionTypeName(const std::exception_ptr& exception);
/// what() of the exception held by the pointer ("unknown exception" for non-std ones).
std::string ExceptionMessage(const std::exception_ptr& exception);

}  // namespace engine::core
