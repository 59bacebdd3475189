/*
 * Lets a header name these types in references, pointers and signatures without including the
 * headers that define them.
 */
#pragma once
/// Forward declarations of engine/tasks.

namespace engine::tasks {

template <class T>
class Task;
template <class T>
class TaskCompletionSource;
template <class T>
class Channel;
class CancellationToken;
class CancellationTokenSource;
class CancellationRegistration;
class OperationCanceledException;
class Scheduler;

}  // namespace engine::tasks
