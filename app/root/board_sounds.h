/*
 * Declares the controller that turns what happens on the board into sound. Its inputs arrive as
 * injected streams (plays, the bonus bar, level wins, currency updates), together with the board's
 * own state and the main-thread scheduler. OnPlay is handed the play it handles, while OnFrame is
 * handed nothing, so what it compares between calls has to be kept in the members. The letter
 * count is the one plain value held here; all the rest are shared pointers to services owned
 * jointly with others.
 */
#pragma once
/// The board's own moments heard: each selected letter (a step up the scale
/// per letter), a word found, found again or refused, a bonus word, the bonus
/// bar completed, the level won, and coins earned.

#include <cstddef>
#include <memory>

#include "board/state/board_signals.h"
#include "board/state/data_oriented_letter_solver_script.h"
#include "engine/di/inject.h"
#include "engine/rx/scheduler.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "platform/sound/audio_signals_exposer.h"
#include "shared/currencies/currency_type.h"
#include "shared/levels/level_config_data.h"
#include "shared/levels/level_flow_models.h"

namespace Lettora::Scripts::Runtime::Root {

class BoardSoundsController final : public Common::AbstractController {
 public:
  using Inject =
      engine::di::Deps<engine::di::Id<"Game/AudioSignals", Audio::AudioSignalsExposer>,
                       Common::IObservable<Proto::UserPlayOccurredInfo>, Common::IObservable<Proto::BonusWordBarCompletedSignal>,
                       ::Transitions::ILevelWonStream<Levels::LevelConfigData>, Currencies::ICurrencyUpdateStream,
                       engine::di::Id<"Game/Proto/Board", Proto::DataOrientedLetterSolverScript>, engine::rx::MainThreadScheduler>;
  // Takes the same seven dependencies as the Inject list, in the same order. A new dependency
  // belongs at the same position in both.
  BoardSoundsController(std::shared_ptr<Audio::AudioSignalsExposer> sounds,
                        std::shared_ptr<Common::IObservable<Proto::UserPlayOccurredInfo>> plays,
                        std::shared_ptr<Common::IObservable<Proto::BonusWordBarCompletedSignal>> barCompleted,
                        std::shared_ptr<::Transitions::ILevelWonStream<Levels::LevelConfigData>> levelWon,
                        std::shared_ptr<Currencies::ICurrencyUpdateStream> currencies,
                        std::shared_ptr<Proto::DataOrientedLetterSolverScript> board,
                        std::shared_ptr<engine::rx::MainThreadScheduler> scheduler);

 protected:
  void InitializeController() override;

 private:
  void OnPlay(const Proto::UserPlayOccurredInfo& play);
  void OnFrame();

  std::shared_ptr<Audio::AudioSignalsExposer> sounds;
  std::shared_ptr<Common::IObservable<Proto::UserPlayOccurredInfo>> plays;
  std::shared_ptr<Common::IObservable<Proto::BonusWordBarCompletedSignal>> barCompleted;
  std::shared_ptr<::Transitions::ILevelWonStream<Levels::LevelConfigData>> levelWon;
  std::shared_ptr<Currencies::ICurrencyUpdateStream> currencies;
  std::shared_ptr<Proto::DataOrientedLetterSolverScript> board;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  // Starts at zero, for no letters selected. The type is unsigned, so compare before subtracting:
  // going from 3 letters to 2, the difference 2 - 3 would wrap to a huge value.
  size_t selectedLetters = 0;
};

}  // namespace Lettora::Scripts::Runtime::Root
