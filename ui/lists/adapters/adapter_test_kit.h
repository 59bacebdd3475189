#pragma once
/// Test kit of the async adapters: row models of two kinds, a row view, a
/// fill that waits some frames (without its token) and then writes only
/// while its token stands, and a scene with one adapter on a 400 × 400 scroll
/// view (rows of 100) at the screen's centre.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene_builder.h"
#include "engine/scene/scroll_rect.h"
#include "engine/tasks/waits.h"
#include "engine/testing/test_bed.h"
#include "ui/lists/adapters/sticky_item_async_scroll_adapter.h"

namespace Brovik::UI::testkit {

struct RowModel {
  int kind = 0;
  std::string text;
};

inline std::vector<RowModel> Rows(int count, std::string prefix = "row ") {
  std::vector<RowModel> rows;
  for (int i = 0; i < count; ++i) rows.push_back({0, prefix + std::to_string(i)});
  return rows;
}

class RowView final : public engine::scene::Behaviour, public IGetRootRectTransform {
 public:
  engine::scene::RectTransform& RootRectTransform() override { return *GetRectTransform(); }
  int kind = 0;
  std::string text;
  bool sticky = false;
};

/// What the fills did: every call, and every write that reached a view.
struct FillLog {
  struct Call {
    int index;
    bool sticky;
    engine::tasks::CancellationToken token;
  };
  std::vector<Call> calls;
  std::vector<std::string> writes;
  int delayFrames = 0;
};

/// Shows the view it binds, waits, then writes the model's text unless cancelled by then.
inline engine::tasks::Task<> FillRow(std::shared_ptr<FillLog> log, std::shared_ptr<RowView> view, RowModel model,
                                     bool sticky, engine::tasks::CancellationToken token) {
  log->calls.push_back({static_cast<int>(log->calls.size()), sticky, token});
  if (token.IsCancellationRequested()) co_return;
  view->GetGameObject().SetActive(true);
  view->text.clear();
  view->sticky = sticky;
  if (log->delayFrames > 0) co_await engine::tasks::DelayFrame(log->delayFrames, engine::tasks::CancellationToken::None());
  if (token.IsCancellationRequested()) co_return;
  view->text = model.text;
  log->writes.push_back(model.text);
}

class PlainAdapter final : public ItemAsyncScrollAdapter<RecyclingScroll::BaseParams, RowView, RowModel, int, bool> {
 protected:
  void CallUpdateViewFunction(Holder& holder, engine::tasks::CancellationToken token) override {
    const int index = holder.ItemIndex();
    (void)(*updateItemViewFromItemModelAsyncFunc)(index, *holder.Exposer, (*Data)[index], false, std::move(token));
  }
};

class StickyAdapter final : public StickyItemAsyncScrollAdapter<RecyclingScroll::BaseParams, RowView, RowModel> {};

inline std::shared_ptr<engine::scene::Prefab> RowPrefab(int kind) {
  return std::make_shared<engine::scene::Prefab>("Row" + std::to_string(kind), true,
                                                 [kind](engine::scene::SceneBuilder&, engine::scene::GameObject& root) {
                                                   root.AddComponent<RowView>().kind = kind;
                                                 });
}

/// One adapter of type TAdapter on a 400 × 400 scroll view; `models` repopulate it before it wakes.
template <class TAdapter>
struct AdapterScene {
  explicit AdapterScene(engine::testing::TestBed& bed, int delayFrames = 0) {
    using namespace engine::scene;
    log->delayFrames = delayFrames;
    bed.Load(
        [&](SceneBuilder& b) {
          Canvas& canvas = b.AddCanvas("Menu", {.referenceResolution = {1080, 1920}});
          scroll = &AddScrollView(b, canvas.GetGameObject(), "List", UiRect::At({0, 0}, {400, 400}), 0);
          scroll->SetHorizontal(false);
          adapter = &b.Ui("Adapter", canvas.GetGameObject()).AddComponent<TAdapter>();
          adapter->Parameters.Scroll = scroll;
        },
        [this](engine::di::Container& c) {
          auto prefabs = std::vector<std::shared_ptr<Prefab>>{RowPrefab(0), RowPrefab(1)};
          c.Bind<GetPrefabFromModelFunc<RowModel>>().FromInstance(GetPrefabFromModelFunc<RowModel>(
              [prefabs](const RowModel& model) -> std::shared_ptr<const Prefab> { return prefabs[static_cast<size_t>(model.kind)]; }));
          c.Bind<IsPrefabRepresentationOfModelFunc<RowView, RowModel>>().FromInstance(
              IsPrefabRepresentationOfModelFunc<RowView, RowModel>(
                  [](RowView& view, const RowModel& model) { return view.kind == model.kind; }));
          std::shared_ptr<FillLog> fills = log;
          c.Bind<UpdateItemViewFromItemModelAsyncFunc<RowView, RowModel, bool>>().FromInstance(
              UpdateItemViewFromItemModelAsyncFunc<RowView, RowModel, bool>(
                  [fills](int, RowView& view, const RowModel& model, bool sticky, engine::tasks::CancellationToken token) {
                    return FillRow(fills, view.Shared<RowView>(), model, sticky, std::move(token));
                  }));
        });
  }

  /// The item indices of the views in sight, top to bottom.
  std::vector<int> Visible() const {
    std::vector<int> out;
    for (int i = 0; i < adapter->VisibleItemsCount(); ++i) out.push_back(adapter->GetItemViewsHolder(i)->ItemIndex());
    return out;
  }
  RowView& ViewOf(int itemIndex) const { return *adapter->GetItemViewsHolderIfVisible(itemIndex)->Exposer; }

  std::shared_ptr<FillLog> log = std::make_shared<FillLog>();
  engine::scene::ScrollRect* scroll = nullptr;
  TAdapter* adapter = nullptr;
};

}  // namespace Brovik::UI::testkit
