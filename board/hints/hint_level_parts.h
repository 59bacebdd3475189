#pragma once
/// The three hints under the grid: shuffle, reveal a letter, reveal a word.
/// Each spends one owned item of its kind or, without one, its coin price
/// (halved while its timed discount runs), read from the configuration at
/// each use. A press is taken when the board is idle, or while the bottom
/// prompt is open so that the button it names works.
///
/// | hint          | item (currency)  | price key (built-in)                      | reason normal / discounted |
/// |---------------|------------------|-------------------------------------------|----------------------------|
/// | shuffle       | BonusShuffle     | game_shuffle_hint[_discounted]_cost_coins | 14 / 31                    |
/// | reveal letter | BonusHint        | game_letter_hint[_discounted]_cost_coins  | 13 / 30                    |
/// | reveal word   | BonusRevealWord  | game_word_hint[_discounted]_cost_coins    | 12 / 29                    |
///
/// A shuffle is paid only once the re-laying has moved a letter; a revealed
/// word is paid when its automatic swipe is matched. Plug it over the swipes:
/// `board.SetLevelParts(std::make_shared<HintLevelParts>(swipes, deps))`.

#include <cstdint>
#include <functional>
#include <memory>

#include "board/state/board_level_parts.h"
#include "board/state/data_oriented_letter_solver_script.h"
#include "board/swipe/swipe_play.h"
#include "shared/currencies/currency_type.h"
#include "platform/config/config_values.h"

namespace Lettora::Scripts::Runtime::Proto {

enum class HintKind : int32_t { Shuffle = 0, RevealLetter = 1, RevealWord = 2 };

/// What one hint costs and how its payment is booked.
struct HintPrice {
  Currencies::CurrencyType item{};
  int32_t coins = 0;
  Currencies::CurrencyUpdateReason reason{};
};

/// The hint's price now: the discounted key while `discounted`, else the normal one.
HintPrice ReadHintPrice(const ::DefaultConfig::Runtime::IConfigValuesService& config, HintKind kind, bool discounted);

class HintLevelParts final : public ForwardingLevelParts {
 public:
  static constexpr float kRevealWordLetterDelaySeconds = 0.07f;
  static constexpr const char* kUnpaidRevealWordWarning =
      "We use the compass bonus but we didn't have enough currency (coin or bonus count) ??";

  struct Dependencies {
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config;
    std::shared_ptr<Currencies::ICurrenciesCurrentValueController> balances;
    std::shared_ptr<Currencies::ICurrenciesBalanceController> transactions;
    /// The timed discounts; none: the board's.
    std::shared_ptr<TimedDiscounts::ITimedDiscountStatusProperties> discounts;
    /// Writes the checkpoint after a revealed letter; none: nothing is written.
    std::shared_ptr<FoundWords> found;
    /// One light vibration; empty: none.
    std::function<void()> lightVibration;
  };

  HintLevelParts(std::shared_ptr<SwipeLevelParts> swipes, Dependencies dependencies);

  void OnFrame(DataOrientedLetterSolverScript& board) override;
  void Shuffle(DataOrientedLetterSolverScript& board) override;
  void RevealWord(DataOrientedLetterSolverScript& board) override;
  void RevealLetter(DataOrientedLetterSolverScript& board) override;

  /// The re-laying of a shuffle has moved the letters (`moved`: at least one changed place).
  /// Hook it to the grid building: `generation->SetShuffleRelaid([hints](auto& b, bool m) { hints->ConsumeShuffle(b, m); })`.
  void ConsumeShuffle(DataOrientedLetterSolverScript& board, bool moved);
  /// Starts playing out the first playable word with a cell not yet hinted; false when there is none or it cannot be paid.
  bool UseRevealWord(DataOrientedLetterSolverScript& board);

  /// The price of a hint now, with its discount.
  HintPrice Price(const DataOrientedLetterSolverScript& board, HintKind kind) const;

 private:
  bool PressAllowed(const DataOrientedLetterSolverScript& board) const;
  int32_t Balance(Currencies::CurrencyType type) const;
  bool DebugAutoplay(const DataOrientedLetterSolverScript& board) const;
  void StepAutomaticPlay(DataOrientedLetterSolverScript& board);
  void StepDebugTicks(DataOrientedLetterSolverScript& board);
  void PayRevealWord(const DataOrientedLetterSolverScript& board);
  void Vibrate() const;

  /// The inner part, whose judge plays out a revealed word.
  std::shared_ptr<SwipeLevelParts> swipes;
  Dependencies deps;
  std::vector<LetterExposer*> playing;  ///< the cells of the word being played out
  double lastLetterTime = -1e30;
  double idleSince = -1;
  double lastTick = -1e30;
};

}  // namespace Lettora::Scripts::Runtime::Proto
