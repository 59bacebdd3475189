#pragma once
/// The game's rule by which the player's saves keep a level result: the
/// result is kept as it is, and a new one replaces the kept one only when it
/// is strictly greater (an equal result keeps the first record).

#include "engine/di/inject.h"
#include "shared/levels/level_flow_models.h"

namespace Lettora::Scripts::Runtime::Proto {

class SaveService final : public ::Transitions::ISaveService<float, float> {
 public:
  using Interfaces = engine::di::Interfaces<::Transitions::ISaveService<float, float>>;

  float ConvertToSaveData(const float& result) override;
  bool ReplaceSaveData(const float& oldSave, const float& newSave) override;
};

}  // namespace Lettora::Scripts::Runtime::Proto
