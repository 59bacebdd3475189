#pragma once
/// A first-in first-out queue on one growing buffer: after warm-up, pushing and
/// popping allocate nothing (std::deque allocates blocks as it moves along).

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace engine::rx::detail {

template <class T>
class RingQueue {
 public:
  bool Empty() const { return size_ == 0; }
  size_t Size() const { return size_; }
  T& Front() { return *slots_[head_]; }
  const T& Front() const { return *slots_[head_]; }
  const T& At(size_t i) const { return *slots_[(head_ + i) % slots_.size()]; }

  void PushBack(T value) {
    if (size_ == slots_.size()) Grow();
    slots_[(head_ + size_) % slots_.size()].emplace(std::move(value));
    ++size_;
  }
  void PopFront() {
    slots_[head_].reset();
    head_ = (head_ + 1) % slots_.size();
    --size_;
  }
  T TakeFront() {
    T value = std::move(*slots_[head_]);
    PopFront();
    return value;
  }
  void Clear() {
    while (size_ > 0) PopFront();
  }

 private:
  void Grow() {
    std::vector<std::optional<T>> next(slots_.empty() ? 8 : slots_.size() * 2);
    for (size_t i = 0; i < size_; ++i) next[i] = std::move(slots_[(head_ + i) % slots_.size()]);
    slots_.swap(next);
    head_ = 0;
  }

  std::vector<std::optional<T>> slots_;
  size_t head_ = 0;
  size_t size_ = 0;
};

}  // namespace engine::rx::detail
