/*
 * Builds a popup section with a shadow, a band and a title under two exposer components, then
 * drives it through the outer one. The colour goes by way of BaseBicolorContainer to the band and
 * must leave the shadow alone, and the title must reach the text component unchanged. The last
 * step clears the title reference and expects a throw.
 */
#include "ui/widgets/containers/bicolor_container.h"

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "foundations/result/argument_errors.h"

namespace Multi::Ui::Components::Exposers {
namespace {

using engine::scene::UiRect;

TEST(BicolorContainer, ColoursItsBandAndTitlesItWithTheTextAsGiven) {
  engine::testing::TestBed bed;
  BicolorContainerWithTextAndIconExposer* rich = nullptr;
  engine::scene::Image* shadow = nullptr;
  bed.Load([&](engine::scene::SceneBuilder& b) {
    auto& canvas = b.AddCanvas("Popup");
    auto& root = b.Ui("Section", canvas.GetGameObject(), UiRect::At({}, {600, 400}));
    shadow = &b.AddImage(root, "Shadow", UiRect::Stretch(), {}, {0, 0, 0, 0.3f});
    auto& band = b.AddImage(root, "Top", UiRect::At({0, 150}, {600, 100}));
    auto& base = root.AddComponent<SimpleBicolorContainerExposer>();
    base.Root = root.GetRectTransform();
    base.TopBackgroundImage = &band;
    base.ContainerBackgroundShadowImage = shadow;
    rich = &root.AddComponent<BicolorContainerWithTextAndIconExposer>();
    rich->BaseBicolorContainer = &base;
    rich->TopTitleText = &b.AddText(band.GetGameObject(), "Title", UiRect::Stretch(), "");
  });
  rich->BaseBicolorContainer.Get()->SetTopBackgroundColor({0.9f, 0.5f, 0.1f, 1});
  // The string holds a tag, an accent and a {0} placeholder, so any formatting or escaping on the
  // way would show.
  rich->SetTopTitle("<b>Récompenses</b> {0}");
  EXPECT_EQ(rich->BaseBicolorContainer.Get()->TopBackgroundImage.Get()->GetColor(),
            (engine::core::Color{0.9f, 0.5f, 0.1f, 1}));
  EXPECT_EQ(shadow->GetColor(), (engine::core::Color{0, 0, 0, 0.3f})) << "only the band changes";
  EXPECT_EQ(rich->TopTitleText.Get()->GetText(), "<b>Récompenses</b> {0}") << "not localised or formatted again";

  // Done last, because the check above still reads the text through this reference.
  rich->TopTitleText = nullptr;
  EXPECT_THROW(rich->SetTopTitle("x"), Brovik::Common::NullReferenceException);
}

}  // namespace
}  // namespace Multi::Ui::Components::Exposers
