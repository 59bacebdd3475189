// The achievements popup on the recycling list: its rows, its medals' looks
// and animations, and a collect.
#include "game/ingame/header/achievements_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/rect_mask.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_context.h"
#include "engine/testing/test_bed.h"
#include "game/ingame/header/ingame_header_test_kit.h"
#include "engine/tween/tween_manager.h"
#include "foundations/streams/subject_stream.h"
#include "meta/popups/popup_test_kit.h"
#include "meta/progress/achievements/achievements_test_kit.h"
#include "meta/progress/missions/missions_test_kit.h"
#include "meta/rewards/animation/animation_rewards_test_kit.h"
#include "platform/io/io_service.h"
#include "platform/localisation/localisation_test_kit.h"
#include "ui/lists/infinite/infinite_list_installer.h"

namespace Lettora::Scripts::Runtime::Achievements {
namespace achievements_popup_test {

using engine::scene::GameObject;
using engine::scene::SceneBuilder;
using engine::scene::UiRect;
using ::Popups::PopupTransitionState;
using InGame::header_test_kit::AddTimeline;
using InGame::header_test_kit::AddWrapped;

// The scene binds the list configuration under this id and the list installer is given the same
// id. Both read this constant, so they cannot drift apart.
constexpr const char* kListId = "Popup/Achievements/AchievementListItem";

using test_kit::AchievementEntry;

// Two medals a row: bonus words 5 and 10, login 3 and 7, lexical IQ 90 and 100, play time 1 h and 1 h 30.
const std::string kConfiguration = R"({"a":[)" + AchievementEntry(1, 4, 5) + "," + AchievementEntry(2, 4, 10) + "," + AchievementEntry(3, 1, 3) + "," + AchievementEntry(4, 1, 7) +
                                   "," + AchievementEntry(5, 11, 90) + "," + AchievementEntry(6, 11, 100) + "," + AchievementEntry(7, 17, 3600) + "," +
                                   AchievementEntry(8, 17, 5400) + "]}";

// A switch the tests flip while the popup is closed, because the rows are rebuilt at an opening; a
// flip while it is open would wait for the next one.
class Eligibility final : public InGame::ILexicalIQEligibilityService {
 public:
  bool IsEligible() const override { return eligible; }
  bool eligible = false;
};
// The using-declaration settles the lookup of SubscribeObserver on the subject's version, so a
// call through BackKey does not search both bases.
class BackKey final : public ::Transitions::IWantToBackStream, public Common::SubjectStream<engine::rx::Unit> {
 public:
  using Common::SubjectStream<engine::rx::Unit>::SubscribeObserver;
};
// Feeds the home half of the popup's request stream. The goal card's half is optional and PopupBed
// leaves it unbound.
class HomeRequests final : public Common::SubjectStream<Menus::Splash::WantToShowAchievementsPopupFromSplashMenu> {};
// Adds up the coin amounts and ignores other currencies. Because it sums rather than keeps the
// last amount, a reward credited twice shows up as a doubled total.
class Coins final : public Currencies::ICurrenciesBalanceController {
 public:
  void TryTransaction(Currencies::CurrencyType type, Currencies::CurrencyUpdateReason, int32_t amount) override {
    if (type == Currencies::CurrencyType::Coins) credited += amount;
  }
  int credited = 0;
};

// Builds one medal and wires its references by hand. Medals sit 300 units apart and are 280 wide,
// so index 1 starts at 300 and leaves a gap of 20.
AchievementSingleElemExposer& AddMedal(SceneBuilder& b, GameObject& row, int index) {
  GameObject& root = b.Ui("Medal" + std::to_string(index), row, UiRect::At({index * 300.0f, 0}, {280, 180}));
  auto& medal = root.AddComponent<AchievementSingleElemExposer>();
  medal.medalImage = &b.AddImage(root, "Medal", UiRect::Stretch(), {}, {});
  medal.iconImage = &b.AddImage(root, "Icon", UiRect::Stretch(), {}, {});
  medal.medalRewardCanvasGroup = &b.AddCanvasGroup(b.Ui("Reward", root, UiRect::Stretch()));
  medal.medalLockCanvasGroup = &b.AddCanvasGroup(b.Ui("Lock", root, UiRect::Stretch()));
  medal.attendanceText = &b.AddText(root, "Attendance", UiRect::Stretch(), "", 20);
  medal.descText = &b.AddText(root, "Description", UiRect::Stretch(), "", 20);
  // The bar and its text share this parent, so one canvas group hides or shows both together, as
  // the progress column of the looks table needs.
  GameObject& group = b.Ui("Progress", root, UiRect::Stretch());
  medal.progressBarAndTextCanvasGroup = &b.AddCanvasGroup(group);
  GameObject& bar = b.Ui("Bar", group, UiRect::Stretch());
  auto& progress = bar.AddComponent<Common::Component::DoubleColorProgressBarScript>();
  progress.firstColorFillRoot = b.Ui("First", bar, UiRect::Stretch()).GetRectTransform();
  progress.secondColorFillRoot = b.Ui("Second", bar, UiRect::Stretch()).GetRectTransform();
  medal.progressBar = &progress;
  medal.progressBarText = &b.AddText(group, "Text", UiRect::Stretch(), "", 20);
  auto& collect = AddWrapped(b, root, "Collect");
  medal.collectButton = &collect;
  // The group sits on the button's own object, so its alpha and its interactable flag act on the
  // button itself; the tests read both from here.
  medal.collectButtonCanvasGroup = &b.AddCanvasGroup(collect.GetGameObject(), 0);
  return medal;
}

void BuildPopup(SceneBuilder& b) {
  auto& canvas = b.AddCanvas("Scene");
  GameObject& root = b.Ui("Achievements", canvas.GetGameObject(), UiRect::At({}, {1000, 1600}));
  auto& exposer = root.AddComponent<AchievementsPopupExposer>();
  auto& back = root.AddComponent<Popups::PopupWithBackButtonExposer>();
  back.BackButton = &AddWrapped(b, root, "Back");
  back.BackButtonAppearTimeline = &AddTimeline(b, root);
  back.BackButtonDisappearTimeline = &AddTimeline(b, root);
  back.TimeBeforeBackAppearInMilliseconds = 100;
  exposer.PopupWithBackButtonExposer = &back;
  exposer.clickInterceptor = &b.Ui("ClickInterceptor", root, UiRect::Stretch());
  // At 200 a row, a 1200 high mask has room for six rows, spacing aside. The configuration yields
  // at most four, so Medal can find any listed achievement without scrolling.
  GameObject& maskObject = b.Ui("List", root, UiRect::At({}, {1000, 1200}));
  auto& mask = maskObject.AddComponent<engine::scene::RectMask2D>();
  // Anchored across the top edge of the mask with its pivot at the top.
  GameObject& container = b.Ui("Container", maskObject, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1200}});
  auto& list = b.Ui("ListConfiguration", root).AddComponent<AchievementListItemConfiguration>();
  // The builder the list uses for its rows. It must fill every reference a row and its medals use,
  // since nothing else in the test scene sets them.
  list.Prefab = std::make_shared<engine::scene::Prefab>("AchievementRow", true, [](SceneBuilder& rb, GameObject& rowRoot) {
    UiRect{{0, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, AchievementRowListExposer::kSize}}.ApplyTo(*rowRoot.GetRectTransform());
    auto& row = rowRoot.AddComponent<AchievementRowListExposer>();
    row.title = &rb.AddText(rowRoot, "Title", UiRect::Stretch(), "", 20);
    row.icon = &rb.AddImage(rowRoot, "Icon", UiRect::Stretch(), {}, {});
    row.top = &rb.Ui("Top", rowRoot, UiRect::Stretch()).AddComponent<Common::UI::PolygonRoundCorner>();
    // The count must equal the entries per type in kConfiguration, two each. With any other count
    // SetRow would log and leave the rows unfilled.
    for (int i = 0; i < 2; ++i) row.achievements.push_back(&AddMedal(rb, rowRoot, i));
  });
  list.Container = container.GetRectTransform();
  list.Mask = &mask;
  list.ListCanvasScaler = root.GetComponentInParent<engine::scene::CanvasScaler>();
  // Only bonus words get an entry, so rows of the other types run on the plain fallback that
  // AchievementIconTable::For returns.
  list.Icons.Icons.push_back({AchievementType::BonusWord, {}, {}, {0.2f, 0.4f, 0.6f, 1}, {}});
  exposer.ListItemConfiguration = &list;
  // The first id is for the list installer and the second for the controller's exposer dependency.
  // The third serves only the tests, which search for shown components below that root.
  b.Bind(kListId, list);
  b.Bind("Popup/Achievements", exposer);
  b.Bind("Popup/Achievements/Root", root);
}

class PopupBed {
 public:
  // The strings and the book are ready before the scene loads, because the bindings hand out these
  // very instances. The popup's objects are resolved only afterwards, from the loaded scene's
  // container.
  PopupBed() {
    localization = std::make_shared<::Localization::LocalizationManager>(
        std::make_shared<::Localization::test_kit::RecordingLanguageService>(), std::make_shared<::Localization::test_kit::GameLanguages>(),
        bed.SharedClocks());
    // Holds only the keys whose texts the tests compare: the bonus word name and the bonus word
    // and login descriptions, with {0} standing for the step count.
    localization->LoadFromString("en_US",
                                 "Key,en_US\nACHIEVEMENT_NAME_4,Word hunter\nACHIEVEMENT_SHORT_DESC_4,{0} bonus words\n"
                                 "ACHIEVEMENT_SHORT_DESC_1,{0} days\n");
    // The book is given the Coins fake, so a collect can be read from its total. The save lies in
    // the test bed's data folder, where a second Load finds what a closing wrote.
    book = std::make_shared<AchievementsBook>(files, bed.DataFolder() / "achievementsSave.json", coins, localization);
    Load();
    engine::scene::Scene& scene = bed.Load(BuildPopup, [this](engine::di::Container& c) {
      c.Bind<engine::tween::TweenManager>().FromInstance(bed.SharedTweens());
      c.Bind<engine::rx::MainThreadScheduler>().FromInstance(bed.SharedRx());
      c.Bind<::Localization::ILocalizationManager>().FromInstance(localization);
      c.Bind<::Transitions::IWantToBackStream>().FromInstance(backKey);
      c.Bind<Popups::BackButtonPopupController>().FromInstance(closes);
      c.Bind<Common::IObservable<::Popups::PopupState<Popups::PopupType>>>().FromInstance(queue);
      c.Bind<AchievementsBook>().FromInstance(book);
      c.Bind<Animations::IAnimationRewardsController>().FromInstance(animations);
      c.Bind<InGame::ILexicalIQEligibilityService>().FromInstance(eligibility);
      c.Bind<Common::IObservable<Menus::Splash::WantToShowAchievementsPopupFromSplashMenu>>().FromInstance(home);
      c.Install<AchievementsPopupInstaller>();
      c.Install<Plugins::RxInfiniteListV3::InfiniteListV3Installer<AchievementRowListExposer>>(std::string(kListId));
    });
    container = &scene.Context()->Container();
    popup = container->Resolve<AchievementsPopupController>();
    exposer = container->Resolve<AchievementsPopupExposer>(engine::di::BindingId("Popup/Achievements"));
    list = exposer->ListItemConfiguration.Get();
    root = container->Resolve<GameObject>(engine::di::BindingId("Popup/Achievements/Root"));
    // Keeps only the statuses that report a running animation, so the closing status does not add
    // an entry and one collect leaves exactly one.
    statusWatch = animations->status.Subscribe([this](const Animations::AnimationRewardsStatus& status) {
      if (status.OnGoing) played.push_back(status);
    });
  }
  // Ends the subscription while the other members still exist, since its callback writes to
  // played.
  ~PopupBed() { statusWatch.Dispose(); }
  template <class T>
  std::vector<T*> Shown() const {
    std::vector<T*> out;
    root->GetComponentsInChildren(out);
    return out;
  }

  // Parses the configuration afresh and loads it into the same book. Calling it again mid-test
  // stands for a restart of the game.
  void Load() {
    Missions::test_kit::CurrencyOnlyRewards rewards;
    book->Load(ParseAchievements(kConfiguration, rewards, 0));
  }
  /// The rows are filled, and their animations begin, a frame after the opening.
  void Open() {
    // Only two frames pass in all, so a caller finds the two-second progress animation barely
    // begun and can time its steps from here.
    queue->Set(Popups::PopupType::Achievements, PopupTransitionState::Opening);
    bed.RunFrames(1);
    queue->Set(Popups::PopupType::Achievements, PopupTransitionState::Opened);
    bed.RunFrames(1);
  }
  // Both states are set without a frame between them. The short advance afterwards leaves time for
  // work that follows the closing, such as saving the displayed values.
  void Close() {
    queue->Set(Popups::PopupType::Achievements, PopupTransitionState::Closing);
    queue->Set(Popups::PopupType::Achievements, PopupTransitionState::Closed);
    Advance(0.05);
  }
  void Advance(double seconds) { bed.Advance(engine::core::Seconds(seconds)); }
  /// The shown medal of achievement `id`.
  AchievementSingleElemExposer* Medal(int32_t id) {
    for (auto* object : Shown<AchievementSingleElemExposer>())
      if (object->Current().Id == id) return object;
    return nullptr;
  }
  // Calls the button's click handler directly, with no raycast. The click interceptor therefore
  // cannot stop these taps, and whatever refuses one must lie behind the button.
  static void Tap(Common::Component::Runtime::ButtonWrapper& button) {
    engine::scene::PointerEventData data;
    button.Button->OnPointerClick(data);
  }
  // Reads the configuration's items, not the visible rows, so the result does not depend on
  // scrolling. A row's first entry gives its type, which needs every row to be non-empty.
  std::vector<AchievementType> RowTypes() const {
    std::vector<AchievementType> types;
    for (const auto& row : list->Items()) types.push_back(row.front().Type);
    return types;
  }

  // Declared first, so it is built before the members that the constructor derives from it and
  // destroyed after them all. The raw container and list pointers refer to its scene.
  engine::testing::TestBed bed;
  std::shared_ptr<Common::IO::IoService> files = std::make_shared<Common::IO::IoService>("AchievementKey01", "AchievementIv012");
  std::shared_ptr<Coins> coins = std::make_shared<Coins>();
  std::shared_ptr<::Localization::LocalizationManager> localization;
  std::shared_ptr<AchievementsBook> book;
  std::shared_ptr<Eligibility> eligibility = std::make_shared<Eligibility>();
  std::shared_ptr<BackKey> backKey = std::make_shared<BackKey>();
  std::shared_ptr<HomeRequests> home = std::make_shared<HomeRequests>();
  std::shared_ptr<Popups::BackButtonPopupController> closes = std::make_shared<Popups::BackButtonPopupController>();
  std::shared_ptr<Popups::testkit::StatesQueue> queue = std::make_shared<Popups::testkit::StatesQueue>();
  std::shared_ptr<Animations::test_kit::InstantRewardAnimations> animations =
      std::make_shared<Animations::test_kit::InstantRewardAnimations>();
  engine::di::Container* container = nullptr;
  std::shared_ptr<AchievementsPopupController> popup;
  std::shared_ptr<AchievementsPopupExposer> exposer;
  AchievementListItemConfiguration* list = nullptr;
  std::shared_ptr<GameObject> root;
  std::vector<Animations::AnimationRewardsStatus> played;
  engine::rx::Disposable statusWatch;
};

// The expected order is that of first appearance in kConfiguration: bonus words, login, lexical
// IQ, play time. While not eligible the third drops out and the others keep their places.
TEST(AchievementsPopup, ListsOneRowPerTypeInConfigurationOrderAndTheLexicalIQRowOnlyOnceEligible) {
  PopupBed s;
  s.Open();
  EXPECT_EQ(s.RowTypes(), (std::vector<AchievementType>{AchievementType::BonusWord, AchievementType::Login, AchievementType::GameTime}));
  ASSERT_NE(s.Medal(1), nullptr) << "the list shows the rows it was given";
  auto* title = s.Shown<AchievementRowListExposer>().front()->title.Get();
  EXPECT_EQ(title->GetText(), "Word hunter");
  s.Close();
  s.eligibility->eligible = true;
  s.Open();
  EXPECT_EQ(s.RowTypes(), (std::vector<AchievementType>{AchievementType::BonusWord, AchievementType::Login, AchievementType::LexicalIQ,
                                                        AchievementType::GameTime}));
}

TEST(AchievementsPopup, MedalTextsReadTheStepCountAsDaysOrAsAPlayTime) {
  PopupBed s;
  s.book->UpdateAchievement(AchievementType::Login, 3);
  s.book->UpdateAchievement(AchievementType::GameTime, 5400);
  s.Open();
  // A reached medal runs 2 s of progress, 2 s of unlocking and 0.5 s of button fade, so 5 s is
  // past all of it. All three medals whose descriptions are read are reached.
  s.Advance(5);
  EXPECT_TRUE(s.Medal(3)->attendanceText->GetGameObject().ActiveSelf());
  EXPECT_EQ(s.Medal(3)->attendanceText->GetText(), "3");
  EXPECT_EQ(s.Medal(3)->descText->GetText(), "3 days");
  EXPECT_FALSE(s.Medal(1)->attendanceText->GetGameObject().ActiveSelf());
  // 5400 s is one hour and 1800 s, hence 30 minutes. The 3600 s medal below has no minutes left
  // over, and that part is dropped.
  EXPECT_EQ(s.Medal(8)->descText->GetText(), "1h 30m");
  EXPECT_EQ(s.Medal(7)->descText->GetText(), "1h");
}

TEST(AchievementsPopup, ProgressSinceTheLastDisplayAnimatesAndAReachedMedalOffersItsCollectAfterItsUnlock) {
  PopupBed s;
  s.book->UpdateAchievement(AchievementType::BonusWord, 7);  // 5 reached, 7 of 10
  s.Open();
  AchievementSingleElemExposer& first = *s.Medal(1);
  AchievementSingleElemExposer& second = *s.Medal(2);
  EXPECT_TRUE(first.Animating());
  s.Advance(1.0);
  EXPECT_FALSE(first.collectButtonCanvasGroup->Interactable());
  // At 2.2 s the progress phase is over. Both medals share the counter of 7, but the first shows
  // it capped at its target, 5/5, while the second shows 7/10.
  s.Advance(1.2);
  EXPECT_EQ(second.progressBarText->GetText(), "7/10");
  EXPECT_EQ(first.progressBarText->GetText(), "5/5");
  EXPECT_FALSE(second.Animating()) << "an unreached medal stops at its counter";
  EXPECT_FLOAT_EQ(second.medalLockCanvasGroup->Alpha(), 1.0f);
  s.Advance(2.0);  // 4.2 s: unlocked, the button fading in but not usable yet
  EXPECT_FLOAT_EQ(first.medalLockCanvasGroup->Alpha(), 0.0f);
  EXPECT_FLOAT_EQ(first.medalRewardCanvasGroup->Alpha(), 1.0f);
  EXPECT_FALSE(first.collectButtonCanvasGroup->Interactable());
  // At 4.7 s the fade that began at 4 s has passed its 0.5 s, and only now does the button become
  // usable.
  s.Advance(0.5);
  EXPECT_TRUE(first.collectButtonCanvasGroup->Interactable());
  EXPECT_FLOAT_EQ(first.collectButtonCanvasGroup->Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(first.progressBarAndTextCanvasGroup->Alpha(), 0.0f);
}

TEST(AchievementsPopup, AReopeningWithoutProgressShowsEveryMedalAtOnceAndACounterThatWentDownAnimatesDown) {
  PopupBed s;
  s.book->UpdateAchievement(AchievementType::BonusWord, 8);
  s.Open();
  s.Advance(5);
  s.Close();
  s.Open();
  EXPECT_FALSE(s.Medal(2)->Animating());
  EXPECT_EQ(s.Medal(2)->progressBarText->GetText(), "8/10");
  EXPECT_FLOAT_EQ(s.Medal(1)->collectButtonCanvasGroup->Alpha(), 1.0f) << "reached before: ready at once";
  s.Close();
  // An update sets the counter rather than adding to it, so 4 after 8 means 4. The reopened bar
  // must start from the 8 last shown, not from zero.
  s.book->UpdateAchievement(AchievementType::BonusWord, 4);
  s.Open();
  EXPECT_TRUE(s.Medal(2)->Animating());
  EXPECT_EQ(s.Medal(2)->progressBarText->GetText(), "8/10");
  s.Advance(2.1);
  EXPECT_EQ(s.Medal(2)->progressBarText->GetText(), "4/10");
}

TEST(AchievementsPopup, TheLastDisplayedValuesAreSavedWhenThePopupHasClosed) {
  PopupBed s;
  s.book->UpdateAchievement(AchievementType::BonusWord, 3);
  s.Open();
  // The popup closes while the bar is still near the start of its animation, yet the saved value
  // is the full 3, not the number on screen at that moment.
  s.Close();
  s.book->UpdateAchievement(AchievementType::BonusWord, 6);
  s.Load();  // a new launch reads the file
  // Achievement 2 has a target of 10, so neither 3 nor 6 is capped. A result of 6 would mean the
  // counter had been taken for the displayed value.
  EXPECT_EQ(s.book->LastDisplayedCompletedSteps(s.book->GetAchievementById(2)), 3);
}

TEST(AchievementsPopup, ACollectCreditsOnceKeepsThePopupBusyUntilItsMedalHasTurnedThenTheMedalStaysCollected) {
  PopupBed s;
  s.book->UpdateAchievement(AchievementType::BonusWord, 5);
  s.Open();
  s.Advance(5);
  AchievementSingleElemExposer& medal = *s.Medal(1);
  ASSERT_TRUE(medal.collectButtonCanvasGroup->Interactable());
  // Two taps with no frame between them, so the first must block the second before it returns. The
  // checks that follow also run before any frame: the credit and the busy state do not wait for
  // the reward animation.
  PopupBed::Tap(*medal.collectButton);
  PopupBed::Tap(*medal.collectButton);
  EXPECT_EQ(s.coins->credited, 50);
  EXPECT_TRUE(s.popup->Busy());
  EXPECT_FALSE(s.popup->CanBack());
  EXPECT_TRUE(s.exposer->clickInterceptor->ActiveSelf());
  EXPECT_FALSE(s.list->ManualScrollEnabled().Value());
  ASSERT_EQ(s.played.size(), 1u);
  EXPECT_EQ(s.played.back().Source, Animations::AnimationSource::AchievementsPopup);
  EXPECT_EQ(s.played.back().Type, Animations::Entities::AnimationType::Coins);
  s.Advance(0.1);  // the reward animation ends, the medal turns
  EXPECT_TRUE(s.popup->Busy());
  // Busy outlasts the reward animation: it still holds 0.1 s after the taps and is released by 0.7
  // s, once the medal has turned.
  s.Advance(0.6);
  EXPECT_FALSE(s.popup->Busy());
  EXPECT_TRUE(s.popup->CanBack());
  EXPECT_FALSE(s.exposer->clickInterceptor->ActiveSelf());
  EXPECT_TRUE(s.list->ManualScrollEnabled().Value());
  EXPECT_FLOAT_EQ(medal.collectButtonCanvasGroup->Alpha(), 0.0f);
  // The progress group returns to 1 here, which sets a collected medal apart from one that is
  // ready to collect, where it is 0.
  EXPECT_FLOAT_EQ(medal.progressBarAndTextCanvasGroup->Alpha(), 1.0f);
  EXPECT_TRUE(medal.descText->GetGameObject().ActiveSelf());
  // The popup is no longer busy and the interceptor is gone, so this tap shows that the collected
  // medal itself gives nothing more.
  PopupBed::Tap(*medal.collectButton);
  EXPECT_EQ(s.coins->credited, 50);
  s.Close();
  s.Open();
  EXPECT_FLOAT_EQ(s.Medal(1)->medalRewardCanvasGroup->Alpha(), 1.0f);
  EXPECT_FALSE(s.Medal(1)->collectButtonCanvasGroup->Interactable());
}

TEST(AchievementsPopup, ARowOfAnotherLengthThanItsMedalsIsLoggedAndLeftAsItWas) {
  PopupBed s;
  s.Open();
  AchievementRowListExposer& row = *s.Shown<AchievementRowListExposer>().front();
  const std::string before = row.title->GetText();
  s.bed.Log();
  // One play time entry is offered to a two-medal row showing bonus words. The log gives the
  // offered count first, then the medals, and any title written before the length check would show
  // as a change.
  row.SetRow({s.book->GetAchievementById(7)}, s.list->Icons, *s.book, *s.localization);
  EXPECT_TRUE(s.bed.Log().Contains("Incompatible number of elements Row for Achievements (1 - 2)"));
  EXPECT_EQ(row.title->GetText(), before);
}

TEST(AchievementsPopup, TheHomeScreensRequestAsksTheRouterForTheAchievementsPopup) {
  PopupBed s;
  std::vector<Popups::PopupType> asked;
  std::vector<engine::rx::Disposable> watches;
  // Subscribes to every popup request source in the container before the home request is sent, as
  // a subject does not repeat past events. The exact comparison below also catches a duplicate or
  // a request for another popup.
  for (const auto& requests : s.container->ResolveAll<Popups::Streams::IFeaturePopupRequests>())
    watches.push_back(requests->Subscribe([&asked](const ::Popups::WantToShowPopup<Popups::PopupType>& r) { asked.push_back(r.CustomInfo); }));
  s.home->OnNext({});
  for (auto& watch : watches) watch.Dispose();
  EXPECT_EQ(asked, std::vector<Popups::PopupType>{Popups::PopupType::Achievements});
}

}  // namespace achievements_popup_test
}  // namespace Lettora::Scripts::Runtime::Achievements
