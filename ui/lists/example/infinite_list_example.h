#pragma once
/// A stand-alone example scene of the recycling infinite list: two lists of
/// 51 numbered rows of random heights ("test1" and "test2"), whose settings
/// the tester switches with keys or with the number of fingers on the screen,
/// and which show the drag and over-drag callbacks. Nothing of the game uses it.
///
/// | key, or fingers held   | each frame on which it holds            |
/// |------------------------|-----------------------------------------|
/// | Space, or 2 fingers    | the list on or off                      |
/// | Return, or 3 fingers   | dragging allowed or not                 |
/// | Right Shift, 5 fingers | Downwards / Upwards                     |
/// | R, or 4 fingers        | every spawned row's label red, refreshed|
///
/// A finger count holds on every frame while the fingers stay down, so it
/// toggles every frame.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/random.h"
#include "engine/di/installer.h"
#include "engine/rx/disposable.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"
#include "engine/scene/event_system.h"
#include "engine/scene/graphic.h"
#include "engine/scene/text.h"
#include "engine/tween/tween_manager.h"
#include "ui/lists/infinite/infinite_list_contracts.h"

namespace Plugins::RxInfiniteListV3::Example::Scripts {

/// A row: an image that takes clicks, a numbered label, settable flags and size.
class DummyVisualExposer final : public engine::scene::Behaviour,
                                 public IVisualElementExposer,
                                 public engine::scene::IPointerClickHandler {
 public:
  engine::scene::Ref<engine::scene::Image> image;
  engine::scene::Ref<engine::scene::Text> text;
  engine::scene::Ref<engine::scene::RectTransform> rectTransform;

  engine::scene::RectTransform& RootRectTransform() override { return *rectTransform; }
  bool IsFirst() const override { return isFirst; }
  bool IsLast() const override { return isLast; }
  float Size() const override { return size; }
  void SetIsFirst(bool value) { isFirst = value; }
  void SetIsLast(bool value) { isLast = value; }
  void SetSize(float value) { size = value; }

  /// Clicks on the row's image.
  engine::rx::Observable<engine::rx::Unit> OnClick() const { return clicks_.AsObservable(); }
  void OnPointerClick(engine::scene::PointerEventData&) override { clicks_.OnNext(engine::rx::Unit{}); }

 private:
  bool isFirst = false;
  bool isLast = false;
  float size = 0;
  engine::rx::Subject<engine::rx::Unit> clicks_;
};

class DummyVisualListConfiguration final : public MonoInfiniteListConfiguration<DummyVisualExposer> {
 public:
  using Inject = engine::di::Deps<engine::rx::MainThreadScheduler, engine::tween::TweenManager>;
  void Construct(std::shared_ptr<engine::rx::MainThreadScheduler> scheduler,
                 std::shared_ptr<engine::tween::TweenManager> tweens) {
    scheduler_ = std::move(scheduler);
    tweens_ = std::move(tweens);
  }

  engine::scene::Ref<engine::scene::RectTransform> overDragTopElement;
  engine::scene::Ref<engine::scene::RectTransform> overDragBottomElement;
  engine::scene::Ref<engine::scene::Image> overDragTopElementImage;
  engine::scene::Ref<engine::scene::Image> overDragBottomElementImage;
  /// Ends the click subscription of one row.
  engine::rx::Subject<DummyVisualExposer*> cancelClickListening;
  /// Seeds the rows' random heights.
  int32_t seed = 1;

  void RefreshVisualElement(int index, DummyVisualExposer& row, RefreshReason reason) override;
  void InformItemEvent(int index, DummyVisualExposer& row, ItemEventInformation reason) override;
  void HandleDragEvent(bool dragging) override;
  void HandleOverDragEvent(float overDrag) override;

 protected:
  void Start() override;
  void OnDestroy() override {
    subscriptions_.Dispose();
    clickListening_.clear();
  }

 private:
  void PulseOverDrag(engine::scene::RectTransform* element, float scale);

  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
  std::shared_ptr<engine::tween::TweenManager> tweens_;
  std::unique_ptr<engine::core::DefaultRandom> random_;
  engine::rx::CompositeDisposable subscriptions_;
  std::unordered_map<const DummyVisualExposer*, engine::rx::Disposable> clickListening_;
};

/// Every second, tweens its target's scale to a random value between 0.01 and 1 in 1 s.
class YoyoScalerScript final : public engine::scene::Behaviour {
 public:
  using Inject = engine::di::Deps<engine::tween::TweenManager>;
  void Construct(std::shared_ptr<engine::tween::TweenManager> tweens) { tweens_ = std::move(tweens); }
  YoyoScalerScript() { ReceiveUpdates(kUpdate); }

  engine::scene::Ref<engine::scene::RectTransform> TargetRectTransform;
  int32_t seed = 2;

 protected:
  void Start() override;
  void Update() override;

 private:
  std::shared_ptr<engine::tween::TweenManager> tweens_;
  std::unique_ptr<engine::core::DefaultRandom> random_;
  double untilNext_ = 0;
};

/// Installs the two lists of the scene.
class DummyInfiniteSceneInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

/// The example scene: an overlay canvas with the two lists side by side,
/// "DragImage", the over-drag marks of each list and a yoyo-scaled square.
void BuildInfiniteListExampleScene(engine::scene::SceneBuilder& builder);

}  // namespace Plugins::RxInfiniteListV3::Example::Scripts
