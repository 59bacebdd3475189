#pragma once
/// StickyItemAsyncScrollAdapter: the async adapter with one chosen item kept
/// on screen by a copy of its view that lives under the viewport. The item's
/// own view in the list is hidden; each frame the copy covers the place of
/// that view, or, when the item lies beyond the views in sight, is pinned to
/// the top or the bottom edge of the viewport (the panel this list pins to).
///
/// | when                               | the copy                                  |
/// |------------------------------------|-------------------------------------------|
/// | the first RepopulateList naming a  | made from the item's template, kept for   |
/// | sticky item                        | the adapter's life                        |
/// | every refresh                      | filled (isSticky true), not awaited       |
/// | each LateUpdate, after the list's  | placed: on the item's view, or pinned     |
/// | own work                           | to the top or the bottom edge             |
/// | a repopulation without one         | left where it was last placed             |
///
/// The in-list view of the sticky item is hidden each frame and shown again
/// only when it is bound to another item (the list shows every view it binds).

#include <climits>
#include <optional>
#include <stdexcept>
#include <vector>

#include "ui/lists/adapters/item_async_scroll_adapter.h"

namespace Brovik::UI {

template <class TParams, class TItemViewExposer, class TItemModel>
class StickyItemAsyncScrollAdapter
    : public ItemAsyncScrollAdapter<TParams, TItemViewExposer, TItemModel, std::optional<int>, bool> {
  static_assert(std::is_base_of_v<IGetRootRectTransform, TItemViewExposer>,
                "the sticky copy is moved through IGetRootRectTransform");

 public:
  using Base = ItemAsyncScrollAdapter<TParams, TItemViewExposer, TItemModel, std::optional<int>, bool>;
  using Holder = typename Base::Holder;
  using Base::RepopulateList;

  std::optional<int> StickyIdx;
  std::shared_ptr<TItemViewExposer> StickyExternalExposer;

  void RepopulateList(const std::vector<TItemModel>* listItemsInfos, std::optional<int> stickyIndex) override {
    if (!listItemsInfos) throw std::invalid_argument("listItemsInfos should never be null");
    this->tempItemsModels = *listItemsInfos;
    const int count = static_cast<int>(this->tempItemsModels.size());
    if (stickyIndex && (*stickyIndex < 0 || *stickyIndex >= count)) {
      throw std::invalid_argument("stickyIndex should be null or in listItemsInfos range");
    }
    if (stickyTokenSource) stickyTokenSource->Cancel();
    stickyTokenSource.emplace();
    if (stickyIndex && !StickyExternalExposer) {
      std::shared_ptr<const engine::scene::Prefab> prefab =
          (*this->getPrefabFromModelFunc)(this->tempItemsModels[static_cast<size_t>(*stickyIndex)]);
      engine::scene::GameObject& copy = engine::scene::Instantiate(*prefab, *this->Viewport());
      TItemViewExposer* exposer = copy.template GetComponent<TItemViewExposer>();
      if (!exposer) throw std::logic_error("StickyItemAsyncScrollAdapter: the template's root has no view exposer");
      StickyExternalExposer = exposer->template Shared<TItemViewExposer>();
    }
    StickyIdx = stickyIndex;
    this->CancelAllFills();
    if (this->IsActiveAndEnabled()) RefreshScrollList();
  }

  void RefreshScrollList() override {
    this->EnsureData();
    this->Data->ResetItems(this->tempItemsModels, false);
    if (StickyIdx && StickyExternalExposer && stickyTokenSource) {
      (void)(*this->updateItemViewFromItemModelAsyncFunc)(*StickyIdx, *StickyExternalExposer,
                                                           (*this->Data)[*StickyIdx], true, stickyTokenSource->Token());
    }
    if (!this->tempItemsModels.empty()) this->ScrollTo(0, 1.0f, 1.0f);
  }

 protected:
  void CallUpdateViewFunction(Holder& holder, engine::tasks::CancellationToken token) override {
    const int index = holder.ItemIndex();
    const bool isSticky = StickyIdx && *StickyIdx == index;
    (void)(*this->updateItemViewFromItemModelAsyncFunc)(index, *holder.Exposer, (*this->Data)[index], isSticky,
                                                         std::move(token));
  }

  void LateUpdate() override {
    Base::LateUpdate();
    PlaceSticky();
  }

  void OnDestroy() override {
    if (stickyTokenSource) stickyTokenSource->Cancel();
    stickyTokenSource.reset();
  }

 private:
  static float Top(engine::scene::RectTransform& rect) { return rect.GetWorldCorners()[1].y; }
  static float Bottom(engine::scene::RectTransform& rect) { return rect.GetWorldCorners()[0].y; }
  static void MoveUp(engine::scene::RectTransform& rect, float distance) {
    const engine::core::Vector3 position = rect.Position();
    rect.SetPosition({position.x, position.y + distance, position.z});
  }

  void PlaceSticky() {
    if (!StickyIdx || !StickyExternalExposer || !this->Data) return;
    Holder* first = this->GetItemViewsHolder(0);
    if (!first) return;
    engine::scene::RectTransform& copy = StickyExternalExposer->RootRectTransform();
    engine::scene::RectTransform& panel = *this->Viewport();
    // Layout sync: the copy takes the size of the views it stands for.
    if ((*this->isPrefabRepresentationOfModelFunc)(*StickyExternalExposer, (*this->Data)[first->ItemIndex()])) {
      const engine::core::Vector2 a{copy.Rect().width, copy.Rect().height};
      const engine::core::Vector2 b{first->rootRect->Rect().width, first->rootRect->Rect().height};
      const engine::core::Vector2 d = a - b;
      if (d.x * d.x + d.y * d.y >= 9.99999944e-11f) {
        // The copy keeps its own pivot: only the corners' offsets and the position are the row's.
        copy.SetAnchorMin(first->rootRect->AnchorMin());
        copy.SetAnchorMax(first->rootRect->AnchorMax());
        copy.SetOffsetMin(first->rootRect->OffsetMin());
        copy.SetOffsetMax(first->rootRect->OffsetMax());
        copy.SetAnchoredPosition(first->rootRect->AnchoredPosition());
      }
    }
    Holder* own = this->GetItemViewsHolderIfVisible(*StickyIdx);
    if (own) own->root->SetActive(false);
    int min = INT_MAX;
    int max = INT_MIN;
    for (int position = 0; position < this->Data->Count(); ++position) {
      Holder* holder = this->GetItemViewsHolder(position);
      if (!holder) continue;
      min = std::min(min, holder->ItemIndex());
      max = std::max(max, holder->ItemIndex());
    }
    engine::scene::GameObject& copyObject = copy.GetGameObject();
    if (*StickyIdx < min || (own && Top(*own->rootRect) > Top(panel))) {
      MoveUp(copy, Top(panel) - Top(copy));
      copyObject.SetActive(true);
      return;
    }
    if (*StickyIdx <= max) {
      if (!own) return;
      if (!(Bottom(*own->rootRect) < Bottom(panel))) {
        copyObject.SetActive(true);
        copy.SetPosition(own->rootRect->Position());
        return;
      }
    }
    MoveUp(copy, Bottom(panel) - Bottom(copy));
    copyObject.SetActive(true);
  }

  std::optional<engine::tasks::CancellationTokenSource> stickyTokenSource;
};

}  // namespace Brovik::UI
