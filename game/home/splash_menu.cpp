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
#include "game/home/splash_screen_exposers.h"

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
  void ProcessFrame(Playable& playable, const FrameData&, Object* playerData) override {
    auto* group = dynamic_cast<CanvasGroup*>(playerData);
    if (!group) return;
    const double duration = playable.GetDuration();
    const float t = duration > 0 ? static_cast<float>(std::clamp(playable.GetTime() / duration, 0.0, 1.0)) : 1.0f;
    group->SetAlpha(from_ + (to_ - from_) * t);
  }

 private:
  float from_, to_;
};

PlayableDirector& AddAlphaTimeline(SceneBuilder& b, GameObject& parent, const std::string& name, CanvasGroup& group,
                                   float from, float to, double seconds) {
  auto asset = std::make_shared<TimelineAsset>(name);
  asset->SetFixedDuration(seconds);
  TrackAsset& track = asset->AddTrack("Alpha");
  track.AddClip(0, seconds, std::make_shared<LambdaPlayableAsset>([from, to](Playable&) {
    return std::make_unique<AlphaFade>(from, to);
  }));
  auto& director = b.Object(name, &parent).AddComponent<PlayableDirector>();
  director.SetPlayOnAwake(false);
  director.SetExtrapolationMode(DirectorWrapMode::None);
  director.SetPlayableAsset(asset);
  director.SetGenericBinding(track, &group);
  b.Bind("SplashMenu/" + name, director);
  return director;
}

}  // namespace

void BuildSplashMenu(SceneBuilder& b, GameObject& root) {
  GameObject& menu = b.Ui("SplashMenuRoot", root, UiRect::Stretch());
  CanvasGroup& group = b.AddCanvasGroup(menu);
  b.Bind("SplashMenu/RootCanvasGroup", group);
  Look::AddBackdrop(b, menu);
  b.AddText(menu, "Title", UiRect::At({0, 180}, {900, 200}), "<b>Velmora</b>", TypeScale::kDisplay).SetColor(Palette::kPaper);

  ServedButton& play = AddServedButton(b, menu, "PlayButton", "SplashMenu/PlayButton", {0, -500}, {600, 200});
  Look::StyleButton(b, *play.Button.Get(), Palette::kPrimary, "Home_Play", TypeScale::kTitle);
  ServedButton& burger = AddServedButton(b, menu, "BurgerMenuButton", "SplashMenu/BurgerMenuButton", {-420, 820}, {160, 160});
  Look::StyleButton(b, *burger.Button.Get(), Palette::kSecondary);
  for (float y : {-30.0f, 0.0f, 30.0f}) {
    Look::AddPanel(b, burger.GetGameObject(), "Line", UiRect::At({0, y}, {80, 14}), Palette::kPaper, Palette::kPaper, 0.5f);
  }
  ServedButton& daily = AddServedButton(b, menu, "DailyPuzzleButton", "SplashMenu/DailyPuzzleButton", {-300, -200}, {300, 200});
  Look::StyleButton(b, *daily.Button.Get(), Palette::kSecondary, "Home_Daily", TypeScale::kBody);
  ServedButton& levels = AddServedButton(b, menu, "LevelMenuButton", "SplashMenu/LevelMenuButton", {0, -200}, {240, 200});
  Look::StyleButton(b, *levels.Button.Get(), Palette::kSecondary, "Home_Levels", TypeScale::kBody);
  ServedButton& profileName = AddServedButton(b, menu, "ProfileButton", "SplashMenu/ProfileButton", {120, 500}, {420, 160});
  Look::StyleButton(b, *profileName.Button.Get(), Palette::kDusk, "Home_Profile", TypeScale::kBody);

  // The profile picture, also the reward animation's target for avatar parts.
  ServedButton& profileButton = AddServedButton(b, menu, "ProfilePicture", "", {-260, 500}, {200, 200});
  Look::StyleButton(b, *profileButton.Button.Get(), Palette::kGold);
  GameObject& profileObject = profileButton.GetGameObject();
  auto& profile = profileObject.AddComponent<SplashScreenProfileButtonExposer>();
  profile.button = profileButton.Shared<ServedButton>();
  b.Bind("SplashMenu/ProfilePictureButton", profile);
  auto& rewardTarget = profileObject.AddComponent<SplashScreenButtonExposer>();
  auto updateAsset = std::make_shared<TimelineAsset>("ProfileUpdateTimeline");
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
  leaderboard.LeaderboardTransform = &b.Ui("LeaderboardPicture", leaderboardObject, UiRect::Stretch());
  GameObject& offline = b.Ui("NoWifiPicture", leaderboardObject, UiRect::Stretch());
  offline.SetActive(false);
  leaderboard.noWifiTransform = &offline;
  b.Bind("SplashMenu/LeaderboardImage", leaderboard);
  Menus::Splash::BuildDailyRewardButton(b, menu);

  // Brainy, the mascot beside the lexical IQ button, hidden until its first fade-in.
  GameObject& brainy = b.Object("Brainy", &menu);
  for (const char* part : {"BrainyBody", "BrainyFace"}) {
    auto& renderer = b.Object(part, &brainy).AddComponent<SpriteRenderer>();
    renderer.SetSize({1, 1});
  }
  b.Bind("SplashMenu/LexicalIQButton/Brainy", brainy);

  AddAlphaTimeline(b, menu, "AppearTimeline", group, 0, 1, 0.5);
  AddAlphaTimeline(b, menu, "FadeInTimeline", group, 0, 1, 0.25);
  AddAlphaTimeline(b, menu, "FadeOutTimeline", group, 1, 0, 0.25);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
