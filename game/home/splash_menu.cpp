/*
 * Builds the home menu's object tree and its presentation popups through a SceneBuilder, and binds
 * the parts that services need under string ids. BuildSplashMenu lays out the buttons, hangs
 * badges, padlocks and exposers on them, and ends with three timelines over the root canvas
 * group's alpha. Badges, padlocks, the countdown and the offline picture start inactive, so
 * whoever resolves them decides when they appear. The button services name the same id strings in
 * their dependencies, so an id must change in both places together.
 * BuildSplashMenuPresentationPopups repeats one layout per feature and derives ids and text keys
 * from two strings.
 */
#include "game/home/splash_menu.h"
#include "shared/look/look.h"
#include "shared/look/served_button.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/scene/canvas.h"
#include "engine/scene/director.h"
#include "engine/scene/graphic.h"
#include "engine/scene/text.h"
#include "engine/scene/timeline.h"
#include "game/home/daily_reward_button.h"
#include "game/home/lexical_iq_button_block.h"
#include "game/home/splash_screen_exposers.h"
#include "meta/popups/popup_exposers.h"

namespace Lettora::Scripts::Runtime::SceneDescription {
namespace {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;
using Common::Component::Runtime::IButton;
using Menus::Splash::SplashScreenButtonExposer;
using Menus::Splash::SplashScreenLeaderboardButtonExposer;
using Menus::Splash::SplashScreenProfileButtonExposer;

/// Moves the bound canvas group's alpha from `from` to `to` over the clip.
class AlphaFade final : public PlayableBehaviour {
 public:
  AlphaFade(float from, float to) : from_(from), to_(to) {}
  // The player data is whatever the director bound to the clip's track, here the canvas group
  // given to AddAlphaTimeline. Anything else, or no binding, leaves the frame without effect.
  void ProcessFrame(Playable& playable, const FrameData&, Object* playerData) override {
    auto* group = dynamic_cast<CanvasGroup*>(playerData);
    if (!group) return;
    const double duration = playable.GetDuration();
    // The clamp keeps a time outside the clip at one of the two end values, and a zero duration
    // jumps to the end value instead of dividing by zero. A fade from 0 to 1 over 0.5 seconds
    // gives t = 0.5 and alpha 0.5 at 0.25 seconds.
    const float t = duration > 0 ? static_cast<float>(std::clamp(playable.GetTime() / duration, 0.0, 1.0)) : 1.0f;
    group->SetAlpha(from_ + (to_ - from_) * t);
  }

 private:
  float from_, to_;
};

// Puts a director on its own child of `parent`, with one track and one clip as long as the whole
// asset, and binds it as "SplashMenu/" plus the name. The name therefore serves as the object's
// name, the asset's name and the end of the id.
PlayableDirector& AddAlphaTimeline(SceneBuilder& b, GameObject& parent, const std::string& name, CanvasGroup& group,
                                   float from, float to, double seconds) {
  auto asset = std::make_shared<TimelineAsset>(name);
  asset->SetFixedDuration(seconds);
  TrackAsset& track = asset->AddTrack("Alpha");
  // The two alphas are captured by value because the asset runs this factory after the function
  // has returned. Each playable gets its own AlphaFade.
  track.AddClip(0, seconds, std::make_shared<LambdaPlayableAsset>([from, to](Playable&) {
    return std::make_unique<AlphaFade>(from, to);
  }));
  auto& director = b.Object(name, &parent).AddComponent<PlayableDirector>();
  // The fade waits for whoever resolves the director to play it; starting by itself would change
  // the menu's alpha as soon as the scene wakes.
  director.SetPlayOnAwake(false);
  director.SetExtrapolationMode(DirectorWrapMode::None);
  director.SetPlayableAsset(asset);
  // The track carries no target of its own. This binding is what reaches ProcessFrame as player
  // data, and without it the fade would do nothing.
  director.SetGenericBinding(track, &group);
  b.Bind("SplashMenu/" + name, director);
  return director;
}

/// A small label in a gold pill at a corner of a button, hidden until its service shows it.
GameObject& AddBadge(SceneBuilder& b, GameObject& button, const std::string& name, Vector2 at, std::string key) {
  // The position is relative to the button, so the caller picks the corner. The caller also binds
  // the returned object, since the id differs from button to button.
  GameObject& badge = b.Ui(name, button, UiRect::At(at, {150, 56}));
  Look::AddPanel(b, badge, "Pill", UiRect::Stretch(), Palette::kAlert, Palette::kAlert, Look::kButtonRoundness);
  Look::AddLocalisedText(b, badge, "Label", UiRect::Stretch(), std::move(key), TypeScale::kCaption);
  badge.SetActive(false);
  return badge;
}

/// A padlock drawn from two panels, hidden until its service shows it.
GameObject& AddLock(SceneBuilder& b, GameObject& button, Vector2 at) {
  GameObject& lock = b.Ui("Lock", button, UiRect::At(at, {70, 80}));
  // The shackle spans y 0 to 44 and the body -37 to 13, so they overlap by 13 units and read as
  // one shape. The body is added second to cover the shackle's lower end.
  Look::AddPanel(b, lock, "Shackle", UiRect::At({0, 22}, {44, 44}), Palette::kPaper, Palette::kPaper, 0.5f);
  Look::AddPanel(b, lock, "Body", UiRect::At({0, -12}, {70, 50}), Palette::kInk, Palette::kInk, 0.2f);
  lock.SetActive(false);
  return lock;
}

/// The camera the home menu's canvas is drawn with, for the tips' highlights.
Camera* FindMenuCamera(GameObject& menu) {
  // Walks up from the menu, so the menu must already hang below its canvas when this is called.
  // With no canvas above it the result is null and the tip's context holds no camera.
  auto* canvas = menu.GetComponentInParent<Canvas>();
  return canvas ? canvas->WorldCamera() : nullptr;
}

}  // namespace

void BuildSplashMenu(SceneBuilder& b, GameObject& root) {
  GameObject& menu = b.Ui("SplashMenuRoot", root, UiRect::Stretch());
  CanvasGroup& group = b.AddCanvasGroup(menu);
  // The three timelines at the end of this function write this same group's alpha.
  b.Bind("SplashMenu/RootCanvasGroup", group);
  Look::AddBackdrop(b, menu);
  b.AddText(menu, "Title", UiRect::At({0, 180}, {900, 200}), "<b>Velmora</b>", TypeScale::kDisplay).SetColor(Palette::kPaper);

  // The button is 200 high around y -500 and so ends at -600. The level name below it is 60 high
  // around -640 and starts at -610, leaving a gap of 10.
  ServedButton& play = AddServedButton(b, menu, "PlayButton", "SplashMenu/PlayButton", {0, -500}, {600, 200});
  // SplashMenuPlayButtonService::ExplainNoLevel writes its message into the first Text it finds
  // below this button. The level name hangs below the menu instead, so the two texts stay apart.
  Look::StyleButton(b, *play.Button.Get(), Palette::kPrimary, "Home_Play", TypeScale::kTitle);
  // Under the play button, beside it rather than on it: a text hanging out of its button's box.
  Text& levelName = b.AddText(menu, "NextLevelName", UiRect::At({0, -640}, {600, 60}), "", TypeScale::kBody);
  levelName.SetColor(Palette::kPaper);
  // SplashMenuPlayButtonService::UpdateButtonText fills this text through the id, with the number
  // of the next level.
  b.Bind("SplashMenu/NextLevelButton/NextLevelName", levelName);
  ServedButton& burger = AddServedButton(b, menu, "BurgerMenuButton", "SplashMenu/BurgerMenuButton", {-420, 820}, {160, 160});
  Look::StyleButton(b, *burger.Button.Get(), Palette::kSecondary);
  // Three bars of height 14 set 30 apart leave gaps of 16 between them.
  for (float y : {-30.0f, 0.0f, 30.0f}) {
    Look::AddPanel(b, burger.GetGameObject(), "Line", UiRect::At({0, y}, {80, 14}), Palette::kPaper, Palette::kPaper, 0.5f);
  }
  // The new-theme picto: the themes are reached through this button.
  GameObject& themesPicto = b.Ui("ThemesPicto", burger.GetGameObject(), UiRect::At({-62, 62}, {44, 44}));
  Look::AddPanel(b, themesPicto, "Dot", UiRect::Stretch(), Palette::kGold, Palette::kGold, Look::kButtonRoundness);
  themesPicto.SetActive(false);
  b.Bind("SplashMenu/ThemesPicto", themesPicto);
  ServedButton& daily = AddServedButton(b, menu, "DailyPuzzleButton", "SplashMenu/DailyPuzzleButton", {-300, -200}, {300, 200});
  Look::StyleButton(b, *daily.Button.Get(), Palette::kSecondary, "Home_Daily", TypeScale::kBody);
  // SplashMenuDailyButtonService::Refresh switches this badge and the padlock below: the padlock
  // while locked, the badge when unlocked and today's puzzle has no save.
  b.Bind("SplashMenu/DailyPuzzleButton/NewPuzzle", AddBadge(b, daily.GetGameObject(), "NewPuzzle", {110, 80}, "SplashMenu_NewPuzzle"));
  b.Bind("SplashMenu/DailyPuzzleButton/Lock", AddLock(b, daily.GetGameObject(), {-110, 80}));
  ServedButton& levels = AddServedButton(b, menu, "LevelMenuButton", "SplashMenu/LevelMenuButton", {0, -200}, {240, 200});
  Look::StyleButton(b, *levels.Button.Get(), Palette::kSecondary, "Home_Levels", TypeScale::kBody);
  ServedButton& profileName = AddServedButton(b, menu, "ProfileButton", "SplashMenu/ProfileButton", {120, 500}, {420, 160});
  Look::StyleButton(b, *profileName.Button.Get(), Palette::kDusk, "Home_Profile", TypeScale::kBody);
  BuildLexicalIQButtonBlock(b, profileName.GetGameObject());

  // The profile picture, also the reward animation's target for avatar parts.
  ServedButton& profileButton = AddServedButton(b, menu, "ProfilePicture", "", {-260, 500}, {200, 200});
  Look::StyleButton(b, *profileButton.Button.Get(), Palette::kGold);
  GameObject& profileObject = profileButton.GetGameObject();
  // The picture is bound as an exposer and not as a plain button, because the profile tip needs
  // both the button to wait on and the place to highlight.
  auto& profile = profileObject.AddComponent<SplashScreenProfileButtonExposer>();
  profile.button = profileButton.Shared<ServedButton>();
  // Rectangle and camera are read at build time, so the canvas needs its camera before this
  // function runs.
  profile.tutorialContext = {profileObject.GetRectTransform(), FindMenuCamera(menu)};
  b.Bind("SplashMenu/ProfilePicto", AddBadge(b, profileObject, "ProfilePicto", {80, 80}, "SplashMenu_New"));
  b.Bind("SplashMenu/ProfileLockIcon", AddLock(b, profileObject, {-80, 80}));
  b.Bind("SplashMenu/ProfilePictureButton", profile);
  // A second exposer on the same object serves the reward animation under its own id, independent
  // of the profile exposer.
  auto& rewardTarget = profileObject.AddComponent<SplashScreenButtonExposer>();
  auto updateAsset = std::make_shared<TimelineAsset>("ProfileUpdateTimeline");
  // The asset has no tracks, so its fixed length is what gives the director half a second to run;
  // nothing moves meanwhile.
  updateAsset->SetFixedDuration(0.5);
  auto& update = b.Object("ProfileUpdateTimeline", &profileObject).AddComponent<PlayableDirector>();
  update.SetPlayOnAwake(false);
  update.SetPlayableAsset(updateAsset);
  rewardTarget.updateTimeline = &update;
  b.Bind("AnimationRewards/ProfileButton", rewardTarget);

  ServedButton& leaderboardButton = AddServedButton(b, menu, "LeaderboardImage", "", {300, -200}, {240, 200});
  Look::StyleButton(b, *leaderboardButton.Button.Get(), Palette::kSecondary, "Home_Leaderboard", TypeScale::kCaption);
  GameObject& leaderboardObject = leaderboardButton.GetGameObject();
  auto& leaderboard = leaderboardObject.AddComponent<SplashScreenLeaderboardButtonExposer>();
  leaderboard.Button = leaderboardButton.Shared<ServedButton>();
  // The normal picture and the offline picture fill the same area, so one is meant to be active at
  // a time. The normal one starts active and the offline one hidden.
  leaderboard.LeaderboardTransform = &b.Ui("LeaderboardPicture", leaderboardObject, UiRect::Stretch());
  GameObject& offline = b.Ui("NoWifiPicture", leaderboardObject, UiRect::Stretch());
  offline.SetActive(false);
  leaderboard.noWifiTransform = &offline;
  b.AddText(offline, "NoWifiLabel", UiRect::At({0, 60}, {240, 50}), "(( ! ))", TypeScale::kCaption).SetColor(Palette::kAlert);
  leaderboard.NewResultTutorialTarget = {leaderboardObject.GetRectTransform(), FindMenuCamera(menu)};
  b.Bind("SplashMenu/RankingsPicto", AddBadge(b, leaderboardObject, "RankingsPicto", {100, 80}, "SplashMenu_New"));
  b.Bind("SplashMenu/RankingsLockIcon", AddLock(b, leaderboardObject, {-100, 80}));
  // The box is 60 high around y -130, which puts its top edge at -100, exactly the lower edge of
  // the 200-high button.
  GameObject& timer = b.Ui("RemainingTimer", leaderboardObject, UiRect::At({0, -130}, {300, 60}));
  timer.SetActive(false);
  // Root and text are bound separately: the root is shown or hidden as a whole, while the
  // countdown writes to the text alone.
  b.Bind("SplashMenu/Rankings/RemainingTimer/Root", timer);
  Text& timerText = b.AddText(timer, "Text", UiRect::Stretch(), "", TypeScale::kCaption);
  timerText.SetColor(Palette::kPaper);
  b.Bind("SplashMenu/Rankings/RemainingTimer/Text", timerText);
  b.Bind("SplashMenu/LeaderboardImage", leaderboard);
  Menus::Splash::BuildDailyRewardButton(b, menu);

  // Brainy, the mascot beside the lexical IQ button, hidden until its first fade-in.
  GameObject& brainy = b.Object("Brainy", &menu);
  for (const char* part : {"BrainyBody", "BrainyFace"}) {
    auto& renderer = b.Object(part, &brainy).AddComponent<SpriteRenderer>();
    renderer.SetSize({1, 1});
  }
  b.Bind("SplashMenu/LexicalIQButton/Brainy", brainy);

  // All three timelines drive the same alpha, so two playing at once would overwrite each other.
  // Appearing takes twice as long as the ordinary fade-in.
  AddAlphaTimeline(b, menu, "AppearTimeline", group, 0, 1, 0.5);
  AddAlphaTimeline(b, menu, "FadeInTimeline", group, 0, 1, 0.25);
  AddAlphaTimeline(b, menu, "FadeOutTimeline", group, 1, 0, 0.25);
}

void BuildSplashMenuPresentationPopups(SceneBuilder& b, GameObject& popupRoot) {
  struct View {
    const char* kind;
    const char* texts;
  };
  // The first string forms the ids and the second the text keys: "DailyPuzzlePresentation" gives
  // "Popup/DailyPuzzlePresentation/Exposer", and "DailyPuzzle" gives
  // "DailyPuzzle_Presentation_Popup_Title". A new feature needs a row here and both of its texts.
  for (const View& view : {View{"DailyPuzzlePresentation", "DailyPuzzle"}, View{"ProfilePresentation", "Profile"},
                           View{"LeaderboardPresentation", "Leaderboard"},
                           View{"DailyRewardPresentation", "DailyReward"}}) {
    // The copies make the concatenations below possible, since two character pointers cannot be
    // added.
    const std::string kind = view.kind, texts = view.texts;
    GameObject& root = b.Ui(kind, popupRoot, UiRect::At({}, {860, 900}));
    Look::AddPanel(b, root, "Background", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
    root.SetActive(false);
    auto& exposer = root.AddComponent<Popups::PresentationPopupExposer>();
    exposer.TitleText = &Look::AddLocalisedText(b, root, "Title", UiRect::At({0, 340}, {780, 100}),
                                                texts + "_Presentation_Popup_Title", TypeScale::kTitle, Palette::kInk);
    // This line depends on the unlock level or on whether the menu is built, so it is a plain text
    // filled through the exposer and not tied to one key like the title and description.
    Text& unlock = b.AddText(root, "Unlock", UiRect::At({0, 220}, {780, 80}), "", TypeScale::kBody);
    unlock.SetColor(Palette::kPrimary);
    exposer.UnlockText = &unlock;
    Text& description = Look::AddLocalisedText(b, root, "Description", UiRect::At({0, -20}, {760, 340}),
                                               texts + "_Presentation_Popup_Description", TypeScale::kBody, Palette::kInk);
    description.SetWordWrap(true);
    exposer.Section1DescriptionText = &description;
    Button& close = b.AddButton(root, "CloseButton", UiRect::At({0, -330}, {360, 130}));
    Look::StyleButton(b, close, Palette::kPrimary, "Help_Close");
    // The exposer takes the popup wrapper, not the engine's button, so the wrapper must be given
    // its button before it is of use.
    auto& wrapper = close.GetGameObject().AddComponent<Popups::PopupButton>();
    wrapper.Button = &close;
    exposer.CloseButton = &wrapper;
    b.Bind("Popup/" + kind + "/Root", root);
    b.Bind("Popup/" + kind + "/Exposer", exposer);
  }
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
