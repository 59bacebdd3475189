/*
 * Taps an engine button through simulated input and checks what the wrapper passes on: the order
 * of events within one click, the selection vibration asked for beside it, and how a waiting task
 * reacts to a disabled button and to cancellation. The fixture loads one scene for each test and
 * keeps bare pointers into it, with recording haptics bound as the package.
 */
#include "ui/widgets/buttons/button_wrapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/test_kit.h"
#include "engine/testing/test_bed.h"
#include "engine/tasks/task.h"
#include "ui/widgets/buttons/button_test_kit.h"

namespace Common::Component::Runtime {
namespace {

using engine::scene::SceneBuilder;
using engine::scene::UiRect;

/// A plain engine button behind a wrapper, with a selection-vibration script.
class ButtonWrapperTest : public ::testing::Test {
 protected:
  ButtonWrapperTest() {
    bed.Load(
        [this](SceneBuilder& b) {
          auto& canvas = b.AddCanvas("Menu");
          engineButton = &b.AddButton(canvas.GetGameObject(), "Quit", UiRect::At({0, 0}, {400, 160}));
          wrapper = &engineButton->GetGameObject().AddComponent<ButtonWrapper>(*engineButton);
          engineButton->GetGameObject().AddComponent<VibrateSelectionButtonScript>();
        },
        [this](engine::di::Container& c) { testkit::BindVibrations(c, haptics); });
    // Gives the scripts a frame to start, since the vibration script listens to the button only
    // from its Start on.
    bed.RunFrames(1);
  }

  // Declared before input, which is built from it.
  engine::testing::TestBed bed;
  engine::scene::testkit::InputSimulator input{bed};
  std::shared_ptr<engine::sdk::RecordingHaptics> haptics = std::make_shared<engine::sdk::RecordingHaptics>();
  engine::scene::Button* engineButton = nullptr;
  IButton* wrapper = nullptr;
};

TEST_F(ButtonWrapperTest, ReportsTheClickAndItsStartInTheCallOfTheEnginesClick) {
  std::vector<std::string> heard;
  auto a = engineButton->OnClick().Subscribe([&](auto&) { heard.push_back("engine"); });
  auto b = wrapper->OnClickStartedAsObservable().Subscribe([&](auto&) { heard.push_back("started"); });
  auto c = wrapper->OnClickAsObservable().Subscribe([&](auto&) { heard.push_back("click"); });
  input.Press(engine::scene::testkit::ScreenCenterOf(*engineButton));
  EXPECT_TRUE(heard.empty()) << "nothing while the touch is down";
  input.Release(engine::scene::testkit::ScreenCenterOf(*engineButton));
  // All three listen to the same engine click, so they are heard in the order they subscribed
  // above.
  EXPECT_EQ(heard, (std::vector<std::string>{"engine", "started", "click"}));
  ASSERT_EQ(haptics->Calls().size(), 1u);
  EXPECT_EQ(haptics->Calls()[0].kind, engine::sdk::HapticKind::Selection);
}

TEST_F(ButtonWrapperTest, OnClickAsyncAndSetInteractable) {
  engine::tasks::Task<> next = wrapper->OnClickAsync({});
  // The task already waits here: the tap on the disabled button must leave it pending, and the
  // next tap completes the same task.
  wrapper->SetInteractable(false);
  input.TapOn(*engineButton);
  EXPECT_FALSE(next.IsCompleted());
  EXPECT_TRUE(haptics->Calls().empty());
  wrapper->SetInteractable(true);
  input.TapOn(*engineButton);
  EXPECT_TRUE(next.IsCompletedSuccessfully());

  engine::tasks::CancellationTokenSource source;
  engine::tasks::Task<> cancelled = wrapper->OnClickAsync(source.Token());
  source.Cancel();
  EXPECT_TRUE(cancelled.IsCanceled());
}

}  // namespace
}  // namespace Common::Component::Runtime
