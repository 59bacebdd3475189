#pragma once
/// ItemAsyncScrollAdapter: a recycling list whose items are plain models and
/// whose views are filled by an asynchronous function. Each view bound to an
/// item gets its own cancellation source; a view's fill is cancelled as soon
/// as the view is recycled, disabled or filled again, or the list is
/// repopulated. A function picks the template for a model, and a view from
/// the recycle bin is reused only for a model it can represent.
///
/// | when                          | the adapter                                     |
/// |-------------------------------|-------------------------------------------------|
/// | OnEnable                      | the list starts (once), shows the stored models |
/// |                               | and scrolls to item 0                            |
/// | RepopulateList(models)        | stores them, cancels every fill; shows them now |
/// |                               | when active, at the next enable otherwise        |
/// | a view is bound (LateUpdate,  | its previous fill cancelled, a new source, the  |
/// | reset, scroll-to)             | fill started and not awaited                     |
/// | a view leaves its item        | its fill cancelled                              |
///
/// Warning: a fill that ignores its token runs on after it was cancelled.
/// Fills are expected to check the token before every write to the view and
/// to write nothing once it is cancelled, and to show the view they bind.

#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/di/inject.h"
#include "engine/di/strong_function.h"
#include "engine/scene/layout.h"
#include "engine/scene/prefab.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "ui/lists/adapters/recycling_scroll_view.h"

namespace Brovik::UI {

/// The template to instantiate for a view of that model.
template <class TItemModel>
struct GetPrefabFromModelFunc
    : engine::di::StrongFunction<GetPrefabFromModelFunc<TItemModel>,
                                 std::shared_ptr<const engine::scene::Prefab>(const TItemModel&)> {
  using GetPrefabFromModelFunc::StrongFunction::StrongFunction;
};

/// True when that existing view can show that model.
template <class TItemExposer, class TItemModel>
struct IsPrefabRepresentationOfModelFunc
    : engine::di::StrongFunction<IsPrefabRepresentationOfModelFunc<TItemExposer, TItemModel>,
                                 bool(TItemExposer&, const TItemModel&)> {
  using IsPrefabRepresentationOfModelFunc::StrongFunction::StrongFunction;
};

/// Fills one view from its model (index, view, model, update config, token).
template <class TItemViewExposer, class TItemModel, class TUpdateConfig>
struct UpdateItemViewFromItemModelAsyncFunc
    : engine::di::StrongFunction<
          UpdateItemViewFromItemModelAsyncFunc<TItemViewExposer, TItemModel, TUpdateConfig>,
          engine::tasks::Task<>(int, TItemViewExposer&, const TItemModel&, TUpdateConfig, engine::tasks::CancellationToken)> {
  using UpdateItemViewFromItemModelAsyncFunc::StrongFunction::StrongFunction;
};

/// Implemented by view exposers that the sticky adapter moves.
class IGetRootRectTransform {
 public:
  virtual ~IGetRootRectTransform() = default;
  virtual engine::scene::RectTransform& RootRectTransform() = 0;
};

/// A view of the adapter: the exposer component of its root and the root's
/// size fitter, which runs only while the list measures the view.
template <class TItemViewExposer>
class ItemViewExposerHolder : public RecyclingScroll::BaseItemViewsHolder {
 public:
  std::shared_ptr<TItemViewExposer> Exposer;
  engine::scene::Ref<engine::scene::ContentSizeFitter> CSF;

  void MarkForRebuild() override {
    BaseItemViewsHolder::MarkForRebuild();
    if (auto* fitter = CSF.Get()) fitter->SetEnabled(true);
  }
  void UnmarkForRebuild() override {
    if (auto* fitter = CSF.Get()) fitter->SetEnabled(false);
    BaseItemViewsHolder::UnmarkForRebuild();
  }
};

template <class TParams, class TItemViewExposer, class TItemModel, class TPopulateConfig, class TUpdateConfig>
class ItemAsyncScrollAdapter
    : public RecyclingScroll::RecyclingScrollView<TParams, ItemViewExposerHolder<TItemViewExposer>> {
 public:
  using Holder = ItemViewExposerHolder<TItemViewExposer>;
  using Base = RecyclingScroll::RecyclingScrollView<TParams, Holder>;
  using GetPrefab = GetPrefabFromModelFunc<TItemModel>;
  using IsPrefabRepresentation = IsPrefabRepresentationOfModelFunc<TItemViewExposer, TItemModel>;
  using UpdateItemView = UpdateItemViewFromItemModelAsyncFunc<TItemViewExposer, TItemModel, TUpdateConfig>;
  using Inject = engine::di::Deps<GetPrefab, IsPrefabRepresentation, UpdateItemView>;

  void Construct(std::shared_ptr<GetPrefab> getPrefab, std::shared_ptr<IsPrefabRepresentation> isRepresentation,
                 std::shared_ptr<UpdateItemView> updateView) {
    getPrefabFromModelFunc = std::move(getPrefab);
    isPrefabRepresentationOfModelFunc = std::move(isRepresentation);
    updateItemViewFromItemModelAsyncFunc = std::move(updateView);
  }

  /// Replaces the whole list; the base ignores `config`.
  virtual void RepopulateList(const std::vector<TItemModel>* listItemsInfos, TPopulateConfig config) {
    (void)config;
    if (!listItemsInfos) throw std::invalid_argument("listItemsInfos should never be null");
    tempItemsModels = *listItemsInfos;
    CancelAllFills();
    if (this->IsActiveAndEnabled()) RefreshScrollList();
  }
  void RepopulateList(const std::vector<TItemModel>& listItemsInfos, TPopulateConfig config) {
    RepopulateList(&listItemsInfos, std::move(config));
  }

  /// Replaces one model; in the shown list too when it has that index.
  void UpdateItemModel(const TItemModel& model, int index, bool refreshImmediate) {
    tempItemsModels.at(static_cast<size_t>(index)) = model;
    if (Data && index < Data->Count()) Data->List()[static_cast<size_t>(index)] = model;
    if (refreshImmediate) RefreshScrollList();
  }

  /// Shows the stored models from item 0.
  virtual void RefreshScrollList() {
    EnsureData();
    Data->ResetItems(tempItemsModels, false);
    if (!tempItemsModels.empty()) this->ScrollTo(0, 1.0f, 1.0f);
  }

  /// Fills every view in sight again.
  void UpdateAllItems() {
    if (!Data) return;
    for (int i = 0; i < Data->Count(); ++i) this->UpdateViewsHolderIfVisible(i);
  }

  /// The models shown; made on first need.
  RecyclingScroll::ItemModelList<TItemModel>& GetData() {
    EnsureData();
    return *Data;
  }
  const std::vector<TItemModel>& StoredModels() const { return tempItemsModels; }
  /// Views whose current fill may still run.
  size_t LiveFills() const { return cancellationTokens.size(); }

 protected:
  /// Starts the fill of one view, not awaited; supplied by each concrete adapter.
  virtual void CallUpdateViewFunction(Holder& newOrRecycled, engine::tasks::CancellationToken token) = 0;

  void OnEnable() override {
    EnsureData();
    this->Init();
    Base::OnEnable();
    RefreshScrollList();
  }

  std::unique_ptr<Holder> CreateViewsHolder(int itemIndex) override {
    auto holder = std::make_unique<Holder>();
    std::shared_ptr<const engine::scene::Prefab> prefab = (*getPrefabFromModelFunc)((*Data)[itemIndex]);
    if (!prefab) throw std::logic_error("ItemAsyncScrollAdapter: no template for the model");
    holder->Init(*prefab, *this->ContentPanel(), itemIndex, true, true);
    TItemViewExposer* exposer = holder->root->template GetComponent<TItemViewExposer>();
    if (!exposer) throw std::logic_error("ItemAsyncScrollAdapter: the template's root has no view exposer");
    holder->Exposer = exposer->template Shared<TItemViewExposer>();
    if (auto* fitter = holder->root->template GetComponent<engine::scene::ContentSizeFitter>()) {
      holder->CSF = fitter;
      fitter->SetEnabled(false);
    }
    return holder;
  }

  void UpdateViewsHolder(Holder& newOrRecycled) override {
    CancelFill(*newOrRecycled.Exposer);
    auto [entry, inserted] = cancellationTokens.try_emplace(newOrRecycled.Exposer.get());
    (void)inserted;
    CallUpdateViewFunction(newOrRecycled, entry->second.Token());
  }

  void OnBeforeRecycleOrDisableViewsHolder(Holder& holder, int newItemIndex) override {
    CancelFill(*holder.Exposer);
    // The model may be gone (a shorter list): the base must not read it.
    if (holder.ItemIndex() != -1 && Data && holder.ItemIndex() < Data->Count()) {
      Base::OnBeforeRecycleOrDisableViewsHolder(holder, newItemIndex);
    }
  }

  bool IsRecyclable(Holder& holder, int indexOfItemThatWillBecomeVisible, double) override {
    return (*isPrefabRepresentationOfModelFunc)(*holder.Exposer, (*Data)[indexOfItemThatWillBecomeVisible]);
  }

  void EnsureData() {
    if (!Data) Data = std::make_unique<RecyclingScroll::ItemModelList<TItemModel>>(*this, true);
  }
  void CancelFill(const TItemViewExposer& exposer) {
    auto it = cancellationTokens.find(&exposer);
    if (it == cancellationTokens.end()) return;
    it->second.Cancel();
    cancellationTokens.erase(it);
  }
  void CancelAllFills() {
    for (auto& [exposer, source] : cancellationTokens) source.Cancel();
    cancellationTokens.clear();
  }

  std::shared_ptr<GetPrefab> getPrefabFromModelFunc;
  std::shared_ptr<IsPrefabRepresentation> isPrefabRepresentationOfModelFunc;
  std::shared_ptr<UpdateItemView> updateItemViewFromItemModelAsyncFunc;
  std::unique_ptr<RecyclingScroll::ItemModelList<TItemModel>> Data;
  std::unordered_map<const TItemViewExposer*, engine::tasks::CancellationTokenSource> cancellationTokens;
  std::vector<TItemModel> tempItemsModels;
};

}  // namespace Brovik::UI
