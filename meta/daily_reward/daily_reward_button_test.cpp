/*
 * Tests the countdown's split into key and parts, then the whole button against a model bed with a
 * settable clock. ButtonBed builds a small scene, wires the controller to it and offers helpers
 * that take the free spin and advance unscaled time. The tests move the clock, push focus signals
 * and compare the text on screen, which separates what the local countdown does from what a fresh
 * reading of the clock does.
 */
#include "meta/daily_reward/daily_reward_button.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_builder.h"
#include "engine/scene/selectable.h"
#include "meta/daily_reward/daily_reward_test_kit.h"
#include "platform/localisation/localisation_test_kit.h"

namespace Lettora::Scripts::Runtime::DailyReward {
namespace daily_reward_button_test {

using engine::core::DateTime;

// Checks both sides of each limit: 59.9 rounds down to 59 and stays with seconds, 60 becomes 1
// minute 0 seconds, 3599 is the last value in minutes and 3600 the first in hours. A full day
// stays 24 hours, and a negative time reads as 0.
TEST(DailyRewardButtonCountdown, EachSpanTakesItsKeyAndItsParts) {
  struct Case {
    double seconds;
    DailyRewardButtonCountdown shown;
  };
  const Case cases[] = {
      {-3, {"Daily_Reward_Button_RemainingTime_3", {0}}},
      {0, {"Daily_Reward_Button_RemainingTime_3", {0}}},
      {42, {"Daily_Reward_Button_RemainingTime_3", {42}}},
      {59.9, {"Daily_Reward_Button_RemainingTime_3", {59}}},
      {60, {"Daily_Reward_Button_RemainingTime_2", {1, 0}}},
      {3599, {"Daily_Reward_Button_RemainingTime_2", {59, 59}}},
      {3600, {"Daily_Reward_Button_RemainingTime_1", {1, 0}}},
      {86400, {"Daily_Reward_Button_RemainingTime_1", {24, 0}}},
      {26 * 3600 + 5 * 60 + 7, {"Daily_Reward_Button_RemainingTime_1", {26, 5}}},
  };
  for (const Case& c : cases) {
    // Names the failing case's seconds in the test output.
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(CountdownOf(c.seconds), c.shown);
  }
}

/// The button's pieces on the model's bed, with the game's own texts.
struct ButtonBed {
  // The clock starts at 09:00 UTC. The texts expected below fit a next free spin at 17:00, eight
  // hours after the one taken here.
  ButtonBed() : model(DateTime(2026, 5, 1, 9, 0, 0, 0, engine::core::DateTimeKind::Utc).ToUnixMs()) {
    // The exposer gets no image, shine or click sound and the box no shake animation, so these
    // tests also run the branches that skip missing parts.
    model.bed.Load([this](engine::scene::SceneBuilder& b) {
      engine::scene::GameObject& root = b.Ui("DailyRewardButton", b.AddCanvas("Canvas").GetGameObject());
      engine::scene::Button& button = b.AddButton(root, "Button", {});
      exposer = &button.GetGameObject().AddComponent<SplashMenuOpenDailyRewardPopupButtonExposer>();
      exposer->Button = &button;
      engine::scene::GameObject& parts = b.Ui("Parts", root);
      exposer->RootCanvasGroup = &b.AddCanvasGroup(parts);
      exposer->Text = &b.AddText(parts, "Text", {}, "");
      engine::scene::GameObject& boxObject = b.Ui("Box", parts);
      box = &boxObject.AddComponent<SimpleShakingBoxExposer>();
      box->CanvasGroup = &b.AddCanvasGroup(boxObject);
      exposer->Box = box;
    });
    localization->LoadFromString("en_US", ::Localization::test_kit::ReadGameTable());
    // The exposer's pointer shares an empty owner, so it points at the scene's component without
    // ever deleting it.
    controller = std::make_shared<DailyRewardSplashButtonController>(
        std::shared_ptr<SplashMenuOpenDailyRewardPopupButtonExposer>(std::shared_ptr<void>(), exposer), model.status, model.available,
        localization, localizationReady, focus, model.bed.SharedClocks(), model.bed.SharedRx());
    controller->Initialize();
    // Comes after Initialize, which subscribes to this signal. The signal starts the focus
    // listener, without which the focus pushes in the tests would not reach Check.
    localizationReady->Push();
  }
  // Runs before any member is destroyed, so the controller's subscriptions end while the scene and
  // the model still exist.
  ~ButtonBed() { controller->Dispose(); }
  std::string Shown() const { return exposer->Text->GetText(); }
  float Alpha() const { return exposer->RootCanvasGroup->Alpha(); }
  // Opening the box stores the box list and consuming the spin stamps the time, which makes the
  // availability controller publish the next date.
  void TakeFreeSpin() {
    model.signals->BoxOpened({0, model.available->GetRandomAvailableReward()});
    model.signals->FreeSpinConsumed();
    model.bed.RunFrames(1);
  }
  // Unscaled, because the controller's one-second interval runs on the unscaled scheduler.
  void Tick(double seconds) { model.bed.Advance(engine::core::Seconds(seconds), engine::core::TimeKind::Unscaled); }

  // Has to stay ahead of localization, whose initializer takes the bed's clocks: members are
  // initialized in the order they are declared.
  testkit::DailyModelBed model;
  std::shared_ptr<::Localization::LocalizationManager> localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(), std::make_shared<::Localization::test_kit::GameLanguages>(),
      model.bed.SharedClocks());
  std::shared_ptr<PlatformTestKit::SignalSource<::Localization::LocalizationInitializedInfo>> localizationReady =
      std::make_shared<PlatformTestKit::SignalSource<::Localization::LocalizationInitializedInfo>>();
  std::shared_ptr<PlatformTestKit::SignalSource<Common::Application::ApplicationFocus>> focus =
      std::make_shared<PlatformTestKit::SignalSource<Common::Application::ApplicationFocus>>(false);
  SplashMenuOpenDailyRewardPopupButtonExposer* exposer = nullptr;
  SimpleShakingBoxExposer* box = nullptr;
  std::shared_ptr<DailyRewardSplashButtonController> controller;
};

TEST(DailyRewardSplashButton, HiddenUntilTheWheelOpensThenLitWhileTheFreeSpinWaitsAndCountingDownAfter) {
  ButtonBed button;
  EXPECT_EQ(button.Alpha(), 0) << "locked below the unlock level";
  button.model.Start(2);
  EXPECT_EQ(button.Alpha(), 0);
  button.model.saves->Complete(3);
  button.model.bed.RunFrames(1);
  EXPECT_EQ(button.Alpha(), 1);
  EXPECT_EQ(button.Shown(), "Free spin!");
  EXPECT_EQ(button.box->CanvasGroup->Alpha(), 1);

  button.TakeFreeSpin();
  // Anything short of eight full hours rounds down: 28799 seconds give 7 hours and 479 % 60 = 59
  // minutes.
  EXPECT_EQ(button.Shown(), "7h 59m") << "a frame after the spin";
  EXPECT_FLOAT_EQ(button.box->CanvasGroup->Alpha(), 0.7f);
  // Check dims the button through SetLit, which leaves its interactivity alone. SetInteractable
  // would block the presses too.
  EXPECT_TRUE(button.exposer->Button->Interactable()) << "the wheel still offers its other spins";
  button.model.SetUtc(DateTime(2026, 5, 1, 16, 59, 0, 0, engine::core::DateTimeKind::Utc));
  // Moving the clock alone does not change the text. The focus push makes Check read it: 60
  // seconds are left, shown as 1 minute 0 seconds.
  button.focus->Push({true, 1000});
  EXPECT_EQ(button.Shown(), "1m 0s");
  // The local count drops from 60 to 59, which also switches the key from minutes to seconds.
  button.Tick(1);
  EXPECT_EQ(button.Shown(), "59s");
}

TEST(DailyRewardSplashButton, TheCountdownStopsAtZeroAndARegainedFocusRestartsItFromTheRealTime) {
  ButtonBed button;
  button.model.Start();
  button.TakeFreeSpin();
  // Away for most of the period: the count on screen is stale until the game comes back.
  button.model.SetUtc(DateTime(2026, 5, 1, 16, 58, 30, 0, engine::core::DateTimeKind::Utc));
  EXPECT_EQ(button.Shown(), "7h 59m");
  button.focus->Push({true, 1000});
  EXPECT_EQ(button.Shown(), "1m 30s");
  // Leaves 1.5 seconds, shown as 1. The first tick brings it to 0.5, shown as 0, and the second
  // would give -0.5 but is held at 0.
  button.model.SetUtc(DateTime(2026, 5, 1, 16, 59, 58, 500, engine::core::DateTimeKind::Utc));
  button.focus->Push({true, 1000});
  EXPECT_EQ(button.Shown(), "1s");
  button.Tick(1);
  EXPECT_EQ(button.Shown(), "0s");
  button.Tick(1);
  EXPECT_EQ(button.Shown(), "0s");
  button.focus->Push({false, -1});
  EXPECT_EQ(button.Shown(), "0s") << "losing focus reads nothing";
}

}  // namespace daily_reward_button_test
}  // namespace Lettora::Scripts::Runtime::DailyReward
