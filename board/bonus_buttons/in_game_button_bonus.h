#pragma once
/// One bonus button under the grid: the red bubble with the number of owned
/// items, or the coin price when none is owned; a timed-discount badge with
/// its countdown; the icons of classic and daily-puzzle levels; and the five
/// timelines that animate count and discount changes. Sits on the button's
/// object beside its pressable part, whose clicks it forwards.
///
/// The count lives in `count` (whoever writes it directly, it shows at the end
/// of the frame); the operations below also choose and play the timelines.
/// While a bubble timeline plays, the bubble's scale is the timeline's.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "board/bonus_buttons/bonus_button_state.h"
#include "board/bonus_buttons/timer_discount_script.h"
#include "engine/core/date_time.h"
#include "engine/di/inject.h"
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "engine/scene/game_object.h"
#include "engine/scene/text.h"
#include "engine/scene/timeline.h"
#include "platform/device_services/vibrations.h"
#include "ui/widgets/buttons/button.h"

namespace Lettora::Scripts::Runtime::Proto {

class InGameButtonBonus final : public engine::scene::Behaviour, public Common::Component::Runtime::IButton {
 public:
  using LightVibration = Common::Vibrations::Runtime::ISimpleLightVibrationStream;
  /// Plays a sound of the game's sound effects by name.
  using SoundPlayer = std::function<void(std::string_view sound)>;
  static constexpr std::string_view kSingleBonusSound = "AddSinglePowerUp02";

  using Inject = engine::di::Deps<engine::di::Optional<LightVibration>>;
  void Construct(std::shared_ptr<LightVibration> light) { lightVibration = std::move(light); }

  InGameButtonBonus() { ReceiveUpdates(kLateUpdate); }

  /// The pressable part (a component that is an IButton); clicks are forwarded to it.
  engine::scene::Ref<engine::scene::Component> button;
  engine::scene::Ref<engine::scene::GameObject> classicIconContainer;
  engine::scene::Ref<engine::scene::GameObject> dailyPuzzleIcon;
  engine::scene::Ref<engine::scene::GameObject> highlightColorCircle;
  engine::scene::Ref<engine::scene::GameObject> redBubble;
  engine::scene::Ref<engine::scene::Text> redBubbleValue;
  engine::scene::Ref<engine::scene::PlayableDirector> timelineUpdateRedBubble;
  engine::scene::Ref<engine::scene::PlayableDirector> timelineAppearRedBubble;
  engine::scene::Ref<engine::scene::PlayableDirector> timelineDisappearRedBubble;
  engine::scene::Ref<engine::scene::PlayableDirector> timelineSetDiscount;
  engine::scene::Ref<engine::scene::PlayableDirector> timelineRemoveDiscount;
  engine::scene::Ref<engine::scene::GameObject> amountAndIcon;
  engine::scene::Ref<engine::scene::Text> amount;
  engine::scene::Ref<engine::scene::SignalReceiver> signalReceiver;
  /// Applies the pending count (and asks one light vibration).
  std::shared_ptr<const engine::scene::SignalAsset> incrementBonusAsset;
  /// Plays the single-bonus sound.
  std::shared_ptr<const engine::scene::SignalAsset> playSingleBonusAsset;
  engine::scene::Ref<TimerDiscountScript> timerDiscountScript;

  BonusButtonCount count;

  /// There is no sound-effects exposer in the game yet: whoever has one sets it.
  void SetSoundPlayer(SoundPlayer player) { soundPlayer = std::move(player); }

  void Init(int32_t coinAmount, int32_t redValue, bool forceBubble) { count.Init(coinAmount, redValue, forceBubble); }
  void InitAsAdsButton(int32_t coinAmount) { count.InitAsAdsButton(coinAmount); }
  /// A new count after a balance change: at once, by the disappear timeline, or left to the caller's animation.
  void SetBonusAmount(int32_t value, bool animate);
  void SetCoinAmount(int32_t value) { count.SetCoinAmount(value); }
  void UpdateBonus() { count.UpdateBonus(); }
  /// Called when an animation that brings items reaches the button.
  void PlayUpdateTimeline();

  void InitDiscount(bool discount, engine::core::DateTime endTime, int32_t value);
  void SetDiscount(bool discount, engine::core::DateTime endTime, int32_t value, bool animate);
  /// Called when an animation that brings a discount reaches the button.
  void PlayDiscountTimeline();
  bool ToAnimateDiscount() const { return toAnimateDiscount; }

  void SetIconDailyPuzzle(bool isDailyPuzzleIcon);
  /// Shows or hides the whole button.
  void SetActive(bool active) { GetGameObject().SetActive(active); }

  engine::rx::Observable<engine::rx::Unit> OnClickAsObservable() override;
  engine::rx::Observable<engine::rx::Unit> OnClickStartedAsObservable() override;
  void SetInteractable(bool value) override;
  engine::tasks::Task<> OnClickAsync(engine::tasks::CancellationToken token) override;

  /// The count's look now: shown and hidden by scale only, so nothing moves.
  void Apply();

 protected:
  void Start() override { Listen(); }
  void OnEnable() override;
  void OnDestroy() override { signals.Dispose(); }
  void LateUpdate() override { Apply(); }

 private:
  void Listen();
  void Play(const engine::scene::Ref<engine::scene::PlayableDirector>& timeline);
  void PlayCount(BonusCountTimeline timeline);
  static void MoveToEnd(const engine::scene::Ref<engine::scene::PlayableDirector>& timeline);
  void ApplyDiscount(bool discount, engine::core::DateTime endTime, int32_t value);
  bool BubbleAnimating() const;
  Common::Component::Runtime::IButton* Pressable() const;

  std::shared_ptr<LightVibration> lightVibration;
  SoundPlayer soundPlayer;
  engine::rx::CompositeDisposable signals;
  bool listening = false;
  bool toAnimateDiscount = false;
};

}  // namespace Lettora::Scripts::Runtime::Proto
