// The idle interstitial in virtual time: its switch, the quiet period that a
// touch, a key, a result or a change of focus restarts, the focus it needs,
// the ad removal that ends it, and the request that starts its wait again.

#include "monetisation/ads/idle_interstitial.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/sdk/screen_sleep.h"
#include "engine/testing/test_bed.h"
#include "foundations/streams/subject_stream.h"
#include "monetisation/ads/ads_test_kit.h"

namespace Lettora::Scripts::Runtime::Ads {
namespace idle_interstitial_test {
namespace {

using AdsPackageToTemplateWrapper::AdInterstitialResultType;
using Common::Application::ApplicationFocus;

class ScriptedFocus final : public Common::SubjectStream<ApplicationFocus> {};
class ScriptedLoadings final : public Common::SubjectStream<engine::rx::Unit>, public ::Loading::ILoadingCompletedStream {
 public:
  using Common::SubjectStream<engine::rx::Unit>::SubscribeObserver;
};
class Results final : public Common::SubjectStream<AdInterstitialResultType>,
                      public AdsPackageToTemplateWrapper::IAdInterstitialResultStream {};

// The constructor already completes a loading, so a test body starts with the watch running and
// its wait at zero.
struct IdleBed {
  engine::testing::TestBed bed;
  std::shared_ptr<testkit::BuiltInAdConfig> config = std::make_shared<testkit::BuiltInAdConfig>();
  std::shared_ptr<testkit::PacingFacts> facts = std::make_shared<testkit::PacingFacts>();
  std::shared_ptr<ScriptedFocus> focus = std::make_shared<ScriptedFocus>();
  std::shared_ptr<ScriptedLoadings> loadings = std::make_shared<ScriptedLoadings>();
  std::shared_ptr<Results> results = std::make_shared<Results>();
  std::shared_ptr<engine::sdk::ScreenSleepSetting> sleep = std::make_shared<engine::sdk::ScreenSleepSetting>();
  std::shared_ptr<IdleInterstitialController> idle;
  int wanted = 0;
  engine::rx::Disposable subscription;

  // The switch has to be set before the loading unit at the end, because the controller reads it
  // when that unit arrives.
  explicit IdleBed(bool enabled = true) {
    config->bools["ad_interstitial_idle_mode_enabled"] = enabled;
    idle = std::make_shared<IdleInterstitialController>(
        config, facts, focus, loadings, bed.SharedRx(), engine::di::Lazy<IdleInterstitialController::Results>(results),
        bed.SharedScenes(), sleep);
    // Subscribes the controller to the loadings, so it has to come before the unit sent below.
    idle->Initialize();
    subscription = idle->Requests().Subscribe([this](engine::rx::Unit) { ++wanted; });
    loadings->OnNext({});
  }
  ~IdleBed() {
    subscription.Dispose();
    idle->Dispose();
  }
  // Advances unscaled time, the clock the controller's wait runs on.
  void WaitMinutes(double minutes) { bed.Advance(minutes * 60, engine::core::TimeKind::Unscaled); }
  // The press gets a frame of its own before the release, because the controller looks for a press
  // once per frame.
  void Touch() {
    bed.GetInput().PointerDown({10, 10});
    bed.RunFrames(1);
    bed.GetInput().PointerUp({10, 10});
    bed.RunFrames(1);
  }
};

// The built-in delay is 5 minutes. The checks fall at 4.9, 5.1, 9.9 and 10.1 minutes, just before
// and just after the two expected requests, so a wait that did not restart at the first request
// would show.
TEST(IdleInterstitial, FiveQuietMinutesAskForOneAndItsRequestStartsTheWaitAgain) {
  IdleBed b;
  EXPECT_TRUE(b.sleep->KeepsAwake()) << "the screen is kept from sleeping";
  b.WaitMinutes(4.9);
  EXPECT_EQ(b.wanted, 0);
  b.WaitMinutes(0.2);
  EXPECT_EQ(b.wanted, 1);
  // The request came at 5 minutes: the next one waits until 10.
  b.WaitMinutes(4.8);
  EXPECT_EQ(b.wanted, 1) << "at most once per idle period";
  b.WaitMinutes(0.2);
  EXPECT_EQ(b.wanted, 2);
}

// Activity at 4 minutes moves the request from 5 to about 9. The check at 8 minutes would find one
// if the wait had not restarted, and the one at 9.1 shows that it was only put off.
TEST(IdleInterstitial, ATouchAKeyAResultOrAFocusChangeRestartsTheWait) {
  const struct {
    const char* name;
    void (*act)(IdleBed&);
  } cases[] = {
      {"a touch", [](IdleBed& b) { b.Touch(); }},
      {"the Escape key",
       [](IdleBed& b) {
         b.bed.GetInput().KeyDown(engine::scene::KeyCode::Escape);
         b.bed.RunFrames(1);
         b.bed.GetInput().KeyUp(engine::scene::KeyCode::Escape);
         b.bed.RunFrames(1);
       }},
      {"an interstitial result", [](IdleBed& b) { b.results->OnNext(AdInterstitialResultType::Error); }},
      {"a focus change", [](IdleBed& b) { b.focus->OnNext({true, 100}); }},
  };
  // A new bed for each case, so no earlier activity or request shifts the wait. The focus case
  // reports the focus as held, since losing it would hold back the request as well.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IdleBed b;
    b.WaitMinutes(4);
    c.act(b);
    b.WaitMinutes(4);
    EXPECT_EQ(b.wanted, 0);
    b.WaitMinutes(1.1);
    EXPECT_EQ(b.wanted, 1);
  }
}

TEST(IdleInterstitial, NothingWithTheSwitchOffWithoutTheFocusOrOnceTheAdRemovalIsOwned) {
  {
    IdleBed b(false);
    // Twenty minutes would hold several periods if a watch were running. The screen setting stays
    // untouched too, as the switch is checked before it.
    b.WaitMinutes(20);
    EXPECT_EQ(b.wanted, 0) << "the switch off";
    EXPECT_FALSE(b.sleep->KeepsAwake());
  }
  {
    IdleBed b;
    // The report restarts the wait, which ends at 5 minutes with the focus still lost, so its unit
    // is dropped.
    b.focus->OnNext({false, -1});
    b.WaitMinutes(6);
    EXPECT_EQ(b.wanted, 0) << "the game in the background";
  }
  {
    IdleBed b;
    // Set after the loading, so the check at the end of the wait is the one that finds it, not the
    // one at the start of the watch.
    b.facts->removed = true;
    b.WaitMinutes(6);
    // The watch was cleared at 5 minutes. Withdrawing the removal does not bring it back, because
    // no loading follows, and 20 more minutes stay silent.
    b.facts->removed = false;
    b.WaitMinutes(20);
    EXPECT_EQ(b.wanted, 0) << "the ad removal ends the watch for good";
  }
}

}  // namespace
}  // namespace idle_interstitial_test
}  // namespace Lettora::Scripts::Runtime::Ads
