// The scene drawn by the software renderer onto a surface (no display), and
// sampled at known points: each case is one thing the drawing must get right.

#include "engine/render/scene_renderer.h"
#include "engine/render/texture_alpha_cache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/fonts.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/rect_mask.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/test_bed.h"

namespace engine::render {
namespace {

using core::Color;
using core::Vector2;
using scene::UiRect;

constexpr int kWidth = 270;
constexpr int kHeight = 480;

/// A right triangle over the lower-left half of its rectangle.
class Triangle : public scene::Graphic {
 protected:
  void OnPopulateMesh(scene::MeshBuilder& mesh) const override {
    const core::Rect r = GetGameObject().GetComponent<scene::RectTransform>()->Rect();
    const Color c = GetColor();
    const int a = mesh.AddVertex({r.x, r.y, 0}, c);
    const int b = mesh.AddVertex({r.x + r.width, r.y, 0}, c);
    const int d = mesh.AddVertex({r.x, r.y + r.height, 0}, c);
    mesh.AddTriangle(a, b, d);
  }
};

struct Rgb {
  int r, g, b;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) { return out << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

class SurfaceTarget {
 public:
  SurfaceTarget() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  }
  ~SurfaceTarget() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  SDL_Renderer* Renderer() const { return renderer_; }
  /// The pixel whose lower-left corner is the scene point (x, y).
  Rgb At(int x, int y) const {
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + (kHeight - 1 - y) * surface_->pitch;
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
    uint8_t r, g, b, a;
    SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
    return {r, g, b};
  }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

/// Writes a 2 × 2 PNG: green and white on top, red and blue below.
void WriteQuadTexture(const std::filesystem::path& file) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<uint32_t*>(s->pixels);
  const int stride = s->pitch / 4;
  px[0] = SDL_MapRGBA(s->format, 0, 255, 0, 255);
  px[1] = SDL_MapRGBA(s->format, 255, 255, 255, 255);
  px[stride] = SDL_MapRGBA(s->format, 255, 0, 0, 255);
  px[stride + 1] = SDL_MapRGBA(s->format, 0, 0, 255, 255);
  ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

/// Writes a 6 × 6 PNG: a red ring two pixels wide round a blue 2 × 2 centre.
void WriteFrameTexture(const std::filesystem::path& file) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6, 6, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<uint32_t*>(s->pixels);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      const bool centre = x >= 2 && x < 4 && y >= 2 && y < 4;
      px[y * (s->pitch / 4) + x] = centre ? SDL_MapRGBA(s->format, 0, 0, 255, 255) : SDL_MapRGBA(s->format, 255, 0, 0, 255);
    }
  ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

struct PixelCase {
  const char* name;
  Vector2 point;  ///< scene pixels from the bottom-left
  Rgb expected;
};

class SceneRendererTest : public ::testing::TestWithParam<PixelCase> {
 protected:
  static void SetUpTestSuite() {
    bed_ = new testing::TestBed(testing::TestBedOptions{.screenWidth = kWidth, .screenHeight = kHeight});
    fonts_ = new std::shared_ptr<FontLibrary>(std::make_shared<FontLibrary>());
    bed_->Scenes().SetTextMeasurer(std::make_shared<TtfTextMeasurer>(*fonts_));
    WriteQuadTexture(bed_->DataFolder() / "quad.png");
    scene::Sprite quad;
    quad.key = "Quad";
    quad.size = {2, 2};
    quad.texture = "quad.png";
    bed_->Scenes().Sprites().Define(quad);
    WriteFrameTexture(bed_->DataFolder() / "frame.png");
    scene::Sprite frame;
    frame.key = "Frame";
    frame.size = {6, 6};
    frame.texture = "frame.png";
    for (float& b : frame.border) b = 2;
    bed_->Scenes().Sprites().Define(frame);
    bed_->Load(BuildScene);
    bed_->RunFrames(2);
    target_ = new SurfaceTarget();
    SceneRenderer renderer(target_->Renderer(), **fonts_, bed_->DataFolder());
    renderer.Draw(*bed_->Scenes().ActiveScene(), kWidth, kHeight, {0, 0, 0, 1});
  }
  static void TearDownTestSuite() {
    delete target_;
    delete bed_;
    delete fonts_;
  }

  static void BuildScene(scene::SceneBuilder& b) {
    const scene::CanvasSettings design{.referenceResolution = {kWidth, kHeight}};
    // A camera whose viewport is the top-right eighth, cleared in grey.
    b.AddCamera("Camera", {.background = {0.25f, 0.25f, 0.25f, 1}, .clearFlags = scene::CameraClearFlags::SolidColor})
        .SetViewportRect({0.75f, 0.75f, 0.25f, 0.25f});

    // Built first, drawn last: its sorting order is above the other canvas's.
    scene::CanvasSettings front = design;
    front.sortingOrder = 1;
    scene::Canvas& top = b.AddCanvas("Front", front);
    b.AddImage(top.GetGameObject(), "Cover", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {40, 40}}, {}, {0, 1, 1, 1});

    scene::Canvas& canvas = b.AddCanvas("Back", design);
    scene::GameObject& root = canvas.GetGameObject();
    // The lower-left quarter, and a badge hung from its top-right corner by its own.
    scene::Image& panel = b.AddImage(root, "Panel", {{0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {}, {1, 0, 0, 1});
    b.AddImage(panel.GetGameObject(), "Badge", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {40, 20}}, {}, {0, 0, 1, 1});
    b.AddImage(panel.GetGameObject(), "Hidden", UiRect::At({-40, -40}, {30, 30}), {}, {1, 1, 1, 1})
        .GetGameObject().SetActive(false);

    // The textured quad tinted yellow: 40 × 40 at (175, 340).
    b.AddImage(root, "Picture", UiRect::At({60, 120}, {40, 40}), "Quad", {1, 1, 0, 1});

    // A sliced frame 60 × 50 at (10, 425): its 2-pixel borders drawn 10 units wide.
    scene::Image& sliced = b.AddImage(root, "Sliced", UiRect::At({-95, 210}, {60, 50}), "Frame");
    sliced.SetType(scene::ImageType::Sliced);
    sliced.SetPixelsPerUnitMultiplier(0.2f);

    // A triangle mesh from the bottom centre, pivot at its lower-left: (155, 20) to (255, 120).
    scene::GameObject& meshObject = b.Ui("Mesh", root, {{0.5f, 0}, {0.5f, 0}, {0, 0}, {20, 20}, {100, 100}});
    meshObject.AddComponent<Triangle>().SetColor({1, 0, 1, 1});

    // A 40 × 40 mask at (35, 370) over a 100 × 100 orange image.
    scene::GameObject& mask = b.Ui("Mask", root, UiRect::At({-80, 150}, {40, 40}));
    mask.AddComponent<scene::RectMask2D>();
    b.AddImage(mask, "Masked", UiRect::At({0, 0}, {100, 100}), {}, {1, 0.5f, 0, 1});

    // White at half group alpha over black: 40 × 40 at (195, 160).
    scene::GameObject& faded = b.Ui("Faded", root, UiRect::At({80, -60}, {40, 40}));
    b.AddCanvasGroup(faded, 0.5f);
    b.AddImage(faded, "FadedImage", UiRect::Stretch(), {}, {1, 1, 1, 1});

    // A bar 60 × 10 turned a quarter round about its centre (60, 180).
    b.AddImage(root, "Bar", UiRect::At({-75, -60}, {60, 10}), {}, {0, 1, 0, 1})
        .GetGameObject().GetComponent<scene::RectTransform>()->SetRotationZ(90);

    // Two full blocks, the first green by markup, the second in the text's white, then the frame inline
    // (red round a blue centre): 160 × 60 at (55, 250).
    label_ = &b.AddText(root, "Label", UiRect::At({0, 40}, {160, 60}),
                        "<color=#00FF00>\u2588</color>\u2588<sprite name=\"Frame\">", 40);
    label_->SetColor({1, 1, 1, 1});
  }

  /// The centre of a glyph's ink in scene pixels (the text's canvas is at scale 1, unrotated).
  static Vector2 GlyphPoint(int index) {
    const scene::Text* label = label_;
    const scene::TextLayout& layout = label->Layout();
    const scene::GlyphBox& box = layout.glyphs.at(size_t(index));
    const core::Vector3 local{box.rect.x + box.rect.width / 2, layout.lines.at(0).baseline + 0.3f * layout.fontSize, 0};
    const core::Vector3 world = label->GetGameObject().GetComponent<scene::RectTransform>()->LocalToWorld().Apply(local);
    return {world.x, world.y};
  }

  static testing::TestBed* bed_;
  static std::shared_ptr<FontLibrary>* fonts_;
  static SurfaceTarget* target_;
  static scene::Text* label_;
};

testing::TestBed* SceneRendererTest::bed_ = nullptr;
std::shared_ptr<FontLibrary>* SceneRendererTest::fonts_ = nullptr;
SurfaceTarget* SceneRendererTest::target_ = nullptr;
scene::Text* SceneRendererTest::label_ = nullptr;

void ExpectNear(const Rgb& actual, const Rgb& expected, const std::string& where) {
  const int tolerance = 4;
  EXPECT_TRUE(std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
              std::abs(actual.b - expected.b) <= tolerance)
      << where << ": drew " << actual << ", expected " << expected;
}

TEST_P(SceneRendererTest, DrawsAtPoint) {
  const PixelCase& c = GetParam();
  ExpectNear(target_->At(int(c.point.x), int(c.point.y)), c.expected, c.name);
}

constexpr Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kCyan{0, 255, 255},
    kYellow{255, 255, 0}, kMagenta{255, 0, 255}, kOrange{255, 128, 0}, kGrey{64, 64, 64}, kHalf{128, 128, 128};

INSTANTIATE_TEST_SUITE_P(
    TestScene, SceneRendererTest,
    ::testing::Values(
        PixelCase{"StretchedPanel", {100, 100}, kRed},
        PixelCase{"OutsidePanel", {140, 200}, kBlack},
        PixelCase{"BadgeByAnchorAndPivot", {87, 212}, kBlue},
        PixelCase{"BadgeEndsAtItsOffset", {127, 212}, kRed},
        PixelCase{"InactiveNotDrawn", {40, 140}, kRed},
        PixelCase{"TextureTopLeftGreen", {180, 375}, kGreen},
        PixelCase{"TextureTopRightTintedYellow", {210, 375}, kYellow},
        PixelCase{"TextureBottomLeftRed", {180, 345}, kRed},
        PixelCase{"TextureBottomRightBlueTintedBlack", {210, 345}, kBlack},
        PixelCase{"SlicedCentreStretches", {25, 450}, kBlue},
        PixelCase{"SlicedSideKeepsBorderWidth", {15, 450}, kRed},
        PixelCase{"SlicedTopBorder", {40, 472}, kRed},
        PixelCase{"SlicedCorner", {65, 430}, kRed},
        PixelCase{"MeshInside", {165, 30}, kMagenta},
        PixelCase{"MeshOutsideHypotenuse", {235, 100}, kBlack},
        PixelCase{"MaskInside", {55, 390}, kOrange},
        PixelCase{"MaskClipsAbove", {55, 415}, kBlack},
        PixelCase{"MaskClipsLeft", {30, 390}, kBlack},
        PixelCase{"CanvasGroupHalfAlpha", {215, 180}, kHalf},
        PixelCase{"RotatedBarUp", {60, 205}, kGreen},
        PixelCase{"RotatedBarNotAcross", {85, 180}, kRed},
        PixelCase{"SortingOrderFrontOnTop", {20, 20}, kCyan},
        PixelCase{"CameraViewportCleared", {260, 470}, kGrey},
        PixelCase{"OutsideCameraViewport", {195, 470}, kBlack}),
    [](const ::testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.name); });

TEST_F(SceneRendererTest, RichTextColourPerRun) {
  const Vector2 first = GlyphPoint(0);
  const Vector2 second = GlyphPoint(1);
  ASSERT_GT(second.x, first.x);
  ExpectNear(target_->At(int(first.x), int(first.y)), kGreen, "markup colour");
  ExpectNear(target_->At(int(second.x), int(second.y)), {255, 255, 255}, "text colour");
}

TEST_F(SceneRendererTest, AnInlineSpriteIsDrawnInItsOwnColoursOnTheLine) {
  const Vector2 block = GlyphPoint(1);
  const Vector2 sprite = GlyphPoint(2);
  ASSERT_GT(sprite.x, block.x);
  ExpectNear(target_->At(int(sprite.x), int(sprite.y)), kBlue, "the frame's centre, untinted by the text");
  ExpectNear(target_->At(int(sprite.x), int(sprite.y) + 18), kRed, "the frame's top border");
}

// A still scene is recorded but not drawn again; any change to what it draws,
// or a forced frame (the window lost its pixels), draws it whole.
TEST(TextureAlphaCache, ReadsTheDecodedAlphaBackAndExplainsAnUnreadableTexture) {
  testing::TestBed bed;
  // 2 x 1: an opaque texel on the left, a transparent one on the right.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<uint32_t*>(s->pixels);
  px[0] = SDL_MapRGBA(s->format, 10, 20, 30, 255);
  px[1] = SDL_MapRGBA(s->format, 10, 20, 30, 0);
  ASSERT_EQ(IMG_SavePNG(s, (bed.DataFolder() / "half.png").string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
  TextureAlphaCache cache(bed.DataFolder());
  std::string why;
  const auto alpha = cache.ReadAlpha("half.png", why);
  ASSERT_NE(alpha, nullptr) << why;
  EXPECT_EQ(alpha->alpha, (std::vector<uint8_t>{255, 0}));
  EXPECT_FLOAT_EQ(alpha->Bilinear(0.1f, 0.5f), 1.0f);
  EXPECT_FLOAT_EQ(alpha->Bilinear(0.5f, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(alpha->Bilinear(0.9f, 0.5f), 0.0f);
  for (const char* unreadable : {"missing.png", "../outside.png"}) {
    why.clear();
    EXPECT_EQ(cache.ReadAlpha(unreadable, why), nullptr) << unreadable;
    EXPECT_NE(why.find(unreadable), std::string::npos) << why;
  }
}

// Drawn scaled down, as a window smaller than the scene's reference size shows it, the slices of a sliced frame
// meet wherever it stands: no pixel of the background shows through a seam of its red top border.
TEST(SceneRendererSliced, ItsSlicesMeetWhenTheSceneIsScaledIntoTheWindow) {
  testing::TestBed bed(testing::TestBedOptions{.screenWidth = kWidth, .screenHeight = kHeight});
  auto fonts = std::make_shared<FontLibrary>();
  WriteFrameTexture(bed.DataFolder() / "frame.png");
  scene::Sprite frame;
  frame.key = "Frame";
  frame.size = {6, 6};
  frame.texture = "frame.png";
  for (float& border : frame.border) border = 2;
  bed.Scenes().Sprites().Define(frame);
  constexpr float kScale = 0.65f;
  for (const float offset : {0.0f, 0.3f, 0.55f, 0.8f}) {
    SCOPED_TRACE(offset);
    bed.Load([&](scene::SceneBuilder& b) {
      scene::Canvas& canvas = b.AddCanvas("Canvas", {.referenceResolution = {kWidth, kHeight}});
      // 101.3 × 77.9, its borders 10 units wide, at a place that falls between pixels.
      scene::Image& sliced = b.AddImage(canvas.GetGameObject(), "Sliced", UiRect::At({offset, offset}, {101.3f, 77.9f}), "Frame");
      sliced.SetType(scene::ImageType::Sliced);
      sliced.SetPixelsPerUnitMultiplier(0.2f);
    });
    bed.RunFrames(2);
    SurfaceTarget target;
    SDL_RenderSetScale(target.Renderer(), kScale, kScale);
    SceneRenderer renderer(target.Renderer(), *fonts, bed.DataFolder());
    renderer.Draw(*bed.Scenes().ActiveScene(), kWidth, kHeight, {0, 0, 0, 1});
    // The middle of the top border, in the window's pixels (counted from the top), from end to end less a pixel.
    const float left = kWidth / 2.0f + offset - 101.3f / 2, right = left + 101.3f;
    const float top = kHeight / 2.0f - offset - 77.9f / 2;
    const int row = static_cast<int>((top + 5) * kScale);
    for (int x = static_cast<int>(std::ceil(left * kScale)) + 1; x < static_cast<int>(right * kScale) - 1; ++x) {
      ExpectNear(target.At(x, kHeight - 1 - row), kRed, "column " + std::to_string(x));
    }
  }
}

TEST(SceneRendererRedraw, DrawsOnlyWhenTheFrameChangesOrIsForced) {
  testing::TestBed bed(testing::TestBedOptions{.screenWidth = kWidth, .screenHeight = kHeight});
  auto fonts = std::make_shared<FontLibrary>();
  bed.Scenes().SetTextMeasurer(std::make_shared<TtfTextMeasurer>(fonts));
  scene::Image* panel = nullptr;
  scene::Text* label = nullptr;
  bed.Load([&](scene::SceneBuilder& b) {
    scene::Canvas& canvas = b.AddCanvas("Canvas", {.referenceResolution = {kWidth, kHeight}});
    panel = &b.AddImage(canvas.GetGameObject(), "Panel", UiRect::At({0, 0}, {100, 100}), {}, {1, 0, 0, 1});
    label = &b.AddText(canvas.GetGameObject(), "Label", UiRect::At({0, -150}, {200, 60}), "12", 40);
  });
  bed.RunFrames(2);
  SurfaceTarget target;
  SceneRenderer renderer(target.Renderer(), *fonts, bed.DataFolder());
  const scene::Scene& scene = *bed.Scenes().ActiveScene();
  // A sentinel colour painted between frames shows whether a frame was drawn.
  auto paintSentinel = [&] {
    SDL_SetRenderDrawColor(target.Renderer(), 0, 0, 255, 255);
    SDL_RenderClear(target.Renderer());
  };
  const int cx = kWidth / 2, cy = kHeight / 2;

  ASSERT_TRUE(renderer.DrawIfChanged(scene, kWidth, kHeight, {0, 0, 0, 1}));
  ExpectNear(target.At(cx, cy), kRed, "first frame");
  paintSentinel();
  bed.RunFrames(3);
  EXPECT_FALSE(renderer.DrawIfChanged(scene, kWidth, kHeight, {0, 0, 0, 1}));
  ExpectNear(target.At(cx, cy), kBlue, "still frame not drawn");

  panel->SetColor({0, 1, 0, 1});
  bed.RunFrames(1);
  EXPECT_TRUE(renderer.DrawIfChanged(scene, kWidth, kHeight, {0, 0, 0, 1}));
  ExpectNear(target.At(cx, cy), kGreen, "recoloured panel");

  label->SetText("13");  // a timer's text ticking on
  bed.RunFrames(1);
  EXPECT_TRUE(renderer.DrawIfChanged(scene, kWidth, kHeight, {0, 0, 0, 1}));
  EXPECT_FALSE(renderer.DrawIfChanged(scene, kWidth, kHeight, {0, 0, 0, 1}));

  panel->GetGameObject().GetComponent<scene::RectTransform>()->SetAnchoredPosition({5, 0});  // a tween's step
  bed.RunFrames(1);
  EXPECT_TRUE(renderer.DrawIfChanged(scene, kWidth, kHeight, {0, 0, 0, 1}));

  EXPECT_TRUE(renderer.DrawIfChanged(scene, kWidth, kHeight, {0.5f, 0, 0, 1})) << "another background";
  paintSentinel();
  EXPECT_TRUE(renderer.DrawIfChanged(scene, kWidth, kHeight, {0.5f, 0, 0, 1}, true)) << "forced";
  ExpectNear(target.At(cx + 2, cy), kGreen, "forced frame drawn");
}

}  // namespace
}  // namespace engine::render
