#include "ui/widgets/images/packaged_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <tuple>
#include <utility>

#include "engine/io/asset_loader.h"
#include "engine/scene/graphic.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/sprite.h"
#include "engine/testing/test_bed.h"

namespace Misc {
namespace {

using engine::scene::Image;
using engine::scene::SceneBuilder;
using engine::scene::UiRect;

constexpr engine::core::Color kFallback{0.9f, 0.7f, 0.2f, 1};

// A packaged picture's image: its fallback colour until the sprite has loaded, then the sprite untinted (or in
// the colour its owner set, when it keeps its colour); a sprite put on the image first stays; an unknown key
// leaves the fallback.
TEST(PackagedPicture, ShowsTheLoadedSpriteUnlessTheImageHasOneAndKeepsTheFallbackWithoutIt) {
  engine::testing::TestBed bed;
  const auto folder = bed.DataFolder();
  std::ofstream(folder / "coin.json") << R"({"sprite": {"texture": "coin.svg", "size": [128, 128]}})";
  std::ofstream(folder / "manifest.json") << R"({"icons/coins": {"file": "coin.json", "kind": "json"}})";
  auto loader = engine::io::AssetLoader::FromManifestFiles({folder / "manifest.json"}, bed.Loop());
  ASSERT_TRUE(loader.Ok());
  const auto own = bed.Scenes().Sprites().Define({.key = "own"});
  // Declared ahead of its load (a controller holds it): the load fills the same sprite.
  const auto ahead = bed.Scenes().Sprites().Define({.key = "icons/coins"});
  Image* shown = nullptr;
  Image* kept = nullptr;
  Image* unknown = nullptr;
  Image* coloured = nullptr;
  bed.Load(
      [&](SceneBuilder& b) {
        auto& canvas = b.AddCanvas("Menu").GetGameObject();
        const auto add = [&](const char* name, const char* key) {
          Image& image = b.AddImage(canvas, name, UiRect::At({}, {72, 72}), {}, kFallback);
          image.GetGameObject().AddComponent<PackagedPicture>().key = key;
          return &image;
        };
        shown = add("Coin", "icons/coins");
        kept = add("Own", "icons/coins");
        kept->SetSprite(own);
        unknown = add("Unknown", "icons/nowhere");
        coloured = add("Coloured", "icons/coins");
        coloured->GetGameObject().GetComponent<PackagedPicture>()->keepColour = true;
        // Without an image: only loaded into the catalog, for a text to show inline.
        b.Object("Inline", &canvas).AddComponent<PackagedPicture>().key = "icons/coins";
      },
      [&](engine::di::Container& c) {
        c.Bind<engine::io::IAssetLoader>().FromInstance(std::static_pointer_cast<engine::io::IAssetLoader>(loader.Value()));
      });
  EXPECT_EQ(shown->GetColor().g, kFallback.g) << "the fallback until the load completes";
  EXPECT_TRUE(ahead->texture.empty());
  ASSERT_TRUE(bed.RunUntil([&] { return shown->GetSprite() != nullptr; }, 200, std::chrono::microseconds(200)));
  EXPECT_EQ(shown->GetSprite(), bed.Scenes().Sprites().Find("icons/coins"));
  EXPECT_EQ(shown->GetSprite(), ahead);
  EXPECT_EQ(ahead->texture, "coin.svg");
  EXPECT_EQ(shown->GetColor().r, 1.f);
  EXPECT_EQ(shown->GetColor().b, 1.f);
  EXPECT_EQ(kept->GetSprite(), own);
  EXPECT_EQ(kept->GetColor().b, kFallback.b);
  ASSERT_TRUE(bed.RunUntil([&] { return coloured->GetSprite() != nullptr; }, 200, std::chrono::microseconds(200)));
  EXPECT_EQ(coloured->GetColor().b, kFallback.b) << "white art in its owner's colour";
  bed.RunFrames(5);
  EXPECT_EQ(unknown->GetSprite(), nullptr);
  EXPECT_EQ(unknown->GetColor().b, kFallback.b);
}

/// Left and right world edges of an object's rectangle.
std::pair<float, float> Span(const engine::scene::GameObject& object) {
  const auto corners = object.GetRectTransform()->GetWorldCorners();
  return {std::min(corners[0].x, corners[2].x), std::max(corners[0].x, corners[2].x)};
}

// The icon sits inside the button's left end and the words start after it, their right edge where it was,
// whether the label fills the button or has a box of its own; a label box already clear of the icon stays.
TEST(PlaceBeforeLabel, KeepsTheIconAndTheWordsApartInsideTheButton) {
  struct Case {
    const char* name;
    UiRect label;
  };
  for (const Case& c : {Case{"stretched label", UiRect::Stretch()}, Case{"inset label", UiRect::Stretch(10)},
                        Case{"fixed box", UiRect::At({-20, 0}, {300, 80})},
                        Case{"fixed box right of the icon", UiRect::At({100, 0}, {100, 80})}}) {
    engine::testing::TestBed bed;
    engine::scene::GameObject* button = nullptr;
    engine::scene::GameObject* label = nullptr;
    Image* icon = nullptr;
    float rightBefore = 0, leftBefore = 0;
    bed.Load([&](SceneBuilder& b) {
      auto& canvas = b.AddCanvas("Menu").GetGameObject();
      button = &b.Ui("Button", canvas, UiRect::At({50, 30}, {400, 120}));
      label = &b.AddText(*button, "Label", c.label, "Daily", 40).GetGameObject();
      b.Ui("Badge", *button, UiRect::At({150, 50}, {60, 40}));
      // As fractions of the button from its left edge: the canvas moves the whole menu once it is laid out.
      const auto [left, right] = Span(*button);
      const float width = right - left;
      leftBefore = (Span(*label).first - left) / width;
      rightBefore = (Span(*label).second - left) / width;
      icon = &AddPictureBeforeLabel(b, *button, "icons/daily", 72);
    });
    const auto [buttonLeft, buttonRight] = Span(*button);
    const auto [iconLeft, iconRight] = Span(icon->GetGameObject());
    const auto [labelLeft, labelRight] = Span(*label);
    EXPECT_GT(iconLeft, buttonLeft) << c.name;
    EXPECT_NEAR((iconRight - iconLeft) / (buttonRight - buttonLeft), 72.0f / 400, 1e-4f) << c.name;
    EXPECT_GT(labelLeft, iconRight) << c.name << ": the words after the icon";
    const float size = buttonRight - buttonLeft;
    EXPECT_GE((labelLeft - buttonLeft) / size, leftBefore - 1e-4f) << c.name << ": never further left than before";
    EXPECT_NEAR((labelRight - buttonLeft) / size, rightBefore, 1e-4f) << c.name << ": the right edge kept";
    EXPECT_EQ(icon->GetGameObject().GetTransform().GetSiblingIndex(), label->GetTransform().GetSiblingIndex() + 1)
        << c.name << ": drawn after the label, before the badge laid over the face";
    EXPECT_FALSE(icon->RaycastTarget()) << c.name;
  }
}


}  // namespace
}  // namespace Misc
