/*
 * Builds every layer on one shared frame loop and takes them down in the reverse order, with the
 * front end detached before any layer goes.
 */
#include "engine/host/host.h"

#include <stdexcept>

#include "engine/rx/scheduler.h"
#include "engine/scene/scene_manager.h"
#include "engine/tasks/scheduler.h"
#include "engine/tween/tween_manager.h"

namespace engine {

Host::Host(HostOptions options) {
  auto clock = options.systemClock ? std::move(options.systemClock) : std::make_shared<core::RealSystemClock>();
  loop_ = std::make_unique<core::FrameLoop>(std::move(clock));
  if (options.timeZone) loop_->GetClocks().SetTimeZone(std::move(options.timeZone));
  tasks_ = std::make_unique<tasks::Scheduler>(*loop_);
  rx_ = std::make_unique<rx::MainThreadScheduler>(*loop_);
  tweens_ = std::make_unique<tween::TweenManager>(*loop_);
  scenes_ = std::make_unique<scene::SceneManager>(*loop_);
}

Host::~Host() {
  if (frontEnd_) frontEnd_->Detach();
  frontEnd_.reset();
  scenes_.reset();  // unloads the active scene first
  tweens_.reset();
  rx_.reset();
  tasks_.reset();
  loop_.reset();
}

void Host::AttachFrontEnd(std::unique_ptr<IFrontEnd> frontEnd) {
  // Checked before the null test, so passing null also throws once a front end is attached.
  if (frontEnd_) throw std::logic_error("Host::AttachFrontEnd: a front end is already attached");
  if (!frontEnd) return;
  frontEnd_ = std::move(frontEnd);
  // Ownership is stored first, so FrontEnd() already returns the new object while its Attach runs.
  frontEnd_->Attach(*this);
}

}  // namespace engine
