// Sprites by key: unknown keys give none, sprite and atlas documents, loads that can fail.
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/io/asset_loader.h"
#include "engine/io/files.h"
#include "engine/io/json_parse.h"
#include "engine/scene/graphic.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/test_bed.h"

namespace engine::scene {
namespace {

using engine::testing::TestBed;
using nlohmann::json;

TEST(SpriteCatalog, AnUnknownKeyIsNoSpriteWithOneWarning) {
  TestBed bed;
  Image* image = nullptr;
  bed.Log();
  bed.Load([&](SceneBuilder& b) {
    Canvas& canvas = b.AddCanvas("Main");
    image = &b.AddImage(canvas.GetGameObject(), "Missing", UiRect::Stretch(), "ui/never_defined");
    // Two images name the same undefined key, so a count of one warning tells once per key apart
    // from once per request.
    b.AddImage(canvas.GetGameObject(), "Again", UiRect::Stretch(), "ui/never_defined");
  });
  EXPECT_EQ(image->GetSprite(), nullptr) << "never an invented sprite";
  EXPECT_EQ(bed.Log().Count(core::LogLevel::Warning), 1u);
  EXPECT_TRUE(bed.Log().Contains("ui/never_defined"));
  SpriteCatalog& catalog = bed.Scenes().Sprites();
  // Find is the silent lookup, so it can show that the two failed requests left no placeholder
  // entry behind.
  EXPECT_EQ(catalog.Find("ui/never_defined"), nullptr) << "asking did not define it";
  Sprite defined;
  defined.key = "ui/never_defined";
  defined.size = {64, 32};
  const SpriteRef ref = catalog.Define(defined);
  // An earlier miss is not remembered as an answer: once the key is defined, Get returns the same
  // shared pointer that Define did.
  EXPECT_EQ(catalog.Get("ui/never_defined"), ref);
}

TEST(SpriteCatalog, ReadsSpriteAndAtlasDocuments) {
  SpriteCatalog catalog;
  SpriteRef sprite;
  ASSERT_TRUE(catalog.AddFromDocument("bg/forest", io::ParseJson(R"({"sprite": {"texture": "textures/forest.png",
      "size": [1080, 1920], "pixelsPerUnit": 50, "pivot": [0, 1], "border": [1, 2, 3, 4]}})"), &sprite));
  ASSERT_NE(sprite, nullptr);
  // A single sprite is filed under the asset key passed in, since its document carries no name.
  EXPECT_EQ(catalog.Find("bg/forest"), sprite);
  EXPECT_EQ(sprite->texture, "textures/forest.png");
  EXPECT_EQ(sprite->size, (core::Vector2{1080, 1920}));
  EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 50);
  EXPECT_EQ(sprite->pivot, (core::Vector2{0, 1}));
  // Borders are stored left, bottom, right, top, so index 3 of [1, 2, 3, 4] is the top.
  EXPECT_FLOAT_EQ(sprite->border[3], 4);

  SpriteAtlasRef atlas;
  // Sprite 1 leaves out size and takes 128 by 64 from its rect; sprite 2 has a rect as large but
  // sets its own size, which must win at 256 by 128.
  ASSERT_TRUE(catalog.AddFromDocument("atlases/levels", io::ParseJson(R"({"atlas": "Levels", "texture": "t/levels.png",
      "sprites": {"1": {"rect": [0, 0, 128, 64]}, "2": {"rect": [128, 0, 128, 64], "size": [256, 128]}}})"), nullptr, &atlas));
  ASSERT_NE(atlas, nullptr);
  // An atlas is filed under the name inside the document, Levels, and not under the asset key
  // atlases/levels.
  EXPECT_EQ(catalog.FindAtlas("Levels"), atlas);
  EXPECT_EQ(atlas->SpriteCount(), 2u);
  const SpriteRef one = atlas->GetSprite("1");
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->size, (core::Vector2{128, 64})) << "the rect's size by default";
  EXPECT_EQ(one->texture, "t/levels.png");
  EXPECT_EQ(one->atlas, "Levels");
  EXPECT_EQ(atlas->GetSprite("2")->size, (core::Vector2{256, 128}));
  EXPECT_EQ(atlas->GetSprite("3"), nullptr);
  EXPECT_EQ(catalog.FindAtlas("Shop"), nullptr);
}

TEST(SpriteCatalog, RefusesMalformedDocumentsAndChangesNothing) {
  // Between them the entries break the document's shape, an array's length, an element's type, the
  // range of float (1e300), the sign of a size or border, a scale above zero and a non-empty atlas
  // name. The last mixes a good sprite with a rect of three numbers, so the atlas must be refused
  // as a whole.
  const char* documents[] = {
      R"([1, 2])",
      R"({"image": "x.png"})",
      R"({"sprite": {"size": [10]}})",
      R"({"sprite": {"size": [10, "wide"]}})",
      R"({"sprite": {"size": [1e300, 10]}})",
      R"({"sprite": {"size": [-1, 10]}})",
      R"({"sprite": {"border": [0, -2, 0, 0]}})",
      R"({"sprite": {"pixelsPerUnit": 0}})",
      R"({"sprite": {"texture": 7}})",
      R"({"atlas": "", "sprites": {}})",
      R"({"atlas": "A", "sprites": []})",
      R"({"atlas": "A", "sprites": {"ok": {"rect": [0, 0, 1, 1]}, "bad": {"rect": [0, 0, 1]}}})",
  };
  for (const char* text : documents) {
    SCOPED_TRACE(text);
    // A fresh catalog for each document keeps one case from affecting the lookups of the next.
    SpriteCatalog catalog;
    const io::IoStatus status = catalog.AddFromDocument("k", io::ParseJson(text));
    ASSERT_FALSE(status);
    EXPECT_EQ(status.Error().kind, io::IoErrorKind::InvalidData);
    EXPECT_NE(status.Error().message.find("'k'"), std::string::npos) << "names the asset";
    EXPECT_EQ(catalog.Find("k"), nullptr);
    EXPECT_EQ(catalog.FindAtlas("A"), nullptr);
  }
}

TEST(SpriteCatalog, LoadsByKeyThroughTheAssetLoaderAndReportsFailures) {
  TestBed bed;
  const auto root = bed.DataFolder();
  ASSERT_TRUE(io::WriteTextFileAtomically(root / "bg.json", R"({"sprite": {"size": [4, 2]}})"));
  ASSERT_TRUE(io::WriteTextFileAtomically(root / "atlas.json", R"({"atlas": "Shop", "sprites": {"coin": {"rect": [0, 0, 8, 8]}}})"));
  ASSERT_TRUE(io::WriteTextFileAtomically(root / "bad.json", R"({"sprite": {"pixelsPerUnit": -1}})"));
  ASSERT_TRUE(io::WriteTextFileAtomically(root / "manifest.json", R"({
      "bg/sky": {"file": "bg.json", "kind": "json"},
      "atlases/shop": {"file": "atlas.json", "kind": "json"},
      "bg/bad": {"file": "bad.json", "kind": "json"},
      "bg/missing": {"file": "none.json", "kind": "json"}})"));
  auto loader = io::AssetLoader::FromManifestFiles({root / "manifest.json"}, bed.Loop());
  ASSERT_TRUE(loader) << loader.Error().message;
  SpriteCatalog& catalog = bed.Scenes().Sprites();
  struct Case {
    const char* key;
    bool succeeds;
  };
  // The failures come from three stages: bg/bad is read but has a negative pixelsPerUnit,
  // bg/missing is in the manifest but its file was never written, and bg/not_in_manifest has no
  // entry at all.
  for (const Case& c : {Case{"bg/sky", true}, Case{"atlases/shop", true}, Case{"bg/bad", false},
                        Case{"bg/missing", false}, Case{"bg/not_in_manifest", false}}) {
    SCOPED_TRACE(c.key);
    auto handle = catalog.LoadAsync(*loader.Value(), c.key);
    bool called = false;
    // Storing IsDone() instead of true checks two things at once: that the callback ran, and that
    // the handle was already marked done when it did.
    handle->OnCompleted([&](SpriteHandle& done) { called = done.IsDone(); });
    ASSERT_TRUE(bed.RunUntil([&] { return handle->IsDone(); }));
    EXPECT_TRUE(called);
    EXPECT_EQ(handle->Succeeded(), c.succeeds) << handle->Error();
    if (!c.succeeds) {
      EXPECT_FALSE(handle->Error().empty());
      EXPECT_EQ(handle->GetSprite(), nullptr);
      EXPECT_EQ(catalog.Find(c.key), nullptr) << "a failed load defines nothing";
    }
  }
  // The loop's local handles are gone by now, so these lookups show that the catalog itself keeps
  // what was loaded.
  ASSERT_NE(catalog.Find("bg/sky"), nullptr);
  EXPECT_EQ(catalog.Find("bg/sky")->size, (core::Vector2{4, 2}));
  ASSERT_NE(catalog.FindAtlas("Shop"), nullptr);
  EXPECT_NE(catalog.FindAtlas("Shop")->GetSprite("coin"), nullptr);
}

}  // namespace
}  // namespace engine::scene
