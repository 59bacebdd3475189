/*
 * Builds parameter lists in argument order, each longer Get extending the next shorter one, so a
 * list is fetched through GetItem just once. Freed lists wait on a stack for reuse.
 */
#include "telemetry/analytics/event_logger.h"

namespace Analytics {

ParameterListPtr IParameterListPool::Get(NameValue value1, NameValue value2) {
  auto list = GetItem();
  list->push_back(std::move(value1));
  list->push_back(std::move(value2));
  return list;
}

ParameterListPtr IParameterListPool::Get(NameValue value1, NameValue value2, NameValue value3) {
  auto list = Get(std::move(value1), std::move(value2));
  list->push_back(std::move(value3));
  return list;
}

ParameterListPtr IParameterListPool::Get(NameValue value1, NameValue value2, NameValue value3, NameValue value4) {
  auto list = Get(std::move(value1), std::move(value2), std::move(value3));
  list->push_back(std::move(value4));
  return list;
}

ParameterListPtr ParameterListPool::GetItem() {
  if (pool_.empty()) {
    auto list = std::make_shared<ParameterList>();
    list->reserve(kInitialCapacity);
    return list;
  }
  auto list = std::move(pool_.back());
  pool_.pop_back();
  return list;
}

void ParameterListPool::FreeItem(ParameterListPtr list) {
  if (!list) return;
  // Clearing empties the shared vector for every holder of the pointer but keeps its capacity, so
  // a reused list need not allocate again.
  list->clear();
  pool_.push_back(std::move(list));
}

}  // namespace Analytics
