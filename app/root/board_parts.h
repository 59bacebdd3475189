/*
 * Declares the controller that builds the board's level parts as a chain and connects the hint
 * buttons to the balances. The constructor stores its dependencies; Initialize then makes each
 * part around the one before it, from generation through found words, swipes, hints and the bottom
 * row to the moons, and hands the board the outermost. Inner parts are reached through that chain
 * or through callbacks that capture them. The badges are set up last, and Dispose ends their
 * controller alone.
 */
#pragma once
/// Plugs the level's building blocks into the board of the main scene when
/// the scene starts: the grid generation, the checkpoint with the found-words
/// step around it, the swipes, the hints over them, the bottom row (hint
/// buttons by level, the level-2 gifts, the bonus-word prompt) and the
/// crescent moons on top (the order the board calls them in). The hint
/// buttons' badges and prices follow the balances from then on.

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
#include "platform/io/storage_helper.h"
#include "shared/saves/config_paths.h"
#include "shared/currencies/currency_type.h"

namespace engine::io {
// Named here for pointers and the dependency list alone, which need no full definition; a source
// file that calls into one of these types must include its header.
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

namespace Lettora::Scripts::Runtime::Root {

class BoardLevelPartsController final : public engine::di::IInitializable, public engine::di::IDisposable {
 public:
  using BoardScript = Proto::DataOrientedLetterSolverScript;
  using Inject =
      engine::di::Deps<engine::di::Id<"Game/Proto/Board", BoardScript>, ::DefaultConfig::Runtime::IConfigValuesService,
                       engine::io::IPreferences, Board::ISwitchingWordsDictionaryService,
                       ::Localization::ILocalizationManager, ::Common::IO::IIoService, ::User::ConfigPaths,
                       engine::sdk::IAnalytics, engine::sdk::IPerformanceMonitoring,
                       Currencies::ICurrenciesCurrentValueController, Currencies::ICurrenciesBalanceController,
                       Currencies::ICurrencyUpdateStream,
                       engine::di::Id<"InGame/BottomPrompt/Root", engine::scene::GameObject>,
                       engine::di::Id<"InGame/BottomPrompt/Text", engine::scene::Text>,
                       engine::di::Id<"InGame/BottomPrompt/Button", Common::Component::Runtime::IButton>,
                       engine::di::Id<"InGame/BottomPrompt/ActionButton", Common::Component::Runtime::IButton>>;
  // The parameters follow the order of the Inject list, so change both together. The two prompt
  // buttons share one type, and swapping them would still compile.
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
                            std::shared_ptr<engine::scene::GameObject> promptRoot,
                            std::shared_ptr<engine::scene::Text> promptText,
                            std::shared_ptr<Common::Component::Runtime::IButton> promptButton,
                            std::shared_ptr<Common::Component::Runtime::IButton> promptActionButton);

  // Builds from the inside out, because each part takes the previous one as a constructor
  // argument. The found-words step and the swipes also ask generation whether it is still running,
  // so it has to exist before either.
  void Initialize() override;
  // Does nothing if Initialize never got as far as the badges. The parts are not reset, so the
  // accessors below still return them afterwards.
  void Dispose() override;

  // Null until Initialize has run, as are the two below. The reference is to the member itself, so
  // copy the pointer to keep the part beyond this controller.
  const std::shared_ptr<Proto::GenerationLevelParts>& Generation() const { return generation; }
  const std::shared_ptr<Proto::SwipeLevelParts>& Swipes() const { return swipes; }
  const std::shared_ptr<Proto::HintLevelParts>& Hints() const { return hints; }

 private:
  // Creates the badge controller first, since the starting prices come from it, then gives each
  // badge its price and current balance, and only then starts the controller. A button without the
  // bonus component yields a null count and is skipped.
  void BindBonusButtons();

  std::shared_ptr<BoardScript> board;
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config;
  std::shared_ptr<engine::io::IPreferences> preferences;
  std::shared_ptr<Board::ISwitchingWordsDictionaryService> dictionary;
  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
  std::shared_ptr<::Common::IO::IIoService> io;
  // Supplies the persistent data folder in which the checkpoint's storage is rooted.
  std::shared_ptr<::User::ConfigPaths> paths;
  std::shared_ptr<engine::sdk::IAnalytics> analytics;
  std::shared_ptr<engine::sdk::IPerformanceMonitoring> performance;
  std::shared_ptr<Currencies::ICurrenciesCurrentValueController> balances;
  // Shared by the hints and the bottom row, so both work on the same balances.
  std::shared_ptr<Currencies::ICurrenciesBalanceController> transactions;
  std::shared_ptr<Currencies::ICurrencyUpdateStream> balanceUpdates;
  std::shared_ptr<engine::scene::GameObject> promptRoot;
  std::shared_ptr<engine::scene::Text> promptText;
  std::shared_ptr<Common::Component::Runtime::IButton> promptButton, promptActionButton;
  std::shared_ptr<Proto::GenerationLevelParts> generation;
  // Also called from its neighbours: the swipes regenerate the grid through it, and the moons ask
  // it whether the level was resumed.
  std::shared_ptr<Proto::FoundLevelParts> found;
  std::shared_ptr<Proto::SwipeLevelParts> swipes;
  std::shared_ptr<Proto::HintLevelParts> hints;
  std::shared_ptr<Proto::BottomButtonsLevelParts> bottom;
  std::shared_ptr<Proto::CrescentMoonsLevelParts> moons;
  std::shared_ptr<Proto::BonusButtonController> bonusButtons;
};

}  // namespace Lettora::Scripts::Runtime::Root
