/*
 * Lays out the strip from cached text widths and moves it with tweens. SaveSizes measures the
 * playable names in both styles, GetItemsPositionAndSize turns those widths into positions around
 * a chosen middle, and slides and swipes take their targets from them. Widths must be saved before
 * a layout, since an unknown name counts as 0 wide. The slide and the swipe have a sequence and a
 * flag each, and isPlayingAnimation is meant to be true while either flag is set.
 */
#pragma once
/// The category carousel's members, for a game that instantiates it over its own category state.
#include <algorithm>

#include "game/levels/gallery/category_carousel.h"

namespace Lettora::Scripts::Runtime::Levels::Components {



// Five items give a middleIndex of 2. The tween manager is kept as a plain pointer and has to
// outlive the carousel.
template <class TGallery>
BasicCategoryCarouselExposer<TGallery>::BasicCategoryCarouselExposer(std::shared_ptr<Gallery> categoryController_,
                                                 std::shared_ptr<::Localization::ILocalizationManager> localization_,
                                                 std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted_,
                                                 std::shared_ptr<Animations::Entities::IListItemAnimationsController> listItemAnimations_,
                                                 engine::tween::TweenManager& tweens_, size_t itemCount, Measure measure_)
    : items(itemCount),
      categoryController(std::move(categoryController_)),
      localization(std::move(localization_)),
      loadingCompleted(std::move(loadingCompleted_)),
      listItemAnimations(std::move(listItemAnimations_)),
      tweens(&tweens_),
      measure(std::move(measure_)),
      middleIndex(static_cast<int>(static_cast<double>(itemCount) * 0.5)) {}

template <class TGallery>
BasicCategoryCarouselExposer<TGallery>::~BasicCategoryCarouselExposer() {
  // Subscriptions go first, so that no request can start a new sequence during the teardown.
  disposables.Dispose();
  // Their end steps must not reach a carousel that is gone.
  hasShowHide = hasAnimate = false;
  showHideSequence.Kill();
  animateSequence.Kill();
}

template <class TGallery>
void BasicCategoryCarouselExposer<TGallery>::Start() {
  // Measuring waits until loading has completed. After that, a change of the playable list
  // measures again before the layout, which reads the new widths.
  disposables.Add(loadingCompleted->Subscribe([this](engine::rx::Unit) {
    SaveSizes();
    disposables.Add(categoryController->PlayableCategories().Subscribe([this](const typename Gallery::CategoryList&) {
      SaveSizes();
      if (Current().HasValue()) SetFinalTextPos();
    }));
  }));
  disposables.Add(listItemAnimations->AnimationRequests().Subscribe([this](const Animations::Entities::ListItemAnimationRequest& request) {
    switch (request.Type) {
      case Animations::Entities::AnimationType::SwipeCarouselLeftToRight: Animate(true); break;
      case Animations::Entities::AnimationType::SwipeCarouselRightToLeft: Animate(false); break;
      case Animations::Entities::AnimationType::ShowCarousel: Show(); break;
      case Animations::Entities::AnimationType::HideCarousel: Hide(); break;
      default: break;
    }
  }));
}

template <class TGallery>
std::string BasicCategoryCarouselExposer<TGallery>::KeyOf(const OptionalCategory& category) {
  // A missing category and a null one both give the empty key, so they share one cached width and
  // count as the same category.
  return category.HasValue() && category.Value() ? category.Value()->Id() : std::string();
}

template <class TGallery>
std::string BasicCategoryCarouselExposer<TGallery>::GetCategoryName(const OptionalCategory& category) const {
  if (category.HasValue() && category.Value()) return localization->Get(category.Value()->LocalizationKeyName());
  return localization->Get("All_Categories_Name");
}

template <class TGallery>
void BasicCategoryCarouselExposer<TGallery>::SetupText(CategoryCarouselItemExposer& item, const OptionalCategory& category, bool selected) const {
  item.Text = GetCategoryName(category);
  item.SelectedFont = selected;
  item.FontSize = selected ? SelectedItemFontSize : UnselectedItemFontSize;
  item.TextWidth = measure ? measure(item.Text, item.SelectedFont, item.FontSize) : 0;
}

template <class TGallery>
void BasicCategoryCarouselExposer<TGallery>::SaveSizes() {
  // Clearing first drops the widths of categories no longer playable; without a list both maps
  // stay empty. A changed font size reaches the layout only through another call.
  categoryUnselectedSizes.clear();
  categorySelectedSizes.clear();
  const auto& list = categoryController->PlayableCategories().Value();
  if (!list) return;
  for (const auto& category : *list) {
    SetupText(utilItem, category, false);
    categoryUnselectedSizes[KeyOf(category)] = utilItem.TextWidth;
    SetupText(utilItem, category, true);
    categorySelectedSizes[KeyOf(category)] = utilItem.TextWidth;
  }
}

template <class TGallery>
float BasicCategoryCarouselExposer<TGallery>::GetTextSize(const OptionalCategory& category, bool selected) const {
  const auto& sizes = selected ? categorySelectedSizes : categoryUnselectedSizes;
  auto it = sizes.find(KeyOf(category));
  return it == sizes.end() ? 0.0f : it->second;
}

template <class TGallery>
float BasicCategoryCarouselExposer<TGallery>::GetTextSize(const OptionalCategory& category, const OptionalCategory& middle) const {
  return GetTextSize(category, KeyOf(category) == KeyOf(middle));
}

template <class TGallery>
float BasicCategoryCarouselExposer<TGallery>::GetTextSize(const OptionalCategory& category) const { return GetTextSize(category, Current()); }

template <class TGallery>
void BasicCategoryCarouselExposer<TGallery>::UpdateCategories() {
  if (items.empty()) return;
  const OptionalCategory current = Current();
  SetupText(items[static_cast<size_t>(middleIndex)], current, true);
  OptionalCategory previous = current;
  OptionalCategory next = current;
  // Walks outwards, one category per side and step. With five items and a ring of A, B, C where B
  // is current, the strip reads C, A, B, C, A: names repeat on a short ring.
  for (int k = 1; k <= middleIndex; ++k) {
    previous = categoryController->GetPreviousPlayableCategory(previous);
    next = categoryController->GetNextPlayableCategory(next);
    SetupText(items[static_cast<size_t>(middleIndex - k)], previous, false);
    if (static_cast<size_t>(middleIndex + k) < items.size()) SetupText(items[static_cast<size_t>(middleIndex + k)], next, false);
  }
}

// Places centres outwards from 0 at index t, with SPACE between neighbouring edges. With a
// selected middle 200 wide, the name before it 100 and the one before that 80, the left positions
// are -(200 + 100) / 2 - 30 = -180 and -180 - (100 + 80) / 2 - 30 = -300.
template <class TGallery>
std::vector<float> BasicCategoryCarouselExposer<TGallery>::GetItemsPositionAndSize(int t, const OptionalCategory& middle) const {
  const int count = static_cast<int>(items.size());
  std::vector<float> positions(items.size(), 0.0f);
  // Animate can pass an index just outside the strip: with a single item, t is -1 or 1. The middle
  // is then not stored, but the walk still starts from it and places the item that exists.
  auto put = [&](int index, float value) {
    if (index >= 0 && index < count) positions[static_cast<size_t>(index)] = value;
  };
  put(t, 0);
  float s = 0;
  OptionalCategory x = middle;
  for (int i = std::min(t, count) - 1; i >= 0; --i) {
    const float a = GetTextSize(x, middle);
    x = categoryController->GetPreviousPlayableCategory(x);
    const float b = GetTextSize(x, false);
    s -= (a + b) / 2 + SPACE;
    put(i, s);
  }
  s = 0;
  x = middle;
  for (int j = std::max(t, -1); j <= count - 2; ++j) {
    const float a = GetTextSize(x, middle);
    x = categoryController->GetNextPlayableCategory(x);
    const float b = GetTextSize(x, false);
    s += (a + b) / 2 + SPACE;
    put(j + 1, s);
  }
  return positions;
}

template <class TGallery>
void BasicCategoryCarouselExposer<TGallery>::SetFinalTextPos() {
  UpdateCategories();
  const std::vector<float> positions = GetItemsPositionAndSize(middleIndex, Current());
  for (size_t i = 0; i < items.size(); ++i) items[i].X = positions[i];
}

template <class TGallery>
void BasicCategoryCarouselExposer<TGallery>::Show() { Slide(true); }

template <class TGallery>
void BasicCategoryCarouselExposer<TGallery>::Hide() { Slide(false); }

// With positions[0] at -300 the shift is -600, so items come in from 600 to the right of their
// places and leave 600 to the right. Hiding starts from the current X, so it continues from
// wherever a running show has got to.
template <class TGallery>
void BasicCategoryCarouselExposer<TGallery>::Slide(bool in) {
  hasShowHide = false;
  // Killed before the new flag is set below, because the old sequence's kill step resets
  // hasShowHide.
  showHideSequence.Kill();
  const std::vector<float> positions = GetItemsPositionAndSize(middleIndex, Current());
  const float shift = 2 * (positions.empty() ? 0.0f : positions[0]);
  engine::tween::Sequence sequence = tweens->CreateSequence();
  for (size_t i = 0; i < items.size(); ++i) {
    // The tweens keep pointers into items, so the vector must not be resized while a sequence
    // runs.
    CategoryCarouselItemExposer* item = &items[i];
    if (in) item->X = positions[i] - shift;
    const float target = in ? positions[i] : item->X - shift;
    sequence.Insert(0, tweens->To([item] { return item->X; }, [item](float v) { item->X = v; }, target,
                                  static_cast<double>(SHOW_CAROUSEL_DURATION)));
  }
  sequence.OnKill([this] {
    hasShowHide = false;
    isPlayingAnimation.SetValue(hasAnimate);
  });
  showHideSequence = sequence;
  hasShowHide = true;
  isPlayingAnimation.SetValue(true);
  showHideSequence.Play();
}

template <class TGallery>
void BasicCategoryCarouselExposer<TGallery>::Animate(bool toRight) {
  hasAnimate = false;
  animateSequence.Kill();
  // Current() has to be the new category already, while its name still sits in item t beside the
  // middle. With five items, a shift to the right takes item 1, the previous name, to 0 and
  // enlarges it.
  const int t = toRight ? middleIndex - 1 : middleIndex + 1;
  const std::vector<float> positions = GetItemsPositionAndSize(t, Current());
  engine::tween::Sequence sequence = tweens->CreateSequence();
  for (size_t i = 0; i < items.size(); ++i) {
    CategoryCarouselItemExposer* item = &items[i];
    const float size = static_cast<int>(i) == t ? SelectedItemFontSize : UnselectedItemFontSize;
    sequence.Insert(0, tweens->To([item] { return item->FontSize; }, [item](float v) { item->FontSize = v; }, size,
                                  static_cast<double>(CHANGE_ITEM_DURATION)));
    sequence.Insert(0, tweens->To([item] { return item->X; }, [item](float v) { item->X = v; }, positions[i],
                                  static_cast<double>(CHANGE_ITEM_DURATION)));
  }
  // Deals the names out again, so that the middle item carries the current name at 0, ready for
  // the next swipe.
  sequence.OnComplete([this] { SetFinalTextPos(); });
  sequence.OnKill([this] {
    hasAnimate = false;
    isPlayingAnimation.SetValue(hasShowHide);
  });
  animateSequence = sequence;
  hasAnimate = true;
  isPlayingAnimation.SetValue(true);
  animateSequence.Play();
}

// The slide's kill step clears hasShowHide, so the swipe's kill step after it publishes false.
// None of the members here sets Enabled back to true.
template <class TGallery>
void BasicCategoryCarouselExposer<TGallery>::Clear() {
  showHideSequence.Kill();
  animateSequence.Kill();
  for (auto& item : items) item.Enabled = false;
}

}  // namespace Lettora::Scripts::Runtime::Levels::Components
