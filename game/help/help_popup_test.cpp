/*
 * Drives the help popup's streams and controller with fake buttons, a settable popup state and a
 * reset subject, and checks the show and hide requests that come out. The bed's constructor starts
 * the streams and records the controller's output in shown and hidden. A test of resets sets the
 * popup state first and then sends the request, since the hide stream listens for resets only
 * while help is active.
 */
#include "game/help/help_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/rx/subject.h"
#include "shared/startup/startup_test_kit.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"

namespace Lettora::Scripts::Runtime::Help {
namespace {

using ::Popups::PopupClosingReason;
using ::Popups::PopupTransitionState;
using Popups::PopupType;
using Button = ::Transitions::testkit::FakeButton;
using Reset = ReinitCurrentLevel::WantToShowAskConfirmationDeleteCurrentLevelSave;

// Puts a subject behind the reset interface, so a test sends a request with requests.OnNext.
struct ResetRequests final : ReinitCurrentLevel::IWantToShowAskConfirmationDeleteCurrentLevelSaveStream {
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Reset> observer) override {
    return requests.SubscribeObserver(std::move(observer));
  }
  engine::rx::Subject<Reset> requests;
};

/// The help popup's streams and controls over a popup queue the test sets.
struct HelpBed {
  // The streams are initialised before the controller is subscribed to; the destructor drops the
  // subscriptions first and the streams after them.
  HelpBed() {
    hideStream->Initialize();
    showStream->Initialize();
    // Both bases of the controller offer a Subscribe, so the cast picks the one for shows here and
    // the one for hides below.
    subscriptions.push_back(static_cast<Popups::Streams::IFeaturePopupRequests&>(controller).Subscribe(
        [this](const ::Popups::WantToShowPopup<PopupType>& r) { shown.push_back(r.CustomInfo); }));
    subscriptions.push_back(static_cast<Popups::Streams::IFeaturePopupHides&>(controller).Subscribe(
        [this](const ::Popups::WantToHidePopup& h) { hidden.push_back(h.Reason); }));
  }
  ~HelpBed() {
    for (auto& s : subscriptions) s.Dispose();
    hideStream->Dispose();
    showStream->Dispose();
  }

  std::shared_ptr<Startup::testkit::PopupStates<PopupType>> popups =
      std::make_shared<Startup::testkit::PopupStates<PopupType>>();
  std::shared_ptr<ResetRequests> resets = std::make_shared<ResetRequests>();
  std::shared_ptr<Button> helpButton = std::make_shared<Button>();
  std::shared_ptr<Button> closeButton = std::make_shared<Button>();
  std::shared_ptr<Button> tapToContinue = std::make_shared<Button>();
  std::shared_ptr<WantToShowHelpPopupStream> showStream = std::make_shared<WantToShowHelpPopupStream>(helpButton);
  // The lambdas capture this and are called later, so a bed must stay where it was built. Members
  // are initialised in declaration order, so the buttons and streams have to stand above the
  // controller that copies their pointers.
  std::shared_ptr<WantToHideHelpPopupStream> hideStream = std::make_shared<WantToHideHelpPopupStream>(
      engine::di::LazyRef<PopupController>([this] { return popups; }), engine::di::LazyRef<WantToHideHelpPopupStream::ResetRequests>([this] { return resets; }));
  HelpPopupController controller{showStream, hideStream, closeButton, tapToContinue};
  std::vector<PopupType> shown;
  std::vector<PopupClosingReason> hidden;
  std::vector<engine::rx::Disposable> subscriptions;
};

TEST(HelpPopup, TheHelpButtonShowsItAndItsCloseButtonOrATapHidesIt) {
  HelpBed s;
  s.helpButton->Click();
  EXPECT_EQ(s.shown, std::vector<PopupType>{PopupType::HelpPopup});
  s.closeButton->Click();
  s.tapToContinue->Click();
  // No popup state is set in this test: the controller forwards clicks without asking whether help
  // is open.
  EXPECT_EQ(s.hidden, (std::vector<PopupClosingReason>{PopupClosingReason::Close, PopupClosingReason::Close}));
}

struct ResetCase {
  const char* name;
  PopupType kind;
  PopupTransitionState state;
  // Hide requests expected from one reset sent in that state.
  size_t hides;
};

TEST(HelpPopup, ALevelResetRequestHidesItOnlyWhileItOpensOrShows) {
  const ResetCase cases[] = {
      {"no popup", PopupType::HelpPopup, PopupTransitionState::Closed, 0},
      {"help opening", PopupType::HelpPopup, PopupTransitionState::Opening, 1},
      {"help open", PopupType::HelpPopup, PopupTransitionState::Opened, 1},
      {"help closing", PopupType::HelpPopup, PopupTransitionState::Closing, 0},
      {"another popup open", PopupType::BonusWords, PopupTransitionState::Opened, 0},
  };
  for (const ResetCase& c : cases) {
    // A new bed per row starts with hidden empty, so a count cannot carry over from the row
    // before.
    HelpBed s;
    s.popups->Set(c.kind, c.state);
    s.resets->requests.OnNext({});
    EXPECT_EQ(s.hidden.size(), c.hides) << c.name;
  }
}

TEST(HelpPopup, OpeningThenShowingCountsAsOneStretchOfActivity) {
  HelpBed s;
  s.popups->Set(PopupType::HelpPopup, PopupTransitionState::Opening);
  s.popups->Set(PopupType::HelpPopup, PopupTransitionState::Opened);
  s.resets->requests.OnNext({});
  // Two active states were passed, but one reset subscription is held; a second one left over from
  // Opening would make this 2.
  EXPECT_EQ(s.hidden.size(), 1u) << "one request, one hide";
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Help
