#include "app/scene_description/foreground.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/scene/canvas.h"
#include "engine/scene/director.h"
#include "engine/scene/graphic.h"
#include "engine/scene/timeline.h"
#include "game/foreground/controllable_message_box.h"
#include "game/foreground/foreground_hand.h"
#include "game/foreground/foreground_shop_icon_exposer.h"
#include "game/foreground/foreground_star_counter.h"
#include "game/foreground/highlight_grey_zone.h"
#include "shared/look/look.h"
#include "app/scene_description/art.h"
#include "shared/look/served_button.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;

namespace {

constexpr Color kGrey{0.05f, 0.08f, 0.14f, 0.72f};
constexpr double kOpeningSeconds = 0.25;
constexpr double kClosingSeconds = 0.2;
constexpr float kBorder = 10;
constexpr float kFar = 6000;  // past any screen edge, from any window

// The box fades from one alpha to another and grows from `fromScale` to full size.
class BoxMove final : public PlayableBehaviour {
 public:
  BoxMove(Ref<CanvasGroup> group, float fromAlpha, float toAlpha, float fromScale)
      : group_(std::move(group)), fromAlpha_(fromAlpha), toAlpha_(toAlpha), fromScale_(fromScale) {}
  void ProcessFrame(engine::scene::Playable& playable, const FrameData&, Object*) override {
    const double duration = playable.GetDuration();
    const float t = duration > 0 ? static_cast<float>(std::clamp(playable.GetTime() / duration, 0.0, 1.0)) : 1.0f;
    auto* group = group_.Get();
    if (!group) return;
    group->SetAlpha(fromAlpha_ + (toAlpha_ - fromAlpha_) * t);
    const float scale = fromScale_ + (1 - fromScale_) * t;
    group->GetTransform().SetLocalScale({scale, scale, 1});
  }

 private:
  Ref<CanvasGroup> group_;
  float fromAlpha_, toAlpha_, fromScale_;
};

PlayableDirector& AddBoxTimeline(SceneBuilder& b, GameObject& parent, const std::string& name, double seconds,
                                 Ref<CanvasGroup> group, float fromAlpha, float toAlpha, float fromScale) {
  auto asset = std::make_shared<TimelineAsset>(name);
  asset->SetFixedDuration(seconds);
  asset->AddTrack("Clips").AddClip(0, seconds, std::make_shared<LambdaPlayableAsset>(
                                                   [group, fromAlpha, toAlpha, fromScale](engine::scene::Playable&) {
                                                     return std::make_unique<BoxMove>(group, fromAlpha, toAlpha, fromScale);
                                                   }));
  auto& director = b.Object(name, &parent).AddComponent<PlayableDirector>();
  director.SetPlayOnAwake(false);
  director.SetExtrapolationMode(DirectorWrapMode::None);
  director.SetPlayableAsset(asset);
  return director;
}

// The border is four bars; the zone switches the first, the others follow it.
class BorderBars final : public Behaviour {
 public:
  BorderBars() { ReceiveUpdates(kLateUpdate); }
  void LateUpdate() override {
    const bool on = lead.Get() && lead->Enabled();
    for (auto& bar : others) {
      if (auto* image = bar.Get()) image->SetEnabled(on);
    }
  }
  Ref<Image> lead;
  std::array<Ref<Image>, 3> others;
};

// The answers hang on the card's side toward the screen's middle: under a card in the bottom zone they would
// cover the board's bottom row, which a tip there leaves usable.
class AnswersTowardTheMiddle final : public Behaviour {
 public:
  AnswersTowardTheMiddle() { ReceiveUpdates(kLateUpdate); }
  void LateUpdate() override {
    const auto* card = GetGameObject().GetRectTransform();
    const bool low = card && card->AnchoredPosition().y < 0;
    for (auto& answers : roots) {
      auto* rect = answers.Get();
      if (!rect) continue;
      rect->SetAnchorMin({0.5f, low ? 1.0f : 0.0f});
      rect->SetAnchorMax({0.5f, low ? 1.0f : 0.0f});
      rect->SetPivot({0.5f, low ? 0.0f : 1.0f});
      rect->SetAnchoredPosition({0, low ? kAnswersGap : -kAnswersGap});
    }
  }
  static constexpr float kAnswersGap = 20;
  std::array<Ref<RectTransform>, 2> roots;
};

Image& AddShade(SceneBuilder& b, GameObject& parent, const std::string& name, const UiRect& rect, Color color) {
  return b.AddImage(parent, name, rect, {}, color);
}

void BuildGreyZone(SceneBuilder& b, GameObject& canvas, Camera& camera) {
  GameObject& zone = b.Ui("GreyZone", canvas, UiRect::At({}, {200, 200}));
  auto& exposer = zone.AddComponent<Foreground::ForegroundHighlightGreyZoneExposer>();
  exposer.rectTransform = zone.GetRectTransform();
  exposer.canvasGroup = &b.AddCanvasGroup(zone, 0);
  exposer.contextCamera = &camera;
  // The grey around the window; the window itself lets touches through to the element under it.
  AddShade(b, zone, "Above", {{0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {}, {2 * kFar, kFar}}, kGrey);
  AddShade(b, zone, "Below", {{0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {}, {2 * kFar, kFar}}, kGrey);
  AddShade(b, zone, "Left", {{0, 0}, {0, 1}, {1, 0.5f}, {}, {kFar, 0}}, kGrey);
  AddShade(b, zone, "Right", {{1, 0}, {1, 1}, {0, 0.5f}, {}, {kFar, 0}}, kGrey);
  auto& bars = zone.AddComponent<BorderBars>();
  Image& top = AddShade(b, zone, "BorderTop", {{0, 1}, {1, 1}, {0.5f, 0}, {}, {2 * kBorder, kBorder}}, Palette::kGold);
  bars.others = {&AddShade(b, zone, "BorderBottom", {{0, 0}, {1, 0}, {0.5f, 1}, {}, {2 * kBorder, kBorder}}, Palette::kGold),
                 &AddShade(b, zone, "BorderLeft", {{0, 0}, {0, 1}, {1, 0.5f}, {}, {kBorder, 0}}, Palette::kGold),
                 &AddShade(b, zone, "BorderRight", {{1, 0}, {1, 1}, {0, 0.5f}, {}, {kBorder, 0}}, Palette::kGold)};
  for (auto& bar : bars.others) bar->SetRaycastTarget(false);
  top.SetRaycastTarget(false);
  bars.lead = &top;
  exposer.borderImage = &top;
  zone.SetActive(false);
  b.Bind("Foreground/Controllable/GreyZone", exposer);
}

void BuildMessageBox(SceneBuilder& b, GameObject& canvas, Camera& camera) {
  // The zones a tip can sit over: the top and bottom keep clear of the board's grid and its header.
  GameObject& zones = b.Ui("MessageZones", canvas, UiRect::Stretch());
  const std::array<std::pair<const char*, float>, 3> targets = {{{"ControllableMessageZoneTarget_Top", 640},
                                                                 {"ControllableMessageZoneTarget_Middle", 0},
                                                                 {"ControllableMessageZoneTarget_Bottom", -688}}};
  for (const auto& [id, y] : targets) {
    GameObject& target = b.Ui(id, zones, UiRect::At({0, y}, {1000, 124}));
    auto& exposer = target.AddComponent<Utils::TransformAndContextExposer>();
    exposer.transformAndContext = {target.GetRectTransform(), &camera};
    b.Bind(id, exposer);
  }

  GameObject& root = b.Ui("MessageBox", canvas, UiRect::At({0, -688}, {1000, 124}));
  auto& exposer = root.AddComponent<Foreground::ControllableMessageZoneExposer>();
  CanvasGroup& group = b.AddCanvasGroup(root, 0);
  exposer.Root = root.GetRectTransform();
  Look::AddPanel(b, root, "Card", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  exposer.Text = &b.AddText(root, "Text", UiRect::Stretch(24), "", TypeScale::kBody);
  exposer.Text->SetColor(Palette::kInk);
  // A long tip steps down in size rather than run out of its card.
  exposer.Text->SetFontSizeRange(TypeScale::kCaption * 0.7f, TypeScale::kBody);
  exposer.Text->SetAutoSize(true);
  // The answers hang outside the card, so they never cover its text.
  GameObject& gotIt = b.Ui("GotItButtonRoot", root, {{0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -20}, {360, 110}});
  exposer.GotItButtonRoot = gotIt.GetRectTransform();
  ServedButton& gotItButton = AddServedButton(b, gotIt, "GotItButton", "Foreground/GotItButton", {}, {360, 110});
  Look::StyleButton(b, *gotItButton.Button.Get(), Palette::kPrimary, "Tutorial_GotIt");
  exposer.GotItButton = &gotItButton;
  GameObject& answers = b.Ui("ConfirmDeclineButtonRoot", root, {{0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -20}, {760, 110}});
  exposer.ConfirmDeclineButtonRoot = answers.GetRectTransform();
  ServedButton& confirm = AddServedButton(b, answers, "ConfirmButton", "Foreground/ConfirmButton", {190, 0}, {340, 110});
  Look::StyleButton(b, *confirm.Button.Get(), Palette::kPrimary, "Tutorial_Confirm");
  ServedButton& decline = AddServedButton(b, answers, "DeclineButton", "Foreground/DeclineButton", {-190, 0}, {340, 110});
  Look::StyleButton(b, *decline.Button.Get(), Palette::kSecondary, "Tutorial_Decline");
  exposer.ConfirmButton = &confirm;
  exposer.DeclineButton = &decline;
  exposer.OpeningTimeline = &AddBoxTimeline(b, root, "OpeningTimeline", kOpeningSeconds, &group, 0, 1, 0.9f);
  exposer.ClosingTimeline = &AddBoxTimeline(b, root, "ClosingTimeline", kClosingSeconds, &group, 1, 0, 1);
  root.AddComponent<AnswersTowardTheMiddle>().roots = {gotIt.GetRectTransform(), answers.GetRectTransform()};
  gotIt.SetActive(false);
  answers.SetActive(false);
  root.SetActive(false);
  b.Bind("Foreground/Controllable/MessageZone", exposer);
}

void BuildHand(SceneBuilder& b, GameObject& canvas, Camera& camera) {
  // The pivot is the fingertip: that is what lands on the element pointed at. The finger points straight
  // up and the palm sits below it, narrower than a tile, so the hand never hides a tile's corners.
  GameObject& hand = b.Ui("Hand", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {}, {110, 230}});
  auto& exposer = hand.AddComponent<Foreground::ForegroundHandExposer>();
  exposer.Transform = hand.GetRectTransform();
  exposer.CanvasGroup = &b.AddCanvasGroup(hand);
  exposer.ContextCamera = &camera;
  exposer.CanvasGroup->SetBlocksRaycasts(false);
  Look::AddPanel(b, hand, "Finger", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {}, {40, 140}}, Palette::kPaper, Palette::kPaper,
                 Look::kButtonRoundness);
  Look::AddPanel(b, hand, "Palm", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {}, {110, 100}}, Palette::kPaper, Palette::kPaper);
  b.Bind("Foreground/Hand", exposer);
}

void BuildBusyOverlay(SceneBuilder& b, GameObject& canvas) {
  GameObject& widthFirst = b.Ui("WidthFirstCanvas", canvas, UiRect::Stretch());
  GameObject& grey = b.Ui("SpinnerGreyBackgroundRoot", widthFirst, UiRect::Stretch());
  CanvasGroup& greyGroup = b.AddCanvasGroup(grey, 0);
  // A touch anywhere lands on the grey and goes no further while the game waits.
  AddShade(b, grey, "Grey", UiRect::Stretch(), kGrey);
  grey.SetActive(false);
  GameObject& spinner = b.Ui("SpinnerRoot", widthFirst, UiRect::At({}, {220, 220}));
  CanvasGroup& spinnerGroup = b.AddCanvasGroup(spinner, 0);
  for (int i = 0; i < 8; ++i) {
    const float angle = static_cast<float>(i) * 0.785398f;
    GameObject& dot = b.Ui("Dot" + std::to_string(i), spinner,
                           UiRect::At({80 * std::sin(angle), 80 * std::cos(angle)}, {36, 36}));
    Look::AddPanel(b, dot, "Face", UiRect::Stretch(), Look::Hex(0xFFFFFF, 1 - 0.11f * static_cast<float>(i)),
                   Look::Hex(0xFFFFFF, 1 - 0.11f * static_cast<float>(i)), Look::kButtonRoundness);
  }
  spinner.SetActive(false);
  b.Bind("Foreground/WidthFirstCanvas/SpinnerGreyBackgroundRoot", *grey.GetRectTransform());
  b.Bind("Foreground/WidthFirstCanvas/SpinnerGreyBackgroundRoot", greyGroup);
  b.Bind("Foreground/WidthFirstCanvas/SpinnerRoot", *spinner.GetRectTransform());
  b.Bind("Foreground/WidthFirstCanvas/SpinnerRoot", spinnerGroup);
}

// The shop icon with the coin balance, at the top right of every menu, in the band the menus' titles keep
// clear at their right (under it their cards and lists begin); hidden until its controller shows it. Placed
// from the middle, as the menus' headers are, so a taller or wider screen keeps it in that band.
void BuildShopIcon(SceneBuilder& b, GameObject& canvas) {
  GameObject& root = b.Ui("ShopButtonRoot", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {516, 915}, {290, 80}});
  auto& exposer = root.AddComponent<Foreground::ForegroundShopIconExposer>();
  exposer.Group = &b.AddCanvasGroup(root, 0);
  ServedButton& button = AddServedButton(b, root, "ShopButton", "ForegroundMenu/ShopButton", {}, {290, 80});
  Look::StyleButton(b, *button.Button.Get(), Palette::kNight);
  exposer.Button = button.Button.Get();
  GameObject& coin = b.Ui("Coin", button.GetGameObject(), UiRect::At({-100, 0}, {64, 64}));
  Art::AddPicture(b, coin, "Face", UiRect::Stretch(), Art::kCoinsIconSprite, Palette::kGold);
  Text& count = b.AddText(button.GetGameObject(), "Count", UiRect::At({20, 0}, {150, 72}), "", TypeScale::kBody);
  count.SetColor(Palette::kPaper);
  count.SetRaycastTarget(false);
  b.Bind("GameMenuSoftCurrencyText", count);
  Text& plus = b.AddText(button.GetGameObject(), "Plus", UiRect::At({120, 0}, {50, 72}), "+", TypeScale::kHeading);
  plus.SetColor(Palette::kGold);
  plus.SetRaycastTarget(false);
  root.SetActive(false);
  b.Bind("ForegroundMenu/ShopButton", exposer);
}

// The player's stars under the shop icon, in the same band (the level's header holds both); empty until
// loading completes.
void BuildStarCounter(SceneBuilder& b, GameObject& canvas) {
  GameObject& root = b.Ui("StarCounter", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {516, 825}, {260, 80}});
  auto& exposer = root.AddComponent<Foreground::ForegroundStarCounterExposer>();
  exposer.Root = root.GetRectTransform();
  Look::AddPanel(b, root, "Card", UiRect::Stretch(), Palette::kNight, Palette::kNight, Look::kButtonRoundness);
  GameObject& star = b.Ui("Star", root, UiRect::At({-80, 0}, {64, 64}));
  Art::AddPicture(b, star, "Face", UiRect::Stretch(), Art::kStarsIconSprite, Palette::kPrimary);
  Text& count = b.AddText(root, "Count", UiRect::At({40, 0}, {170, 72}), "", TypeScale::kBody);
  count.SetColor(Palette::kPaper);
  count.SetRaycastTarget(false);
  exposer.CounterText = &count;
  b.Bind("Foreground/StarCounter", exposer);
}

}  // namespace

void BuildForeground(SceneBuilder& b, float depth) {
  Camera& camera = b.AddCamera("Foreground/Camera", {.depth = depth});
  // Its canvas only: above every menu, it must not draw the board's world a second time.
  camera.SetCullingMask(0);
  b.Bind("Foreground/Camera", camera);
  Canvas& canvas = b.AddCanvas("Foreground", {.camera = &camera});
  GameObject& top = canvas.GetGameObject();
  BuildShopIcon(b, top);
  BuildStarCounter(b, top);
  GameObject& grey = b.Ui("GreyBackground", top, UiRect::Stretch());
  AddShade(b, grey, "Grey", UiRect::Stretch(), kGrey);
  grey.SetActive(false);
  b.Bind("Foreground/Controllable/GreyBackground", *grey.GetRectTransform());
  BuildGreyZone(b, top, camera);
  BuildMessageBox(b, top, camera);
  BuildHand(b, top, camera);
  BuildBusyOverlay(b, top);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
