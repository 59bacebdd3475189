#pragma once
/// Keeps the three hint buttons' counts, prices and discounts current, on the
/// in-game buttons and on their copies in the purchase-success popup and the
/// reward animation. A start-up load resets the buttons; a later change
/// animates only where the copy's own animation will show it (purchase: the
/// popup; mission, daily, end-of-level, quiz rewards: the reward animation).

#include <memory>

#include "board/bonus_buttons/bonus_button_state.h"
#include "board/bonus_buttons/in_game_button_bonus.h"
#include "board/state/board_neighbours.h"
#include "board/state/board_level_types.h"
#include "foundations/controllers/abstract_controller.h"
#include "shared/currencies/currency_type.h"
#include "platform/config/config_values.h"

namespace Lettora::Scripts::Runtime::Proto {

enum class HintButton : int32_t { RevealWord = 0, RevealLetter = 1, Shuffle = 2 };

class BonusButtonController final : public Common::AbstractController {
 public:
  /// One hint's three copies; any may be missing.
  struct Copies {
    BonusButtonCount* inGame = nullptr;
    BonusButtonCount* purchase = nullptr;
    BonusButtonCount* animation = nullptr;
    /// The in-game button's scene component: when set, it takes the in-game copy's changes and plays its
    /// timelines (`inGame` is then not used).
    InGameButtonBonus* inGameButton = nullptr;
  };
  struct Dependencies {
    Copies revealWord, revealLetter, shuffle;
    BonusButtonCount* tripleStars = nullptr;  ///< the reward animation's; badge forced, price 0
    std::shared_ptr<Currencies::ICurrencyUpdateStream> userBonusUpdateStream;
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValuesService;  ///< null: built-in prices
    std::shared_ptr<TimedDiscounts::ITimedDiscountStatusProperties> discounts;
    /// The bonus-words button: its icon follows the level type, its discount badge the star boost.
    InGameButtonBonus* showBonusWordPopup = nullptr;
    /// The levels being loaded (null: the icon keeps its scene state).
    std::shared_ptr<::Transitions::ILoadGameLevelStream<LevelConfigData, float>> loadGameLevelStream;
  };
  explicit BonusButtonController(Dependencies dependencies);

  int32_t GetRevealWordCurrencyCost() const;
  int32_t GetRevealLetterCurrencyCost() const;
  int32_t GetShuffleCurrentCost() const;

 protected:
  void InitializeController() override;

 private:
  using DiscountStatus = engine::rx::IReadOnlyReactiveProperty<TimedDiscounts::TimedDiscountStatus>;

  void OnUpdate(const Currencies::CurrencyUpdate& update);
  void OnDiscount(HintButton hint, bool first);
  const Copies& CopiesOf(HintButton hint) const;
  const DiscountStatus& StatusOf(HintButton hint) const;

  Dependencies deps;
};

}  // namespace Lettora::Scripts::Runtime::Proto
