/*
 * Shows the quizzes as rows of tiles in a popup over the home screen and decides when that popup
 * opens and closes. The list configuration builds records for each visible row from the save, the
 * row exposer paints them and reports taps, and taps on playable quizzes leave as requests. The
 * popup controller works apart from the rows: it follows the menus, the quiz flow and the popup
 * states, and asks for the popup through Show. Two flags carry a pending reopening across a visit
 * to the shop or a quiz.
 */
#include "meta/quiz/list/quiz_list_popup.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/rx/select.h"
#include "engine/scene/game_object.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/popups/streams/velmora_popup_installer.h"
#include "ui/lists/infinite/infinite_list_installer.h"
#include "ui/lists/infinite/list_configuration_helpers.h"

namespace Lettora::Scripts::Runtime::Quiz {

using ::Quiz::Runtime::QuizEntrySave;
using ::Quiz::Runtime::QuizEntryState;
using Popups::PopupType;
using ::Popups::PopupTransitionState;
using ::Transitions::MenuType;

namespace {

// A missing scene object is skipped, so a tile may lack some of its parts; SetText does the same
// for texts.
void SetActive(engine::scene::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}
void SetText(engine::scene::Text* text, std::string value) {
  if (text) text->SetText(std::move(value));
}

}  // namespace

// ---- a row

engine::rx::Observable<ClickOnQuizListItem> QuizListLineExposer::UserClickedOnQuizIndex() {
  // The buttons are hooked up on the first call only; later calls share the same stream, so a row
  // shown again does not report a tap twice.
  if (!listening) {
    listening = true;
    for (QuizListItemExposer* item : Items) {
      if (!item || !item->Button) continue;
      // The index is read at the moment of the tap, so a recycled row reports the quiz it shows
      // now, not the one it had when hooked up.
      taps.Add(item->Button->OnClickAsObservable().Subscribe([this, item](engine::rx::Unit) { clicked.OnNext({item->QuizIndex}); }));
    }
  }
  return clicked.AsObservable();
}

void QuizListLineExposer::SetData(const std::vector<QuizEntrySave>& records, ::Localization::ILocalizationManager& localization,
                                  const ::Quiz::Runtime::IQuizProgressionService& progression) {
  // Too many records leave the row exactly as it was, since nothing has been painted yet.
  if (records.size() > Items.size()) {
    engine::core::Log::Error("Too much entries to display (" + std::to_string(records.size()) + " but only " +
                             std::to_string(Items.size()) + " possible");
    return;
  }
  // Tiles beyond the records, as in a short last row, turn transparent and stop taking taps, but
  // their objects stay active. The loop below undoes both when the row is reused.
  for (size_t i = records.size(); i < Items.size(); ++i) {
    QuizListItemExposer& tile = *Items[i];
    if (tile.CanvasGroup) tile.CanvasGroup->SetAlpha(0);
    if (tile.Button) tile.Button->SetInteractable(false);
  }
  const Common::Optional<int32_t> next = progression.GetNextQuizIndexToUnlock();
  // Stays empty when no quiz is left to unlock or its progress is unknown, and the bar's text is
  // then left alone. Otherwise it reads like "3 / 10".
  std::string progress;
  if (next.HasValue()) {
    const auto progressing = progression.GetNextQuizToUnlockProgression();
    if (progressing.HasValue()) {
      progress = localization.GetNumberStringFormat(progressing.Value().CurrentProgress) + " / " +
                 localization.GetNumberStringFormat(progressing.Value().TotalSteps);
    } else {
      engine::core::Log::Warning("Impossible to find the current quiz progress !");
    }
  }
  for (size_t i = 0; i < records.size(); ++i) {
    const QuizEntrySave& record = records[i];
    QuizListItemExposer& tile = *Items[i];
    const bool rewarded = record.State == QuizEntryState::Rewarded;
    const bool started = record.State == QuizEntryState::SkippedOrNotFinished;
    const bool notPlayed = record.State == QuizEntryState::NotPlayed;
    // Checked before this tile is touched, so an unknown state throws without half painting it;
    // tiles earlier in the row are already filled.
    if (!rewarded && !started && !notPlayed) throw std::out_of_range("");
    if (tile.CanvasGroup) tile.CanvasGroup->SetAlpha(1);
    if (tile.Button) tile.Button->SetInteractable(true);
    tile.QuizIndex = record.QuizIndex;
    // Indexes start at 0 and the shown numbers at 1, so quiz 0 reads as 1.
    SetText(tile.QuizIndexText.Get(), localization.GetNumberStringFormat(record.QuizIndex + 1));
    // Exactly one of the two fake buttons shows: blue for a rewarded quiz, green for the other
    // states.
    SetActive(tile.BlueFakeButtonRoot.Get(), rewarded);
    SetActive(tile.GreenFakeButtonRoot.Get(), !rewarded);
    SetText(tile.LevelToUnlockText.Get(),
            localization.Get(QuizLevelTranslationKey, "*LEVEL {0}*",
                             {localization.GetNumberStringFormat(progression.GetLevelForUnlockQuizAtIndex(record.QuizIndex))}));
    SetActive(tile.LevelToUnlockTextRoot.Get(), notPlayed);
    SetActive(tile.CheckImageRoot.Get(), rewarded);
    SetActive(tile.SoloBottomTextRoot.Get(), rewarded || started);
    SetActive(tile.CoinsBottomTextRoot.Get(), false);
    SetActive(tile.GiftImageRoot.Get(), started);
    SetActive(tile.LockImageRoot.Get(), notPlayed);
    SetActive(tile.ProgressBarRoot.Get(), false);
    if (!progress.empty()) SetText(tile.ProgressBarText.Get(), progress);
    engine::scene::Color background = tile.UnavailableColor;
    if (started) {
      background = tile.PlayableColor;
      SetText(tile.SoloBottomText.Get(), localization.Get("QuizList_Popup_Play_Text", "*PLAY*"));
    } else if (rewarded) {
      background = tile.RewardedColor;
      SetText(tile.SoloBottomText.Get(), localization.Get("QuizList_Popup_Replay_Text", "*REPLAY*"));
    } else {
      // Only the quiz that progression names as next gets its own colour. If that is quiz 4,
      // unplayed quizzes 5 and 6 keep the unavailable colour.
      const bool isNext = next.HasValue() && next.Value() == record.QuizIndex;
      background = isNext ? tile.NextQuizColor : tile.UnavailableColor;
      SetText(tile.CoinValueText.Get(), localization.GetNumberStringFormat(100));
    }
    if (tile.BackgroundImage) tile.BackgroundImage->SetColor(background);
  }
}

// ---- the list

void QuizListConfiguration::Construct(std::shared_ptr<::Quiz::Runtime::ICurrentQuizSaveController> currentSave,
                                      std::shared_ptr<PopupStates> states,
                                      std::shared_ptr<::Quiz::Runtime::IQuizProgressionService> quizProgression,
                                      std::shared_ptr<Common::IObservable<::Quiz::Runtime::QuizPaid>> quizPaid,
                                      std::shared_ptr<::Localization::ILocalizationManager> localizationManager) {
  save = std::move(currentSave);
  popupStates = std::move(states);
  progression = std::move(quizProgression);
  paid = std::move(quizPaid);
  localization = std::move(localizationManager);
}

// The subscriptions and row taps call back into this object, so they are cut here, and cancelling
// the token ends the popup following begun in Start.
QuizListConfiguration::~QuizListConfiguration() {
  subscriptions.Dispose();
  for (auto& [index, taps] : rowTaps) taps.Dispose();
  life.Cancel();
}

void QuizListConfiguration::Start() {
  Plugins::RxInfiniteListV3::StartDraggedByHand(*this);
  if (paid) {
    // A payment can change what the tiles show, so the visible rows are painted again. Fill leaves
    // visualElements untouched, which this loop relies on.
    subscriptions.Add(paid->Subscribe([this](const ::Quiz::Runtime::QuizPaid&) {
      for (const auto& [index, row] : visualElements) Fill(index, *row);
    }));
  }
  if (!popupStates) return;
  subscriptions.Add(Plugins::RxInfiniteListV3::FollowNextFrame<::Popups::PopupState<PopupType>>(
      popupStates->AsObservable(), life.Token(), [this](const ::Popups::PopupState<PopupType>& state) { Follow(state); }));
}

void QuizListConfiguration::Follow(const ::Popups::PopupState<PopupType>& state) {
  // The list stays enabled while its popup is still closing and goes off once it is closed or the
  // state belongs to another popup.
  Enabled.SetValue(state.CustomInfo == PopupType::QuizList && state.TransitionState != PopupTransitionState::Closed);
}

int QuizListConfiguration::Rows() const {
  const int32_t quizzes = progression ? progression->NumberOfQuizes() : 0;
  if (quizzes <= 0) return 0;
  // Rounding up gives a partly filled last line a row of its own.
  return static_cast<int>(std::ceil(quizzes / numPerLine));
}

// A row is shown only for one of the three showing reasons and an index within the rows.
// Everything else, including an index left over after the list shrank, hides the row and forgets
// it.
void QuizListConfiguration::RefreshVisualElement(int index, QuizListLineExposer& row, Plugins::RxInfiniteListV3::RefreshReason reason) {
  using Plugins::RxInfiniteListV3::RefreshReason;
  if (!save) {
    engine::core::Log::Error("Current quiz save is not valid !");
    return;
  }
  const int rows = Rows();
  row.isFirst = index == 0;
  row.isLast = index == rows - 1;
  const bool shows = reason == RefreshReason::Show || reason == RefreshReason::ShowInstant || reason == RefreshReason::ManualRefresh;
  if (shows && index >= 0 && index < rows) {
    // Only a bare pointer is kept, so Forget has to drop it when the row is hidden, or a later
    // payment would paint a row that no longer stands for this index.
    visualElements[index] = &row;
    SetActive(row.Root ? row.Root.Get() : &row.GetGameObject(), true);
    // The previous subscription is ended first; otherwise a row refreshed twice would answer one
    // tap twice.
    rowTaps[index].Dispose();
    rowTaps[index] = row.UserClickedOnQuizIndex().Subscribe([this](const ClickOnQuizListItem& click) { OnTap(click); });
    Fill(index, row);
  } else {
    Forget(index);
    SetActive(row.Root ? row.Root.Get() : &row.GetGameObject(), false);
  }
}

// Also called for indexes that were never shown; both removals then do nothing.
void QuizListConfiguration::Forget(int index) {
  visualElements.erase(index);
  if (auto found = rowTaps.find(index); found != rowTaps.end()) {
    found->second.Dispose();
    rowTaps.erase(found);
  }
}

// Needs the save and the progression. Rows enter visualElements only after the save was checked
// and Rows was above zero, which takes a progression, so the repaint after a payment meets both
// needs.
void QuizListConfiguration::Fill(int index, QuizListLineExposer& row) {
  const auto& entries = save->CurrentSave().Value().Entries;
  const int32_t quizzes = progression->NumberOfQuizes();
  std::vector<QuizEntrySave> records;
  const int32_t first = index * static_cast<int32_t>(numPerLine);
  // Takes at most four quizzes and stops at the last one: with 10 quizzes and first at 8, it takes
  // 8 and 9.
  for (int32_t i = first; i <= std::min(first + 3, quizzes - 1); ++i) {
    const auto found = std::find_if(entries.begin(), entries.end(), [i](const QuizEntrySave& entry) { return entry.QuizIndex == i; });
    // A quiz absent from the save counts as not played, so it is drawn locked instead of leaving a
    // hole in the row.
    records.push_back(found != entries.end() ? *found : QuizEntrySave{i, QuizEntryState::NotPlayed, false});
  }
  row.SetData(records, *localization, *progression);
}

// Decides from the save as it is at the tap, not from what the tile was painted with.
void QuizListConfiguration::OnTap(const ClickOnQuizListItem& click) {
  const auto& entries = save->CurrentSave().Value().Entries;
  const auto found =
      std::find_if(entries.begin(), entries.end(), [&click](const QuizEntrySave& entry) { return entry.QuizIndex == click.QuizIndex; });
  // A quiz not played yet comes only after its levels.
  if (found == entries.end() || found->State == QuizEntryState::NotPlayed) return;
  if (found->State != QuizEntryState::Rewarded && found->State != QuizEntryState::SkippedOrNotFinished) throw std::out_of_range("");
  wantToShowQuizFromListPopup.OnNext({click.QuizIndex});
}

void QuizListConfiguration::HandleDragEvent(bool dragging) {
  if (!Popup) return;
  // Tiles take no taps while the list is dragged, so letting go over one does not start its quiz.
  if (auto* group = Popup->ListContainerCanvasGroup.Get()) group->SetInteractable(!dragging);
}

void QuizListConfiguration::HandleOverDragEvent(float overDrag) {
  Plugins::RxInfiniteListV3::ScaleOverDragMarks(OverDragTop.Get(), OverDragBottom.Get(), overDrag);
}

// ---- the popup

QuizListPopupController::QuizListPopupController(Dependencies deps)
    : Base(Base::Dependencies{std::move(deps.wantToBackStream), std::move(deps.backButtonPopupController),
                              std::move(deps.popupCurrentStateStream), std::move(deps.scheduler)}),
      exposer(std::move(deps.exposer)),
      fromHome(std::move(deps.wantToDisplayQuizListFromSplashMenu)),
      flow(std::move(deps.quizFlowController)),
      menus(std::move(deps.currentMenuStateController)),
      popups(std::move(deps.popupController)) {}

void QuizListPopupController::InitializeController() {
  // The type and the exposer are set before the base initialises, so they are in place for
  // whatever it does with them.
  myPopupType = PopupType::QuizList;
  popupWithBackButtonExposer = exposer->PopupWithBackButtonExposer.Get()
                                   ? exposer->PopupWithBackButtonExposer->Shared<Popups::PopupWithBackButtonExposer>()
                                   : nullptr;
  Base::InitializeController();
  if (fromHome) {
    Disposable.Add(fromHome->Subscribe([this](const Menus::Splash::WantToDisplayQuizListFromSplashMenu&) { Show(); }));
  }
  Disposable.Add(flow->currentFlowStatus.Subscribe([this](const QuizFlowStatus& status) {
    // Only a quiz that is ending with the home screen as its next menu brings the list back.
    if (status.Status != QuizFlowState::Ending) return;
    if (!status.PostQuizMenu.HasValue() || status.PostQuizMenu.Value() != MenuType::SplashMenu) return;
    // The quiz still stands on screen: the list waits for the home screen to be back.
    displayQuizWhenBackFromQuiz = true;
    // Show clears the flag when it opens the list. If the home screen is not back yet, Show does
    // nothing and the flag stays for OnMenuState; setting it after Show could open the list a
    // second time.
    Show();
  }));
  Disposable.Add(menus->CurrentMenuState().Subscribe([this](const ::Transitions::MenuState& state) { OnMenuState(state); }));
  Disposable.Add(deps.popupCurrentStateStream->Subscribe([this](const ::Popups::PopupState<PopupType>& state) {
    if (state.CustomInfo != PopupType::QuizList) return;
    // Closing already counts as not open, so a menu change during the closing does not ask for
    // another close.
    listOpen = state.TransitionState == PopupTransitionState::Opening || state.TransitionState == PopupTransitionState::Opened;
  }));
}

void QuizListPopupController::OnMenuState(const ::Transitions::MenuState& state) {
  if (state.IsOpen(MenuType::SplashMenu)) {
    // Both flags are copied and cleared before Show, so a pending reopening is used once. Coming
    // home from a menu other than the shop drops the shop's reopening instead of keeping it for
    // later.
    const bool backFromShop = state.Previous == MenuType::ShopMenu && displayQuizWhenReturningToSplash;
    const bool backFromQuiz = displayQuizWhenBackFromQuiz;
    displayQuizWhenReturningToSplash = false;
    displayQuizWhenBackFromQuiz = false;
    if (backFromShop || backFromQuiz) Show();
    return;
  }
  if (state.IsClosing(MenuType::SplashMenu) && state.Current == MenuType::ShopMenu) {
    // The list comes back after the shop only if it was closing without the user having closed it;
    // a list the user dismissed stays away.
    const auto& popup = popups->CurrentPopupState().Value();
    if (popup.CustomInfo == PopupType::QuizList && popup.TransitionState == PopupTransitionState::Closing &&
        popup.ClosingReason == ::Popups::PopupClosingReason::NotClosedByUser) {
      displayQuizWhenReturningToSplash = true;
    }
  }
  if (listOpen) {
    // Cleared before the close, so further menu states arriving meanwhile do not close the popup
    // again.
    listOpen = false;
    ClosePopup();
  }
}

// Quietly does nothing unless the home screen is open and its transition is done. Callers that
// must not lose the request keep a flag, as the end of a quiz does.
void QuizListPopupController::Show() {
  if (!menus->CurrentMenuState().Value().HasState(::Transitions::TransitionState::Done)) return;
  if (!menus->CurrentMenuState().Value().IsOpen(MenuType::SplashMenu)) return;
  displayQuizWhenBackFromQuiz = false;
  showQuizListPopup.OnNext({});
}

void QuizListPopupInstaller::InstallBindings(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  container.BindInterfacesTo<QuizListChoices>().AsSingle();
  B::BindController<QuizListPopupController>(container);
  container.BindInterfacesTo<QuizListPopupRequests>().AsSingle();
  // The view pairs the popup type with its root object. The root is looked up when the view is
  // made, not during installation, so its binding may be added after this one.
  container.Bind<Popups::FeaturePopupView>()
      .FromMethod([](const engine::di::InjectContext& context) {
        return std::make_shared<Popups::FeaturePopupView>(Popups::FeaturePopupView{
            PopupType::QuizList, context.Resolve<engine::scene::GameObject>(engine::di::BindingId("Popup/QuizList/Root"))});
      })
      .AsSingle();
  container.Install<Plugins::RxInfiniteListV3::InfiniteListV3Installer<QuizListLineExposer>>(std::string("Popups/QuizList"));
}

}  // namespace Lettora::Scripts::Runtime::Quiz
