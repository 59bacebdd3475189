#pragma once
/// One letter cell of the grid or of the found-words display. The cell owns
/// its look only: it turns its state and its hinted and solvable flags into
/// sprite, colours and visibility, punches itself when selected, plays its
/// consume timeline when removed and reports the end of it. The board decides
/// every state change.
///
/// | when                          | what the cell does                                         |
/// |-------------------------------|------------------------------------------------------------|
/// | `SetState(s)`, s new          | redraws for s at once, then stores s                       |
/// | end of frame, flags changed   | particles on while hinted and solvable; redraws            |
/// | end of frame, Selected        | punches position and scale; collider off until the punch ends |
/// | end of frame, Deactivated     | plays the consume timeline; when it stops: hidden, `ConsumedItem` |
/// | Deactivated before any end of frame | hidden at once, no consume timeline, nothing reported |

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "board/cell/letter_state.h"
#include "engine/core/frame_loop.h"
#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "engine/scene/graphic.h"
#include "engine/scene/particles.h"
#include "engine/scene/physics.h"
#include "engine/scene/sprite.h"
#include "engine/scene/text.h"
#include "engine/tasks/cancellation.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

namespace Lettora::Scripts::Runtime::Proto {

class LetterExposer;

/// What a stopped consume timeline reports: the timeline and its cell.
using ConsumedItem = std::pair<engine::scene::PlayableDirector*, LetterExposer*>;

class LetterExposer final : public engine::scene::Behaviour {
 public:
  using Inject = engine::di::Deps<engine::tween::TweenManager>;
  void Construct(std::shared_ptr<engine::tween::TweenManager> tweens);

  LetterExposer();
  ~LetterExposer() override;

  // ---- set on the letter template
  engine::scene::Ref<engine::scene::SpriteRenderer> spriteRenderer;
  engine::scene::Ref<engine::scene::SpriteRenderer> spriteRendererInvalid;
  engine::scene::Ref<engine::scene::SpriteRenderer> crescentMoonSpriteRenderer;
  engine::scene::Ref<engine::scene::SpriteRenderer> bubbleCoinSpriteRenderer;
  engine::scene::Ref<engine::scene::GameObject> crescentMoonContainer;
  engine::scene::Ref<engine::scene::GameObject> bubbleCoinContainer;
  engine::scene::Ref<engine::scene::Text> text;
  engine::scene::Ref<engine::scene::BoxCollider> col;
  engine::scene::Ref<engine::scene::PlayableDirector> consumeItemPlayableDirector;
  engine::scene::Ref<engine::scene::ParticleSystem> hintParticleSystem;
  engine::scene::SpriteRef idleSprite;
  engine::scene::SpriteRef highLightSprite;
  engine::scene::SpriteRef hiddenSprite;
  /// Draw the tile in its word's colour (a template switch; nothing sets it while playing).
  bool hint = false;

  // ---- set by the board and the layout
  float xWithSpace = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t wordId = 0;
  bool solvable = false;
  bool hinted = false;
  bool hasCoin = false;
  float letterRatio = 1;

  LetterState State() const { return state; }
  /// Equal to the current state, or on a destroyed cell: nothing. Otherwise
  /// redraws for `value` first, then stores it.
  void SetState(LetterState value);
  /// Redraws for `value` without storing it (a Revealed look, a theme change).
  /// A value outside the list raises std::out_of_range naming "value".
  void RefreshVisualState(LetterState value);

  bool IsCrescentMooned() const { return isCrescentMooned; }
  void SetAsCrescentMoon(bool value, float visualDelay);

  /// Emits when the consume timeline stops; completes when the cell is destroyed.
  engine::rx::Observable<ConsumedItem> ConsumedItemStream() const { return consumedItem.AsObservable(); }
  /// Emits once when the cell is destroyed.
  engine::rx::Observable<engine::rx::Unit> DestroyedItem() const { return destroyedItem.AsObservable(); }

  /// Word colours by placement id, shared by every cell: hue i / (n + 1),
  /// saturation 0.33, value 1, shuffled by a xorshift seeded from `frameCount` + 1.
  static void GenerateColors(const std::vector<IdOrientationAndDirection>& wordUsedIndices, int64_t frameCount);
  static const std::map<int32_t, engine::core::Color>& Colors() { return colors; }

  /// The end-of-frame pass; registered for the cell's life, public for the board's own passes.
  void EndOfFrame();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnConsumeStopped(engine::scene::PlayableDirector* director);
  void KillMoonFade();
  void ShowCrescentMoon(float delay);

  static std::map<int32_t, engine::core::Color> colors;

  std::shared_ptr<engine::tween::TweenManager> tweens;
  LetterState state = LetterState::Normal;
  std::optional<LetterState> previousState;
  std::optional<bool> previousSolvable;
  std::optional<bool> previousHinted;
  std::optional<bool> previousHint;
  bool isCrescentMooned = false;
  std::optional<engine::tween::Tween> crescentMoonTween;
  engine::tasks::CancellationTokenSource moonDelay;
  engine::rx::Subject<ConsumedItem> consumedItem;
  engine::rx::Subject<engine::rx::Unit> destroyedItem;
  engine::rx::Disposable stoppedSubscription;
  engine::core::FrameCallbackHandle endOfFrame;
};

}  // namespace Lettora::Scripts::Runtime::Proto
