#pragma once
/// Lifetime totals of the player's in-game actions, kept in preferences so
/// they survive restarts: uses of each hint, bonus words found and bonus-word
/// bars completed. Hint uses are counted from balance changes, not presses:
/// each change booked with a hint's spending reason counts once, whatever the
/// currency, and a refused payment changes nothing and counts nothing.
///
/// | property                      | preference key                  | counts                       |
/// |-------------------------------|---------------------------------|------------------------------|
/// | `HintShuffleTotalUsage`       | "Total_usage_hint_shuffle"      | reasons 14, 31               |
/// | `HintShowAvailableTotalUsage` | "Total_usage_hint_available_word" | reasons 12, 29             |
/// | `HintShowStartTotalUsage`     | "Total_usage_hint_show_start"   | reasons 13, 30               |
/// | `TotalBonusWordFound`         | "Total_bonus_word_found"        | each new bonus word          |
/// | `TotalBonusWordBarCompleted`  | "Total_bonus_word_bar_complted" | each star from bonus words   |

#include <cstdint>
#include <memory>
#include <string>

#include "board/state/board_signals.h"
#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "engine/rx/reactive_property.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "shared/currencies/currency_type.h"

namespace Lettora::Scripts::Runtime::Proto {

enum class InGameTrackUpdateType : int32_t { Loading = 0, InGameUpdate = 1 };

/// One total and whether it was read at start or just incremented.
struct InGameTrackSignal {
  int32_t Count = 0;
  InGameTrackUpdateType UpdateType = InGameTrackUpdateType::Loading;
  bool operator==(const InGameTrackSignal&) const = default;
};
struct HintShuffleTotalUsageSignal : InGameTrackSignal {};
struct HintShowAvailableTotalUsageSignal : InGameTrackSignal {};
struct HintShowStartTotalUsageSignal : InGameTrackSignal {};
struct TotalBonusWordFoundSignal : InGameTrackSignal {};
struct TotalBonusWordBarCompleteSignal : InGameTrackSignal {};

class IInGameActionTracker {
 public:
  virtual ~IInGameActionTracker() = default;
  virtual const engine::rx::IReadOnlyReactiveProperty<HintShuffleTotalUsageSignal>& HintShuffleTotalUsage() const = 0;
  virtual const engine::rx::IReadOnlyReactiveProperty<HintShowAvailableTotalUsageSignal>& HintShowAvailableTotalUsage()
      const = 0;
  virtual const engine::rx::IReadOnlyReactiveProperty<HintShowStartTotalUsageSignal>& HintShowStartTotalUsage() const = 0;
  virtual const engine::rx::IReadOnlyReactiveProperty<TotalBonusWordFoundSignal>& TotalBonusWordFound() const = 0;
  virtual const engine::rx::IReadOnlyReactiveProperty<TotalBonusWordBarCompleteSignal>& TotalBonusWordBarCompleted()
      const = 0;
};

class InGameActionTrackerController final : public Common::AbstractController, public IInGameActionTracker {
 public:
  static inline const std::string hintShuffleKey = "Total_usage_hint_shuffle";
  static inline const std::string hintShowAvailableWordKey = "Total_usage_hint_available_word";
  static inline const std::string hintShowStartKey = "Total_usage_hint_show_start";
  static inline const std::string bonusWordFoundKey = "Total_bonus_word_found";
  static inline const std::string bonusWordBarCompletedKey = "Total_bonus_word_bar_complted";

  using Inject = engine::di::Deps<engine::io::IPreferences, Currencies::ICurrencyUpdateStream,
                                  Common::IObservable<SingleBonusWordFoundSignal>,
                                  Common::IObservable<BonusWordBarCompletedSignal>>;
  using Interfaces = engine::di::Interfaces<IInGameActionTracker>;

  InGameActionTrackerController(std::shared_ptr<engine::io::IPreferences> preferences,
                                std::shared_ptr<Currencies::ICurrencyUpdateStream> currencyUpdates,
                                std::shared_ptr<Common::IObservable<SingleBonusWordFoundSignal>> bonusWords,
                                std::shared_ptr<Common::IObservable<BonusWordBarCompletedSignal>> bonusBars);

  /// The stored total under `key` (0 when absent) plus one, written and saved at once; the new total.
  static int32_t IncrementAndSave(engine::io::IPreferences& preferences, const std::string& key);

  const engine::rx::IReadOnlyReactiveProperty<HintShuffleTotalUsageSignal>& HintShuffleTotalUsage() const override {
    return shuffle;
  }
  const engine::rx::IReadOnlyReactiveProperty<HintShowAvailableTotalUsageSignal>& HintShowAvailableTotalUsage()
      const override {
    return revealWord;
  }
  const engine::rx::IReadOnlyReactiveProperty<HintShowStartTotalUsageSignal>& HintShowStartTotalUsage() const override {
    return revealLetter;
  }
  const engine::rx::IReadOnlyReactiveProperty<TotalBonusWordFoundSignal>& TotalBonusWordFound() const override {
    return bonusWordFound;
  }
  const engine::rx::IReadOnlyReactiveProperty<TotalBonusWordBarCompleteSignal>& TotalBonusWordBarCompleted()
      const override {
    return bonusBarCompleted;
  }

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<engine::io::IPreferences> preferences;
  std::shared_ptr<Currencies::ICurrencyUpdateStream> currencyUpdates;
  std::shared_ptr<Common::IObservable<SingleBonusWordFoundSignal>> bonusWords;
  std::shared_ptr<Common::IObservable<BonusWordBarCompletedSignal>> bonusBars;
  engine::rx::ReactiveProperty<HintShuffleTotalUsageSignal> shuffle;
  engine::rx::ReactiveProperty<HintShowAvailableTotalUsageSignal> revealWord;
  engine::rx::ReactiveProperty<HintShowStartTotalUsageSignal> revealLetter;
  engine::rx::ReactiveProperty<TotalBonusWordFoundSignal> bonusWordFound;
  engine::rx::ReactiveProperty<TotalBonusWordBarCompleteSignal> bonusBarCompleted;
};

}  // namespace Lettora::Scripts::Runtime::Proto
