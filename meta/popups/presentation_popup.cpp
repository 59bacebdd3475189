/*
 * Runs the life of an opened presentation popup as a coroutine loop. An Opened state of the
 * popup's kind starts PopupLifeHandler, which races a quit wait against a more-info wait and acts
 * on the winner. More info leads to a new race, while quitting reports the kind to the close
 * controller and ends the loop. Linked cancellation tokens tie the waits together: the end of a
 * race cancels the losing wait, which then turns its own button off.
 */
#include "meta/popups/presentation_popup.h"

#include <regex>
#include <string>

#include "engine/core/log.h"
#include "engine/rx/where.h"
#include "engine/tasks/observable_await.h"
#include "engine/tasks/waits.h"
#include "engine/tasks/when_any.h"
#include "foundations/result/argument_errors.h"
#include "platform/localisation/localization_manager.h"
#include "platform/net/open_url_service.h"

namespace Lettora::Scripts::Runtime::Popups {

using engine::tasks::CancellationToken;
using engine::tasks::CancellationTokenSource;
using engine::tasks::Task;

bool IsMoreInfoUrl(const std::string& text) {
  // Compiled once, at the first call. The whole text must match, and the final character class
  // needs one character beyond the dotted part: "a.bc" passes as "a", ".b" and "c", while "a.b"
  // and a word without a dot fail.
  static const std::regex kUrl(R"(^(?:http(s)?:\/\/)?[\w.-]+(?:\.[\w\.-]+)+[\w\-\._~:/?#[\]@!\$&'\(\)\*\+,;=.]+$)",
                               std::regex::ECMAScript | std::regex::icase);
  return std::regex_match(text, kUrl);
}

void AbstractPresentationPopupController::InitializeController() {
  // Setup comes first because the exposer and the kind it sets are read right below.
  Setup();
  // Each button takes clicks only while its wait runs.
  if (presentationPopupExposer) {
    for (PopupButton* button : {presentationPopupExposer->CloseButton.Get(), presentationPopupExposer->MoreInfoButton.Get()}) {
      if (button) button->SetInteractable(false);
    }
  }
  const PopupType kind = myPopupType;
  // Forget starts the loop without waiting for it, so the state stream is not held up while the
  // player decides.
  Disposable.Add((deps.popupController->CurrentPopupState().AsObservable() |
                  engine::rx::Where([kind](const ::Popups::PopupState<PopupType>& state) {
                    return state.TransitionState == ::Popups::PopupTransitionState::Opened && state.CustomInfo == kind;
                  }))
                     .Subscribe([this](const ::Popups::PopupState<PopupType>&) { PopupLifeHandler(Token()).Forget(); }));
}

Task<> AbstractPresentationPopupController::PopupLifeHandler(CancellationToken token) {
  while (true) {
    const PresentationPopupAction action = co_await WaitForAction(token);
    switch (action) {
      case PresentationPopupAction::Quit:
        co_await QuitTask(token);
        co_return;
      case PresentationPopupAction::OpenMoreInfo:
        co_await OpenMoreInfo(token);
        break;
      // WaitForAction returns just the two values above, so this catches an enumerator added later
      // without a case of its own.
      default: {
        const std::string value = std::to_string(static_cast<int32_t>(action));
        throw Brovik::Common::ArgumentOutOfRangeException("action", "Unknown action \"" + value + "\"");
      }
    }
  }
}

Task<PresentationPopupAction> AbstractPresentationPopupController::WaitForAction(CancellationToken token) {
  auto linked = CancellationTokenSource::CreateLinkedTokenSource(token);
  const size_t winner =
      co_await engine::tasks::WhenAny(WaitForQuitAction(linked.Token()), WaitForOpenMoreInfoAction(linked.Token()));
  // Without this the losing wait would go on listening into the next round.
  linked.Cancel();
  // The index follows the argument order of WhenAny, so swapping the two waits would swap the
  // actions.
  co_return winner == 0 ? PresentationPopupAction::Quit : PresentationPopupAction::OpenMoreInfo;
}

namespace {

/// Ends on the first of the back key and the button's click; ends quietly when cancelled.
Task<> FirstBackOrClick(::Transitions::IWantToBackStream& back, PopupButton& button, CancellationToken token) {
  // Cancellation is swallowed so that the caller runs on and turns its button off. The caller must
  // then check its token, since a normal return does not tell a click from a cancel.
  try {
    co_await engine::tasks::WhenAny(engine::tasks::FirstValue(back.AsObservable(), token), button.OnClickAsync(token));
  } catch (const engine::tasks::OperationCanceledException&) {
  }
}

Task<> ClickOf(PopupButton& button, CancellationToken token) {
  try {
    co_await button.OnClickAsync(token);
  } catch (const engine::tasks::OperationCanceledException&) {
  }
}

}  // namespace

Task<PresentationPopupAction> AbstractPresentationPopupController::WaitForQuitAction(CancellationToken token) {
  // One frame passes before this wait listens, so a back press or click still being handled in the
  // current frame does not quit the popup.
  co_await engine::tasks::NextFrame(token);
  auto linked = CancellationTokenSource::CreateLinkedTokenSource(token);
  PopupButton* close = presentationPopupExposer->CloseButton.Get();
  if (close) close->SetInteractable(true);
  if (close) {
    co_await FirstBackOrClick(*deps.wantToBackStream, *close, linked.Token());
  } else {
    try {
      co_await engine::tasks::FirstValue(deps.wantToBackStream->AsObservable(), linked.Token());
    } catch (const engine::tasks::OperationCanceledException&) {
    }
  }
  if (close) close->SetInteractable(false);
  // Read before the Cancel below, which would make it true every time. That Cancel releases
  // whichever of the back key and click waits is still pending.
  const bool cancelled = linked.IsCancellationRequested();
  linked.Cancel();
  // Thrown anew so that a cancelled wait is not reported as a Quit.
  if (cancelled) throw engine::tasks::OperationCanceledException();
  co_return PresentationPopupAction::Quit;
}

Task<PresentationPopupAction> AbstractPresentationPopupController::WaitForOpenMoreInfoAction(CancellationToken token) {
  auto linked = CancellationTokenSource::CreateLinkedTokenSource(token);
  PopupButton* moreInfo = presentationPopupExposer->MoreInfoButton.Get();
  // The predicate stays false, so without this button the wait cannot win the race in
  // WaitForAction.
  if (!moreInfo) {
    // Without the button this wait only ends with the popup's life.
    co_await engine::tasks::WaitUntil([] { return false; }, linked.Token());
    co_return PresentationPopupAction::OpenMoreInfo;
  }
  moreInfo->SetInteractable(true);
  co_await ClickOf(*moreInfo, linked.Token());
  moreInfo->SetInteractable(false);
  // As in the quit wait, the flag is taken before Cancel; by now the button is off, whether it was
  // clicked or the wait was cancelled.
  const bool cancelled = linked.IsCancellationRequested();
  linked.Cancel();
  if (cancelled) throw engine::tasks::OperationCanceledException();
  co_return PresentationPopupAction::OpenMoreInfo;
}

// Only sends the kind; the hide stream turns this signal into a request with the Close reason.
Task<> AbstractPresentationPopupController::QuitTask(CancellationToken) {
  deps.presentationPopupCloseController->ClosePopup(myPopupType);
  co_return;
}

Task<> AbstractPresentationPopupController::OpenMoreInfo(CancellationToken) {
  // Without a valid address nothing opens, and the life loop goes back to waiting.
  if (const std::optional<std::string> url = GetMoreInfoUrl()) deps.openUrlService->OpenUrl(*url);
  co_return;
}

std::optional<std::string> AbstractPresentationPopupController::GetMoreInfoUrl() const {
  if (!presentationPopupExposer || presentationPopupExposer->MoreInfoUrlLocalizationKey.empty()) {
    engine::core::Log::Warning("More info url is null or empty");
    return std::nullopt;
  }
  std::string text = deps.localizationManager->Get(presentationPopupExposer->MoreInfoUrlLocalizationKey);
  // The text is returned unchanged, so it may come without a scheme, which the pattern leaves
  // optional.
  if (IsMoreInfoUrl(text)) return text;
  engine::core::Log::Warning("More info url " + text + " is not valid");
  return std::nullopt;
}

}  // namespace Lettora::Scripts::Runtime::Popups
