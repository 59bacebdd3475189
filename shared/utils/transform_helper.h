#pragma once
/// Placing and sizing an element so that it covers an element seen through
/// another camera (tutorial highlights over any menu), the element-and-camera
/// pair features inject to learn where a tip points, a timeline signal's
/// reaction, and a deep copy through JSON. A context is the parent transform
/// in whose local space a point is expressed, with the camera that renders it;
/// a rectangle context is measured by its world corners (0 bottom-left, 2
/// top-right).

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/io/json_parse.h"
#include "engine/rx/observable.h"
#include "engine/rx/types.h"
#include "engine/scene/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "engine/scene/rect_transform.h"

namespace Lettora::Scripts::Runtime::Utils {

/// An interface element together with the camera through which it is seen.
struct TransformAndContext {
  engine::scene::Ref<engine::scene::RectTransform> targetTransform;
  engine::scene::Ref<engine::scene::Camera> contextCamera;
};

/// A scene component holding one such pair.
class TransformAndContextExposer : public engine::scene::Behaviour {
 public:
  engine::scene::RectTransform* targetTransform() const { return transformAndContext.targetTransform.Get(); }
  engine::scene::Camera* contextCamera() const { return transformAndContext.contextCamera.Get(); }
  const TransformAndContext& TransformAndContextValue() const { return transformAndContext; }

  TransformAndContext transformAndContext;
};

class TransformHelper {
 public:
  TransformHelper() = delete;
  using Transform = engine::scene::Transform;
  using Camera = engine::scene::Camera;
  using Vector3 = engine::core::Vector3;

  /// `localPos` in `fromContext` seen by `fromCamera`, as a point of `toContext` seen by `toCamera`.
  static Vector3 GetLocalPosInContext(Vector3 localPos, const Transform& fromContext, const Camera& fromCamera,
                                      const Transform& toContext, const Camera& toCamera);
  /// A scale in `fromContext` as the scale in `toContext` that looks as large on screen.
  static Vector3 GetLocalScaleInContext(Vector3 objectScale, const Transform& fromContext, const Camera& fromCamera,
                                        const Transform& toContext, const Camera& toCamera);
  static Vector3 GetEmulatedLocalPos(const Transform& originalTransform, const Camera& originalCamera,
                                     const Transform& copyTransform, const Camera& copyCamera);
  /// The size delta that makes `copyTransform` as large on screen as `originalTransform`.
  static engine::core::Vector2 GetEmulatedSizeDelta(const Transform& originalTransform, const Camera& originalCamera,
                                                    const engine::scene::RectTransform& copyTransform,
                                                    const Camera& copyCamera);
  /// Centres `self` on `target` as both cameras see them and gives it the
  /// target's on-screen size (a size delta between rectangles, else a scale).
  static void EmulateTransformPositionAndSize(Transform& self, const Transform& target, const Camera& targetCamera,
                                              const Camera& myCamera);
  static void EmulateTransformPositionAndSize(const TransformAndContext& self, const Transform& target,
                                              const Camera& targetCamera);
  static void EmulateTransformPositionAndSize(Transform& self, const TransformAndContext& target, const Camera& myCamera);
  static void EmulateTransformPositionAndSize(const TransformAndContext& self, const TransformAndContext& target);
};

class SignalReceiverExtensions {
 public:
  SignalReceiverExtensions() = delete;
  /// The receiver's reaction to `signal`, made and registered on first use; callers subscribe their handler to it.
  static engine::rx::Observable<engine::rx::Unit> GetOrCreateReaction(engine::scene::SignalReceiver& receiver,
                                                                      const engine::scene::SignalAsset& signal) {
    return receiver.OnSignal(signal);
  }
};

class CloningService {
 public:
  CloningService() = delete;
  /// A deep copy through JSON text: a new T read from the source's text (nothing merged); absent stays absent.
  template <class T>
  static std::shared_ptr<T> Clone(const std::shared_ptr<const T>& source) {
    if (!source) return nullptr;
    const std::string text = nlohmann::json(*source).dump();
    auto copy = std::make_shared<T>();
    engine::io::ParseJson(text).get_to(*copy);
    return copy;
  }
  template <class T>
  static std::shared_ptr<T> Clone(const std::shared_ptr<T>& source) {
    return Clone(std::shared_ptr<const T>(source));
  }
};

}  // namespace Lettora::Scripts::Runtime::Utils
