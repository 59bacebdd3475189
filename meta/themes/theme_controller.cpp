/*
 * Moves the chosen theme between the preferences, the `current` property and the scene. A choice
 * is stored first and shown afterwards, and pictures arrive later through LoadPicture, whose
 * callbacks are dropped once the controller's `alive` token is gone. A preview lives in
 * `temporaryId` and leaves `currentThemeId` alone until it is applied. The icon service at the end
 * follows the same loading pattern, with a cache and a list of waiting callers per icon.
 */
#include "meta/themes/theme_controller.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/rx/skip.h"
#include "engine/rx/take.h"
#include "engine/tween/helpers.h"

namespace Lettora::Scripts::Runtime::Themes {

void ThemeController::InitializeController() {
  const int32_t stored = deps.preferences->HasKey(kCurrentBackgroundKey) ? deps.preferences->GetInt(kCurrentBackgroundKey, 0) : 0;
  // An empty list gives -1 here; the max below keeps the clamp's upper bound at 0, since
  // std::clamp needs its bounds in order. With six themes a stored 99 becomes 5 and a stored -3
  // becomes 0, and SetBackground writes the corrected id back.
  const int32_t last = static_cast<int32_t>(ActiveList().size()) - 1;
  SetBackground(std::clamp(stored, 0, std::max(last, 0)), true);
  // The first value is skipped because the theme has just been applied above. Later switches apply
  // the same id again, now looked up in the other list.
  Disposable.Add((deps.green->GreenBackground().AsObservable() | engine::rx::Skip(1)).Subscribe([this](bool) {
    SetBackground(currentThemeId, true);
  }));
  Disposable.Add((deps.loadingCompleted->AsObservable() | engine::rx::Take(1)).Subscribe([this](const engine::rx::Unit&) {
    CorrectLockedChoice();
  }));
}

const std::vector<ColorsAndBackGround>& ThemeController::ActiveList() const {
  return deps.green->GreenBackground().Value() ? deps.greenScreen->ColorsAndBackGrounds : deps.classic->ColorsAndBackGrounds;
}

// The id is used as a position in the active list, while CorrectLockedChoice hands over a theme's
// Id field. The lists must therefore keep each theme's Id equal to its index.
Common::Optional<ColorsAndBackGround> ThemeController::GetThemeById(int32_t id) const {
  const auto& list = ActiveList();
  if (id < 0 || id >= static_cast<int32_t>(list.size())) return Common::Optionals::Empty<ColorsAndBackGround>();
  return Common::Optionals::Of(list[static_cast<size_t>(id)]);
}

void ThemeController::LoadPicture(const std::string& key, std::function<void(engine::scene::SpriteRef, bool)> done) {
  // The handle is the load: it is kept until it ends.
  // Dropped only once done, never inside its own completion, which still runs on it.
  std::erase_if(loads, [](const auto& pending) { return pending->IsDone(); });
  auto handle = deps.scenes->Sprites().LoadAsync(*deps.assets, key);
  loads.push_back(handle);
  // The scene may end before the load: a late picture then goes nowhere.
  std::weak_ptr<bool> living = alive;
  // The token is tested before `done` runs, so callers may capture `this` without a check of their
  // own. A failed load still reports, with a null sprite and false.
  handle->OnCompleted([living, done = std::move(done)](engine::scene::SpriteHandle& loaded) {
    if (living.expired()) return;
    done(loaded.Succeeded() ? loaded.GetSprite() : nullptr, loaded.Succeeded());
  });
}

// An id outside the active list answers at once with null, before this call returns; otherwise the
// answer waits for the load.
void ThemeController::GetBackgroundSpriteFromId(int32_t id, std::function<void(engine::scene::SpriteRef)> callback) {
  const auto theme = GetThemeById(id);
  if (!theme.HasValue()) {
    callback(nullptr);
    return;
  }
  GetBackgroundSprite(theme.Value().BackgroundName, std::move(callback));
}

void ThemeController::GetBackgroundSprite(const std::string& backgroundName, std::function<void(engine::scene::SpriteRef)> callback) {
  // A failed load does not reach the callback, so a caller cannot count on being called back.
  LoadPicture(backgroundName, [callback = std::move(callback)](engine::scene::SpriteRef sprite, bool ok) {
    if (ok) callback(std::move(sprite));
  });
}

void ThemeController::Highlight(const ColorsAndBackGround& theme) {
  if (!deps.highlights) return;
  for (auto* graphic : deps.highlights->Graphics)
    if (graphic) graphic->SetColor(theme.HighLightColor);
}

void ThemeController::ApplyPicture(const ColorsAndBackGround& theme, engine::scene::Image& image, engine::scene::SpriteRef sprite) {
  image.SetSprite(std::move(sprite));
  // The parameters below are set on a copy, which keeps them out of the theme's own material. A
  // theme without an effect gets a fresh material, so the previous theme's effect does not linger
  // on the image.
  auto material = theme.BackgroundMaterialSpecialEffect ? theme.BackgroundMaterialSpecialEffect->Copy()
                                                        : std::make_shared<engine::scene::Material>();
  for (const auto& param : theme.BackgroundMaterialSpecialEffectFloatParams) material->SetFloat(param.Name, param.Value);
  image.SetMaterial(std::move(material));
}

// The id is stored before it is looked up, so it is kept even when the active list has no such
// theme; in that case `current` and the scene stay as they were.
void ThemeController::SetBackground(int32_t id, bool apply) {
  deps.preferences->SetInt(kCurrentBackgroundKey, id);
  deps.preferences->Save();
  currentThemeId = id;
  if (!apply) return;
  const auto theme = GetThemeById(id);
  if (!theme.HasValue()) return;
  // Notifies even when the theme is the one already held, as when the green switch applies the
  // same id again.
  current.SetValueAndForceNotify(theme.Value());
  Highlight(theme.Value());
  if (!deps.background) return;
  if (deps.green->GreenBackground().Value()) {
    deps.background->SetSprite(nullptr);  // the green canvas shows instead
    return;
  }
  LoadPicture(theme.Value().BackgroundName, [this](engine::scene::SpriteRef sprite, bool ok) {
    if (!ok) {
      engine::core::Log::Error("Impossible to load background " + std::to_string(currentThemeId));
      return;
    }
    if (const auto& shown = current.Value()) ApplyPicture(*shown, *deps.background, std::move(sprite));
  });
}

// Nothing changes on screen until the picture has loaded. `temporary` decides just whether
// `current` takes the theme; the fade is the same either way.
void ThemeController::AnimateChangeTheme(const ColorsAndBackGround& theme, bool temporary) {
  LoadPicture(theme.BackgroundName, [this, theme, temporary](engine::scene::SpriteRef sprite, bool) {
    if (!temporary) current.SetValueAndForceNotify(theme);
    // The running fade is stopped first, so that two tweens do not drive the same alpha.
    crossFade.Kill();
    Highlight(theme);
    if (!deps.background || !deps.newBackground || !deps.newBackgroundGroup) return;
    ApplyPicture(theme, *deps.newBackground, sprite);
    // Made transparent before it is enabled, so the new picture does not flash at full strength.
    deps.newBackgroundGroup->SetAlpha(0);
    deps.newBackground->SetEnabled(true);
    crossFade = engine::tween::Fade(*deps.tweens, *deps.newBackgroundGroup, 1, kCrossFadeSeconds)
                    .SetLink(std::weak_ptr<const void>(alive))
                    .OnComplete([this, theme, sprite] {
                      // The background takes the new picture while the overlay still covers it, so
                      // hiding the overlay afterwards shows no change.
                      ApplyPicture(theme, *deps.background, sprite);
                      Highlight(theme);
                      deps.newBackground->SetEnabled(false);
                      deps.newBackgroundGroup->SetAlpha(0);
                      deps.newBackground->SetSprite(nullptr);
                    });
  });
}

void ThemeController::SetTemporaryBackground(int32_t id) {
  if (id < 0 || deps.green->GreenBackground().Value()) return;
  const auto theme = GetThemeById(id);
  if (!theme.HasValue()) return;
  // Set before the load ends, so a preview can be applied while its picture is still on its way.
  temporaryId = id;
  AnimateChangeTheme(theme.Value(), true);
}

void ThemeController::EndTemporaryBackground(bool apply) {
  if (deps.green->GreenBackground().Value()) return;
  // Applying starts no fade of its own: the preview's fade already ends on this theme. With no
  // preview pending, `apply` falls through to the other branch and fades to the chosen theme.
  if (apply && temporaryId >= 0) {
    deps.preferences->SetInt(kCurrentBackgroundKey, temporaryId);
    deps.preferences->Save();
    currentThemeId = temporaryId;
    if (const auto theme = GetThemeById(temporaryId); theme.HasValue()) current.SetValueAndForceNotify(theme.Value());
  } else if (const auto theme = GetThemeById(currentThemeId); theme.HasValue()) {
    // Passed as temporary because `current` was not changed by the preview and needs no new
    // notification.
    AnimateChangeTheme(theme.Value(), true);
  }
  temporaryId = -1;
}

void ThemeController::AnimateToChosenTheme() {
  const auto& shown = current.Value();
  // `current` differs from the chosen id after SetBackground(id, false), which stores the choice
  // without showing it; this fade then brings `current` up to date.
  if (shown && shown->Id == currentThemeId) return;
  if (const auto theme = GetThemeById(currentThemeId); theme.HasValue()) AnimateChangeTheme(theme.Value(), false);
}

// A bought theme is settled before the threshold is looked up, so it does not depend on the star
// table. With 7 stars and a threshold of 25 the result is {7, 25, false}.
ThemeProgression ThemeController::ThemeUnlocked(const ColorsAndBackGround& theme) const {
  if (theme.UnlockCondition == ThemeUnlockCondition::Free) return {0, 0, false};
  if (deps.save->CurrentSave().Value().ThemeIsPurchased(theme.Id)) return {0, 0, true};
  const auto goal = deps.unlocks->GetRequiredStarsToUnlock(theme);
  if (!goal.HasValue()) throw std::logic_error("Cannot find the theme in ThemeController");
  return {deps.balances->CurrencyCurrentValue(Currencies::CurrencyType::Stars).Value(), goal.Value(), false};
}

void ThemeController::CorrectLockedChoice() {
  const auto chosen = GetThemeById(currentThemeId);
  if (!chosen.HasValue()) return;
  try {
    if (ThemeUnlocked(chosen.Value()).Unlocked) return;
  } catch (const std::logic_error& error) {
    // No threshold (the table did not load): the choice cannot be judged, so it stays.
    engine::core::Log::Error(error.what());
    return;
  }
  const int32_t stars = deps.balances->CurrencyCurrentValue(Currencies::CurrencyType::Stars).Value();
  const ColorsAndBackGround* fallback = nullptr;
  int32_t best = -1;
  // With 30 stars and thresholds 0, 10, 25, 45, 65 and 85, themes 0 to 2 pass and theme 2 is kept.
  // A theme with no threshold counts as 0.
  for (const auto& theme : ActiveList()) {
    const auto required = deps.unlocks->GetRequiredStarsToUnlock(theme);
    const int32_t value = required.HasValue() ? required.Value() : 0;
    if (value > stars) continue;
    // The later theme wins a tie: the list order is kept among equal values and the last is taken.
    if (value >= best) {
      best = value;
      fallback = &theme;
    }
  }
  if (fallback) SetBackground(fallback->Id, true);
}

void ThemeBackgroundsIconsServices::GetBackgroundIcon(const std::string& iconName,
                                                      std::function<void(engine::scene::SpriteRef)> callback) {
  // Failed loads are cached as null, so a hit can hand the callback an empty sprite; either way it
  // runs before this call returns.
  if (const auto cached = iconsSprites.find(iconName); cached != iconsSprites.end()) {
    callback(cached->second);
    return;
  }
  auto& waiting = workInProgress[iconName];
  waiting.push_back(std::move(callback));
  // Just the first caller starts a load. Three requests for one icon while it loads make one load
  // and three callbacks, run in the order they were asked.
  if (waiting.size() > 1) return;
  std::erase_if(loads, [](const auto& pending) { return pending->IsDone(); });
  auto handle = scenes->Sprites().LoadAsync(*assets, iconName);
  loads.push_back(handle);
  std::weak_ptr<bool> living = alive;
  handle->OnCompleted([this, living, iconName](engine::scene::SpriteHandle& loaded) {
    if (living.expired()) return;
    // A failed load is kept as empty, so it is not asked again until the cache is cleared.
    engine::scene::SpriteRef sprite = loaded.Succeeded() ? loaded.GetSprite() : nullptr;
    iconsSprites[iconName] = sprite;
    // The list is moved out and its entry erased before the calls, because a callback may ask for
    // an icon and change the map. The cache is already filled, so asking again for this icon is
    // answered from it.
    auto callbacks = std::move(workInProgress[iconName]);
    workInProgress.erase(iconName);
    for (auto& call : callbacks) call(sprite);
  });
}

}  // namespace Lettora::Scripts::Runtime::Themes
