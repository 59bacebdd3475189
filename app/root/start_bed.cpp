// Compiled once for the composed game's tests: the boot and the player's
// steps are built here, not in every test file that uses the bed.
#include "app/root/start_bed.h"
#include "meta/economy/chest/treasure_chest_exposers.h"
#include "meta/economy/shop/sandbox_purchase_dialog.h"
#include "game/foreground/controllable_message_box.h"
#include "game/ingame/burger_menu_controller.h"
#include "meta/daily_reward/daily_wheel_popup.h"
#include "meta/popups/choice_popup.h"
#include "ui/flow/popups/popup_models.h"

#include "platform/io/background_writer.h"
#include "services/leaderboards/leaderboard_eligibility.h"

#include <algorithm>
#include <cstdlib>

namespace Lettora::Scripts::Runtime::Root {

// Start comes last because the game runs on what is prepared before it: the service addresses in
// the environment, the end-of-frame flush, the assets and the data folder. An address already set
// in this process is kept, so a test with its own server calls PointGameServicesAt before it
// builds the bed.
StartBed::StartBed(engine::sdk::SystemLanguage language, std::filesystem::path dataFolder,
                   std::shared_ptr<engine::io::IPreferences> preferences,
                   std::shared_ptr<::User::StorageNotices> notices, bool debugPanel)
    : debugPanel(debugPanel) {
  // A test that started a server pointed the game at it; the others find none.
  if (!std::getenv("VELMORA_GAME_SERVICES_ENVIRONMENT")) PointGameServicesAt(kNoGameServices);
  // The writes take real time, and the frames here run back to back in virtual time: a test that
  // looks for a checkpoint a few frames after a move finds it, as a player would half a second later.
  settleWrites = bed.Loop().Add(engine::core::Phase::EndOfFrame, [] { Common::IO::BackgroundWriter::FlushAll(); });
  auto assets = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), bed.Loop());
  EXPECT_TRUE(assets);
  // SecondLaunchAtHome passes the first launch's folder and preferences, so that the new game
  // starts from what the first one stored.
  if (dataFolder.empty()) dataFolder = bed.DataFolder();
  if (!preferences) preferences = bed.Preferences();
  // A quit request only adds to quits, so the test keeps running and can count the requests.
  boot = std::make_unique<GameBoot>(
      bed.GetHost(), BootOptions{dataFolder, preferences, assets.Value(), {"abcdefgh12345678", "12345678abcdefgh"},
                                 [this] { ++quits; }, language, std::move(notices)},
      debugPanel);
  boot->Start();
}

// Members are destroyed in reverse order of declaration: the flush callback, then boot, then the
// bed whose host boot was given. Declaring bed after boot would destroy it while the game still
// exists.
StartBed::~StartBed() = default;
BootReport StartBed::Report() const { return boot->Report(); }
std::shared_ptr<engine::di::Container> StartBed::Scene() const { return boot->MainSceneContainer(); }
// Looks for the finished transition in the report's text, so a menu still on its way in does not
// count. The wait is cut into slices of at most 60 frames, with a look for a tooltip after each:
// 150 frames run as 60, 60 and 30. Closing a tooltip runs frames beyond that budget.
bool StartBed::ReachesMenu(const std::string& menu, int frames) {
  auto reached = [&] { return Report().menu.find("To " + menu + ", state Done") != std::string::npos; };
  // A chest tooltip holds the board until it is closed: the player reads it and closes it.
  for (int run = 0; run < frames; run += 60) {
    if (bed.RunUntil(reached, std::min(60, frames - run))) return true;
    CloseChestTooltipIfShown();
  }
  // The frames spent on closing a tooltip after the last slice may have completed the transition,
  // so the state is read once more.
  return reached();
}
// Tries both tooltip zones and passes over one that is not bound, not visible or has no button, so
// it can be called at any moment of a level. ReachesMenu and the scripted player both rely on
// that.
void StartBed::CloseChestTooltipIfShown() {
  for (const char* id : {"TreasureChest/SimpleTooltipZone", "TreasureChest/BuyKeyTooltipZone"}) {
    auto zone = Scene()->TryResolve<TreasureChest::TreasureChestTooltipZoneExposer>(id);
    if (!zone) continue;
    auto* root = zone->Root.Get();
    auto* button = zone->Button.Get();
    if (!root || !root->ActiveInHierarchy() || !button) continue;
    engine::scene::testkit::InputSimulator(bed).TapOn(*button);
    bed.RunFrames(2);
  }
}
Proto::DataOrientedLetterSolverScript& StartBed::Board() {
  return *Scene()->Resolve<Proto::DataOrientedLetterSolverScript>(Proto::kBoardId);
}
// All three conditions are needed: the index alone could match before the letters are laid out or
// while the next level is still loading. The board is resolved again at each check, so no
// reference is held across frames.
bool StartBed::LevelReady(int32_t index) {
  return bed.RunUntil(
      [&] {
        return Board().Level().currentLevel == index && !Board().Grid().chars.empty() &&
               !Board().Play().loadingNextLevel;
      },
      3000);
}
// The simulator taps scene buttons, not the IButton interface, so the id must be bound to a
// ButtonWrapper, whose inner button is returned.
engine::scene::Button& StartBed::Button(const std::string& id) {
  auto* wrapper = dynamic_cast<Common::Component::Runtime::ButtonWrapper*>(
      Scene()->Resolve<Common::Component::Runtime::IButton>(id).get());
  EXPECT_NE(wrapper, nullptr) << id;
  return *wrapper->Button.Get();
}
void StartBed::Tap(const std::string& buttonId) { engine::scene::testkit::InputSimulator(bed).TapOn(Button(buttonId)); }
std::string StartBed::Label(const std::string& id) {
  const auto* text = Button(id).GetGameObject().GetComponentInChildren<engine::scene::Text>(true);
  // A button without a text gives an empty string, the same as a button whose label is empty.
  return text ? text->GetText() : std::string();
}
bool StartBed::AtHome() {
  if (!ReachesMenu("SplashMenu")) return false;
  bed.RunFrames(180);
  return true;
}
// This launch stays alive beside the second one. The steps go in the order a new player meets
// them, and the first that fails ends the attempt with null.
std::unique_ptr<StartBed> StartBed::SecondLaunchAtHome() {
  if (!bed.RunUntil([&] { return Report().stepsAnswered == 6; }, 1200)) return nullptr;
  AcceptConsent();
  if (!ReachesMenu("InGameMenu")) return nullptr;
  auto second = std::make_unique<StartBed>(engine::sdk::SystemLanguage::English, bed.DataFolder(), bed.Preferences(),
                                           nullptr, debugPanel);
  // The move has to be written out: a unique_ptr inside a conditional expression is not moved
  // implicitly. If home is not reached, the second launch is destroyed here.
  return second->AtHome() ? std::move(second) : nullptr;
}
bool StartBed::OpensBurgerMenu() {
  Tap("SplashMenu/BurgerMenuButton");
  auto menu = Scene()->Resolve<InGame::BurgerMenuStateController>();
  return bed.RunUntil([&] { return menu->Value().State == ::Transitions::BurgerMenuState::Open; }, 120);
}
void StartBed::ClosePrompt() { Tap("Foreground/GotItButton"); }
// The tip is closed by the same got it button as the bonus-word prompt, which is why ClosePrompt
// serves for both.
void StartBed::CloseTipIfShown(int frames) {
  auto tip = Scene()->Resolve<Foreground::ControllableMessageZoneExposer>("Foreground/Controllable/MessageZone");
  auto shown = [&tip] {
    const auto* root = tip->GotItButtonRoot.Get();
    return root && root->GetGameObject().ActiveInHierarchy();
  };
  if (!bed.RunUntil(shown, frames)) return;
  bed.RunFrames(30);  // the box's opening, before its button listens
  ClosePrompt();
  // Waits for the tip to leave the screen, so that the caller's next tap does not meet it.
  bed.RunUntil([&] { return !shown(); }, 240);
}
// Follows two states that change separately, the popup's transition and the wheel's own machine.
// Each tap waits for the machine state that expects it.
void StartBed::TakeTheOfferedWheel() {
  auto popups = Scene()->Resolve<::Popups::IPopupController<Popups::PopupType>>();
  auto opened = [&] {
    const auto& state = popups->CurrentPopupState().Value();
    return state.CustomInfo == Popups::PopupType::DailyReward && state.TransitionState == ::Popups::PopupTransitionState::Opened;
  };
  if (!opened()) return;
  using State = DailyReward::DailyRewardWheelOfFortuneState;
  auto wheel = Scene()->Resolve<DailyReward::DailyRewardWheelPopupController>();
  auto view = Scene()->Resolve<DailyReward::DailyRewardPopupWheelExposer>("Popup/DailyReward");
  bed.RunUntil([&] { return wheel->Machine().CurrentState() == State::WaitForFirstSpin; }, 300);
  bed.RunFrames(40);  // the first-spin button's fade
  engine::scene::testkit::InputSimulator(bed).TapOn(*view->FirstSpinButton.Get());
  bed.RunUntil([&] { return wheel->Machine().CurrentState() == State::WaitForCloseOrRewarded; }, 1200);
  engine::scene::testkit::InputSimulator(bed).TapOn(*view->PopupWithBackButtonExposer->BackButton->Button.Get());
  // The popup stops being Opened as soon as it starts to close, so the machine's Closed state is
  // awaited as well.
  bed.RunUntil([&] { return !opened() && wheel->Machine().CurrentState() == State::Closed; }, 600);
  bed.RunFrames(60);
}
// Acts only on a popup that is fully open, and does not wait for it to close after the tap; a
// caller that needs it gone runs frames itself.
void StartBed::CollectANewDiscount() {
  const auto& state = Scene()->Resolve<::Popups::IPopupController<Popups::PopupType>>()->CurrentPopupState().Value();
  if (state.CustomInfo == Popups::PopupType::TimedDiscount && state.TransitionState == ::Popups::PopupTransitionState::Opened) {
    Tap("Popup/TimedDiscount/CollectButton");
  }
}
// A popup still opening counts as not shown and gives false. True means that the accept button was
// tapped, not that the popup has closed.
bool StartBed::AnswerReminderQuestionIfShown() {
  const auto& state = Scene()->Resolve<::Popups::IPopupController<Popups::PopupType>>()->CurrentPopupState().Value();
  if (state.CustomInfo != Popups::PopupType::DailyRewardAskNotifications || state.TransitionState != ::Popups::PopupTransitionState::Opened) {
    return false;
  }
  auto choice = Scene()->Resolve<Popups::ChoicePopup>("Popup/ChoicePopup");
  engine::scene::testkit::InputSimulator(bed).TapOn(*choice->AcceptButton->Button.Get());
  return true;
}
// Also returns false when the sheet is still asking one frame after the tap, so true means that
// the answer was taken.
bool StartBed::AnswerSandbox(Shop::SandboxAnswer answer, int frames) {
  auto store = Scene()->Resolve<Shop::SandboxPurchaseDialogStore>();
  if (!bed.RunUntil([&] { return store->Asking().has_value(); }, frames)) return false;
  auto view = Scene()->Resolve<Shop::SandboxPurchaseDialogExposer>(Shop::SandboxPurchaseDialogStore::kViewId);
  // Confirm is the starting choice, and each other answer replaces it.
  engine::scene::Ref<engine::scene::Button>* button = &view->ConfirmButton;
  if (answer == Shop::SandboxAnswer::Cancel) button = &view->CancelButton;
  if (answer == Shop::SandboxAnswer::Fail) button = &view->FailButton;
  if (answer == Shop::SandboxAnswer::Pending) button = &view->PendingButton;
  engine::scene::testkit::InputSimulator(bed).TapOn(*button->Get());
  bed.RunFrames(1);
  return !store->Asking().has_value();
}
void StartBed::Back() { engine::scene::testkit::InputSimulator(bed).Back(); }
// The callbacks capture this bed and the player works on its board, so the player must not outlive
// the bed.
Proto::testing::ScriptedPlayer StartBed::Player() {
  Proto::testing::ScriptedPlayer player(bed, Board());
  player.closeBottomPrompt = [this] { ClosePrompt(); };
  player.closeTip = [this] {
    // A budget of 0 frames keeps the player from waiting for a tip that may not come.
    CloseTipIfShown(0);
    CloseChestTooltipIfShown();
  };
  return player;
}
// One inactive button is enough for false.
bool StartBed::HintButtonsShown() {
  auto& b = Board();
  bool all = true;
  for (const auto& button :
       {b.Refs().hintShowAvailableWord, b.Refs().hintShowStartLetter, b.Refs().hintShuffleLeftLetters}) {
    all = all && dynamic_cast<engine::scene::Component&>(*button).GetGameObject().ActiveSelf();
  }
  return all;
}
// Call it once the boot's steps are answered, as the callers here do. It does not check that the
// consent went through; a tap that missed shows up in the caller's next ReachesMenu.
void StartBed::AcceptConsent() {
  bed.RunFrames(120);  // the popup's opening animation: a tap before it ends is not the button's
  auto accept = Scene()->Resolve<Popups::Streams::GdprAcceptButtonDispatcher>("Popup/Gdpr/AcceptButton");
  engine::scene::testkit::InputSimulator(bed).TapOn(*accept->GetComponent<engine::scene::Button>());
}
bool StartBed::FirstLevelReady() {
  if (!bed.RunUntil([&] { return Report().stepsAnswered == 6; }, 1200)) return false;
  AcceptConsent();
  return ReachesMenu("InGameMenu") && LevelReady(1);
}
// Each step runs only if the one before it succeeded. Nothing is tapped between EndGameMenu and
// InGameMenu: the bed runs frames until the game moves on by itself.
bool StartBed::SecondLevelReady() {
  return FirstLevelReady() && Player().PlayAllWords() && ReachesMenu("EndGameMenu") && ReachesMenu("InGameMenu") &&
         LevelReady(2);
}
// Needs a scene whose performance monitoring is the recording kind, since only that one is asked
// for its breadcrumbs. Entries keep their prefix, and crumbs of other kinds are left out.
std::vector<std::string> StartBed::MenuBreadcrumbs() const {
  auto recorder = std::dynamic_pointer_cast<engine::sdk::RecordingPerformanceMonitoring>(
      Scene()->Resolve<engine::sdk::IPerformanceMonitoring>());
  std::vector<std::string> menus;
  for (const std::string& crumb : recorder->Breadcrumbs())
    if (crumb.rfind("Menu Transition: ", 0) == 0) menus.push_back(crumb);
  return menus;
}
// The completed level is raised before any word is played, so that the win already counts as one
// past the unlock.
std::vector<Leaderboard::LeaderboardScoreIncreased> StartBed::WinFirstLevelPastTheUnlock() {
  Scene()->Resolve<Leaderboard::CurrentSaveProperty>()->Value().UserSaveData->MaxLevelIndexCompleted(30);
  std::vector<Leaderboard::LeaderboardScoreIncreased> posted;
  // Subscribed before the first word, so that a score posted during play is caught too.
  auto posting = Scene()->Resolve<Leaderboard::ILeaderboardScoreIncreasedStream>()->Subscribe(
      [&](const Leaderboard::LeaderboardScoreIncreased& value) { posted.push_back(value); });
  EXPECT_TRUE(Proto::testing::ScriptedPlayer(bed, Board()).PlayAllWords());
  EXPECT_TRUE(ReachesMenu("EndGameMenu")) << Report().menu;
  bed.RunUntil([&] { return !posted.empty(); }, 3000, std::chrono::microseconds(3000));
  // The handler writes into the local vector, so it is detached before the function returns.
  posting.Dispose();
  return posted;
}

// Overwrites earlier values, which a test needs: the first StartBed without a server has already
// set these variables, and they last for the whole process. Later beds find the environment set
// and leave it as it is.
void PointGameServicesAt(const std::string& base) {
  ::setenv("VELMORA_GAME_SERVICES_ENVIRONMENT", "local", 1);
  ::setenv("VELMORA_LOCAL_USER_SERVICE_URL", base.c_str(), 1);
  ::setenv("VELMORA_LOCAL_LEADERBOARD_SERVICE_URL", base.c_str(), 1);
}

}  // namespace Lettora::Scripts::Runtime::Root
