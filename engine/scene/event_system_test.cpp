// Input and the EventSystem: the frame table of pointers and keys, raycasts to
// the top-most target, and the click, drag, toggle and text-input rules.

#include "engine/scene/event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rx/disposable.h"
#include "engine/scene/selectable.h"
#include "engine/scene/test_kit.h"

namespace engine::scene {
namespace {

using testkit::InputSimulator;
using engine::testing::TestBed;
using testkit::ScreenCenterOf;

// Traces one touch through the frames, with events fed between them: Began in the frame that takes
// the press, Stationary while held, Ended in the frame of the release, then gone.
TEST(Input, ReportsDownHeldAndUpInTheFramesAfterTheyAreFed) {
  TestBed bed;
  Input& input = bed.GetInput();
  input.PointerDown({10, 20});
  EXPECT_FALSE(input.GetMouseButtonDown()) << "fed events wait for the next frame";
  bed.RunFrames(1);
  EXPECT_TRUE(input.GetMouseButtonDown());
  EXPECT_TRUE(input.GetMouseButton());
  EXPECT_EQ(input.MousePosition(), (Vector2{10, 20}));
  EXPECT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  bed.RunFrames(1);
  // Nothing was fed for this frame, so the down edge has cleared while the held state stays. The
  // edge lasts one frame however long the press goes on.
  EXPECT_FALSE(input.GetMouseButtonDown());
  EXPECT_TRUE(input.GetMouseButton());
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  input.PointerUp({12, 20});
  bed.RunFrames(1);
  EXPECT_TRUE(input.GetMouseButtonUp());
  EXPECT_FALSE(input.GetMouseButton());
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  bed.RunFrames(1);
  // The ended touch stays listed for the one frame that reports its release, so code reading
  // touches can still see the Ended phase. Only the frame after that counts zero.
  EXPECT_EQ(input.TouchCount(), 0);
}

// Both edges must survive when press and release arrive before the same frame. Comparing only the
// held state from frame to frame would find no change and lose the tap.
TEST(Input, AQuickTapInOneFrameIsBothDownAndUp) {
  TestBed bed;
  Input& input = bed.GetInput();
  input.PointerDown({1, 1});
  input.PointerUp({1, 1});
  input.PressKey(KeyCode::Escape);
  bed.RunFrames(1);
  EXPECT_TRUE(input.GetMouseButtonDown());
  EXPECT_TRUE(input.GetMouseButtonUp());
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
  bed.RunFrames(1);
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(input.GetMouseButtonDown());
}

/// Two overlapping buttons on two canvases, a panel behind, and click counters.
struct Menu {
  // These point at objects the scene holds, so the TestBed must outlive each use of the menu.
  // Tests declare the bed first, which destroys the menu and its subscriptions before it.
  Camera* camera = nullptr;
  Canvas* back = nullptr;
  Canvas* front = nullptr;
  Image* panel = nullptr;
  Button* lower = nullptr;
  Button* upper = nullptr;
  int lowerClicks = 0;
  int upperClicks = 0;
  rx::CompositeDisposable subscriptions;

  // The panel is added before the lower button, so within the back canvas the button lies on top.
  // The front canvas sorts above both. From top to bottom that gives upper, lower, panel.
  void Build(TestBed& bed) {
    bed.Load([&](SceneBuilder& b) {
      camera = &b.AddCamera("Camera");
      back = &b.AddCanvas("Back", {.camera = camera, .sortingOrder = 0});
      front = &b.AddCanvas("Front", {.camera = camera, .sortingOrder = 1});
      panel = &b.AddImage(back->GetGameObject(), "Panel", UiRect::Stretch());
      lower = &b.AddButton(back->GetGameObject(), "Lower", UiRect::At({0, 0}, {300, 300}));
      upper = &b.AddButton(front->GetGameObject(), "Upper", UiRect::At({100, 0}, {300, 300}));
    });
    // The handlers capture this menu's address, so it must stay where it is once built; a copied
    // or moved menu would not receive the counts.
    lower->OnClick().Subscribe([this](rx::Unit) { ++lowerClicks; }).AddTo(subscriptions);
    upper->OnClick().Subscribe([this](rx::Unit) { ++upperClicks; }).AddTo(subscriptions);
  }
  // Measured from the lower button's centre, the lower button covers x from -150 to 150 and the
  // upper one, shifted by 100, from -50 to 250. An offset of 50 is therefore on both, and -120 on
  // the lower only. Changing the rectangles in Build means checking these offsets again.
  Vector2 Overlap() const { return ScreenCenterOf(*lower) + Vector2{50, 0}; }
  Vector2 LowerOnly() const { return ScreenCenterOf(*lower) - Vector2{120, 0}; }
};

TEST(EventSystem, RaycastsReachTheTopMostTargetFirst) {
  TestBed bed;
  Menu menu;
  menu.Build(bed);
  std::vector<RaycastResult> hits;
  bed.Scenes().GetEventSystem().RaycastAll(menu.Overlap(), hits);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject, &menu.upper->GetGameObject()) << "higher canvas sorting order";
  EXPECT_EQ(hits[1].gameObject, &menu.lower->GetGameObject()) << "later sibling";
  EXPECT_EQ(hits[2].gameObject, &menu.panel->GetGameObject());
  // Within one canvas, sibling order decides.
  menu.lower->GetTransform().SetAsFirstSibling();
  // The panel is now the later sibling and stretches over the whole canvas, so it covers the
  // button even at a point the upper button does not reach.
  EXPECT_EQ(bed.Scenes().GetEventSystem().Raycast(menu.LowerOnly()), &menu.panel->GetGameObject());
  // Sorting order of canvases outranks the tree.
  menu.back->SetSortingOrder(2);
  // Builds on the sibling change above: the panel is now on top within the back canvas, and order
  // 2 puts that canvas over the front one with order 1. Without the earlier step the lower button
  // would be hit.
  EXPECT_EQ(bed.Scenes().GetEventSystem().Raycast(menu.Overlap()), &menu.panel->GetGameObject());
}

// The overlay canvas has the lower sorting order, -10 against 10, and the other canvas has a
// camera of depth 5. The overlay can win only if being an overlay is compared before depth and
// order.
TEST(EventSystem, OverlayCanvasesAreAboveCameraCanvases) {
  TestBed bed;
  Button* overlayButton = nullptr;
  Button* cameraButton = nullptr;
  bed.Load([&](SceneBuilder& b) {
    Camera& camera = b.AddCamera("Camera", {.depth = 5});
    Canvas& overlay = b.AddCanvas("Overlay", {.sortingOrder = -10});
    Canvas& cameraCanvas = b.AddCanvas("Camera canvas", {.camera = &camera, .sortingOrder = 10});
    overlayButton = &b.AddButton(overlay.GetGameObject(), "A", UiRect::Stretch());
    cameraButton = &b.AddButton(cameraCanvas.GetGameObject(), "B", UiRect::Stretch());
  });
  // Both buttons stretch over their canvases, so the point lies on both and only the sorting
  // decides.
  EXPECT_EQ(bed.Scenes().GetEventSystem().Raycast({540, 960}), &overlayButton->GetGameObject());
  (void)cameraButton;
}

TEST(EventSystem, CanvasGroupsAndSwitchesDecideWhatRaysSee) {
  struct Case {
    const char* name;
    // A plain function pointer, so a setup captures nothing and reaches the objects through the
    // menu it is given.
    void (*setup)(Menu&);
    bool upperHit;
  };
  const Case cases[] = {
      {"as built", [](Menu&) {}, true},
      {"group that does not block rays", [](Menu& m) { m.front->GetGameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }, false},
      {"group that ignores its parent's non-blocking",
       [](Menu& m) {
         // The group on the canvas would hide the button from rays, but the button's own group
         // cuts off the groups above it and itself still blocks rays.
         m.front->GetGameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
         m.upper->GetGameObject().AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
       },
       true},
      {"disabled canvas", [](Menu& m) { m.front->SetEnabled(false); }, false},
      {"disabled raycaster", [](Menu& m) { m.front->GetComponent<GraphicRaycaster>()->SetEnabled(false); }, false},
      {"not a raycast target", [](Menu& m) { m.upper->GetComponent<Image>()->SetRaycastTarget(false); }, false},
      {"inactive object", [](Menu& m) { m.upper->GetGameObject().SetActive(false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh scene for each case keeps one setup from affecting the next.
    TestBed bed;
    Menu menu;
    menu.Build(bed);
    c.setup(menu);
    GameObject* hit = bed.Scenes().GetEventSystem().Raycast(menu.Overlap());
    // Compares only whether the upper button was hit. In the false cases the ray may land on
    // something beneath it, which is not checked here.
    EXPECT_EQ(hit == &menu.upper->GetGameObject(), c.upperHit);
  }
}

TEST(EventSystem, ACameraCanvasWhoseCameraIsOffTakesNoRays) {
  TestBed bed;
  Menu menu;
  menu.Build(bed);
  menu.camera->SetEnabled(false);
  // Both canvases use this one camera, so switching it off removes all three targets and the
  // result is null, not a lower target.
  EXPECT_EQ(bed.Scenes().GetEventSystem().Raycast(menu.Overlap()), nullptr);
}

TEST(Button, ClicksOnReleaseOverItselfWhileInteractable) {
  TestBed bed;
  Menu menu;
  menu.Build(bed);
  InputSimulator input(bed);
  input.Press(menu.Overlap());
  EXPECT_EQ(menu.upperClicks, 0) << "nothing on press";
  EXPECT_TRUE(menu.upper->IsPressed());
  input.Release(menu.Overlap());
  EXPECT_EQ(menu.upperClicks, 1);
  EXPECT_EQ(menu.lowerClicks, 0) << "the covered button does not click";
  EXPECT_FALSE(menu.upper->IsPressed());
}

// The release point lies inside the lower button's rectangle too, but the upper button is on top
// there. The lower one took the press without the release, the upper one the release without the
// press, so neither clicks.
TEST(Button, NoClickWhenReleasedElsewhere) {
  TestBed bed;
  Menu menu;
  menu.Build(bed);
  InputSimulator input(bed);
  input.Press(menu.LowerOnly());
  input.Release(menu.Overlap());
  EXPECT_EQ(menu.lowerClicks, 0);
  EXPECT_EQ(menu.upperClicks, 0);
}

// The second case leaves the button's own flag alone and disables it through a group on its
// canvas. Both routes must give the same blocked touch and the same Disabled state.
TEST(Button, ANonInteractableButtonBlocksAndIgnoresTheTouch) {
  struct Case {
    const char* name;
    void (*disable)(Menu&);
  };
  const Case cases[] = {
      {"own flag", [](Menu& m) { m.upper->SetInteractable(false); }},
      {"canvas group", [](Menu& m) { m.front->GetGameObject().AddComponent<CanvasGroup>().SetInteractable(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestBed bed;
    Menu menu;
    menu.Build(bed);
    c.disable(menu);
    InputSimulator(bed).Tap(menu.Overlap());
    EXPECT_EQ(menu.upperClicks, 0);
    EXPECT_EQ(menu.lowerClicks, 0) << "the touch does not pass through to the button below";
    EXPECT_EQ(menu.upper->CurrentSelectionState(), SelectionState::Disabled);
  }
}

TEST(Button, InteractabilityIsReadAtTheRelease) {
  TestBed bed;
  Menu menu;
  menu.Build(bed);
  InputSimulator input(bed);
  input.Press(menu.Overlap());
  menu.upper->SetInteractable(false);
  input.Release(menu.Overlap());
  EXPECT_EQ(menu.upperClicks, 0);
  menu.upper->SetInteractable(true);
  // Takes a whole new press and release. A count of exactly 1 also shows that the click refused
  // above was not delivered later.
  input.Tap(menu.Overlap());
  EXPECT_EQ(menu.upperClicks, 1);
}

/// Counts the drag events it gets.
class DragCounter : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  int begins = 0, drags = 0, ends = 0;
  Vector2 lastDelta{};
  void OnBeginDrag(PointerEventData&) override { ++begins; }
  void OnDrag(PointerEventData& data) override {
    ++drags;
    lastDelta = data.delta;
  }
  void OnEndDrag(PointerEventData&) override { ++ends; }
};

TEST(EventSystem, ADragOfTheParentTakesTheTouchFromTheButton) {
  TestBed bed;
  Menu menu;
  menu.Build(bed);
  // The counter sits on the canvas object, an ancestor of the pressed button, so the drag reaches
  // it by the search up the hierarchy.
  DragCounter& list = menu.back->GetGameObject().AddComponent<DragCounter>();
  InputSimulator input(bed);
  const Vector2 from = menu.LowerOnly();
  input.Press(from);
  input.Move(from + Vector2{0, 5});
  EXPECT_EQ(list.begins, 0) << "below the drag threshold";
  // Now 30 px from the press, past the default threshold of 10. The same move both begins the drag
  // and delivers the first Drag, so each count is 1.
  input.Move(from + Vector2{0, 30});
  EXPECT_EQ(list.begins, 1);
  EXPECT_EQ(list.drags, 1);
  EXPECT_FALSE(menu.lower->IsPressed());
  // Releasing at the press point, over the same button, rules out the position as the reason for
  // the missing click; only the drag can have cancelled it.
  input.Release(from);
  EXPECT_EQ(list.ends, 1);
  EXPECT_EQ(menu.lowerClicks, 0) << "the drag cancelled the click";
}

TEST(Toggle, FlipsOnClickAndShowsItsCheckMark) {
  TestBed bed;
  Toggle* toggle = nullptr;
  bed.Load([&](SceneBuilder& b) {
    Canvas& canvas = b.AddCanvas("Settings");
    toggle = &b.AddToggle(canvas.GetGameObject(), "Sound", UiRect::At({0, 0}, {100, 60}), false);
  });
  std::vector<bool> values;
  auto subscription = toggle->OnValueChanged().Subscribe([&](bool on) { values.push_back(on); });
  InputSimulator input(bed);
  input.TapOn(*toggle);
  input.TapOn(*toggle);
  // The toggle is built off, so the first tap reports true and the second false.
  EXPECT_EQ(values, (std::vector<bool>{true, false}));
  toggle->SetIsOnWithoutNotify(true);
  // The silent setter changes the state and the check mark but adds no third value.
  EXPECT_EQ(values.size(), 2u);
  EXPECT_TRUE(toggle->CheckGraphic()->Enabled());
}

TEST(InputField, EditsWhileFocusedAndReportsSubmitAndEndEdit) {
  TestBed bed;
  InputField* field = nullptr;
  Button* elsewhere = nullptr;
  bed.Load([&](SceneBuilder& b) {
    Canvas& canvas = b.AddCanvas("Profile");
    field = &b.AddInputField(canvas.GetGameObject(), "Name", UiRect::At({0, 200}, {600, 100}), "Your name");
    elsewhere = &b.AddButton(canvas.GetGameObject(), "Ok", UiRect::At({0, -200}, {200, 100}));
  });
  field->SetCharacterLimit(6);
  std::vector<std::string> events;
  rx::CompositeDisposable subscriptions;
  field->OnSubmit().Subscribe([&](const std::string& t) { events.push_back("submit " + t); }).AddTo(subscriptions);
  field->OnEndEdit().Subscribe([&](const std::string& t) { events.push_back("end " + t); }).AddTo(subscriptions);
  field->OnSelectField().Subscribe([&](const std::string& t) { events.push_back("select " + t); }).AddTo(subscriptions);
  InputSimulator input(bed);
  input.Type("ignored");
  EXPECT_EQ(field->GetText(), "") << "typing reaches only a focused field";
  input.TapOn(*field);
  EXPECT_TRUE(field->IsFocused());
  // The line break is dropped, then L, é, a, w, i, n fill the limit of six and the s is refused.
  // The limit counts characters, not bytes: é takes two bytes in UTF-8.
  input.Type("Léa\nwins");
  EXPECT_EQ(field->GetText(), "Léawin") << "one line, at most six characters";
  input.Key(KeyCode::Backspace);
  EXPECT_EQ(field->GetText(), "Léawi");
  input.Key(KeyCode::Return);
  EXPECT_FALSE(field->IsFocused());
  input.TapOn(*field);
  // The text has five characters here, so the x fits under the limit and Escape has a real edit to
  // undo.
  input.Type("x");
  input.Key(KeyCode::Escape);
  EXPECT_EQ(field->GetText(), "Léawi") << "Escape restores the text it had when focused";
  input.TapOn(*field);
  input.TapOn(*elsewhere);
  EXPECT_FALSE(field->IsFocused());
  // A field that stays selected after Return refocuses on the next tap without a new select.
  const std::vector<std::string> expected{"select ", "submit Léawi", "end Léawi", "end Léawi", "end Léawi"};
  // The first tap gives the select with empty text, Return gives the submit and then an end,
  // Escape gives an end, and the tap on the other button gives the last one.
  EXPECT_EQ(events, expected);
}

TEST(Text, FindsTheLinkUnderAScreenPoint) {
  TestBed bed;
  Text* text = nullptr;
  bed.Load([&](SceneBuilder& b) {
    Canvas& canvas = b.AddCanvas("Help");
    text = &b.AddText(canvas.GetGameObject(), "Body", UiRect::At({0, 0}, {1000, 200}),
                      "Read the <link=\"privacy_url\">privacy policy</link> now", 40,
                      {HorizontalAlignment::Left, VerticalAlignment::Top});
  });
  ASSERT_EQ(text->Parsed().linkIds.size(), 1u);
  // Find a glyph of the link in the layout and tap its centre.
  const TextLayout& layout = text->Layout();
  const GlyphBox* inside = nullptr;
  const GlyphBox* outside = nullptr;
  for (const GlyphBox& glyph : layout.glyphs) {
    // Link is an index into linkIds, negative for glyphs outside links. This takes the first glyph
    // of each kind: one from "privacy policy" and one from "Read".
    if (glyph.link == 0 && !inside) inside = &glyph;
    if (glyph.link < 0 && !outside) outside = &glyph;
  }
  ASSERT_NE(inside, nullptr);
  ASSERT_NE(outside, nullptr);
  const Vector3 inWorld = text->GetTransform().TransformPoint(ToVector3(core::Center(inside->rect)));
  const Vector3 outWorld = text->GetTransform().TransformPoint(ToVector3(core::Center(outside->rect)));
  // Glyph rectangles are local to the text, hence the transform to world space. The canvas has no
  // camera, so world x and y serve as the screen point and the camera argument is null.
  const int link = text->FindIntersectingLink({inWorld.x, inWorld.y}, nullptr);
  EXPECT_EQ(link, 0);
  EXPECT_EQ(text->LinkId(link), "privacy_url");
  // No link is -1 and not 0, because 0 is the index of the first link.
  EXPECT_EQ(text->FindIntersectingLink({outWorld.x, outWorld.y}, nullptr), -1);
}

}  // namespace
}  // namespace engine::scene
