/*
 * Pairs the one message box with a background and keeps the two in step. Each form runs the same
 * three steps: Begin clears the previous tip's background and numbers the new tip, the box is
 * opened, and WithBackground turns the new background on, waits for the box and takes it down
 * again. The number is what lets tips overlap: a tip that ends after a newer one has begun finds
 * that tip_ has moved on and leaves the background alone. The coroutines use the service's members
 * after a wait, so the service must outlive its pending tips.
 */
#include "game/foreground/tutorial_service.h"

#include "engine/scene/game_object.h"

namespace Lettora::Scripts::Runtime::Foreground {

using engine::tasks::CancellationToken;
using engine::tasks::Task;

Task<> TutorialService::ShowTutorial(std::string text, TransformAndContext messageBoxContext, TaskCreator<> taskCreator,
                                     CancellationToken token) {
  // Begin must come before the box call: opening the box can end the tip before it, and that tip's
  // End has to find tip_ already raised.
  const Background background = Begin({});
  return WithBackground(messageBox->Show(std::move(text), std::move(messageBoxContext), std::move(taskCreator),
                                         std::move(token)),
                        background);
}

Task<> TutorialService::ShowTutorial(std::string text, TransformAndContext messageBoxContext, TaskCreator<> taskCreator,
                                     TransformAndContext highlightContext, bool withBorder, CancellationToken token) {
  // The fields are given by position: highlight, context, withBorder. The tip number stays 0 for
  // Begin to fill.
  const Background background = Begin({true, std::move(highlightContext), withBorder});
  return WithBackground(messageBox->Show(std::move(text), std::move(messageBoxContext), std::move(taskCreator),
                                         std::move(token)),
                        background);
}

Task<> TutorialService::ShowTutorialWithGotItButton(std::string text, TransformAndContext messageBoxContext,
                                                    CancellationToken token) {
  const Background background = Begin({});
  return WithBackground(messageBox->ShowWithGotItButton(std::move(text), std::move(messageBoxContext), std::move(token)),
                        background);
}

Task<> TutorialService::ShowTutorialWithGotItButton(std::string text, TransformAndContext messageBoxContext,
                                                    TransformAndContext highlightContext, bool withBorder,
                                                    CancellationToken token) {
  const Background background = Begin({true, std::move(highlightContext), withBorder});
  return WithBackground(messageBox->ShowWithGotItButton(std::move(text), std::move(messageBoxContext), std::move(token)),
                        background);
}

Task<bool> TutorialService::ShowTutorialWithGotItButton(std::string text, TransformAndContext messageBoxContext,
                                                        TaskCreator<> taskCreator, CancellationToken token) {
  const Background background = Begin({});
  return WithBackground<bool>(messageBox->ShowWithGotItButton(std::move(text), std::move(messageBoxContext),
                                                              std::move(taskCreator), std::move(token)),
                              background);
}

Task<bool> TutorialService::ShowTutorialWithGotItButton(std::string text, TransformAndContext messageBoxContext,
                                                        TaskCreator<> taskCreator, TransformAndContext highlightContext,
                                                        bool withBorder, CancellationToken token) {
  const Background background = Begin({true, std::move(highlightContext), withBorder});
  return WithBackground<bool>(messageBox->ShowWithGotItButton(std::move(text), std::move(messageBoxContext),
                                                              std::move(taskCreator), std::move(token)),
                              background);
}

Task<bool> TutorialService::ShowTutorialWithConfirmOrDecline(std::string text, TransformAndContext messageBoxContext,
                                                             CancellationToken token) {
  const Background background = Begin({});
  return WithBackground<bool>(
      messageBox->ShowWithConfirmDeclineButton(std::move(text), std::move(messageBoxContext), std::move(token)),
      background);
}

Task<bool> TutorialService::ShowTutorialWithConfirmOrDecline(std::string text, TransformAndContext messageBoxContext,
                                                             TransformAndContext highlightContext, bool withBorder,
                                                             CancellationToken token) {
  const Background background = Begin({true, std::move(highlightContext), withBorder});
  return WithBackground<bool>(
      messageBox->ShowWithConfirmDeclineButton(std::move(text), std::move(messageBoxContext), std::move(token)),
      background);
}

TutorialService::Background TutorialService::Begin(Background background) {
  background.tip = ++tip_;
  // Both kinds of background are put out because the service keeps only a number, not which kind
  // the previous tip used.
  if (auto* grey = greyBackGroundTransform.Get()) grey->GetGameObject().SetActive(false);
  if (highlightGreyZoneController->Visible) highlightGreyZoneController->Hide();
  return background;
}

void TutorialService::SetBackground(const Background& background, bool on) {
  if (!background.highlight) {
    if (auto* grey = greyBackGroundTransform.Get()) grey->GetGameObject().SetActive(on);
    return;
  }
  if (!on) {
    highlightGreyZoneController->Hide();
    return;
  }
  // With the target or its camera gone, the window keeps its last place and size and the layer is
  // shown all the same.
  if (auto* target = background.context.targetTransform.Get()) {
    if (auto* camera = background.context.contextCamera.Get()) highlightGreyZoneController->SetZonePositionAndSize(*target, *camera);
  }
  highlightGreyZoneController->Show(background.withBorder);
}

void TutorialService::End(const Background& background) {
  // If tips 1 and 2 overlap, tip_ is 2 when tip 1 ends, so the numbers differ and tip 2 keeps its
  // background.
  if (background.tip == tip_) SetBackground(background, false);
}

// The box's task and the background are taken by value, so the coroutine holds its own after the
// caller's locals are gone.
Task<> TutorialService::WithBackground(Task<> box, Background background) {
  SetBackground(background, true);
  // Kept for later instead of being handled in the catch, so that the one End below serves
  // success, failure and cancellation alike.
  std::exception_ptr failure;
  try {
    co_await std::move(box);
  } catch (...) {
    failure = std::current_exception();
  }
  End(background);
  // Rethrown only after End, so the caller sees the failure once this tip has dealt with its
  // background.
  if (failure) std::rethrow_exception(failure);
}

}  // namespace Lettora::Scripts::Runtime::Foreground
