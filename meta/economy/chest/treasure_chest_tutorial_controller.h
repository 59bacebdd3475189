/*
 * Shows one tooltip of four at a time and reports it through two streams, one for the opening and
 * one for the closing. A caller can read the stored step, open a tooltip by number and listen for
 * the close reason, which tells a plain dismissal from a wish to buy a key. The buy button's label
 * and state are set separately.
 */
#pragma once
/// The chest's four tooltips: their texts, the zones they show in, the buy
/// button of the last two, and the progress kept in "treasure_chest_completed_step".

#include <cstdint>
#include <memory>

#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/economy/chest/treasure_chest_contracts.h"
#include "meta/economy/chest/treasure_chest_exposers.h"
#include "platform/localisation/localization_manager.h"

namespace Lettora::Scripts::Runtime::TreasureChest {

class TreasureChestTutorialController final : public Common::AbstractController {
 public:
  // Changing this key would make progress already stored under it read as step 0.
  static constexpr const char* kCompletedStepKey = "treasure_chest_completed_step";
  using Inject = engine::di::Deps<engine::io::IPreferences, ::Localization::ILocalizationManager,
                                  engine::di::Id<"TreasureChest/SimpleTooltipZone", TreasureChestTooltipZoneExposer>,
                                  engine::di::Id<"TreasureChest/BuyKeyTooltipZone", TreasureChestTooltipZoneExposer>>;
  // Both zones have the same type, so swapping them would still compile; the two Ids in Inject are
  // listed in the order of these parameters.
  TreasureChestTutorialController(std::shared_ptr<engine::io::IPreferences> preferences,
                                  std::shared_ptr<::Localization::ILocalizationManager> localization,
                                  std::shared_ptr<TreasureChestTooltipZoneExposer> simpleZone,
                                  std::shared_ptr<TreasureChestTooltipZoneExposer> buyKeyZone)
      : preferences(std::move(preferences)),
        localization(std::move(localization)),
        simpleZone(std::move(simpleZone)),
        buyKeyZone(std::move(buyKeyZone)) {}

  int32_t GetTreasureChestCompletedStep() const;
  void SaveTreasureChestCompletedStep(int32_t step);
  // True from the opening until just before the step is saved and the closing published.
  bool IsDisplayingTutorial() const { return displaying; }
  /// Tooltip 2 reads `minValue`; 3 and 4 read `content` (4 also the buy button's text).
  void DisplayTutorialTooltip(int32_t stepNumber, TreasureChestTooltipOpenReason reason, int32_t minValue, int32_t content);
  engine::rx::Observable<TreasureChestTooltipOpened> TooltipOpened() const { return opened.AsObservable(); }
  engine::rx::Observable<TreasureChestTooltipClosed> TooltipClosed() const { return closed.AsObservable(); }
  void SetBuyButtonInteractable(bool interactable);
  void SetBuyButtonText(const std::string& price);

 protected:
  // Nothing to set up: subscriptions are made per tooltip, when one is opened.
  void InitializeController() override {}

 private:
  void EndWaits();
  void Close(int32_t step, TreasureChestTooltipOpenReason open, TreasureChestTooltipClosedReason close);
  static void Show(TreasureChestTooltipZoneExposer& zone, const std::string& text, bool show);

  std::shared_ptr<engine::io::IPreferences> preferences;
  std::shared_ptr<::Localization::ILocalizationManager> localization;
  // Either zone may be null: its steps then close at once, 1 and 2 for this one, 3 and 4 for the
  // other.
  std::shared_ptr<TreasureChestTooltipZoneExposer> simpleZone;
  std::shared_ptr<TreasureChestTooltipZoneExposer> buyKeyZone;
  engine::rx::Subject<TreasureChestTooltipOpened> opened;
  engine::rx::Subject<TreasureChestTooltipClosed> closed;
  // Holds the click subscriptions of the open tooltip only; emptied before each opening and on
  // each answer.
  engine::rx::CompositeDisposable waits;
  bool displaying = false;
};

}  // namespace Lettora::Scripts::Runtime::TreasureChest
