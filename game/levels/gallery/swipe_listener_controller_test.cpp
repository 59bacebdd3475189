/*
 * Checks when sideways swipes are accepted and how a change of category turns into swipe
 * animations. The first tests drive the swipe controller through plain flags, animator events and
 * popup states, and read the outcome from the one listener it switches. The later ones check the
 * direction rule by itself, then run the animations controller on a gallery of categories with the
 * listener set by hand. Both controllers must be initialized before events are sent, since that is
 * when they subscribe, and disposed while the objects their callbacks use still exist.
 */
#include "game/levels/gallery/swipe_listener_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/levels/gallery/gallery_test_kit.h"
#include "game/levels/gallery/list_item_animations_controller.h"
#include "game/levels/level_service.h"

namespace Lettora::Scripts::Runtime::Levels {
namespace {

using Animations::Entities::AnimationType;
using Animations::Entities::ListItemAnimationRequest;
using ::Transitions::testkit::PushStream;
using SwipeController = BasicSwipeListenerController<ShippedLevelListGame>;
using PopupStateValue = ShippedLevelListGame::PopupStateValue;

/// The swipe listener's inputs as plain flags and animator events, with the controller over them.
struct SwipeFixture {
  SwipeFixture() {
    // The listener starts disabled: an active, idle list is what enables it.
    active.SetValue(true);
    // The inputs hold raw pointers to this fixture's own members, so the fixture must not be
    // copied or moved while the controller is in use.
    SwipeController::Inputs inputs;
    inputs.carouselPlaying = &carousel;
    inputs.headerPlaying = &header;
    inputs.levelListActive = &active;
    inputs.levelListDragging = &dragging;
    inputs.levelListAnimator = &listAnimator;
    inputs.levelMenuAnimator = &menuAnimator;
    inputs.popupStates = popups;
    inputs.playingLevelListItemAnimation = itemAnimation;
    controller = std::make_shared<SwipeController>(listener, std::move(inputs));
    // Subscribing to a flag runs the check at once with its current value, so the listener is
    // already enabled when the constructor returns.
    controller->Initialize();
  }
  // Ends the subscriptions while the flags and dispatchers they were made on are still alive.
  ~SwipeFixture() { controller->Dispose(); }

  engine::rx::ReactiveProperty<bool> carousel{false};
  engine::rx::ReactiveProperty<bool> header{false};
  engine::rx::ReactiveProperty<bool> active{false};
  engine::rx::ReactiveProperty<bool> dragging{false};
  Components::ShowHideLeftRightDispatcher listAnimator;
  Components::ListLevelMenuDispatcher menuAnimator;
  std::shared_ptr<PushStream<ShippedLevelListGame::Popups>> popups = std::make_shared<PushStream<ShippedLevelListGame::Popups>>();
  std::shared_ptr<PlayingLevelListItemAnimationStream> itemAnimation = std::make_shared<PlayingLevelListItemAnimationStream>();
  std::shared_ptr<SwipeListener> listener = std::make_shared<SwipeListener>();
  std::shared_ptr<SwipeController> controller;
};

// The controller reads only TransitionState, and counts every value except Closed as a popup on
// screen.
PopupStateValue Popup(::Popups::PopupTransitionState state) {
  PopupStateValue value;
  value.TransitionState = state;
  return value;
}

TEST(SwipeListenerController, EachOfItsEightConditionsAloneSwitchesTheSwipeOffAndItsEndSwitchesItBackOn) {
  using F = SwipeFixture;
  struct Case {
    const char* condition;
    std::function<void(F&)> block;
    std::function<void(F&)> release;
  };
  // Conditions driven by more than one event have a row for each: either slide-out direction sets
  // the same flag, and either of the two shown events clears it. The three popup rows show that
  // opening and closing block the swipe just as an open popup does.
  const Case cases[] = {
      {"1 the level list is not active", [](F& f) { f.active.SetValue(false); }, [](F& f) { f.active.SetValue(true); }},
      {"2 the level list is dragged", [](F& f) { f.dragging.SetValue(true); }, [](F& f) { f.dragging.SetValue(false); }},
      {"3a the list leaves to the right", [](F& f) { f.listAnimator.BaseLayerHideLeftToRightEnterSubject.OnNext({}); },
       [](F& f) { f.listAnimator.BaseLayerDummyTransitionShownEnterSubject.OnNext({}); }},
      {"3b the list leaves to the left", [](F& f) { f.listAnimator.BaseLayerHideRightToLeftEnterSubject.OnNext({}); },
       [](F& f) { f.listAnimator.BaseLayerShownEnterSubject.OnNext({}); }},
      {"4 an item plays its animation", [](F& f) { f.itemAnimation->Dispatch(true); }, [](F& f) { f.itemAnimation->Dispatch(false); }},
      {"5 the category's completion plays", [](F& f) { f.menuAnimator.BaseLayerCompleteCategoryEnterSubject.OnNext({}); },
       [](F& f) { f.menuAnimator.BaseLayerCategoryCompletedEnterSubject.OnNext({}); }},
      {"6 the carousel moves", [](F& f) { f.carousel.SetValue(true); }, [](F& f) { f.carousel.SetValue(false); }},
      {"7 the header tile changes category", [](F& f) { f.header.SetValue(true); }, [](F& f) { f.header.SetValue(false); }},
      {"8a a popup opens", [](F& f) { f.popups->Push(Popup(::Popups::PopupTransitionState::Opening)); },
       [](F& f) { f.popups->Push(Popup(::Popups::PopupTransitionState::Closed)); }},
      {"8b a popup is open", [](F& f) { f.popups->Push(Popup(::Popups::PopupTransitionState::Opened)); },
       [](F& f) { f.popups->Push(Popup(::Popups::PopupTransitionState::Closed)); }},
      {"8c a popup closes", [](F& f) { f.popups->Push(Popup(::Popups::PopupTransitionState::Closing)); },
       [](F& f) { f.popups->Push(Popup(::Popups::PopupTransitionState::Closed)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    SwipeFixture f;
    // Without this check a listener that was never enabled would pass the blocked expectation
    // below for the wrong reason.
    ASSERT_TRUE(f.listener->Enabled()) << "an active, idle list takes swipes";
    c.block(f);
    EXPECT_FALSE(f.listener->Enabled());
    c.release(f);
    EXPECT_TRUE(f.listener->Enabled());
  }
}

TEST(SwipeListenerController, TwoConditionsAtOnceKeepTheSwipeOffUntilBothEnd) {
  SwipeFixture f;
  f.itemAnimation->Dispatch(true);
  f.popups->Push(Popup(::Popups::PopupTransitionState::Opened));
  // Each event recomputes the whole condition rather than enabling the listener directly: the item
  // flag is now false, but popupDisplayed is still true, so the result stays false.
  f.itemAnimation->Dispatch(false);
  EXPECT_FALSE(f.listener->Enabled()) << "the popup still holds it off";
  f.popups->Push(Popup(::Popups::PopupTransitionState::Closed));
  EXPECT_TRUE(f.listener->Enabled());
}

TEST(SwipeListenerController, BeforeTheListIsShownTheSwipeStaysOff) {
  engine::rx::ReactiveProperty<bool> inactive{false};
  auto listener = std::make_shared<SwipeListener>();
  SwipeController::Inputs inputs;
  // The other inputs stay null: the controller subscribes to none of them and reads a null flag as
  // false, so levelListActive alone decides the result.
  inputs.levelListActive = &inactive;
  SwipeController controller(listener, inputs);
  controller.Initialize();
  EXPECT_FALSE(listener->Enabled());
  inactive.SetValue(true);
  EXPECT_TRUE(listener->Enabled());
  controller.Dispose();
}

TEST(ListItemAnimationsSwipeDirection, FollowsTheStepAroundTheRing) {
  using Controller = Animations::Entities::ListItemAnimationsController;
  // `from` and `to` are category indices counted from 1, and `last` is the highest playable one.
  // From 1 the answer is to <= last / 2 in whole numbers. Of 5 the half is 2, so 2 goes left and 5
  // goes right; of 3 the half is 1, so 2 and 3 both go right. Arriving at 1 goes left only from
  // the last: 3 to 1 of 3 does, 2 to 1 of 3 does not.
  struct Case {
    int32_t from, to, last;
    bool left;
  };
  // Five categories: a forward step and the wrap from the last to the first go left.
  const Case cases[] = {{2, 3, 5, true},  {3, 2, 5, false}, {5, 1, 5, true},  {1, 5, 5, false},
                        {1, 2, 5, true},  {1, 2, 3, false}, {1, 3, 3, false}, {3, 1, 3, true},
                        {2, 1, 3, false}, {1, 2, 2, false}, {2, 1, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to) + " of " + std::to_string(c.last));
    // SwipeGoesLeft takes the new index first, so the row's order is swapped here.
    EXPECT_EQ(Controller::SwipeGoesLeft(c.to, c.from, c.last), c.left);
  }
}

// A change of category is animated as a swipe only while the swipe listener
// takes swipes and the list's menu is open: a choice in the gallery (listener
// off) or a level loaded elsewhere asks for nothing.
TEST(ListItemAnimationsSwipe, AChangeOfCategoryIsASwipeOnlyWhileTheListenerIsOnAndTheMenuOpen) {
  using Controller = Animations::Entities::ListItemAnimationsController;
  gallery_kit::Gallery gallery({{"a", 2}, {"b", 2}, {"c", 2}, {"d", 2}, {"e", 2}});
  auto wins = std::make_shared<PushStream<Controller::NewLevelCompleted>>();
  auto swipe = std::make_shared<SwipeListener>();
  // The controller subscribes to category changes only when categories, swipeListener and
  // menuState are all given. The unlock and header streams are optional and left out.
  auto controller = std::make_shared<Controller>(Controller::Dependencies{.newLevelCompleted = wins,
                                                                          .configuration = gallery.configuration,
                                                                          .currentSave = gallery.save,
                                                                          .categories = gallery.controller,
                                                                          .swipeListener = swipe,
                                                                          .menuState = gallery.menu});
  controller->Initialize();
  std::vector<std::pair<AnimationType, std::string>> seen;
  auto watch = controller->AnimationRequests().Subscribe(
      [&](const ListItemAnimationRequest& request) { seen.emplace_back(request.Type, request.Id); });
  gallery.menu->Open(::Transitions::MenuType::LevelMenu);

  gallery.Enter("b");
  EXPECT_TRUE(seen.empty()) << "chosen in the gallery, the listener off";
  swipe->SetEnabled(true);
  // Neither b nor c is the first category, so the direction comes from comparing their indices:
  // forward goes left, back goes right.
  gallery.controller->SetNextCategoryToCurrent();
  const std::vector<std::pair<AnimationType, std::string>> left = {{AnimationType::SwipeCarouselRightToLeft, "Carousel"},
                                                                   {AnimationType::HideLevelListRightToLeft, "LevelPrevious"},
                                                                   {AnimationType::DisplayLevelListRightToLeft, "LevelCurrent"}};
  EXPECT_EQ(seen, left) << "b to c";
  seen.clear();
  gallery.controller->SetPreviousCategoryToCurrent();
  const std::vector<std::pair<AnimationType, std::string>> right = {{AnimationType::SwipeCarouselLeftToRight, "Carousel"},
                                                                    {AnimationType::HideLevelListLeftToRight, "LevelPrevious"},
                                                                    {AnimationType::DisplayLevelListLeftToRight, "LevelCurrent"}};
  EXPECT_EQ(seen, right) << "c to b";
  seen.clear();
  // The listener is still enabled, so the lack of requests for d comes from the menu check alone.
  gallery.menu->Open(::Transitions::MenuType::InGameMenu);
  gallery.Enter("d");
  EXPECT_TRUE(seen.empty()) << "the list's menu closed";
  watch.Dispose();
  controller->Dispose();
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Levels
