#pragma once
/// The foreground's one tip box: a text over a zone of the screen that stays
/// while its asker's task runs, or until its got-it or confirm/decline
/// buttons answer. Opening a box while another shows takes the other down.
///
/// | frame | what happens                                                      |
/// |-------|-------------------------------------------------------------------|
/// | N     | Show…: any open box is cancelled (one error line), the box is      |
/// |       | placed over the zone, its buttons' group shown, opening played     |
/// | K     | opening ends: "¨Popup Oppened", the lifetime (or the buttons) runs  |
/// | L     | lifetime ends: closing played, then hidden, "¨Popup Closed"         |
/// | any   | cancel or failure: hidden at once, no closing, the outcome passed on |

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/di/inject.h"
#include "engine/scene/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/text.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "shared/utils/transform_helper.h"
#include "ui/widgets/buttons/button_wrapper.h"

namespace Lettora::Scripts::Runtime::Foreground {

using Utils::TransformAndContext;
using Utils::TransformAndContextExposer;

struct TutorialsDelegates {
  /// What keeps a tip open: called once the box has opened, with the box's
  /// token, which is cancelled when the tip is taken down.
  template <class T = void>
  using TaskCreator = std::function<engine::tasks::Task<T>(engine::tasks::CancellationToken)>;
};
template <class T = void>
using TaskCreator = TutorialsDelegates::TaskCreator<T>;

/// The box's scene objects.
class ControllableMessageZoneExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::RectTransform> Root;
  engine::scene::Ref<engine::scene::Text> Text;
  engine::scene::Ref<engine::scene::RectTransform> GotItButtonRoot;
  engine::scene::Ref<Common::Component::Runtime::ButtonWrapper> GotItButton;
  engine::scene::Ref<engine::scene::RectTransform> ConfirmDeclineButtonRoot;
  engine::scene::Ref<Common::Component::Runtime::ButtonWrapper> ConfirmButton;
  engine::scene::Ref<Common::Component::Runtime::ButtonWrapper> DeclineButton;
  engine::scene::Ref<engine::scene::PlayableDirector> OpeningTimeline;
  engine::scene::Ref<engine::scene::PlayableDirector> ClosingTimeline;
};

class TutorialControllableMessageBox {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"Foreground/Camera", engine::scene::Camera>,
                                  engine::di::Id<"Foreground/Controllable/MessageZone", ControllableMessageZoneExposer>,
                                  engine::di::Id<"ControllableMessageZoneTarget_Top", TransformAndContextExposer>,
                                  engine::di::Id<"ControllableMessageZoneTarget_Middle", TransformAndContextExposer>,
                                  engine::di::Id<"ControllableMessageZoneTarget_Bottom", TransformAndContextExposer>>;

  TutorialControllableMessageBox(std::shared_ptr<engine::scene::Camera> foregroundCamera,
                                 std::shared_ptr<ControllableMessageZoneExposer> controllableMessageZoneExposer,
                                 std::shared_ptr<TransformAndContextExposer> topContext,
                                 std::shared_ptr<TransformAndContextExposer> middleContext,
                                 std::shared_ptr<TransformAndContextExposer> bottomContext);

  /// The three zones a tip can be placed over.
  const TransformAndContext& TopContext() const { return ContextOf(topContext); }
  const TransformAndContext& MiddleContext() const { return ContextOf(middleContext); }
  const TransformAndContext& BottomContext() const { return ContextOf(bottomContext); }

  /// Open while `lifeTimeTask` runs.
  engine::tasks::Task<> Show(std::string text, TransformAndContext messageBoxZone, TaskCreator<> lifeTimeTask,
                             engine::tasks::CancellationToken cancellationToken);
  template <class T>
  engine::tasks::Task<T> Show(std::string text, TransformAndContext messageBoxZone, TaskCreator<T> lifeTimeTask,
                              engine::tasks::CancellationToken cancellationToken) {
    return Run<T>(std::move(text), std::move(messageBoxZone), std::move(lifeTimeTask), Buttons::None,
                  std::move(cancellationToken));
  }
  /// Open until got it is pressed.
  engine::tasks::Task<> ShowWithGotItButton(std::string text, TransformAndContext messageBoxZone,
                                            engine::tasks::CancellationToken cancellationToken);
  /// True when `lifeTimeTask` ended first, false when got it was pressed first.
  engine::tasks::Task<bool> ShowWithGotItButton(std::string text, TransformAndContext messageBoxZone,
                                                TaskCreator<> lifeTimeTask,
                                                engine::tasks::CancellationToken cancellationToken);
  /// True for confirm, false for decline; the first press wins.
  engine::tasks::Task<bool> ShowWithConfirmDeclineButton(std::string text, TransformAndContext messageBoxZone,
                                                         engine::tasks::CancellationToken cancellationToken);

  /// A box is between its opening and its end.
  bool IsOpen() const { return openTokenSource && !openTokenSource->IsCancellationRequested(); }

 private:
  enum class Buttons { None, GotIt, ConfirmDecline };
  using Source = std::shared_ptr<engine::tasks::CancellationTokenSource>;

  template <class T>
  engine::tasks::Task<T> Run(std::string text, TransformAndContext zone, TaskCreator<T> lifeTimeTask, Buttons buttons,
                             engine::tasks::CancellationToken cancellationToken) {
    const Source mine = HandleOpenTokenSource();
    auto box = engine::tasks::CancellationTokenSource::CreateLinkedTokenSource({mine->Token(), cancellationToken});
    const engine::tasks::CancellationToken boxToken = box.Token();
    ShowButtons(buttons);
    std::exception_ptr failure;
    std::optional<T> result;
    try {
      co_await OpeningAsync(text, zone, boxToken);
      result.emplace(co_await lifeTimeTask(boxToken));
      co_await Close(boxToken, mine);
    } catch (...) {
      failure = std::current_exception();
    }
    Reset(mine);
    if (failure) std::rethrow_exception(failure);
    co_return std::move(*result);
  }

  /// Takes down the box on screen (logged) and makes the new box's source.
  Source HandleOpenTokenSource();
  void ShowButtons(Buttons buttons);
  engine::tasks::Task<> OpeningAsync(const std::string& text, const TransformAndContext& zone,
                                     engine::tasks::CancellationToken token);
  engine::tasks::Task<> OnGotItClickAsync(engine::tasks::CancellationToken token);
  engine::tasks::Task<bool> OnConfirmOrDeclineClickAsync(engine::tasks::CancellationToken token);
  engine::tasks::Task<bool> GotItRace(TaskCreator<> lifeTimeTask, engine::tasks::CancellationToken token);
  engine::tasks::Task<> Close(engine::tasks::CancellationToken token, Source mine);
  /// Ends the box of `mine`; the objects are hidden only while no newer box
  /// owns them, so a replaced box that notices late cannot hide its successor.
  void Reset(const Source& mine);

  static const TransformAndContext& ContextOf(const engine::scene::Ref<TransformAndContextExposer>& zone);

  // Held by the objects themselves: the container's handles do not own them, and a tip may end after the scene.
  engine::scene::Ref<engine::scene::Camera> foregroundCamera;
  engine::scene::Ref<ControllableMessageZoneExposer> controllableMessageZoneExposer;
  engine::scene::Ref<TransformAndContextExposer> topContext;
  engine::scene::Ref<TransformAndContextExposer> middleContext;
  engine::scene::Ref<TransformAndContextExposer> bottomContext;
  Source openTokenSource;
};

}  // namespace Lettora::Scripts::Runtime::Foreground
