// The game's foreground as the window draws it, for the screens no player can
// reach yet: the busy overlay (its callers, the profile and leaderboard menus,
// are not built) and a tip that asks to confirm or decline. The game's own
// foreground objects and services run here, in the test's process, on a
// window of the test's X server, and the test drives them as a feature would.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/scene_description/foreground.h"
#include "engine/di/container.h"
#include "engine/io/data_paths.h"
#include "engine/render/desktop_front_end.h"
#include "engine/tasks/cancellation.h"
#include "engine/testing/test_bed.h"
#include "engine/tween/tween_manager.h"
#include "game/foreground/foreground_busy_controller.h"
#include "game/foreground/foreground_installer.h"
#include "game/foreground/tutorial_service.h"
// Last: the kit brings Xlib, whose macros (None, Status) clash with names of the headers above.
#include "boot/program/window_test_kit.h"

namespace window_rewards_test {

using namespace WindowTesting;
namespace fg = Lettora::Scripts::Runtime::Foreground;

class ForegroundGalleryRoad : public WindowRoad {
 protected:
  /// The game's foreground on a test bed whose frames the window draws.
  void Open() {
    setenv("DISPLAY", display_.c_str(), 1);
    bed_->Load([](engine::scene::SceneBuilder& b) { Lettora::Scripts::Runtime::SceneDescription::BuildForeground(b, 10); },
              [this](engine::di::Container& c) {
                c.Bind<engine::tween::TweenManager>().FromInstance(bed_->SharedTweens());
                c.Install<fg::ForegroundInstaller>();
                container_ = &c;
              });
    engine::render::WindowOptions window;
    window.assetFolder = engine::io::SourceAssetsFolder();
    window.vsync = false;
    auto frontEnd = std::make_unique<engine::render::DesktopFrontEnd>(window);
    frontEnd_ = frontEnd.get();
    bed_->GetHost().AttachFrontEnd(std::move(frontEnd));
    bed_->RunFrames(2);
  }
  /// The next frame drawn, saved in the gallery.
  void Capture(const std::string& name) {
    frontEnd_->CaptureNextFrame(screens_ / (name + ".png"));
    bed_->RunFrames(2);
    EXPECT_TRUE(frontEnd_->CaptureDone()) << name << ": " << frontEnd_->CaptureError();
  }

  // Gone before the X server the fixture stops.
  void TearDown() override {
    bed_.reset();
    WindowRoad::TearDown();
  }

  std::unique_ptr<engine::testing::TestBed> bed_ = std::make_unique<engine::testing::TestBed>(1.0 / 60);
  engine::di::Container* container_ = nullptr;
  engine::render::DesktopFrontEnd* frontEnd_ = nullptr;
};

TEST_F(ForegroundGalleryRoad, TheBusyOverlayAndATipThatAsksToConfirmOrDecline) {
  if (IsSkipped()) return;
  ASSERT_NO_FATAL_FAILURE(Open());
  auto busy = container_->Resolve<fg::ForegroundBusyController>();
  busy->SetBusy(true);
  bed_->RunFrames(2);
  Capture("foreground-1-busy-overlay");
  busy->SetBusy(false);

  auto tips = container_->Resolve<fg::ITutorialService>();
  engine::tasks::CancellationTokenSource life;
  auto answer = tips->ShowTutorialWithConfirmOrDecline("Change the game's language to English?", tips->MiddleContext(),
                                                       life.Token());
  bed_->Advance(engine::core::Seconds(1.0));  // the box's opening timeline
  ASSERT_FALSE(answer.IsCompleted());
  Capture("foreground-2-tip-confirm-or-decline");
  life.Cancel();
  bed_->RunFrames(2);
  EXPECT_TRUE(answer.IsCompleted());
}

}  // namespace window_rewards_test
