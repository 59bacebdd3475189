// What a renderer reads: meshes, image geometry, rich text and its layout, the
// draw passes; and the physics raycast of world objects.

#include "engine/scene/graphic.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/draw_list.h"
#include "engine/scene/physics.h"
#include "engine/scene/rich_text.h"
#include "engine/scene/test_kit.h"
#include "engine/scene/text.h"

namespace engine::scene {
namespace {

using engine::testing::TestBed;

// The flag is cleared before each step, so each check of Dirty() speaks only for the calls since
// then.
TEST(MeshBuilder, KeepsTrianglesOfExistingVerticesAndTracksChanges) {
  MeshBuilder mesh;
  mesh.ClearDirty();
  const int a = mesh.AddVertex({0, 0, 0}, {1, 0, 0, 1});
  const int b = mesh.AddVertex({1, 0, 0}, {0, 1, 0, 1});
  const int c = mesh.AddVertex({0, 1, 0}, {0, 0, 1, 1});
  mesh.AddTriangle(a, b, c);
  EXPECT_TRUE(mesh.Dirty());
  mesh.ClearDirty();
  core::ScopedLogCapture capture;
  // Only three vertices exist, so 7 names none of them. The capture lets the test count the error
  // that the rejected triangle logs.
  mesh.AddTriangle(a, b, 7);
  EXPECT_EQ(mesh.TriangleCount(), 1) << "a triangle naming a missing vertex is skipped";
  EXPECT_EQ(capture->Count(core::LogLevel::Error), 1u);
  // The rejected triangle changed nothing, so it must not cause a new upload of the mesh either.
  EXPECT_FALSE(mesh.Dirty());
  // The write goes through what VertexAt() returns, with no further call on the mesh, and must
  // still leave it dirty.
  mesh.VertexAt(b).color.a = 0.5f;
  EXPECT_TRUE(mesh.Dirty());
  mesh.Clear();
  EXPECT_EQ(mesh.VertexCount(), 0);
}

// One image is taken through the types in turn, and settings carry over from step to step. Each
// setter marks the mesh dirty, so the following GetMesh() sees the new geometry.
TEST(Image, BuildsSimpleFilledAndSlicedGeometry) {
  TestBed bed;
  Image* image = nullptr;
  bed.Load([&](SceneBuilder& b) {
    Canvas& canvas = b.AddCanvas("Canvas");
    image = &b.AddImage(canvas.GetGameObject(), "Bar", UiRect::At({0, 0}, {200, 20}), "ui/bar");
  });
  EXPECT_EQ(image->GetMesh().VertexCount(), 4);
  // The 200 × 20 rectangle is centred on its local origin, and vertex 0 is its bottom-left corner.
  EXPECT_EQ(image->GetMesh().Vertices()[0].position, (Vector3{-100, -10, 0}));
  image->SetType(ImageType::Filled);
  image->SetFillAmount(0.25f);
  const auto& filled = image->GetMesh();
  ASSERT_EQ(filled.VertexCount(), 4);
  // Vertex 2 is the top-right corner: -100 + 200 × 0.25 = -50.
  EXPECT_FLOAT_EQ(filled.Vertices()[2].position.x, -50) << "a quarter from the left";
  image->SetFillOrigin(1);
  // Vertex 0 is now the left edge of the last quarter: -100 + 200 - 50 = 50.
  EXPECT_FLOAT_EQ(image->GetMesh().Vertices()[0].position.x, 50) << "a quarter from the right";
  image->SetFillAmount(0);
  EXPECT_EQ(image->GetMesh().VertexCount(), 0);
  image->SetFillMethod(FillMethod::Radial360);
  image->SetFillAmount(0.5f);
  // Half a turn is 180 degrees in 5-degree steps, 36 triangles. Four is the minimum for any radial
  // fill, so more than four shows that the step count follows the angle.
  EXPECT_GT(image->GetMesh().TriangleCount(), 4);
  Sprite framed;
  framed.key = "ui/frame";
  framed.size = {64, 64};
  framed.border[0] = framed.border[1] = framed.border[2] = framed.border[3] = 16;
  image->SetSprite(bed.Scenes().Sprites().Define(framed));
  image->SetType(ImageType::Sliced);
  // The bottom and top borders shrink to share the height of 20, which leaves the middle row 0
  // tall. Its three quads of four vertices are dropped: 36 - 12 = 24.
  EXPECT_EQ(image->GetMesh().VertexCount(), 9 * 4 - 12) << "the bar is too thin for a middle row";
  // This goes to the RectTransform and not through an Image setter, so only GetMesh()'s comparison
  // of rectangles can notice it.
  image->GetRectTransform()->SetSizeDelta({200, 100});
  EXPECT_EQ(image->GetMesh().VertexCount(), 9 * 4) << "a new rectangle rebuilds the mesh";
}

// The runs split at each change of style: "Hi ", "bold", a space, "red", a space, "link", then the
// sprite as run 6. The sprite adds no characters to the plain text, and the unknown tag stays in
// it.
TEST(RichText, ParsesTheTagsItKnowsAndKeepsTheOthers) {
  const ParsedText parsed =
      ParseRichText("Hi <b>bold</b> <color=#FF000080>red</color> <link=\"help\">link</link><sprite name=\"coin\"> <foo>");
  EXPECT_EQ(parsed.plain, "Hi bold red link <foo>");
  ASSERT_EQ(parsed.linkIds, (std::vector<std::string>{"help"}));
  ASSERT_GE(parsed.runs.size(), 7u);
  EXPECT_TRUE(parsed.runs[1].style.bold);
  ASSERT_TRUE(parsed.runs[3].style.color.has_value());
  // The last two of the eight hex digits are alpha: 80 is 128 of 255.
  EXPECT_NEAR(parsed.runs[3].style.color->a, 128 / 255.0f, 1e-5);
  // The style holds an index into linkIds, so 0 means "help".
  EXPECT_EQ(parsed.runs[5].style.link, 0);
  EXPECT_EQ(parsed.runs[6].sprite, "coin");
  // With false as second argument, even known tags stay in the text.
  EXPECT_EQ(ParseRichText("<b>not rich</b>", false).plain, "<b>not rich</b>");
  EXPECT_FALSE(ParseColor("#12345").has_value());
  EXPECT_EQ(ParseColor("white"), (core::Color{1, 1, 1, 1}));
}

TEST(RichText, AVerticalOffsetRaisesOrLowersItsRunInPixelsOrEms) {
  FixedTextMeasurer measurer;
  TextLayoutSettings settings;
  settings.rect = {0, 0, 400, 100};
  settings.fontSize = 20;
  const ParsedText parsed = ParseRichText("a<voffset=-0.5em>b</voffset><voffset=6>c</voffset>d<voffset=x>e");
  EXPECT_EQ(parsed.plain, "abcd<voffset=x>e") << "a value that is not a length keeps the tag as written";
  const TextLayout layout = LayoutText(parsed, settings, measurer);
  ASSERT_GE(layout.glyphs.size(), 4u);
  // The first letter has no offset, so its y is the reference for the others. Larger y is higher:
  // -0.5 em at size 20 is 10 lower, and a bare 6 is six pixels higher.
  const float line = layout.glyphs[0].rect.y;
  EXPECT_NEAR(layout.glyphs[1].rect.y, line - 10, 1e-3) << "half an em of 20 px down";
  EXPECT_NEAR(layout.glyphs[2].rect.y, line + 6, 1e-3);
  EXPECT_NEAR(layout.glyphs[3].rect.y, line, 1e-3) << "closed: back on the line";
}

TEST(RichText, WrapsAtSpacesAndAligns) {
  const ParsedText parsed = ParseRichText("aaaa bbbb cccc");
  FixedTextMeasurer measurer;  // 10 px per letter at size 10 / 0.55: use size 20 → 11 px, space 6 px
  TextLayoutSettings settings;
  settings.rect = {0, 0, 100, 100};
  settings.fontSize = 20;
  settings.alignment = {HorizontalAlignment::Right, VerticalAlignment::Top};
  const TextLayout layout = LayoutText(parsed, settings, measurer);
  EXPECT_EQ(layout.lineCount, 2) << "two words fit in 100 px (11 × 8 + 6 = 94), the third wraps";
  // Spaces have glyph boxes too: 0 to 3 are the first word, 4 the space and 5 to 8 the second
  // word, so 8 is the last letter of line one. Its right edge must touch 100 although a space
  // follows it in the text.
  const GlyphBox& lastOfFirstLine = layout.glyphs[8];
  EXPECT_NEAR(lastOfFirstLine.rect.x + lastOfFirstLine.rect.width, 100, 1e-3) << "right-aligned";
  EXPECT_EQ(layout.glyphs.back().line, 1);
  settings.wordWrap = false;
  // The whole text needs 12 × 11 + 2 × 6 = 144 px, so it stays on one line only because wrapping
  // is off.
  EXPECT_EQ(LayoutText(parsed, settings, measurer).lineCount, 1);
}

// Cameras and canvases are created in the opposite order to the one expected, so creation order
// alone cannot pass. The passes are First (depth 1), Second (depth 2) and the overlay.
TEST(DrawPasses, OrderCamerasThenTheirCanvasesThenTheOverlay) {
  TestBed bed;
  Image* overlayImage = nullptr;
  Image* high = nullptr;
  Image* low = nullptr;
  SpriteRenderer* near = nullptr;
  SpriteRenderer* far = nullptr;
  bed.Load([&](SceneBuilder& b) {
    Camera& second = b.AddCamera("Second", {.depth = 2});
    Camera& first = b.AddCamera("First", {.depth = 1});
    Canvas& overlay = b.AddCanvas("Overlay");
    overlayImage = &b.AddImage(overlay.GetGameObject(), "Top", UiRect::Stretch());
    Canvas& a = b.AddCanvas("High", {.camera = &first, .sortingOrder = 5});
    Canvas& c = b.AddCanvas("Low", {.camera = &first, .sortingOrder = 1});
    high = &b.AddImage(a.GetGameObject(), "H", UiRect::Stretch());
    low = &b.AddImage(c.GetGameObject(), "L", UiRect::Stretch());
    GameObject& n = b.Object("Near");
    n.GetTransform().SetLocalPosition({0, 0, 1});
    near = &n.AddComponent<SpriteRenderer>();
    GameObject& f = b.Object("Far");
    f.GetTransform().SetLocalPosition({0, 0, 5});
    far = &f.AddComponent<SpriteRenderer>();
    f.SetLayer(3);
    // Bit 3 alone lets through layer 3, where only Far was put. First keeps its mask and still
    // sees both sprites.
    second.SetCullingMask(1u << 3);
    // The group sits on the Low canvas's own object and so applies to the image below it.
    CanvasGroup& half = b.AddCanvasGroup(c.GetGameObject(), 0.5f);
    (void)half;
  });
  std::vector<DrawPass> passes;
  CollectDrawPasses(*bed.Scenes().ActiveScene(), passes);
  ASSERT_EQ(passes.size(), 3u);
  ASSERT_EQ(passes[0].items.size(), 4u);
  // Drawing from far to near lets the nearer sprite cover the farther one.
  EXPECT_EQ(passes[0].items[0].component, far) << "farthest world sprite first";
  EXPECT_EQ(passes[0].items[1].component, near);
  EXPECT_EQ(passes[0].items[2].component, low) << "then the camera's canvases by sorting order";
  EXPECT_FLOAT_EQ(passes[0].items[2].groupAlpha, 0.5f) << "canvas-group alpha carried apart";
  EXPECT_FLOAT_EQ(passes[0].items[2].color.a, 1.0f) << "the graphic's own colour";
  EXPECT_EQ(passes[0].items[3].component, high);
  ASSERT_EQ(passes[1].items.size(), 1u) << "the second camera sees only layer 3";
  EXPECT_EQ(passes[1].items[0].component, far);
  // The overlay belongs to no camera, and a null camera marks its pass.
  EXPECT_EQ(passes[2].camera, nullptr);
  ASSERT_EQ(passes[2].items.size(), 1u);
  EXPECT_EQ(passes[2].items[0].component, overlayImage);
}

// The front box is turned by 45 degrees and shifted to x = 0.4, so it covers the points where |x -
// 0.4| + |y| is at most 0.707. The central ray at x = 0 is inside it, as it is inside the back
// box.
TEST(Physics, TheRayHitsTheNearestColliderWhereItIsDrawn) {
  TestBed bed;
  BoxCollider* front = nullptr;
  BoxCollider* back = nullptr;
  Camera* camera = nullptr;
  Scene& scene = bed.Load([&](SceneBuilder& b) {
    camera = &b.AddCamera("Board", {.orthographicSize = 5});
    GameObject& cellA = b.Object("A");
    cellA.GetTransform().SetLocalPosition({0, 0, 2});
    back = &cellA.AddComponent<BoxCollider>();
    GameObject& cellB = b.Object("B");
    cellB.GetTransform().SetLocalPosition({0.4f, 0, 1});
    cellB.GetTransform().SetLocalEulerAngles({0, 0, 45});
    front = &cellB.AddComponent<BoxCollider>();
  });
  const Vector2 centre{540, 960};
  auto hit = Physics::Raycast(scene, camera->ScreenPointToRay(centre), 100);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, front);
  // The front face is at z = 1 - 0.5 = 0.5, which is 10.5 from a camera at z = -10. The ray starts
  // on the near plane, so that distance comes off.
  EXPECT_NEAR(hit->distance, 10.5f - camera->NearClipPlane(), 1e-3);
  // Right of the rotated box's corner (0.4 + 0.707) but still on the back one? No: the back box ends at 0.5.
  const Vector3 world = camera->WorldToScreenPoint({1.0f, 0.45f, 0});
  // The point (1, 0.45) lies within the turned box's upright bounds, which reach x = 1.107 and y =
  // 0.707, but 0.6 + 0.45 = 1.05 is over 0.707. Testing the bounds instead of the turned shape
  // would report a hit.
  hit = Physics::Raycast(scene, camera->ScreenPointToRay({world.x, world.y}), 100);
  EXPECT_FALSE(hit.has_value()) << "outside the rotated square's corner and beyond the other box";
  // A disabled collider must let the ray pass to the one behind it.
  front->SetEnabled(false);
  hit = Physics::Raycast(scene, camera->ScreenPointToRay(centre), 100);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, back);
  EXPECT_FALSE(Physics::Raycast(scene, camera->ScreenPointToRay(centre), 5).has_value()) << "beyond the ray's length";
}

TEST(Physics, ABoxScaledToNothingIsNeverHit) {
  TestBed bed;
  BoxCollider* shrunk = nullptr;
  Camera* camera = nullptr;
  Scene& scene = bed.Load([&](SceneBuilder& b) {
    camera = &b.AddCamera("Board", {.orthographicSize = 5});
    GameObject& gone = b.Object("Gone");
    gone.GetTransform().SetLocalPosition({3, 3, 0});
    shrunk = &gone.AddComponent<BoxCollider>();
    // This unit box at the origin gives the central ray something to hit, so the test can tell a
    // right hit from a wrong one.
    b.Object("Cell").AddComponent<BoxCollider>();
  });
  // Scaling happens after loading, so the raycast has to use the current transform. A zero scale
  // has no inverse, which matters to a test done in the box's local space.
  shrunk->GetTransform().SetLocalScale({0, 0, 0});
  auto hit = Physics::Raycast(scene, camera->ScreenPointToRay({540, 960}), 100);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NE(hit->collider, shrunk) << "a shrunk box far from the ray took the touch";
  const Vector3 at = camera->WorldToScreenPoint({3, 3, 0});
  // This ray passes right through the shrunk box's position, far outside the other box, and must
  // still find nothing.
  EXPECT_FALSE(Physics::Raycast(scene, camera->ScreenPointToRay({at.x, at.y}), 100).has_value());
}

}  // namespace
}  // namespace engine::scene
