#include "app/scene_description/road_objects.h"
#include "app/scene_description/look.h"
#include "app/scene_description/served_button.h"
#include "app/scene_description/tile_look.h"

#include <memory>
#include <string>

#include "board/scene/board_scene.h"
#include "engine/scene/director.h"
#include "engine/scene/text.h"
#include "engine/scene/timeline.h"

namespace Lettora::Scripts::Runtime::SceneDescription {
namespace {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;

// The loading bar's fill is driven by the loading controller through its
// time; one second of timeline stands for the whole bar.
constexpr double kProgressBarSeconds = 1.0;

// The message laid over the bonus band the first time a bonus word is
// found. Hidden until the board opens it; its OK button and the ring over
// the bonus words button both close it. Added last so it is drawn and hit
// over the band.
void BuildBottomPrompt(SceneBuilder& b, GameObject& canvas) {
  GameObject& prompt = b.Ui("BottomPrompt", canvas, UiRect::At({0, -620}, {1000, 220}));
  Look::AddPanel(b, prompt, "Card", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  Text& message = b.AddText(prompt, "Text", UiRect::At({-110, 0}, {740, 200}), "", TypeScale::kBody);
  message.SetColor(Palette::kInk);
  message.SetRaycastTarget(false);
  ServedButton& ok = AddServedButton(b, prompt, "Button", "InGame/BottomPrompt/Button", {380, 0}, {200, 120});
  Look::StyleButton(b, *ok.Button.Get(), Palette::kPrimary, "Common_Ok", TypeScale::kCaption);
  // The bonus words button sits at (-400, -850) on the canvas.
  ServedButton& ring =
      AddServedButton(b, prompt, "ActionButton", "InGame/BottomPrompt/ActionButton", {-400, -230}, {180, 180});
  Look::StyleButton(b, *ring.Button.Get(), Look::Hex(0xF5A623, 0.35f));
  b.Bind("InGame/BottomPrompt/Root", prompt);
  b.Bind("InGame/BottomPrompt/Text", message);
  prompt.SetActive(false);
}

}  // namespace

void BuildLoadingMenu(SceneBuilder& b, GameObject& root) {
  Look::AddBackdrop(b, root);
  Text& title = b.AddText(root, "Title", UiRect::At({0, 300}, {900, 200}), "<b>Velmora</b>", TypeScale::kDisplay);
  title.SetColor(Palette::kPaper);
  Look::AddLocalisedText(b, root, "LoadingText", UiRect::At({0, -480}, {800, 70}), "Loading_Text", TypeScale::kBody);
  GameObject& bar = b.Ui("ProgressBar", root, UiRect::At({0, -600}, {800, 60}));
  Look::AddPanel(b, bar, "Track", UiRect::Stretch(), Palette::kDusk, Palette::kDusk, Look::kButtonRoundness);
  Text& percent = b.AddText(bar, "Text", UiRect::Stretch(), "0%", TypeScale::kCaption);
  percent.SetColor(Palette::kPaper);
  b.Bind("LoadingMenu/ProgressBar/Text", percent);
  auto asset = std::make_shared<TimelineAsset>("ProgressBarTimeline");
  asset->SetFixedDuration(kProgressBarSeconds);
  auto& director = b.Object("ProgressBarTimeline", &root).AddComponent<PlayableDirector>();
  director.SetPlayOnAwake(false);
  director.SetExtrapolationMode(DirectorWrapMode::Hold);
  director.SetPlayableAsset(asset);
  b.Bind("LoadingMenu/ProgressBarTimeline", director);
}

void BuildInGameMenu(SceneBuilder& b, GameObject& root) {
  // Behind the board (its camera draws after this menu's): the backdrop, the
  // header's band with the level and stars, the band of the bonus buttons.
  Look::AddBackdrop(b, root);
  Look::AddPanel(b, root, "Header", UiRect::At({0, 830}, {1040, 200}), Palette::kDusk, Palette::kDusk);
  Look::AddPanel(b, root, "StarBadge", UiRect::At({400, 850}, {180, 90}), Palette::kGold, Palette::kGold,
                 Look::kButtonRoundness);
  Look::AddPanel(b, root, "FoundWordsCard", UiRect::At({0, 470}, {1000, 300}), Palette::kDusk, Palette::kDusk);
  Look::AddPanel(b, root, "BonusBand", UiRect::At({0, -850}, {1040, 200}), Palette::kDusk, Palette::kDusk);
  ServedButton& pause = AddServedButton(b, root, "PauseButton", "InGameMenu/PauseButton", {-420, 860}, {120, 120});
  Look::StyleButton(b, *pause.Button.Get(), Palette::kSecondary);
  // Two bars: the pause sign needs no words.
  for (float x : {-18.0f, 18.0f}) {
    Look::AddPanel(b, pause.GetGameObject(), "Bar", UiRect::At({x, 0}, {20, 56}), Palette::kPaper, Palette::kPaper, 0.3f);
  }
}

void BuildPauseMenu(SceneBuilder& b, GameObject& root) {
  Look::AddPanel(b, root, "Dim", UiRect::Stretch(), Look::Hex(0x000000, 0.55f), Look::Hex(0x000000, 0.55f), 0);
  Look::AddPanel(b, root, "Card", UiRect::At({0, 0}, {800, 700}), Palette::kPanel, Palette::kPanel);
  Look::AddLocalisedText(b, root, "Title", UiRect::At({0, 200}, {700, 120}), "Pause_Title", TypeScale::kTitle,
                         Palette::kInk);
  ServedButton& resume = AddServedButton(b, root, "ResumeButton", "PauseMenu/ResumeButton", {0, -100}, {500, 160});
  Look::StyleButton(b, *resume.Button.Get(), Palette::kPrimary, "Pause_Resume");
  // The level reset's button, kept hidden until its two confirmation popups can be shown:
  // a press now would ask for a popup nobody draws.
  GameObject& options = b.Ui("Options", root, UiRect::At({0, -280}, {500, 140}));
  ServedButton& reset = AddServedButton(b, options, "ReinitLevelButton", "Options/ReinitLevel", {0, 0}, {500, 140});
  Look::StyleButton(b, *reset.Button.Get(), Palette::kSecondary);
  options.SetActive(false);
}

void BuildThemeMenu(SceneBuilder& b, GameObject& root) {
  Look::AddBackdrop(b, root);
  ServedButton& back = AddServedButton(b, root, "BackButton", "Menu/Themes/BackButton", {-420, 860}, {120, 120});
  Look::StyleButton(b, *back.Button.Get(), Palette::kSecondary);
  Text& arrow = b.AddText(back.GetGameObject(), "Arrow", UiRect::Stretch(), "<", TypeScale::kHeading);
  arrow.SetColor(Palette::kPaper);
  arrow.SetRaycastTarget(false);
}

void BuildBoard(SceneBuilder& b) {
  Proto::BoardSceneOptions options;
  // Plain buttons: the feedback buttons' vibrations are not built yet. Each
  // bonus button has its label key; the bonus words button sits on the dial.
  options.makeButton = [](SceneBuilder& builder, GameObject& parent, const std::string& name, const std::string& id) {
    struct Place {
      const char* name;
      Vector2 position, size;
      const char* key;
      Color fill;
    };
    static const Place kPlaces[] = {
        {"Shuffle", {-130, 0}, {220, 120}, "InGame_Bonus_Shuffle", Palette::kSecondary},
        {"RevealStartLetter", {110, 0}, {220, 120}, "InGame_Bonus_Letter", Palette::kSecondary},
        {"RevealWord", {350, 0}, {220, 120}, "InGame_Bonus_Word", Palette::kSecondary},
        {"BonusWords", {-400, 0}, {160, 160}, "", Palette::kPrimary},
    };
    Place place{"", {0, 0}, {120, 120}, "", Palette::kSecondary};
    for (const Place& p : kPlaces) {
      if (name == p.name) place = p;
    }
    auto& served = AddServedButton(builder, parent, name, id, place.position, place.size);
    Look::StyleButton(builder, *served.Button.Get(), place.fill, place.key, TypeScale::kCaption);
    return served.Shared<ServedButton>();
  };
  const Proto::BoardSceneObjects objects = Proto::BuildBoardObjects(b, options);
  Proto::DataOrientedLetterSolverScript& board = *objects.board;

  // The grid fills the middle of the screen between the found words and the
  // bonus band; the found words sit on their card under the header. The
  // grid's zone keeps the screen's proportions: the generator shapes a
  // level's grid from them, so the levels stay the ones the tests know.
  if (auto* zone = board.wordsZone.Get()) UiRect::At({0, -210}, {612, 1088}).ApplyTo(*zone);
  if (auto* zone = board.foundWordZone.Get()) UiRect::At({0, 470}, {960, 260}).ApplyTo(*zone);
  if (auto* zone = board.dailyFoundWordZone.Get()) UiRect::At({0, 470}, {960, 260}).ApplyTo(*zone);
  auto paint = [](const Ref<Text>& text, Color color) {
    if (auto* t = text.Get()) t->SetColor(color);
  };
  paint(board.levelNumberAndTheme, Palette::kPaper);
  paint(board.levelSubTheme, Palette::kPaper);
  paint(board.dailyPuzzleDay, Palette::kPaper);
  paint(board.currentLevelStarsCountText, Palette::kInk);
  paint(board.bonusWordsFoundText, Palette::kPaper);
  paint(board.previewText, Palette::kInk);
  paint(board.previewTextForeground, Palette::kInk);
  if (auto* t = board.levelNumberAndTheme.Get()) t->SetFontSize(TypeScale::kHeading);
  // The fades under the bonus buttons keep the board's alphas in the band's colour.
  for (const Ref<Image>& fade : {board.cellsFadeBackgroundBottomImage, board.cellsFadeBackgroundBottomImageBottomSafeArea}) {
    if (auto* image = fade.Get()) image->SetColor({Palette::kDusk.r, Palette::kDusk.g, Palette::kDusk.b, 0});
  }
  if (auto* sprite = board.cellsFadeBackgroundSprite.Get()) sprite->SetColor({0, 0, 0, 0});
  if (auto* image = board.bonusWordsImage.Get()) image->SetColor({1, 1, 1, 0});
  if (auto* image = board.bonusWordsImageGlow.Get()) image->SetColor({1, 1, 1, 0});
  board.GetGameObject().AddComponent<Look::TileLook>().board = &board;
  BuildBottomPrompt(b, *board.inGame3DCanvas.Get());
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
