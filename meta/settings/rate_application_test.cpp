/*
 * Plays the rating request from first prompt to kept answer: each test builds a TestBed, puts a
 * Launch on it and drives it by clicks, the back key or a burger-menu signal. The controllers'
 * show and hide requests reach Launch's handlers, which move the queue's state on at once, so the
 * controllers see the popup open and close. Results are read from Launch's records: closing
 * reasons, answers, review requests and opened addresses. The store review is built on the bed's
 * loop, so tests that reach it run frames before checking. The last test drives StorePageReview
 * alone.
 */
#include "meta/settings/rate_application.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/scene_builder.h"
#include "meta/settings/settings_test_kit.h"
#include "meta/settings/store_page_review.h"

namespace Lettora::Scripts::Runtime::Settings {
namespace {

using namespace test_kit;
using ::Popups::PopupClosingReason;
using ::Popups::PopupTransitionState;
using engine::sdk::ReviewError;

// Joins a signal the test can push to the stream interface the controllers resolve, so Push()
// arrives as a press of the key.
class BackKey final : public PlatformTestKit::SignalSource<engine::rx::Unit>, public ::Transitions::IWantToBackStream {
 public:
  BackKey() : PlatformTestKit::SignalSource<engine::rx::Unit>(false) {}
};

/// One launch: the rating popup (five stars, rate and back buttons), its
/// three controllers, the account that keeps the answer, and a queue that
/// opens what is asked for and closes with the reason of each hide.
struct Launch {
  // `ints` overrides single config values and leaves the kit's defaults for the rest.
  // `preferences` comes from outside so that two launches can share the same kept answer.
  Launch(engine::testing::TestBed& bed, std::shared_ptr<engine::io::IPreferences> preferences,
         std::map<std::string, int32_t, std::less<>> ints = {})
      : review(std::make_shared<engine::sdk::RecordingStoreReview>(bed.Loop())) {
    // Done before Load, so the overridden values are in place before any controller can be created
    // and read them.
    for (const auto& [key, value] : ints) config->ints[key] = value;
    bed.Load(
        [this](engine::scene::SceneBuilder& b) {
          auto& root = b.Object("RateApplication");
          popup = &root.AddComponent<RatePopupScript>();
          for (int i = 0; i < 5; ++i) {
            auto& star = b.AddButton(root, "Star" + std::to_string(i), engine::scene::UiRect::At({}, {10, 10}));
            popup->Stars.push_back({&star, star.GetComponent<engine::scene::Image>()});
          }
          auto& rate = b.AddButton(root, "Rate", engine::scene::UiRect::At({}, {10, 10}));
          popup->RateButton = {&rate, rate.GetComponent<engine::scene::Image>(), nullptr};
          popup->BackButton = &b.AddButton(root, "Back", engine::scene::UiRect::At({}, {10, 10}));
          // The same id under which RateApplicationInstaller looks up the view for its three popup
          // kinds.
          b.Bind("Popup/RateApplication", *popup);
        },
        [this, &bed, preferences](engine::di::Container& c) {
          BindAccount(c, preferences, bed);
          c.Bind<::DefaultConfig::Runtime::IConfigValuesService>().FromInstance(config);
          c.Bind<::Popups::IPopupController<PopupType>>().FromInstance(queue);
          c.Bind<::Transitions::IWantToBackStream>().FromInstance(backKey);
          c.Bind<Common::IObservable<::Localization::LocalizationInitializedInfo>>().FromInstance(loaded);
          c.Bind<engine::sdk::IStoreReview>().FromInstance(review);
          c.Bind<Common::Web::IOpenUrlService>().FromInstance(opener);
          c.Bind<SettingsLinks>().FromInstance(std::make_shared<SettingsLinks>(Links()));
          c.Bind<Common::IObservable<InGame::WantToRateApplicationFromBurgerMenu>>().FromInstance(burgerRate);
          // The due check and the first two controllers are bound as RateApplicationInstaller
          // binds them. Its StorePageReview is left out, since the recording review above already
          // serves IStoreReview; the saved-info controller is added because that installer does
          // not bind it.
          c.BindInterfacesTo<RateApplicationPopupShouldBeShownController>().AsSingle();
          Common::BindingExtensions::BindController<RateApplicationController>(c);
          Common::BindingExtensions::BindController<RateTheGamePopupController>(c);
          Common::BindingExtensions::BindController<User::RateApplicationSavedInfoController>(c);
          container = &c;
        });
    loaded->Push();
    due = container->Resolve<Popups::IRateApplicationPopupShouldBeShownController>();
    rating = container->Resolve<Popups::IRateTheGamePopupController>();
    account = container->Resolve<User::IUserAccountAndPreferencesController>();
    subscriptions.Add(container->Resolve<Popups::Streams::IFeaturePopupRequests>()->Subscribe(
        [this](const ::Popups::WantToShowPopup<PopupType>& request) {
          // The hide handler below takes only a reason from its request, so the kind is remembered
          // here for the Closing and Closed states.
          shown = request.CustomInfo;
          // Both steps are set while the show request is being handled, so Open() is already true
          // when rating->Open returns and no frame has to run.
          queue->Set(*shown, PopupTransitionState::Opening);
          queue->Set(*shown, PopupTransitionState::Opened);
        }));
    subscriptions.Add(container->Resolve<Popups::Streams::IFeaturePopupHides>()->Subscribe(
        [this](const ::Popups::WantToHidePopup& hide) {
          reasons.push_back(hide.Reason);
          // The reason goes into both closing states, so an observer finds it whichever of the two
          // it reacts to.
          queue->Set(*shown, PopupTransitionState::Closing, hide.Reason);
          queue->Set(*shown, PopupTransitionState::Closed, hide.Reason);
        }));
    auto accepted = container->Resolve<Common::IObservable<User::RateApplicationAccepted>>();
    auto refused = container->Resolve<Common::IObservable<User::RateApplicationRefused>>();
    subscriptions.Add(accepted->Subscribe([this](const User::RateApplicationAccepted&) { answers.push_back("accepted"); }));
    subscriptions.Add(refused->Subscribe([this](const User::RateApplicationRefused&) { answers.push_back("refused"); }));
  }

  // Stars count from 1 here and from 0 in the list: Star(4) clicks Stars[3]. at() throws for a
  // number outside 1 to 5.
  void Star(int position) { Click(*popup->Stars.at(position - 1).button.Get()); }
  void Rate() { Click(*popup->RateButton.button.Get()); }
  void Back() { Click(*popup->BackButton.Get()); }
  bool Open() const { return queue->state.Value().TransitionState == PopupTransitionState::Opened; }

  // Member initializers run before the constructor's body, so the config, queue and signals exist
  // by the time the bindings hand them out.
  std::shared_ptr<Config> config = std::make_shared<Config>();
  std::shared_ptr<Queue> queue = std::make_shared<Queue>();
  std::shared_ptr<BackKey> backKey = std::make_shared<BackKey>();
  std::shared_ptr<PlatformTestKit::SignalSource<::Localization::LocalizationInitializedInfo>> loaded =
      std::make_shared<PlatformTestKit::SignalSource<::Localization::LocalizationInitializedInfo>>();
  std::shared_ptr<engine::sdk::RecordingStoreReview> review;
  std::shared_ptr<Opener> opener = std::make_shared<Opener>();
  std::shared_ptr<PlatformTestKit::SignalSource<InGame::WantToRateApplicationFromBurgerMenu>> burgerRate =
      std::make_shared<PlatformTestKit::SignalSource<InGame::WantToRateApplicationFromBurgerMenu>>();
  engine::di::Container* container = nullptr;
  RatePopupScript* popup = nullptr;
  std::shared_ptr<Popups::IRateApplicationPopupShouldBeShownController> due;
  std::shared_ptr<Popups::IRateTheGamePopupController> rating;
  std::shared_ptr<User::IUserAccountAndPreferencesController> account;
  // Stays set after the popup closes. It is empty only while no show request has arrived, which
  // lets a test prove that none was made.
  std::optional<PopupType> shown;
  std::vector<PopupClosingReason> reasons;
  std::vector<std::string> answers;
  // Declared last, so it is destroyed first: the subscriptions go before the queue, `reasons` and
  // `answers` that their handlers write to.
  engine::rx::CompositeDisposable subscriptions;
};

// Due levels are min + n * frequency, n from 0: the defaults give 9, 29, 49 and, for n = 100,
// 2009. A frequency of 0 or -5 leaves the first index alone; 4 and 14, five either side of 9,
// catch a negative step being counted. The large case checks the arithmetic near the type's limit:
// INT32_MAX - 18 is 9 + 107374181 * 20, so it is due, while INT32_MAX lies 18 past it and is not.
TEST(RateApplicationPopupShouldBeShown, IsDueAtTheFirstIndexThenEveryFrequencyUntilAccepted) {
  const struct {
    const char* name;
    int32_t min, frequency;
    const char* answered;  // "", "accepted" or "refused", before asking
    std::vector<int32_t> due, notDue;
  } cases[] = {
      {"defaults", 9, 20, "", {9, 29, 49, 2009}, {0, 1, 8, 10, 28, 30, 48, -1}},
      {"a frequency of 0 asks once", 9, 0, "", {9}, {8, 10, 29}},
      {"a negative frequency asks once", 9, -5, "", {9}, {4, 14, 29}},
      {"an index far past the first", 9, 20, "", {INT32_MAX - 18}, {INT32_MAX}},
      {"after an acceptance never again", 9, 20, "accepted", {}, {9, 29, 49}},
      {"after a refusal the reminders go on", 9, 20, "refused", {9, 29}, {10}},
  };
  for (const auto& c : cases) {
    // A new bed for each case keeps one case's answer out of the preferences of the next.
    engine::testing::TestBed bed;
    Launch launch(bed, bed.Preferences(),
                  {{"rate_application_min_end_game_count", c.min}, {"rate_application_reminder_frequency", c.frequency}});
    // The answer is written straight to the account, with no popup involved; an empty `answered`
    // leaves the account as it starts.
    if (std::string(c.answered) == "accepted") launch.account->RateApplicationClicked().SetValue({true});
    if (std::string(c.answered) == "refused") launch.account->RateApplicationClicked().SetValue({false});
    for (int32_t level : c.due) EXPECT_TRUE(launch.due->ShouldBeShown(level)) << c.name << ", level " << level;
    for (int32_t level : c.notDue) EXPECT_FALSE(launch.due->ShouldBeShown(level)) << c.name << ", level " << level;
  }
}

// Closing reason and answer are separate results. A rating counts as accepted even when three
// stars close the popup with Decline; leaving by back gives refused. Accept needs a last choice
// that reaches the config's threshold of 4, and just those cases ask for a review. In {5, 2} the 2
// replaces the 5, and 2 < 4 gives Decline with no review.
TEST(RateTheGamePopup, ItsButtonsCloseItWithTheReasonThatGivesTheOutcome) {
  // Inside this test the enumerator BackKey hides the class of the same name; the key itself is
  // pushed through launch.backKey.
  enum Press { Rate, BackButton, BackKey };
  const struct {
    const char* name;
    std::vector<int> stars;
    std::vector<Press> presses;
    PopupClosingReason reason;
    const char* answer;
    size_t reviews;
  } cases[] = {
      {"three stars: below the threshold", {3}, {Rate}, PopupClosingReason::Decline, "accepted", 0},
      {"four stars: the store review", {4}, {Rate}, PopupClosingReason::Accept, "accepted", 1},
      {"five stars", {5}, {Rate}, PopupClosingReason::Accept, "accepted", 1},
      {"the last choice counts", {5, 2}, {Rate}, PopupClosingReason::Decline, "accepted", 0},
      {"rate before a star does nothing", {}, {Rate, BackButton}, PopupClosingReason::Back, "refused", 0},
      {"the back button after a star", {4}, {BackButton}, PopupClosingReason::Back, "refused", 0},
      {"the back key", {}, {BackKey}, PopupClosingReason::Back, "refused", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::TestBed bed;
    Launch launch(bed, bed.Preferences());
    launch.rating->Open(PopupType::RateApplicationAfterEndGameNext);
    // Ends the test if the popup did not open, since the clicks below would prove nothing.
    ASSERT_TRUE(launch.Open());
    for (int star : c.stars) launch.Star(star);
    // Presses come after all the stars, in order. {Rate, BackButton} without a star shows that
    // Rate left the popup open, because the one reason recorded is Back.
    for (Press press : c.presses) {
      if (press == Rate) launch.Rate();
      if (press == BackButton) launch.Back();
      if (press == BackKey) launch.backKey->Push();
    }
    bed.RunFrames(3);
    // Comparing whole lists checks the count too: a second hide or a second answer for one opening
    // fails the case.
    EXPECT_EQ(launch.reasons, (std::vector<PopupClosingReason>{c.reason}));
    EXPECT_EQ(launch.answers, (std::vector<std::string>{c.answer}));
    EXPECT_EQ(launch.review->Requests(), c.reviews);
    // The store page is the fallback for a failed review, and no error has been set on the
    // recording review here.
    EXPECT_TRUE(launch.opener->opened.empty());
    EXPECT_EQ(launch.account->RateApplicationClicked().Value().Toggled, std::string(c.answer) == "accepted");
  }
}

TEST(RateTheGamePopup, EachOpeningStartsFromNoStarsAndTheBackKeyReachesOnlyAnOpenPopup) {
  engine::testing::TestBed bed;
  Launch launch(bed, bed.Preferences());
  // Pushed before any opening: the key must cause no hide while there is no popup to close.
  launch.backKey->Push();
  EXPECT_TRUE(launch.reasons.empty());
  launch.rating->Open(PopupType::RateApplicationAfterEndGameRetry);
  launch.Star(5);
  EXPECT_EQ(launch.popup->Stars[4].visualState->GetColor(), kStarLit);
  launch.Back();
  // Score() is read through the concrete type; the reference cast throws if another class serves
  // the interface.
  EXPECT_EQ(dynamic_cast<RateTheGamePopupController&>(*launch.rating).Score(), 0);
  for (const RateStarButtonExposer& star : launch.popup->Stars) EXPECT_EQ(star.visualState->GetColor(), kStarUnlit);
  EXPECT_FALSE(launch.popup->RateButton.button->Interactable());
  launch.rating->Open(PopupType::RateApplicationAfterEndGameSplash);
  // No star is chosen in this second opening, so Rate must do nothing. Had the 5 from the first
  // opening survived, a second reason would follow Back.
  launch.Rate();
  EXPECT_EQ(launch.reasons, (std::vector<PopupClosingReason>{PopupClosingReason::Back}));
}

TEST(RateTheGamePopup, AnotherKindIsRefusedWithItsWarning) {
  engine::testing::TestBed bed;
  Launch launch(bed, bed.Preferences());
  for (PopupType kind : {PopupType::PrivacyPolicy, PopupType::GDPR, PopupType::ApplicationQuit}) {
    // One capture per kind, so each refusal is checked for exactly one warning of its own.
    engine::core::ScopedLogCapture log;
    launch.rating->Open(kind);
    EXPECT_EQ(log->Messages(engine::core::LogLevel::Warning), (std::vector<std::string>{"The popup type doesn't match !"}));
  }
  EXPECT_FALSE(launch.shown.has_value());
}

// A review can fail at its request or at its launch, and each case fails one of them. Both must
// end alike: the store page opened once, one error that names the step, and one accepted answer,
// which stands whatever the store does.
TEST(RateApplication, AFailedStoreReviewOpensTheStorePageOnceAndStillCountsAsAccepted) {
  const struct {
    const char* name;
    ReviewError request, launch;
    const char* error;
  } cases[] = {
      {"the request", ReviewError::StoreNotFound, ReviewError::None, "The store's review request failed: StoreNotFound"},
      {"the launch", ReviewError::None, ReviewError::InternalError, "The store's review launch failed: InternalError"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::TestBed bed;
    Launch launch(bed, bed.Preferences());
    // Both answers are set before the popup opens, since the click on Rate is what starts the
    // review.
    launch.review->SetRequestAnswer(c.request);
    launch.review->SetLaunchAnswer(c.launch);
    engine::core::ScopedLogCapture log;
    launch.rating->Open(PopupType::RateApplicationAfterEndGameNext);
    // 4 is the config's threshold, the lowest choice that leads to the store review.
    launch.Star(4);
    launch.Rate();
    bed.RunFrames(5);
    EXPECT_EQ(launch.opener->opened, (std::vector<std::string>{Links().storePageUrl}));
    EXPECT_EQ(launch.answers, (std::vector<std::string>{"accepted"}));
    EXPECT_EQ(log->Messages(engine::core::LogLevel::Error), (std::vector<std::string>{c.error}));
  }
}

// This way in passes the popup by: no star is chosen and no threshold applies, and the signal
// alone opens the page and records the answer.
TEST(RateApplication, TheBurgerMenusRateEntryOpensTheStorePageAndCountsAsAccepted) {
  engine::testing::TestBed bed;
  Launch launch(bed, bed.Preferences());
  launch.burgerRate->Push();
  bed.RunFrames(5);
  EXPECT_EQ(launch.opener->opened, (std::vector<std::string>{Links().storePageUrl}));
  EXPECT_EQ(launch.answers, (std::vector<std::string>{"accepted"}));
  // Level 9 is the first due index under the default config, so it is the recorded acceptance that
  // makes this false.
  EXPECT_FALSE(launch.due->ShouldBeShown(9)) << "no level asks again";
}

// Both launches take their preferences from one bed, which carries the answer between them. Level
// 29 is the first reminder, 9 + 20: still due after a refusal, gone after an acceptance.
TEST(RateApplication, TheAnswerIsKeptAcrossLaunches) {
  const struct {
    const char* name;
    bool rateHigh;
    bool dueNextLaunch;
  } cases[] = {{"accepted", true, false}, {"refused", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::TestBed bed;
    {
      // The inner scope ends this launch and its subscriptions before the second one is built, so
      // only what reached the preferences can carry over.
      Launch first(bed, bed.Preferences());
      first.rating->Open(PopupType::RateApplicationAfterEndGameNext);
      if (c.rateHigh) {
        first.Star(5);
        first.Rate();
      } else {
        first.Back();
      }
      bed.RunFrames(3);
    }
    Launch second(bed, bed.Preferences());
    EXPECT_EQ(second.due->ShouldBeShown(29), c.dueNextLaunch);
  }
}

// Runs once with a page and once with an empty address. The request succeeds both times; the
// launch opens the page and answers None, or opens nothing and answers StoreNotFound.
TEST(StorePageReview, ItsLaunchOpensTheStorePageOrSaysThereIsNoStore) {
  for (const std::string& page : {Links().storePageUrl, std::string()}) {
    engine::testing::TestBed bed;
    auto opener = std::make_shared<Opener>();
    auto links = std::make_shared<SettingsLinks>(Links());
    links->storePageUrl = page;
    // The aliasing constructor with an empty owner gives a shared_ptr that points at the bed's
    // loop without owning it, so it never deletes the loop. The bed is declared earlier and so
    // outlives the review.
    StorePageReview review(std::shared_ptr<engine::core::FrameLoop>(std::shared_ptr<void>(), &bed.Loop()), opener, links);
    // Stays empty until the callback runs, which tells a missing answer from a failed one.
    std::optional<engine::sdk::ReviewFlowRequest> request;
    review.RequestReviewFlow([&](const engine::sdk::ReviewFlowRequest& r) { request = r; });
    // The answer is posted rather than given inside the call, so a frame has to run before it can
    // be checked.
    bed.RunFrames(1);
    ASSERT_TRUE(request && request->info);
    std::optional<ReviewError> launched;
    review.LaunchReviewFlow(*request->info, [&](ReviewError e) { launched = e; });
    bed.RunFrames(1);
    EXPECT_EQ(launched, page.empty() ? ReviewError::StoreNotFound : ReviewError::None);
    EXPECT_EQ(opener->opened, page.empty() ? std::vector<std::string>{} : std::vector<std::string>{page});
  }
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Settings
