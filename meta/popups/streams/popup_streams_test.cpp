// The game's popup queue with its router and presenter: the consent popup's
// request, its accept button closing it once its click animation has played,
// menu changes that leave it open, a feature's popups with their buttons, and
// the back key closing what it may close.

#include "meta/popups/streams/velmora_popup_installer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <string_view>
#include <utility>

#include "engine/scene/test_kit.h"
#include "engine/sdk/performance_monitoring.h"
#include "foundations/streams/subject_stream.h"
#include "ui/flow/popups/purchased_product.h"
#include "ui/flow/transitions/menu_flow_test_kit.h"
#include "ui/widgets/buttons/button_wrapper.h"

namespace Lettora::Scripts::Runtime::Popups {
namespace {

using ::Popups::PopupClosingReason;
using ::Popups::PopupTransitionState;
using ::Transitions::MenuState;
using ::Transitions::MenuType;
using ::Transitions::TransitionState;
using AcceptReceiver = Kiv::GeneratedParameterManipulation::CommonButtonAC::CommonButtonACReceiver;

class GdprRequests final : public Common::SubjectStream<Gdpr::WantToShowGdprPopup> {};
class Purchases final : public Common::SubjectStream<Shop::PurchasedProduct> {};
class BackKey final : public Common::SubjectStream<engine::rx::Unit>, public ::Transitions::IWantToBackStream {};
class FeatureRequests final : public Common::SubjectStream<::Popups::WantToShowPopup<PopupType>>,
                              public Streams::IFeaturePopupRequests {};
class StartupEnd final : public Common::SubjectStream<Startup::PluginInitializationComplete> {};
class PopupButton final : public Common::Component::Runtime::ButtonWrapper {
 public:
  using Interfaces = engine::di::Interfaces<Common::Component::Runtime::IButton>;
};

class Menus final : public ::Transitions::ICurrentMenuStateController, public ::Transitions::ICurrentMenuStateStream {
 public:
  const engine::rx::IReadOnlyReactiveProperty<MenuState>& CurrentMenuState() const override { return state; }
  void TransitionToMenu(MenuType) override {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<MenuState> observer) override {
    return state.SubscribeObserver(std::move(observer));
  }
  engine::rx::ReactiveProperty<MenuState> state{MenuState{MenuType::LoadingMenu, MenuType::LoadingMenu, TransitionState::Done}};
};

struct RouterBed {
  RouterBed() {
    auto showHide = ::Transitions::testkit::PackagedShowHide(bed.Loop());
    auto assets = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), bed.Loop());
    auto commonButton =
        Kiv::AnimatorTools::LoadAnimatorControllerNow(*assets.Value(), Kiv::AnimatorTools::CommonButtonAsset).UnsafeUnwrap();
    bed.Load(
        [&](engine::scene::SceneBuilder& b) {
          auto& canvas = b.AddCanvas("Popup", {.sortingOrder = 10});
          auto popupRoot = ::Transitions::testkit::AddAnimationRoot(b, canvas.GetGameObject(), showHide, "Popup/AnimationRoot");
          gdprRoot = &b.Ui("Gdpr", popupRoot.animator->GetGameObject(), engine::scene::UiRect::Stretch());
          gdprRoot->SetActive(false);
          accept = &b.AddButton(*gdprRoot, "AcceptButton", engine::scene::UiRect::At({0, -300}, {400, 120}));
          auto& animator = accept->GetGameObject().AddComponent<engine::scene::Animator>();
          animator.SetRuntimeAnimatorController(commonButton);
          receiver = &accept->GetGameObject().AddComponent<AcceptReceiver>(animator);
          auto& dispatcher = accept->GetGameObject().AddComponent<Streams::GdprAcceptButtonDispatcher>();
          b.Bind("Popup/Gdpr/Root", *gdprRoot);
          b.Bind("Popup/Gdpr/AcceptButton", dispatcher);
          for (auto& [kind, name, root] : reinitViews) {
            root = &b.Ui(name, popupRoot.animator->GetGameObject(), engine::scene::UiRect::Stretch());
            root->SetActive(false);
            b.Bind(std::string("Popup/") + name + "/Root", *root);
          }
          const std::tuple<const char*, engine::scene::Button**, int, float> buttons[] = {
              {"Popup/ReinitSaveAskConfirm/AcceptButton", &reinitAccept, 0, 200},
              {"Popup/ReinitSaveAskConfirm/DeclineButton", &reinitDecline, 0, -200},
              {"Popup/ReinitSaveConfirm/OkButton", &reinitOk, 1, 0},
              {"Popup/ApplicationQuit/AcceptButton", &quitAccept, 2, 200},
              {"Popup/ApplicationQuit/DeclineButton", &quitDecline, 2, -200}};
          for (const auto& [id, button, view, x] : buttons) {
            *button = &b.AddButton(*std::get<2>(reinitViews[view]), id, engine::scene::UiRect::At({x, 0}, {300, 120}));
            auto& wrapper = (*button)->GetGameObject().AddComponent<PopupButton>();
            wrapper.Button = *button;
            b.Bind(id, wrapper);
          }
          noticeRoot = &b.Ui("StorageNotice", popupRoot.animator->GetGameObject(), engine::scene::UiRect::Stretch());
          noticeRoot->SetActive(false);
          b.Bind("Popup/StorageNotice/Root", *noticeRoot);
          for (auto& [notice, label] : noticeLabels) {
            const std::string name(User::TextKeyOf(notice).substr(std::string_view("StorageNotice_").size()));
            label = &b.Ui(name, *noticeRoot, engine::scene::UiRect::Stretch());
            b.Bind("Popup/StorageNotice/" + name, *label);
          }
          noticeOk = &b.AddButton(*noticeRoot, "OkButton", engine::scene::UiRect::At({0, -200}, {300, 120}));
          auto& okWrapper = noticeOk->GetGameObject().AddComponent<PopupButton>();
          okWrapper.Button = noticeOk;
          b.Bind("Popup/StorageNotice/OkButton", okWrapper);
        },
        [&](engine::di::Container& c) {
          c.Bind<engine::rx::MainThreadScheduler>().FromInstance(
              bed.SharedRx());
          c.Bind<engine::sdk::IPerformanceMonitoring>().FromInstance(std::make_shared<engine::sdk::RecordingPerformanceMonitoring>());
          c.Bind<::Transitions::ICurrentMenuStateController>().FromInstance(menus);
          c.Bind<::Transitions::ICurrentMenuStateStream>().FromInstance(menus);
          c.Bind<Common::IObservable<Gdpr::WantToShowGdprPopup>>().FromInstance(gdpr);
          c.Bind<Common::IObservable<Shop::PurchasedProduct>>().FromInstance(std::make_shared<Purchases>());
          c.Bind<Streams::IFeaturePopupRequests>().FromInstance(feature);
          c.Bind<::Transitions::IWantToBackStream>().FromInstance(backKey);
          c.Bind<User::StorageNotices>().FromInstance(notices);
          c.Bind<Common::IObservable<Startup::PluginInitializationComplete>>().FromInstance(startupEnd);
          c.Install<VelmoraPopupInstaller<float, int>>();
          container = &c;
        });
    popups = container->Resolve<::Popups::IPopupController<PopupType>>();
    click = accept->OnClick().Subscribe([this](engine::rx::Unit) { receiver->ClickSet(); });
    bed.RunFrames(1);
  }
  const ::Popups::PopupState<PopupType>& Popup() const { return popups->CurrentPopupState().Value(); }
  bool RunUntil(PopupTransitionState state) {
    return bed.RunUntil([&] { return Popup().TransitionState == state; }, 120, std::chrono::microseconds(0));
  }

  engine::testing::TestBed bed;
  engine::scene::testkit::InputSimulator input{bed};
  std::shared_ptr<Menus> menus = std::make_shared<Menus>();
  std::shared_ptr<GdprRequests> gdpr = std::make_shared<GdprRequests>();
  std::shared_ptr<FeatureRequests> feature = std::make_shared<FeatureRequests>();
  std::shared_ptr<BackKey> backKey = std::make_shared<BackKey>();
  std::shared_ptr<User::StorageNotices> notices = std::make_shared<User::StorageNotices>();
  std::shared_ptr<StartupEnd> startupEnd = std::make_shared<StartupEnd>();
  engine::scene::GameObject* noticeRoot = nullptr;
  std::pair<User::StorageNotice, engine::scene::GameObject*> noticeLabels[3] = {
      {User::StorageNotice::PreferencesReset, nullptr},
      {User::StorageNotice::PreferencesNotKept, nullptr},
      {User::StorageNotice::ProgressNotSaved, nullptr}};
  engine::scene::Button* noticeOk = nullptr;
  /// The notice whose label the popup shows; none when no label is.
  std::optional<User::StorageNotice> ShownNotice() const {
    std::optional<User::StorageNotice> shown;
    for (const auto& [notice, label] : noticeLabels) {
      if (label->ActiveInHierarchy()) shown = notice;
    }
    return shown;
  }
  std::tuple<PopupType, const char*, engine::scene::GameObject*> reinitViews[3] = {
      {PopupType::ReinitSaveAskConfirm, "ReinitSaveAskConfirm", nullptr},
      {PopupType::ReinitSaveConfirm, "ReinitSaveConfirm", nullptr},
      {PopupType::ApplicationQuit, "ApplicationQuit", nullptr}};
  engine::scene::Button* reinitAccept = nullptr;
  engine::scene::Button* reinitDecline = nullptr;
  engine::scene::Button* reinitOk = nullptr;
  engine::scene::Button* quitAccept = nullptr;
  engine::scene::Button* quitDecline = nullptr;
  engine::di::Container* container = nullptr;
  std::shared_ptr<::Popups::IPopupController<PopupType>> popups;
  engine::scene::GameObject* gdprRoot = nullptr;
  engine::scene::Button* accept = nullptr;
  AcceptReceiver* receiver = nullptr;
  engine::rx::Disposable click;
};

TEST(PopupRouter, TheConsentRequestOpensTheGdprPopupWithItsView) {
  RouterBed s;
  EXPECT_EQ(s.Popup().TransitionState, PopupTransitionState::Closed) << "nothing is requested at start";
  s.gdpr->OnNext({});
  EXPECT_EQ(s.Popup().TransitionState, PopupTransitionState::Opening);
  EXPECT_EQ(s.Popup().CustomInfo, PopupType::GDPR);
  EXPECT_TRUE(s.gdprRoot->ActiveSelf());
  ASSERT_TRUE(s.RunUntil(PopupTransitionState::Opened));
}

TEST(PopupRouter, TheAcceptButtonClosesThePopupOnlyOnceItsClickAnimationHasPlayed) {
  RouterBed s;
  s.gdpr->OnNext({});
  ASSERT_TRUE(s.RunUntil(PopupTransitionState::Opened));
  s.input.TapOn(*s.accept);
  EXPECT_EQ(s.Popup().TransitionState, PopupTransitionState::Opened) << "the click animation is still playing";
  s.bed.Advance(engine::core::Seconds(0.1));
  EXPECT_EQ(s.Popup().TransitionState, PopupTransitionState::Opened);
  ASSERT_TRUE(s.RunUntil(PopupTransitionState::Closing));
  EXPECT_EQ(s.Popup().ClosingReason, PopupClosingReason::Close);
  EXPECT_TRUE(s.gdprRoot->ActiveSelf()) << "shown while it closes";
  ASSERT_TRUE(s.RunUntil(PopupTransitionState::Closed));
  EXPECT_FALSE(s.gdprRoot->ActiveSelf());
}

TEST(PopupRouter, AMenuThatStartsClosingLeavesThePopupOpen) {
  RouterBed s;
  s.gdpr->OnNext({});
  ASSERT_TRUE(s.RunUntil(PopupTransitionState::Opened));
  s.menus->state.SetValue({MenuType::LoadingMenu, MenuType::SplashMenu, TransitionState::Closing});
  s.bed.RunFrames(30);
  EXPECT_EQ(s.Popup().TransitionState, PopupTransitionState::Opened);
}

// A feature's request opens its own view alone; each of its buttons closes it
// with its own reason, and the view goes with the popup.
TEST(PopupRouter, AFeaturesPopupShowsItsViewAndEachOfItsButtonsClosesItWithItsReason) {
  struct Case {
    PopupType kind;
    engine::scene::Button* RouterBed::*button;
    PopupClosingReason reason;
  };
  const Case cases[] = {
      {PopupType::ReinitSaveAskConfirm, &RouterBed::reinitAccept, PopupClosingReason::Accept},
      {PopupType::ReinitSaveAskConfirm, &RouterBed::reinitDecline, PopupClosingReason::Decline},
      {PopupType::ReinitSaveConfirm, &RouterBed::reinitOk, PopupClosingReason::Close},
      {PopupType::ApplicationQuit, &RouterBed::quitAccept, PopupClosingReason::Accept},
      {PopupType::ApplicationQuit, &RouterBed::quitDecline, PopupClosingReason::Decline},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind) * 100 + static_cast<int>(c.reason));
    RouterBed s;
    s.feature->OnNext({c.kind});
    EXPECT_EQ(s.Popup().CustomInfo, c.kind);
    for (const auto& [kind, name, root] : s.reinitViews) EXPECT_EQ(root->ActiveSelf(), kind == c.kind) << name;
    EXPECT_FALSE(s.gdprRoot->ActiveSelf());
    ASSERT_TRUE(s.RunUntil(PopupTransitionState::Opened));
    s.input.TapOn(*(s.*c.button));
    ASSERT_TRUE(s.RunUntil(PopupTransitionState::Closing));
    EXPECT_EQ(s.Popup().ClosingReason, c.reason);
    ASSERT_TRUE(s.RunUntil(PopupTransitionState::Closed));
    for (const auto& [kind, name, root] : s.reinitViews) EXPECT_FALSE(root->ActiveSelf()) << name;
  }
}

// The back key closes an open popup with Back, but not one of the kinds whose
// own controllers take the key, and not one still opening.
TEST(PopupRouter, TheBackKeyClosesAnOpenPopupUnlessItsKindIsExempt) {
  struct Case {
    PopupType kind;
    bool closes;
  };
  const Case cases[] = {
      {PopupType::ApplicationQuit, true},
      {PopupType::ReinitSaveAskConfirm, true},
      {PopupType::BonusWords, true},
      {PopupType::GDPR, false},
      {PopupType::InGameRewards, false},
      {PopupType::ProfileUserNameTutorial, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    RouterBed s;
    s.feature->OnNext({c.kind});
    ASSERT_EQ(s.Popup().TransitionState, PopupTransitionState::Opening);
    s.backKey->OnNext({});
    EXPECT_EQ(s.Popup().TransitionState, PopupTransitionState::Opening) << "a popup still opening stays";
    ASSERT_TRUE(s.RunUntil(PopupTransitionState::Opened));
    s.backKey->OnNext({});
    if (!c.closes) {
      s.bed.RunFrames(30);
      EXPECT_EQ(s.Popup().TransitionState, PopupTransitionState::Opened);
      continue;
    }
    EXPECT_EQ(s.Popup().TransitionState, PopupTransitionState::Closing);
    EXPECT_EQ(s.Popup().ClosingReason, PopupClosingReason::Back);
    EXPECT_TRUE(s.RunUntil(PopupTransitionState::Closed));
  }
}

// A notice about the game's files waits for the start-up chain's end, then shows
// its own label once; each later notice opens the popup again with its label.
TEST(PopupRouter, EachStorageNoticeShowsItsTextOnceAfterTheStartUpAndItsOkButtonClosesIt) {
  RouterBed s;
  s.notices->Raise(User::StorageNotice::PreferencesReset);
  s.bed.RunFrames(2);
  EXPECT_EQ(s.Popup().TransitionState, PopupTransitionState::Closed) << "not while the game is still starting";

  s.startupEnd->OnNext({});
  EXPECT_EQ(s.Popup().CustomInfo, PopupType::StorageNotice);
  EXPECT_TRUE(s.noticeRoot->ActiveSelf());
  EXPECT_EQ(s.ShownNotice(), User::StorageNotice::PreferencesReset);
  ASSERT_TRUE(s.RunUntil(PopupTransitionState::Opened));

  EXPECT_FALSE(s.notices->Raise(User::StorageNotice::PreferencesReset)) << "a notice is told once";
  s.notices->Raise(User::StorageNotice::ProgressNotSaved);
  s.input.TapOn(*s.noticeOk);
  ASSERT_TRUE(s.RunUntil(PopupTransitionState::Closing));
  EXPECT_EQ(s.Popup().ClosingReason, PopupClosingReason::Close);
  ASSERT_TRUE(s.RunUntil(PopupTransitionState::Opened)) << "the next notice waits in the queue";
  EXPECT_EQ(s.Popup().CustomInfo, PopupType::StorageNotice);
  EXPECT_EQ(s.ShownNotice(), User::StorageNotice::ProgressNotSaved);
  s.input.TapOn(*s.noticeOk);
  ASSERT_TRUE(s.RunUntil(PopupTransitionState::Closed));
  EXPECT_FALSE(s.noticeRoot->ActiveSelf());
  s.bed.RunFrames(30);
  EXPECT_EQ(s.Popup().TransitionState, PopupTransitionState::Closed) << "nothing more to tell";
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Popups
