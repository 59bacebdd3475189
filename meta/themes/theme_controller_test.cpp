// The current theme on a small scene with the shipped themes and pictures: the
// stored choice at start (clamped to the list), previews that cross-fade and
// end applied or not, a locked choice corrected at the end of loading, and how
// far each kind of theme is from being the player's.
#include "meta/themes/theme_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <nlohmann/json.hpp>

#include "platform/testing/platform_test_kit.h"
#include "engine/scene/canvas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/rect_mask.h"
#include "engine/scene/test_kit.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/borrow.h"
#include "engine/testing/test_bed.h"
#include "meta/themes/theme_list.h"
#include "meta/themes/themes_menu.h"
#include "meta/themes/themes_test_kit.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"
#include "ui/lists/infinite/infinite_list_installer.h"

namespace Lettora::Scripts::Runtime::Themes {
namespace {

using Transitions::testkit::PushStream;

/// The shipped classic list, with star thresholds 10, 25, 45, 65 and 85 for
/// themes 1 to 5 (theme 0 is free).
struct ThemeScene {
  /// `moreScene` and `moreBindings` add to the scene and its container (the controllers are made before them).
  explicit ThemeScene(int32_t stars = 0, std::optional<int32_t> stored = std::nullopt,
                      std::function<void(engine::scene::SceneBuilder&)> moreScene = {},
                      std::function<void(engine::di::Container&, ThemeScene&)> moreBindings = {}) {
    bed.Log();  // captured from the start
    // Stored before the controller is initialized, since that is when it reads the preference.
    // Leaving `stored` empty tests a player without a saved choice.
    if (stored) bed.Preferences()->SetInt("CurrentBackground", *stored);
    wallet->stars.SetValue(stars);
    // Each background a picture of its own, loaded a frame after it is asked for.
    for (const auto& theme : classic->ColorsAndBackGrounds) {
      // The theme's own key is built into the document, both as the asset's name and as the
      // texture's file name, so two themes cannot be mistaken for each other when a test compares
      // keys.
      assets->PutJson(theme.BackgroundName, nlohmann::json::parse(R"({"sprite": {"texture": ")" + theme.BackgroundName +
                                                                  R"(.svg", "size": [1080, 1920]}})"));
    }
    // The scene callback has to run before the container callback: MakeControllers dereferences
    // the image, group and highlight pointers that are filled in here.
    bed.Load([&](engine::scene::SceneBuilder& b) {
      auto& root = b.Object("Background");
      background = &b.AddImage(root, "BackgroundImage", engine::scene::UiRect::Stretch());
      next = &b.AddImage(root, "NewBackgroundImage", engine::scene::UiRect::Stretch());
      // The overlay starts transparent, as the controller leaves it after a finished fade.
      nextGroup = &b.AddCanvasGroup(next->GetGameObject(), 0);
      highlights = &root.AddComponent<ToHighlightGraphic>();
      highlights->Graphics.push_back(&b.AddImage(root, "Highlighted", engine::scene::UiRect::Stretch()));
      if (moreScene) moreScene(b);
    }, [&](engine::di::Container& c) {
      MakeControllers();
      if (moreBindings) moreBindings(c, *this);
    });
    unlocks->Initialize();
    // The table goes in before the theme controller starts, so thresholds are known by the time a
    // test asks for a progression or ends the loading.
    unlocks->UseTable(EndGame::GameRewards({{1, 5, {}}, {2, 10, {}}, {3, 15, {}}, {4, 20, {}}}, 1));
    controller->Initialize();
  }
  // The same wallet stands behind all the currency services, so a price paid through one is seen
  // in the stars and coins a test reads. The unlock controller is made first because the theme
  // controller takes it as a dependency.
  void MakeControllers() {
    unlocks = std::make_shared<ThemeUnlockedController>(ThemeUnlockedController::Dependencies{
        .requests = std::make_shared<PushStream<Common::IObservable<Startup::WantToInitializeEndGameRewardsThemesInfo>>>(),
        .classic = classic, .save = save, .adResults = videos, .videos = videos, .balance = wallet, .balances = wallet,
        .currencyUpdates = wallet, .rewardables = nullptr, .assets = assets, .config = price});
    controller = std::make_shared<ThemeController>(ThemeController::Dependencies{
        .classic = classic, .greenScreen = green, .preferences = bed.Preferences(), .loadingCompleted = loading,
        .config = price, .balances = wallet, .unlocks = unlocks, .save = save, .green = greenSwitch, .assets = assets,
        .scenes = bed.SharedScenes(), .tweens = bed.SharedTweens(), .background = engine::testing::Borrow(*background),
        .newBackground = engine::testing::Borrow(*next), .newBackgroundGroup = engine::testing::Borrow(*nextGroup),
        .highlights = engine::testing::Borrow(*highlights)});
  }
  // The theme controller is disposed first, as it uses the unlock controller.
  ~ThemeScene() {
    controller->Dispose();
    unlocks->Dispose();
  }
  /// The key of the sprite the background shows once loads and fades are over.
  std::string Shown() {
    // One second covers the frame the picture takes to load and the 0.5 second fade after it.
    // Calling this moves the clock, so a check of a state in the middle of a fade must come before
    // it.
    bed.Advance(1.0);
    return background->GetSprite() ? background->GetSprite()->key : "";
  }
  std::string Key(int32_t id) const { return classic->ColorsAndBackGrounds[static_cast<size_t>(id)].BackgroundName; }
  // -1 marks a preference that was not written, which no clamped choice can equal.
  int32_t Chosen() const { return bed.Preferences()->GetInt("CurrentBackground", -1); }
  int32_t CurrentId() const { return controller->CurrentTheme().Value() ? controller->CurrentTheme().Value()->Id : -1; }

  // Declared first and so destroyed last: the controllers borrow images from its scene, and the
  // asset loader below is built on its loop. It is mutable so that const helpers can reach the
  // preferences.
  mutable engine::testing::TestBed bed;
  // Shared with the controllers, so a test that edits a theme or replaces the list changes what
  // they read.
  std::shared_ptr<ColorsAndBackgroundsConfig> classic = std::make_shared<ColorsAndBackgroundsConfig>(ClassicColorsAndBackgrounds());
  std::shared_ptr<ColorsAndBackgroundsConfig> green = std::make_shared<ColorsAndBackgroundsConfig>(GreenScreenColorsAndBackgrounds());
  std::shared_ptr<PushStream<Loading::ILoadingCompletedStream>> loading = std::make_shared<PushStream<Loading::ILoadingCompletedStream>>();
  std::shared_ptr<test_kit::ThemeSaveDouble> save = std::make_shared<test_kit::ThemeSaveDouble>();
  std::shared_ptr<test_kit::ThemeWallet> wallet = std::make_shared<test_kit::ThemeWallet>();
  std::shared_ptr<test_kit::ThemeVideos> videos = std::make_shared<test_kit::ThemeVideos>();
  std::shared_ptr<test_kit::ThemePrice> price = std::make_shared<test_kit::ThemePrice>();
  std::shared_ptr<GreenBackgroundController> greenSwitch = std::make_shared<GreenBackgroundController>();
  std::shared_ptr<PlatformTestKit::FrameAssetLoader> assets = std::make_shared<PlatformTestKit::FrameAssetLoader>(bed.Loop());
  engine::scene::Image* background = nullptr;
  engine::scene::Image* next = nullptr;
  engine::scene::CanvasGroup* nextGroup = nullptr;
  ToHighlightGraphic* highlights = nullptr;
  std::shared_ptr<ThemeUnlockedController> unlocks;
  std::shared_ptr<ThemeController> controller;
};

// Each case gets a new scene. The end of loading is not pushed, so the result shows the clamp
// alone, without the correction of locked choices.
TEST(ThemeController, StartsOnTheStoredChoiceClampedToTheListAndWritesTheClampBack) {
  const struct {
    std::optional<int32_t> stored;
    // The list holds themes 0 to 5, so 99 lands on 5 and -3 on 0; nothing stored counts as 0.
    int32_t shown;
  } cases[] = {{std::nullopt, 0}, {2, 2}, {99, 5}, {-3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.value_or(-100));
    ThemeScene s(100, c.stored);
    EXPECT_EQ(s.CurrentId(), c.shown);
    // Reads the preference itself: the clamped id must have replaced the stored one, not just be
    // the one on show.
    EXPECT_EQ(s.Chosen(), c.shown);
    EXPECT_EQ(s.Shown(), s.Key(c.shown));
    EXPECT_EQ(s.highlights->Graphics[0]->GetColor(), s.classic->ColorsAndBackGrounds[static_cast<size_t>(c.shown)].HighLightColor);
  }
}

// Follows one scene through a preview that is dropped, one that is applied and two that are
// refused, so each step starts from the state the one before it left.
TEST(ThemeController, APreviewFadesInAndEndsEitherChosenOrFadedBack) {
  ThemeScene s(100);
  ASSERT_EQ(s.Shown(), s.Key(0));
  s.controller->SetTemporaryBackground(3);
  EXPECT_EQ(s.Shown(), s.Key(3));
  // The background already shows theme 3 here, while the chosen theme's property still holds 0,
  // because a temporary change does not touch it.
  EXPECT_EQ(s.CurrentId(), 0) << "a preview chooses nothing";
  s.controller->EndTemporaryBackground(false);
  EXPECT_EQ(s.Shown(), s.Key(0));
  EXPECT_EQ(s.Chosen(), 0);

  s.controller->SetTemporaryBackground(4);
  // 0.2 seconds is enough for the picture to load but less than the 0.5 second fade, so the
  // overlay is still partly transparent when the preview is applied.
  s.bed.Advance(0.2);  // ended mid-fade: the fade still lands on the previewed theme
  s.controller->EndTemporaryBackground(true);
  EXPECT_EQ(s.Shown(), s.Key(4));
  EXPECT_EQ(s.Chosen(), 4);
  EXPECT_EQ(s.CurrentId(), 4);
  // The overlay is switched off by the fade's completion, so this also shows that applying did not
  // cut the fade short.
  EXPECT_FALSE(s.next->IsActiveAndEnabled()) << "the fade's image is put away";

  // The two ids are refused at different points: -1 before any lookup, 17 because the list has no
  // such position.
  s.controller->SetTemporaryBackground(-1);
  s.controller->SetTemporaryBackground(17);
  EXPECT_EQ(s.Shown(), s.Key(4)) << "no theme, no preview";
}

// With 30 stars, thresholds 10 and 25 are reached and 45 is not, so theme 2 is the expected
// fallback for the locked theme 5.
TEST(ThemeController, ALockedChoiceFallsBackOnTheReachedThemeWithTheHighestThreshold) {
  ThemeScene s(30, 5);  // theme 5 needs 85 stars
  EXPECT_EQ(s.CurrentId(), 5) << "judged only once loading ends";
  s.loading->Push({});
  EXPECT_EQ(s.CurrentId(), 2) << "25 is the highest threshold reached";
  EXPECT_EQ(s.Chosen(), 2);
  EXPECT_EQ(s.Shown(), s.Key(2));
  // With no stars theme 2 would be locked as well, so a second correction would move the choice to
  // theme 0. It stays because the controller takes a single end of loading.
  s.wallet->stars.SetValue(0);
  s.loading->Push({});
  EXPECT_EQ(s.CurrentId(), 2) << "only the first end of loading";
}

TEST(ThemeController, ProgressionOfAFreeABoughtAndAStarTheme) {
  ThemeScene s(7);
  const auto& themes = s.classic->ColorsAndBackGrounds;
  // The last member marks a bought theme, so a free one has it false and is unlocked all the same.
  EXPECT_EQ(s.controller->ThemeUnlocked(themes[0]), ThemeProgression(0, 0, false));
  EXPECT_TRUE(s.controller->ThemeUnlocked(themes[0]).Unlocked);
  const ThemeProgression star = s.controller->ThemeUnlocked(themes[2]);
  EXPECT_EQ(star, ThemeProgression(7, 25, false));
  EXPECT_FALSE(star.Unlocked);
  // Buying outweighs the stars: the 7 owned are still short of 25, yet the progression drops its
  // goal and reports the theme as bought.
  s.save->IncrementUnlockedValue(themes[2]);
  EXPECT_EQ(s.controller->ThemeUnlocked(themes[2]), ThemeProgression(0, 0, true));
  EXPECT_EQ(s.controller->UnlockCoinsCost(themes[5]), 100);
}

// Theme 0 has the later category and goes last. Among the three others the Bronze themes 2 and 3
// come before the Gold theme 1, and 2 stays ahead of 3 because equal themes keep their list order.
// That gives 2, 3, 1, 0.
TEST(ThemesMenu, ItemsFollowCategoryThenLevelWithListOrderAmongEquals) {
  std::vector<ColorsAndBackGround> themes(4);
  const ThemeCategory categories[] = {ThemeCategory::SundayStroll, ThemeCategory::RippleEffect, ThemeCategory::RippleEffect,
                                      ThemeCategory::RippleEffect};
  const ThemeLevel levels[] = {ThemeLevel::Bronze, ThemeLevel::Gold, ThemeLevel::Bronze, ThemeLevel::Bronze};
  for (int32_t i = 0; i < 4; ++i) {
    themes[static_cast<size_t>(i)].Id = i;
    themes[static_cast<size_t>(i)].ThemeCategory = categories[i];
    themes[static_cast<size_t>(i)].ThemeLevel = levels[i];
  }
  std::vector<int32_t> ids;
  for (const auto& t : ThemesInMenuOrder(themes)) ids.push_back(t.Id);
  EXPECT_EQ(ids, (std::vector<int32_t>{2, 3, 1, 0}));
}

TEST(ThemesMenu, ATapAsksThePopupForAnOwnedThemeAVideoForAVideoThemeAndCoinsBuyAnyLockedOne) {
  // With 30 stars, themes 1 and 2 are reached and theme 5 is locked, while theme 0 is the one
  // chosen at the start.
  ThemeScene s(30);
  auto icons = std::make_shared<ThemeBackgroundsIconsServices>(s.assets, s.bed.SharedScenes());
  ThemesMenuController menu(s.controller, s.unlocks, s.save, s.wallet, icons, nullptr);
  menu.Initialize();
  std::vector<int32_t> popups;
  auto watch = menu.Subscribe([&](const WantToShowThemePopupFromThemeMenu& ask) { popups.push_back(ask.Theme.Id); });
  auto theme = [&](int32_t id) { return s.classic->ColorsAndBackGrounds[static_cast<size_t>(id)]; };
  // The progression is worked out anew at each tap, so the changes made to the list further down
  // are taken into account.
  auto tap = [&](int32_t id) { menu.ThemeClicked(theme(id), s.controller->ThemeUnlocked(theme(id))); };

  tap(0);
  EXPECT_TRUE(popups.empty()) << "the chosen theme: nothing";
  tap(2);  // 25 stars needed, 30 owned
  EXPECT_EQ(popups, std::vector<int32_t>{2});
  EXPECT_EQ(s.Chosen(), 0) << "the popup chooses, not the tap";
  tap(5);  // locked, won with stars only
  EXPECT_EQ(popups, std::vector<int32_t>{2});
  EXPECT_TRUE(s.videos->asked.empty());

  // Edits the shared list in place. The `theme` helper copies from it when called, so the next tap
  // passes theme 3 with its new condition.
  s.classic->ColorsAndBackGrounds[3].UnlockCondition = ThemeUnlockCondition::RewardedVideo;
  tap(3);
  EXPECT_EQ(s.videos->asked, std::vector<Ads::RewardedAdSourceType>{Ads::RewardedAdSourceType::ThemeUnlock});

  // Exactly the price, so the balance must end at 0 and the theme counts as bought despite the
  // missing stars.
  s.wallet->coins.SetValue(100);
  menu.UnLockThemeWithCurrencyClick(theme(5), s.controller->ThemeUnlocked(theme(5)));
  EXPECT_EQ(s.wallet->coins.Value(), 0);
  EXPECT_TRUE(s.controller->ThemeUnlocked(theme(5)).Unlocked);
  // Trying to buy the theme already chosen is expected to leave a log entry that names its id and
  // key.
  menu.UnLockThemeWithCurrencyClick(theme(0), s.controller->ThemeUnlocked(theme(0)));
  EXPECT_TRUE(s.bed.Log().Contains("Try to unlock with currency current theme 0: \"" + s.Key(0) + "\""));
  watch.Dispose();
  menu.Dispose();
}

// Rows are compared as pairs of category and ids, so a wrong category order, a theme in the wrong
// row and a wrong order inside a row would each fail.
TEST(ThemesMenu, TheListHasOneRowPerCategoryInOrderWithItsThemesByLevel) {
  const ThemeListData data(ClassicColorsAndBackgrounds().ColorsAndBackGrounds);
  std::vector<std::pair<ThemeCategory, std::vector<int32_t>>> rows;
  for (int i = 0; i < data.RowCount(); ++i) {
    const auto& [category, themes] = data.GetRowItems(i);
    std::vector<int32_t> ids;
    for (const auto& t : themes) ids.push_back(t.Id);
    rows.emplace_back(category, ids);
  }
  EXPECT_EQ(rows, (std::vector<std::pair<ThemeCategory, std::vector<int32_t>>>{
                      {ThemeCategory::RippleEffect, {0, 1, 2}}, {ThemeCategory::SundayStroll, {3, 4}}, {ThemeCategory::SnowCover, {5}}}));
  // The row count is the first index past the end; it must throw rather than return an empty row.
  EXPECT_THROW((void)data.GetRowItems(data.RowCount()), std::out_of_range);
}

/// A row of three bare items: only their objects and the theme each shows.
std::shared_ptr<engine::scene::Prefab> BareThemeRow() {
  using namespace engine::scene;
  return std::make_shared<Prefab>("Row", true, [](SceneBuilder& b, GameObject& root) {
    // Anchored to the middle of the container's top edge, 400 wide and as high as the row type's
    // own size constant.
    UiRect{{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {400, ThemeRowListItemExposer::kSize}}.ApplyTo(*root.GetRectTransform());
    auto& row = root.AddComponent<ThemeRowListItemExposer>();
    for (int i = 0; i < 3; ++i) row.items.push_back(&b.Ui("Item" + std::to_string(i), root).AddComponent<ThemeListItemExposer>());
  });
}

TEST(ThemesMenu, TheListScrollsThroughItsRowsReusingTheirViews) {
  using namespace engine::scene;
  using Row = ThemeRowListItemExposer;
  // Declared ahead of the scene because the scene's constructor runs the callback that fills it.
  std::shared_ptr<engine::di::Container> sub;
  ThemeScene s(
      30, std::nullopt,
      [](SceneBuilder& b) {
        Canvas& canvas = b.AddCanvas("Menu", {.referenceResolution = {1080, 1920}, .matchWidthOrHeight = 0});
        GameObject& maskObject = b.Ui("Mask", canvas.GetGameObject(), UiRect::At({0, 0}, {400, 500}));
        auto& mask = maskObject.AddComponent<RectMask2D>();
        // Anchored along the mask's top edge with its pivot there, so a change in height extends
        // the container downwards.
        GameObject& container = b.Ui("Container", maskObject, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 500}});
        auto& list = b.Ui("List", canvas.GetGameObject()).AddComponent<ThemeListItemConfiguration>();
        list.Prefab = BareThemeRow();
        list.Container = container.GetRectTransform();
        list.Mask = &mask;
        list.ListCanvasScaler = canvas.GetGameObject().GetComponent<CanvasScaler>();
        list.ListScrollThreshold.SetValue(100);
        b.Bind("Menu/Themes/ThemeList", list);
      },
      [&sub](engine::di::Container& c, ThemeScene& scene) {
        // These bindings can use the scene's controllers because they run after MakeControllers.
        c.Bind<ThemesMenuController>().FromInstance(std::make_shared<ThemesMenuController>(
            scene.controller, scene.unlocks, scene.save, scene.wallet, nullptr, nullptr));
        c.Bind<ThemeController>().FromInstance(scene.controller);
        c.Bind<ThemeUnlockedController>().FromInstance(scene.unlocks);
        c.Bind<IThemeSaveServices>().FromInstance(scene.save);
        c.Bind<engine::rx::MainThreadScheduler>().FromInstance(scene.bed.SharedRx());
        // The list is installed in a container of its own, created once the services it looks up
        // are bound in the parent.
        sub = c.CreateSubContainer();
        Plugins::RxInfiniteListV3::InfiniteListV3Installer<Row>("Menu/Themes/ThemeList").InstallInfiniteRxList(*sub);
      });
  // Eight categories of one theme each: eight rows, in a mask that holds less than two.
  std::vector<ColorsAndBackGround> themes;
  for (int32_t id = 0; id < 8; ++id) {
    ColorsAndBackGround theme = s.classic->ColorsAndBackGrounds[0];
    theme.Id = id;
    // Categories run against the ids: theme 0 gets 8 and theme 7 gets 1. Ordered by category, row
    // 0 shows theme 7 and row i shows theme 7 - i.
    theme.ThemeCategory = static_cast<ThemeCategory>(8 - id);
    themes.push_back(theme);
  }
  // Replaced before the list is resolved from the container below, so that the list starts from
  // these eight themes.
  s.classic->ColorsAndBackGrounds = themes;
  auto list = sub->Resolve<Plugins::RxInfiniteListV3::InfiniteListV3Controller<Row>>();
  auto pool = sub->Resolve<Plugins::RxInfiniteListV3::VisualElementPool<Row>>();
  s.bed.RunFrames(2);
  const auto shown = [&] {
    std::vector<std::pair<int, int32_t>> rows;  // index, the theme of its first item; the rows on show only
    for (const auto& item : list->SpawnedItems()) {
      // Spawned views may be inactive, and those are left out so that just the rows on show are
      // compared.
      if (item.VisualElement->GetGameObject().ActiveSelf()) {
        rows.emplace_back(item.Index, item.VisualElement->items[0]->currentTheme.Id);
      }
    }
    return rows;
  };
  ASSERT_FALSE(shown().empty());
  EXPECT_EQ(shown().front(), std::make_pair(0, 7)) << "the lowest category first";
  for (const auto& item : list->SpawnedItems()) {
    if (item.Index == 0) {
      EXPECT_FALSE(item.VisualElement->items[1]->GetGameObject().ActiveSelf()) << "one theme, one item";
    }
  }

  engine::scene::testkit::InputSimulator input(s.bed);
  const engine::core::Vector2 bottom{540, 760};
  // Six strokes of 400 units, each in ten moves of 40, drag the content by up to 2400 units in
  // all, with two frames after each for the list to settle.
  for (int stroke = 0; stroke < 6; ++stroke) {
    input.Press(bottom);
    for (int i = 1; i <= 10; ++i) input.Move(bottom + engine::core::Vector2{0, 40.0f * static_cast<float>(i)});
    input.Release(bottom + engine::core::Vector2{0, 400});
    s.bed.RunFrames(2);
  }
  ASSERT_FALSE(shown().empty());
  EXPECT_GE(shown().front().first, 5) << "scrolled down to the last rows";
  // A reused view must show its new row's theme: row 5 has to hold theme 2, not whatever the view
  // held before.
  for (const auto& [index, theme] : shown()) EXPECT_EQ(theme, 7 - index);
  // Eight rows pass through the mask, so making a view per row would give 8; a pool of at most 4
  // shows that views are handed on.
  EXPECT_LE(pool->NumMade(), 4u) << "rows are reused, not made per category";
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Themes
