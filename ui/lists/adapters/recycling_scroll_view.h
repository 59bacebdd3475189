#pragma once
/// RecyclingScrollView: a vertical list on a ScrollRect that keeps views only
/// for the items in sight. Items are laid out top to bottom in the scroll
/// view's content, each as high as its view's rectangle after its fill (the
/// default size until then); views that leave the viewport go to a recycle
/// bin and are reused for items that come in, when the derived class finds
/// them fit for that item (several item kinds can share one list).
///
/// | when                            | the list                                       |
/// |---------------------------------|------------------------------------------------|
/// | Init (once; the first Start)    | sizes the content for the item count            |
/// | ResetItems(n)                   | every view to the bin, n items, views for those |
/// |                                 | in sight at once                               |
/// | LateUpdate, after the scroll    | views of items out of sight to the bin (before- |
/// | view moved the content          | recycle callback), views for items come in     |
/// |                                 | (reused or created, then the update callback)  |
/// | ScrollTo(i, offset, pivot)      | the content moves at once; views follow at once |
///
/// Normalised positions along the list follow the scroll view's vertical
/// position: 1 is the top edge, 0 the bottom. A view is shown (its root
/// activated) whenever it is bound to an item. The derived class's
/// callbacks run on the main thread inside these calls.
///
/// Index
///   BaseParams, BaseItemViewsHolder, IItemCountHolder, ItemModelList
///   RecyclingScrollView   members, layout, visibility

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/layout.h"
#include "engine/scene/prefab.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scroll_rect.h"

namespace RecyclingScroll {

/// What a list is set up with in the scene.
struct BaseParams {
  engine::scene::Ref<engine::scene::ScrollRect> Scroll;
  /// The height of an item whose view has not been measured yet.
  float DefaultItemSize = 100;
  float Spacing = 0;
};

/// One view of the list: its root and the item it shows (-1 when none).
class BaseItemViewsHolder {
 public:
  virtual ~BaseItemViewsHolder() = default;
  virtual int ItemIndex() const { return itemIndex_; }
  virtual void SetItemIndex(int index) { itemIndex_ = index; }
  /// Finds the view's parts under its root, once, after the root is made.
  virtual void CollectViews() {}
  /// Around the measurement of the view's size.
  virtual void MarkForRebuild() { markedForRebuild_ = true; }
  virtual void UnmarkForRebuild() { markedForRebuild_ = false; }
  virtual void ShiftIndex(int shift) { SetItemIndex(ItemIndex() + shift); }
  virtual void OnBeforeDestroy() {}
  virtual void OnRootCreated(int itemIndex, bool activateRootObject, bool callCollectViews) {
    SetItemIndex(itemIndex);
    if (root) root->SetActive(activateRootObject);
    if (callCollectViews) CollectViews();
  }

  /// Instantiates the template under `parent` (injected through the scene's container).
  void Init(const engine::scene::Prefab& prefab, engine::scene::RectTransform& parent, int itemIndex,
            bool activateRootObject = true, bool callCollectViews = true) {
    root = &engine::scene::Instantiate(prefab, parent);
    rootRect = root->GetRectTransform();
    if (!rootRect) throw std::logic_error("BaseItemViewsHolder: the template's root has no RectTransform");
    OnRootCreated(itemIndex, activateRootObject, callCollectViews);
  }
  bool MarkedForRebuild() const { return markedForRebuild_; }

  engine::scene::GameObject* root = nullptr;
  engine::scene::RectTransform* rootRect = nullptr;

 private:
  int itemIndex_ = -1;
  bool markedForRebuild_ = false;
};

/// What a model list needs of the list it is bound to.
class IItemCountHolder {
 public:
  virtual ~IItemCountHolder() = default;
  virtual void ResetItems(int count, bool contentPanelEndEdgeStationary = false, bool keepVelocity = false) = 0;
};

/// The models of a list, bound to it: resetting the models resets its item count.
template <class TModel>
class ItemModelList {
 public:
  ItemModelList(IItemCountHolder& list, bool keepVelocityOnCountChange)
      : list_(&list), keepVelocity_(keepVelocityOnCountChange) {}
  int Count() const { return static_cast<int>(models_.size()); }
  TModel& operator[](int index) { return models_.at(static_cast<size_t>(index)); }
  const TModel& operator[](int index) const { return models_.at(static_cast<size_t>(index)); }
  std::vector<TModel>& List() { return models_; }
  bool KeepVelocityOnCountChange() const { return keepVelocity_; }
  void ResetItems(const std::vector<TModel>& models, bool contentPanelEndEdgeStationary = false) {
    models_ = models;
    list_->ResetItems(Count(), contentPanelEndEdgeStationary, keepVelocity_);
  }

 private:
  IItemCountHolder* list_;
  std::vector<TModel> models_;
  bool keepVelocity_;
};

template <class TParams, class TItemViewsHolder>
class RecyclingScrollView : public engine::scene::Behaviour, public IItemCountHolder {
 public:
  TParams Parameters;

  RecyclingScrollView() { ReceiveUpdates(kLateUpdate); }

  bool Initialized() const { return initialized_; }
  /// Once: sizes the content for the current item count.
  void Init() {
    if (initialized_) return;
    if (!Parameters.Scroll || !Parameters.Scroll->Content()) {
      throw std::logic_error("RecyclingScrollView: no scroll view with a content");
    }
    initialized_ = true;
    Layout(0);
  }

  void ResetItems(int count, bool contentPanelEndEdgeStationary = false, bool keepVelocity = false) override {
    Init();
    const float fromEnd = ContentHeight() - Offset();
    while (!visible_.empty()) Recycle(visible_.size() - 1);
    sizes_.assign(static_cast<size_t>(std::max(count, 0)), Parameters.DefaultItemSize);
    starts_.resize(sizes_.size());
    Layout(0);
    if (!keepVelocity) Parameters.Scroll->StopMovement();
    SetOffset(contentPanelEndEdgeStationary ? ContentHeight() - fromEnd : Offset());
    RefreshVisible();
  }
  int GetItemsCount() const { return static_cast<int>(sizes_.size()); }

  /// Puts the point at `normalizedPositionOfItemPivotToUse` of the item onto the point at
  /// `normalizedOffsetFromViewportStart` of the viewport (1: top edges), within the content.
  void ScrollTo(int itemIndex, float normalizedOffsetFromViewportStart = 1, float normalizedPositionOfItemPivotToUse = 1) {
    Init();
    if (itemIndex < 0 || itemIndex >= GetItemsCount()) return;
    const size_t i = static_cast<size_t>(itemIndex);
    const float itemPoint = starts_[i] + (1 - normalizedPositionOfItemPivotToUse) * sizes_[i];
    const float viewPoint = (1 - normalizedOffsetFromViewportStart) * ViewportHeight();
    Parameters.Scroll->StopMovement();
    SetOffset(itemPoint - viewPoint);
    RefreshVisible();
  }

  /// Runs the update callback again for the item's view; false when it is not in sight.
  bool UpdateViewsHolderIfVisible(int itemIndex) {
    TItemViewsHolder* holder = GetItemViewsHolderIfVisible(itemIndex);
    if (!holder) return false;
    Bind(*holder);
    return true;
  }
  /// The view at a position among those in sight (0: the top one); null past them.
  TItemViewsHolder* GetItemViewsHolder(int visiblePosition) const {
    if (visiblePosition < 0 || visiblePosition >= VisibleItemsCount()) return nullptr;
    return visible_[static_cast<size_t>(visiblePosition)].get();
  }
  TItemViewsHolder* GetItemViewsHolderIfVisible(int itemIndex) const {
    for (const auto& holder : visible_) {
      if (holder->ItemIndex() == itemIndex) return holder.get();
    }
    return nullptr;
  }
  int VisibleItemsCount() const { return static_cast<int>(visible_.size()); }
  /// Where the views live: the scroll view's moving content.
  engine::scene::RectTransform* ContentPanel() const { return Parameters.Scroll ? Parameters.Scroll->Content() : nullptr; }
  engine::scene::RectTransform* Viewport() const { return Parameters.Scroll ? Parameters.Scroll->Viewport() : nullptr; }
  /// Views made so far (in sight and in the bin).
  int ViewsMade() const { return made_; }

 protected:
  /// A new view for the item (call holder.Init with the template to use).
  virtual std::unique_ptr<TItemViewsHolder> CreateViewsHolder(int itemIndex) = 0;
  /// Fills a view just bound to its item (or asked again).
  virtual void UpdateViewsHolder(TItemViewsHolder& newOrRecycled) = 0;
  /// Before a view leaves its item: to the bin (newItemIndex -1) or for a reset.
  virtual void OnBeforeRecycleOrDisableViewsHolder(TItemViewsHolder& inRecycleBinOrVisible, int newItemIndex) {
    (void)inRecycleBinOrVisible;
    (void)newItemIndex;
  }
  /// Whether a view from the bin may show that item; any by default.
  virtual bool IsRecyclable(TItemViewsHolder& potentiallyRecyclable, int indexOfItemThatWillBecomeVisible,
                            double sizeOfItemThatWillBecomeVisible) {
    (void)potentiallyRecyclable;
    (void)indexOfItemThatWillBecomeVisible;
    (void)sizeOfItemThatWillBecomeVisible;
    return true;
  }

  void Start() override { Init(); }
  void LateUpdate() override {
    if (initialized_) RefreshVisible();
  }

 private:
  float Offset() const { return ContentPanel()->AnchoredPosition().y; }
  float ViewportHeight() const { return Viewport()->Rect().height; }
  float ContentHeight() const {
    if (sizes_.empty()) return 0;
    return starts_.back() + sizes_.back();
  }
  void SetOffset(float offset) {
    const float limit = std::max(0.0f, ContentHeight() - ViewportHeight());
    engine::scene::RectTransform& content = *ContentPanel();
    content.SetAnchoredPosition({content.AnchoredPosition().x, std::clamp(offset, 0.0f, limit)});
  }
  /// Starts of the items from `from` on, and the content's height.
  void Layout(size_t from) {
    for (size_t i = from; i < sizes_.size(); ++i) {
      starts_[i] = i == 0 ? 0 : starts_[i - 1] + sizes_[i - 1] + Parameters.Spacing;
    }
    ContentPanel()->SetSizeWithCurrentAnchors(engine::scene::Axis::Vertical, ContentHeight());
  }
  void Place(TItemViewsHolder& holder) {
    engine::scene::RectTransform& rect = *holder.rootRect;
    const size_t i = static_cast<size_t>(holder.ItemIndex());
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeWithCurrentAnchors(engine::scene::Axis::Vertical, sizes_[i]);
    rect.SetAnchoredPosition({0, -starts_[i]});
  }
  /// Fills the view, then takes its measured height as the item's size.
  void Bind(TItemViewsHolder& holder) {
    Place(holder);
    UpdateViewsHolder(holder);
    holder.MarkForRebuild();
    engine::scene::LayoutRebuilder::ForceRebuildLayoutImmediate(*holder.rootRect);
    const float measured = holder.rootRect->Rect().height;
    holder.UnmarkForRebuild();
    const size_t i = static_cast<size_t>(holder.ItemIndex());
    if (measured > 0 && measured != sizes_[i]) {
      sizes_[i] = measured;
      Layout(i);
      for (auto& shown : visible_) Place(*shown);
    }
  }
  void Recycle(size_t position) {
    std::unique_ptr<TItemViewsHolder> holder = std::move(visible_[position]);
    visible_.erase(visible_.begin() + static_cast<std::ptrdiff_t>(position));
    OnBeforeRecycleOrDisableViewsHolder(*holder, -1);
    holder->root->SetActive(false);
    bin_.push_back(std::move(holder));
  }
  std::unique_ptr<TItemViewsHolder> TakeFor(int itemIndex) {
    const double size = sizes_[static_cast<size_t>(itemIndex)];
    for (size_t i = bin_.size(); i-- > 0;) {
      if (!IsRecyclable(*bin_[i], itemIndex, size)) continue;
      std::unique_ptr<TItemViewsHolder> holder = std::move(bin_[i]);
      bin_.erase(bin_.begin() + static_cast<std::ptrdiff_t>(i));
      holder->SetItemIndex(itemIndex);
      return holder;
    }
    std::unique_ptr<TItemViewsHolder> holder = CreateViewsHolder(itemIndex);
    ++made_;
    holder->SetItemIndex(itemIndex);
    return holder;
  }
  /// The items in sight: those that meet [offset, offset + viewport height].
  void RefreshVisible() {
    if (sizes_.empty()) {
      while (!visible_.empty()) Recycle(visible_.size() - 1);
      return;
    }
    const float top = Offset();
    const float bottom = top + ViewportHeight();
    const auto first = std::upper_bound(starts_.begin(), starts_.end(), top) - starts_.begin() - 1;
    int from = static_cast<int>(std::max<std::ptrdiff_t>(first, 0));
    while (from < GetItemsCount() && starts_[static_cast<size_t>(from)] + sizes_[static_cast<size_t>(from)] <= top) ++from;
    int to = from;
    while (to + 1 < GetItemsCount() && starts_[static_cast<size_t>(to + 1)] < bottom) ++to;
    for (size_t i = visible_.size(); i-- > 0;) {
      const int index = visible_[i]->ItemIndex();
      if (index < from || index > to) Recycle(i);
    }
    for (int index = from; index <= to && index < GetItemsCount(); ++index) {
      auto at = std::lower_bound(visible_.begin(), visible_.end(), index,
                                 [](const auto& holder, int value) { return holder->ItemIndex() < value; });
      if (at != visible_.end() && (*at)->ItemIndex() == index) continue;
      std::unique_ptr<TItemViewsHolder> holder = TakeFor(index);
      holder->root->SetActive(true);
      TItemViewsHolder& bound = *holder;
      visible_.insert(at, std::move(holder));
      Bind(bound);
    }
  }

  bool initialized_ = false;
  int made_ = 0;
  std::vector<float> sizes_;
  std::vector<float> starts_;
  std::vector<std::unique_ptr<TItemViewsHolder>> visible_;
  std::vector<std::unique_ptr<TItemViewsHolder>> bin_;
};

}  // namespace RecyclingScroll
