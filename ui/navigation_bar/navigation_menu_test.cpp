// The navigation bar over a small scene: its buttons tapped, menu states and
// requests sent by the test, with and without a theme button.

#include "ui/navigation_bar/navigation_menu_installer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_context.h"
#include "engine/scene/test_kit.h"
#include "engine/testing/test_bed.h"
#include "foundations/streams/subject_stream.h"
#include "ui/widgets/animator/generated_animator_test_kit.h"

namespace Common::NavigationMenu {
namespace {

using B = NavigationMenuButtonEnum;
using tr::MenuState;
using tr::MenuType;
using tr::TransitionState;
using Animator = Kiv::testkit::GeneratedAnimator<NavigationMenuVisibilityController::Receiver, NavigationMenuVisibilityController::Dispatcher>;

// Lets a test push menu states by hand. The using-declaration makes the subject's
// SubscribeObserver the one found on this type.
struct MenuStates final : tr::ICurrentMenuStateStream, Common::SubjectStream<MenuState> {
  using Common::SubjectStream<MenuState>::SubscribeObserver;
};
struct LoadingCompleted final : ::Loading::ILoadingCompletedStream, Common::SubjectStream<engine::rx::Unit> {
  using Common::SubjectStream<engine::rx::Unit>::SubscribeObserver;
};
// One template stands in for the four display requests, which all carry the same parameter type.
template <class TContract>
struct Requests final : TContract, Common::SubjectStream<tr::WantToDisplayMenuParameters> {
  using Common::SubjectStream<tr::WantToDisplayMenuParameters>::SubscribeObserver;
};

// Runs the real installer over a built scene, with subjects in place of the menu, loading and
// request streams, and records what the two output streams report.
struct BarBed {
  // withTheme decides only whether the theme button and image are set. The theme request stream is
  // bound either way, so a bar without the button exercises the controller's check of the button,
  // not of the stream.
  explicit BarBed(bool withTheme) {
    engine::scene::Scene& scene = bed.Load(
        [&](engine::scene::SceneBuilder& b) {
          using engine::scene::UiRect;
          camera = &b.AddCamera("NavigationMenu/Camera");
          canvas = &b.AddCanvas("NavigationMenu", {.camera = camera});
          auto& root = b.Ui("AnimationRoot", canvas->GetGameObject(), UiRect::Stretch());
          animator = std::make_unique<Animator>(root, "ShowHide");
          auto& holder = b.Ui("Bar", root, UiRect::At({0, -880}, {1080, 160}));
          bar = &holder.AddComponent<NavigationMenu>();
          // Buttons are 170 wide and 180 apart, which leaves a gap of 10 so that a tap can land on
          // just one. Six of them run from -450 to -450 + 5 * 180 = 450.
          float x = -450;
          // Takes the bar's own references and fills them in, so the calls below both create the
          // buttons and connect them.
          auto add = [&](const char* name, engine::scene::Ref<engine::scene::Button>& button, engine::scene::Ref<engine::scene::Image>& image) {
            engine::scene::Button& made = b.AddButton(holder, name, UiRect::At({x, 0}, {170, 150}));
            x += 180;
            button = &made;
            image = dynamic_cast<engine::scene::Image*>(made.TargetGraphic());
            // The first selection greys nothing, so images must start in the default colour for
            // the later colour checks to hold.
            image.Get()->SetColor(NavigationMenu::DefaultButtonColor);
          };
          add("SettingsButton", bar->SettingsButton, bar->SettingsImage);
          add("HomeButton", bar->HomeButton, bar->HomeImage);
          add("AchievementsButton", bar->AchievementsButton, bar->AchievementsImage);
          add("PremiumButton", bar->PremiumButton, bar->PremiumImage);
          add("ShopButton", bar->ShopButton, bar->ShopImage);
          if (withTheme) add("ThemeButton", bar->ThemeButton, bar->ThemeImage);
          // Receiver and dispatcher share one id and are told apart by their type, as the
          // visibility controller's dependencies expect.
          b.Bind("NavigationMenu/AnimationRoot", *animator->receiver);
          b.Bind("NavigationMenu/AnimationRoot", *animator->dispatcher);
          b.Bind("NavigationMenu/Camera", *camera);
          b.Bind("NavigationMenu/Canvas", *canvas);
          b.Bind("NavigationMenu", *bar);
        },
        [&](engine::di::Container& c) {
          c.Bind<tr::ICurrentMenuStateStream>().FromInstance(menuStates);
          c.Bind<::Loading::ILoadingCompletedStream>().FromInstance(loading);
          c.Bind<tr::IWantToDisplayOptionMenuStream>().FromInstance(options);
          c.Bind<tr::IWantToDisplaySplashMenuStream>().FromInstance(home);
          c.Bind<tr::IWantToDisplayShopMenuStream>().FromInstance(shop);
          c.Bind<tr::IWantToDisplayThemeMenuStream>().FromInstance(themes);
          c.Install<NavigationMenuInstaller>();
        });
    auto& container = scene.Context()->Container();
    // Both recorders subscribe before a test sends anything, so an empty vector means that nothing
    // was reported since the bed was built.
    clicked = container.Resolve<INavigationMenuButtonClickedStream>()->Subscribe([this](B button) { clicks.push_back(button); });
    visibility = container.Resolve<INavigationMenuVisibilityStream>()->Subscribe([this](bool shown) { shows.push_back(shown); });
  }

  // Dereferences the button, so the theme button can be tapped only on a bed built with one.
  void Tap(engine::scene::Ref<engine::scene::Button>& button) { engine::scene::testkit::InputSimulator(bed).TapOn(*button.Get()); }
  // The visibility streams look only at the menu being opened and the Opening flag; the menu being
  // left has no influence on them.
  void Opening(MenuType from, MenuType to) { menuStates->OnNext(MenuState{from, to, TransitionState::Opening}); }
  // Goes through the bar's lookup, so on a bar without a theme image Theme would give the home
  // image's colour.
  engine::core::Color Colour(B button) const { return bar->GetButtonImage(button)->GetColor(); }

  engine::testing::TestBed bed;
  std::shared_ptr<MenuStates> menuStates = std::make_shared<MenuStates>();
  std::shared_ptr<LoadingCompleted> loading = std::make_shared<LoadingCompleted>();
  std::shared_ptr<Requests<tr::IWantToDisplayOptionMenuStream>> options = std::make_shared<Requests<tr::IWantToDisplayOptionMenuStream>>();
  std::shared_ptr<Requests<tr::IWantToDisplaySplashMenuStream>> home = std::make_shared<Requests<tr::IWantToDisplaySplashMenuStream>>();
  std::shared_ptr<Requests<tr::IWantToDisplayShopMenuStream>> shop = std::make_shared<Requests<tr::IWantToDisplayShopMenuStream>>();
  std::shared_ptr<Requests<tr::IWantToDisplayThemeMenuStream>> themes = std::make_shared<Requests<tr::IWantToDisplayThemeMenuStream>>();
  // These pointers are borrowed from the scene and are filled in while it is being built.
  engine::scene::Camera* camera = nullptr;
  engine::scene::Canvas* canvas = nullptr;
  std::unique_ptr<Animator> animator;
  NavigationMenu* bar = nullptr;
  std::vector<B> clicks;
  std::vector<bool> shows;
  // Declared last and so destroyed first: the subscriptions end before the vectors their callbacks
  // write to are gone.
  engine::rx::Disposable clicked, visibility;
};

// No menu request is sent here, so the highlight stays None and every wired button passes the
// filter. That is why the home case expects Home twice: once from the end of loading and once from
// the tap.
TEST(NavigationMenu, EachButtonOtherThanTheHighlightedOneIsReportedAfterLoading) {
  struct Case {
    const char* name;
    bool withTheme;
    // A pointer to member lets the table name a button before any bar exists.
    engine::scene::Ref<engine::scene::Button> NavigationMenu::*button;
    std::vector<B> reported;  ///< after the first Home of the end of loading
  };
  const Case cases[] = {
      {"settings", false, &NavigationMenu::SettingsButton, {B::Home, B::Settings}},
      {"achievements", false, &NavigationMenu::AchievementsButton, {B::Home, B::Achievements}},
      {"shop", false, &NavigationMenu::ShopButton, {B::Home, B::Shop}},
      {"home", false, &NavigationMenu::HomeButton, {B::Home, B::Home}},
      {"premium, not wired", false, &NavigationMenu::PremiumButton, {B::Home}},
      {"theme, on a bar with one", true, &NavigationMenu::ThemeButton, {B::Home, B::Theme}},
  };
  for (const Case& c : cases) {
    // A fresh bed for each case keeps clicks from carrying over to the next one.
    BarBed m(c.withTheme);
    m.Tap(m.bar->*c.button);
    EXPECT_TRUE(m.clicks.empty()) << c.name << ": nothing before loading completes";
    m.loading->OnNext({});
    m.Tap(m.bar->*c.button);
    EXPECT_EQ(m.clicks, c.reported) << c.name;
  }
}

TEST(NavigationMenu, TheHighlightedButtonIsNotReportedAndFollowsTheRequests) {
  BarBed m(false);
  // Highlighting Home before loading ends makes the filter drop both the starting Home and the tap
  // on the home button.
  m.home->OnNext({});
  EXPECT_EQ(m.bar->CurrentSelectedButton(), B::Home);
  m.loading->OnNext({});
  EXPECT_TRUE(m.clicks.empty()) << "the first Home is dropped while Home is highlighted";
  m.Tap(m.bar->HomeButton);
  EXPECT_TRUE(m.clicks.empty());
  // The filter compares with the highlight, not with the previous click. The highlight is still
  // Home, so both taps get through.
  m.Tap(m.bar->AchievementsButton);
  m.Tap(m.bar->AchievementsButton);
  EXPECT_EQ(m.clicks, (std::vector<B>{B::Achievements, B::Achievements})) << "achievements never take the highlight";

  // From here the highlight moves by requests alone, without a tap, and each move must also grey
  // the image it leaves.
  m.options->OnNext({});
  EXPECT_EQ(m.bar->CurrentSelectedButton(), B::Settings);
  EXPECT_EQ(m.Colour(B::Settings), NavigationMenu::SelectedButtonColor);
  EXPECT_EQ(m.Colour(B::Home), NavigationMenu::DefaultButtonColor);
  m.shop->OnNext({});
  EXPECT_EQ(m.Colour(B::Shop), NavigationMenu::SelectedButtonColor);
  EXPECT_EQ(m.Colour(B::Settings), NavigationMenu::DefaultButtonColor);
  m.home->OnNext({});
  // The second request greys and recolours the same image, so this fails if the two steps are ever
  // swapped.
  m.home->OnNext({});
  EXPECT_EQ(m.Colour(B::Home), NavigationMenu::SelectedButtonColor) << "asked twice, still highlighted";
  // The stream is bound, yet the controller never subscribed to it because the bar's theme button
  // is empty.
  m.themes->OnNext({});
  EXPECT_EQ(m.bar->CurrentSelectedButton(), B::Home) << "a bar without a theme button ignores themes";

  // Home is highlighted, so the Home that starts the new round is dropped and the shop tap is the
  // last value recorded.
  m.loading->OnNext({});
  m.Tap(m.bar->ShopButton);
  EXPECT_EQ(m.clicks.back(), B::Shop) << "a later end of loading listens afresh";
}

TEST(NavigationMenu, ABarWithAThemeButtonHighlightsThemes) {
  BarBed m(true);
  m.themes->OnNext({});
  EXPECT_EQ(m.bar->CurrentSelectedButton(), B::Theme);
  EXPECT_EQ(m.Colour(B::Theme), NavigationMenu::SelectedButtonColor);
  // Guards against the lookup falling back to the home image although the bar has a theme image.
  EXPECT_EQ(m.bar->HomeImage.Get()->GetColor(), NavigationMenu::DefaultButtonColor);
}

// Each case first opens the home screen, which gives the leading true, then sends one more state
// and checks what it adds.
TEST(NavigationMenu, ShowsAndHidesByTheMenuBeingOpened) {
  struct Case {
    MenuType menu;
    TransitionState state;
    std::vector<bool> shows;  ///< after the home screen has shown the bar
  };
  // Options ask for a show again, which is dropped as a repeat. Themes and the quiz are in neither
  // list. The end of a level is in the hide list, but Done lacks the Opening flag, whereas Closing
  // combined with Opening still has it.
  const Case cases[] = {
      {MenuType::OptionMenu, TransitionState::Opening, {true}},
      {MenuType::ThemeMenu, TransitionState::Opening, {true}},
      {MenuType::QuizMenu, TransitionState::Opening, {true}},
      {MenuType::InGameMenu, TransitionState::Opening, {true, false}},
      {MenuType::LevelMenu, TransitionState::Closing | TransitionState::Opening, {true, false}},
      {MenuType::EndGameMenu, TransitionState::Done, {true}},
      {MenuType::AdvertisementMenu, TransitionState::Opening, {true, false}},
  };
  for (const Case& c : cases) {
    BarBed m(false);
    m.Opening(MenuType::LoadingMenu, MenuType::SplashMenu);
    // Checks that the first show reached the animator, not just the recorded stream.
    EXPECT_EQ(Kiv::testkit::TakeTriggers(*m.animator->receiver), std::vector<std::string>{"Show"});
    m.menuStates->OnNext(MenuState{MenuType::SplashMenu, c.menu, c.state});
    EXPECT_EQ(m.shows, c.shows) << static_cast<int>(c.menu);
  }
}

TEST(NavigationMenu, HidingSwitchesTheCanvasOffOnlyOnceTheBarIsHidden) {
  BarBed m(false);
  // Both start switched off, so the later checks prove that showing the bar turned them on.
  m.canvas->SetEnabled(false);
  m.camera->SetEnabled(false);
  m.Opening(MenuType::LoadingMenu, MenuType::SplashMenu);
  // The shop is a second show request; the visibility stream drops it before it reaches the
  // controller.
  m.Opening(MenuType::SplashMenu, MenuType::ShopMenu);
  EXPECT_EQ(Kiv::testkit::TakeTriggers(*m.animator->receiver), std::vector<std::string>{"Show"}) << "two shows, one trigger";
  EXPECT_TRUE(m.canvas->Enabled());
  EXPECT_TRUE(m.camera->Enabled());
  m.Opening(MenuType::ShopMenu, MenuType::InGameMenu);
  // Taking the triggers also clears them, so the earlier Show is not in this list.
  EXPECT_EQ(Kiv::testkit::TakeTriggers(*m.animator->receiver), std::vector<std::string>{"Hide"});
  EXPECT_TRUE(m.canvas->Enabled()) << "the hide animation plays on it";
  // Puts the animator straight into Hidden without playing the animation; entering that state is
  // the event the controller waits for.
  Kiv::testkit::EnterNow(*m.animator->animator, "Hidden");
  EXPECT_FALSE(m.canvas->Enabled());
  EXPECT_FALSE(m.camera->Enabled());
}

}  // namespace
}  // namespace Common::NavigationMenu
