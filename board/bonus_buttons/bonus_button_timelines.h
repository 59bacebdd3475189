#pragma once
/// The five short timelines of a bonus button (count update, badge in, badge
/// out, discount on, discount off), made as scale tweens of the red bubble
/// and of the discount badge, with the button's two signals where the count
/// is applied. The look is a scene's choice; these are the game's defaults.

#include <memory>

#include "engine/scene/director.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/timeline.h"

namespace Lettora::Scripts::Runtime::Proto {

class InGameButtonBonus;

/// Scales its track's bound object (or the object of a bound component) from
/// one uniform scale to another over the clip's length.
class ScaleClipAsset final : public engine::scene::PlayableAsset {
 public:
  ScaleClipAsset(float from, float to) : from(from), to(to) {}
  std::unique_ptr<engine::scene::PlayableBehaviour> CreateBehaviour(engine::scene::Playable& playable) override;

  float from, to;
};

namespace BonusButtonTimelineLayout {
inline constexpr double kCountSeconds = 0.3;
inline constexpr double kDiscountSeconds = 0.25;
}  // namespace BonusButtonTimelineLayout

/// Adds the signal receiver, the two signals and the five timelines to `bonus`
/// (its redBubble must be set). `discountBadge` may be null: the discount
/// timelines then animate nothing.
void AddBonusButtonTimelines(engine::scene::SceneBuilder& b, InGameButtonBonus& bonus,
                             engine::scene::GameObject* discountBadge);

}  // namespace Lettora::Scripts::Runtime::Proto
