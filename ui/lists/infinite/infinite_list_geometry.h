#pragma once
/// World-space edges and unit conversions the recycling list measures with,
/// its error texts and the view pool it recycles through.

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/fwd.h"

namespace Plugins::RxInfiniteListV3 {

/// The platform's smallest positive float (a denormal).
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

/// An error the list raises inside the step or handler that met it.
class InfiniteListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kMaskSizeError = "List is enabled and mask size is <= 0 !";
inline constexpr const char* kItemSizeError = "Item size should NEVER be <= 0, even for deactivated items !";
std::string ManualRefreshNotFound(int index);

/// World y of the rectangle's local point (0, yMax + extra) or (0, yMin - extra).
float TopEdge(const engine::scene::RectTransform& rect, float extra = 0);
float BottomEdge(const engine::scene::RectTransform& rect, float extra = 0);
/// The rectangle's height turned into world space.
float WorldHeight(const engine::scene::RectTransform& rect);
/// Moves the anchored position by `distance` along the rectangle's own up axis.
void MoveAlongUp(engine::scene::RectTransform& rect, float distance);
/// Moves the world position by `distance` along the world up axis.
void MoveWorldUp(engine::scene::RectTransform& rect, float distance);
/// Canvas units per pointer pixel: the scaler's reference height over the screen's height.
float CanvasUnitsPerPixel(const engine::scene::CanvasScaler& scaler, const engine::scene::Screen& screen);

/// Views kept for reuse: Spawn takes the last returned one or makes a new one,
/// Despawn takes a view back (also one the pool did not make, such as a view
/// placed in the scene). No allocation once it holds as many as are out at once.
template <class TVisual>
class VisualElementPool {
 public:
  using CreateFn = std::function<std::shared_ptr<TVisual>()>;
  explicit VisualElementPool(CreateFn create) : create_(std::move(create)) {}

  std::shared_ptr<TVisual> Spawn() {
    if (inactive_.empty()) {
      std::shared_ptr<TVisual> made = create_();
      if (!made) throw std::logic_error("VisualElementPool: the template has no view component");
      ++made_;
      return made;
    }
    std::shared_ptr<TVisual> view = std::move(inactive_.back());
    inactive_.pop_back();
    return view;
  }
  void Despawn(std::shared_ptr<TVisual> view) { inactive_.push_back(std::move(view)); }
  std::size_t NumInactive() const { return inactive_.size(); }
  /// Views this pool instantiated.
  std::size_t NumMade() const { return made_; }

 private:
  CreateFn create_;
  std::vector<std::shared_ptr<TVisual>> inactive_;
  std::size_t made_ = 0;
};

}  // namespace Plugins::RxInfiniteListV3
