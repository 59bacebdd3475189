/*
 * Builds the end-of-level menu's object tree in code and binds its parts under string ids for
 * injection. Small helpers make the repeated pieces: wrapped buttons, step bars and timelines,
 * where the bar and flight timelines start from the plain one and swap in an asset with tracks.
 * The main function lays out the panel first and the timelines near the end, because the bar
 * timelines need the fills of bars that already exist. It returns plain pointers into the scene
 * for direct access.
 */
#include "game/levels/end/end_game_menu_scene.h"

#include <memory>
#include <string>

#include "engine/scene/particles.h"
#include "engine/scene/timeline.h"

namespace Lettora::Scripts::Runtime::EndGame {
namespace {

using namespace engine::scene;

// The wrapper sits on the button's own object and is what the id leads to, served as IButton.
// Callers get the raw engine button back, so they can hang more components or child texts on its
// object.
Button& AddMenuButton(SceneBuilder& b, GameObject& parent, const std::string& name, const UiRect& rect,
                      const std::string& id) {
  Button& button = b.AddButton(parent, name, rect);
  auto& wrapper = button.GetGameObject().AddComponent<EndGameMenuButton>(button);
  b.Bind(id, wrapper);
  return button;
}

// Makes a director that waits to be played and does not hold or loop at its end. Its asset has no
// tracks, so the fixed duration is what gives it a length.
Ref<PlayableDirector> AddTimeline(SceneBuilder& b, GameObject& parent, const std::string& name, double seconds) {
  auto asset = std::make_shared<TimelineAsset>(name);
  asset->SetFixedDuration(seconds);
  auto& director = b.Object(name, &parent).AddComponent<PlayableDirector>();
  director.SetPlayOnAwake(false);
  director.SetExtrapolationMode(DirectorWrapMode::None);
  director.SetPlayableAsset(asset);
  return &director;
}

/// A bar's refill timeline: its one track scales the bar's fill from its start to its end.
Ref<PlayableDirector> AddBarTimeline(SceneBuilder& b, GameObject& parent, const std::string& name, double seconds,
                                     Animations::ProgressBarTimelineScript& bar) {
  // AddTimeline has already given the director a trackless asset; the new one below takes its
  // place under the same name, so the duration has to be set again.
  Ref<PlayableDirector> director = AddTimeline(b, parent, name, seconds);
  auto asset = std::make_shared<TimelineAsset>(name);
  asset->SetFixedDuration(seconds);
  TrackAsset& track = asset->AddTrack<Animations::ProgressBarTrack>("Fill");
  // The clip covers the whole timeline, so the fill moves from the first moment to the last.
  track.AddClip(0, seconds, std::make_shared<Animations::ProgressBarAsset>());
  director->SetPlayableAsset(asset);
  // Tells the director which bar this track drives. The binding is keyed by the track, so it must
  // be the one from the asset just set.
  director->SetGenericBinding(track, &bar);
  return director;
}

/// A star flight timeline, with its theme bar track (muted when no theme is left to earn).
Ref<PlayableDirector> AddFlightTimeline(SceneBuilder& b, GameObject& parent, const std::string& name, double seconds) {
  Ref<PlayableDirector> director = AddTimeline(b, parent, name, seconds);
  auto asset = std::make_shared<TimelineAsset>(name);
  asset->SetFixedDuration(seconds);
  // The three tracks hold no clips and have no bindings here, so playing the timeline moves
  // nothing by itself and its length is the fixed one.
  asset->AddTrack("NormalBar");
  asset->AddTrack("ThemeBar");
  asset->AddTrack("Leaderboard");
  director->SetPlayableAsset(asset);
  return director;
}

// Builds root, mask and fill nested in that order, with the counter text on the root so that
// fading the mask's canvas group leaves the text alone. The ids grow from the name:
// "ProgressBarNoTheme" gives "EndGameMenu/EndGamePopup/ProgressBarNoTheme", then the same with
// "/MaskFill" and "/Text". The particles pointer stays null until the caller sets it.
EndGameMenuObjects::Bar AddStepBar(SceneBuilder& b, GameObject& panel, const std::string& name, float y) {
  EndGameMenuObjects::Bar bar;
  const std::string id = "EndGameMenu/EndGamePopup/" + name;
  GameObject& root = b.Ui(name, panel, UiRect::At({0, y}, {700, 60}));
  bar.fill = &root.AddComponent<Animations::ProgressBarTimelineScript>();
  GameObject& mask = b.Ui("MaskFill", root, UiRect::Stretch());
  bar.maskFill = &b.AddCanvasGroup(mask);
  // The pivot lies on the left edge (x = 0), so scaling the fill makes it grow to the right from a
  // fixed left end.
  GameObject& fill = b.Ui("Fill", mask, {{0, 0}, {1, 1}, {0, 0.5f}, {}, {}});
  bar.fill->asset = fill.GetRectTransform();
  bar.fill->SetStart(0);
  bar.text = &b.AddText(root, "Text", UiRect::Stretch(), "", 32);
  b.Bind(id, *bar.fill);
  b.Bind(id + "/MaskFill", *bar.maskFill);
  b.Bind(id + "/Text", *bar.text);
  return bar;
}

}  // namespace

// The ids are plain strings here and template arguments in the structs that inject them, so the
// compiler does not notice when the two drift apart; change both together. The returned pointers
// own nothing and are good only while the scene objects live.
EndGameMenuObjects BuildEndGameMenuObjects(SceneBuilder& b, GameObject& root, const EndGameMenuLayout& layout) {
  EndGameMenuObjects o;
  GameObject& panel = b.Ui("EndGamePopup", root, UiRect::Stretch());
  o.rootCanvasGroup = &b.AddCanvasGroup(panel);
  b.Bind("EndGameMenu/RootCanvasGroup", *o.rootCanvasGroup);

  o.nextLevelButton = &AddMenuButton(b, panel, "NextLevelButton", UiRect::At({0, -700}, {600, 160}), "EndGameMenu/NextLevelButton");
  GameObject& next = o.nextLevelButton->GetGameObject();
  o.nextLevelCanvas = &b.AddCanvasGroup(next, 0);
  // Stretched along the button's bottom edge: 12 high and centred 10 above it, so it covers 4 to
  // 16 above the edge.
  GameObject& countdown = b.Ui("Countdown", next, {{0, 0}, {1, 0}, {0, 0.5f}, {0, 10}, {0, 12}});
  o.nextLevelProgress = &next.AddComponent<Common::Component::ProgressBarScript>();
  o.nextLevelProgress->fillRoot = countdown.GetRectTransform();
  o.nextLevelText = &b.AddText(next, "NextLevelName", UiRect::Stretch(), "", 48);
  // The same id is bound three times, to the button wrapper, this canvas group and the countdown
  // bar. The type asked for tells them apart, so a second binding of one of these types under this
  // id would be ambiguous.
  b.Bind("EndGameMenu/NextLevelButton", *o.nextLevelCanvas);
  b.Bind("EndGameMenu/NextLevelButton", *o.nextLevelProgress);
  b.Bind("EndGameMenu/NextLevelButton/NextLevelName", *o.nextLevelText);

  GameObject& accelerate = b.Ui("AccelerateRoot", root, UiRect::Stretch());
  o.accelerateCanvasGroup = &b.AddCanvasGroup(accelerate, 0);
  // This layer stretches over the whole root, so while it is idle it must not catch the taps meant
  // for the panel's buttons.
  o.accelerateCanvasGroup->SetInteractable(false);
  o.accelerateCanvasGroup->SetBlocksRaycasts(false);
  b.Bind("EndGameMenu/AccelerateRoot/CanvasGroup", *o.accelerateCanvasGroup);
  o.accelerateButton = &AddMenuButton(b, accelerate, "Button", UiRect::Stretch(), "EndGameMenu/AccelerateRoot/Button");

  Image& icon = b.AddImage(panel, "IconThemeMain", UiRect::At({0, 400}, {200, 200}));
  b.Bind("EndGameMenu/EndGamePopup/IconThemeMain", icon);
  o.iconThemeMain = &icon;

  // The bars are 60 high with centres at 230 and 100, which leaves 70 between them.
  o.onlyThemeBar = AddStepBar(b, panel, "ProgressBarOnlyTheme", 230);
  o.noThemeBar = AddStepBar(b, panel, "ProgressBarNoTheme", 100);
  // The particles hang beside the bars, not inside their masks, so fading a mask does not fade
  // them. Their rects repeat the bars' own numbers (y of 100 and 230, 700 by 60) and must be
  // changed along with them.
  GameObject& particles = b.Ui("ProgressBarParticles", panel, UiRect::Stretch());
  o.noThemeBar.particles = &b.Ui("NoThemeParticle", particles, UiRect::At({0, 100}, {700, 60})).AddComponent<ParticleSystem>();
  o.onlyThemeBar.particles =
      &b.Ui("OnlyThemeParticle", particles, UiRect::At({0, 230}, {700, 60})).AddComponent<ParticleSystem>();
  b.Bind("EndGameMenu/ProgressBar/NoThemeParticle", *o.noThemeBar.particles);
  b.Bind("EndGameMenu/ProgressBar/OnlyThemeParticle", *o.onlyThemeBar.particles);

  // The three feature buttons and, below them, the star multiplier sit on the card, under its bars; a button's
  // words are its children, so that they take its place.
  constexpr float kRowY = -100, kMultiplierY = -300;
  // The row's three roots are 260 wide with centres 300 apart, which leaves gaps of 40.
  o.lexicalIQRoot = &b.Ui("LexicalIQ", panel, UiRect::At({-300, kRowY}, {260, 160}));
  b.Bind("EndGameMenu/LexicalIQ/Root", *o.lexicalIQRoot);
  o.lexicalIQButton = &AddMenuButton(b, *o.lexicalIQRoot, "Button", UiRect::Stretch(), "EndGameMenu/LexicalIQ/Button");

  o.missionRoot = &b.Ui("Missions", panel, UiRect::At({0, kRowY}, {260, 160}));
  b.Bind("EndGameMenu/Missions/Root", *o.missionRoot);
  o.missionButton = &AddMenuButton(b, *o.missionRoot, "Button", UiRect::Stretch(), "EndGameMenu/Missions/Button");
  // A child of the root, not of the button, so it does not depend on the button's object. The root
  // reaches 80 above its centre and the timer covers 80 to 120, so it rests on the top edge.
  GameObject& timer = b.Ui("Timer", *o.missionRoot, UiRect::At({0, 100}, {260, 40}));
  b.Bind("EndGameMenu/Missions/Timer/Root", timer);
  b.Bind("EndGameMenu/Missions/Timer/Text", b.AddText(timer, "Text", UiRect::Stretch(), "", 28));
  GameObject& missionFace = o.missionButton->GetGameObject();
  GameObject& bar = b.Ui("ProgressBar", missionFace, UiRect::At({0, -60}, {240, 24}));
  // Both colours have the same rect and a left pivot. The second is created first, so where
  // siblings are drawn in order the first colour lies over it.
  GameObject& second = b.Ui("SecondColor", bar, {{0, 0}, {1, 1}, {0, 0.5f}, {}, {}});
  GameObject& first = b.Ui("FirstColor", bar, {{0, 0}, {1, 1}, {0, 0.5f}, {}, {}});
  o.missionProgressBar = &bar.AddComponent<Common::Component::DoubleColorProgressBarScript>();
  o.missionProgressBar->secondColorFillRoot = second.GetRectTransform();
  o.missionProgressBar->firstColorFillRoot = first.GetRectTransform();
  o.missionProgressBar->ProgressText = &b.AddText(bar, "ProgressText", UiRect::Stretch(), "", 24);
  b.Bind("EndGameMenu/Missions/ProgressBar", *o.missionProgressBar);
  // Shares the centre (0, -60) with the progress bar above, so the two overlap if both are shown.
  b.Bind("EndGameMenu/Missions/Text", b.Ui("Text", missionFace, UiRect::At({0, -60}, {240, 40})));

  o.leaderboardRoot = &b.Ui("Leaderboard", panel, UiRect::At({300, kRowY}, {260, 160}));
  b.Bind("EndGameMenu/Leaderboard/Root", *o.leaderboardRoot);
  o.leaderboardButton =
      &AddMenuButton(b, *o.leaderboardRoot, "Button", UiRect::Stretch(), "EndGameMenu/Leaderboard/Button");
  o.leaderboardTimerRoot = &b.Ui("Timer", *o.leaderboardRoot, UiRect::At({0, 100}, {260, 40}));
  b.Bind("EndGameMenu/Leaderboard/Timer/Root", *o.leaderboardTimerRoot);
  o.leaderboardTimerText = &b.AddText(*o.leaderboardTimerRoot, "Text", UiRect::Stretch(), "", 28);
  b.Bind("EndGameMenu/Leaderboard/Timer/Text", *o.leaderboardTimerText);
  o.leaderboardRankText =
      &b.AddText(o.leaderboardButton->GetGameObject(), "RankText", UiRect::At({0, -50}, {240, 40}), "", 32);
  // The id is a lookup key, not a path: the text is a child of the Leaderboard button, whatever
  // containers the id names.
  b.Bind("EndGameMenu/LexicalIQAndButtonContainer/LeaderboardButton/RankText", *o.leaderboardRankText);

  // The star multiplier block under the feature buttons, and the booster offer button beside it.
  GameObject& multiplier = b.Ui("StarMultiplier", panel, UiRect::At({0, kMultiplierY}, {560, 140}));
  // The exposer's fields are filled in over the next steps, and it is bound once they are all set.
  o.starMultiplier = &multiplier.AddComponent<EndGameStarMultiplierExposer>();
  EndGameStarMultiplierExposer& m = *o.starMultiplier;
  m.tutorialZone = multiplier.GetRectTransform();
  m.canvasGroup = &b.AddCanvasGroup(multiplier, 0);
  // A badge's words on its button when it has one (the ad's), else on the badge (the running booster's).
  const auto badge = [&](const char* name, GameObject*& rootOut, Ref<Text>& label, Ref<Selectable>* button,
                         const char* id) -> GameObject& {
    // A null button pointer means a badge with no button: the text then goes straight on the badge
    // root and id is not read, so it may be null too. The holder is returned so that the caller
    // can put a count or timer next to the label.
    GameObject& badgeRoot = b.Ui(name, multiplier, UiRect::Stretch());
    rootOut = &badgeRoot;
    GameObject* holder = &badgeRoot;
    if (button) {
      *button = &AddMenuButton(b, badgeRoot, "Button", UiRect::Stretch(), id);
      holder = &(*button)->GetGameObject();
    }
    label = &b.AddText(*holder, "Text", UiRect::At({0, 20}, {400, 60}), "", 40);
    return *holder;
  };
  badge("AdsX2", m.adsX2ButtonRoot, m.adsX2ButtonText, &m.adsX2Button, "EndGameMenu/StarMultiplier/AdsX2Button");
  // The returned holder is the button's object, so the count added below belongs to the button,
  // like its label.
  GameObject& x3 =
      badge("AdsX3", m.adsX3ButtonRoot, m.adsX3ButtonText, &m.adsX3Button, "EndGameMenu/StarMultiplier/AdsX3Button");
  m.adsX3ButtonCountText = &b.AddText(x3, "Count", UiRect::At({220, 40}, {80, 50}), "", 30);
  GameObject& boosterX2 = badge("BoosterX2", m.boosterX2ButtonRoot, m.boosterX2ButtonText, nullptr, nullptr);
  m.boosterX2ButtonTimerText = &b.AddText(boosterX2, "Timer", UiRect::At({0, -40}, {400, 40}), "", 28);
  GameObject& boosterX3 = badge("BoosterX3", m.boosterX3ButtonRoot, m.boosterX3ButtonText, nullptr, nullptr);
  m.boosterX3ButtonTimerText = &b.AddText(boosterX3, "Timer", UiRect::At({0, -40}, {400, 40}), "", 28);
  // Stretches over the same block as the four badges, so showing it together with one of them
  // would overlap.
  GameObject& rewarded = b.Ui("RewardedStars", multiplier, UiRect::Stretch());
  m.rewardedStarsCanvasGroup = &b.AddCanvasGroup(rewarded);
  m.rewardedStarsCountText = &b.AddText(rewarded, "Count", UiRect::At({0, 20}, {400, 60}), "", 40);
  GameObject& rewardedTimer = b.Ui("Timer", rewarded, UiRect::At({0, -40}, {400, 40}));
  m.rewardedStarsTimerRoot = &rewardedTimer;
  m.rewardedStarsTimerText = &b.AddText(rewardedTimer, "Text", UiRect::Stretch(), "", 28);
  // Parented to the block itself, unlike the menu's other timelines, and reached through this
  // exposer.
  m.timelineButtonToRewardedStars = AddTimeline(b, multiplier, "ButtonToRewardedStars", layout.timelineSeconds);
  b.Bind("EndGameMenu/StarMultiplier", m);

  // Covers x from 300 to 420, while the 560 wide multiplier block ends at 280, which leaves a gap
  // of 20.
  GameObject& buyBooster = b.Ui("BuyBooster", panel, UiRect::At({360, kMultiplierY}, {120, 120}));
  o.buyBooster = &buyBooster.AddComponent<EndGameBuyBoosterExposer>();
  o.buyBooster->buyBoosterPopupButtonRoot = &buyBooster;
  o.buyBooster->buyBoosterPopupTutorialZone = buyBooster.GetRectTransform();
  o.buyBooster->buyBoosterPopupButton =
      &AddMenuButton(b, buyBooster, "Button", UiRect::Stretch(), "EndGameMenu/BuyBooster/Button");
  b.Bind("EndGameMenu/BuyBooster", *o.buyBooster);

  // Sits under the root, beside the panel, so deactivating the panel's object does not take the
  // directors with it.
  GameObject& timelines = b.Object("Timelines", &root);
  o.exposer = &timelines.AddComponent<EndGameMenuExposer>();
  EndGameMenuExposer& e = *o.exposer;
  const double s = layout.timelineSeconds;
  e.closeBox = AddTimeline(b, timelines, "CloseBox", s);
  e.openBox = AddTimeline(b, timelines, "OpenBox", s);
  // Needs the fill made by AddStepBar earlier; before that call the pointer is null and
  // dereferencing it here would be undefined behaviour.
  e.progressBarNoTheme = AddBarTimeline(b, timelines, "ProgressBarNoTheme", s, *o.noThemeBar.fill);
  e.progressBarOnlyTheme = AddBarTimeline(b, timelines, "ProgressBarOnlyTheme", s, *o.onlyThemeBar.fill);
  e.showProgressBar = AddTimeline(b, timelines, "ShowProgressBar", s);
  e.collectStars = AddFlightTimeline(b, timelines, "CollectStars", s);
  e.rewardedVideoStars = AddFlightTimeline(b, timelines, "RewardedVideoStars", s);
  e.closePopupMisc = AddTimeline(b, timelines, "ClosePopupMisc", s);
  e.showInGameMisc = AddTimeline(b, timelines, "ShowInGameMisc", s);
  e.hideInGameMisc = AddTimeline(b, timelines, "HideInGameMisc", s);
  e.openingEndGame = AddTimeline(b, timelines, "OpeningEndGame", s);
  // Gives each star flight config an object of its own, so the six components of one type stay
  // apart and can be found by name.
  const auto flight = [&](const char* name) { return &b.Object(name, &timelines).AddComponent<StarFlightConfig>(); };
  e.collectStarNormalConfig = flight("CollectStarNormal");
  e.collectStarThemeConfig = flight("CollectStarTheme");
  e.collectStarLeaderboardConfig = flight("CollectStarLeaderboard");
  e.rewardedVideoNormalConfig = flight("RewardedVideoNormal");
  e.rewardedVideoThemeConfig = flight("RewardedVideoTheme");
  e.rewardedVideoLeaderboardConfig = flight("RewardedVideoLeaderboard");
  // Bound after its directors and configs are assigned, so whoever resolves it finds them filled
  // in.
  b.Bind("EndGameMenu/Timelines", e);

  // A separate parent and exposer, so the leaderboard button's code can inject its three timelines
  // without the menu's.
  GameObject& leaderboardTimelines = b.Object("LeaderboardTimelines", &root);
  o.leaderboardExposer = &leaderboardTimelines.AddComponent<EndGameLeaderboardButtonExposer>();
  o.leaderboardExposer->DisplayLeaderboardIconTimeline = AddTimeline(b, leaderboardTimelines, "DisplayIcon", s);
  o.leaderboardExposer->DisplayLeaderboardRankTimeline = AddTimeline(b, leaderboardTimelines, "DisplayRank", s);
  o.leaderboardExposer->DisplayLeaderboardResultTimeline = AddTimeline(b, leaderboardTimelines, "DisplayResult", s);
  b.Bind("EndGameMenu/Leaderboard/Timelines", *o.leaderboardExposer);
  return o;
}

}  // namespace Lettora::Scripts::Runtime::EndGame
