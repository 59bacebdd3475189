/*
 * Shows a catalog sprite on an image once it is available, and lays such an image out beside a
 * button's label. Start uses a sprite that is already loaded, or begins a load whose completion
 * hands over to Show. The loader and the key have to be set before Start runs, because it gives up
 * without them.
 */
#include "ui/widgets/images/packaged_picture.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/assets.h"
#include "engine/scene/game_object.h"
#include "engine/scene/graphic.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/sprite.h"
#include "engine/scene/transform.h"

namespace Misc {

void PackagedPicture::Construct(std::shared_ptr<engine::io::IAssetLoader> loader) { loader_ = std::move(loader); }

void PackagedPicture::Start() {
  if (key.empty() || shown_) return;
  auto& catalog = GetScene().Manager().Sprites();
  // A sprite declared ahead of its load (no texture yet) is not loaded.
  if (auto known = catalog.Find(key); known && !known->texture.empty()) {
    auto* image = GetGameObject().GetComponent<engine::scene::Image>();
    if (!image) {
      shown_ = true;
    } else if (!image->GetSprite()) {
      image->SetSprite(std::move(known));
      if (!keepColour) image->SetColor(tint);
      shown_ = true;
    }
    // An image that already has a sprite also ends here, with shown_ left false.
    return;
  }
  if (!loader_) return;
  load_ = catalog.LoadAsync(*loader_, key);
  // A load that ends after the picture's object is gone finds it gone.
  load_->OnCompleted([this, alive = std::weak_ptr<bool>(alive_)](engine::scene::SpriteHandle& handle) {
    // alive_ holds the only strong reference, so the lock fails once this component is destroyed
    // and `this` is not touched.
    if (alive.lock()) Show(handle);
  });
}

void PackagedPicture::Show(engine::scene::SpriteHandle& handle) {
  if (!handle.Succeeded() || !handle.GetSprite()) {
    engine::core::Log::Warning("The picture \"" + key + "\" cannot be shown: " + handle.Error(), "PackagedPicture");
    return;
  }
  auto* image = GetGameObject().GetComponent<engine::scene::Image>();
  if (!image) {
    shown_ = true;  // in the catalog for the texts that show it
    return;
  }
  // Checked again on completion, since a sprite may have been set while the load ran.
  if (image->GetSprite()) return;
  image->SetSprite(handle.GetSprite());
  if (!keepColour) image->SetColor(tint);
  shown_ = true;
}

void PlaceBeforeLabel(engine::scene::Image& icon, engine::scene::GameObject& button, std::string_view label, float side) {
  using engine::core::Vector2;
  const float inset = side * 0.3f;
  if (auto* at = icon.GetGameObject().GetRectTransform()) {
    // With anchors and pivot on the left edge at mid height, the position is simply the gap from
    // the button's left edge.
    at->SetAnchorMin({0, 0.5f});
    at->SetAnchorMax({0, 0.5f});
    at->SetPivot({0, 0.5f});
    at->SetAnchoredPosition({inset, 0});
    at->SetSizeDelta({side, side});
  }
  engine::scene::GameObject* words = nullptr;
  engine::scene::Transform& children = button.GetTransform();
  // Only direct children are searched, and the first match wins.
  for (size_t i = 0; i < children.ChildCount() && !words; ++i) {
    if (children.GetChild(i).GetGameObject().Name() == label) words = &children.GetChild(i).GetGameObject();
  }
  engine::scene::RectTransform* box = words ? words->GetRectTransform() : nullptr;
  if (!box) return;
  // The words start a little after the picture ends, measured from the button's left edge.
  const float start = inset + side + inset / 2;
  // Raising only the left offset keeps the right edge; max leaves a label that already starts
  // further right alone.
  if (box->AnchorMin().x != box->AnchorMax().x) {
    box->SetOffsetMin({std::max(box->OffsetMin().x, start), box->OffsetMin().y});
  } else if (const auto* whole = button.GetRectTransform()) {
    // A fixed box, placed from its anchor (its pivot in the middle).
    const float width = whole->Rect().width;
    // From here x is measured from the button's centre. Button 400 wide, side 72, box 300 wide at
    // -20 on a middle anchor: start is 104.4, the box spans -170 to 130, from becomes -95.6, so
    // the new width is 225.6 and the position 17.2.
    const float anchor = width * (box->AnchorMin().x - 0.5f);
    const float left = anchor + box->AnchoredPosition().x - box->SizeDelta().x / 2;
    const float right = left + box->SizeDelta().x;
    const float from = std::max(left, start - width / 2);
    // A box ending left of the start gets zero width, not a negative one.
    box->SetSizeDelta({std::max(0.0f, right - from), box->SizeDelta().y});
    box->SetAnchoredPosition({(from + right) / 2 - anchor, box->AnchoredPosition().y});
  }
  icon.GetGameObject().GetTransform().SetSiblingIndex(words->GetTransform().GetSiblingIndex() + 1);
}

engine::scene::Image& AddPictureBeforeLabel(engine::scene::SceneBuilder& b, engine::scene::GameObject& button,
                                            std::string key, float side, std::string_view label) {
  // Alpha 0 hides the empty image until the component applies its tint.
  engine::scene::Image& icon = b.AddImage(button, "Icon", engine::scene::UiRect::At({}, {side, side}), {}, {1, 1, 1, 0});
  icon.SetRaycastTarget(false);
  icon.SetPreserveAspect(true);
  icon.GetGameObject().AddComponent<PackagedPicture>().key = std::move(key);
  PlaceBeforeLabel(icon, button, label, side);
  return icon;
}

}  // namespace Misc
