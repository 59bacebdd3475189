// The sample's leaderboard on its real composition, against the loopback
// game-service server: a finished level's score is posted, the menu opened
// from the home screen shows the player's group with the player's rank and
// the season's bar, and the quit button leads home; with no server the menu
// says the ranking cannot be shown and the back key leaves it.

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
// GCC announces AddressSanitizer with a predefined macro, Clang through __has_feature. This macro
// carries Clang's answer to the check further down.
#define SAMPLE_SOCIAL_TEST_ASAN 1
#endif
#endif

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ctime>
#include <memory>
#include <string>

#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "engine/scene/game_object.h"
#include "engine/scene/selectable.h"
#include "engine/scene/test_kit.h"
#include "sample/app/sample_launch_test_kit.h"
#include "engine/scene/text.h"
#include "engine/testing/test_bed.h"
#include "sample/app/sample_game_boot.h"
#include "sample/features/leaderboard/sample_leaderboard.h"
#include "sample/features/profile/sample_profile.h"
#include "sample/menus/choice_popup.h"
#include "telemetry/notifications/local_notifications.h"
#include "sample/menus/languages_panel.h"
#include "sample/menus/popup_rules.h"
#include "services/facade/client_bundle_service.h"
#include "services/testing/game_service_server.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/buttons/button_wrapper.h"

namespace SampleGame::Scripts::Root {
namespace sample_social_test {
namespace {

namespace lb = Runtime::GameServices::Leaderboard;
using velmora::services::testing::GameServiceServer;
using velmora::services::testing::StoredSeason;

// Keeps LeakSanitizer quiet about what is allocated during a launch. Without AddressSanitizer it
// is an empty struct and has no effect.
struct SocialLaunchLeaks {
#if defined(__SANITIZE_ADDRESS__) || defined(SAMPLE_SOCIAL_TEST_ASAN)
  // While this object lives, the leak checker ignores heap blocks allocated on the same thread.
  __lsan::ScopedDisabler disabler;
#endif
};

// A loopback address, so a request sent there stays on this machine.
constexpr const char* kNoServer = "http://127.0.0.1:9";

// Changes the environment of the whole process, replacing earlier values, so it holds for every
// launch until the next call. One base address serves both the user and the leaderboard service.
void PointGameServicesAt(const std::string& base) {
  ::setenv("VELMORA_GAME_SERVICES_ENVIRONMENT", "local", 1);
  ::setenv("VELMORA_LOCAL_USER_SERVICE_URL", base.c_str(), 1);
  ::setenv("VELMORA_LOCAL_LEADERBOARD_SERVICE_URL", base.c_str(), 1);
}

// No launch of this program's tests reaches the production game service: those that name none get a closed port.
[[maybe_unused]] const bool kNoProductionServer = [] {
  // Runs during static initialisation, before any test body. An environment that was already
  // chosen from outside is left alone.
  if (!std::getenv("VELMORA_GAME_SERVICES_ENVIRONMENT")) PointGameServicesAt(kNoServer);
  return true;
}();

/// One launch of the sample, its game services at `base`.
struct SocialLaunch {
  // Declared first so that it is constructed before the other members and destroyed after them,
  // and so covers their whole lifetime.
  SocialLaunchLeaks ignoreLeaks;
  engine::testing::TestBed bed;
  // Uses the bed's host, so it is declared after the bed and is therefore destroyed before it.
  std::unique_ptr<GameBoot> boot;

  // Starts the game at once. The before callback edits the preferences ahead of the start, and
  // passing another launch's data folder and preferences makes this one continue as the same
  // installation.
  explicit SocialLaunch(const std::string& base, const std::function<void(engine::io::IPreferences&)>& before = {},
                        std::filesystem::path dataFolder = {}, std::shared_ptr<engine::io::IPreferences> preferences = nullptr) {
    PointGameServicesAt(base);
    if (!preferences) preferences = bed.Preferences();
    // Has to come before GameBoot is created and started, so that the game finds the prepared
    // values as if an earlier run had stored them.
    if (before) before(*preferences);
    auto packaged = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), bed.Loop());
    // The fatal ASSERT macros return from the function they are in and cannot be used in a
    // constructor, hence EXPECT here.
    EXPECT_TRUE(packaged);
    auto settings = Common::GameSettingsReader::Read(SettingsFile(engine::io::SourceAssetsFolder()));
    EXPECT_FALSE(settings.IsErr());
    boot = std::make_unique<GameBoot>(bed.GetHost(), BootOptions{dataFolder.empty() ? bed.DataFolder() : dataFolder, preferences,
                                                                 std::make_shared<SampleAssets>(packaged.Value()),
                                                                 settings.UnsafeUnwrap(), {}, engine::sdk::SystemLanguage::English});
    boot->Start();
  }
  // Puts the closed port back, so that a later launch does not inherit the address of a server
  // that ended with its test.
  ~SocialLaunch() { PointGameServicesAt(kNoServer); }
  std::shared_ptr<engine::di::Container> Scene() const { return boot->MainSceneContainer(); }
  // Reads the boot report's text and waits for the transition to the menu to be done, not merely
  // begun. It gives up and returns false after the given number of frames.
  bool Reaches(const std::string& menu, int frames = 4000) {
    const bool reached = bed.RunUntil([&] { return boot->Report().menu.find("To " + menu + ", state Done") != std::string::npos; }, frames);
    // The home screen may come up with the missions popup over it, which would stand in the way of
    // the next tap.
    if (reached && menu == "SplashMenu") LaunchTesting::CloseMissionsPopupIfAsked(*this);
    return reached;
  }
  template <class T>
  T& Object(const std::string& id) {
    return *Scene()->Resolve<T>(id);
  }
  void Tap(engine::scene::Button& button) { engine::scene::testkit::InputSimulator(bed).TapOn(button); }
  void Tap(const std::string& id) { Tap(Object<engine::scene::Button>(id)); }
  void AcceptConsent() {
    using PopupType = Popups::Entities::PopupType;
    // Resolves the controller anew on each call, because this lambda is created before the scene's
    // container is sure to exist.
    auto popups = [&] { return Scene()->Resolve<::Popups::IPopupController<PopupType>>()->CurrentPopupState().Value(); };
    // The check of Scene() comes first and guards the popups() calls after it. Both the popup's
    // type and its Opened state are required, since a popup still moving in is not ready for the
    // tap.
    ASSERT_TRUE(bed.RunUntil([&] { return Scene() && popups().CustomInfo == PopupType::GDPR &&
                                          popups().TransitionState == ::Popups::PopupTransitionState::Opened; }, 4000));
    auto accept = Scene()->Resolve<Popups::Streams::GdprAcceptButtonDispatcher>("Popup/Gdpr/AcceptButton");
    Tap(*accept->GetComponent<engine::scene::Button>());
    // A fatal assertion in a helper leaves just that helper: the failure is recorded, and the
    // calling test goes on with its next line.
    ASSERT_TRUE(Reaches("InGameMenu"));
  }
  /// The highest completed level index, as if the player had come this far (past the leaderboard's
  /// unlock at 2, short of the daily reward's box at 5).
  void CompletedUpTo(int32_t index) {
    // Writes straight into the loaded save data, so it needs a running scene whose save has been
    // read.
    Scene()->Resolve<lb::SaveProperty>()->Value().UserSaveData->MaxLevelIndexCompleted(index);
  }
  /// The level on screen scored three and ended, then home.
  void ScoreThreeAndGoHome() {
    for (int i = 0; i < 3; ++i) {
      // The container hands out the IButton interface, while the input simulator needs the scene's
      // Button, so the cast goes through the wrapper that holds it.
      auto* wrapper = dynamic_cast<Common::Component::Runtime::ButtonWrapper*>(
          Scene()->Resolve<Common::Component::Runtime::IButton>("Game/IncreaseScoreWithoutAdButton").get());
      ASSERT_NE(wrapper, nullptr);
      Tap(*wrapper->Button.Get());
    }
    Tap("Game/EndGame");
    ASSERT_TRUE(Reaches("EndGameMenu"));
    Tap("EndGameMenu/HomeButton");
    ASSERT_TRUE(Reaches("SplashMenu"));
    // Gives the home screen time to settle before the caller taps on it.
    bed.RunFrames(120);
  }
  // Waits for the game service to know the player. A failed answer becomes an empty string, which
  // is why callers assert that the id is not empty.
  std::string PlayerId() {
    auto id = Scene()->Resolve<ClientBundle::ClientBundleService>()->SafeGetUserIdAsync({});
    EXPECT_TRUE(bed.RunUntil([&] { return id.IsCompleted(); }, 3000, std::chrono::microseconds(3000)));
    // Taking the result consumes the task, so it is read once and kept.
    const auto answer = std::move(id).Result();
    return answer.IsOk() ? answer.UnsafeUnwrap() : std::string();
  }
  // Asks the menu controller directly instead of reading the report. Unlike Reaches, it does
  // nothing about a missions popup.
  bool IsOpen(::Transitions::MenuType menu) {
    auto menus = Scene()->Resolve<::Transitions::ICurrentMenuStateController>();
    return bed.RunUntil([&] { return menus->CurrentMenuState().Value().IsOpen(menu); }, 2000);
  }
  lb::LeaderboardMenuExposer& Menu() { return Object<lb::LeaderboardMenuExposer>("LeaderboardMenu"); }
  // A null section counts as not shown. The check includes the parents, so a section that is
  // active inside a hidden menu does not pass.
  bool Shows(engine::scene::GameObject* section) {
    return bed.RunUntil([&] { return section && section->ActiveInHierarchy(); }, 3000, std::chrono::microseconds(3000));
  }
};

int64_t Now() { return static_cast<int64_t>(std::time(nullptr)); }

TEST(SampleLeaderboardRoad, AFinishedLevelsScoreIsPostedAndTheMenuShowsThePlayersGroupWithTheirRank) {
  GameServiceServer server;
  const int64_t now = Now();
  // Season 21 began an hour ago and ends in thirty days. Its one period, number 2, began with it
  // and runs for another day, so a score posted now falls inside it.
  server.Store().AddSeason(StoredSeason{21, "velmora", 1, "", now - 3600, now + 30 * 86400, 1, "Leaderboard_Menu_Title",
                                        {{2, now - 3600, now + 86400, 0, "running"}}});
  // Scores of 40 and 1 surround the 3 the player is about to make, which puts the player second of
  // three.
  server.Store().AddScore("velmora", 21, 2, "ana", 40, now);
  server.Store().AddScore("velmora", 21, 2, "bo", 1, now);
  SocialLaunch s(server.Base());
  s.AcceptConsent();
  s.CompletedUpTo(3);
  const std::string me = s.PlayerId();
  ASSERT_FALSE(me.empty());
  s.ScoreThreeAndGoHome();
  ASSERT_TRUE(s.bed.RunUntil(
      [&] {
        // Posting happens in the background, so the store is polled until the player's entry holds
        // 3. No entry yet means keep waiting. The menu is opened after this, so that the group it
        // loads already includes the score.
        for (const auto& score : server.Store().Scores(21, 2))
          if (score.userId == me) return score.score == 3;
        return false;
      },
      3000, std::chrono::microseconds(3000)))
      << "the level's score of three is posted";

  s.Tap("SplashMenu/OpenLeaderboardButton");
  ASSERT_TRUE(s.Reaches("LeaderboardMenu")) << s.boot->Report().menu;
  auto& menu = s.Menu();
  ASSERT_TRUE(s.Shows(menu.MainSection));
  auto& list = s.Object<lb::LeaderboardRankedListExposer>("LeaderboardMenu/RankedList");
  // Rows count from 0 while ranks count from 1: row 0 is ana with 40, and row 1 is the player with
  // rank 2.
  EXPECT_EQ(list.Rows[0].scoreText->GetText(), "40");
  EXPECT_EQ(list.Rows[1].scoreText->GetText(), "3");
  EXPECT_EQ(list.Rows[1].rankText->GetText(), "2");
  EXPECT_EQ(list.Rows[1].backgroundImage->GetColor(), lb::UpdateItemViewFromItemModelAsyncFuncFactory::kStickyBackground) << "the player's row";
  // The other player's row keeps plain white, which shows that the highlight is not applied to all
  // rows.
  EXPECT_EQ(list.Rows[0].backgroundImage->GetColor(), (engine::core::Color{1, 1, 1, 1}));
  EXPECT_TRUE(list.Rows[0].top3Icon->GetGameObject().ActiveSelf());
  // Three players fill rows 0 to 2, so row 3 is the first that has to be hidden.
  EXPECT_FALSE(list.Rows[3].Root->ActiveSelf()) << "three players in the group";
  EXPECT_FALSE(list.PinnedRow.Root->ActiveSelf()) << "the player's row is in sight";
  EXPECT_FALSE(menu.NoScoreListMessageSection->ActiveSelf());
  // With a start position of 0, rfind tests whether the text begins with these words; the rest
  // depends on the clock and is not compared.
  EXPECT_EQ(menu.LeaderboardPeriodEndText->GetText().rfind("Ends in", 0), 0u) << menu.LeaderboardPeriodEndText->GetText();
  ASSERT_TRUE(menu.PrestigePointsProgressExposer->GetGameObject().ActiveSelf());
  EXPECT_EQ(menu.PrestigePointsProgressExposer->SeasonName->GetText(), "Ranking");
  // The default of -1 tells a missing entry apart from a stored season.
  EXPECT_EQ(s.bed.Preferences()->GetInt("CurrentLeaderboardSeason_en_US", -1), 21);

  s.Tap(*menu.LeaderboardMenuQuitButton);
  ASSERT_TRUE(s.IsOpen(::Transitions::MenuType::SplashMenu)) << s.boot->Report().menu;
  // The menu's objects are switched off at the close and not destroyed, so the same reference can
  // still be examined.
  EXPECT_FALSE(menu.MainSection->ActiveSelf());
  EXPECT_FALSE(menu.PrestigePointsProgressExposer->GetGameObject().ActiveSelf()) << "the bar is reset at the close";
}

TEST(SampleLeaderboardRoad, OfflineTheMenuSaysTheRankingCannotBeShownAndTheBackKeyLeavesIt) {
  SocialLaunch s(kNoServer);
  s.AcceptConsent();
  s.CompletedUpTo(3);
  s.ScoreThreeAndGoHome();
  s.Tap("SplashMenu/OpenLeaderboardButton");
  ASSERT_TRUE(s.Reaches("LeaderboardMenu")) << s.boot->Report().menu;
  auto& menu = s.Menu();
  // Waiting for the message, and not just for the menu, lets the failed request run its course
  // before the texts are compared.
  ASSERT_TRUE(s.Shows(menu.NoScoreListMessageSection));
  EXPECT_EQ(menu.NoScoreListMessage->GetText(), "The ranking cannot be shown right now. Try again later.");
  EXPECT_FALSE(menu.MainSection->ActiveSelf());
  // The bar belongs to a season, and none could be loaded.
  EXPECT_FALSE(menu.PrestigePointsProgressExposer->GetGameObject().ActiveSelf()) << "no season, no bar";
  // Leaves by the back key, where the online test uses the quit button, so both ways home are
  // covered.
  engine::scene::testkit::InputSimulator(s.bed).Back();
  ASSERT_TRUE(s.IsOpen(::Transitions::MenuType::SplashMenu)) << s.boot->Report().menu;
}

// The name typed in the profile is set on the game service, and so is the
// avatar picked; both are shown again at the next opening, where the avatar
// in use cannot be picked again.
TEST(SampleProfileRoad, TheNameAndAvatarChosenAreKeptOnTheGameServiceAndShownAtTheNextOpening) {
  GameServiceServer server;
  SocialLaunch s(server.Base());
  s.AcceptConsent();
  s.ScoreThreeAndGoHome();
  const std::string me = s.PlayerId();
  ASSERT_FALSE(me.empty());
  auto& content = s.Object<engine::scene::CanvasGroup>("ProfileMenu/Content/CanvasGroup");
  auto& field = s.Object<engine::scene::InputField>("ProfileMenu/UserNameEdit");
  auto& grid = s.Object<Runtime::Profile::AvatarsContainerExposer>("ProfileMenu/DefaultAvatarContainer");
  // Used for the first and the second opening. It waits until the content is fully opaque and the
  // close button responds, since the profile is loaded from the service before the menu can be
  // used.
  const auto open = [&] {
    s.Tap("SplashMenu/OpenProfileButton");
    ASSERT_TRUE(s.IsOpen(::Transitions::MenuType::ProfileMenu)) << s.boot->Report().menu;
    ASSERT_TRUE(s.bed.RunUntil([&] { return content.Alpha() == 1 && s.Object<engine::scene::Button>("ProfileMenu/CloseButton").Interactable(); },
                               3000, std::chrono::microseconds(3000)));
  };
  open();
  s.Tap("ProfileMenu/ChangeNameButton");
  // The field is locked until the change button has been tapped, so text is entered after it
  // becomes interactable.
  ASSERT_TRUE(s.bed.RunUntil([&] { return field.Interactable(); }, 60));
  field.SetText("Zora");
  // Ending the edit is what submits the name; setting the text alone leaves it in the field.
  field.DeactivateInputField();
  // The user entry may not exist yet, so it is checked before its name is read. The later wait for
  // the picture can skip that check, because this one has proved the entry exists.
  ASSERT_TRUE(s.bed.RunUntil([&] { return server.Store().User(me) && server.Store().User(me)->name == "Zora"; }, 3000,
                             std::chrono::microseconds(3000)));
  // The avatars are blocked while the name is being saved, and a tap made too early would be lost.
  ASSERT_TRUE(s.bed.RunUntil([&] { return grid.avatarButtonExposers[2]->Button->Interactable(); }, 120)) << "the next action awaited";
  // Index 2 has to be the same avatar three times over: this button, the "avatar_leaf" the server
  // receives and the entry in SampleAvatars compared below.
  s.Tap(*grid.avatarButtonExposers[2]->Button);
  ASSERT_TRUE(s.bed.RunUntil([&] { return server.Store().User(me)->picture == "avatar_leaf"; }, 3000, std::chrono::microseconds(3000)));
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.Object<engine::scene::Button>("ProfileMenu/CloseButton").Interactable(); }, 120));
  s.Tap("ProfileMenu/CloseButton");
  ASSERT_TRUE(s.IsOpen(::Transitions::MenuType::SplashMenu)) << s.boot->Report().menu;
  EXPECT_EQ(content.Alpha(), 0);

  s.bed.RunFrames(60);
  // Empties the field without raising its change event. The name seen after reopening must then
  // come from the profile and cannot be text left over from the first visit.
  field.SetTextWithoutNotify("");
  open();
  EXPECT_EQ(field.GetText(), "Zora");
  // The sample's avatars are plain colours, so the picture is checked by comparing the image's
  // colour.
  EXPECT_EQ(s.Object<engine::scene::Image>("ProfileMenu/CurrentUserAvatarImage").GetColor(), Runtime::Profile::SampleAvatars()[2].Sprite);
  EXPECT_FALSE(grid.avatarButtonExposers[2]->Button->Interactable()) << "the avatar in use";
  // A different avatar stays available, so the block applies to the one in use and not to the
  // whole grid.
  EXPECT_TRUE(grid.avatarButtonExposers[0]->Button->Interactable());
}

// Offline the profile cannot be read: the notice says so, its OK closes it and the menu leads home.
TEST(SampleProfileRoad, OfflineTheNoticeSaysSomethingWentWrongAndItsOkLeadsHome) {
  SocialLaunch s(kNoServer);
  s.AcceptConsent();
  s.ScoreThreeAndGoHome();
  s.Tap("SplashMenu/OpenProfileButton");
  ASSERT_TRUE(s.IsOpen(::Transitions::MenuType::ProfileMenu)) << s.boot->Report().menu;
  using PopupType = Popups::Entities::PopupType;
  auto popups = s.Scene()->Resolve<::Popups::IPopupController<PopupType>>();
  // The type and the state are checked together: Opened alone could belong to another popup, and
  // the type alone could be seen while it is still opening.
  ASSERT_TRUE(s.bed.RunUntil([&] { return popups->CurrentPopupState().Value().CustomInfo == PopupType::ProfileError &&
                                          popups->CurrentPopupState().Value().TransitionState == ::Popups::PopupTransitionState::Opened; },
                             3000, std::chrono::microseconds(3000)));
  // The error is shown in the shared notice, so its text and OK button are found under the general
  // ids.
  EXPECT_EQ(s.Object<engine::scene::Text>("Popup/Notification/MainText").GetText(), "Something went wrong. Try again later.");
  s.Tap("Popup/NextButton");
  // The close button is not tapped: dismissing the notice is enough to leave the profile menu.
  ASSERT_TRUE(s.IsOpen(::Transitions::MenuType::SplashMenu)) << s.boot->Report().menu;
}

// The options' Languages button unfolds the panel with the five other
// languages; while it is open the back key does not leave the options, and a
// tap outside folds it; a language declined changes nothing, one accepted is
// kept for the next start.
TEST(SampleLanguagesPanelRoad, ALanguageAcceptedFromThePanelIsKeptAndATapOutsideFoldsIt) {
  namespace panel = LanguagesPanel;
  using State = Lettora::Scripts::Runtime::Localization::TransitionState;
  using PopupType = Popups::Entities::PopupType;
  SocialLaunch s(kNoServer);
  s.AcceptConsent();
  s.ScoreThreeAndGoHome();
  s.Tap("SplashMenu/OptionMenuButton");
  ASSERT_TRUE(s.IsOpen(::Transitions::MenuType::OptionMenu));
  s.bed.RunFrames(120);
  auto languages = s.Scene()->Resolve<panel::LanguagesPanelController>();
  auto popups = s.Scene()->Resolve<::Popups::IPopupController<PopupType>>();
  // Reads the state afresh at each call, so the waits below see it change.
  const auto state = [&] { return languages->TransitionState().Value(); };
  const auto open = [&] {
    s.Tap("OptionsMenu/LanguagesButton");
    ASSERT_TRUE(s.bed.RunUntil([&] { return state() == State::Opened; }, 120));
  };
  open();
  std::vector<std::string> labels;
  for (const auto* button : languages->Buttons()) {
    EXPECT_TRUE(button->GetGameObject().ActiveInHierarchy());
    labels.push_back(button->text->GetText());
  }
  // The launch runs in English, so English is missing from the list. The order is fixed here too,
  // and the index 1 used later relies on it being German.
  EXPECT_EQ(labels, (std::vector<std::string>{"French", "German", "Italian", "Portuguese", "Spanish"}));
  // The y axis points up, so the larger value is the higher button.
  EXPECT_GT(languages->Buttons()[0]->rectTransform->AnchoredPosition().y, languages->Buttons()[1]->rectTransform->AnchoredPosition().y)
      << "the first at the top";

  // The back key in the options asks for the quit question first, so the panel stays; the options are not left.
  engine::scene::testkit::InputSimulator(s.bed).Back();
  ASSERT_TRUE(s.bed.RunUntil([&] { return popups->CurrentPopupState().Value().CustomInfo == PopupType::ApplicationQuit &&
                                          popups->CurrentPopupState().Value().TransitionState == ::Popups::PopupTransitionState::Opened; },
                             300));
  // The quit question lies over the panel and does not fold it.
  EXPECT_EQ(state(), State::Opened);
  auto& choice = s.Object<Popups::ChoicePopup>("ChoicePopup");
  s.Tap(*choice.DeclineButton.Get());
  ASSERT_TRUE(s.bed.RunUntil([&] { return popups->CurrentPopupState().Value().TransitionState == ::Popups::PopupTransitionState::Closed; }, 300));
  // Checked after the question has closed, to show that declining it did not lead out of the
  // options either.
  EXPECT_TRUE(s.Scene()->Resolve<::Transitions::ICurrentMenuStateController>()->CurrentMenuState().Value().IsOpen(::Transitions::MenuType::OptionMenu))
      << "the panel open, the back key stays in the options";
  s.bed.RunFrames(60);  // the grey layer's fade
  // Outside the panel, where the options' Home button lies under the catcher.
  engine::scene::testkit::InputSimulator(s.bed).Tap(engine::scene::testkit::ScreenCenterOf(s.Object<engine::scene::Button>("OptionsMenu/HomeButton")));
  ASSERT_TRUE(s.bed.RunUntil([&] { return state() == State::Closed; }, 120)) << "a tap outside folds it";
  // The catcher has to go with the panel, or it would keep swallowing the taps meant for the menu.
  EXPECT_FALSE(s.Object<engine::scene::Button>("OptionsMenu/ClickInterceptor").GetGameObject().ActiveSelf());

  // Opens the panel itself, so it must be called while the panel is folded. It returns once the
  // confirmation for the chosen language is fully open.
  const auto choose = [&](int index) {
    open();
    s.Tap(*languages->Buttons()[static_cast<size_t>(index)]->button);
    ASSERT_TRUE(s.bed.RunUntil([&] { return popups->CurrentPopupState().Value().CustomInfo == PopupType::ConfirmChangeLanguage &&
                                            popups->CurrentPopupState().Value().TransitionState == ::Popups::PopupTransitionState::Opened; },
                               300));
  };
  choose(1);
  EXPECT_NE(choice.descriptionTextfield->GetText().find("German"), std::string::npos) << choice.descriptionTextfield->GetText();
  s.Tap(*choice.DeclineButton.Get());
  ASSERT_TRUE(s.bed.RunUntil([&] { return popups->CurrentPopupState().Value().TransitionState == ::Popups::PopupTransitionState::Closed; }, 300));
  // Thirty more frames give a mistaken folding time to show before the state is compared.
  s.bed.RunFrames(30);
  EXPECT_EQ(state(), State::Opened) << "declined: the panel stays open";
  EXPECT_EQ(s.Scene()->Resolve<::Localization::ILocalizationManager>()->GetLanguage(), "en_US");

  // The panel is still open after the refusal, so the button is tapped directly; choose would
  // first tap the Languages button again.
  s.Tap(*languages->Buttons()[1]->button);
  // The previous wait saw the popup closed, so Opened here can only be the new confirmation.
  ASSERT_TRUE(s.bed.RunUntil([&] { return popups->CurrentPopupState().Value().TransitionState == ::Popups::PopupTransitionState::Opened; }, 300));
  s.Tap(*choice.AcceptButton.Get());
  // "CurrentLang" is the entry read from the preferences, and the empty default stands for nothing
  // stored yet, so the wait ends when the accepted language has been written.
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.bed.Preferences()->GetString("CurrentLang", "") == "de_DE"; }, 600)) << "the language kept";
}

// A won week is found at the next start: its popup shows the rank and both
// rewards, Collect credits them once, counts the bar up and closes the popup,
// and the result is marked as shown so no later start grants it again.
TEST(SampleLeaderboardResultRoad, AWonWeekIsShownAtTheNextStartAndCollectCreditsItOnce) {
  using PopupType = Popups::Entities::PopupType;
  using Currencies::CurrencyType;
  GameServiceServer server;
  const int64_t now = Now();
  // Period 1 ran from two hours ago until one hour ago and has ended; period 2 is running. The
  // result to collect is that of period 1.
  server.Store().AddSeason(StoredSeason{41, "velmora", 1, "", now - 7200, now + 30 * 86400, 1, "Leaderboard_Menu_Title",
                                        {{1, now - 7200, now - 3600, 0, "ended"}, {2, now - 3600, now + 86400, 0, "running"}}});
  std::string me;
  // The first launch exists to register the player, because a score can be stored for them only
  // once their id is known. It stays alive to the end, as the second launch uses its data folder
  // and preferences.
  SocialLaunch first(server.Base());
  first.AcceptConsent();
  me = first.PlayerId();
  ASSERT_FALSE(me.empty());
  // The time stamp of 5000 seconds ago lies inside the ended period, between 7200 and 3600 seconds
  // ago. With 70 against 50 the player comes first.
  server.Store().AddScore("velmora", 41, 1, me, 70, now - 5000);
  server.Store().AddScore("velmora", 41, 1, "ana", 50, now - 5000);

  // Sharing the first launch's folder and preferences makes this the same player's next start, so
  // the result found belongs to the id above.
  SocialLaunch s(server.Base(), {}, first.bed.DataFolder(), first.bed.Preferences());
  // Past the unlock before the home screen opens, when the check is made.
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.Scene() && s.Scene()->Resolve<lb::SaveProperty>()->Value().UserSaveData; }, 4000));
  s.CompletedUpTo(3);
  auto popups = s.Scene()->Resolve<::Popups::IPopupController<PopupType>>();
  ASSERT_TRUE(s.bed.RunUntil([&] { return popups->CurrentPopupState().Value().CustomInfo == PopupType::LeaderboardResult &&
                                          popups->CurrentPopupState().Value().TransitionState == ::Popups::PopupTransitionState::Opened; },
                             4000, std::chrono::microseconds(3000)))
      << s.boot->Report().menu;
  auto& view = s.Object<lb::LeaderboardResultPopupExposer>("Popup/LeaderboardResult");
  auto controller = s.Scene()->Resolve<lb::LeaderboardResultPopupController>();
  // The popup's opening and the arrival of its rewards are separate events, so the rewards get a
  // wait of their own.
  ASSERT_TRUE(s.bed.RunUntil([&] { return controller->Pending().has_value(); }, 3000, std::chrono::microseconds(3000)));
  // A copy, so that the amounts are still at hand for the comparisons made after they have been
  // collected.
  const lb::PendingPeriodRewards won = *controller->Pending();
  EXPECT_EQ(won.SeasonId, 41);
  EXPECT_EQ(won.UserRank, 1);
  EXPECT_EQ(view.UserPositionText->GetText(), "1");
  EXPECT_EQ(view.Reward1ValueText->GetText(), std::to_string(won.PrestigePoints));
  EXPECT_EQ(view.Reward2ValueText->GetText(), std::to_string(won.Diamonds));
  EXPECT_EQ(view.SubtitleText->GetText(), "Week 1 is over");
  // At least one reward has to be above zero, otherwise the checks on the balances below would
  // pass without anything being credited.
  EXPECT_GT(won.Diamonds + won.PrestigePoints, 0);
  auto values = s.Scene()->Resolve<Currencies::ICurrentValues>();
  // Both balances are read before the tap, as the starting point for the credited amounts.
  const int32_t diamonds = values->CurrencyCurrentValue(CurrencyType::Diamonds).Value();
  const int32_t prestige = values->CurrencyCurrentValue(CurrencyType::PrestigePoints).Value();

  s.Tap(*view.CollectButton);
  s.Tap(*view.CollectButton);  // a second tap while the first collect runs is ignored
  ASSERT_TRUE(s.bed.RunUntil([&] { return popups->CurrentPopupState().Value().TransitionState == ::Popups::PopupTransitionState::Closed; }, 3000,
                             std::chrono::microseconds(3000)));
  // Had both taps counted, the balance would have risen by twice the reward.
  EXPECT_EQ(values->CurrencyCurrentValue(CurrencyType::Diamonds).Value(), diamonds + won.Diamonds) << "credited once";
  EXPECT_EQ(values->CurrencyCurrentValue(CurrencyType::PrestigePoints).Value(), prestige + won.PrestigePoints);
  // The bar stops at its highest goal, so a total beyond that is expected to show as the maximum
  // and not as the full sum.
  EXPECT_EQ(view.PrestigePointsProgressExposer->CurrentPrestigePoints(),
            std::min(prestige + won.PrestigePoints, view.PrestigePointsProgressExposer->MaxGoalValue()));
  // Marked on the server for this season, period and player, so the mark does not depend on local
  // data.
  EXPECT_TRUE(server.Store().ResultDisplayed(41, 1, me)) << "the service no longer reports it";
}

// The reminders need a daily reward collected: only then is the feature
// available and the options show its switch.
TEST(SampleRemindersRoad, TheOptionsShowTheRemindersSwitchOnceADailyRewardWasCollected) {
  // Each pass is a complete launch with its own preferences, so the second does not inherit
  // anything from the first.
  for (const int collected : {0, 1}) {
    SCOPED_TRACE(collected);
    SocialLaunch s(kNoServer, [collected](engine::io::IPreferences& preferences) {
      // For 0 nothing is written, so that pass covers a player without any stored count, as on a
      // first start.
      if (collected) preferences.SetInt("DailyReward_ConsumedCount", collected);
    });
    s.AcceptConsent();
    s.ScoreThreeAndGoHome();
    const auto status = s.Scene()->Resolve<::Common::Notifications::INotificationsController>()->NotificationsStatus().Value();
    // The first value is whether reminders are available, the second whether they are on. The
    // expected pairs are {false, false} for 0 and {true, false} for 1.
    EXPECT_EQ(status, (::Common::Notifications::NotificationsStatus{collected > 0, false})) << "the switch starts off";
    s.Tap("SplashMenu/OptionMenuButton");
    ASSERT_TRUE(s.IsOpen(::Transitions::MenuType::OptionMenu));
    // The row itself is examined, because the row is what the options menu hides and shows.
    EXPECT_EQ(s.Object<engine::scene::GameObject>("OptionsMenu/ToggleDailyRewardNotificationsButtonRoot").ActiveInHierarchy(), collected > 0);
  }
}

}  // namespace
}  // namespace sample_social_test
}  // namespace SampleGame::Scripts::Root
