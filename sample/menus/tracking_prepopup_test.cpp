// The sample's tracking pre-popup over the sample's own popup kinds: its view
// follows kind 28 only, the answer stays DontShow, and the two "pre_att"
// events come from the sample's GDPR popup and the pre-popup's end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundations/result/argument_errors.h"
#include "monetisation/consent/tracking_prepopup_test_kit.h"
#include "sample/menus/tracking_prepopup.h"

namespace SampleGame::Scripts::iOSATTPopup {
namespace {

using namespace Common::iOSATTPopup::Runtime;
using ::Popups::PopupTransitionState;
using PreAtt = testkit::PreAttEvents;
using SamplePrePopupBed = testkit::PrePopupBed<SamplePopupType>;

// Walks one bed through a sequence of popup states and checks the view, the end signals and the
// unchanged answer after each.
TEST(SampleTrackingPrePopup, TheViewFollowsTheSampleKindOnlyAndTheAnswerStaysDontShow) {
  SamplePrePopupBed p;
  EXPECT_EQ(p.should->ShouldShowPrePopup().Value(), iOSATTPopupShouldShowPrePopup::DontShow) << "before any popup state";
  std::vector<iOSATTPopupShouldShowPrePopup> received;
  // The subscription is disposed at once, so the expected single value must arrive during
  // Subscribe itself.
  p.should->ShouldShowPrePopup().Subscribe([&](iOSATTPopupShouldShowPrePopup value) { received.push_back(value); }).Dispose();
  EXPECT_EQ(received, std::vector<iOSATTPopupShouldShowPrePopup>{iOSATTPopupShouldShowPrePopup::DontShow}) << "a new subscriber";

  // The shipped game numbers its pre-popup 41; in the sample that number is no kind at all.
  const auto shippedNumber = static_cast<SamplePopupType>(41);
  // The expected end signals are a running total, not a count for the single step.
  struct Step {
    SamplePopupType kind;
    PopupTransitionState transition;
    bool rootActive;
    int endSignals;
  };
  // The rows depend on their order. Once the pre-popup opens, closing QuizList or number 41 must
  // leave the view active; only the pre-popup's own Closed state hides it. The last two rows show
  // that it can open and end again, raising the total from 1 to 2.
  const Step steps[] = {
      {SamplePopupType::GDPR, PopupTransitionState::Opening, false, 0},
      {shippedNumber, PopupTransitionState::Opening, false, 0},
      {SamplePopupType::iOSATTPrePopup, PopupTransitionState::Opening, true, 0},
      {SamplePopupType::iOSATTPrePopup, PopupTransitionState::Opened, true, 0},
      {SamplePopupType::QuizList, PopupTransitionState::Closed, true, 0},
      {shippedNumber, PopupTransitionState::Closed, true, 0},
      {SamplePopupType::iOSATTPrePopup, PopupTransitionState::Closing, true, 0},
      {SamplePopupType::iOSATTPrePopup, PopupTransitionState::Closed, false, 1},
      {SamplePopupType::iOSATTPrePopup, PopupTransitionState::Opening, true, 1},
      {SamplePopupType::iOSATTPrePopup, PopupTransitionState::Closed, false, 2},
  };
  for (const Step& s : steps) {
    // Number 41 has no name in the sample, so its trace starts with "41".
    SCOPED_TRACE(ToString(s.kind) + " " + std::to_string(static_cast<int>(s.transition)));
    p.popups->Set(s.kind, s.transition);
    EXPECT_EQ(p.root->ActiveSelf(), s.rootActive);
    EXPECT_EQ(p.rootActiveAtEnd.size(), static_cast<size_t>(s.endSignals));
    EXPECT_EQ(p.should->ShouldShowPrePopup().Value(), iOSATTPopupShouldShowPrePopup::DontShow);
  }
  // The two Closed rows of the pre-popup account for the two events; the closings of other kinds
  // add none.
  EXPECT_EQ(p.PreAtt(), (PreAtt{{"next", "classic"}, {"next", "classic"}})) << "one event per end";

  // An undefined transition value must raise an error for the pre-popup kind, and the error must
  // reach the caller of Set.
  EXPECT_THROW(p.popups->Set(SamplePopupType::iOSATTPrePopup, static_cast<PopupTransitionState>(3)),
               Brovik::Common::ArgumentOutOfRangeException);
}

// Opens one popup, then plays a series of prompts with a given consent each, and compares all the
// events sent.
TEST(SampleTrackingPrePopup, TheSampleGdprOpeningTagsTheFirstPromptWhileTheConsentIsYes) {
  struct Case {
    const char* name;
    SamplePopupType opened;
    std::vector<User::ConsentType> consentAtEachPrompt;
    PreAtt events;
  };
  // In the second case the prompt under No sends nothing and does not use up the tag, so the
  // following Yes still sends it. In the third the first Yes uses it up, so two prompts give one
  // event.
  const Case cases[] = {
      {"no GDPR popup opened", SamplePopupType::PrivacyPolicy, {User::ConsentType::Yes}, {}},
      {"consent No, then Yes", SamplePopupType::GDPR, {User::ConsentType::No, User::ConsentType::Yes}, {{"yes", "gdpr"}}},
      {"Yes twice gives one event", SamplePopupType::GDPR, {User::ConsentType::Yes, User::ConsentType::Yes}, {{"yes", "gdpr"}}},
      {"consent None or Close", SamplePopupType::GDPR, {User::ConsentType::None, User::ConsentType::Close}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new bed for each case keeps events and an earlier GDPR opening from carrying over.
    SamplePrePopupBed p;
    p.popups->Set(c.opened, PopupTransitionState::Opening);
    for (User::ConsentType consent : c.consentAtEachPrompt) {
      // Consent is set before the prompt signal, and a frame runs before the next consent replaces
      // it, so each prompt is handled under its own value.
      p.Consent(consent);
      p.signals->WillShowPopup();
      p.bed.RunFrames(1);
    }
    EXPECT_EQ(p.PreAtt(), c.events);
  }
}

}  // namespace
}  // namespace SampleGame::Scripts::iOSATTPopup
