#pragma once
/// The board's bottom row around the hints: which levels show the hint
/// buttons, the one-time gift of one item of each hint on level 2, and the
/// got-it tip shown the first time a bonus word is found, which a press on
/// the bonus-words button also answers (its state is the board's
/// `bottomBoniiTutorialDisplayState`).
///
/// | prompt state   | enters                        | leaves                                   |
/// |----------------|-------------------------------|------------------------------------------|
/// | PendingOpening | the prompt is asked for       | the tip's box has opened                 |
/// | Opened         | after the opening             | got it, or a press on the bonus-words button |
/// | PendingClosing | that press                    | the box has closed                       |
/// | Closed         | after the closing, or the tip taken down |                               |

#include <functional>
#include <memory>
#include <string>

#include "board/state/board_level_parts.h"
#include "board/state/data_oriented_letter_solver_script.h"
#include "engine/rx/disposable.h"
#include "engine/tasks/task.h"
#include "game/foreground/tutorial_service.h"
#include "shared/currencies/currency_type.h"

namespace Lettora::Scripts::Runtime::Proto {

inline constexpr const char* kRevealWordGiftKey = "Tutorial_Gameplay_RevealWord_Key";
inline constexpr const char* kRevealLetterGiftKey = "Tutorial_Gameplay_RevealLetter_Key";
inline constexpr const char* kShuffleGiftKey = "Tutorial_Gameplay_Shuffle_Key";
inline constexpr const char* kBonusWordPromptKey = "Tutorial_Gameplay_Bonus_Word_Found_Key";

class BottomButtonsLevelParts final : public ForwardingLevelParts {
 public:
  static constexpr int32_t kGiftLevel = 2;

  struct Dependencies {
    std::shared_ptr<Currencies::ICurrenciesBalanceController> transactions;
    /// Where the prompt shows; none: it is only kept in the state, answered by the action button.
    std::shared_ptr<Foreground::ITutorialService> tips;
    /// The bonus-words button, whose press also answers the prompt; may be missing.
    std::shared_ptr<Common::Component::Runtime::IButton> actionButton;
    /// The localised prompt text of a key, or the fallback.
    std::function<std::string(const std::string& key, const std::string& fallback)> localize;
    /// `BottomBonusGain`, once per gifted item; empty: silent.
    std::function<void()> giftSound;
  };

  BottomButtonsLevelParts(std::shared_ptr<BoardLevelParts> inner, Dependencies dependencies);
  ~BottomButtonsLevelParts() override;

  void ActivateBottomButtons(DataOrientedLetterSolverScript& board, const LoadedLevel& level) override;
  void ShowBonusWordTutorialPrompt(DataOrientedLetterSolverScript& board) override;
  void ShowBottomItemsTutorial(DataOrientedLetterSolverScript& board) override;

  /// The hint buttons are shown on this level.
  static bool HintButtonsShown(const LevelConfiguration& level);

 private:
  engine::tasks::Task<> GiftWhenIdle(DataOrientedLetterSolverScript& board, LevelConfiguration level,
                                     engine::tasks::CancellationToken token);
  engine::tasks::Task<> RunPrompt(DataOrientedLetterSolverScript& board, engine::tasks::CancellationToken token);

  Dependencies deps;
  engine::tasks::CancellationTokenSource levelGifts;
  engine::tasks::CancellationTokenSource prompt;
};

}  // namespace Lettora::Scripts::Runtime::Proto
