/*
 * Fills the theme menu's items and routes their taps to the popup, the rewarded video or the coin
 * purchase. SetData stores the theme and its progression on the item, and the handlers wired by
 * ListenTo read them back at the tap. Nothing is unlocked here: purchases go through
 * ThemeUnlockedController, and choosing an owned theme is left to whoever receives the popup
 * request.
 */
#include "meta/themes/themes_menu.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace Lettora::Scripts::Runtime::Themes {

// Sorts a copy, leaving the given list as it was: category and level pairs (2,1), (1,3), (1,1)
// come out as (1,1), (1,3), (2,1).
std::vector<ColorsAndBackGround> ThemesInMenuOrder(const std::vector<ColorsAndBackGround>& themes) {
  std::vector<ColorsAndBackGround> ordered = themes;
  std::stable_sort(ordered.begin(), ordered.end(), [](const ColorsAndBackGround& a, const ColorsAndBackGround& b) {
    if (a.ThemeCategory != b.ThemeCategory) return a.ThemeCategory < b.ThemeCategory;
    return a.ThemeLevel < b.ThemeLevel;
  });
  return ordered;
}

ThemesMenuController::ThemesMenuController(std::shared_ptr<ThemeController> themes, std::shared_ptr<ThemeUnlockedController> unlocks,
                                           std::shared_ptr<IThemeSaveServices> save,
                                           std::shared_ptr<Currencies::ICurrenciesCurrentValueController> balances,
                                           std::shared_ptr<IThemeBackgroundsIconsServices> icons,
                                           std::shared_ptr<::Localization::ILocalizationManager> localization)
    : themes(std::move(themes)),
      unlocks(std::move(unlocks)),
      save(std::move(save)),
      balances(std::move(balances)),
      icons(std::move(icons)),
      localization(std::move(localization)) {}

void ThemesMenuController::ListenTo(ThemeListItemExposer& item) {
  // The set remembers wired items; subscribing twice would run each handler twice for one tap.
  if (!listened.insert(&item).second) return;
  ThemeListItemExposer* target = &item;
  // The item is recycled for other themes: the handlers read the theme it shows at the tap.
  if (item.themeSelectButton) {
    item.themeSelectButton->OnClick()
        .Subscribe([this, target](engine::rx::Unit) { ThemeClicked(target->currentTheme, target->themeProgression); })
        .AddTo(Disposable);
  }
  if (item.coinsUnlockButton) {
    item.coinsUnlockButton->OnClick()
        .Subscribe([this, target](engine::rx::Unit) { UnLockThemeWithCurrencyClick(target->currentTheme, target->themeProgression); })
        .AddTo(Disposable);
  }
}

// Walks the ids upward from 0 and stops at the first one for which GetThemeById returns nothing.
std::vector<ColorsAndBackGround> ThemesMenuController::ActiveThemes() const {
  std::vector<ColorsAndBackGround> active;
  for (auto theme = themes->GetThemeById(0); theme.HasValue(); theme = themes->GetThemeById(theme.Value().Id + 1)) {
    active.push_back(theme.Value());
  }
  return active;
}

// The progression kept on the item is a snapshot: a later star gain or purchase shows, and affects
// taps, once SetData runs again. Scene parts that are not set are skipped.
void ThemesMenuController::SetData(ThemeListItemExposer& item, const ColorsAndBackGround& theme) {
  item.currentTheme = theme;
  try {
    item.themeProgression = themes->ThemeUnlocked(theme);
  } catch (const std::logic_error&) {
    item.themeProgression = ThemeProgression(0, 1, false);  // no threshold yet: shown locked
  }
  const bool unlocked = item.themeProgression.Unlocked;
  if (item.coinsPriceUnlockText) item.coinsPriceUnlockText->SetText(localization->GetNumberStringFormat(themes->UnlockCoinsCost(theme)));
  if (item.selectedMark) item.selectedMark->SetActive(theme.Id == themes->CurrentThemeId());
  if (item.lockRoot) item.lockRoot->SetActive(!unlocked);
  if (item.coinsUnlockButton) item.coinsUnlockButton->GetGameObject().SetActive(!unlocked);
  // A locked theme reads like "12/30", or "0/1" when it has no threshold yet; an unlocked one
  // clears the text a recycled item may still carry.
  if (item.progressionText) {
    item.progressionText->SetText(unlocked ? "" : std::to_string(item.themeProgression.Progression) + "/" +
                                                     std::to_string(item.themeProgression.Goal));
  }
  if (item.themeImage) {
    // The icon arrives on a later frame, when the image may be gone, so it is held through a Ref
    // and checked before use.
    engine::scene::Ref<engine::scene::Image> image(item.themeImage);
    icons->GetBackgroundIcon(theme.ThemePopupSpriteName, [image](engine::scene::SpriteRef sprite) {
      if (engine::scene::Image* shown = image.Get()) shown->SetSprite(std::move(sprite));
    });
  }
}

// Tapping the theme in use does nothing. A locked theme reacts here only if its condition is
// exactly RewardedVideo; one that also accepts currency does not start a video from this tap.
void ThemesMenuController::ThemeClicked(const ColorsAndBackGround& theme, const ThemeProgression& progression) {
  if (theme.Id == themes->CurrentThemeId()) return;
  if (progression.Unlocked) {
    popupRequests.OnNext(WantToShowThemePopupFromThemeMenu{theme});
    return;
  }
  if (theme.UnlockCondition == ThemeUnlockCondition::RewardedVideo) unlocks->WatchRewarded(theme, UnlockThemeSource::ThemePopup);
}

// Unlike ThemeClicked, this also accepts themes that can be had by video or currency, and logs an
// error for the theme in use.
void ThemesMenuController::UnlockThemeWithVideoClick(const ColorsAndBackGround& theme, const ThemeProgression& progression) {
  if (theme.Id == themes->CurrentThemeId()) {
    engine::core::Log::Error("Try to unlock with rewarded video current theme " + std::to_string(theme.Id) + ": \"" +
                             theme.BackgroundName + "\"");
    return;
  }
  if (progression.Unlocked) return;
  if (theme.UnlockCondition != ThemeUnlockCondition::RewardedVideo &&
      theme.UnlockCondition != ThemeUnlockCondition::RewardedVideoOrCurrency) {
    return;
  }
  unlocks->WatchRewarded(theme, UnlockThemeSource::ThemePopup);
}

// The unlock condition is not checked, so coins can buy a locked theme of any kind.
void ThemesMenuController::UnLockThemeWithCurrencyClick(const ColorsAndBackGround& theme, const ThemeProgression& progression) {
  if (theme.Id == themes->CurrentThemeId()) {
    engine::core::Log::Error("Try to unlock with currency current theme " + std::to_string(theme.Id) + ": \"" +
                             theme.BackgroundName + "\"");
    return;
  }
  // Stops an owned theme from being paid for.
  if (progression.Unlocked) return;
  unlocks->UnlockWithCurrency(theme, UnlockThemeSource::ThemePopup);
}

}  // namespace Lettora::Scripts::Runtime::Themes
