#pragma once
/// Scene: one loaded scene's tree of objects, and the per-frame passes that
/// drive its components. Made and replaced by SceneManager (scene_manager.h).
///
/// One frame (phases of engine/core's FrameLoop):
///
/// | phase      | what the scene does                                               |
/// |------------|-------------------------------------------------------------------|
/// | Input      | Input takes this frame's pointer, key and text events             |
/// | dispatch   | a scene load asked for earlier runs here (SceneManager)           |
/// | Update     | pointer events are raycast and dispatched (EventSystem); canvases |
/// |            | follow the screen; Start of new behaviours; Update; then animators,|
/// |            | timelines, legacy animations, particles and audio advance         |
/// | LateUpdate | LateUpdate; then the objects and components destroyed this frame  |
/// |            | get OnDisable and OnDestroy and leave the tree                    |
///
/// Frame N / N+1 of the things that span frames:
///
/// | in frame N                         | happens                                     |
/// |------------------------------------|---------------------------------------------|
/// | Destroy(x)                         | x reads IsDestroyed() at once and gets no   |
/// |                                    | more Update; OnDisable/OnDestroy at the end |
/// |                                    | of N's LateUpdate (N+1's when called later) |
/// | a behaviour enabled before Update  | Start, then Update, in N                    |
/// | ... during or after N's Update     | Start and first Update in N+1               |
///
/// Errors: an exception escaping a component callback is logged as an
/// exception entry and the pass goes on with the next component.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/time_kind.h"
#include "engine/scene/detail/registry.h"
#include "engine/scene/game_object.h"

namespace engine::scene {

/// The times of the frame being run, as the scene's components see them.
struct FrameTime {
  double deltaTime = 0;  ///< scaled (0 at time scale 0, ×100 at 100)
  double unscaledDeltaTime = 0;
  double time = 0;
  double unscaledTime = 0;
  int64_t frame = 0;
  double realDeltaTime = 0;  ///< the device tick since the last frame

  /// The frame's delta on the clock of a time kind.
  double Delta(core::TimeKind kind) const {
    return kind == core::TimeKind::Scaled ? deltaTime : kind == core::TimeKind::Unscaled ? unscaledDeltaTime : realDeltaTime;
  }
};

/// Which engine pass advances a ticked component, in pass order.
enum class TickGroup : uint8_t { Animators, Directors, Animations, Effects };
inline constexpr int kTickGroupCount = 4;

/// A behaviour the scene advances once per frame in its group's pass
/// (animators, timelines, legacy animations, particles, audio).
class TickedBehaviour : public Behaviour {
 protected:
  explicit TickedBehaviour(TickGroup group) : group_(group) {}
  virtual void Tick(const FrameTime& time) = 0;
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  friend class Scene;
  TickGroup group_;
  int tickSlot_ = -1;
};

class Scene {
 public:
  Scene(SceneManager& manager, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  /// From the end of its load until it is unloaded.
  bool IsLoaded() const { return loaded_; }
  SceneManager& Manager() const { return *manager_; }
  /// The scene's container and its instantiation (null for a scene without one).
  SceneContext* Context() const { return context_.get(); }

  /// An object with a plain transform, as the last child of `parent` (a root when null).
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  /// An interface object, with a RectTransform.
  GameObject& CreateUiObject(std::string name, Transform* parent = nullptr);

  /// Destroys the object and its subtree, or one component, at the end of
  /// this frame's LateUpdate (see the table above). Destroying twice is harmless.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  /// Destroys now (tests, and code that must free a name at once).
  void DestroyImmediate(GameObject& object);

  std::span<const std::shared_ptr<GameObject>> RootObjects() const { return roots_; }
  /// A path of names from a root ("SplashMenu/Canvas/PlayButton"); null when absent.
  GameObject* Find(std::string_view path) const;
  /// The first object of that name, depth first, inactive ones included.
  GameObject* FindByName(std::string_view name) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& root : roots_) {
      if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }

  /// While a scope is open, new objects and components stay dormant (no
  /// Awake/OnEnable, inactive in the hierarchy); when the outermost scope
  /// closes they are activated, parents before children. SceneManager and
  /// Instantiate open one so a whole tree is built, injected, then woken.
  class BuildScope {
   public:
    explicit BuildScope(Scene& scene);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Scene* scene_;
  };
  bool Building() const { return buildDepth_ > 0; }
  /// The components built in the open scope and not yet activated.
  template <class F>
  void ForEachPendingComponent(F&& visit) const {
    for (size_t i = 0; i < pendingComponents_.size(); ++i) {
      if (!pendingComponents_[i]->gone_) visit(*pendingComponents_[i]);
    }
  }

  /// Colliders enabled now (Physics raycasts).
  const std::vector<BoxCollider*>& Colliders() const { return colliders_; }
  const std::vector<Camera*>& Cameras() const { return cameras_; }
  const std::vector<Canvas*>& Canvases() const { return canvases_; }
  /// Enabled layout groups and content size fitters (layout.h).
  const std::vector<Behaviour*>& LayoutControllers() const { return layoutControllers_; }
  std::vector<GameObject*>& LayoutRootsScratch() { return layoutRoots_; }

  // --- Driven by SceneManager ---
  void RunUpdate(const FrameTime& time);
  void RunLateUpdate(const FrameTime& time);
  /// Destroys every object (OnDisable, then OnDestroy) and empties the tree.
  void Unload();
  void SetContext(std::shared_ptr<SceneContext> context);
  std::shared_ptr<SceneContext> TakeContext();
  void MarkLoaded() { loaded_ = true; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Behaviour;
  friend class Transform;
  friend class TickedBehaviour;
  friend class Camera;
  friend class Canvas;
  friend class BoxCollider;
  friend class LayoutGroup;
  friend class ContentSizeFitter;

  GameObject& MakeObject(std::string name, Transform* parent, bool rect);
  void Attach(GameObject& object, std::shared_ptr<Component> component, ComponentInjector injector);
  /// Moves an object under a new parent (null: roots) at a sibling index (-1: last).
  void Reparent(GameObject& object, GameObject* parent, int index);
  std::vector<std::shared_ptr<GameObject>>& SiblingsOf(GameObject& object);

  void EndBuild();
  void Reconcile(GameObject& object);
  void ReconcileComponent(Component& component);
  void FinishDestroys();
  void FinalizeDestroy(GameObject& object);
  void FinalizeDestroy(Component& component);
  void MarkDestroyRequested(GameObject& object);
  void MarkDying(GameObject& object);
  void EndWaits(GameObject& object);
  /// Runs a component callback in the scope of the component's waits.
  template <class F>
  static void GuardedIn(Component& component, F&& call);
  void CallOnDestroy(GameObject& object);
  void MarkGone(GameObject& object);

  void RegisterBehaviour(Behaviour& behaviour);
  void UnregisterBehaviour(Behaviour& behaviour);

  SceneManager* manager_;
  std::string name_;
  int buildIndex_;
  bool loaded_ = false;
  std::shared_ptr<SceneContext> context_;
  std::vector<std::shared_ptr<GameObject>> roots_;

  int buildDepth_ = 0;
  std::vector<GameObject*> pendingObjects_;
  std::vector<Component*> pendingComponents_;

  struct DestroyRequest {
    std::shared_ptr<GameObject> object;
    std::shared_ptr<Component> component;
  };
  std::vector<DestroyRequest> destroys_;
  std::vector<DestroyRequest> destroysRunning_;

  detail::Registry<Behaviour, &Behaviour::startSlot_> starting_;
  detail::Registry<Behaviour, &Behaviour::updateSlot_> updating_;
  detail::Registry<Behaviour, &Behaviour::lateSlot_> lateUpdating_;
  detail::Registry<TickedBehaviour, &TickedBehaviour::tickSlot_> ticking_[kTickGroupCount];
  std::vector<BoxCollider*> colliders_;
  std::vector<Camera*> cameras_;
  std::vector<Canvas*> canvases_;
  std::vector<Behaviour*> layoutControllers_;
  std::vector<GameObject*> layoutRoots_;
};

}  // namespace engine::scene
