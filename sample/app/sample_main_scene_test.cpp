// The sample game's first start without a window, on its real composition:
// scene 0, then the main scene, whose container must build and start; the
// start-up chain answers every step once the player accepts the consent
// popup, and the first launch enters level 1; a player presses the score
// buttons and End on the screen, reads the end-of-level text and goes on
// with Next.

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numeric>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shared/account/user_account_contracts.h"
#include "telemetry/analytics/analytics_client.h"
#include "shared/user/user_contracts.h"
#include "engine/scene/canvas.h"
#include "game/levels/gallery/level_list_test_kit.h"
#include "platform/localisation/localization_manager.h"
#include "sample/app/sample_gallery.h"
#include "sample/app/sample_gallery_test_kit.h"
#include "sample/app/sample_level_list.h"
#include "sample/root/configuration_assets.h"
#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "engine/scene/selectable.h"
#include "ui/widgets/safearea/safe_area_test_kit.h"
#include "engine/scene/test_kit.h"
#include "sample/app/sample_launch_test_kit.h"
#include "engine/scene/text.h"
#include "engine/testing/test_bed.h"
#include "sample/app/sample_game_boot.h"
#include "sample/app/sample_main_scene.h"
#include "sample/app/sample_main_scene_installer.h"
#include "sample/menus/burger_menu.h"
#include "sample/menus/choice_popup.h"
#include "sample/menus/popup_rules.h"
#include "sample/menus/tracking_prepopup.h"
#include "ui/widgets/buttons/button_wrapper.h"
#include "ui/widgets/buttons/toggle_button_script.h"

namespace SampleGame::Scripts::Root {
namespace {

// As in the shipped game's launch tests: the started scene's objects outlive
// its teardown, so the leak checker ignores what these launches allocate.
struct IgnoreSceneLeaks {
#if defined(__SANITIZE_ADDRESS__)
  __lsan::ScopedDisabler disabler;
#endif
};

/// The sample's assets less its level configurations, as if they had not been packaged.
class WithoutLevelConfigurations final : public engine::io::IAssetLoader {
 public:
  explicit WithoutLevelConfigurations(std::shared_ptr<engine::io::IAssetLoader> assets) : assets_(std::move(assets)) {}
  std::shared_ptr<engine::io::AssetHandle> LoadAsync(std::string_view key) override { return assets_->LoadAsync(Hidden(key)); }
  bool Has(std::string_view key) const override { return assets_->Has(Hidden(key)); }

 private:
  static std::string Hidden(std::string_view key) {
    return (key.starts_with("gameConfiguration-") ? "absent/" : "") + std::string(key);
  }
  std::shared_ptr<engine::io::IAssetLoader> assets_;
};

struct SampleStartBed {
  IgnoreSceneLeaks ignoreLeaks;
  engine::testing::TestBed bed;
  std::unique_ptr<GameBoot> boot;

  /// A launch on `dataFolder` and `preferences` (a fresh bed's own when empty), with or without level configurations.
  explicit SampleStartBed(std::filesystem::path dataFolder = {}, std::shared_ptr<engine::io::IPreferences> preferences = nullptr,
                          bool withLevels = true) {
    auto packaged = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), bed.Loop());
    EXPECT_TRUE(packaged);
    std::shared_ptr<engine::io::IAssetLoader> assets = std::make_shared<SampleAssets>(packaged.Value());
    if (!withLevels) assets = std::make_shared<WithoutLevelConfigurations>(assets);
    auto settings = Common::GameSettingsReader::Read(SettingsFile(engine::io::SourceAssetsFolder()));
    EXPECT_FALSE(settings.IsErr());
    if (dataFolder.empty()) dataFolder = bed.DataFolder();
    if (!preferences) preferences = bed.Preferences();
    boot = std::make_unique<GameBoot>(bed.GetHost(), BootOptions{dataFolder, preferences,
                                                                 assets,
                                                                 settings.UnsafeUnwrap(), {}, engine::sdk::SystemLanguage::English});
    boot->Start();
  }
  BootReport Report() const { return boot->Report(); }
  std::shared_ptr<engine::di::Container> Scene() const { return boot->MainSceneContainer(); }
  bool Reaches(const std::string& menu, int frames = 4000) {
    const bool reached = bed.RunUntil([&] { return Report().menu.find("To " + menu + ", state Done") != std::string::npos; }, frames);
    if (reached && menu == "SplashMenu") LaunchTesting::CloseMissionsPopupIfAsked(*this);
    return reached;
  }
  template <class T>
  T& Object(const std::string& id) {
    return *Scene()->Resolve<T>(id);
  }
  void Tap(const std::string& id) { engine::scene::testkit::InputSimulator(bed).TapOn(Object<engine::scene::Button>(id)); }
  const ::Popups::PopupState<Popups::Entities::PopupType>& Popup() {
    return Scene()->Resolve<::Popups::IPopupController<Popups::Entities::PopupType>>()->CurrentPopupState().Value();
  }
  /// Waits for the consent popup to open, clicks its toggle `toggleClicks` times and presses its accept button.
  void AcceptConsent(int toggleClicks = 0) {
    using Popups::Entities::PopupType;
    ASSERT_TRUE(bed.RunUntil([&] {
      return Scene() && Popup().CustomInfo == PopupType::GDPR && Popup().TransitionState == ::Popups::PopupTransitionState::Opened;
    }, 4000)) << Report().menu;
    auto toggle = Scene()->Resolve<Common::UI::ToggleButtonScript>("Popup/Gdpr/ToggleConsent");
    for (int i = 0; i < toggleClicks; ++i) engine::scene::testkit::InputSimulator(bed).TapOn(*toggle->MainButton.Get());
    auto accept = Scene()->Resolve<Popups::Streams::GdprAcceptButtonDispatcher>("Popup/Gdpr/AcceptButton");
    engine::scene::testkit::InputSimulator(bed).TapOn(*accept->GetComponent<engine::scene::Button>());
  }
  void TapServed(const std::string& id) {
    auto* wrapper = dynamic_cast<Common::Component::Runtime::ButtonWrapper*>(Scene()->Resolve<Common::Component::Runtime::IButton>(id).get());
    ASSERT_NE(wrapper, nullptr) << id;
    engine::scene::testkit::InputSimulator(bed).TapOn(*wrapper->Button.Get());
  }
};

TEST(SampleMainScene, TheRowsRunInTheirOrderAndTheContainerLacksNothing) {
  SampleStartBed start;
  ASSERT_TRUE(start.bed.RunUntil([&] { return start.Scene() != nullptr; }, 600));
  const BootReport report = start.Report();
  EXPECT_TRUE(report.gaps.empty()) << report.gaps.front();
  std::vector<int> expected(Game::Installers::kMainSceneStepCount);
  std::iota(expected.begin(), expected.end(), 1);
  EXPECT_EQ(start.boot->InstalledRows(), expected);
  for (const auto& step : Game::Installers::MainSceneInstaller::Steps()) EXPECT_FALSE(step.step.empty());
  // Nothing asks for the tracking pre-popup here: its answer stays DontShow and its view hidden.
  using Common::iOSATTPopup::Runtime::iOSATTPopupShouldShowPrePopup;
  auto prePopup = start.Scene()->Resolve<Common::iOSATTPopup::Runtime::IiOSATTPopupShouldShowPrePopupProperty>();
  EXPECT_EQ(prePopup->ShouldShowPrePopup().Value(), iOSATTPopupShouldShowPrePopup::DontShow);
  EXPECT_FALSE(start.Object<engine::scene::GameObject>("Popup/iOSATTPrePopup/Root").ActiveSelf());
  // The key and the vector are bound for the file service's installer only.
  EXPECT_EQ(start.Scene()->TryResolve<std::string>("IOEncryptionKey"), nullptr);
  EXPECT_EQ(start.Scene()->TryResolve<std::string>("IOVector"), nullptr);
  // The analytics client is the real one, whose batches on disk are bounded.
  EXPECT_NE(std::dynamic_pointer_cast<Brovik::Analytics::EventLogger>(start.Scene()->Resolve<Analytics::IEventLogger>()),
            nullptr);
}

TEST(SampleMainScene, EveryMenuCarriesTheSafeAreaComponents) {
  SampleStartBed start;
  ASSERT_TRUE(start.bed.RunUntil([&] { return start.Scene() != nullptr; }, 600));
  for (std::string_view menu : SceneDescription::SampleMenus()) {
    EXPECT_TRUE(Common::Component::testkit::CarriesMenuSafeZone(start.Object<engine::scene::Canvas>(std::string(menu) + "/Canvas")));
  }
}

TEST(SampleSettings, TheSampleHasItsOwnKeyAndVectorOfTheirForms) {
  const auto sample = Common::GameSettingsReader::Read(SettingsFile(engine::io::SourceAssetsFolder()));
  const auto shipped = Common::GameSettingsReader::Read(engine::io::SourceAssetsFolder() / Common::GameSettingsReader::kFileName);
  ASSERT_FALSE(sample.IsErr());
  ASSERT_FALSE(shipped.IsErr());
  const auto own = sample.UnsafeUnwrap();
  EXPECT_TRUE(std::regex_match(own.ioEncryptionKey, std::regex("[a-z]{8}[0-9]{8}")));
  EXPECT_TRUE(std::regex_match(own.ioVector, std::regex("[0-9]{8}[a-z]{8}")));
  EXPECT_NE(own.ioEncryptionKey, shipped.UnsafeUnwrap().ioEncryptionKey);
  EXPECT_NE(own.ioVector, shipped.UnsafeUnwrap().ioVector);
}

TEST(SampleMainScene, TheFirstLaunchPlaysLevelOneThroughTheScreensButtons) {
  SampleStartBed start;
  start.AcceptConsent();
  ASSERT_TRUE(start.Reaches("InGameMenu")) << start.Report().menu << " " << (start.Report().gaps.empty() ? "" : start.Report().gaps.front());
  BootReport report = start.Report();
  EXPECT_EQ(report.level, 1);
  EXPECT_EQ(report.stepsAnswered, 17);
  EXPECT_EQ(start.Object<engine::scene::Text>("Game/LevelText").GetText(), "Level - 1");
  EXPECT_EQ(start.Object<engine::scene::Text>("Game/ScoreText").GetText(), "0");

  for (int i = 0; i < 3; ++i) start.TapServed("Game/IncreaseScoreWithoutAdButton");
  EXPECT_EQ(start.Object<engine::scene::Text>("Game/ScoreText").GetText(), "3");
  start.Tap("Game/EndGame");
  ASSERT_TRUE(start.Reaches("EndGameMenu"));
  EXPECT_EQ(start.Object<engine::scene::Text>("EndGameMenu/EndGameText").GetText(), "Win3Stars - (3%)");
  EXPECT_TRUE(start.Object<engine::scene::Button>("EndGameMenu/NextLevelButton").Interactable());
  auto saves = start.Scene()->Resolve<::User::ILastUserSaveDataStream<float>>();
  float kept = -1;
  saves->Subscribe([&](const std::shared_ptr<::User::IUserSaveData<float>>& save) {
    auto level = save->TryGetLevelSave("1");
    if (level.HasValue()) kept = level.Value()->SaveData();
  }).Dispose();
  EXPECT_EQ(kept, 3.0f) << "the player save keeps the level's score";

  start.Tap("EndGameMenu/NextLevelButton");
  ASSERT_TRUE(start.Reaches("InGameMenu"));
  EXPECT_EQ(start.Report().level, 2);
  EXPECT_EQ(start.Object<engine::scene::Text>("Game/ScoreText").GetText(), "0");
}

// Without level configurations (they failed to load) a first launch cannot
// enter a level: nothing asks for one, so the navigation bar's Home at the end
// of loading opens the home screen instead of leaving the player on the
// finished loading screen.
TEST(SampleRoad, AFirstLaunchWithoutLevelsOpensTheHomeScreen) {
  SampleStartBed start({}, nullptr, false);
  start.AcceptConsent();
  ASSERT_TRUE(start.Reaches("SplashMenu")) << start.Report().menu;
  EXPECT_EQ(start.Report().level, 0);
  EXPECT_EQ(start.Report().stepsAnswered, 17);
}

// The road of a first launch: the consent popup keeps the level behind it
// until answered, its toggle decides the stored consent, the navigation bar
// goes away for the level and stays away at its end, and Next plays level 2.
TEST(SampleRoad, FromTheConsentPopupThroughLevelOneToLevelTwo) {
  struct Case {
    int toggleClicks;
    ::User::ConsentType stored;
  };
  for (const Case& c : {Case{0, ::User::ConsentType::Yes}, Case{1, ::User::ConsentType::No}}) {
    SCOPED_TRACE(c.toggleClicks);
    SampleStartBed start;
    ASSERT_TRUE(start.bed.RunUntil([&] { return start.Scene() != nullptr; }, 600));
    auto account = start.Scene()->Resolve<::User::IUserAccountAndPreferencesController>();
    // The steps before consent read files on worker threads, so the popup comes after a varying number of frames.
    ASSERT_TRUE(start.bed.RunUntil([&] { return start.Popup().CustomInfo == Popups::Entities::PopupType::GDPR; }, 4000));
    start.bed.RunFrames(600);
    EXPECT_EQ(start.Popup().CustomInfo, Popups::Entities::PopupType::GDPR);
    EXPECT_EQ(start.Popup().TransitionState, ::Popups::PopupTransitionState::Opened);
    EXPECT_EQ(start.Report().menu.find("To InGameMenu"), std::string::npos) << "the chain waits at the consent step";
    EXPECT_EQ(account->GdprConsentType().Value().ConsentType, ::User::ConsentType::None);

    start.AcceptConsent(c.toggleClicks);
    ASSERT_TRUE(start.Reaches("InGameMenu"));
    EXPECT_EQ(account->GdprConsentType().Value().ConsentType, c.stored);
    EXPECT_EQ(start.Report().level, 1);
    EXPECT_EQ(start.Popup().TransitionState, ::Popups::PopupTransitionState::Closed);
    auto& bar = start.Object<engine::scene::Canvas>("NavigationMenu/Canvas");
    EXPECT_TRUE(start.bed.RunUntil([&] { return !bar.Enabled(); }, 600)) << "the bar hides for the level";

    start.TapServed("Game/IncreaseScoreWithoutAdButton");
    start.Tap("Game/EndGame");
    ASSERT_TRUE(start.Reaches("EndGameMenu"));
    EXPECT_FALSE(bar.Enabled());
    start.Tap("EndGameMenu/NextLevelButton");
    ASSERT_TRUE(start.Reaches("InGameMenu"));
    EXPECT_EQ(start.Report().level, 2);
  }
}

// The whole road of a first launch past level 2, an even level: the
// end-of-level Next leads to the quiz menu, which shows the first quiz's
// question with its blank; Skip plays level 3 and the quiz save keeps quiz 0
// as skipped. A second launch on the same data opens the home screen through
// the navigation bar, and Play goes on with level 3.
TEST(SampleRoad, PastLevelTwoThroughTheQuizMenuAndASecondLaunchGoesOnWithLevelThree) {
  SampleStartBed start;
  start.AcceptConsent();
  ASSERT_TRUE(start.Reaches("InGameMenu"));
  for (int level = 1; level <= 2; ++level) {
    for (int i = 0; i < level + 2; ++i) start.TapServed("Game/IncreaseScoreWithoutAdButton");
    start.Tap("Game/EndGame");
    ASSERT_TRUE(start.Reaches("EndGameMenu")) << level;
    if (level == 1) {
      EXPECT_EQ(start.Object<engine::scene::Text>("EndGameMenu/EndGameText").GetText(), "Win3Stars - (3%)");
    }
    start.Tap("EndGameMenu/NextLevelButton");
    if (level == 1) {
      ASSERT_TRUE(start.Reaches("InGameMenu"));
    }
  }
  ASSERT_TRUE(start.Reaches("QuizMenu")) << start.Report().menu;
  EXPECT_EQ(start.Object<engine::scene::Text>("QuizMenu/QuestionType").GetText(), "vocabulary");
  EXPECT_EQ(start.Object<engine::scene::Text>("QuizMenu/Questions").GetText(),
            "A group of crows is called a <voffset=-0.5em>\u2014\u2014</voffset>.");
  EXPECT_EQ(start.Object<engine::scene::Text>("QuizMenu/Answers").GetText(), "murder\nparliament\nschool\n0");

  start.TapServed("QuizMenu/SkipButon");
  ASSERT_TRUE(start.Reaches("InGameMenu"));
  EXPECT_EQ(start.Report().level, 3);
  std::ifstream saved(start.bed.DataFolder() / "quizSaveData-en_US.json");
  const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, R"({"Entries":[{"QuizIndex":0,"State":2,"Paid":false}]})");

  auto saves = start.Scene()->Resolve<::User::ILastUserSaveDataStream<float>>();
  std::vector<float> kept;
  saves->Subscribe([&](const std::shared_ptr<::User::IUserSaveData<float>>& save) {
    for (const char* id : {"1", "2", "3"}) {
      auto level = save->TryGetLevelSave(id);
      kept.push_back(level.HasValue() ? level.Value()->SaveData() : -1.0f);
    }
  }).Dispose();
  EXPECT_EQ(kept, (std::vector<float>{3, 4, -1})) << "levels 1 and 2 are kept with their scores";
  for (const char* file : {"userSaveData-en_US.json", "dailyGameSaveData-en_US.json"}) {
    EXPECT_TRUE(std::filesystem::exists(start.bed.DataFolder() / file)) << file;
  }
  EXPECT_EQ(start.bed.Preferences()->GetInt("total_loading_completed", -1), 1);
  EXPECT_EQ(start.bed.Preferences()->GetInt("gdpr_consent_type", -1), 2);

  SampleStartBed second(start.bed.DataFolder(), start.bed.Preferences());
  ASSERT_TRUE(second.Reaches("SplashMenu")) << second.Report().menu;
  EXPECT_EQ(second.Popup().TransitionState, ::Popups::PopupTransitionState::Closed) << "consent is not asked again";
  ASSERT_TRUE(second.bed.RunUntil([&] { return second.Object<engine::scene::Canvas>("NavigationMenu/Canvas").Enabled(); }, 600));
  second.bed.RunFrames(120);  // the home screen's appear animation, before its buttons listen
  second.TapServed("SplashMenu/PlayButton");
  ASSERT_TRUE(second.Reaches("InGameMenu")) << second.Report().menu;
  EXPECT_EQ(second.Report().level, 3);
}

// The rating request falls due at the 10th level end (replays count): the
// button that leaves the menu opens the rating popup instead, shown as the
// choice popup with its texts, and the popup's answer is stored before the
// button's way goes on.
TEST(SampleRoad, TheTenthLevelEndAsksForARatingAndEitherAnswerGoesOn) {
  struct Case {
    const char* button;
    const char* answer;
    bool accepted;
    const char* menu;
  };
  for (const Case& c : {Case{"EndGameMenu/RetryButton", "AcceptButton", true, "InGameMenu"},
                        Case{"EndGameMenu/HomeButton", "CloseButton", false, "SplashMenu"}}) {
    SCOPED_TRACE(c.button);
    SampleStartBed start;
    start.AcceptConsent();
    ASSERT_TRUE(start.Reaches("InGameMenu"));
    for (int end = 1; end < 10; ++end) {
      start.Tap("Game/EndGame");
      ASSERT_TRUE(start.Reaches("EndGameMenu")) << end;
      start.Tap("EndGameMenu/RetryButton");
      ASSERT_TRUE(start.Reaches("InGameMenu")) << end;
      EXPECT_EQ(start.Popup().TransitionState, ::Popups::PopupTransitionState::Closed) << "not due yet: " << end;
    }
    start.Tap("Game/EndGame");
    ASSERT_TRUE(start.Reaches("EndGameMenu"));
    // Tapped until heard: the menu's buttons listen once its appear animation has run.
    ASSERT_TRUE(start.bed.RunUntil(
        [&] {
          if (start.Popup().TransitionState == ::Popups::PopupTransitionState::Closed) start.Tap(c.button);
          return start.Popup().TransitionState == ::Popups::PopupTransitionState::Opened;
        },
        600));
    EXPECT_TRUE(RateApplication::RateApplicationPopupHelper::IsRateApplicationPopup(start.Popup().CustomInfo));
    auto& choice = start.Object<Popups::ChoicePopup>("ChoicePopup");
    ASSERT_NE(choice.AcceptLabel.Get(), nullptr);
    EXPECT_TRUE(choice.GetGameObject().ActiveInHierarchy()) << "the rating popup is seen";
    EXPECT_EQ(choice.titleTextfield->GetText(), "Rate the game");
    EXPECT_EQ(choice.AcceptLabel->GetText(), "Rate");
    EXPECT_FALSE(choice.DeclineButton->GetGameObject().ActiveSelf());
    EXPECT_TRUE(choice.CloseButton->GetGameObject().ActiveSelf());
    engine::scene::Button& answer = std::string(c.answer) == "AcceptButton" ? *choice.AcceptButton.Get() : *choice.CloseButton.Get();
    engine::scene::testkit::InputSimulator(start.bed).TapOn(answer);
    ASSERT_TRUE(start.Reaches(c.menu)) << start.Report().menu;
    EXPECT_FALSE(choice.GetGameObject().ActiveSelf());
    auto account = start.Scene()->Resolve<::User::IUserAccountAndPreferencesController>();
    EXPECT_EQ(account->RateApplicationClicked().Value().Toggled, c.accepted);
    EXPECT_EQ(account->RateApplicationLastSubmittedSession().Value().GamesCountIndex, 10);
  }
}

// From the end of a level home (the rating is not due after one level), and
// the burger panel there: shown, folded, and shown again during its fold
// from where the fold had got to.
TEST(SampleRoad, EndOfLevelHomeThenTheBurgerPanel) {
  using ::Transitions::BurgerMenuState;
  SampleStartBed start;
  start.AcceptConsent();
  ASSERT_TRUE(start.Reaches("InGameMenu"));
  start.Tap("Game/EndGame");
  ASSERT_TRUE(start.Reaches("EndGameMenu"));
  start.Tap("EndGameMenu/HomeButton");
  ASSERT_TRUE(start.Reaches("SplashMenu"));
  EXPECT_TRUE(start.bed.RunUntil([&] { return start.Object<engine::scene::Canvas>("NavigationMenu/Canvas").Enabled(); }, 60));

  auto burger = start.Scene()->Resolve<BurgerMenu::BurgerMenuStateController>();
  auto& panel = *start.Object<BurgerMenu::BurgerMenuExposer>("BurgerMenu").burgerMenuContainer.Get();
  EXPECT_EQ(panel.AnchorMin().x, -1) << "off screen at start";
  start.TapServed("SplashMenu/BurgerMenuButton");
  EXPECT_EQ(burger->Value().State, BurgerMenuState::Opening);
  ASSERT_TRUE(start.bed.RunUntil([&] { return burger->Value().State == BurgerMenuState::Open; }, 120));
  EXPECT_EQ(panel.AnchorMin().x, 0);

  engine::scene::testkit::InputSimulator(start.bed).TapOn(*start.Object<BurgerMenu::BurgerMenuExposer>("BurgerMenu").closeButton.Get());
  EXPECT_EQ(burger->Value().State, BurgerMenuState::Closing);
  start.bed.Tick(0.25);
  const float halfway = panel.AnchorMin().x;
  EXPECT_LT(halfway, 0);
  EXPECT_GT(halfway, -1);
  start.TapServed("SplashMenu/BurgerMenuButton");
  EXPECT_EQ(burger->Value().State, BurgerMenuState::Opening);
  start.bed.Tick(0.05);
  EXPECT_GT(panel.AnchorMin().x, halfway) << "back towards open from where the fold stopped";
  ASSERT_TRUE(start.bed.RunUntil([&] { return burger->Value().State == BurgerMenuState::Open; }, 120));
}

using Levels::testkit::GalleryTiles;

/// From the home screen: Levels opens the gallery, a tap on the tile of `name` enters its category.
void EnterCategory(SampleStartBed& start, const std::string& name) {
  start.TapServed("SplashMenu/LevelMenuButton");
  ASSERT_TRUE(start.Reaches("LevelMenu")) << start.Report().menu;
  start.bed.RunFrames(30);
  auto& scene = *start.Scene();
  auto splash = scene.Resolve<Lettora::Scripts::Runtime::Levels::ISplashMenuStateController>();
  EXPECT_EQ(splash->CurrentState().Value(), Lettora::Scripts::Runtime::Levels::SplashMenuState::Category);
  ASSERT_TRUE(Levels::testkit::EnterCategoryTile(start.bed, scene, name)) << name;
  EXPECT_EQ(splash->CurrentState().Value(), Lettora::Scripts::Runtime::Levels::SplashMenuState::Level);
}

// The sample's level menu on its composition, after a first level won
// perfectly: Levels opens the gallery of the two categories under the overall
// progress; a tap on Colours enters it: its level list two to a row with its
// completion, the carousel with its name in the middle. A swipe to the left
// steps to Shapes, whose ad-locked level and the one that waits for four saved
// levels show their lock texts and refuse with their popups (the test-ad network fills no
// rewarded video here; three more levels to go); right Shift flips the list and back, and the
// category's open level plays at a tap.
TEST(SampleLevelMenu, TheGalleryEntersACategoryASwipeStepsToTheNextAndItsLockedLevelsRefuse) {
  using Game = Levels::SampleLevelListGame;
  namespace kit = Lettora::Scripts::Runtime::Levels::testkit;
  using Popups::Entities::PopupType;
  engine::testing::TestBed adsFolder;
  std::ofstream(adsFolder.DataFolder() / "test_ads.txt") << "rewarded = nofill\n";
  SampleStartBed start(adsFolder.DataFolder());
  start.AcceptConsent();
  ASSERT_TRUE(start.Reaches("InGameMenu"));
  for (int i = 0; i < 4; ++i) start.TapServed("Game/IncreaseScoreWithoutAdButton");
  start.Tap("Game/EndGame");
  ASSERT_TRUE(start.Reaches("EndGameMenu"));
  start.Tap("EndGameMenu/HomeButton");
  ASSERT_TRUE(start.Reaches("SplashMenu"));
  start.TapServed("SplashMenu/LevelMenuButton");
  ASSERT_TRUE(start.Reaches("LevelMenu")) << start.Report().menu;
  start.bed.RunFrames(30);

  auto& scene = *start.Scene();
  const auto tiles = GalleryTiles(scene);
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_EQ(tiles[0]->name->GetText(), "Colours");
  EXPECT_EQ(tiles[0]->completion->GetText(), "1/3");
  EXPECT_EQ(tiles[1]->name->GetText(), "Shapes");
  EXPECT_EQ(scene.Resolve<Levels::SampleCategoryMenuHeaderExposer>()->Completion, "1/6");
  auto levelList = scene.Resolve<Levels::SampleLevelListConfiguration>("Splash/LevelList");
  EXPECT_FALSE(levelList->IsActive().Value()) << "no category's levels before a tile is tapped";

  engine::scene::testkit::InputSimulator(start.bed).TapOn(*tiles[0]->select.Get());
  start.bed.RunFrames(150);
  auto header = scene.Resolve<Lettora::Scripts::Runtime::Levels::LevelMenuExposer>();
  EXPECT_TRUE(levelList->IsActive().Value());
  EXPECT_EQ(header->CategoryName, "Colours");
  EXPECT_EQ(header->ProgressionText, "1/3");
  EXPECT_EQ(kit::ShownItems<Game>(scene).size(), 3u);
  auto* first = kit::ItemOf<Game>(scene, 1);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->completedMark->ActiveSelf()) << "level 1 won perfectly is completed";
  EXPECT_EQ(kit::ItemOf<Game>(scene, 3)->side, 0u) << "the third level opens the second row";
  auto carousel = scene.Resolve<Levels::SampleCategoryCarouselExposer>();
  EXPECT_TRUE(carousel->ItemsRootActive);
  EXPECT_EQ(carousel->items[static_cast<size_t>(carousel->MiddleIndex())].Text, "Colours");
  auto swipe = scene.Resolve<Lettora::Scripts::Runtime::Levels::SwipeListener>();
  ASSERT_TRUE(swipe->Enabled()) << "nothing holds the swipe off on the shown list";

  // A quick drag to the left over the list's second level.
  const auto at = engine::scene::testkit::ScreenCenterOf(*kit::ItemOf<Game>(scene, 2)->button.Get());
  engine::scene::testkit::InputSimulator(start.bed).Drag(at, {at.x - 400, at.y}, 4);
  EXPECT_FALSE(swipe->Enabled()) << "the swipe's own animations hold the next one off";
  start.bed.RunFrames(90);
  EXPECT_TRUE(swipe->Enabled());
  EXPECT_EQ(header->CategoryName, "Shapes");
  EXPECT_EQ(header->ProgressionText, "0/3");
  EXPECT_EQ(carousel->items[static_cast<size_t>(carousel->MiddleIndex())].Text, "Shapes");
  auto* adLocked = kit::ItemOf<Game>(scene, 5);
  auto* waiting = kit::ItemOf<Game>(scene, 6);
  ASSERT_TRUE(adLocked && waiting);
  EXPECT_EQ(adLocked->lock->GetText(), "FREE");
  EXPECT_EQ(waiting->lock->GetText(), "Complete 1/4");
  EXPECT_EQ(kit::ItemOf<Game>(scene, 4)->lock->GetText(), "") << "an open level shows no lock";

  auto& notice = start.Object<engine::scene::GameObject>("Popup/Notification/Root");
  auto& noticeText = start.Object<engine::scene::Text>("Popup/Notification/MainText");
  struct Refusal {
    int32_t level;
    PopupType popup;
    const char* text;
  };
  for (const Refusal& c : {Refusal{5, PopupType::UnlockLevelRewardedAdUnavailable, "No video is available right now. Try again later."},
                           Refusal{6, PopupType::MustCompleteMoreLevels, "Complete 3 more levels to play this one!"}}) {
    SCOPED_TRACE(c.level);
    engine::scene::testkit::InputSimulator(start.bed).TapOn(*kit::ItemOf<Game>(scene, c.level)->button.Get());
    ASSERT_TRUE(start.bed.RunUntil([&] { return start.Popup().TransitionState == ::Popups::PopupTransitionState::Opened; }, 300));
    EXPECT_EQ(start.Popup().CustomInfo, c.popup);
    EXPECT_FALSE(swipe->Enabled()) << "no swipe under a popup";
    EXPECT_TRUE(notice.ActiveInHierarchy());
    EXPECT_EQ(noticeText.GetText(), c.text);
    start.Tap("Popup/NextButton");
    ASSERT_TRUE(start.bed.RunUntil([&] { return start.Popup().TransitionState == ::Popups::PopupTransitionState::Closed; }, 300));
    start.bed.RunFrames(10);
  }

  // Right Shift flips the list upwards and back.
  using Plugins::RxInfiniteListV3::Orientation;
  engine::scene::testkit::InputSimulator keys(start.bed);
  keys.Key(engine::scene::KeyCode::RightShift);
  EXPECT_EQ(levelList->ListReactiveOrientation.Value(), Orientation::Upwards);
  keys.Key(engine::scene::KeyCode::RightShift);
  EXPECT_EQ(levelList->ListReactiveOrientation.Value(), Orientation::Downwards);
  start.bed.RunFrames(30);

  engine::scene::testkit::InputSimulator(start.bed).TapOn(*kit::ItemOf<Game>(scene, 4)->button.Get());
  ASSERT_TRUE(start.bed.RunUntil([&] { return start.Report().level == 4; }, 600)) << start.Report().menu;
  EXPECT_TRUE(start.bed.RunUntil([&] { return start.Object<engine::scene::Text>("Game/LevelText").GetText() == "Level - 4"; }, 600));
}

// The back button of an entered category returns to the gallery: the list
// fades out, the carousel slides away and the gallery header comes back.
TEST(SampleLevelMenu, TheHeadersBackButtonReturnsToTheGallery) {
  SampleStartBed start;
  start.AcceptConsent();
  ASSERT_TRUE(start.Reaches("InGameMenu"));
  start.Tap("Game/EndGame");
  ASSERT_TRUE(start.Reaches("EndGameMenu"));
  start.Tap("EndGameMenu/HomeButton");
  ASSERT_TRUE(start.Reaches("SplashMenu"));
  EnterCategory(start, "Shapes");
  auto& scene = *start.Scene();
  auto header = scene.Resolve<Levels::SampleCategoryMenuHeaderExposer>();
  EXPECT_EQ(header->RootY, header->RootHeight) << "slid up out of its strip";
  auto list = scene.Resolve<Levels::SampleCategoryListConfiguration>("Splash/CategoryList");
  ASSERT_NE(list->SelectedItem(), nullptr);
  auto* back = list->SelectedItem()->GetGameObject().GetComponent<Levels::CategoryTileView>()->back.Get();
  ASSERT_TRUE(back && back->GetGameObject().ActiveInHierarchy());
  engine::scene::testkit::InputSimulator(start.bed).TapOn(*back);
  start.bed.RunFrames(120);
  EXPECT_EQ(list->SelectedItem(), nullptr);
  EXPECT_FALSE(scene.Resolve<Levels::SampleLevelListConfiguration>("Splash/LevelList")->IsActive().Value());
  EXPECT_EQ(header->RootY, 0);
  EXPECT_FALSE(scene.Resolve<Levels::SampleCategoryCarouselExposer>()->ItemsRootActive);
  EXPECT_EQ(scene.Resolve<Lettora::Scripts::Runtime::Levels::ISplashMenuStateController>()->CurrentState().Value(),
            Lettora::Scripts::Runtime::Levels::SplashMenuState::Category);
  EXPECT_EQ(GalleryTiles(scene).size(), 2u);
}

// The selection's timings on the sample's screen, in the game's time: the
// level list shows at 0.4 s, the tile reaches the header and the carousel
// starts sliding in at 0.7 s and is in place a second later; the swipe
// listens from the list's showing, except while the carousel slides.
TEST(SampleLevelMenu, ASelectionShowsTheListAtFourTenthsAndTheCarouselSlidesInForASecondAfterSevenTenths) {
  SampleStartBed start;
  start.AcceptConsent();
  ASSERT_TRUE(start.Reaches("InGameMenu"));
  start.Tap("Game/EndGame");
  ASSERT_TRUE(start.Reaches("EndGameMenu"));
  start.Tap("EndGameMenu/HomeButton");
  ASSERT_TRUE(start.Reaches("SplashMenu"));
  start.TapServed("SplashMenu/LevelMenuButton");
  ASSERT_TRUE(start.Reaches("LevelMenu")) << start.Report().menu;
  start.bed.RunFrames(30);
  auto& scene = *start.Scene();
  auto levelList = scene.Resolve<Levels::SampleLevelListConfiguration>("Splash/LevelList");
  auto carousel = scene.Resolve<Levels::SampleCategoryCarouselExposer>();
  auto swipe = scene.Resolve<Lettora::Scripts::Runtime::Levels::SwipeListener>();
  const auto tiles = GalleryTiles(scene);
  ASSERT_FALSE(tiles.empty());
  // The tap's own two frames come first; the steps below are from its release.
  engine::scene::testkit::InputSimulator(start.bed).TapOn(*tiles[0]->select.Get());
  struct Step {
    double until;
    bool listActive, carouselPlaying, swipes;
  };
  double now = 0;
  for (const Step& s : {Step{0.3, false, false, false}, Step{0.5, true, false, true}, Step{0.8, true, true, false},
                        Step{1.6, true, true, false}, Step{1.9, true, false, true}}) {
    SCOPED_TRACE(s.until);
    start.bed.Advance(s.until - now);
    now = s.until;
    EXPECT_EQ(levelList->IsActive().Value(), s.listActive);
    EXPECT_EQ(carousel->IsPlayingAnimation().Value(), s.carouselPlaying);
    EXPECT_EQ(swipe->Enabled(), s.swipes);
  }
}

// Winning the last missing level of a category perfectly: back on the level
// menu, that level plays its completion, then the category its own, whose
// title is one of the completed-category titles in the category's colour.
TEST(SampleLevelMenu, TheLastLevelOfACategoryWonPerfectlyPlaysTheCategorysCompletion) {
  using Lettora::Scripts::Runtime::Levels::Components::CategoryCompletedAnimationExposer;
  SampleStartBed start;
  start.AcceptConsent();
  for (int32_t level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    ASSERT_TRUE(start.bed.RunUntil([&] { return start.Report().level == level; }, 4000)) << start.Report().menu;
    ASSERT_TRUE(start.Reaches("InGameMenu")) << start.Report().menu;
    for (int i = 0; i < 4; ++i) start.TapServed("Game/IncreaseScoreWithoutAdButton");
    start.Tap("Game/EndGame");
    ASSERT_TRUE(start.Reaches("EndGameMenu")) << start.Report().menu;
    if (level == 3) break;
    start.Tap("EndGameMenu/NextLevelButton");
    if (level == 2) {
      ASSERT_TRUE(start.Reaches("QuizMenu")) << start.Report().menu;
      start.TapServed("QuizMenu/SkipButon");
    }
  }
  auto title = start.Scene()->Resolve<CategoryCompletedAnimationExposer>();
  EXPECT_EQ(title->CongratulationText, "") << "no title before the level menu shows the completion";
  start.Tap("EndGameMenu/HomeButton");
  ASSERT_TRUE(start.Reaches("SplashMenu"));
  EnterCategory(start, "Colours");

  EXPECT_EQ(start.Scene()->Resolve<Lettora::Scripts::Runtime::Levels::LevelMenuExposer>()->ProgressionText, "3/3");
  auto texts = start.Scene()->Resolve<::Localization::ILocalizationManager>();
  bool known = false;
  for (int n = 0; n < 25; ++n) known = known || title->CongratulationText == texts->Get("CategoryCompletedTitle_" + std::to_string(n));
  EXPECT_TRUE(known) << "'" << title->CongratulationText << "'";
  const auto colours = Configuration::SampleCategoryColors().CategoryColors;
  EXPECT_EQ(title->CongratulationColor.r, colours[0].r) << "the first category's colour";
  EXPECT_EQ(title->CongratulationColor.g, colours[0].g);
}

}  // namespace
}  // namespace SampleGame::Scripts::Root
