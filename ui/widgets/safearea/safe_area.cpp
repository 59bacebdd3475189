/*
 * Turns the screen's safe area from pixels into anchors, for the content inside it and for the
 * margins around it. Start settles where the area comes from and Update then polls it, comparing
 * it with the last one laid out so that an unchanged area costs no layout. In SafeZoneScript a
 * banner change forces a new layout by clearing that remembered area. AddMenuSafeZone builds and
 * wires both components for a menu.
 */
#include "ui/widgets/safearea/safe_area.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "foundations/result/argument_errors.h"

namespace Common::Component {

namespace {

using engine::core::Rect;
using engine::core::Vector2;

const engine::scene::Screen& ScreenOf(const engine::scene::Component& component) {
  return component.GetScene().Manager().GetScreen();
}

}  // namespace

// Emits during the subscription itself and keeps no observer, hence the empty disposable.
engine::rx::Disposable NoBannerVisibilityStream::SubscribeObserver(engine::rx::ObserverPtr<bool> observer) {
  observer->OnNext(false);
  return {};
}

// Asks the screen on each call and caches nothing, so a changed area reaches the polling
// components.
Rect SafeAreaProviderController::SafeArea() const { return scenes_->GetScreen().SafeArea(); }

void SafeZoneScript::Construct(std::shared_ptr<ISafeAreaProvider> provider, std::shared_ptr<IBannerVisibilityStream> banner) {
  safeAreaProvider = std::move(provider);
  bannerVisibilityStream = std::move(banner);
}

void SafeZoneScript::Awake() {
  // Starts at the component's own object and climbs, passing over nested canvases until it meets a
  // root one. If there is none, rootCanvas stays unset and Update treats that like an enabled
  // canvas.
  for (engine::scene::GameObject* object = &GetGameObject(); object != nullptr; object = object->Parent()) {
    auto* canvas = object->GetComponent<engine::scene::Canvas>();
    if (canvas != nullptr && canvas->IsRootCanvas()) {
      rootCanvas = canvas;
      break;
    }
  }
}

// The provider is settled at Start, not at Awake: a component added to a scene
// already awake wakes inside AddComponent, before its settings and injections.
void SafeZoneScript::Start() {
  // The flag wins over injection: a provider handed to Construct is replaced here.
  if (withoutInjection) {
    safeAreaProvider = std::make_shared<ScreenSafeAreaProvider>(ScreenOf(*this));
  } else if (safeAreaProvider == nullptr || bannerVisibilityStream == nullptr) {
    throw Brovik::Common::NullReferenceException();
  }
  auto* scaler = canvasScaler.Get();
  if (scaler == nullptr) return;
  // Has to be read before the first Apply, which overwrites the scaler's value. Later layouts all
  // start from this copy, so repeated changes do not compound.
  originalReferenceResolution = scaler->ReferenceResolution();
  if (withoutInjection) return;
  bannerSubscription = bannerVisibilityStream->Subscribe([this](bool visible) {
    bannerIsVisible = visible;
    // The zero rectangle differs from a real safe area, so the next Update passes its equality
    // test and calls Apply with the new banner state.
    lastSafeArea = {};
  });
}

void SafeZoneScript::Update() {
  const Rect area = safeAreaProvider->SafeArea();
  // Handled before the early return because the root canvas can be switched on or off while the
  // safe area stays the same.
  if (auto* mask = rectMask2D.Get()) {
    const auto& screen = ScreenOf(*this);
    const auto* canvas = rootCanvas.Get();
    if (canvas != nullptr && !canvas->Enabled()) {
      mask->SetEnabled(false);
    } else {
      mask->SetEnabled(area != Rect{0, 0, float(screen.Width()), float(screen.Height())});
    }
  }
  if (area == lastSafeArea) return;
  lastSafeArea = area;
  Apply(area);
}

void SafeZoneScript::Apply(Rect area) {
  const auto& screen = ScreenOf(*this);
  const float w = float(screen.Width()), h = float(screen.Height());
  auto* rect = rectTransform.Get();
  if (rect != nullptr) {
    // Anchors are fractions of the screen: on a height of 2000, an area from y 200 with height
    // 1600 gives 0.1 to 0.9.
    rect->SetAnchorMin({area.x / w, area.y / h});
    rect->SetAnchorMax({(area.x + area.width) / w, (area.y + area.height) / h});
  }
  if (auto* scaler = canvasScaler.Get()) {
    // Enlarges the reference by the inverse of the safe fraction. An authored height of 1600 with
    // 1600 of 2000 pixels safe becomes 2000, and 0.8 of that is 1600 again.
    scaler->SetReferenceResolution(
        {originalReferenceResolution.x / area.width * w, originalReferenceResolution.y / area.height * h});
  }
  if (rect != nullptr) {
    // With a centred pivot, losing 60 units of height and moving up by 30 lifts the bottom edge by
    // 60 and leaves the top edge in place.
    rect->SetAnchoredPosition(bannerIsVisible ? Vector2{0, BannerMinSize / 2} : Vector2{0, 0});
    rect->SetSizeDelta(bannerIsVisible ? Vector2{0, -BannerMinSize} : Vector2{0, 0});
  }
}

void SafeZoneMarginsScript::Start() {
  if (withoutInjection) {
    safeAreaProvider = std::make_shared<ScreenSafeAreaProvider>(ScreenOf(*this));
  } else if (safeAreaProvider == nullptr) {
    throw Brovik::Common::NullReferenceException();
  }
}

void SafeZoneMarginsScript::Update() {
  const Rect area = safeAreaProvider->SafeArea();
  if (area == lastSafeArea) return;
  lastSafeArea = area;
  const auto& screen = ScreenOf(*this);
  const float w = float(screen.Width()), h = float(screen.Height());
  // Sets anchors alone, so a rectangle's own offsets still count. With a safe area from 0.1 to 0.9
  // of the height and the full width, the top strip spans 0.9 to 1, the bottom one 0 to 0.1, and
  // the side strips have no width. Strips overlap in the corners when neighbouring margins are
  // both present.
  auto set = [](const engine::scene::Ref<engine::scene::RectTransform>& ref, Vector2 min, Vector2 max) {
    auto* rect = ref.Get();
    if (rect == nullptr) throw Brovik::Common::NullReferenceException();
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
  };
  set(topRectTransform, {0, (area.y + area.height) / h}, {1, 1});
  set(bottomRectTransform, {0, 0}, {1, area.y / h});
  set(leftRectTransform, {0, 0}, {area.x / w, 1});
  set(rightRectTransform, {(area.x + area.width) / w, 0}, {1, 1});
}

MenuSafeZone AddMenuSafeZone(engine::scene::SceneBuilder& b, engine::scene::Canvas& canvas,
                             engine::scene::GameObject& content, bool withoutInjection) {
  using engine::scene::UiRect;
  MenuSafeZone added;
  added.zone = &content.AddComponent<SafeZoneScript>();
  // Set after AddComponent, which is early enough because the flag is first read in Start.
  added.zone->withoutInjection = withoutInjection;
  added.zone->rectTransform = content.GetRectTransform();
  engine::scene::RectMask2D* mask = content.GetComponent<engine::scene::RectMask2D>();
  // A mask already on the content is reused, not doubled.
  added.zone->rectMask2D = mask ? mask : &content.AddComponent<engine::scene::RectMask2D>();
  added.zone->canvasScaler = canvas.GetGameObject().GetComponent<engine::scene::CanvasScaler>();
  // Parented to the canvas and not to the content: the margins are fractions of the whole screen,
  // while the content is itself shrunk to the safe area.
  engine::scene::GameObject& edges = b.Ui("SafeZoneMargins", canvas.GetGameObject(), UiRect::Stretch());
  added.margins = &edges.AddComponent<SafeZoneMarginsScript>();
  added.margins->withoutInjection = withoutInjection;
  // All four references must be filled, as the margins' Update throws on an unset one.
  added.margins->topRectTransform = b.Ui("Top", edges).GetRectTransform();
  added.margins->bottomRectTransform = b.Ui("Bottom", edges).GetRectTransform();
  added.margins->leftRectTransform = b.Ui("Left", edges).GetRectTransform();
  added.margins->rightRectTransform = b.Ui("Right", edges).GetRectTransform();
  return added;
}

}  // namespace Common::Component
