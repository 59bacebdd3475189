#pragma once
/// Whether the standard error log follows an entry's line with the writer's
/// call stack, per level. Every level starts at None; a developer hunting a
/// writer turns its level on. This engine has one kind of frame, so
/// ScriptOnly and Full both print the whole stack. Any thread; applies to the
/// entries written after the call.

#include "engine/core/log.h"

namespace engine::core {

enum class StackTraceLogType { None, ScriptOnly, Full };

void SetStackTraceLogType(LogLevel level, StackTraceLogType type);
StackTraceLogType GetStackTraceLogType(LogLevel level);

}  // namespace engine::core
