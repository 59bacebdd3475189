/*
 * Fills the lexical IQ part of the end-of-level menu, records each piece in one exposer and binds
 * that exposer last, when its fields are set. The lock text, the IQ text, the figure holder and
 * the particles are real objects under the root. The brain figures are handed over as prefabs,
 * whose objects come into being when a prefab is instantiated.
 */
#include "app/scene_description/lexical_iq_end_game_block.h"

#include <memory>
#include <string>

#include "engine/scene/graphic.h"
#include "engine/scene/particles.h"
#include "engine/scene/prefab.h"
#include "game/lexical_iq/lexical_iq_end_game_block.h"
#include "shared/look/look.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;

namespace {

// A brain figure until it has artwork: a body and a face in two colours, and a cup when it holds one.
std::shared_ptr<const Prefab> BrainyFigure(std::string name, Color body, bool cup) {
  // The colour and the cup flag are captured by value because the prefab keeps this function and
  // runs it after BrainyFigure has returned.
  return std::make_shared<Prefab>(std::move(name), false, [body, cup](SceneBuilder& b, GameObject& root) {
    auto& shape = b.Object("BrainyBody", &root).AddComponent<SpriteRenderer>();
    shape.SetSize({1, 1});
    shape.SetColor(body);
    auto& face = b.Object("BrainyFace", &root).AddComponent<SpriteRenderer>();
    face.SetSize({0.5f, 0.3f});
    face.SetColor(Palette::kInk);
    if (cup) {
      auto& trophy = b.Object("BrainyCup", &root).AddComponent<SpriteRenderer>();
      trophy.SetSize({0.4f, 0.5f});
      trophy.SetColor(Palette::kGold);
    }
  });
}

}  // namespace

void BuildLexicalIQEndGameBlock(SceneBuilder& b, GameObject& root) {
  auto& block = root.AddComponent<LexicalIQ::LexicalIQEndGameExposer>();
  GameObject& lock = b.Ui("LockContainer", root, UiRect::At({0, -30}, {260, 90}));
  block.lexicalIQLockContainer = &lock.GetTransform();
  block.lexicalIQLockText = &b.AddText(lock, "Text", UiRect::Stretch(), "", TypeScale::kCaption);
  // The same rectangle as the lock container, and both start active with empty texts: once filled
  // they would overlap, so one has to be hidden while the other shows.
  GameObject& iq = b.Ui("IQContainer", root, UiRect::At({0, -30}, {260, 90}));
  block.iqContainer = &iq.GetTransform();
  block.iqText = &b.AddText(iq, "Text", UiRect::Stretch(), "", TypeScale::kHeading);
  for (Text* text : {block.lexicalIQLockText.Get(), block.iqText.Get()}) {
    text->SetColor(Palette::kPaper);
    text->SetRaycastTarget(false);
  }
  GameObject& brainy = b.Ui("BrainyContainer", root, UiRect::At({110, 60}, {60, 60}));
  block.brainyContainer = &brainy.GetTransform();
  GameObject& particles = b.Ui("BrainyParticles", root, UiRect::At({110, 60}, {60, 60}));
  particles.AddComponent<ParticleSystem>();
  // The particle object stays off until code that holds the exposer's reference switches it on.
  particles.SetActive(false);
  block.brainyParticleContainer = &particles;
  block.brainyDefault = BrainyFigure("BrainyDefault", Palette::kSecondary, false);
  block.brainyCup = BrainyFigure("BrainyCup", Palette::kPrimary, true);
  // The four figures differ only in name, body colour and cup.
  block.brainyTemplates = {BrainyFigure("BrainyThinking", Palette::kSuccess, false),
                           BrainyFigure("BrainyReading", Palette::kPrimary, false)};
  b.Bind("EndGameMenu/LexicalIQ/Exposer", block);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
