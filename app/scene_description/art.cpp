#include "app/scene_description/art.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "engine/io/json_parse.h"
#include "engine/scene/game_object.h"
#include "engine/scene/graphic.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/text.h"
#include "engine/scene/transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/sprite.h"
#include "shared/look/look.h"
#include "ui/widgets/images/packaged_picture.h"
#include "ui/widgets/shapes/rounded_polygons.h"

namespace Lettora::Scripts::Runtime::SceneDescription::Art {

using namespace engine::scene;

Image& AddPicture(SceneBuilder& b, GameObject& parent, std::string name, const UiRect& rect, std::string_view key,
                  engine::core::Color fallback) {
  Image& image = b.AddImage(parent, std::move(name), rect, {}, fallback);
  image.SetRaycastTarget(false);
  image.SetPreserveAspect(true);
  ShowPicture(image, key);
  return image;
}

SpriteRef PictureAhead(SceneBuilder& b, std::string_view key) {
  SpriteCatalog& catalog = b.GetScene().Manager().Sprites();
  if (SpriteRef known = catalog.Find(key); known && !known->texture.empty()) return known;
  // The document is small: read now, so the sprite is whole before anything draws it (a sprite filled in
  // later would not redraw an image that already shows it).
  auto assets = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), b.GetScene().Manager().Loop());
  if (assets) {
    auto handle = assets.Value()->LoadAsync(key);
    handle->WaitForCompletion();
    if (handle->Succeeded()) {
      SpriteRef read;
      const nlohmann::json document = engine::io::ParseJsonOrDiscarded(handle->Text());
      if (catalog.AddFromDocument(key, document, &read) && read) return read;
    }
  }
  engine::core::Log::Warning("The picture \"" + std::string(key) + "\" is not packaged: a plain shape shows instead",
                             "SceneDescription");
  Sprite declared;
  declared.key = std::string(key);
  return catalog.Define(std::move(declared));
}

namespace {

GameObject* Child(GameObject& parent, std::string_view name) {
  Transform& t = parent.GetTransform();
  for (size_t i = 0; i < t.ChildCount(); ++i) {
    if (t.GetChild(i).GetGameObject().Name() == name) return &t.GetChild(i).GetGameObject();
  }
  return nullptr;
}

bool SameColour(engine::core::Color a, engine::core::Color b) {
  constexpr float kClose = 1.0f / 512;
  return std::abs(a.r - b.r) < kClose && std::abs(a.g - b.g) < kClose && std::abs(a.b - b.b) < kClose &&
         std::abs(a.a - b.a) < kClose;
}

void FrameEach(SceneBuilder& b, Transform& parent) {
  // The frame's corners are 64 units each way: a smaller panel would show them overlapping.
  constexpr float kSmallest = 160;
  for (size_t i = 0; i < parent.ChildCount(); ++i) {
    GameObject& object = parent.GetChild(i).GetGameObject();
    FrameEach(b, object.GetTransform());
    auto* shape = object.GetComponent<Common::UI::PolygonRoundCorner>();
    auto* rect = object.GetRectTransform();
    if (!shape || !rect || !SameColour(shape->ColorOne(), Look::Palette::kPanel) || Child(object, "Frame")) continue;
    const float shorter = std::min(rect->Rect().width, rect->Rect().height);
    if (shorter < kSmallest) continue;
    // The shape under the frame rounds its corners at least as much as the frame's outline (40 units), so no
    // corner of it shows outside the outline.
    const float round = std::min(0.5f, std::max(shape->TopLeftRoundEdges, 44 / (shorter / 2)));
    shape->TopLeftRoundEdges = shape->TopRightRoundEdges = shape->BottomLeftRoundEdges = shape->BottomRightRoundEdges = round;
    Image& frame = b.AddImage(object, "Frame", UiRect::Stretch(), {}, {1, 1, 1, 0});
    frame.SetRaycastTarget(false);
    frame.SetType(ImageType::Sliced);
    frame.GetGameObject().GetTransform().SetAsFirstSibling();
    ShowPicture(frame, kCardFrameSprite);
  }
}

}  // namespace

void FramePanels(SceneBuilder& b, GameObject& root) { FrameEach(b, root.GetTransform()); }

void PreloadInlinePictures(SceneBuilder& b) {
  GameObject& root = b.Object("InlinePictures");
  for (const std::string_view key : {kOptionsInlineSprite}) {
    b.Object(std::string(key), &root).AddComponent<Misc::PackagedPicture>().key = std::string(key);
  }
}

void ShowPicture(Image& image, std::string_view key) {
  auto* picture = image.GetGameObject().GetComponent<Misc::PackagedPicture>();
  if (!picture) picture = &image.GetGameObject().AddComponent<Misc::PackagedPicture>();
  picture->key = std::string(key);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription::Art
