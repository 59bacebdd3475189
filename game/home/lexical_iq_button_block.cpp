/*
 * Lays a coloured face with a caption and a value over a given button and binds the two texts and
 * their container by id, so that other code can fill and show them.
 */
#include "game/home/lexical_iq_button_block.h"

#include "engine/scene/text.h"
#include "shared/look/look.h"
#include "ui/widgets/shapes/rounded_polygons.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;

void BuildLexicalIQButtonBlock(SceneBuilder& b, GameObject& button) {
  // Over the button's face, so the label gives way to the player's lexical IQ once it is known.
  GameObject& block = b.Ui("LexicalIQContainer", button, UiRect::Stretch());
  // Neither the face nor the texts take raycasts, so taps still reach the button underneath.
  Look::AddPanel(b, block, "Face", UiRect::Stretch(), Look::Hex(0x8E5BD9), Look::Hex(0x8E5BD9), Look::kButtonRoundness).SetRaycastTarget(false);
  Text& description = b.AddText(block, "Description", UiRect::At({0, 30}, {400, 60}), "", TypeScale::kCaption);
  description.SetColor(Palette::kPaper);
  description.SetRaycastTarget(false);
  Text& value = b.AddText(block, "Value", UiRect::At({0, -30}, {400, 70}), "", TypeScale::kTitle);
  value.SetColor(Palette::kGold);
  value.SetRaycastTarget(false);
  // Starts hidden because both texts are empty; the button keeps its own label until the block is
  // activated.
  block.SetActive(false);
  b.Bind("SplashMenu/ProfileButtonLexicalIQTextDescription", description);
  b.Bind("SplashMenu/ProfileButtonLexicalIQValueText", value);
  b.Bind("SplashMenu/ProfileButtonLexcialIQContainer", block);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
