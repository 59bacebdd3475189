#include "app/scene_description/end_game_menu.h"

#include "app/scene_description/lexical_iq_end_game_block.h"
#include "shared/look/look.h"
#include "app/scene_description/art.h"
#include "game/levels/end/end_game_menu_scene.h"
#include "ui/widgets/progress/progress_bars.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;

void BuildEndGameMenu(SceneBuilder& b, GameObject& root) {
  Look::AddBackdrop(b, root);
  const EndGame::EndGameMenuObjects o = EndGame::BuildEndGameMenuObjects(b, root);
  GameObject& panel = o.rootCanvasGroup->GetGameObject();
  GameObject& card = Look::AddPanel(b, panel, "Card", UiRect::At({0, 150}, {900, 1000}), Palette::kPanel, Palette::kPanel)
                         .GetGameObject();
  card.GetTransform().SetAsFirstSibling();
  // Under the foreground's counters, which stand at the top right over every menu.
  Look::AddLocalisedText(b, panel, "Title", UiRect::At({0, 690}, {900, 140}), "EndGame_Title", TypeScale::kTitle);

  // The next theme's icon: a picture of a theme until the menu shows the theme's own.
  if (auto* icon = b.GetScene().FindByName("IconThemeMain")) {
    if (auto* image = icon->GetComponent<Image>()) {
      // Untinted: the theme's own picture is drawn in its colours.
      image->SetColor(Palette::kPaper);
      image->SetPreserveAspect(true);
      Art::ShowPicture(*image, Art::kThemeRewardSprite);
    }
  }
  Look::StyleButton(b, *o.nextLevelButton, Palette::kSuccess);
  if (o.nextLevelText) {
    o.nextLevelText->SetColor(Palette::kPaper);
    o.nextLevelText->SetFontSize(TypeScale::kHeading);
    o.nextLevelText->SetRaycastTarget(false);
  }
  // The countdown's fill runs along the bottom of the Next button, over a track.
  if (auto* fill = o.nextLevelProgress ? o.nextLevelProgress->fillRoot.Get() : nullptr) {
    GameObject& bar = fill->GetGameObject();
    auto& shape = Look::AddPanel(b, bar, "Fill", UiRect::Stretch(), Palette::kGold, Palette::kGold, Look::kButtonRoundness);
    (void)shape;
    GameObject& track = Look::AddPanel(b, o.nextLevelButton->GetGameObject(), "CountdownTrack",
                                       {{0, 0}, {1, 0}, {0, 0.5f}, {0, 10}, {0, 12}}, Palette::kDusk,
                                       Palette::kDusk, Look::kButtonRoundness)
                            .GetGameObject();
    track.GetTransform().SetSiblingIndex(bar.GetTransform().GetSiblingIndex());
  }
  // The two step bars: a dusk track, a gold fill (the theme bar's in the secondary colour) and the counter over it.
  for (const EndGame::EndGameMenuObjects::Bar* bar : {&o.noThemeBar, &o.onlyThemeBar}) {
    if (!bar->fill || !bar->text) continue;
    GameObject& root = bar->fill->GetGameObject();
    GameObject& track = Look::AddPanel(b, root, "Track", UiRect::Stretch(), Palette::kDusk, Palette::kDusk,
                                       Look::kButtonRoundness)
                            .GetGameObject();
    track.GetTransform().SetAsFirstSibling();
    if (auto* fill = bar->fill->asset.Get()) {
      const auto colour = bar == &o.noThemeBar ? Palette::kGold : Palette::kSecondary;
      Look::AddPanel(b, fill->GetGameObject(), "Shape", UiRect::Stretch(), colour, colour, Look::kButtonRoundness);
    }
    bar->text->SetColor(Palette::kPaper);
    bar->text->SetFontSize(TypeScale::kCaption);
    bar->text->SetRaycastTarget(false);
    bar->text->GetTransform().SetAsLastSibling();
  }
  for (Button* button : {o.lexicalIQButton, o.missionButton, o.leaderboardButton}) {
    if (button) Look::StyleButton(b, *button, Palette::kSecondary);
  }
  Look::AddLocalisedText(b, *o.lexicalIQRoot, "Label", UiRect::At({0, 45}, {260, 60}), "EndGame_LexicalIQ", TypeScale::kCaption)
      .SetRaycastTarget(false);
  BuildLexicalIQEndGameBlock(b, *o.lexicalIQRoot);
  Look::AddLocalisedText(b, *o.leaderboardRoot, "Label", UiRect::Stretch(), "Home_Leaderboard", TypeScale::kCaption);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
