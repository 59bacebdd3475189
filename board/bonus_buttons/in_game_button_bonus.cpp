#include "board/bonus_buttons/in_game_button_bonus.h"

#include "engine/scene/transform.h"

namespace Lettora::Scripts::Runtime::Proto {

namespace {

void Show(const engine::scene::Ref<engine::scene::GameObject>& object, bool shown) {
  auto* o = object.Get();
  if (!o) return;
  const float scale = shown ? 1.0f : 0.0f;
  if (o->GetTransform().LocalScale().x != scale) o->GetTransform().SetLocalScale({scale, scale, scale});
}

void Write(const engine::scene::Ref<engine::scene::Text>& text, const std::string& value) {
  auto* t = text.Get();
  if (t && t->GetText() != value) t->SetText(value);
}

}  // namespace

void InGameButtonBonus::Apply() {
  Show(redBubble, count.BadgeShown());
  Show(amountAndIcon, count.PriceShown());
  Write(redBubbleValue, count.CountText());
  Write(amount, count.PriceText());
}

}  // namespace Lettora::Scripts::Runtime::Proto
