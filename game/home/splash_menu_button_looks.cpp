/*
 * Decides what the home screen's Play, daily puzzle and profile buttons show, and runs the profile
 * tip. LatestCompletedLevel copies the level from each save that arrives, and the unlock checks
 * compare that copy with a configured minimum. The Refresh methods turn those answers into lock
 * and badge visibility at the moment they are called, so a new save changes nothing on screen
 * until the next call. The profile button asks the tutorial service for both the lock state and
 * the shown flag, so tip and badge follow the same facts.
 */
#include "game/home/splash_menu_button_looks.h"

#include <utility>

#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "shared/config_values/default_config_keys.h"
#include "ui/widgets/buttons/button_wrapper.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {

namespace {
using Keys = Lettora::Scripts::Runtime::DefaultConfig::DefaultConfigKeys;
}  // namespace

engine::tasks::Task<> ShowButtonTip(Foreground::ITutorialService& tips, std::string text,
                                    std::shared_ptr<Common::Component::Runtime::IButton> button,
                                    Utils::TransformAndContext highlight, engine::tasks::CancellationToken token) {
  // The tip lasts as long as the task made here. Capturing the shared pointer by value keeps the
  // button alive meanwhile, and using the tip's own token ends the wait for a click when the tip
  // is cancelled.
  Foreground::TaskCreator<> lifetime = [button](engine::tasks::CancellationToken tipToken) {
    return button->OnClickAsync(tipToken);
  };
  return tips.ShowTutorial(std::move(text), tips.MiddleContext(), std::move(lifetime), std::move(highlight), true,
                           std::move(token));
}

engine::rx::Disposable LatestCompletedLevel::Follow(::User::ILastUserSaveDataStream<float>& saves) {
  // The callback captures `this`, so the subscription must end before this object does. A null
  // save is skipped and the last known level stays.
  return saves.Subscribe([this](const std::shared_ptr<::User::IUserSaveData<float>>& save) {
    if (save) level = save->MaxLevelIndexCompleted();
  });
}

void SplashMenuPlayButtonService::UpdateButtonText(int maxLevelCompletedIndex) {
  auto& l = *deps.localizationManager;
  const std::string text = l.Get("SplashMenu_LevelName", "*Level {0}*",
                                 {l.GetNumberStringFormat(static_cast<double>(maxLevelCompletedIndex) + 1)});
  if (deps.levelName) deps.levelName->SetText(text);
}

bool SplashMenuPlayButtonService::ExplainNoLevel() {
  // True tells the caller that there is nothing to play. An absent configuration binding counts as
  // no problem; a binding that holds no value does not.
  if (!deps.configuration || deps.configuration->Value()) return false;
  std::string why(kNoLevel);
  if (deps.failure && !deps.failure->LoadFailure().empty()) why += " (" + deps.failure->LoadFailure() + ")";
  // The label can be reached only through the concrete wrapper. With another kind of button the
  // message still goes to the log.
  auto* wrapper = dynamic_cast<Common::Component::Runtime::ButtonWrapper*>(deps.playButton.get());
  auto* button = wrapper ? wrapper->Button.Get() : nullptr;
  if (auto* label = button ? button->GetGameObject().GetComponentInChildren<engine::scene::Text>(true) : nullptr) {
    label->SetText(why);
  }
  engine::core::Log::Error("Home screen: " + why);
  return true;
}

bool SplashMenuDailyButtonService::IsUnlocked() const {
  return Built(deps.builtMenus, &SplashMenuBuiltMenus::dailyPuzzle) &&
         currentLevel.Value() >= deps.configValuesService->GetIntValue(Keys::DailyPuzzleMinLevel);
}

bool SplashMenuDailyButtonService::IsNew() const {
  // An unloaded save gives false, so the label does not flash up before it is known whether today
  // was played.
  if (!deps.dailyGameSaveData || !deps.dailyGameSaveData->Value()) return false;
  return !deps.dailyGameSaveData->Value()->DailyLevelSave(engine::core::DateTime::Today(*deps.clocks)).HasValue();
}

void SplashMenuDailyButtonService::Refresh() {
  // Read once so that padlock and label agree: the label needs `unlocked`, the padlock its
  // opposite, and they never show together.
  const bool unlocked = IsUnlocked();
  SetLockVisibility(unlocked);
  SetNewLabelVisibility(unlocked && IsNew());
}

void SplashMenuDailyButtonService::SetLockVisibility(bool isUnlocked) { SetActive(deps.lockIcon, !isUnlocked); }
void SplashMenuDailyButtonService::SetNewLabelVisibility(bool isNew) { SetActive(deps.newPuzzleLabel, isNew); }

bool SplashMenuProfileTutorialService::IsUnlocked() const {
  return Built(deps.builtMenus, &SplashMenuBuiltMenus::profile) &&
         level.Value() >= deps.configValuesService->GetIntValue(Keys::ProfileUnlockLevel);
}

std::string SplashMenuProfileTutorialService::GetLocalizedKey() const {
  // The flag is kept per language, for example "splashmenu_profile_tutorial_shown_en_US", so the
  // tip becomes due again after a change of language.
  return std::string(kShownFlagPrefix) + deps.localizationManager->GetLanguage();
}

bool SplashMenuProfileTutorialService::TutorialShown() const { return deps.preferences->GetInt(GetLocalizedKey(), 0) == 1; }

engine::tasks::Task<> SplashMenuProfileTutorialService::ShowTutorial(engine::tasks::CancellationToken token) {
  engine::tasks::Task<> tip = ShowButtonTip(*deps.tutorialService, deps.localizationManager->Get("SplashMenu_Profile_Tutorial"),
                                            deps.profileButton->button, deps.profileButton->tutorialContext, token);
  co_await std::move(tip);
  // Reached only when the tip ended with the tap: a cancelled tip throws past this.
  deps.preferences->SetInt(GetLocalizedKey(), 1);
  deps.preferences->Save();
}

void SplashMenuProfileButtonService::SetVisualState() {
  const bool unlocked = deps.profileTutorialService->IsUnlocked();
  SetActive(deps.lockIcon, !unlocked);
  bool badge = false;
  // With the profile unlocked, the badge is on once the tip was shown but the name tutorial was
  // not. In the other cases a new avatar decides. Without profile news it stays off.
  if (unlocked && deps.profileNews) {
    badge = deps.profileTutorialService->TutorialShown() && !deps.profileNews->SetNameTutorialShown()
                ? true
                : deps.profileNews->NewAvatarUnlocked();
  }
  SetActive(deps.newBadge, badge);
}

}  // namespace Lettora::Scripts::Runtime::Menus::Splash
