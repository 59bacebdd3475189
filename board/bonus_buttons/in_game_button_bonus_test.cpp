#include "board/bonus_buttons/in_game_button_bonus.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_builder.h"
#include "engine/scene/transform.h"
#include "engine/testing/test_bed.h"

namespace Lettora::Scripts::Runtime::Proto {
namespace {

float Scale(const engine::scene::Ref<engine::scene::GameObject>& object) {
  return object.Get()->GetTransform().LocalScale().x;
}

// The badge's objects follow the count at the end of the next frame: the
// bubble with the count, or the price, each shown by scale alone.
TEST(InGameButtonBonus, TheNextFrameShowsTheCountOrThePriceByScale) {
  engine::testing::TestBed bed;
  InGameButtonBonus* bonus = nullptr;
  bed.Load(
      [&](engine::scene::SceneBuilder& b) {
        auto& button = b.Object("Shuffle");
        bonus = &button.AddComponent<InGameButtonBonus>();
        bonus->redBubble = &b.Object("RedBubble", &button);
        bonus->redBubbleValue = &b.Object("Value", bonus->redBubble.Get()).AddComponent<engine::scene::Text>();
        bonus->amountAndIcon = &b.Object("AmountAndIcon", &button);
        bonus->amount = &b.Object("Amount", bonus->amountAndIcon.Get()).AddComponent<engine::scene::Text>();
      },
      [](engine::di::Container&) {});
  struct Step {
    int32_t owned;
    bool forced;
    float bubble, price;
    const char* count;
  };
  const Step steps[] = {{2, false, 1, 0, "2"}, {0, false, 0, 1, "0"}, {0, true, 1, 0, "0"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.owned);
    bonus->count.Init(80, step.owned, step.forced);
    bed.RunFrames(1);
    EXPECT_EQ(Scale(bonus->redBubble), step.bubble);
    EXPECT_EQ(Scale(bonus->amountAndIcon), step.price);
    EXPECT_EQ(bonus->redBubbleValue.Get()->GetText(), step.count);
    EXPECT_EQ(bonus->amount.Get()->GetText(), "80");
  }
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto
