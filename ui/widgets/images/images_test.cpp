/*
 * Checks the image components through the meshes they build, the points they accept and the pixels
 * they finally show. Most tests are tables of cases: each row gets a fresh ImageBed, sets
 * properties on its one component and compares vertices or sizes with numbers worked out by hand.
 * The alpha tests swap in a small texture reader, and the last test writes a real PNG and reads
 * back a rendered picture.
 */
#include "ui/widgets/images/images.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/canvas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/texture_reader.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "foundations/result/argument_errors.h"
#include "ui/widgets/shapes/offscreen_test_kit.h"

namespace Misc {
namespace {

using engine::core::Vector2;
using engine::scene::SceneBuilder;
using engine::scene::UiRect;
using Common::UI::testkit::Rgb;

// Borders are given as left, bottom, right, top in pixels. The texture is not set here, so tests
// that need one assign it themselves.
std::shared_ptr<engine::scene::Sprite> MakeSprite(Vector2 size, std::array<float, 4> border = {0, 0, 0, 0},
                                                  float pixelsPerUnit = 100) {
  auto sprite = std::make_shared<engine::scene::Sprite>();
  sprite->key = "Frame";
  sprite->size = size;
  sprite->pixelsPerUnit = pixelsPerUnit;
  for (int i = 0; i < 4; ++i) sprite->border[i] = border[size_t(i)];
  return sprite;
}

/// One component of type T in a rectangle of `size` under a canvas whose
/// scaler has `referencePixels` pixels per unit.
template <class T>
struct ImageBed {
  // Declared before image because the component lives in the bed's scene; the pointer is valid
  // only as long as the bed is.
  engine::testing::TestBed bed;
  T* image = nullptr;
  explicit ImageBed(Vector2 size = {100, 100}, float referencePixels = 100) {
    bed.Load([&](SceneBuilder& b) {
      auto& canvas = b.AddCanvas("Menu");
      // The scaler is changed before the component is created, so the first mesh already sees the
      // wanted reference.
      if (auto* scaler = canvas.GetGameObject().GetComponent<engine::scene::CanvasScaler>()) {
        scaler->SetReferencePixelsPerUnit(referencePixels);
      }
      image = &b.Ui("Image", canvas.GetGameObject(), UiRect::At({}, size)).template AddComponent<T>();
    });
  }
  // One x per vertex in mesh order; for quads drawn by ImageBrovik every fourth value, from the
  // first, is a left edge.
  std::vector<float> Xs() const {
    std::vector<float> xs;
    for (const auto& v : image->GetMesh().Vertices()) xs.push_back(v.position.x);
    return xs;
  }
};

// Covers the setters first, then the loading path that bypasses them, and last which sprite the
// base image receives.
TEST(ImageBrovik, PropertiesKeepTheirRules) {
  ImageBed<ImageBrovik> s;
  ImageBrovik& image = *s.image;
  EXPECT_EQ(image.fillMethod(), ImageBrovik::FillMethod::Radial360);
  image.set_fillOrigin(2);
  image.set_fillMethod(ImageBrovik::FillMethod::Radial90);
  EXPECT_EQ(image.fillOrigin(), 0) << "reset even though 2 is valid for the new method";
  image.set_fillAmount(1.4f);
  EXPECT_FLOAT_EQ(image.fillAmount(), 1.f);
  image.set_fillAmount(-3);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.f);
  // The two thresholds are one stored value seen from both ends, so setting either must move the
  // other: 1 - 0.25 = 0.75 and 1 - 0.1 = 0.9.
  image.set_alphaHitTestMinimumThreshold(0.25f);
  EXPECT_FLOAT_EQ(image.eventAlphaThreshold(), 0.75f);
  image.set_eventAlphaThreshold(0.1f);
  EXPECT_FLOAT_EQ(image.alphaHitTestMinimumThreshold(), 0.9f);

  struct Stored {
    ImageBrovik::FillMethod method;
    int origin, loaded;
  };
  for (const Stored& row : {Stored{ImageBrovik::FillMethod::Horizontal, 2, 0}, Stored{ImageBrovik::FillMethod::Vertical, 1, 1},
                            Stored{ImageBrovik::FillMethod::Radial90, 3, 3}, Stored{ImageBrovik::FillMethod::Radial180, 4, 0},
                            Stored{ImageBrovik::FillMethod::Radial360, -1, 0}}) {
    // Written past the setters, so the origin and the amount of 1.5 stay out of range until
    // OnAfterDeserialize corrects them.
    image.SetStoredFill(row.method, row.origin, 1.5f);
    image.OnAfterDeserialize();
    EXPECT_EQ(image.fillOrigin(), row.loaded) << int(row.method) << " " << row.origin;
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.f);
  }

  auto sprite = MakeSprite({10, 10});
  auto other = MakeSprite({20, 20});
  image.set_sprite(sprite);
  image.set_overrideSprite(other);
  EXPECT_EQ(image.overrideSprite(), other) << "the override is drawn";
  // GetSprite belongs to the base image, so this shows that the setter has passed the override on.
  EXPECT_EQ(image.GetSprite(), other);
  // Clearing the override must bring back the sprite that was set before it.
  image.set_overrideSprite(nullptr);
  EXPECT_EQ(image.GetSprite(), sprite);
}

// Each row follows one multiplier through pixelsPerUnit, the preferred size and the native size,
// so a use that forgot it would fail in its own row.
TEST(ImageBrovik, TheMultiplierScalesThePixelsPerUnitInEveryUse) {
  struct Case {
    const char* name;
    float spritePixels, referencePixels, multiply;
    ImageBrovik::Type type;
    float pixelsPerUnit;
    Vector2 preferred;
  };
  // A 200 x 100 sprite with borders of 20 and 10 pixels.
  const Case cases[] = {
      {"as the standard image", 100, 100, 1, ImageBrovik::Type::Simple, 1, {200, 100}},
      {"doubled: half the size", 100, 100, 2, ImageBrovik::Type::Simple, 2, {100, 50}},
      {"sliced: the borders", 100, 100, 2, ImageBrovik::Type::Sliced, 2, {20, 10}},
      {"tiled: the borders", 100, 100, 1, ImageBrovik::Type::Tiled, 1, {40, 20}},
      {"a canvas of 50 pixels per unit", 100, 50, 1, ImageBrovik::Type::Simple, 2, {100, 50}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    ImageBed<ImageBrovik> s({300, 300}, row.referencePixels);
    s.image->ppuMultiply = row.multiply;
    // Asked before a sprite is set, when 100 stands in for its pixels per unit: a reference of 50
    // gives 100 / 50 = 2.
    EXPECT_FLOAT_EQ(s.image->pixelsPerUnit(), row.multiply * 100 / row.referencePixels) << "100 without a sprite";
    EXPECT_FLOAT_EQ(s.image->PreferredWidth(), 0.f);
    // From here the preferred size depends on the type: at 2 pixels per unit Simple asks for 200 /
    // 2 = 100, Sliced only for (20 + 20) / 2 = 20.
    s.image->set_sprite(MakeSprite({200, 100}, {20, 10, 20, 10}, row.spritePixels));
    s.image->set_type(row.type);
    EXPECT_FLOAT_EQ(s.image->pixelsPerUnit(), row.pixelsPerUnit);
    EXPECT_FLOAT_EQ(s.image->PreferredWidth(), row.preferred.x);
    EXPECT_FLOAT_EQ(s.image->PreferredHeight(), row.preferred.y);
    EXPECT_EQ(s.image->FlexibleWidth(), -1.f);
    EXPECT_TRUE(s.image->hasBorder());
    // The native size ignores the type, so the sliced and tiled rows also expect the full 200 x
    // 100 pixels over pixelsPerUnit.
    s.image->SetNativeSize();
    auto* rect = s.image->GetRectTransform();
    EXPECT_EQ(rect->AnchorMax(), rect->AnchorMin());
    EXPECT_FLOAT_EQ(rect->Rect().width, 200 / row.pixelsPerUnit);
    EXPECT_FLOAT_EQ(rect->Rect().height, 100 / row.pixelsPerUnit);
  }
}

// The border width on screen is read off the left edges of the bottom row, the first cells
// AddSliced draws.
TEST(ImageBrovik, SlicedBordersFollowTheMultiplierAndShrinkToFit) {
  struct Case {
    const char* name;
    Vector2 size;
    float multiply;
    std::array<float, 4> border;
    std::vector<float> firstRowXs;  // the left edges of the bottom row's cells
  };
  const Case cases[] = {
      {"20-pixel borders at multiplier 2 are 10 units", {100, 100}, 2, {20, 20, 20, 20}, {-50, -40, 40}},
      {"at multiplier 1, 20 units", {100, 100}, 1, {20, 20, 20, 20}, {-50, -30, 30}},
      {"too wide for 30 units: 15 each", {30, 100}, 1, {20, 20, 20, 20}, {-15, 0}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    ImageBed<ImageBrovik> s(row.size);
    // A plain field that marks nothing dirty, so it is set ahead of the setters that cause the
    // rebuild.
    s.image->ppuMultiply = row.multiply;
    s.image->set_type(ImageBrovik::Type::Sliced);
    s.image->set_sprite(MakeSprite({100, 100}, row.border));
    const auto xs = s.Xs();
    std::vector<float> lefts;
    // Each cell adds four vertices beginning with a left one, so cell i starts at 4 * i. The
    // 30-unit row lists two edges because its middle column has no width and is skipped.
    for (size_t i = 0; i < row.firstRowXs.size(); ++i) lefts.push_back(xs[i * 4]);
    EXPECT_EQ(lefts, row.firstRowXs);
  }
  ImageBed<ImageBrovik> plain({100, 50});
  plain.image->set_type(ImageBrovik::Type::Sliced);
  // A kept aspect would narrow the square sprite to 50 units and start at -25. The expected -50
  // shows that sliced images ignore the setting.
  plain.image->set_preserveAspect(true);
  plain.image->set_sprite(MakeSprite({10, 10}));
  EXPECT_EQ(plain.image->GetMesh().VertexCount(), 4) << "no border: one quad";
  EXPECT_EQ(plain.Xs().front(), -50.f) << "without keeping the aspect";
}

// Counts tiles through the vertices, four to a tile, then looks at a cut tile and at the limit.
TEST(ImageBrovik, TilesFollowTheMultiplierAndAreLimitedInNumber) {
  struct Case {
    const char* name;
    Vector2 size;
    float multiply;
    int tiles;
  };
  // A 10 x 10 pixel sprite: 10-unit tiles at multiplier 1.
  for (const Case& row : {Case{"4 x 2 tiles, the last column cut", {35, 20}, 1, 8}, Case{"half-size tiles", {35, 20}, 2, 28}}) {
    SCOPED_TRACE(row.name);
    ImageBed<ImageBrovik> s(row.size);
    s.image->ppuMultiply = row.multiply;
    s.image->set_type(ImageBrovik::Type::Tiled);
    s.image->set_sprite(MakeSprite({10, 10}));
    // At multiplier 2 a tile is 5 units, so 35 x 20 holds 7 x 4 = 28 tiles without a cut.
    EXPECT_EQ(s.image->GetMesh().VertexCount(), 4 * row.tiles);
  }
  ImageBed<ImageBrovik> cut({35, 10});
  cut.image->set_type(ImageBrovik::Type::Tiled);
  cut.image->set_sprite(MakeSprite({10, 10}));
  // The last vertex is the bottom right corner of the last tile. That tile has 5 of its 10 units
  // left, so its texture ends at 5 / 10.
  const auto& last = cut.image->GetMesh().Vertices().back();
  EXPECT_FLOAT_EQ(last.uv.x, 0.5f) << "the cut tile shows half the sprite";

  // One-unit tiles would need 25 million quads here. Enlarged tiles come to 127 x 127, or 64516
  // vertices, just under the limit.
  ImageBed<ImageBrovik> huge({5000, 5000});
  auto& log = huge.bed.Log();
  huge.image->set_type(ImageBrovik::Type::Tiled);
  huge.image->set_sprite(MakeSprite({1, 1}));
  EXPECT_LE(huge.image->GetMesh().VertexCount(), ImageBrovik::MaxTiledVertices);
  // The lower bound makes sure the tiles grow only about as far as needed, not to a handful of
  // large ones.
  EXPECT_GT(huge.image->GetMesh().VertexCount(), ImageBrovik::MaxTiledVertices / 2);
  // One message is expected although GetMesh has been called twice, so reading an unchanged mesh
  // must not build it again.
  EXPECT_EQ(log.Messages(engine::core::LogLevel::Error),
            (std::vector<std::string>{
                "Too many sprite tiles on Image \"Image\". The tile size will be increased. To remove the limit on the "
                "number of tiles, convert the Sprite to an Advanced texture, remove the borders, clear the Packing tag "
                "and set the Wrap mode to Repeat."}));
}

// The fan's vertices come in a known order: the centre, then the edge points from the start of the
// sweep to its end. Three positions thus pin down origin, direction and extent.
TEST(ImageBrovik, CornerAndEdgeRadialFillsSweepFromTheirOrigin) {
  struct Case {
    const char* name;
    ImageBrovik::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vector2 centre, first, last;
  };
  // A 100 x 100 rectangle from (-50, -50).
  const Case cases[] = {
      {"quarter from the bottom left, clockwise", ImageBrovik::FillMethod::Radial90, 0, true, 1, {-50, -50}, {-50, 50}, {50, -50}},
      {"half of it", ImageBrovik::FillMethod::Radial90, 0, true, 0.5f, {-50, -50}, {-50, 50}, {50, 50}},
      {"from the top right, counter-clockwise", ImageBrovik::FillMethod::Radial90, 2, false, 1, {50, 50}, {-50, 50}, {50, -50}},
      {"half round from the bottom", ImageBrovik::FillMethod::Radial180, 0, true, 0.5f, {0, -50}, {-50, -50}, {0, 50}},
      {"half round from the left, counter-clockwise", ImageBrovik::FillMethod::Radial180, 1, false, 1, {-50, 0}, {-50, -50}, {-50, 50}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    ImageBed<ImageBrovik> s;
    s.image->set_sprite(MakeSprite({10, 10}));
    s.image->set_type(ImageBrovik::Type::Filled);
    s.image->set_fillMethod(row.method);
    // Set after the method, because set_fillMethod puts the origin back to 0.
    s.image->set_fillOrigin(row.origin);
    s.image->set_fillClockwise(row.clockwise);
    s.image->set_fillAmount(row.amount);
    const auto vertices = s.image->GetMesh().Vertices();
    ASSERT_GE(vertices.size(), 3u);
    // A tolerance is needed since the edge points come from sines and cosines in float.
    auto expectAt = [](const engine::scene::Vertex& v, Vector2 p) {
      EXPECT_NEAR(v.position.x, p.x, 1e-3f);
      EXPECT_NEAR(v.position.y, p.y, 1e-3f);
    };
    expectAt(vertices[0], row.centre);
    expectAt(vertices[1], row.first);
    expectAt(vertices.back(), row.last);
  }
}

// Each row takes one branch of the hit test. The error count matters as much as the hit, since
// only the texture that cannot be read may log.
TEST(ImageBrovik, AlphaHitTestThresholds) {
  struct Case {
    const char* name;
    float threshold;
    bool withSprite;
    Vector2 point;
    bool hit;
    size_t errors;
  };
  // The image covers 490..590 x 910..1010 of the 1080 x 1920 screen.
  const Case cases[] = {
      {"0 always hits", 0, true, {540, 960}, true, 0},
      {"0 still misses outside", 0, true, {100, 100}, false, 0},
      {"above 1 never hits", 1.5f, true, {540, 960}, false, 0},
      {"without a sprite it hits", 0.5f, false, {540, 960}, true, 0},
      {"outside it misses", 0.5f, true, {100, 100}, false, 0},
      {"an unreadable texture is logged and hits", 0.5f, true, {540, 960}, true, 1},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    ImageBed<ImageBrovik> s;
    auto& log = s.bed.Log();
    s.bed.RunFrames(1);
    if (row.withSprite) s.image->set_sprite(MakeSprite({10, 10}));
    // Set directly, without the clamp that the fill amount has, so 1.5 stays as it is and reaches
    // the branch that never hits.
    s.image->set_alphaHitTestMinimumThreshold(row.threshold);
    EXPECT_EQ(s.image->Raycast(row.point, nullptr), row.hit);
    EXPECT_EQ(log.Count(engine::core::LogLevel::Error), row.errors);
  }
}

/// A 2 x 2 texture whose bottom-left texel alone is transparent.
class CornerHoleTexture final : public engine::scene::ITextureReader {
 public:
  // Only the one path has texels. Any other name goes to NoTextureReader, so a test that mistypes
  // the path does not silently get the hole.
  std::shared_ptr<const engine::scene::TextureAlpha> ReadAlpha(const std::string& texture, std::string& why) const override {
    if (texture != "textures/hole.png") return engine::scene::NoTextureReader().ReadAlpha(texture, why);
    // Width, height, then alpha bytes with the top row first: the third value, 0, is the bottom
    // left texel.
    return std::make_shared<engine::scene::TextureAlpha>(engine::scene::TextureAlpha{2, 2, {255, 255, 0, 255}});
  }
};

// Follows a screen point through the rectangle and the sprite's part of the texture to a blended
// alpha value.
TEST(ImageBrovik, AlphaHitTestReadsTheTexelUnderThePoint) {
  struct Case {
    const char* name;
    Vector2 point;
    bool rightHalfOnly;  ///< the sprite is the texture's right column
    bool hit;
  };
  // The image covers 490..590 x 910..1010; its bottom-left quarter is the hole.
  const Case cases[] = {
      {"bottom left: the hole", {495, 915}, false, false},
      {"top left", {495, 1005}, false, true},
      {"bottom right", {585, 915}, false, true},
      {"half way into the hole reads half its alpha", {540, 915}, false, false},
      {"a sprite of the right column has no hole", {540, 915}, true, true},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    ImageBed<ImageBrovik> s;
    s.bed.Scenes().SetTextureReader(std::make_shared<CornerHoleTexture>());
    auto& log = s.bed.Log();
    s.bed.RunFrames(1);
    auto sprite = MakeSprite({2, 2});
    sprite->texture = "textures/hole.png";
    // In texture pixels: x 1, width 1, height 2. The point half way across then reads u = (1 +
    // 0.5) / 2 = 0.75, the centre of the opaque column.
    if (row.rightHalfOnly) sprite->textureRect = {1, 0, 1, 2};
    s.image->set_sprite(sprite);
    // Just above one half on purpose. At (540, 915) the full texture blends 0 and 1 to 0.5, which
    // must miss, while the right column alone gives 1.
    s.image->set_alphaHitTestMinimumThreshold(0.6f);
    EXPECT_EQ(s.image->Raycast(row.point, nullptr), row.hit);
    EXPECT_EQ(log.Count(engine::core::LogLevel::Error), 0u);
  }
}

TEST(Image3Slices, ThreeSlicesKeepTheCapsInProportion) {
  // 200 x 50, pivot centred; a 100 x 100 sprite with left and right borders of 40 pixels: caps of 20 units.
  ImageBed<Image3Slices> s({200, 50});
  // The mode is a plain field, so it is set before the base setters that follow.
  s.image->sliceMode = Image3Slices::SliceMode::horizontalSlices;
  s.image->SetType(engine::scene::ImageType::Sliced);
  s.image->SetColor({1, 0.5f, 0, 1});
  s.image->SetSprite(MakeSprite({100, 100}, {40, 10, 40, 30}));
  const auto v = s.image->GetMesh().Vertices();
  ASSERT_EQ(v.size(), 8u);
  // The caps take 20 units off each end of -100..100. In the texture the cuts lie at 40 / 100 and
  // 1 - 40 / 100.
  const float xs[4] = {-100, -80, 80, 100};
  const float us[4] = {0, 0.4f, 0.6f, 1};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(v[size_t(2 * i)].position.x, xs[i]);
    EXPECT_FLOAT_EQ(v[size_t(2 * i)].position.y, 25.f) << "top first";
    EXPECT_FLOAT_EQ(v[size_t(2 * i + 1)].position.y, -25.f);
    EXPECT_FLOAT_EQ(v[size_t(2 * i)].uv.x, us[i]);
    EXPECT_FLOAT_EQ(v[size_t(2 * i)].uv.y, 1.f);
    EXPECT_EQ(v[size_t(2 * i)].color, (engine::core::Color{1, 0.5f, 0, 1}));
  }
  const auto indices = s.image->GetMesh().Indices();
  // The exact order is compared, so a change to the shared triangle table or its winding shows up
  // here.
  EXPECT_EQ((std::vector<uint32_t>(indices.begin(), indices.end())),
            (std::vector<uint32_t>{1, 0, 2, 1, 2, 3, 3, 2, 4, 3, 4, 5, 5, 4, 6, 5, 6, 7}));

  // Vertical: 50 wide, bottom cap from the top border (w x 30 / 100 = 15), top cap from the bottom one (5).
  ImageBed<Image3Slices> tall({50, 200});
  // The uneven borders, 10 at the bottom and 30 at the top, are what reveals which cap uses which.
  tall.image->sliceMode = Image3Slices::SliceMode::verticalSlices;
  tall.image->SetType(engine::scene::ImageType::Sliced);
  tall.image->SetSprite(MakeSprite({100, 100}, {40, 10, 40, 30}));
  const auto w = tall.image->GetMesh().Vertices();
  ASSERT_EQ(w.size(), 8u);
  // Bottom cap from -100 to -100 + 15, top cap from 100 - 5 to 100. The texture runs the other
  // way: 1, 1 - 30 / 100, 10 / 100, 0.
  const float ys[4] = {-100, -85, 95, 100};
  const float vs[4] = {1, 0.7f, 0.1f, 0};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(w[size_t(2 * i)].position.y, ys[i]);
    EXPECT_FLOAT_EQ(w[size_t(2 * i)].position.x, -25.f) << "left first";
    EXPECT_FLOAT_EQ(w[size_t(2 * i + 1)].position.x, 25.f);
    EXPECT_NEAR(w[size_t(2 * i)].uv.y, vs[i], 1e-6f) << "drawn upside down";
  }
}

// Two failures that are logged without a throw, then three images that leave the three-slice path
// early.
TEST(Image3Slices, WithoutSpriteOrBorderIsReportedAndNotDrawn) {
  struct Case {
    const char* name;
    std::shared_ptr<engine::scene::Sprite> sprite;
    const char* message;
  };
  const Case cases[] = {{"no sprite", nullptr, "No sprite"}, {"no border", MakeSprite({10, 10}), "No sprite border"}};
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    ImageBed<Image3Slices> s;
    auto& log = s.bed.Log();
    s.image->sliceMode = Image3Slices::SliceMode::horizontalSlices;
    s.image->SetType(engine::scene::ImageType::Sliced);
    s.image->SetSprite(row.sprite);
    EXPECT_EQ(s.image->GetMesh().VertexCount(), 0);
    // The message is compared as a whole list, so a second report for the same image would fail
    // too.
    EXPECT_EQ(log.Messages(engine::core::LogLevel::Exception), std::vector<std::string>{row.message});
  }
  ImageBed<Image3Slices> square;
  square.image->SetType(engine::scene::ImageType::Sliced);
  square.image->SetSprite(MakeSprite({10, 10}, {2, 2, 2, 2}));
  // Nine cells of four vertices, built by the base image since squareSlices is the default mode.
  EXPECT_EQ(square.image->GetMesh().VertexCount(), 36) << "the standard nine slices";
  ImageBed<Image3Slices> simple;
  // The mode counts only for the Sliced type, which this image never gets, so no missing border is
  // reported.
  simple.image->sliceMode = Image3Slices::SliceMode::horizontalSlices;
  simple.image->SetSprite(MakeSprite({10, 10}));
  EXPECT_EQ(simple.image->GetMesh().VertexCount(), 4) << "not sliced: the standard image";
  ImageBed<Image3Slices> odd;
  // A value outside the enumerators. It has no effect when assigned; the throw comes when the mesh
  // is built, and needs no sprite because the mode is checked first.
  odd.image->sliceMode = static_cast<Image3Slices::SliceMode>(7);
  odd.image->SetType(engine::scene::ImageType::Sliced);
  EXPECT_THROW(odd.image->GetMesh(), Brovik::Common::ArgumentOutOfRangeException);
}

TEST(AsyncImage, ShowsTheSpinnerUntilLoaded) {
  engine::testing::TestBed bed;
  AsyncImage* slot = nullptr;
  engine::scene::GameObject *spinner = nullptr, *picture = nullptr;
  bed.Load([&](SceneBuilder& b) {
    auto& root = b.Object("Slot");
    spinner = &b.Object("Spinner", &root);
    picture = &b.Object("Picture", &root);
    slot = &root.AddComponent<AsyncImage>();
    slot->spinnerRoot = &spinner->GetTransform();
    slot->imageRoot = &picture->GetTransform();
  });
  // The second false checks that a slot can go back to its spinner after it has shown a picture.
  for (bool loaded : {false, true, false}) {
    slot->SetLoaded(loaded);
    // ActiveSelf is each object's own switch, which is what SetLoaded sets.
    EXPECT_EQ(spinner->ActiveSelf(), !loaded);
    EXPECT_EQ(picture->ActiveSelf(), loaded);
  }
}

/// Writes a 6 x 6 PNG: a red ring two pixels wide round a blue 2 x 2 centre.
void WriteFrameTexture(const std::filesystem::path& file) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6, 6, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<uint32_t*>(s->pixels);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      const bool centre = x >= 2 && x < 4 && y >= 2 && y < 4;
      // The pitch is the row length in bytes; divided by the 4 bytes of a pixel it steps through a
      // uint32_t pointer, padding included.
      px[y * (s->pitch / 4) + x] = centre ? SDL_MapRGBA(s->format, 0, 0, 255, 255) : SDL_MapRGBA(s->format, 255, 0, 0, 255);
    }
  }
  // A fatal assertion requires a function returning void, and it leaves only this function: the
  // calling test goes on.
  ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

/// On a 300 x 100 screen: a sliced ImageBrovik whose 2-pixel borders are drawn
/// 10 units wide (multiplier 0.2) from x 0 to 100, and a horizontal
/// three-slice image 30 high whose caps are 10 units wide, from x 150 to 240.
TEST(Images, AreDrawnByTheDesktopRenderer) {
  // The screen matches the canvas's reference resolution of 300 x 100, so one unit is one pixel
  // and the coordinates below can be read directly.
  engine::testing::TestBed bed(engine::testing::TestBedOptions{.screenWidth = 300, .screenHeight = 100});
  // Written into the data folder that the picture is later given, under the name the sprite uses.
  WriteFrameTexture(bed.DataFolder() / "frame.png");
  auto frame = MakeSprite({6, 6}, {2, 2, 2, 2});
  frame->texture = "frame.png";
  bed.Load([&](SceneBuilder& b) {
    auto& canvas = b.AddCanvas("Menu", {.referenceResolution = {300, 100}});
    auto& sliced = b.Ui("Sliced", canvas.GetGameObject(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}}).AddComponent<ImageBrovik>();
    // 100 / 100 * 0.2 makes 0.2 pixels per unit, so a 2-pixel border is 2 / 0.2 = 10 units wide.
    sliced.ppuMultiply = 0.2f;
    sliced.set_type(ImageBrovik::Type::Sliced);
    sliced.set_sprite(frame);
    // At 30 units high the caps are 30 * 2 / 6 = 10 wide, without any multiplier. The image spans
    // y 35 to 65, so the samples at y 50 cross the sprite's middle rows.
    auto& three = b.Ui("Three", canvas.GetGameObject(), {{0, 0}, {0, 0}, {0, 0}, {150, 35}, {90, 30}}).AddComponent<Image3Slices>();
    three.sliceMode = Image3Slices::SliceMode::horizontalSlices;
    three.SetType(engine::scene::ImageType::Sliced);
    three.SetSprite(frame);
  });
  bed.RunFrames(1);
  // Draws the bed's active scene off screen at the same size, with textures looked up in the data
  // folder.
  Common::UI::testkit::OffscreenPicture picture(*bed.Scenes().ActiveScene(), 300, 100, bed.DataFolder());
  struct Pixel {
    const char* name;
    int x, y;
    Rgb expected;
  };
  const Pixel pixels[] = {
      {"sliced: inside the 10-unit border", 5, 50, {255, 0, 0}},
      {"sliced: just past the border", 14, 50, {0, 0, 255}},
      {"sliced: the centre", 50, 50, {0, 0, 255}},
      {"sliced: the top border", 50, 95, {255, 0, 0}},
      {"three slices: the left cap", 155, 50, {255, 0, 0}},
      {"three slices: the middle, mid-height", 195, 50, {0, 0, 255}},
      {"three slices: the right cap", 235, 50, {255, 0, 0}},
      {"outside", 270, 50, {0, 0, 0}},
  };
  for (const Pixel& p : pixels) {
    SCOPED_TRACE(p.name);
    const Rgb seen = picture.At(p.x, p.y);
    // A small tolerance per comparison leaves room for rounding in the renderer, while red, blue
    // and black stay far apart.
    EXPECT_TRUE(Common::UI::testkit::Near(seen, p.expected, 6)) << seen << " instead of " << p.expected;
  }
}

}  // namespace
}  // namespace Misc
