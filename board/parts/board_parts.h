#pragma once
/// The board's level parts put together, in the one order they stack in.
/// Each part wraps the one laid before it (a `ForwardingLevelParts`), and the
/// board calls the last; a step goes down the stack until a part that adds
/// to it, which passes it on or not (docs/layers/board-parts.md):
///
/// | # | part                      | folder           | adds                                                      |
/// |---|---------------------------|------------------|-----------------------------------------------------------|
/// | 1 | `GenerationLevelParts`    | board/generation | the grid building, its layout and the bonus-word stars    |
/// | 2 | `FoundLevelParts`         | board/found      | the checkpoint around it: a level start played from it, a write after each re-laying and star, its deletion on a reset |
/// | 3 | `SwipeLevelParts`         | board/swipe      | the swipes each frame: selection, judge, gravity, stuck reshuffle |
/// | 4 | `HintLevelParts`          | board/hints      | shuffle, reveal a letter, reveal a word; automatic play   |
/// | 5 | `BottomButtonsLevelParts` | board/hints      | the hint buttons by level, the level-2 gifts, the bonus-word prompt |
/// | 6 | `CrescentMoonsLevelParts` | board/moons      | the crescent moons of a new level                         |
///
/// `BoardLevelPartsController` plugs the stack into the board of the main
/// scene when the scene starts, and has the coin balance of the in-game header
/// follow the balances from then on; `BoardBonusButtons` runs the controller
/// that has the hint buttons' badges and prices follow the balances, which the
/// game screen's installer binds beside the other buttons around the grid.

#include <memory>

#include "board/bonus_buttons/bonus_button_controller.h"
#include "board/found/found_level_parts.h"
#include "board/generation/generation_level_parts.h"
#include "board/hints/bottom_buttons.h"
#include "board/hints/hint_level_parts.h"
#include "board/moons/crescent_moons.h"
#include "board/swipe/swipe_play.h"
#include "engine/di/inject.h"
#include "engine/di/lifecycle.h"
#include "game/foreground/foreground_hand.h"
#include "game/foreground/tutorial_service.h"
#include "platform/io/storage_helper.h"
#include "shared/saves/config_paths.h"
#include "shared/currencies/currency_type.h"
// Complete: the container names the controller's dependencies by their types.
#include "telemetry/analytics/event_logger.h"

namespace engine::core {
class FrameLoop;
}
namespace engine::io {
class IPreferences;
}
namespace engine::sdk {
class IAnalytics;
class IPerformanceMonitoring;
}  // namespace engine::sdk
namespace Common::IO {
class IIoService;
}
namespace Localization {
class ILocalizationManager;
}

namespace Lettora::Scripts::Runtime::Proto {

/// The game's lattice-type text of a level, for the analytics events: the delegate the composition root binds
/// as `GetLatticeTypeFromLevelConfigData<LevelConfigData>`.
using LatticeTypeGetter = std::function<std::string(const Common::LevelConfig::ILevelConfiguration<LevelConfigData>*)>;

/// What the parts take from the scene.
struct BoardPartsDependencies {
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config;
  std::shared_ptr<engine::io::IPreferences> preferences;
  std::shared_ptr<Board::ISwitchingWordsDictionaryService> dictionary;
  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
  std::shared_ptr<::Common::IO::IIoService> io;
  std::shared_ptr<::User::ConfigPaths> paths;
  std::shared_ptr<engine::sdk::IAnalytics> analytics;
  std::shared_ptr<engine::sdk::IPerformanceMonitoring> performance;
  std::shared_ptr<Currencies::ICurrenciesCurrentValueController> balances;
  std::shared_ptr<Currencies::ICurrenciesBalanceController> transactions;
  /// The bonus-words button, which also answers the bonus-word prompt; may be missing.
  std::shared_ptr<Common::Component::Runtime::IButton> promptActionButton;
  /// The analytics client, for the checkpoint's disk-full event; may be null.
  std::shared_ptr<Analytics::IEventLogger> eventLogger;
  /// May be null: the events then carry no lattice type.
  std::shared_ptr<LatticeTypeGetter> latticeType;
  /// The game's loop, to which the checkpoint's writer hands its failure reports; may be null.
  std::shared_ptr<engine::core::FrameLoop> loop;
  /// Where the board's tips show, with the hand; may be null.
  std::shared_ptr<Foreground::ITutorialService> tips;
  std::shared_ptr<Foreground::ForegroundBasicHandAnimatorController> hand;
};

/// The parts, innermost first, each kept for what the others and the tests ask of it.
struct BoardPartsStack {
  std::shared_ptr<GenerationLevelParts> generation;
  std::shared_ptr<FoundLevelParts> found;
  std::shared_ptr<SwipeLevelParts> swipes;
  std::shared_ptr<HintLevelParts> hints;
  std::shared_ptr<BottomButtonsLevelParts> bottom;
  std::shared_ptr<CrescentMoonsLevelParts> moons;

  /// The part the board calls: the last laid.
  std::shared_ptr<BoardLevelParts> Outermost() const { return moons; }
};

/// Lays the six parts in the order above, with the links between them (the
/// found words and the checkpoint shared, the shuffle's re-laying reported to the hints).
BoardPartsStack StackBoardParts(const BoardPartsDependencies& deps);

class BoardLevelPartsController final : public engine::di::IInitializable, public engine::di::IDisposable {
 public:
  using BoardScript = DataOrientedLetterSolverScript;
  using Inject =
      engine::di::Deps<engine::di::Id<"Game/Proto/Board", BoardScript>, ::DefaultConfig::Runtime::IConfigValuesService,
                       engine::io::IPreferences, Board::ISwitchingWordsDictionaryService,
                       ::Localization::ILocalizationManager, ::Common::IO::IIoService, ::User::ConfigPaths,
                       engine::sdk::IAnalytics, engine::sdk::IPerformanceMonitoring,
                       Currencies::ICurrenciesCurrentValueController, Currencies::ICurrenciesBalanceController,
                       Currencies::ICurrencyUpdateStream,
                       engine::di::Id<"InGame/BonusWordsButton", Common::Component::Runtime::IButton>,
                       Analytics::IEventLogger, LatticeTypeGetter,
                       engine::di::Id<"InGame/CoinBalance/Text", engine::scene::Text>,
                       engine::di::Optional<Foreground::ITutorialService>,
                       engine::di::Optional<Foreground::ForegroundBasicHandAnimatorController>>;
  BoardLevelPartsController(std::shared_ptr<BoardScript> board,
                            std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config,
                            std::shared_ptr<engine::io::IPreferences> preferences,
                            std::shared_ptr<Board::ISwitchingWordsDictionaryService> dictionary,
                            std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
                            std::shared_ptr<::Common::IO::IIoService> io, std::shared_ptr<::User::ConfigPaths> paths,
                            std::shared_ptr<engine::sdk::IAnalytics> analytics,
                            std::shared_ptr<engine::sdk::IPerformanceMonitoring> performance,
                            std::shared_ptr<Currencies::ICurrenciesCurrentValueController> balances,
                            std::shared_ptr<Currencies::ICurrenciesBalanceController> transactions,
                            std::shared_ptr<Currencies::ICurrencyUpdateStream> balanceUpdates,
                            std::shared_ptr<Common::Component::Runtime::IButton> promptActionButton,
                            std::shared_ptr<Analytics::IEventLogger> eventLogger,
                            std::shared_ptr<LatticeTypeGetter> latticeType,
                            std::shared_ptr<engine::scene::Text> coinBalance,
                            std::shared_ptr<Foreground::ITutorialService> tips = nullptr,
                            std::shared_ptr<Foreground::ForegroundBasicHandAnimatorController> hand = nullptr);

  void Initialize() override;
  void Dispose() override;

  const std::shared_ptr<GenerationLevelParts>& Generation() const { return stack.generation; }
  const std::shared_ptr<SwipeLevelParts>& Swipes() const { return stack.swipes; }
  const std::shared_ptr<HintLevelParts>& Hints() const { return stack.hints; }

 private:
  /// The header's coin balance: what the balances hold now, then every change of the coins.
  void BindCoinBalance();

  std::shared_ptr<BoardScript> board;
  BoardPartsDependencies deps;
  std::shared_ptr<Currencies::ICurrencyUpdateStream> balanceUpdates;
  /// Taken from the object itself (see StackBoardParts): the container's handle does not own it.
  engine::scene::Ref<engine::scene::Text> coinBalance;
  engine::rx::Disposable coinBalanceUpdates;
  BoardPartsStack stack;
};

/// The hint buttons' BonusButtonController over the board's three hint
/// buttons and its bonus-words button, made with its badges started from the
/// balances they hold then (none yet: the first updates set them), and
/// initialised and disposed with the container.
class BoardBonusButtons final : public engine::di::IInitializable, public engine::di::IDisposable {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"Game/Proto/Board", DataOrientedLetterSolverScript>,
                                  ::DefaultConfig::Runtime::IConfigValuesService,
                                  Currencies::ICurrenciesCurrentValueController, Currencies::ICurrencyUpdateStream,
                                  engine::di::Optional<TimedDiscounts::ITimedDiscountStatusProperties>,
                                  engine::di::Optional<engine::di::Id<"InGame/BonusWordsButton", Common::Component::Runtime::IButton>>>;
  /// `discounts` may be null: the badges then show no discount. `bonusWordsButton` null: the board's own.
  BoardBonusButtons(std::shared_ptr<DataOrientedLetterSolverScript> board,
                    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config,
                    std::shared_ptr<Currencies::ICurrenciesCurrentValueController> balances,
                    std::shared_ptr<Currencies::ICurrencyUpdateStream> balanceUpdates,
                    std::shared_ptr<TimedDiscounts::ITimedDiscountStatusProperties> discounts = nullptr,
                    std::shared_ptr<Common::Component::Runtime::IButton> bonusWordsButton = nullptr);

  void Initialize() override { controller->Initialize(); }
  void Dispose() override { controller->Dispose(); }
  const BonusButtonController& Controller() const { return *controller; }

 private:
  std::shared_ptr<BonusButtonController> controller;
};

}  // namespace Lettora::Scripts::Runtime::Proto
