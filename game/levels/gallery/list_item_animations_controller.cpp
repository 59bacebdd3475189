/*
 * Turns game events and swipes into animation requests, which all pass through one stored value
 * that subscribers listen to. That value keeps only the newest request, so a listener has to be
 * subscribed before a request is made. InitializeController connects the event sources; the swipe
 * methods are called directly.
 */
#include "game/levels/gallery/list_item_animations_controller.h"

#include "engine/rx/skip.h"
#include "foundations/result/argument_errors.h"
#include "game/levels/category_rules.h"

namespace Lettora::Scripts::Runtime::Animations::Entities {

// The skip applies to each subscription separately, so a late subscriber misses only the request
// stored at that moment.
engine::rx::Observable<ListItemAnimationRequest> ListItemAnimationsController::AnimationRequests() const {
  return last.AsObservable() | engine::rx::Skip(1);
}

// Notification is forced so that two equal requests in a row, such as the same level completed
// twice, both reach the listeners.
void ListItemAnimationsController::Request(std::string_view id, AnimationType type) {
  last.SetValueAndForceNotify(ListItemAnimationRequest{type, std::string(id)});
}

// The requests go out one by one in this order: the carousel, the list that leaves, then the list
// that comes in. All three must name the same direction.
void ListItemAnimationsController::AddLeftSwipeAnimations() {
  Request(CarouselAnimationKey, AnimationType::SwipeCarouselRightToLeft);
  Request(PreviousLevelAnimationKey, AnimationType::HideLevelListRightToLeft);
  Request(CurrentLevelAnimationKey, AnimationType::DisplayLevelListRightToLeft);
}

void ListItemAnimationsController::AddRightSwipeAnimations() {
  Request(CarouselAnimationKey, AnimationType::SwipeCarouselLeftToRight);
  Request(PreviousLevelAnimationKey, AnimationType::HideLevelListLeftToRight);
  Request(CurrentLevelAnimationKey, AnimationType::DisplayLevelListLeftToRight);
}

// The gallery header and level unlock sources may be null and are then left out, but the completed
// level source is required.
void ListItemAnimationsController::InitializeController() {
  if (deps.galleryHeaderShown) {
    Disposable.Add(deps.galleryHeaderShown->Subscribe(
        [this](const Levels::WantToShowGalleryAllCategoriesHeader&) { Request(CarouselAnimationKey, AnimationType::HideCarousel); }));
  }
  Disposable.Add(deps.newLevelCompleted->Subscribe(
      [this](const ::Transitions::EndGameResult<Levels::LevelConfigData, float>& result) { OnLevelCompleted(result); }));
  if (deps.levelUnlocks) {
    // The content unlocked last before this subscription is skipped, so only later unlocks are
    // animated.
    Disposable.Add((deps.levelUnlocks->LastUnlockedContent().AsObservable() | engine::rx::Skip(1))
                       .Subscribe([this](const UnlockableContents::UnlockableContent& unlocked) {
                         switch (unlocked.Source) {
                           case UnlockableContents::UnlockSource::CompletedLevels:
                             Request(unlocked.Id, AnimationType::LevelUnlockCompletedRequiredLevels);
                             break;
                           case UnlockableContents::UnlockSource::RewardedAd:
                             Request(unlocked.Id, AnimationType::LevelUnlockRewardedAd);
                             break;
                           default:
                             throw Brovik::Common::ArgumentOutOfRangeException("source", "Unknown unlock source");
                         }
                       }));
  }
}

// The level's own request always precedes its category's. A missing configuration or save, or a
// category the configuration lacks, ends the method after the level's request.
void ListItemAnimationsController::OnLevelCompleted(const ::Transitions::EndGameResult<Levels::LevelConfigData, float>& result) {
  if (!result.CompletedLevel) return;
  const auto& level = *result.CompletedLevel;
  Request(level.Id(), AnimationType::LevelCompleted);
  const auto& configuration = deps.configuration->Value();
  const auto& save = deps.currentSave->Value().UserSaveData;
  if (!configuration || !save || !configuration->ContainsCategory(level.CategoryId())) return;
  const auto& category = configuration->GetCategoryConfiguration(level.CategoryId());
  // Completion is judged from the save as it stands when the event arrives.
  if (category && Helpers::CategoryHelper::IsCategoryCompleted(*category, *save)) {
    Request(level.CategoryId(), AnimationType::CategoryCompleted);
  }
}

}  // namespace Lettora::Scripts::Runtime::Animations::Entities
