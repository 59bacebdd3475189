/*
 * Builds the "Letter" prefab: the function given to it adds the child objects under the root and
 * points the references of one LetterExposer at them. Sprites, text and word data stay unset, so
 * the code that instantiates a cell has to fill them in.
 */
#include "board/cell/letter_template.h"

#include "engine/scene/game_object.h"
#include "engine/scene/particles.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/timeline.h"

namespace Lettora::Scripts::Runtime::Proto {

namespace {

using namespace engine::scene;

SpriteRenderer& AddSprite(SceneBuilder& b, GameObject& parent, const std::string& name, float size) {
  auto& renderer = b.Object(name, &parent).AddComponent<SpriteRenderer>();
  renderer.SetSize({size, size});
  return renderer;
}

}  // namespace

std::shared_ptr<const Prefab> MakeLetterTemplate() {
  return std::make_shared<const Prefab>("Letter", false, [](SceneBuilder& b, GameObject& root) {
    auto& cell = root.AddComponent<LetterExposer>();
    cell.spriteRenderer = &AddSprite(b, root, "Tile", LetterTemplateLayout::kCellSize);
    cell.spriteRendererInvalid = &AddSprite(b, root, "Invalid", LetterTemplateLayout::kCellSize);
    // Clear until a wrong word fades it in.
    cell.spriteRendererInvalid.Get()->SetColor({1, 1, 1, 0});
    auto& moon = b.Object("CrescentMoon", &root);
    cell.crescentMoonContainer = &moon;
    cell.crescentMoonSpriteRenderer = &AddSprite(b, moon, "Moon", LetterTemplateLayout::kCoinSize);
    // Starts hidden; LetterExposer activates the container once a marked cell's delay has passed.
    moon.SetActive(false);
    auto& coin = b.Object("Coin", &root);
    cell.bubbleCoinContainer = &coin;
    auto& bubble = AddSprite(b, coin, "Bubble", LetterTemplateLayout::kCoinSize);
    // The renderer is switched off, not the object, because RefreshVisualState turns this same
    // renderer on for a cell with a coin.
    bubble.SetEnabled(false);
    cell.bubbleCoinSpriteRenderer = &bubble;
    cell.text = &b.AddText(root, "Text", UiRect::At({0, 0}, {LetterTemplateLayout::kCellSize, LetterTemplateLayout::kCellSize}), "", LetterTemplateLayout::kLetterFontSize);
    auto& collider = root.AddComponent<BoxCollider>();
    collider.SetSize({LetterTemplateLayout::kCellSize, LetterTemplateLayout::kCellSize, 1});
    cell.col = &collider;
    auto consume = std::make_shared<TimelineAsset>("Consume");
    // No tracks are added, so the fixed length is what makes the timeline last 0.25 seconds.
    consume->SetFixedDuration(LetterTemplateLayout::kConsumeSeconds);
    auto& director = b.Object("Consume", &root).AddComponent<PlayableDirector>();
    // Playing on awake would consume a new cell: the end of the timeline hides it and reports it.
    director.SetPlayOnAwake(false);
    // The timeline has to stop at its end rather than hold or loop, since the cell waits for that
    // stop.
    director.SetExtrapolationMode(DirectorWrapMode::None);
    director.SetPlayableAsset(consume);
    cell.consumeItemPlayableDirector = &director;
    cell.hintParticleSystem = &b.Object("HintParticles", &root).AddComponent<ParticleSystem>();
  });
}

}  // namespace Lettora::Scripts::Runtime::Proto
