/*
 * Turns a popup state into what is on screen: Present switches the popup camera and canvas, writes
 * the localised texts of the two shared views, activates the root that serves the kind and picks
 * the animator controller. TextsOf only gathers values; FillChoice and Present apply them, and an
 * optional left unset leaves that part of the view alone. PopupViews keeps one table of roots and
 * kinds behind both HasView and ShowOnly, so the two agree on every kind but iOSATTPrePopup, which
 * is recorded without its root.
 */
#include "meta/popups/streams/velmora_popup_presenter.h"

#include <algorithm>
#include <initializer_list>

#include "engine/scene/camera.h"
#include "platform/localisation/localization_manager.h"

namespace Lettora::Scripts::Runtime::Popups {

using ::Popups::ChoicePopupButtonsConfiguration;
using ::Popups::PopupState;
using ::Popups::PopupTransitionState;

namespace {

// Read twice: SharedViewOf picks the texts' view from it, and the PopupViews constructor binds the
// same kinds to the choice root. A kind added here also needs a case in TextsOf, or FillChoice
// gets only default texts.
constexpr std::initializer_list<PopupType> kChoiceKinds = {
    PopupType::InGameRewarded,        PopupType::ApplicationQuit,
    PopupType::UnlockLevelRewardedAd, PopupType::ConfirmChangeLanguage,
    PopupType::DailyRewardAskNotifications, PopupType::ReinitSaveAskConfirm};
// Used like the list above, for the notification root. The two lists share no kind; SharedViewOf
// would favour the choice view if they did.
constexpr std::initializer_list<PopupType> kNotificationKinds = {
    PopupType::InGameRewardedUnavailable, PopupType::RestoreProductsSuccess,
    PopupType::RestoreProductsFail,       PopupType::UnlockLevelRewardedAdUnavailable,
    PopupType::RewardedAdErrorDefault,    PopupType::RewardedAdErrorDailyReward,
    PopupType::MustCompleteMoreLevels,    PopupType::ShopUnavailable,
    PopupType::IOSApplicationSettingNotificationsAreDisabled,
    PopupType::DeferredPurchase,          PopupType::ReinitSaveConfirm,
    PopupType::ProfileError,              PopupType::LeaderboardError};

}  // namespace

// Bump is the fallback for unlisted kinds. purchaseSuccessInBox matters for PurchaseProductSuccess
// alone, which fades in the box state and bumps otherwise.
PopupAnimation AnimationOf(PopupType kind, bool purchaseSuccessInBox) {
  if (OneOf(kind, {PopupType::Missions, PopupType::ThemeUnlock, PopupType::Achievements, PopupType::LexicalIQProfile})) {
    return PopupAnimation::Fade;
  }
  if (kind == PopupType::PurchaseProductSuccess && purchaseSuccessInBox) return PopupAnimation::Fade;
  if (OneOf(kind, {PopupType::DailyMissionPresentation, PopupType::DailyMissionRewardCollection})) {
    return PopupAnimation::Instant;
  }
  return PopupAnimation::Bump;
}

PopupTexts::View SharedViewOf(PopupType kind) {
  if (OneOf(kind, kChoiceKinds)) return PopupTexts::View::Choice;
  if (OneOf(kind, kNotificationKinds)) return PopupTexts::View::Notification;
  return PopupTexts::View::None;
}

PopupTexts TextsOf(PopupType kind, const PopupTextContext& context) {
  const ::Localization::ILocalizationManager& l = context.localization;
  PopupTexts texts;
  texts.view = SharedViewOf(kind);
  const auto notify = [&](std::optional<std::string> main, std::string button) {
    texts.notificationMain = std::move(main);
    texts.notificationButton = std::move(button);
  };
  // Looked up for notification kinds only; the choice cases do not use it.
  const std::string ok = texts.view == PopupTexts::View::Notification ? l.Get("Notification_Popup_Ok_Button") : "";
  switch (kind) {
    case PopupType::InGameRewarded:
      texts.buttons = ChoicePopupButtonsConfiguration::AcceptAndCloseButton;
      texts.title = l.Get("InGame_Reward_Popup_Title");
      texts.description = l.Get("InGame_Reward_Popup_Text");
      texts.image = ChoicePopupImageKind::DescriptionVideoImage;
      break;
    case PopupType::ApplicationQuit:
      texts.buttons = ChoicePopupButtonsConfiguration::AcceptAndDeclineButton;
      texts.description = l.Get("Splash_ConfirmExitGameDescription");
      break;
    case PopupType::InGameRewardedUnavailable:
    case PopupType::UnlockLevelRewardedAdUnavailable:
      notify(l.Get(context.networkAvailable ? "WarningPopup_BonusVideo_NoVideoLeft" : "WarningPopup_BonusVideo_NoInternet"),
             ok);
      break;
    case PopupType::RestoreProductsSuccess:
      notify(l.Get("RestoreProductsPopup_success_text"), ok);
      break;
    case PopupType::RestoreProductsFail:
      notify(l.Get("RestoreProductsPopup_fail_text_reason_RestoreError"), ok);
      break;
    case PopupType::UnlockLevelRewardedAd:
      // The buttons stay as the previous choice popup left them.
      texts.title = l.Get("UnlockLevelByWatchingAdPopup_title");
      texts.description = l.Get("UnlockLevelByWatchingAdPopup_text");
      texts.image = ChoicePopupImageKind::DescriptionVideoImage;
      break;
    case PopupType::RewardedAdErrorDefault:
    case PopupType::RewardedAdErrorDailyReward:
      notify(l.Get("WarningPopup_BonusVideo_Error"), ok);
      break;
    case PopupType::MustCompleteMoreLevels:
      // The count goes in as text for {0}, so 3 levels turn the English wording into "Must
      // complete 3 more levels!".
      notify(l.Get("LevelMenu_Popup_MustCompleteMoreLevels_Text", "Must complete {0} more levels!",
                   {std::to_string(context.levelsStillToComplete)}),
             ok);
      break;
    case PopupType::ConfirmChangeLanguage:
      texts.buttons = ChoicePopupButtonsConfiguration::AcceptAndDeclineButton;
      // Two lookups: the name of the language is localised first, under "Language_" plus the
      // chosen language, and then handed to the sentence as {0}.
      texts.description = l.Get("Confirmation_Change_Language_Popup_Text", "*Would you like to play in {0}?*",
                                {l.Get("Language_" + context.chosenLanguage)});
      // None is a set value, so FillChoice still calls the image setter with it; an unset field
      // would skip that call.
      texts.image = ChoicePopupImageKind::None;
      break;
    case PopupType::DailyRewardAskNotifications:
      texts.buttons = ChoicePopupButtonsConfiguration::AcceptAndDeclineButton;
      texts.description = l.Get("Daily_Reward_Ask_Notifications_Popup_Text");
      break;
    case PopupType::ShopUnavailable:
      notify(l.Get("WarningPopup_Shop_Unavailable"), ok);
      break;
    case PopupType::IOSApplicationSettingNotificationsAreDisabled:
      notify(l.Get("OptionMenu_iOSApplicationSettingNotificationsAreDisabled_PopupText"), ok);
      break;
    case PopupType::DeferredPurchase:
      notify(l.Get("Popup_Deferred_Purchase_Notification"), ok);
      break;
    case PopupType::ReinitSaveAskConfirm:
      texts.buttons = ChoicePopupButtonsConfiguration::AcceptAndDeclineButton;
      // The only choice case with button labels of its own; FillChoice reads them only when
      // buttons is set too.
      texts.buttonTexts = std::make_pair(l.Get("ReinitSave_Ask_Confirm_Yes"), l.Get("ReinitSave_Ask_Confirm_No"));
      texts.description = l.Get("ReinitSave_Ask_Confirm_Desc");
      break;
    case PopupType::ReinitSaveConfirm:
      notify(l.Get("ReinitSave_Confirm_Desc"), l.Get("ReinitSave_Confirm_Ok"));
      break;
    case PopupType::ProfileError:
      // Without a main text Present writes the button alone and leaves the main label as it is.
      notify(std::nullopt, ok);
      break;
    case PopupType::LeaderboardError:
      notify(l.Get("Leaderboard_Menu_Error_Popup_Unknown"), ok);
      break;
    default:
      break;
  }
  return texts;
}

// Pairs each root with the kinds it serves. A null root gets no entry, so it adds nothing to
// HasView, and ShowOnly and HideAll can use the stored pointers without a check.
PopupViews::PopupViews(Dependencies deps) : choice(std::move(deps.choicePopup)) {
  const auto add = [this](Root root, std::vector<PopupType> kinds) {
    if (root) switched.emplace_back(std::move(root), std::move(kinds));
  };
  if (choice && choice->Root) {
    // Shares ownership with the choice popup while pointing at its root object, so the entry keeps
    // the popup itself alive.
    add(Root(choice, choice->Root.Get()), std::vector<PopupType>(kChoiceKinds));
  }
  add(std::move(deps.notificationRoot), std::vector<PopupType>(kNotificationKinds));
  add(std::move(deps.gdprRoot), {PopupType::GDPR});
  add(std::move(deps.dailyRewardRoot), {PopupType::DailyReward});
  add(std::move(deps.dailyPuzzlePresentationRoot), {PopupType::DailyPuzzlePresentation});
  add(std::move(deps.dailyMissionRewardCollectionRoot), {PopupType::DailyMissionRewardCollection});
  add(std::move(deps.dailyMissionCurrentStateRoot), {PopupType::DailyMissionCurrentState});
  add(std::move(deps.leaderboardNoSeasonRoot), {PopupType::LeaderboardNoSeason});
  add(std::move(deps.bonusWordsRoot), {PopupType::BonusWords});
  add(std::move(deps.storageNoticeRoot), {PopupType::StorageNotice});
  // Only the kind is recorded, not the root: HasView says yes, while ShowOnly and HideAll get
  // nothing to switch from it.
  if (deps.trackingPrePopupRoot) ownViews.push_back(PopupType::iOSATTPrePopup);
  for (const auto& feature : deps.features) {
    if (feature && feature->root) add(feature->root, {feature->kind});
  }
}

bool PopupViews::HasView(const PopupType& kind) const {
  if (std::find(ownViews.begin(), ownViews.end(), kind) != ownViews.end()) return true;
  return std::any_of(switched.begin(), switched.end(), [kind](const auto& view) {
    return std::find(view.second.begin(), view.second.end(), kind) != view.second.end();
  });
}

void PopupViews::ShowOnly(PopupType kind) const {
  // A root serving several kinds may also be a feature's: it is active when any of its entries is the kind's.
  std::vector<std::pair<engine::scene::GameObject*, bool>> states;
  // The first pass gathers one wish per distinct root and the second applies it, so a root gets a
  // single SetActive. Say one root is listed for GDPR and again for BonusWords: showing GDPR gives
  // true, then false, and the OR keeps it active, where switching entry by entry would end with it
  // off.
  for (const auto& view : switched) {
    engine::scene::GameObject* root = view.first.get();
    const bool mine = std::find(view.second.begin(), view.second.end(), kind) != view.second.end();
    auto found = std::find_if(states.begin(), states.end(), [root](const auto& s) { return s.first == root; });
    if (found == states.end()) {
      states.emplace_back(root, mine);
    } else {
      found->second = found->second || mine;
    }
  }
  for (const auto& [root, active] : states) root->SetActive(active);
}

void PopupViews::HideAll() const {
  for (const auto& view : switched) view.first->SetActive(false);
}

namespace detail {

namespace {

void FillChoice(ChoicePopup& choice, const PopupTexts& texts) {
  // Unset buttons skip the whole block, custom labels included; UnlockLevelRewardedAd relies on
  // this.
  if (texts.buttons) {
    if (texts.buttonTexts) {
      choice.SetButtonsConfiguration(*texts.buttons, texts.buttonTexts->first, texts.buttonTexts->second);
    } else {
      choice.SetButtonsConfiguration(*texts.buttons);
    }
  }
  // ApplicationQuit, for one, sets no title and takes the overload with the description alone.
  if (texts.title) {
    choice.SetChoicePopupTexts(*texts.title, texts.description);
  } else {
    choice.SetChoicePopupTexts(texts.description);
  }
  if (texts.image) choice.SetChoicePopupDescriptionImage(choice.GetChoicePopupImage(*texts.image));
}

void ChooseAnimation(const PresenterParts& parts, PopupType kind) {
  if (!parts.popupAnimator || !parts.animators) return;
  const PopupAnimatorsExposer& animators = *parts.animators;
  std::shared_ptr<const engine::scene::AnimatorController> chosen;
  // Without a purchase success view the box state counts as false, so that popup bumps.
  switch (AnimationOf(kind, parts.purchaseSuccessView && parts.purchaseSuccessView->IsInBoxState())) {
    case PopupAnimation::Fade:
      chosen = animators.PopupFade;
      break;
    case PopupAnimation::Instant:
      chosen = animators.PopupInstant;
      break;
    case PopupAnimation::Bump:
      chosen = animators.PopupBump;
      break;
  }
  // A controller left unset in the exposer keeps the animator on its current one.
  if (chosen) parts.popupAnimator->SetRuntimeAnimatorController(chosen);
}

}  // namespace

// Expects parts.views to be set; the other pointers in parts are checked before use and may be
// null.
void Present(const PresenterParts& parts, const PopupState<PopupType>& state,
             const std::function<int32_t()>& levelsStillToComplete) {
  const bool shown = state.TransitionState != PopupTransitionState::Closed;
  if (parts.popupCamera) parts.popupCamera->SetEnabled(shown);
  if (parts.popupCanvas) parts.popupCanvas->SetEnabled(shown);
  // Clearing and hiding wait for Closed, so the content set at Opening stays in place through
  // Opened and Closing.
  if (state.TransitionState == PopupTransitionState::Closed) {
    if (ChoicePopup* choice = parts.views->Choice()) choice->Clear();
    parts.views->HideAll();
    return;
  }
  if (state.TransitionState != PopupTransitionState::Opening) return;
  const PopupType kind = state.CustomInfo;
  // Without localisation the texts are skipped, yet the root is still activated and the animation
  // chosen below.
  if (parts.localization && SharedViewOf(kind) != PopupTexts::View::None) {
    // A null internet service counts as a working network. The level count is asked for only when
    // its message needs it and is 0 otherwise.
    const PopupTextContext context{
        *parts.localization, !parts.internet || parts.internet->InternetAvailable().Value(),
        kind == PopupType::MustCompleteMoreLevels ? levelsStillToComplete() : 0,
        parts.chosenLanguage ? parts.chosenLanguage->GetLanguage() : std::string()};
    const PopupTexts texts = TextsOf(kind, context);
    if (texts.view == PopupTexts::View::Choice && parts.views->Choice()) FillChoice(*parts.views->Choice(), texts);
    if (texts.view == PopupTexts::View::Notification) {
      if (texts.notificationMain && parts.notificationMainText) parts.notificationMainText->SetText(*texts.notificationMain);
      if (parts.notificationButtonText) parts.notificationButtonText->SetText(texts.notificationButton);
    }
  }
  // Comes after the texts, so a shared view goes active already filled for this kind.
  parts.views->ShowOnly(kind);
  ChooseAnimation(parts, kind);
}

}  // namespace detail

}  // namespace Lettora::Scripts::Runtime::Popups
