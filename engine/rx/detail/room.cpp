/*
 * Supplies the storage behind MakeShared by rounding a request up to one of four fixed sizes.
 */
#include "engine/rx/detail/room.h"

namespace engine::rx::detail {
namespace {

template <size_t Bytes>
class SizedRoom final : public Room {
 public:
  SizedRoom() : Room(bytes_) {}

 private:
  alignas(std::max_align_t) unsigned char bytes_[Bytes];
};

}  // namespace

// A 33-byte request gets 64 bytes; anything above 128 gets kMaxBytes, so callers must not ask for
// more.
std::shared_ptr<Room> Room::Make(size_t bytes) {
  if (bytes <= 32) return std::make_shared<SizedRoom<32>>();
  if (bytes <= 64) return std::make_shared<SizedRoom<64>>();
  if (bytes <= 128) return std::make_shared<SizedRoom<128>>();
  return std::make_shared<SizedRoom<kMaxBytes>>();
}

}  // namespace engine::rx::detail
