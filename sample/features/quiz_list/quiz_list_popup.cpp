/*
 * Draws the quizzes as lines of tiles on a recycling list and turns taps into a choice or a
 * payment. The list hands a line and an index to RefreshVisualElement, which subscribes to the
 * line's two streams and has SetData work out its quizzes from the save. A payment redraws the
 * visible line that holds the quiz. The installer gives the list its services through Construct,
 * which has to run before a line can be shown, and BuildQuizListView makes the list object and the
 * line template it copies.
 */
#include "sample/features/quiz_list/quiz_list_popup.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/rx/delay_frame.h"
#include "engine/scene/game_object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/rect_mask.h"
#include "foundations/controllers/binding_extensions.h"
#include "sample/root/game_screen_scene.h"
#include "shared/look/look.h"
#include "ui/lists/infinite/infinite_list_installer.h"

namespace SampleGame::Scripts::Runtime::Quiz {
namespace {

using ::Quiz::Runtime::QuizEntrySave;
using ::Quiz::Runtime::QuizEntryState;
using Plugins::RxInfiniteListV3::RefreshReason;
namespace look = Lettora::Scripts::Runtime::Look;

// Whole-number twin of QuizListConfiguration::numPerLine: this one places tiles and picks quiz
// numbers, the other counts lines. The two must stay equal.
constexpr int kPerLine = 4;

struct TileLook {
  bool pay, play, interactable;
  engine::core::Color background;
};

TileLook LookOf(QuizEntryState state) {
  switch (state) {
    case QuizEntryState::NotPlayed: return {true, false, true, {0.5f, 0.5f, 0.5f, 1}};
    case QuizEntryState::Rewarded: return {false, false, false, {0, 1, 0, 1}};
    case QuizEntryState::SkippedOrNotFinished: return {false, true, true, {0, 0, 1, 1}};
  }
  // Reached only by a state outside the three cases, such as an unknown number cast to the enum.
  throw std::out_of_range("state");
}

}  // namespace

// --- A line ---

void QuizListLineExposer::ListenOnce() {
  // SetData calls this on every fill. Without the flag a refilled line would subscribe again, and
  // one tap would be sent several times.
  if (listening) return;
  listening = true;
  for (QuizListItemExposer* tile : Items) {
    if (!tile || !tile->Button) continue;
    taps.Add(tile->Button->OnClick().Subscribe([this, tile](const engine::rx::Unit&) {
      if (!tile->QuizIdText) return;
      // The number is read from the label at tap time, because a recycled line shows other quizzes
      // later. The label therefore has to stay text that parses as a number.
      const int32_t number = std::stoi(tile->QuizIdText->GetText());
      // The active marker decides the stream: play means open the quiz, pay means buy it. A tile
      // with neither, as for Rewarded, sends nothing.
      if (tile->PlayFakeButton && tile->PlayFakeButton->ActiveSelf()) {
        clicked.OnNext(number);
      } else if (tile->PayFakeButton && tile->PayFakeButton->ActiveSelf()) {
        wantToPlay.OnNext(number);
      }
    }));
  }
}

void QuizListLineExposer::SetData(const std::vector<QuizEntrySave>& entries, ::Localization::ILocalizationManager& texts) {
  ListenOnce();
  if (entries.size() > Items.size()) {
    engine::core::Log::Error("Too much entries to display (" + std::to_string(entries.size()) + " but only " +
                             std::to_string(Items.size()) + " possible");
    return;
  }
  for (size_t i = 0; i < Items.size(); ++i) {
    QuizListItemExposer* tile = Items[i];
    if (!tile) continue;
    if (i >= entries.size()) {
      tile->GetGameObject().SetActive(false);
      continue;
    }
    // Needed on reuse, since an earlier short fill may have switched this tile off.
    tile->GetGameObject().SetActive(true);
    const TileLook look = LookOf(entries[i].State);
    if (tile->PayFakeButton) tile->PayFakeButton->SetActive(look.pay);
    if (tile->PlayFakeButton) tile->PlayFakeButton->SetActive(look.play);
    if (tile->Button) tile->Button->SetInteractable(look.interactable);
    if (tile->BackgroundImage) tile->BackgroundImage->SetColor(look.background);
    if (tile->QuizIdText) tile->QuizIdText->SetText(texts.GetNumberStringFormat(entries[i].QuizIndex));
  }
}

// --- The list ---

void QuizListConfiguration::Construct(Dependencies dependencies) {
  // Stored first, because the subscriptions below read deps and not the parameter, which is empty
  // of its pointers after the move.
  deps = std::move(dependencies);
  // One frame after each change, so the popup's view has been switched on first.
  subscriptions.Add((deps.popups->CurrentPopupState().AsObservable() | engine::rx::DelayFrame(1, *deps.scheduler))
                        .Subscribe([this](const ::Popups::PopupState<Scripts::Popups::Entities::PopupType>& state) {
                          // Any state of this popup but Closed counts as shown, so the list stays
                          // enabled while the popup is still moving.
                          const bool shown = state.CustomInfo == Scripts::Popups::Entities::PopupType::QuizList &&
                                             state.TransitionState != ::Popups::PopupTransitionState::Closed;
                          // Subscribed at the first showing and kept from then on; the flag stops
                          // later showings from adding a second subscription.
                          if (shown && !hearingPayments) {
                            // After the quiz save, which records a payment before the tile is drawn again.
                            hearingPayments = true;
                            subscriptions.Add(deps.paid->Subscribe([this](const ::Quiz::Runtime::QuizPaid& paid) { UpdateSpecificQuiz(paid.QuizIndex); }));
                          }
                          // Written only on a change, so going from one open state to another does
                          // not set the list's property again.
                          if (Enabled.Value() != shown) Enabled.SetValue(shown);
                        }));
  ManualDragEnabled.SetValue(true);
  ListLinearDrag.SetValue(1);
  ListGeometricDrag.SetValue(0.999f);
}

int QuizListConfiguration::Lines() const {
  // Without a progression service, as before Construct, the list has no lines.
  const int quizzes = deps.progression ? deps.progression->NumberOfQuizes() : 0;
  // numPerLine is a double, so the division keeps its fraction for ceil: 10 / 4 = 2.5 gives 3
  // lines. A whole-number division would give 2 and lose quizzes 9 and 10.
  return static_cast<int>(std::ceil(quizzes / numPerLine));
}

void QuizListConfiguration::RefreshVisualElement(int index, QuizListLineExposer& line, RefreshReason reason) {
  const int lines = Lines();
  line.isFirst = index == 0;
  // Indices start at 0: with 3 lines, index 2 is the last.
  line.isLast = index + 1 == lines;
  if (!line.Root) {
    engine::core::Log::Error("QuizListConfiguration - visualElement.RootRectTransform = null");
    return;
  }
  // Any other reason, or an index outside the lines, takes the hiding path below.
  const bool show = (reason == RefreshReason::Show || reason == RefreshReason::ShowInstant || reason == RefreshReason::ManualRefresh) &&
                    index >= 0 && index <= lines - 1;
  if (!show) {
    visualElements.erase(index);
    line.Root->SetActive(false);
    // The line object can be reused for another index, so the subscriptions made for this one end
    // here. Left alive, they would answer its taps a second time.
    if (auto found = lineSubscriptions.find(index); found != lineSubscriptions.end()) {
      found->second.Dispose();
      lineSubscriptions.erase(found);
    }
    return;
  }
  visualElements.emplace(index, &line);
  line.Root->SetActive(true);
  // A manual refresh can reach a line that is already shown. The check keeps one set of
  // subscriptions per index, so a tap makes one payment attempt and not two.
  if (!lineSubscriptions.contains(index)) {
    auto& held = lineSubscriptions[index];
    held.Add(line.UserClickedOnQuizIndex().Subscribe([this](int32_t quiz) { deps.choices->Choose(quiz); }));
    held.Add(line.UserWantToPlayQuizIndex().Subscribe(
        [this](int32_t quiz) { deps.paying->TryToPay(quiz, ::Quiz::Runtime::QuizPaidReason::UnlockQuiz); }));
  }
  SetData(line, index);
}

void QuizListConfiguration::SetData(QuizListLineExposer& line, int index) {
  const int quizzes = deps.progression->NumberOfQuizes();
  const auto& saved = deps.save->CurrentSave().Value().Entries;
  std::vector<QuizEntrySave> entries;
  // Quiz numbers start at 1 and line indices at 0: index 1 covers quizzes 5 to 8, and with 10
  // quizzes index 2 stops at 10 instead of 12.
  for (int q = index * kPerLine + 1; q <= std::min((index + 1) * kPerLine, quizzes); ++q) {
    const auto found = std::find_if(saved.begin(), saved.end(), [q](const QuizEntrySave& entry) { return entry.QuizIndex == q; });
    // A quiz with no saved entry is shown as not played and unpaid, so the list does not depend on
    // the save knowing every quiz.
    entries.push_back(found != saved.end() ? QuizEntrySave(q, found->State, found->Paid) : QuizEntrySave(q, QuizEntryState::NotPlayed, false));
  }
  line.SetData(entries, *deps.texts);
}

void QuizListConfiguration::UpdateSpecificQuiz(int32_t quizIndex) {
  const std::string number = deps.texts->GetNumberStringFormat(quizIndex);
  // Only visible lines are searched. A quiz that is scrolled away needs no update, as its line is
  // filled from the save when it is next shown.
  for (auto& [index, line] : visualElements) {
    const bool holds = std::any_of(line->Items.begin(), line->Items.end(), [&](QuizListItemExposer* tile) {
      // The active check matters because a tile that is switched off keeps the label of its former
      // quiz and could match by mistake.
      return tile && tile->QuizIdText && tile->GetGameObject().ActiveSelf() && tile->QuizIdText->GetText() == number;
    });
    if (!holds) continue;
    // The whole line is filled again from the save, not just the paid tile.
    SetData(*line, index);
    return;
  }
}

void QuizListConfiguration::HandleOverDragEvent(float overDrag) {
  auto stretch = [](engine::scene::RectTransform* bar, double value) {
    if (!bar) return;
    auto scale = bar->LocalScale();
    scale.y = static_cast<float>(value);
    bar->SetLocalScale(scale);
  };
  // Zero passes both tests and sets both bars to height 0, which clears them when the drag ends.
  // An overDrag of 2 gives SigmoidReplaced(1), about 0.46; the result stays below 1 for larger
  // drags, so a bar cannot outgrow its full height.
  if (overDrag >= 0) stretch(OverDragTop.Get(), SigmoidReplaced(0.5 * overDrag));
  if (overDrag <= 0) stretch(OverDragBottom.Get(), SigmoidReplaced(-0.5 * overDrag));
}

// --- The popup's requests ---

void QuizListPopupController::InitializeController() {
  // The button is an optional dependency and may be null; the popup can then still be asked for by
  // the stream below.
  if (button) Disposable.Add(button->OnClick().Subscribe([this](const engine::rx::Unit&) { asks.OnNext({}); }));
  Disposable.Add(hides->Subscribe([this](const Hide& hide) {
    // Leaving the quiz menu for any other menu does not ask for the popup.
    if (hide.NextMenu == ::Transitions::MenuType::SplashMenu) asks.OnNext({});
  }));
}

namespace {
// An empty type that gives the container something to create; the useful work is the Construct
// call in its factory.
struct QuizListWiring {};
}  // namespace

void QuizListInstaller::InstallBindings(engine::di::Container& container) {
  Common::BindingExtensions::BindController<QuizListPopupController>(container);
  container.Install<Plugins::RxInfiniteListV3::InfiniteListV3Installer<QuizListLineExposer>>(std::string("Popups/QuizList"));
  container.Bind<QuizListWiring>()
      .FromMethod([](const engine::di::InjectContext& context) {
        // The id must match the one BuildQuizListView binds the list under.
        auto list = context.Resolve<QuizListConfiguration>("Popups/QuizList");
        QuizListConfiguration::Dependencies deps;
        deps.save = context.Resolve<::Quiz::Runtime::ICurrentQuizSaveController>();
        deps.progression = context.Resolve<::Quiz::Runtime::IQuizProgressionService>();
        deps.popups = context.Resolve<QuizListConfiguration::Popups>();
        deps.paying = context.Resolve<QuizPaidController>();
        deps.paid = context.Resolve<Common::IObservable<::Quiz::Runtime::QuizPaid>>();
        deps.choices = context.Resolve<QuizListChoices>();
        deps.texts = context.Resolve<::Localization::ILocalizationManager>();
        deps.scheduler = context.Resolve<engine::rx::MainThreadScheduler>();
        list->Construct(std::move(deps));
        return std::make_shared<QuizListWiring>();
      })
      .AsSingle()
      .NonLazy();
}

// --- The view ---

void BuildQuizListView(engine::scene::SceneBuilder& b, engine::scene::GameObject& card) {
  using namespace engine::scene;
  using look::Palette;
  using look::TypeScale;
  GameObject& holder = b.Ui("QuizList", card, UiRect::At({0, -80}, {820, 780}));
  RectMask2D& mask = holder.AddComponent<RectMask2D>();
  GameObject& container = b.Ui("Container", holder, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 780}});
  auto& list = holder.AddComponent<QuizListConfiguration>();
  list.Container = container.GetRectTransform();
  list.Mask = &mask;
  list.ListCanvasScaler = card.GetComponentInParent<CanvasScaler>();
  // The lambda captures nothing and uses the builder it is handed, so it can run after this
  // function has returned, once for each line the list makes.
  list.Prefab = std::make_shared<Prefab>("QuizListLine", true, [](SceneBuilder& lb, GameObject& root) {
    UiRect{{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {820, QuizListLineExposer::kSize}}.ApplyTo(*root.GetRectTransform());
    auto& line = root.AddComponent<QuizListLineExposer>();
    GameObject& tiles = lb.Ui("Root", root, UiRect::Stretch());
    line.Root = &tiles;
    for (int i = 0; i < kPerLine; ++i) {
      // Tile centres are at -307.5, -102.5, 102.5 and 307.5; a step of 205 with a width of 185
      // leaves a gap of 20.
      GameObject& tileObject = lb.Ui("Tile" + std::to_string(i), tiles, UiRect::At({-307.5f + 205.0f * static_cast<float>(i), 0}, {185, 115}));
      auto& tile = tileObject.AddComponent<QuizListItemExposer>();
      Button& button = lb.AddButton(tileObject, "Button", UiRect::Stretch());
      tile.Button = &button;
      tile.BackgroundImage = dynamic_cast<Image*>(button.TargetGraphic());
      tile.QuizIdText = &lb.AddText(button.GetGameObject(), "QuizIdText", UiRect::At({-40, 0}, {90, 90}), "", TypeScale::kHeading);
      tile.QuizIdText->SetColor(Palette::kPaper);
      tile.QuizIdText->SetRaycastTarget(false);
      // Both markers take the same place on the button, which works because LookOf never switches
      // on pay and play together.
      auto marker = [&](const char* name, const char* glyph, look::Color colour) -> GameObject& {
        GameObject& made = lb.Ui(name, button.GetGameObject(), UiRect::At({45, 0}, {80, 70}));
        look::AddPanel(lb, made, "Face", UiRect::Stretch(), colour, colour, look::kButtonRoundness);
        Text& text = lb.AddText(made, "Text", UiRect::Stretch(), glyph, TypeScale::kCaption);
        text.SetColor(Palette::kInk);
        text.SetRaycastTarget(false);
        return made;
      };
      // The "50" is fixed text; the charge itself is made through QuizPaidController, so changing
      // this label does not change the price.
      tile.PayFakeButton = &marker("PayFakeButton", "50", Palette::kGold);
      tile.PlayFakeButton = &marker("PlayFakeButton", "Play", Palette::kPaper);
      // The push order fixes which entry a tile gets, as the line's SetData pairs tiles and
      // entries by position.
      line.Items.push_back(&tile);
    }
  });
  auto bar = [&](const char* name, float y) {
    GameObject& made = b.Ui(name, card, UiRect::At({0, y}, {820, 30}));
    b.AddImage(made, "Face", UiRect::Stretch(), {}, look::Hex(0x1B2A41, 0.3f)).SetRaycastTarget(false);
    // Height scale 0 keeps the bar unseen until HandleOverDragEvent stretches it.
    made.GetTransform().SetLocalScale({1, 0, 1});
    return made.GetRectTransform();
  };
  // The bars sit on the list's edges: its centre is at -80 and half its height is 390, giving 310
  // and -470. Moving or resizing the holder means changing both.
  list.OverDragTop = bar("OverDragTop", 310);
  list.OverDragBottom = bar("OverDragBottom", -470);
  b.Bind("Popups/QuizList", list);
}

}  // namespace SampleGame::Scripts::Runtime::Quiz
