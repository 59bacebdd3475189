/*
 * Splits a cell's look into two steps. SetState redraws sprite, colours and visibility at once,
 * while EndOfFrame compares the state with the one it last handled and starts the effects that run
 * over time: punch, consume timeline, word tint. An empty previousState means no end-of-frame pass
 * has run yet, and the handling of Deactivated depends on it. Awake connects the timeline and the
 * frame loop to the cell, and OnDestroy disconnects them. The word colours sit in one static map
 * that GenerateColors refills and EndOfFrame reads.
 */
#include "board/cell/letter_exposer.h"

#include <cmath>
#include <stdexcept>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/tasks/task.h"
#include "engine/tasks/waits.h"
#include "engine/tween/helpers.h"
#include "engine/tween/tween_manager.h"

namespace Lettora::Scripts::Runtime::Proto {

namespace {

using engine::core::Color;
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kTransparentWhite{1, 1, 1, 0};

// Authored selection punch.
constexpr double kSelectPunchSeconds = 0.3;
constexpr float kSelectPunchBack = 9.0f;
constexpr float kSelectPunchScale = 1.25f;
constexpr float kSelectPunchElasticity = 0.25f;
constexpr double kMoonFadeSeconds = 0.1;

// Splits the hue circle into six sectors and blends inside one by the fraction f. Hue 0.5 with s
// 0.33 and v 1 gives sector 3, f 0, p 0.67 and q 1, so the colour is (0.67, 1, 1). The remainder
// by 6 brings hue 1 back to sector 0.
Color HsvToRgb(float h, float s, float v) {
  const float scaled = h * 6.0f;
  const int sector = static_cast<int>(std::floor(scaled)) % 6;
  const float f = scaled - std::floor(scaled);
  const float p = v * (1 - s);
  const float q = v * (1 - f * s);
  const float t = v * (1 - (1 - f) * s);
  switch (sector) {
    case 0:
      return {v, t, p, 1};
    case 1:
      return {q, v, p, 1};
    case 2:
      return {p, v, t, 1};
    case 3:
      return {p, q, v, 1};
    case 4:
      return {t, p, v, 1};
    default:
      return {v, p, q, 1};
  }
}

// Each shift-and-xor can be undone, so a non-zero input never gives zero and GenerateColors has to
// check its seed just once.
uint32_t XorShift(uint32_t s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}

}  // namespace

std::map<int32_t, engine::core::Color> LetterExposer::colors;

std::string ToString(LetterState state) {
  switch (state) {
    case LetterState::Normal:
      return "Normal";
    case LetterState::Uncovered:
      return "Uncovered";
    case LetterState::Selected:
      return "Selected";
    case LetterState::StartFalling:
      return "StartFalling";
    case LetterState::StartSliding:
      return "StartSliding";
    case LetterState::Sliding:
      return "Sliding";
    case LetterState::Falling:
      return "Falling";
    case LetterState::Deactivated:
      return "Deactivated";
    case LetterState::Revealed:
      return "Revealed";
  }
  // A number outside the enum is printed as itself, 9 as "9".
  return std::to_string(static_cast<int32_t>(state));
}

LetterExposer::LetterExposer() = default;
LetterExposer::~LetterExposer() = default;

void LetterExposer::Construct(std::shared_ptr<engine::tween::TweenManager> tweenManager) {
  tweens = std::move(tweenManager);
}

void LetterExposer::Awake() {
  if (auto* director = consumeItemPlayableDirector.Get()) {
    // This subscription and the frame callback below both capture a raw `this`, so OnDestroy has
    // to release them.
    stoppedSubscription = director->Stopped().Subscribe(
        [this](engine::scene::PlayableDirector* stopped) { OnConsumeStopped(stopped); });
  }
  endOfFrame = GetScene().Manager().Loop().Add(engine::core::Phase::EndOfFrame, [this] { EndOfFrame(); });
}

void LetterExposer::OnDestroy() {
  // Callbacks and the pending moon delay end before the streams speak, so nothing calls back into
  // a cell already reported as destroyed.
  endOfFrame.Reset();
  stoppedSubscription.Dispose();
  moonDelay.Cancel();
  KillMoonFade();
  if (tweens) tweens->Kill(&GetTransform());
  destroyedItem.OnNext(engine::rx::Unit{});
  destroyedItem.OnCompleted();
  consumedItem.OnCompleted();
}

void LetterExposer::SetState(LetterState value) {
  if (value == state || IsDestroyed()) return;
  // Redrawing first means that a value refused with an exception leaves the stored state as it
  // was.
  RefreshVisualState(value);
  state = value;
}

void LetterExposer::RefreshVisualState(LetterState value) {
  auto* tile = spriteRenderer.Get();
  auto* bubble = bubbleCoinSpriteRenderer.Get();
  auto* letter = text.Get();
  // A coin cell shows only its bubble, whatever its state.
  if (tile) tile->SetEnabled(tile->Enabled() && !hasCoin);
  if (bubble) bubble->SetEnabled(hasCoin);
  if (letter) letter->SetEnabled(letter->Enabled() && !hasCoin);

  const auto raw = static_cast<int32_t>(value);
  // The limit 8 is the value of Revealed; a state added to LetterState must raise it, or the
  // redraw throws.
  if (raw < 0 || raw > 8) throw std::out_of_range("value");

  const bool highlight = hinted && solvable;
  auto setTile = [&](Color color, const engine::scene::SpriteRef& sprite) {
    if (!tile) return;
    tile->SetColor(color);
    tile->SetSprite(sprite);
  };
  auto setLetter = [&](Color color) {
    if (letter) letter->SetColor(color);
  };
  switch (value) {
    case LetterState::Normal:
      // Normal, Uncovered and Revealed bring back a hidden cell. The moving states share the
      // drawing below but leave the object's activity alone, as does Selected.
      GetGameObject().SetActive(true);
      [[fallthrough]];
    case LetterState::StartFalling:
    case LetterState::StartSliding:
    case LetterState::Sliding:
    case LetterState::Falling:
      setTile(kWhite, highlight ? highLightSprite : idleSprite);
      setLetter(kWhite);
      break;
    case LetterState::Uncovered:
      GetGameObject().SetActive(true);
      setTile(kWhite, highlight ? highLightSprite : hiddenSprite);
      // A hint alone is enough to show the letter, while the highlighted tile also needs the word
      // to be solvable.
      setLetter(hinted ? kWhite : kTransparentWhite);
      break;
    case LetterState::Revealed:
      GetGameObject().SetActive(true);
      [[fallthrough]];
    case LetterState::Selected:
      setTile(kWhite, highLightSprite);
      setLetter(kWhite);
      break;
    case LetterState::Deactivated:
      // A cell already shown keeps its look until its consume timeline ends.
      if (!previousState.has_value()) {
        GetGameObject().SetActive(false);
        setTile(kBlack, idleSprite);
        setLetter(kTransparentWhite);
      }
      break;
  }
}

void LetterExposer::EndOfFrame() {
  if (IsDestroyed()) return;
  // The remembered flags start empty, and an empty optional differs from both true and false, so
  // the first pass counts as a change and redraws.
  if (previousHinted != hinted || previousSolvable != solvable) {
    previousHinted = hinted;
    previousSolvable = solvable;
    if (auto* particles = hintParticleSystem.Get()) {
      if (hinted && solvable) {
        particles->Play();
      } else {
        particles->Stop();
      }
    }
    RefreshVisualState(state);
  }
  // What follows runs once per change of state or hint. A state left and entered again within one
  // frame goes unnoticed.
  if (previousState.has_value() && previousHint.has_value() && *previousState == state && *previousHint == hint) return;

  auto& transform = GetTransform();
  if (state == LetterState::Selected) {
    // Finishes a punch still running, so the new one starts from the resting pose and not from a
    // displaced one.
    if (tweens) tweens->Complete(&transform);
    if (auto* collider = col.Get()) collider->SetEnabled(false);
    if (tweens) {
      // Divided by the cell's ratio: 0.25 at ratio 1, 0.125 at ratio 2. The ratio must not be
      // zero.
      const float elasticity = kSelectPunchElasticity / letterRatio;
      engine::tween::PunchPosition(*tweens, transform, {0, 0, -kSelectPunchBack}, kSelectPunchSeconds, 0, elasticity);
      auto punch = engine::tween::PunchScale(*tweens, transform, {kSelectPunchScale, kSelectPunchScale, kSelectPunchScale},
                                             kSelectPunchSeconds, 0, elasticity);
      // The callback holds its own copy of the reference rather than `this`, and looks the
      // collider up again when the punch ends.
      auto collider = col;
      punch.OnComplete([collider] {
        if (auto* c = collider.Get()) c->SetEnabled(true);
      });
    }
  } else if (state == LetterState::Deactivated && previousState.has_value()) {
    if (tweens) tweens->Complete(&transform);
    if (auto* collider = col.Get()) collider->SetEnabled(false);
    if (auto* director = consumeItemPlayableDirector.Get()) {
      // Rewinds first, so a cell deactivated a second time plays its timeline from the start.
      director->SetTime(0);
      director->Play();
    }
  } else if (state == LetterState::Normal || state == LetterState::Revealed) {
    if (auto* tile = spriteRenderer.Get()) {
      const auto found = colors.find(wordId);
      // Looks the id up with find because indexing would add a missing id to the map that the
      // cells share.
      tile->SetColor(hint && found != colors.end() ? found->second : kWhite);
    }
    if (state == LetterState::Revealed && isCrescentMooned) {
      // Hides the container but keeps the mark, so IsCrescentMooned still answers true.
      if (auto* moon = crescentMoonContainer.Get()) moon->SetActive(false);
    }
  }
  // Stored last, because the Deactivated branch above asks whether an earlier pass took place.
  previousHint = hint;
  previousState = state;
}

void LetterExposer::OnConsumeStopped(engine::scene::PlayableDirector* director) {
  if (IsDestroyed()) return;
  GetGameObject().SetActive(false);
  if (auto* tile = spriteRenderer.Get()) {
    tile->SetSprite(idleSprite);
    tile->SetColor(kBlack);
  }
  if (auto* letter = text.Get()) letter->SetColor(kTransparentWhite);
  if (auto* collider = col.Get()) collider->SetEnabled(true);
  // Reported after the cell is hidden and reset, so a subscriber finds it in its final look with
  // the collider on again.
  consumedItem.OnNext({director, this});
}

void LetterExposer::KillMoonFade() {
  if (crescentMoonTween) {
    crescentMoonTween->Kill();
    crescentMoonTween.reset();
  }
}

void LetterExposer::SetAsCrescentMoon(bool value, float visualDelay) {
  // Set before ShowCrescentMoon, which reads it, and before a waiting delay wakes up and checks
  // it.
  isCrescentMooned = value;
  KillMoonFade();
  if (value) {
    ShowCrescentMoon(visualDelay);
  } else if (auto* moon = crescentMoonContainer.Get()) {
    moon->SetActive(false);
  }
  RefreshVisualState(state);
}

void LetterExposer::ShowCrescentMoon(float delay) {
  if (!isCrescentMooned) {
    KillMoonFade();
    if (auto* moon = crescentMoonContainer.Get()) moon->SetActive(false);
  }
  // The lambda captures nothing and takes its values as parameters. Parameters are kept in the
  // coroutine's frame, while captures would be gone with the temporary lambda at the first
  // suspension.
  [](LetterExposer* self, float seconds, engine::tasks::CancellationToken token) -> engine::tasks::Task<> {
    try {
      co_await engine::tasks::Delay(engine::tasks::Seconds(seconds), token);
    } catch (const engine::tasks::OperationCanceledException&) {
      co_return;  // the cell is gone
    }
    // Unmarking the cell does not cancel the delay, so the flag is checked again after the wait.
    if (!self->isCrescentMooned) co_return;
    auto* renderer = self->crescentMoonSpriteRenderer.Get();
    if (renderer && self->tweens) {
      auto color = renderer->GetColor();
      // Made clear before the container is activated, so the moon fades in from nothing.
      color.a = 0;
      renderer->SetColor(color);
      self->crescentMoonTween = engine::tween::Fade(*self->tweens, *renderer, 1.0f, kMoonFadeSeconds);
    }
    if (auto* moon = self->crescentMoonContainer.Get()) moon->SetActive(true);
  }(this, delay, moonDelay.Token())
      .Forget();
}

void LetterExposer::GenerateColors(const std::vector<IdOrientationAndDirection>& wordUsedIndices, int64_t frameCount) {
  const auto n = static_cast<uint32_t>(wordUsedIndices.size());
  std::vector<Color> palette;
  palette.reserve(n);
  // Four placements get the hues 0, 0.2, 0.4 and 0.6.
  for (uint32_t i = 0; i < n; ++i) palette.push_back(HsvToRgb(static_cast<float>(i) / static_cast<float>(n + 1), 0.33f, 1));
  uint32_t rng = static_cast<uint32_t>(frameCount + 1);
  if (rng == 0) rng = 1;  // xorshift has no way out of zero
  rng = XorShift(rng);
  for (uint32_t i = 0; i < n; ++i) {
    // Scales the 32-bit random number to the places still open, from i to n - 1. With n 4, i 1 and
    // rng 2147483648 the product shifted down is 1, so j is 2.
    const uint32_t j = i + static_cast<uint32_t>((static_cast<uint64_t>(rng) * (n - i)) >> 32);
    std::swap(palette[i], palette[j]);
    rng = XorShift(rng);
  }
  colors.clear();
  // When an id occurs twice, the later placement's colour wins.
  for (uint32_t i = 0; i < n; ++i) colors[wordUsedIndices[i].id] = palette[i];
}

}  // namespace Lettora::Scripts::Runtime::Proto
