/*
 * Turns a discount kind and its minutes into the title and description shown to the player. The
 * kind picks a row of a constant table, which holds the localisation keys, a fallback description
 * and the configuration keys of the two values to quote. Those values come from configuration or
 * from the row's built-in numbers, are formatted by the localisation manager and are passed as the
 * description's parameters.
 */
#include "meta/economy/discounts/timed_discount_localization_service.h"

#include <vector>

namespace Lettora::Scripts::Runtime::TimedDiscounts {

namespace {

// Shared by the three hint kinds. The placeholders follow the parameter order of
// GetLocalizationText: discounted cost, normal cost, minutes.
constexpr const char* kHintFallback = "*Indice = {0} pièces\n(au lieu de {1}) pendant {2} minutes.*";

struct TextRow {
  const char* title;
  const char* description;
  const char* fallback;
  // The discounted and normal values with their built-in defaults; none for the ad-free kinds.
  const char* discountedKey;
  int32_t discountedBuiltIn;
  const char* normalKey;
  int32_t normalBuiltIn;
};

// The row's position is the kind's number minus one, so rows must stay in the numeric order of
// TimedDiscountType, and a new kind needs its row at the matching place.
constexpr TextRow kTexts[] = {
    {"TimedDiscount_Popup_Title_BonusStarBoost", "TimedDiscount_Popup_Desc_BonusStarBoost",
     "*{0} bonus words = 1 star\n(instead of {1} for 1) for {2} minutes*",
     "game_bonus_word_count_needed_to_unlock_star_on_star_boost", 3, "game_bonus_word_count_needed_to_unlock_star", 5},
    {"TimedDiscount_Popup_Title_BonusRevealLetter", "TimedDiscount_Popup_Desc_BonusRevealLetter", kHintFallback,
     "game_letter_hint_discounted_cost_coins", 35, "game_letter_hint_cost_coins", 70},
    {"TimedDiscount_Popup_Title_BonusRevealWord", "TimedDiscount_Popup_Desc_BonusRevealWord", kHintFallback,
     "game_word_hint_discounted_cost_coins", 60, "game_word_hint_cost_coins", 120},
    {"TimedDiscount_Popup_Title_BonusShuffle", "TimedDiscount_Popup_Desc_BonusShuffle", kHintFallback,
     "game_shuffle_hint_discounted_cost_coins", 40, "game_shuffle_hint_cost_coins", 80},
    {"TimedDiscount_Popup_Title_AdFreeDoubleStars", "TimedDiscount_Popup_Desc_AdFreeDoubleStars",
     "*Double Stars Ad-free for {0} minutes.*", nullptr, 0, nullptr, 0},
    {"TimedDiscount_Popup_Title_AdFreeTripleStars", "TimedDiscount_Popup_Desc_AdFreeTripleStars",
     "*Triple Stars Ad-free for {0} minutes.*", nullptr, 0, nullptr, 0},
};

}  // namespace

std::string TimedDiscountLocalizationService::Number(int32_t value) const {
  return localizationManager->GetNumberStringFormat(value);
}

// The built-in value serves both when no configuration service is bound and when the service lacks
// the key.
int32_t TimedDiscountLocalizationService::Config(const char* key, int32_t builtIn) const {
  return configValuesService && configValuesService->HasIntValue(key) ? configValuesService->GetIntValue(key)
                                                                      : builtIn;
}

std::pair<std::string, std::string> TimedDiscountLocalizationService::GetLocalizationText(TimedDiscountType type,
                                                                                          int32_t duration) const {
  // The check throws before the table is indexed, so kind 1 reads row 0, kind 6 reads row 5 and
  // nothing outside is read.
  const TextRow& row = kTexts[static_cast<int32_t>(CheckedTimedDiscountType(static_cast<int32_t>(type), "type")) - 1];
  std::vector<std::string> parameters;
  // A null discountedKey marks an ad-free row, whose text takes only the minutes, as {0}. With
  // built-in values, a 15-minute letter discount gives 35, 70 and 15.
  if (row.discountedKey) {
    parameters = {Number(Config(row.discountedKey, row.discountedBuiltIn)), Number(Config(row.normalKey, row.normalBuiltIn)),
                  Number(duration)};
  } else {
    parameters = {Number(duration)};
  }
  return {localizationManager->Get(row.title), localizationManager->Get(row.description, row.fallback, parameters)};
}

}  // namespace Lettora::Scripts::Runtime::TimedDiscounts
