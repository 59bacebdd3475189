/*
 * Runs the category list inside a real scene and container, with hand-driven fakes around it, and
 * checks what it shows and how it moves between the list and an entered category.
 * CategoryListScene builds the scene and shares its streams, fakes and raw component pointers with
 * the tests. A test opens the splash menu, raises clicks or pushes events, advances the test bed's
 * clock, then reads state from the items, the configuration and the fakes. Order matters: clicks
 * before the menu opens are ignored, and many expectations hold just between two points of the
 * animation timeline.
 */
#include "game/levels/gallery/category_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/rect_mask.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "game/levels/gallery/gallery_test_kit.h"
#include "ui/lists/infinite/infinite_list_installer.h"

namespace Lettora::Scripts::Runtime::Levels::Components {
namespace {

using namespace gallery_kit;
using Animations::Entities::AnimationType;
using Item = CategoryListItemExposer;
using User::UserLevelStatus;

// Starts in the Category state, in which the back key is ignored. A test writes `state` directly
// to move to the level view.
class SplashView final : public ISplashMenuStateController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<SplashMenuState>& CurrentState() const override { return state; }
  engine::rx::ReactiveProperty<SplashMenuState> state{SplashMenuState::Category};
};

// Has no next popup to offer; tests steer it through `state` alone. A default PopupState counts as
// no popup open, so assigning one lifts the block on the back key again.
class PopupQueue final : public ::Popups::IPopupController<Popups::PopupType> {
 public:
  const engine::rx::IReadOnlyReactiveProperty<PopupState>& CurrentPopupState() const override { return state; }
  Common::Optional<::Popups::WantToShowPopup<Popups::PopupType>> NextPopup() const override { return {}; }
  engine::rx::ReactiveProperty<PopupState> state{PopupState{}};
};

// The constructor leaves the list loaded and settled but the splash menu closed, so a test that
// clicks a category has to call OpenSplash first.
struct CategoryListScene {
  explicit CategoryListScene(std::vector<GalleryCategory> categories) : gallery(std::move(categories)) {
    using namespace engine::scene;
    // The keys embed the category id, so category "a" shows as "A". The {0} takes the level count:
    // three levels give "3 levels".
    auto texts = Texts(bed, "Category_a_Name,A\nCategory_b_Name,B\nCategory_c_Name,C\nCategory_Item_Description,{0} levels\n");
    auto itemContext = std::make_shared<Item::Context>();
    itemContext->localization = texts;
    // Both colour lists are indexed by the category's position. The item at index 1 fills with {0,
    // 1, 0, 1} from this list and takes {0, 0.5, 0, 1} from the alternate list as its background.
    itemContext->categoryColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    itemContext->categoryAltColors = {{0.5f, 0, 0, 1}, {0, 0.5f, 0, 1}, {0, 0, 0.5f, 1}};
    itemContext->tweens = &bed.Tweens();
    // Text width is faked as 10 units per character, so "A" measures 10 and layout does not depend
    // on a font.
    carousel = std::make_shared<CategoryCarouselExposer>(gallery.controller, texts, gallery.loading, requests, bed.Tweens(), 3,
                                                         [](const std::string& text, bool, float) { return 10.0f * text.size(); });
    // Gives an item the parts the tests reach into: the animator pair and the header sound. The
    // height of 138 is what Size() reports, while the width of 300 does not survive: a listed item
    // is expected to be 350 wide.
    auto prefab = std::make_shared<Prefab>("Category", true, [](SceneBuilder&, GameObject& root) {
      UiRect{{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {300, 138}}.ApplyTo(*root.GetRectTransform());
      CategoryItemAnimator animator(root, "CategoryListItem");
      auto& item = root.AddComponent<Item>();
      item.AnimatorReceiver = animator.receiver;
      item.AnimatorDispatcher = animator.dispatcher;
      auto& sound = root.GetScene().CreateObject("SoundWhenBecomingHeader", &root.GetTransform()).AddComponent<engine::scene::AudioSource>();
      sound.SetClip(std::make_shared<engine::scene::AudioClip>(engine::scene::AudioClip{"header", 1}));
      item.SoundWhenBecomingHeader = &sound;
    });
    bed.Load(
        [&](SceneBuilder& b) {
          Canvas& canvas = b.AddCanvas("Menu", {.referenceResolution = {1080, 1920}, .matchWidthOrHeight = 0});
          GameObject& maskObject = b.Ui("Mask", canvas.GetGameObject(), UiRect::At({0, 0}, {400, 1000}));
          auto& mask = maskObject.AddComponent<RectMask2D>();
          // Anchored to the mask's top edge and stretched across it, so the container is as wide
          // as the mask, 400, and hangs down 1000 from the top.
          GameObject& containerObject = b.Ui("Container", maskObject, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000}});
          GameObject& duplicate = b.Ui("Duplicate", canvas.GetGameObject());
          fade = &b.Ui("Fade", canvas.GetGameObject()).AddComponent<CanvasGroup>();
          levelList = &b.Ui("LevelList", canvas.GetGameObject()).AddComponent<LevelListConfiguration>();
          conf = &b.Ui("CategoryList", canvas.GetGameObject()).AddComponent<CategoryListConfiguration>();
          conf->Prefab = prefab;
          conf->Container = containerObject.GetRectTransform();
          conf->Mask = &mask;
          conf->ListCanvasScaler = canvas.GetGameObject().GetComponent<CanvasScaler>();
          conf->DuplicateRoot = duplicate.GetRectTransform();
          // These are the same shared objects the fixture keeps as members, which is how a push in
          // a test reaches the list and how the list's requests come back to be counted.
          CategoryListDependencies deps;
          deps.durations = durations;
          deps.hideHeader = hides;
          deps.showHeader = shows;
          deps.menuState = gallery.menu;
          deps.backKey = backKey;
          deps.currentUserSave = gallery.save;
          deps.popupStates = popupStates;
          deps.popups = popups;
          deps.categoryController = gallery.controller;
          deps.carousel = carousel;
          deps.loadingCompleted = gallery.loading;
          deps.levelList = levelList;
          deps.listFade = fade;
          deps.listItemAnimations = requests;
          deps.splashState = splash;
          deps.lightVibration = vibration;
          deps.itemContext = itemContext;
          deps.tweens = &bed.Tweens();
          conf->Construct(std::move(deps));
          b.Bind("Splash/CategoryList", *conf);
        },
        [this](engine::di::Container& c) {
          c.Bind<engine::rx::MainThreadScheduler>().FromInstance(Borrow(bed.Rx()));
          // The level list's own needs: it is a scene component here, never filled.
          c.Bind<ILevelService>().FromInstance(gallery.levelService);
          c.Bind<::Common::Vibrations::Runtime::ISimpleLightVibrationStream>().FromInstance(vibration);
          c.Bind<SaveProperty>().FromInstance(gallery.save);
          c.Bind<::Transitions::ICurrentMenuStateController>().FromInstance(gallery.menu);
          c.Bind<GalleryController>().FromInstance(gallery.controller);
          c.Bind<PopupStates>().FromInstance(popupStates);
          c.Bind<ILevelClickedController<LevelConfigData>>().FromInstance(std::make_shared<ClickHolder>());
          c.Bind<Animations::Entities::IListItemAnimationsController>().FromInstance(requests);
          c.Bind<LevelListItemContext>().FromInstance(std::make_shared<LevelListItemContext>());
          // Kept as a member because the list controller is resolved from it once Load has
          // returned.
          sub = c.CreateSubContainer();
          Plugins::RxInfiniteListV3::InfiniteListV3Installer<Item>("Splash/CategoryList").InstallInfiniteRxList(*sub);
        });
    list = sub->Resolve<Plugins::RxInfiniteListV3::InfiniteListV3Controller<Item>>();
    bed.RunFrames(1);
    // Counting starts before loading is reported complete, so a header request caused by loading
    // itself would show up. Tests that expect exactly 1 after a click therefore also prove that
    // setup sends none from here on.
    hideCount = hides->Subscribe([this](const WantToHideGalleryAllCategoriesHeader&) { ++hidden; });
    showCount = shows->Subscribe([this](const WantToShowGalleryAllCategoriesHeader&) { ++shown; });
    // Reports loading as complete, then gives the list two frames to react before a test looks at
    // its items.
    gallery.loading->Push({});
    bed.RunFrames(2);
  }
  // Both callbacks capture `this`, so they are detached before the members they write to go away.
  ~CategoryListScene() {
    hideCount.Dispose();
    showCount.Dispose();
  }
  // Matches on the list index, not on the position among the spawned items, and also finds
  // inactive ones. An index with no spawned item throws instead of yielding null, so the test
  // stops there.
  Item& ItemAt(int index) const {
    for (const auto& spawned : list->SpawnedItems()) {
      if (spawned.Index == index) return *spawned.VisualElement;
    }
    throw std::out_of_range("no item " + std::to_string(index));
  }
  // Skips spare items that are switched off and keeps the controller's own order without sorting,
  // so comparing with {"A", "B", "C"} checks the order as well.
  std::vector<std::string> ActiveNames() const {
    std::vector<std::string> out;
    for (const auto& spawned : list->SpawnedItems()) {
      if (spawned.VisualElement->GetGameObject().ActiveSelf()) out.push_back(spawned.VisualElement->CategoryName);
    }
    return out;
  }
  void OpenSplash() { gallery.menu->Open(::Transitions::MenuType::SplashMenu); }

  // Declared first so that it is destroyed last: the carousel, the item context and the list's
  // dependencies hold references or pointers to its tweens.
  engine::testing::TestBed bed{0.05};
  Gallery gallery;
  std::shared_ptr<AnimationsDuration> durations = std::make_shared<AnimationsDuration>();
  std::shared_ptr<WantToHideGalleryAllCategoriesHeaderStream> hides = std::make_shared<WantToHideGalleryAllCategoriesHeaderStream>();
  std::shared_ptr<WantToShowGalleryAllCategoriesHeaderStream> shows = std::make_shared<WantToShowGalleryAllCategoriesHeaderStream>();
  std::shared_ptr<::Transitions::testkit::PushStream<::Transitions::IWantToBackStream>> backKey =
      std::make_shared<::Transitions::testkit::PushStream<::Transitions::IWantToBackStream>>();
  // Popup state reaches the list by two routes. This stream switches dragging on and off, while
  // the controller below is what the back key is checked against, so a test has to drive the one
  // it means.
  std::shared_ptr<::Transitions::testkit::PushStream<PopupStates>> popupStates =
      std::make_shared<::Transitions::testkit::PushStream<PopupStates>>();
  std::shared_ptr<PopupQueue> popups = std::make_shared<PopupQueue>();
  std::shared_ptr<ScriptedAnimationRequests> requests = std::make_shared<ScriptedAnimationRequests>();
  std::shared_ptr<SplashView> splash = std::make_shared<SplashView>();
  std::shared_ptr<CountingVibration> vibration = std::make_shared<CountingVibration>();
  std::shared_ptr<CategoryCarouselExposer> carousel;
  // These three point at components that belong to the scene. They are null until the scene
  // callback in the constructor has run.
  engine::scene::CanvasGroup* fade = nullptr;
  LevelListConfiguration* levelList = nullptr;
  CategoryListConfiguration* conf = nullptr;
  std::shared_ptr<engine::di::Container> sub;
  std::shared_ptr<Plugins::RxInfiniteListV3::InfiniteListV3Controller<Item>> list;
  engine::rx::Disposable hideCount;
  engine::rx::Disposable showCount;
  int hidden = 0;
  int shown = 0;
};

TEST(CategoryList, OneItemPerPlayableCategoryWithItsNameCountAndColours) {
  CategoryListScene scene({{"a", 3}, {"b", 1}, {"c", 2}});
  EXPECT_EQ(scene.ActiveNames(), (std::vector<std::string>{"A", "B", "C"}));
  Item& first = scene.ItemAt(0);
  EXPECT_TRUE(first.IsFirst());
  EXPECT_FALSE(first.IsLast());
  EXPECT_TRUE(scene.ItemAt(2).IsLast());
  EXPECT_EQ(scene.ItemAt(2).Size(), 138);
  EXPECT_EQ(first.RootRectTransform().SizeDelta().x, 350);
  EXPECT_EQ(first.RootRectTransform().AnchorMin(), (engine::core::Vector2{0.5f, 1}));
  EXPECT_EQ(first.CategoryImageCount, "3 levels");
  EXPECT_EQ(first.CategoryImageSprite, "a");
  EXPECT_EQ(scene.ItemAt(1).BackgroundColor, (engine::core::Color{0, 0.5f, 0, 1}));
  EXPECT_EQ(scene.ItemAt(1).FillColor, (engine::core::Color{0, 1, 0, 1}));
  // Index 3 lies past the last of three categories. ItemAt would throw if nothing were spawned
  // there, so this checks that a spare item exists and is switched off.
  EXPECT_FALSE(scene.ItemAt(3).GetGameObject().ActiveSelf());
}

TEST(CategoryListItem, ProgressCountsOnlyPerfectWinsAndTakesTheCategoryColourWhenComplete) {
  struct Case {
    const char* name;
    int levels;
    int perfect;
    int threeStars;
    float bar;
    const char* text;
    bool colourOfCategory;
  };
  // The bar is perfect wins divided by levels: 4 of 10 gives 0.4, and the one three-star win adds
  // nothing. With no levels the bar is 0 instead of a division by zero, and 0 of 0 does not count
  // as complete.
  const Case cases[] = {{"part done", 10, 4, 1, 0.4f, "4/10", false},
                        {"all done", 3, 3, 0, 1, "3/3", true},
                        {"no level", 0, 0, 0, 0, "0/0", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CategoryListScene scene({{"a", c.levels}, {"b", 1}});
    std::vector<std::pair<std::string, UserLevelStatus>> saved;
    for (int i = 1; i <= c.perfect; ++i) saved.push_back({"a" + std::to_string(i), UserLevelStatus::WinPerfect});
    // Level ids count from 1 and the three-star wins follow the perfect ones, so the first case
    // saves a1 to a4 as perfect and a5 with three stars.
    for (int i = 0; i < c.threeStars; ++i) saved.push_back({"a" + std::to_string(c.perfect + 1 + i), UserLevelStatus::Win3Stars});
    scene.gallery.Saved(saved);
    Item& item = scene.ItemAt(0);
    // Called directly so that the item shows "a" with the progress just saved, whatever the list
    // itself had put at index 0.
    item.Init(scene.gallery.Named("a"), scene.gallery.save->Value().UserSaveData);
    EXPECT_FLOAT_EQ(item.ProgressBarScale.x, c.bar);
    EXPECT_EQ(item.CategoryCompletion, c.text);
    EXPECT_EQ(item.CategoryCompletionWhenHeader, c.text);
    // The bar in the list is already right straight after Init, but the header's bar is checked
    // after its animation has had time to finish.
    scene.bed.Advance(0.55);
    EXPECT_FLOAT_EQ(item.ProgressBarWhenHeaderScale.x, c.bar);
    const engine::core::Color expected = c.colourOfCategory ? engine::core::Color{1, 0, 0, 1} : item.DefaultProgressBarColorWhenHeader;
    EXPECT_EQ(item.ProgressBarWhenHeaderColor, expected);
  }
}

TEST(CategoryListItem, SoundsAsItBecomesTheHeaderUnlessItsSourceIsOff) {
  CategoryListScene scene({{"a", 1}, {"b", 1}});
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    // A different item for each pass, because PlayCount accumulates: the first item already stands
    // at 1 when the disabled source is tried.
    Item& item = scene.ItemAt(on ? 0 : 1);
    item.SoundWhenBecomingHeader->SetEnabled(on);
    auto& animator = *item.AnimatorReceiver->animator;
    // Entering idle first shows that the sound belongs to the move into the header and not to just
    // any state change.
    Kiv::testkit::EnterNow(animator, "DummyIdle");
    EXPECT_EQ(item.SoundWhenBecomingHeader->PlayCount(), 0);
    Kiv::testkit::EnterNow(animator, "DummyIdleToHeader");
    EXPECT_EQ(item.SoundWhenBecomingHeader->PlayCount(), on ? 1 : 0);
  }
}

TEST(CategoryList, EnteringACategoryMakesItTheHeaderShowsTheLevelListThenTheCarousel) {
  CategoryListScene scene({{"a", 1}, {"b", 1}, {"c", 1}});
  scene.ItemAt(1).SelectCategoryButtonClicks.OnNext({});
  EXPECT_FALSE(scene.gallery.controller->CurrentCategory().Value().HasValue());  // the menu is not open
  scene.OpenSplash();
  scene.ItemAt(1).SelectCategoryButtonClicks.OnNext({});
  Item& entered = scene.ItemAt(1);
  EXPECT_EQ(scene.gallery.controller->CurrentCategory().Value(), scene.gallery.Optional("b"));
  EXPECT_EQ(scene.conf->SelectedItem(), &entered);
  EXPECT_EQ(Kiv::testkit::TakeTriggers(*entered.AnimatorReceiver), std::vector<std::string>{"TransformInHeader"});
  EXPECT_EQ(Kiv::testkit::TakeTriggers(*scene.ItemAt(0).AnimatorReceiver), std::vector<std::string>{"Disappear"});
  EXPECT_EQ(scene.hidden, 1);
  EXPECT_TRUE(entered.BackButtonActive);
  EXPECT_TRUE(scene.conf->ScrollListSoftDisabled().Value());
  EXPECT_FALSE(scene.conf->ManualScrollEnabled().Value());
  EXPECT_TRUE(scene.carousel->ItemsRootActive);
  EXPECT_EQ(scene.carousel->items[1].Text, "B");
  // A second click on the entered item's category does nothing more.
  entered.SelectCategoryButtonClicks.OnNext({});
  EXPECT_EQ(scene.hidden, 1);
  // Checked at 0.35, 0.45 and 0.75 after the click: the level list turns on between the first two,
  // and the carousel is requested between the last two. Changing an entering duration can move
  // either step out of its window.
  scene.bed.Advance(0.35);
  EXPECT_FALSE(scene.levelList->IsActive().Value());
  scene.bed.Advance(0.1);
  EXPECT_TRUE(scene.levelList->IsActive().Value());
  EXPECT_EQ(scene.requests->carouselShown, 0);
  scene.bed.Advance(0.3);
  EXPECT_EQ(scene.requests->carouselShown, 1);
  // The item began centred on the top edge with a horizontal anchor of 0.5. As the header its
  // right anchor reaches 1, and the rest of the list has faded to 0.
  EXPECT_EQ(entered.RootRectTransform().AnchorMax(), (engine::core::Vector2{1, 1}));
  EXPECT_NEAR(scene.fade->Alpha(), 0, 1e-4f);
}

TEST(CategoryList, BackWhileEnteringReversesWithoutTheCarouselAndRebuildsTheList) {
  CategoryListScene scene({{"a", 1}, {"b", 1}, {"c", 1}});
  scene.OpenSplash();
  scene.ItemAt(2).SelectCategoryButtonClicks.OnNext({});
  // At 0.5 the level list is already on but the carousel has not been requested, so going back now
  // has to cancel a step that is still pending.
  scene.bed.Advance(0.5);
  scene.conf->SelectedItem()->BackButtonClicks.OnNext({});
  EXPECT_EQ(scene.shown, 1);
  EXPECT_FALSE(scene.levelList->IsActive().Value());
  scene.conf->ReturnToCategoryList();  // a return is already running
  EXPECT_EQ(scene.shown, 1);
  // The return has two stages. By 0.35 the selection is cleared and the list rebuilt, yet
  // scrolling stays disabled; it is enabled again by 1.4, when the fade is back at 1.
  scene.bed.Advance(0.35);
  EXPECT_EQ(scene.conf->SelectedItem(), nullptr);
  EXPECT_FALSE(scene.carousel->ItemsRootActive);
  EXPECT_TRUE(scene.conf->ScrollListSoftDisabled().Value());
  EXPECT_EQ(scene.ActiveNames(), (std::vector<std::string>{"A", "B", "C"}));
  scene.bed.Advance(1.05);
  // By now 1.9 has passed since the click, well beyond the 0.75 at which an uninterrupted entry
  // has asked for the carousel.
  EXPECT_EQ(scene.requests->carouselShown, 0);
  EXPECT_FALSE(scene.conf->ScrollListSoftDisabled().Value());
  EXPECT_TRUE(scene.conf->ManualScrollEnabled().Value());
  EXPECT_NEAR(scene.fade->Alpha(), 1, 1e-4f);
  // The gallery keeps the category it showed last.
  EXPECT_EQ(scene.gallery.controller->CurrentCategory().Value(), scene.gallery.Optional("c"));
}

TEST(CategoryList, AClickDuringAReturnFinishesItAtOnceAndEntersTheNewCategory) {
  CategoryListScene scene({{"a", 1}, {"b", 1}, {"c", 1}});
  scene.OpenSplash();
  scene.ItemAt(0).SelectCategoryButtonClicks.OnNext({});
  scene.bed.Advance(1);
  scene.conf->ClickOnBackButton.OnNext({});
  // Stops inside the return, before the 0.35 by which the selection is cleared, so the next click
  // meets a return still in progress.
  scene.bed.Advance(0.1);
  ASSERT_FALSE(scene.conf->CategoryEntered());
  scene.ItemAt(1).SelectCategoryButtonClicks.OnNext({});
  EXPECT_TRUE(scene.conf->CategoryEntered());
  EXPECT_EQ(scene.gallery.controller->CurrentCategory().Value(), scene.gallery.Optional("b"));
  EXPECT_EQ(scene.conf->SelectedItem()->CategoryName, "B");
  // The finished return's end steps ran first, the entering ones last.
  EXPECT_TRUE(scene.conf->ScrollListSoftDisabled().Value());
  EXPECT_FALSE(scene.conf->ManualScrollEnabled().Value());
  // The return's fade has jumped to its end value of 1, and the new entry's fade has had no time
  // to lower it yet.
  EXPECT_NEAR(scene.fade->Alpha(), 1, 1e-4f);
  scene.bed.Advance(1);
  // One request from the first entry, which had a full 1 to finish, and one from the second. The
  // return adds none.
  EXPECT_EQ(scene.requests->carouselShown, 2);
}

TEST(CategoryList, TheBackKeyReturnsOnlyFromTheLevelViewWithNoPopupOpen) {
  CategoryListScene scene({{"a", 1}, {"b", 1}});
  scene.OpenSplash();
  scene.ItemAt(0).SelectCategoryButtonClicks.OnNext({});
  scene.bed.Advance(1);
  scene.backKey->Push({});
  EXPECT_EQ(scene.shown, 0);  // the category view
  // From here the splash state no longer blocks the key, so the open popup alone explains why the
  // next push is ignored.
  scene.splash->state.SetValue(SplashMenuState::Level);
  PopupState opening;
  opening.TransitionState = ::Popups::PopupTransitionState::Opening;
  scene.popups->state.SetValue(opening);
  scene.backKey->Push({});
  EXPECT_EQ(scene.shown, 0);
  scene.popups->state.SetValue(PopupState{});
  scene.backKey->Push({});
  EXPECT_EQ(scene.shown, 1);
}

TEST(CategoryList, ASwipeChangesTheHeaderItemsCategoryAndIsBusyForItsSlide) {
  CategoryListScene scene({{"a", 1}, {"b", 1}, {"c", 1}});
  scene.OpenSplash();
  scene.ItemAt(0).SelectCategoryButtonClicks.OnNext({});
  scene.bed.Advance(1);
  // Held across the swipe on purpose: the same item must take on the new category, not be replaced
  // by another one.
  Item& header = *scene.conf->SelectedItem();
  // The controller moves from "a" to "b" before the animation request is pushed, so the header
  // already finds the new category when the slide starts.
  scene.gallery.controller->SetNextCategoryToCurrent();
  scene.requests->Push(AnimationType::SwipeCarouselRightToLeft);
  EXPECT_TRUE(scene.conf->IsPlayingHeaderAnimation().Value());
  EXPECT_EQ(header.CategoryConfiguration(), scene.gallery.Named("b"));
  EXPECT_TRUE(header.CategoryImage2Active);
  // Moving right to left, the incoming image starts 50 to the right of the container. The
  // configuration changes at once, but the main image's sprite and the fill colour are checked
  // after the slide.
  EXPECT_EQ(header.CategoryImage2Position.x, header.CategoryImageContainerPosition.x + 50);
  // The slide is still busy at 0.6 and done by 0.75, when the second image is hidden and the main
  // one sits at 0 again.
  scene.bed.Advance(0.6);
  EXPECT_TRUE(scene.conf->IsPlayingHeaderAnimation().Value());
  scene.bed.Advance(0.15);
  EXPECT_FALSE(scene.conf->IsPlayingHeaderAnimation().Value());
  EXPECT_EQ(header.CategoryImageSprite, "b");
  EXPECT_EQ(header.FillColor, (engine::core::Color{0, 1, 0, 1}));
  EXPECT_FALSE(header.CategoryImage2Active);
  EXPECT_EQ(header.CategoryImageX, 0);
  scene.requests->Push(AnimationType::CategoryCompleted);
  // A total of 1 also shows that neither the entry nor the swipe caused a vibration.
  EXPECT_EQ(scene.vibration->count, 1);
}

TEST(CategoryList, DragFollowsTheSplashMenusVisibilityAndThePopups) {
  CategoryListScene scene({{"a", 1}});
  EXPECT_FALSE(scene.conf->ManualScrollEnabled().Value());
  scene.OpenSplash();
  EXPECT_TRUE(scene.conf->ManualScrollEnabled().Value());
  PopupState opened;
  opened.TransitionState = ::Popups::PopupTransitionState::Opened;
  // Pushed on the stream, not set on the popup controller: dragging has to stop even though the
  // splash menu is still open.
  scene.popupStates->Push(opened);
  EXPECT_FALSE(scene.conf->ManualScrollEnabled().Value());
  EXPECT_FLOAT_EQ(scene.conf->LinearDrag().Value(), 0.9f);
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Levels::Components
