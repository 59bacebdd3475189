/*
 * Gives features one interface for showing tips and a service that implements it on a single
 * shared box. The forms differ in what ends the tip (a task, a button or an answer) and come with
 * or without a highlighted element; the chosen background travels with the tip as a Background
 * value. The service itself remembers only the number of the newest tip, and a tip may take a
 * background down only while that number is its own. A new tip can be started while another is
 * showing, and then replaces it.
 */
#pragma once
/// Every tip of the game: one box (see controllable_message_box.h) over a
/// full grey background or over the grey layer with a window around the
/// element the tip talks about. The background is on from the call until the
/// box's task has ended, whatever the outcome; a newer tip takes it over.

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/di/inject.h"
#include "engine/scene/rect_transform.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "game/foreground/controllable_message_box.h"
#include "game/foreground/highlight_grey_zone.h"

namespace Lettora::Scripts::Runtime::Foreground {

/// The tips' contract for features that only show tips.
class ITutorialService {
 public:
  virtual ~ITutorialService() = default;
  /// The zones a box can be placed over.
  virtual const TransformAndContext& TopContext() const = 0;
  virtual const TransformAndContext& MiddleContext() const = 0;
  virtual const TransformAndContext& BottomContext() const = 0;
  /// A tip's box is on screen or still closing: the one box is not free for another tip. A service
  /// that cannot tell says no.
  virtual bool IsShowingTip() const { return false; }

  // Shows no button: the tip lasts as long as the task that taskCreator makes, which is handed a
  // token to notice a cancel by.
  virtual engine::tasks::Task<> ShowTutorial(std::string text, TransformAndContext messageBoxContext,
                                             TaskCreator<> taskCreator, engine::tasks::CancellationToken token) = 0;
  // highlightContext pairs the element to point at with the camera that sees it; withBorder
  // switches the window's border image on or off.
  virtual engine::tasks::Task<> ShowTutorial(std::string text, TransformAndContext messageBoxContext,
                                             TaskCreator<> taskCreator, TransformAndContext highlightContext,
                                             bool withBorder, engine::tasks::CancellationToken token) = 0;
  // Carries no result, since pressing got it is the only normal way for it to end.
  virtual engine::tasks::Task<> ShowTutorialWithGotItButton(std::string text, TransformAndContext messageBoxContext,
                                                            engine::tasks::CancellationToken token) = 0;
  virtual engine::tasks::Task<> ShowTutorialWithGotItButton(std::string text, TransformAndContext messageBoxContext,
                                                            TransformAndContext highlightContext, bool withBorder,
                                                            engine::tasks::CancellationToken token) = 0;
  /// True when the task ended first, false when got it was pressed first.
  virtual engine::tasks::Task<bool> ShowTutorialWithGotItButton(std::string text,
                                                                TransformAndContext messageBoxContext,
                                                                TaskCreator<> taskCreator,
                                                                engine::tasks::CancellationToken token) = 0;
  virtual engine::tasks::Task<bool> ShowTutorialWithGotItButton(std::string text,
                                                                TransformAndContext messageBoxContext,
                                                                TaskCreator<> taskCreator,
                                                                TransformAndContext highlightContext, bool withBorder,
                                                                engine::tasks::CancellationToken token) = 0;
  /// True for confirm, false for decline.
  virtual engine::tasks::Task<bool> ShowTutorialWithConfirmOrDecline(std::string text,
                                                                     TransformAndContext messageBoxContext,
                                                                     engine::tasks::CancellationToken token) = 0;
  // The task succeeds for decline as it does for confirm: the answer is in the bool, while a
  // cancelled caller gets a cancelled task and no answer.
  virtual engine::tasks::Task<bool> ShowTutorialWithConfirmOrDecline(std::string text,
                                                                     TransformAndContext messageBoxContext,
                                                                     TransformAndContext highlightContext,
                                                                     bool withBorder,
                                                                     engine::tasks::CancellationToken token) = 0;
};

// Adds to the interface the forms that return a value of the caller's own type. They are
// templates, which C++ does not allow to be virtual, so a caller needs this class and not
// ITutorialService to reach them.
class TutorialService final : public ITutorialService {
 public:
  using Inject = engine::di::Deps<TutorialControllableMessageBox, HighlightGreyZoneController,
                                  engine::di::Id<"Foreground/Controllable/GreyBackground", engine::scene::RectTransform>>;
  using Interfaces = engine::di::Interfaces<ITutorialService>;

  // Inside the initialisers the parameters hide the members of the same name, so get() is called
  // on the parameter. The box and the zone controller are kept alive by their shared pointers; the
  // transform's pointer is dropped when the constructor returns.
  TutorialService(std::shared_ptr<TutorialControllableMessageBox> messageBox,
                  std::shared_ptr<HighlightGreyZoneController> highlightGreyZoneController,
                  std::shared_ptr<engine::scene::RectTransform> greyBackGroundTransform)
      : messageBox(std::move(messageBox)),
        highlightGreyZoneController(std::move(highlightGreyZoneController)),
        greyBackGroundTransform(greyBackGroundTransform.get()) {}

  // A box opened directly through this gets no background and no tip number, because those come
  // from the tip forms below.
  TutorialControllableMessageBox& MessageBox() const { return *messageBox; }
  const TransformAndContext& TopContext() const override { return messageBox->TopContext(); }
  const TransformAndContext& MiddleContext() const override { return messageBox->MiddleContext(); }
  const TransformAndContext& BottomContext() const override { return messageBox->BottomContext(); }
  // Asks the box and not tip_, which only counts tips and does not go back when one ends.
  bool IsShowingTip() const override { return messageBox->IsOpen(); }

  engine::tasks::Task<> ShowTutorial(std::string text, TransformAndContext messageBoxContext, TaskCreator<> taskCreator,
                                     engine::tasks::CancellationToken token) override;
  engine::tasks::Task<> ShowTutorial(std::string text, TransformAndContext messageBoxContext, TaskCreator<> taskCreator,
                                     TransformAndContext highlightContext, bool withBorder,
                                     engine::tasks::CancellationToken token) override;
  // Hands back the value of the caller's own task. T cannot be void, as the result waits in an
  // optional; the form that is not a template covers that case.
  template <class T>
  engine::tasks::Task<T> ShowTutorial(std::string text, TransformAndContext messageBoxContext,
                                      TaskCreator<T> taskCreator, engine::tasks::CancellationToken token) {
    const Background background = Begin({});
    return WithBackground<T>(messageBox->Show<T>(std::move(text), std::move(messageBoxContext), std::move(taskCreator),
                                                 std::move(token)),
                             background);
  }
  template <class T>
  engine::tasks::Task<T> ShowTutorial(std::string text, TransformAndContext messageBoxContext,
                                      TaskCreator<T> taskCreator, TransformAndContext highlightContext, bool withBorder,
                                      engine::tasks::CancellationToken token) {
    const Background background = Begin({true, std::move(highlightContext), withBorder});
    return WithBackground<T>(messageBox->Show<T>(std::move(text), std::move(messageBoxContext), std::move(taskCreator),
                                                 std::move(token)),
                             background);
  }
  engine::tasks::Task<> ShowTutorialWithGotItButton(std::string text, TransformAndContext messageBoxContext,
                                                    engine::tasks::CancellationToken token) override;
  engine::tasks::Task<> ShowTutorialWithGotItButton(std::string text, TransformAndContext messageBoxContext,
                                                    TransformAndContext highlightContext, bool withBorder,
                                                    engine::tasks::CancellationToken token) override;
  engine::tasks::Task<bool> ShowTutorialWithGotItButton(std::string text, TransformAndContext messageBoxContext,
                                                        TaskCreator<> taskCreator,
                                                        engine::tasks::CancellationToken token) override;
  engine::tasks::Task<bool> ShowTutorialWithGotItButton(std::string text, TransformAndContext messageBoxContext,
                                                        TaskCreator<> taskCreator, TransformAndContext highlightContext,
                                                        bool withBorder, engine::tasks::CancellationToken token) override;
  engine::tasks::Task<bool> ShowTutorialWithConfirmOrDecline(std::string text, TransformAndContext messageBoxContext,
                                                             engine::tasks::CancellationToken token) override;
  engine::tasks::Task<bool> ShowTutorialWithConfirmOrDecline(std::string text, TransformAndContext messageBoxContext,
                                                             TransformAndContext highlightContext, bool withBorder,
                                                             engine::tasks::CancellationToken token) override;

 private:
  // What one tip needs to put its background up and later take the same one down. Each tip holds
  // its own copy, so a newer tip cannot change what an older one would switch off.
  struct Background {
    bool highlight = false;  ///< else the full grey background
    // Read only for a highlight, and once, when the window is placed: the service does not follow
    // a target that moves later.
    TransformAndContext context;
    bool withBorder = true;
    // Stamped by Begin, starting from 1; End compares it with tip_.
    uint64_t tip = 0;
  };

  /// A new tip: the previous tip's background goes, whatever it was.
  Background Begin(Background background);
  // Switches without looking at the tip number, so a tip that ends has to go through End.
  void SetBackground(const Background& background, bool on);
  // Separate from the template below because std::optional cannot hold void.
  engine::tasks::Task<> WithBackground(engine::tasks::Task<> box, Background background);

  // Keeps the background up while it waits for the box, then returns the box's value. T must be
  // movable, since the value is moved out of result on its way to the caller.
  template <class T>
  engine::tasks::Task<T> WithBackground(engine::tasks::Task<T> box, Background background) {
    SetBackground(background, true);
    std::exception_ptr failure;
    // Empty until the box succeeds, so T needs no default constructor.
    std::optional<T> result;
    try {
      result.emplace(co_await std::move(box));
    } catch (...) {
      failure = std::current_exception();
    }
    // Runs for a value and for an exception alike, and before either reaches the caller.
    End(background);
    if (failure) std::rethrow_exception(failure);
    // Reached only without a failure, so result holds a value here.
    co_return std::move(*result);
  }
  /// Takes the background down unless a newer tip owns it now.
  void End(const Background& background);

  std::shared_ptr<TutorialControllableMessageBox> messageBox;
  std::shared_ptr<HighlightGreyZoneController> highlightGreyZoneController;
  // Held by the object itself: the container's handle does not own it, and a tip may end after the scene.
  engine::scene::Ref<engine::scene::RectTransform> greyBackGroundTransform;
  // Number of the newest tip, 0 before the first. It only goes up, which marks an older tip as
  // replaced even when that tip has not ended yet.
  uint64_t tip_ = 0;
};

}  // namespace Lettora::Scripts::Runtime::Foreground
