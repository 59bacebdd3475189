// The timed discount popup over a small scene: which discounts fill it and
// ask for it, its machine through one opening and closing with the popup
// queue's reports, and the rewarded extension's text.
#include "meta/economy/discounts/timed_discount_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/canvas.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/timeline.h"
#include "engine/testing/test_bed.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/testing/platform_test_kit.h"

namespace Lettora::Scripts::Runtime::TimedDiscounts {
namespace timed_discount_popup_test {

using ::Rewardables::RewardableSource;
using PlatformTestKit::SignalSource;
using PopupStateOf = ::Popups::PopupState<Popups::PopupType>;
using ::Popups::PopupTransitionState;
using Result = Common::Application::AdRewardedResult<Ads::RewardedAdSourceType>;

// Joins the stream interface the controller takes with a SignalSource, so each Push in a test
// becomes one grant, delivered within the call. Tests rely on that: they read the view right after
// Grant with no frame between.
class PopupGrants final : public INewTimedDiscountStream, public SignalSource<NewTimedDiscount> {
 public:
  PopupGrants() : SignalSource<NewTimedDiscount>(false) {}
};
class PopupVideos final : public RewardedResults, public SignalSource<Result> {
 public:
  PopupVideos() : SignalSource<Result>(false) {}
};
// Stands in for the popup queue and holds only the last report. Since the state is a reactive
// property, a subscriber that comes late still gets that report, which the test of an early Opened
// depends on. NextPopup is always empty, so no popup waits behind this one.
class Queue final : public PopupController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<PopupStateOf>& CurrentPopupState() const override { return state; }
  Common::Optional<::Popups::WantToShowPopup<Popups::PopupType>> NextPopup() const override { return {}; }
  // Kind and transition travel in one value: the controller has to check both, as a report about
  // HelpPopup carries the same transitions as one about its own popup.
  void Report(Popups::PopupType kind, PopupTransitionState transition) {
    PopupStateOf next;
    next.CustomInfo = kind;
    next.TransitionState = transition;
    state.SetValue(next);
  }
  engine::rx::ReactiveProperty<PopupStateOf> state;
};
// Click sends the event whatever SetInteractable last recorded, so a test can press at a moment
// when the machine has to ignore it. Both click observables share one subject; a controller may
// listen to either and still hear the press.
class CollectButton final : public Common::Component::Runtime::IButton {
 public:
  engine::rx::Observable<engine::rx::Unit> OnClickAsObservable() override { return clicks.AsObservable(); }
  engine::rx::Observable<engine::rx::Unit> OnClickStartedAsObservable() override { return clicks.AsObservable(); }
  engine::tasks::Task<> OnClickAsync(engine::tasks::CancellationToken) override { co_return; }
  void SetInteractable(bool value) override { interactable = value; }
  void Click() { clicks.OnNext({}); }
  engine::rx::Subject<engine::rx::Unit> clicks;
  bool interactable = false;
};
// Puts the kind's number and the minutes into the texts, so an expectation shows which discount
// was used: RevealWord is 3, so a 20 minute grant gives "title 3" and "for 20".
class FixedTexts final : public ITimedDiscountLocalizationService {
 public:
  std::pair<std::string, std::string> GetLocalizationText(const TimedDiscount& d) const override {
    return GetLocalizationText(KindOf(d), d.Duration);
  }
  std::pair<std::string, std::string> GetLocalizationText(TimedDiscountType type, int32_t duration) const override {
    return {"title " + std::to_string(static_cast<int>(type)), "for " + std::to_string(duration)};
  }
};

// The bed comes first because localization takes its clocks from it while the members are built,
// and because members die in reverse order, so the scene behind view and root outlives the
// controller.
struct PopupBed {
  engine::testing::TestBed bed;
  std::shared_ptr<PopupGrants> grants = std::make_shared<PopupGrants>();
  std::shared_ptr<PopupVideos> videos = std::make_shared<PopupVideos>();
  std::shared_ptr<Queue> queue = std::make_shared<Queue>();
  std::shared_ptr<CollectButton> collect = std::make_shared<CollectButton>();
  std::shared_ptr<::Localization::LocalizationManager> localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(), bed.SharedClocks());
  TimedDiscountPopupExposer* view = nullptr;
  engine::scene::GameObject* root = nullptr;
  std::shared_ptr<TimedDiscountPopupController> popup;
  std::vector<WantToHideTimedDiscountPopup> hides;
  int shows = 0;
  engine::rx::CompositeDisposable watching;

  PopupBed() {
    bed.Log();
    // The table has its header and no entries, so the popup's own texts come out as fallbacks
    // between asterisks, such as "*COLLECTER*".
    localization->LoadFromString("en_US", "Key,en_US,fr_FR,de_DE,it_IT\n");
    bed.Load([this](engine::scene::SceneBuilder& b) {
      auto& canvas = b.AddCanvas("Popup");
      root = &b.Ui("TimedDiscount", canvas.GetGameObject());
      root->SetActive(false);
      view = &root->AddComponent<TimedDiscountPopupExposer>();
      using engine::scene::UiRect;
      view->textTitle = &b.AddText(*root, "Title", UiRect{}, "");
      view->textDescription = &b.AddText(*root, "Description", UiRect{}, "");
      view->textAdButton = &b.AddText(*root, "Button", UiRect{}, "");
      view->textRewardedExtension = &b.AddText(*root, "Extension", UiRect{}, "");
      // Four images and four minute labels, one pair for each kind the board reads. The two
      // ad-free kinds have no pair here.
      view->imageStarBoost = &b.AddImage(*root, "StarBoost", UiRect{});
      view->imageRevealLetter = &b.AddImage(*root, "RevealLetter", UiRect{});
      view->imageRevealWord = &b.AddImage(*root, "RevealWord", UiRect{});
      view->imageShuffle = &b.AddImage(*root, "Shuffle", UiRect{});
      view->textDurationStarBoost = &b.AddText(*root, "StarBoostMinutes", UiRect{}, "");
      view->textDurationRevealLetter = &b.AddText(*root, "RevealLetterMinutes", UiRect{}, "");
      view->textDurationRevealWord = &b.AddText(*root, "RevealWordMinutes", UiRect{}, "");
      view->textDurationShuffle = &b.AddText(*root, "ShuffleMinutes", UiRect{}, "");
      auto bump = std::make_shared<engine::scene::TimelineAsset>("Bump");
      bump->SetFixedDuration(0.2);
      auto& director = b.Object("Bump", root).AddComponent<engine::scene::PlayableDirector>();
      // Only the controller may start the bump, since its end is what moves Opening to Open.
      // Played on awake, it could finish before the queue's report.
      director.SetPlayOnAwake(false);
      director.SetExtrapolationMode(engine::scene::DirectorWrapMode::None);
      director.SetPlayableAsset(bump);
      view->timelineBonusBump = &director;
      view->buttonAd = collect;
    });
    // The view belongs to the scene, so it is passed as a shared pointer with an empty owner,
    // which never deletes it. The queue goes in behind a lazy reference whose lambda hands it out.
    popup = std::make_shared<TimedDiscountPopupController>(
        std::shared_ptr<TimedDiscountPopupExposer>(std::shared_ptr<void>(), view), videos,
        engine::di::LazyRef<PopupController>([this] { return std::static_pointer_cast<void>(queue); }), grants,
        localization, nullptr, std::make_shared<FixedTexts>(), bed.SharedRx());
    popup->Initialize();
    const Common::IObservable<WantToHideTimedDiscountPopup>& hidden = *popup;
    watching.Add(hidden.AsObservable().Subscribe([this](const WantToHideTimedDiscountPopup& h) { hides.push_back(h); }));
    const Common::IObservable<WantToShowTimedDiscountPopup>& shown = *popup;
    watching.Add(shown.AsObservable().Subscribe([this](const WantToShowTimedDiscountPopup&) { ++shows; }));
  }
  // Watchers go first, so nothing sent during Dispose reaches hides or shows, and the controller
  // is disposed while the bed is still alive.
  ~PopupBed() {
    watching.Dispose();
    popup->Dispose();
  }
  void Grant(TimedDiscountType type, RewardableSource source, int32_t minutes = 15) {
    grants->Push(NewTimedDiscount{source, MakeTimedDiscount(type, minutes)});
  }
  // Reads the object's own flag and not that of its parents. The root is still inactive when a
  // filled view is checked, so a test through the hierarchy would call every part hidden.
  bool Shown(engine::scene::Component* component) const { return component->GetGameObject().ActiveSelf(); }
};

TEST(TimedDiscountPopup, ADiscountFromTheWheelAMissionOrThePuzzleFillsTheViewAndAsksForThePopup) {
  struct Case {
    RewardableSource source;
    bool shows;
  };
  const Case cases[] = {
      {RewardableSource::DailyReward, true},  {RewardableSource::Mission, true},
      {RewardableSource::DailyPuzzle, true},  {RewardableSource::Quiz, false},
      {RewardableSource::Purchase, false},    {RewardableSource::RewardedVideoExtension, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.source));
    PopupBed t;
    t.Grant(TimedDiscountType::RevealWord, c.source, 20);
    EXPECT_EQ(t.shows, c.shows ? 1 : 0);
    EXPECT_EQ(t.view->textTitle.Get()->GetText(), c.shows ? "title 3" : "");
    if (!c.shows) continue;
    EXPECT_EQ(t.view->textDescription.Get()->GetText(), "for 20");
    EXPECT_EQ(t.view->textDurationRevealWord.Get()->GetText(), "*20 min*");
    EXPECT_EQ(t.view->textAdButton.Get()->GetText(), "*COLLECTER*");
    EXPECT_TRUE(t.Shown(t.view->imageRevealWord.Get()));
    EXPECT_TRUE(t.Shown(t.view->textDurationRevealWord.Get()));
    for (engine::scene::Component* other : std::vector<engine::scene::Component*>{
             t.view->imageStarBoost.Get(), t.view->imageRevealLetter.Get(), t.view->imageShuffle.Get(),
             t.view->textDurationStarBoost.Get(), t.view->textDurationShuffle.Get()}) {
      EXPECT_FALSE(t.Shown(other)) << other->GetGameObject().Name();
    }
  }
}

TEST(TimedDiscountPopup, AnAdFreeKindCannotFillTheView) {
  PopupBed t;
  // DailyReward is a source that passes, so the throw can come only from the kind. It travels back
  // through Push to the caller, and it comes before the request to show, so shows stays 0.
  EXPECT_THROW(t.Grant(TimedDiscountType::AdFreeDoubleStars, RewardableSource::DailyReward), std::out_of_range);
  EXPECT_EQ(t.shows, 0);
}

TEST(TimedDiscountPopup, OpensWithTheQueueClosesByItsButtonAndAsksToBeHiddenWithItsSource) {
  PopupBed t;
  t.Grant(TimedDiscountType::Shuffle, RewardableSource::Mission);
  t.root->SetActive(true);  // the presenter shows the view at its Opening
  EXPECT_EQ(t.popup->CurrentState(), TimedDiscountPopupState::Closed) << "a frame later";
  // Turning the root on changes nothing by itself; the machine notices it in a later frame.
  t.bed.RunFrames(2);
  ASSERT_EQ(t.popup->CurrentState(), TimedDiscountPopupState::Opening);
  EXPECT_TRUE(t.collect->interactable);
  t.collect->Click();
  EXPECT_EQ(t.popup->CurrentState(), TimedDiscountPopupState::Opening) << "the button waits for the popup to open";

  t.queue->Report(Popups::PopupType::HelpPopup, PopupTransitionState::Opened);
  t.bed.RunFrames(30);
  EXPECT_EQ(t.popup->CurrentState(), TimedDiscountPopupState::Opening) << "another popup's report";
  t.queue->Report(Popups::PopupType::TimedDiscount, PopupTransitionState::Opened);
  // The state changes some frames after the report, when the bump has played, so the test waits
  // for it with a limit of 60 frames.
  ASSERT_TRUE(t.bed.RunUntil([&] { return t.popup->CurrentState() == TimedDiscountPopupState::Open; }, 60))
      << "the bump's end opens it";

  t.queue->Report(Popups::PopupType::TimedDiscount, PopupTransitionState::Closed);
  EXPECT_EQ(t.popup->CurrentState(), TimedDiscountPopupState::Open) << "a Closed report while not closing";
  t.collect->Click();
  EXPECT_EQ(t.popup->CurrentState(), TimedDiscountPopupState::Closing);
  ASSERT_EQ(t.hides.size(), 1u);
  // Mission is the source given to Grant at the start, so the controller has to remember it from
  // the fill to the close.
  EXPECT_EQ(t.hides[0].Source, RewardableSource::Mission);
  t.queue->Report(Popups::PopupType::HelpPopup, PopupTransitionState::Closed);
  EXPECT_EQ(t.popup->CurrentState(), TimedDiscountPopupState::Closing);
  t.queue->Report(Popups::PopupType::TimedDiscount, PopupTransitionState::Closed);
  EXPECT_EQ(t.popup->CurrentState(), TimedDiscountPopupState::Closed);
}

TEST(TimedDiscountPopup, OpensAlsoWhenTheQueueReportsItOpenedBeforeTheViewsFrame) {
  PopupBed t;
  t.Grant(TimedDiscountType::BonusWordStarBoost, RewardableSource::DailyPuzzle);
  t.root->SetActive(true);
  // No frame has passed since the root was turned on, so the machine is still Closed when this
  // report comes. It must pick the report up from the queue's current value once it reaches
  // Opening, since no second one follows.
  t.queue->Report(Popups::PopupType::TimedDiscount, PopupTransitionState::Opened);
  ASSERT_TRUE(t.bed.RunUntil([&] { return t.popup->CurrentState() == TimedDiscountPopupState::Open; }, 60));
  t.collect->Click();
  EXPECT_EQ(t.popup->CurrentState(), TimedDiscountPopupState::Closing);
}

TEST(TimedDiscountPopup, ACompletedExtensionVideoWritesItsMinutesWhateverTheState) {
  PopupBed t;
  // Empty braces leave the last field, the result type, at its zero value, which counts here as
  // completed. No grant came before, so the label is written without a filled view.
  t.videos->Push(Result{Ads::RewardedAdSourceType::RevealLetterDiscountUpgrade, {}, {}, {}});
  EXPECT_EQ(t.view->textRewardedExtension.Get()->GetText(), "*+15 min*");
  EXPECT_EQ(t.popup->CurrentState(), TimedDiscountPopupState::Closed);
  // Resets the label, so the last check sees only what the second video does.
  t.view->textRewardedExtension.Get()->SetText("");
  t.videos->Push(Result{Ads::RewardedAdSourceType::EndGame, {}, {}, {}});
  EXPECT_EQ(t.view->textRewardedExtension.Get()->GetText(), "") << "another placement";
}

}  // namespace timed_discount_popup_test
}  // namespace Lettora::Scripts::Runtime::TimedDiscounts
