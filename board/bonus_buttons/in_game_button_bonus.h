#pragma once
/// The badge and price of one bonus button under the grid, drawn from its
/// count: the red bubble with the number of owned items, or the coin price
/// when none is owned. Sits on the button's object beside its pressable part;
/// whoever keeps the count current (the bonus button controller) writes
/// `count`, and the scene shows it at the end of the frame.

#include <cstdint>

#include "board/bonus_buttons/bonus_button_state.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/text.h"

namespace Lettora::Scripts::Runtime::Proto {

class InGameButtonBonus final : public engine::scene::Behaviour {
 public:
  InGameButtonBonus() { ReceiveUpdates(kLateUpdate); }

  engine::scene::Ref<engine::scene::GameObject> redBubble;
  engine::scene::Ref<engine::scene::Text> redBubbleValue;
  engine::scene::Ref<engine::scene::GameObject> amountAndIcon;
  engine::scene::Ref<engine::scene::Text> amount;

  BonusButtonCount count;

  /// The count's look now: shown and hidden by scale only, so nothing moves.
  void Apply();

 protected:
  void LateUpdate() override { Apply(); }
};

}  // namespace Lettora::Scripts::Runtime::Proto
