/*
 * Each frame, one component publishes the unscaled clock to the shaders and the other copies a
 * sprite's proportions to a fitter.
 */
#include "shared/utils/interface_components.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/shader_globals.h"
#include "engine/scene/sprite.h"

namespace Lettora::Scripts::Runtime::Utils {

void UnscaledTimeShaderExposer::Update() {
  engine::scene::ShaderGlobals::SetFloat(kProperty, static_cast<float>(GetScene().Manager().Clocks().UnscaledTime()));
}

void ImageAspectRatioFitter::Update() {
  engine::scene::RatioLock* fitter = aspectRatioFitter.Get();
  engine::scene::Image* image = referenceImage.Get();
  if (!fitter || !image) return;
  const engine::scene::SpriteRef sprite = image->GetSprite();
  // Also guards the division: a sprite without a positive size leaves the last ratio standing.
  if (!sprite || sprite->size.x <= 0 || sprite->size.y <= 0) return;
  const float ratio = sprite->size.x / sprite->size.y;
  // Writes only on a change; a 200 x 100 sprite gives 2.
  if (fitter->AspectRatio() != ratio) fitter->SetAspectRatio(ratio);
}

}  // namespace Lettora::Scripts::Runtime::Utils
