#pragma once
/// Test kit of the recycling list: a row view, a configuration that records
/// what the list asks of it, and a scene with one list on an overlay canvas
/// (one canvas unit per pixel unless told otherwise). For tests and benchmarks.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/rx/scheduler.h"
#include "engine/scene/rect_mask.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "ui/lists/infinite/infinite_list_installer.h"

namespace Plugins::RxInfiniteListV3::testkit {

class RowView final : public engine::scene::Behaviour, public IVisualElementExposer {
 public:
  engine::scene::RectTransform& RootRectTransform() override { return *GetRectTransform(); }
  bool IsFirst() const override { return first; }
  bool IsLast() const override { return last; }
  float Size() const override { return size; }

  bool first = false;
  bool last = false;
  float size = 0;
  int shown = 0;  ///< the index it was last filled for
};

struct ListCall {
  enum class Kind { Refresh, Inform, Drag, OverDrag };
  Kind kind;
  int index = 0;
  int reason = 0;     ///< RefreshReason or ItemEventInformation
  float value = 0;    ///< the over-drag, or 1 for a drag start
  const RowView* view = nullptr;
};

/// Rows 0 to lastIndex, of `sizeOf(index)` (100 by default); every call recorded.
class RecordingConfiguration final : public MonoInfiniteListConfiguration<RowView> {
 public:
  int lastIndex = 50;
  std::function<float(int)> sizeOf = [](int) { return 100.0f; };
  std::vector<ListCall> calls;
  bool record = true;

  void RefreshVisualElement(int index, RowView& row, RefreshReason reason) override {
    if (record) calls.push_back({ListCall::Kind::Refresh, index, static_cast<int>(reason), 0, &row});
    if (reason == RefreshReason::ManualRefresh) return;
    row.first = index == 0;
    row.last = index == lastIndex;
    row.size = sizeOf(index);
    row.shown = index;
    row.RootRectTransform().SetSizeWithCurrentAnchors(engine::scene::Axis::Vertical, row.size);
  }
  void InformItemEvent(int index, RowView& row, ItemEventInformation reason) override {
    if (record) calls.push_back({ListCall::Kind::Inform, index, static_cast<int>(reason), 0, &row});
  }
  void HandleDragEvent(bool dragging) override {
    calls.push_back({ListCall::Kind::Drag, 0, 0, dragging ? 1.0f : 0.0f, nullptr});
  }
  void HandleOverDragEvent(float overDrag) override {
    calls.push_back({ListCall::Kind::OverDrag, 0, 0, overDrag, nullptr});
  }

  std::vector<float> OverDrags() const {
    std::vector<float> out;
    for (const ListCall& call : calls) {
      if (call.kind == ListCall::Kind::OverDrag) out.push_back(call.value);
    }
    return out;
  }
  std::vector<float> Drags() const {
    std::vector<float> out;
    for (const ListCall& call : calls) {
      if (call.kind == ListCall::Kind::Drag) out.push_back(call.value);
    }
    return out;
  }
};

struct ListSceneOptions {
  engine::core::Vector2 maskSize{400, 500};
  /// Pixels to canvas units: (reference height / 1920) when the canvas follows the width.
  engine::core::Vector2 referenceResolution{1080, 1920};
  bool enabled = true;
  bool manualDrag = true;
  float scrollThreshold = 100;
  float linearDrag = 0;
  float geometricDrag = 1;
  int startIndex = 0;
  int lastIndex = 50;
};

/// One list, "test1", in a 400 × 500 mask at the screen's centre; its
/// container is the mask's width, 500 high, anchored at the mask's top.
struct ListScene {
  explicit ListScene(engine::testing::TestBed& bed, ListSceneOptions options = {}) {
    using namespace engine::scene;
    auto row = std::make_shared<Prefab>("Row", true, [](SceneBuilder&, GameObject& root) {
      UiRect{{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {400, 100}}.ApplyTo(*root.GetRectTransform());
      root.AddComponent<RowView>();
    });
    bed.Load(
        [&](SceneBuilder& b) {
          Canvas& canvas = b.AddCanvas("Menu", {.referenceResolution = options.referenceResolution, .matchWidthOrHeight = 0});
          GameObject& maskObject = b.Ui("Mask", canvas.GetGameObject(), UiRect::At({0, 0}, options.maskSize));
          mask = &maskObject.AddComponent<RectMask2D>();
          GameObject& containerObject =
              b.Ui("Container", maskObject, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, options.maskSize.y}});
          GameObject& configObject = b.Ui("List", canvas.GetGameObject());
          conf = &configObject.AddComponent<RecordingConfiguration>();
          conf->Prefab = row;
          conf->Container = containerObject.GetRectTransform();
          conf->Mask = mask;
          conf->ListCanvasScaler = canvas.GetGameObject().GetComponent<CanvasScaler>();
          conf->lastIndex = options.lastIndex;
          conf->StartElementIndex.SetValue(options.startIndex);
          conf->Enabled.SetValue(options.enabled);
          conf->ManualDragEnabled.SetValue(options.manualDrag);
          conf->ListScrollThreshold.SetValue(options.scrollThreshold);
          conf->ListLinearDrag.SetValue(options.linearDrag);
          conf->ListGeometricDrag.SetValue(options.geometricDrag);
          b.Bind("test1", *conf);
        },
        [this, &bed](engine::di::Container& c) {
          c.Bind<engine::rx::MainThreadScheduler>().FromInstance(
              bed.SharedRx());
          // The installer's own bindings, in a sub-container the test keeps to reach the controller.
          sub = c.CreateSubContainer();
          InfiniteListV3Installer<RowView>("test1").InstallInfiniteRxList(*sub);
        });
    controller = sub->Resolve<InfiniteListV3Controller<RowView>>();
    pool = sub->Resolve<VisualElementPool<RowView>>();
  }

  engine::scene::RectTransform& Container() const { return *conf->Container; }
  engine::scene::RectTransform& MaskRect() const { return *mask->GetRectTransform(); }
  /// The spawned indices, top to bottom.
  std::vector<int> Indices() const {
    std::vector<int> out;
    for (const auto& item : controller->SpawnedItems()) out.push_back(item.Index);
    return out;
  }

  engine::scene::RectMask2D* mask = nullptr;
  RecordingConfiguration* conf = nullptr;
  std::shared_ptr<engine::di::Container> sub;
  std::shared_ptr<InfiniteListV3Controller<RowView>> controller;
  std::shared_ptr<VisualElementPool<RowView>> pool;
};

}  // namespace Plugins::RxInfiniteListV3::testkit
