/*
 * Builds the scene by hand, installs the real foreground bindings on it and hands the resulting
 * controllers and scene objects to the test. The constructor does it in a fixed order: Build makes
 * the scene and binds its exposers by id, the caller's objects follow, then the bindings, and only
 * after loading are the controllers resolved. Tests act through the controllers or Press, let time
 * pass through `bed`, and read the outcome with the Shown methods or the raw pointers.
 */
#pragma once
/// Test kit of the foreground layer: a small scene with one menu canvas (its
/// own camera and scale) holding an element to point at, and the foreground
/// canvas with the tip box, its zones, the grey background, the highlight
/// zone, the hand and the busy overlay, bound by ForegroundInstaller. A
/// feature's test adds its own objects and bindings to the same scene, so that
/// its tips run on the real box.

#include <functional>
#include <memory>
#include <utility>

#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/director.h"
#include "engine/scene/game_object.h"
#include "engine/scene/graphic.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/selectable.h"
#include "engine/scene/timeline.h"
#include "engine/testing/test_bed.h"
#include "game/foreground/controllable_message_box.h"
#include "game/foreground/foreground_busy_controller.h"
#include "game/foreground/foreground_hand.h"
#include "game/foreground/foreground_installer.h"
#include "game/foreground/highlight_grey_zone.h"
#include "game/foreground/tutorial_service.h"

namespace Lettora::Scripts::Runtime::Foreground::testkit {

// Length of the opening and closing timelines. At the default frame of 0.05 s, RunTimeline
// advances 0.2 + 2 * 0.05 = 0.3 s, so a timeline has ended by the time it returns.
inline constexpr double kTimelineSeconds = 0.2;

struct ForegroundBed {
  using UiRect = engine::scene::UiRect;

  using Objects = std::function<void(engine::scene::SceneBuilder&)>;
  using Bindings = std::function<void(engine::di::Container&)>;

  // A smaller `frameSeconds` gives finer steps for tests that sample an animation midway.
  // `objects` and `bindings` may be empty, which adds nothing.
  explicit ForegroundBed(double frameSeconds = 0.05, Objects objects = {}, Bindings bindings = {})
      : bed(frameSeconds) {
    bed.Log();  // captures from here on
    bed.Load(
        [this, &objects](engine::scene::SceneBuilder& b) {
          Build(b);
          // Runs after Build, so a caller's objects can rely on the menu and foreground canvases
          // being there.
          if (objects) objects(b);
        },
        [this, &bindings](engine::di::Container& c) {
          // The tween manager is the bed's own, so tweens made by the hand move on when a test
          // advances the bed.
          c.Bind<engine::tween::TweenManager>().FromInstance(bed.SharedTweens());
          c.Install<ForegroundInstaller>();
          if (bindings) bindings(c);
          // Kept so that the controllers can be resolved below and a test can resolve its own
          // bindings; the pointer does not own the container.
          container = &c;
        });
    service = container->Resolve<TutorialService>();
    busy = container->Resolve<ForegroundBusyController>();
    highlight = container->Resolve<HighlightGreyZoneController>();
    hand = container->Resolve<ForegroundBasicHandAnimatorController>();
    // One frame passes before the test body starts, so tests begin from a scene that has already
    // run.
    bed.RunFrames(1);
  }

  // The Shown methods read an object's own flag, not whether its parents are active. A button root
  // left on inside a hidden box therefore still counts as shown.
  bool BoxShown() const { return box->Root->GetGameObject().ActiveSelf(); }
  bool GotItShown() const { return box->GotItButtonRoot->GetGameObject().ActiveSelf(); }
  bool AnswersShown() const { return box->ConfirmDeclineButtonRoot->GetGameObject().ActiveSelf(); }
  bool GreyShown() const { return grey->ActiveSelf(); }
  bool HighlightShown() const { return zone->GetGameObject().ActiveSelf(); }
  // Covers the box, its buttons, the grey background and the highlight; the hand and the busy
  // overlay are not looked at.
  bool NothingShown() const { return !BoxShown() && !GotItShown() && !AnswersShown() && !GreyShown() && !HighlightShown(); }
  // Calls the click handler directly with default event data. No pointer position is involved, so
  // a press here does not tell whether something covers the button.
  void Press(engine::scene::Button& button) {
    engine::scene::PointerEventData data;
    button.OnPointerClick(data);
  }
  /// Runs the frames of one timeline and one more.
  void RunTimeline() { bed.Advance(engine::core::Seconds(kTimelineSeconds + 2 * bed.FrameSeconds())); }

  // Declared first, so it is destroyed last, after the shared controllers below have been
  // released.
  engine::testing::TestBed bed;
  engine::di::Container* container = nullptr;
  std::shared_ptr<TutorialService> service;
  std::shared_ptr<ForegroundBusyController> busy;
  std::shared_ptr<HighlightGreyZoneController> highlight;
  std::shared_ptr<ForegroundBasicHandAnimatorController> hand;

  // The null defaults of these pointers are applied before the constructor body, so what Build
  // stores in them stays. They point at scene objects and own nothing.
  engine::scene::Camera* menuCamera = nullptr;
  engine::scene::RectTransform* target = nullptr;  ///< an element of the menu canvas
  ControllableMessageZoneExposer* box = nullptr;
  engine::scene::Button* gotIt = nullptr;
  engine::scene::Button* confirm = nullptr;
  engine::scene::Button* decline = nullptr;
  engine::scene::GameObject* grey = nullptr;
  engine::scene::RectTransform* zone = nullptr;
  engine::scene::Image* border = nullptr;
  engine::scene::RectTransform* handRect = nullptr;
  engine::scene::CanvasGroup* handGroup = nullptr;
  engine::scene::GameObject* busyGrey = nullptr;
  engine::scene::CanvasGroup* busyGreyGroup = nullptr;
  engine::scene::GameObject* spinner = nullptr;
  engine::scene::CanvasGroup* spinnerGroup = nullptr;
  engine::scene::Button* underneath = nullptr;  ///< a menu button under the busy overlay

 private:
  // The timeline has no tracks, just a fixed length, which is enough for code that waits for its
  // end. Play on awake is off, so it does not start merely because the box is activated.
  engine::scene::PlayableDirector& Timeline(engine::scene::SceneBuilder& b, engine::scene::GameObject& parent,
                                            const char* name) {
    auto asset = std::make_shared<engine::scene::TimelineAsset>(name);
    asset->SetFixedDuration(kTimelineSeconds);
    auto& director = b.Object(name, &parent).AddComponent<engine::scene::PlayableDirector>();
    director.SetPlayOnAwake(false);
    director.SetPlayableAsset(asset);
    return director;
  }
  // Adds a button with its wrapper on the same object, stores the wrapper in the exposer's field
  // `served`, and returns the plain button for Press to click.
  engine::scene::Button& Button(engine::scene::SceneBuilder& b, engine::scene::GameObject& parent, const char* name,
                                engine::scene::Ref<Common::Component::Runtime::ButtonWrapper>& served) {
    auto& button = b.AddButton(parent, name, UiRect::At({0, 0}, {200, 100}));
    served = &button.GetGameObject().AddComponent<Common::Component::Runtime::ButtonWrapper>(button);
    return button;
  }

  void Build(engine::scene::SceneBuilder& b) {
    using namespace engine::scene;
    // The menu is seen through another camera at another scale than the foreground.
    menuCamera = &b.AddCamera("Menu/Camera", {.orthographicSize = 7, .depth = 0, .position = {40, -25, -10}});
    Canvas& menu = b.AddCanvas("Menu", {.camera = menuCamera, .referenceResolution = {720, 1280}});
    target = b.Ui("Target", menu.GetGameObject(), UiRect::At({300, -400}, {200, 120})).GetRectTransform();
    underneath = &b.AddButton(menu.GetGameObject(), "Underneath", UiRect::At({0, 0}, {300, 300}));
    GameObject& zones = b.Ui("Zones", menu.GetGameObject(), UiRect::Stretch());
    const char* ids[] = {"ControllableMessageZoneTarget_Top", "ControllableMessageZoneTarget_Middle",
                         "ControllableMessageZoneTarget_Bottom"};
    // The zones get y = 400, 0 and -400 from top to bottom. At a height of 200 each, that leaves
    // gaps of 200 between them.
    float y = 400;
    for (const char* id : ids) {
      GameObject& at = b.Ui(id, zones, UiRect::At({0, y}, {600, 200}));
      auto& exposer = at.AddComponent<TransformAndContextExposer>();
      // The menu camera travels with the transform, because a position on this canvas can be
      // carried over to the foreground only when the camera that sees it is known.
      exposer.transformAndContext = {at.GetRectTransform(), menuCamera};
      b.Bind(id, exposer);
      y -= 400;
    }

    // Depth 5 against the menu camera's 0 puts the foreground over the menu. The default position
    // and size also differ from the menu camera's, so code that mixes up the two cameras lands in
    // the wrong place.
    Camera& camera = b.AddCamera("Foreground/Camera", {.depth = 5});
    b.Bind("Foreground/Camera", camera);
    Canvas& canvas = b.AddCanvas("Foreground", {.camera = &camera, .sortingOrder = 5});
    GameObject& top = canvas.GetGameObject();

    grey = &b.Ui("GreyBackground", top, UiRect::Stretch());
    b.AddImage(*grey, "Grey", UiRect::Stretch(), {}, {0, 0, 0, 0.6f});
    grey->SetActive(false);
    b.Bind("Foreground/Controllable/GreyBackground", *grey->GetRectTransform());

    GameObject& zoneObject = b.Ui("GreyZone", top, UiRect::At({}, {100, 100}));
    zone = zoneObject.GetRectTransform();
    auto& zoneExposer = zoneObject.AddComponent<ForegroundHighlightGreyZoneExposer>();
    zoneExposer.rectTransform = zone;
    zoneExposer.canvasGroup = &b.AddCanvasGroup(zoneObject, 0);
    zoneExposer.contextCamera = &camera;
    border = &b.AddImage(zoneObject, "Border", UiRect::Stretch());
    zoneExposer.borderImage = border;
    zoneObject.SetActive(false);
    b.Bind("Foreground/Controllable/GreyZone", zoneExposer);

    GameObject& boxRoot = b.Ui("MessageBox", top, UiRect::At({}, {600, 200}));
    auto& exposer = boxRoot.AddComponent<ControllableMessageZoneExposer>();
    box = &exposer;
    exposer.Root = boxRoot.GetRectTransform();
    exposer.Text = &b.AddText(boxRoot, "Text", UiRect::Stretch(), "");
    GameObject& gotItRoot = b.Ui("GotIt", boxRoot, UiRect::At({0, -150}, {200, 100}));
    exposer.GotItButtonRoot = gotItRoot.GetRectTransform();
    gotIt = &Button(b, gotItRoot, "GotItButton", exposer.GotItButton);
    GameObject& answers = b.Ui("Answers", boxRoot, UiRect::At({0, -150}, {500, 100}));
    exposer.ConfirmDeclineButtonRoot = answers.GetRectTransform();
    confirm = &Button(b, answers, "Confirm", exposer.ConfirmButton);
    decline = &Button(b, answers, "Decline", exposer.DeclineButton);
    exposer.OpeningTimeline = &Timeline(b, boxRoot, "Opening");
    exposer.ClosingTimeline = &Timeline(b, boxRoot, "Closing");
    // All three are switched off separately, since NothingShown checks their own flags; hiding the
    // box root alone would leave the button roots counted as shown.
    gotItRoot.SetActive(false);
    answers.SetActive(false);
    boxRoot.SetActive(false);
    b.Bind("Foreground/Controllable/MessageZone", exposer);

    GameObject& handObject = b.Ui("Hand", top, UiRect::At({}, {150, 150}));
    auto& handExposer = handObject.AddComponent<ForegroundHandExposer>();
    handRect = handObject.GetRectTransform();
    // The hand is not deactivated here, unlike the other foreground parts, so a test that finds it
    // hidden at the start proves that the controller's ResetHand ran.
    handGroup = &b.AddCanvasGroup(handObject);
    handExposer.Transform = handRect;
    handExposer.CanvasGroup = handGroup;
    handExposer.ContextCamera = &camera;
    b.Bind("Foreground/Hand", handExposer);

    busyGrey = &b.Ui("SpinnerGreyBackgroundRoot", top, UiRect::Stretch());
    busyGreyGroup = &b.AddCanvasGroup(*busyGrey, 0);
    b.AddImage(*busyGrey, "Grey", UiRect::Stretch(), {}, {0, 0, 0, 0.6f});
    busyGrey->SetActive(false);
    spinner = &b.Ui("SpinnerRoot", top, UiRect::At({}, {120, 120}));
    spinnerGroup = &b.AddCanvasGroup(*spinner, 0);
    spinner->SetActive(false);
    // The same id is bound twice, once for the rect and once for the canvas group; the component's
    // type tells the two bindings apart. The spinner below follows the same pattern.
    b.Bind("Foreground/WidthFirstCanvas/SpinnerGreyBackgroundRoot", *busyGrey->GetRectTransform());
    b.Bind("Foreground/WidthFirstCanvas/SpinnerGreyBackgroundRoot", *busyGreyGroup);
    b.Bind("Foreground/WidthFirstCanvas/SpinnerRoot", *spinner->GetRectTransform());
    b.Bind("Foreground/WidthFirstCanvas/SpinnerRoot", *spinnerGroup);
  }
};

}  // namespace Lettora::Scripts::Runtime::Foreground::testkit
