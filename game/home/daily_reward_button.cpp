/*
 * Decides when the home screen's daily wheel button counts as eligible, waits for its clicks, and
 * builds its scene objects. The service reads the feature's controllers on demand and keeps one
 * piece of state, whether the button has been offered. The builder makes the button, a veil, a
 * label, a countdown and a gift box with a shake timeline, and hands them to an exposer. That
 * exposer is bound under the id by which the service asks for its button.
 */
#include "game/home/daily_reward_button.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/scene/canvas.h"
#include "engine/scene/director.h"
#include "engine/scene/timeline.h"
#include "engine/tasks/waits.h"
#include "meta/daily_reward/daily_reward_button.h"
#include "shared/look/look.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {

// The configuration value may be empty, and the order of the tests keeps it from being
// dereferenced then: no configuration means not eligible. The free spin is not part of this;
// ShouldShowTutorial asks for it separately.
bool SplashMenuDailyRewardButtonService::IsEligible() const {
  const auto& read = configuration->Configuration().Value();
  return read && read->FeatureAvailable() && status->Available().Value();
}

// The button always takes presses (a locked wheel shows its presentation popup); its look follows the wheel by itself.
void SplashMenuDailyRewardButtonService::Refresh() {}

engine::tasks::Task<> SplashMenuDailyRewardButtonService::ShowTutorial(engine::tasks::CancellationToken token) {
  // Set before the wait, so ShouldShowTutorial turns false at once and stays so even if the wait
  // is cancelled.
  offered = true;
  co_await engine::tasks::NextFrame(token);
}

engine::tasks::Task<> SplashMenuDailyRewardButtonService::OnClickAsync(engine::tasks::CancellationToken token) {
  // A scene without the button never clicks it; the wait ends with its token.
  while (!button) co_await engine::tasks::NextFrame(token);
  co_await button->OnClickAsync(token);
}

namespace {

/// One swing of the gift box, left and right and back to rest.
class BoxSwing final : public engine::scene::PlayableBehaviour {
 public:
  explicit BoxSwing(engine::scene::Ref<engine::scene::RectTransform> box) : box_(std::move(box)) {}
  void ProcessFrame(engine::scene::Playable& playable, const engine::scene::FrameData&, engine::scene::Object*) override {
    const double duration = playable.GetDuration();
    // Time becomes a share of the clip, and one sine period spans it. With 0.8 s, time 0.2 gives t
    // = 0.25 and +12 degrees, 0.4 gives 0, 0.6 gives -12, and 0.8 is back at rest. A zero duration
    // takes t = 1, which is also the rest position.
    const double t = duration > 0 ? playable.GetTime() / duration : 1.0;
    // The box is fetched through its Ref on each frame, so a box that is gone is skipped.
    if (auto* box = box_.Get()) box->SetLocalEulerAngles({0, 0, 12.0f * static_cast<float>(std::sin(2 * std::numbers::pi * t))});
  }

 private:
  engine::scene::Ref<engine::scene::RectTransform> box_;
};

DailyReward::SimpleShakingBoxExposer& AddGiftBox(engine::scene::SceneBuilder& b, engine::scene::GameObject& parent) {
  using namespace engine::scene;
  using Look::Palette;
  GameObject& object = b.Ui("Box", parent, UiRect::At({-105, 0}, {64, 64}));
  Look::AddPanel(b, object, "Gift", UiRect::Stretch(), Palette::kAlert, Palette::kAlert, 0.2f);
  Look::AddPanel(b, object, "Ribbon", UiRect::At({}, {14, 64}), Palette::kPaper, Palette::kPaper, 0);
  auto& box = object.AddComponent<DailyReward::SimpleShakingBoxExposer>();
  box.CanvasGroup = &b.AddCanvasGroup(object);
  auto asset = std::make_shared<TimelineAsset>("Shake");
  // As long as the clip below, so one play is one full swing.
  asset->SetFixedDuration(0.8);
  // Copied into the lambda, which lives on in the timeline asset after this function returns.
  Ref<RectTransform> target = object.GetRectTransform();
  asset->AddTrack("Swing").AddClip(0, 0.8, std::make_shared<LambdaPlayableAsset>([target](Playable&) { return std::make_unique<BoxSwing>(target); }));
  auto& director = b.Object("Shake", &object).AddComponent<PlayableDirector>();
  // The box rests until something plays the director; with wrap mode None it then runs once
  // instead of looping.
  director.SetPlayOnAwake(false);
  director.SetExtrapolationMode(DirectorWrapMode::None);
  director.SetPlayableAsset(asset);
  box.ShakeAnimation = &director;
  return box;
}

}  // namespace

void BuildDailyRewardButton(engine::scene::SceneBuilder& b, engine::scene::GameObject& menu) {
  using namespace engine::scene;
  using Look::Palette;
  using Look::TypeScale;
  Button& button = b.AddButton(menu, "DailyRewardButton", UiRect::At({300, 30}, {300, 140}));
  Look::StyleButton(b, button, Palette::kGold);
  GameObject& object = button.GetGameObject();
  auto& exposer = object.AddComponent<DailyReward::SplashMenuOpenDailyRewardPopupButtonExposer>();
  exposer.Button = &button;
  // A veil over the gold face dims it while the free spin is not there.
  exposer.ButtonImage = &b.AddImage(object, "Veil", UiRect::Stretch(), {}, Look::Hex(0x5B6F8F, 0));
  // The veil covers the whole face, so it must not catch the presses meant for the button.
  exposer.ButtonImage->SetRaycastTarget(false);
  // Both colours share one tint and differ in alpha alone, 0 against 0.45, so switching between
  // them fades the veil without shifting its hue.
  exposer.DefaultColor = Look::Hex(0x5B6F8F, 0);
  exposer.DisabledColor = Look::Hex(0x5B6F8F, 0.45f);
  Look::AddLocalisedText(b, object, "Label", UiRect::At({30, 28}, {220, 70}), "Home_DailyReward", TypeScale::kBody, Palette::kInk)
      .SetRaycastTarget(false);
  GameObject& parts = b.Ui("Parts", object, UiRect::Stretch());
  // The countdown and the gift box sit under this group and can be faded as one; the label is
  // outside it and stays as it is.
  exposer.RootCanvasGroup = &b.AddCanvasGroup(parts, 0);
  Text& countdown = b.AddText(parts, "Countdown", UiRect::At({30, -32}, {220, 60}), "", TypeScale::kCaption);
  countdown.SetColor(Palette::kInk);
  countdown.SetRaycastTarget(false);
  exposer.Text = &countdown;
  exposer.Box = &AddGiftBox(b, parts);
  // The id must match the one in the service's Inject list. The dependency is optional there, so a
  // mismatch would leave the service without a button and OnClickAsync waiting until its token
  // ends.
  b.Bind("SplashMenu/DailyRewardButton", exposer);
}

}  // namespace Lettora::Scripts::Runtime::Menus::Splash
