/*
 * Carries the way into a category and back as tween sequences over a list of recycled items. A
 * click arrives through ClickOnCategory at SelectCategoryAndDisplayLevelList, which lifts the item
 * out of the list and fades the list away; a back click or key arrives at ReturnToCategoryList,
 * whose first sequence removes the item and whose second fades the list in again. They share
 * selectedItem, hasSelectSequence and returnToCategoryListSequences, which has no value while a
 * category is entered and holds a vector otherwise. Each item fills its own texts, colours and
 * progress, and ChangeCategory slides a neighbouring category into the entered one.
 */
#pragma once
/// The category list's members, for a game that instantiates it over its own types.
#include "engine/scene/game_object.h"
#include "engine/scene/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/levels/category_rules.h"
#include "game/levels/gallery/category_list.h"
#include "game/levels/gallery/over_drag.h"

namespace Lettora::Scripts::Runtime::Levels::Components {



namespace CategoryListDetail {

// Deduces the value type from the end value, so one helper serves both the float and the colour
// tweens below.
template <class Get, class Set, class T>
engine::tween::Tween TweenOf(engine::tween::TweenManager& tweens, Get get, Set set, T end, double seconds) {
  return tweens.To(std::move(get), std::move(set), end, seconds);
}

}  // namespace CategoryListDetail

// ---------------------------------------------------------------------------
// CategoryListItemExposer

template <class TGame>
void BasicCategoryListItemExposer<TGame>::Start() {
  // Without an animator dispatcher nothing announces the change to a header, so the item stays
  // silent.
  if (!AnimatorDispatcher) return;
  soundSubscription = AnimatorDispatcher->BaseLayerDummyIdleToHeaderEnterSubject.Subscribe(
      [this](const engine::rx::Unit&) { PlaySound(SoundWhenBecomingHeader); });
}

template <class TGame>
void BasicCategoryListItemExposer<TGame>::OnDestroy() {
  soundSubscription.Dispose();
  // The sequence's tweens and end step hold a raw `this`, so it must not outlive the item. The
  // progress bar's tweens are linked to the item instead.
  changeSequence.Kill();
}

template <class TGame>
void BasicCategoryListItemExposer<TGame>::Init(CategoryRef category, std::shared_ptr<User::IUserSaveData<float>> userSaveData) {
  // The category comes in by value, so an item can be filled again from its own
  // CategoryConfiguration(), as the list does when the gallery menu opens.
  configuration = std::move(category);
  userSave = std::move(userSaveData);
  // A null category is stored, but the texts, colours and progress stay as they were.
  if (!configuration) return;
  UpdateProgressBar();
  const auto& localization = *context->localization;
  CategoryName = localization.Get(configuration->LocalizationKeyName());
  CategoryImageCount =
      localization.Get("Category_Item_Description", "**", {std::to_string(configuration->Levels().size())});
  CategoryImageSprite = configuration->Id();
  BackgroundColor = Controllers::CategoryColorAt(context->categoryAltColors, configuration->Index());
  TriangleColor = FillColor = Controllers::CategoryColorAt(context->categoryColors, configuration->Index());
}

template <class TGame>
void BasicCategoryListItemExposer<TGame>::UpdateProgressBar() {
  if (!configuration) return;
  // Without a save the category counts as not begun.
  const int32_t completed = userSave ? Helpers::CategoryHelper::GetCategoryCompletedLevels(*configuration, *userSave) : 0;
  const size_t total = configuration->Levels().size();
  // A category without levels shows an empty bar.
  const float f = total == 0 ? 0.0f : static_cast<float>(completed) / static_cast<float>(total);
  // The list's bar jumps to the new fraction while the header's bar glides to it below. With 3 of
  // 12 levels completed, f is 0.25 and both texts read 3/12.
  ProgressBarScale = {f, 1, 1};
  // A finished category paints the header's bar and its text in the category's own colour; below
  // that both use their defaults.
  const engine::core::Color barColor = f >= 1 ? Controllers::CategoryColorAt(context->categoryColors, configuration->Index())
                                : DefaultProgressBarColorWhenHeader;
  const engine::core::Color textColor = f >= 1 ? barColor : DefaultProgressBarTextColorWhenHeader;
  if (context->tweens) {
    auto& tweens = *context->tweens;
    // Channel 0 is x, so the bar grows sideways and its y and z scale are left alone. The links
    // tie these tweens to the item, whose raw `this` the lambdas hold.
    tweens.template ToChannel<engine::core::Vector3>([this] { return ProgressBarWhenHeaderScale; },
                                            [this](engine::core::Vector3 v) { ProgressBarWhenHeaderScale = v; }, 0, f, 0.5)
        .SetLink(this->template Shared<BasicCategoryListItemExposer>());
    CategoryListDetail::TweenOf(tweens, [this] { return ProgressBarWhenHeaderColor; }, [this](engine::core::Color c) { ProgressBarWhenHeaderColor = c; }, barColor, 0.5)
        .SetLink(this->template Shared<BasicCategoryListItemExposer>());
    CategoryListDetail::TweenOf(tweens, [this] { return CompletionWhenHeaderTextColor; }, [this](engine::core::Color c) { CompletionWhenHeaderTextColor = c; },
            textColor, 0.5)
        .SetLink(this->template Shared<BasicCategoryListItemExposer>());
  } else {
    // With no tween manager the header's values are set at once and end up the same.
    ProgressBarWhenHeaderScale = {f, 1, 1};
    ProgressBarWhenHeaderColor = barColor;
    CompletionWhenHeaderTextColor = textColor;
  }
  CategoryCompletion = CategoryCompletionWhenHeader = std::to_string(completed) + "/" + std::to_string(total);
}

template <class TGame>
void BasicCategoryListItemExposer<TGame>::ChangeCategory(CategoryRef category, bool leftToRight) {
  if (!category) return;
  // Raised before anything moves; the list mirrors this flag in IsPlayingHeaderAnimation() while
  // the item is the entered one.
  isPlayingAnimation.SetValue(true);
  configuration = std::move(category);
  UpdateProgressBar();
  const engine::core::Vector2 container = CategoryImageContainerPosition;
  const float w = CategoryImageContainerWidth;
  // From the left, the incoming fill runs from -1 to 0 while the shown one runs from 1 to 2. From
  // the right, both run from 1 to 0.
  FillImage2AnchorX = leftToRight ? -1.0f : 1.0f;
  // The incoming picture starts 50 units towards the side it comes from, at -50 or 50 if the
  // container stands at 0, and glides to x 0.
  CategoryImage2Position = {leftToRight ? container.x - 50 : container.x + 50, container.y};
  CategoryImage2Sprite = configuration->Id();
  FillImage2Color = Controllers::CategoryColorAt(context->categoryColors, configuration->Index());
  CategoryImage2Alpha = 0;
  CategoryImage2Active = FillImage2Active = true;
  // A change made during another drops the earlier one's end step, so the playing flag stays up
  // until the latest change ends. The new tweens read the current values and go on from there.
  changeSequence.Kill();
  // The manager is required here, whereas UpdateProgressBar can do without one.
  auto& tweens = *context->tweens;
  changeSequence = tweens.CreateSequence();
  changeSequence.Insert(0, CategoryListDetail::TweenOf(tweens, [this] { return FillImageAnchorX; }, [this](float v) { FillImageAnchorX = v; },
                                   leftToRight ? 2.0f : 0.0f, 0.25));
  changeSequence.Insert(0, CategoryListDetail::TweenOf(tweens, [this] { return FillImage2AnchorX; }, [this](float v) { FillImage2AnchorX = v; }, 0.0f, 0.25));
  // The old picture leaves by one container width, fading on the way: 300 to the right or left
  // with the default width.
  changeSequence.Insert(0, CategoryListDetail::TweenOf(tweens, [this] { return CategoryImageX; }, [this](float v) { CategoryImageX = v; },
                                   leftToRight ? w : -w, 0.5));
  changeSequence.Insert(0, CategoryListDetail::TweenOf(tweens, [this] { return CategoryImageAlpha; }, [this](float v) { CategoryImageAlpha = v; }, 0.0f, 0.5));
  // Starting at 0.2 s and lasting 0.5 s, the incoming picture overlaps the outgoing one for 0.3 s
  // and gives the sequence its length of 0.7 s.
  changeSequence.Insert(0.2, CategoryListDetail::TweenOf(tweens, [this] { return CategoryImage2Position.x; },
                                     [this](float v) { CategoryImage2Position.x = v; }, 0.0f, 0.5));
  changeSequence.Insert(0.2, CategoryListDetail::TweenOf(tweens, [this] { return CategoryImage2Alpha; }, [this](float v) { CategoryImage2Alpha = v; }, 1.0f, 0.5));
  // The incoming picture and colour are handed to the shown pair, which returns to its resting
  // place as the incoming pair is switched off, so the next change starts from the same layout.
  // The flag falls last, when its listeners can already see the settled state.
  changeSequence.OnComplete([this] {
    CategoryImageX = 0;
    CategoryImageAlpha = 1;
    CategoryImageSprite = CategoryImage2Sprite;
    CategoryImage2Active = false;
    FillColor = Controllers::CategoryColorAt(context->categoryColors, configuration->Index());
    FillImageAnchorX = 1;
    FillImage2Active = false;
    isPlayingAnimation.SetValue(false);
  });
  changeSequence.Play();
}

// ---------------------------------------------------------------------------
// CategoryListConfiguration

template <class TGame>
bool BasicCategoryListConfiguration<TGame>::SplashMenuDone() const {
  // Both conditions matter: while the gallery menu is still moving in or out, it can be the
  // current one without being done.
  const auto& state = deps.menuState->CurrentMenuState().Value();
  return state.Current == deps.galleryMenu && state.TransitionState == ::Transitions::TransitionState::Done;
}

template <class TGame>
void BasicCategoryListConfiguration<TGame>::Start() {
  disposables.Add(ClickOnCategory.Subscribe([this](Item* item) {
    if (item && SplashMenuDone()) SelectCategoryAndDisplayLevelList(*item);
  }));
  disposables.Add(ClickOnBackButton.Subscribe([this](engine::rx::Unit) { ReturnToCategoryList(); }));
  if (deps.backKey) {
    // The key takes the same road as the back button once the menu is open, no popup is up and the
    // splash state is Level. A missing popup controller lets the key through, but a missing splash
    // state blocks it.
    disposables.Add(deps.backKey->Subscribe([this](engine::rx::Unit) {
      if (!SplashMenuDone()) return;
      if (deps.popups && deps.popups->CurrentPopupState().Value().TransitionState != ::Popups::PopupTransitionState::Closed) return;
      if (!deps.splashState || deps.splashState->CurrentState().Value() != SplashMenuState::Level) return;
      ClickOnBackButton.OnNext({});
    }));
  }
  // RefreshVisualElement fills items from the playable categories and the save, so the list is
  // first enabled when loading has completed.
  disposables.Add(deps.loadingCompleted->Subscribe([this](engine::rx::Unit) { Enabled.SetValue(true); }));
  if (deps.listItemAnimations) {
    disposables.Add(deps.listItemAnimations->AnimationRequests().Subscribe([this](const Animations::Entities::ListItemAnimationRequest& request) {
      switch (request.Type) {
        case Animations::Entities::AnimationType::CategoryCompleted:
          if (deps.lightVibration) deps.lightVibration->Vibrate();
          break;
        case Animations::Entities::AnimationType::SwipeCarouselLeftToRight:
        case Animations::Entities::AnimationType::SwipeCarouselRightToLeft: {
          // The swipe has already changed the controller's category when this request arrives, so
          // the current one is the one to slide in.
          const auto current = deps.categoryController->CurrentCategory().Value();
          // Swipes are taken only in the level view; without an entered item there is nothing to change.
          if (selectedItem && current.HasValue())
            selectedItem->ChangeCategory(current.Value(), request.Type == Animations::Entities::AnimationType::SwipeCarouselLeftToRight);
          break;
        }
        default:
          break;
      }
    }));
  }
  disposables.Add(deps.menuState->CurrentMenuState().Subscribe([this](const ::Transitions::MenuState& state) {
    ManualDragEnabled.SetValue(state.IsVisible(deps.galleryMenu));
  }));
  disposables.Add(deps.menuState->CurrentMenuState().Subscribe([this](const ::Transitions::MenuState& state) {
    if (!state.IsOpen(deps.galleryMenu)) return;
    // An entered item needs just its progress brought up to date, and its header bar glides to the
    // new value. Init would also rewrite its texts and picture.
    if (deps.categoryController->CurrentCategory().Value().HasValue() && selectedItem) {
      selectedItem->UpdateProgressBar();
    } else if (!selectedItem) {
      // The tiles were filled before the levels played since: they take the player's save again.
      ListApplyOnAllListElementsIntentSubject.OnNext([this](const std::vector<Plugins::RxInfiniteListV3::IndexedVisual<Item>>& items) {
        for (const auto& spawned : items) {
          Item& tile = *spawned.VisualElement;
          // Items that were never given a category are passed over.
          if (tile.CategoryConfiguration()) tile.Init(tile.CategoryConfiguration(), deps.currentUserSave->Value().UserSaveData);
        }
      });
    }
  }));
  if (deps.popupStates) {
    disposables.Add(deps.popupStates->Subscribe([this](const typename TGame::PopupStateValue& state) {
      // Forced, so that listeners hear of it even when the value is the same as before.
      ManualDragEnabled.SetValueAndForceNotify(state.TransitionState == ::Popups::PopupTransitionState::Closed);
    }));
  }
  StartElementIndex.SetValue(0);
  ListLinearDrag.SetValue(0.9f);
  ListGeometricDrag.SetValue(0.999f);
}

template <class TGame>
void BasicCategoryListConfiguration<TGame>::OnDestroy() {
  disposables.Dispose();
  selectedItemListening.Dispose();
  for (auto& [item, entry] : listening) {
    entry.select.Dispose();
    entry.back.Dispose();
  }
  listening.clear();
  hasSelectSequence = false;
  selectCategoryAnimationSequence.Kill();
  // Killed rather than completed: the end steps would move the item and switch the list on again
  // during its destruction.
  if (returnToCategoryListSequences) {
    for (auto& sequence : *returnToCategoryListSequences) sequence.Kill();
  }
}

// Drops an item's click subscriptions. For the entered item the select click goes but the entry
// stays in the map, because its back subscription is still in use.
template <class TGame>
void BasicCategoryListConfiguration<TGame>::CancelClickListening(Item& item) {
  auto it = listening.find(&item);
  if (it == listening.end()) return;
  it->second.select.Dispose();
  // The entered item keeps its back button.
  if (&item != selectedItem) {
    it->second.back.Dispose();
    listening.erase(it);
  }
}

template <class TGame>
void BasicCategoryListConfiguration<TGame>::SetDefaultWidth(Item& item) {
  engine::scene::RectTransform& rect = item.RootRectTransform();
  // Read before the anchors change, since the rectangle depends on them. The entered item comes
  // back stretched across its parent; with both anchors at one point the size delta is the size
  // itself, so the item is 350 wide again and keeps its height.
  const float height = rect.Rect().height;
  rect.SetAnchorMin({0.5f, 1});
  rect.SetAnchorMax({0.5f, 1});
  rect.SetSizeDelta({ITEM_WIDTH, height});
}

template <class TGame>
void BasicCategoryListConfiguration<TGame>::RefreshVisualElement(int index, Item& item, Reason reason) {
  const auto& list = deps.categoryController->PlayableCategories().Value();
  const int n = list ? static_cast<int>(list->size()) : 0;
  // The position flags and the size are set before the early return below, so a hidden item
  // carries them too. With five categories index 4 is the last; with none, index 0 is both first
  // and last.
  item.isFirst = index == 0;
  // An empty list still ends at its first item, so scrolling stops there.
  item.isLast = index + 1 == n || (n == 0 && index == 0);
  item.size = ITEM_HEIGHT;
  // Init reads the texts, colours and tweens from the context, so it must be in place first.
  item.context = deps.itemContext;
  SetDefaultWidth(item);
  // Any other reason, or an index outside the list, switches the item off and stops its clicks.
  // With three categories, index 3 ends here.
  if ((reason != Reason::Show && reason != Reason::ShowInstant) || index < 0 || index >= n) {
    item.GetGameObject().SetActive(false);
    CancelClickListening(item);
    return;
  }
  item.GetGameObject().SetActive(true);
  item.Init((*list)[static_cast<size_t>(index)].Value(), deps.currentUserSave->Value().UserSaveData);
  CancelClickListening(item);
  // This makes an empty entry for a new item or finds the one kept for the entered item. Its old
  // back subscription is disposed, or one back click would be passed on twice.
  Listening& entry = listening[&item];
  entry.back.Dispose();
  entry.back = item.BackButtonClicks.Subscribe([this](engine::rx::Unit) { ClickOnBackButton.OnNext({}); });
  // The click passes on the item rather than its index, so the category is read at the time of the
  // click, whatever the recycled item shows by then.
  entry.select = item.SelectCategoryButtonClicks.Subscribe([this, &item](engine::rx::Unit) { ClickOnCategory.OnNext(&item); });
}

template <class TGame>
void BasicCategoryListConfiguration<TGame>::SelectCategoryAndDisplayLevelList(Item& item) {
  // A return still running ends at once, its end steps included (and those of the steps it starts).
  if (returnToCategoryListSequences) {
    // Each sequence leaves the vector before Complete() runs, because the first one's end step
    // pushes the second into that same vector; the loop then finishes the second too. This has to
    // come before selectedItem is set below, as the first one's end step clears it.
    while (returnToCategoryListSequences && !returnToCategoryListSequences->empty()) {
      engine::tween::Sequence sequence = returnToCategoryListSequences->front();
      returnToCategoryListSequences->erase(returnToCategoryListSequences->begin());
      sequence.Complete();
    }
  }
  // Having no value marks the category as entered and lets ReturnToCategoryList start again.
  returnToCategoryListSequences.reset();
  // Set ahead of the carousel's UpdateCategories() at the end, which lays the names out around the
  // current category.
  deps.categoryController->SetCurrentCategory(typename TGame::Gallery::OptionalCategory(item.CategoryConfiguration(), true));
  selectedItemListening.Dispose();
  selectedItem = &item;
  selectedItemListening = item.IsPlayingAnimation().Subscribe([this](bool playing) { isPlayingHeaderAnimation.SetValue(playing); });
  if (item.AnimatorReceiver) item.AnimatorReceiver->TransformInHeaderSet();
  if (deps.hideHeader) deps.hideHeader->Dispatch();
  // selectedItem already points to this item, so just its select click is dropped and its back
  // button goes on working.
  CancelClickListening(item);
  SoftDisabled.SetValue(true);
  ManualDragEnabled.SetValueAndForceNotify(false);
  item.BackButtonActive = true;
  // The item leaves the container before that is switched off, or it would vanish with it. Passing
  // true keeps its place on screen, so the glide starts from where it was clicked.
  if (DuplicateRoot) item.RootRectTransform().SetParent(DuplicateRoot.Get(), true);
  if (Container) Container->GetGameObject().SetActive(false);
  ListApplyOnAllListElementsIntentSubject.OnNext([this, entered = &item](const std::vector<Plugins::RxInfiniteListV3::IndexedVisual<Item>>& items) {
    auto& tweens = *deps.tweens;
    const AnimationsDuration& durations = *deps.durations;
    hasSelectSequence = false;
    // The old sequence's kill step clears hasSelectSequence, so it has to go before the flag is
    // raised for the new one.
    selectCategoryAnimationSequence.Kill();
    engine::tween::Sequence sequence = tweens.CreateSequence();
    for (const auto& spawned : items) {
      Item& view = *spawned.VisualElement;
      if (&view != entered) {
        if (view.AnimatorReceiver) view.AnimatorReceiver->DisappearSet();
        continue;
      }
      engine::scene::RectTransform* rect = &view.RootRectTransform();
      const double move = durations.CategorySelectedItemMoveToHeaderPositionDuration;
      // Channel 1 is y: the item moves up to 0, the top edge its anchors are on, and x is not
      // touched.
      sequence.Insert(0, tweens.template ToChannel<engine::core::Vector2>([rect] { return rect->AnchoredPosition(); },
                                                   [rect](engine::core::Vector2 v) { rect->SetAnchoredPosition(v); }, 1, 0.0f, move));
      // As the anchors spread from the middle to 0 and 1, the size delta's x shrinks from 350 to
      // 0, so the item ends exactly as wide as its parent. The height is kept.
      sequence.Insert(0, tweens.To([rect] { return rect->SizeDelta(); }, [rect](engine::core::Vector2 v) { rect->SetSizeDelta(v); },
                                   engine::core::Vector2{0, rect->SizeDelta().y}, move));
      sequence.Insert(0, tweens.To([rect] { return rect->AnchorMin(); }, [rect](engine::core::Vector2 v) { rect->SetAnchorMin(v); }, engine::core::Vector2{0, 1}, move));
      sequence.Insert(0, tweens.To([rect] { return rect->AnchorMax(); }, [rect](engine::core::Vector2 v) { rect->SetAnchorMax(v); }, engine::core::Vector2{1, 1}, move));
    }
    // The captured references lead to the objects deps points to, not to locals of this call, so
    // they are still valid when the delay has passed.
    sequence.InsertCallback(static_cast<double>(durations.LevelListAppearDelay), [this, &tweens, &durations] {
      if (deps.levelList) deps.levelList->ShowFadeIn();
      if (engine::scene::CanvasGroup* fade = deps.listFade) {
        tweens.To([fade] { return fade->Alpha(); }, [fade](float a) { fade->SetAlpha(a); }, 0.0f,
                  static_cast<double>(durations.CategoryItemsDisappearDuration));
      }
    });
    // The carousel is asked for when the whole sequence has run, so a return that kills it earlier
    // never brings the carousel in.
    sequence.OnComplete([this] {
      if (deps.listItemAnimations) deps.listItemAnimations->ShowCarousel();
    });
    sequence.OnKill([this] { hasSelectSequence = false; });
    selectCategoryAnimationSequence = sequence;
    hasSelectSequence = true;
    selectCategoryAnimationSequence.Play();
  });
  // The names are laid out now, but Clear() disables them, so they stay out of sight until the
  // request at the end of the sequence.
  if (deps.carousel) {
    deps.carousel->ItemsRootActive = true;
    deps.carousel->UpdateCategories();
    deps.carousel->Clear();
  }
}

template <class TGame>
void BasicCategoryListConfiguration<TGame>::ReturnToCategoryList() {
  if (hasSelectSequence) {
    // Destroyed without its end: the carousel does not come in.
    hasSelectSequence = false;
    selectCategoryAnimationSequence.Kill();
  }
  // A value here means that a return has already begun or that no category was entered, so a
  // second back click does nothing.
  if (returnToCategoryListSequences) return;
  // An empty vector, unlike no value, marks the return as begun, even before its first sequence is
  // added.
  returnToCategoryListSequences.emplace();
  if (deps.levelList) deps.levelList->HideFadeOut();
  if (deps.showHeader) deps.showHeader->Dispatch();
  // Kept in a local for the end step, which clears selectedItem.
  Item* entered = selectedItem;
  auto& tweens = *deps.tweens;
  const AnimationsDuration& durations = *deps.durations;
  engine::tween::Sequence first = tweens.CreateSequence();
  if (entered) {
    engine::scene::RectTransform* rect = &entered->RootRectTransform();
    const double disappear = durations.CategoryItemsDisappearDuration;
    // The item rises by 100 from wherever it stands, from 0 to 100 when it had reached the top,
    // and fades out meanwhile.
    first.Insert(0, tweens.template ToChannel<engine::core::Vector2>([rect] { return rect->AnchoredPosition(); },
                                              [rect](engine::core::Vector2 v) { rect->SetAnchoredPosition(v); }, 1,
                                              rect->AnchoredPosition().y + 100, disappear));
    first.Insert(0, tweens.To([entered] { return entered->Alpha; }, [entered](float a) { entered->Alpha = a; }, 0.0f, disappear));
  } else {
    // With no entered item an interval of the same length keeps the timing, and the end step still
    // runs.
    first.AppendInterval(static_cast<double>(durations.CategoryItemsDisappearDuration));
  }
  first.OnComplete([this, entered, &tweens, &durations] {
    // The list is put back together in this order: the container is switched on, the item returns
    // to it, and the selection is cleared. From then on a refresh treats this item like the others
    // and can drop its back subscription.
    if (Container) Container->GetGameObject().SetActive(true);
    if (deps.carousel) deps.carousel->ItemsRootActive = false;
    if (entered && Container) entered->RootRectTransform().SetParent(Container.Get(), true);
    selectedItem = nullptr;
    selectedItemListening.Dispose();
    // Going through false makes the final true a real change that listeners are told of; setting
    // true over true would not be one. The soft disabling is lifted for this moment and put back
    // below.
    Enabled.SetValue(false);
    SoftDisabled.SetValue(false);
    Enabled.SetValue(true);
    // Dragging stays off and the list soft-disabled until the fade-in has ended.
    ManualDragEnabled.SetValue(false);
    SoftDisabled.SetValue(true);
    ListApplyOnAllListElementsIntentSubject.OnNext([this, &tweens, &durations](const std::vector<Plugins::RxInfiniteListV3::IndexedVisual<Item>>& items) {
      engine::tween::Sequence second = tweens.CreateSequence();
      // The item that was entered still has the header's stretched anchors, so the widths are
      // reset while the list is faded out.
      for (const auto& spawned : items) SetDefaultWidth(*spawned.VisualElement);
      if (engine::scene::CanvasGroup* fade = deps.listFade) {
        second.Insert(0, tweens.To([fade] { return fade->Alpha(); }, [fade](float a) { fade->SetAlpha(a); }, 1.0f,
                                   static_cast<double>(durations.CategoryItemsRepositionDuration)));
      } else {
        second.AppendInterval(static_cast<double>(durations.CategoryItemsRepositionDuration));
      }
      second.OnComplete([this] {
        ManualDragEnabled.SetValue(true);
        SoftDisabled.SetValue(false);
      });
      // Stored so that entering a category during the fade-in can complete it, and OnDestroy can
      // kill it.
      if (returnToCategoryListSequences) returnToCategoryListSequences->push_back(second);
      second.Play();
    });
  });
  // Stored before it plays, so a click during the return finds it and can finish it.
  returnToCategoryListSequences->push_back(first);
  first.Play();
}

template <class TGame>
void BasicCategoryListConfiguration<TGame>::HandleOverDragEvent(float overDrag) {
  // Before Construct() has supplied a tween manager, over-scrolling moves nothing.
  if (!deps.tweens) return;
  HandleOverDrag(*deps.tweens, OverDragTop.Get(), OverDragBottom.Get(), overDrag);
}


template <class TGame>
void BasicCategoryListConfiguration<TGame>::Update() {
  // Read at each update, so the flag can also be changed while the list is running.
  if (!FlipsOrientationOnRightShift) return;
  if (!this->GetScene().Manager().GetInput().GetKeyDown(engine::scene::KeyCode::RightShift)) return;
  using Plugins::RxInfiniteListV3::Orientation;
  // Whatever the present direction, if it is not Downwards the list turns to Downwards.
  ListReactiveOrientation.SetValue(ListReactiveOrientation.Value() == Orientation::Downwards ? Orientation::Upwards
                                                                                             : Orientation::Downwards);
}

}  // namespace Lettora::Scripts::Runtime::Levels::Components
