/*
 * Turns the popup router's current state into what the scene displays. SampleGamePopupController
 * waits for the localized texts, then follows the state: on opening it fills the popup's texts and
 * activates the one root that ViewOf names, and on closed it takes every root down.
 * SampleGameBackgroundPopupController listens to the same state on its own and plays the
 * background's display and hide timelines for a few kinds. The two share no flag, so either can
 * change without the other as long as the router's states keep their meaning.
 */
#include "sample/menus/popup_presenter.h"

#include <algorithm>

namespace SampleGame::Scripts::Popups {

using Entities::PopupType;
using Buttons = ::Popups::ChoicePopupButtonsConfiguration;
using ::Popups::PopupTransitionState;

// Many kinds share one card, so this mapping decides which root opens while Fill decides what it
// says. A new kind needs an entry here; the switch has no default, which lets a compiler that
// checks enum switches point out a forgotten one.
PopupView ViewOf(PopupType kind) {
  switch (kind) {
    case PopupType::InGameRewarded:
    case PopupType::ApplicationQuit:
    case PopupType::RateApplicationAfterEndGameRetry:
    case PopupType::RateApplicationAfterEndGameSplash:
    case PopupType::RateApplicationAfterEndGameNext:
    case PopupType::UnlockLevelRewardedAd:
    case PopupType::StopAds:
    case PopupType::ConfirmChangeLanguage:
    case PopupType::DailyRewardAskNotifications:
      return PopupView::Choice;
    case PopupType::InGameRewardedUnavailable:
    case PopupType::PurchaseProductSuccess:
    case PopupType::PurchaseProductFail:
    case PopupType::RestoreProductsSuccess:
    case PopupType::RestoreProductsFail:
    case PopupType::UnlockLevelRewardedAdUnavailable:
    case PopupType::RewardedAdError:
    case PopupType::MustCompleteMoreLevels:
    case PopupType::IOSApplicationSettingNotificationsAreDisabled:
    case PopupType::ProfileError:
      return PopupView::Notification;
    case PopupType::GDPR:
      return PopupView::Gdpr;
    case PopupType::PrivacyPolicy:
      return PopupView::PrivacyPolicy;
    case PopupType::PostShopRewarded:
      return PopupView::PostShop;
    case PopupType::Missions:
      return PopupView::Missions;
    case PopupType::DailyReward:
      return PopupView::DailyReward;
    case PopupType::ManageSubscription:
      return PopupView::ManageSubscription;
    case PopupType::QuizList:
      return PopupView::QuizList;
    case PopupType::LeaderboardResult:
      return PopupView::LeaderboardResult;
    // None leaves every root inactive in ShowOnly. SamplePopupViews also reads it to refuse kinds,
    // with iOSATTPrePopup as its one exception.
    case PopupType::Premium:
    case PopupType::WriteExternalStoragePermissionDenied:
    case PopupType::SaveLevelImageSuccess:
    case PopupType::iOSATTPrePopup:
      return PopupView::None;
  }
  // Reached by a value that matches no enumerator, for instance one cast from a number.
  return PopupView::None;
}

// The corner button is one object shared by the views, so a kind that is not listed here gets it
// hidden when it opens.
bool ShowsCloseButton(PopupType kind) {
  // The post-shop card has no button of its own to decline the video: without the corner X only the back key left it.
  return kind == PopupType::PrivacyPolicy || kind == PopupType::Missions || kind == PopupType::ManageSubscription ||
         kind == PopupType::QuizList || kind == PopupType::PostShopRewarded;
}

SampleGamePopupController::SampleGamePopupController(Dependencies deps) : deps(std::move(deps)) {
  // The parameter has the same name as the member and has already been moved from, so the pointer
  // must be read through this->deps.
  choice = this->deps.choice.get();
}

// The views are filled with texts: they follow the popups once the texts are there.
void SampleGamePopupController::InitializeController() {
  Disposable.Add(deps.textsReady->Subscribe([this](const ::Localization::LocalizationInitializedInfo&) {
    // The texts may be announced more than once. The flag keeps a single subscription to the popup
    // state, so a state is not handled twice.
    if (!following) Follow();
  }));
  if (deps.purchased) {
    // The notice's text is written at every success, whether or not the popup follows.
    Disposable.Add(deps.purchased->Subscribe([this](const Requests::WantToShowPurchaseSuccessPopup& success) {
      // The placeholders pick from the list by index: {0} is the title, {1} the description and
      // {2} the price. Fill has no case for PurchaseProductSuccess, so this is where that popup's
      // text comes from.
      if (deps.mainText)
        deps.mainText->SetText(deps.texts->Get("PurchaseProductPopup_success_text", "Thank you! {0} is yours ({2}).", {success.Title, success.Description, success.Price}));
    }));
  }
}

void SampleGamePopupController::Follow() {
  // Set before subscribing, so the guard already holds if the subscription delivers a state at
  // once.
  following = true;
  Disposable.Add(deps.popups->CurrentPopupState().Subscribe([this](const Streams::SamplePopupState&) {
    OnState(deps.popups->CurrentPopupState().Value());
  }));
}

void SampleGamePopupController::OnState(const Streams::SamplePopupState& state) {
  // Any phase other than Closed counts as open. The canvas and camera therefore stay on during
  // Closing, which leaves a closing popup visible until it is done.
  const bool open = state.TransitionState != PopupTransitionState::Closed;
  if (deps.camera) deps.camera->SetEnabled(open);
  if (deps.canvas) deps.canvas->SetEnabled(open);
  if (state.TransitionState == PopupTransitionState::Closed) {
    if (auto* view = choice.Get()) view->Clear(deps.texts->Get("ChoicePopup_Accept_Button"), deps.texts->Get("ChoicePopup_Decline_Button"));
    // With no popup every view goes, so none is left standing should the canvas be drawn again.
    ShowOnly(PopupView::None, false);
    return;
  }
  // The content is written once per popup, at its opening; the later phases change the camera and
  // canvas at most.
  if (state.TransitionState != PopupTransitionState::Opening) return;
  const PopupType kind = state.CustomInfo;
  // Texts go in before the root is activated, so the card does not appear with the previous
  // popup's content.
  Fill(kind);
  ShowOnly(ViewOf(kind), ShowsCloseButton(kind));
}

// Sets every root on each call instead of tracking the last one shown, so at most one view is
// active whatever came before. PopupView::None matches no root and turns them all off.
void SampleGamePopupController::ShowOnly(PopupView view, bool closeButton) {
  if (auto* shown = choice.Get()) shown->GetGameObject().SetActive(view == PopupView::Choice);
  // The choice view is a component and is handled above through its game object; the others are
  // plain roots. The table borrows the pointers, and a root absent from the scene is skipped.
  const std::pair<engine::scene::GameObject*, PopupView> roots[] = {
      {deps.notification.get(), PopupView::Notification},
      {deps.gdpr.get(), PopupView::Gdpr},
      {deps.privacy.get(), PopupView::PrivacyPolicy},
      {deps.postShop.get(), PopupView::PostShop},
      {deps.missions.get(), PopupView::Missions},
      {deps.dailyReward.get(), PopupView::DailyReward},
      {deps.manageSubscription.get(), PopupView::ManageSubscription},
      {deps.quizList.get(), PopupView::QuizList},
      {deps.leaderboardResult.get(), PopupView::LeaderboardResult},
  };
  for (const auto& [root, shows] : roots)
    if (root) root->SetActive(view == shows);
  if (deps.closeButton) deps.closeButton->GetGameObject().SetActive(closeButton);
}

// Notification kinds share this one text field, so each call replaces what the previous notice
// said.
void SampleGamePopupController::Notice(const std::string& text) {
  if (deps.mainText) deps.mainText->SetText(text);
}

std::string SampleGamePopupController::NoVideoText() const {
  // Without a connectivity service the player counts as online, and the notice then says that no
  // video is left rather than that the connection is missing.
  const bool online = !deps.internet || deps.internet->InternetAvailable().Value();
  return deps.texts->Get(online ? "WarningPopup_BonusVideo_NoVideoLeft" : "WarningPopup_BonusVideo_NoInternet");
}

// Choice kinds give up when the choice view is absent, while notice kinds need just the main text.
// As the choice view is reused from one popup to the next, a setting that a case does not touch is
// not reset here.
void SampleGamePopupController::Fill(PopupType kind) {
  auto& texts = *deps.texts;
  ChoicePopup* view = choice.Get();
  // Shared by the three rating kinds, which differ in where the player goes next and not in what
  // the card says. The decline label is empty because this configuration has a close button
  // instead.
  const auto rating = [&] {
    if (!view) return;
    view->SetButtonsConfiguration(Buttons::AcceptAndCloseButton, texts.Get("EvaluationPopup_Button"), std::string());
    view->SetChoicePopupTexts(texts.Get("ChoicePopup_RateTheGame"),
                              texts.Get("EvaluationPopup_Description", "Souhaitez-vous prendre un moment pour évaluer ce jeu ?"));
    view->SetChoicePopupDescriptionImage(ChoicePopupPicture::RateTheGame);
  };
  switch (kind) {
    case PopupType::InGameRewarded:
      if (!view) return;
      view->SetButtonsConfiguration(Buttons::AcceptAndCloseButton, texts.Get("InGame_Hint_Popup_ButtonText"), std::string());
      view->SetChoicePopupTexts(texts.Get("InGame_Reward_Popup_Title"), texts.Get("InGame_Reward_Popup_Text"));
      view->SetChoicePopupDescriptionImage(ChoicePopupPicture::Video);
      view->SetAcceptIcon(true);
      return;
    case PopupType::ApplicationQuit:
      if (!view) return;
      view->SetButtonsConfiguration(Buttons::AcceptAndDeclineButton, texts.Get("ChoicePopup_Accept_Button"),
                                    texts.Get("ChoicePopup_Decline_Button"));
      view->SetChoicePopupTexts(texts.Get("Splash_ConfirmExitGameDescription"));
      return;
    case PopupType::RateApplicationAfterEndGameRetry:
    case PopupType::RateApplicationAfterEndGameSplash:
    case PopupType::RateApplicationAfterEndGameNext:
      rating();
      return;
    case PopupType::InGameRewardedUnavailable:
    case PopupType::UnlockLevelRewardedAdUnavailable:
      Notice(NoVideoText());
      return;
    case PopupType::PurchaseProductFail: {
      // With no purchase service, or no failure on record, the reason falls back to Unknown, so a
      // key can still be built. The key is the fixed prefix followed by the reason's name, which
      // gives each reason its own translation.
      const auto failure = deps.purchases ? deps.purchases->LastFailedPurchase() : std::nullopt;
      const std::string reason(engine::sdk::ToString(failure ? failure->reason : engine::sdk::PurchaseFailureReason::Unknown));
      const std::string key = "PurchaseProductPopup_fail_text_reason_" + reason;
      // A failure may come without its product; the title, description and price are passed to the
      // text only when there is one.
      if (failure && failure->product) {
        Notice(texts.Get(key, "", {failure->product->localizedTitle, failure->product->localizedDescription,
                                   failure->product->localizedPriceString}));
      } else {
        Notice(texts.Get(key, ""));
      }
      return;
    }
    case PopupType::RestoreProductsSuccess:
      Notice(texts.Get("RestoreProductsPopup_success_text"));
      return;
    case PopupType::RestoreProductsFail: {
      // As for purchases, a missing service or record does not stop the notice: the reason then
      // falls back to RestoreError.
      const auto reason = deps.purchases ? deps.purchases->LastRestoreFailure() : std::nullopt;
      Notice(texts.Get("RestoreProductsPopup_fail_text_reason_") +
             std::string(engine::sdk::ToString(reason.value_or(engine::sdk::RestoreFailureReason::RestoreError))));
      return;
    }
    case PopupType::UnlockLevelRewardedAd:
      if (!view) return;
      // The buttons stay as the last choice popup left them.
      view->SetAcceptLabel(texts.Get("UnlockLevelByWatchingAdPopup_buttonText"));
      view->SetChoicePopupTexts(texts.Get("UnlockLevelByWatchingAdPopup_title"), texts.Get("UnlockLevelByWatchingAdPopup_text"));
      view->SetChoicePopupDescriptionImage(ChoicePopupPicture::Video);
      view->SetAcceptIcon(true);
      return;
    case PopupType::RewardedAdError:
      Notice(texts.Get("WarningPopup_BonusVideo_Error"));
      return;
    case PopupType::MustCompleteMoreLevels:
      // The count becomes a string because placeholders take text: with 3 levels left the default
      // reads "Must complete 3 more levels!".
      Notice(texts.Get("LevelMenu_Popup_MustCompleteMoreLevels_Text", "Must complete {0} more levels!",
                       {std::to_string(LevelsStillToComplete())}));
      return;
    case PopupType::StopAds: {
      if (!view) return;
      // The plain label is set first and replaced by the price when one is known. If the price is
      // missing, the popup still opens with a labelled button and the error goes to the log.
      view->SetButtonsConfiguration(Buttons::AcceptAndCloseButton, texts.Get("Notification_Popup_Ok_Button"), std::string());
      const auto price = deps.purchases ? deps.purchases->PriceText(deps.purchases->GetStopAdProductId()) : std::nullopt;
      if (price) {
        view->SetAcceptLabel(*price);
      } else {
        engine::core::Log::Error("Impossible to find the price of the stop ads product !");
      }
      view->SetChoicePopupTexts(texts.Get("StopAdsPopup_Title"), texts.Get("StopAdsPopup_Description"));
      view->SetChoicePopupDescriptionImage(ChoicePopupPicture::StopAd);
      return;
    }
    case PopupType::ConfirmChangeLanguage: {
      if (!view) return;
      const auto code = deps.language ? deps.language->GetLanguage() : std::nullopt;
      view->SetButtonsConfiguration(Buttons::AcceptAndDeclineButton, texts.Get("ChoicePopup_Accept_Button"),
                                    texts.Get("ChoicePopup_Decline_Button"));
      // Two lookups are nested: the language code selects the language's name, which then fills
      // {0}. With the code "fr" the inner key is "Language_fr".
      view->SetChoicePopupTexts(texts.Get("Confirmation_Change_Language_Popup_Text", "*Would you like to play in {0}?*",
                                          {texts.Get("Language_" + code.value_or(""))}));
      // The same view also serves kinds that set a picture, and this question has none.
      view->RemoveDescriptionImage();
      return;
    }
    case PopupType::DailyRewardAskNotifications:
      if (!view) return;
      view->SetButtonsConfiguration(Buttons::AcceptAndDeclineButton, texts.Get("ChoicePopup_Accept_Button"),
                                    texts.Get("ChoicePopup_Decline_Button"));
      view->SetChoicePopupTexts(texts.Get("Daily_Reward_Ask_Notifications_Popup_Title"), texts.Get("Daily_Reward_Ask_Notifications_Popup_Text"));
      return;
    case PopupType::IOSApplicationSettingNotificationsAreDisabled:
      Notice(texts.Get("OptionMenu_iOSApplicationSettingNotificationsAreDisabled_PopupText"));
      return;
    default:
      // The other kinds' views are their features' to fill.
      return;
  }
}

int32_t SampleGamePopupController::LevelsStillToComplete() const {
  // The conditional mixes the stored value with nullptr and so yields a temporary; binding it to a
  // const reference keeps it alive until the function returns.
  const auto& level = deps.clicks ? deps.clicks->LastClickedLevel().Value().LevelConfiguration : nullptr;
  if (!level) return 0;
  const auto& saved = deps.save ? deps.save->Value().UserSaveData : nullptr;
  // Required levels minus those in the save: 12 required and 9 saved leave 3. With no save nothing
  // counts as done and the answer is 12; with no clicked level it is 0.
  return level->RequiredCompletedLevels() - (saved ? saved->NbLevels() : 0);
}

void SampleGameBackgroundPopupController::InitializeController() {
  // The kinds that get the background; the others open without starting it.
  allowedPopups = {PopupType::ApplicationQuit, PopupType::Missions, PopupType::DailyReward, PopupType::StopAds};
  if (view) {
    if (auto* display = view->DisplayTimeline.Get()) {
      // The root follows the timelines rather than the popup state: it appears when the display
      // timeline starts and goes when the hide timeline stops, so the hide animation has something
      // to play on.
      Disposable.Add(display->Played().Subscribe([this](engine::scene::PlayableDirector*) {
        if (auto* root = view->Root.Get()) root->SetActive(true);
      }));
    }
    if (auto* hide = view->HideTimeline.Get()) {
      Disposable.Add(hide->Stopped().Subscribe([this](engine::scene::PlayableDirector*) {
        if (auto* root = view->Root.Get()) root->SetActive(false);
      }));
    }
  }
  Disposable.Add(popups->CurrentPopupState().Subscribe([this](const Streams::SamplePopupState& state) {
    if (state.TransitionState == PopupTransitionState::Opening && Allowed(state.CustomInfo)) DisplayBackground();
    if (state.TransitionState == PopupTransitionState::Closing) {
      // The background stays up when the next popup wants it too, which avoids a hide and a
      // display in a row. Missions followed by DailyReward keeps it; Missions followed by GDPR, or
      // by nothing, hides it.
      const auto next = popups->NextPopup();
      if (!next.HasValue() || !Allowed(next.Value().CustomInfo)) HideBackground();
    }
  }));
}

bool SampleGameBackgroundPopupController::Allowed(PopupType kind) const {
  return std::find(allowedPopups.begin(), allowedPopups.end(), kind) != allowedPopups.end();
}

void SampleGameBackgroundPopupController::DisplayBackground() {
  // Makes a repeated request harmless: when the background was kept between two popups, the second
  // opening finds it displayed and does not restart the timeline.
  if (displayed) return;
  displayed = true;
  if (!view) return;
  // Stop comes before Play. A stopped hide timeline deactivates the root, so in the reverse order
  // that handler could switch off the root that the display timeline had just switched on.
  if (auto* hide = view->HideTimeline.Get()) hide->Stop();
  if (auto* display = view->DisplayTimeline.Get()) display->Play();
}

void SampleGameBackgroundPopupController::HideBackground() {
  // Closing a kind that has no background also leads here, and the flag turns that call into
  // nothing. The flag is updated even without a view, so it records what was asked rather than
  // what was drawn.
  if (!displayed) return;
  displayed = false;
  if (!view) return;
  if (auto* display = view->DisplayTimeline.Get()) display->Stop();
  if (auto* hide = view->HideTimeline.Get()) hide->Play();
}

}  // namespace SampleGame::Scripts::Popups
