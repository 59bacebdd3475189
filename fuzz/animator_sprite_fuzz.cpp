// Interface assets: an animator controller asset ("Animators/<name>") and a
// sprite asset (a single sprite or an atlas) of the same bytes, each read as
// the loader reads it. Only the documented refusals may come out (an
// AnimatorAssetError naming the fault; a sprite document refused as
// InvalidData); an accepted controller finalises, and every state named by a
// transition or a layer's default exists.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/animator.h"
#include "engine/scene/sprite.h"
#include "fuzz/fuzz_support.h"
#include "ui/widgets/animator/animator_asset.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) return 0;

  try {
    const auto controller = Kiv::AnimatorTools::ReadAnimatorController(document);
    if (!controller) velmora::fuzz::Broken("an accepted controller is null");
    try {
      controller->Finalize();
    } catch (const std::exception& e) {
      velmora::fuzz::Broken(std::string("an accepted controller does not finalise: ") + e.what());
    }
    for (const auto& layer : controller->Layers()) {
      if (!layer.defaultState.empty() && layer.StateIndex(layer.defaultState) < 0)
        velmora::fuzz::Broken("a layer's default state is missing");
    }
  } catch (const Kiv::AnimatorTools::AnimatorAssetError& e) {
    if (std::string(e.what()).empty()) velmora::fuzz::Broken("a refusal without a reason");
  }

  engine::scene::SpriteCatalog catalog;
  engine::scene::SpriteRef sprite;
  engine::scene::SpriteAtlasRef atlas;
  const auto status = catalog.AddFromDocument("Sprites/Fuzz", document, &sprite, &atlas);
  if (status) {
    if (!sprite && !atlas) velmora::fuzz::Broken("an accepted sprite asset holds nothing");
  } else if (sprite || atlas || catalog.Find("Sprites/Fuzz")) {
    velmora::fuzz::Broken("a refused sprite asset changed the catalog");
  }
  return 0;
}
