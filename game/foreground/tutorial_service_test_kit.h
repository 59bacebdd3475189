/*
 * Each tip overload appends its arguments to tips and returns a task that stands for the tip's
 * time on screen. Recording happens in the plain call, before the helper coroutine is made, so a
 * test sees the tip even if the task is never awaited. Overloads with a task creator run the
 * creator's task as the lifetime; those without one wait until the token ends them. The bool
 * overloads wrap such a lifetime and give true when it completes. The three zones come from public
 * fields the test can set.
 */
#pragma once
/// Test kit of the tips: a tutorial service that keeps every tip asked of it
/// and runs its lifetime with the tip's token, for features' tests without a
/// foreground scene.

#include <string>
#include <vector>

#include "engine/tasks/waits.h"
#include "game/foreground/tutorial_service.h"

namespace Lettora::Scripts::Runtime::Foreground::testkit {

class RecordingTutorialService final : public ITutorialService {
 public:
  // highlight tells which kind of overload was called: when it is false, highlightContext is
  // default-made and withBorder is false, so neither says anything about the caller.
  struct Tip {
    std::string text;
    TransformAndContext zone;
    bool highlight = false;
    TransformAndContext highlightContext;
    bool withBorder = false;
    engine::tasks::CancellationToken token;
  };
  /// Every tip asked for, in order.
  std::vector<Tip> tips;

  // These return references to the public fields, so a zone the test changes later is seen through
  // a reference a feature already holds.
  const TransformAndContext& TopContext() const override { return top; }
  const TransformAndContext& MiddleContext() const override { return middle; }
  const TransformAndContext& BottomContext() const override { return bottom; }

  engine::tasks::Task<> ShowTutorial(std::string text, TransformAndContext zone, TaskCreator<> taskCreator,
                                     engine::tasks::CancellationToken token) override {
    // The token is copied here and moved on the next line; recording after the move could keep a
    // moved-from token.
    tips.push_back({std::move(text), std::move(zone), false, {}, false, token});
    return Lifetime(std::move(taskCreator), std::move(token));
  }
  engine::tasks::Task<> ShowTutorial(std::string text, TransformAndContext zone, TaskCreator<> taskCreator,
                                     TransformAndContext highlightContext, bool withBorder,
                                     engine::tasks::CancellationToken token) override {
    tips.push_back({std::move(text), std::move(zone), true, std::move(highlightContext), withBorder, token});
    return Lifetime(std::move(taskCreator), std::move(token));
  }
  // The button forms never get an answer here: they end with their token.
  engine::tasks::Task<> ShowTutorialWithGotItButton(std::string text, TransformAndContext zone,
                                                    engine::tasks::CancellationToken token) override {
    tips.push_back({std::move(text), std::move(zone), false, {}, false, token});
    return Unanswered(std::move(token));
  }
  engine::tasks::Task<> ShowTutorialWithGotItButton(std::string text, TransformAndContext zone,
                                                    TransformAndContext highlightContext, bool withBorder,
                                                    engine::tasks::CancellationToken token) override {
    tips.push_back({std::move(text), std::move(zone), true, std::move(highlightContext), withBorder, token});
    return Unanswered(std::move(token));
  }
  engine::tasks::Task<bool> ShowTutorialWithGotItButton(std::string text, TransformAndContext zone,
                                                        TaskCreator<> taskCreator,
                                                        engine::tasks::CancellationToken token) override {
    tips.push_back({std::move(text), std::move(zone), false, {}, false, token});
    // No press is simulated: the result is true as soon as the creator's task completes.
    return True(Lifetime(std::move(taskCreator), std::move(token)));
  }
  engine::tasks::Task<bool> ShowTutorialWithGotItButton(std::string text, TransformAndContext zone,
                                                        TaskCreator<> taskCreator, TransformAndContext highlightContext,
                                                        bool withBorder, engine::tasks::CancellationToken token) override {
    tips.push_back({std::move(text), std::move(zone), true, std::move(highlightContext), withBorder, token});
    return True(Lifetime(std::move(taskCreator), std::move(token)));
  }
  engine::tasks::Task<bool> ShowTutorialWithConfirmOrDecline(std::string text, TransformAndContext zone,
                                                             engine::tasks::CancellationToken token) override {
    tips.push_back({std::move(text), std::move(zone), false, {}, false, token});
    // This waits on the token alone and never yields false, so a decline cannot be played through
    // it.
    return True(Unanswered(std::move(token)));
  }
  engine::tasks::Task<bool> ShowTutorialWithConfirmOrDecline(std::string text, TransformAndContext zone,
                                                             TransformAndContext highlightContext, bool withBorder,
                                                             engine::tasks::CancellationToken token) override {
    tips.push_back({std::move(text), std::move(zone), true, std::move(highlightContext), withBorder, token});
    return True(Unanswered(std::move(token)));
  }

  TransformAndContext top, middle, bottom;

 private:
  // Taking the creator by value keeps it, and whatever it captured, in this coroutine's frame
  // until its task has finished. A reference would dangle, since the caller's argument is gone
  // once the tip method returns.
  static engine::tasks::Task<> Lifetime(TaskCreator<> taskCreator, engine::tasks::CancellationToken token) {
    co_await taskCreator(std::move(token));
  }
  static engine::tasks::Task<> Unanswered(engine::tasks::CancellationToken token) {
    co_await engine::tasks::Never(std::move(token));
  }
  // An exception from the awaited task leaves through co_await, so true is reached only when the
  // task ends normally.
  static engine::tasks::Task<bool> True(engine::tasks::Task<> task) {
    co_await std::move(task);
    co_return true;
  }
};

}  // namespace Lettora::Scripts::Runtime::Foreground::testkit
