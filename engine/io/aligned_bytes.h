#pragma once
/// An owned, writable byte buffer whose first byte lies on a 64-byte boundary
/// and which is followed by kZeroTail zero bytes: what an asset handle hands
/// over (AssetHandle::TakeBytes) to a user that works on the bytes in place.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <utility>

namespace engine::io {

class AlignedBytes {
 public:
  static constexpr size_t kAlignment = 64;
  /// Zero bytes after the data, so that whole cache lines may be read past it.
  static constexpr size_t kZeroTail = 256;

  AlignedBytes() = default;
  /// `size` bytes left uncleared for the caller to fill (a read writes them
  /// once); only the tail is cleared.
  explicit AlignedBytes(size_t size)
      : data_(static_cast<uint8_t*>(::operator new[](size + kZeroTail, std::align_val_t{kAlignment}))), size_(size) {
    std::memset(data_.get() + size, 0, kZeroTail);
  }
  AlignedBytes(AlignedBytes&& other) noexcept : data_(std::move(other.data_)), size_(std::exchange(other.size_, 0)) {}
  AlignedBytes& operator=(AlignedBytes&& other) noexcept {
    data_ = std::move(other.data_);
    size_ = std::exchange(other.size_, 0);
    return *this;
  }
  static AlignedBytes CopyOf(std::span<const uint8_t> bytes) {
    AlignedBytes copy(bytes.size());
    if (!bytes.empty()) std::memcpy(copy.data(), bytes.data(), bytes.size());
    return copy;
  }

  uint8_t* data() { return data_.get(); }
  const uint8_t* data() const { return data_.get(); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::span<uint8_t> Span() { return {data_.get(), size_}; }
  std::span<const uint8_t> Span() const { return {data_.get(), size_}; }
  /// Bytes held, the tail included.
  size_t Capacity() const { return data_ ? size_ + kZeroTail : 0; }
  /// Shortens the data (a file that shrank while it was read); the bytes cut
  /// off are cleared so the zero tail still follows.
  void ShrinkTo(size_t size) {
    if (size >= size_) return;
    std::memset(data_.get() + size, 0, size_ - size);
    size_ = size;
  }

 private:
  struct Free {
    void operator()(uint8_t* p) const { ::operator delete[](p, std::align_val_t{kAlignment}); }
  };
  std::unique_ptr<uint8_t[], Free> data_;
  size_t size_ = 0;
};

}  // namespace engine::io
