// The interstitial asked for when the player comes back: its switch, the
// strictly longer absence, the pacing asked last, and the loading it waits for.

#include "monetisation/ads/come_back_interstitial.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/testing/test_bed.h"
#include "foundations/streams/subject_stream.h"
#include "monetisation/ads/ads_test_kit.h"

namespace Lettora::Scripts::Runtime::Ads {
namespace come_back_interstitial_test {
namespace {

using Common::Application::ApplicationFocus;

// Takes the place of the platform's focus reports: a test pushes one with OnNext and so decides
// both the focus and the length of the absence.
class ScriptedFocus final : public Common::SubjectStream<ApplicationFocus> {};
// The using-declaration settles a lookup of SubscribeObserver on the subject's version, whatever
// the stream interface brings in under the same name.
class ScriptedLoadings final : public Common::SubjectStream<engine::rx::Unit>, public ::Loading::ILoadingCompletedStream {
 public:
  using Common::SubjectStream<engine::rx::Unit>::SubscribeObserver;
};
// Both entry points end in the same counter, so asked tells whether the pacing was consulted
// whichever one the controller calls. The key is ignored here.
class CountedPacing final : public IInterstitialAllowedService {
 public:
  bool CanShowInterstitialWithConfigKey(std::string_view) override { return CanShowInterstitial(); }
  bool CanShowInterstitial() override {
    ++asked;
    return allows;
  }
  bool allows = true;
  int asked = 0;
};

struct ComeBackBed {
  engine::testing::TestBed bed;
  std::shared_ptr<testkit::BuiltInAdConfig> config = std::make_shared<testkit::BuiltInAdConfig>();
  std::shared_ptr<CountedPacing> pacing = std::make_shared<CountedPacing>();
  std::shared_ptr<ScriptedFocus> focus = std::make_shared<ScriptedFocus>();
  std::shared_ptr<ScriptedLoadings> loadings = std::make_shared<ScriptedLoadings>();
  // Built from the members above, which are initialised in declaration order, so it has to stay
  // below them.
  ComeBackInterstitialController controller{config, pacing, focus, loadings, bed.SharedRx()};
  int wanted = 0;
  engine::rx::Disposable subscription;

  ComeBackBed() {
    controller.Initialize();
    subscription = controller.Subscribe([this](engine::rx::Unit) { ++wanted; });
  }
  // The body runs before any member is destroyed, so the controller is disposed while the
  // subjects, the bed and wanted still exist.
  ~ComeBackBed() { controller.Dispose(); }
};

TEST(ComeBackInterstitial, AReturnAfterMoreThanItsDelayAsksOnceWhenTheSwitchAndThePacingAllowIt) {
  struct Case {
    const char* name;
    bool switchOn;
    ApplicationFocus focus;
    bool pacingAllows;
    int wanted;
    int asked;
  };
  // The second focus value is the absence in milliseconds, so 15500 stands for 15.5 s. In the row
  // of exactly 15 s asked stays 0: the delay refuses before the pacing is consulted, and too short
  // an absence uses up no opportunity.
  const Case cases[] = {
      {"back after 15.5 s", true, {true, 15500}, true, 1, 1},
      {"back after exactly 15 s", true, {true, 15000}, true, 0, 0},
      {"the pacing refuses: its opportunity is counted", true, {true, 15500}, false, 0, 1},
      {"the switch off", false, {true, 60000}, true, 0, 0},
      {"the focus lost", true, {false, -1}, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComeBackBed b;
    b.config->bools["ad_interstitial_when_come_back_on_application"] = c.switchOn;
    b.pacing->allows = c.pacingAllows;
    // The loading has to come before the focus report, because a return is watched for only after
    // one.
    b.loadings->OnNext({});
    b.focus->OnNext(c.focus);
    EXPECT_EQ(b.wanted, 0) << "read a frame later";
    b.bed.RunFrames(2);
    EXPECT_EQ(b.wanted, c.wanted);
    EXPECT_EQ(b.pacing->asked, c.asked);
  }
}

TEST(ComeBackInterstitial, WatchesOnlyFromALoadingAndOnceAfterSeveral) {
  ComeBackBed b;
  b.config->bools["ad_interstitial_when_come_back_on_application"] = true;
  // 60 s is far beyond the delay and the switch is on, so the missing loading is what keeps this
  // return from asking.
  b.focus->OnNext({true, 60000});
  b.bed.RunFrames(2);
  EXPECT_EQ(b.wanted, 0) << "before any loading";
  b.loadings->OnNext({});
  // If a second loading added a watch beside the first, the single return below would count 2.
  b.loadings->OnNext({});
  b.focus->OnNext({true, 60000});
  b.bed.RunFrames(2);
  EXPECT_EQ(b.wanted, 1) << "a later loading replaces the earlier watch";
}

}  // namespace
}  // namespace come_back_interstitial_test
}  // namespace Lettora::Scripts::Runtime::Ads
