#include "app/scene_description/end_game_menu.h"

#include <tuple>
#include <utility>

#include "app/scene_description/lexical_iq_end_game_block.h"
#include "shared/look/look.h"
#include "app/scene_description/art.h"
#include "game/levels/end/end_game_menu_scene.h"
#include "game/levels/end/star_multiplier.h"
#include "ui/widgets/progress/progress_bars.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;

namespace {

/// A label of the star multiplier block in the button's words, over whatever its badge holds.
void DressLabel(Text* label, float size) {
  if (!label) return;
  label->SetColor(Palette::kPaper);
  label->SetFontSize(size);
  label->SetRaycastTarget(false);
  label->GetTransform().SetAsLastSibling();
}

/// The ad's doubling buttons wear the main colour with a video before their "x2", the running booster's badges
/// the success colour with a star; the doubled score, shown on the card itself, is in ink.
void DressStarMultiplier(SceneBuilder& b, EndGame::EndGameStarMultiplierExposer& m) {
  const auto icon = [&](GameObject& badge, std::string_view key) {
    Art::AddPicture(b, badge, "Icon", UiRect::At({-110, 20}, {80, 80}), key);
  };
  for (auto [button, label] : {std::pair{m.adsX2Button.Get(), m.adsX2ButtonText.Get()},
                               std::pair{m.adsX3Button.Get(), m.adsX3ButtonText.Get()}}) {
    auto* face = dynamic_cast<Button*>(button);
    if (!face) continue;
    Look::StyleButton(b, *face, Palette::kPrimary);
    icon(face->GetGameObject(), Art::kVideoIconSprite);
    DressLabel(label, TypeScale::kHeading);
  }
  DressLabel(m.adsX3ButtonCountText.Get(), TypeScale::kCaption);
  for (auto [root, label, timer] : {std::tuple{m.boosterX2ButtonRoot, m.boosterX2ButtonText.Get(), m.boosterX2ButtonTimerText.Get()},
                                    std::tuple{m.boosterX3ButtonRoot, m.boosterX3ButtonText.Get(), m.boosterX3ButtonTimerText.Get()}}) {
    if (!root) continue;
    const Color shade{Palette::kSuccess.r * 0.85f, Palette::kSuccess.g * 0.85f, Palette::kSuccess.b * 0.85f, 1};
    Look::AddPanel(b, *root, "Face", UiRect::Stretch(), Palette::kSuccess, shade, Look::kButtonRoundness)
        .GetGameObject()
        .GetTransform()
        .SetAsFirstSibling();
    icon(*root, Art::kStarsIconSprite);
    DressLabel(label, TypeScale::kHeading);
    DressLabel(timer, TypeScale::kCaption);
  }
  for (Text* text : {m.rewardedStarsCountText.Get(), m.rewardedStarsTimerText.Get()}) {
    if (!text) continue;
    text->SetColor(Palette::kInk);
    text->SetRaycastTarget(false);
  }
  if (auto* count = m.rewardedStarsCountText.Get()) count->SetFontSize(TypeScale::kHeading);
}

}  // namespace

void BuildEndGameMenu(SceneBuilder& b, GameObject& root) {
  Look::AddBackdrop(b, root);
  const EndGame::EndGameMenuObjects o = EndGame::BuildEndGameMenuObjects(b, root);
  GameObject& panel = o.rootCanvasGroup->GetGameObject();
  GameObject& card = Look::AddPanel(b, panel, "Card", UiRect::At({0, 50}, {900, 1000}), Palette::kPanel, Palette::kPanel)
                         .GetGameObject();
  card.GetTransform().SetAsFirstSibling();
  // Under the foreground's counters, which stand at the top right over every menu.
  Look::AddLocalisedText(b, panel, "Title", UiRect::At({0, 590}, {900, 140}), "EndGame_Title", TypeScale::kTitle);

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
  // A button's words are its children: they take its place, and its touch.
  GameObject& lexicalIQFace = o.lexicalIQButton->GetGameObject();
  Look::AddLocalisedText(b, lexicalIQFace, "Label", UiRect::At({0, 45}, {260, 60}), "EndGame_LexicalIQ", TypeScale::kCaption)
      .SetRaycastTarget(false);
  BuildLexicalIQEndGameBlock(b, lexicalIQFace);
  Look::AddLocalisedText(b, o.leaderboardButton->GetGameObject(), "Label", UiRect::Stretch(), "Home_Leaderboard",
                         TypeScale::kCaption)
      .SetRaycastTarget(false);
  // The countdowns above the mission's and the ranking's buttons stand on the card: in ink.
  for (GameObject* root : {o.missionRoot, o.leaderboardRoot}) {
    if (GameObject* timer = root ? root->Find("Timer/Text") : nullptr) {
      if (auto* text = timer->GetComponent<Text>()) text->SetColor(Palette::kInk);
    }
  }
  // The mission's button: its name over its bar, a dusk track under the progress (gold, the new part green).
  Look::AddLocalisedText(b, o.missionButton->GetGameObject(), "Label", UiRect::At({0, 45}, {260, 60}),
                         "Missions_Presentation_Title", TypeScale::kCaption)
      .SetRaycastTarget(false);
  if (auto* bar = o.missionProgressBar) {
    GameObject& root = bar->GetGameObject();
    Look::AddPanel(b, root, "Track", UiRect::Stretch(), Palette::kDusk, Palette::kDusk, Look::kButtonRoundness)
        .GetGameObject()
        .GetTransform()
        .SetAsFirstSibling();
    for (auto [fill, colour] : {std::pair{bar->secondColorFillRoot.Get(), Palette::kSuccess},
                                std::pair{bar->firstColorFillRoot.Get(), Palette::kGold}}) {
      if (fill) Look::AddPanel(b, fill->GetGameObject(), "Fill", UiRect::Stretch(), colour, colour, Look::kButtonRoundness);
    }
    if (auto* text = bar->ProgressText.Get()) {
      text->SetColor(Palette::kPaper);
      text->SetRaycastTarget(false);
      text->GetTransform().SetAsLastSibling();
    }
  }
  if (o.starMultiplier) DressStarMultiplier(b, *o.starMultiplier);
  if (o.buyBooster) {
    if (auto* button = dynamic_cast<Button*>(o.buyBooster->buyBoosterPopupButton.Get())) {
      Look::StyleButton(b, *button, Palette::kSecondary);
      Art::AddPicture(b, button->GetGameObject(), "Icon", UiRect::At({}, {96, 96}), Art::kBoosterIconSprite);
    }
  }
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
