#pragma once
/// Shared ownership of one object without a control block of its type.
///
/// `std::make_shared<X>` compiles a control block for every X (its dispose,
/// destroy, get_deleter and destructors), and every operator use and value
/// type has its own X. MakeShared builds X in a room of a few fixed sizes,
/// whose control blocks are compiled once (room.cpp), and shares X through an
/// aliasing pointer; a type adds only the function that destroys it. Not for
/// types that derive from enable_shared_from_this: an aliasing pointer does
/// not set it up (sinks keep their own pointer instead: MakeSink, sink.h).

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace engine::rx::detail {

class Room {
 public:
  using Destroy = void (*)(void* object);
  static constexpr size_t kMaxBytes = 256;

  /// Room for `bytes` (at most kMaxBytes), aligned for any scalar.
  static std::shared_ptr<Room> Make(size_t bytes);

  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;
  ~Room() {
    if (destroy_ != nullptr) destroy_(place_);
  }

  void* Place() const { return place_; }
  /// The object is built: the room destroys it with `destroy`.
  void Own(Destroy destroy) { destroy_ = destroy; }

 protected:
  explicit Room(void* place) : place_(place) {}

 private:
  void* place_;
  Destroy destroy_ = nullptr;
};

template <class X, class... A>
std::shared_ptr<X> MakeShared(A&&... args) {
  static_assert(!requires(X& x) { x.weak_from_this(); }, "an aliasing pointer does not set up shared_from_this");
  if constexpr (sizeof(X) > Room::kMaxBytes || alignof(X) > alignof(std::max_align_t)) {
    return std::make_shared<X>(std::forward<A>(args)...);
  } else {
    auto room = Room::Make(sizeof(X));
    X* made = ::new (room->Place()) X(std::forward<A>(args)...);
    room->Own([](void* object) { static_cast<X*>(object)->~X(); });
    return std::shared_ptr<X>(std::move(room), made);
  }
}

}  // namespace engine::rx::detail
