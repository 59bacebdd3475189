// The game's popup queue with its router and presenter: every show source
// with its condition, every hide source with its reason, the back key over
// every kind, the menu changes, and the refusal of a kind without a view.

#include "meta/popups/streams/velmora_popup_installer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/test_kit.h"
#include "engine/sdk/performance_monitoring.h"
#include "foundations/streams/subject_stream.h"
#include "ui/flow/popups/purchased_product.h"
#include "ui/flow/transitions/menu_flow_test_kit.h"

namespace Lettora::Scripts::Runtime::Popups {
namespace {

using ::Popups::PopupClosingReason;
using ::Popups::PopupTransitionState;
using ::Transitions::MenuState;
using ::Transitions::MenuType;
using ::Transitions::TransitionState;
using AcceptReceiver = Kiv::GeneratedParameterManipulation::CommonButtonAC::CommonButtonACReceiver;
using Rewarded = Common::Application::AdRewardedResult<Ads::RewardedAdSourceType>;
using ClickInfo = Levels::LevelClickedInfo<int>;

// Pushes values into hand-driven sources and checks how the popup queue answers. The fixture
// builds a small scene, binds a fake for each source in the container and installs the real popup
// code on top. A test then calls OnNext, sets a property or taps a button, and reads the current
// popup state: its transition, its kind and its closing reason. Opening and closing take frames,
// so tests run the bed forward before they expect Opened or Closed. Popups share one queue within
// a fixture, so the table tests build a new fixture for each case.
class GdprRequests final : public Common::SubjectStream<Gdpr::WantToShowGdprPopup> {};
class Purchases final : public Common::SubjectStream<Shop::PurchasedProduct> {};
class BackKey final : public Common::SubjectStream<engine::rx::Unit>, public ::Transitions::IWantToBackStream {};
class FeatureRequests final : public Common::SubjectStream<Streams::ShowRequest>, public Streams::IFeaturePopupRequests {};
class FeatureHides final : public Common::SubjectStream<Streams::HideRequest>, public Streams::IFeaturePopupHides {};
class RewardedResults final : public Common::SubjectStream<Rewarded>, public Streams::RewardedResults {};
class StartupEnd final : public Common::SubjectStream<Startup::PluginInitializationComplete> {};

// Starts as false, so a case that needs a video has to switch it on itself, and does so before the
// event that reads it.
class VideoReady final : public Streams::VideoReadiness {
 public:
  const engine::rx::IReadOnlyReactiveProperty<bool>& IsRewardedVideoReady() const override { return ready; }
  engine::rx::ReactiveProperty<bool> ready{false};
};

// Holds a default click from the start. The first test checks that building the fixture with this
// value asks nothing of the queue.
class LevelClicks final : public Streams::ILastClickedLevelSource<int> {
 public:
  const engine::rx::IReadOnlyReactiveProperty<ClickInfo>& LastClickedLevel() const override { return clicked; }
  engine::rx::ReactiveProperty<ClickInfo> clicked{ClickInfo{}};
};

// Serves both menu interfaces from one property, so code that reads the current menu and code that
// subscribes to changes can't see different states.
class Menus final : public ::Transitions::ICurrentMenuStateController, public ::Transitions::ICurrentMenuStateStream {
 public:
  const engine::rx::IReadOnlyReactiveProperty<MenuState>& CurrentMenuState() const override { return state; }
  // Ignored on purpose: the menu moves when a test writes the state, so each transition step stays
  // under the test's control.
  void TransitionToMenu(MenuType) override {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<MenuState> observer) override {
    return state.SubscribeObserver(std::move(observer));
  }
  // The first value is the menu being left, the second the menu being entered. This start is
  // neither a level nor the shop, so cases that need those must set them.
  engine::rx::ReactiveProperty<MenuState> state{MenuState{MenuType::LoadingMenu, MenuType::LoadingMenu, TransitionState::Done}};
};

/// The popup layer with a view for every kind, its shared buttons, and every source as a subject.
struct RouterBed {
  // Builds everything in three steps: the scene with its ids, then the container bindings, then
  // the lookups of the installed controllers. With false, the shared view for all kinds is left
  // out, and a kind can open only if it has a view of its own in the scene.
  explicit RouterBed(bool everyKindHasAView = true) {
    auto showHide = ::Transitions::testkit::PackagedShowHide(bed.Loop());
    auto assets = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), bed.Loop());
    // Loaded before the scene is built, because the builder below gives it to the accept button's
    // animator.
    auto commonButton =
        Kiv::AnimatorTools::LoadAnimatorControllerNow(*assets.Value(), Kiv::AnimatorTools::CommonButtonAsset).UnsafeUnwrap();
    bed.Load(
        [&](engine::scene::SceneBuilder& b) {
          auto& canvas = b.AddCanvas("Popup", {.sortingOrder = 10});
          auto popupRoot = ::Transitions::testkit::AddAnimationRoot(b, canvas.GetGameObject(), showHide, "Popup/AnimationRoot");
          engine::scene::GameObject& layer = popupRoot.animator->GetGameObject();
          gdprRoot = &b.Ui("Gdpr", layer, engine::scene::UiRect::Stretch());
          // The view roots start inactive, so a test can take ActiveSelf as proof that the
          // presenter showed that view.
          gdprRoot->SetActive(false);
          accept = &b.AddButton(*gdprRoot, "AcceptButton", engine::scene::UiRect::At({0, -300}, {400, 120}));
          auto& animator = accept->GetGameObject().AddComponent<engine::scene::Animator>();
          animator.SetRuntimeAnimatorController(commonButton);
          // The receiver works on the accept button's own animator. The click subscription at the
          // end of this constructor feeds it.
          receiver = &accept->GetGameObject().AddComponent<AcceptReceiver>(animator);
          auto& dispatcher = accept->GetGameObject().AddComponent<Streams::GdprAcceptButtonDispatcher>();
          b.Bind("Popup/Gdpr/Root", *gdprRoot);
          b.Bind("Popup/Gdpr/AcceptButton", dispatcher);

          choiceRoot = &b.Ui("Choice", layer, engine::scene::UiRect::At({}, {800, 600}));
          choiceRoot->SetActive(false);
          auto& choice = choiceRoot->AddComponent<ChoicePopup>();
          choice.Root = choiceRoot;
          // An empty id leaves the button unbound. The router reaches this button and the next one
          // through the ChoicePopup component that holds them.
          choiceAccept = AddButton(b, *choiceRoot, "AcceptButton", "", {200, 0});
          choiceDecline = AddButton(b, *choiceRoot, "DeclineButton", "", {-200, 0});
          choice.AcceptButton = choiceAccept->GetGameObject().GetComponent<PopupButton>();
          choice.DeclineButton = choiceDecline->GetGameObject().GetComponent<PopupButton>();
          b.Bind("Popup/ChoicePopup", choice);

          notificationRoot = &b.Ui("Notification", layer, engine::scene::UiRect::At({}, {800, 600}));
          notificationRoot->SetActive(false);
          b.Bind("Popup/Notification/Root", *notificationRoot);
          // Shares its id with FeatureClose below. The hide cases tap both and expect Close, so
          // the router has to hear both buttons and not just one binding of the id.
          close = AddButton(b, *notificationRoot, "CloseButton", "Popup/CloseButton", {-300, 0});
          next = AddButton(b, *notificationRoot, "NextButton", "Popup/NextButton", {300, 0});
          // Buttons that the router reads whichever popup shows them: here on a card above every view.
          auto& extras = b.Ui("Extras", canvas.GetGameObject(), engine::scene::UiRect::At({0, 600}, {1000, 200}));
          bonusClose = AddButton(b, extras, "BonusClose", "Game/CloseBonusWordPopupButton", {-300, 0});
          featureClose = AddButton(b, extras, "FeatureClose", "Popup/CloseButton", {-300, -150});
          trackingNext = AddButton(b, extras, "TrackingNext", "Popup/iOSATTPrePopup/NextButton", {0, 0});
          noticeOk = AddButton(b, extras, "NoticeOk", "Popup/StorageNotice/OkButton", {300, 0});
          // One blank root stands for the view of all kinds bound through FeaturePopupView, as
          // these tests look at the popup state and not at what such a view contains.
          anyView = &b.Ui("AnyView", layer, engine::scene::UiRect::Stretch());
          anyView->SetActive(false);
          noticeRoot = &b.Ui("StorageNotice", layer, engine::scene::UiRect::Stretch());
          noticeRoot->SetActive(false);
          b.Bind("Popup/StorageNotice/Root", *noticeRoot);
          for (auto& [notice, label] : noticeLabels) {
            // Cuts the prefix by its length of 14 characters, without checking that it is there: a
            // key StorageNotice_X gives the name X. A key shorter than the prefix would make
            // substr throw.
            const std::string name(User::TextKeyOf(notice).substr(std::string_view("StorageNotice_").size()));
            // The label is a reference into noticeLabels, so this assignment fills the null
            // pointer there, which ShownNotice later reads.
            label = &b.Ui(name, *noticeRoot, engine::scene::UiRect::Stretch());
            b.Bind("Popup/StorageNotice/" + name, *label);
          }
        },
        [&](engine::di::Container& c) {
          c.Bind<engine::rx::MainThreadScheduler>().FromInstance(bed.SharedRx());
          c.Bind<engine::tween::TweenManager>().FromInstance(bed.SharedTweens());
          c.Bind<engine::sdk::IPerformanceMonitoring>().FromInstance(std::make_shared<engine::sdk::RecordingPerformanceMonitoring>());
          // The same object is bound under both menu interfaces. Two objects would let the
          // controller and the stream disagree.
          c.Bind<::Transitions::ICurrentMenuStateController>().FromInstance(menus);
          c.Bind<::Transitions::ICurrentMenuStateStream>().FromInstance(menus);
          c.Bind<Common::IObservable<Gdpr::WantToShowGdprPopup>>().FromInstance(gdpr);
          c.Bind<Common::IObservable<Shop::PurchasedProduct>>().FromInstance(purchases);
          c.Bind<Streams::IFeaturePopupRequests>().FromInstance(feature);
          c.Bind<Streams::IFeaturePopupHides>().FromInstance(featureHides);
          c.Bind<Streams::RewardedResults>().FromInstance(rewarded);
          c.Bind<Streams::VideoReadiness>().FromInstance(video);
          c.Bind<Streams::ILastClickedLevelSource<int>>().FromInstance(clicks);
          c.Bind<::Transitions::IWantToBackStream>().FromInstance(backKey);
          c.Bind<User::StorageNotices>().FromInstance(notices);
          c.Bind<Common::IObservable<Startup::PluginInitializationComplete>>().FromInstance(startupEnd);
          if (everyKindHasAView) {
            // The aliasing constructor with an empty owner gives a shared_ptr that points at the
            // object but doesn't own it, so dropping the last copy never deletes a scene object.
            auto root = std::shared_ptr<engine::scene::GameObject>(std::shared_ptr<void>{}, anyView);
            // Covers all listed kinds, also those with a view of their own above, so that the back
            // key test can open them one after another.
            for (const PopupType kind : AllPopupTypes) {
              c.Bind<FeaturePopupView>().FromInstance(std::make_shared<FeaturePopupView>(FeaturePopupView{kind, root}));
            }
          }
          c.Install<VelmoraPopupInstaller<float, int>>();
          // Kept for the lookups after Load, which rely on both callbacks having run by the time
          // Load returns.
          container = &c;
        });
    popups = container->Resolve<::Popups::IPopupController<PopupType>>();
    backButtons = container->Resolve<BackButtonPopupController>();
    presentations = container->Resolve<PresentationPopupCloseController>();
    // Passes the accept button's click on to its animator receiver. The consent test depends on
    // this link, since the popup closes after the click animation.
    click = accept->OnClick().Subscribe([this](engine::rx::Unit) { receiver->ClickSet(); });
    // Gives the new scene one frame before a test sends its first event.
    bed.RunFrames(1);
  }

  // Wraps a scene button in the component the popup code listens to, and binds it when an id is
  // given. Returns the scene button, as that is what the input simulator taps.
  static engine::scene::Button* AddButton(engine::scene::SceneBuilder& b, engine::scene::GameObject& parent,
                                          const char* name, const std::string& id, engine::scene::Vector2 at) {
    engine::scene::Button& button = b.AddButton(parent, name, engine::scene::UiRect::At(at, {240, 120}));
    auto& wrapper = button.GetGameObject().AddComponent<PopupButton>();
    wrapper.Button = &button;
    // The cast makes Bind see the interface type. Without it the button would be bound as
    // PopupButton.
    if (!id.empty()) b.Bind(id, static_cast<Common::Component::Runtime::IButton&>(wrapper));
    return &button;
  }

  // Fetches the state anew on each call, so tests call it again after running frames instead of
  // keeping the result.
  const ::Popups::PopupState<PopupType>& Popup() const { return popups->CurrentPopupState().Value(); }
  // Gives false when the state isn't reached within the limit, so callers wrap it in ASSERT_TRUE
  // to stop at the step that failed. The limit keeps a stuck popup from hanging the run.
  bool RunUntil(PopupTransitionState state) {
    return bed.RunUntil([&] { return Popup().TransitionState == state; }, 120, std::chrono::microseconds(0));
  }
  /// Opens the kind through a feature's request and waits until it is open.
  void Open(PopupType kind) {
    feature->OnNext({kind});
    // A failed ASSERT leaves this helper only. The calling test goes on and its later checks run
    // against a popup that isn't open.
    ASSERT_TRUE(RunUntil(PopupTransitionState::Opened)) << ToString(kind);
  }
  /// Lets the open popup close and the queue settle.
  void Settle() {
    // The result isn't checked here. If the popup stays open, the next request in the back key
    // test is queued and its check for Opening fails.
    bed.RunUntil([&] { return Popup().TransitionState == PopupTransitionState::Closed; }, 120, std::chrono::microseconds(0));
    bed.RunFrames(2);
  }
  /// The notice whose label the popup shows; none when no label is.
  std::optional<User::StorageNotice> ShownNotice() const {
    std::optional<User::StorageNotice> shown;
    for (const auto& [notice, label] : noticeLabels) {
      // Looks at the whole parent chain, because a label can be active itself while the notice
      // root above it is off. Were several visible, the last in the array would be returned.
      if (label->ActiveInHierarchy()) shown = notice;
    }
    return shown;
  }
  // Reports a move from the level menu into the game. Bonus words need the state Done here: with
  // Opening their request is dropped.
  void InGame(TransitionState state) { menus->state.SetValue({MenuType::LevelMenu, MenuType::InGameMenu, state}); }

  // Declared first because input is built from it, and because members are destroyed in reverse
  // order: the subscription, the controllers and the sources go before the bed.
  engine::testing::TestBed bed;
  engine::scene::testkit::InputSimulator input{bed};
  std::shared_ptr<Menus> menus = std::make_shared<Menus>();
  std::shared_ptr<GdprRequests> gdpr = std::make_shared<GdprRequests>();
  std::shared_ptr<Purchases> purchases = std::make_shared<Purchases>();
  std::shared_ptr<FeatureRequests> feature = std::make_shared<FeatureRequests>();
  std::shared_ptr<FeatureHides> featureHides = std::make_shared<FeatureHides>();
  std::shared_ptr<RewardedResults> rewarded = std::make_shared<RewardedResults>();
  std::shared_ptr<VideoReady> video = std::make_shared<VideoReady>();
  std::shared_ptr<LevelClicks> clicks = std::make_shared<LevelClicks>();
  std::shared_ptr<BackKey> backKey = std::make_shared<BackKey>();
  std::shared_ptr<User::StorageNotices> notices = std::make_shared<User::StorageNotices>();
  std::shared_ptr<StartupEnd> startupEnd = std::make_shared<StartupEnd>();
  engine::di::Container* container = nullptr;
  std::shared_ptr<::Popups::IPopupController<PopupType>> popups;
  std::shared_ptr<BackButtonPopupController> backButtons;
  std::shared_ptr<PresentationPopupCloseController> presentations;
  // This pointer and the other raw ones below are borrowed from the scene and filled in by the
  // constructor. They must not be used after the bed is gone.
  engine::scene::GameObject* gdprRoot = nullptr;
  engine::scene::GameObject* choiceRoot = nullptr;
  engine::scene::GameObject* notificationRoot = nullptr;
  engine::scene::GameObject* anyView = nullptr;
  engine::scene::GameObject* noticeRoot = nullptr;
  // The labels stay null until the constructor has built the scene. The array also fixes which
  // notices get a label at all.
  std::pair<User::StorageNotice, engine::scene::GameObject*> noticeLabels[3] = {
      {User::StorageNotice::PreferencesReset, nullptr},
      {User::StorageNotice::PreferencesNotKept, nullptr},
      {User::StorageNotice::ProgressNotSaved, nullptr}};
  engine::scene::Button* accept = nullptr;
  engine::scene::Button* choiceAccept = nullptr;
  engine::scene::Button* choiceDecline = nullptr;
  engine::scene::Button* close = nullptr;
  engine::scene::Button* next = nullptr;
  engine::scene::Button* bonusClose = nullptr;
  engine::scene::Button* featureClose = nullptr;
  engine::scene::Button* trackingNext = nullptr;
  engine::scene::Button* noticeOk = nullptr;
  AcceptReceiver* receiver = nullptr;
  engine::rx::Disposable click;
};

// Leaves the level itself null, as the cases differ in the intent alone.
ClickInfo Clicked(Levels::ClickedLevelIntent intent) { return ClickInfo{nullptr, intent}; }
Rewarded Result(Common::Application::AdRewardedResultType type, Ads::RewardedAdSourceType source) {
  Rewarded result;
  result.ResultType = type;
  result.SourceInfo = source;
  return result;
}

// Each source with its condition met opens its kind; with the condition
// false, nothing is asked of the queue.
TEST(PopupRouter, EachShowSourceOpensItsKindOnlyWhenItsConditionHolds) {
  using Intent = Levels::ClickedLevelIntent;
  using Type = Common::Application::AdRewardedResultType;
  using Source = Ads::RewardedAdSourceType;
  struct Case {
    const char* name;
    std::function<void(RouterBed&)> emit;
    // Without a value the queue must stay closed after the event.
    std::optional<PopupType> opens;
  };
  const Case cases[] = {
      {"consent", [](RouterBed& s) { s.gdpr->OnNext({}); }, PopupType::GDPR},
      {"rewarded level, no video",
       [](RouterBed& s) { s.clicks->clicked.SetValue(Clicked(Intent::DisplayRewardedAd)); },
       PopupType::UnlockLevelRewardedAdUnavailable},
      {"rewarded level, video ready",
       [](RouterBed& s) {
         // Must come before the click, because the condition is checked when the click arrives. In
         // the opposite order the click would find no video and open
         // UnlockLevelRewardedAdUnavailable, as in the case above.
         s.video->ready.SetValue(true);
         s.clicks->clicked.SetValue(Clicked(Intent::DisplayRewardedAd));
       },
       std::nullopt},
      {"locked level", [](RouterBed& s) { s.clicks->clicked.SetValue(Clicked(Intent::MustCompleteMoreLevels)); },
       PopupType::MustCompleteMoreLevels},
      {"ad error, daily reward", [](RouterBed& s) { s.rewarded->OnNext(Result(Type::Error, Source::DailyReward)); },
       PopupType::RewardedAdErrorDailyReward},
      {"ad error, elsewhere", [](RouterBed& s) { s.rewarded->OnNext(Result(Type::Error, Source::InGameAd)); },
       PopupType::RewardedAdErrorDefault},
      {"ad completed", [](RouterBed& s) { s.rewarded->OnNext(Result(Type::Completed, Source::DailyReward)); }, std::nullopt},
      {"ad skipped", [](RouterBed& s) { s.rewarded->OnNext(Result(Type::Skipped, Source::EndGame)); }, std::nullopt},
      {"shop left, video ready",
       [](RouterBed& s) {
         s.video->ready.SetValue(true);
         // The shop is first reported as open, then as the menu being left. The popup belongs to
         // the second step.
         s.menus->state.SetValue({MenuType::SplashMenu, MenuType::ShopMenu, TransitionState::Done});
         s.menus->state.SetValue({MenuType::ShopMenu, MenuType::SplashMenu, TransitionState::Closing});
       },
       PopupType::PostShopRewarded},
      {"shop left, no video",
       [](RouterBed& s) {
         // The same two menu steps as above, with the video left at false, so that the video alone
         // decides between PostShopRewarded and nothing.
         s.menus->state.SetValue({MenuType::SplashMenu, MenuType::ShopMenu, TransitionState::Done});
         s.menus->state.SetValue({MenuType::ShopMenu, MenuType::SplashMenu, TransitionState::Closing});
       },
       std::nullopt},
      {"bonus words in the open level",
       [](RouterBed& s) {
         s.InGame(TransitionState::Done);
         s.feature->OnNext({PopupType::BonusWords});
       },
       PopupType::BonusWords},
      {"bonus words while the level opens",
       [](RouterBed& s) {
         // Differs from the case before in the transition alone: the right menu isn't enough while
         // it is still opening.
         s.InGame(TransitionState::Opening);
         s.feature->OnNext({PopupType::BonusWords});
       },
       std::nullopt},
      {"bonus words on another menu",
       [](RouterBed& s) {
         // The transition is Done here, but the menu is the wrong one. Together with the case
         // above this checks both halves of the condition.
         s.menus->state.SetValue({MenuType::LoadingMenu, MenuType::SplashMenu, TransitionState::Done});
         s.feature->OnNext({PopupType::BonusWords});
       },
       std::nullopt},
      {"a feature's own kind", [](RouterBed& s) { s.feature->OnNext({PopupType::Achievements}); }, PopupType::Achievements},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RouterBed s;
    EXPECT_EQ(s.Popup().TransitionState, PopupTransitionState::Closed) << "nothing is asked at start";
    c.emit(s);
    s.bed.RunFrames(2);
    if (!c.opens) {
      EXPECT_EQ(s.Popup().TransitionState, PopupTransitionState::Closed);
      continue;
    }
    // Two frames may not be enough to finish opening, so anything but Closed counts as asked for.
    // The kind below then tells which popup it is.
    EXPECT_NE(s.Popup().TransitionState, PopupTransitionState::Closed);
    EXPECT_EQ(s.Popup().CustomInfo, *c.opens);
  }
}

// Each hide source closes the open popup with its reason; a source with a
// condition leaves the popup open when it does not hold.
TEST(PopupRouter, EachHideSourceClosesTheOpenPopupWithItsReason) {
  struct Case {
    const char* name;
    PopupType open;
    std::function<void(RouterBed&)> hide;
    // Without a value the popup must still be fully open after the event.
    std::optional<PopupClosingReason> reason;
  };
  // Takes a pointer to a member because the table is built before any fixture exists. The button
  // is looked up when the case runs, on that case's own fixture.
  const auto tap = [](engine::scene::Button* RouterBed::*button) {
    return [button](RouterBed& s) { s.input.TapOn(*(s.*button)); };
  };
  const Case cases[] = {
      {"accept", PopupType::ApplicationQuit, tap(&RouterBed::choiceAccept), PopupClosingReason::Accept},
      {"accept a rewarded choice without video", PopupType::InGameRewarded, tap(&RouterBed::choiceAccept),
       PopupClosingReason::AcceptError},
      {"accept an unlock by video without video", PopupType::UnlockLevelRewardedAd, tap(&RouterBed::choiceAccept),
       PopupClosingReason::AcceptError},
      {"accept a rewarded choice with a video",
       PopupType::InGameRewarded,
       [](RouterBed& s) {
         // The video becomes ready after the popup has opened and before the tap, so the reason
         // has to follow the video's state at the tap: Accept here, AcceptError in the same popup
         // without it.
         s.video->ready.SetValue(true);
         s.input.TapOn(*s.choiceAccept);
       },
       PopupClosingReason::Accept},
      {"decline", PopupType::ReinitSaveAskConfirm, tap(&RouterBed::choiceDecline), PopupClosingReason::Decline},
      {"next", PopupType::ShopUnavailable, tap(&RouterBed::next), PopupClosingReason::Next},
      {"close", PopupType::ReinitSaveConfirm, tap(&RouterBed::close), PopupClosingReason::Close},
      {"close on the consent", PopupType::GDPR, tap(&RouterBed::close), std::nullopt},
      {"a feature view's close", PopupType::Achievements, tap(&RouterBed::featureClose), PopupClosingReason::Close},
      {"bonus words close", PopupType::BonusWords, tap(&RouterBed::bonusClose), PopupClosingReason::Close},
      {"bonus words close on another popup", PopupType::ShopUnavailable, tap(&RouterBed::bonusClose), std::nullopt},
      {"tracking pre-popup next", PopupType::iOSATTPrePopup, tap(&RouterBed::trackingNext), PopupClosingReason::Next},
      {"storage notice ok", PopupType::StorageNotice, tap(&RouterBed::noticeOk), PopupClosingReason::Close},
      {"back button of the open kind", PopupType::QuizList,
       [](RouterBed& s) { s.backButtons->ClosePopup(PopupType::QuizList); }, PopupClosingReason::Close},
      {"back button of another kind", PopupType::QuizList,
       [](RouterBed& s) { s.backButtons->ClosePopup(PopupType::HelpPopup); }, std::nullopt},
      {"back button of the premium wheel", PopupType::PremiumDailyReward,
       [](RouterBed& s) { s.backButtons->ClosePopup(PopupType::PremiumDailyReward); }, std::nullopt},
      {"presentation close", PopupType::ProfilePresentation,
       [](RouterBed& s) { s.presentations->ClosePopup(PopupType::ProfilePresentation); }, PopupClosingReason::Close},
      {"a feature's hide closes whatever is open", PopupType::Achievements,
       [](RouterBed& s) { s.featureHides->OnNext({PopupClosingReason::Decline}); }, PopupClosingReason::Decline},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RouterBed s;
    // Bonus words are refused outside an open level, so the menu has to be set before the request,
    // or Open would wait in vain.
    if (c.open == PopupType::BonusWords) s.InGame(TransitionState::Done);
    s.Open(c.open);
    c.hide(s);
    // Lets a tap go through and the popup start to close. For the cases without a reason it also
    // gives an unwanted close time to show.
    s.bed.RunFrames(20);
    if (!c.reason) {
      EXPECT_EQ(s.Popup().TransitionState, PopupTransitionState::Opened);
      continue;
    }
    // The popup may be closing or already closed by now. The reason can be read in both states, so
    // the check doesn't depend on the length of the closing animation.
    EXPECT_NE(s.Popup().TransitionState, PopupTransitionState::Opened);
    EXPECT_EQ(s.Popup().ClosingReason, *c.reason);
  }
}

// Accepting the consent ends with the reason Close and not Accept. The tap itself doesn't close
// the popup: the state stays Opened at 0.1 seconds and turns to Closing later.
TEST(PopupRouter, TheConsentCloseWaitsForItsAcceptButtonsClickAnimation) {
  RouterBed s;
  s.gdpr->OnNext({});
  // No frame has run since the request, so the view must be switched on within the OnNext call
  // itself.
  EXPECT_TRUE(s.gdprRoot->ActiveSelf());
  ASSERT_TRUE(s.RunUntil(PopupTransitionState::Opened));
  s.input.TapOn(*s.accept);
  s.bed.Advance(engine::core::Seconds(0.1));
  EXPECT_EQ(s.Popup().TransitionState, PopupTransitionState::Opened) << "the click animation is still playing";
  ASSERT_TRUE(s.RunUntil(PopupTransitionState::Closing));
  EXPECT_EQ(s.Popup().ClosingReason, PopupClosingReason::Close);
  ASSERT_TRUE(s.RunUntil(PopupTransitionState::Closed));
  // The view is checked after Closed, as it has to stay visible while the popup closes.
  EXPECT_FALSE(s.gdprRoot->ActiveSelf());
}

// Every kind but the 23 exempt ones closes with Back once open; none closes while still opening.
TEST(PopupRouter, TheBackKeyClosesEveryOpenKindButTheExemptOnes) {
  RouterBed s;
  // An open level is set for the whole loop because BonusWords is among the kinds and would be
  // refused without it.
  s.InGame(TransitionState::Done);
  for (const PopupType kind : AllPopupTypes) {
    SCOPED_TRACE(ToString(kind));
    s.feature->OnNext({kind});
    // Checked without running a frame: a request to an idle queue starts opening at once. It also
    // proves that the kind before has left the queue.
    ASSERT_EQ(s.Popup().TransitionState, PopupTransitionState::Opening);
    // This press must be dropped and not remembered, or the popup would close by itself as soon as
    // it had opened.
    s.backKey->OnNext({});
    EXPECT_EQ(s.Popup().TransitionState, PopupTransitionState::Opening);
    ASSERT_TRUE(s.RunUntil(PopupTransitionState::Opened));
    s.backKey->OnNext({});
    const bool exempt = std::find(std::begin(Streams::kBackExemptKinds), std::end(Streams::kBackExemptKinds), kind) !=
                        std::end(Streams::kBackExemptKinds);
    if (exempt) {
      EXPECT_EQ(s.Popup().TransitionState, PopupTransitionState::Opened);
      // An exempt popup is still open after Back, so it is closed through a feature's hide.
      // Otherwise the next kind would wait behind it.
      s.featureHides->OnNext({PopupClosingReason::Close});
    } else {
      EXPECT_EQ(s.Popup().TransitionState, PopupTransitionState::Closing);
      EXPECT_EQ(s.Popup().ClosingReason, PopupClosingReason::Back);
    }
    // All kinds share this one fixture, so the queue must be empty again before the next round.
    s.Settle();
  }
}

// The second request arrives while the first popup is still opening. It must wait without
// replacing that popup or showing its own view early.
TEST(PopupRouter, TwoRequestsAtOnceOpenInTheirOrder) {
  RouterBed s;
  s.feature->OnNext({PopupType::ShopUnavailable});
  s.feature->OnNext({PopupType::ApplicationQuit});
  ASSERT_TRUE(s.RunUntil(PopupTransitionState::Opened));
  EXPECT_EQ(s.Popup().CustomInfo, PopupType::ShopUnavailable);
  EXPECT_TRUE(s.notificationRoot->ActiveSelf());
  EXPECT_FALSE(s.choiceRoot->ActiveSelf());
  s.input.TapOn(*s.close);
  // The first popup must reach Closed before the second opens. Waiting for Opened straight away
  // could be met by the first popup, which is still open right after the tap.
  ASSERT_TRUE(s.RunUntil(PopupTransitionState::Closed));
  ASSERT_TRUE(s.RunUntil(PopupTransitionState::Opened));
  EXPECT_EQ(s.Popup().CustomInfo, PopupType::ApplicationQuit);
  EXPECT_TRUE(s.choiceRoot->ActiveSelf());
  EXPECT_FALSE(s.notificationRoot->ActiveSelf());
}

// A menu that starts to close takes the open popup with it; one asked for
// meanwhile opens once it has gone. A popup still opening stays.
TEST(PopupRouter, AMenuThatStartsClosingClosesTheOpenPopupAndOneAskedMeanwhileOpensAfter) {
  RouterBed s;
  s.feature->OnNext({PopupType::ShopUnavailable});
  // Sent while the popup is still opening. The test then waits for Opened, which it would not
  // reach had this change closed the popup.
  s.menus->state.SetValue({MenuType::SplashMenu, MenuType::LevelMenu, TransitionState::Closing});
  s.bed.RunFrames(2);
  ASSERT_TRUE(s.RunUntil(PopupTransitionState::Opened)) << "still opening when the menu changed: it stays";

  s.menus->state.SetValue({MenuType::LevelMenu, MenuType::SplashMenu, TransitionState::Closing});
  // Read without running a frame, so the menu change must start the closing within the SetValue
  // call.
  EXPECT_EQ(s.Popup().TransitionState, PopupTransitionState::Closing);
  EXPECT_EQ(s.Popup().ClosingReason, PopupClosingReason::NotClosedByUser);
  // Asked while the first popup is closing, so it has to be queued. It must not be lost, nor
  // closed by the menu change that came before it.
  s.feature->OnNext({PopupType::ApplicationQuit});
  ASSERT_TRUE(s.RunUntil(PopupTransitionState::Closed));
  ASSERT_TRUE(s.RunUntil(PopupTransitionState::Opened));
  EXPECT_EQ(s.Popup().CustomInfo, PopupType::ApplicationQuit);
}

// The queue refuses a kind the scene has no view for, with one warning: an
// invisible popup would take every tap. The next request opens as usual.
TEST(PopupRouter, AKindWithoutAViewIsRefusedWithOneLogLine) {
  engine::core::ScopedLogCapture log;
  // Without the shared views Premium has nothing to show, while ApplicationQuit keeps the choice
  // view built into the scene.
  RouterBed s(false);
  // The second kind is made by a cast and must be refused in the same way, with a text from
  // ToString that the warning contains.
  for (const PopupType kind : {PopupType::Premium, static_cast<PopupType>(99)}) {
    SCOPED_TRACE(ToString(kind));
    // Drops the lines of the fixture's start and of the kind before, so the count of one belongs
    // to this request alone.
    log->Clear();
    s.feature->OnNext({kind});
    // Several frames, so that a warning repeated on each frame would push the count above one.
    s.bed.RunFrames(5);
    EXPECT_EQ(s.Popup().TransitionState, PopupTransitionState::Closed);
    EXPECT_EQ(log->Count(engine::core::LogLevel::Warning), 1u);
    EXPECT_TRUE(log->Contains(ToString(kind)));
  }
  // Shows that the refused requests left nothing behind: an entry stuck in the queue would keep
  // this one from opening at once.
  s.feature->OnNext({PopupType::ApplicationQuit});
  EXPECT_EQ(s.Popup().CustomInfo, PopupType::ApplicationQuit);
  EXPECT_TRUE(s.choiceRoot->ActiveSelf());
}

// A notice about the game's files waits for the start-up chain's end, then shows
// its own label once; each later notice opens the popup again with its label.
TEST(PopupRouter, EachStorageNoticeShowsItsTextOnceAfterTheStartUpAndItsOkButtonClosesIt) {
  RouterBed s;
  s.notices->Raise(User::StorageNotice::PreferencesReset);
  s.bed.RunFrames(2);
  EXPECT_EQ(s.Popup().TransitionState, PopupTransitionState::Closed) << "not while the game is still starting";

  s.startupEnd->OnNext({});
  // The notice raised earlier was held, not lost, and opens within the OnNext call, before another
  // frame runs.
  EXPECT_EQ(s.Popup().CustomInfo, PopupType::StorageNotice);
  EXPECT_TRUE(s.noticeRoot->ActiveSelf());
  EXPECT_EQ(s.ShownNotice(), User::StorageNotice::PreferencesReset);
  ASSERT_TRUE(s.RunUntil(PopupTransitionState::Opened));

  EXPECT_FALSE(s.notices->Raise(User::StorageNotice::PreferencesReset)) << "a notice is told once";
  // Raised while the first notice is on screen. The label must not change under the player, so
  // this one waits for the popup to close.
  s.notices->Raise(User::StorageNotice::ProgressNotSaved);
  s.input.TapOn(*s.noticeOk);
  ASSERT_TRUE(s.RunUntil(PopupTransitionState::Closing));
  EXPECT_EQ(s.Popup().ClosingReason, PopupClosingReason::Close);
  // The wait starts from Closing, so Opened can be reached only by a popup that opens anew. The
  // label checked below confirms that it is the second notice.
  ASSERT_TRUE(s.RunUntil(PopupTransitionState::Opened)) << "the next notice waits in the queue";
  EXPECT_EQ(s.Popup().CustomInfo, PopupType::StorageNotice);
  EXPECT_EQ(s.ShownNotice(), User::StorageNotice::ProgressNotSaved);
  s.input.TapOn(*s.noticeOk);
  ASSERT_TRUE(s.RunUntil(PopupTransitionState::Closed));
  EXPECT_FALSE(s.noticeRoot->ActiveSelf());
  // Leaves time for a third popup to appear. The repeated PreferencesReset returned false above
  // and must not have been queued.
  s.bed.RunFrames(30);
  EXPECT_EQ(s.Popup().TransitionState, PopupTransitionState::Closed) << "nothing more to tell";
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Popups
