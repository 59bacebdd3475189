// The list item animation requests: the ones a first win makes (and the
// category it completes), the level unlocks by source, the carousel's and the
// swipes' requests in order, and that a subscriber sees only later requests.
#include "game/levels/gallery/list_item_animations_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/levels/gallery/gallery_test_kit.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"

namespace Lettora::Scripts::Runtime::Animations::Entities {
namespace list_item_animations_test {

using Levels::gallery_kit::Gallery;
using Request = std::pair<AnimationType, std::string>;
using Won = ::Transitions::EndGameResult<Levels::LevelConfigData, float>;

// Runs the shipped controller over a test gallery and records what it asks for. Wins, unlocks and
// the header event are fed in by hand, and the requests gather in `seen` for a test to compare.
struct AnimationsBed {
  explicit AnimationsBed(const std::vector<Levels::gallery_kit::GalleryCategory>& categories) : gallery(categories) {
    // No categories, swipe listener or menu state are given, so the controller does not subscribe
    // to category changes; swipe requests come only from calling the two swipe methods directly.
    controller = std::make_shared<ListItemAnimationsController>(ListItemAnimationsController::Dependencies{
        .newLevelCompleted = wins, .configuration = gallery.configuration, .currentSave = gallery.save,
        .levelUnlocks = gallery.unlocked, .galleryHeaderShown = header});
    controller->Initialize();
    watch = controller->AnimationRequests().Subscribe(
        [this](const ListItemAnimationRequest& request) { seen.emplace_back(request.Type, request.Id); });
  }
  // `seen` is declared last and so destroyed first; the watch, which writes to it, is ended here
  // while it still exists, and then the controller drops its own subscriptions.
  ~AnimationsBed() {
    watch.Dispose();
    controller->Dispose();
  }
  // `index` counts from 0, so ("animals", 1) wins animals2. Only the result is pushed and the save
  // is left as it is, so a test fills the save first: the controller reads it to decide whether
  // the category is complete.
  void Win(const std::string& category, size_t index) {
    wins->Push(Won(::User::UserLevelStatus::WinPerfect, gallery.Named(category)->Levels()[index], 3.0f, 3));
  }

  Gallery gallery;
  std::shared_ptr<::Transitions::testkit::PushStream<ListItemAnimationsController::NewLevelCompleted>> wins =
      std::make_shared<::Transitions::testkit::PushStream<ListItemAnimationsController::NewLevelCompleted>>();
  std::shared_ptr<Levels::WantToShowGalleryAllCategoriesHeaderStream> header =
      std::make_shared<Levels::WantToShowGalleryAllCategoriesHeaderStream>();
  std::shared_ptr<ListItemAnimationsController> controller;
  engine::rx::Disposable watch;
  std::vector<Request> seen;
};

TEST(ListItemAnimations, AFirstWinAsksForItsLevelThenForTheCategoryItCompleted) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, ::User::UserLevelStatus>> saved;
    std::vector<Request> requests;
  };
  // Both cases win animals2 and differ only in the save: with animals1 saved too the category
  // request follows, without it the level request stands alone.
  const std::vector<Case> cases{
      {"the last open level of its category",
       {{"animals1", ::User::UserLevelStatus::WinPerfect}, {"animals2", ::User::UserLevelStatus::WinPerfect}},
       {{AnimationType::LevelCompleted, "animals2"}, {AnimationType::CategoryCompleted, "animals"}}},
      {"a level still open in its category", {{"animals2", ::User::UserLevelStatus::WinPerfect}},
       {{AnimationType::LevelCompleted, "animals2"}}},
  };
  for (const Case& c : cases) {
    // food has no saved wins in either case, which shows that only the won level's own category is
    // checked.
    AnimationsBed bed({{"animals", 2}, {"food", 3}});
    bed.gallery.Saved(c.saved);
    bed.Win("animals", 1);
    EXPECT_EQ(bed.seen, c.requests) << c.name;
  }
}

TEST(ListItemAnimations, LevelUnlocksTheHeaderTheCarouselAndTheSwipesAskInOrder) {
  AnimationsBed bed({{"animals", 2}});
  // animals2 is unlocked before animals1 to show that requests follow the order of the events, and
  // the source alone picks the animation type.
  bed.gallery.unlocked->UnlockContent("animals2", UnlockableContents::UnlockSource::CompletedLevels);
  bed.gallery.unlocked->UnlockContent("animals1", UnlockableContents::UnlockSource::RewardedAd);
  bed.header->Dispatch();
  bed.controller->ShowCarousel();
  bed.controller->ShowCarousel();  // a repeat is a request too
  bed.controller->AddLeftSwipeAnimations();
  bed.controller->AddRightSwipeAnimations();
  // Two unlocks, one header, two ShowCarousel calls and three requests for each swipe make eleven.
  EXPECT_EQ(bed.seen, (std::vector<Request>{{AnimationType::LevelUnlockCompletedRequiredLevels, "animals2"},
                                            {AnimationType::LevelUnlockRewardedAd, "animals1"},
                                            {AnimationType::HideCarousel, "Carousel"},
                                            {AnimationType::ShowCarousel, "Carousel"},
                                            {AnimationType::ShowCarousel, "Carousel"},
                                            {AnimationType::SwipeCarouselRightToLeft, "Carousel"},
                                            {AnimationType::HideLevelListRightToLeft, "LevelPrevious"},
                                            {AnimationType::DisplayLevelListRightToLeft, "LevelCurrent"},
                                            {AnimationType::SwipeCarouselLeftToRight, "Carousel"},
                                            {AnimationType::HideLevelListLeftToRight, "LevelPrevious"},
                                            {AnimationType::DisplayLevelListLeftToRight, "LevelCurrent"}}));

  // The latest request stays in the property, but a late subscriber hears only the next one.
  EXPECT_EQ(bed.controller->LastAnimationItem().Value().Type, AnimationType::DisplayLevelListLeftToRight);
  std::vector<AnimationType> late;
  // Subscribing replays the property's current value, and the controller's Skip(1) drops it, so
  // the earlier requests leave `late` empty.
  auto lateWatch = bed.controller->AnimationRequests().Subscribe(
      [&](const ListItemAnimationRequest& request) { late.push_back(request.Type); });
  EXPECT_TRUE(late.empty());
  bed.controller->ShowCarousel();
  EXPECT_EQ(late, std::vector<AnimationType>{AnimationType::ShowCarousel});
  // `late` goes out of scope before `bed` and its controller, so the subscription that refers to
  // it is ended by hand.
  lateWatch.Dispose();
}

}  // namespace list_item_animations_test
}  // namespace Lettora::Scripts::Runtime::Animations::Entities
