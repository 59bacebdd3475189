/*
 * Tests the two-to-a-row level list, its single items, the over-drag marker and the category
 * header on a simulated scene and clock. A test sets up a gallery of categories and saved results,
 * moves it by entering a category, pushing a request or putting an animator in a state, then reads
 * back triggers, colours, rows or scales. Time passes only when the test bed runs frames or is
 * advanced, so the checks around a delay are exact about which side they fall on. Whole-list tests
 * share LevelListScene and header tests share HeaderBed, while item tests build one item by hand.
 */
#include "game/levels/gallery/level_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/rect_mask.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/test_kit.h"
#include "engine/testing/test_bed.h"
#include "game/levels/gallery/gallery_test_kit.h"
#include "game/levels/gallery/over_drag.h"
#include "ui/lists/infinite/infinite_list_installer.h"

namespace Lettora::Scripts::Runtime::Levels {
namespace {

using namespace gallery_kit;
using Animations::Entities::AnimationType;
using Plugins::RxInfiniteListV3::RefreshReason;
using Row = TwoLevelsListItemExposer;
using User::UserLevelStatus;

using Triggers = std::vector<std::string>;

/// The level list in a 400-wide mask at the screen's centre, over a gallery.
struct LevelListScene {
  // The default mask of 1000 shows five rows of 180 (900) without scrolling, so a category of up
  // to ten levels is in view at once. A test that needs scrolling passes a lower mask.
  explicit LevelListScene(std::vector<GalleryCategory> categories, float maskHeight = 1000)
      : gallery(std::move(categories)) {
    using namespace engine::scene;
    context->localization = Texts(bed, "Level_List_Completion,{0} of {1}\n");
    context->lightVibration = vibration;
    context->unlockedLevels = gallery.unlocked;
    context->levelClicks = clicks;
    context->tweens = &bed.Tweens();
    context->categoryColors = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    context->categoryAltColors = {{0, 0, 1, 1}, {1, 1, 0, 1}};
    // Rows are 180 high, pinned to the top of the container with their pivot in the middle. Tests
    // rely on that height: the expected row size is 180, and the scrolling test takes 90 as half a
    // row.
    auto row = std::make_shared<Prefab>("Row", true, [](SceneBuilder&, GameObject& root) {
      UiRect{{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {400, 180}}.ApplyTo(*root.GetRectTransform());
      auto& view = root.AddComponent<Row>();
      view.ItemAnimators = {AddLevelItemAnimator(root.GetScene().CreateObject("Left", &root.GetTransform())),
                            AddLevelItemAnimator(root.GetScene().CreateObject("Right", &root.GetTransform()))};
    });
    // The first callback builds the scene and the second fills the container. The name given to
    // Bind at the end of the first has to be the one the list installer gets in the second, as it
    // is the only link between the configuration and the list.
    bed.Load(
        [&](SceneBuilder& b) {
          // The canvas scales with the screen's width, so a length in layout units is not one in
          // world units. Tests that compare world positions multiply by the lossy scale for this
          // reason.
          Canvas& canvas = b.AddCanvas("Menu", {.referenceResolution = {1080, 1920}, .matchWidthOrHeight = 0});
          GameObject& maskObject = b.Ui("Mask", canvas.GetGameObject(), UiRect::At({0, 0}, {400, maskHeight}));
          auto& mask = maskObject.AddComponent<RectMask2D>();
          GameObject& containerObject = b.Ui("Container", maskObject, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, maskHeight}});
          GameObject& top = b.Ui("OverDragTop", canvas.GetGameObject());
          GameObject& configObject = b.Ui("LevelList", canvas.GetGameObject());
          conf = &configObject.AddComponent<LevelListConfiguration>();
          conf->Prefab = row;
          conf->Container = containerObject.GetRectTransform();
          conf->Mask = &mask;
          conf->ListCanvasScaler = canvas.GetGameObject().GetComponent<CanvasScaler>();
          // The two animators need scene objects, which exist only while the scene is being built.
          // They are therefore optionals filled here, before the configuration takes pointers into
          // them.
          levelMenu.emplace(b.Object("LevelMenuAnimator"), "ListLevelMenu");
          showHide.emplace(b.Object("ShowHideAnimator"), "ShowHideLeftRight");
          conf->LevelMenuAnimator = levelMenu->receiver;
          conf->ShowHideReceiver = showHide->receiver;
          conf->ShowHideDispatcher = showHide->dispatcher;
          conf->OverDragTop = top.GetRectTransform();
          b.Bind("Splash/LevelList", *conf);
        },
        [this](engine::di::Container& c) {
          c.Bind<engine::rx::MainThreadScheduler>().FromInstance(Borrow(bed.Rx()));
          c.Bind<ILevelService>().FromInstance(gallery.levelService);
          c.Bind<::Common::Vibrations::Runtime::ISimpleLightVibrationStream>().FromInstance(vibration);
          c.Bind<SaveProperty>().FromInstance(gallery.save);
          c.Bind<::Transitions::ICurrentMenuStateController>().FromInstance(gallery.menu);
          c.Bind<GalleryController>().FromInstance(gallery.controller);
          c.Bind<PopupStates>().FromInstance(popups);
          c.Bind<ILevelClickedController<LevelConfigData>>().FromInstance(clicks);
          c.Bind<Animations::Entities::IListItemAnimationsController>().FromInstance(requests);
          c.Bind<LevelListItemContext>().FromInstance(context);
          // The list's own bindings go into a child container, which also sees the shared ones
          // above. The list controller must be resolved from this child, and the scene keeps it as
          // a member for as long as the list is used.
          sub = c.CreateSubContainer();
          Plugins::RxInfiniteListV3::InfiniteListV3Installer<Row>("Splash/LevelList").InstallInfiniteRxList(*sub);
        });
    list = sub->Resolve<Plugins::RxInfiniteListV3::InfiniteListV3Controller<Row>>();
    bed.RunFrames(1);
  }

  /// Enters the category and shows the list, as the category list does.
  void Show(const std::string& category) {
    // The category is entered before the list is shown, so the rows are filled from its levels.
    // The two frames let the list place its rows before a test reads them.
    gallery.Enter(category);
    conf->ShowFadeIn();
    bed.RunFrames(2);
  }
  // Finds a row by its index in the category, whether or not it is active, and throws if the list
  // has not spawned one. The reference is to a row the list owns, so look it up again after
  // scrolling.
  Row& RowAt(int index) const {
    for (const auto& item : list->SpawnedItems()) {
      if (item.Index == index) return *item.VisualElement;
    }
    throw std::out_of_range("no row " + std::to_string(index));
  }
  // Gives the indices of the rows that are switched on, in the order the list keeps them. Nothing
  // is sorted here, and the tests read the first entry as the topmost row and the last as the
  // lowest.
  std::vector<int> ActiveRows() const {
    std::vector<int> out;
    for (const auto& item : list->SpawnedItems()) {
      if (item.VisualElement->GetGameObject().ActiveSelf()) out.push_back(item.Index);
    }
    return out;
  }

  // Declared first so that it is destroyed last: the item context below holds a plain pointer to
  // this bed's tween manager.
  engine::testing::TestBed bed{0.05};
  Gallery gallery;
  std::shared_ptr<LevelListItemContext> context = std::make_shared<LevelListItemContext>();
  std::shared_ptr<CountingVibration> vibration = std::make_shared<CountingVibration>();
  std::shared_ptr<ClickHolder> clicks = std::make_shared<ClickHolder>();
  std::shared_ptr<ScriptedAnimationRequests> requests = std::make_shared<ScriptedAnimationRequests>();
  std::shared_ptr<::Transitions::testkit::PushStream<PopupStates>> popups =
      std::make_shared<::Transitions::testkit::PushStream<PopupStates>>();
  std::optional<LevelMenuAnimator> levelMenu;
  std::optional<ShowHideAnimator> showHide;
  LevelListConfiguration* conf = nullptr;
  std::shared_ptr<engine::di::Container> sub;
  std::shared_ptr<Plugins::RxInfiniteListV3::InfiniteListV3Controller<Row>> list;
};

// Nine levels need five rows just as ten do. Row 4 starts at level index 8, which is animals9, and
// its right side would be index 9, which exists only with ten levels.
TEST(LevelList, RowsHoldTwoLevelsAndTheLastRowOfAnOddCategoryOnlyItsLeftOne) {
  struct Case {
    int levels;
    bool lastRowFull;
  };
  for (const Case& c : {Case{9, false}, Case{10, true}}) {
    SCOPED_TRACE(c.levels);
    LevelListScene scene({{"animals", c.levels}});
    scene.Show("animals");
    EXPECT_EQ(scene.ActiveRows(), (std::vector<int>{0, 1, 2, 3, 4}));
    Row& first = scene.RowAt(0);
    EXPECT_TRUE(first.IsFirst());
    EXPECT_EQ(first.Item(0).LevelNumberText, "animals1");
    EXPECT_EQ(first.Item(1).LevelNumberText, "animals2");
    Row& last = scene.RowAt(4);
    EXPECT_TRUE(last.IsLast());
    EXPECT_EQ(last.Size(), 180);
    EXPECT_EQ(last.Item(0).LevelNumberText, "animals9");
    EXPECT_EQ(last.Item(1).Active, c.lastRowFull);
  }
}

// Twenty levels make ten rows, 1800 high in a mask of 400, so the first and the last row cannot be
// in view together.
TEST(LevelList, ScrollingStopsAtTheLastRowAndTheFirstRow) {
  LevelListScene scene({{"animals", 20}}, 400);
  // Dragging depends on the menu's state, as DragFollowsTheMenuAndThePopups shows, so the splash
  // menu is opened before the pulls.
  scene.gallery.menu->Open(::Transitions::MenuType::SplashMenu);
  scene.Show("animals");
  engine::scene::testkit::InputSimulator input(scene.bed);
  const auto centre = engine::scene::testkit::ScreenCenterOf(*scene.conf->Mask->GetRectTransform());
  for (int pull = 0; pull < 4; ++pull) input.Drag(centre + engine::core::Vector2{0, -150}, centre + engine::core::Vector2{0, 150}, 10);
  // The time allowed here lets the list come to rest after the last pull. Reading the rows at once
  // could catch it still moving.
  scene.bed.Advance(3);
  std::vector<int> rows = scene.ActiveRows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back(), 9);
  EXPECT_NE(rows.front(), 0);
  // The last row stops at the mask's bottom edge.
  const auto& mask = *scene.conf->Mask->GetRectTransform();
  // A row's position is its centre, so its bottom edge lies half of 180 lower, and the mask's edge
  // lies half of 400 below the mask's centre. Both are scaled to world units before they are
  // compared.
  EXPECT_NEAR(scene.RowAt(9).RootRectTransform().WorldCenter().y - 90 * scene.RowAt(9).RootRectTransform().LossyScale().y,
              mask.WorldCenter().y - 200 * mask.LossyScale().y, 0.01f);
  // Twice as many pulls go back as went forward, so the list is pushed against its first row and
  // has to stop there.
  for (int pull = 0; pull < 8; ++pull) input.Drag(centre + engine::core::Vector2{0, 150}, centre + engine::core::Vector2{0, -150}, 10);
  scene.bed.Advance(3);
  rows = scene.ActiveRows();
  EXPECT_EQ(rows.front(), 0);
  EXPECT_NE(rows.back(), 9);
}

TEST(LevelList, RowsOutsideTheCategoryOrRefreshedToHideAreDeactivatedAndStopTakingClicks) {
  struct Case {
    const char* name;
    int index;
    RefreshReason reason;
  };
  // Ten levels fill rows 0 to 4, so 5 is the first index past the end and -1 the one before the
  // start. The last three cases use the valid index 0, which shows that the reason alone is enough
  // to deactivate the row, even for a refresh in place.
  const Case cases[] = {{"past the last row", 5, RefreshReason::Show},
                        {"before the first row", -1, RefreshReason::Show},
                        {"hide", 0, RefreshReason::Hide},
                        {"hide at once", 0, RefreshReason::HideInstant},
                        {"refresh in place", 0, RefreshReason::RefreshInPlace}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelListScene scene({{"animals", 10}});
    scene.Show("animals");
    Row& row = scene.RowAt(0);
    scene.conf->RefreshVisualElement(c.index, row, c.reason);
    EXPECT_FALSE(row.GetGameObject().ActiveSelf());
    // An item reports its click when its animator enters this state, not when the button is
    // pressed. Nothing was clicked earlier in the scene, so a value that is still null proves that
    // the row no longer listens.
    Enter(row.Item(0), "PressedOver", "FeedbackLayer");
    EXPECT_EQ(scene.clicks->raw.Value(), nullptr);
  }
}

TEST(LevelList, AClickOnAPlayableLevelEndsEveryClickUntilTheRowsAreRefreshed) {
  LevelListScene scene({{"animals", 6, {{"1", "animals"}, {"2", "animals", false, 3}, {"3", "animals"}, {"4", "animals"}}}});
  scene.Show("animals");
  // Subscribing delivers the current value at once, so this counter is already 1 before the first
  // click.
  int notified = 0;
  auto subscription = scene.clicks->raw.Subscribe([&](const LevelPtr&) { ++notified; });
  // A locked level is reported but leaves the clicks on.
  Enter(scene.RowAt(0).Item(1), "PressedOver", "FeedbackLayer");
  EXPECT_EQ(scene.clicks->raw.Value()->Id(), "2");
  Enter(scene.RowAt(0).Item(0), "PressedOver", "FeedbackLayer");
  EXPECT_EQ(scene.clicks->raw.Value()->Id(), "1");
  // The left level of row 1 is playable too, but the click on level 1 has ended the clicks of
  // other rows as well. The holder therefore keeps level 1 and the counter does not move.
  Enter(scene.RowAt(1).Item(0), "PressedOver", "FeedbackLayer");
  EXPECT_EQ(scene.clicks->raw.Value()->Id(), "1");
  EXPECT_EQ(notified, 3);  // the value at subscription, then two clicks
  // Refreshing the rows turns the clicks back on. Without it the next click would be dropped like
  // the one above.
  scene.conf->RefreshItems();
  Enter(scene.RowAt(0).Item(0), "PressedOver", "FeedbackLayer");
  EXPECT_EQ(notified, 4);  // the same level again still notifies
  // Taking the triggers empties the record, so the check below sees only what the press itself
  // fires.
  TakeTriggers(scene.RowAt(0).Item(0));
  scene.RowAt(0).Item(0).OnButtonClick();
  EXPECT_EQ(TakeTriggers(scene.RowAt(0).Item(0)), Triggers{"FeedbackPressed"});
  EXPECT_EQ(PlayedSounds(scene.RowAt(0).Item(0)), Triggers{"SoundWhenClick"});
  subscription.Dispose();
}

TEST(LevelListItem, StartsInTheLookOfItsStateWithItsLockText) {
  struct Case {
    const char* name;
    test_kit::LevelRow level;
    std::vector<std::pair<std::string, UserLevelStatus>> saved;
    bool unlocked;
    bool pending;
    const char* instant;
    const char* lockText;
  };
  const auto win = UserLevelStatus::WinPerfect;
  // The lock text follows the count of completed levels, not the unlock service: two wins of three
  // give "Complete 2/3", two of two give no text though the look stays locked, and a level the
  // service has unlocked still says "Complete 0/3". A level that needs an ad shows the ad lock and
  // its text even when it needs levels too.
  const Case cases[] = {
      {"open", {"7", "animals"}, {}, false, false, "UnlockedInstant", ""},
      {"completed", {"7", "animals"}, {{"7", win}}, false, false, "CompletedInstant", ""},
      {"completed, its animation waiting", {"7", "animals"}, {{"7", win}}, false, true, "UnlockedInstant", ""},
      {"not enough levels", {"7", "animals", false, 3}, {{"a", win}, {"b", win}}, false, false,
       "RequiredCompletedLevelLockedInstant", "Complete 2/3"},
      {"enough levels, not yet unlocked", {"7", "animals", false, 2}, {{"a", win}, {"b", win}}, false, false,
       "RequiredCompletedLevelLockedInstant", ""},
      {"unlocked by the service", {"7", "animals", false, 3}, {}, true, false, "UnlockedInstant", "Complete 0/3"},
      {"unlock animation waiting", {"7", "animals", false, 3}, {}, true, true, "RequiredCompletedLevelLockedInstant",
       "Complete 0/3"},
      {"needs an ad", {"7", "animals", true}, {}, false, false, "RewardedAdLockedInstant", "GRATUIT"},
      {"needs an ad and levels", {"7", "animals", true, 3}, {{"a", win}, {"b", win}}, false, false,
       "RewardedAdLockedInstant", "GRATUIT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::TestBed bed;
    Gallery gallery({{"animals", 0, {c.level}}});
    gallery.Saved(c.saved);
    if (c.unlocked) gallery.unlocked->UnlockContent("7", UnlockableContents::UnlockSource::RewardedAd);
    auto context = std::make_shared<LevelListItemContext>();
    context->localization = Texts(bed);
    context->categoryColors = context->categoryAltColors = {{1, 1, 1, 1}};
    context->unlockedLevels = gallery.unlocked;
    LevelListItemAnimator animator;
    bed.Load([&](engine::scene::SceneBuilder& b) { animator = AddLevelItemAnimator(b.Object("Item")); });
    LevelListItemExposer item(context, animator);
    auto pending = std::make_shared<PendingAnimations>();
    // The same kind is used for the completed case and the unlock case. Having an entry is what
    // holds the item in its earlier look, so that the animation has something to change from: open
    // before a completion, locked before an unlock.
    if (c.pending) (*pending)["7"] = AnimationType::LevelCompleted;
    const auto category = gallery.Named("animals");
    const auto& level = category->Levels()[0];
    // The item is told the number of completed levels and whether this one is completed. It does
    // not look them up in the save, so the test works both out from the gallery first.
    item.Init(category, level, gallery.save->Value().UserSaveData->NbLevels(), gallery.levelService->IsLevelCompleted(*level),
              pending);
    EXPECT_EQ(TakeTriggers(item), Triggers{c.instant});
    EXPECT_EQ(item.LockText, c.lockText);
  }
}

// The id "007" becomes the sprite name "7", while the number on the item keeps its zeros. The
// background takes the category's alternative colour and the number takes the main one.
TEST(LevelListItem, NamesItsSpritesByTheDecimalIdAndBlendsItsColoursByGreyScale) {
  engine::testing::TestBed bed;
  Gallery gallery({{"animals", 0, {{"007", "animals"}}}});
  auto context = std::make_shared<LevelListItemContext>();
  context->localization = Texts(bed);
  context->categoryColors = {{1, 0, 0, 1}};
  context->categoryAltColors = {{0, 0, 1, 1}};
  LevelListItemAnimator animator;
  bed.Load([&](engine::scene::SceneBuilder& b) { animator = AddLevelItemAnimator(b.Object("Item")); });
  LevelListItemExposer item(context, animator);
  item.BackgroundLockedColor = {1, 1, 1, 1};
  item.LevelNumberLockedColor = {0, 0, 0, 0};
  const auto category = gallery.Named("animals");
  item.Init(category, category->Levels()[0], 0, false, std::make_shared<PendingAnimations>());
  EXPECT_EQ(item.ImageSprite, "7");
  EXPECT_EQ(item.LevelNumberText, "007");
  EXPECT_EQ(item.BackgroundColor, (engine::core::Color{0, 0, 1, 1}));
  // A grey scale of 0 gives the category's colours and 1 the locked ones, and a change shows only
  // at the next Tick. At 0.5, blue and white meet at (0.5, 0.5, 1, 1), and red and clear black at
  // (0.5, 0, 0, 0.5), so alpha is blended too.
  item.GreyScale = 0.5f;
  item.Tick();
  EXPECT_EQ(item.BackgroundColor, (engine::core::Color{0.5f, 0.5f, 1, 1}));
  EXPECT_EQ(item.LevelNumberColor, (engine::core::Color{0.5f, 0, 0, 0.5f}));
}

TEST(LevelListItem, PlaysItsPendingAnimationAndForgetsItHalfASecondLater) {
  struct Case {
    AnimationType kind;
    const char* trigger;
    const char* sound;
    int vibrations;
  };
  const Case cases[] = {{AnimationType::LevelUnlockRewardedAd, "RewardedAdUnlock", "SoundWhenUnlock", 1},
                        {AnimationType::LevelUnlockCompletedRequiredLevels, "RequiredCompletedLevelUnlock", "SoundWhenUnlock", 0},
                        {AnimationType::LevelCompleted, "Complete", "SoundWhenComplete", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger);
    engine::testing::TestBed bed{0.05};
    Gallery gallery({{"animals", 1}});
    auto vibration = std::make_shared<CountingVibration>();
    auto context = std::make_shared<LevelListItemContext>();
    context->localization = Texts(bed);
    context->categoryColors = context->categoryAltColors = {{1, 1, 1, 1}};
    context->lightVibration = vibration;
    context->tweens = &bed.Tweens();
    LevelListItemAnimator animator;
    bed.Load([&](engine::scene::SceneBuilder& b) { animator = AddLevelItemAnimator(b.Object("Item")); });
    LevelListItemExposer item(context, animator);
    // The map is shared with the item, which removes its own entry from it, so the test can watch
    // the entry through its own pointer.
    auto pending = std::make_shared<PendingAnimations>(PendingAnimations{{"animals1", c.kind}});
    const auto category = gallery.Named("animals");
    item.Init(category, category->Levels()[0], 0, true, pending);
    EXPECT_EQ(TakeTriggers(item), Triggers{"UnlockedInstant"});
    item.PlayAnimations();
    EXPECT_EQ(TakeTriggers(item), Triggers{c.trigger});
    EXPECT_EQ(PlayedSounds(item), Triggers{c.sound});
    EXPECT_EQ(vibration->count, c.vibrations);
    // The entry must outlive the start of the animation. It is still there after 0.4 s and gone
    // after 0.6 s, which brackets the half second.
    bed.Advance(0.4);
    EXPECT_EQ(pending->count("animals1"), 1u);
    bed.Advance(0.2);
    EXPECT_EQ(pending->count("animals1"), 0u);
    // With the entry gone, the same call now gives the completed look. Had it remained, the item
    // would go back to the open look and play the animation again.
    item.Init(category, category->Levels()[0], 0, true, pending);
    EXPECT_EQ(TakeTriggers(item), Triggers{"CompletedInstant"});
  }
}

TEST(LevelListItem, ResetStopsTheForgettingAndAKindThatIsNotALevelKindThrows) {
  engine::testing::TestBed bed{0.05};
  Gallery gallery({{"animals", 1}});
  auto context = std::make_shared<LevelListItemContext>();
  context->localization = Texts(bed);
  context->categoryColors = context->categoryAltColors = {{1, 1, 1, 1}};
  context->tweens = &bed.Tweens();
  LevelListItemAnimator animator;
  bed.Load([&](engine::scene::SceneBuilder& b) { animator = AddLevelItemAnimator(b.Object("Item")); });
  LevelListItemExposer item(context, animator);
  auto pending = std::make_shared<PendingAnimations>(PendingAnimations{{"animals1", AnimationType::LevelCompleted}});
  const auto category = gallery.Named("animals");
  item.Init(category, category->Levels()[0], 0, true, pending);
  item.PlayAnimations();
  // Reset cancels the delayed removal, so even a full second later the entry is there. An item put
  // to another use before its animation has counted as seen will thus play it the next time.
  item.Reset();
  bed.Advance(1);
  EXPECT_EQ(pending->count("animals1"), 1u);
  (*pending)["animals1"] = AnimationType::CategoryCompleted;
  // Init accepts a kind that has no level animation, and the error comes only from PlayAnimations.
  item.Init(category, category->Levels()[0], 0, true, pending);
  EXPECT_THROW(item.PlayAnimations(), std::out_of_range);
}

// The stream tells nothing at subscription, so the first value heard is the true of "Complete".
// Five states give four values: a single false separates the two animations, although both "Idle"
// and "Completed" are entered between them.
TEST(LevelListItem, TellsWhenItsUnlockOrCompletionAnimationRuns) {
  engine::testing::TestBed bed;
  auto playing = std::make_shared<PlayingLevelListItemAnimationStream>();
  std::vector<bool> told;
  auto subscription = playing->Subscribe([&](bool value) { told.push_back(value); });
  auto context = std::make_shared<LevelListItemContext>();
  context->playingAnimation = playing;
  LevelListItemAnimator animator;
  bed.Load([&](engine::scene::SceneBuilder& b) { animator = AddLevelItemAnimator(b.Object("Item")); });
  LevelListItemExposer item(context, animator);
  for (const char* state : {"Complete", "Idle", "Completed", "RewardedAdUnlock", "Unlocked"}) Enter(item, state);
  EXPECT_EQ(told, (std::vector<bool>{true, false, true, false}));
  subscription.Dispose();
}

TEST(LevelList, RequestedAnimationsPlayWhenTheListIsShownAndACategoryCompletionPlaysOnce) {
  LevelListScene scene({{"animals", 2}});
  // The requests arrive before the list is shown, so they have to be kept until then. The results
  // are saved afterwards and make both levels completed, but only animals2 has an entry and so
  // starts from its earlier look.
  scene.requests->Push(AnimationType::LevelCompleted, "animals2");
  scene.requests->Push(AnimationType::CategoryCompleted, "animals");
  scene.requests->Push(AnimationType::LevelUnlockCompletedRequiredLevels, "animals1");  // not recorded
  scene.gallery.Saved({{"animals1", UserLevelStatus::WinPerfect}, {"animals2", UserLevelStatus::WinPerfect}});
  scene.Show("animals");
  LevelListItemExposer& right = scene.RowAt(0).Item(1);
  // The look before the completion, then the completion.
  EXPECT_EQ(TakeTriggers(right), (Triggers{"Complete", "UnlockedInstant"}));
  EXPECT_EQ(TakeTriggers(scene.RowAt(0).Item(0)), Triggers{"CompletedInstant"});
  // The category's completion waits until the level's own animation has reached its end state. It
  // then fires once with one vibration and is removed, so entering the state a second time fires
  // nothing.
  Enter(right, "Completed");
  EXPECT_EQ(Kiv::testkit::TakeTriggers(*scene.levelMenu->receiver), Triggers{"CompleteCategory"});
  EXPECT_EQ(scene.vibration->count, 1);
  EXPECT_TRUE(scene.conf->CategoryAnimations().empty());
  Enter(right, "Completed");
  EXPECT_EQ(Kiv::testkit::TakeTriggers(*scene.levelMenu->receiver), Triggers{});
}

// A hide request fires at once, but a request to display waits until the animator passes through
// its hidden transition state. That keeps the list from sliding in while it is still sliding out.
TEST(LevelList, SlidesInAtTheShowHideAnimatorsHiddenPassAndOutAtOnce) {
  LevelListScene scene({{"animals", 2}});
  scene.Show("animals");
  const auto& showHide = *scene.showHide;
  EXPECT_EQ(Kiv::testkit::TakeTriggers(*showHide.receiver), Triggers{"ShowFadeIn"});
  scene.requests->Push(AnimationType::HideLevelListRightToLeft);
  EXPECT_EQ(Kiv::testkit::TakeTriggers(*showHide.receiver), Triggers{"HideRightToLeft"});
  scene.requests->Push(AnimationType::DisplayLevelListRightToLeft);
  EXPECT_EQ(Kiv::testkit::TakeTriggers(*showHide.receiver), Triggers{});
  Kiv::testkit::EnterNow(*showHide.animator, "DummyTransitionHidden");
  EXPECT_EQ(Kiv::testkit::TakeTriggers(*showHide.receiver), Triggers{"ShowRightToLeft"});
  EXPECT_TRUE(scene.conf->ManualScrollEnabled().Value());
  // The waiting request was used up by the first pass, so a second pass must not show the list
  // again.
  Kiv::testkit::EnterNow(*showHide.animator, "DummyTransitionHidden");
  EXPECT_EQ(Kiv::testkit::TakeTriggers(*showHide.receiver), Triggers{});
  // The final hidden state switches off both the scrolling of the list and the dragging by hand.
  Kiv::testkit::EnterNow(*showHide.animator, "Hidden");
  EXPECT_FALSE(scene.conf->ScrollListEnabled().Value());
  EXPECT_FALSE(scene.conf->ManualScrollEnabled().Value());
}

TEST(LevelList, DragFollowsTheMenuAndThePopups) {
  LevelListScene scene({{"animals", 2}});
  EXPECT_FALSE(scene.conf->ManualScrollEnabled().Value());
  scene.gallery.Enter("animals");
  scene.gallery.menu->Open(::Transitions::MenuType::SplashMenu);
  EXPECT_TRUE(scene.conf->ManualScrollEnabled().Value());
  // A popup suspends dragging while it is open, and closing it restores dragging without the menu
  // being opened again.
  PopupState opened;
  opened.TransitionState = ::Popups::PopupTransitionState::Opened;
  scene.popups->Push(opened);
  EXPECT_FALSE(scene.conf->ManualScrollEnabled().Value());
  PopupState closed;
  closed.TransitionState = ::Popups::PopupTransitionState::Closed;
  scene.popups->Push(closed);
  EXPECT_TRUE(scene.conf->ManualScrollEnabled().Value());
  EXPECT_EQ(scene.conf->LinearDrag().Value(), 1);
  EXPECT_FLOAT_EQ(scene.conf->GeometricDrag().Value(), 0.999f);
  EXPECT_EQ(scene.conf->ScrollThreshold().Value(), 9);
}

TEST(LevelList, StartsOnTheRowBeforeTheClickedLevel) {
  struct Case {
    const char* clicked;
    int start;
  };
  // The start row is the clicked level's row less one, and never below 0. For animals6, index 5
  // lies in row 2 and the list starts at 1; for animals9, index 8 lies in row 4 and it starts at
  // 3; for animals1, row 0 would give -1 and becomes 0. A level of another category, or no level,
  // also gives 0.
  const Case cases[] = {{"animals1", 0}, {"animals4", 0}, {"animals6", 1}, {"animals9", 3}, {"food1", 0}, {"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicked);
    LevelListScene scene({{"animals", 9}, {"food", 2}});
    scene.gallery.Enter("animals");
    // Starting from 7, which no case expects, shows that a result of 0 was really set and not just
    // left over.
    scene.conf->StartElementIndex.SetValue(7);
    LevelClickedInfo<LevelConfigData> info;
    for (const auto& category : {"animals", "food"}) {
      for (const auto& level : scene.gallery.Named(category)->Levels()) {
        if (level->Id() == c.clicked) info.LevelConfiguration = level;
      }
    }
    scene.clicks->clicked.SetValue(info);
    scene.conf->SetSelectedLevel();
    EXPECT_EQ(scene.conf->StartIndex().Value(), c.start);
  }
}

// A missing click is accepted and starts the list at row 0, as the empty case above shows, but a
// missing category throws.
TEST(LevelList, SelectingTheClickedLevelWithoutACategoryIsAnError) {
  LevelListScene scene({{"animals", 2}});
  EXPECT_THROW(scene.conf->SetSelectedLevel(), std::invalid_argument);
}

// The list keeps row 0 spawned but inactive. That row counts as both first and last, so scrolling
// has an end on either side even with no levels.
TEST(LevelList, AnEmptyCategoryShowsNoRowAndStopsAtItsFirst) {
  LevelListScene scene({{"animals", 1}, {"empty", 0}});
  scene.Show("empty");
  EXPECT_TRUE(scene.ActiveRows().empty());
  EXPECT_TRUE(scene.RowAt(0).IsFirst());
  EXPECT_TRUE(scene.RowAt(0).IsLast());
}

TEST(OverDragMarker, StretchesAlongTheSigmoidThenFallsBack) {
  engine::testing::TestBed bed{0.05};
  engine::scene::Transform* marker = nullptr;
  bed.Load([&](engine::scene::SceneBuilder& b) { marker = &b.Object("Marker").GetTransform(); });
  // A pull of 4 stretches the marker to 0.7616, which is 2 / (1 + e^-2) - 1, the size the sigmoid
  // has for 2. The last check reads the same size for -2 with its sign turned.
  Components::HandleOverDrag(bed.Tweens(), marker, nullptr, 4);
  bed.Advance(0.05);
  EXPECT_NEAR(marker->LocalScale().y, 0.7616f, 1e-3f);
  bed.Advance(0.15);  // held through the 0.2 s delay
  EXPECT_NEAR(marker->LocalScale().y, 0.7616f, 1e-3f);
  bed.Advance(1.05);
  EXPECT_NEAR(marker->LocalScale().y, 0, 1e-4f);
  EXPECT_NEAR(Components::SigmoidReplaced(-2), -0.7616f, 1e-3f);
}

struct HeaderBed {
  explicit HeaderBed(std::vector<GalleryCategory> categories) : gallery(std::move(categories)) {
    configuration->value = gallery.configuration->value;
    // One second for the bar's whole run makes the times in the tests below easy to reckon.
    progression->AnimationDuration = 1;
    controller = std::make_shared<LevelListController>(gallery.configuration, header, Texts(bed, "Category_animals_Name,Animals\nLevel_List_Completion,{0}/{1}\n"),
                                                       gallery.save, gallery.controller, progression, completions, gallery.menu);
    controller->Initialize();
  }
  // Only announces the win and leaves the save as it is, so the level has to be saved as completed
  // beforehand. An id that is not in "animals" would push a result with no level set.
  void FirstWin(const std::string& id) {
    ::Transitions::EndGameResult<LevelConfigData, float> result;
    for (const auto& level : gallery.Named("animals")->Levels()) {
      if (level->Id() == id) result.CompletedLevel = level;
    }
    completions->Push(result);
  }

  engine::testing::TestBed bed{0.05};
  Gallery gallery;
  std::shared_ptr<ConfigurationProperty> configuration = std::make_shared<ConfigurationProperty>();
  std::shared_ptr<LevelMenuExposer> header = std::make_shared<LevelMenuExposer>();
  // Built from the bed's tweens and the header, so both must stay declared above it: members are
  // initialised in the order of their declaration.
  std::shared_ptr<LevelMenuHeaderProgressionAnimationScript> progression =
      std::make_shared<LevelMenuHeaderProgressionAnimationScript>(bed.Tweens(), *header);
  std::shared_ptr<::Transitions::testkit::PushStream<LevelListController::NewLevelCompleted>> completions =
      std::make_shared<::Transitions::testkit::PushStream<LevelListController::NewLevelCompleted>>();
  std::shared_ptr<LevelListController> controller;
};

TEST(LevelListHeader, ShowsTheCategorysNameCountAndFraction) {
  HeaderBed h({{"animals", 4}});
  // Only animals1 counts: a three-star win is not a completion here, and "other" is not in the
  // category. One of four gives the text 1/4 and a bar of 0.25.
  h.gallery.Saved({{"animals1", UserLevelStatus::WinPerfect}, {"animals2", UserLevelStatus::Win3Stars}, {"other", UserLevelStatus::WinPerfect}});
  h.controller->SetData(h.gallery.Named("animals"));
  EXPECT_EQ(h.header->CategoryName, "Animals");
  EXPECT_EQ(h.header->ProgressionText, "1/4");
  EXPECT_FLOAT_EQ(h.header->ProgressionbarScale.x, 0.25f);
  EXPECT_FLOAT_EQ(h.header->ProgressionbarScale.y, 1);
}

TEST(LevelListHeader, FirstWinsStartTheBarFurtherBackAndTheEntryIsConsumedWhenShown) {
  HeaderBed h({{"animals", 4}});
  h.gallery.Saved({{"animals1", UserLevelStatus::WinPerfect}, {"animals2", UserLevelStatus::WinPerfect},
                   {"animals3", UserLevelStatus::WinPerfect}});
  // With three of four saved the bar belongs at 0.75. Each first win takes one level off the
  // start, giving 2/4 = 0.5 after this one and 1/4 = 0.25 after the next.
  h.FirstWin("animals3");
  EXPECT_FLOAT_EQ(h.controller->Animations().at("animals"), 0.5f);
  h.FirstWin("animals2");
  EXPECT_FLOAT_EQ(h.controller->Animations().at("animals"), 0.25f);
  // Not shown while the splash menu is not open.
  h.gallery.Enter("animals");
  EXPECT_EQ(h.controller->Animations().count("animals"), 1u);
  // Going back to all categories first makes the Enter below a change of category again, this time
  // with the splash menu open.
  h.gallery.controller->SetCurrentCategory(Controllers::CategoryController<LevelConfigData, CategoryConfigurationData, float>::AllCategories);
  h.gallery.menu->Open(::Transitions::MenuType::SplashMenu);
  h.gallery.Enter("animals");
  EXPECT_FLOAT_EQ(h.header->ProgressionbarScale.x, 0.25f);
  EXPECT_TRUE(h.controller->Animations().empty());
  // Halfway through the one-second run the bar must be strictly between 0.25 and 0.75. The next
  // advance brings the total to 1.1 s, past the end, where it rests at the real fraction.
  h.bed.Advance(0.5);
  EXPECT_GT(h.header->ProgressionbarScale.x, 0.25f);
  EXPECT_LT(h.header->ProgressionbarScale.x, 0.75f);
  h.bed.Advance(0.6);
  EXPECT_FLOAT_EQ(h.header->ProgressionbarScale.x, 0.75f);
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Levels
