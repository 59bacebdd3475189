#include "ui/widgets/images/packaged_picture.h"

#include "engine/core/log.h"
#include "engine/io/assets.h"
#include "engine/scene/game_object.h"
#include "engine/scene/graphic.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/sprite.h"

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
      image->SetColor(tint);
      shown_ = true;
    }
    return;
  }
  if (!loader_) return;
  load_ = catalog.LoadAsync(*loader_, key);
  // A load that ends after the picture's object is gone finds it gone.
  load_->OnCompleted([this, alive = std::weak_ptr<bool>(alive_)](engine::scene::SpriteHandle& handle) {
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
  if (image->GetSprite()) return;
  image->SetSprite(handle.GetSprite());
  image->SetColor(tint);
  shown_ = true;
}

}  // namespace Misc
