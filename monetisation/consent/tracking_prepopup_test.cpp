// The tracking pre-popup's view and its two "pre_att" events.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundations/result/argument_errors.h"
#include "monetisation/consent/tracking_prepopup_test_kit.h"

namespace Common::iOSATTPopup::Runtime {
namespace {

using Lettora::Scripts::Runtime::Popups::PopupType;
using ::Popups::PopupTransitionState;
using PrePopupBed = testkit::PrePopupBed<PopupType>;

// Walks the pre-popup through one full cycle. The kit's own subscriber notes whether the root was
// active at each end signal, which is how the order inside Follow becomes visible.
TEST(iOSATTPrePopupController, ShowsItsRootFromOpeningToClosedAndReportsTheEndBeforeHidingIt) {
  PrePopupBed p;
  const auto& should = p.should;
  EXPECT_EQ(should->ShouldShowPrePopup().Value(), iOSATTPopupShouldShowPrePopup::DontShow);

  // The root starts inactive and the kind differs, so the state has to be filtered out before it
  // reaches Follow.
  p.popups->Set(PopupType::GDPR, PopupTransitionState::Opening);
  EXPECT_FALSE(p.root->ActiveSelf()) << "another popup kind";
  const std::pair<PopupTransitionState, bool> steps[] = {{PopupTransitionState::Opening, true},
                                                         {PopupTransitionState::Opened, true},
                                                         {PopupTransitionState::Closing, true},
                                                         {PopupTransitionState::Closed, false}};
  for (auto [transition, active] : steps) {
    p.popups->Set(PopupType::iOSATTPrePopup, transition);
    EXPECT_EQ(p.root->ActiveSelf(), active) << static_cast<int>(transition);
  }
  // A single true proves two things: the end came once in four transitions, and it came while the
  // root was still showing.
  EXPECT_EQ(p.rootActiveAtEnd, std::vector<bool>{true}) << "the end comes before the root goes";
  EXPECT_EQ(p.PreAtt(), (std::vector<std::pair<std::string, std::string>>{{"next", "classic"}}));
  EXPECT_EQ(should->ShouldShowPrePopup().Value(), iOSATTPopupShouldShowPrePopup::DontShow);

  // The throw happens in the popup state's subscriber and is expected to come out through Set to
  // the caller.
  EXPECT_THROW(p.popups->Set(PopupType::iOSATTPrePopup, static_cast<PopupTransitionState>(3)),
               Brovik::Common::ArgumentOutOfRangeException);
}

// Each stage changes one condition: no GDPR opening, then an opening without consent, then a
// second opening with consent.
TEST(iOSATTPrePopupTagController, AGdprOpeningWaitsForAPromptWithConsentYesAndANewerOpeningReplacesTheWait) {
  PrePopupBed p;
  // Prompts with and without consent, neither of which may be remembered for a later opening.
  p.signals->WillShowPopup();
  p.Consent(User::ConsentType::Yes);
  p.signals->WillShowPopup();
  // The signals are delivered through the main-thread scheduler, so a frame has to run before the
  // events are read, here and below.
  p.bed.RunFrames(1);
  EXPECT_TRUE(p.PreAtt().empty()) << "no GDPR popup has opened";

  p.Consent(User::ConsentType::None);
  p.popups->Set(PopupType::GDPR, PopupTransitionState::Opening);
  p.popups->Set(PopupType::GDPR, PopupTransitionState::Opened);
  // This prompt is passed over but does not end the wait, which is still pending when the next
  // opening comes.
  p.signals->WillShowPopup();
  p.bed.RunFrames(1);
  EXPECT_TRUE(p.PreAtt().empty()) << "consent not Yes at that prompt";

  p.popups->Set(PopupType::GDPR, PopupTransitionState::Closed);
  // Two waits left side by side would both log at the next prompt, giving two "yes" events instead
  // of one.
  p.popups->Set(PopupType::GDPR, PopupTransitionState::Opening);  // replaces the first wait
  p.Consent(User::ConsentType::Yes);
  p.signals->WillShowPopup();
  // The second prompt finds the wait already used up, so it adds no event.
  p.signals->WillShowPopup();
  p.bed.RunFrames(1);
  EXPECT_EQ(p.PreAtt(), (std::vector<std::pair<std::string, std::string>>{{"yes", "gdpr"}})) << "once, not per wait";
  auto pool = p.container->Resolve<Analytics::IParameterListPool>();
  // One list in the pool after one event shows that LogPreAtt returned what it took.
  EXPECT_EQ(std::dynamic_pointer_cast<Analytics::ParameterListPool>(pool)->Pooled(), 1u) << "the list went back";
}

}  // namespace
}  // namespace Common::iOSATTPopup::Runtime
