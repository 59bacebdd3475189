/*
 * Runs the chest's tooltips one at a time: an opening resets both zones, announces itself, builds
 * its text and waits for a button. The click hides the zone and ends in Close, which stores the
 * step of an automatic opening before announcing the closing. The zones and the button
 * subscriptions are shared by all steps.
 */
#include "meta/economy/chest/treasure_chest_tutorial_controller.h"

#include <stdexcept>
#include <string>

namespace Lettora::Scripts::Runtime::TreasureChest {

int32_t TreasureChestTutorialController::GetTreasureChestCompletedStep() const {
  return preferences->GetInt(kCompletedStepKey, 0);
}

void TreasureChestTutorialController::SaveTreasureChestCompletedStep(int32_t step) {
  preferences->SetInt(kCompletedStepKey, step);
  preferences->Save();
}

void TreasureChestTutorialController::EndWaits() { waits.Clear(); }

void TreasureChestTutorialController::Show(TreasureChestTooltipZoneExposer& zone, const std::string& text, bool show) {
  // Hiding leaves the label's old text in place, so callers can pass an empty string then.
  if (auto* label = zone.Text.Get(); label && show) label->SetText(text);
  if (auto* background = zone.BackgroundRoot.Get()) background->SetActive(show);
  if (auto* root = zone.Root.Get()) root->SetActive(show);
}

void TreasureChestTutorialController::DisplayTutorialTooltip(int32_t step, TreasureChestTooltipOpenReason reason,
                                                             int32_t minValue, int32_t content) {
  if (step < 1 || step > 4) throw std::logic_error("this stepnumber (" + std::to_string(step) + ") is not handle !");
  EndWaits();
  if (simpleZone) Show(*simpleZone, {}, false);
  if (buyKeyZone) Show(*buyKeyZone, {}, false);
  displaying = true;
  // Published before the text is built, so a price that a subscriber sets during this call is the
  // one read for steps 3 and 4.
  opened.OnNext({step, reason});
  // Step 1 has no suffix; step 3 gives "Tutorial_treasure_chest_tooltip_3_v2".
  const std::string key = step == 1 ? "Tutorial_treasure_chest_tooltip_1"
                                    : "Tutorial_treasure_chest_tooltip_" + std::to_string(step) + "_v2";
  std::string text;
  if (step == 1) {
    text = localization->Get(key);
  } else if (step == 2) {
    text = localization->Get(key, "", {localization->GetNumberStringFormat(minValue)});
  } else {
    const auto* price = buyKeyZone ? buyKeyZone->SecondButtonText.Get() : nullptr;
    text = localization->Get(key, "", {localization->GetNumberStringFormat(content), price ? price->GetText() : std::string()});
  }
  auto* zone = step <= 2 ? simpleZone.get() : buyKeyZone.get();
  // Without a zone the opening is still paired with a closing, and an automatic step still counts
  // as completed.
  if (!zone) {
    Close(step, reason, TreasureChestTooltipClosedReason::ClassicClose);
    return;
  }
  Show(*zone, text, true);
  auto answer = [this, zone, step, reason](TreasureChestTooltipClosedReason closeReason) {
    EndWaits();
    Show(*zone, {}, false);
    // Comes last so that a subscriber opening the next tooltip does not have it hidden again by
    // this click.
    Close(step, reason, closeReason);
  };
  if (auto* button = zone->Button.Get()) {
    waits.Add(button->OnClick().Subscribe([answer](engine::rx::Unit) { answer(TreasureChestTooltipClosedReason::ClassicClose); }));
  }
  if (step >= 3) {
    if (auto* buy = zone->SecondButton.Get()) {
      waits.Add(buy->OnClick().Subscribe([answer](engine::rx::Unit) { answer(TreasureChestTooltipClosedReason::WantBuyKey); }));
    }
  }
}

void TreasureChestTutorialController::Close(int32_t step, TreasureChestTooltipOpenReason open,
                                            TreasureChestTooltipClosedReason close) {
  displaying = false;
  // Saved before the closing is published, so subscribers read the new step; other open reasons
  // leave the progress alone.
  if (open == TreasureChestTooltipOpenReason::Automatic) SaveTreasureChestCompletedStep(step);
  closed.OnNext({step, open, close});
}

void TreasureChestTutorialController::SetBuyButtonInteractable(bool interactable) {
  if (!buyKeyZone) return;
  if (auto* buy = buyKeyZone->SecondButton.Get()) buy->SetInteractable(interactable);
}

void TreasureChestTutorialController::SetBuyButtonText(const std::string& price) {
  if (!buyKeyZone) return;
  if (auto* text = buyKeyZone->SecondButtonText.Get()) text->SetText(price);
}

}  // namespace Lettora::Scripts::Runtime::TreasureChest
