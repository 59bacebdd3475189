// The quiz list popup: its tiles by quiz state, its taps, and when it shows
// and closes around the home screen, the shop and a quiz played from it.
#include "meta/quiz/list/quiz_list_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/canvas.h"
#include "engine/scene/rect_mask.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_context.h"
#include "engine/testing/test_bed.h"
#include "foundations/streams/subject_stream.h"
#include "meta/popups/popup_test_kit.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/testing/platform_test_kit.h"

namespace Lettora::Scripts::Runtime::Quiz {
namespace quiz_list_popup_test {

using engine::scene::Color;
using engine::scene::GameObject;
using engine::scene::SceneBuilder;
using engine::scene::UiRect;
using ::Popups::PopupClosingReason;
using ::Popups::PopupTransitionState;
using ::Quiz::Runtime::QuizEntrySave;
using ::Quiz::Runtime::QuizEntryState;
using ::Quiz::Runtime::QuizSave;
using ::Transitions::MenuState;
using ::Transitions::MenuType;
using ::Transitions::TransitionState;

// Four distinct colours, none of them the opaque white a tile starts with, so a background left
// unset or taken from the wrong state fails the comparison.
const Color kRewarded{0, 0, 1, 1};
const Color kPlayable{0, 1, 0, 1};
const Color kNext{1, 1, 0, 1};
const Color kUnavailable{0.5f, 0.5f, 0.5f, 1};

// Fixed answers for the progression. The quiz count and the next quiz are public fields, while the
// unlock levels follow from the index by a formula, so a tile's expected level can be worked out
// by hand.
class Progression final : public ::Quiz::Runtime::IQuizProgressionService {
 public:
  bool ShouldShowQuizMenuAfterLevelIndex(int32_t) const override { return false; }
  int32_t NumberOfQuizes() const override { return quizzes; }
  Common::Optional<int32_t> GetNextQuizIndexToUnlock() const override { return next; }
  std::vector<::Quiz::Runtime::QuizEntry> GetQuizEntries(int32_t) const override { return {}; }
  std::string GetQuizId(int32_t quizIndex) const override { return std::to_string(quizIndex); }
  Common::Optional<::Quiz::Runtime::QuizProgression> GetNextQuizToUnlockProgression() const override {
    // The 4 and the 10 come back as the "4 / 10" progress text that the tile test reads.
    return Common::Optionals::Of(::Quiz::Runtime::QuizProgression{4, 10, 30});
  }
  // Quiz 2 comes after level 30, each later one ten levels on.
  int32_t GetLevelForUnlockQuizAtIndex(int32_t quizIndex) const override { return 30 + 10 * (quizIndex - 2); }
  // Nine is not a multiple of the four tiles in a row: it gives two full rows and a third with one
  // quiz, which exercises the spare tiles.
  int32_t quizzes = 9;
  // Has to agree with the records in SaveHolder: quizzes 0 and 1 are there, so 2 is the first
  // without one.
  Common::Optional<int32_t> next = Common::Optionals::Of(int32_t{2});
};

class SaveHolder final : public ::Quiz::Runtime::ICurrentQuizSaveController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<QuizSave>& CurrentSave() const override { return save; }
  // Quiz 0 is won and quiz 1 started. From 2 on there is no record at all, and that absence is
  // what makes a quiz count as not played.
  engine::rx::ReactiveProperty<QuizSave> save{QuizSave{{{0, QuizEntryState::Rewarded, false}, {1, QuizEntryState::SkippedOrNotFinished, false}}}};
};

class MenuStates final : public ::Transitions::ICurrentMenuStateController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<MenuState>& CurrentMenuState() const override { return state; }
  void TransitionToMenu(MenuType) override {}
  // Begins settled on the home screen, so a request from home can be answered without first
  // sending a menu change.
  engine::rx::ReactiveProperty<MenuState> state{MenuState{MenuType::LoadingMenu, MenuType::SplashMenu, TransitionState::Done, false}};
};

// The back key as a stream the bed owns. The using-declaration makes the subject's
// SubscribeObserver the one found on this class, whatever the interface declares under that name.
class BackKey final : public ::Transitions::IWantToBackStream, public Common::SubjectStream<engine::rx::Unit> {
 public:
  using Common::SubjectStream<engine::rx::Unit>::SubscribeObserver;
};
class HomeRequests final : public Common::SubjectStream<Menus::Splash::WantToDisplayQuizListFromSplashMenu> {};
class Payments final : public Common::SubjectStream<::Quiz::Runtime::QuizPaid> {};

// Puts the wrapper on the button's own object and links the two by hand. Serves both the tiles and
// the popup's back button.
Common::Component::Runtime::ButtonWrapper& AddTileButton(SceneBuilder& b, GameObject& parent) {
  engine::scene::Button& button = b.AddButton(parent, "Button", UiRect::Stretch());
  auto& wrapper = button.GetGameObject().AddComponent<Common::Component::Runtime::ButtonWrapper>();
  wrapper.Button = &button;
  return wrapper;
}

QuizListItemExposer& AddTile(SceneBuilder& b, GameObject& row, int index) {
  // Centres the four tiles on the row: indices 0 to 3 land at x = -330, -110, 110 and 330, and
  // with a width of 200 that leaves 20 between neighbours.
  GameObject& root = b.Ui("Tile" + std::to_string(index), row, UiRect::At({index * 220.0f - 330, 0}, {200, 100}));
  auto& tile = root.AddComponent<QuizListItemExposer>();
  tile.RewardedColor = kRewarded;
  tile.PlayableColor = kPlayable;
  tile.NextQuizColor = kNext;
  tile.UnavailableColor = kUnavailable;
  tile.BackgroundImage = &b.AddImage(root, "Background", UiRect::Stretch(), {}, {});
  tile.CanvasGroup = &b.AddCanvasGroup(root);
  tile.Button = &AddTileButton(b, root);
  // Gives each part an object of its own, so the tests can read its active flag separately. The
  // texts for the bottom line, coins, progress and level hang below their part, which therefore
  // has to be made first.
  auto part = [&b, &root](const char* name) { return &b.Ui(name, root, UiRect::Stretch()); };
  tile.QuizIndexText = &b.AddText(root, "Index", UiRect::Stretch(), "", 20);
  tile.SoloBottomTextRoot = part("Bottom");
  tile.SoloBottomText = &b.AddText(*tile.SoloBottomTextRoot, "Text", UiRect::Stretch(), "", 20);
  tile.CoinsBottomTextRoot = part("Coins");
  tile.CoinValueText = &b.AddText(*tile.CoinsBottomTextRoot, "Text", UiRect::Stretch(), "", 20);
  tile.ProgressBarRoot = part("Progress");
  tile.ProgressBarText = &b.AddText(*tile.ProgressBarRoot, "Text", UiRect::Stretch(), "", 20);
  tile.LevelToUnlockTextRoot = part("Level");
  tile.LevelToUnlockText = &b.AddText(*tile.LevelToUnlockTextRoot, "Text", UiRect::Stretch(), "", 20);
  tile.BlueFakeButtonRoot = part("Blue");
  tile.GreenFakeButtonRoot = part("Green");
  tile.CheckImageRoot = part("Check");
  tile.GiftImageRoot = part("Gift");
  tile.LockImageRoot = part("Lock");
  return tile;
}

// Builds the popup by hand: the back button, a masked list area, the list configuration with its
// row prefab, and the three ids the installed classes look up. The popup and its list point at
// each other, so both must exist before they are linked.
void BuildPopup(SceneBuilder& b) {
  auto& canvas = b.AddCanvas("Scene");
  GameObject& root = b.Ui("QuizList", canvas.GetGameObject(), UiRect::At({}, {1000, 1600}));
  auto& exposer = root.AddComponent<QuizListPopupExposer>();
  auto& back = root.AddComponent<Popups::PopupWithBackButtonExposer>();
  back.BackButton = &AddTileButton(b, root);
  exposer.PopupWithBackButtonExposer = &back;
  // The three rows of 110 take 330 of this 1200 height, so the tests can reach all nine quizzes
  // without scrolling.
  GameObject& maskObject = b.Ui("List", root, UiRect::At({}, {1000, 1200}));
  auto& mask = maskObject.AddComponent<engine::scene::RectMask2D>();
  exposer.ListContainerCanvasGroup = &b.AddCanvasGroup(maskObject);
  GameObject& container = b.Ui("Container", maskObject, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1200}});
  auto& list = b.Ui("ListConfiguration", root).AddComponent<QuizListConfiguration>();
  // Runs whenever a row is made from the prefab, possibly after BuildPopup has returned. It
  // captures nothing and uses the builder it is handed, so no reference to a local can dangle.
  list.Prefab = std::make_shared<engine::scene::Prefab>("QuizRow", true, [](SceneBuilder& rb, GameObject& rowRoot) {
    // The height is the same constant that the row reports through Size(), so what is drawn and
    // what the list measures agree.
    UiRect{{0, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, QuizListLineExposer::kSize}}.ApplyTo(*rowRoot.GetRectTransform());
    auto& row = rowRoot.AddComponent<QuizListLineExposer>();
    row.Root = &rowRoot;
    // Must make as many tiles as QuizListConfiguration::numPerLine. SetData draws nothing when it
    // gets more records than tiles.
    for (int i = 0; i < 4; ++i) row.Items.push_back(&AddTile(rb, rowRoot, i));
  });
  list.Container = container.GetRectTransform();
  list.Mask = &mask;
  // Searched upwards from the popup root, which works because the root was created below the
  // canvas.
  list.ListCanvasScaler = root.GetComponentInParent<engine::scene::CanvasScaler>();
  list.Popup = &exposer;
  exposer.ListConfiguration = &list;
  // The ids differ by a single letter: "Popups/QuizList" is the list configuration,
  // "Popup/QuizList" the popup's exposer. Swapping them would break the lookups in QuizListChoices
  // and in the controller's dependencies.
  b.Bind("Popups/QuizList", list);
  b.Bind("Popup/QuizList", exposer);
  b.Bind("Popup/QuizList/Root", root);
}

// Loads the popup scene with the real installer and hands it streams the tests drive themselves:
// menu states, popup states, home requests, payments and the save. Results are read from the
// counters shown and closed, from the list of choices, and from the tiles.
class ListBed {
 public:
  ListBed() {
    localization = std::make_shared<::Localization::LocalizationManager>(
        std::make_shared<::Localization::test_kit::RecordingLanguageService>(), std::make_shared<::Localization::test_kit::GameLanguages>(),
        bed.SharedClocks());
    // Levels are filled in at {0}, so quiz 2 reads "Level 30". The first key must equal
    // QuizListLineExposer::QuizLevelTranslationKey.
    localization->LoadFromString("en_US",
                                 "Key,en_US\nQuizList_Popup_Quiz_Level,Level {0}\nQuizList_Popup_Play_Text,Play\n"
                                 "QuizList_Popup_Replay_Text,Replay\n");
    engine::scene::Scene& scene = bed.Load(BuildPopup, [this](engine::di::Container& c) {
      c.Bind<engine::rx::MainThreadScheduler>().FromInstance(bed.SharedRx());
      c.Bind<::Localization::ILocalizationManager>().FromInstance(localization);
      c.Bind<::Transitions::IWantToBackStream>().FromInstance(backKey);
      c.Bind<Popups::BackButtonPopupController>().FromInstance(closes);
      // One queue object is bound under two interfaces, so the state stream and the popup
      // controller cannot disagree about which popup is up.
      c.Bind<Common::IObservable<::Popups::PopupState<Popups::PopupType>>>().FromInstance(queue);
      c.Bind<::Popups::IPopupController<Popups::PopupType>>().FromInstance(queue);
      c.Bind<::Quiz::Runtime::ICurrentQuizSaveController>().FromInstance(save);
      c.Bind<::Quiz::Runtime::IQuizProgressionService>().FromInstance(progression);
      c.Bind<Common::IObservable<::Quiz::Runtime::QuizPaid>>().FromInstance(payments);
      c.Bind<Common::IObservable<Menus::Splash::WantToDisplayQuizListFromSplashMenu>>().FromInstance(home);
      c.Bind<QuizFlowController>().FromInstance(flow);
      c.Bind<::Transitions::ICurrentMenuStateController>().FromInstance(menus);
      c.Install<QuizListPopupInstaller>();
    });
    // Not owned: the container belongs to the loaded scene, so the pointer is good only as long as
    // the bed.
    container = &scene.Context()->Container();
    popup = container->Resolve<QuizListPopupController>();
    list = container->Resolve<QuizListConfiguration>(engine::di::BindingId("Popups/QuizList"));
    shows = popup->Subscribe([this](const ShowQuizListPopup&) { ++shown; });
    closing = closes->Subscribe([this](const Popups::WantToClosePopupWithBackButton&) { ++closed; });
    // Resolved through the interface and not from the list, so a tap has to pass through
    // QuizListChoices to be recorded, as it does for the quiz flow.
    chosen = container->Resolve<Common::IObservable<WantToShowQuizFromListPopup>>()->Subscribe(
        [this](const WantToShowQuizFromListPopup& choice) { choices.push_back(choice.QuizIndex); });
  }
  // The three callbacks capture this, so they are cut off before the counters and streams they
  // touch are destroyed.
  ~ListBed() {
    shows.Dispose();
    closing.Dispose();
    chosen.Dispose();
  }
  // Plays the popup queue's part by setting the states directly, so no show request is needed.
  // Frames run after each state to let the list react and lay out its rows.
  void Open() {
    queue->Set(Popups::PopupType::QuizList, PopupTransitionState::Opening);
    bed.RunFrames(2);
    queue->Set(Popups::PopupType::QuizList, PopupTransitionState::Opened);
    bed.RunFrames(2);
  }
  void Menu(MenuType previous, MenuType current, TransitionState state) { menus->state.SetValue(MenuState{previous, current, state, false}); }
  // Returns just the active rows, since a recycling list may keep switched-off ones in the scene.
  // The order is that of the scene search, so callers look for IsLast or a quiz index and do not
  // rely on position.
  std::vector<QuizListLineExposer*> Rows() const {
    std::vector<QuizListLineExposer*> rows;
    container->Resolve<GameObject>(engine::di::BindingId("Popup/QuizList/Root"))->GetComponentsInChildren(rows);
    std::vector<QuizListLineExposer*> shownRows;
    for (auto* row : rows)
      if (row->GetGameObject().ActiveSelf()) shownRows.push_back(row);
    return shownRows;
  }
  // Finds the visible tile of a quiz, or null. The alpha check matters because QuizIndex defaults
  // to 0: a spare tile that was never filled would otherwise pass for quiz 0.
  QuizListItemExposer* Tile(int32_t quizIndex) const {
    for (auto* row : Rows())
      for (auto* tile : row->Items)
        if (tile->QuizIndex == quizIndex && tile->CanvasGroup->Alpha() > 0) return tile;
    return nullptr;
  }
  // Hands the click straight to the button without a hit test, so position and masking play no
  // part in the tap tests.
  static void Tap(QuizListItemExposer& tile) {
    engine::scene::PointerEventData data;
    tile.Button->Button->OnPointerClick(data);
  }

  // Declared first and so destroyed last, after the pointers and subscriptions below it.
  engine::testing::TestBed bed;
  std::shared_ptr<::Localization::LocalizationManager> localization;
  // These objects are created by their initialisers before the constructor body runs, which is why
  // the binding lambda can already hand them out.
  std::shared_ptr<BackKey> backKey = std::make_shared<BackKey>();
  std::shared_ptr<Popups::BackButtonPopupController> closes = std::make_shared<Popups::BackButtonPopupController>();
  std::shared_ptr<Popups::testkit::StatesQueue> queue = std::make_shared<Popups::testkit::StatesQueue>();
  std::shared_ptr<SaveHolder> save = std::make_shared<SaveHolder>();
  std::shared_ptr<Progression> progression = std::make_shared<Progression>();
  std::shared_ptr<Payments> payments = std::make_shared<Payments>();
  std::shared_ptr<HomeRequests> home = std::make_shared<HomeRequests>();
  std::shared_ptr<QuizFlowController> flow = std::make_shared<QuizFlowController>();
  std::shared_ptr<MenuStates> menus = std::make_shared<MenuStates>();
  engine::di::Container* container = nullptr;
  std::shared_ptr<QuizListPopupController> popup;
  std::shared_ptr<QuizListConfiguration> list;
  int shown = 0;
  int closed = 0;
  std::vector<int32_t> choices;
  engine::rx::Disposable shows;
  engine::rx::Disposable closing;
  engine::rx::Disposable chosen;
};

TEST(QuizListPopup, EachTileShowsItsQuizByState) {
  ListBed s;
  s.Open();
  ASSERT_EQ(s.Rows().size(), 3u) << "nine quizzes, four to a row";

  // A null text means that part is hidden and its content is not compared. The lock flag covers
  // both the lock image and the level text. Levels follow 30 + 10 * (quiz - 2): quiz 3 gives 40
  // and quiz 8 gives 90.
  const struct {
    int32_t quiz;
    Color background;
    bool blue, check, gift, lock, bottom;
    const char* bottomText;
    const char* levelText;
  } kTiles[] = {
      {0, kRewarded, true, true, false, false, true, "Replay", nullptr},
      {1, kPlayable, false, false, true, false, true, "Play", nullptr},
      {2, kNext, false, false, false, true, false, nullptr, "Level 30"},
      {3, kUnavailable, false, false, false, true, false, nullptr, "Level 40"},
      {8, kUnavailable, false, false, false, true, false, nullptr, "Level 90"},
  };
  for (const auto& c : kTiles) {
    SCOPED_TRACE(c.quiz);
    QuizListItemExposer* tile = s.Tile(c.quiz);
    ASSERT_NE(tile, nullptr);
    // Indices count from 0, the number on the tile from 1.
    EXPECT_EQ(tile->QuizIndexText->GetText(), std::to_string(c.quiz + 1));
    EXPECT_EQ(tile->BackgroundImage->GetColor(), c.background);
    EXPECT_EQ(tile->BlueFakeButtonRoot->ActiveSelf(), c.blue);
    EXPECT_EQ(tile->GreenFakeButtonRoot->ActiveSelf(), !c.blue);
    EXPECT_EQ(tile->CheckImageRoot->ActiveSelf(), c.check);
    EXPECT_EQ(tile->GiftImageRoot->ActiveSelf(), c.gift);
    EXPECT_EQ(tile->LockImageRoot->ActiveSelf(), c.lock);
    EXPECT_EQ(tile->LevelToUnlockTextRoot->ActiveSelf(), c.lock);
    EXPECT_EQ(tile->SoloBottomTextRoot->ActiveSelf(), c.bottom);
    // Coins and progress bar stay hidden in all the states tried, yet the progress text is still
    // filled in.
    EXPECT_FALSE(tile->CoinsBottomTextRoot->ActiveSelf());
    EXPECT_FALSE(tile->ProgressBarRoot->ActiveSelf());
    EXPECT_EQ(tile->ProgressBarText->GetText(), "4 / 10");
    if (c.bottomText) {
      EXPECT_EQ(tile->SoloBottomText->GetText(), c.bottomText);
    }
    if (c.levelText) {
      EXPECT_EQ(tile->LevelToUnlockText->GetText(), c.levelText);
    }
  }

  // The last row holds quiz 8 alone: its three other tiles are invisible and take no tap.
  QuizListLineExposer* last = nullptr;
  for (auto* row : s.Rows())
    if (row->IsLast()) last = row;
  ASSERT_NE(last, nullptr);
  // Row 2, first slot: 2 * 4 + 0 = 8.
  EXPECT_EQ(last->Items[0]->QuizIndex, 8);
  for (int i = 1; i < 4; ++i) {
    EXPECT_FLOAT_EQ(last->Items[i]->CanvasGroup->Alpha(), 0.0f);
    EXPECT_FALSE(last->Items[i]->Button->Button->IsInteractable());
  }
}

TEST(QuizListPopup, AWonOrStartedQuizStartsFromTheListAndALockedOneDoesNothing) {
  ListBed s;
  s.Open();
  // The expected choices add up from tap to tap. The locked quizzes go first, so the list must
  // still be empty after them; then 0 and 1 are appended in tap order.
  const struct {
    int32_t quiz;
    std::vector<int32_t> choices;
  } kTaps[] = {{2, {}}, {8, {}}, {0, {0}}, {1, {0, 1}}};
  for (const auto& c : kTaps) {
    QuizListItemExposer* tile = s.Tile(c.quiz);
    ASSERT_NE(tile, nullptr);
    ListBed::Tap(*tile);
    EXPECT_EQ(s.choices, c.choices) << "tap on quiz " << c.quiz;
  }
}

// Rows are redrawn by the payment and not by the save, so the save must already hold the new
// record when the payment is announced. Quiz 2 then goes from locked to started.
TEST(QuizListPopup, APaymentRedrawsTheShownRows) {
  ListBed s;
  s.Open();
  s.save->save.SetValue(QuizSave{{{0, QuizEntryState::Rewarded, false},
                                  {1, QuizEntryState::SkippedOrNotFinished, false},
                                  {2, QuizEntryState::SkippedOrNotFinished, true}}});
  EXPECT_TRUE(s.Tile(2)->LockImageRoot->ActiveSelf()) << "a save change alone redraws nothing";
  s.payments->OnNext({2, ::Quiz::Runtime::QuizPaidReason::UnlockQuiz});
  EXPECT_FALSE(s.Tile(2)->LockImageRoot->ActiveSelf());
  EXPECT_TRUE(s.Tile(2)->GiftImageRoot->ActiveSelf());
}

TEST(QuizListPopup, ShowsOnlyOnTheSettledHomeScreenAndClosesWhenTheHomeScreenGoes) {
  ListBed s;
  s.home->OnNext({});
  EXPECT_EQ(s.shown, 1);
  s.Menu(MenuType::SplashMenu, MenuType::LevelMenu, TransitionState::Closing);
  s.home->OnNext({});
  EXPECT_EQ(s.shown, 1) << "dropped while a menu transition runs";

  s.Menu(MenuType::LevelMenu, MenuType::SplashMenu, TransitionState::Done);
  s.home->OnNext({});
  s.Open();
  EXPECT_EQ(s.closed, 0);
  s.Menu(MenuType::SplashMenu, MenuType::InGameMenu, TransitionState::Closing);
  EXPECT_EQ(s.closed, 1);
  // The queue still reports the popup as opened and the home screen is still the one being left,
  // so a second close request here would come from reacting to each step of the same transition.
  s.Menu(MenuType::SplashMenu, MenuType::InGameMenu, TransitionState::Opening);
  EXPECT_EQ(s.closed, 1) << "closed once";
}

TEST(QuizListPopup, ComesBackOnceAfterTheShopThatOpenedOverIt) {
  ListBed s;
  s.home->OnNext({});
  s.Open();
  // Set in full because the closing reason and the menu matter here: the popup is going away
  // without the user having closed it, while the home screen is still current.
  s.queue->state.SetValue({PopupClosingReason::NotClosedByUser, PopupTransitionState::Closing, MenuType::SplashMenu,
                           Popups::PopupType::QuizList});
  s.Menu(MenuType::SplashMenu, MenuType::ShopMenu, TransitionState::Closing);
  s.queue->Set(Popups::PopupType::QuizList, PopupTransitionState::Closed);
  s.Menu(MenuType::SplashMenu, MenuType::ShopMenu, TransitionState::Done);
  // The home screen is current again but still opening. The list waits for Done, as it does for a
  // request from home.
  s.Menu(MenuType::ShopMenu, MenuType::SplashMenu, TransitionState::Opening);
  EXPECT_EQ(s.shown, 1);
  s.Menu(MenuType::ShopMenu, MenuType::SplashMenu, TransitionState::Done);
  EXPECT_EQ(s.shown, 2);
  // A second trip to the shop, this time without the list having been open, must not bring it
  // back.
  s.Menu(MenuType::SplashMenu, MenuType::ShopMenu, TransitionState::Closing);
  s.Menu(MenuType::ShopMenu, MenuType::SplashMenu, TransitionState::Done);
  EXPECT_EQ(s.shown, 2) << "the memory is cleared at each arrival";
}

TEST(QuizListPopup, AQuizPlayedFromTheListReopensItOnceTheHomeScreenIsBack) {
  ListBed s;
  // The quiz screen is already up when the flow starts and ends, so the end of the quiz can only
  // be remembered, not acted on at once.
  s.Menu(MenuType::SplashMenu, MenuType::QuizMenu, TransitionState::Done);
  s.flow->Start(1, MenuType::SplashMenu, MenuType::SplashMenu, {});
  s.flow->End();
  EXPECT_EQ(s.shown, 0) << "not over the quiz screen";
  s.Menu(MenuType::QuizMenu, MenuType::SplashMenu, TransitionState::Opening);
  EXPECT_EQ(s.shown, 0);
  s.Menu(MenuType::QuizMenu, MenuType::SplashMenu, TransitionState::Done);
  EXPECT_EQ(s.shown, 1);

  // A quiz offered after a level goes back to the level: the list stays shut.
  s.Menu(MenuType::EndGameMenu, MenuType::QuizMenu, TransitionState::Done);
  // Unlike the first quiz, this one is started with the level as its way back. Even though the
  // home screen then settles, the count stays at 1.
  s.flow->Start(2, MenuType::EndGameMenu, MenuType::InGameMenu, {});
  s.flow->End();
  s.Menu(MenuType::QuizMenu, MenuType::SplashMenu, TransitionState::Done);
  EXPECT_EQ(s.shown, 1);
}

}  // namespace quiz_list_popup_test
}  // namespace Lettora::Scripts::Runtime::Quiz
