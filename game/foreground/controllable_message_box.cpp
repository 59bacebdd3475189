/*
 * Each Show function here turns its way of ending into a task creator and hands it to Run in the
 * header, which replaces any open box, sets the button groups, plays the opening, awaits the
 * creator's task, plays the closing and resets. The steps share openTokenSource, the source of the
 * newest box: comparing it with a box's own source tells who owns the scene objects, and its
 * cancellation marks that box as ended.
 */
#include "game/foreground/controllable_message_box.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/when_any.h"
#include "shared/utils/playable_director_extensions.h"

namespace Lettora::Scripts::Runtime::Foreground {

using engine::core::Log;
using engine::tasks::CancellationToken;
using engine::tasks::CancellationTokenSource;
using engine::tasks::Task;
using Utils::PlayableDirectorExtensions;
using Utils::TimelineTaskCancelBehavior;

namespace {

void SetActive(const engine::scene::Ref<engine::scene::RectTransform>& rect, bool active) {
  if (auto* r = rect.Get()) r->GetGameObject().SetActive(active);
}

bool IsActive(const engine::scene::Ref<engine::scene::RectTransform>& rect) {
  auto* r = rect.Get();
  return r && r->GetGameObject().ActiveSelf();
}

// Gives a void task a value, since Run keeps its result in a std::optional<T>, which cannot hold
// void. The creator is taken by value so that the coroutine frame owns it and its captures while
// the task runs.
Task<bool> EndsTrue(TaskCreator<> lifeTimeTask, CancellationToken token) {
  co_await lifeTimeTask(token);
  co_return true;
}

// The timelines keep playing when their wait is cancelled: the box is hidden at once anyway.
Task<> PlayTimeline(const engine::scene::Ref<engine::scene::PlayableDirector>& timeline, CancellationToken token) {
  auto* director = timeline.Get();
  if (!director) co_return;
  co_await PlayableDirectorExtensions::ToAwaitable(*director, token, TimelineTaskCancelBehavior::Continue, 1);
}

}  // namespace

TutorialControllableMessageBox::TutorialControllableMessageBox(
    std::shared_ptr<engine::scene::Camera> foregroundCamera,
    std::shared_ptr<ControllableMessageZoneExposer> controllableMessageZoneExposer,
    std::shared_ptr<TransformAndContextExposer> topContext, std::shared_ptr<TransformAndContextExposer> middleContext,
    std::shared_ptr<TransformAndContextExposer> bottomContext)
    : foregroundCamera(foregroundCamera.get()),
      controllableMessageZoneExposer(controllableMessageZoneExposer.get()),
      topContext(topContext.get()),
      middleContext(middleContext.get()),
      bottomContext(bottomContext.get()) {}

// Returns a reference, so a missing exposer needs an object that outlives the call: one static
// default context.
const TransformAndContext& TutorialControllableMessageBox::ContextOf(const engine::scene::Ref<TransformAndContextExposer>& zone) {
  static const TransformAndContext kGone;
  auto* exposer = zone.Get();
  return exposer ? exposer->TransformAndContextValue() : kGone;
}

Task<> TutorialControllableMessageBox::Show(std::string text, TransformAndContext messageBoxZone,
                                            TaskCreator<> lifeTimeTask, CancellationToken cancellationToken) {
  TaskCreator<bool> lifetime = [lifeTimeTask = std::move(lifeTimeTask)](CancellationToken token) {
    return EndsTrue(lifeTimeTask, std::move(token));
  };
  co_await Run<bool>(std::move(text), std::move(messageBoxZone), std::move(lifetime), Buttons::None,
                     std::move(cancellationToken));
}

Task<> TutorialControllableMessageBox::ShowWithGotItButton(std::string text, TransformAndContext messageBoxZone,
                                                           CancellationToken cancellationToken) {
  TaskCreator<bool> lifetime = [this](CancellationToken token) {
    return EndsTrue([this](CancellationToken t) { return OnGotItClickAsync(std::move(t)); }, std::move(token));
  };
  co_await Run<bool>(std::move(text), std::move(messageBoxZone), std::move(lifetime), Buttons::GotIt,
                     std::move(cancellationToken));
}

Task<bool> TutorialControllableMessageBox::ShowWithGotItButton(std::string text, TransformAndContext messageBoxZone,
                                                               TaskCreator<> lifeTimeTask,
                                                               CancellationToken cancellationToken) {
  return Run<bool>(std::move(text), std::move(messageBoxZone),
                   [this, lifeTimeTask = std::move(lifeTimeTask)](CancellationToken token) {
                     return GotItRace(lifeTimeTask, std::move(token));
                   },
                   Buttons::GotIt, std::move(cancellationToken));
}

Task<bool> TutorialControllableMessageBox::ShowWithConfirmDeclineButton(std::string text,
                                                                        TransformAndContext messageBoxZone,
                                                                        CancellationToken cancellationToken) {
  return Run<bool>(std::move(text), std::move(messageBoxZone),
                   [this](CancellationToken token) { return OnConfirmOrDeclineClickAsync(std::move(token)); },
                   Buttons::ConfirmDecline, std::move(cancellationToken));
}

TutorialControllableMessageBox::Source TutorialControllableMessageBox::HandleOpenTokenSource() {
  // An ended box leaves its cancelled source behind, so only a source not yet cancelled means a
  // box is still up.
  if (openTokenSource && !openTokenSource->IsCancellationRequested()) {
    Log::Error("Trying to open Tutorial message box when a message box is already opened");
    // Cancelled before openTokenSource is replaced: the old box's Reset runs inside this call,
    // still finds its own source here and hides its objects. With the new source stored first,
    // that Reset would skip the hiding.
    openTokenSource->Cancel();
  }
  openTokenSource = std::make_shared<CancellationTokenSource>();
  return openTokenSource;
}

void TutorialControllableMessageBox::ShowButtons(Buttons buttons) {
  auto* exposer = controllableMessageZoneExposer.Get();
  if (!exposer) return;
  auto& zone = *exposer;
  // The replaced box's clean-up ran inside the cancel above, so no group of it is left on.
  SetActive(zone.GotItButtonRoot, buttons == Buttons::GotIt);
  SetActive(zone.ConfirmDeclineButtonRoot, buttons == Buttons::ConfirmDecline);
}

// text and zone are references into Run's frame, which awaits this task and so outlives it. If the
// box is gone this returns quietly and Run goes on: a plain lifetime still runs unseen, while a
// button wait throws a cancellation.
Task<> TutorialControllableMessageBox::OpeningAsync(const std::string& text, const TransformAndContext& zone,
                                                    CancellationToken token) {
  auto* box = controllableMessageZoneExposer.Get();
  if (!box) co_return;
  auto& exposer = *box;
  if (auto* field = exposer.Text.Get()) field->SetText(text);
  auto* root = exposer.Root.Get();
  // Placement needs all four objects; if one is gone the box opens where it last stood. It comes
  // before Root is switched on, so the box does not show at its old place first.
  if (root && zone.targetTransform && zone.contextCamera && foregroundCamera) {
    Utils::TransformHelper::EmulateTransformPositionAndSize(*root, *zone.targetTransform.Get(),
                                                            *zone.contextCamera.Get(), *foregroundCamera.Get());
  }
  SetActive(exposer.Root, true);
  co_await PlayTimeline(exposer.OpeningTimeline, token);
  Log::Warning("¨Popup Oppened");
}

Task<> TutorialControllableMessageBox::OnGotItClickAsync(CancellationToken token) {
  token.ThrowIfCancellationRequested();
  auto* box = controllableMessageZoneExposer.Get();
  // A vanished box counts as a cancellation, not an error, so the caller sees the same kind of
  // outcome as when the tip is taken down.
  if (!box) throw engine::tasks::OperationCanceledException(token);
  auto& exposer = *box;
  // ShowButtons normally has the group on already; a hidden button could not be pressed and the
  // wait would hang, so it is switched on here.
  if (!IsActive(exposer.GotItButtonRoot)) {
    Log::Error("OnGotItClickAsync: button wasn't active");
    SetActive(exposer.GotItButtonRoot, true);
  }
  auto* button = exposer.GotItButton.Get();
  if (!button) throw std::logic_error("the tip box has no got-it button");
  co_await button->OnClickAsync(token);
}

Task<bool> TutorialControllableMessageBox::GotItRace(TaskCreator<> lifeTimeTask, CancellationToken token) {
  auto linked = CancellationTokenSource::CreateLinkedTokenSource(token);
  // WhenAny gives the index of the first task to end, and the lifetime is passed first: if it ends
  // first the index is 0 and the answer true, if the press comes first the index is 1 and the
  // answer false. Swapping the arguments would flip the answer.
  const size_t winner = co_await engine::tasks::WhenAny(lifeTimeTask(linked.Token()), OnGotItClickAsync(linked.Token()));
  // Tells the loser to stop, so it need not outlive the race; the caller's own token is not
  // cancelled by this.
  linked.Cancel();
  co_return winner == 0;
}

Task<bool> TutorialControllableMessageBox::OnConfirmOrDeclineClickAsync(CancellationToken token) {
  token.ThrowIfCancellationRequested();
  auto* box = controllableMessageZoneExposer.Get();
  if (!box) throw engine::tasks::OperationCanceledException(token);
  auto& exposer = *box;
  if (!IsActive(exposer.ConfirmDeclineButtonRoot)) {
    Log::Error("OnConfirmOrDeclineClickAsync: button wasn't active");
    SetActive(exposer.ConfirmDeclineButtonRoot, true);
  }
  auto* confirm = exposer.ConfirmButton.Get();
  auto* decline = exposer.DeclineButton.Get();
  if (!confirm || !decline) throw std::logic_error("the tip box has no confirm or decline button");
  auto linked = CancellationTokenSource::CreateLinkedTokenSource(token);
  // Confirm is index 0, so pressing it gives true; decline is index 1 and gives false.
  const size_t winner =
      co_await engine::tasks::WhenAny(confirm->OnClickAsync(linked.Token()), decline->OnClickAsync(linked.Token()));
  linked.Cancel();
  co_return winner == 0;
}

// Reached only when the lifetime ended without an exception. A cancel during the closing timeline
// throws past the Reset below, and Run's own Reset then hides the box; after a normal closing that
// second Reset changes nothing.
Task<> TutorialControllableMessageBox::Close(CancellationToken token, Source mine) {
  if (auto* box = controllableMessageZoneExposer.Get()) co_await PlayTimeline(box->ClosingTimeline, token);
  Reset(mine);
  Log::Warning("¨Popup Closed");
}

void TutorialControllableMessageBox::Reset(const Source& mine) {
  auto* box = controllableMessageZoneExposer.Get();
  if (box && openTokenSource == mine) {
    auto& exposer = *box;
    SetActive(exposer.GotItButtonRoot, false);
    SetActive(exposer.ConfirmDeclineButtonRoot, false);
    SetActive(exposer.Root, false);
  }
  // Makes IsOpen false for this box. It also cancels the box token linked to this source, so work
  // still holding that token learns that the tip is over.
  if (mine && !mine->IsCancellationRequested()) mine->Cancel();
}

}  // namespace Lettora::Scripts::Runtime::Foreground
