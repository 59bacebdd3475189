#pragma once
/// Everything of engine/tasks in one include (tasks, waits, cancellation,
/// combinators, completion sources, channels). Asset waits and thread hops
/// have their own headers (asset_await.h, thread_hop.h).

#include "engine/tasks/cancellation.h"
#include "engine/tasks/channel.h"
#include "engine/tasks/completion_source.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/suppress.h"
#include "engine/tasks/task.h"
#include "engine/tasks/waits.h"
#include "engine/tasks/when_all.h"
#include "engine/tasks/when_any.h"
