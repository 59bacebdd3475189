#pragma once
/// The bonus words popup: the level's bonus words in columns, shortest first
/// and alphabetical within a length, dealt across the columns in turn; on
/// classic levels the progress towards the next star ("{0}/{1}") and the
/// star-boost icon or its discount icon. Opening and closing follow the popup
/// queue's state for the BonusWords popup.
///
/// | popup state | what                                                        |
/// |-------------|-------------------------------------------------------------|
/// | Opening     | classic/daily parts shown, icons by the discount, scrolling off; |
/// |             | the opening timeline plays; the bar empty, then filled to the    |
/// |             | progress in 0.5 s at its signal (none at 0); one font size for   |
/// |             | the columns, the smallest their auto-size picks                  |
/// | Opened      | scrolling on                                                |
/// | Closing     | the closing timeline plays, scrolling off                   |

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board/state/board_neighbours.h"
#include "board/state/board_signals.h"
#include "board/state/board_level_types.h"
#include "engine/core/date_time.h"
#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "engine/scene/game_object.h"
#include "engine/scene/particles.h"
#include "engine/scene/text.h"
#include "engine/tween/tween_manager.h"
#include "foundations/controllers/abstract_controller.h"
#include "ui/widgets/progress/progress_bars.h"

namespace Lettora::Scripts::Runtime::Proto {

/// One text per column, each word on its own line of its column.
std::vector<std::string> FillStringBuildersWithCorrectOrder(const std::set<std::string>& words, size_t columns);
/// The countdown's key for `remaining`: hours left, else minutes left, else seconds.
const char* BonusWordPopupDiscountKey(engine::core::TimeSpan remaining);

/// The star-boost countdown's text: written at once and then once a second of the scene's clock, from the
/// key that fits what is left ({0} whole hours, {1} minutes, {2} seconds, never below 0), until told again.
class BonusWordPopupDiscountCountdown final : public engine::scene::Behaviour {
 public:
  BonusWordPopupDiscountCountdown() { ReceiveUpdates(kUpdate); }
  engine::scene::Ref<engine::scene::Text> text;
  std::function<std::string(const std::string& key)> localize;
  /// Counts down to `end` (local time); none stops it.
  void Run(std::optional<engine::core::DateTime> end);
  bool Running() const { return end.has_value(); }

 protected:
  void Update() override;

 private:
  void Write();
  std::optional<engine::core::DateTime> end;
  double nextWrite = 0;  ///< unscaled seconds of the scene's clock
};

/// The popup's scene parts; any may be missing.
struct BonusWordsPopupExposer {
  std::vector<engine::scene::Ref<engine::scene::Text>> textPanels;
  engine::scene::Ref<engine::scene::GameObject> scrollRect, topLeftIcon, topLeftDiscountIcon, discountTimerRoot,
      descriptionTransform, progressBar;
  engine::scene::Ref<engine::scene::Text> progressBarTimelineText;
  engine::scene::Ref<Common::Component::DoubleColorProgressBarScript> progressBarScript;
  engine::scene::Ref<engine::scene::ParticleSystem> progressBarParticleSystem;
  std::vector<engine::scene::Ref<engine::scene::GameObject>> classicModeOnlyObjects, dailyPuzzleOnlyObjects;
  engine::scene::Ref<engine::scene::Text> discountTimerText;
  engine::scene::Ref<BonusWordPopupDiscountCountdown> discountCountdown;
  /// The opening and closing timelines. The opening one sends `bonusWordPopupPlayProgressBarSignal` to
  /// `signalReceiver` when the bar is to fill; without that timeline the bar fills as the popup opens.
  engine::scene::Ref<engine::scene::PlayableDirector> openDirector, closeDirector;
  engine::scene::Ref<engine::scene::SignalReceiver> signalReceiver;
  std::shared_ptr<const engine::scene::SignalAsset> bonusWordPopupPlayProgressBarSignal;
};

class BonusWordsPopupController final : public Common::AbstractController {
 public:
  struct Dependencies {
    BonusWordsPopupExposer exposer;
    std::shared_ptr<Common::IObservable<BonusWordFoundSignal>> bonusWordFoundStream;
    std::shared_ptr<Common::IObservable<BonusWordsClearedSignal>> bonusWordsClearedSignal;
    std::shared_ptr<Common::IObservable<BonusWordsProgressTowardsNextStarSignal>> bonusWordsProgressTowardsNextStarSignal;
    std::shared_ptr<::Popups::IPopupController<GamePopup>> popupController;
    std::shared_ptr<::Transitions::ILoadGameLevelStream<LevelConfigData, float>> loadGameLevelStream;
    std::shared_ptr<TimedDiscounts::ITimedDiscountStatusProperties> discounts;
    std::shared_ptr<engine::tween::TweenManager> tweens;
    /// The countdown's texts by key; none writes the keys.
    std::function<std::string(const std::string& key)> localize;
  };
  static constexpr float kProgressFillSeconds = 0.5f;
  explicit BonusWordsPopupController(Dependencies dependencies);

  const BonusWordsProgressTowardsNextStarSignal& LastSignal() const { return lastSignal; }
  /// Openings played (a progress signal while open plays it again).
  int32_t OpeningsPlayed() const { return openings; }
  /// The columns' common font size.
  float MaxFontSize() const { return maxFontSize; }

 protected:
  void InitializeController() override;

 private:
  bool Classic() const;
  bool DiscountActive() const;
  void ShowIcons();
  void Opening();
  void FillProgressBar();
  void SetScroll(bool on);
  /// Stops both timelines and plays one.
  void PlayTimeline(const engine::scene::Ref<engine::scene::PlayableDirector>& director);
  bool FillsAtItsSignal() const;
  /// Each column auto-sized in turn; all then take the smallest size any chose, which only shrinks until the
  /// words are cleared.
  void RecomputeOptimumFontSize();

  Dependencies deps;
  LevelConfiguration currentLevelConfiguration;
  BonusWordsProgressTowardsNextStarSignal lastSignal;
  int32_t openings = 0;
  float maxFontSize = 0;
};

}  // namespace Lettora::Scripts::Runtime::Proto
